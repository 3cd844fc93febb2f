#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/xr/XRDevice.h"
#include "tests/tovek/weapons/GunRig.h"
#include "tovek/grab/GrabbableRingHelper.h"
#include "tovek/grab/GrabberArea.h"
#include "tovek/grab/RingHelper.h"
#include "tovek/weapons/AmmoDispenser.h"
#include "tovek/weapons/AmmoDisplay.h"
#include "tovek/weapons/Bullet.h"
#include "tovek/weapons/BulletInsert.h"
#include "tovek/weapons/HeldAmmoDisplay.h"
#include "tovek/weapons/Magazine.h"
#include "tovek/weapons/MagazineEjector.h"
#include "tovek/weapons/MagazineSlide.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

/// The pistol with a magazine well 6 cm under its centre, its labels, and magazines made on demand.
class MagazineTest : public testing::GunRig {
protected:
    /// With `presetRounds`, the well starts with a magazine of that many rounds that falls under
    /// gravity, made after the well as in a scene file that lists the gun first.
    void MakeMagazineGun(int presetRounds = -1) {
        MakeGun();
        gun->ReloadMethod = ReloadType::Magazine;
        gun->gameObject()->SetActive(false);
        // One batch, as a scene load: everything wakes together, in the order it was made.
        world->BeginCreationBatch();
        GameObject* wellObject = GameObject::Create("Well");
        wellObject->transform()->SetParent(gun->transform(), false);
        wellObject->transform()->SetLocalPosition({0, -0.06f, 0});
        auto* trigger = wellObject->AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {0.04f, 0.06f, 0.06f};
        area = wellObject->AddComponent<GrabberArea>();
        well = wellObject->AddComponent<MagazineSlide>();
        if (presetRounds >= 0) {
            well->HeldMagazine = MakeMagazine(presetRounds, 5, 0.0f, "PistolClip", true);
        }
        gun->gameObject()->SetActive(true);
        world->EndCreationBatch();

        GameObject* labels = GameObject::Create("Labels");
        chamberLabel = labels->AddComponent<engine::Text>();
        heldLabel = GameObject::Create("HeldLabel")->AddComponent<engine::Text>();
        auto* display = labels->AddComponent<AmmoDisplay>();
        display->Weapon = gun;
        display->AmmoLabel = chamberLabel;
        auto* held = heldLabel->gameObject()->AddComponent<HeldAmmoDisplay>();
        held->LeftGrabber = leftHand;
        held->RightGrabber = rightHand;
        held->AmmoDisplayText = heldLabel;
        Frames(1);
    }

