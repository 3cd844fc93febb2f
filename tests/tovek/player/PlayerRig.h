#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/WorldFixture.h"
#include "tovek/input/InputBridge.h"
#include "tovek/player/PlayerRotation.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/player/SmoothLocomotion.h"
#include "tovek/player/TovekPlayerController.h"

namespace Tovek::testing {

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A world with a floor whose top is at y = 0 (layer 0), an input bridge, and helpers to build the
/// player rig: the rig object (layer 8) with CameraRig / TrackingSpace / CenterEyeAnchor inside it.
class PlayerWorld : public engine::testing::WorldFixture {
protected:
    static constexpr int cPlayerLayer = 8;
    static constexpr float cDt = 0.02f;

    void SetUp() override { Populate(); }

    /// A new world for the next row of a table.
    void FreshWorld() {
        world.reset();
        world = std::make_unique<engine::World>();
        Populate();
    }

    void Populate() {
        SmoothLocomotion::OnBeforeMove.ResetForTests();
        SmoothLocomotion::OnAfterMove.ResetForTests();
        PlayerTeleport::OnBeforeTeleportFade.ResetForTests();
        InputBridge::OnInputsUpdated.ResetForTests();
        InputBridge::OnControllerFound.ResetForTests();
        engine::Physics::SetGravity(engine::Vector3(0.0f, -9.81f, 0.0f));
        bridge = engine::GameObject::Create("InputBridge")->AddComponent<InputBridge>();
        // One physics step per 0.02 s frame, whatever refresh rate the simulated display reports.
        bridge->CheckFixedDeltaTime = false;
    }

    engine::GameObject* MakeFloor(float size = 20.0f) {
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<engine::BoxCollider>()->size = engine::Vector3(size, 1.0f, size);
        return floor;
    }

    engine::GameObject* MakeBox(engine::Vector3 position, engine::Vector3 size) {
        engine::GameObject* box = engine::GameObject::Create("Box");
        box->transform()->SetPosition(position);
        box->AddComponent<engine::BoxCollider>()->size = size;
        return box;
    }

    /// The rig object at `position` with its hierarchy and a TovekPlayerController; the caller adds
    /// the body. The headset starts `eyeHeight` above the camera rig.
    template <class Rig = TovekPlayerController>
    Rig* MakeRig(engine::Vector3 position, float eyeHeight = 1.6f) {
        engine::GameObject* player = engine::GameObject::Create("Player");
        player->SetLayer(cPlayerLayer);
        player->transform()->SetPosition(position);
        cameraRig = engine::GameObject::Create("CameraRig")->transform();
        cameraRig->SetParent(player->transform(), false);
        trackingSpace = engine::GameObject::Create("TrackingSpace")->transform();
        trackingSpace->SetParent(cameraRig, false);
        eye = engine::GameObject::Create("CenterEyeAnchor")->transform();
        eye->SetParent(trackingSpace, false);
        eye->SetLocalPosition(engine::Vector3(0.0f, eyeHeight, 0.0f));
        Rig* made = player->AddComponent<Rig>();
        made->CameraRig = cameraRig;
        made->TrackingSpace = trackingSpace;
        made->CenterEyeAnchor = eye;
        made->GroundedLayers = 1 << 0;
        rig = made;
        return made;
    }

    /// A character controller as the automatic set-up builds it: its bottom is 1 m below the
    /// transform, so a body standing on the floor has its transform at y = 1 + skin.
    engine::CharacterController* AddController(engine::GameObject* object) {
        auto* controller = object->AddComponent<engine::CharacterController>();
        controller->skinWidth = 0.001f;
        controller->center = engine::Vector3(0.0f, -0.25f, 0.0f);
        controller->radius = 0.1f;
        controller->height = 1.5f;
        return controller;
    }

    void RecordMoveEvents() {
        SmoothLocomotion::OnBeforeMove.Subscribe(nullptr, [this] { moves.Add("before"); });
        SmoothLocomotion::OnAfterMove.Subscribe(nullptr, [this] { moves.Add("after"); });
    }

    static void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
        testing::ExpectNear(actual, expected, tolerance);
    }

    engine::LogCapture log;
    InputBridge* bridge = nullptr;
    TovekPlayerController* rig = nullptr;
    engine::Transform* cameraRig = nullptr;
    engine::Transform* trackingSpace = nullptr;
    engine::Transform* eye = nullptr;
    engine::testing::CallRecorder moves;
};

}  // namespace Tovek::testing
