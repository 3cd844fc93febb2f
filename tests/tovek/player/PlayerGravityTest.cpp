/*
 * Checks PlayerGravity through three effects: the gravity it stores, the motion it gives a
 * character controller or a rigid body, and the text of its label. A test builds its objects,
 * steps the world in frames of 0.02 s and compares the result with numbers worked out by hand. The
 * table tests make a new world for each row, so pointers taken in one row are dead in the next.
 */
#include "tovek/player/PlayerGravity.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "tests/tovek/player/PlayerRig.h"

namespace Tovek {
namespace {

using engine::CharacterController;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// MakeFaller fills both pointers, and the objects belong to the world. `locomotion` stays null
// unless it was asked for, so only a test that passes true may read it.
class PlayerGravityTest : public testing::PlayerWorld {
protected:
    /// A controller body with gravity, standing 1 m + skin above `floorTop` when there is a floor.
    PlayerGravity* MakeFaller(float y, bool withLocomotion) {
        GameObject* object = GameObject::Create("Body");
        object->SetLayer(cPlayerLayer);
        object->transform()->SetPosition(Vector3(0.0f, y, 0.0f));
        controller = AddController(object);
        if (withLocomotion) {
            locomotion = object->AddComponent<SmoothLocomotion>();
        }
        return object->AddComponent<PlayerGravity>();
    }

