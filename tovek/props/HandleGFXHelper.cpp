/*
 * Turns the handle graphic a little toward its target each frame, then reduces the result to a
 * bounded local yaw. The target is the holding hand if there is one, otherwise LookAt; with
 * neither, the graphic is left alone.
 */
#include "tovek/props/HandleGFXHelper.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/props/WarnOnce.h"

namespace Tovek {

namespace {
// Per second: the turn toward the holding hand.
constexpr float cHeldTurnSpeed = 10.0f;
}  // namespace

void HandleGFXHelper::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("LookAt", LookAt);
    v.Field("HandleGrabbable", HandleGrabbable);
    v.Field("Speed", Speed);
    v.Field("LocalYMin", LocalYMin);
    v.Field("LocalYMax", LocalYMax);
}

void HandleGFXHelper::Start() {
    initialRot = transform()->localEulerAngles();
}

void HandleGFXHelper::Update() {
    engine::Transform* self = transform();
    Grabbable* handle = HandleGrabbable.Get();
    // A handle that is held but has no primary grabber falls back to LookAt.
    Grabber* hand = handle != nullptr && handle->BeingHeld ? handle->GetPrimaryGrabber() : nullptr;
    engine::Vector3 target;
    float turnSpeed = Speed;
    if (hand != nullptr) {
        target = hand->transform()->position();
        turnSpeed = cHeldTurnSpeed;
    } else if (engine::Transform* look = LookAt.Get()) {
        target = look->position();
    } else {
        WarnOnce(reportedNoLookAt, "HandleGFXHelper has no LookAt; the handle graphic stays as it is.", this);
        return;
    }
    const engine::Quaternion aim = engine::Quaternion::LookRotation(target - self->position());
    // Covers a fraction of the remaining turn: at a 0.02 s frame, 0.2 of it when held and 0.1 at
    // the default Speed.
    self->SetRotation(
        engine::Quaternion::Slerp(self->rotation(), aim, engine::Time::deltaTime() * turnSpeed));
    const engine::Vector3 euler = self->localEulerAngles();
    // The world-space aim can tilt the graphic, so X and Z are reset to their start angles. With
    // the default window, a yaw of 300 becomes 270.
    self->SetLocalEulerAngles(
        {initialRot.x, engine::Math::Clamp(euler.y, LocalYMin, LocalYMax), initialRot.z});
}

}  // namespace Tovek
