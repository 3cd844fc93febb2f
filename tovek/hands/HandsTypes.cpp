#include "tovek/hands/HandsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/hands/HandController.h"

namespace Tovek {

void RegisterHandsTypes(engine::TypeRegistry& registry) {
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
}

}  // namespace Tovek
