/*
 * Checks that a component on a parent object shifts and turns the grab points below it once,
 * choosing right-hand or left-hand offsets from each point's validity flags. Both tests build an
 * item, set the updater's fields, add child points at a known local pose, and only then step
 * frames, so the conversion sees the finished setup. The results are read back from the local
 * transforms, and in the second test also from the captured log.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/grab/GrabPoint.h"
#include "tovek/grab/VeskoGrabpointUpdater.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing::ExpectNear;

class VeskoGrabpointUpdaterTest : public engine::testing::WorldFixture {
protected:
    GrabPoint* AddPoint(GameObject* parent, bool right, bool left) {
        GameObject* object = GameObject::Create("Point");
        object->transform()->SetParent(parent->transform(), false);
        object->transform()->SetLocalPosition(cStart);
        // The starting pitch makes multiplication order visible: a 90 degree yaw about the
        // parent's axes would leave forward at (0,-1,0), not the expected (1,0,0).
        object->transform()->SetLocalEulerAngles({90, 0, 0});
        auto* point = object->AddComponent<GrabPoint>();
        point->RightHandIsValid = right;
        point->LeftHandIsValid = left;
        return point;
    }

    // Non-zero and different on each axis, so overwriting the position instead of adding to it, or
    // swapping axes, would show.
    static constexpr Vector3 cStart{0.1f, 0.2f, 0.3f};
    engine::LogCapture log;
};

TEST_F(VeskoGrabpointUpdaterTest, ConvertsEachPointByTheHandThatMayUseIt) {
    enum class Expect { Right, Left, Unchanged };
    struct Case {
        const char* what;
        // Flags a row leaves out are value-initialised to false.
        bool right;
        bool left;
        bool inactive;
        Expect expect;
    };
    // clang-format off
    const Case cases[] = {
        {.what = "right only", .right = true, .expect = Expect::Right},
        {.what = "left only", .left = true, .expect = Expect::Left},
        {.what = "both hands take the right-hand values", .right = true, .left = true,
         .expect = Expect::Right},
        {.what = "neither hand", .expect = Expect::Unchanged},
        {.what = "on an inactive child", .right = true, .inactive = true, .expect = Expect::Unchanged},
    };
    // clang-format on
    GameObject* item = GameObject::Create("Item");
    auto* updater = item->AddComponent<VeskoGrabpointUpdater>();
    // Turns that show the order: the point's own 90 degrees of pitch first, then the prior yaw,
    // then the inverse of the new yaw, each about the point's own axes.
    updater->PriorModelOffsetRightRotation = {0, 90, 0};
    updater->NewModelOffsetRightRotation = {0, 0, 0};
    // The net yaw is -90 here against +90 for the right hand, so a point converted with the wrong
    // hand's values fails.
    updater->PriorModelOffsetLeftRotation = {0, 0, 0};
    updater->NewModelOffsetLeftRotation = {0, 90, 0};
    std::vector<GrabPoint*> points;
    for (const Case& c : cases) {
        GrabPoint* point = AddPoint(item, c.right, c.left);
        if (c.inactive) {
            // Deactivated before the first step, so the updater never runs while this point is
            // active.
            point->gameObject()->SetActive(false);
        }
        // Kept in the order of the cases, since the checks below pair the two by index.
        points.push_back(point);
    }
    StepFrames(1);

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const engine::Transform* t = points[i]->transform();
        switch (c.expect) {
            case Expect::Right:
                // Prior − new with the default positions: (-0.024 + 0.006, 0.051, 0.001 + 0.04).
                ExpectNear(t->localPosition(), cStart + Vector3(-0.018f, 0.051f, 0.041f), 1e-6f);
                // Pitch 90 then yaw 90: forward (0,0,1) → (1,0,0) → (1,0,0); up → (0,0,1).
                ExpectNear(t->localRotation() * Vector3::forward, {1, 0, 0}, 1e-5f);
                // Forward alone would leave roll about it unchecked; up fixes the whole
                // orientation.
                ExpectNear(t->localRotation() * Vector3::up, {0, 0, 1}, 1e-5f);
                break;
            case Expect::Left:
                // Only x changes sign from the right hand: 0.1 becomes 0.118 here and 0.082 there.
                ExpectNear(t->localPosition(), cStart + Vector3(0.018f, 0.051f, 0.041f), 1e-6f);
                // Pitch 90 then yaw -90: forward → (-1,0,0).
                ExpectNear(t->localRotation() * Vector3::forward, {-1, 0, 0}, 1e-5f);
                ExpectNear(t->localRotation() * Vector3::up, {0, 0, 1}, 1e-5f);
                break;
            case Expect::Unchanged:
                ExpectNear(t->localPosition(), cStart, 1e-7f);
                EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::Euler(90, 0, 0)), 0.01f);
                break;
        }
    }
    // Once only: later frames change nothing.
    const Vector3 after = points[0]->transform()->localPosition();
    // A second conversion would move x on from 0.082 to 0.064.
    StepFrames(3);
    ExpectNear(points[0]->transform()->localPosition(), after, 0.0f);
}

TEST_F(VeskoGrabpointUpdaterTest, ANonFiniteOffsetLeavesThePointsAloneWithOneLogLine) {
    GameObject* item = GameObject::Create("Item");
    auto* updater = item->AddComponent<VeskoGrabpointUpdater>();
    // The bad value is in a left-hand field while the point is right-only, so one non-finite
    // offset must stop the conversion for both hands.
    updater->NewModelOffsetLeftPosition.y = std::numeric_limits<float>::quiet_NaN();
    GrabPoint* point = AddPoint(item, true, false);
    // Two frames, so a message repeated per frame would be counted twice.
    StepFrames(2);
    ExpectNear(point->transform()->localPosition(), cStart, 0.0f);
    EXPECT_EQ(log.CountContaining("Hand-model offsets are not finite"), 1);
}

}  // namespace
}  // namespace Tovek
