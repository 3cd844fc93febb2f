/*
 * Drives a blade through its local Y scale. Each Update reads the toggle button, eases the scale
 * toward on or off, shows or hides the blade object and then calls CheckBladeCollision, which may
 * replace the scale with the distance to a hit. The cut must follow the easing, or the easing
 * would stretch it again in the same frame. The hum's pitch comes last because it depends on the
 * Colliding flag that check sets.
 */
#include "tovek/props/LaserSword.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"
#include "tovek/props/WarnOnce.h"

namespace Tovek {

namespace {
constexpr float cTriggerOn = 0.2f;
constexpr float cVisibleScale = 0.01f;
constexpr float cHitPulseFrequency = 0.2f;
constexpr float cHitPulseAmplitude = 0.1f;
constexpr float cHitPulseSeconds = 0.1f;
}  // namespace

void LaserSword::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("BladeTransform", BladeTransform);
    v.Field("RaycastTransform", RaycastTransform);
    v.Field("LaserCollision", LaserCollision);
    v.Field("CollisionParticle", CollisionParticle);
    v.Field("BladeEnabled", BladeEnabled);
    v.Field("LaserLength", LaserLength);
    v.Field("LaserActivateSpeed", LaserActivateSpeed);
    v.Field("CollisionAudio", CollisionAudio);
    v.Field("Colliding", Colliding);
}

void LaserSword::OnTrigger(float value) {
    // The threshold is strict, so a light touch up to 0.2 leaves the blade off.
    BladeEnabled = value > cTriggerOn;
    GrabbableEvents::OnTrigger(value);
}

void LaserSword::Start() {
    grab = GetComponent<Grabbable>();
    if (engine::ParticleSystem* particles = CollisionParticle.Get()) {
        // Keeps a system that plays by itself from sparking before there is a contact.
        particles->Stop();
    }
}

void LaserSword::Update() {
    engine::Transform* blade = BladeTransform.Get();
    if (blade == nullptr || !RaycastTransform) {
        // Tested every frame, so the flag keeps the warning from repeating, and parts assigned
        // later bring the blade to life.
        WarnOnce(reportedMissingParts,
                 "LaserSword needs its BladeTransform and RaycastTransform; the blade stays off.", this);
        return;
    }
    InputBridge* bridge = input.Get();
    if (grab && grab->BeingHeld && bridge != nullptr && bridge->BButtonDown) {
        bladeToggled = !bladeToggled;
    }

    // Either switch is enough: releasing the trigger does not put out a blade toggled on, and the
    // button does not put out one the trigger has on.
    const bool on = BladeEnabled || bladeToggled;
    // At 0.02 s and a speed of 10, t is 0.2, so a blade growing from 0 reaches 0.2 and then 0.36.
    const float t = engine::Math::Clamp01(engine::Time::deltaTime() * LaserActivateSpeed);
    // X and Z stay at 1 in both states, so the blade changes in length and not in thickness.
    const engine::Vector3 target = on ? engine::Vector3::one : engine::Vector3{1.0f, 0.0f, 1.0f};
    const engine::Vector3 scale = blade->localScale();
    blade->SetLocalScale(scale + (target - scale) * t);

    engine::GameObject* bladeObject = blade->gameObject();
    // Easing by shares nears 0 without quite arriving, so the object is switched off below a small
    // length.
    const bool visible = blade->localScale().y >= cVisibleScale;
    if (bladeObject->activeSelf() != visible) {
        bladeObject->SetActive(visible);
    }

    CheckBladeCollision();

    if (engine::AudioSource* hum = CollisionAudio.Get()) {
        hum->SetPitch(Colliding ? 2.0f : 1.0f);
    }
}

void LaserSword::CheckBladeCollision() {
    // Cleared first, so each way out but the hit below reports no contact.
    Colliding = false;
    engine::Transform* blade = BladeTransform.Get();
    engine::Transform* origin = RaycastTransform.Get();
    engine::ParticleSystem* particles = CollisionParticle.Get();
    engine::RaycastHit hit;
    const bool on = BladeEnabled || bladeToggled;
    // The ray ignores trigger colliders and layers outside LaserCollision. The LaserLength test
    // also guards the division below.
    if (on && blade != nullptr && origin != nullptr &&
        engine::Physics::Raycast(origin->position(), origin->up(), hit, LaserLength, LaserCollision.value,
                                 engine::QueryTriggerInteraction::Ignore) &&
        particles != nullptr && LaserLength > 0.0f) {
        engine::Vector3 scale = blade->localScale();
        // The visible fraction up to the hit: 0.3 m away on a 0.75 m blade gives 0.4.
        scale.y = engine::Vector3::Distance(origin->position(), hit.point) / LaserLength;
        blade->SetLocalScale(scale);

        engine::Transform* sparks = particles->transform();
        // Sparks without a parent are moved themselves. The holder's up is set to the surface
        // normal, so it faces out of what was hit.
        engine::Transform* holder = sparks->parent() != nullptr ? sparks->parent() : sparks;
        holder->SetPosition(hit.point);
        holder->SetUp(hit.normal);
        if (!particles->isPlaying()) {
            particles->Play();
        }
        // A dropped sword still cuts, but only the hand holding it feels the hit.
        Grabber* holding = thisGrabber.Get();
        if (InputBridge* bridge = input.Get();
            bridge != nullptr && holding != nullptr && grab && grab->BeingHeld) {
            bridge->VibrateController(cHitPulseFrequency, cHitPulseAmplitude, cHitPulseSeconds,
                                      holding->HandSide);
        }
        Colliding = true;
        return;
    }
    // Reached when the blade is off or its ray meets nothing; a hit returns above, so its sparks
    // keep running.
    if (particles != nullptr) {
        particles->Pause();
    }
}

}  // namespace Tovek
