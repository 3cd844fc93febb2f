/*
 * Feeds grip and trigger values from simulated controllers into hands, steps the world, and checks
 * who holds what. A value set with SetGrip or SetTrigger counts for nothing until Frames runs, so
 * most tests set input, step, then assert; calls such as GrabGrabbable and TryRelease act at once
 * and are checked without a step. The fixture supplies a right hand and a box 5 cm in front of it,
 * inside the hand's 10 cm trigger. Table tests run one body over several rows, and two listener
 * classes record the order in which an item reports events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/grab/GrabAction.h"
#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::ExpectNear;

class GrabRoadTest : public testing::GrabRig {
protected:
    // The base set-up has to run first, because it fixes the step length and connects the
    // controllers. The two frames at the end let the detector find the box before a test squeezes.
    void SetUp() override {
        GrabRig::SetUp();
        right = MakeHand(ControllerHand::Right, {0, 1, 0});
        box = MakeBox("Box", {0, 1, 0.05f});
        Frames(2);
    }

    // The world owns both objects. A test that destroys the box leaves this pointer dangling, so
    // it must assign a new box or not touch it again.
    Grabber* right = nullptr;
    Grabbable* box = nullptr;
};

TEST_F(GrabRoadTest, GripGrabsHoldsEveryStepAndThrowsWithTheHandVelocity) {
    // This box falls under gravity unless held.
    engine::DestroyImmediate(box->gameObject());
    box = MakeBox("Box", {0, 1, 0.05f}, true);
    Frames(1);
    ASSERT_EQ(right->GrabsInTrigger()->ClosestGrabbable, box);
    // A grip of 0.8 is not yet a grab. With the 0.9 that grabs in a later test, this places the
    // grab threshold between the two.
    SetGrip(ControllerHand::Right, 0.8f);
    Frames(1);
    EXPECT_FALSE(box->BeingHeld);
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(1);
    ASSERT_TRUE(box->BeingHeld);
    EXPECT_EQ(right->HeldGrabbable, box);
    EXPECT_FALSE(box->rigid()->useGravity);
    const Vector3 heldOffset = box->transform()->position() - right->transform()->position();

    // The hand rises 1 cm per step (0.5 m/s, also what the controller reports). The box follows:
    // its Precise target keeps the offset it had from the hand when grabbed.
    xr.sim.SetVelocity(xr.right, {0, 0.5f, 0});
    // 25 frames of 0.02 s make half a second and lift the hand 25 cm. The box is moved through
    // physics and may trail a little, hence the 2 cm tolerance rather than an exact match.
    for (int i = 0; i < 25; ++i) {
        right->transform()->SetPosition(right->transform()->position() + Vector3(0, 0.01f, 0));
        Frames(1);
    }
    const Vector3 target = right->transform()->position() + heldOffset;
    EXPECT_LT(Vector3::Distance(box->transform()->position(), target), 0.02f);

    // Letting go has its own, lower threshold: 0.6 would not start a grab but keeps an existing
    // one, and 0.5 ends it. The gap stops a slightly wavering grip from dropping the item.
    SetGrip(ControllerHand::Right, 0.6f);
    Frames(1);
    EXPECT_TRUE(box->BeingHeld);

    SetGrip(ControllerHand::Right, 0.5f);
    Frames(1);
    EXPECT_FALSE(box->BeingHeld);
    EXPECT_FALSE(right->HoldingItem());
    EXPECT_TRUE(box->rigid()->useGravity);
    // (0.5 m/s averaged + 0 from the kinematic hand body) x ThrowForceMultiplier 2.
    ExpectNear(box->rigid()->velocity(), {0, 1.0f, 0}, 1e-4f);
}

// Rows that leave out `reopen` or `grabs` get false for them, so a row without `grabs` expects the
// box to stay free.
struct StaleGripCase {
    const char* what;
    float heldSeconds;  // grip at 1.0 with the hand away from the box
    bool reopen;        // grip to 0.5 and back before arriving
    bool grabs;
};
// The rows place the freshness limit between 0.3 s and 0.6 s. The third shows that opening the
// hand starts a new squeeze, whatever the age of the previous one.
const StaleGripCase cStaleGripCases[] = {
    {.what = "squeezed 0.3 s before arriving", .heldSeconds = 0.3f, .grabs = true},
    {.what = "squeezed 0.6 s before arriving", .heldSeconds = 0.6f},
    {.what = "reopened after 0.6 s", .heldSeconds = 0.6f, .reopen = true, .grabs = true},
};
using StaleGripTest = engine::testing::TableTest<GrabRoadTest, StaleGripCase>;

// The hand is taken 2 m away so that the squeeze begins with nothing in reach, then brought back
// still squeezed. Only the age of the squeeze on arrival decides the result.
TEST_P(StaleGripTest, AGripThatIsNoLongerFreshDoesNotGrab) {
    const StaleGripCase& c = GetParam();
    right->transform()->SetPosition({0, 1, 2});
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(2);
    SetGrip(ControllerHand::Right, 1.0f);
    // 0.3 s becomes 15 frames and 0.6 s becomes 30. Rounding keeps a float quotient that lands
    // just under a whole number from losing a frame.
    Frames(static_cast<int>(std::lround(c.heldSeconds / testing::cStep)));
    if (c.reopen) {
        SetGrip(ControllerHand::Right, 0.5f);
        // The open grip needs a frame of its own; without it the 1.0 below would overwrite the 0.5
        // before any hand had read it.
        Frames(1);
        SetGrip(ControllerHand::Right, 1.0f);
    }
    right->transform()->SetPosition({0, 1, 0});
    Frames(3);
    EXPECT_EQ(box->BeingHeld, c.grabs);
}
INSTANTIATE_TEST_SUITE_P(GrabRoad, StaleGripTest, ::testing::ValuesIn(cStaleGripCases),
                         engine::testing::RowName{});

TEST_F(GrabRoadTest, ASqueezeThatGrabbedOnceCannotGrabAgain) {
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(1);
    ASSERT_TRUE(box->BeingHeld);
    // The item is dropped while the grip stays at 1.0 and the box stays in reach. Were the squeeze
    // not used up by its first grab, the hand would take the box straight back.
    box->DropItem(false, true);
    Frames(3);
    EXPECT_FALSE(box->BeingHeld);
    SetGrip(ControllerHand::Right, 0.5f);
    Frames(1);
    SetGrip(ControllerHand::Right, 0.9f);
    Frames(1);
    EXPECT_TRUE(box->BeingHeld);
}

TEST_F(GrabRoadTest, TriggerItemsIgnoreFreshnessAndToggleItemsFlipOnPress) {
    box->GrabButton = GrabButton::Trigger;
    SetGrip(ControllerHand::Right, 1.0f);
    // 30 frames are 0.6 s, the age at which a grip-operated item already refuses the hand. The
    // trigger grab that follows therefore shows that the limit does not apply here.
    Frames(30);  // grip long stale
    SetTrigger(ControllerHand::Right, 0.9f);
    Frames(1);
    EXPECT_TRUE(box->BeingHeld);
    SetTrigger(ControllerHand::Right, 0.5f);
    Frames(1);
    EXPECT_FALSE(box->BeingHeld);

    // Toggle reacts to press edges, which start below the input layer's 0.2 threshold.
    box->Grabtype = HoldType::Toggle;
    SetTrigger(ControllerHand::Right, 0.0f);
    Frames(1);
    SetTrigger(ControllerHand::Right, 1.0f);
    Frames(1);
    EXPECT_TRUE(box->BeingHeld);
    Frames(5);  // holding the button changes nothing
    EXPECT_TRUE(box->BeingHeld);
    // Under Toggle, opening the trigger keeps the item; it only makes the next pull count as a new
    // press, and that press is what drops it.
    SetTrigger(ControllerHand::Right, 0.0f);
    Frames(1);
    EXPECT_TRUE(box->BeingHeld);
    SetTrigger(ControllerHand::Right, 1.0f);
    Frames(1);
    EXPECT_FALSE(box->BeingHeld);
}

TEST_F(GrabRoadTest, AnUndroppableItemKeepsTheHand) {
    box->CanBeDropped = false;
    right->GrabGrabbable(box);
    // An open grip would normally end this hold, so only CanBeDropped keeps the box in the hand.
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(2);
    EXPECT_TRUE(box->BeingHeld);
    // A second item must not take the hand from it, or the first would lose its holder.
    Grabbable* other = MakeBox("Other", {0, 1, 0.5f});
    right->GrabGrabbable(other);
    EXPECT_EQ(right->HeldGrabbable, box);
    EXPECT_FALSE(other->BeingHeld);
    EXPECT_EQ(box->GetPrimaryGrabber(), right);
}

// The second pull must be timed from its own start. If the 3 s spent on the destroyed item still
// counted, the second would end after about 2 s instead of lasting through the 4.9 s check.
TEST_F(GrabRoadTest, APullTheGripCannotEndGetsFiveSecondsEvenAfterAnotherWasDestroyed) {
    engine::DestroyImmediate(box->gameObject());
    GrabbablesInTrigger* detector = right->GrabsInTrigger();
    // A Flick item waits in place while pulled, and this one may not be let go mid-pull.
    auto makeRemote = [&](const char* name) {
        Grabbable* item = MakeBox(name, {0, 1, 1.5f});
        item->RemoteGrabbable = true;
        item->RemoteGrabMechanic = RemoteGrabMovement::Flick;
        item->CanDropMidGrab = false;
        Frames(1);
        // The item lies 1.5 m away, far beyond the hand's trigger sphere, so it is handed to the
        // detector directly as a remote candidate.
        detector->AddValidRemoteGrabbable(item->GetComponent<engine::Collider>(), item);
        Frames(1);
        // One forced frame starts the pull without closing the grip. The flag is cleared again so
        // that it cannot influence how the pull ends.
        right->ForceGrab = true;
        Frames(1);
        right->ForceGrab = false;
        EXPECT_EQ(right->RemoteGrabbingGrabbable, item);
        return item;
    };
    // The grip stays open throughout: it would end any pull that may be dropped.
    Grabbable* first = makeRemote("First");
    Frames(150);  // 3 s
    ASSERT_TRUE(right->RemoteGrabbingItem());
    engine::DestroyImmediate(first->gameObject());
    Frames(1);

    Grabbable* second = makeRemote("Second");
    Frames(245);  // 4.9 s of its own
    EXPECT_EQ(right->RemoteGrabbingGrabbable, second);
    EXPECT_TRUE(second->RemoteGrabbing());
    Frames(10);  // 5.1 s
    EXPECT_FALSE(right->RemoteGrabbingItem());
    EXPECT_FALSE(second->RemoteGrabbing());
}

TEST_F(GrabRoadTest, ANonFiniteThrowIsNotApplied) {
    // y alone is NaN: an x-only test would let it through to the simulation.
    box->Release({1, std::numeric_limits<float>::quiet_NaN(), 0}, {});
    EXPECT_EQ(box->rigid()->velocity(), Vector3::zero);
    // One bad vector rejects the whole throw: the linear part is finite here, yet it is not
    // applied either.
    box->Release({1, 0, 0}, {0, std::numeric_limits<float>::infinity(), 0});
    EXPECT_EQ(box->rigid()->velocity(), Vector3::zero);
    // The finite throw proves the two calls above were refused for their values.
    // ThrowForceMultiplier 2 turns the linear 1 into 2, while the spin of 3 passes through
    // unscaled.
    box->Release({1, 0, 0}, {0, 3, 0});
    ExpectNear(box->rigid()->velocity(), {2, 0, 0});
    ExpectNear(box->rigid()->angularVelocity(), {0, 3, 0});
}

// Records the hooks a listener receives, in order.
class RecordingListener : public GrabbableEvents {
public:
    void OnGrab(Grabber* grabber) override {
        GrabbableEvents::OnGrab(grabber);
        calls.push_back("grab");
    }
    void OnRelease() override { calls.push_back("release"); }
    // Trigger values arrive while the item is held, so they go into their own list and leave
    // `calls` comparable as an exact grab and release sequence.
    void OnTrigger(float value) override { triggers.push_back(value); }
    std::vector<std::string> calls;
    std::vector<float> triggers;
};

TEST_F(GrabRoadTest, ListenersSeeOneGrabAndEachHandsTrigger) {
    GameObject* object = GameObject::Create("Rifle");
    // The object stays inactive while it is assembled, so the listener is already in place when
    // the item comes to life. A listener added after activation, like `late` below, hears nothing.
    object->SetActive(false);
    object->transform()->SetPosition({0, 1, 0.05f});
    object->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    object->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* listener = object->AddComponent<RecordingListener>();
    auto* rifle = object->AddComponent<Grabbable>();
    rifle->SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
    object->SetActive(true);
    // Added after the item's creation: never told about grabs or input.
    auto* late = object->AddComponent<RecordingListener>();
    engine::DestroyImmediate(box->gameObject());

    Grabber* left = MakeHand(ControllerHand::Left, {0, 1, 0.1f});
    // Squeezed, so neither hand lets go by itself.
    Frames(2);
    right->GrabGrabbable(rifle);
    left->GrabGrabbable(rifle);
    SetGrip(ControllerHand::Right, 1.0f);
    SetGrip(ControllerHand::Left, 1.0f);
    SetTrigger(ControllerHand::Right, 0.25f);
    SetTrigger(ControllerHand::Left, 0.75f);
    // Emptying the list here limits it to the next frame's values. Different amounts per hand show
    // the order too: 0.25 from the first holder, then 0.75 from the second.
    listener->triggers.clear();
    Frames(1);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"grab"});
    EXPECT_EQ(listener->triggers, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_TRUE(late->calls.empty());
    EXPECT_TRUE(late->triggers.empty());

    // The second hand letting go changes nothing for the listeners or the primary hold.
    left->TryRelease();
    EXPECT_TRUE(rifle->BeingHeld);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"grab"});
    right->TryRelease();
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"grab", "release"}));
}

// The left hand holds only the linked foregrip, which is enough for the box to count as held with
// two hands. It has no grip on the box itself, so there is nobody to transfer to and the box
// simply falls free while the foregrip stays held.
TEST_F(GrabRoadTest, ATransferWithOnlyTheLinkedItemHeldEndsAsAPlainDrop) {
    Grabbable* foregrip = MakeBox("Foregrip", {0, 1, 0.3f});
    box->SecondaryGrabbable = foregrip;
    box->TwoHandedDropBehavior = TwoHandedDropMechanic::Transfer;
    Grabber* left = MakeHand(ControllerHand::Left, {0, 1, 0.3f});
    SetGrip(ControllerHand::Right, 1.0f);
    SetGrip(ControllerHand::Left, 1.0f);
    Frames(1);
    right->GrabGrabbable(box);
    left->GrabGrabbable(foregrip);
    ASSERT_TRUE(box->BeingHeldWithTwoHands());
    right->TryRelease();
    EXPECT_FALSE(box->BeingHeld);
    EXPECT_FALSE(right->HoldingItem());
    EXPECT_TRUE(foregrip->BeingHeld);
}

TEST_F(GrabRoadTest, AClickGrabLeavesTheHandModelAlone) {
    // Standing 1 m from the button, this hand reaches it only through the explicit calls below, so
    // each click can be attributed to one call.
    Grabber* left = MakeHand(ControllerHand::Left, {1, 1, 0});
    GameObject* model = GameObject::Create("HandModel");
    model->transform()->SetParent(left->transform(), false);
    left->HandsGraphics = model->transform();
    GameObject* buttonObject = GameObject::Create("Button");
    buttonObject->SetActive(false);
    buttonObject->transform()->SetPosition({0, 1, 0.05f});
    buttonObject->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    auto* action = buttonObject->AddComponent<GrabAction>();
    auto* button = buttonObject->AddComponent<Grabbable>();
    button->HideHandGraphics = true;
    buttonObject->SetActive(true);
    int clicks = 0;
    action->OnGrabEvent.AddListener([&clicks](Grabber*) { ++clicks; });
    engine::DestroyImmediate(box->gameObject());
    // The grabber records its hand model's place at start; the click cooldown runs from time 0.
    Frames(12);

    // The 12 frames amount to 0.24 s, just past the 0.2 s cooldown that runs from time 0; with
    // fewer than 10 this first click would be swallowed.
    left->GrabGrabbable(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->BeingHeld);
    EXPECT_FALSE(left->HoldingItem());
    // The button asks for hidden hand graphics, but a click ends without a hold, so the model must
    // still be visible and attached to its hand.
    EXPECT_EQ(model->transform()->parent(), left->transform());
    EXPECT_TRUE(model->activeSelf());
    left->GrabGrabbable(button);
    EXPECT_EQ(clicks, 1);  // within the 0.2 s cooldown
}

// `warnings` is the number expected in a single frame, not over the whole test.
struct ButtonAndHoldCase {
    const char* what;
    GrabButton itemButton;
    GrabButton handButton;
    HoldType itemHold;
    HoldType handHold;
    float grip;
    float trigger;
    bool grabs;
    int warnings;
};
// clang-format off
const ButtonAndHoldCase cButtonAndHoldCases[] = {
    {.what = "grip or trigger takes the larger", .itemButton = GrabButton::GripOrTrigger,
     .handButton = GrabButton::Grip, .itemHold = HoldType::HoldDown, .handHold = HoldType::HoldDown,
     .grip = 0.3f, .trigger = 0.95f, .grabs = true, .warnings = 0},
    {.what = "inherit takes the hand's trigger", .itemButton = GrabButton::Inherit,
     .handButton = GrabButton::Trigger, .itemHold = HoldType::HoldDown, .handHold = HoldType::HoldDown,
     .grip = 1.0f, .trigger = 0.0f, .warnings = 0},
    {.what = "inherit on both holds down on the grip", .itemButton = GrabButton::Inherit,
     .handButton = GrabButton::Inherit, .itemHold = HoldType::Inherit, .handHold = HoldType::Inherit,
     .grip = 0.95f, .trigger = 0.0f, .grabs = true, .warnings = 1},
};
// clang-format on
using ButtonAndHoldTest = engine::testing::TableTest<GrabRoadTest, ButtonAndHoldCase>;

// The larger of 0.3 and 0.95 passes the threshold in the first row. In the second the item
// inherits the trigger, so a full grip is ignored. In the third nobody names a button or hold
// type, and the grip with hold-down is used at the price of a warning.
TEST_P(ButtonAndHoldTest, TheItemsButtonAndHoldTypeWinOverTheHandsUnlessTheyInherit) {
    const ButtonAndHoldCase& c = GetParam();
    // This text has to follow the logged message. After a change of wording only the row that
    // expects a warning would fail, since the others expect none anyway.
    const char* holdWarning =
        "Inherit found on both Grabber and Grabbable. Consider updating the Grabber's DefaultHoldType";
    box->GrabButton = c.itemButton;
    box->Grabtype = c.itemHold;
    right->DefaultGrabButton = c.handButton;
    right->DefaultHoldType = c.handHold;
    // Open first, so the grip is fresh.
    SetGrip(ControllerHand::Right, 0.0f);
    SetTrigger(ControllerHand::Right, 0.0f);
    Frames(1);
    SetGrip(ControllerHand::Right, c.grip);
    SetTrigger(ControllerHand::Right, c.trigger);
    Frames(1);
    // The grab happened in the previous frame; clearing the log now leaves exactly one frame to
    // count.
    log.Clear();
    Frames(1);
    EXPECT_EQ(box->BeingHeld, c.grabs);
    // Resolved once per frame while it is the candidate or held.
    EXPECT_EQ(log.Count(holdWarning), c.warnings);
}
INSTANTIATE_TEST_SUITE_P(GrabRoad, ButtonAndHoldTest, ::testing::ValuesIn(cButtonAndHoldCases),
                         engine::testing::RowName{});

// The forced flags outrank the grip in both directions: an open hand keeps the item, and a full
// squeeze does not save it. ForceGrab is switched off before ForceRelease is set, so the two never
// compete.
TEST_F(GrabRoadTest, ForcingAGrabKeepsTheItemAndForcingAReleaseDropsIt) {
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(1);
    ASSERT_TRUE(box->BeingHeld);
    right->ForceGrab = true;
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(3);
    EXPECT_TRUE(box->BeingHeld);
    right->ForceGrab = false;
    right->ForceRelease = true;
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(1);
    EXPECT_FALSE(box->BeingHeld);
}

TEST_F(GrabRoadTest, ADropTurnsTheHandBackAndRestoresItsModel) {
    Grabber* hand = MakeHand(ControllerHand::Left, {0, 1, 0.1f});
    GameObject* model = GameObject::Create("HandModel");
    model->transform()->SetParent(hand->transform(), false);
    model->transform()->SetLocalPosition({0.01f, 0.02f, 0.03f});
    hand->HandsGraphics = model->transform();
    box->HideHandGraphics = true;
    box->ParentHandModel = true;
    Frames(1);  // the hand records its model's place at start
    std::vector<Grabbable*> released;
    hand->onReleaseEvent.AddListener([&released](Grabbable* item) { released.push_back(item); });

    hand->GrabGrabbable(box);
    SetGrip(ControllerHand::Left, 1.0f);  // held shut until the explicit release
    EXPECT_FALSE(model->activeSelf());
    // As a grab point would turn it.
    hand->transform()->SetLocalEulerAngles({0, 45, 0});
    Frames(5);
    hand->TryRelease();
    // The list comparison also proves that the release was reported exactly once.
    EXPECT_EQ(released, std::vector<Grabbable*>{box});
    ExpectNear(hand->transform()->localEulerAngles(), Vector3::zero);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_EQ(model->transform()->parent(), hand->transform());
    ExpectNear(model->transform()->localPosition(), {0.01f, 0.02f, 0.03f});
    // No frame has run since TryRelease, so the clock still shows the moment of the drop.
    EXPECT_FLOAT_EQ(hand->LastDropTime, engine::Time::time());
}

TEST_F(GrabRoadTest, WhilePullingOnlyThePulledItemCanBeGrabbed) {
    engine::DestroyImmediate(box->gameObject());
    Grabbable* pulled = MakeBox("Pulled", {0, 1, 1.5f});
    pulled->RemoteGrabbable = true;
    pulled->RemoteGrabMechanic = RemoteGrabMovement::Flick;  // waits in place
    Grabbable* other = MakeBox("Other", {0, 1, 3});
    Frames(1);
    right->GrabsInTrigger()->AddValidRemoteGrabbable(pulled->GetComponent<engine::Collider>(), pulled);
    Frames(1);
    right->ForceGrab = true;
    Frames(1);
    right->ForceGrab = false;
    ASSERT_EQ(right->RemoteGrabbingGrabbable, pulled);

    // A refused grab must leave the running pull untouched. Grabbing the pulled item itself is
    // allowed and ends the pull on both sides, in the hand and in the item.
    right->GrabGrabbable(other);
    EXPECT_FALSE(other->BeingHeld);
    EXPECT_EQ(right->RemoteGrabbingGrabbable, pulled);
    right->GrabGrabbable(pulled);
    EXPECT_TRUE(pulled->BeingHeld);
    EXPECT_FALSE(right->RemoteGrabbingItem());
    EXPECT_FALSE(pulled->RemoteGrabbing());
}

// Records the closest-candidate hooks, each in its hand and its grabber form.
class CandidateListener : public GrabbableEvents {
public:
    // Each change reaches a listener through two overloads, the hand form before the grabber form.
    // Recording both lets the test check that order.
    void OnBecomesClosestGrabbable(ControllerHand) override { calls.push_back("becomes/hand"); }
    void OnBecomesClosestGrabbable(Grabber*) override { calls.push_back("becomes/grabber"); }
    void OnNoLongerClosestGrabbable(ControllerHand) override { calls.push_back("no longer/hand"); }
    void OnNoLongerClosestGrabbable(Grabber*) override { calls.push_back("no longer/grabber"); }
    std::vector<std::string> calls;
};

TEST_F(GrabRoadTest, ACandidateThatArrivesWhileTheHandIsFullIsNeverAnnounced) {
    engine::DestroyImmediate(box->gameObject());
    Grabbable* early = MakeBox("Early", {0, 1, 0.05f});
    auto* first = early->gameObject()->AddComponent<CandidateListener>();
    Grabbable* held = MakeBox("Held", {5, 1, 0});
    Grabbable* later = MakeBox("Later", {5, 1, 2});
    auto* second = later->gameObject()->AddComponent<CandidateListener>();
    Frames(2);
    EXPECT_EQ(first->calls, (std::vector<std::string>{"becomes/hand", "becomes/grabber"}));

    right->GrabGrabbable(held);
    first->calls.clear();
    // Both boxes move before the next frame, so one candidate replaces the other within the same
    // stretch of frames.
    early->transform()->SetPosition({0, 1, 3});
    later->transform()->SetPosition({0, 1, 0.05f});
    Frames(2);
    // The old candidate is told at the change even though the hand is full; the new one is not.
    EXPECT_EQ(first->calls, (std::vector<std::string>{"no longer/hand", "no longer/grabber"}));
    EXPECT_TRUE(second->calls.empty());
    right->TryRelease();
    Frames(2);
    EXPECT_TRUE(second->calls.empty());
}

}  // namespace
}  // namespace Tovek
