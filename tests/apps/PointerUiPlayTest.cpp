/*
 * Tests the pointer scene in two ways. The first loads it straight into a world and looks at the
 * log; the second plays its script through Play and compares the clicks and widget values in the
 * summary. The fixture clears the process-wide state after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/tovek-play/PlaySession.h"
#include "apps/tovek-play/RegisterAllTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/ProjectSettingsFile.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "tests/apps/PlayTestSupport.h"

namespace tovek_play {
namespace {

using testing::ResetProcessState;

class PointerUiPlayTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves the test early. The world made in a test body is already
    // destroyed by then, so resources are unloaded after it.
    void TearDown() override { ResetProcessState(); }
};

TEST_F(PointerUiPlayTest, SceneLoadsWithoutWarnings) {
    // Settings and component types have to be in place before the scene is loaded, as its objects
    // are built from them.
    engine::LoadProjectSettings();
    RegisterAllTypes(engine::TypeRegistry::Global());
    engine::World world;
    engine::LogCapture log;
    ASSERT_TRUE(world.GetSystem<engine::SceneManager>().LoadNow("Pointer UI"));
    for (const engine::LogEntry& entry : log.entries()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    world.Quit();
}

// The play-through clicks Play and the toggle, drags the slider to its middle, types "180" (with
// one backspace) into the height field, clicks the cube (whose pointer events press Play) and
// pushes the side panel's button with the fingertip.
TEST_F(PointerUiPlayTest, PlayThroughOperatesEveryKindOfWidget) {
    PlayOptions options;
    options.scene = "Pointer UI";
    options.script = (engine::ProjectPaths::Root() / "demo/pointer-ui.json").string();
    options.logLevel = engine::LogLevel::Off;
    const PlayResult result = Play(options);
    ASSERT_EQ(result.exitCode, 0) << result.error;
    const PlaySummary& summary = result.summary;
    // In the order clicked. The keys build the text as 1, 18, 188, then 18 after the backspace,
    // then 180. The second "Play" comes through the cube.
    EXPECT_EQ(summary.uiClicks, (std::vector<std::string>{"Play", "Key 1", "Key 8", "Key 8", "Key Backspace",
                                                          "Key 0", "Play", "Light"}));
    // One entry for each widget with the value it ended on; the steps of the typing and the drag
    // do not appear.
    EXPECT_EQ(summary.uiValues, (std::vector<std::string>{"Volume 0.50", "Snap Turn off", "Height \"180\""}));
    const std::string text = summary.Format();
    EXPECT_NE(text.find("ui clicks: 8 (Play, Key 1,"), std::string::npos) << text;
    EXPECT_NE(text.find("ui values: Volume 0.50, Snap Turn off, Height \"180\""), std::string::npos) << text;
}

}  // namespace
}  // namespace tovek_play
