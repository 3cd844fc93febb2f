#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/tovek-play/PlaySession.h"
#include "engine/core/Debug.h"
#include "tests/apps/PlayTestSupport.h"

namespace tovek_play {
namespace {

// The firing range on its own play-through (demo/firing-range.json): figures worked out from the
// script and the scene's targets.
TEST(FiringRangePlayTest, ThePlayThroughShootsEveryTargetOnceRacksReloadsAndFiresInSlowMotion) {
    engine::LogCapture log;
    PlayOptions options;
    options.scene = "Firing Range";
    options.script = "demo/firing-range.json";
    options.logLevel = engine::LogLevel::Off;
    const PlayResult result = Play(options);
    testing::ResetProcessState();

    ASSERT_EQ(result.exitCode, 0) << result.error;
    // Every component and field of the scene and its templates is known.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    const PlaySummary& summary = result.summary;
    EXPECT_EQ(summary.grabs, (std::vector<std::string>{"Pistol", "Rifle"}));
    // Six rounds (five and the chambered one) and, after the reload and the slide release, one
    // slow-motion round; the dry pull at 8 s and the pulls on a locked slide do not count.
    EXPECT_EQ(summary.shots, 7);
    // The crate twice (it respawns 3 s after each death), the barrel, the crate its blast kills,
    // the switch and the far crate that the switch's launcher shoots.
    EXPECT_EQ(summary.damageableDeaths, 6);
    EXPECT_NE(summary.Format().find("shots fired: 7"), std::string::npos);
}

}  // namespace
}  // namespace tovek_play
