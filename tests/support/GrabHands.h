#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"

// Hands and hold rates shared by the tests and the benchmarks (no test framework in here).
namespace Tovek::testing {

/// The headset rate the hold gains are tuned to: at 50 Hz the angular follow overshoots by more
/// than the error it corrects, so holds are stepped at 72 Hz, one physics step per frame.
inline constexpr float cHoldStep = 1.0f / 72.0f;

/// A hand as scenes build it: a kinematic body, a trigger sphere of `reach` metres, the detector and
/// then the grabber, which reads the detector's closest items in the same frame.
inline Grabber* MakeGrabHand(const char* name, ControllerHand side, const engine::Vector3& position,
                             float reach) {
    engine::GameObject* hand = engine::GameObject::Create(name);
    hand->transform()->SetPosition(position);
    hand->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* trigger = hand->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = reach;
    hand->AddComponent<GrabbablesInTrigger>();
    auto* grabber = hand->AddComponent<Grabber>();
    grabber->HandSide = side;
    return grabber;
}

}  // namespace Tovek::testing
