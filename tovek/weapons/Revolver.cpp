/*
 * Runs the moving parts of a revolver beside the RaycastWeapon on the same object, which does the
 * actual firing. Shots and dry clicks come back through that weapon's events and advance the
 * chamber counter, while the trigger value poses hammer and cylinder each time it is delivered.
 * Opening and closing are coroutines that share cylinderOpen and cylinderMoving; input handlers
 * test both flags so that a swing is not started on top of another. The weapon's SafetyOn is
 * raised when opening begins and lowered when closing ends, which blocks shots in between.
 * Chambers accept shells only between the end of one swing and the start of the next.
 */
#include "tovek/weapons/Revolver.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "tovek/core/VRUtils.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"
#include "tovek/weapons/Bullet.h"
#include "tovek/weapons/MagazineSlide.h"
#include "tovek/weapons/RaycastWeapon.h"
#include "tovek/weapons/WeaponSpinner.h"

namespace Tovek {

namespace {

// Trigger value below which the next pull may fire, and seconds after a shot during which the
// hammer and cylinder rest.
constexpr float cTriggerReset = 0.05f;
constexpr float cAfterShot = 0.2f;

// The arm swings about its local Z; read as a signed angle so an open arm at -90 reads -90.
float SignedZ(const engine::Transform& arm) {
    return engine::Math::NormalizeAngle180(arm.localEulerAngles().z);
}

}  // namespace

// Run-time state such as currentChamber and cylinderMoving is not handed to the visitor. Start
// works out cylinderOpen and chamberCount again from the arm and the chamber list.
void Revolver::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("CylinderArm", CylinderArm);
    v.Field("CylinderArmOpenAngle", CylinderArmOpenAngle);
    v.Field("CylinderTransform", CylinderTransform);
    v.Field("RotateCylinderOnFire", RotateCylinderOnFire);
    v.Field("CylinderOpenSound", CylinderOpenSound);
    v.Field("CylinderCloseSound", CylinderCloseSound);
    v.Field("BulletInserts", BulletInserts);
    v.Field("OpenSpeed", OpenSpeed);
    v.Field("CloseSpeed", CloseSpeed);
    v.Field("FlickCloseMagnitude", FlickCloseMagnitude);
    v.Field("UseAngularXForFlickClose", UseAngularXForFlickClose);
    v.Field("AutoEjectEmptyShells", AutoEjectEmptyShells);
    v.Field("DisableHandTriggerOnSpindleOpen", DisableHandTriggerOnSpindleOpen);
    v.Field("SecondHandTrigger", SecondHandTrigger);
    v.Field("HammerTransform", HammerTransform);
    v.Field("HammerOpenAngle", HammerOpenAngle);
    v.Field("SpinOnButton1", SpinOnButton1);
    v.Field("MagnitudeShower", MagnitudeShower);
}

void Revolver::Start() {
    weapon = GetComponent<RaycastWeapon>();
    spinner = GetComponent<WeaponSpinner>();
    if (RaycastWeapon* gun = weapon.Get()) {
        // Both events lead to OnShoot, so the cylinder's count depends on the weapon raising
        // exactly one of them per trigger pull.
        gun->onShootEvent.AddListener(this, [this] { OnShoot(); });
        gun->onPlayedEmptyShotEvent.AddListener(this, [this] { OnPlayedEmptyShot(); });
    } else {
        engine::Debug::LogWarning("Revolver has no RaycastWeapon on its object; it will not fire or turn.",
                                  this);
    }
    const engine::Transform* arm = CylinderArm.Get();
    cylinderOpen = arm != nullptr && SignedZ(*arm) == CylinderArmOpenAngle;
    // A list filled in beforehand is kept as it stands; the search through the children is only a
    // fallback. It must run before the count below, which takes the list's size and so also counts
    // entries that refer to nothing.
    if (BulletInserts.empty()) {
        for (MagazineSlide* chamber : gameObject()->GetComponentsInChildren<MagazineSlide>()) {
            BulletInserts.emplace_back(chamber);
        }
    }
    chamberCount = static_cast<int>(BulletInserts.size());
    if (arm != nullptr) {
        // SetArmAngle reuses the X and Y of these angles for every step of a swing, and closing
        // ends by restoring all three.
        initialArmAngles = arm->localEulerAngles();
    }
}

// Clearing readyToShoot holds the mechanism until OnTrigger sees the trigger let go. The counter
// starts at 0 and then runs from 1 to chamberCount: with six chambers, the sixth shot gives 6 and
// the seventh wraps to 1. With no chambers it stays at 1, which does no harm because the turning
// step is then 0.
void Revolver::OnShoot() {
    readyToShoot = false;
    currentChamber += 1;
    if (currentChamber > chamberCount) {
        currentChamber = 1;
    }
}

