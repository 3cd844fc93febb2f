#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

/// Fades and gates a UI subtree: its alpha multiplies the graphics below it, and a group that is
/// not interactable, or does not block raycasts, switches that off for everything below it.
class CanvasGroup final : public Behaviour {
public:
    static constexpr bool cDisallowMultiple = true;

    /// [0, 1].
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Stops the groups above this one from applying.
    bool ignoreParentGroups = false;

    /// Whether the enabled groups on the object and its ancestors allow interaction.
    static bool AllowsInteraction(const GameObject& object);
    /// Whether they let raycasts hit the object's graphics.
    static bool AllowsRaycasts(const GameObject& object);
    /// The product of their alphas.
    static float CombinedAlpha(const GameObject& object);

    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace engine
