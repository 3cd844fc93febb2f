/*
 * Turns a trigger pull into a grapple in two alternating phases. While the gun is held and idle,
 * LateUpdate casts a ray and records the target, its body and whether that body is loose.
 * OnTrigger fires at the recorded target and, on later calls, reels according to the distance from
 * muzzle to marker, moving either the player or the body. Ending a grapple goes through
 * ReleaseGrapple, which puts gravity, the body and climbing back. The marker's transform is the
 * shared end point and is read even while the marker is hidden.
 */
#include "tovek/player/GrappleShot.h"

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/player/Climbable.h"
#include "tovek/player/PlayerClimbing.h"

namespace Tovek {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// 0..1: trigger value that fires and keeps reeling.
constexpr float cTriggerThreshold = 0.25f;
// Fraction of the offset to the gun a pulled object gains as velocity each frame.
constexpr float cPullFactor = 0.1f;
// m/s: the most a rigid-body player's velocity changes per reel in the velocity-change mode.
constexpr float cMaxVelocityChange = 1.0f;
// Objects so named (the gun's own parts) are never a target.
constexpr std::string_view cIgnoredPrefix = "Grapple";

// Accepts null, so callers can pass unset scene references, and skips an object already in the
// wanted state.
void SetActive(Transform* transform, bool active) {
    if (transform != nullptr && transform->gameObject()->activeSelf() != active) {
        transform->gameObject()->SetActive(active);
    }
}

void DrawLine(engine::LineRenderer& line, const Vector3& from, const Vector3& to) {
    SetActive(line.transform(), true);
    if (line.positionCount() != 2) {
        line.SetPositionCount(2);
    }
    line.SetPosition(0, from);
    line.SetPosition(1, to);
}
}  // namespace

void GrappleShot::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("MaxRange", MaxRange);
    v.Field("GrappleReelForce", GrappleReelForce);
    v.Field("MinReelDistance", MinReelDistance);
    v.Field("GrappleForce", GrappleForce);
    v.Field("GrappleForceMode", GrappleForceMode);
    v.Field("GrappleLayers", GrappleLayers);
    v.Field("MuzzleTransform", MuzzleTransform);
    v.Field("HitTargetPrefab", HitTargetPrefab);
    v.Field("GrappleLine", GrappleLine);
    v.Field("HelperLine", HelperLine);
    v.Field("GrappleShotSound", GrappleShotSound);
    v.Field("ClimbHelper", ClimbHelper);
    v.Field("currentGrappleDistance", currentGrappleDistance);
}

void GrappleShot::Start() {
    player.Find(*this);
    audioSource = GetComponent<engine::AudioSource>();
}

void GrappleShot::OnGrab(Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
}

void GrappleShot::OnRelease() {
    // Letting go needs thisGrabber to take the hand off climbing, and it runs ahead of the base
    // handler.
    ReleaseGrapple();
    GrabbableEvents::OnRelease();
}

void GrappleShot::OnTrigger(float value) {
    const Transform* marker = HitTargetPrefab.Get();
    const Transform* muzzle = MuzzleTransform.Get();
    if (isGrappling && (marker == nullptr || muzzle == nullptr)) {
        // The marker rode a target that was destroyed: nothing is left to reel to.
        ReleaseGrapple();
    }
    // Measured before the shot below, so the firing call leaves it at 0. Reel first runs on the
    // next call, with a real distance, and cannot mistake that 0 for having arrived.
    currentGrappleDistance = isGrappling ? Vector3::Distance(muzzle->position(), marker->position()) : 0.0f;

    if (value >= cTriggerThreshold) {
        if (isGrappling) {
            Reel(value);
        } else {
            // With no valid target this does nothing, so a trigger already held down fires as soon
            // as the aim finds one.
            Shoot();
        }
        if (isGrappling) {
            GrabbableEvents::OnTrigger(value);
            return;
        }
    } else {
        isGrappling = false;
        shotHeld = false;
    }
    // grappleActive outlives isGrappling, which the branch above has just cleared. It marks that
    // the release steps are still owed, so they run once when the trigger drops and not on every
    // idle call.
    if (grappleActive) {
        ReleaseGrapple();
    }
    GrabbableEvents::OnTrigger(value);
}

