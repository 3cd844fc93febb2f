/*
 * Combines the settings of the canvas groups above an object by walking from it to the root on
 * each call; nothing is cached, so a changed group counts at once.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

namespace {

// Calls visit on each enabled group from the object up, until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F visit) {
    for (const Transform* t = object.transform(); t != nullptr; t = t->parent()) {
        const CanvasGroup* group = t->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group is skipped before its ignoreParentGroups is read, so it cannot cut off
        // the groups above.
        if (group == nullptr || !group->isActiveAndEnabled()) {
            continue;
        }
        // The group that ignores its parents still applies itself.
        visit(*group);
        if (group->ignoreParentGroups) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.blocksRaycasts; });
    return allowed;
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Each alpha is clamped before multiplying: groups of 0.5 and 3 give 0.5 * 1 = 0.5. With no
    // groups the result is 1.
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= Math::Clamp01(group.alpha); });
    return alpha;
}

}  // namespace engine
