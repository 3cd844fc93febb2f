/*
 * Binds the core component types to string names in the registry it is given, and chains onto some
 * of them the methods that are exposed by name. The strings are separate from the C++ identifiers,
 * so renaming a class or method in code does not change its registered name. Types listed without
 * methods do their work in the engine callbacks they override.
 */
#include "tovek/core/CoreTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/core/CameraDisabler.h"
#include "tovek/core/DestroyIfPlayMode.h"
#include "tovek/core/DestroyObjectWithDelay.h"
#include "tovek/core/FPSText.h"
#include "tovek/core/FollowRigidbody.h"
#include "tovek/core/FollowTransform.h"
#include "tovek/core/LineToTransform.h"
#include "tovek/core/LiquidWobble.h"
#include "tovek/core/LookAtTransform.h"
#include "tovek/core/MeshVisibilityHelper.h"
#include "tovek/core/RotateObject.h"
#include "tovek/core/RotateTowards.h"
#include "tovek/core/ScaleBetweenPoints.h"
#include "tovek/core/ScaleMaterialHelper.h"
#include "tovek/core/SceneLoader.h"
#include "tovek/core/ScreenFader.h"
#include "tovek/core/StaticBatch.h"
#include "tovek/core/TimeController.h"
#include "tovek/core/ToggleActiveOnInputAction.h"
#include "tovek/core/VRUtils.h"

namespace Tovek {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    registry.Register<VRUtils>("VRUtils")
        .Method("Log", &VRUtils::Log)
        .Method("Warn", &VRUtils::Warn)
        .Method("Error", &VRUtils::Error)
        .Method("CullDebugPanel", &VRUtils::CullDebugPanel);
    registry.Register<ScreenFader>("ScreenFader")
        .Method("DoFadeIn", &ScreenFader::DoFadeIn)
        .Method("DoFadeOut", &ScreenFader::DoFadeOut)
        .Method("SetFadeLevel", &ScreenFader::SetFadeLevel);
    // FadeThenLoadScene is registered through Coroutine, not Method, unlike LoadScene beside it.
    registry.Register<SceneLoader>("SceneLoader")
        .Method("LoadScene", &SceneLoader::LoadScene)
        .Coroutine("FadeThenLoadScene", &SceneLoader::FadeThenLoadScene);
    // SlowTime is overloaded, so each cast picks one signature; a bare member pointer would be
    // ambiguous. Both go under the same name and differ only in whether they take a float.
    registry.Register<TimeController>("TimeController")
        .Method("SlowTime", static_cast<void (TimeController::*)()>(&TimeController::SlowTime))
        .Method("SlowTime", static_cast<void (TimeController::*)(float)>(&TimeController::SlowTime))
        .Method("ResumeTime", &TimeController::ResumeTime);
    registry.Register<RotateObject>("RotateObject");
    registry.Register<RotateTowards>("RotateTowards");
    registry.Register<ScaleBetweenPoints>("ScaleBetweenPoints");
    registry.Register<LookAtTransform>("LookAtTransform");
    // MoveObject is virtual, so a call through this pointer reaches a derived class's override.
    registry.Register<FollowTransform>("FollowTransform").Method("MoveObject", &FollowTransform::MoveObject);
    registry.Register<FollowRigidbody>("FollowRigidbody");
    registry.Register<ToggleActiveOnInputAction>("ToggleActiveOnInputAction");
    registry.Register<DestroyObjectWithDelay>("DestroyObjectWithDelay");
    registry.Register<MeshVisibilityHelper>("MeshVisibilityHelper");
    registry.Register<CameraDisabler>("CameraDisabler");
    // UpdateLine fetches its renderer on first use, so it can be called before the first
    // LateUpdate.
    registry.Register<LineToTransform>("LineToTransform").Method("UpdateLine", &LineToTransform::UpdateLine);
    registry.Register<StaticBatch>("StaticBatch");
    // Registered like the others because its Start has to run in the game to remove the object.
    registry.Register<DestroyIfPlayMode>("DestroyIfPlayMode");
    registry.Register<ScaleMaterialHelper>("ScaleMaterialHelper");
    registry.Register<LiquidWobble>("LiquidWobble");
    registry.Register<FPSText>("FPSText");
}

}  // namespace Tovek
