/*
 * Enters the hand components in the engine's type registry under string names, and for two of them
 * also binds member functions to names.
 */
#include "tovek/hands/HandsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/hands/AnimateOnInput.h"
#include "tovek/hands/HandCollision.h"
#include "tovek/hands/HandController.h"
#include "tovek/hands/HandModelSelector.h"
#include "tovek/hands/HandModelSwitcher.h"
#include "tovek/hands/HandPhysics.h"
#include "tovek/hands/HandRepresentationHelper.h"
#include "tovek/hands/XRHandsController.h"

namespace Tovek {

// The strings are independent of the C++ identifiers. Renaming a class or member function leaves
// the registered name as it was, and editing a string changes the name without any compile error.
void RegisterHandsTypes(engine::TypeRegistry& registry) {
    // The Method calls chain on the result of Register, so a new binding for this class belongs
    // inside this statement, before its semicolon.
    registry.Register<HandController>("HandController")
        .Method("EnableAutoPoser", &HandController::EnableAutoPoser)
        .Method("EnableHandAnimator", &HandController::EnableHandAnimator)
        .Method("DisableHandAnimator", &HandController::DisableHandAnimator)
        .Method("EnableHandPoser", &HandController::EnableHandPoser)
        .Method("DisablePoseBlender", &HandController::DisablePoseBlender)
        .Method("DisableAutoPoser", &HandController::DisableAutoPoser)
        .Method("UpdateCurrentHandPose", &HandController::UpdateCurrentHandPose)
        .Method("OnGrabberGrabbed", &HandController::OnGrabberGrabbed)
        .Method("OnGrabberReleased", &HandController::OnGrabberReleased);
    // The lock and unlock functions are bound in pairs, as are the grabbed and released handlers.
    registry.Register<HandPhysics>("HandPhysics")
        .Method("LockLocalPosition", &HandPhysics::LockLocalPosition)
        .Method("UnlockLocalPosition", &HandPhysics::UnlockLocalPosition)
        .Method("LockOffset", &HandPhysics::LockOffset)
        .Method("UnlockOffset", &HandPhysics::UnlockOffset)
        .Method("OnGrabbedObject", &HandPhysics::OnGrabbedObject)
        .Method("OnReleasedObject", &HandPhysics::OnReleasedObject);
    // From here on only the type itself is registered; no member function is bound by name.
    registry.Register<HandCollision>("HandCollision");
    registry.Register<HandModelSelector>("HandModelSelector");
    registry.Register<HandModelSwitcher>("HandModelSwitcher");
    registry.Register<HandRepresentationHelper>("HandRepresentationHelper");
    registry.Register<XRHandsController>("XRHandsController");
    registry.Register<AnimateOnInput>("AnimateOnInput");
}

}  // namespace Tovek
