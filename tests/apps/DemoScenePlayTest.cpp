/*
 * Plays the demo scene from its input script and checks it in two ways. Timed checks look into the
 * running world at chosen seconds, through pointers taken before the run starts. After the run, a
 * summary of the session is compared with exact lists and counts of grabs, throws, drops, clicks
 * and attacks. The helpers look objects up afresh by name or type, so a timed check can also see
 * clones that appeared during play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "tests/apps/PlayTestSupport.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbableRingHelper.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/SnapZone.h"
#include "tovek/weapons/MagazineSlide.h"
#include "tovek/weapons/ProjectileLauncher.h"

namespace tovek_play {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::Moment;

// Gives the name of the shared material, so a highlight can be compared as a plain string. A
// missing object and a renderer without a material both read as "none", which fails the comparison
// instead of crashing. An object that is found must carry a MeshRenderer.
std::string MaterialOf(const char* name) {
    const GameObject* object = GameObject::Find(name);
    const engine::Material* material =
        object != nullptr ? object->GetComponent<engine::MeshRenderer>()->sharedMaterial() : nullptr;
    return material != nullptr ? material->name() : "none";
}

// Counts exact name matches among the world's objects. Empty entries and objects already marked as
// removed are passed over, so a destroyed ball does not count even while it is still listed.
int Count(engine::World& world, const std::string& name) {
    int count = 0;
    for (const GameObject* object : world.objects()) {
        count += object != nullptr && !object->IsRemoved() && object->name() == name ? 1 : 0;
    }
    return count;
}

// Searches again on each call and returns null when no grabber is set to the right hand, so
// callers check the result before using it.
Tovek::Grabber* RightHand(engine::World& world) {
    for (Tovek::Grabber* grabber : world.FindObjectsOfType<Tovek::Grabber>()) {
        if (grabber->HandSide == Tovek::ControllerHand::Right) {
            return grabber;
        }
    }
    return nullptr;
}

// The demo scene's own play-through (demo/demo-scene.json), by a player who has calibrated: its
// launcher, hover cubes, resettable items, ammunition box and holstered pistol, then the fight.
TEST(DemoScenePlayTest, TheDemoContentAnswersThePointerAndTheHandsThenTheEnemyFalls) {
    testing::SteppedPlay play("002 Demo2 - scene", "demo/demo-scene.json");
    ASSERT_TRUE(play.loaded()) << play.error();
    engine::World& world = play.world();
    GameObject* mug = GameObject::Find("Mug");
    auto* launcher = world.FindObjectOfType<Tovek::ProjectileLauncher>();
    ASSERT_TRUE(mug && launcher);
    // A copy of the position, taken before any frame is stepped. The later checks measure against
    // it: more than 1 away once the mug has fallen, under 0.01 after the reset.
    const Vector3 mugStart = mug->transform()->position();
    const auto text = [](const char* name) {
        return GameObject::Find(name)->GetComponent<engine::Text>()->text;
    };

    // The checks capture the locals above by reference, so they must run while this test body is
    // still active, as they do in play.Run below. Times are seconds of play in rising order, and
    // several checks build on what an earlier one saw.
    const Moment moments[] = {
        {1.0, "the gravity cubes spin and the joystick reads its rest",
         [&] {
             const Vector3 spin =
                 GameObject::Find("GravityCube 4")->GetComponent<engine::Rigidbody>()->angularVelocity();
             // The spin is compared within a small tolerance on each axis because the physics step
             // may round it.
             EXPECT_NEAR(spin.x, 0.2f, 1e-5f);
             EXPECT_NEAR(spin.y, 0.2f, 1e-5f);
             EXPECT_NEAR(spin.z, 0.2f, 1e-5f);
             EXPECT_EQ(text("Joystick Label"), "X : 0\nY: 0");
         }},
        {1.3, "the slider pressed at its middle sets half the power",
         [&] {
             EXPECT_EQ(text("Power Label"), "Power : 50%");
             EXPECT_FLOAT_EQ(launcher->ProjectileForce, 3.0f);  // half the scene's 6 m/s
         }},
        {4.1, "seven shots keep six: the seventh destroyed the first",
         [&] { EXPECT_EQ(Count(world, "LauncherBall(Clone)"), 6); }},
        {4.95, "hovered", [] { EXPECT_EQ(MaterialOf("Hover Cube 1"), "CubeHighlight"); }},
        {5.1, "pressed",
         [] {
             EXPECT_EQ(MaterialOf("Hover Cube 1"), "CubeActive");
             // The second cube is checked while the first is pressed, to show that the pointer
             // changes the cube it is on and leaves its neighbour plain.
             EXPECT_EQ(MaterialOf("Hover Cube 2"), "CubePlain");
         }},
        {5.4, "let go while still hovered", [] { EXPECT_EQ(MaterialOf("Hover Cube 1"), "CubeHighlight"); }},
        {6.1, "left", [] { EXPECT_EQ(MaterialOf("Hover Cube 1"), "CubePlain"); }},
        {8.2, "the mug lies on the floor",
         [&] { EXPECT_GT(Vector3::Distance(mug->transform()->position(), mugStart), 1.0f); }},
        {9.1, "Reset put it back, at rest",
         [&] {
             EXPECT_LT(Vector3::Distance(mug->transform()->position(), mugStart), 0.01f);
             // Being back in place is not enough: a mug that kept its falling speed would pass the
             // distance check and then move off again.
             EXPECT_LT(mug->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 0.05f);
         }},
        {9.9, "the ammo box handed a clip into the squeezing hand",
         [&] {
             Tovek::Grabber* right = RightHand(world);
             // A failed ASSERT leaves this lambda, not the whole test, which is enough to keep the
             // lines below from using a null hand or an empty grip.
             ASSERT_NE(right, nullptr);
             ASSERT_TRUE(right->HoldingItem());
             EXPECT_EQ(right->HeldGrabbable->gameObject()->name(), "AmmoClip(Clone)");
             EXPECT_EQ(right->HeldGrabbable->GetComponent<Tovek::GrabbableRingHelper>(), nullptr);
         }},
        {11.9, "the magazine pushed up into the pistol is locked in its well",
         [&] {
             auto* well = world.FindObjectOfType<Tovek::MagazineSlide>();
             ASSERT_NE(well, nullptr);
             ASSERT_TRUE(well->HeldMagazine);
             EXPECT_EQ(well->HeldMagazine->gameObject()->name(), "AmmoClip(Clone)");
             EXPECT_TRUE(well->MagazineLocked());
         }},
        {12.5, "the pistol is back in its holster with its magazine",
         [&] {
             auto* holster = world.FindObjectOfType<Tovek::SnapZone>();
             ASSERT_TRUE(holster && holster->HeldItem);
             EXPECT_EQ(holster->HeldItem->gameObject()->name(), "Pistol");
             // Looked up again after the pistol was put away, so this proves that holstering did
             // not knock the magazine loose.
             EXPECT_TRUE(world.FindObjectOfType<Tovek::MagazineSlide>()->MagazineLocked());
         }},
    };
    play.Run(moments);

    // The fight after it, as in the whole game: 30.5 s and 1 s more is 2268 frames; the first orb
    // is let go at 23.6 s (frame 1700), so 20 + 2 x 568 / 72 mana is left.
    const PlaySummary summary = play.Summary();
    EXPECT_EQ(summary.frames, 2268);
    EXPECT_EQ(summary.scenes, std::vector<std::string>{"002 Demo2 - scene"});
    EXPECT_EQ(summary.grabs, (std::vector<std::string>{"Mug", "AmmoClip(Clone)", "Pistol", "Ball"}));
    ASSERT_EQ(summary.throws.size(), 1u);
    EXPECT_NEAR(summary.throws[0].speed, 4.899f, 0.02f);
    // The mug, the magazine the well took and the pistol put back.
    EXPECT_EQ(summary.drops, 3);
    // Seven clicks on Fire against the six balls counted at 4.1 s: the clicks all arrived, and the
    // missing ball is the destroyed one.
    EXPECT_EQ(summary.uiClicks,
              (std::vector<std::string>{"Fire", "Fire", "Fire", "Fire", "Fire", "Fire", "Fire", "Reset"}));
    EXPECT_EQ(summary.attacksLaunched, 2);
    EXPECT_EQ(summary.enemiesDestroyed, 1);
    // 2 x 568 / 72 is 15.78, and 20 more gives 35.78. One frame is worth about 0.028 mana, so the
    // 0.01 tolerance fails if the orb is let go a single frame early or late.
    EXPECT_NEAR(summary.finalMana, 35.78f, 0.01f);
    EXPECT_EQ(summary.uiValues, std::vector<std::string>{"Power 50.00"});
}

}  // namespace
}  // namespace tovek_play
