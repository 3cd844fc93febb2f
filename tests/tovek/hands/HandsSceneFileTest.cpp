/*
 * Writes small projects to a temporary folder, loads their scenes through the scene manager, and
 * checks that component names, setting keys and references in the JSON end up in typed fields. The
 * fixture registers the component types and writes the pose assets first; each test then adds its
 * scene, starts a log capture and loads. The log shows what the loader objected to, and the field
 * checks show that values reached the right members. No frames are stepped, so the checks see the
 * loaded state before any per-frame update.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataTypes.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/xr/XrTypes.h"
#include "tests/support/ProjectFolder.h"
#include "tests/support/WorldFixture.h"
#include "tovek/avatar/AvatarTypes.h"
#include "tovek/avatar/CharacterIK.h"
#include "tovek/grab/GrabTypes.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/RemoteGrabber.h"
#include "tovek/hands/AnimateOnInput.h"
#include "tovek/hands/HandCollision.h"
#include "tovek/hands/HandController.h"
#include "tovek/hands/HandModelSelector.h"
#include "tovek/hands/HandModelSwitcher.h"
#include "tovek/hands/HandPhysics.h"
#include "tovek/hands/HandRepresentationHelper.h"
#include "tovek/hands/HandsTypes.h"
#include "tovek/hands/XRHandsController.h"
#include "tovek/hands/poser/AutoPoser.h"
#include "tovek/hands/poser/BoneMapping.h"
#include "tovek/hands/poser/HandPoseBlender.h"
#include "tovek/hands/poser/HandPoserTypes.h"
#include "tovek/hands/poser/PoseableObject.h"
#include "tovek/hands/poser/SampleHandController.h"
#include "tovek/hands/poser/SavePoseBinding.h"
#include "tovek/hands/poser/SkeletonVisualizer.h"
#include "tovek/hands/poser/XRTrackedPoseDriver.h"

namespace Tovek {
namespace {

using engine::GameObject;

/// A scene file in a temporary project folder, loaded by the types' registered names.
class HandsSceneFileTest : public engine::testing::WorldFixture {
protected:
    // This runs anew for each test while the registry is global, so registering the same types
    // twice in one process has to work. The types must be known before a load, which finds
    // components by name.
    HandsSceneFileTest() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        engine::RegisterDataTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterXrTypes(registry);
        engine::RegisterInputTypes(registry);
        engine::RegisterAnimationTypes(registry);
        RegisterGrabTypes(registry);
        RegisterHandPoserTypes(registry);
        RegisterHandsTypes(registry);
        RegisterAvatarTypes(registry);
        // These are the names that the scene's pose fields use. Empty joints will do, since only
        // the references are checked. `PoseName` is "x" in each file, yet `HandPoseOverride` is
        // later expected to be called "Fist": a pose's name comes from its file, not from that
        // key.
        for (const char* pose : {"Open", "Closed", "Fist"}) {
            project.Write(std::string("resources/") + pose + ".handpose.json",
                          R"({"PoseName": "x", "Joints": {}})");
        }
    }
    // The world belongs to the base class, which is destroyed after `project`. Resetting it here
    // takes the world down while the project folder object still exists.
    ~HandsSceneFileTest() override { world.reset(); }

    // Members are built before the constructor's body runs, so the body can already write files
    // through this one.
    engine::testing::ProjectFolder project{"tovek-hands-"};
};

TEST_F(HandsSceneFileTest, EveryHandComponentLoadsByNameWithItsSettingKeys) {
    // References come in several forms: an object's name or path ("Hand/Tip"), a path with a
    // component type after the #, and an asset's name for poses. Components on "Hand" point at
    // "Hand/Tip", which comes later in the file, so references can be resolved only once the
    // objects exist. The wrong value, 9, sits on an object of its own so that "Hand" can be
    // checked with good values throughout.
    project.Write("scenes/Hands.json", R"({"objects": [
        {"name": "Anchor"},
        {"name": "Ball", "components": [{"type": "PoseableObject", "fields": {"poseType": 1,
            "EquipHandPose": "Fist", "AutoPoseDuration": 0.3, "HandPoseID": 4}}]},
        {"name": "Hand", "components": [
            {"type": "HandPoser"},
            {"type": "HandPoseBlender", "fields": {"UpdatePose": false, "Pose1": "Open", "Pose2": "Closed",
                "ThumbValue": 0.1, "IndexValue": 0.2, "MiddleValue": 0.3, "RingValue": 0.4, "PinkyValue": 0.5,
                "GripValue": 0.6}},
            {"type": "AutoPoser", "fields": {"OpenHandPose": "Open", "ClosedHandPose": "Fist",
                "FingerTipRadius": 0.01, "ThumbCollider": "Hand/Tip#FingerTipCollider",
                "IndexFingerCollider": "Hand/Tip", "MiddleFingerCollider": "Hand/Tip",
                "RingFingerCollider": "Hand/Tip", "PinkyFingerCollider": "Hand/Tip",
                "UpdateContinuously": true, "IdleHandPose": "Open", "CollisionLayerMask": 5,
                "ShowGizmos": false, "GizmoType": 1, "GizmoColor": [1, 0, 0, 1], "InspectedPose": "Hand"}},
            {"type": "BoneMapping", "fields": {"Weight": 0.5, "ShowGizmos": false,
                "Fingers": [{"targetBones": ["Hand/Tip"], "destinationBones": ["Hand/Tip", "Hand"]}]}},
            {"type": "SkeletonVisualizer", "fields": {"ShowGizmos": false, "JointRadius": 0.01,
                "BoneThickness": 2, "GizmoColor": [0, 1, 0, 1], "ShowTransformNames": true}},
            {"type": "SavePoseBinding", "fields": {"SaveNamePrefix": "Mine", "ShowKeybindingToolTip": false}},
            {"type": "HandController", "fields": {"HandAnchor": "Anchor", "ResetHandAnchorPosition": false,
                "handPoser": "Hand", "autoPoser": "Hand", "IdlePoseType": 2, "DefaultOpenPose": "Open",
                "DefaultClosePose": "Closed", "UseIndexFingerTracking": false, "HandAnimationSpeed": 10,
                "HandPoseOverride": "Fist", "ReadControllerInputs": false, "GripAmount": 0.1,
                "PointAmount": 0.2, "ThumbAmount": 0.3, "PoseId": 3, "PreviousHeldObject": "Ball",
                "UseBlending": true, "DoUpdateAnimationStates": false, "DoUpdateHandPoser": false}},
            {"type": "SampleHandController", "fields": {"ControllerSide": 0, "HeldObject": "Ball"}},
            {"type": "XRTrackedPoseDriver", "fields": {"Device": 2}}
        ], "children": [
            {"name": "Tip", "components": [{"type": "FingerTipCollider", "fields": {"Radius": 0.012}}]}
        ]},
        {"name": "Bad", "components": [{"type": "HandController", "fields": {"IdlePoseType": 9}}]}
    ]})");
    // The capture has to exist before the load, or it would miss the load's messages.
    engine::LogCapture log;
    ASSERT_TRUE(world->GetSystem<engine::SceneManager>().LoadNow("Hands"));
    // The one bad enum number is reported and the default kept; every other key is known.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(GameObject::Find("Bad")->GetComponent<HandController>()->IdlePoseType,
              HandPoserType::HandPoser);

    GameObject* hand = GameObject::Find("Hand");
    auto* controller = hand->GetComponent<HandController>();
    // Enums are stored as plain numbers. Here 2 reads back as AutoPoser, and checks below tie 1 to
    // Solid, 0 to Left, 2 to RightController and 1 to AutoPoseOnce. Renumbering an enumerator
    // would change what saved scenes mean.
    EXPECT_EQ(controller->IdlePoseType, HandPoserType::AutoPoser);
    EXPECT_EQ(controller->HandPoseOverride->name(), "Fist");
    EXPECT_EQ(controller->PreviousHeldObject, GameObject::Find("Ball"));
    EXPECT_FLOAT_EQ(controller->HandAnimationSpeed, 10.0f);
    EXPECT_FALSE(controller->DoUpdateHandPoser);
    auto* blender = hand->GetComponent<HandPoseBlender>();
    EXPECT_FLOAT_EQ(blender->PinkyValue, 0.5f);
    EXPECT_EQ(blender->Pose2->name(), "Closed");
    auto* poser = hand->GetComponent<AutoPoser>();
    EXPECT_EQ(poser->GizmoType, GizmoDisplayType::Solid);
    // The mask is stored as raw bits: 5 is binary 101, so bits 0 and 2 are set; it is not layer
    // number 5.
    EXPECT_EQ(poser->CollisionLayerMask.value, 5);
    EXPECT_TRUE(poser->PinkyFingerCollider);
    // The scene gives this finger the plain path "Hand/Tip" without a component type, so the
    // field's own type has to pick the component. The radius 0.012 is set on that child's
    // component, which shows that the right one was found.
    EXPECT_FLOAT_EQ(poser->PinkyFingerCollider->Radius, 0.012f);
    auto* mapping = hand->GetComponent<BoneMapping>();
    ASSERT_EQ(mapping->Fingers.size(), 1u);
    // Only the count is checked: both paths, one to the child and one to its parent, must survive
    // in a list nested inside a list of structs.
    EXPECT_EQ(mapping->Fingers[0].destinationBones.size(), 2u);
    EXPECT_FLOAT_EQ(hand->GetComponent<SkeletonVisualizer>()->BoneThickness, 2.0f);
    EXPECT_EQ(hand->GetComponent<SavePoseBinding>()->SaveNamePrefix, "Mine");
    EXPECT_EQ(hand->GetComponent<SampleHandController>()->ControllerSide, ControllerHandedness::Left);
    EXPECT_EQ(hand->GetComponent<XRTrackedPoseDriver>()->Device, TrackableXRDevice::RightController);
    auto* ball = GameObject::Find("Ball")->GetComponent<PoseableObject>();
    EXPECT_EQ(ball->poseType, PoseType::AutoPoseOnce);
    EXPECT_EQ(ball->HandPoseID, 4);
    EXPECT_FLOAT_EQ(ball->AutoPoseDuration, 0.3f);
}

TEST_F(HandsSceneFileTest, PhysicalHandsAndHandModelComponentsLoadWithEveryOneOfTheirSettings) {
    // Scenes name an asset by its file name without the endings: "HandMaterial" stands for this
    // file.
    project.Write("resources/HandMaterial.physicmaterial.json", R"({"dynamicFriction": 0.2})");
    project.Write("resources/Pinch.inputactions.json", R"({"maps": [{"name": "Hands", "actions": [
        {"name": "Pinch", "type": "Value", "bindings": ["<XRController>{RightHand}/{trigger}"]}]}]})");
    // Two steps lead to the action. The scene's "Pinch" has to find this reference file, which
    // names the asset file and then "Hands/Pinch", the map and the action inside it.
    project.Write("resources/Pinch.inputactionref.json",
                  R"({"asset": "Pinch.inputactions.json", "action": "Hands/Pinch"})");
    // Fields that want a component name its type after the #, since "Hand" carries many, while
    // `AttachTo` and the model fields take a plain path. `ThisGrabber` and `DisableGrabber` share
    // one grabber, which is enough to test loading because no frame runs.
    project.Write("scenes/Models.json", R"({"objects": [
        {"name": "Avatar", "components": [{"type": "CharacterIK"}]},
        {"name": "Hand", "components": [
            {"type": "Grabber"}, {"type": "RemoteGrabber"}, {"type": "HandController"}, {"type": "Animator"},
            {"type": "HandPhysics", "fields": {"AttachTo": "Hand/Anchor", "HandVelocity": 1200,
                "DisableHandCollidersOnGrab": false, "SnapBackDistance": 0.5, "ThisGrabber": "Hand#Grabber",
                "DisableGrabber": "Hand#Grabber", "ThisRemoteGrabber": "Hand#RemoteGrabber",
                "DisableRemoteGrabber": "Hand#RemoteGrabber", "ColliderMaterial": "HandMaterial",
                "HandModel": "Hand/Anchor", "HandModelOffset": "Hand/Anchor"}},
            {"type": "HandCollision", "fields": {"HandControl": "Hand#HandController", "HandGrabber": "Hand#Grabber",
                "EnableHandCollision": false, "EnableCollisionOnPoint": false, "EnableCollisionOnFist": false,
                "EnableCollisionOnAllPoses": true, "EnableCollisionDuringGrab": true, "PointAmount": 0.1,
                "GripAmount": 0.2, "MakingFist": true}},
            {"type": "HandModelSelector", "fields": {"DefaultHandsModel": 0, "LoadHandSelectionFromPrefs": true,
                "ToggleHandsInput": 2, "LeftHandGFXHolder": "Hand/Anchor", "RightHandGFXHolder": "Hand/Anchor",
                "IKBody": "Avatar#CharacterIK"}},
            {"type": "HandModelSwitcher", "fields": {"HandModelId": 2, "hms": "Hand#HandModelSelector"}},
            {"type": "HandRepresentationHelper", "fields": {"HandToToggle": "Hand/Anchor",
                "OtherHandTransform": "Hand", "DistanceToShow": 0.2}},
            {"type": "XRHandsController", "fields": {"LeftPinchGrabber": "Hand#Grabber",
                "RightPinchGrabber": "Hand#Grabber", "OnLeftPinchAction": "Pinch", "OnRightPinchAction": "Pinch",
                "LeftPinchAmount": 0.3, "RightPinchAmount": 0.4}},
            {"type": "AnimateOnInput", "fields": {"animator": "Hand#Animator",
                "animationInputs": [{"animationPropertyName": "Flex", "action": "Pinch"}]}}
        ], "children": [{"name": "Anchor"}]}
    ]})");
    engine::LogCapture log;
    ASSERT_TRUE(world->GetSystem<engine::SceneManager>().LoadNow("Models"));
    // Nothing in this scene is wrong on purpose, so unlike in the test above not even one warning
    // is allowed. Going through the entries one by one puts the text of an unwanted message into
    // the failure.
    for (const engine::LogEntry& entry : log.entries()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    GameObject* hand = GameObject::Find("Hand");
    auto* physics = hand->GetComponent<HandPhysics>();
    EXPECT_FLOAT_EQ(physics->HandVelocity, 1200.0f);
    EXPECT_FALSE(physics->DisableHandCollidersOnGrab);
    // The material must be there before its friction is read. The value 0.2 then shows that the
    // file's content was loaded along with the reference.
    ASSERT_TRUE(physics->ColliderMaterial);
    EXPECT_FLOAT_EQ(physics->ColliderMaterial->dynamicFriction, 0.2f);
    // Comparing pointers shows that the reference leads to this very component, not just to one of
    // the same type.
    EXPECT_EQ(physics->ThisRemoteGrabber.Get(), hand->GetComponent<RemoteGrabber>());
    auto* collision = hand->GetComponent<HandCollision>();
    EXPECT_TRUE(collision->EnableCollisionOnAllPoses);
    EXPECT_EQ(collision->HandControl.Get(), hand->GetComponent<HandController>());
    auto* selector = hand->GetComponent<HandModelSelector>();
    EXPECT_EQ(selector->ToggleHandsInput, ControllerBinding::AButtonDown);
    // This reference crosses from one root object to another, where the others checked here stay
    // on the hand.
    EXPECT_EQ(selector->IKBody.Get(), GameObject::Find("Avatar")->GetComponent<CharacterIK>());
    EXPECT_EQ(hand->GetComponent<HandModelSwitcher>()->hms.Get(), selector);
    EXPECT_FLOAT_EQ(hand->GetComponent<HandRepresentationHelper>()->DistanceToShow, 0.2f);
    auto* pinches = hand->GetComponent<XRHandsController>();
    ASSERT_TRUE(pinches->OnRightPinchAction);
    // A field that is set does not yet show that the map and the action were found; a non-null
    // action does.
    EXPECT_NE(pinches->OnRightPinchAction->action(), nullptr);
    auto* animate = hand->GetComponent<AnimateOnInput>();
    // Each element is a struct that mixes a plain string with an asset reference, and both kinds
    // have to be read inside a list. The size is asserted first because the lines below index the
    // list.
    ASSERT_EQ(animate->animationInputs.size(), 1u);
    EXPECT_EQ(animate->animationInputs[0].animationPropertyName, "Flex");
    EXPECT_TRUE(animate->animationInputs[0].action);
}

}  // namespace
}  // namespace Tovek
