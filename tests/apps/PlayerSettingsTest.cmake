# tovek-play beside a player's own settings under HOME, with no settings file named: the runs
# neither read nor write them, each starts from an empty store of its own and leaves none behind,
# and --settings FILE keeps a run's settings in FILE.
# cmake -DPLAY=<tovek-play> -DROOT=<project> -DWORK=<scratch folder> -P PlayerSettingsTest.cmake
file(REMOVE_RECURSE "${WORK}")
set(home "${WORK}/home")
set(own "${home}/.config/tovek/settings.json")
set(own_text "{\"floats\": {\"VR_ScaleFactor\": 1.5}, \"strings\": {\"userheight\": \"175\"}}\n")
file(WRITE "${own}" "${own_text}")
file(MAKE_DIRECTORY "${WORK}/tmp")

function(play expected)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=TOVEK_SETTINGS_FILE --unset=XDG_CONFIG_HOME "HOME=${home}"
                "TMPDIR=${WORK}/tmp" "TOVEK_ROOT=${ROOT}" "${PLAY}" ${ARGN} --log-level off
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "tovek-play ${ARGN} ended with ${code}:\n${out}${err}")
    endif()
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "tovek-play ${ARGN} does not say '${expected}':\n${out}")
    endif()
    file(READ "${own}" now)
    if(NOT now STREQUAL own_text)
        message(FATAL_ERROR "tovek-play ${ARGN} changed the player's own settings:\n${now}")
    endif()
    file(GLOB left "${WORK}/tmp/*")
    if(left)
        message(FATAL_ERROR "tovek-play ${ARGN} left its store behind: ${left}")
    endif()
endfunction()

# The player's stored factor is not seen: the game scene sends the run to calibration.
play("scenes: 002 Demo2 - scene > Ostrevin\n" "002 Demo2 - scene" --frames 3)
# The play-through's own settings are what the run stores, and only in its own store.
play("stored: userheight \"170\", LocomotionSelection 1, HandSelection 2\n" --frames 2)
# A named file is the store.
play("stored: userheight \"170\"" --frames 2 --settings "${WORK}/chosen.json")
file(READ "${WORK}/chosen.json" chosen)
string(FIND "${chosen}" "\"userheight\": \"170\"" at)
if(at EQUAL -1)
    message(FATAL_ERROR "--settings did not keep the run's settings in its file:\n${chosen}")
endif()
