/*
 * Converts the trigger value into thrust on the player. DoJet moves a character controller at
 * once, while for a rigid-body player it only stores rigidJetForce, which FixedUpdate applies on
 * each physics step. StopJet clears that force and ends the effects, and gravity returns there or
 * in OnRelease, depending on DisableGravityWhileHeld.
 */
#include "tovek/player/HandJet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

using engine::Vector3;

namespace {
// 0..1: the jet runs above this trigger value.
constexpr float cTriggerThreshold = 0.25f;
}  // namespace

void HandJet::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("JetForce", JetForce);
    v.Field("JetFX", JetFX);
    v.Field("DisableGravityWhileHeld", DisableGravityWhileHeld);
}

void HandJet::Start() {
    player.Find(*this);
    audioSource = GetComponent<engine::AudioSource>();
}

void HandJet::OnGrab(Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    if (DisableGravityWhileHeld) {
        player.ToggleGravity(false);
    }
}

void HandJet::OnRelease() {
    StopJet();
    // StopJet leaves gravity off in this mode, so the release has to restore it.
    if (DisableGravityWhileHeld) {
        player.ToggleGravity(true);
    }
}

void HandJet::OnTrigger(float value) {
    if (value > cTriggerThreshold) {
        DoJet(value);
    } else {
        StopJet();
    }
    GrabbableEvents::OnTrigger(value);
}

void HandJet::OnTriggerUp() {
    StopJet();
    GrabbableEvents::OnTriggerUp();
}

// Runs on each trigger call above the threshold, so the sound and particles are started only when
// not already playing; otherwise they would restart each time.
void HandJet::DoJet(float value) {
    jetVector = transform()->forward() * JetForce;
    if (player.IsRigidbodyPlayer()) {
        rigidJetForce = jetVector * value;
    } else {
        // With JetForce 10 and the trigger at 0.5 the player moves at 5 m/s, whatever the frame
        // rate.
        player.MoveCharacter(jetVector * engine::Time::deltaTime() * value);
    }
    player.ToggleGravity(false);

    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && !source->isPlaying()) {
        source->SetPitch(engine::Time::timeScale());
        source->Play();
    }
    if (engine::ParticleSystem* fx = JetFX.Get(); fx != nullptr && !fx->isPlaying()) {
        fx->Play();
    }
    InputBridge* bridge = input.Get();
    const Grabber* hand = thisGrabber.Get();
    if (bridge != nullptr && hand != nullptr) {
        bridge->VibrateController(0.1f, 0.5f, 0.2f, hand->HandSide);
    }
}

void HandJet::StopJet() {
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && source->isPlaying()) {
        source->Stop();
    }
    if (engine::ParticleSystem* fx = JetFX.Get(); fx != nullptr && fx->isPlaying()) {
        fx->Stop();
    }
    // While the whole hold suspends gravity, it stays off until the release.
    if (!DisableGravityWhileHeld) {
        player.ToggleGravity(true);
    }
    // Otherwise FixedUpdate would keep pushing with the last stored force.
    rigidJetForce = Vector3::zero;
}

void HandJet::FixedUpdate() {
    // Exact comparison works because StopJet stores exactly zero.
    if (!grab || !grab->BeingHeld || rigidJetForce == Vector3::zero) {
        return;
    }
    if (engine::Rigidbody* body = player.playerRigid.Get()) {
        body->AddForce(rigidJetForce);
    }
}

}  // namespace Tovek
