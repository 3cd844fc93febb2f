/*
 * Binds type and method names to the hand-pose classes, so that the engine's registry can refer to
 * them as text. Components go to the registry passed in, while the pose asset goes to the engine's
 * asset types with its file extension and loader. The names are plain strings that the compiler
 * does not check against their other uses.
 */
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
#include "tovek/hands/poser/PoseableObject.h"
#include "tovek/hands/poser/SampleHandController.h"
#include "tovek/hands/poser/SavePoseBinding.h"
#include "tovek/hands/poser/SkeletonVisualizer.h"
#include "tovek/hands/poser/XRTrackedPoseDriver.h"

namespace Tovek {

void RegisterHandPoserTypes(engine::TypeRegistry& registry) {
    // DoPoseUpdate and ResetEditorHandles are virtual, so a call through these pointers reaches
    // the override of a derived class.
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
    // SampleHandController passes "DisableContinousAutoPose" as text to Invoke, so the spelling
    // must stay the same in both places.
    registry.Register<SampleHandController>("SampleHandController")
        .Method("ClearCurrentlyHeldObject", &SampleHandController::ClearCurrentlyHeldObject)
        .Method("DisableContinousAutoPose", &SampleHandController::DisableContinousAutoPose);
    registry.Register<PoseableObject>("PoseableObject");
    registry.Register<XRTrackedPoseDriver>("XRTrackedPoseDriver");
    registry.Register<SavePoseBinding>("SavePoseBinding");
    registry.Register<SkeletonVisualizer>("SkeletonVisualizer")
        .Method("ResetEditorHandles", &SkeletonVisualizer::ResetEditorHandles);
    // HandPose is an Object and not a Behaviour, so it is registered as a kind of file instead of
    // a component. HandPose::Load returns null for an unusable file.
    engine::AssetTypes::Register<HandPose>(".handpose.json", &HandPose::Load);
}

}  // namespace Tovek
