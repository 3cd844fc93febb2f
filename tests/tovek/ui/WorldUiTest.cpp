/*
 * Checks world-space UI parts: keys pressed by fingertips, a canvas group that shows one page at a
 * time, and a tooltip that follows its target. The fingertip tests move small kinematic bodies
 * into a trigger box by writing their transforms, then step frames so that physics reports the
 * overlap to UIButtonCollider. Click times gather in one shared vector, which gives both the
 * number of clicks and the gaps between them. The other tests build their own objects and read
 * back active flags, parents and positions.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "tests/support/WorldFixture.h"
#include "tovek/core/LineToTransform.h"
#include "tovek/ui/Tooltip.h"
#include "tovek/ui/UIButtonCollider.h"
#include "tovek/ui/UICanvasGroup.h"
#include "tovek/ui/UITrigger.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

// Frames and physics steps of 1/32 s, so times add up exactly.
constexpr float cFrame = 1.0f / 32.0f;

/// A UI key at the origin (the sinking visual) with a child trigger box 2 cm deep, and fingertips
/// with kinematic bodies that tests move in and out of it.
class FingertipTest : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        // Matching the physics step to the frame length that Frames passes keeps overlap checks in
        // step with frames, so delays can be counted in whole frames.
        engine::Time::SetFixedDeltaTime(cFrame);
        world->GetSystem<engine::PhysicsWorld>();
        key = GameObject::Create("Key");
        button = key->AddComponent<engine::Button>();
        // Times are stored rather than a count, so tests can also check the delay between clicks.
        button->onClick.AddListener([this] { clickTimes.push_back(engine::Time::time()); });
        GameObject* pad = GameObject::Create("Pad");
        // As a child of the key, the pad is carried along when the key sinks.
        pad->transform()->SetParent(key->transform());
        auto* box = pad->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.1f, 0.1f, 0.02f};
        collider = pad->AddComponent<UIButtonCollider>();
    }
    // The fixed step is global, so it is put back for tests that run later in the same process.
    void TearDown() override { engine::Time::SetFixedDeltaTime(0.02f); }

    GameObject* Fingertip(const char* name) {
        GameObject* tip = GameObject::Create(name);
        // Placed outside before the collider is added, so a new tip doesn't start out overlapping
        // the pad.
        tip->transform()->SetPosition(cOutside);
        tip->AddComponent<engine::SphereCollider>()->radius = 0.005f;
        // Kinematic, so gravity and contacts don't move the tip; it stays where a test puts it.
        tip->AddComponent<engine::Rigidbody>()->isKinematic = true;
        tip->AddComponent<UITrigger>();
        return tip;
    }
    void Frames(int count) { StepFrames(count, cFrame); }

    // Half a metre in front of a box that reaches only 1 cm from the origin, so even with its 5 mm
    // radius a tip here is far from touching.
    static constexpr Vector3 cOutside{0.0f, 0.0f, -0.5f};
    GameObject* key = nullptr;
    engine::Button* button = nullptr;
    UIButtonCollider* collider = nullptr;
    std::vector<float> clickTimes;
};

TEST_F(FingertipTest, AHeldFingertipClicksAtOnceThenAfterTheInitialDelayThenRepeatedly) {
    GameObject* tip = Fingertip("Index");
    // One frame outside first, so the move that follows is a real entry.
    Frames(1);
    tip->transform()->SetPosition(Vector3::zero);
    // 40 frames are 1.25 s. The first repeat comes 16 frames after the entry click and the next
    // two 4 frames apart, 24 in all, which leaves room to spare.
    Frames(40);
    // Fatal on failure, because the lines below index the vector up to element 3.
    ASSERT_GE(clickTimes.size(), 4u);
    // 0.1 s is 3.2 frames, so repeats land on every fourth frame.
    EXPECT_FLOAT_EQ(clickTimes[1] - clickTimes[0], 0.5f);
    EXPECT_FLOAT_EQ(clickTimes[2] - clickTimes[1], 0.125f);
    EXPECT_FLOAT_EQ(clickTimes[3] - clickTimes[2], 0.125f);
    // The key has sunk in towards its pressed depth, and so has the box.
    EXPECT_NEAR(key->transform()->localPosition().z, 0.01f, 1e-4f);
    // The box centre moves by the opposite of the key's travel: 0.01 + (-0.01) keeps the trigger
    // at the same world depth, so a finger held there isn't left behind by the sinking key.
    EXPECT_NEAR(collider->GetComponent<engine::BoxCollider>()->center.z, -0.01f, 1e-4f);

    tip->transform()->SetPosition(cOutside);
    Frames(20);
    EXPECT_NEAR(key->transform()->localPosition().z, 0.0f, 1e-4f);
}

TEST_F(FingertipTest, WithoutHoldDownEachEntryClicksOnceAndTwoTipsAreOnePress) {
    collider->CanBeHeldDown = false;
    GameObject* index = Fingertip("Index");
    GameObject* middle = Fingertip("Middle");
    GameObject* stick = Fingertip("Stick");
    // Removed at once rather than at the end of a frame, so the marker is gone before the stick
    // enters. The stick then stays inside for the rest of the test and still counts for nothing.
    DestroyImmediate(stick->GetComponent<UITrigger>());  // no marker: never presses
    stick->transform()->SetPosition(Vector3::zero);
    Frames(3);
    EXPECT_TRUE(clickTimes.empty());

    index->transform()->SetPosition(Vector3::zero);
    // About 0.94 s, well past the 0.5 s initial delay, so a repeat would have shown by now.
    Frames(30);
    EXPECT_EQ(clickTimes.size(), 1u);
    middle->transform()->SetPosition(Vector3::zero);
    Frames(2);
    // The index tip leaves while the middle one is still inside, so the press goes on and no new
    // one starts.
    index->transform()->SetPosition(cOutside);
    Frames(2);
    EXPECT_EQ(clickTimes.size(), 1u);
    middle->transform()->SetPosition(cOutside);
    // Now no marked tip is inside and the press has ended; only after that can an entry click
    // again.
    Frames(2);
    index->transform()->SetPosition(Vector3::zero);
    Frames(2);
    EXPECT_EQ(clickTimes.size(), 2u);
}

TEST_F(FingertipTest, AFingertipThatVanishesInsideEndsThePress) {
    GameObject* tip = Fingertip("Index");
    tip->transform()->SetPosition(Vector3::zero);
    Frames(2);
    ASSERT_EQ(collider->TriggersInside(), 1);
    tip->SetActive(false);  // a hand model switch: no exit is reported
    Frames(1);
    EXPECT_EQ(collider->TriggersInside(), 0);
    // Counted after the tip has vanished. The 40 frames that follow outlast the 0.5 s delay, so a
    // press left running would add clicks.
    const size_t clicks = clickTimes.size();
    Frames(40);
    EXPECT_EQ(clickTimes.size(), clicks);
}

TEST_F(FingertipTest, ANonInteractableButtonIsNotClickedByFingertipButStillSinks) {
    button->interactable = false;
    GameObject* tip = Fingertip("Index");
    tip->transform()->SetPosition(Vector3::zero);
    Frames(20);
    EXPECT_TRUE(clickTimes.empty());
    // Sinking doesn't depend on interactable; 0.005 is half the pressed depth of 0.01.
    EXPECT_GT(key->transform()->localPosition().z, 0.005f);
}

TEST_F(FingertipTest, NonFiniteKeySettingsLeaveTheKeyStillWithOneLogLine) {
    engine::LogCapture log;
    collider->PressInSpeed = std::numeric_limits<float>::quiet_NaN();
    GameObject* tip = Fingertip("Index");
    tip->transform()->SetPosition(Vector3::zero);
    Frames(5);
    // The entry click doesn't need the motion settings. Five frames, about 0.16 s, are too few for
    // a repeat.
    EXPECT_EQ(clickTimes.size(), 1u);
    EXPECT_EQ(key->transform()->localPosition(), Vector3::zero);
    // The bad value is met on several frames but reported once.
    EXPECT_EQ(log.CountContaining("non-finite PressedInZValue or PressInSpeed"), 1);
}

class WorldUiTest : public engine::testing::WorldFixture {};

TEST_F(WorldUiTest, CanvasGroupShowsOnlyTheChosenCanvas) {
    auto* group = GameObject::Create("Pages")->AddComponent<UICanvasGroup>();
    std::vector<GameObject*> pages;
    for (const char* name : {"Main", "Options", "Credits"}) {
        pages.push_back(GameObject::Create(name));
        group->CanvasObjects.emplace_back(pages.back());
    }
    group->ActivateCanvas(1);
    EXPECT_EQ(std::vector<bool>({pages[0]->activeSelf(), pages[1]->activeSelf(), pages[2]->activeSelf()}),
              std::vector<bool>({false, true, false}));
    // The group's list still has an entry for the destroyed page, which ActivateCanvas has to step
    // over.
    DestroyImmediate(pages[0]);
    // An index past the end matches no page, so every remaining one is hidden.
    group->ActivateCanvas(7);
    EXPECT_FALSE(pages[1]->activeSelf());
    EXPECT_FALSE(pages[2]->activeSelf());
}

TEST_F(WorldUiTest, TooltipFloatsAtItsOffsetFacesTheCameraAndHidesWhenFar) {
    GameObject* eye = GameObject::Create("Eye");
    // The tag makes this the main camera, which the tooltip faces and measures its viewing
    // distance from. It sits at the origin.
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({-1.5f, -0.2f, 10.0f});
    GameObject* tipObject = GameObject::Create("Tooltip");
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(tipObject->transform());
    GameObject* lineObject = GameObject::Create("Line");
    lineObject->transform()->SetParent(tipObject->transform());
    lineObject->AddComponent<engine::LineRenderer>();
    auto* line = lineObject->AddComponent<LineToTransform>();
    auto* tooltip = tipObject->AddComponent<Tooltip>();
    tooltip->DrawLineTo = target->transform();

    StepFrames(2);
    // The test never sets ConnectTo; the tooltip passes its own target on to the line in its
    // children.
    EXPECT_EQ(line->ConnectTo.Get(), target->transform());
    EXPECT_EQ(tipObject->transform()->parent(), target->transform());
    // The offset is (1.5, 0.2, 0): added to the target's (-1.5, -0.2, 10) it gives (0, 0, 10).
    EXPECT_EQ(tipObject->transform()->position(), Vector3(0, 0, 10));
    EXPECT_TRUE(label->activeSelf());  // exactly at the viewing distance
    EXPECT_NEAR(Vector3::Dot(tipObject->transform()->forward(), Vector3(0, 0, -1)), 1.0f, 1e-5f);
    target->transform()->SetPosition({-1.5f, -0.2f, 10.01f});
    StepFrames(1);
    // The tooltip is now 10.01 from the camera, just past the limit, and its child is switched
    // off.
    EXPECT_FALSE(label->activeSelf());

    // On a target rolled onto its side the height stays along world up unless asked otherwise.
    target->transform()->SetPositionAndRotation({0, 0, 5}, engine::Quaternion::Euler(0, 0, 90));
    StepFrames(1);
    // The roll turns the target's right to world up, so 1.5 of the offset goes into y, and the 0.2
    // of height along world up makes 1.7.
    EXPECT_NEAR(Vector3::Distance(tipObject->transform()->position(), {0, 1.7f, 5}), 0.0f, 1e-5f);
    tooltip->UseWorldYAxis = false;
    StepFrames(1);
    // Now the 0.2 follows the target's own up, which points along -x after the roll: x = -0.2 and
    // y = 1.5.
    EXPECT_NEAR(Vector3::Distance(tipObject->transform()->position(), {-0.2f, 1.5f, 5}), 0.0f, 1e-5f);

    // Without a target it stays where it is.
    tooltip->DrawLineTo = nullptr;
    tipObject->transform()->SetParent(nullptr);
    StepFrames(1);
    // Still unparented after a frame, so the tooltip doesn't attach itself again while it has no
    // target.
    EXPECT_EQ(tipObject->transform()->parent(), nullptr);
}

}  // namespace
}  // namespace Tovek
