/*
 * Applies the configured shadow mode to the assigned renderer once, in Awake, so changing
 * InitialShadowCastingMode later has no effect on it.
 */
#include "tovek/core/MeshVisibilityHelper.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"

namespace Tovek {

void MeshVisibilityHelper::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("skinnedMeshRenderer", skinnedMeshRenderer);
    v.Field("InitialShadowCastingMode", InitialShadowCastingMode);
}

void MeshVisibilityHelper::Awake() {
    engine::SkinnedMeshRenderer* renderer = skinnedMeshRenderer.Get();
    // A missing renderer costs a warning and leaves nothing changed.
    if (renderer == nullptr) {
        engine::Debug::LogWarning("MeshVisibilityHelper: no skinned mesh renderer assigned.", this);
        return;
    }
    renderer->shadowCastingMode = InitialShadowCastingMode;
}

}  // namespace Tovek
