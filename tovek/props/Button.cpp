/*
 * Moves a physical push button between two local heights and reports presses and releases. Trigger
 * callbacks keep lists of the hands and UI markers touching it, and Update prunes those lists,
 * moves the button and compares its height with both ends. The click therefore follows the
 * button's actual position and not the touch itself, so a push by physics forces counts as well.
 */
#include "tovek/props/Button.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "tovek/grab/Grabber.h"
#include "tovek/ui/UITrigger.h"

namespace Tovek {

namespace {

// A presser counts while its collider and component live, are enabled and sit on active objects:
// no trigger exit arrives for one switched off or removed inside the trigger.
template <class T>
bool StillPressing(const engine::Collider* collider, const T* presser) {
    if (collider == nullptr || presser == nullptr || !collider->enabled() ||
        !collider->gameObject()->activeInHierarchy() || !presser->gameObject()->activeInHierarchy()) {
        return false;
    }
    // Types not derived from Behaviour pass without this test; if constexpr keeps the enabled()
    // call from being compiled for them.
    if constexpr (std::is_base_of_v<engine::Behaviour, T>) {
        return presser->enabled();
    }
    return true;
}

}  // namespace

void Button::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("MinLocalY", MinLocalY);
    v.Field("MaxLocalY", MaxLocalY);
    v.Field("ClickTolerance", ClickTolerance);
    v.Field("AllowPhysicsForces", AllowPhysicsForces);
    v.Field("ButtonClick", ButtonClick);
    v.Field("ButtonClickUp", ButtonClickUp);
    v.Field("onButtonDown", onButtonDown);
    v.Field("onButtonUp", onButtonUp);
}

void Button::Start() {
    joint = GetComponent<engine::SpringJoint>();
    rigid = GetComponent<engine::Rigidbody>();
    // Without physics forces Update alone moves the button, so the body is made kinematic to keep
    // forces from shifting it.
    if (engine::Rigidbody* body = rigid.Get(); body != nullptr && !AllowPhysicsForces) {
        body->isKinematic = true;
    }
    engine::Vector3 local = transform()->localPosition();
    local.y = MaxLocalY;
    transform()->SetLocalPosition(local);
    audioSource = GetComponent<engine::AudioSource>();
    grabbers.reserve(2);
    uiTriggers.reserve(2);
}

// Lists each component once, together with the collider that brought it in, which PrunePressers
// later tests. An object carrying both a Grabber and a UITrigger goes into both lists.
void Button::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* object = other.gameObject();
    if (Grabber* grabber = object->GetComponent<Grabber>()) {
        const bool known = std::any_of(grabbers.begin(), grabbers.end(),
                                       [&](const Presser<Grabber>& p) { return p.presser.Get() == grabber; });
        if (!known) {
            grabbers.push_back({&other, grabber});
        }
    }
    if (UITrigger* marker = object->GetComponent<UITrigger>()) {
        const bool known =
            std::any_of(uiTriggers.begin(), uiTriggers.end(),
                        [&](const Presser<UITrigger>& p) { return p.presser.Get() == marker; });
        if (!known) {
            uiTriggers.push_back({&other, marker});
        }
    }
}

void Button::OnTriggerExit(engine::Collider& other) {
    engine::GameObject* object = other.gameObject();
    if (const Grabber* grabber = object->GetComponent<Grabber>()) {
        std::erase_if(grabbers, [&](const Presser<Grabber>& p) { return p.presser.Get() == grabber; });
    }
    if (const UITrigger* marker = object->GetComponent<UITrigger>()) {
        std::erase_if(uiTriggers, [&](const Presser<UITrigger>& p) { return p.presser.Get() == marker; });
    }
}

void Button::PrunePressers() {
    std::erase_if(grabbers, [](const Presser<Grabber>& p) {
        return !StillPressing(p.collider.Get(), p.presser.Get());
    });
    std::erase_if(uiTriggers, [](const Presser<UITrigger>& p) {
        return !StillPressing(p.collider.Get(), p.presser.Get());
    });
}

// A UI marker presses regardless of what any hand holds. Relies on PrunePressers having run first,
// since a list that is not empty is taken as a touch.
bool Button::IsPushed() const {
    if (!uiTriggers.empty()) {
        return true;
    }
    // A hand holding an item does not press.
    return std::any_of(grabbers.begin(), grabbers.end(), [](const Presser<Grabber>& p) {
        const Grabber* grabber = p.presser.Get();
        return grabber != nullptr && !grabber->HoldingItem();
    });
}

void Button::Update() {
    PrunePressers();
    // Both ends take the button's current x and z, so the moves below change its height alone.
    buttonDownPosition = GetButtonDownPosition();
    buttonUpPosition = GetButtonUpPosition();

    engine::Transform* self = transform();
    const bool pushed = IsPushed();
    engine::SpringJoint* spring = joint.Get();
    // The script moves the button while it is pushed, or at all times without physics forces. The
    // spring is set to 0 meanwhile so it does not pull against the hand, and gets its force back
    // on release to raise the button.
    if (pushed || !AllowPhysicsForces) {
        const engine::Vector3 target = pushed ? buttonDownPosition : buttonUpPosition;
        self->SetLocalPosition(engine::Vector3::Lerp(
            self->localPosition(), target, engine::Math::Clamp01(buttonSpeed * engine::Time::deltaTime())));
        if (spring != nullptr) {
            spring->spring = 0.0f;
        }
    } else if (spring != nullptr) {
        spring->spring = springForce;
    }

    // Physics can carry the button past its ends, so it is put back before the height is judged.
    if (self->localPosition().y < MinLocalY) {
        self->SetLocalPosition(buttonDownPosition);
    } else if (self->localPosition().y > MaxLocalY) {
        self->SetLocalPosition(buttonUpPosition);
    }

    const float y = self->localPosition().y;
    // clickingDown makes each event fire once per stroke. With limits of 0.2 and 0.6 and a
    // tolerance of 0.01, down fires at 0.21 or lower, and up not before 0.59 is reached again. The
    // travel must exceed twice the tolerance, or one height could satisfy both tests in the same
    // Update.
    if (y - buttonDownPosition.y <= ClickTolerance && !clickingDown) {
        clickingDown = true;
        OnButtonDown();
    }
    if (buttonUpPosition.y - y <= ClickTolerance && clickingDown) {
        clickingDown = false;
        OnButtonUp();
    }
}

engine::Vector3 Button::GetButtonUpPosition() {
    const engine::Vector3 local = transform()->localPosition();
    return {local.x, MaxLocalY, local.z};
}

engine::Vector3 Button::GetButtonDownPosition() {
    const engine::Vector3 local = transform()->localPosition();
    return {local.x, MinLocalY, local.z};
}

// The event is raised even when there is no audio source or clip. Press and release share one
// source, so each swaps in its own clip before playing.
void Button::OnButtonDown() {
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && ButtonClick) {
        source->clip = ButtonClick;
        source->Play();
    }
    onButtonDown.Invoke();
}

void Button::OnButtonUp() {
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && ButtonClickUp) {
        source->clip = ButtonClickUp;
        source->Play();
    }
    onButtonUp.Invoke();
}

}  // namespace Tovek
