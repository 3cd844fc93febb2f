/*
 * Builds a complete player in a test world and drives its teleport through simulated controller
 * input. BuildPlayer creates the objects, wires them into the teleport, subscribes to its events
 * and steps a few frames. Tests then steer the sticks, step frames and read the recorded event
 * names next to the body's position. Rebuild repeats the setup in a new world, so one test can run
 * a table of cases.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/XrRig.h"
#include "tests/tovek/player/PlayerRig.h"
#include "tovek/core/ScreenFader.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/player/PlayerGravity.h"
#include "tovek/player/PlayerRotation.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/player/TeleportDestination.h"

namespace Tovek::testing {

/// A standing player with a headset and both controllers, gravity, a screen fader on the eye and a
/// teleport aimed by the left stick from a fixed aim object 1.5 m above the floor looking along +z.
/// The marker carries the landing reference 1 m above it, so a landing puts the body's bottom on
/// the marker.
class TeleportWorld : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        BuildPlayer();
    }

    // The XrRig is tied to the world it was made for and BuildPlayer creates one only when none
    // exists, so it has to be replaced here, after FreshWorld and before BuildPlayer.
    void Rebuild() {
        FreshWorld();
        xr = std::make_unique<engine::testing::XrRig>(*world);
        BuildPlayer();
    }

    void BuildPlayer() {
        // These events are static and outlive a world. Without the resets, handlers subscribed by
        // an earlier setup would still run, recording events twice or using a fixture that is
        // gone.
        PlayerTeleport::OnBeforeTeleportFade.ResetForTests();
        PlayerTeleport::OnBeforeTeleport.ResetForTests();
        PlayerTeleport::OnAfterTeleport.ResetForTests();
        PlayerRotation::OnBeforeRotate.ResetForTests();
        PlayerRotation::OnAfterRotate.ResetForTests();
        events.Clear();
        if (!xr) {
            xr = std::make_unique<engine::testing::XrRig>(*world);
        }
        xr->ConnectAll();
        MakeFloor(40.0f);
        MakeRig(engine::Vector3(0.0f, 1.001f, 0.0f));
        controller = AddController(rig->gameObject());
        locomotion = rig->gameObject()->AddComponent<SmoothLocomotion>();
        // The left stick aims the teleport, so it must not walk the body at the same time.
        locomotion->AllowInput = false;
        rig->gameObject()->AddComponent<PlayerGravity>();

        eye->gameObject()->SetTag("MainCamera");
        eye->gameObject()->AddComponent<engine::Camera>();
        fader = eye->gameObject()->AddComponent<ScreenFader>();
        fader->FadeOnSceneLoaded = false;

        aim = engine::GameObject::Create("Aim")->transform();
        aim->SetPosition(engine::Vector3(0.0f, 1.5f, 0.0f));
        marker = engine::GameObject::Create("Marker");
        landing = engine::GameObject::Create("Landing")->transform();
        landing->SetParent(marker->transform(), false);
        // With the marker on a step at y 0.3 the landing reference sits at y 1.3.
        landing->SetLocalPosition(engine::Vector3(0.0f, 1.0f, 0.0f));
        line = engine::GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
        line->startWidth = 0.02f;

        teleport = rig->gameObject()->AddComponent<PlayerTeleport>();
        teleport->TeleportLine = line;
        teleport->TeleportBeginTransform = aim;
        teleport->TeleportDestination = landing;
        teleport->TeleportMarker = marker;
        // Layer masks hold one bit per layer, so 1 stands for layer 0 alone. Tests that use layer
        // 3 add 1 << 3.
        teleport->CollisionLayers = 1;
        teleport->ValidLayers = 1;
        // Subscribed before the settling frames, so a teleport that started by itself would show
        // up in `events`.
        RecordTeleportEvents();
        StepFrames(3);
    }

    void RecordTeleportEvents() {
        PlayerTeleport::OnBeforeTeleportFade.Subscribe(nullptr, [this] { events.Add("fade"); });
        PlayerTeleport::OnBeforeTeleport.Subscribe(nullptr, [this] {
            events.Add("before");
            fadeAtMove = fader->fadeLevel();
        });
        PlayerTeleport::OnAfterTeleport.Subscribe(nullptr, [this] { events.Add("after"); });
    }

    void LeftStick(engine::Vector2 value) {
        xr->sim.SetFeature(xr->left, engine::CommonUsages::primary2DAxis, value);
    }
    void RightStick(engine::Vector2 value) {
        xr->sim.SetFeature(xr->right, engine::CommonUsages::primary2DAxis, value);
    }

    /// Points the aim `pitch` degrees below the horizon, holds the stick forward for a few frames
    /// and lets it go; returns the marker's position at the release.
    engine::Vector3 AimAndRelease(float pitch = 0.0f, engine::Vector2 stick = {0.0f, 1.0f}) {
        aim->SetRotation(engine::Quaternion::Euler(pitch, 0.0f, 0.0f));
        LeftStick(stick);
        StepFrames(3);
        // Read while the stick is still held, because the release ends the aim and hides the
        // marker.
        const engine::Vector3 at = marker->transform()->position();
        LeftStick(engine::Vector2());
        // The teleport sees the release in this frame. With the default delay only "fade" is
        // recorded by then, and the move follows in later frames.
        StepFrames(1);
        return at;
    }

    /// The body's bottom in world y.
    float BodyBottom() const {
        // For example, position y 1, center y 0 and height 2 give 0. No scale enters the sum, so
        // it holds for an unscaled body.
        return controller->transform()->position().y + controller->center.y - controller->height * 0.5f;
    }

    /// A grabber in the right hand holding a small box; returns the box.
    Grabbable* HoldBoxInRightHand() {
        engine::GameObject* hand = engine::GameObject::Create("RightHand");
        hand->transform()->SetParent(trackingSpace, false);
        hand->transform()->SetLocalPosition(engine::Vector3(0.3f, 1.2f, 0.3f));
        hand->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* reach = hand->AddComponent<engine::SphereCollider>();
        reach->isTrigger = true;
        reach->radius = 0.1f;
        hand->AddComponent<GrabbablesInTrigger>();
        grabber = hand->AddComponent<Grabber>();
        grabber->HandSide = ControllerHand::Right;
        StepFrames(1);
        engine::GameObject* item = engine::GameObject::Create("Held Box");
        // The box centre lies 0.05 m from the hand, inside the 0.1 m reach.
        item->transform()->SetPosition(hand->transform()->position() + engine::Vector3(0.0f, 0.0f, 0.05f));
        item->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.1f, 0.1f, 0.1f);
        item->AddComponent<engine::Rigidbody>();
        auto* box = item->AddComponent<Grabbable>();
        StepFrames(3);
        // The grip closes after the box has spent three frames within reach. Callers check
        // BeingHeld themselves.
        xr->sim.SetFeature(xr->right, engine::CommonUsages::grip, 1.0f);
        StepFrames(2);
        return box;
    }

    // Owned here, while the raw pointers below belong to the world and go stale when it is
    // replaced, until BuildPlayer sets them again. `grabber` is set by HoldBoxInRightHand alone.
    std::unique_ptr<engine::testing::XrRig> xr;
    engine::CharacterController* controller = nullptr;
    SmoothLocomotion* locomotion = nullptr;
    ScreenFader* fader = nullptr;
    engine::Transform* aim = nullptr;
    engine::GameObject* marker = nullptr;
    engine::Transform* landing = nullptr;
    engine::LineRenderer* line = nullptr;
    PlayerTeleport* teleport = nullptr;
    Grabber* grabber = nullptr;
    engine::testing::CallRecorder events;
    // Lies outside the fade range until a move has been recorded.
    float fadeAtMove = -1.0f;
};

}  // namespace Tovek::testing
