#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/grab/GrabbableEvents.h"
#include "tovek/player/PlayerReferences.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class LineRenderer;
class Transform;
}  // namespace engine

namespace Tovek {

class Climbable;

/// A held gun that aims a ray from its muzzle, fires a line to the hit point on trigger and, while
/// the trigger stays pulled, reels the player to that point or pulls a loose object to the gun.
/// Near the point the player hangs there through climbing.
class GrappleShot : public GrabbableEvents {
public:
    /// Metres: aim ray length.
    float MaxRange = 100.0f;
    /// Scale of the reel vector (target - muzzle).
    float GrappleReelForce = 0.5f;
    /// Metres: at or below this muzzle-to-target distance the player hangs.
    float MinReelDistance = 0.25f;
    /// Extra factor for a rigid-body player.
    float GrappleForce = 3.0f;
    /// How the reel acts on a rigid-body player.
    engine::ForceMode GrappleForceMode = engine::ForceMode::Acceleration;
    /// Layers the aim ray hits.
    engine::LayerMask GrappleLayers;
    /// Ray origin and direction.
    engine::Ref<engine::Transform> MuzzleTransform;
    /// A scene marker shown at the aim point.
    engine::Ref<engine::Transform> HitTargetPrefab;
    /// The fired line.
    engine::Ref<engine::LineRenderer> GrappleLine;
    /// The aim line.
    engine::Ref<engine::LineRenderer> HelperLine;
    engine::Ref<engine::AudioClip> GrappleShotSound;
    /// The hand-hold used while hanging.
    engine::Ref<Climbable> ClimbHelper;

    /// Metres from the muzzle to the marker while grappling, else 0.
    float currentGrappleDistance = 0.0f;

    void VisitFields(engine::FieldVisitor& v) override;

    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
    void OnTrigger(float value) override;

    void Start() override;
    void LateUpdate() override;

private:
    void UpdateAim();
    void ShowHitTarget(const engine::Vector3& point, const engine::Quaternion& rotation);
    void HideAim();
    void Shoot();
    void Reel(float value);
    void ReelPlayer(float value);
    void ReleaseGrapple();
    void DrawGrappleLine();
    void HideGrappleLine();

    // Run-time state
    bool isGrappling = false;
    bool grappleActive = false;
    bool validTarget = false;
    bool pullingObject = false;
    bool shotHeld = false;
    bool climbAttached = false;
    engine::Ref<engine::Rigidbody> hitBody;
    engine::Ref<engine::Collider> hitCollider;
    engine::Ref<engine::Transform> hitBodyParent;
    PlayerReferences player;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Tovek
