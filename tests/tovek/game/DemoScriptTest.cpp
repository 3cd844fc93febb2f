/*
 * Tests the demo controller and the demo cube by calling their public methods in a small world and
 * reading the results from transforms, bodies, labels, materials and the log. The controller tests
 * stand on GrabRig, which supplies hands and grabbable boxes; the ammo tests add an inactive
 * template and two closed hands, and a table test runs on top of those. The cube tests need no
 * hands and step a plain world. Objects that may be destroyed are watched through engine::Ref,
 * which tests false once its object is gone. Many checks come after a stepped frame, because
 * start-up and destruction take effect as the world advances.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/core/VRUtils.h"
#include "tovek/game/DemoCube.h"
#include "tovek/game/DemoScript.h"
#include "tovek/grab/GrabbableRingHelper.h"
#include "tovek/grab/RingHelper.h"
#include "tovek/weapons/ProjectileLauncher.h"

namespace Tovek::testing {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

/// The demo controller on its own object, with the grab rig's simulated hands available.
class DemoScriptTest : public GrabRig {
protected:
    // The script starts on the next stepped frame, so a test can still fill in its fields between
    // this call and Frames(1).
    DemoScript* MakeScript() { return GameObject::Create("Demo")->AddComponent<DemoScript>(); }

    /// A launcher whose shots are gravity-free bodies flying off along +z.
    ProjectileLauncher* MakeLauncher() {
        // The shot is an active object used as the template. It is parked 50 m down and has no
        // gravity, so it stays clear of the scene, but its body is counted in searches for
        // Rigidbody.
        GameObject* shot = GameObject::Create("Shot");
        shot->transform()->SetPosition({0.0f, -50.0f, 0.0f});
        shot->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* launcher = GameObject::Create("Launcher")->AddComponent<ProjectileLauncher>();
        launcher->ProjectileObject = shot;
        launcher->MuzzleTransform = launcher->transform();
        launcher->ProjectileForce = 20.0f;
        return launcher;
    }
};

TEST_F(DemoScriptTest, StartWritesTheTwoHelpLinesInOrder) {
    MakeScript();
    Frames(1);
    std::vector<std::string> lines;
    for (const engine::LogEntry& entry : log.entries()) {
        // Lines are collected in log order, so comparing the whole vector checks the order and
        // also that neither line is written twice. The first line must be at Info level; the
        // second is taken at any level.
        if (entry.level == engine::LogLevel::Info && entry.text.find("VRUtils.Log") != std::string::npos) {
            lines.push_back(entry.text);
        } else if (entry.text.find("Menu button") != std::string::npos) {
            lines.push_back(entry.text);
        }
    }
    const std::vector<std::string> expected = {"Output text here by using VRUtils.Log(\"Message Here\");",
                                               "Click the Menu button to toggle this menu."};
    EXPECT_EQ(lines, expected);
}

// Six shots are kept. The seventh removes shot 1 and leaves 2 to 7; two more remove 2 and 3 and
// leave 4 to 9.
TEST_F(DemoScriptTest, TheSeventhShotDestroysTheFirstAndEachLaterShotTheOldest) {
    ProjectileLauncher* launcher = MakeLauncher();
    DemoScript* demo = MakeScript();
    demo->DemoLauncher = launcher;
    Frames(1);
    std::vector<Ref<GameObject>> shots;
    // Lists the shots that still exist, numbered from 1 in firing order, so a failure shows which
    // ones were removed.
    const auto live = [&shots] {
        std::vector<int> alive;
        for (size_t i = 0; i < shots.size(); ++i) {
            if (shots[i]) {
                alive.push_back(static_cast<int>(i) + 1);
            }
        }
        return alive;
    };
    // Fires once, keeps a Ref to the new shot, then steps a frame so that a removal asked for by
    // the call has taken effect before live() looks.
    const auto shoot = [&] {
        const size_t before = world->FindObjectsOfType<engine::Rigidbody>().size();
        demo->ShootLauncher();
        // The newest body is the shot just fired.
        const std::vector<engine::Rigidbody*> bodies = world->FindObjectsOfType<engine::Rigidbody>();
        // The count need not grow, since a shot may also remove the oldest one; "greater than
        // before - 1" lets it stay equal. The template's own body keeps before at 1 or more, so
        // the unsigned subtraction cannot wrap.
        ASSERT_GT(bodies.size(), before - 1);
        shots.emplace_back(bodies.back()->gameObject());
        Frames(1);
    };
    for (int i = 0; i < 6; ++i) {
        shoot();
    }
    EXPECT_EQ(live(), (std::vector<int>{1, 2, 3, 4, 5, 6}))
        << "six kept: the bound is tested before the shot";
    shoot();
    EXPECT_EQ(live(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    shoot();
    shoot();
    EXPECT_EQ(live(), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    // Shots fly off along the muzzle at the launcher's force.
    EXPECT_NEAR(shots.back()->GetComponent<engine::Rigidbody>()->velocity().z, 20.0f, 1e-3f);
}

// Calls that produce no shot must not use up places among the six kept.
TEST_F(DemoScriptTest, ShotsThatCameToNothingAreNotKept) {
    ProjectileLauncher* launcher = MakeLauncher();
    DemoScript* demo = MakeScript();
    demo->ShootLauncher();  // no launcher set: nothing happens
    demo->DemoLauncher = launcher;
    launcher->MuzzleTransform.Reset();
    // Eight failures are more than the bound of six. If they took places, the real shots that
    // follow would push one another out.
    for (int i = 0; i < 8; ++i) {
        demo->ShootLauncher();  // the launcher fires nothing without a muzzle
    }
    launcher->MuzzleTransform = launcher->transform();
    std::vector<Ref<GameObject>> fired;
    for (int i = 0; i < 6; ++i) {
        demo->ShootLauncher();
        // Taken straight after each call, while the new shot is still the last body in the list.
        fired.emplace_back(world->FindObjectsOfType<engine::Rigidbody>().back()->gameObject());
    }
    // Gives any wrongly requested destruction time to happen before the shots are checked.
    Frames(1);
    for (const Ref<GameObject>& shot : fired) {
        EXPECT_TRUE(shot) << "the failed shots took no place in the bound";
    }
}

TEST_F(DemoScriptTest, TheSliderSetsThePowerLabelAndTheLaunchersForce) {
    ProjectileLauncher* launcher = MakeLauncher();
    // This frame must come before the first slider call. The force is worked out from the recorded
    // 20 and not from the current force, otherwise the rows below would compound.
    Frames(1);  // the launcher records its starting force of 20
    DemoScript* demo = MakeScript();
    demo->DemoLauncher = launcher;
    demo->LabelToUpdate = GameObject::Create("Power")->AddComponent<engine::Text>();
    struct Case {
        float value;
        const char* text;
        float force;
    };
    // The force is 20 * value / 100 from the unrounded value, while the label drops the fraction:
    // 99.99 shows 99% but gives 19.998. Values below zero are not clamped, so -12.7 gives -2.54.
    // The row for 100 stays last, because the check after the loop expects the force it leaves
    // behind.
    const Case cases[] = {
        // The whole part is taken towards zero.
        {.value = -0.5f, .text = "Power : 0%", .force = -0.1f},
        {.value = 0.9f, .text = "Power : 0%", .force = 0.18f},
        {.value = 50.0f, .text = "Power : 50%", .force = 10.0f},
        {.value = 99.99f, .text = "Power : 99%", .force = 19.998f},
        {.value = -12.7f, .text = "Power : -12%", .force = -2.54f},
        {.value = 100.0f, .text = "Power : 100%", .force = 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        demo->UpdateSliderText(c.value);
        EXPECT_EQ(demo->LabelToUpdate->text, c.text);
        EXPECT_NEAR(launcher->ProjectileForce, c.force, 1e-4f);
    }
    // A value that is not a number leaves the force as it was, with one warning.
    demo->UpdateSliderText(std::numeric_limits<float>::quiet_NaN());
    // Infinity is refused in the same way as NaN, and the two refusals together log a single
    // warning.
    demo->UpdateSliderText(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(launcher->ProjectileForce, 20.0f);
    EXPECT_EQ(log.CountContaining("launcher power that is not a number"), 1);
}

TEST_F(DemoScriptTest, TheJoystickTextShowsBothWholeParts) {
    DemoScript* demo = MakeScript();
    demo->UpdateJoystickText(0.5f, -0.5f);  // no label: skipped
    demo->JoystickText = GameObject::Create("Joystick")->AddComponent<engine::Text>();
    // -0.7 becomes plain 0, without a minus sign. The expected text is compared exactly, including
    // the space before the first colon and none before the second.
    demo->UpdateJoystickText(-0.7f, 1.0f);
    EXPECT_EQ(demo->JoystickText->text, "X : 0\nY: 1");
    demo->UpdateJoystickText(engine::Vector2(45.9f, -3.2f));
    EXPECT_EQ(demo->JoystickText->text, "X : 45\nY: -3");
}

// Five items cover the cases: lying loose, nested deeper, held in a hand, moved to another parent,
// and destroyed. Only the first two go back to their starting pose.
TEST_F(DemoScriptTest, ResetPutsBackOnlyTheItemsStillWhereTheyStarted) {
    GameObject* holder = GameObject::Create("Items");
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->transform()->SetParent(holder->transform(), false);
    // The box is placed first and parented afterwards with its world position kept, so the
    // positions below can be compared as world coordinates.
    const auto item = [&](const char* name, Vector3 position, GameObject* parent) {
        Grabbable* made = MakeBox(name, position);
        made->transform()->SetParent(parent->transform());
        return made;
    };
    Grabbable* loose = item("Loose", {0.0f, 1.0f, 1.0f}, holder);
    // Sits under the shelf and not directly under the holder, so the search for items has to go
    // deeper than the first level.
    Grabbable* nested = item("Nested", {0.3f, 1.0f, 1.0f}, shelf);
    Grabbable* held = item("Held", {0.6f, 1.0f, 1.0f}, holder);
    Grabbable* moved = item("Moved", {0.9f, 1.0f, 1.0f}, holder);
    Grabbable* gone = item("Gone", {1.2f, 1.0f, 1.0f}, holder);
    GameObject* otherHolder = GameObject::Create("Holster");
    // The hand is far from the boxes, so it takes hold of nothing until GrabGrabbable is called.
    Grabber* hand = MakeHand(ControllerHand::Right, {3.0f, 1.0f, 0.0f});

    DemoScript* demo = MakeScript();
    demo->ItemsHolder = holder->transform();
    // The starting poses are recorded in this frame. The holder must be set and filled before it,
    // and the items may be disturbed only after it.
    Frames(1);

    // Position, rotation and both velocities are changed, so the reset has to restore the pose and
    // also stop the body. The item to be destroyed is left out.
    for (Grabbable* each : {loose, nested, held, moved}) {
        each->transform()->SetPositionAndRotation(each->transform()->position() + Vector3(0.0f, 0.5f, -2.0f),
                                                  Quaternion::Euler(0.0f, 90.0f, 0.0f));
        each->rigid()->SetVelocity({1.0f, 2.0f, 3.0f});
        each->rigid()->SetAngularVelocity({0.0f, 4.0f, 0.0f});
    }
    Frames(1);
    // The grip is closed before the grab, so that the hand does not let go again on the next
    // frame.
    SetGrip(ControllerHand::Right, 1.0f);
    hand->GrabGrabbable(held);
    moved->transform()->SetParent(otherHolder->transform());
    // The script has already recorded this item, so the reset must get past an entry whose object
    // no longer exists.
    engine::Destroy(gone->gameObject());
    Frames(1);
    // Read after the frame, once the grab and the new parent have taken effect. These positions,
    // not the starting ones, are what the reset must leave alone.
    const Vector3 heldAt = held->transform()->position();
    const Vector3 movedAt = moved->transform()->position();

    demo->ResetGrabbables();
    Frames(1);
    ExpectNear(loose->transform()->position(), {0.0f, 1.0f, 1.0f});
    ExpectNear(nested->transform()->position(), {0.3f, 1.0f, 1.0f});
    ExpectNear(nested->transform()->forward(), Vector3::forward);
    EXPECT_LT(loose->rigid()->velocity().magnitude(), 1e-3f);
    EXPECT_LT(nested->rigid()->angularVelocity().magnitude(), 1e-3f);
    EXPECT_TRUE(held->BeingHeld);
    ExpectNear(held->transform()->position(), heldAt, 0.05f);
    // The item was shifted by 0.5 up and 2 back, about 2.06 m from its start, so more than 1 m
    // away means it was not put back. It keeps its velocity and may drift a little, hence the wide
    // 0.2 tolerance below.
    EXPECT_GT(Vector3::Distance(moved->transform()->position(), {0.9f, 1.0f, 1.0f}), 1.0f);
    ExpectNear(moved->transform()->position(), movedAt, 0.2f);
}

// The script finds the cubes by name, and each of the first three turns about a different axis at
// 0.2.
TEST_F(DemoScriptTest, GravityCubesSpinAtTheirOwnRatesAndMissingOnesAreSkipped) {
    const Vector3 spins[] = {{0.2f, 0.0f, 0.0f}, {0.0f, 0.2f, 0.0f}, {0.0f, 0.0f, 0.2f}};
    std::vector<engine::Rigidbody*> cubes;
    for (int i = 0; i < 3; ++i) {
        GameObject* cube = GameObject::Create("GravityCube " + std::to_string(i + 1));
        cube->transform()->SetPosition({static_cast<float>(i), 5.0f, 0.0f});
        auto* body = cube->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        cubes.push_back(body);
    }
    // "GravityCube 4" exists but is inactive, so it is not found.
    GameObject* hidden = GameObject::Create("GravityCube 4");
    hidden->AddComponent<engine::Rigidbody>()->useGravity = false;
    hidden->SetActive(false);
    // Created after the cubes, so that they are there to be found when the script starts.
    MakeScript();
    Frames(5);
    // The rate is set and not added up: after five frames it is still 0.2, not 1.0.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        ExpectNear(cubes[i]->angularVelocity(), spins[i], 1e-5f);
    }
    // The lookup is not repeated. A cube that becomes active after the start stays still.
    hidden->SetActive(true);
    Frames(1);
    ExpectNear(hidden->GetComponent<engine::Rigidbody>()->angularVelocity(), Vector3::zero, 1e-6f);
}

class GrabAmmoTest : public DemoScriptTest {
protected:
    void SetUp() override {
        DemoScriptTest::SetUp();
        GameObject* clip = GameObject::Create("Ammo");
        clip->transform()->SetPosition({0.0f, -20.0f, 0.0f});
        clip->AddComponent<engine::BoxCollider>()->size = {0.02f, 0.05f, 0.02f};
        clip->AddComponent<engine::Rigidbody>()->useGravity = false;
        clip->AddComponent<Grabbable>();
        // One helper sits on the clip itself and the other on a child, so the test can see that a
        // spawned copy loses both.
        clip->AddComponent<GrabbableRingHelper>();
        GameObject* ring = GameObject::Create("Ring");
        ring->transform()->SetParent(clip->transform(), false);
        ring->AddComponent<RingHelper>();
        // Switched off only when complete, so the template itself takes no part in the scene.
        clip->SetActive(false);
        demo = MakeScript();
        demo->AmmoObject = clip;
        right = MakeHand(ControllerHand::Right, {0.3f, 1.0f, 0.4f});
        left = MakeHand(ControllerHand::Left, {-0.3f, 1.0f, 0.4f});
        // The squeeze that a grab action turns into GrabAmmo keeps the hands closed.
        SetGrip(ControllerHand::Right, 1.0f);
        SetGrip(ControllerHand::Left, 1.0f);
        // Lets the hands read the closed grip before a test hands them any ammo.
        Frames(1);
    }

    DemoScript* demo = nullptr;
    Grabber* right = nullptr;
    Grabber* left = nullptr;
};

TEST_F(GrabAmmoTest, SpawnedAmmoIsHeldAtTheHandWithoutAGrabRing) {
    demo->GrabAmmo(right);
    // Read without stepping a frame: the copy is already in the hand when GrabAmmo returns.
    Grabbable* ammo = right->HeldGrabbable.Get();
    ASSERT_NE(ammo, nullptr);
    EXPECT_NE(ammo->gameObject(), demo->AmmoObject.Get());
    EXPECT_EQ(ammo->transform()->parent(), nullptr);
    ExpectNear(ammo->transform()->position(), right->transform()->position());
    // The ring parts are checked only after a frame, which gives their removal time to take
    // effect.
    Frames(1);
    EXPECT_EQ(ammo->GetComponentInChildren<GrabbableRingHelper>(true), nullptr);
    EXPECT_EQ(ammo->GetComponentInChildren<RingHelper>(true), nullptr);
    // No children means that the ring object itself is gone, not merely its component.
    EXPECT_EQ(ammo->transform()->childCount(), 0);
}

struct SixthSpawnCase {
    const char* what;
    // Puts the oldest item where the case needs it.
    void (*place)(Grabbable* oldest, Grabber* left, GameObject* holder);
    // Rows that leave this out get false, so the held and the parented item are expected to
    // survive.
    bool destroyed;
};
const SixthSpawnCase cSixthSpawnCases[] = {
    {.what = "loose in the world", .place = [](Grabbable*, Grabber*, GameObject*) {}, .destroyed = true},
    {.what = "held in the other hand",
     .place = [](Grabbable* oldest, Grabber* other, GameObject*) { other->GrabGrabbable(oldest); }},
    {.what = "put under a holder",
     .place = [](Grabbable* oldest, Grabber*,
                 GameObject* holder) { oldest->transform()->SetParent(holder->transform()); }},
};
using SixthSpawnTest = engine::testing::TableTest<GrabAmmoTest, SixthSpawnCase>;

// Five spawned items are kept. The sixth spawn looks at the oldest and destroys it only if it is
// neither held nor under a parent.
TEST_P(SixthSpawnTest, TheSixthSpawnClearsTheOldestOnlyWhenItLiesLoose) {
    const SixthSpawnCase& c = GetParam();
    DemoScript* script = MakeScript();
    script->AmmoObject = demo->AmmoObject;
    std::vector<Ref<Grabbable>> spawned;
    for (int i = 0; i < 5; ++i) {
        // The hand takes the new item and lets go of the one before, so after the loop it holds
        // the fifth and the first is free to be placed.
        script->GrabAmmo(right);
        spawned.emplace_back(right->HeldGrabbable.Get());
    }
    GameObject* holder = GameObject::Create("Holder");
    c.place(spawned[0].Get(), left, holder);
    Frames(1);
    script->GrabAmmo(right);
    Frames(1);
    EXPECT_EQ(!spawned[0], c.destroyed);
    // Items 2 to 5 survive in every row: when the oldest is spared, the next one is not removed in
    // its place.
    for (int i = 1; i < 5; ++i) {
        EXPECT_TRUE(spawned[i]) << i;
    }
    // The sixth item is handed over even when nothing was cleared to make room.
    EXPECT_TRUE(right->HoldingItem());
}
// Each row runs as a test of its own with a new fixture, so no spawned items carry over between
// rows.
INSTANTIATE_TEST_SUITE_P(GrabAmmo, SixthSpawnTest, ::testing::ValuesIn(cSixthSpawnCases),
                         engine::testing::RowName{});

// Tries three refusals in turn: no hand, a template without a Grabbable, and no template. Together
// they leave one warning in the log.
TEST_F(GrabAmmoTest, NothingIsSpawnedWithoutAHandOrAGrabbableTemplate) {
    const size_t before = world->FindObjectsOfType<Grabbable>().size();
    demo->GrabAmmo(nullptr);
    GameObject* plain = GameObject::Create("Plain");
    plain->SetActive(false);
    demo->AmmoObject = plain;
    demo->GrabAmmo(right);
    demo->AmmoObject.Reset();
    demo->GrabAmmo(right);
    Frames(1);
    EXPECT_EQ(world->FindObjectsOfType<Grabbable>().size(), before);
    EXPECT_FALSE(right->HoldingItem());
    EXPECT_EQ(log.CountContaining("AmmoObject has no Grabbable"), 1);
}

class DemoCubeTest : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        GameObject* object = GameObject::Create("Cube");
        renderer = object->AddComponent<engine::MeshRenderer>();
        // The plain material must be on the renderer before the cube starts, because it is the one
        // shown again when neither hover nor press applies.
        renderer->SetSharedMaterial(plain.get());
        cube = object->AddComponent<DemoCube>();
        cube->HighlightMaterial = highlight.get();
        cube->ActiveMaterial = pressed.get();
    }

    engine::MeshRenderer* renderer = nullptr;
    std::unique_ptr<engine::Material> plain = engine::Material::Create("Plain");
    std::unique_ptr<engine::Material> highlight = engine::Material::Create("Highlight");
    std::unique_ptr<engine::Material> pressed = engine::Material::Create("Pressed");
    DemoCube* cube = nullptr;
};

TEST_F(DemoCubeTest, ThePressShowsOverTheHoverAndResetClearsBoth) {
    world->Step(0.02f);
    struct Step {
        void (DemoCube::*event)(engine::PointerEventData*);
        const char* material;
    };
    // The rows form one sequence and cannot be reordered, since the cube carries its state from
    // each to the next. Releasing the press brings back the highlight while the hover lasts. After
    // ResetHovering the same release gives Plain, which shows that the hover itself was cleared
    // and not just the material.
    const Step steps[] = {
        {&DemoCube::SetHovering, "Highlight"}, {&DemoCube::SetActive, "Pressed"},
        {&DemoCube::SetInactive, "Highlight"}, {&DemoCube::SetActive, "Pressed"},
        {&DemoCube::ResetHovering, "Plain"},   {&DemoCube::SetActive, "Pressed"},
        {&DemoCube::SetInactive, "Plain"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        (cube->*steps[i].event)(nullptr);
        // Stops the test here on null, because the next line reads through the pointer.
        ASSERT_NE(renderer->sharedMaterial(), nullptr);
        EXPECT_EQ(renderer->sharedMaterial()->name(), steps[i].material);
    }
}

TEST_F(DemoCubeTest, EventsBeforeStartOrWithoutARendererChangeNoMaterial) {
    // Before the start the hover is only remembered; the material changes when the first step
    // starts the cube.
    cube->SetHovering(nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), plain.get());
    world->Step(0.02f);
    EXPECT_EQ(renderer->sharedMaterial(), highlight.get()) << "start shows the hover that came before it";

    engine::LogCapture log;
    // This cube has no renderer. A press, a start and a reset all pass through it, and still only
    // one warning is logged.
    auto* bare = GameObject::Create("Bare Cube")->AddComponent<DemoCube>();
    bare->SetActive(nullptr);
    world->Step(0.02f);
    bare->ResetHovering(nullptr);
    EXPECT_EQ(log.CountContaining("DemoCube has no MeshRenderer"), 1);
}

}  // namespace
}  // namespace Tovek::testing
