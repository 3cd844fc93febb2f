#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/tovek-play/PlaySession.h"
#include "engine/core/Debug.h"
#include "tests/apps/PlayTestSupport.h"

namespace tovek_play {
namespace {

// The props play-through (demo/props-workshop.json) on its own scene, run as tovek-play runs it.
TEST(PropsWorkshopPlayTest, TheLeverButtonWheelAndCarDoWhatTheScriptAsks) {
    engine::LogCapture log;
    PlayOptions options;
    options.scene = "Props Workshop";
    options.script = "demo/props-workshop.json";
    options.logLevel = engine::LogLevel::Off;
    const PlayResult result = Play(options);
    testing::ResetProcessState();

    ASSERT_EQ(result.exitCode, 0) << result.error;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Pulled to each end once: one switch each way, through the events wired in the scene file.
    EXPECT_EQ(log.Count("Lever switched on"), 1);
    EXPECT_EQ(log.Count("Lever switched off"), 1);
    // Pressed once by the empty left hand and let up once it drew back.
    EXPECT_EQ(log.Count("Button pressed"), 1);
    EXPECT_EQ(log.Count("Button released"), 1);

    const PlaySummary& summary = result.summary;
    EXPECT_EQ(summary.grabs, (std::vector<std::string>{"Lever", "SteeringWheel"}));
    EXPECT_TRUE(summary.throws.empty());
    ASSERT_EQ(summary.vehicles.size(), 1u);
    EXPECT_EQ(summary.vehicles[0].vehicle, "Car");
    // Three seconds of full throttle after the crank, then a coast without brakes.
    EXPECT_GT(summary.vehicles[0].distance, 10.0f);
    EXPECT_NE(summary.Format().find("vehicles: 1 (Car moved "), std::string::npos) << summary.Format();
}

}  // namespace
}  // namespace tovek_play