// A dry click moves on to the next chamber just like a live shot, so an empty chamber does not
// stop the cylinder.
void Revolver::OnPlayedEmptyShot() {
    OnShoot();
}

void Revolver::OnTrigger(float value) {
    // Rearms only below the threshold: 0.04 does, 0.05 does not. The flag also starts out false,
    // so the trigger has to be seen released once before the first pull moves the hammer.
    if (value < cTriggerReset && !readyToShoot) {
        readyToShoot = true;
    }
    const RaycastWeapon* gun = weapon.Get();
    // A missing weapon counts as resting, and the null test has to come first because the time
    // test reads through the pointer.
    const bool resting = gun == nullptr || engine::Time::time() - gun->GetLastShotTime() < cAfterShot;
    const bool ready = gun != nullptr && gun->GetReadyToShoot() && readyToShoot;

    if (engine::Transform* hammer = HammerTransform.Get(); hammer != nullptr && !cylinderOpen) {
        // The hammer follows the pull in proportion: with HammerOpenAngle at -45, half a pull
        // gives -22.5 degrees. It drops to 0 during the rest after a shot and until the trigger is
        // rearmed.
        const float angle = resting || !ready ? 0.0f : HammerOpenAngle * value;
        hammer->SetLocalEulerAngles({angle, 0.0f, 0.0f});
    }

    if (engine::Transform* cylinder = CylinderTransform.Get();
        cylinder != nullptr && RotateCylinderOnFire && !cylinderOpen) {
        // The test keeps a revolver without chambers from dividing by zero. Six chambers give a
        // step of 60 degrees.
        const int step = chamberCount > 0 ? 360 / chamberCount : 0;
        const float stepDegrees = static_cast<float>(step);
        // The resting angle is the current chamber's own position, and a pull adds up to one more
        // step. With six chambers and currentChamber 2, rest is 120, half a pull 150 and a full
        // pull 180, which is the rest angle of chamber 3.
        float angle = resting ? stepDegrees * static_cast<float>(currentChamber)
                              : stepDegrees * value + stepDegrees * static_cast<float>(currentChamber);
        if (!ready) {
            angle = 0.0f;
        }
        cylinder->SetLocalEulerAngles({0.0f, 0.0f, angle});
    }

    // The flick test is skipped during a swing, since ToggleSpindle does not check cylinderMoving
    // itself. The early return inside may leave the whole method only because nothing follows this
    // block.
    if (cylinderOpen && !cylinderMoving) {
        const Grabber* hand = thisGrabber.Get();
        InputBridge* bridge = input.Get();
        if (hand == nullptr || bridge == nullptr) {
            return;
        }
        const engine::Vector3 angular = bridge->GetControllerAngularVelocity(hand->HandSide);
        float tested = angular.z;
        if (UseAngularXForFlickClose) {
            // Refreshed only when the X axis is selected; with the Z axis in use it keeps its last
            // value.
            MagnitudeShower = angular.x;
            tested = angular.x;
        }
        if (tested <= FlickCloseMagnitude) {
            ToggleSpindle();
        }
    }
}

// Button1 has two meanings, chosen by the cylinder: open ejects the shells, shut spins the gun.
// During a swing it does neither.
void Revolver::OnButton1Down() {
    if (cylinderOpen && !cylinderMoving) {
        EjectBullets();
    } else if (WeaponSpinner* spin = spinner.Get();
               SpinOnButton1 && spin != nullptr && !spin->IsSpinning() && !cylinderOpen && !cylinderMoving) {
        spin->DoSpin();
    }
}

void Revolver::OnButton2Down() {
    if (!cylinderMoving) {
        ToggleSpindle();
    }
}

// Callers must make sure no swing is running, because a second coroutine would move the same arm.
// The direction is picked from cylinderOpen, which changes only when a swing finishes. The missing
// arm is reported once, not on every press.
void Revolver::ToggleSpindle() {
    if (!CylinderArm) {
        if (!warnedNoArm) {
            engine::Debug::LogWarning("Revolver has no CylinderArm; the cylinder cannot swing.", this);
            warnedNoArm = true;
        }
        return;
    }
    StartCoroutine(cylinderOpen ? CloseCylinderRoutine() : OpenCylinderRoutine());
}

void Revolver::SetArmAngle(float degrees) {
    if (engine::Transform* arm = CylinderArm.Get()) {
        arm->SetLocalEulerAngles({initialArmAngles.x, initialArmAngles.y, degrees});
    }
}

