#include "tovek/hands/poser/HandPoserTypes.h"

#include "engine/core/AssetTypes.h"
#include "engine/core/TypeRegistry.h"
#include "tovek/hands/poser/AutoPoser.h"
#include "tovek/hands/poser/BoneMapping.h"
#include "tovek/hands/poser/EditorHandle.h"
#include "tovek/hands/poser/FingerTipCollider.h"
#include "tovek/hands/poser/HandPose.h"
#include "tovek/hands/poser/HandPoseBlender.h"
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
    registry.Register<HandPoseBlender>("HandPoseBlender")
        .Method("ResetBlendRatios", &HandPoseBlender::ResetBlendRatios)
        .Method("UpdatePoseFromInputs", &HandPoseBlender::UpdatePoseFromInputs)
        .Method("DoIdleBlendPose", &HandPoseBlender::DoIdleBlendPose)
        .Method("UpdateThumb", &HandPoseBlender::UpdateThumb)
        .Method("UpdateIndex", &HandPoseBlender::UpdateIndex)
        .Method("UpdateMiddle", &HandPoseBlender::UpdateMiddle)
        .Method("UpdateRing", &HandPoseBlender::UpdateRing)
        .Method("UpdatePinky", &HandPoseBlender::UpdatePinky)
        .Method("UpdateGrip", &HandPoseBlender::UpdateGrip);
    registry.Register<AutoPoser>("AutoPoser")
        .Method("UpdateAutoPose", &AutoPoser::UpdateAutoPose)
        .Method("UpdateAutoPoseOnce", &AutoPoser::UpdateAutoPoseOnce);
    registry.Register<FingerTipCollider>("FingerTipCollider");
    registry.Register<BoneMapping>("BoneMapping");
    engine::AssetTypes::Register<HandPose>(".handpose.json", &HandPose::Load);
}

}  // namespace Tovek
