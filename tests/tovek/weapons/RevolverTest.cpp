#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/XRDevice.h"
#include "tests/tovek/weapons/GunRig.h"
#include "tovek/weapons/Bullet.h"
#include "tovek/weapons/MagazineSlide.h"
#include "tovek/weapons/Revolver.h"
#include "tovek/weapons/WeaponSpinner.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

/// The pistol made a revolver: manually loaded, its arm and cylinder, and `chambers` chamber
/// wells on the cylinder, 3 cm apart, each holding a spent shell.
class RevolverTest : public testing::GunRig {
protected:
    void MakeRevolver(int chambers = 6) {
        // Built whole before it wakes: an item's listeners are those on it at creation.
        GameObject* gunObject = GameObject::Create("Revolver");
        gunObject->SetActive(false);
        gunObject->transform()->SetPosition({0, 1, 0});
        gunObject->AddComponent<engine::BoxCollider>()->size = {0.04f, 0.1f, 0.2f};
        gunObject->AddComponent<engine::Rigidbody>()->useGravity = false;
        gun = gunObject->AddComponent<RaycastWeapon>();
        gun->ReloadMethod = ReloadType::ManualClip;
        gun->EjectInput.clear();  // Button2 swings the cylinder
        gun->onShootEvent.AddListener([this] { ++shots; });
        GameObject* muzzle = GameObject::Create("Muzzle");
        muzzle->transform()->SetParent(gunObject->transform(), false);
        muzzle->transform()->SetLocalPosition({0, 0.02f, 0.15f});
        gun->MuzzlePointTransform = muzzle->transform();
        gunItem = gunObject->AddComponent<Grabbable>();
        gunItem->GrabPhysics = GrabPhysics::None;
        GameObject* arm = GameObject::Create("Arm");
        arm->transform()->SetParent(gunObject->transform(), false);
        GameObject* cylinder = GameObject::Create("Cylinder");
        cylinder->transform()->SetParent(gunObject->transform(), false);
        cylinder->transform()->SetLocalPosition({0, 0.2f, 0});
        for (int i = 0; i < chambers; ++i) {
            GameObject* chamber = GameObject::Create("Chamber");
            chamber->transform()->SetParent(cylinder->transform(), false);
            chamber->transform()->SetLocalPosition({0.03f * static_cast<float>(i) - 0.08f, 0, 0});
            auto* trigger = chamber->AddComponent<engine::BoxCollider>();
            trigger->isTrigger = true;
            trigger->size = {0.01f, 0.03f, 0.01f};
            auto* well = chamber->AddComponent<MagazineSlide>();
            well->AcceptableMagazineName = "Shell";
            well->HeldMagazine = MakeShell(chamber->transform()->position(), false);
            wells.push_back(well);
        }
        GameObject* graphics = GameObject::Create("Graphics");
        graphics->transform()->SetParent(gunObject->transform(), false);
        spinner = gunObject->AddComponent<WeaponSpinner>();
        spinner->GraphicsTransform = graphics->transform();
        spinner->SpinOnButton1 = false;
        revolver = gunObject->AddComponent<Revolver>();
        revolver->CylinderArm = arm->transform();
        revolver->CylinderTransform = cylinder->transform();
        revolver->FlickCloseMagnitude = -100.0f;  // only a real flick shuts it
        gunObject->SetActive(true);
        Frames(1);
    }

    /// A gravity-free shell; a live one carries a round.
    Grabbable* MakeShell(const Vector3& position, bool live) {
        GameObject* shell = GameObject::Create("Shell");
        shell->transform()->SetPosition(position);
        shell->AddComponent<engine::BoxCollider>()->size = {0.008f, 0.03f, 0.008f};
        shell->AddComponent<engine::Rigidbody>()->useGravity = false;
        GameObject* round = GameObject::Create("Round");
        round->transform()->SetParent(shell->transform(), false);
        round->AddComponent<Bullet>();
        round->SetActive(live);
        return shell->AddComponent<Grabbable>();
    }

    void Press(std::string_view button) {
        xr.sim.SetFeature(xr.right, button, true);
        Frames(1);
        xr.sim.SetFeature(xr.right, button, false);
        Frames(1);
    }

    void WaitWhileMoving() {
        for (int i = 0; i < 60 && revolver->CylinderMoving(); ++i) {
            Frames(1);
        }
    }

    float CylinderAngleTo(float degrees) const {
        return Quaternion::Angle(revolver->CylinderTransform->localRotation(),
                                 Quaternion::Euler(0, 0, degrees));
    }

    int LoadedChambers() const {
        int loaded = 0;
        for (const MagazineSlide* well : wells) {
            loaded += well->MagazineLocked() ? 1 : 0;
        }
        return loaded;
    }

    Revolver* revolver = nullptr;
    WeaponSpinner* spinner = nullptr;
    std::vector<MagazineSlide*> wells;
};

