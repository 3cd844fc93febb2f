#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/damage/Damageable.h"
#include "tovek/damage/DetachableLimb.h"
#include "tovek/damage/RagdollHelper.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

class LimbTest : public testing::GrabRig {};

TEST_F(LimbTest, TearingALimbOffHandsTheStandInToTheSameHandAndReverseBringsTheBoneBack) {
    Grabber* hand = MakeHand(ControllerHand::Right, {0, 1, 0});
    Grabbable* arm = MakeBox("Arm", {0, 1, 0.05f});
    GameObject* bone = GameObject::Create("ForearmBone");
    GameObject* stump = GameObject::Create("Stump");
    stump->SetActive(false);
    GameObject* ragdoll = GameObject::Create("Ragdoll");
    ragdoll->transform()->SetLocalScale({2, 2, 2});
    Grabbable* standIn = MakeBox("LooseArm", {0, 1, 0.05f});
    standIn->transform()->SetParent(ragdoll->transform(), true);
    standIn->gameObject()->SetActive(false);
    auto* limb = GameObject::Create("Limb")->AddComponent<DetachableLimb>();
    limb->ShrinkBone = bone->transform();
    limb->ReplaceGrabbableWith = standIn->gameObject();
    limb->EnableOnDetach = stump;
    Frames(1);
    hand->GrabGrabbable(arm);
    ASSERT_EQ(hand->HeldGrabbable.Get(), arm);

    // None of the limb's fields set above names the arm, so the item to let go of comes from the
    // hand passed in.
    limb->DoDismemberment(hand);
    EXPECT_FALSE(arm->BeingHeld);
    EXPECT_EQ(hand->HeldGrabbable.Get(), standIn);
    EXPECT_EQ(standIn->transform()->parent(), nullptr);
    EXPECT_EQ(standIn->transform()->localScale(), Vector3::one);
    EXPECT_FALSE(bone->activeSelf());
    // The bone is both shrunk to nothing and switched off, and the reversal has to undo both.
    EXPECT_EQ(bone->transform()->localScale(), Vector3::zero);
    EXPECT_TRUE(stump->activeSelf());

    // Dropped, the stand-in stays at the scene root it was moved to.
    hand->TryRelease();
    EXPECT_EQ(standIn->transform()->parent(), nullptr);

    limb->ReverseDismemberment();
    EXPECT_TRUE(bone->activeSelf());
    EXPECT_EQ(bone->transform()->localScale(), Vector3::one);
    EXPECT_FALSE(stump->activeSelf());
}

TEST_F(LimbTest, KillingAHeldItemDropsItWithoutAThrowUnlessDropOnDeathIsOff) {
    for (bool dropOnDeath : {true, false}) {
        SCOPED_TRACE(dropOnDeath);
        // Nothing is cleared between the two passes, so the second hand and item stand 2 m away
        // from the first.
        Grabber* hand = MakeHand(ControllerHand::Right, {dropOnDeath ? 0.0f : 2.0f, 1, 0});
        Grabbable* item = MakeBox("Vase", hand->transform()->position() + Vector3{0, 0, 0.05f});
        auto* damageable = item->gameObject()->AddComponent<Damageable>();
        // Keeps the item alive after its death, so that it can still be read.
        damageable->DestroyOnDeath = false;
        damageable->DropOnDeath = dropOnDeath;
        Frames(1);
        hand->GrabGrabbable(item);

        damageable->DealDamage(100.0f);
        EXPECT_EQ(item->BeingHeld, !dropOnDeath);
        EXPECT_EQ(hand->HoldingItem(), !dropOnDeath);
        if (dropOnDeath) {
            EXPECT_EQ(item->GetComponent<engine::Rigidbody>()->velocity(), Vector3::zero);
        }
    }
}

TEST_F(LimbTest, RagdollCollidersIgnoreThePlayersFirstActiveCollider) {
    GameObject* player = GameObject::Create("PlayerBody");
    player->SetTag("Player");
    auto* off = player->AddComponent<engine::SphereCollider>();
    // The disabled collider comes first on the player, so taking simply the first one would pick
    // it and fail below.
    off->SetEnabled(false);
    auto* body = player->AddComponent<engine::BoxCollider>();
    GameObject* ragdoll = GameObject::Create("Ragdoll");
    auto* torso = ragdoll->AddComponent<engine::BoxCollider>();
    GameObject* leg = GameObject::Create("Leg");
    leg->transform()->SetParent(ragdoll->transform(), false);
    auto* legCollider = leg->AddComponent<engine::SphereCollider>();
    // Added once the torso and leg colliders exist. The helper is given no player; only the tag
    // marks it.
    ragdoll->AddComponent<RagdollHelper>();
    Frames(1);

    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(torso, body));
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(legCollider, body));
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(torso, off));
}

}  // namespace
}  // namespace Tovek
