#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "tovek/grab/GrabbableEvents.h"

namespace engine {
class Collider;
class FieldVisitor;
}  // namespace engine

namespace Tovek {

class MagazineSlide;
class RaycastWeapon;
class WeaponSpinner;

/// The revolver's moving parts beside its manually loaded RaycastWeapon: hammer and cylinder follow
/// the trigger, the cylinder turns once per shot, Button2 (or a flick) swings it open and shut,
/// Button1 ejects the shells while open. Each chamber is a MagazineSlide holding a shell.
class Revolver : public GrabbableEvents {
public:
    /// The swinging crane holding the cylinder; required.
    engine::Ref<engine::Transform> CylinderArm;
    /// Degrees about the arm's local Z when open.
    float CylinderArmOpenAngle = -90.0f;
    /// Turned about its local Z per shot.
    engine::Ref<engine::Transform> CylinderTransform;
    bool RotateCylinderOnFire = true;
    engine::Ref<engine::AudioClip> CylinderOpenSound;
    engine::Ref<engine::AudioClip> CylinderCloseSound;
    /// The chambers; every MagazineSlide in the children when empty at start.
    std::vector<engine::Ref<MagazineSlide>> BulletInserts;
    /// Degrees per second of the swings.
    float OpenSpeed = 360.0f;
    float CloseSpeed = 720.0f;
    /// An angular velocity (rad/s) at or below this, about Z (or X), shuts an open cylinder.
    float FlickCloseMagnitude = 10.0f;
    bool UseAngularXForFlickClose = false;
    /// Eject every spent shell once the cylinder has opened.
    bool AutoEjectEmptyShells = false;
    bool DisableHandTriggerOnSpindleOpen = true;
    /// The second hand's grip volume.
    engine::Ref<engine::Collider> SecondHandTrigger;
    /// Turned about its local X with the trigger.
    engine::Ref<engine::Transform> HammerTransform;
    float HammerOpenAngle = -45.0f;
    /// Button1 spins the gun while the cylinder is shut.
    bool SpinOnButton1 = true;
    /// The last angular velocity about X measured for the flick test.
    float MagnitudeShower = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnTrigger(float value) override;
    void OnButton1Down() override;
    void OnButton2Down() override;

    void OnShoot();
    void OnPlayedEmptyShot();
    void ToggleSpindle();
    void EjectBullets();
    void CheckAutoEject();
    void EnableInserts();
    void DisableInserts();

    bool CylinderOpen() const { return cylinderOpen; }
    bool CylinderMoving() const { return cylinderMoving; }
    int CurrentChamber() const { return currentChamber; }
    int ChamberCount() const { return chamberCount; }

    void Start() override;

private:
    engine::Routine OpenCylinderRoutine();
    engine::Routine CloseCylinderRoutine();
    void SetArmAngle(float degrees);
    void PlayAtRevolver(engine::AudioClip* clip, float volume, float spatialBlend) const;

    // Run-time state
    int chamberCount = 6;
    int currentChamber = 0;
    bool cylinderOpen = false;
    engine::Ref<RaycastWeapon> weapon;
    bool cylinderMoving = false;
    bool readyToShoot = false;
    engine::Vector3 initialArmAngles;
    engine::Ref<WeaponSpinner> spinner;
    bool warnedNoArm = false;
};

}  // namespace Tovek
