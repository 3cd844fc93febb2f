/*
 * Checks the command line reader and the help text on their own, without playing a scene.
 * ParsePlayOptions gets the arguments as a list and either returns options or returns nothing and
 * fills in the error string, so the tests look at both sides of that.
 */
#include "apps/tovek-play/PlayOptions.h"

#include <gtest/gtest.h>

namespace tovek_play {
namespace {

// The one argument without dashes is the scene; each option here takes the argument after it as
// its value.
TEST(PlayOptions, ReadsTheConventionalOptions) {
    std::string error;
    auto options = ParsePlayOptions({"Some Scene", "--frames", "30", "--dt", "0.02", "--script",
                                     "demo/play.json", "--log-level", "warning", "--settings", "mine.json"},
                                    error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->scene, "Some Scene");
    EXPECT_EQ(options->frames, 30);
    EXPECT_FLOAT_EQ(options->deltaTime, 0.02f);
    EXPECT_EQ(options->script, "demo/play.json");
    EXPECT_EQ(options->logLevel, engine::LogLevel::Warning);
    EXPECT_EQ(options->settings, "mine.json");
}

// Covers values out of range, values left out, an unknown option and a second scene name. "nan"
// needs a row of its own because a plain "not above zero" comparison written as dt <= 0 is false
// for it.
TEST(PlayOptions, RefusesBadValues) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--frames", "-1"},
                                               {"--dt", "0"},
                                               {"--dt", "nan"},
                                               {"--frames"},
                                               {"--bogus"},
                                               {"a", "b"},
                                               {"--log-level", "loud"},
                                               {"--settings"},
                                               {"--settings", ""}}) {
        // Fresh for each row, so a message left by the row before cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(ParsePlayOptions(arguments, error));
        EXPECT_FALSE(error.empty());
    }
}

// The messages are compared whole. "12x" must be refused and not read as 12, and --frames with
// --seconds is refused although each value is fine alone.
TEST(PlayOptions, MistakesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {.arguments = {"--frames", "99999999999"},
         .error = "--frames 99999999999 is more than the 2147483647 frames a run can count"},
        {.arguments = {"--frames", "12x"}, .error = "--frames takes a whole number of 0 or more, not '12x'"},
        {.arguments = {"--frames", "10", "--seconds", "2"}, .error = "give --frames or --seconds, not both"},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParsePlayOptions(c.arguments, error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    auto strict = ParsePlayOptions({"--strict"}, error);
    ASSERT_TRUE(strict) << error;
    EXPECT_TRUE(strict->strict);
}

TEST(PlayOptions, HelpNamesTheScenesExitCodesAndProjectVariable) {
    const std::string help = PlayUsage({"Empty", "Snap Zones"});
    for (const char* part : {"  Empty\n  Snap Zones\n", "Exit codes:", "  2  the command line", "TOVEK_ROOT",
                             "Example:", "--strict", "--settings FILE"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    // Without scene names the heading is left out too.
    EXPECT_EQ(PlayUsage().find("Scenes:"), std::string::npos);
}

}  // namespace
}  // namespace tovek_play
