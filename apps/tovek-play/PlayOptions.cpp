/*
 * Turns the command line into a PlayOptions and builds the help text. ParsePlayOptions walks the
 * arguments once from left to right, and ReadValue moves its index on whenever an option takes a
 * value. The first mistake ends the parse with an empty result and a message in `error`, so a
 * caller gets either a complete set of options or none. File and scene names are stored as typed;
 * whether they exist is found out when the run starts.
 */
#include "apps/tovek-play/PlayOptions.h"

#include <limits>

#include "engine/math/TextFormat.h"

namespace tovek_play {

namespace {

// Takes the argument after the one at `i` and leaves `i` on it, so the caller's loop carries on
// behind it: with {"--frames", "72"} and i = 0, `value` becomes "72" and `i` becomes 1. The next
// argument is taken whatever it looks like, so `--script --strict` names a script called
// "--strict". When nothing follows, `i` and `value` stay as they were.
bool ReadValue(const std::vector<std::string>& arguments, size_t& i, std::string& value, std::string& error) {
    const std::string& option = arguments[i];
    if (i + 1 >= arguments.size()) {
        error = option + " needs a value";
        return false;
    }
    value = arguments[++i];
    return true;
}

}  // namespace

// The defaults quoted in this text repeat those held by PlayOptions and worked out in Play (1/72
// s, 10 s, the script's length and 1 s more), so a change there needs one here.
std::string PlayUsage(const std::vector<std::string>& scenes) {
    std::string text =
        "Usage: tovek-play [SCENE] [options]\n"
        "Runs a scene headless at a fixed frame time, prints the log and ends with a summary.\n"
        "With no scene and no script it plays the whole game, from the height form, on\n"
        "demo/play-through.json.\n"
        "\n"
        "Options:\n"
        "  --frames N        run N frames\n"
        "  --seconds S       run S seconds of frames (default: the script's length and 1 s more,\n"
        "                    or 10 s without a script); give --frames or --seconds, not both\n"
        "  --dt SECONDS      frame time (default 1/72); game time advances by at most the\n"
        "                    project's maximum frame time a frame\n"
        "  --script FILE     drive the simulated headset, controllers and keys from FILE\n"
        "                    (docs/input-script.md)\n"
        "  --trace FILE      write one JSON line per frame: rig, head, hands and held items\n"
        "  --settings FILE   read and keep the player's settings in FILE (default: the file\n"
        "                    TOVEK_SETTINGS_FILE names, else a fresh empty store for this run)\n"
        "  --strict          fail when the scene loads with mistakes or the script has warnings\n"
        "  --log-level L     info, warning, error or off (default info)\n"
        "  --components      print every component type with its fields and defaults, as\n"
        "                    docs/components.md holds them\n"
        "  --help            show this text\n"
        "\n"
        "Exit codes:\n"
        "  0  the run played to its end\n"
        "  1  no project was found, no temporary settings store could be made, or the scene\n"
        "     could not be loaded (with --strict: loaded with mistakes)\n"
        "  2  the command line, the script or the trace file is wrong (with --strict: the script\n"
        "     has warnings)\n"
        "\n"
        "The project (the folder holding scenes/ and resources/) is TOVEK_ROOT when that is set,\n"
        "else the nearest such folder at or above the current one, else above the program's.\n"
        "\n"
        "The player's settings (height, scale factor, locomotion and hand choices) stay out of\n"
        "a run: it starts from an empty store, which a script may fill, and drops it at its\n"
        "end, unless --settings or TOVEK_SETTINGS_FILE names a file to use instead. The\n"
        "summary's stored: line shows the settings as the run left them.\n"
        "\n"
        "Example:\n"
        "  tovek-play \"Snap Zones\" --script demo/snap-zones.json --strict --trace /tmp/trace.jsonl\n";
    if (!scenes.empty()) {
        text += "\nScenes:\n";
        for (const std::string& scene : scenes) {
            text += "  " + scene + "\n";
        }
    }
    return text;
}

// Options may stand before or after the scene's name, and an option given twice keeps its later
// value. --help does not stop the parse: a mistake elsewhere on the line still fails it.
std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& arguments, std::string& error) {
    PlayOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string value;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--frames") {
            if (!ReadValue(arguments, i, value, error)) {
                return std::nullopt;
            }
            if (!engine::TextFormat::TryParseInt(value, options.frames) || options.frames < 0) {
                // A value made of digits alone that still failed can only be too large, so it gets
                // its own message: 99999999999 is more than a run can count, while -3 or an empty
                // value is told which form is wanted.
                const bool digits =
                    !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
                error = digits
                            ? "--frames " + value + " is more than the " +
                                  std::to_string(std::numeric_limits<int>::max()) + " frames a run can count"
                            : "--frames takes a whole number of 0 or more, not '" + value + "'";
                return std::nullopt;
            }
        } else if (argument == "--seconds") {
            if (!ReadValue(arguments, i, value, error)) {
                return std::nullopt;
            }
            // The comparison is negated so that a NaN, which compares false with everything, is
            // refused along with negative numbers.
            if (!engine::TextFormat::TryParseFloat(value, options.seconds) || !(options.seconds >= 0.0f)) {
                error = "--seconds takes a number of 0 or more, not '" + value + "'";
                return std::nullopt;
            }
        } else if (argument == "--dt") {
            if (!ReadValue(arguments, i, value, error)) {
                return std::nullopt;
            }
            // The frame count is found by dividing by this value, so zero must not get through;
            // the negated comparison turns away NaN as well.
            if (!engine::TextFormat::TryParseFloat(value, options.deltaTime) || !(options.deltaTime > 0.0f) ||
                options.deltaTime > 1.0f) {
                error = "--dt takes a frame time above 0 and at most 1 second, not '" + value + "'";
                return std::nullopt;
            }
        } else if (argument == "--components") {
            options.components = true;
        } else if (argument == "--strict") {
            options.strict = true;
        } else if (argument == "--script") {
            if (!ReadValue(arguments, i, options.script, error)) {
                return std::nullopt;
            }
        } else if (argument == "--trace") {
            if (!ReadValue(arguments, i, options.trace, error)) {
                return std::nullopt;
            }
        } else if (argument == "--settings") {
            if (!ReadValue(arguments, i, options.settings, error)) {
                return std::nullopt;
            }
            // An empty name already means "not given" in PlayOptions, so an explicit one is
            // refused rather than quietly falling back to another store.
            if (options.settings.empty()) {
                error = "--settings needs a file name";
                return std::nullopt;
            }
        } else if (argument == "--log-level") {
            if (!ReadValue(arguments, i, value, error)) {
                return std::nullopt;
            }
            if (value == "info") {
                options.logLevel = engine::LogLevel::Info;
            } else if (value == "warning") {
                options.logLevel = engine::LogLevel::Warning;
            } else if (value == "error") {
                options.logLevel = engine::LogLevel::Error;
            } else if (value == "off") {
                options.logLevel = engine::LogLevel::Off;
            } else {
                error = "--log-level takes info, warning, error or off, not '" + value + "'";
                return std::nullopt;
            }
        } else if (argument.starts_with("-")) {
            // Values were consumed together with their options, so only an argument in an option's
            // place gets here. A scene whose name begins with a dash therefore cannot be given.
            error = "unknown option " + argument;
            return std::nullopt;
        } else if (options.scene.empty()) {
            // The first bare argument is the scene. A name with a space has to be quoted: Snap
            // Zones without quotes arrives as two arguments, and the second one is refused below.
            options.scene = argument;
        } else {
            error = "only one scene may be given";
            return std::nullopt;
        }
    }
    // Both fields start at -1, so 0 or more means the option was given; `--frames 0 --seconds 0`
    // is a conflict too.
    if (options.frames >= 0 && options.seconds >= 0.0f) {
        // Which one would win is a guess either way.
        error = "give --frames or --seconds, not both";
        return std::nullopt;
    }
    return options;
}

}  // namespace tovek_play
