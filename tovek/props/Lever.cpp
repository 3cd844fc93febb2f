/*
 * Turns a lever about its local X in physics steps and watches its angle in frames. FixedUpdate
 * aims it at the holding hand or eases it back when free; Update reads the resulting angle, turns
 * it into a percentage through the joint found in Start and reports it every frame. Near either
 * end it calls OnLeverUp or OnLeverDown, with switchedOn remembering the side so each crossing
 * counts once. Update also clears the grab offset when the lever is free, so the next hold takes a
 * new one.
 */
#include "tovek/props/Lever.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/props/WarnOnce.h"

namespace Tovek {

namespace {
constexpr float cTopPercent = 99.0f;
constexpr float cBottomPercent = 1.0f;
}  // namespace

void Lever::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("MinimumXRotation", MinimumXRotation);
    v.Field("MaximumXRotation", MaximumXRotation);
    v.Field("InitialXRotation", InitialXRotation);
    v.Field("SwitchOnSound", SwitchOnSound);
    v.Field("SwitchOffSound", SwitchOffSound);
    v.Field("SwitchTolerance", SwitchTolerance);
    v.Field("UseSmoothLook", UseSmoothLook);
    v.Field("SmoothLookSpeed", SmoothLookSpeed);
    v.Field("AllowPhysicsForces", AllowPhysicsForces);
    v.Field("ReturnToCenter", ReturnToCenter);
    v.Field("ReturnLookSpeed", ReturnLookSpeed);
    v.Field("SnapToGrabber", SnapToGrabber);
    v.Field("DropLeverOnActivation", DropLeverOnActivation);
    v.Field("LeverPercentage", LeverPercentage);
    v.Field("onLeverDown", onLeverDown);
    v.Field("onLeverUp", onLeverUp);
    v.Field("onLeverChange", onLeverChange);
}

void Lever::Awake() {
    // Set ahead of Start and the first Update, so the first percentage already comes from the
    // initial angle.
    transform()->SetLocalEulerAngles({InitialXRotation, 0.0f, 0.0f});
}

void Lever::Start() {
    grab = GetComponent<Grabbable>();
    rb = GetComponent<engine::Rigidbody>();
    hingedJoint = GetComponent<engine::HingeJoint>();
    configJoint = GetComponent<engine::ConfigurableJoint>();
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    // A source is added only when there is a sound to play; a silent lever goes without one.
    if (source == nullptr && (SwitchOnSound || SwitchOffSound)) {
        source = gameObject()->AddComponent<engine::AudioSource>();
    }
    audioSource = source;
    if (!grab) {
        engine::Debug::LogWarning("Lever has no Grabbable on its object; hands cannot turn it.", this);
    }
}

void Lever::Update() {
    const bool held = grab && grab->BeingHeld;
    if (engine::Rigidbody* body = rb.Get()) {
        // Kinematic only while free with physics forces disallowed; a held lever's body is always
        // dynamic. Rewritten every frame, so a value set elsewhere does not last.
        body->isKinematic = !AllowPhysicsForces && !held;
    }
    if (!held) {
        grabOffset = engine::Quaternion::identity;
        grabOffsetTaken = false;
    }

    // Rounded to whole degrees, then made signed: a read of 350 becomes -10, which can be compared
    // with joint limits on both sides of 0.
    float angle = engine::Math::Round(transform()->localEulerAngles().x);
    if (angle > 180.0f) {
        angle -= 360.0f;
    }
    LeverPercentage = GetAnglePercentage(angle);
    OnLeverChange(LeverPercentage);

    // The tolerance widens both end zones. With a tolerance of 1.25 the lever switches on above
    // 97.75 and off below 2.25; in between it keeps its state, so wobbling near one end does not
    // repeat the event.
    if (LeverPercentage + SwitchTolerance > cTopPercent && !switchedOn) {
        OnLeverUp();
    } else if (LeverPercentage - SwitchTolerance < cBottomPercent && switchedOn) {
        OnLeverDown();
    }
}

