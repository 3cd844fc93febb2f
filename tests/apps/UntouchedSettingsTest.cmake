# A program run beside a player's own settings under HOME, naming no settings file: the store there
# does not parse, so a run that read it would move it aside and one that saved would replace it.
# The run must pass and leave HOME as it was, and the temporary folder as empty as it found it.
# cmake -DPROGRAM=<program> -DARGUMENTS=<its arguments> -DROOT=<project> -DWORK=<scratch folder>
#       -P UntouchedSettingsTest.cmake
file(REMOVE_RECURSE "${WORK}")
set(home "${WORK}/home")
set(own "${home}/.config/tovek/settings.json")
set(own_text "{\"floats\": {\"VR_ScaleFactor\": 1.5}, \"strings\": {\"userheight\": ")
file(WRITE "${own}" "${own_text}")
file(GLOB_RECURSE home_before LIST_DIRECTORIES true RELATIVE "${home}" "${home}/*")
file(MAKE_DIRECTORY "${WORK}/tmp")

separate_arguments(arguments UNIX_COMMAND "${ARGUMENTS}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=TOVEK_SETTINGS_FILE --unset=XDG_CONFIG_HOME "HOME=${home}"
            "TMPDIR=${WORK}/tmp" "TOVEK_ROOT=${ROOT}" "${PROGRAM}" ${arguments}
    WORKING_DIRECTORY "${ROOT}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS} ended with ${code}:\n${out}${err}")
endif()
file(GLOB_RECURSE home_after LIST_DIRECTORIES true RELATIVE "${home}" "${home}/*")
if(NOT home_after STREQUAL home_before)
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS} changed what HOME holds: ${home_after}")
endif()
file(READ "${own}" now)
if(NOT now STREQUAL own_text)
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS} changed the player's own settings:\n${now}")
endif()
file(GLOB left "${WORK}/tmp/*")
if(left)
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS} left files behind: ${left}")
endif()
