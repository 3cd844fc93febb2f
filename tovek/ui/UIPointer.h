#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "tovek/input/ControllerHand.h"

namespace Tovek {

class VRUISystem;

/// Sits on a hand's pointer origin: registers it with VRUISystem when enabled, so the UI ray
/// starts there, and each frame draws a line along the ray with a cursor on what it hits. Only
/// the pointer that carries the caster draws; the others hide.
class UIPointer : public engine::Behaviour {
public:
    ControllerHand ControllerSide = ControllerHand::Right;
    /// Register this transform as that hand's pointer transform.
    bool AutoUpdateUITransforms = true;
    /// Cursor marker template; instantiated once under the pointer.
    engine::Ref<engine::GameObject> cursor;
    /// With no target: hide the line (true) or show a short fixed line (false).
    bool HidePointerIfNoObjectsFound = true;
    /// Metres; base length of the fixed line.
    float FixedPointerLength = 0.5f;
    /// Clamp of the cursor's scale factor (its distance from the main camera, in metres).
    float CursorMinScale = 0.6f;
    float CursorMaxScale = 6.0f;
    /// The line covers this fraction of the distance to the hit.
    float LineDistanceModifier = 0.8f;
    /// The drawn line; the one on this object when unset.
    engine::Ref<engine::LineRenderer> lineRenderer;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    virtual void HidePointer();
    virtual void UpdatePointer();

    /// The cursor made from the template, or null.
    engine::GameObject* CursorInstance() const { return cursorInstance.Get(); }

private:
    void RegisterWithUISystem();
    bool CarriesCaster() const;
    void DrawLine(float length, bool enabled);

    // Run-time state
    engine::Ref<engine::GameObject> cursorInstance;
    engine::Vector3 cursorBaseScale = engine::Vector3::one;
    engine::Ref<VRUISystem> uiSystem;
};

}  // namespace Tovek
