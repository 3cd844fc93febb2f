#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsScene.h"

namespace engine {
namespace {

class RigidbodyTest : public testing::PhysicsScene {};

TEST_F(RigidbodyTest, DroppedBoxComesToRestOnTheFloorAtItsHalfHeight) {
    Floor(0.0f);
    GameObject* box = Box("box", {0.0f, 2.0f, 0.0f}, {1.0f, 0.5f, 1.0f});
    Step(150);
    EXPECT_NEAR(box->transform()->position().y, 0.25f, 0.01f);
    EXPECT_LT(box->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
}

TEST_F(RigidbodyTest, DragFollowsTheEngineLawEachStep) {
    // v <- (v + g dt) * max(0, 1 - c dt), from rest, g = -9.81, dt = 0.02.
    struct Case {
        float drag;
        int steps;
        float expected;
    };
    const Case cases[] = {
        {.drag = 0.0f, .steps = 1, .expected = -0.1962f},
        {.drag = 1.0f, .steps = 1, .expected = -0.192276f},  // -0.1962 * 0.98
        {.drag = 5.0f, .steps = 2, .expected = -0.335502f},  // v1 = -0.17658; v2 = (v1 - 0.1962) * 0.9
        {.drag = 60.0f, .steps = 3, .expected = 0.0f},       // 1 - 60 * 0.02 < 0: stopped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        GameObject* ball = Ball("ball", {0.0f, 100.0f, 0.0f});
        auto* body = ball->GetComponent<Rigidbody>();
        body->drag = c.drag;
        Step(c.steps);
        EXPECT_NEAR(body->velocity().y, c.expected, 1e-4f);
        DestroyImmediate(ball);
    }
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAtTheNextStep) {
    struct Case {
        ForceMode mode;
        float expected;  // vx after one step, mass 2, value 10, dt 0.02
    };
    const Case cases[] = {
        {.mode = ForceMode::Force, .expected = 0.1f},
        {.mode = ForceMode::Impulse, .expected = 5.0f},
        {.mode = ForceMode::VelocityChange, .expected = 10.0f},
        {.mode = ForceMode::Acceleration, .expected = 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* ball = Ball("ball", {0.0f, 100.0f, 0.0f});
        auto* body = ball->GetComponent<Rigidbody>();
        body->mass = 2.0f;
        body->useGravity = false;
        body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
        EXPECT_EQ(body->velocity().x, 0.0f);
        Step();
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-5f);
        Step();
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-5f) << "a force acts once";
        DestroyImmediate(ball);
    }
}

TEST_F(RigidbodyTest, VelocityWriteIsReadBackAndMovesTheBody) {
    GameObject* ball = Ball("ball", {0.0f, 10.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({2.0f, 0.0f, 0.0f});
    EXPECT_EQ(body->velocity(), Vector3(2.0f, 0.0f, 0.0f));
    Step(10);
    EXPECT_NEAR(ball->transform()->position().x, 0.4f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyReadsZeroVelocityAndIgnoresWrites) {
    GameObject* box = Box("box", {0.0f, 10.0f, 0.0f});
    auto* body = box->GetComponent<Rigidbody>();
    body->isKinematic = true;
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    body->AddForce({100.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    Step(5);
    EXPECT_EQ(body->velocity(), Vector3::zero);
    EXPECT_EQ(box->transform()->position(), Vector3(0.0f, 10.0f, 0.0f));
}

TEST_F(RigidbodyTest, KinematicMovePositionIsReachedAtTheStepAndReportsTheOldPoseBefore) {
    GameObject* box = Box("box", {0.0f, 5.0f, 0.0f});
    auto* body = box->GetComponent<Rigidbody>();
    body->isKinematic = true;
    Step();
    body->MovePosition({3.0f, 5.0f, 0.0f});
    body->MovePosition({1.0f, 5.0f, 0.0f});  // the last call wins
    EXPECT_EQ(body->position(), Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(box->transform()->position(), Vector3(0.0f, 5.0f, 0.0f));
    Step();
    EXPECT_EQ(box->transform()->position(), Vector3(1.0f, 5.0f, 0.0f));
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesADynamicBody) {
    Floor(0.0f);
    GameObject* pusher = Box("pusher", {-1.5f, 0.5f, 0.0f});
    auto* kinematic = pusher->GetComponent<Rigidbody>();
    kinematic->isKinematic = true;
    GameObject* crate = Box("crate", {0.0f, 0.5f, 0.0f});
    Step(10);
    for (int i = 0; i < 50; ++i) {
        kinematic->MovePosition(pusher->transform()->position() + Vector3(0.04f, 0.0f, 0.0f));
        Step();
    }
    // The pusher travelled 2 m to x = 0.5; the crate stays ahead of it.
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-4f);
    EXPECT_GT(crate->transform()->position().x, 1.3f);
}

TEST_F(RigidbodyTest, DynamicMovePositionPlacesTheBodyKeepingItsVelocity) {
    GameObject* ball = Ball("ball", {0.0f, 10.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    body->MovePosition({5.0f, 10.0f, 0.0f});
    Step();
    EXPECT_NEAR(ball->transform()->position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, AngularVelocityIsCappedAfterEachStep) {
    GameObject* ball = Ball("ball", {0.0f, 10.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->angularDrag = 0.0f;
    EXPECT_EQ(body->maxAngularVelocity, 7.0f);
    body->SetAngularVelocity({0.0f, 50.0f, 0.0f});
    Step();
    EXPECT_NEAR(body->angularVelocity().magnitude(), 7.0f, 1e-4f);
    body->maxAngularVelocity = 25.0f;
    body->SetAngularVelocity({0.0f, 50.0f, 0.0f});
    Step();
    EXPECT_NEAR(body->angularVelocity().magnitude(), 25.0f, 1e-3f);
}

TEST_F(RigidbodyTest, FrozenAxesTakeNoMotionFromPhysics) {
    GameObject* ball = Ball("ball", {0.0f, 10.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    body->SetAngularVelocity({0.0f, 3.0f, 0.0f});
    Step(10);
    EXPECT_NEAR(ball->transform()->position().y, 10.0f, 1e-5f);
    EXPECT_NEAR(ball->transform()->position().x, 0.2f, 1e-4f);
    EXPECT_TRUE(ball->transform()->rotation() == Quaternion::identity);
}

TEST_F(RigidbodyTest, CentreOfMassFollowsTheCollidersAndCanBeSet) {
    GameObject* object = GameObject::Create("body");
    object->AddComponent<BoxCollider>()->center = {0.0f, 1.0f, 0.0f};
    auto* body = object->AddComponent<Rigidbody>();
    body->useGravity = false;
    Step();
    EXPECT_EQ(body->centerOfMass(), Vector3(0.0f, 1.0f, 0.0f));
    // A unit box of 1 kg: I = m (1 + 1) / 12 about each axis.
    EXPECT_NEAR(body->inertiaTensor().x, 1.0f / 6.0f, 1e-4f);
    body->SetCenterOfMass({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(body->centerOfMass(), Vector3::zero);
    EXPECT_EQ(body->worldCenterOfMass(), Vector3::zero);
}

TEST_F(RigidbodyTest, ForceAtPositionAddsTheMatchingSpin) {
    GameObject* object = Box("box", {0.0f, 10.0f, 0.0f});
    auto* body = object->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->angularDrag = 0.0f;
    Step();
    // J = 1 N s along +Z at 0.5 m along +X: dw = I^-1 (r x J) = 6 * (0, -0.5, 0).
    body->AddForceAtPosition({0.0f, 0.0f, 1.0f}, {0.5f, 10.0f, 0.0f}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f);
    EXPECT_NEAR(body->angularVelocity().y, -3.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ExplosionForceFallsOffWithDistance) {
    struct Case {
        float radius;
        float expected;  // vx after an impulse of 10 from 1 m away, mass 1
    };
    const Case cases[] = {{.radius = 0.0f, .expected = 10.0f},
                          {.radius = 4.0f, .expected = 7.5f},
                          {.radius = 0.5f, .expected = 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        GameObject* ball = Ball("ball", {1.0f, 10.0f, 0.0f});
        auto* body = ball->GetComponent<Rigidbody>();
        body->useGravity = false;
        body->AddExplosionForce(10.0f, {0.0f, 10.0f, 0.0f}, c.radius, 0.0f, ForceMode::Impulse);
        Step();
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
        DestroyImmediate(ball);
    }
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    GameObject* ball = Ball("ball", {0.0f, 10.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    Step(5);
    EXPECT_EQ(ball->transform()->position().y, 10.0f);
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    Step();
    EXPECT_LT(ball->transform()->position().y, 10.0f);
}

TEST_F(RigidbodyTest, ABodyLongAsleepWakesToEveryChangeAndMovesAtTheNextStep) {
    // Asleep for several steps, the body is past the steps' passes; each change must bring it back.
    struct Case {
        const char* name;
        void (*change)(Rigidbody&);
        bool (*moved)(const Transform&);
    };
    const auto sideways = [](const Transform& t) { return t.position().x > 0.01f; };
    const auto turned = [](const Transform& t) {
        return Quaternion::Angle(t.rotation(), Quaternion::identity) > 0.1f;
    };
    const Case cases[] = {
        {"velocity",
         [](Rigidbody& b) {
             b.SetVelocity({1.0f, 0.0f, 0.0f});
         },
         sideways},
        {"force",
         [](Rigidbody& b) {
             b.AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
         },
         sideways},
        {"move",
         [](Rigidbody& b) {
             b.MovePosition({1.0f, 10.0f, 0.0f});
         },
         sideways},
        {"spin",
         [](Rigidbody& b) {
             b.SetAngularVelocity({0.0f, 10.0f, 0.0f});
         },
         turned},
        {"torque",
         [](Rigidbody& b) {
             b.AddTorque({0.0f, 10.0f, 0.0f}, ForceMode::VelocityChange);
         },
         turned},
        {"turn", [](Rigidbody& b) { b.MoveRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f)); }, turned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* box = Box("box", {0.0f, 10.0f, 0.0f});
        auto* body = box->GetComponent<Rigidbody>();
        body->useGravity = false;
        Step();
        body->Sleep();
        Step(4);
        ASSERT_TRUE(body->IsSleeping());
        c.change(*body);
        Step();
        EXPECT_FALSE(body->IsSleeping());
        EXPECT_TRUE(c.moved(*box->transform()));
        DestroyImmediate(box);
    }
}

TEST_F(RigidbodyTest, ABodyLongAsleepIsStillHitAndWokenAndPushedByAFallingOne) {
    // Floating without gravity, asleep: only a body that wakes in the step and is moved by it gives way.
    GameObject* lower = Box("lower", {0.0f, 0.5f, 0.0f});
    auto* lowerBody = lower->GetComponent<Rigidbody>();
    lowerBody->useGravity = false;
    Step();
    lowerBody->Sleep();
    Step(10);
    ASSERT_TRUE(lowerBody->IsSleeping());
    // It lands after about 22 steps.
    GameObject* upper = Box("upper", {0.0f, 2.5f, 0.0f});
    Step(30);
    EXPECT_FALSE(lowerBody->IsSleeping());
    EXPECT_LT(lower->transform()->position().y, 0.49f);
    EXPECT_GT(upper->transform()->position().y, lower->transform()->position().y + 0.9f);
}

TEST_F(RigidbodyTest, ABodyLongAsleepIsPushedByAKinematicOneAndPulledByAJoint) {
    // A kinematic body wakes what it touches; a joint joins its bodies' islands.
    struct Case {
        const char* name;
        bool jointed;
    };
    for (const Case c : {Case{"kinematic push", false}, Case{"joint", true}}) {
        SCOPED_TRACE(c.name);
        GameObject* resting = Box("resting", {0.0f, 10.0f, 0.0f});
        auto* restingBody = resting->GetComponent<Rigidbody>();
        restingBody->useGravity = false;
        GameObject* mover = Box("mover", {c.jointed ? -3.0f : -1.5f, 10.0f, 0.0f});
        auto* moverBody = mover->GetComponent<Rigidbody>();
        moverBody->useGravity = false;
        moverBody->isKinematic = !c.jointed;
        if (c.jointed) {
            mover->AddComponent<FixedJoint>()->SetConnectedBody(restingBody);
        }
        Step();
        restingBody->Sleep();
        if (c.jointed) {
            moverBody->Sleep();
        }
        Step(10);
        ASSERT_TRUE(restingBody->IsSleeping());
        // One metre to the right over 25 steps, into the resting box or dragging it along.
        for (int i = 1; i <= 25; ++i) {
            if (c.jointed) {
                moverBody->SetVelocity({2.0f, 0.0f, 0.0f});
            } else {
                moverBody->MovePosition({-1.5f + i * 0.04f, 10.0f, 0.0f});
            }
            Step();
        }
        EXPECT_FALSE(restingBody->IsSleeping());
        EXPECT_GT(resting->transform()->position().x, 0.2f);
        DestroyImmediate(mover);
        DestroyImmediate(resting);
    }
}

TEST_F(RigidbodyTest, TransformWriteWakesASleepingBodyAndTakesEffectAtTheNextStep) {
    Floor(0.0f);
    GameObject* box = Box("box", {0.0f, 0.5f, 0.0f});
    auto* body = box->GetComponent<Rigidbody>();
    Step(5);
    body->Sleep();
    Step();
    ASSERT_TRUE(body->IsSleeping());
    box->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    Step();
    EXPECT_FALSE(body->IsSleeping());
    // One step of gravity from rest: v = -9.81 x 0.02, y = 5 - 0.1962 x 0.02.
    EXPECT_NEAR(box->transform()->position().y, 5.0f - 0.003924f, 1e-4f);
}

TEST_F(RigidbodyTest, ChildColliderJoinsTheParentBodyAndLeavesWhenItGetsItsOwn) {
    GameObject* parent = Box("parent", {0.0f, 10.0f, 0.0f});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
    auto* childBox = child->AddComponent<BoxCollider>();
    Step();
    EXPECT_EQ(childBox->attachedRigidbody(), parent->GetComponent<Rigidbody>());
    // Two equal boxes: the centre of mass is halfway.
    EXPECT_NEAR(parent->GetComponent<Rigidbody>()->centerOfMass().x, 1.0f, 1e-4f);
    auto* own = child->AddComponent<Rigidbody>();
    Step();
    EXPECT_EQ(childBox->attachedRigidbody(), own);
    DestroyImmediate(own);
    Step();
    EXPECT_EQ(childBox->attachedRigidbody(), parent->GetComponent<Rigidbody>());
}

// A kinematic body below a falling one is carried by its transform: queries find it where the
// transform is after every step.
TEST_F(RigidbodyTest, AKinematicBodyBelowAFallingBodyIsCarriedWithIt) {
    GameObject* carrier = Box("carrier", {0.0f, 10.0f, 0.0f});
    GameObject* rider = Box("rider", Vector3::zero);
    rider->transform()->SetParent(carrier->transform(), false);
    rider->transform()->SetLocalPosition({3.0f, 0.0f, 0.0f});
    rider->GetComponent<Rigidbody>()->isKinematic = true;
    for (int i = 0; i < 20; ++i) {
        Step();
        const float y = rider->transform()->position().y;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({3.0f, 20.0f, 0.0f}, Vector3::down, hit, 30.0f));
        EXPECT_EQ(hit.collider()->name(), "rider");
        EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f) << "step " << i;
    }
    EXPECT_LT(carrier->transform()->position().y, 9.5f);
}

TEST_F(RigidbodyTest, ScaleReachesTheShape) {
    Floor(0.0f);
    GameObject* box = Box("box", {0.0f, 3.0f, 0.0f});
    box->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});
    Step(150);
    EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.01f);
    EXPECT_NEAR(box->GetComponent<BoxCollider>()->bounds().size().y, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, NonFiniteWritesAreLoggedAndIgnored) {
    LogCapture log;
    GameObject* ball = Ball("ball", {0.0f, 10.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetVelocity({NAN, 0.0f, 0.0f});
    body->MovePosition({INFINITY, 0.0f, 0.0f});
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    Step();
    EXPECT_TRUE(ball->transform()->position().IsFinite());
}

TEST_F(RigidbodyTest, ASecondBodyOnOneObjectIsRefused) {
    LogCapture log;
    GameObject* object = GameObject::Create("twice");
    EXPECT_NE(object->AddComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(object->AddComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
