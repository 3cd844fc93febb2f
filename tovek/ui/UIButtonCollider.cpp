/*
 * Clicks a UI button while fingertip colliders are inside a trigger box, and eases the key in and
 * out. The trigger callbacks maintain the list of fingertips; Update prunes it, animates toward
 * the matching pose and decides whether a click is due. An empty list resets the click state, so
 * the next touch clicks at once.
 */
#include "tovek/ui/UIButtonCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "tovek/ui/UITrigger.h"

namespace Tovek {

void UIButtonCollider::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("CanBeHeldDown", CanBeHeldDown);
    v.Field("InitialHoldDownDelay", InitialHoldDownDelay);
    v.Field("HoldDownDelay", HoldDownDelay);
    v.Field("AnimateKey", AnimateKey);
    v.Field("PressedInZValue", PressedInZValue);
    v.Field("PressInSpeed", PressInSpeed);
}

void UIButtonCollider::Awake() {
    uiButton = GetComponentInParent<engine::Button>();
    buttonCollider = GetComponent<engine::BoxCollider>();
    if (const engine::BoxCollider* box = buttonCollider.Get()) {
        // The resting centre, from which both animation targets of the box are worked out.
        colliderInitialCenterZ = box->center.z;
    }
}

void UIButtonCollider::OnTriggerEnter(engine::Collider& other) {
    if (other.GetComponent<UITrigger>() == nullptr) {
        return;
    }
    // A repeated enter would count one fingertip twice in TriggersInside.
    const bool known = std::any_of(inside.begin(), inside.end(),
                                   [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; });
    if (!known) {
        inside.emplace_back(&other);
    }
}

void UIButtonCollider::OnTriggerExit(engine::Collider& other) {
    // Needs no UITrigger test: a collider that was never added matches nothing.
    std::erase_if(inside, [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; });
}

void UIButtonCollider::PruneInside() {
    // A fingertip deactivated or destroyed inside gets no exit; it no longer presses.
    std::erase_if(inside, [](const engine::Ref<engine::Collider>& c) {
        const engine::Collider* collider = c.Get();
        return collider == nullptr || !collider->isActiveAndEnabled();
    });
}

// Moves the key and the box by the fraction t of what remains. At 0.02 s and speed 15, t is 0.3,
// so a key going to 0.01 reaches 0.003, then 0.0051.
void UIButtonCollider::AnimateTowards(float keyZ, float boxZ, float t) {
    // A depth or speed from bad data would carry NaN into the key's pose and the box's shape.
    if (!std::isfinite(keyZ) || !std::isfinite(boxZ) || !std::isfinite(t)) {
        if (!reportedBadSettings) {
            engine::Debug::LogWarning(
                "UIButtonCollider on '" + gameObject()->name() +
                    "' has a non-finite PressedInZValue or PressInSpeed; the key is not animated.",
                this);
            reportedBadSettings = true;
        }
        return;
    }
    if (engine::Transform* key = transform()->parent()) {
        const engine::Vector3 local = key->localPosition();
        key->SetLocalPosition({local.x, local.y, engine::Math::Lerp(local.z, keyZ, t)});
    }
    if (engine::BoxCollider* box = buttonCollider.Get()) {
        box->center.z = engine::Math::Lerp(box->center.z, boxZ, t);
    }
}

void UIButtonCollider::Update() {
    PruneInside();
    // The clamp keeps a long frame from carrying the key past its target.
    const float t = engine::Math::Clamp01(engine::Time::deltaTime() * PressInSpeed);
    if (inside.empty()) {
        if (AnimateKey) {
            AnimateTowards(0.0f, colliderInitialCenterZ, t);
        }
        clickCount = 0;
        readyForDown = true;
        return;
    }
    if (AnimateKey) {
        // The box is on a child of the key, so its centre moves back as the key sinks; otherwise
        // the trigger would sink away from the fingertip.
        AnimateTowards(PressedInZValue, colliderInitialCenterZ - PressedInZValue, t);
    }
    const float now = engine::Time::time();
    if (CanBeHeldDown && !readyForDown) {
        // clickCount is 1 only after the first click, so with the defaults a held button clicks at
        // about 0, 0.5, 0.6 and 0.7 seconds.
        const float delay = clickCount == 1 ? InitialHoldDownDelay : HoldDownDelay;
        if (now - lastClickTime >= delay) {
            readyForDown = true;
        }
    }
    if (readyForDown) {
        // Only a button that could be clicked by pointer clicks by fingertip.
        if (engine::Button* button = uiButton.Get();
            button != nullptr && button->isActiveAndEnabled() && button->IsInteractable()) {
            button->onClick.Invoke();
        }
        // Counted even if the button could not be clicked, so a disabled button is tried again at
        // the same pace.
        ++clickCount;
        lastClickTime = now;
        readyForDown = false;
    }
}

}  // namespace Tovek
