/*
 * Exercises the rigid body of the physics engine through small scenes: a test places boxes or
 * balls, changes their bodies, advances the world with Step and compares the resulting pose and
 * velocity with values worked out by hand. The expected numbers rest on a step of 0.02 s and
 * gravity of -9.81, so a change to either shifts them. Several tests also read state before
 * stepping, because forces and kinematic moves must wait for the next step while a velocity write
 * is visible at once. Laws with several variants are driven by tables of rows, and the sleep tests
 * first let a body rest for some steps before disturbing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/TableRows.h"

namespace engine {
namespace {

// Adds nothing to the scene fixture; it is the suite for the single tests and the base that the
// table-driven tests below are built on.
class RigidbodyTest : public testing::PhysicsScene {};

// The fall is 1.75 m, which takes about 0.6 s or 30 steps, so 150 steps leave more than two
// seconds for the contact to settle.
TEST_F(RigidbodyTest, DroppedBoxComesToRestOnTheFloorAtItsHalfHeight) {
    Floor(0.0f);
    GameObject* box = Box("box", {0.0f, 2.0f, 0.0f}, {1.0f, 0.5f, 1.0f});
    Step(150);
    // The box is scaled to 0.5 m in height, so its centre rests 0.25 m above the floor at y = 0.
    EXPECT_NEAR(box->transform()->position().y, 0.25f, 0.01f);
    // Height alone would also match a box that is merely passing through 0.25, so the speed must
    // have died down as well.
    EXPECT_LT(box->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
}

// One row of the drag law: the drag to set, how many steps to run from rest, and the vertical
// velocity that must result. A row with two steps also shows that drag applies to the sum of the
// old velocity and the new gravity, not to gravity alone.
struct DragCase {
    const char* name;
    float drag;
    int steps;
    float expected;
};
// clang-format off
const DragCase cDragCases[] = {
    {.name = "none", .drag = 0.0f, .steps = 1, .expected = -0.1962f},
    {.name = "1", .drag = 1.0f, .steps = 1, .expected = -0.192276f},  // -0.1962 * 0.98
    // v1 = -0.17658; v2 = (v1 - 0.1962) * 0.9
    {.name = "5", .drag = 5.0f, .steps = 2, .expected = -0.335502f},
    {.name = "60 stops", .drag = 60.0f, .steps = 3, .expected = 0.0f},  // 1 - 60 * 0.02 < 0: stopped
};
// clang-format on
using DragTest = engine::testing::TableTest<RigidbodyTest, DragCase>;

// The ball starts 100 m up so that nothing is touched during the few steps and only gravity and
// drag shape the velocity.
TEST_P(DragTest, DragFollowsTheEngineLawEachStep) {
    const DragCase& c = GetParam();
    // v <- (v + g dt) * max(0, 1 - c dt), from rest, g = -9.81, dt = 0.02.
    GameObject* ball = Ball("ball", {0.0f, 100.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    body->drag = c.drag;
    Step(c.steps);
    // The row with drag 60 gives a factor of 1 - 1.2 = -0.2; without the clamp at zero the ball
    // would be thrown upwards instead of stopping.
    EXPECT_NEAR(body->velocity().y, c.expected, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Rigidbody, DragTest, ::testing::ValuesIn(cDragCases), engine::testing::RowName{});

// One row for each way of reading the same vector of 10. Only two modes divide by mass, and only
// two multiply by the step time.
struct ForceModeCase {
    const char* name;
    ForceMode mode;
    float expected;  // vx after one step, mass 2, value 10, dt 0.02
};
// With mass 2: force gives 10 / 2 x 0.02 = 0.1, impulse 10 / 2 = 5, velocity change 10 unaltered,
// and acceleration 10 x 0.02 = 0.2.
const ForceModeCase cForceModeCases[] = {
    {.name = "force", .mode = ForceMode::Force, .expected = 0.1f},
    {.name = "impulse", .mode = ForceMode::Impulse, .expected = 5.0f},
    {.name = "velocity change", .mode = ForceMode::VelocityChange, .expected = 10.0f},
    {.name = "acceleration", .mode = ForceMode::Acceleration, .expected = 0.2f},
};
using ForceModeTest = engine::testing::TableTest<RigidbodyTest, ForceModeCase>;

TEST_P(ForceModeTest, ForceModesChangeVelocityAtTheNextStep) {
    const ForceModeCase& c = GetParam();
    GameObject* ball = Ball("ball", {0.0f, 100.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    // A mass other than 1 is what tells force from acceleration and impulse from velocity change;
    // with mass 1 each pair would give the same result.
    body->mass = 2.0f;
    body->useGravity = false;
    body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
    // The request is held until the step, so the velocity must still be exactly zero here.
    EXPECT_EQ(body->velocity().x, 0.0f);
    Step();
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-5f);
    // A second step without a new call shows that the held force was cleared; if it stayed, the
    // impulse row would read 10 instead of 5.
    Step();
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-5f) << "a force acts once";
}
INSTANTIATE_TEST_SUITE_P(Rigidbody, ForceModeTest, ::testing::ValuesIn(cForceModeCases),
                         engine::testing::RowName{});

// Unlike a force, a velocity write is readable before any step. Ten steps of 0.02 s at 2 m/s then
// carry the ball 0.4 m.
TEST_F(RigidbodyTest, VelocityWriteIsReadBackAndMovesTheBody) {
    GameObject* ball = Ball("ball", {0.0f, 10.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({2.0f, 0.0f, 0.0f});
    EXPECT_EQ(body->velocity(), Vector3(2.0f, 0.0f, 0.0f));
    Step(10);
    EXPECT_NEAR(ball->transform()->position().x, 0.4f, 1e-4f);
}

// Both ways of setting a dynamic body in motion are tried on a kinematic one. The comparisons are
// exact, since the body must not drift even by a rounding error.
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

// A kinematic move is a target for the next step: until then both the body and its transform
// report the old pose.
TEST_F(RigidbodyTest, KinematicMovePositionIsReachedAtTheStepAndReportsTheOldPoseBefore) {
    GameObject* box = Box("box", {0.0f, 5.0f, 0.0f});
    auto* body = box->GetComponent<Rigidbody>();
    body->isKinematic = true;
    Step();
    body->MovePosition({3.0f, 5.0f, 0.0f});
    // Targets replace each other rather than add up: the box ends at x = 1, not at 3 or 4.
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
    // Lets the crate settle on the floor before the push begins.
    Step(10);
    for (int i = 0; i < 50; ++i) {
        // Moves 0.04 m a step, which is 2 m/s. The target is taken from the transform, so each one
        // builds on the pose reached by the step before.
        kinematic->MovePosition(pusher->transform()->position() + Vector3(0.04f, 0.0f, 0.0f));
        Step();
    }
    // The pusher travelled 2 m to x = 0.5; the crate stays ahead of it.
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-4f);
    // With its right face at x = 1, the pusher holds the crate's centre at about 1.5 or beyond;
    // 1.3 leaves some slack for overlap.
    EXPECT_GT(crate->transform()->position().x, 1.3f);
}

// Where few of many objects are awake, a step reaches only those; a body that was dynamic among
// others and then turned kinematic must still push what joined the world after it.
TEST_F(RigidbodyTest, ABodyTurnedKinematicAmongManySleepingOnesPushesABodyAddedLater) {
    Floor(0.0f);
    // Unit boxes spaced 3 m apart and far from the action, so they touch neither one another nor
    // the bodies under test and only raise the number of objects.
    for (int i = 0; i < 20; ++i) {
        Box("far " + std::to_string(i), {100.0f + 3.0f * static_cast<float>(i), 0.5f, 100.0f}, Vector3::one,
            false);
    }
    // Three floating bodies, 10 m or more apart, are dynamic together for two steps, so that the
    // pusher is one of several when it changes kind.
    GameObject* first = Box("first", {-20.0f, 10.0f, 0.0f});
    GameObject* second = Box("second", {-10.0f, 10.0f, 0.0f});
    GameObject* pusher = Box("pusher", {10.0f, 10.0f, 0.0f});
    for (GameObject* object : {first, second, pusher}) {
        object->GetComponent<Rigidbody>()->useGravity = false;
    }
    Step(2);
    auto* kinematic = pusher->GetComponent<Rigidbody>();
    // The change of kind comes after the body has been stepped as a dynamic one; setting it before
    // the first step would not cover this transition.
    kinematic->isKinematic = true;
    pusher->transform()->SetPosition({-1.5f, 0.5f, 0.0f});
    // Removes the other two formerly dynamic bodies, so the pusher is the one left of the three
    // when the crate arrives.
    Destroy(first);
    Destroy(second);
    Step(2);
    // Created only now, two steps after the pusher became kinematic, so the contact between them
    // has to be found for a newcomer.
    GameObject* crate = Box("crate", {0.0f, 0.5f, 0.0f});
    Step(10);
    for (int i = 0; i < 50; ++i) {
        kinematic->MovePosition(pusher->transform()->position() + Vector3(0.04f, 0.0f, 0.0f));
        Step();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-4f);
    EXPECT_GT(crate->transform()->position().x, 1.3f);
}

// For a dynamic body the move is a placement, and the step then integrates from there: 5 + 1 x
// 0.02 = 5.02. The velocity must not be derived from the 5 m jump.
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
    // Without this, angular drag would lower the spin and the result could fall short of the cap.
    body->angularDrag = 0.0f;
    EXPECT_EQ(body->maxAngularVelocity, 7.0f);
    body->SetAngularVelocity({0.0f, 50.0f, 0.0f});
    Step();
    EXPECT_NEAR(body->angularVelocity().magnitude(), 7.0f, 1e-4f);
    // The limit can be raised at run time. The spin is written again because the earlier step
    // already cut it down to 7.
    body->maxAngularVelocity = 25.0f;
    body->SetAngularVelocity({0.0f, 50.0f, 0.0f});
    Step();
    EXPECT_NEAR(body->angularVelocity().magnitude(), 25.0f, 1e-3f);
}

// Gravity stays on, so the frozen Y axis has something to resist, while X remains free and covers
// 1 x 0.2 s = 0.2 m. The written spin must leave the rotation untouched.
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

// The centre first comes from the collider, which sits 1 m above the object's origin, and then
// from an explicit value that must survive the next step instead of being computed again.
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
    // The object stays at the origin, so the local and the world centre coincide.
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
    // The impulse of 1 N s gives the 1 kg box 1 m/s along Z, the same as if applied at the centre;
    // the offset adds spin without taking from the linear part.
    Step();
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f);
    EXPECT_NEAR(body->angularVelocity().y, -3.0f, 1e-3f);
}

// One row of the falloff law. The factor is 1 - distance / radius, so 1 m inside a radius of 4
// leaves 0.75 of the impulse; a radius of zero means no falloff rather than no effect.
struct ExplosionCase {
    const char* name;
    float radius;
    float expected;  // vx after an impulse of 10 from 1 m away, mass 1
};
const ExplosionCase cExplosionCases[] = {
    {.name = "no radius: no falloff", .radius = 0.0f, .expected = 10.0f},
    {.name = "within the radius", .radius = 4.0f, .expected = 7.5f},
    {.name = "beyond the radius", .radius = 0.5f, .expected = 0.0f},
};
using ExplosionTest = engine::testing::TableTest<RigidbodyTest, ExplosionCase>;

TEST_P(ExplosionTest, ExplosionForceFallsOffWithDistance) {
    const ExplosionCase& c = GetParam();
    GameObject* ball = Ball("ball", {1.0f, 10.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    body->useGravity = false;
    // The blast is level with the ball and the upward modifier is 0, so the whole push goes along
    // +X.
    body->AddExplosionForce(10.0f, {0.0f, 10.0f, 0.0f}, c.radius, 0.0f, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Rigidbody, ExplosionTest, ::testing::ValuesIn(cExplosionCases),
                         engine::testing::RowName{});

// Gravity stays on throughout: asleep, the ball must hold its height exactly, and once awake a
// single step must lower it. Both Sleep and WakeUp show in IsSleeping without a step.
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

// The boxes start at x = 0. At 1 m/s one step covers 0.02 m, twice this threshold.
bool MovedSideways(const Transform& t) {
    return t.position().x > 0.01f;
}
// A spin of 10 is capped at the default 7 rad/s, which still turns the box by about 0.14 rad in
// one step.
bool Turned(const Transform& t) {
    return Quaternion::Angle(t.rotation(), Quaternion::identity) > 0.1f;
}

// Pairs one way of disturbing a body with the check that shows its effect. Both are plain function
// pointers, so the lambdas in the table must not capture anything.
struct WakeCase {
    const char* name;
    void (*change)(Rigidbody&);
    bool (*moved)(const Transform&);
};
// Rows cover velocity, force and pose, each in a linear and an angular form. None calls WakeUp,
// since the change itself has to wake the body.
const WakeCase cWakeCases[] = {
    {.name = "velocity",
     .change =
         [](Rigidbody& b) {
             b.SetVelocity({1.0f, 0.0f, 0.0f});
         },
     .moved = MovedSideways},
    {.name = "force",
     .change =
         [](Rigidbody& b) {
             b.AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
         },
     .moved = MovedSideways},
    {.name = "move",
     .change =
         [](Rigidbody& b) {
             // Keeps the box's height of 10, so the sideways shift is the only change.
             b.MovePosition({1.0f, 10.0f, 0.0f});
         },
     .moved = MovedSideways},
    {.name = "spin",
     .change =
         [](Rigidbody& b) {
             b.SetAngularVelocity({0.0f, 10.0f, 0.0f});
         },
     .moved = Turned},
    {.name = "torque",
     .change =
         [](Rigidbody& b) {
             b.AddTorque({0.0f, 10.0f, 0.0f}, ForceMode::VelocityChange);
         },
     .moved = Turned},
    {.name = "turn",
     .change = [](Rigidbody& b) { b.MoveRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f)); },
     .moved = Turned},
};
using WakeTest = engine::testing::TableTest<RigidbodyTest, WakeCase>;

TEST_P(WakeTest, ABodyLongAsleepWakesToEveryChangeAndMovesAtTheNextStep) {
    // Asleep for several steps, the body is past the steps' passes; each change must bring it back.
    const WakeCase& c = GetParam();
    GameObject* box = Box("box", {0.0f, 10.0f, 0.0f});
    auto* body = box->GetComponent<Rigidbody>();
    body->useGravity = false;
    Step();
    // Gravity is off and nothing touches the box, so the change under test is the only thing that
    // can wake it.
    body->Sleep();
    Step(4);
    // Stops the row here if the body is awake already, as the later checks would then prove
    // nothing about waking.
    ASSERT_TRUE(body->IsSleeping());
    c.change(*body);
    Step();
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_TRUE(c.moved(*box->transform()));
}
INSTANTIATE_TEST_SUITE_P(Rigidbody, WakeTest, ::testing::ValuesIn(cWakeCases), engine::testing::RowName{});

// The sleeper is woken by contact here, not by a call on its own body. There is no floor, so it
// can be driven downwards.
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
    // Leaves about eight steps after the landing for the push to show.
    Step(30);
    EXPECT_FALSE(lowerBody->IsSleeping());
    EXPECT_LT(lower->transform()->position().y, 0.49f);
    // Touching unit boxes have centres 1 m apart; 0.9 allows for slight overlap but not for the
    // upper box sinking into the lower one.
    EXPECT_GT(upper->transform()->position().y, lower->transform()->position().y + 0.9f);
}

// Chooses how the mover reaches the sleeper: by contact as a kinematic body, or through a fixed
// joint as a dynamic one.
struct SleeperCase {
    const char* name;
    bool jointed;
};
const SleeperCase cSleeperCases[] = {
    {.name = "kinematic push", .jointed = false},
    {.name = "joint", .jointed = true},
};
using SleeperTest = engine::testing::TableTest<RigidbodyTest, SleeperCase>;

TEST_P(SleeperTest, ABodyLongAsleepIsPushedByAKinematicOneAndPulledByAJoint) {
    // A kinematic body wakes what it touches; a joint joins its bodies' islands.
    const SleeperCase& c = GetParam();
    GameObject* resting = Box("resting", {0.0f, 10.0f, 0.0f});
    auto* restingBody = resting->GetComponent<Rigidbody>();
    restingBody->useGravity = false;
    // Without a joint the faces start 0.5 m apart, so the mover has to travel before it touches.
    // With one the gap is 2 m, more than the mover covers, so only the joint can move the other
    // box.
    GameObject* mover = Box("mover", {c.jointed ? -3.0f : -1.5f, 10.0f, 0.0f});
    auto* moverBody = mover->GetComponent<Rigidbody>();
    moverBody->useGravity = false;
    moverBody->isKinematic = !c.jointed;
    if (c.jointed) {
        mover->AddComponent<FixedJoint>()->SetConnectedBody(restingBody);
    }
    Step();
    restingBody->Sleep();
    // Jointed bodies share an island, so an awake mover would keep the resting box awake and the
    // check below would fail.
    if (c.jointed) {
        moverBody->Sleep();
    }
    Step(10);
    ASSERT_TRUE(restingBody->IsSleeping());
    // One metre to the right over 25 steps, into the resting box or dragging it along.
    for (int i = 1; i <= 25; ++i) {
        if (c.jointed) {
            // Written before each step because the joint hands part of the motion on to the
            // resting box.
            moverBody->SetVelocity({2.0f, 0.0f, 0.0f});
        } else {
            // The target is computed from the start, not from the current pose: i = 25 gives -1.5
            // + 1 = -0.5, which puts the mover's right face at x = 0 and the other box's centre
            // near 0.5.
            moverBody->MovePosition({-1.5f + i * 0.04f, 10.0f, 0.0f});
        }
        Step();
    }
    EXPECT_FALSE(restingBody->IsSleeping());
    EXPECT_GT(resting->transform()->position().x, 0.2f);
}
INSTANTIATE_TEST_SUITE_P(Rigidbody, SleeperTest, ::testing::ValuesIn(cSleeperCases),
                         engine::testing::RowName{});

// Moving the transform directly, without going through the body, must be picked up by the next
// step, which also wakes the body and applies gravity from the new place.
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

// A collider belongs to the nearest body at or above its object. The owner is read after a step
// each time a body is added or removed, and taking away the child's own body must return the
// collider to the parent.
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
        // The ray falls at x = 3, clear of the carrier, which reaches only to x = 0.5, so the
        // rider is the box it can meet.
        ASSERT_TRUE(Physics::Raycast({3.0f, 20.0f, 0.0f}, Vector3::down, hit, 30.0f));
        EXPECT_EQ(hit.collider()->name(), "rider");
        // The top face is half a metre above the centre. The first step already lowers the pair by
        // about 0.004 m, so a query pose lagging one step behind would exceed the tolerance.
        EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f) << "step " << i;
    }
    // Guards against a carrier that never fell, for which the loop would pass trivially; twenty
    // steps drop it by about 0.8 m.
    EXPECT_LT(carrier->transform()->position().y, 9.5f);
}

// The scale is written to the transform after the box is made. A doubled height gives a half
// height of 1, so the rest position shows the scaled shape in contact and the bounds show it in
// queries.
TEST_F(RigidbodyTest, ScaleReachesTheShape) {
    Floor(0.0f);
    GameObject* box = Box("box", {0.0f, 3.0f, 0.0f});
    box->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});
    Step(150);
    EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.01f);
    EXPECT_NEAR(box->GetComponent<BoxCollider>()->bounds().size().y, 2.0f, 1e-3f);
}

// One error is expected per rejected write. The step afterwards shows that neither value reached
// the simulation, where a NaN would spread to the pose.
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

// Refusal is reported through a null result and one logged error, so code adding a body has to
// check the pointer.
TEST_F(RigidbodyTest, ASecondBodyOnOneObjectIsRefused) {
    LogCapture log;
    GameObject* object = GameObject::Create("twice");
    EXPECT_NE(object->AddComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(object->AddComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
