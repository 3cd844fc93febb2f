/*
 * Polls the local Y angle every frame and turns changes into events. Update first compares the raw
 * angle with the last one, then rounds it to a step; a new step goes through OnSnapChange, which
 * turns the graphics, clicks, pulses the hand and raises the snapped event. The label follows
 * whichever of the two angles is in use. Letting go zeroes the body's motion so the part does not
 * turn on by momentum.
 */
#include "tovek/props/HingeHelper.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/math/TextFormat.h"
#include "tovek/core/VRUtils.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

namespace {
constexpr float cPulseFrequency = 0.5f;
constexpr float cPulseSeconds = 0.01f;

// Folds a full turn onto 0 so the seam of the circle has one value. Rounding can reach it: 358
// degrees with a step of 5 gives Round(71.6) * 5 = 360, which must equal the step at 0.
float WrapFullTurn(float degrees) {
    return degrees == 360.0f ? 0.0f : degrees;
}
}  // namespace

void HingeHelper::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("SnapToDegrees", SnapToDegrees);
    v.Field("SnapDegrees", SnapDegrees);
    v.Field("SnapGraphics", SnapGraphics);
    v.Field("SnapSound", SnapSound);
    v.Field("RandomizePitch", RandomizePitch);
    v.Field("SnapHaptics", SnapHaptics);
    v.Field("LabelToUpdate", LabelToUpdate);
    v.Field("onHingeChange", onHingeChange);
    v.Field("onHingeSnapChange", onHingeSnapChange);
}

void HingeHelper::Start() {
    rigid = GetComponent<engine::Rigidbody>();
    if (!rigid) {
        engine::Debug::LogWarning("HingeHelper has no Rigidbody on its object; a release does not stop it.",
                                  this);
    }
}

void HingeHelper::Update() {
    const float hingeAngle = WrapFullTurn(transform()->localEulerAngles().y);
    // lastDeg starts at 0, so a part resting at another angle raises the event in its first
    // Update.
    if (hingeAngle != lastDeg) {
        OnHingeChange(hingeAngle);
    }
    lastDeg = hingeAngle;

    // Without a positive step there is nothing to snap to: the angle itself is the step.
    const float snapped = SnapDegrees > 0.0f
                              ? WrapFullTurn(engine::Math::Round(hingeAngle / SnapDegrees) * SnapDegrees)
                              : hingeAngle;
    // With a step of 5, 12 degrees snaps to 10 and 13 to 15, so the event comes once, between the
    // two. lastSnapDeg moves only while snapping is on.
    if (SnapToDegrees) {
        if (snapped != lastSnapDeg) {
            OnSnapChange(snapped);
        }
        lastSnapDeg = snapped;
    }

    if (engine::Text* label = LabelToUpdate.Get()) {
        const float shown = SnapToDegrees ? snapped : hingeAngle;
        // labelWritten forces the first write; a part resting at 0 would otherwise match the
        // initial labelValue and leave the label's old text.
        if (!labelWritten || shown != labelValue) {
            label->text = engine::TextFormat::N0(shown);
            labelValue = shown;
            labelWritten = true;
        }
    }
}

void HingeHelper::OnHingeChange(float hingeAngle) {
    onHingeChange.Invoke(hingeAngle);
}

void HingeHelper::OnSnapChange(float hingeAngle) {
    if (engine::Transform* graphics = SnapGraphics.Get()) {
        engine::Vector3 euler = graphics->localEulerAngles();
        euler.y = hingeAngle;
        graphics->SetLocalEulerAngles(euler);
    }
    if (engine::AudioClip* clip = SnapSound.Get()) {
        if (VRUtils* utils = VRUtils::Instance()) {
            utils->PlaySpatialClipAt(clip, transform()->position(), 1.0f, 1.0f, RandomizePitch);
        }
    }
    Grabber* holding = thisGrabber.Get();
    // Only the pulse needs a holding hand; graphics, click and event also follow a part that turns
    // by itself.
    if (grab && grab->BeingHeld && SnapHaptics > 0.0f && holding != nullptr) {
        if (InputBridge* bridge = input.Get()) {
            bridge->VibrateController(cPulseFrequency, SnapHaptics, cPulseSeconds, holding->HandSide);
        }
    }
    onHingeSnapChange.Invoke(hingeAngle);
}

void HingeHelper::OnRelease() {
    if (engine::Rigidbody* body = rigid.Get()) {
        body->SetVelocity(engine::Vector3::zero);
        body->SetAngularVelocity(engine::Vector3::zero);
    }
    GrabbableEvents::OnRelease();
}

}  // namespace Tovek
