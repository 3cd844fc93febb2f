#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/weapons/WeaponScope.h"

namespace Tovek {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

/// The player's camera at the origin, a hand beside it and a scoped rifle in reach; the rifle holds
/// still (hold physics None) so a test can carry it anywhere.
class WeaponScopeTest : public testing::GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        GameObject* head = GameObject::Create("Head");
        head->SetTag("MainCamera");
        mainCamera = head->AddComponent<Camera>();
        hand = MakeHand(ControllerHand::Right, {0, 1, 0});
        SetGrip(ControllerHand::Right, 1.0f);
        Frames(30);

        GameObject* rifle = GameObject::Create("Rifle");
        rifle->SetActive(false);
        rifle->transform()->SetPosition({0, 1, 0.05f});
        rifle->AddComponent<engine::BoxCollider>()->size = {0.05f, 0.05f, 0.5f};
        scope = rifle->AddComponent<WeaponScope>();
        GameObject* lens = GameObject::Create("ScopeCamera");
        lens->transform()->SetParent(rifle->transform(), false);
        scope->scopeCamera = lens->AddComponent<Camera>();
        item = rifle->AddComponent<Grabbable>();
        item->GrabPhysics = GrabPhysics::None;
        rifle->SetActive(true);
        Frames(1);
    }

    Camera* mainCamera = nullptr;
    Grabber* hand = nullptr;
    WeaponScope* scope = nullptr;
    Grabbable* item = nullptr;
};

TEST_F(WeaponScopeTest, TheScopeRendersWhileHeldOrInAHolderAndThePlayersViewGoesOffOnlyWhileFarFromIt) {
    EXPECT_FALSE(scope->scopeCamera->enabled());
    hand->GrabGrabbable(item);
    EXPECT_TRUE(scope->scopeCamera->enabled());
    hand->TryRelease();
    EXPECT_FALSE(scope->scopeCamera->enabled());

    // Put into a holder 15 m away: the player's camera goes off until the two are close again.
    item->transform()->SetPosition({0, 1, 15});
    scope->OnSnapZoneEnter();
    Frames(1);
    EXPECT_TRUE(scope->scopeCamera->enabled());
    EXPECT_FALSE(mainCamera->enabled());
    item->transform()->SetPosition({0, 1, 9});
    Frames(1);
    EXPECT_TRUE(mainCamera->enabled());
    scope->OnSnapZoneExit();
    EXPECT_FALSE(scope->scopeCamera->enabled());
}

TEST_F(WeaponScopeTest, ThePlayersViewComesBackWhenTheScopeGoesOffOrAway) {
    item->transform()->SetPosition({0, 1, 15});
    scope->OnSnapZoneEnter();
    Frames(1);
    ASSERT_FALSE(mainCamera->enabled());
    // Taken out of the holder while still far: no scope view, so the player's view returns.
    scope->OnSnapZoneExit();
    Frames(1);
    EXPECT_TRUE(mainCamera->enabled());

    scope->OnSnapZoneEnter();
    Frames(1);
    ASSERT_FALSE(mainCamera->enabled());
    scope->SetEnabled(false);
    EXPECT_TRUE(mainCamera->enabled());
}

}  // namespace
}  // namespace Tovek
