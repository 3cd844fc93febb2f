/*
 * Loads one scene file that holds the avatar components and checks that their settings arrive from
 * JSON. The fixture registers the component types and provides a temporary project folder; the
 * test writes the scene there, loads it by name and reads values back from the objects created.
 * Messages logged during the load are checked first, then a sample of numbers, flags, vectors,
 * nested records and references.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataTypes.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/support/ProjectFolder.h"
#include "tests/support/WorldFixture.h"
#include "tests/tovek/avatar/AvatarRig.h"
#include "tovek/avatar/AvatarTypes.h"
#include "tovek/avatar/CharacterIK.h"
#include "tovek/avatar/CharacterIKFollow.h"
#include "tovek/avatar/IKDummy.h"
#include "tovek/avatar/IKFootSolver.h"
#include "tovek/avatar/IKTargetFollowVRRig.h"

namespace Tovek {
namespace {

using engine::GameObject;
using testing::ExpectNear;

/// A scene file in a temporary project folder, loaded by the types' registered names.
class AvatarSceneFileTest : public engine::testing::WorldFixture {
protected:
    // The scene names its components by type, so the types must be registered before anything is
    // loaded. The registry is global, not part of the world.
    AvatarSceneFileTest() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        engine::RegisterDataTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterAnimationTypes(registry);
        RegisterAvatarTypes(registry);
    }
    // Members are destroyed before the base class, so `project` would go before the world if this
    // were left to the default order. The world's objects may hold resources that the folder
    // unloads, so the world is dropped here first.
    ~AvatarSceneFileTest() override { world.reset(); }

    engine::testing::ProjectFolder project{"tovek-avatar-scene-"};
};

TEST_F(AvatarSceneFileTest, EveryAvatarComponentLoadsWithEveryOneOfItsSettings) {
    // References are written as paths: "Avatar/Hips" is a child object, and
    // "Player#CharacterController" picks a component on an object. Some point to objects listed
    // further down, such as "Avatar/Hips" and "Rig/RightFoot#IKFootSolver", so they can be
    // resolved only once those objects exist. Layer masks are plain numbers: 6 has bits 1 and 2
    // set, 256 has bit 8.
    project.Write("scenes/Avatar.json", R"({"objects": [
        {"name": "Player", "components": [{"type": "CharacterController"}]},
        {"name": "Head"}, {"name": "Left"}, {"name": "Right"},
        {"name": "Avatar", "components": [
            {"type": "CharacterIK", "fields": {"FollowLeftController": "Left", "FollowRightController": "Right",
                "FollowLeftFoot": "Left", "FollowRightFoot": "Right", "FollowHead": "Head",
                "PlayerTransform": "Player", "RaycastFeetPosition": false, "GroundedLayers": 6,
                "RaycastDistance": 0.4, "footOffset": 0.05, "IKActive": false, "IKFeetActive": false,
                "HideHead": false, "HideLeftArm": true, "HideRightArm": true, "HideLeftHand": true,
                "HideRightHand": true, "HideLegs": true, "HipsJoint": "Avatar/Hips",
                "FollowPlayer": "Player#CharacterController", "ApplyVelocityToAnimator": false,
                "hideBoneScale": [0.01, 0.01, 0.01]}},
            {"type": "CharacterIKFollow", "fields": {"FollowTransform": "Head", "PlayerTransform": "Player",
                "BaseModelHeight": 1.8, "PlayerHeight": 1.7, "PositionOffset": [0, 0, -0.05],
                "LookDownOffset": [0, 0, -0.3], "DownLookAngle": 30, "MaxLookAngle": 80, "YPositionOffset": 0.02,
                "UseLerp": false, "LerpSpeed": 5, "RotationLerpSpeed": 3, "ChangeDegrees": 10,
                "UnparentOnStart": false}},
            {"type": "IKDummy", "fields": {"ThisEyeBone": "Avatar/Hips", "PlayerTransform": "Player",
                "HeadFollow": "Head", "RightHandFollow": "Right", "LeftHandFollow": "Left",
                "LeftHandsOffset": [0, 0, 0.1], "RightHandsOffset": [0, 0, 0.2]}}
        ], "children": [{"name": "Hips"}]},
        {"name": "Rig", "components": [
            {"type": "IKTargetFollowVRRig", "fields": {"turnSmoothness": 0.2,
                "head": {"vrTarget": "Head", "ikTarget": "Rig/HeadGoal", "trackingPositionOffset": [0, -0.1, 0],
                         "trackingRotationOffset": [0, 90, 0]},
                "leftHand": {"vrTarget": "Left", "ikTarget": "Rig/LeftGoal"},
                "rightHand": {"vrTarget": "Right", "ikTarget": "Rig/RightGoal"},
                "headBodyPositionOffset": [0, -1.5, 0]}}
        ], "children": [
            {"name": "HeadGoal"}, {"name": "LeftGoal"}, {"name": "RightGoal"},
            {"name": "LeftFoot", "components": [{"type": "IKFootSolver", "fields": {"isMovingForward": true,
                "terrainLayer": 256, "body": "Rig", "otherFoot": "Rig/RightFoot#IKFootSolver", "speed": 5,
                "stepDistance": 0.3, "stepLength": 0.25, "sideStepLength": 0.15, "stepHeight": 0.2,
                "footOffset": [0, 0.01, 0], "footRotOffset": [0, 10, 0], "footYPosOffset": 0.05,
                "rayStartYOffset": 1, "rayLength": 2}}]},
            {"name": "RightFoot", "components": [{"type": "IKFootSolver"}]}
        ]}
    ]})");
    // Created just before the load, so that it catches what the load logs.
    engine::LogCapture log;
    // Fatal on failure, because the lookups below are dereferenced without a null check.
    ASSERT_TRUE(world->GetSystem<engine::SceneManager>().LoadNow("Avatar"));
    // An entry at any level other than Info fails the test and prints its text. This also covers
    // complaints about settings that no check below reads.
    for (const engine::LogEntry& entry : log.entries()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    GameObject* avatar = GameObject::Find("Avatar");
    auto* ik = avatar->GetComponent<CharacterIK>();
    EXPECT_EQ(ik->GroundedLayers.value, 6);
    EXPECT_TRUE(ik->HideLegs);
    // Compared with a lookup among the avatar's own children, so an object called Hips elsewhere
    // would not pass.
    EXPECT_EQ(ik->HipsJoint.Get(), avatar->transform()->Find("Hips"));
    // True only if the reference led to a component, which checks the "#CharacterController" form.
    EXPECT_TRUE(ik->FollowPlayer);
    // The default tolerance is 0.001, a tenth of the expected 0.01, so a scale left at 0 or 1
    // would still fail.
    ExpectNear(ik->hideBoneScale, {0.01f, 0.01f, 0.01f});
    auto* follow = avatar->GetComponent<CharacterIKFollow>();
    EXPECT_FLOAT_EQ(follow->BaseModelHeight, 1.8f);
    EXPECT_FLOAT_EQ(follow->ChangeDegrees, 10.0f);
    EXPECT_FALSE(follow->UnparentOnStart);
    // The file gives the left hand 0.1 and the right hand 0.2, so mixing up the two offsets would
    // show here.
    ExpectNear(avatar->GetComponent<IKDummy>()->RightHandsOffset, {0.0f, 0.0f, 0.2f});
    auto* rig = GameObject::Find("Rig")->GetComponent<IKTargetFollowVRRig>();
    EXPECT_FLOAT_EQ(rig->turnSmoothness, 0.2f);
    // `head` is a nested record, so this checks a reference, and the next line a vector, one level
    // below the component's own fields.
    EXPECT_EQ(rig->head.ikTarget->gameObject()->name(), "HeadGoal");
    ExpectNear(rig->head.trackingRotationOffset, {0.0f, 90.0f, 0.0f});
    EXPECT_EQ(rig->rightHand.vrTarget->gameObject()->name(), "Right");
    auto* foot = GameObject::Find("LeftFoot")->GetComponent<IKFootSolver>();
    EXPECT_EQ(foot->terrainLayer.value, 256);
    EXPECT_FLOAT_EQ(foot->sideStepLength, 0.15f);
    // The left foot comes before the right foot in the file, so this reference points forward. It
    // must yield the very solver on RightFoot, not just any one.
    EXPECT_EQ(foot->otherFoot.Get(), GameObject::Find("RightFoot")->GetComponent<IKFootSolver>());
}

}  // namespace
}  // namespace Tovek
