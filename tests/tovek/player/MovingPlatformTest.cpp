#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "tests/tovek/player/PlayerRig.h"
#include "tovek/player/MoveToWaypoint.h"
#include "tovek/player/MovingPlatform.h"
#include "tovek/player/PlayerMovingPlatformSupport.h"
#include "tovek/player/SmoothLocomotion.h"
#include "tovek/player/Waypoint.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float cPlatformTop = 0.1f;

class MovingPlatformTest : public testing::PlayerWorld {
protected:
    /// A 4 x 0.2 x 4 m platform centred at `position` (its top 0.1 m above it).
    MovingPlatform* MakePlatform(Vector3 position, MovingPlatformMethod method) {
        GameObject* object = GameObject::Create("Platform");
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->size = Vector3(4.0f, 0.2f, 4.0f);
        auto* platform = object->AddComponent<MovingPlatform>();
        platform->MovementMethod = method;
        return platform;
    }

    /// A character-controller player whose bottom is `height` above y = `floor`.
    engine::CharacterController* MakePlayer(Vector3 at, float height) {
        GameObject* player = GameObject::Create("Player");
        player->SetLayer(cPlayerLayer);
        auto* controller = player->AddComponent<engine::CharacterController>();
        controller->center = Vector3::zero;
        controller->height = 1.0f;
        controller->radius = 0.2f;
        controller->skinWidth = 0.001f;
        player->transform()->SetPosition(at + Vector3(0.0f, 0.5f + controller->skinWidth + height, 0.0f));
        player->AddComponent<SmoothLocomotion>();
        support = player->AddComponent<PlayerMovingPlatformSupport>();
        support->GroundedLayers = 1 << 0;
        return controller;
    }

    Waypoint* MakeWaypoint(Vector3 position) {
        GameObject* object = GameObject::Create("Waypoint");
        object->transform()->SetPosition(position);
        return object->AddComponent<Waypoint>();
    }

    PlayerMovingPlatformSupport* support = nullptr;
};

TEST_F(MovingPlatformTest, CarriesTheBodyByTheDeltaOnlyBelowOneCentimetre) {
    struct Row {
        float height;
        Vector3 moved;
        int moveEvents;
    };
    const Row rows[] = {
        {.height = 0.009f, .moved = Vector3(0.0f, 0.0f, 0.05f), .moveEvents = 1},
        {.height = 0.01f, .moved = Vector3::zero, .moveEvents = 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.height);
        FreshWorld();
        MovingPlatform* platform = MakePlatform(Vector3::zero, MovingPlatformMethod::PositionDifference);
        engine::CharacterController* controller = MakePlayer(Vector3(0.0f, cPlatformTop, 0.0f), row.height);
        StepFrames(2);
        // A platform whose own update is off keeps the delta the test gives it.
        platform->SetEnabled(false);
        platform->PositionDelta = Vector3(0.0f, 0.0f, 0.05f);
        moves.Clear();
        RecordMoveEvents();
        const Vector3 before = controller->transform()->position();
        StepFrames(1);
        ExpectNear(controller->transform()->position() - before, row.moved, 1e-5f);
        EXPECT_EQ(moves.Count("before"), row.moveEvents);
        EXPECT_EQ(moves.Count("after"), row.moveEvents);
    }
}

TEST_F(MovingPlatformTest, APlatformAwayFromTheOriginDoesNotThrowItsRiderAtStart) {
    MakePlatform(Vector3(5.0f, 0.0f, 5.0f), MovingPlatformMethod::PositionDifference);
    engine::CharacterController* controller = MakePlayer(Vector3(5.0f, cPlatformTop, 5.0f), 0.0f);
    const Vector3 start = controller->transform()->position();
    StepFrames(5);
    EXPECT_TRUE(support->CurrentPlatform);
    ExpectNear(controller->transform()->position(), start, 1e-4f);
}

TEST_F(MovingPlatformTest, NothingBelowReadsNineNineNineNine) {
    MakePlayer(Vector3(0.0f, 50.0f, 0.0f), 0.0f);
    StepFrames(2);
    EXPECT_EQ(support->DistanceFromGround, 9999.0f);
    EXPECT_FALSE(support->CurrentPlatform);
}

