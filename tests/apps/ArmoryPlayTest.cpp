#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/tovek-play/PlaySession.h"
#include "engine/core/Debug.h"
#include "tests/apps/PlayTestSupport.h"

namespace tovek_play {
namespace {

// The armory on its own play-through (demo/armory.json): figures worked out from the script and
// the scene's items.
TEST(ArmoryPlayTest, ThePlayThroughReloadsEmptiesTheRevolverLoosesTwoArrowsAndSticksTheSpike) {
    engine::LogCapture log;
    PlayOptions options;
    options.scene = "Armory";
    options.script = "demo/armory.json";
    options.strict = true;
    options.logLevel = engine::LogLevel::Off;
    const PlayResult result = Play(options);
    testing::ResetProcessState();

    ASSERT_EQ(result.exitCode, 0) << result.error;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    const PlaySummary& summary = result.summary;
    EXPECT_EQ(summary.grabs, (std::vector<std::string>{"Pistol", "SparePistolClip", "Revolver", "Bow",
                                                       "Arrow2(Clone)", "Arrow2(Clone)", "Spike"}));
    // Two rounds from each of the pistol's magazines, two from the revolver.
    EXPECT_EQ(summary.shots, 6);
    // The pistol's first magazine and the spare it was reloaded with, and the revolver's six shells.
    EXPECT_EQ(summary.magazinesLoaded, 8);
    // The two crates of the pistol, the revolver's crate and the archery target, which a full draw
    // (50 of its 100) and a half draw bring down.
    EXPECT_EQ(summary.damageableDeaths, 4);
    EXPECT_EQ(summary.arrowsLoosed, 2);
    // Loosed at the bow's force times the hand's distance from the bow: 0.35 m and 0.2 m.
    ASSERT_EQ(summary.throws.size(), 2u);
    EXPECT_NEAR(summary.throws[0].speed, 50.0f * 0.35f, 0.5f);
    EXPECT_NEAR(summary.throws[1].speed, 50.0f * 0.2f, 0.5f);
    EXPECT_EQ(summary.punctures, 1);
    EXPECT_NE(summary.Format().find("arrows loosed: 2"), std::string::npos);
}

}  // namespace
}  // namespace tovek_play