// Swings the arm down to CylinderArmOpenAngle and only then lets the chambers take shells. The
// loop runs until it has passed the target: from 0 at 360 degrees per second and 90 frames per
// second each step is 4 degrees, so the 23rd reaches -92 and the final SetArmAngle brings it back
// to -90.
engine::Routine Revolver::OpenCylinderRoutine() {
    cylinderMoving = true;
    PlayAtRevolver(CylinderOpenSound.Get(), 0.4f, 0.5f);
    if (RaycastWeapon* gun = weapon.Get()) {
        gun->SafetyOn = true;
    }
    float angle = CylinderArm ? SignedZ(*CylinderArm.Get()) : 0.0f;
    co_await engine::WaitForEndOfFrame{};
    // A swing that cannot advance (no speed) would hold the cylinder moving for ever.
    while (angle >= CylinderArmOpenAngle && OpenSpeed > 0.0f) {
        angle -= engine::Time::deltaTime() * OpenSpeed;
        SetArmAngle(angle);
        co_await engine::WaitForEndOfFrame{};
    }
    EnableInserts();
    if (engine::Collider* second = SecondHandTrigger.Get();
        second != nullptr && DisableHandTriggerOnSpindleOpen) {
        second->SetEnabled(false);
    }
    SetArmAngle(CylinderArmOpenAngle);
    cylinderOpen = true;
    cylinderMoving = false;
    // Comes last, so spent shells leave only after the arm is in place and the open state is set.
    CheckAutoEject();
}

// The chambers stop taking shells before the arm moves, and cylinderOpen stays true until it is
// home, which keeps hammer and cylinder still meanwhile. The loop counts up towards 0, so it
// swings only for a negative open angle; from -90 at 720 degrees per second that takes an eighth
// of a second. With no speed the arm snaps shut.
engine::Routine Revolver::CloseCylinderRoutine() {
    cylinderMoving = true;
    DisableInserts();
    float angle = CylinderArmOpenAngle;
    while (angle < 0.0f && CloseSpeed > 0.0f) {
        angle += engine::Time::deltaTime() * CloseSpeed;
        SetArmAngle(angle);
        co_await engine::WaitForEndOfFrame{};
    }
    if (engine::Transform* arm = CylinderArm.Get()) {
        arm->SetLocalEulerAngles(initialArmAngles);
    }
    PlayAtRevolver(CylinderCloseSound.Get(), 0.35f, 0.0f);
    if (engine::Collider* second = SecondHandTrigger.Get();
        second != nullptr && DisableHandTriggerOnSpindleOpen) {
        second->SetEnabled(true);
    }
    cylinderOpen = false;
    if (RaycastWeapon* gun = weapon.Get()) {
        gun->SafetyOn = false;
    }
    cylinderMoving = false;
}

void Revolver::EnableInserts() {
    for (const engine::Ref<MagazineSlide>& chamber : BulletInserts) {
        if (MagazineSlide* slide = chamber.Get()) {
            slide->CanGrabMagazine = true;
        }
    }
}

void Revolver::DisableInserts() {
    for (const engine::Ref<MagazineSlide>& chamber : BulletInserts) {
        if (MagazineSlide* slide = chamber.Get()) {
            slide->CanGrabMagazine = false;
        }
    }
}

// Empties every chamber, live rounds as well as spent shells; CheckAutoEject is the selective one.
void Revolver::EjectBullets() {
    for (const engine::Ref<MagazineSlide>& chamber : BulletInserts) {
        if (MagazineSlide* slide = chamber.Get()) {
            slide->EjectMagazine();
        }
    }
}

void Revolver::CheckAutoEject() {
    if (!AutoEjectEmptyShells) {
        return;
    }
    for (const engine::Ref<MagazineSlide>& chamber : BulletInserts) {
        MagazineSlide* slide = chamber.Get();
        if (slide == nullptr || !slide->HeldMagazine) {
            continue;
        }
        // A shell counts as spent when no Bullet is found in it or its children. Shells that still
        // have one stay in their chamber.
        if (slide->HeldMagazine->GetComponentInChildren<Bullet>() == nullptr) {
            slide->EjectMagazine();
        }
    }
}

// Stays silent when there is no clip or no VRUtils instance, so sounds are optional for the
// swings.
void Revolver::PlayAtRevolver(engine::AudioClip* clip, float volume, float spatialBlend) const {
    if (clip == nullptr) {
        return;
    }
    if (VRUtils* utils = VRUtils::Instance()) {
        utils->PlaySpatialClipAt(clip, transform()->position(), volume, spatialBlend, 0.0f);
    }
}

}  // namespace Tovek