// The hinge joint decides when both kinds are present. With hinge limits of -45 and 45, an angle
// of 0 gives 50. The result is not clamped, so an angle past a limit goes beyond 0..100. An empty
// range, or no joint, gives 0.
float Lever::GetAnglePercentage(float angle) {
    if (const engine::HingeJoint* hinge = hingedJoint.Get()) {
        const float range = hinge->limits.max - hinge->limits.min;
        return range != 0.0f ? (angle - hinge->limits.min) / range * 100.0f : 0.0f;
    }
    if (const engine::ConfigurableJoint* joint = configJoint.Get()) {
        const float limit = joint->linearLimit.limit;
        return limit != 0.0f ? angle / limit * 100.0f : 0.0f;
    }
    return 0.0f;
}

void Lever::OnLeverChange(float percentage) {
    onLeverChange.Invoke(percentage);
}

void Lever::OnLeverUp() {
    // The sound is optional; the event and the state change below do not depend on it.
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && SwitchOnSound) {
        source->clip = SwitchOnSound;
        source->Play();
    }
    onLeverUp.Invoke();
    switchedOn = true;
    // Comes after the event and the state change, so listeners are called before this drop.
    if (DropLeverOnActivation && grab) {
        grab->DropItem(false, false);
    }
}

// The counterpart for the low end; Update calls it only while switchedOn is set, so the lever must
// have switched on first.
void Lever::OnLeverDown() {
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && SwitchOffSound) {
        source->clip = SwitchOffSound;
        source->Play();
    }
    onLeverDown.Invoke();
    switchedOn = false;
    if (DropLeverOnActivation && grab) {
        grab->DropItem(false, false);
    }
}

void Lever::SetLeverAngle(float angle) {
    // Tested before the clamp because NaN fails every comparison and could pass through it into
    // the transform. Infinities are refused too, not clamped.
    if (!std::isfinite(angle)) {
        WarnOnce(reportedBadAngle, "Lever ignores an angle that is not a number.", this);
        return;
    }
    // The minimum and maximum bound angles set through here; the percentage uses the joint's own
    // limits instead.
    transform()->SetLocalEulerAngles(
        {engine::Math::Clamp(angle, MinimumXRotation, MaximumXRotation), 0.0f, 0.0f});
}

void Lever::FixedUpdate() {
    engine::Transform* self = transform();
    Grabbable* item = grab.Get();
    Grabber* hand = item != nullptr && item->BeingHeld ? item->GetPrimaryGrabber() : nullptr;
    if (hand != nullptr) {
        const engine::Quaternion before = self->rotation();
        // The hand is taken into the lever's own space and its sideways part dropped, so the aim
        // stays in the lever's YZ plane and turns it about local X alone.
        const engine::Vector3 local = self->InverseTransformPoint(hand->transform()->position());
        self->LookAt(self->TransformPoint({0.0f, local.y, local.z}), self->up());
        const engine::Quaternion aimed = self->rotation();

        // Taken once per hold, as a local offset so a rotated parent does not twist the lever on
        // every step. A flag rather than "still the identity": a hand grabbing exactly in line would
        // otherwise retake it every step and the lever would never move.
        if (!grabOffsetTaken) {
            // Chosen so that aimed * grabOffset equals the rotation at the grab, which keeps the
            // lever from jumping to the hand. If the lever stands at 20 degrees and the aim at 30,
            // the offset is -10; when the aim reaches 50, the lever goes to 40.
            grabOffset = engine::Quaternion::Inverse(aimed) * before;
            grabOffsetTaken = true;
        }
        engine::Quaternion target = aimed;
        // With SnapToGrabber the lever points straight at the hand and the offset goes unused.
        if (!SnapToGrabber) {
            target = aimed * grabOffset;
        }
        if (UseSmoothLook) {
            // Starts from the rotation before LookAt, so each step covers a share of the way; the
            // clamp stops a long step at the target.
            target = engine::Quaternion::Lerp(
                before, target, engine::Math::Clamp01(engine::Time::deltaTime() * SmoothLookSpeed));
        }
        self->SetRotation(target);
    }

    if (item == nullptr || !item->BeingHeld) {
        // Left out when physics forces are allowed, since the free body is then dynamic and
        // physics moves it. The lever returns to a local rotation of 0, whatever InitialXRotation
        // is.
        if (item != nullptr && ReturnToCenter && !AllowPhysicsForces) {
            self->SetLocalRotation(
                engine::Quaternion::Lerp(self->localRotation(), engine::Quaternion::identity,
                                         engine::Math::Clamp01(engine::Time::deltaTime() * ReturnLookSpeed)));
        }
    }
}

}  // namespace Tovek