    /// A magazine of `rounds` of `capacity`, `below` metres under the well's mouth; gravity-free
    /// unless `gravity`.
    Grabbable* MakeMagazine(int rounds, int capacity, float below = 0.15f, const char* name = "PistolClip",
                            bool gravity = false) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        object->transform()->SetPosition(well->transform()->position() + Vector3{0, -below, 0});
        object->AddComponent<engine::BoxCollider>()->size = {0.03f, 0.1f, 0.04f};
        object->AddComponent<engine::Rigidbody>()->useGravity = gravity;
        auto* magazine = object->AddComponent<Magazine>();
        magazine->CurrentBulletCount = rounds;
        magazine->MaxBulletCount = capacity;
        auto* item = object->AddComponent<Grabbable>();
        object->SetActive(true);
        return item;
    }

    /// Pushes the magazine up into the well and waits until it has locked.
    void Insert(Grabbable* magazine) {
        magazine->GetComponent<engine::Rigidbody>()->SetVelocity({0, 2.0f, 0});
        for (int i = 0; i < 100 && !well->MagazineLocked(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(well->MagazineLocked());
        Frames(1);
    }

    void Squeeze() {
        Pull(1.0f);
        Pull(0.0f, 15);
    }

    void PressB() {
        xr.sim.SetFeature(xr.right, engine::CommonUsages::secondaryButton, true);
        Frames(1);
        xr.sim.SetFeature(xr.right, engine::CommonUsages::secondaryButton, false);
        Frames(1);
    }

    MagazineSlide* well = nullptr;
    GrabberArea* area = nullptr;
    engine::Text* chamberLabel = nullptr;
    engine::Text* heldLabel = nullptr;
};

TEST_F(MagazineTest, LoadShootEmptyEjectReloadAndShootAgainWithTheLabelsAtEachStep) {
    MakeMagazineGun();
    Hold();
    Frames(1);
    EXPECT_EQ(heldLabel->text, "");  // 0 of 0 is the display's starting figure: nothing to rewrite
    EXPECT_EQ(chamberLabel->text, "0 / 0");

    Grabbable* first = MakeMagazine(3, 3);
    Insert(first);
    EXPECT_EQ(first->transform()->parent(), well->transform());
    testing::ExpectNear(first->transform()->position(), well->transform()->position());
    EXPECT_EQ(first->GetComponent<engine::Rigidbody>(), nullptr);  // part of the gun's body now
    EXPECT_EQ(heldLabel->text, "3 / 3");
    EXPECT_EQ(chamberLabel->text, "0 / 3");

    for (int expected = 2; expected >= 0; --expected) {
        Squeeze();
        EXPECT_EQ(heldLabel->text, std::to_string(expected) + " / 3");
    }
    EXPECT_EQ(shots, 3);
    Squeeze();
    EXPECT_EQ(shots, 3);
    EXPECT_EQ(heldLabel->text, "0 / 3");

    PressB();
    EXPECT_EQ(well->HeldMagazine.Get(), nullptr);
    EXPECT_EQ(first->transform()->parent(), nullptr);
    ASSERT_NE(first->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(first->enabled());
    Frames(5);
    EXPECT_LT(first->transform()->position().y,
              well->transform()->position().y - 0.1f);  // pushed down and out
    EXPECT_EQ(heldLabel->text, "-- / --");

    engine::Destroy(first->gameObject());
    Frames(10);
    Grabbable* second = MakeMagazine(2, 5);
    Insert(second);
    EXPECT_EQ(heldLabel->text, "2 / 5");
    Squeeze();
    Squeeze();
    Squeeze();
    EXPECT_EQ(shots, 5);
    EXPECT_EQ(second->GetComponent<Magazine>()->CurrentBulletCount, 0);

    // Ejecting twice: the second press finds the well empty and does nothing at all.
    int detached = 0;
    gun->onDetachedAmmoEvent.AddListener([&] { ++detached; });
    PressB();
    PressB();
    EXPECT_EQ(detached, 1);
}

TEST_F(MagazineTest, AHandPullsTheMagazineOutAndAFreshGrabOrAFreshEjectKeepsItFromLocking) {
    MakeMagazineGun();
    Hold();
    Grabbable* magazine = MakeMagazine(5, 5);
    Insert(magazine);

    // The left hand, empty, in the well: a fresh squeeze takes the magazine straight out.
    leftHand->transform()->SetPosition(well->transform()->position());
    SetGrip(ControllerHand::Left, 0.0f);
    Frames(2);
    SetGrip(ControllerHand::Left, 1.0f);
    Frames(1);
    EXPECT_EQ(leftHand->HeldGrabbable.Get(), magazine);
    EXPECT_EQ(well->HeldMagazine.Get(), nullptr);
    EXPECT_EQ(gun->GetBulletCount(), 0);

    // Pushed back at once: ignored within the reattach interval.
    leftHand->TryRelease();
    magazine->transform()->SetPosition(well->transform()->position());
    Frames(1);
    EXPECT_EQ(well->HeldMagazine.Get(), nullptr);

    // Out and in again later: accepted, snapped home, but locked only a second after the grab.
    magazine->transform()->SetPosition(well->transform()->position() + Vector3{0, -0.3f, 0});
    Frames(10);
    const float grabbedAt = magazine->LastGrabTime;
    magazine->transform()->SetPosition(well->transform()->position() + Vector3{0, -0.04f, 0});
    Frames(2);
    EXPECT_EQ(well->HeldMagazine.Get(), magazine);
    EXPECT_FALSE(well->MagazineLocked());
    testing::ExpectNear(magazine->transform()->localPosition(), Vector3::zero);
    while (engine::Time::time() - grabbedAt < 0.98f) {
        EXPECT_FALSE(well->MagazineLocked());
        Frames(1);
    }
    Frames(2);
    EXPECT_TRUE(well->MagazineLocked());
    EXPECT_EQ(gun->GetBulletCount(), 5);
}

// The gun made first: the well turns the preset magazine's gravity off before the magazine records
// its body settings, and a freed magazine must still fall.
TEST_F(MagazineTest, APresetMagazineOfAGunMadeFirstFallsOnceEjected) {
    MakeMagazineGun(2);
    Hold();
    Frames(60);
    ASSERT_TRUE(well->MagazineLocked());
    Grabbable* magazine = well->HeldMagazine.Get();

    well->EjectMagazine();
    Frames(10);
    auto* body = magazine->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->useGravity);
    // Pushed out at 1 m/s, and 0.2 s of gravity on top.
    EXPECT_LT(body->velocity().y, -2.5f);
}

TEST_F(MagazineTest, APresetMagazineOfAGunMadeFirstFallsWhenAHandPullsItOutAndLetsGo) {
    MakeMagazineGun(2);
    Hold();
    Frames(60);
    ASSERT_TRUE(well->MagazineLocked());
    Grabbable* magazine = well->HeldMagazine.Get();

    leftHand->transform()->SetPosition(well->transform()->position());
    well->OnGrabClipArea(leftHand);
    Frames(5);
    ASSERT_EQ(leftHand->HeldGrabbable.Get(), magazine);
    leftHand->TryRelease();
    Frames(10);
    auto* body = magazine->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->useGravity);
    EXPECT_LT(body->velocity().y, -1.5f);
}

