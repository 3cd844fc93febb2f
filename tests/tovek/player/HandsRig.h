#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/XrRig.h"
#include "tests/tovek/player/PlayerRig.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/player/PlayerClimbing.h"
#include "tovek/player/PlayerGravity.h"
#include "tovek/player/SmoothLocomotion.h"

namespace Tovek::testing {

/// A hand as scenes build one: a kinematic body, a 5 cm trigger sphere, the detector and the grabber,
/// at `local` under `parent`.
inline Grabber* MakeGrabbingHand(ControllerHand side, engine::Transform* parent, engine::Vector3 local) {
    engine::GameObject* hand =
        engine::GameObject::Create(side == ControllerHand::Left ? "LeftHand" : "RightHand");
    hand->transform()->SetParent(parent, false);
    hand->transform()->SetLocalPosition(local);
    hand->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* reach = hand->AddComponent<engine::SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 0.05f;
    hand->AddComponent<GrabbablesInTrigger>();
    auto* grabber = hand->AddComponent<Grabber>();
    grabber->HandSide = side;
    return grabber;
}

/// A player rig tagged "Player" on a floor, with a character controller, locomotion, gravity and
/// climbing, and two grabbing hands in the tracking space whose grips and triggers come from the
/// simulated controllers. Tests move the hands by their local positions.
class HandsRig : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        xr.ConnectAll();
        MakeFloor();
        MakeRig(engine::Vector3(0.0f, 1.001f, 0.0f), 1.6f);
        player = rig->gameObject();
        player->SetTag("Player");
        controller = AddController(player);
        locomotion = player->AddComponent<SmoothLocomotion>();
        gravity = player->AddComponent<PlayerGravity>();
        climbing = player->AddComponent<PlayerClimbing>();
        left = MakeHand(ControllerHand::Left, engine::Vector3(-0.2f, 1.3f, 0.3f));
        right = MakeHand(ControllerHand::Right, engine::Vector3(0.2f, 1.3f, 0.3f));
        climbing->LeftControllerTransform = left->transform();
        climbing->RightControllerTransform = right->transform();
        StepFrames(2);  // the rig puts the camera rig, and so the hands, at the body's floor
    }

    Grabber* MakeHand(ControllerHand side, engine::Vector3 local) {
        return MakeGrabbingHand(side, trackingSpace, local);
    }

    void Grip(ControllerHand hand, float value) { SetFeature(hand, engine::CommonUsages::grip, value); }
    void Trigger(ControllerHand hand, float value) { SetFeature(hand, engine::CommonUsages::trigger, value); }

    template <class Usage, class Value>
    void SetFeature(ControllerHand hand, const Usage& usage, Value value) {
        xr.sim.SetFeature(hand == ControllerHand::Left ? xr.left : xr.right, usage, value);
    }

    void MoveHand(Grabber* hand, engine::Vector3 by) {
        engine::Transform* t = hand->transform();
        t->SetLocalPosition(t->localPosition() + by);
    }

    float BodyY() const { return player->transform()->position().y; }

    engine::testing::XrRig xr{*world};
    engine::GameObject* player = nullptr;
    engine::CharacterController* controller = nullptr;
    SmoothLocomotion* locomotion = nullptr;
    PlayerGravity* gravity = nullptr;
    PlayerClimbing* climbing = nullptr;
    Grabber* left = nullptr;
    Grabber* right = nullptr;
};

}  // namespace Tovek::testing
