#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/tovek-play/PlaySession.h"
#include "apps/tovek-play/RegisterAllTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/ProjectSettingsFile.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "tests/apps/PlayTestSupport.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/RingHelper.h"
#include "tovek/grab/SnapZone.h"

namespace tovek_play {
namespace {

using testing::ResetProcessState;

class SnapZonePlayTest : public ::testing::Test {
protected:
    void TearDown() override { ResetProcessState(); }
};

// The holster starts with the pistol and the belt with a magazine; the right hand takes the pistol
// out and lets it go, and it flies back; the left hand takes the magazine (the belt keeps a copy)
// and leaves it in the slot on the table.
TEST_F(SnapZonePlayTest, ThePlayThroughTakesOutReturnsDuplicatesAndSlotsItems) {
    PlayOptions options;
    options.scene = "Snap Zones";
    options.script = (engine::ProjectPaths::Root() / "demo" / "snap-zones.json").string();
    options.logLevel = engine::LogLevel::Off;
    const PlayResult result = Play(options);
    ASSERT_EQ(result.exitCode, 0) << result.error;
    const PlaySummary& summary = result.summary;
    EXPECT_EQ(summary.grabs, (std::vector<std::string>{"Pistol", "Magazine"}));
    EXPECT_TRUE(summary.throws.empty());
    EXPECT_EQ(summary.drops, 2);
    EXPECT_EQ(summary.snaps,
              (std::vector<std::string>{"Pistol", "Magazine", "Pistol", "Magazine(Clone)", "Magazine"}));
    EXPECT_NE(summary.Format().find("snaps: 5 (Pistol, Magazine, Pistol, Magazine(Clone), Magazine)"),
              std::string::npos)
        << summary.Format();
}

TEST_F(SnapZonePlayTest, TheSceneLoadsCleanlyAndFillsItsZonesSilentlyAtStart) {
    engine::LoadProjectSettings();
    RegisterAllTypes(engine::TypeRegistry::Global());
    engine::World world;
    engine::LogCapture log;
    ASSERT_TRUE(world.GetSystem<engine::SceneManager>().LoadNow("Snap Zones"));
    // Every component and setting of the file is known.
    for (const engine::LogEntry& entry : log.entries()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    world.Step(1.0f / 72.0f);
    world.Step(1.0f / 72.0f);

    auto* holster = engine::GameObject::Find("Holster")->GetComponent<Tovek::SnapZone>();
    auto* belt = engine::GameObject::Find("Ammo Belt")->GetComponent<Tovek::SnapZone>();
    ASSERT_TRUE(holster->HeldItem && belt->HeldItem);
    EXPECT_EQ(holster->HeldItem->gameObject()->name(), "Pistol");
    EXPECT_EQ(holster->OnlyAllowNames, std::vector<std::string>{"Pistol"});
    EXPECT_TRUE(holster->SoundOnSnap);
    EXPECT_TRUE(belt->DuplicateItemOnGrab);
    // Filled within the first 0.1 s of the scene: no snap sound.
    EXPECT_EQ(engine::GameObject::Find("SpatialAudio - Temp"), nullptr);
    // Each item got its ring from the shipped template; the pistol's is off while it is holstered.
    for (const char* name : {"Pistol", "Magazine", "Mug"}) {
        SCOPED_TRACE(name);
        engine::Transform* ring = engine::GameObject::Find(name)->transform()->Find("Ring Helper");
        ASSERT_NE(ring, nullptr);
        EXPECT_NE(ring->gameObject()->GetComponent<Tovek::RingHelper>(), nullptr);
    }
    world.Step(1.0f / 72.0f);
    EXPECT_FALSE(engine::GameObject::Find("Pistol")
                     ->transform()
                     ->Find("Ring Helper")
                     ->gameObject()
                     ->GetComponent<engine::Canvas>()
                     ->enabled());
    world.Quit();
}

}  // namespace
}  // namespace tovek_play
