/*
 * Checks what a pointer draws and reports: the line and cursor of UIPointer on canvases and
 * physics objects, the callbacks PointerEvents forwards, and the separate LaserPointer. The
 * fixture creates the UI module itself, with physics ray-casting switched on, before a test makes
 * its first pointer. Tests then aim, step a frame and read the line's end point. Boxes stand on
 * the -Z side, away from the canvas at +Z, so the two kinds of hit do not mix.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/ui/PointerRig.h"
#include "tovek/ui/LaserPointer.h"
#include "tovek/ui/PointerEvents.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;
using Strings = std::vector<std::string>;

class PointerLineTest : public testing::PointerRig {
protected:
    /// A module that also ray-casts physics, a cursor template, and a canvas 2 m ahead.
    void SetUp() override {
        PointerRig::SetUp();
        canvas = UiBuilder::MakeCanvas("Menu", 2.0f, nullptr);
        UiBuilder::MakeImage("Panel", canvas->gameObject(), {}, {1, 1});
        GameObject* holder = GameObject::Create("EventSystem");
        // Kept inactive until both physics settings are in place, so the module wakes with them.
        // It must exist before the first pointer, which would otherwise cause a module with
        // default settings to be made.
        holder->SetActive(false);
        auto* system = holder->AddComponent<VRUISystem>();
        system->AddPhysicsRaycaster = true;
        // -1 has all bits set, so the ray-caster accepts objects on every layer.
        system->PhysicsRaycasterEventMask = engine::LayerMask(-1);
        holder->SetActive(true);
        templates = GameObject::Create("Templates");
        // An inactive parent keeps the template out of the scene while its own active flag stays
        // on, so a copy made from it can show at once.
        templates->SetActive(false);
        cursor = GameObject::Create("Cursor");
        cursor->transform()->SetParent(templates->transform());
    }

    // Does what the rig's MakePointer does, but also assigns the cursor template, and does so
    // before the pointer wakes.
    UIPointer* MakeCursorPointer(const std::string& name = "RightPointer",
                                 ControllerHand side = ControllerHand::Right) {
        GameObject* hand = GameObject::Create(name);
        hand->SetActive(false);
        hand->AddComponent<engine::LineRenderer>();
        auto* pointer = hand->AddComponent<UIPointer>();
        pointer->ControllerSide = side;
        pointer->cursor = cursor;
        hand->SetActive(true);
        return pointer;
    }

    // A cube with 1 m sides, so a ray from the origin meets its face half a metre before the given
    // centre: a box at z -3 is hit at 2.5.
    static GameObject* Box(const std::string& name, Vector3 position) {
        GameObject* box = GameObject::Create(name);
        box->transform()->SetPosition(position);
        box->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
        return box;
    }

    // The line's points are in the pointer's own space, where it looks along +Z, so the z of the
    // second point is the length.
    static float LineLength(const UIPointer* pointer) { return pointer->lineRenderer->GetPosition(1).z; }

    engine::Canvas* canvas = nullptr;
    GameObject* templates = nullptr;
    GameObject* cursor = nullptr;
};

TEST_F(PointerLineTest, LineAndCursorMarkACanvasHitAndHideWithNothingToPointAt) {
    UIPointer* pointer = MakeCursorPointer();
    Aim(pointer, {0, 0, 2});
    StepFrames(1);
    GameObject* mark = pointer->CursorInstance();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_TRUE(pointer->lineRenderer->enabled());
    EXPECT_FALSE(pointer->lineRenderer->useWorldSpace);
    // The line stops at 0.8 of the hit distance, 2 x 0.8 = 1.6, while the cursor sits almost on
    // the surface, 0.0001 in front of it.
    EXPECT_NEAR(LineLength(pointer), 1.6f, 1e-4f);
    EXPECT_NEAR(mark->transform()->localPosition().z, 2.0f - 0.0001f, 1e-5f);
    // Its size grows with its distance from the main camera, at least 0.6 of the pointer's scale.
    EXPECT_NEAR(mark->transform()->localScale().x, 1.9999f, 1e-5f);
    // A dot product of 1 means the cursor faces straight back along -Z, towards the pointer.
    EXPECT_NEAR(Vector3::Dot(mark->transform()->forward(), Vector3(0, 0, -1)), 1.0f, 1e-5f);

    // Well to the side of the panel, so the ray meets neither UI nor a box.
    Aim(pointer, {5, 0, 2});
    StepFrames(1);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FALSE(pointer->lineRenderer->enabled());
    pointer->HidePointerIfNoObjectsFound = false;
    StepFrames(1);
    EXPECT_TRUE(pointer->lineRenderer->enabled());
    // With hiding off, a miss still draws a short line of fixed length, but the cursor stays
    // hidden because it has no surface to mark.
    EXPECT_NEAR(LineLength(pointer), 0.4f, 1e-6f);
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(PointerLineTest, APhysicsObjectShowsTheCursorOnlyWithPointerEventsWithinItsDistance) {
    UIPointer* pointer = MakeCursorPointer();
    GameObject* crate = Box("Crate", {0, 0, -3});
    Aim(pointer, {0, 0, -3});
    StepFrames(1);
    // The ray does hit the crate, but for a pointer with a cursor a plain collider does not count
    // as something to point at.
    EXPECT_FALSE(pointer->CursorInstance()->activeSelf());
    EXPECT_FALSE(pointer->lineRenderer->enabled());

    auto* events = crate->AddComponent<PointerEvents>();
    StepFrames(1);
    EXPECT_TRUE(pointer->CursorInstance()->activeSelf());
    EXPECT_NEAR(LineLength(pointer), 2.5f * 0.8f, 1e-3f);
    // The face is 2.5 away, so a limit of 2 puts it out of reach although the crate has not moved.
    events->MaxDistance = 2.0f;
    StepFrames(1);
    EXPECT_FALSE(pointer->CursorInstance()->activeSelf());

    // Without a cursor the line is drawn to any hit.
    pointer->cursor = nullptr;
    // Made by the rig's helper, so it has no cursor. Being enabled last, it also takes over the
    // casting from the first pointer.
    UIPointer* bare = MakePointer("Bare");
    Aim(bare, {0, 0, -3});
    // Removes the component at once, which leaves a plain collider for the next frame: the same
    // case that drew nothing for the pointer with a cursor.
    DestroyImmediate(events);
    StepFrames(1);
    EXPECT_TRUE(bare->lineRenderer->enabled());
    EXPECT_NEAR(LineLength(bare), 2.0f, 1e-3f);
}

TEST_F(PointerLineTest, OnlyThePointerCarryingTheCasterDraws) {
    UIPointer* right = MakeCursorPointer("Right");
    UIPointer* left = MakeCursorPointer("Left", ControllerHand::Left);
    Aim(right, {0, 0, 2});
    Aim(left, {0, 0, 2});
    StepFrames(1);
    // The left pointer was enabled last, so it carries the caster.
    EXPECT_TRUE(left->lineRenderer->enabled());
    EXPECT_FALSE(right->lineRenderer->enabled());
    EXPECT_FALSE(right->CursorInstance()->activeSelf());
    // Enabling it again makes it the latest, and the caster moves back to it.
    right->SetEnabled(false);
    right->SetEnabled(true);
    StepFrames(1);
    EXPECT_TRUE(right->lineRenderer->enabled());
    EXPECT_FALSE(left->lineRenderer->enabled());
}

TEST_F(PointerLineTest, WithoutAMainCameraTheCursorKeepsItsBaseScale) {
    // Removes the rig's camera before the pointer exists. The same aim gives a scale of 1.9999
    // with a camera, so a scale of one shows that no distance was applied.
    DestroyImmediate(GameObject::Find("CenterEyeAnchor"));
    UIPointer* pointer = MakeCursorPointer();
    Aim(pointer, {0, 0, 2});
    StepFrames(1);
    EXPECT_EQ(pointer->CursorInstance()->transform()->localScale(), Vector3::one);
}

struct PointerEventCase {
    const char* what;
    float distance;
    // Callback names in the exact order they must arrive.
    Strings expected;
};
// Near, one trigger pull held for two frames gives Down twice, then Click before Up on release.
// Far, Enter, Down and Click are dropped, but Up and Exit still come through, so a listener is
// told when a press or hover ends.
const PointerEventCase cPointerEventCases[] = {
    {.what = "near", .distance = 3.0f, .expected = {"Enter", "Down", "Down", "Click", "Up", "Exit"}},
    {.what = "beyond MaxDistance", .distance = 150.0f, .expected = {"Up", "Exit"}},
};
using PointerEventTest = engine::testing::TableTest<PointerLineTest, PointerEventCase>;

TEST_P(PointerEventTest, PointerEventsForwardCallbacksAndIgnoreFarEnterDownAndClick) {
    const PointerEventCase& c = GetParam();
    UIPointer* pointer = MakePointer();
    GameObject* cube = Box("Cube", {0, 0, -c.distance});
    auto* events = cube->AddComponent<PointerEvents>();
    Strings seen;
    std::vector<const engine::PointerEventData*> data;
    // Subscribes one recorder per event. The name is captured by value, while both lists are
    // shared by reference, so they keep the order across all five events.
    auto listen = [&](engine::SceneEvent<engine::PointerEventData*>& event, const char* name) {
        event.AddListener([&seen, &data, name](engine::PointerEventData* d) {
            seen.push_back(name);
            data.push_back(d);
        });
    };
    listen(events->OnPointerEnterEvent, "Enter");
    listen(events->OnPointerExitEvent, "Exit");
    listen(events->OnPointerDownEvent, "Down");
    listen(events->OnPointerUpEvent, "Up");
    listen(events->OnPointerClickEvent, "Click");
    Aim(pointer, {0, 0, -c.distance});
    StepFrames(1);
    Click(2);
    // Five metres above the centre clears the 1 m cube at both distances, which ends the hover and
    // brings the Exit.
    Aim(pointer, {0, 5, -c.distance});
    StepFrames(1);
    EXPECT_EQ(seen, c.expected);
    // Compares pointers: listeners receive the module's own event data object, not a copy.
    EXPECT_EQ(data.front(), VRUISystem::Instance()->EventData());
}
INSTANTIATE_TEST_SUITE_P(PointerLine, PointerEventTest, ::testing::ValuesIn(cPointerEventCases),
                         engine::testing::RowName{});

TEST_F(PointerLineTest, LaserDrawsToItsHitOnValidLayersAndReachesItsRangeOnAMiss) {
    GameObject* laserObject = GameObject::Create("Laser");
    auto* line = laserObject->AddComponent<engine::LineRenderer>();
    auto* laser = laserObject->AddComponent<LaserPointer>();
    GameObject* end = GameObject::Create("End");
    end->transform()->SetParent(laserObject->transform());
    laser->LaserEnd = end->transform();
    GameObject* target = Box("Target", {0, 0, 5});
    // Its face at 2.5 is nearer than the target's at 4.5, so the laser would stop there if
    // triggers counted.
    GameObject* ghost = Box("Ghost", {0, 0, 3});
    ghost->GetComponent<engine::BoxCollider>()->isTrigger = true;
    // A mask with only the bit of layer 0 set, the layer the target is on until the test moves it.
    laser->ValidLayers = engine::LayerMask(1 << 0);

    StepFrames(1);
    EXPECT_TRUE(line->useWorldSpace);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 4.5f));  // the trigger in front is ignored
    EXPECT_TRUE(end->activeSelf());
    EXPECT_EQ(end->transform()->position(), Vector3(0, 0, 4.5f));

    // Outside the mask, so the same box in the same place now counts as a miss.
    target->SetLayer(5);
    StepFrames(1);
    // A hit is drawn in world space and a miss in the laser's own space, so the end point is then
    // simply the range, 25 along z.
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 25));
    EXPECT_FALSE(end->activeSelf());
    // The end marker still moves to the full range, although it is hidden there.
    EXPECT_EQ(end->transform()->localPosition(), Vector3(0, 0, 25));

    laser->Active = false;
    StepFrames(1);
    EXPECT_FALSE(line->enabled());
}

}  // namespace
}  // namespace Tovek
