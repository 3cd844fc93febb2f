/*
 * Binds each player component class to a string name in the engine's type registry, and binds some
 * of their member functions to names so that they can be called by name. Register returns an
 * object on which Method calls are chained, so one statement describes one component completely. A
 * component without a chain is registered as a type alone. The strings are independent of the C++
 * identifiers: renaming a class or method in code leaves the registered name as it was, and a
 * misspelt string still compiles.
 */
#include "tovek/player/PlayerTypes.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "tovek/player/ArmSwingLocomotion.h"
#include "tovek/player/CalibratePlayerHeight.h"
#include "tovek/player/CharacterConstraint.h"
#include "tovek/player/CharacterYOffset.h"
#include "tovek/player/HeadCollisionFade.h"
#include "tovek/player/HeadCollisionMove.h"
#include "tovek/player/InvalidTeleportArea.h"
#include "tovek/player/LocomotionManager.h"
#include "tovek/player/MoveToWaypoint.h"
#include "tovek/player/MovingPlatform.h"
#include "tovek/player/PlayerGravity.h"
#include "tovek/player/PlayerMovingPlatformSupport.h"
#include "tovek/player/PlayerRotation.h"
#include "tovek/player/PlayerScaler.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/player/RotateWithHMD.h"
#include "tovek/player/SmoothLocomotion.h"
#include "tovek/player/TeleportDestination.h"
#include "tovek/player/TeleportPlayerOnEnter.h"
#include "tovek/player/TovekPlayerController.h"
#include "tovek/player/Waypoint.h"

namespace Tovek {

// A new player component needs its header included above and a Register statement here. A public
// method does not become callable by name until it is listed in its component's chain.
void RegisterPlayerTypes(engine::TypeRegistry& registry) {
    // The semicolon after the last Method ends this component's chain; a Method line added below
    // it would no longer belong to the statement.
    registry.Register<TovekPlayerController>("TovekPlayerController")
        .Method("AttachPlayerToSeat", &TovekPlayerController::AttachPlayerToSeat)
        .Method("DetachPlayerFromSeat", &TovekPlayerController::DetachPlayerFromSeat)
        .Method("MovePlayerWithSeat", &TovekPlayerController::MovePlayerWithSeat)
        .Method("UpdateCameraRigPosition", &TovekPlayerController::UpdateCameraRigPosition)
        .Method("UpdateCharacterHeight", &TovekPlayerController::UpdateCharacterHeight)
        .Method("CheckCharacterCollisionMove", &TovekPlayerController::CheckCharacterCollisionMove)
        .Method("RotateTrackingSpaceToCamera", &TovekPlayerController::RotateTrackingSpaceToCamera);
    // MoveCharacter is overloaded, so each static_cast selects one signature; without it the
    // member pointer would be ambiguous and would not compile. Both go under the same name and
    // differ only in parameters: the one without arguments moves by the current input and respects
    // UpdateMovement, while the Vector3 one moves by the given displacement even when
    // UpdateMovement is off.
    registry.Register<SmoothLocomotion>("SmoothLocomotion")
        .Method("EnableMovement", &SmoothLocomotion::EnableMovement)
        .Method("DisableMovement", &SmoothLocomotion::DisableMovement)
        .Method("MoveCharacter", static_cast<void (SmoothLocomotion::*)()>(&SmoothLocomotion::MoveCharacter))
        .Method("MoveCharacter",
                static_cast<void (SmoothLocomotion::*)(engine::Vector3)>(&SmoothLocomotion::MoveCharacter));
    registry.Register<PlayerGravity>("PlayerGravity")
        .Method("ToggleGravity", &PlayerGravity::ToggleGravity)
        .Method("SetGravityFromZeroToHundred", &PlayerGravity::SetGravityFromZeroToHundred);
    registry.Register<CharacterConstraint>("CharacterConstraint");
    registry.Register<CharacterYOffset>("CharacterYOffset");
    registry.Register<MovingPlatform>("MovingPlatform");
    registry.Register<PlayerMovingPlatformSupport>("PlayerMovingPlatformSupport");
    registry.Register<Waypoint>("Waypoint");
    registry.Register<MoveToWaypoint>("MoveToWaypoint");
    // CalibrateHeight needs the same casts, as it exists both without arguments and with a float.
    registry.Register<CalibratePlayerHeight>("CalibratePlayerHeight")
        .Method("CalibrateHeight",
                static_cast<void (CalibratePlayerHeight::*)()>(&CalibratePlayerHeight::CalibrateHeight))
        .Method("CalibrateHeight",
                static_cast<void (CalibratePlayerHeight::*)(float)>(&CalibratePlayerHeight::CalibrateHeight))
        .Method("SetInitialOffset", &CalibratePlayerHeight::SetInitialOffset)
        .Method("ResetPlayerHeight", &CalibratePlayerHeight::ResetPlayerHeight);
    // Of the two direct teleport calls only the one taking a Transform is bound; TeleportPlayer,
    // with its separate position and rotation, remains callable from C++ only.
    registry.Register<PlayerTeleport>("PlayerTeleport")
        .Method("EnableTeleportation", &PlayerTeleport::EnableTeleportation)
        .Method("DisableTeleportation", &PlayerTeleport::DisableTeleportation)
        .Method("TryOrHideTeleport", &PlayerTeleport::TryOrHideTeleport)
        .Method("TeleportPlayerToTransform", &PlayerTeleport::TeleportPlayerToTransform);
    registry.Register<TeleportDestination>("TeleportDestination");
    registry.Register<InvalidTeleportArea>("InvalidTeleportArea");
    registry.Register<TeleportPlayerOnEnter>("TeleportPlayerOnEnter");
    registry.Register<PlayerRotation>("PlayerRotation");
    registry.Register<LocomotionManager>("LocomotionManager")
        .Method("LocomotionToggle", &LocomotionManager::LocomotionToggle)
        .Method("ToggleLocomotionType", &LocomotionManager::ToggleLocomotionType)
        .Method("UpdateTeleportStatus", &LocomotionManager::UpdateTeleportStatus);
    registry.Register<HeadCollisionFade>("HeadCollisionFade");
    registry.Register<HeadCollisionMove>("HeadCollisionMove");
    registry.Register<RotateWithHMD>("RotateWithHMD");
    registry.Register<PlayerScaler>("PlayerScaler");
    registry.Register<ArmSwingLocomotion>("ArmSwingLocomotion");
}

}  // namespace Tovek
