#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Tovek {

/// Sets a skinned mesh's shadow casting at creation (a first-person body casting shadows only).
class MeshVisibilityHelper : public engine::Behaviour {
public:
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::ShadowCastingMode InitialShadowCastingMode = engine::ShadowCastingMode::On;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
};

}  // namespace Tovek
