#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"

namespace Tovek {

/// Makes a UI button pressable by fingertips: a trigger box on a child of the button keeps the
/// live UITrigger colliders inside it. While any is inside, the button clicks at once, then
/// repeats after a delay while held, and the key (the parent of this object) sinks in.
class UIButtonCollider : public engine::Behaviour {
public:
    /// Repeat clicks while pressed.
    bool CanBeHeldDown = true;
    /// Seconds before the second click.
    float InitialHoldDownDelay = 0.5f;
    /// Seconds between later clicks.
    float HoldDownDelay = 0.1f;
    /// Sink the key while pressed.
    bool AnimateKey = true;
    /// Metres; local depth of the pressed key.
    float PressedInZValue = 0.01f;
    /// Easing speed of the key's motion (per second).
    float PressInSpeed = 15.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Fingertips inside now (after the latest pruning).
    int TriggersInside() const { return static_cast<int>(inside.size()); }

private:
    void PruneInside();
    void AnimateTowards(float keyZ, float boxZ, float t);

    // Run-time state
    engine::Ref<engine::Button> uiButton;
    // Fingertips that entered and have not left; those that vanish without an exit are pruned.
    std::vector<engine::Ref<engine::Collider>> inside;
    bool readyForDown = true;
    int clickCount = 0;
    float lastClickTime = 0.0f;
    engine::Ref<engine::BoxCollider> buttonCollider;
    float colliderInitialCenterZ = 0.0f;
    bool reportedBadSettings = false;
};

}  // namespace Tovek
