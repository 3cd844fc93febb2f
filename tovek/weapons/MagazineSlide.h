#pragma once

#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class FieldVisitor;
}  // namespace engine

namespace Tovek {

class Grabbable;
class Grabber;
class GrabberArea;
class RaycastWeapon;

/// Down pushes an ejected magazine along its -Y axis, Back along its -Z axis.
enum class MagazineEjectDirection { Down = 0, Back = 1 };
ENGINE_ENUM_VALUES(MagazineEjectDirection, 0, 1)

/// A gun's magazine well (a trigger child of the gun): takes a magazine pushed in, slides it up
/// its Y axis, locks it as part of the gun and ejects it again. A revolver uses one per chamber,
/// with a shell as the magazine.
class MagazineSlide : public engine::Behaviour {
public:
    /// An entering item is accepted when its object's name contains this.
    std::string AcceptableMagazineName = "Clip";
    /// When set, the magazine can only be pulled out while this item is held.
    engine::Ref<Grabbable> AttachedWeapon;
    /// m/s of the slide up into place.
    float InsertSpeed = 10.0f;
    /// Metres at which the magazine snaps home and may lock.
    float ClipSnapDistance = 0.075f;
    /// Velocity change of an eject.
    float EjectForce = 1.0f;
    MagazineEjectDirection EjectDirection = MagazineEjectDirection::Down;
    /// Move a leaving magazine to MagEjectOffset first.
    bool OffsetMagOnEject = true;
    engine::Vector3 MagEjectOffset{0.0f, -0.1f, 0.0f};
    /// Seconds after an eject during which nothing is accepted.
    float ReattachInterval = 0.2f;
    /// The magazine in the well; a scene may preset it.
    engine::Ref<Grabbable> HeldMagazine;
    /// Well to magazine, measured while inserting.
    float MagazineDistance = 0.0f;
    /// A hand may pull the magazine out.
    bool CanGrabMagazine = true;
    engine::Ref<engine::AudioClip> ClipAttachSound;
    engine::Ref<engine::AudioClip> ClipDetachSound;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void AttachGrabbableMagazine(Grabbable* magazine, engine::Collider* entered);
    virtual void PositionHeldMagazine();

    /// A hand pulls the magazine straight out.
    void OnGrabClipArea(Grabber* grabber);
    void EjectMagazine();
    void EjectMagazine(float force);
    void CheckGrabClipInput();

    bool MagazineLocked() const { return magazineLocked; }
    bool Inserting() const { return inserting; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    /// Frees the magazine from the well; none when it was empty.
    virtual Grabbable* DetachMagazine();

private:
    void AttachMagazine();
    void MoveMagazine(const engine::Vector3& localPosition);
    engine::Routine EjectMagazineRoutine(engine::Ref<Grabbable> magazine);
    void RestoreMagazineGravity(Grabbable& magazine);
    void PlayAtWell(engine::AudioClip* clip, float volume, float spatialBlend) const;

    // Run-time state
    engine::Ref<engine::Collider> enteredCollider;
    engine::Ref<RaycastWeapon> parentWeapon;
    engine::Ref<GrabberArea> grabberArea;
    bool inserting = false;
    bool magazineAttached = false;
    bool magazineLocked = false;
    float lastEjectTime = 0.0f;
    float ejectForce = 0.0f;
    // The magazine body's gravity flag before the well turned it off; the body rebuilt on detach
    // gets it back. None when the magazine came without a body.
    std::optional<bool> magazineUsedGravity_;
};

}  // namespace Tovek