TEST_F(MagazineTest, AMagazineTakenInMidPullFallsOnceEjected) {
    MakeMagazineGun();
    Hold();
    Grabbable* magazine = MakeMagazine(2, 5, 0.15f, "PistolClip", true);
    magazine->RemoteGrabMechanic = RemoteGrabMovement::Velocity;
    Frames(1);
    magazine->GrabRemoteItem(leftHand);
    Frames(2);
    ASSERT_FALSE(magazine->GetComponent<engine::Rigidbody>()->useGravity);  // the pull carries it

    well->AttachGrabbableMagazine(magazine, magazine->GetComponent<engine::Collider>());
    EXPECT_FALSE(magazine->RemoteGrabbing());
    for (int i = 0; i < 100 && !well->MagazineLocked(); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(well->MagazineLocked());
    well->EjectMagazine();
    Frames(10);
    auto* body = magazine->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->useGravity);
    EXPECT_LT(body->velocity().y, -2.5f);
    EXPECT_EQ(leftHand->HeldGrabbable.Get(), nullptr);
}

TEST_F(MagazineTest, AFreshMagazineAtTheMouthDropsTheOldOneWithoutAPush) {
    MakeMagazineGun();
    // The ejector's trigger sits 20 cm beside the well so the magazines never touch.
    GameObject* mouth = GameObject::Create("Mouth");
    mouth->transform()->SetPosition(well->transform()->position() + Vector3{0.2f, 0, 0});
    auto* trigger = mouth->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {0.05f, 0.05f, 0.05f};
    auto* ejector = mouth->AddComponent<MagazineEjector>();
    ejector->magazineSlide = well;
    Grabbable* old = MakeMagazine(1, 5);
    Insert(old);

    // A box is no magazine: nothing happens.
    Grabbable* box = MakeBox("Box", well->transform()->position() + Vector3{0, -0.3f, 0});
    box->transform()->SetPosition(mouth->transform()->position());
    Frames(2);
    EXPECT_EQ(well->HeldMagazine.Get(), old);

    Grabbable* fresh = MakeMagazine(5, 5, 0.3f, "RifleClip");
    fresh->transform()->SetPosition(mouth->transform()->position());
    Frames(2);
    EXPECT_EQ(well->HeldMagazine.Get(), nullptr);
    auto* oldBody = old->GetComponent<engine::Rigidbody>();
    ASSERT_NE(oldBody, nullptr);
    EXPECT_NEAR(oldBody->velocity().y, 0.0f, 0.05f);
}