TEST_F(RevolverTest, OpenEjectLoadSixCloseAndSixShotsTurnTheCylinderOnceEach) {
    MakeRevolver();
    Hold();
    Frames(60);  // shells locked a second into the run
    ASSERT_EQ(LoadedChambers(), 6);
    EXPECT_EQ(gun->GetBulletCount(), 0);

    Press(engine::CommonUsages::secondaryButton);
    EXPECT_TRUE(revolver->CylinderMoving());
    EXPECT_TRUE(gun->SafetyOn);
    // Press again mid-swing: nothing.
    Press(engine::CommonUsages::secondaryButton);
    WaitWhileMoving();
    ASSERT_TRUE(revolver->CylinderOpen());
    EXPECT_NEAR(Quaternion::Angle(revolver->CylinderArm->localRotation(), Quaternion::Euler(0, 0, -90)), 0.0f,
                0.01f);

    // A ejects every shell while open, and does not spin.
    Press(engine::CommonUsages::primaryButton);
    EXPECT_EQ(LoadedChambers(), 0);
    EXPECT_FALSE(spinner->IsSpinning());
    Frames(15);  // out of the chambers and past the reattach interval

    for (MagazineSlide* well : wells) {
        MakeShell(well->transform()->position() + Vector3{0, -0.02f, 0}, true);
    }
    Frames(5);
    ASSERT_EQ(LoadedChambers(), 6);
    EXPECT_EQ(gun->GetBulletCount(), 6);

    Press(engine::CommonUsages::secondaryButton);
    EXPECT_EQ(LoadedChambers(), 6);
    for (const MagazineSlide* well : wells) {
        EXPECT_FALSE(well->CanGrabMagazine);
    }
    WaitWhileMoving();
    ASSERT_FALSE(revolver->CylinderOpen());
    EXPECT_FALSE(gun->SafetyOn);

    for (int shot = 1; shot <= 6; ++shot) {
        Pull(1.0f);
        EXPECT_EQ(shots, shot);
        EXPECT_EQ(revolver->CurrentChamber(), shot);
        EXPECT_NEAR(CylinderAngleTo(0.0f), 0.0f, 0.01f);  // at rest right after the shot
        Pull(0.0f, 15);
        EXPECT_NEAR(CylinderAngleTo(60.0f * static_cast<float>(shot)), 0.0f, 0.01f) << shot;
        EXPECT_EQ(gun->GetBulletCount(), 6 - shot);
    }
    // Half a pull turns the cylinder half a step on.
    Pull(0.5f);
    EXPECT_NEAR(CylinderAngleTo(360.0f + 30.0f), 0.0f, 0.01f);
    Pull(0.0f, 15);

    // Dry: the click turns the cylinder like a shot and wraps to the first chamber.
    Pull(1.0f);
    Pull(0.0f, 15);
    EXPECT_EQ(shots, 6);
    EXPECT_EQ(revolver->CurrentChamber(), 1);
}

TEST_F(RevolverTest, SpentShellsLeaveByThemselvesAndTheDefaultFlickThresholdShutsAtOnce) {
    MakeRevolver();
    revolver->AutoEjectEmptyShells = true;
    revolver->FlickCloseMagnitude = 10.0f;
    Hold();
    Frames(60);
    // One live shell in the first chamber stays; the spent ones leave.
    wells[0]->HeldMagazine->GetComponentInChildren<Bullet>(true)->gameObject()->SetActive(true);

    Press(engine::CommonUsages::secondaryButton);
    WaitWhileMoving();
    EXPECT_EQ(LoadedChambers(), 1);
    EXPECT_TRUE(wells[0]->MagazineLocked());
    // A steady hand is "at or below 10": the open cylinder starts shutting the next frame.
    Frames(1);
    EXPECT_TRUE(revolver->CylinderMoving() || !revolver->CylinderOpen());
    WaitWhileMoving();
    EXPECT_FALSE(revolver->CylinderOpen());
}

TEST_F(RevolverTest, ChamberStepsUseWholeDegrees) {
    for (const auto& [chambers, step] : {std::pair{6, 60.0f}, std::pair{7, 51.0f}}) {
        wells.clear();
        MakeRevolver(chambers);
        Hold();
        Frames(60);
        Pull(1.0f);
        Pull(0.0f, 15);
        EXPECT_EQ(revolver->ChamberCount(), chambers);
        EXPECT_NEAR(CylinderAngleTo(step), 0.0f, 0.01f) << chambers;
        rightHand->TryRelease();
        engine::Destroy(gun->gameObject());
        Frames(1);
    }
}

TEST_F(RevolverTest, ButtonOneSpinsTheShutGunOneTurnTheWayTheWristTurns) {
    MakeRevolver();
    Hold();
    Frames(60);
    engine::Transform* graphics = spinner->GraphicsTransform.Get();

    xr.sim.SetFeature(xr.right, engine::CommonUsages::deviceAngularVelocity, Vector3{-2.0f, 0, 0});
    Press(engine::CommonUsages::primaryButton);
    EXPECT_TRUE(spinner->IsSpinning());
    EXPECT_EQ(LoadedChambers(), 6);  // shut: nothing ejected
    // A negative turn about X tips the model's up toward -Z.
    const Vector3 up = graphics->localRotation() * Vector3::up;
    EXPECT_LT(up.z, 0.0f);
    Frames(30);  // 720 degrees per second: half a second is one turn
    EXPECT_FALSE(spinner->IsSpinning());
    EXPECT_NEAR(Quaternion::Angle(graphics->localRotation(), Quaternion::identity), 0.0f, 0.01f);
}

}  // namespace
}  // namespace Tovek