void GrappleShot::LateUpdate() {
    const bool held = grab && grab->BeingHeld;
    // shotHeld keeps the aim off after a grapple has ended early with the trigger still pulled. No
    // new target is recorded until the value falls below the threshold, so the gun does not fire
    // again by itself.
    if (isGrappling || !held || shotHeld) {
        HideAim();
    } else {
        UpdateAim();
    }
    if (isGrappling && validTarget && held) {
        DrawGrappleLine();
    } else {
        HideGrappleLine();
    }
}

void GrappleShot::UpdateAim() {
    Transform* marker = HitTargetPrefab.Get();
    const Transform* muzzle = MuzzleTransform.Get();
    if (marker == nullptr || muzzle == nullptr) {
        return;
    }
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(muzzle->position(), muzzle->forward(), hit, MaxRange,
                                                GrappleLayers, engine::QueryTriggerInteraction::Ignore);
    if (!found || hit.collider()->gameObject()->name().starts_with(cIgnoredPrefix)) {
        HideAim();
        // Without this, a pull would fire at the last target the ray found.
        validTarget = false;
        pullingObject = false;
        return;
    }
    ShowHitTarget(hit.point, Quaternion::FromToRotation(Vector3::forward, hit.normal));

    engine::Collider* collider = hit.collider();
    engine::Rigidbody* body = hit.rigidbody();
    hitCollider = collider;
    hitBody = body;
    // Only a body that moves freely under gravity is pulled to the gun. A kinematic or
    // gravity-free one counts as fixed, and the player is reeled to it instead.
    pullingObject = body != nullptr && !body->isKinematic && body->useGravity;

    // The marker rides the target only where its scale cannot shear it, or when it is pulled along.
    marker->SetParent(nullptr);
    marker->SetLocalScale(Vector3::one);
    const Vector3 scale = collider->transform()->localScale();
    if (scale.x == scale.y || pullingObject) {
        marker->SetParent(collider->transform());
    }
    validTarget = true;
    // Remembered while still aiming, because Reel later parents the body to the gun and
    // ReleaseGrapple has to undo that.
    hitBodyParent = pullingObject ? body->transform()->parent() : nullptr;
}

// Needs both the marker and the muzzle to be set; UpdateAim checks them before calling.
void GrappleShot::ShowHitTarget(const Vector3& point, const Quaternion& rotation) {
    Transform* marker = HitTargetPrefab.Get();
    SetActive(marker, true);
    marker->SetPositionAndRotation(point, rotation);
    marker->SetLocalScale(Vector3::one);
    if (engine::LineRenderer* line = HelperLine.Get()) {
        DrawLine(*line, MuzzleTransform->position(), point);
    }
}

void GrappleShot::HideAim() {
    SetActive(HitTargetPrefab.Get(), false);
    if (engine::LineRenderer* line = HelperLine.Get()) {
        SetActive(line->transform(), false);
    }
}

void GrappleShot::DrawGrappleLine() {
    engine::LineRenderer* line = GrappleLine.Get();
    const Transform* marker = HitTargetPrefab.Get();
    const Transform* muzzle = MuzzleTransform.Get();
    if (line != nullptr && marker != nullptr && muzzle != nullptr) {
        DrawLine(*line, muzzle->position(), marker->position());
    }
}

void GrappleShot::HideGrappleLine() {
    if (engine::LineRenderer* line = GrappleLine.Get()) {
        SetActive(line->transform(), false);
    }
}

void GrappleShot::Shoot() {
    if (!validTarget) {
        return;
    }
    engine::AudioSource* source = audioSource.Get();
    if (source != nullptr && GrappleShotSound) {
        source->clip = GrappleShotSound;
        // The sound follows slow motion: a time scale of 0.5 plays it at half pitch.
        source->SetPitch(engine::Time::timeScale());
        source->Play();
    }
    // The three flags end at different times: isGrappling when reeling stops, grappleActive when
    // the release steps have run, shotHeld when the trigger drops.
    isGrappling = true;
    grappleActive = true;
    shotHeld = true;
}

