/*
 * Writes a player rig as a JSON scene file, loads it by name and steps it, to show that the
 * authored fields reach the components and that these work together as one player. The fixture
 * registers the component types before a test loads anything, because the scene refers to them by
 * name. Load then puts the requested body kind into the text, writes the file and loads the scene
 * into the fixture's world.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/data/DataTypes.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/ProjectFolder.h"
#include "tests/support/XrRig.h"
#include "tests/tovek/player/PlayerRig.h"
#include "tovek/input/InputTypes.h"
#include "tovek/player/PlayerGravity.h"
#include "tovek/player/PlayerTypes.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A rig as scenes author it: the body, the rig, locomotion on the right stick and gravity, with the
// headset 0.3 m to the side of the body. `%TYPE%` is the locomotion's body kind.
constexpr const char* cRigScene = R"({
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
    {"name": "Input", "components": [{"type": "InputBridge", "fields": {"CheckFixedDeltaTime": false}}]},
    {"name": "Player", "layer": 8, "position": [0, 1.001, 0],
     "components": [
       {"type": "CharacterController",
        "fields": {"skinWidth": 0.001, "center": [0, -0.25, 0], "radius": 0.1, "height": 1.5}},
       {"type": "TovekPlayerController",
        "fields": {"CameraRig": "Player/CameraRig", "TrackingSpace": "Player/CameraRig/TrackingSpace",
                   "CenterEyeAnchor": "Player/CameraRig/TrackingSpace/CenterEyeAnchor", "GroundedLayers": 1}},
       {"type": "SmoothLocomotion",
        "fields": {"ControllerType": %TYPE%, "MovementSpeed": 2, "inputAxis": [3], "SprintInput": [0]}},
       {"type": "PlayerGravity", "fields": {"Gravity": [0, -9.81, 0]}}
     ],
     "children": [{"name": "CameraRig", "children": [{"name": "TrackingSpace", "children": [
       {"name": "CenterEyeAnchor", "position": [0.3, 1.526, 0]}]}]}]}
  ]
})";

class PlayerSceneTest : public engine::testing::WorldFixture {
protected:
    // The events are static and outlive a world, so subscribers left by an earlier test are
    // dropped here.
    PlayerSceneTest() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        engine::RegisterDataTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        RegisterInputTypes(registry);
        RegisterPlayerTypes(registry);
        SmoothLocomotion::OnBeforeMove.ResetForTests();
        SmoothLocomotion::OnAfterMove.ResetForTests();
        InputBridge::OnInputsUpdated.ResetForTests();
        InputBridge::OnControllerFound.ResetForTests();
    }
    // The world is a member of the base class and would otherwise be destroyed after `project`,
    // `xr` and `log`. Resetting it here ends the scene while all three still exist.
    ~PlayerSceneTest() override { world.reset(); }

    bool Load(const std::string& type) {
        std::string text = cRigScene;
        // `type` goes into the JSON as a bare number, and 6 is the length of the `%TYPE%` mark,
        // which occurs once in the scene.
        text.replace(text.find("%TYPE%"), 6, type);
        project.Write("scenes/Rig.json", text);
        return world->GetSystem<engine::SceneManager>().LoadNow("Rig");
    }

    engine::testing::ProjectFolder project{"tovek-player-"};
    engine::testing::XrRig xr{*world};
    engine::LogCapture log;
};

TEST_F(PlayerSceneTest, AuthoredRigStandsUnderTheHeadAndWalksAtItsSpeed) {
    xr.ConnectAll();
    ASSERT_TRUE(Load("0"));
    // The message is built only when the check fails, so `front()` is not called on an empty log.
    EXPECT_EQ(log.entries().size(), 0u) << log.entries().front().text;
    StepFrames(3);
    GameObject* player = GameObject::Find("Player");
    auto* rig = player->GetComponent<TovekPlayerController>();
    // The body was authored at x = 0 and has moved under the head, keeping its height.
    testing::ExpectNear(player->transform()->position(), Vector3(0.3f, 1.001f, 0.0f), 1e-4f);
    EXPECT_EQ(rig->DistanceFromGround, 0.0f);
    EXPECT_TRUE(rig->IsGrounded());

    // The right stick forward at the authored speed 2: 2 * 0.02 = 0.04 m a frame.
    xr.sim.SetFeature(xr.right, engine::CommonUsages::primary2DAxis, Vector2(0.0f, 1.0f));
    // Two frames let the stick take effect, so that the difference measured next covers exactly
    // one frame of steady walking.
    StepFrames(2);
    const Vector3 before = player->transform()->position();
    StepFrames(1);
    testing::ExpectNear(player->transform()->position() - before, Vector3(0.0f, 0.0f, 0.04f), 1e-4f);
}

TEST_F(PlayerSceneTest, UnknownBodyKindIsLoggedAndTheControllerKindKept) {
    // 7 is not a known body kind. The load still succeeds, and the field keeps the value the
    // component was created with.
    ASSERT_TRUE(Load("7"));
    EXPECT_EQ(log.CountContaining("ControllerType"), 1);
    auto* locomotion = GameObject::Find("Player")->GetComponent<SmoothLocomotion>();
    EXPECT_EQ(locomotion->ControllerType, PlayerControllerType::CharacterController);
    StepFrames(3);
    // No device is connected in this test, so the 0.3 m comes from the authored position of the
    // eye anchor.
    EXPECT_NEAR(GameObject::Find("Player")->transform()->position().x, 0.3f, 1e-4f);
}

}  // namespace
}  // namespace Tovek
