/*
 * Checks which grab point an item offers to a hand, how a left-hand search splits a two-handed
 * point, where a snap grab puts item and hand, and what becomes of the grab target when the item
 * is destroyed. Both hands start at the same spot, half a metre behind the item, and grabs are
 * made by explicit calls. Points join the item's list in the order they are added, and both the
 * expected indices and some of the choices depend on that order.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/grab/GrabPoint.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using testing::ExpectNear;

class GrabPointTest : public testing::GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        right = MakeHand(ControllerHand::Right, {0, 1, 0});
        left = MakeHand(ControllerHand::Left, {0, 1, 0});
        item = MakeBox("Item", {0, 1, 0.5f});
        // Squeezed long enough to be stale: the hands keep what they are given and take nothing themselves.
        SetGrip(ControllerHand::Right, 1.0f);
        SetGrip(ControllerHand::Left, 1.0f);
        Frames(30);
    }

    // The list holds transforms, not GrabPoint components, so a point can lose its settings and
    // still be a candidate. Parenting comes first so that the position and angles are set relative
    // to the item.
    GrabPoint* AddPoint(const char* name, const Vector3& localPosition, const Vector3& localEuler) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetParent(item->transform(), false);
        object->transform()->SetLocalPosition(localPosition);
        object->transform()->SetLocalEulerAngles(localEuler);
        item->GrabPoints.emplace_back(object->transform());
        return object->AddComponent<GrabPoint>();
    }

    static void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
        EXPECT_LT(Quaternion::Angle(actual, expected), 0.05f);
    }

    Grabber* right = nullptr;
    Grabber* left = nullptr;
    Grabbable* item = nullptr;
};

TEST_F(GrabPointTest, TheFirstLeftHandSearchSplitsATwoHandedPointIntoMirroredHalves) {
    // Each axis gets its own nonzero value, so a wrong sign or a swapped axis in the mirrored half
    // shows up.
    GrabPoint* both = AddPoint("Handle", {0.1f, 0.2f, 0.3f}, {10, 20, 30});
    both->InvertLeftHand = true;
    both->HandPose = HandPoseId::PistolGrip;
    // Marked for mirroring, but only one hand may use it: left alone.
    GrabPoint* rightOnly = AddPoint("Trigger", {0.4f, 0, 0.6f}, {});
    rightOnly->InvertLeftHand = true;
    rightOnly->LeftHandIsValid = false;

    // A right-hand search mirrors nothing.
    item->GetClosestGrabPoint(right);
    ASSERT_EQ(item->GrabPoints.size(), 2u);

    Transform* chosen = item->GetClosestGrabPoint(left);
    ASSERT_EQ(item->GrabPoints.size(), 3u);
    Transform* mirror = item->GrabPoints[2].Get();
    ASSERT_NE(mirror, nullptr);
    // The mirror is the left hand's only candidate: the split has just made the original
    // right-only, and the other point was right-only from the start.
    EXPECT_EQ(chosen, mirror);
    EXPECT_EQ(mirror->parent(), item->transform());
    // Mirrored across the item's x = 0 plane: x changes sign, y and z stay. The turn about x is
    // kept, while those about y and z are reversed.
    ExpectNear(mirror->localPosition(), {-0.1f, 0.2f, 0.3f}, 1e-5f);
    ExpectSameRotation(mirror->localRotation(), Quaternion::Euler(10, -20, -30));
    const GrabPoint* mirrored = mirror->gameObject()->GetComponent<GrabPoint>();
    EXPECT_TRUE(mirrored->LeftHandIsValid);
    EXPECT_FALSE(mirrored->RightHandIsValid);
    EXPECT_FALSE(mirrored->InvertLeftHand);
    EXPECT_EQ(mirrored->HandPose, HandPoseId::PistolGrip);
    EXPECT_FALSE(both->LeftHandIsValid);
    EXPECT_FALSE(both->InvertLeftHand);
    EXPECT_EQ(both->SetupMirroredGrabPoint(), nullptr);

    // Later searches of either hand see the halves and mirror nothing more.
    EXPECT_EQ(item->GetClosestGrabPoint(left), mirror);
    // The split original is about 0.83 m from the hand and the other right-hand point about 1.17
    // m, so the nearer one wins.
    EXPECT_EQ(item->GetClosestGrabPoint(right), both->transform());
    EXPECT_EQ(item->GrabPoints.size(), 3u);

    // A left-hand grab takes the mirror with its pose number.
    left->GrabGrabbable(item);
    EXPECT_EQ(item->ActiveGrabPoint, mirrored);
    EXPECT_EQ(item->CustomHandPose, HandPoseId::PistolGrip);
}

// One candidate of a row. Without settings the component is removed, so maxDegrees and rightValid
// then have no effect.
struct Point {
    float z;    // local position along the item's z (the hand is 0.5 m behind the item)
    float yaw;  // degrees the point is turned from the hand
    float maxDegrees;
    bool hasSettings;
    bool rightValid;
};
struct PointChoiceCase {
    const char* what;
    std::vector<Point> points;
    int expected;  // index, or -1 for none
};
// clang-format off
const PointChoiceCase cPointChoiceCases[] = {
    {.what = "equal angle: the later, nearer one wins",
     .points = {{0, 10, 360, true, true}, {-0.1f, 10, 360, true, true}}, .expected = 1},
    {.what = "later and nearer but turned further: kept out",
     .points = {{0, 10, 90, true, true}, {-0.1f, 40, 90, true, true}}, .expected = 0},
    {.what = "turned further with 360 allowed: taken",
     .points = {{0, 10, 90, true, true}, {-0.1f, 40, 360, true, true}}, .expected = 1},
    {.what = "farther and less turned: distance rules first",
     .points = {{-0.1f, 40, 90, true, true}, {0, 10, 90, true, true}}, .expected = 0},
    {.what = "beyond its own limit: never", .points = {{0, 50, 45, true, true}}, .expected = -1},
    {.what = "a bare transform wins on distance alone",
     .points = {{0, 10, 90, true, true}, {-0.1f, 80, 0, false, true}}, .expected = 1},
    {.what = "the wrong hand: never", .points = {{-0.1f, 0, 360, true, false}, {0, 0, 360, true, true}},
     .expected = 1},
};
// clang-format on
using PointChoiceTest = engine::testing::TableTest<GrabPointTest, PointChoiceCase>;

// The hand is 0.5 m from a point at z 0 and 0.4 m from one at z -0.1. List order matters: rows two
// and four hold the same two points in opposite order, and the first one wins both times. The
// nearer point loses when it comes second because its 40 degrees exceed the best's 10, and the
// farther one loses when it comes second on distance.
TEST_P(PointChoiceTest, TheChoiceComparesDistanceAndAngleAgainstTheRunningBest) {
    const PointChoiceCase& c = GetParam();
    for (const Point& p : c.points) {
        GrabPoint* point = AddPoint("Point", {0, 0, p.z}, {0, p.yaw, 0});
        point->MaxDegreeDifferenceAllowed = p.maxDegrees;
        point->RightHandIsValid = p.rightValid;
        if (!p.hasSettings) {
            // Must be gone before the search below, which runs without a frame in between. The
            // transform stays in the list.
            engine::DestroyImmediate(point);
        }
    }
    Transform* chosen = item->GetClosestGrabPoint(right);
    // The index is only used when it is not negative, so -1 never reaches the cast.
    EXPECT_EQ(chosen, c.expected < 0 ? nullptr : item->GrabPoints[static_cast<size_t>(c.expected)].Get());
}
INSTANTIATE_TEST_SUITE_P(GrabPoint, PointChoiceTest, ::testing::ValuesIn(cPointChoiceCases),
                         engine::testing::RowName{});

TEST_F(GrabPointTest, SnapTargetsPutTheGrabPointInTheHandTurnedToCancelIt) {
    item->GrabMechanic = GrabMechanic::Snap;
    item->GrabPhysics = GrabPhysics::Kinematic;
    // Without a grab point the item's origin is the grab position and the hand is not turned.
    right->GrabGrabbable(item);
    ExpectNear(item->GrabPositionOffset(), Vector3::zero);
    ExpectNear(item->GetGrabberVector3(right, false), {0, 1, 0});
    ExpectSameRotation(right->transform()->rotation(), Quaternion::identity);
    // Frees the hand and the item, so that the second grab starts afresh and can pick up the point
    // added next.
    item->DropItem(right);

    AddPoint("Handle", {0, 0, 0.2f}, {0, 90, 0});
    right->GrabGrabbable(item);
    ExpectSameRotation(right->transform()->localRotation(), Quaternion::Euler(0, -90, 0));
    // Hand at (0, 1, 0); the point sits 0.2 m ahead of the item's origin along the item's z.
    ExpectNear(item->GetGrabberVector3(right, false), {0, 1, -0.2f});
    // Gives the item time to reach the hand. With the hand turned by -90 degrees, the handle's 0.2
    // m along z points to -x, so the item's origin settles at about (0.2, 1, 0).
    Frames(30);
    ASSERT_NE(item->GetGrabPoint(), nullptr);
    const Vector3 handle = item->GetGrabPoint()->position();
    ExpectNear(handle, right->transform()->position(), 1e-3f);
    ExpectSameRotation(item->transform()->rotation(), right->transform()->rotation());
    // Without a grabber the offset is zero, even though a grab point is passed.
    EXPECT_EQ(item->GetGrabberWithGrabPointOffset(nullptr, item->GetGrabPoint()), Vector3::zero);
}

TEST_F(GrabPointTest, GrabTargetsLeftUnderAHandGoWithTheDestroyedItem) {
    right->GrabGrabbable(item);
    Transform* target = item->grabTransform();
    ASSERT_EQ(target->parent(), right->transform());
    // While held, the target is a child of the hand, so destroying the item's hierarchy alone
    // would not take it along. The Ref can be tested after the target is gone, when the raw
    // pointer must no longer be used.
    const engine::Ref<Transform> kept(target);
    engine::Destroy(item->gameObject());
    Frames(2);
    EXPECT_FALSE(kept);
    EXPECT_EQ(right->transform()->childCount(), 0);
}

}  // namespace
}  // namespace Tovek