// Runs on each trigger call after the shot. Beyond MinReelDistance it closes the gap; at or below
// it, a pulled body is fixed to the gun or the player hangs from the hand-hold.
void GrappleShot::Reel(float value) {
    if (!validTarget) {
        return;
    }
    if (const engine::Collider* collider = hitCollider.Get(); collider != nullptr && !collider->enabled()) {
        // Ending here without the release steps would leave the player's gravity off until the gun
        // is dropped.
        ReleaseGrapple();
        return;
    }
    engine::Rigidbody* body = hitBody.Get();
    const bool pulling = pullingObject && body != nullptr;
    if (currentGrappleDistance > MinReelDistance) {
        if (pulling) {
            // Undoes the near case below, so a body already fixed to the gun flies freely again if
            // the distance grows.
            body->isKinematic = false;
            body->transform()->SetParent(hitBodyParent.Get());
            body->useGravity = false;
            // The gain shrinks with the gap: 5 m away adds 0.5 m/s per call, 1 m away 0.1 m/s. A
            // velocity change ignores the body's mass.
            body->AddForce((MuzzleTransform->position() - body->position()) * cPullFactor,
                           engine::ForceMode::VelocityChange);
            return;
        }
        ReelPlayer(value);
        return;
    }
    if (pulling) {
        // Stopped, made kinematic and parented to the gun, the body travels with it until the
        // release.
        body->SetVelocity(Vector3::zero);
        body->isKinematic = true;
        body->transform()->SetParent(transform());
    } else if (!climbAttached && !pullingObject) {
        // Reached once per shot, since only ReleaseGrapple clears climbAttached. The condition
        // tests pullingObject and not just pulling, so the player does not hang from a pulled body
        // that has since gone.
        Climbable* helper = ClimbHelper.Get();
        PlayerClimbing* climbing = player.playerClimbing.Get();
        if (helper != nullptr) {
            helper->transform()->SetLocalPosition(Vector3::zero);
        }
        if (climbing != nullptr) {
            climbing->AddClimber(helper, thisGrabber.Get());
        }
        climbAttached = true;
    }
}

// Pulls in proportion to the remaining gap, so the approach slows down. OnTrigger has already
// checked the marker and muzzle used here. Gravity stays off until ReleaseGrapple.
void GrappleShot::ReelPlayer(float value) {
    const Vector3 reel = (HitTargetPrefab->position() - MuzzleTransform->position()) * GrappleReelForce;
    player.ToggleGravity(false);
    if (player.IsRigidbodyPlayer()) {
        // The rigid-body reel is not scaled by the trigger.
        if (engine::Rigidbody* body = player.playerRigid.Get()) {
            if (GrappleForceMode != engine::ForceMode::VelocityChange) {
                // At the default factors a 10 m gap gives 10 * 0.5 * 3 = 15 m/s² in acceleration
                // mode.
                body->AddForce(reel * GrappleForce, GrappleForceMode);
            } else {
                const Vector3 target = reel * GrappleForce * engine::Time::fixedDeltaTime();
                // Steers the velocity towards the target by at most cMaxVelocityChange per call,
                // so momentum from before the shot is worn down rather than replaced at once.
                body->SetVelocity(Vector3::MoveTowards(body->velocity(), target, cMaxVelocityChange));
            }
        }
        return;
    }
    // A 10 m gap at the default reel force moves the player at 5 m/s with the trigger fully
    // pulled, and at 2.5 m/s with it half pulled.
    player.MoveCharacter(reel * engine::Time::deltaTime() * value);
}

// Also runs when the gun is dropped without a shot, so each step has to hold when nothing was
// grappled. It leaves shotHeld alone, which belongs to the trigger.
void GrappleShot::ReleaseGrapple() {
    player.ToggleGravity(true);
    engine::Rigidbody* body = hitBody.Get();
    // pullingObject was set only for a non-kinematic body with gravity, so these are the values
    // the body had when aimed at. The flag must be cleared after this block, not before.
    if (body != nullptr && pullingObject) {
        body->useGravity = true;
        body->isKinematic = false;
        body->transform()->SetParent(hitBodyParent.Get());
        if (Grabbable* item = body->GetComponent<Grabbable>()) {
            item->ResetParent();
        }
    }
    if (Climbable* helper = ClimbHelper.Get()) {
        helper->transform()->SetLocalPosition(Vector3::zero);
    }
    if (PlayerClimbing* climbing = player.playerClimbing.Get()) {
        climbing->RemoveClimber(thisGrabber.Get());
    }
    climbAttached = false;
    isGrappling = false;
    grappleActive = false;
    // The next shot needs a fresh hit from UpdateAim.
    validTarget = false;
    pullingObject = false;
}

}  // namespace Tovek