    CharacterController* controller = nullptr;
    SmoothLocomotion* locomotion = nullptr;
};

TEST_F(PlayerGravityTest, ToggleAndSliderSetTheGravity) {
    struct Case {
        const char* what;
        std::vector<std::function<void(PlayerGravity&)>> calls;
        Vector3 gravity;
        // Rows that leave this out expect false, because omitted members are value-initialized: a
        // slider at 0 counts as switched off, just like the toggle.
        bool enabled;
    };
    auto off = [](PlayerGravity& g) { g.ToggleGravity(false); };
    auto on = [](PlayerGravity& g) { g.ToggleGravity(true); };
    // The slider gives a tenth of its value, pointing down: 50 becomes -5. The second row guards
    // the remembered gravity: a repeated off must not store the zero already in force as the value
    // to restore.
    const Case cases[] = {
        {.what = "off, then on restores",
         .calls = {off, on},
         .gravity = {0.0f, -9.81f, 0.0f},
         .enabled = true},
        {.what = "off twice, then on still restores",
         .calls = {off, off, on},
         .gravity = {0.0f, -9.81f, 0.0f},
         .enabled = true},
        {.what = "off", .calls = {off}, .gravity = {0.0f, 0.0f, 0.0f}},
        {.what = "slider at 50",
         .calls = {[](PlayerGravity& g) { g.SetGravityFromZeroToHundred(50.0f); }},
         .gravity = {0.0f, -5.0f, 0.0f},
         .enabled = true},
        {.what = "slider at 0",
         .calls = {[](PlayerGravity& g) { g.SetGravityFromZeroToHundred(0.0f); }},
         .gravity = {0.0f, 0.0f, 0.0f}},
        {.what = "slider at 50, off, on",
         .calls = {[](PlayerGravity& g) { g.SetGravityFromZeroToHundred(50.0f); }, off, on},
         .gravity = {0.0f, -5.0f, 0.0f},
         .enabled = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        PlayerGravity* gravity = GameObject::Create("Gravity")->AddComponent<PlayerGravity>();
        StepFrames(1);
        for (const auto& call : c.calls) {
            call(*gravity);
        }
        ExpectNear(gravity->Gravity, c.gravity, 1e-6f);
        EXPECT_EQ(gravity->GravityEnabled, c.enabled);
    }
}

TEST_F(PlayerGravityTest, AirborneControllerFallsFasterEveryFrame) {
    MakeFaller(5.0f, false);
    StepFrames(10);
    // The k-th late update moves 9.81 * k * dt^2: 9.81 * 0.0004 * (1 + ... + 10) = 0.21582 m.
    EXPECT_NEAR(controller->transform()->position().y, 5.0f - 0.21582f, 1e-4f);
}

TEST_F(PlayerGravityTest, ControllerOnTheFloorTriesOneFrameOfFallEachFrame) {
    MakeFloor();
    MakeFaller(1.001f, true);
    RecordMoveEvents();
    StepFrames(5);
    // 9.81 * 0.02^2 = 0.003924 m, rounded 0.004: a fall speed that kept growing would read 0.02.
    EXPECT_FLOAT_EQ(locomotion->Magnitude, 0.004f);
    // Magnitude holds the motion asked for, not the distance covered: the floor blocks the fall,
    // yet 4 mm is enough to raise both events in each of the five frames.
    EXPECT_EQ(moves.Count("before"), 5);
    EXPECT_EQ(moves.Count("after"), 5);
    EXPECT_NEAR(controller->transform()->position().y, 1.001f, 1e-4f);
    EXPECT_TRUE(controller->isGrounded());
}

// The three frames without a collider must neither add to the speed nor clear it. Counting them
// would make the last move the ninth, 0.035316 m, and starting over would make it 0.003924 m.
TEST_F(PlayerGravityTest, SwitchedOffColliderHoldsTheFallAndKeepsItsSpeed) {
    MakeFaller(5.0f, false);
    StepFrames(5);
    controller->SetEnabled(false);
    const float held = controller->transform()->position().y;
    StepFrames(3);
    EXPECT_FLOAT_EQ(controller->transform()->position().y, held);
    controller->SetEnabled(true);
    StepFrames(1);
    // Sixth frame of fall: 9.81 * 6 * 0.02 * 0.02 = 0.023544 m.
    EXPECT_NEAR(controller->transform()->position().y, held - 0.023544f, 1e-5f);
}

TEST_F(PlayerGravityTest, RigidBodyGetsGravityAsAForceEachStep) {
    struct Case {
        bool enabled;
        float velocityY;
    };
    // Gravity (0, -5, 0) on 50 kg for one 0.02 s step: -5 * 0.02 = -0.1 m/s.
    const Case cases[] = {{.enabled = true, .velocityY = -0.1f}, {.velocityY = 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enabled);
        FreshWorld();
        GameObject* object = GameObject::Create("Body");
        auto* body = object->AddComponent<Rigidbody>();
        body->mass = 50.0f;
        // The engine's own gravity of -9.81 would add another -0.1962 m/s in the step and hide
        // what the component does.
        body->useGravity = false;
        object->AddComponent<engine::SphereCollider>();
        auto* gravity = object->AddComponent<PlayerGravity>();
        gravity->Gravity = Vector3(0.0f, -5.0f, 0.0f);
        gravity->GravityEnabled = c.enabled;
        StepFrames(1);
        EXPECT_NEAR(body->velocity().y, c.velocityY, 1e-5f);
    }
}

TEST_F(PlayerGravityTest, LabelShowsTheGravityInForce) {
    auto* label = GameObject::Create("Label")->AddComponent<engine::Text>();
    auto* gravity = GameObject::Create("Gravity")->AddComponent<PlayerGravity>();
    gravity->LabelToUpdate = label;
    StepFrames(1);
    EXPECT_EQ(label->text, "Player Gravity : -9.81");
    gravity->SetGravityFromZeroToHundred(25.0f);
    // The text is refreshed in a frame, so each change of gravity is followed by a step before the
    // label is read.
    StepFrames(1);
    EXPECT_EQ(label->text, "Player Gravity : -2.5");
    // Zero has to print without a minus sign, although the slider values above it give negative
    // numbers.
    gravity->SetGravityFromZeroToHundred(0.0f);
    StepFrames(1);
    EXPECT_EQ(label->text, "Player Gravity : 0");
}

}  // namespace
}  // namespace Tovek
