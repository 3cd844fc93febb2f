/*
 * Runs small physics scenes and checks which collision and trigger callbacks reach which object,
 * how often, and with what contact data. Listener turns its callbacks into strings of the form
 * "receiver.event other" in the shared g_calls, and the tests count those strings after a given
 * number of steps. The recorder outlives a single test, so the fixture clears it before the test
 * body runs. Step counts matter: the step that starts a pair reports enter, and stay follows from
 * the next step on. Table-driven tests repeat one scenario over rows of settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/TableRows.h"

namespace engine {
namespace {

testing::CallRecorder g_calls;

// Besides logging, it keeps the data of its latest enter, because the tests read it after Step has
// returned, when the Collision passed in is no longer at hand.
class Listener : public Behaviour {
public:
    void OnCollisionEnter(const Collision& c) override {
        g_calls.Add(name() + ".enter " + c.collider()->name());
        // The count is checked first because a collision may carry no contact point; the normal is
        // then zero.
        lastNormal = c.contactCount() > 0 ? c.GetContact(0).normal : Vector3::zero;
        relativeSpeed = c.relativeVelocity().magnitude();
        impulse = c.impulse().magnitude();
        other = c.gameObject() != nullptr ? c.gameObject()->name() : "";
        // A listener on an object without a Rigidbody, such as the floor, leaves preStepSpeed at
        // 0.
        if (auto* body = GetComponent<Rigidbody>()) {
            preStepSpeed = body->preStepVelocity().magnitude();
        }
    }
    void OnCollisionStay(const Collision& c) override {
        g_calls.Add(name() + ".stay " + c.collider()->name());
    }
    void OnCollisionExit(const Collision& c) override {
        g_calls.Add(name() + ".exit " + c.collider()->name());
    }
    // Trigger callbacks get just the other collider and no Collision, so there is no normal, speed
    // or impulse to keep.
    void OnTriggerEnter(Collider& entered) override { g_calls.Add(name() + ".tenter " + entered.name()); }
    void OnTriggerStay(Collider& inside) override { g_calls.Add(name() + ".tstay " + inside.name()); }
    void OnTriggerExit(Collider& left) override { g_calls.Add(name() + ".texit " + left.name()); }

    Vector3 lastNormal;
    float relativeSpeed = 0.0f;
    float preStepSpeed = 0.0f;
    float impulse = 0.0f;
    std::string other;
};

class ContactTest : public testing::PhysicsScene {
protected:
    // g_calls lives at namespace scope, so without this the counts of one test would carry over
    // into the next.
    void SetUp() override { g_calls.Clear(); }
    // The receiver is part of the string, so "ball.enter Floor" and "Floor.enter ball" are counted
    // apart.
    int Count(const std::string& call) { return g_calls.Count(call); }
};

// Both sides carry a listener, and one landing must give each of them exactly one enter naming the
// other.
TEST_F(ContactTest, BallOnTheFloorEntersOnceThenStaysWithAnUpwardNormal) {
    Floor(0.0f)->gameObject()->AddComponent<Listener>();
    GameObject* ball = Ball("ball", {0.0f, 0.6f, 0.0f});
    auto* listener = ball->AddComponent<Listener>();
    Step(30);
    EXPECT_EQ(Count("ball.enter Floor"), 1);
    EXPECT_EQ(Count("Floor.enter ball"), 1);
    // Well below the 30 steps run, because the ball first has to fall and reports no stay until
    // the step after its enter.
    EXPECT_GT(Count("ball.stay Floor"), 10);
    EXPECT_NEAR(listener->lastNormal.y, 1.0f, 1e-3f);
    EXPECT_EQ(listener->other, "Floor");
    EXPECT_GT(listener->impulse, 0.0f);
}

TEST_F(ContactTest, HeadOnHitReportsTheApproachSpeedBeforeTheSolve) {
    GameObject* left = Ball("left", {-1.0f, 5.0f, 0.0f});
    GameObject* right = Ball("right", {1.0f, 5.0f, 0.0f});
    for (GameObject* ball : {left, right}) {
        // Without gravity the velocities stay purely along x, so the magnitudes compared below are
        // 5 and 10 with no falling speed mixed in.
        ball->GetComponent<Rigidbody>()->useGravity = false;
        ball->AddComponent<Listener>();
    }
    left->GetComponent<Rigidbody>()->SetVelocity({5.0f, 0.0f, 0.0f});
    right->GetComponent<Rigidbody>()->SetVelocity({-5.0f, 0.0f, 0.0f});
    // The centres start 2 m apart and close at 10 m/s, so they would meet after 0.2 s, or 10 steps
    // of 0.02 s; 20 steps are enough for the hit.
    Step(20);
    // Stops the test here if there was no hit, since the listener fields read next are filled by
    // enter alone.
    ASSERT_EQ(Count("left.enter right"), 1);
    // 5 - (-5) = 10: the speed from before the solver changed the velocities. Both sides must
    // report the same magnitude.
    EXPECT_NEAR(left->GetComponent<Listener>()->relativeSpeed, 10.0f, 1e-3f);
    EXPECT_NEAR(right->GetComponent<Listener>()->relativeSpeed, 10.0f, 1e-3f);
    EXPECT_NEAR(left->GetComponent<Listener>()->preStepSpeed, 5.0f, 1e-3f);
    // The left ball lies on the -x side of the right one, so the normal it receives is (-1, 0, 0).
    EXPECT_NEAR(left->GetComponent<Listener>()->lastNormal.x, -1.0f, 1e-3f)
        << "normal points at the receiver";
}

// Sets two ways of ending a contact side by side: switching the collider off drops the pair
// silently, while moving apart reports an exit.
TEST_F(ContactTest, ExitWhenApartButNotWhenDisabledAndAFreshEnterOnReEnable) {
    BoxCollider* floor = Floor(0.0f);
    GameObject* box = Box("box", {0.0f, 0.5f, 0.0f});
    box->AddComponent<Listener>();
    Step(5);
    ASSERT_EQ(Count("box.enter Floor"), 1);
    floor->SetEnabled(false);
    // This step runs without the floor, so the pair is gone before the floor returns; the box also
    // starts to fall.
    Step(1);
    floor->SetEnabled(true);
    // Undoes the small fall, so the box is at its touching height again when the floor is back.
    box->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    Step(2);
    // Checked before the box is lifted off, because the real separation below does add an exit.
    EXPECT_EQ(Count("box.exit Floor"), 0);
    EXPECT_EQ(Count("box.enter Floor"), 2);
    // With gravity off, 5 m/s for 10 steps lifts the box by 1 m and nothing brings it back into
    // contact.
    box->GetComponent<Rigidbody>()->useGravity = false;
    box->GetComponent<Rigidbody>()->SetVelocity({0.0f, 5.0f, 0.0f});
    Step(10);
    EXPECT_EQ(Count("box.exit Floor"), 1);
}

// The floor is the listener here, because it stays active while its partners vanish and could
// still hear an exit.
TEST_F(ContactTest, DeactivatedOrDestroyedCollidersSendNoExit) {
    Floor(0.0f)->gameObject()->AddComponent<Listener>();
    GameObject* a = Box("a", {-2.0f, 0.5f, 0.0f});
    GameObject* b = Box("b", {2.0f, 0.5f, 0.0f});
    Step(5);
    a->SetActive(false);
    Destroy(b);
    Step(5);
    EXPECT_EQ(Count("Floor.exit a"), 0);
    EXPECT_EQ(Count("Floor.exit b"), 0);
    a->SetActive(true);
    Step(2);
    // One enter from the first landing and one after reactivation: a returning object starts a new
    // pair.
    EXPECT_EQ(Count("Floor.enter a"), 2);
}

TEST_F(ContactTest, DisabledBehavioursAndInactiveObjectsHearNothing) {
    Floor(0.0f);
    GameObject* box = Box("box", {0.0f, 0.5f, 0.0f});
    // The box rests on the floor from the start, so there is a contact to report; only the
    // disabled listener keeps the record empty.
    box->AddComponent<Listener>()->SetEnabled(false);
    Step(5);
    EXPECT_TRUE(g_calls.calls.empty());
}

// The child has a collider but no Rigidbody, so its shape belongs to the parent's body. Each of
// the two objects has a listener, and each must hear the one contact once.
TEST_F(ContactTest, ColliderOnAChildReportsToItsObjectAndToTheBodyObject) {
    Floor(0.0f);
    GameObject* body = GameObject::Create("body");
    body->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    body->AddComponent<Rigidbody>();
    body->AddComponent<Listener>();
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(body->transform(), false);
    child->AddComponent<BoxCollider>();
    child->AddComponent<Listener>();
    Step(5);
    EXPECT_EQ(Count("body.enter Floor"), 1);
    EXPECT_EQ(Count("child.enter Floor"), 1);
}

// Describes the object that enters the zone. Flags left out of a row are false, so the first row
// is a dynamic body with a solid collider.
struct TriggerPairCase {
    const char* name;
    bool otherIsTrigger;
    bool otherKinematic;
};
const TriggerPairCase cTriggerPairCases[] = {
    {.name = "body"},
    {.name = "kinematic body", .otherKinematic = true},
    {.name = "trigger on a body", .otherIsTrigger = true, .otherKinematic = true},
};
using TriggerPairTest = engine::testing::TableTest<ContactTest, TriggerPairCase>;

TEST_P(TriggerPairTest, TriggerPairsReportEnterAndExit) {
    const TriggerPairCase& c = GetParam();
    // The last argument false makes the box static, so the mover supplies the only body of the
    // pair.
    GameObject* zone = Box("zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, false);
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<Listener>();
    GameObject* mover = Ball("mover", {-5.0f, 0.0f, 0.0f}, 0.25f);
    mover->GetComponent<SphereCollider>()->isTrigger = c.otherIsTrigger;
    auto* body = mover->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->isKinematic = c.otherKinematic;
    mover->AddComponent<Listener>();
    // One step with the mover still outside, so that the jump into the zone is a change from apart
    // to overlapping.
    Step();
    mover->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    // The first step reports enter and the second stay, hence exactly one of each.
    Step(2);
    EXPECT_EQ(Count("zone.tenter mover"), 1);
    EXPECT_EQ(Count("mover.tenter zone"), 1);
    EXPECT_EQ(Count("zone.tstay mover"), 1);
    // The zone reaches to x = 1 and the mover has a radius of 0.25, so at x = 5 they are clearly
    // apart and one step is enough for the exit.
    mover->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(Count("zone.texit mover"), 1);
    EXPECT_EQ(Count("mover.texit zone"), 1);
    EXPECT_EQ(Count("zone.enter mover"), 0) << "a trigger never reports contacts";
}
INSTANTIATE_TEST_SUITE_P(Contact, TriggerPairTest, ::testing::ValuesIn(cTriggerPairCases),
                         engine::testing::RowName{});

// The sensor has no body and no listener of its own, so its events must go to the carrier, the
// parent that holds the body.
TEST_F(ContactTest, ATriggerFollowingABodyReportsToTheBodyObjectWhenOnlyItListens) {
    GameObject* carrier = Box("carrier", {0.0f, 5.0f, 0.0f});
    carrier->GetComponent<Rigidbody>()->isKinematic = true;
    carrier->AddComponent<Listener>();
    GameObject* sensor = GameObject::Create("sensor");
    sensor->transform()->SetParent(carrier->transform(), false);
    // Puts the sensor at x = 3, away from the carrier's own box and right where the ball waits, so
    // the calls can come only from the trigger.
    sensor->transform()->SetLocalPosition({3.0f, 0.0f, 0.0f});
    sensor->AddComponent<SphereCollider>()->isTrigger = true;
    GameObject* ball = Ball("ball", {3.0f, 5.0f, 0.0f}, 0.25f);
    ball->GetComponent<Rigidbody>()->useGravity = false;
    Step(2);
    EXPECT_EQ(Count("carrier.tenter ball"), 1);
    EXPECT_EQ(Count("carrier.tstay ball"), 1);
}

// The pair outlives sleep: callbacks pause while the body sleeps, and waking resumes with stay,
// not with a second enter.
TEST_F(ContactTest, SleepingPairsStaySilentAndResumeWithoutAFreshEnter) {
    BoxCollider* floor = Floor(0.0f);
    GameObject* box = Box("box", {0.0f, 0.5f, 0.0f});
    box->AddComponent<Listener>();
    auto* body = box->GetComponent<Rigidbody>();
    Step(200);
    ASSERT_TRUE(body->IsSleeping());
    ASSERT_EQ(Count("box.enter Floor"), 1);
    // Drops the stays gathered while the box settled, so the empty check covers the sleeping steps
    // alone.
    g_calls.Clear();
    Step(20);
    EXPECT_TRUE(g_calls.calls.empty()) << "no stay and no exit while both sleep";
    body->WakeUp();
    Step(2);
    EXPECT_EQ(Count("box.stay Floor"), 2);
    EXPECT_EQ(Count("box.enter Floor"), 0);
    // Asleep again, a rebuilt floor shape drops the contact: that is an exit, as when awake.
    Step(200);
    ASSERT_TRUE(body->IsSleeping());
    g_calls.Clear();
    floor->size = {30.0f, 1.0f, 30.0f};
    Step(2);
    EXPECT_EQ(Count("box.exit Floor"), 1);
}

// Sets which of the two is added first and whether a step runs in between, which means the second
// joins a simulation that has already run with the first.
struct JoinCase {
    const char* name;
    bool bodyFirst;
    bool stepBetween;
};
const JoinCase cJoinCases[] = {
    {.name = "together, floor first"},
    {.name = "together, body first", .bodyFirst = true},
    {.name = "floor a step earlier", .stepBetween = true},
    {.name = "body a step earlier", .bodyFirst = true, .stepBetween = true},
};
using JoinOrderTest = engine::testing::TableTest<ContactTest, JoinCase>;

TEST_P(JoinOrderTest, ABodyAndAStaticColliderThatOverlapAsTheyJoinTouchAtOnce) {
    // The box stands still 1 cm into the floor: a pair the broadphase refused as they joined
    // would never be asked for again.
    const JoinCase& row = GetParam();
    // The box is 0.1 high with its centre at 0.04, so its bottom lies at 0.04 - 0.05 = -0.01.
    // Gravity is off, so no later movement can bring the pair about.
    const auto addBox = [this] {
        GameObject* box = Box("box", {0.0f, 0.04f, 0.0f}, {0.1f, 0.1f, 0.1f});
        box->GetComponent<Rigidbody>()->useGravity = false;
        box->AddComponent<Listener>();
    };
    if (row.bodyFirst) {
        addBox();
    } else {
        Floor(0.0f);
    }
    if (row.stepBetween) {
        Step();
    }
    if (row.bodyFirst) {
        Floor(0.0f);
    } else {
        addBox();
    }
    // A single step must be enough, whichever side came first.
    Step();
    EXPECT_EQ(Count("box.enter Floor"), 1);
}
INSTANTIATE_TEST_SUITE_P(Contact, JoinOrderTest, ::testing::ValuesIn(cJoinCases), engine::testing::RowName{});

// The wall lies wholly inside the zone, but neither has a body, so the overlap must produce no
// call at all.
TEST_F(ContactTest, StaticTriggerAndStaticColliderDoNotPair) {
    GameObject* zone = Box("zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, false);
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<Listener>();
    Box("wall", {0.0f, 0.0f, 0.0f}, Vector3::one, false);
    Step(3);
    EXPECT_TRUE(g_calls.calls.empty());
}

TEST_F(ContactTest, IgnoredPairPassesThroughAndTheIgnoreSurvivesReEnable) {
    GameObject* wall = Box("wall", {0.0f, 5.0f, 0.0f}, {0.2f, 4.0f, 4.0f}, false);
    GameObject* ball = Ball("ball", {-2.0f, 5.0f, 0.0f}, 0.25f);
    ball->AddComponent<Listener>();
    auto* body = ball->GetComponent<Rigidbody>();
    body->useGravity = false;
    Collider* wallCollider = wall->GetComponent<BoxCollider>();
    Collider* ballCollider = ball->GetComponent<SphereCollider>();
    Physics::IgnoreCollision(ballCollider, wallCollider);
    // The ignore has to outlast both ways of taking a collider out and back: disabling the
    // component and deactivating its object.
    ballCollider->SetEnabled(false);
    ballCollider->SetEnabled(true);
    wall->SetActive(false);
    wall->SetActive(true);
    // Asked with the arguments swapped, because the ignore holds for the pair in either order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(wallCollider, ballCollider));
    body->SetVelocity({5.0f, 0.0f, 0.0f});
    // 5 m/s for 0.8 s covers 4 m, from x = -2 to about 2. A ball stopped by the wall at x = 0
    // could not get beyond 1.
    Step(40);
    EXPECT_GT(ball->transform()->position().x, 1.0f);
    EXPECT_TRUE(g_calls.calls.empty());
    Physics::IgnoreCollision(ballCollider, wallCollider, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(wallCollider, ballCollider));
    Physics::IgnoreCollision(nullptr, wallCollider);  // does nothing
}

TEST_F(ContactTest, IgnoringATouchingPairEndsItWithoutExitAndRestoringEntersAgain) {
    Collider* floor = Floor(0.0f);
    GameObject* box = Box("box", {0.0f, 0.5f, 0.0f});
    box->AddComponent<Listener>();
    // Keeps the box at its touching height while the floor is ignored; with gravity it would sink
    // in before the pair is restored.
    box->GetComponent<Rigidbody>()->useGravity = false;
    Step(3);
    Physics::IgnoreCollision(box->GetComponent<BoxCollider>(), floor);
    Step(3);
    EXPECT_EQ(Count("box.exit Floor"), 0);
    Physics::IgnoreCollision(box->GetComponent<BoxCollider>(), floor, false);
    Step(2);
    // The first touch plus the one after the ignore is lifted.
    EXPECT_EQ(Count("box.enter Floor"), 2);
}

TEST_F(ContactTest, LayerMatrixKeepsLayersApart) {
    Collider* floor = Floor(0.0f);
    floor->gameObject()->SetLayer(8);
    GameObject* box = Box("box", {0.0f, 0.5f, 0.0f});
    box->SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and read as (9, 8): the matrix is symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    // 25 steps are 0.5 s of free fall, a little over 1.2 m, so the box drops from 0.5 to below
    // -0.5, which the floor would have prevented.
    Step(25);
    EXPECT_LT(box->transform()->position().y, -0.5f);
}

// Names the setting that first keeps the pair apart and is then lifted.
enum class Lift { Layer, LayerMatrix, DetectCollisions };
struct LiftCase {
    const char* name;
    Lift lift;
};
const LiftCase cLiftCases[] = {
    {.name = "layer", .lift = Lift::Layer},
    {.name = "layer matrix", .lift = Lift::LayerMatrix},
    {.name = "detect collisions", .lift = Lift::DetectCollisions},
};
using LiftTest = engine::testing::TableTest<ContactTest, LiftCase>;

TEST_P(LiftTest, RunTimeFilterChangesReachPairsThatAlreadyOverlap) {
    // A still body inside a trigger, kept apart by one of three settings; lifting it at run time
    // must start the pair although neither box moves.
    const Lift lift = GetParam().lift;
    GameObject* zone = Box("zone", {0.0f, 10.0f, 0.0f}, {3.0f, 3.0f, 3.0f}, false);
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zone->SetLayer(8);
    zone->AddComponent<Listener>();
    GameObject* box = Box("box", {0.0f, 10.0f, 0.0f});
    auto* body = box->GetComponent<Rigidbody>();
    // A falling box would move, and the test is about pairs that are found again without movement.
    body->useGravity = false;
    // Only one obstacle is set up per row: the body's own switch, or layers 8 and 9 ignoring each
    // other.
    if (lift == Lift::DetectCollisions) {
        body->detectCollisions = false;
    } else {
        box->SetLayer(9);
        Physics::IgnoreLayerCollision(8, 9);
    }
    Step(3);
    EXPECT_EQ(Count("zone.tenter box"), 0);
    switch (lift) {
        case Lift::Layer:
            // Layer 0 is not part of the ignored pair, so the box may now meet the zone while the
            // matrix entry stays set.
            box->SetLayer(0);
            break;
        case Lift::LayerMatrix:
            Physics::IgnoreLayerCollision(8, 9, false);
            break;
        case Lift::DetectCollisions:
            body->detectCollisions = true;
            break;
    }
    // Enter on the first step and stay on the second, as for a pair that has just come together.
    Step(2);
    EXPECT_EQ(Count("zone.tenter box"), 1);
    EXPECT_EQ(Count("zone.tstay box"), 1);
}
INSTANTIATE_TEST_SUITE_P(Contact, LiftTest, ::testing::ValuesIn(cLiftCases), engine::testing::RowName{});

}  // namespace
}  // namespace engine
