/*
 * Builds bodies held by fixed, hinge, spring and configurable joints, steps the scene and compares
 * the resulting positions, angles or forces with values worked out by hand. A joint with no
 * connected body holds its object to the world, and most scenes rely on this. Settings are written
 * before the first step, and some checks need no step at all. BreakListener records the callback
 * that a breaking joint sends to its object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/TableRows.h"

namespace engine {
namespace {

// Counts the breaks as well as keeping the value, so a test can tell one break from repeated ones.
class BreakListener : public Behaviour {
public:
    void OnJointBreak(float force) override {
        ++breaks;
        threshold = force;
    }
    int breaks = 0;
    float threshold = 0.0f;
};

class JointTest : public testing::PhysicsScene {};

// The object comes from GameObject::Create, so it starts without a body. The body must be there as
// soon as AddComponent returns, with no step run.
TEST_F(JointTest, AddingAJointWithoutABodyAddsADynamicOneWithAWarning) {
    // Has to exist before the joint is added, or the warning would be missed.
    LogCapture log;
    GameObject* object = GameObject::Create("grabber");
    object->AddComponent<FixedJoint>();
    auto* body = object->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(log.Count("'grabber' has a joint but no Rigidbody; a dynamic Rigidbody was added."), 1);
}

TEST_F(JointTest, ConnectedAnchorIsReadableRightAfterCreation) {
    GameObject* anchorBody = Box("anchor", {0.0f, 5.0f, 0.0f});
    GameObject* item = Box("item", {2.0f, 5.0f, 0.0f});
    auto* joint = item->AddComponent<ConfigurableJoint>();
    joint->SetAnchor({0.0f, 1.0f, 0.0f});
    // The anchor is local to the item: (2, 5, 0) + (0, 1, 0) = (2, 6, 0) in the world.
    EXPECT_EQ(joint->connectedAnchor(), Vector3(2.0f, 6.0f, 0.0f)) << "world point when unconnected";
    joint->SetConnectedBody(anchorBody->GetComponent<Rigidbody>());
    // The same point seen from the anchor body at (0, 5, 0): (2, 6, 0) - (0, 5, 0) = (2, 1, 0).
    EXPECT_EQ(joint->connectedAnchor(), Vector3(2.0f, 1.0f, 0.0f));
}

TEST_F(JointTest, FixedJointToTheWorldHoldsABodyAgainstGravity) {
    GameObject* box = Box("box", {0.0f, 5.0f, 0.0f});
    box->AddComponent<FixedJoint>();
    // One second, in which a free box would fall almost 5 m.
    Step(50);
    EXPECT_NEAR(box->transform()->position().y, 5.0f, 0.01f);
}

// Two joints form a chain: the holder hangs from the world and the second box from the holder. The
// test takes the middle link out, puts it back and finally destroys it.
TEST_F(JointTest, JointsLetGoOfARemovedBodyAndTakeHoldAgainWhenItReturns) {
    GameObject* holder = Box("holder", {0.0f, 5.0f, 0.0f});
    holder->AddComponent<FixedJoint>();
    GameObject* hanging = Box("hanging", {3.0f, 5.0f, 0.0f});
    hanging->AddComponent<FixedJoint>()->SetConnectedBody(holder->GetComponent<Rigidbody>());
    Step(5);
    holder->SetActive(false);
    Step(5);
    EXPECT_LT(hanging->transform()->position().y, 4.9f) << "nothing holds it while the holder is out";
    holder->SetActive(true);
    holder->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    // Taken after the holder is back but before the next step, so it is the height the joint has
    // to pull up from.
    const float fallen = hanging->transform()->position().y;
    Step(20);
    EXPECT_NEAR(holder->transform()->position().y, 5.0f, 0.01f);
    EXPECT_GT(hanging->transform()->position().y, fallen + 0.03f) << "pulled back towards the holder";
    // A destroyed holder leaves the other joint to the world: it still bears the weight.
    DestroyImmediate(holder);
    Step(20);
    // The weight of a 1 kg box is about 9.81 N, so a joint that still carries it reads far above
    // 1, and one that let go would not.
    EXPECT_GT(hanging->GetComponent<FixedJoint>()->currentForce().magnitude(), 1.0f);
}

TEST_F(JointTest, HingeDoorSwingsWithinItsLimits) {
    // A door hinged on its left edge about Y, pushed sideways by a steady force.
    GameObject* door = Box("door", {0.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 0.1f});
    auto* body = door->GetComponent<Rigidbody>();
    body->useGravity = false;
    auto* hinge = door->AddComponent<HingeJoint>();
    hinge->axis = Vector3::up;
    // The door is 1 m wide with its centre at x = 0.5, so this local point is its left edge, at x
    // = 0 in the world.
    hinge->SetAnchor({-0.5f, 0.0f, 0.0f});
    hinge->useLimits = true;
    hinge->limits.min = -30.0f;
    hinge->limits.max = 30.0f;
    float widest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        // Applied anew before every step to keep the push steady. The point is computed from the
        // current pose because the free edge moves as the door swings.
        body->AddForceAtPosition({0.0f, 0.0f, 20.0f}, door->transform()->TransformPoint({0.5f, 0.0f, 0.0f}));
        Step();
        widest = std::max(widest, std::fabs(hinge->angle()));
    }
    // The lower bound proves that the push brings the door close to its 30 degree limit; the upper
    // one allows 3 degrees of overshoot.
    EXPECT_GT(widest, 25.0f);
    EXPECT_LT(widest, 33.0f);
    // The hinge edge stays put.
    EXPECT_NEAR(door->transform()->TransformPoint({-0.5f, 0.0f, 0.0f}).x, 0.0f, 0.02f);
    EXPECT_NEAR(door->transform()->TransformPoint({-0.5f, 0.0f, 0.0f}).z, 0.0f, 0.02f);
}

TEST_F(JointTest, HingeMotorTurnsAtItsTargetSpeed) {
    GameObject* wheel = Box("wheel", {0.0f, 5.0f, 0.0f});
    wheel->GetComponent<Rigidbody>()->useGravity = false;
    // No drag and no gravity, so the motor alone decides the speed.
    wheel->GetComponent<Rigidbody>()->angularDrag = 0.0f;
    auto* hinge = wheel->AddComponent<HingeJoint>();
    hinge->useMotor = true;
    hinge->motor.targetVelocity = 90.0f;
    hinge->motor.force = 100.0f;
    Step(30);
    // Compares the size only, since the direction of turning is not what is tested.
    EXPECT_NEAR(std::fabs(hinge->velocity()), 90.0f, 2.0f);
}

TEST_F(JointTest, ConfigurableDrivePullsTheBodyToItsTarget) {
    GameObject* item = Box("item", {1.0f, 5.0f, 0.0f});
    auto* body = item->GetComponent<Rigidbody>();
    // With gravity the springs would sag by 9.81 / 500 = 0.0196 m, almost the whole tolerance on
    // y.
    body->useGravity = false;
    auto* joint = item->AddComponent<ConfigurableJoint>();
    // Must be off, or the connected anchor would be derived from where the item stands and there
    // would be no distance to close.
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedAnchor({0.0f, 5.0f, 0.0f});
    JointDrive drive;
    drive.positionSpring = 500.0f;
    // For 1 kg, critical damping is 2 * sqrt(500), about 44.7. At 50 the item approaches the
    // target without swinging past it and is there well within the 3 s run.
    drive.positionDamper = 50.0f;
    joint->xDrive = drive;
    joint->yDrive = drive;
    joint->zDrive = drive;
    Step(150);
    EXPECT_NEAR(item->transform()->position().x, 0.0f, 0.02f);
    EXPECT_NEAR(item->transform()->position().y, 5.0f, 0.02f);
}

TEST_F(JointTest, FreeConfigurableJointWithoutDrivesExertsNothing) {
    GameObject* item = Box("item", {0.0f, 5.0f, 0.0f});
    auto* body = item->GetComponent<Rigidbody>();
    body->useGravity = false;
    item->AddComponent<ConfigurableJoint>();
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    Step(10);
    // 1 m/s over 10 steps of 0.02 s gives 0.2 m, so any force from the joint would show up as a
    // difference.
    EXPECT_NEAR(item->transform()->position().x, 0.2f, 1e-3f);
}

TEST_F(JointTest, LockedLinearAxesKeepTheBodyOnItsLine) {
    GameObject* item = Box("item", {0.0f, 5.0f, 0.0f});
    auto* joint = item->AddComponent<ConfigurableJoint>();
    joint->xMotion = ConfigurableJointMotion::Locked;
    joint->zMotion = ConfigurableJointMotion::Locked;
    joint->yMotion = ConfigurableJointMotion::Limited;
    joint->linearLimit.limit = 0.5f;
    // Pushes along both locked axes, so staying on the line takes work from the joint. Gravity
    // pulls along y, where the limit of 0.5 lets the box sink from 5 to 4.5.
    item->GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 3.0f});
    Step(100);
    const Vector3 p = item->transform()->position();
    EXPECT_NEAR(p.x, 0.0f, 0.02f);
    EXPECT_NEAR(p.z, 0.0f, 0.02f);
    EXPECT_NEAR(p.y, 4.5f, 0.03f) << "hangs at the bottom of its limit";
}

// A row that leaves breaks out expects the joint to hold.
struct BreakForceCase {
    const char* name;
    float breakForce;
    bool breaks;
};
// A 1 kg box held against gravity needs about 9.81 N.
const BreakForceCase cBreakForceCases[] = {
    {.name = "below the load", .breakForce = 5.0f, .breaks = true},
    {.name = "above the load", .breakForce = 50.0f},
};
using BreakForceTest = engine::testing::TableTest<JointTest, BreakForceCase>;

TEST_P(BreakForceTest, JointBreaksAboveItsBreakForceAndIsDestroyed) {
    const BreakForceCase& c = GetParam();
    GameObject* box = Box("box", {0.0f, 5.0f, 0.0f});
    auto* listener = box->AddComponent<BreakListener>();
    auto* joint = box->AddComponent<FixedJoint>();
    joint->breakForce = c.breakForce;
    // The joint may be destroyed during Step, so the test asks the Ref afterwards and no longer
    // touches the raw pointer.
    Ref<FixedJoint> ref(joint);
    Step(10);
    EXPECT_EQ(listener->breaks, c.breaks ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(ref), !c.breaks);
    if (c.breaks) {
        // The callback passes the joint's limit, here 5, and not the load of about 9.81 that broke
        // it.
        EXPECT_EQ(listener->threshold, c.breakForce);
        // Free fall over the 10 steps is about 0.2 m, so a released box is near 4.8.
        EXPECT_LT(box->transform()->position().y, 4.9f);
    }
}
INSTANTIATE_TEST_SUITE_P(Joint, BreakForceTest, ::testing::ValuesIn(cBreakForceCases),
                         engine::testing::RowName{});

TEST_F(JointTest, SpringJointPullsBackBeyondItsMaximumDistance) {
    GameObject* weight = Box("weight", {0.0f, 5.0f, 0.0f});
    auto* spring = weight->AddComponent<SpringJoint>();
    spring->spring = 200.0f;
    spring->damper = 20.0f;
    // With no slack and no tolerance the spring pulls from the first bit of stretch, which the
    // rest position worked out below depends on.
    spring->maxDistance = 0.0f;
    spring->tolerance = 0.0f;
    // A damper of 20 is below the critical 2 * sqrt(200), about 28.3, so the weight bounces at
    // first; 4 s are plenty for that to die out.
    Step(200);
    // At rest the stretch holds the weight: k x = m g, x = 9.81 / 200.
    EXPECT_NEAR(weight->transform()->position().y, 5.0f - 9.81f / 200.0f, 0.01f);
}

}  // namespace
}  // namespace engine
