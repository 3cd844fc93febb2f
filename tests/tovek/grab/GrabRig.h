#pragma once

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/GrabHands.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/XrRig.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/VelocityTracker.h"
#include "tovek/input/InputBridge.h"

namespace Tovek::testing {

inline constexpr float cStep = 0.02f;

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A real world with the simulated controllers driving an InputBridge, and hands as scenes build
/// them: a kinematic body, a 10 cm trigger sphere, the detector and the grabber.
class GrabRig : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        engine::Time::SetFixedDeltaTime(cStep);
        InputBridge::OnInputsUpdated.ResetForTests();
        xr.ConnectAll();
        // One physics step per frame: the bridge would otherwise match the step to the display.
        InputBridge::Instance()->CheckFixedDeltaTime = false;
        world->Step(cStep);
    }

    Grabber* MakeHand(ControllerHand side, const engine::Vector3& position) {
        return MakeGrabHand(side == ControllerHand::Right ? "RightHand" : "LeftHand", side, position, 0.1f);
    }

    /// A 10 cm dynamic box; gravity off so it stays where it is put unless a test says otherwise.
    Grabbable* MakeBox(const char* name, const engine::Vector3& position, bool gravity = false) {
        engine::GameObject* box = engine::GameObject::Create(name);
        box->transform()->SetPosition(position);
        box->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
        box->AddComponent<engine::Rigidbody>()->useGravity = gravity;
        return box->AddComponent<Grabbable>();
    }

    void SetGrip(ControllerHand hand, float value) {
        xr.sim.SetFeature(hand == ControllerHand::Left ? xr.left : xr.right, engine::CommonUsages::grip,
                          value);
    }
    void SetTrigger(ControllerHand hand, float value) {
        xr.sim.SetFeature(hand == ControllerHand::Left ? xr.left : xr.right, engine::CommonUsages::trigger,
                          value);
    }

    void Frames(int count) { StepFrames(count, cStep); }

    engine::testing::XrRig xr{*world};
    engine::LogCapture log;
};

/// The grab rig stepped at the hold rate, one physics step per frame.
class HoldRig : public GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        engine::Time::SetFixedDeltaTime(cHoldStep);
    }

    void Steps(int count) { StepFrames(count, cHoldStep); }

    /// Moves the hand by `by` in even parts over `frames` frames.
    void MoveHand(Grabber* hand, const engine::Vector3& by, int frames) {
        for (int i = 0; i < frames; ++i) {
            hand->transform()->SetPosition(hand->transform()->position() + by / static_cast<float>(frames));
            Steps(1);
        }
    }
};

}  // namespace Tovek::testing
