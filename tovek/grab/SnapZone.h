#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "tovek/grab/GrabbableEvent.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Tovek {

class Grabbable;
class Grabber;
class GrabbablesInTrigger;
class SnapZoneOffset;

/// A holder (holster, slot, rack) that takes an item released close to it: the item becomes
/// kinematic, sits at its SnapZoneOffset and SnapZoneScale, and its colliders and Grabbable are off
/// until a hand takes it out through GrabEquipped. Finds candidates with the GrabbablesInTrigger on
/// its own object.
class SnapZone : public engine::Behaviour {
public:
    /// The item in the zone; a scene may preset it.
    engine::Ref<Grabbable> HeldItem;
    /// Snapped in at start (before a preset HeldItem).
    engine::Ref<Grabbable> StartingItem;
    /// Take the closest candidate even out of a hand.
    bool AutoSnapItem = false;
    /// When false, an item taken out is snapped back as soon as no hand holds it.
    bool CanDropItem = true;
    /// Whether GrabEquipped may take the item out.
    bool CanRemoveItem = true;
    /// Scale factor for items without a SnapZoneScale.
    float ScaleItem = 1.0f;
    /// Switch the held item's colliders off while it is in the zone.
    bool DisableColliders = true;
    /// Parent the item to the zone; otherwise the zone keeps moving it to its pose.
    bool ParentObjectToSnapZone = true;
    /// GrabEquipped leaves a copy of the item in the zone.
    bool DuplicateItemOnGrab = false;
    /// Seconds after its release during which an item may snap.
    float MaxDropTime = 0.1f;
    /// Game seconds of the last snap and of the last release from the zone.
    float LastSnapTime = 0.0f;
    float LastUnsnapTime = 0.0f;
    /// When not empty, an item's object name must contain one of these (case-sensitive).
    std::vector<std::string> OnlyAllowNames;
    /// An item whose object name contains one of these never snaps (case-sensitive).
    std::vector<std::string> ExcludeTransformNames;
    engine::Ref<engine::AudioClip> SoundOnSnap;
    engine::Ref<engine::AudioClip> SoundOnUnsnap;

    /// Raised with the item on snap and on release.
    GrabbableEvent OnSnapEvent;
    GrabbableEvent OnDetachEvent;

    /// Output: the current snap candidate, refreshed every frame.
    engine::Ref<Grabbable> ClosestGrabbable;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Snaps an item in; nothing for an item already parented to a zone.
    virtual void GrabGrabbable(Grabbable* item);
    /// Toggle items stay in for 0.1 s after their snap, so the press that snapped one does not take it out.
    virtual bool CanBeRemoved();
    /// Lets the held item go: its scale, colliders, body, Grabbable and parent come back.
    virtual void ReleaseAll();
    /// Hands the item to the grabber (bound in scene data to a grab on the zone).
    virtual void GrabEquipped(Grabber* grabber);
    /// Keeps an unparented item at the zone's pose.
    virtual void MoveGrabbableInZone();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Grabbable* GetClosestSnappableGrabbable();
    void DisableGrabbable(Grabbable* item);
    bool NameAllowed(const std::string& name) const;
    void PlayZoneSound(engine::AudioClip* clip);

    // Run-time state
    engine::Ref<GrabbablesInTrigger> detector;
    engine::Ref<engine::Rigidbody> heldBody;
    bool heldWasKinematic = false;
    std::vector<engine::Ref<engine::Collider>> disabledColliders;
    std::vector<engine::Collider*> colliderScratch;
    float currentScale = 1.0f;
    engine::Ref<SnapZoneOffset> heldOffset;
    engine::Ref<Grabbable> returningItem;
};

}  // namespace Tovek
