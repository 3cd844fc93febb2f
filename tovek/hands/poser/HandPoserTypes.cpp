#include "tovek/hands/poser/HandPoserTypes.h"

#include "engine/core/AssetTypes.h"
#include "engine/core/TypeRegistry.h"
#include "tovek/hands/poser/EditorHandle.h"
#include "tovek/hands/poser/HandPose.h"
#include "tovek/hands/poser/HandPoseDefinitions.h"
#include "tovek/hands/poser/HandPoser.h"

namespace Tovek {

void RegisterHandPoserTypes(engine::TypeRegistry& registry) {
    registry.Register<HandPoser>("HandPoser")
        .Method("DoPoseUpdate", &HandPoser::DoPoseUpdate)
        .Method("OnPoseChanged", &HandPoser::OnPoseChanged)
        .Method("ResetAnimationState", &HandPoser::ResetAnimationState)
        .Method("ResetEditorHandles", &HandPoser::ResetEditorHandles);
    registry.Register<HandPoseDefinitions>("HandPoseDefinitions");
    registry.Register<EditorHandle>("EditorHandle");
    engine::AssetTypes::Register<HandPose>(".handpose.json", &HandPose::Load);
}

}  // namespace Tovek
