#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Material;
class MeshRenderer;
class PointerEventData;
}  // namespace engine

namespace Tovek {

/// A cube that shows pointer interest: its renderer takes ActiveMaterial while pressed,
/// HighlightMaterial while hovered, and its own material otherwise. Bound to PointerEvents.
class DemoCube : public engine::Behaviour {
public:
    engine::Ref<engine::Material> HighlightMaterial;
    engine::Ref<engine::Material> ActiveMaterial;

    void VisitFields(engine::FieldVisitor& visitor) override;

    // The pointer event data is not used; the argument lets the pointer events pass it.
    void SetActive(engine::PointerEventData* eventData);
    void SetInactive(engine::PointerEventData* eventData);
    void SetHovering(engine::PointerEventData* eventData);
    /// Ends both the press and the hover.
    void ResetHovering(engine::PointerEventData* eventData);
    /// Applies the material for the current state; does nothing before start or without a renderer.
    void UpdateMaterial();

    void Start() override;

private:
    // Run-time state
    bool active = false;
    bool hovering = false;
    bool started = false;
    engine::Ref<engine::Material> defaultMaterial;
    engine::Ref<engine::MeshRenderer> renderer;
};

}  // namespace Tovek
