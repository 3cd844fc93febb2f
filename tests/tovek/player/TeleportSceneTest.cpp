/*
 * Checks that the player components take their settings from a scene file. The fixture registers
 * the component types, writes JSON text into a temporary project and loads it as a scene, while a
 * log capture collects what is reported on the way. One test loads a scene of valid settings and
 * expects a silent log and the written values. The other loads numbers that no enumerator has and
 * expects one message per field, with the defaults left in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/DataTypes.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/ProjectFolder.h"
#include "tests/support/WorldFixture.h"
#include "tovek/input/InputTypes.h"
#include "tovek/player/ArmSwingLocomotion.h"
#include "tovek/player/HeadCollisionFade.h"
#include "tovek/player/HeadCollisionMove.h"
#include "tovek/player/LocomotionManager.h"
#include "tovek/player/PlayerRotation.h"
#include "tovek/player/PlayerScaler.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/player/PlayerTypes.h"
#include "tovek/player/RotateWithHMD.h"
#include "tovek/player/TeleportDestination.h"
#include "tovek/player/TeleportPlayerOnEnter.h"

namespace Tovek {
namespace {

using engine::GameObject;

// Every setting of the teleport, turning, selection, head and body components, each away from its
// default, on one object per component.
constexpr const char* cEverySetting = R"({
  "objects": [
    {"name": "Target", "components": [{"type": "BoxCollider"}], "children": [{"name": "Spot"}]},
    {"name": "Line", "components": [{"type": "LineRenderer"}]},
    {"name": "Marker"},
    {"name": "Body", "components": [{"type": "CharacterController"}]},
    {"name": "Teleport", "components": [{"type": "PlayerTeleport", "fields": {
      "TeleportLine": "Line#LineRenderer", "ValidTeleport": [0, 0, 1, 1], "InvalidTeleport": [1, 1, 0, 1],
      "HandSide": 1, "TeleportBeginTransform": "Marker", "TeleportBeginTransformAlt": "Marker",
      "TeleportDestination": "Target/Spot", "DestinationObject": "Destination#TeleportDestination",
      "TeleportMarker": "Marker", "DirectionIndicator": "Marker", "MaxRange": 12, "SegmentCount": 300,
      "SimulationVelocity": 250, "SegmentScale": 0.02, "CollisionLayers": 3, "ValidLayers": 2,
      "ControlType": 4, "InitiateTeleportAction": null, "AllowTeleportRotation": false,
      "ForceStraightArrow": true, "MaxSlope": 30, "TeleportYOffset": 0.25, "FadeScreenOnTeleport": false,
      "TeleportFadeSpeed": 3, "TeleportDelay": 0.5, "FrictionMaterial": null}}]},
    {"name": "Destination", "components": [{"type": "TeleportDestination", "fields": {
      "DestinationTransform": "Target/Spot", "ForcePlayerRotation": true, "OnPlayerTeleported": []}},
      {"type": "InvalidTeleportArea"},
      {"type": "TeleportPlayerOnEnter", "fields": {"TeleportDestination": "Target/Spot"}}]},
    {"name": "Turn", "components": [{"type": "PlayerRotation", "fields": {
      "AllowInput": false, "inputAxis": [1, 3], "RotateAction": null, "RotationType": 1,
      "SnapRotationAmount": 30, "SnapInputAmount": 0.5, "SmoothTurnSpeed": 90, "SmoothTurnMinInput": 0.2}}]},
    {"name": "Choice", "components": [{"type": "LocomotionManager", "fields": {
      "DefaultLocomotion": 1, "LoadLocomotionFromPrefs": true, "locomotionToggleInput": [4, 8],
      "LocomotionToggleAction": null}}]},
    {"name": "Head", "components": [
      {"type": "HeadCollisionFade", "fields": {"FadeDistance": 0.2, "FadeOutDistance": 0.05, "MinFade": 0.4,
        "MaxFade": 0.9, "FadeSpeed": 2, "CheckOnlyIfHMDActive": true, "IgnoreHeldGrabbables": false,
        "DistanceTransform": "Marker", "cols": 0, "collisions": []}},
      {"type": "HeadCollisionMove", "fields": {"CollisionEnabled": false, "OnlyCollideAgainstWorld": false,
        "worldTag": "Respawn", "cameraRig": "Marker", "centerEyeAnchor": "Marker"}}]},
    {"name": "Belt", "components": [{"type": "RotateWithHMD", "fields": {"FollowTransform": "Marker",
      "Character": "Body#CharacterController", "Offset": [0, 0.6, 0], "RotateSpeed": 3,
      "MovementSmoothing": 0.1, "ParentToCharacter": true}}]},
    {"name": "Scaler", "components": [{"type": "PlayerScaler", "fields": {"ScaleObjects": ["Marker"],
      "Scale": 1.5, "scaleSpeed": 0.2}}]},
    {"name": "Swing", "components": [{"type": "ArmSwingLocomotion", "fields": {
      "characterController": "Body#CharacterController", "SpeedModifier": 3, "ForwardDirection": "Marker",
      "MinInput": 0.3, "MustBeHoldingLeftTrigger": false, "MustBeHoldingRightTrigger": false,
      "MustBeHoldingLeftGrip": true, "MustBeHoldingRightGrip": true}}]}
  ]
})";

// A test calls Load first and then looks up objects by name with Find. The log capture runs
// throughout, so what loading reports can be checked afterwards.
class TeleportSceneTest : public engine::testing::WorldFixture {
protected:
    // The scene names its components by type, so their types must be registered before the first
    // Load. This covers the engine types as well as the player's own, since the scene mixes both.
    TeleportSceneTest() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        engine::RegisterDataTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterRenderTypes(registry);
        RegisterInputTypes(registry);
        RegisterPlayerTypes(registry);
    }
    // Derived members are destroyed before those of the base class. Resetting the world here tears
    // it down while the project folder and the log capture still exist.
    ~TeleportSceneTest() override { world.reset(); }

    // The scene is found by its file name without folder or extension, so the "Scene" passed to
    // LoadNow has to match the path written above it. A second call in the same test would
    // overwrite the file.
    bool Load(const std::string& text) {
        project.Write("scenes/Scene.json", text);
        return world->GetSystem<engine::SceneManager>().LoadNow("Scene");
    }

    // The object must exist, since the result of the lookup is used unchecked. A missing component
    // comes back as null, and callers dereference it directly, so a scene has to hold what its
    // test asks for.
    template <class T>
    T* Find(const char* object) {
        return GameObject::Find(object)->GetComponent<T>();
    }

    engine::testing::ProjectFolder project{"tovek-teleport-scene-"};
    // Members are constructed before the constructor body runs, so messages from registering the
    // types are captured too.
    engine::LogCapture log;
};

TEST_F(TeleportSceneTest, EverySettingIsReadFromTheSceneFile) {
    ASSERT_TRUE(Load(cEverySetting));
    // Fails on any entry, whatever its kind, and prints its text. This also covers the many fields
    // that have no expectation of their own below, as long as a failed read is logged.
    for (const engine::LogEntry& entry : log.entries()) {
        ADD_FAILURE() << entry.text;
    }
    auto* teleport = Find<PlayerTeleport>("Teleport");
    // Enums are written as numbers in the scene, and 4 has to arrive as ThumbstickUp.
    EXPECT_EQ(teleport->ControlType, TeleportControls::ThumbstickUp);
    EXPECT_EQ(teleport->SegmentCount, 300);
    // "Destination#TeleportDestination" names an object and then the component on it, and has to
    // resolve to that very component.
    EXPECT_EQ(teleport->DestinationObject.Get(), Find<TeleportDestination>("Destination"));
    // "Target/Spot" is a path through the parent, while Find reaches the same child by its bare
    // name.
    EXPECT_EQ(teleport->TeleportDestination.Get(), GameObject::Find("Spot")->transform());
    // The mask value 3 has bits 0 and 1 set, which selects layers 0 and 1.
    EXPECT_EQ(teleport->CollisionLayers.value, 3);
    EXPECT_FALSE(teleport->FadeScreenOnTeleport);
    EXPECT_EQ(Find<TeleportDestination>("Destination")->DestinationTransform.Get(),
              GameObject::Find("Spot")->transform());
    auto* turn = Find<PlayerRotation>("Turn");
    EXPECT_EQ(turn->RotationType, RotationMechanic::Smooth);
    // The list [1, 3] must keep both its order and its length.
    EXPECT_EQ(turn->inputAxis,
              (std::vector<InputAxis>{InputAxis::LeftThumbStickAxis, InputAxis::RightThumbStickAxis}));
    auto* choice = Find<LocomotionManager>("Choice");
    EXPECT_EQ(choice->DefaultLocomotion, LocomotionType::SmoothLocomotion);
    EXPECT_EQ(
        choice->locomotionToggleInput,
        (std::vector<ControllerBinding>{ControllerBinding::BButtonDown, ControllerBinding::YButtonDown}));
    // An exact comparison, which holds only if the text 0.9 is read to the same float as the
    // literal.
    EXPECT_EQ(Find<HeadCollisionFade>("Head")->MaxFade, 0.9f);
    EXPECT_EQ(Find<HeadCollisionMove>("Head")->worldTag, "Respawn");
    EXPECT_EQ(Find<RotateWithHMD>("Belt")->MovementSmoothing, 0.1f);
    EXPECT_EQ(Find<PlayerScaler>("Scaler")->ScaleObjects.size(), 1u);
    EXPECT_TRUE(Find<ArmSwingLocomotion>("Swing")->MustBeHoldingRightGrip);
}

// A wrong number must not stop the scene from loading, so Load is still expected to succeed.
TEST_F(TeleportSceneTest, NumbersOutsideTheirEnumsAreLoggedAndTheDefaultsKept) {
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "Teleport", "components": [{"type": "PlayerTeleport", "fields": {"ControlType": 9, "HandSide": 5}}]},
      {"name": "Turn", "components": [{"type": "PlayerRotation", "fields": {"RotationType": 2, "inputAxis": [3, 7]}}]},
      {"name": "Choice", "components": [{"type": "LocomotionManager", "fields": {"DefaultLocomotion": -1}}]}
    ]})"));
    // Each field name must appear in exactly one message. In the list [3, 7] the 3 is valid, as
    // the scene above shows, so the single report for inputAxis comes from the 7.
    for (const char* field : {"ControlType", "HandSide", "RotationType", "inputAxis", "DefaultLocomotion"}) {
        EXPECT_EQ(log.CountContaining(field), 1) << field;
    }
    // These defaults differ from the values in the full scene above, so the two tests together
    // tell a value that was read from one that was kept.
    EXPECT_EQ(Find<PlayerTeleport>("Teleport")->ControlType, TeleportControls::ThumbstickRotate);
    EXPECT_EQ(Find<PlayerTeleport>("Teleport")->HandSide, ControllerHand::Left);
    EXPECT_EQ(Find<PlayerRotation>("Turn")->RotationType, RotationMechanic::Snap);
    EXPECT_EQ(Find<LocomotionManager>("Choice")->DefaultLocomotion, LocomotionType::Teleport);
    StepFrames(3);  // and they run
}

}  // namespace
}  // namespace Tovek
