#include "apps/tovek-play/PlayOptions.h"

#include <gtest/gtest.h>

namespace tovek_play {
namespace {

TEST(PlayOptions, ReadsTheConventionalOptions) {
    std::string error;
    auto options = ParsePlayOptions({"Some Scene", "--frames", "30", "--dt", "0.02", "--script",
                                     "demo/play.json", "--log-level", "warning"},
                                    error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->scene, "Some Scene");
    EXPECT_EQ(options->frames, 30);
    EXPECT_FLOAT_EQ(options->deltaTime, 0.02f);
    EXPECT_EQ(options->script, "demo/play.json");
    EXPECT_EQ(options->logLevel, engine::LogLevel::Warning);
}

TEST(PlayOptions, RefusesBadValues) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--frames", "-1"},
                                               {"--dt", "0"},
                                               {"--dt", "nan"},
                                               {"--frames"},
                                               {"--bogus"},
                                               {"a", "b"},
                                               {"--log-level", "loud"}}) {
        std::string error;
        EXPECT_FALSE(ParsePlayOptions(arguments, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace tovek_play