TEST_F(MovingPlatformTest, AFullLoopBringsTheRiderBackWhereItStarted) {
    for (MovingPlatformMethod method :
         {MovingPlatformMethod::PositionDifference, MovingPlatformMethod::ParentToPlatform}) {
        SCOPED_TRACE(static_cast<int>(method));
        FreshWorld();
        // A square loop of 2 m sides, driven once per frame and once per step at 3 m/s: steps of 0.06 m
        // would jump the 2 cm arrival window if they were not cut at the waypoint.
        Waypoint* a = MakeWaypoint(Vector3(0.0f, 0.0f, 0.0f));
        Waypoint* b = MakeWaypoint(Vector3(2.0f, 0.0f, 0.0f));
        Waypoint* c = MakeWaypoint(Vector3(2.0f, 0.0f, 2.0f));
        Waypoint* d = MakeWaypoint(Vector3(0.0f, 0.0f, 2.0f));
        a->Destination = b;
        b->Destination = c;
        c->Destination = d;
        d->Destination = a;
        MovingPlatform* platform = MakePlatform(Vector3::zero, method);
        platform->gameObject()->AddComponent<engine::Rigidbody>();
        auto* mover = platform->gameObject()->AddComponent<MoveToWaypoint>();
        mover->Destination = b;
        mover->MovementSpeed = 1.5f;
        mover->StartDelay = 0.5f;
        engine::CharacterController* controller = MakePlayer(Vector3(0.5f, cPlatformTop, 0.5f), 0.0f);
        StepFrames(2);
        const Vector3 start = controller->transform()->position();

        bool leftStart = false;
        int frames = 0;
        while (frames < 2000 && !(leftStart && mover->Destination.Get() == b)) {
            StepFrames(1);
            ++frames;
            leftStart = leftStart || mover->Destination.Get() == c;
        }
        ASSERT_LT(frames, 2000) << "the platform never came back to its start";
        // Resting at the start for its delay; the rider's last carry comes a frame after the platform's move.
        StepFrames(5);
        ExpectNear(platform->transform()->position(), Vector3::zero, 1e-4f);
        ExpectNear(controller->transform()->position(), start, 0.001f);
    }
}

TEST_F(MovingPlatformTest, ParentingFollowsThePlatformAndIsUndoneOnLeaving) {
    MovingPlatform* platform = MakePlatform(Vector3::zero, MovingPlatformMethod::ParentToPlatform);
    engine::CharacterController* controller = MakePlayer(Vector3(0.0f, cPlatformTop, 0.0f), 0.0f);
    StepFrames(2);
    EXPECT_EQ(controller->transform()->parent(), platform->transform());
    EXPECT_EQ(support->CurrentPlatform.Get(), platform);

    // Lifted clear of the platform, the body goes back under its start parent.
    controller->transform()->SetPosition(controller->transform()->position() + Vector3(0.0f, 0.5f, 0.0f));
    StepFrames(2);
    EXPECT_EQ(controller->transform()->parent(), nullptr);
    EXPECT_FALSE(support->CurrentPlatform);
}

TEST_F(MovingPlatformTest, AWaypointChainWaitsItsDelayAtStartAndAtEachArrival) {
    Waypoint* a = MakeWaypoint(Vector3(0.0f, 0.0f, 0.0f));
    Waypoint* b = MakeWaypoint(Vector3(0.0f, 0.0f, 0.2f));
    a->Destination = b;
    b->Destination = a;
    GameObject* object = GameObject::Create("Mover");
    object->AddComponent<engine::BoxCollider>();
    object->AddComponent<engine::Rigidbody>();
    auto* mover = object->AddComponent<MoveToWaypoint>();
    mover->Destination = b;
    mover->StartDelay = 1.0f;
    mover->MoveInFixedUpdate = false;

    // Frames of 1/64 s sum to exactly one second.
    constexpr float dt = 1.0f / 64.0f;
    engine::Time::SetFixedDeltaTime(dt);
    StepFrames(63, dt);
    EXPECT_EQ(object->transform()->position().z, 0.0f);
    StepFrames(2, dt);  // the 64th frame's move shows once the step has run
    EXPECT_GT(object->transform()->position().z, 0.0f);

    int travel = 0;
    while (mover->Destination.Get() != a && travel < 100) {
        StepFrames(1, dt);
        ++travel;
    }
    // Arrival is declared within 2 cm, before the last kinematic move has shown.
    StepFrames(1, dt);
    const float atB = object->transform()->position().z;
    EXPECT_NEAR(atB, 0.2f, 1e-5f);
    EXPECT_FALSE(mover->ReachedDestination);  // a closed chain goes on

    int pause = 0;
    while (object->transform()->position().z == atB && pause < 100) {
        StepFrames(1, dt);
        ++pause;
    }
    // 64 frames counted from the arrival, and one more for the kinematic move to show at its step.
    EXPECT_EQ(pause, 64);
}

}  // namespace
}  // namespace Tovek