class BulletInsertTest : public MagazineTest {
protected:
    BulletInsert* MakeInserter() {
        GameObject* object = GameObject::Create("Inserter");
        object->transform()->SetPosition({0, 2, 0});
        auto* trigger = object->AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        return object->AddComponent<BulletInsert>();
    }

    /// A round pushed into the inserter; with `twoColliders` it has a second collider child.
    engine::Ref<GameObject> Feed(BulletInsert* inserter, bool twoColliders = false) {
        GameObject* round = GameObject::Create("PistolBullet");
        round->SetActive(false);
        round->transform()->SetPosition(inserter->transform()->position());
        round->AddComponent<engine::SphereCollider>()->radius = 0.01f;
        if (twoColliders) {
            round->AddComponent<engine::BoxCollider>()->size = {0.01f, 0.03f, 0.01f};
        }
        round->AddComponent<engine::Rigidbody>()->useGravity = false;
        round->AddComponent<Grabbable>();
        round->SetActive(true);
        // A handle, not the pointer: an inserted round is destroyed during the frames.
        engine::Ref<GameObject> fed(round);
        Frames(2);
        return fed;
    }
};

TEST_F(BulletInsertTest, RoundsGoIntoOneStoreOnceAndAFullStoreRefusesThem) {
    MakeGun();
    BulletInsert* inserter = MakeInserter();
    inserter->Weapon = gun;
    auto* magazine = GameObject::Create("Spare")->AddComponent<Magazine>();
    magazine->CurrentBulletCount = 0;
    magazine->MaxBulletCount = 1;
    inserter->magazine = magazine;

    // An internal store of 2 with both targets set: each round lands in the gun only, even a
    // round that touches with two colliders.
    gun->ReloadMethod = ReloadType::InternalAmmo;
    gun->MaxInternalAmmo = 2.0f;
    engine::Ref<GameObject> round = Feed(inserter, true);
    EXPECT_FALSE(round);
    EXPECT_FLOAT_EQ(gun->InternalAmmo, 1.0f);
    EXPECT_EQ(magazine->CurrentBulletCount, 0);
    Feed(inserter);
    EXPECT_FLOAT_EQ(gun->InternalAmmo, 2.0f);

    // The gun is full: the round goes to the magazine, then the magazine is full too.
    Feed(inserter);
    EXPECT_FLOAT_EQ(gun->InternalAmmo, 2.0f);
    EXPECT_EQ(magazine->CurrentBulletCount, 1);
    engine::Ref<GameObject> refused = Feed(inserter);
    EXPECT_TRUE(refused);
    EXPECT_EQ(log.Count("Weapon ammo is full"), 3);

    // A manually loaded gun gets a round model child.
    engine::Destroy(refused.Get());
    gun->ReloadMethod = ReloadType::ManualClip;
    Feed(inserter);
    EXPECT_EQ(gun->GetBulletCount(), 1);

    // A name without "Bullet" is no round.
    Grabbable* box = MakeBox("Box", {0, 3, 0});
    box->transform()->SetPosition(inserter->transform()->position());
    Frames(2);
    EXPECT_FALSE(box->gameObject()->IsPendingDestroy());
    EXPECT_EQ(gun->GetBulletCount(), 1);
}

