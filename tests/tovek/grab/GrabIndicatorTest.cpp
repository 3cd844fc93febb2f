/*
 * Checks the visual hints around grabbable things: text rings, mesh rings, snap zone rings and the
 * curved line from an item to a hand. Each test builds an item with its indicator, moves the item
 * or works the grips, runs Frames, and reads the colour, size, alpha or enabled state that
 * results. The indicators take their state from what the hands' detectors have chosen, from the
 * main camera and from whether the item is held. Detection has to run first, so most checks follow
 * two or three frames after a change. Alpha values depend on the exact number of 0.02 s frames, so
 * adding a frame to a test changes its expected numbers.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataTypes.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/grab/GrabPoint.h"
#include "tovek/grab/GrabRingHelper.h"
#include "tovek/grab/GrabTypes.h"
#include "tovek/grab/GrabbableBezierLine.h"
#include "tovek/grab/GrabbableRingHelper.h"
#include "tovek/grab/RingHelper.h"
#include "tovek/grab/SnapZone.h"
#include "tovek/grab/SnapZoneRingHelper.h"

namespace Tovek {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using testing::ExpectNear;

// Three clearly different colours, so a wrong choice between in range, right hand and left hand
// cannot pass by chance.
const Color cGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Color cGreen{0, 1, 0, 1};
const Color cBlue{0, 0, 1, 1};

// Leaves alpha out on purpose: on a text ring the alpha belongs to the fade, and is checked
// separately where it matters.
void ExpectRgb(const Color& actual, const Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
}

// Two hands below the player, the head camera at 1.6 m; items 10 cm boxes at hand height.
class GrabIndicatorTest : public testing::GrabRig {
protected:
    // The hands stand 0.6 m apart, so an item beside one is out of the other's reach. The camera
    // is tagged so that the rings can find it as the main one.
    void SetUp() override {
        GrabRig::SetUp();
        player = GameObject::Create("PlayerRig");
        player->SetTag("Player");
        left = MakeHand(ControllerHand::Left, {-0.3f, 1, 0.3f});
        right = MakeHand(ControllerHand::Right, {0.3f, 1, 0.3f});
        left->transform()->SetParent(player->transform());
        right->transform()->SetParent(player->transform());
        camera = GameObject::Create("CenterEyeAnchor");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 1.6f, 0});
        // Past the first 0.1 s, within which never-dropped items count as just dropped.
        Frames(10);
    }

    // A ring as the shipped template makes it, with its alpha at 0.8.
    RingHelper* AddRing(Grabbable* item) {
        // Made as a child of the item, without keeping a world pose, so it sits at the item's
        // centre. Size settings are left at the helper's defaults, which are the 1100 and 1500
        // expected below.
        GameObject* ring = GameObject::Create("Ring");
        ring->transform()->SetParent(item->transform(), false);
        ring->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
        ring->AddComponent<engine::CanvasScaler>();
        // The 0.8 is the ceiling for later fades. The ring colours have alpha 1, so a ring that
        // copied a whole colour would show it here.
        ring->AddComponent<engine::Text>()->color = {1, 1, 1, 0.8f};
        auto* helper = ring->AddComponent<RingHelper>();
        helper->RingColor = cGrey;
        helper->RingSelectedColor = cGreen;
        helper->RingSecondarySelectedColor = cBlue;
        return helper;
    }

    static engine::Canvas* CanvasOf(RingHelper* ring) { return ring->GetComponent<engine::Canvas>(); }
    static engine::Text* TextOf(RingHelper* ring) { return ring->GetComponent<engine::Text>(); }
    // The ring's size is read back from the canvas scaler, the number the helper changes between
    // its grabbable and in-range states.
    static float SizeOf(RingHelper* ring) {
        return ring->GetComponent<engine::CanvasScaler>()->dynamicPixelsPerUnit;
    }

    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    Grabber* left = nullptr;
    Grabber* right = nullptr;
};

// Where the item lies, and the size and colour its ring should settle on. The right hand's colour
// is RingSelectedColor and the left hand's is RingSecondarySelectedColor.
struct RingCase {
    const char* what;
    Vector3 position;
    bool remoteCandidateOfRight;
    float size;
    Color color;
};
// clang-format off
const RingCase cRingCases[] = {
    {.what = "closest to the right hand", .position = {0.3f, 1, 0.35f}, .size = 1100, .color = cGreen},
    {.what = "closest to the left hand", .position = {-0.3f, 1, 0.35f}, .size = 1100, .color = cBlue},
    {.what = "in range, out of reach", .position = {0, 1, 0.8f}, .size = 1500, .color = cGrey},
    {.what = "the right hand's remote candidate", .position = {0.3f, 1, 1.2f}, .remoteCandidateOfRight = true,
     .size = 1100, .color = cGreen},
};
// clang-format on
using RingTest = engine::testing::TableTest<GrabIndicatorTest, RingCase>;

// An item 5 cm from a hand gets the grabbable size 1100 and that hand's colour. At (0, 1, 0.8) it
// is about 0.58 m from either hand but 1 m from the camera, so the ring shows, larger in number at
// 1500 and grey.
TEST_P(RingTest, TheRingShowsWhichItemsAreInReachAndWhichHandCanGrabThem) {
    const RingCase& c = GetParam();
    Grabbable* item = MakeBox("Mug", c.position);
    RingHelper* ring = AddRing(item);
    if (c.remoteCandidateOfRight) {
        item->RemoteGrabbable = true;
        // Entered by hand in place of a probe. At 0.9 m the item is outside the trigger, so the
        // remote list is the one way to reach the grabbable look.
        right->GrabsInTrigger()->AddValidRemoteGrabbable(item->GetComponent<engine::Collider>(), item);
    }
    Frames(3);
    EXPECT_TRUE(CanvasOf(ring)->enabled());
    EXPECT_EQ(TextOf(ring)->text, "o");
    EXPECT_FLOAT_EQ(SizeOf(ring), c.size);
    ExpectRgb(TextOf(ring)->color, c.color);
    EXPECT_FLOAT_EQ(TextOf(ring)->color.a, 0.8f);
    // Turned to face the camera.
    const Vector3 toCamera = camera->transform()->position() - ring->transform()->position();
    // The dot product of two unit vectors is 1 when they are parallel, so 0.999 allows a turn of
    // about 2.6 degrees.
    EXPECT_GT(Vector3::Dot(ring->transform()->forward(), toCamera.normalized()), 0.999f);
}
INSTANTIATE_TEST_SUITE_P(GrabIndicator, RingTest, ::testing::ValuesIn(cRingCases),
                         engine::testing::RowName{});

// The alpha moves by 0.1 per frame, from 0.8 to 0.7 after one frame and to 0.1 after seven. The
// canvas stays enabled until the fade has run out.
TEST_F(GrabIndicatorTest, BeyondItsRemoteGrabDistanceTheRingFadesOutAtItsSpeed) {
    // 2.5 m from the camera, with the default RemoteGrabDistance of 2.
    Grabbable* item = MakeBox("Mug", {0, 1.6f, 2.5f});
    RingHelper* ring = AddRing(item);
    Frames(1);
    EXPECT_TRUE(CanvasOf(ring)->enabled());
    EXPECT_NEAR(TextOf(ring)->color.a, 0.7f, 1e-5f);
    Frames(6);
    EXPECT_TRUE(CanvasOf(ring)->enabled());
    EXPECT_NEAR(TextOf(ring)->color.a, 0.1f, 1e-5f);
    // One frame to reach zero and one to spare, since repeated subtraction may leave a tiny rest
    // above it.
    Frames(2);
    EXPECT_FALSE(CanvasOf(ring)->enabled());

    // Back in range it fades in again, up to its own alpha.
    item->transform()->SetPosition({0, 1.6f, 1});
    // Two steps up from zero give 0.2, so fading in runs at the same rate as fading out.
    Frames(2);
    EXPECT_TRUE(CanvasOf(ring)->enabled());
    EXPECT_NEAR(TextOf(ring)->color.a, 0.2f, 1e-5f);
    // Far more than the six frames still needed, which shows that the alpha stops at 0.8 and does
    // not run on to 1.
    Frames(20);
    EXPECT_FLOAT_EQ(TextOf(ring)->color.a, 0.8f);
}

// A reason for a visible ring to go, and how it goes. Some rows combine two reasons to settle
// which one wins.
struct RingLossCase {
    const char* what;
    bool held;
    float droppedAgo;  // negative: not dropped lately
    bool handsFull;
    bool staleGrips;
    GrabButton button;
    bool fades;  // else off at once
};
// clang-format off
const RingLossCase cRingLossCases[] = {
    {.what = "held", .held = true, .droppedAgo = -1, .button = GrabButton::Inherit},
    {.what = "dropped 0.05 s ago", .droppedAgo = 0.05f, .button = GrabButton::Inherit},
    {.what = "both hands full", .droppedAgo = -1, .handsFull = true, .button = GrabButton::Inherit,
     .fades = true},
    {.what = "both hands full, dropped 0.05 s ago", .droppedAgo = 0.05f, .handsFull = true,
     .button = GrabButton::Inherit, .fades = true},
    {.what = "a Grip item with no fresh grip", .droppedAgo = -1, .staleGrips = true,
     .button = GrabButton::Grip, .fades = true},
    {.what = "no fresh grip, dropped 0.05 s ago", .droppedAgo = 0.05f, .staleGrips = true,
     .button = GrabButton::Grip, .fades = true},
};
// clang-format on
using RingLossTest = engine::testing::TableTest<GrabIndicatorTest, RingLossCase>;

// Held or just dropped switches the ring off at once, while hands that cannot take the item make
// it fade. With both a recent drop and unavailable hands, the fade wins, as the two combined rows
// show.
TEST_P(RingLossTest, HeldJustDroppedOrUnreachableItemsLoseTheirRing) {
    const RingLossCase& c = GetParam();
    // In range but out of both hands' reach, so the ring is on in its grey state before the row's
    // reason is applied.
    Grabbable* item = MakeBox("Mug", {0, 1, 0.8f});
    item->GrabButton = c.button;
    RingHelper* ring = AddRing(item);
    // One item lies in each hand's place, ready to be grabbed by the rows that need full hands. In
    // the other rows they stay unheld.
    Grabbable* leftItem = MakeBox("Left Item", {-0.3f, 1, 0.3f});
    Grabbable* rightItem = MakeBox("Right Item", {0.3f, 1, 0.3f});
    Frames(2);
    ASSERT_TRUE(CanvasOf(ring)->enabled());
    if (c.handsFull) {
        SetGrip(ControllerHand::Left, 1);
        SetGrip(ControllerHand::Right, 1);
        left->GrabGrabbable(leftItem);
        right->GrabGrabbable(rightItem);
    }
    if (c.staleGrips) {
        // Both grips squeezed earlier, away from anything: neither is fresh any more.
        leftItem->transform()->SetPosition({-3, 1, 0});
        rightItem->transform()->SetPosition({3, 1, 0});
        SetGrip(ControllerHand::Left, 1);
        SetGrip(ControllerHand::Right, 1);
        Frames(1);
        left->FreshGrip = false;
        right->FreshGrip = false;
    }
    if (c.held) {
        SetGrip(ControllerHand::Right, 1);
        right->GrabGrabbable(item);
    }
    if (c.droppedAgo >= 0) {
        // The coming frame moves the clock on by one step before the ring looks. Adding that step
        // here makes the drop exactly 0.05 s old at that moment, inside the 0.1 s that count as
        // just dropped.
        item->LastDropTime = engine::Time::time() + testing::cStep - c.droppedAgo;
    }
    Frames(1);
    if (c.fades) {
        EXPECT_TRUE(CanvasOf(ring)->enabled());
        EXPECT_NEAR(TextOf(ring)->color.a, 0.7f, 1e-5f);
        // Seven more steps bring 0.7 down to zero, and the eighth is to spare.
        Frames(8);
    } else {
        // The alpha is untouched, which tells switching off at once from a fade that happens to
        // have finished.
        EXPECT_NEAR(TextOf(ring)->color.a, 0.8f, 1e-5f);
    }
    EXPECT_FALSE(CanvasOf(ring)->enabled());
}
INSTANTIATE_TEST_SUITE_P(GrabIndicator, RingLossTest, ::testing::ValuesIn(cRingLossCases),
                         engine::testing::RowName{});

// Unlike the text ring, this one has no fade: it turns its renderer on or off, and its alpha comes
// straight from the chosen colour, 0.6 when grabbable and 0.3 when merely in range.
TEST_F(GrabIndicatorTest, AMeshRingSwitchesAtOnceAndDrawsItsColoursOwnAlpha) {
    Grabbable* item = MakeBox("Mug", {0.3f, 1, 0.35f});
    GameObject* object = GameObject::Create("Mesh Ring");
    object->transform()->SetParent(item->transform(), false);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* ring = object->AddComponent<GrabRingHelper>();
    ring->meshRenderer = renderer;
    ring->RingColor = {0.5f, 0.5f, 0.5f, 0.3f};
    ring->RingSelectedColor = {0, 1, 0, 0.6f};
    Frames(2);
    EXPECT_TRUE(renderer->enabled());
    // The scale is 1.1 while a hand can grab the item and goes back to 1 when it is just in range.
    ExpectNear(object->transform()->localScale(), {1.1f, 1.1f, 1.1f});
    const Color grabbable = renderer->material()->GetColor("_Color");
    ExpectRgb(grabbable, cGreen);
    EXPECT_FLOAT_EQ(grabbable.a, 0.6f);

    item->transform()->SetPosition({0, 1, 0.8f});
    Frames(2);
    ExpectNear(object->transform()->localScale(), Vector3::one);
    EXPECT_FLOAT_EQ(renderer->material()->GetColor("_Color").a, 0.3f);

    // About 5 m from the camera and so beyond the range. One frame is enough for the renderer to
    // go off.
    item->transform()->SetPosition({0, 1, 5});
    Frames(1);
    EXPECT_FALSE(renderer->enabled());

    // Without a renderer, or in a scene without a camera, it does nothing and says nothing.
    ring->meshRenderer = nullptr;
    // Untagged before the second ring is made, so that ring has no main camera to find when it
    // starts.
    camera->SetTag("Untagged");
    GameObject* other = GameObject::Create("Other Ring");
    other->transform()->SetParent(item->transform(), false);
    auto* blind = other->AddComponent<GrabRingHelper>();
    blind->meshRenderer = other->AddComponent<engine::MeshRenderer>();
    item->transform()->SetPosition({0, 1, 0.8f});
    // Clears earlier messages, so that the empty log speaks for these three frames alone.
    log.Clear();
    Frames(3);
    EXPECT_TRUE(log.entries().empty());
    // A ring without a camera leaves its renderer as it was; being enabled is the state it was
    // created in.
    EXPECT_TRUE(blind->meshRenderer->enabled());
}

TEST_F(GrabIndicatorTest, ARingWithoutItsTextWarnsOnceAndStaysIdle) {
    Grabbable* item = MakeBox("Mug", {0, 1, 0.8f});
    GameObject* ring = GameObject::Create("Ring");
    ring->transform()->SetParent(item->transform(), false);
    auto* canvas = ring->AddComponent<engine::Canvas>();
    ring->AddComponent<RingHelper>();
    // Set to the opposite of what a working ring would do for an item in range, so a helper that
    // went on running would be noticed.
    canvas->SetEnabled(false);
    Frames(5);
    EXPECT_EQ(log.Count("No Text Component Found on RingHelper"), 1);
    EXPECT_FALSE(canvas->enabled());
}

// Here the ring comes from a template resource and is not put together by the test. That needs the
// type registry filled and the resource cache under control, which the setup and teardown take
// care of.
class GrabbableRingHelperTest : public GrabIndicatorTest {
protected:
    void SetUp() override {
        GrabIndicatorTest::SetUp();
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        // A template names its components by type, so each module whose types it may use is
        // registered before anything is loaded.
        engine::RegisterDataTypes(registry);
        engine::RegisterRenderTypes(registry);
        engine::RegisterUiTypes(registry);
        RegisterGrabTypes(registry);
        // Drops what an earlier test may have cached, so each test loads under its own project
        // root.
        engine::Resources::UnloadAll();
    }
    void TearDown() override {
        engine::Resources::UnloadAll();
        // Undoes the root set by the test with the empty project, so that it does not carry over
        // to later tests.
        engine::ProjectPaths::SetRoot({});
    }

    // Assembled inactive, because the ring helper is added before the Grabbable and its grab
    // points. Activating the object last lets the helper start with all of them present.
    Grabbable* MakeItemWithRingHelper(const Vector3& position, bool withGrabPoint) {
        GameObject* object = GameObject::Create("Torch");
        object->SetActive(false);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
        object->AddComponent<engine::Rigidbody>()->useGravity = false;
        object->AddComponent<GrabbableRingHelper>();
        Grabbable* item = object->AddComponent<Grabbable>();
        if (withGrabPoint) {
            GameObject* point = GameObject::Create("Handle");
            point->transform()->SetParent(object->transform(), false);
            point->transform()->SetLocalPosition({0, 0.04f, 0.02f});
            point->AddComponent<GrabPoint>();
            item->GrabPoints.emplace_back(point->transform());
        }
        object->SetActive(true);
        return item;
    }
};

// Without grab points the ring sits at the item's origin, and with one it takes over that point's
// local position. Both rings are scaled to 0.2.
TEST_F(GrabbableRingHelperTest, TheShippedTemplateGivesTheItemAWorkingRingAtItsGrabPoint) {
    Grabbable* plain = MakeItemWithRingHelper({0, 1, 0.8f}, false);
    Grabbable* handled = MakeItemWithRingHelper({0.3f, 1, 0.35f}, true);
    Frames(3);
    for (Grabbable* item : {plain, handled}) {
        engine::Transform* ring = item->transform()->Find("Ring Helper");
        ASSERT_NE(ring, nullptr);
        EXPECT_NE(ring->gameObject()->GetComponent<RingHelper>(), nullptr);
        ExpectNear(ring->localScale(), {0.2f, 0.2f, 0.2f});
        EXPECT_TRUE(ring->gameObject()->GetComponent<engine::Canvas>()->enabled());
    }
    ExpectNear(plain->transform()->Find("Ring Helper")->localPosition(), Vector3::zero);
    ExpectNear(handled->transform()->Find("Ring Helper")->localPosition(), {0, 0.04f, 0.02f});
    // The item the right hand can grab shows the grabbable size.
    EXPECT_FLOAT_EQ(handled->transform()
                        ->Find("Ring Helper")
                        ->gameObject()
                        ->GetComponent<engine::CanvasScaler>()
                        ->dynamicPixelsPerUnit,
                    1100.0f);
    // A second start adds no second ring.
    EXPECT_EQ(handled->transform()->childCount(), 2);
}

TEST_F(GrabbableRingHelperTest, WithoutTheTemplateTheItemSimplyHasNoRing) {
    // The process id in the name keeps test runs going on at the same time from sharing, and
    // deleting, one directory.
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("tovek-no-ring-" + std::to_string(::getpid()));
    // An existing but empty project, so the load fails for want of the template and not for want
    // of the directories.
    std::filesystem::create_directories(empty / "resources");
    std::filesystem::create_directories(empty / "scenes");
    engine::ProjectPaths::SetRoot(empty);
    // Comes after the change of root: a template still in the cache would be handed out although
    // the new root has none.
    engine::Resources::UnloadAll();
    Grabbable* item = MakeItemWithRingHelper({0, 1, 0.8f}, false);
    Frames(3);
    // No ring and no placeholder object is left under the item.
    EXPECT_EQ(item->transform()->childCount(), 0);
    std::filesystem::remove_all(empty);
}

// Follows one item through the zone: free, held inside, snapped in, then taken out again. The ring
// goes to 800 and white only in the second state; an empty zone with nothing on offer and a full
// zone both rest at 1000 and grey.
TEST_F(GrabIndicatorTest, ASnapZoneRingGrowsWhileAnItemWouldSnapAndRestsWhenFull) {
    GameObject* holder = GameObject::Create("Holster");
    // Kept inactive until the trigger, the detector and the zone are all there, so they start
    // together.
    holder->SetActive(false);
    holder->transform()->SetPosition({0.3f, 1, 0.3f});
    auto* trigger = holder->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.1f;
    holder->AddComponent<GrabbablesInTrigger>();
    auto* zone = holder->AddComponent<SnapZone>();
    holder->SetActive(true);
    GameObject* canvas = GameObject::Create("Zone Ring");
    canvas->transform()->SetParent(holder->transform(), false);
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    // The resting size is set here, before the ring helper first runs.
    scaler->dynamicPixelsPerUnit = 1000;
    auto* text = canvas->AddComponent<engine::Text>();
    auto* ring = canvas->AddComponent<SnapZoneRingHelper>();
    ring->Snap = zone;
    Grabbable* item = MakeBox("Pistol", {0, 1, 1});
    Frames(2);
    EXPECT_FLOAT_EQ(scaler->dynamicPixelsPerUnit, 1000.0f);
    ExpectRgb(text->color, cGrey);

    // Held by the right hand inside the zone: it would snap if let go.
    SetGrip(ControllerHand::Right, 1);
    right->GrabGrabbable(item);
    // Moved by the test while it is held, onto the zone's own position and well inside its 0.1 m
    // trigger.
    item->transform()->SetPosition({0.3f, 1, 0.3f});
    Frames(2);
    // Eased by clamp01(0.02 x 50) = 1: there at once.
    EXPECT_FLOAT_EQ(scaler->dynamicPixelsPerUnit, 800.0f);
    ExpectRgb(text->color, Color::white);

    SetGrip(ControllerHand::Right, 0);
    // With the grip open the hand lets go, and the zone takes the item.
    Frames(2);
    ASSERT_EQ(zone->HeldItem, item);
    EXPECT_FLOAT_EQ(scaler->dynamicPixelsPerUnit, 1000.0f);
    ExpectRgb(text->color, cGrey);

    // A slower rate eases the size over frames.
    ring->ScaleSpeed = 10;
    zone->ReleaseAll();
    right->GrabGrabbable(item);
    SetGrip(ControllerHand::Right, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(scaler->dynamicPixelsPerUnit, 960.0f);
}

// The line is a quadratic curve with 100 points at t = i / 100. It starts at the item, ends near
// the hand and is bent by a control point above the middle of the two.
TEST_F(GrabIndicatorTest, ABezierLineBowsFromTheItemToTheHandThatCanGrabItUntilItIsGrabbed) {
    GameObject* object = GameObject::Create("Mug");
    object->SetActive(false);
    // Half a metre in front of the right hand, so the item begins out of reach; the later move to
    // 0.38 leaves 8 cm.
    object->transform()->SetPosition({0.3f, 1, 0.8f});
    object->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    object->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* line = object->AddComponent<engine::LineRenderer>();
    object->AddComponent<GrabbableBezierLine>();
    Grabbable* item = object->AddComponent<Grabbable>();
    object->SetActive(true);
    Frames(1);
    // Out of reach: the line starts off.
    EXPECT_FALSE(line->enabled());

    object->transform()->SetPosition({0.3f, 1, 0.38f});
    Frames(2);
    // Makes sure that detection has chosen the item, so a missing line below can be blamed on the
    // line itself.
    ASSERT_EQ(right->GrabsInTrigger()->ClosestGrabbable, item);
    EXPECT_TRUE(line->enabled());
    ASSERT_EQ(line->positionCount(), 100);
    const Vector3 from = item->transform()->position();
    const Vector3 hand = right->transform()->position();
    ExpectNear(line->GetPosition(0), from);
    // The midpoint: a quarter of each end and half of the control, 0.5 m above the straight midpoint.
    ExpectNear(line->GetPosition(50), (from + hand) * 0.5f + Vector3(0, 0.25f, 0));
    // The last point stops a step short of the hand.
    const float t = 99.0f / 100.0f;
    const Vector3 control = (from + hand) * 0.5f + Vector3(0, 0.5f, 0);
    ExpectNear(line->GetPosition(99),
               from * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + hand * (t * t));

    SetGrip(ControllerHand::Right, 1);
    // Closing the grip is enough to grab, as the item is already the closest one. The line must go
    // off in that same frame.
    Frames(1);
    ASSERT_TRUE(item->BeingHeld);
    EXPECT_FALSE(line->enabled());

    // A line-less item still takes its hooks.
    GameObject* bare = GameObject::Create("Bare");
    bare->transform()->SetPosition({-0.3f, 1, 0.35f});
    bare->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    // No LineRenderer is added here. The item must still be found by the left hand, so the helper
    // has to cope with having nothing to draw on.
    bare->AddComponent<GrabbableBezierLine>();
    bare->AddComponent<Grabbable>();
    Frames(3);
    EXPECT_NE(left->GrabsInTrigger()->ClosestGrabbable, nullptr);
}

}  // namespace
}  // namespace Tovek