TEST_F(MagazineTest, TheDispenserHandsOutShellsFirstUntilItsStockRunsOut) {
    MakeGun();
    gun->gameObject()->SetName("Pistol");
    GameObject* shotgunObject = GameObject::Create("Shotgun");
    shotgunObject->transform()->SetPosition({-0.5f, 1, 0});
    shotgunObject->AddComponent<engine::BoxCollider>()->size = {0.05f, 0.05f, 0.3f};
    shotgunObject->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* shotgun = shotgunObject->AddComponent<Grabbable>();
    shotgun->GrabPhysics = GrabPhysics::None;

    auto MakeTemplate = [&](const char* name) {
        Grabbable* item = MakeBox(name, {0, 5, 0});
        item->GrabPhysics = GrabPhysics::None;
        GameObject* ring = GameObject::Create("Ring");
        ring->transform()->SetParent(item->transform(), false);
        ring->AddComponent<RingHelper>();
        item->gameObject()->AddComponent<GrabbableRingHelper>();
        item->transform()->SetParent(templates->transform(), false);
        return item->gameObject();
    };
    GameObject* dispenserObject = GameObject::Create("Dispenser");
    GameObject* shown = GameObject::Create("Shown");
    auto* dispenser = dispenserObject->AddComponent<AmmoDispenser>();
    dispenser->LeftGrabber = leftHand;
    dispenser->RightGrabber = rightHand;
    dispenser->AmmoDispenserObject = shown;
    dispenser->PistolClip = MakeTemplate("PistolClip");
    dispenser->ShotgunShell = MakeTemplate("ShotgunShell");
    dispenser->CurrentShotgunShells = 1;
    dispenser->CurrentPistolClips = 1;
    Frames(1);
    EXPECT_FALSE(shown->activeSelf());

    Hold();
    leftHand->GrabGrabbable(shotgun);
    Frames(1);
    EXPECT_TRUE(shown->activeSelf());

    // A third hand takes what the dispenser gives.
    Grabber* third = MakeHand(ControllerHand::Right, {1, 1, 0});
    Frames(1);
    dispenser->GrabAmmo(third);
    Frames(1);
    ASSERT_TRUE(third->HoldingItem());
    EXPECT_NE(third->HeldGrabbable->gameObject()->name().find("ShotgunShell"), std::string::npos);
    EXPECT_EQ(third->HeldGrabbable->GetComponentInChildren<RingHelper>(true), nullptr);
    EXPECT_EQ(third->HeldGrabbable->GetComponent<GrabbableRingHelper>(), nullptr);
    EXPECT_EQ(dispenser->CurrentShotgunShells, 0);

    GameObject* shell = third->HeldGrabbable->gameObject();
    third->TryRelease();
    engine::Destroy(shell);
    Frames(1);
    dispenser->GrabAmmo(third);
    Frames(1);
    ASSERT_TRUE(third->HoldingItem());
    EXPECT_NE(third->HeldGrabbable->gameObject()->name().find("PistolClip"), std::string::npos);

    // Both stocks used up: nothing more.
    GameObject* given = third->HeldGrabbable->gameObject();
    third->TryRelease();
    engine::Destroy(given);
    Frames(1);
    dispenser->GrabAmmo(third);
    EXPECT_FALSE(third->HoldingItem());
    dispenser->AddAmmo("ShotgunShell");
    EXPECT_EQ(dispenser->CurrentShotgunShells, 1);
}

TEST_F(MagazineTest, TheHeldLabelFollowsTheGunInHandAndRewritesANewCapacity) {
    MakeMagazineGun();
    gun->ReloadMethod = ReloadType::InternalAmmo;
    gun->InternalAmmo = 10.0f;
    gun->MaxInternalAmmo = 10.0f;
    Hold();
    Frames(1);
    EXPECT_EQ(heldLabel->text, "10 / 10");

    Grabbable* other = MakeBox("Rifle", {-0.5f, 1, 0});
    other->GrabPhysics = GrabPhysics::None;
    auto* rifle = other->gameObject()->AddComponent<RaycastWeapon>();
    rifle->ReloadMethod = ReloadType::InternalAmmo;
    rifle->InternalAmmo = 10.0f;
    rifle->MaxInternalAmmo = 15.0f;
    leftHand->GrabGrabbable(other);
    Frames(1);
    EXPECT_EQ(heldLabel->text, "10 / 10");  // the right hand's gun comes first
    rightHand->TryRelease();
    Frames(1);
    EXPECT_EQ(heldLabel->text, "10 / 15");

    // A gun with nothing and room for nothing reads as no gun.
    rifle->MaxInternalAmmo = 0.0f;
    rifle->InternalAmmo = 0.0f;
    Frames(1);
    EXPECT_EQ(heldLabel->text, "-- / --");
}

}  // namespace
}  // namespace Tovek
