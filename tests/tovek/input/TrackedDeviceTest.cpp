#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/XrRig.h"
#include "tovek/input/ControllerModelSelector.h"
#include "tovek/input/ControllerOffsetHelper.h"
#include "tovek/input/InputBridge.h"
#include "tovek/input/TrackedDevice.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::XRCharacteristics;

class TrackedDeviceTest : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        InputBridge::OnControllerFound.ResetForTests();
        rig.ConnectAll();
        InputBridge::Instance()->CheckFixedDeltaTime = false;
        trackingSpace = GameObject::Create("TrackingSpace")->transform();
        trackingSpace->SetPosition({10, 0, 0});
    }

    TrackedDevice* Follower(TrackedDeviceKind kind) {
        GameObject* object = GameObject::Create("Anchor");
        object->transform()->SetParent(trackingSpace, false);
        auto* tracked = object->AddComponent<TrackedDevice>();
        tracked->Device = kind;
        return tracked;
    }

    static void ExpectNear(const Quaternion& a, const Quaternion& b) {
        EXPECT_LT(Quaternion::Angle(a, b), 0.01f);
    }

    engine::LogCapture log;
    engine::testing::XrRig rig{*world};
    engine::Transform* trackingSpace = nullptr;
};

TEST_F(TrackedDeviceTest, EachKindFollowsItsDeviceInTrackingSpace) {
    struct Case {
        TrackedDeviceKind kind;
        engine::XRDevice device;
        Vector3 position;
    };
    const Case cases[] = {
        {TrackedDeviceKind::HMD, rig.head, {0, 1.7f, 0}},
        {TrackedDeviceKind::LeftController, rig.left, {-0.2f, 1.1f, 0.3f}},
        {TrackedDeviceKind::RightController, rig.right, {0.2f, 1.0f, 0.3f}},
    };
    std::vector<TrackedDevice*> followers;
    for (const Case& c : cases) {
        rig.sim.SetPose(c.device, c.position, Quaternion::Euler(0, 30, 0));
        followers.push_back(Follower(c.kind));
    }
    StepFrames(1);
    for (size_t i = 0; i < followers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(followers[i]->transform()->localPosition(), cases[i].position);
        EXPECT_EQ(followers[i]->transform()->position(), cases[i].position + Vector3(10, 0, 0));
        ExpectNear(followers[i]->transform()->localRotation(), Quaternion::Euler(0, 30, 0));
    }
}

TEST_F(TrackedDeviceTest, PhysicsStepsSeeThisFramesPoseAndRenderingTheLatePose) {
    auto* tracked = Follower(TrackedDeviceKind::RightController);
    StepFrames(1);
    rig.sim.SetPose(rig.right, {0.5f, 1, 0}, Quaternion::identity);
    rig.sim.SetLatePose(rig.right, {0.6f, 1, 0}, Quaternion::identity);
    StepFrames(1);
    EXPECT_EQ(tracked->transform()->localPosition(), Vector3(0.6f, 1, 0));
}

TEST_F(TrackedDeviceTest, MissingDeviceKeepsThePoseUntilOneConnects) {
    rig.sim.Disconnect(rig.left);
    StepFrames(1);
    auto* tracked = Follower(TrackedDeviceKind::LeftController);
    tracked->transform()->SetLocalPosition({1, 2, 3});
    StepFrames(2);
    EXPECT_EQ(tracked->transform()->localPosition(), Vector3(1, 2, 3));

    const auto left =
        rig.sim.Connect({"Late Left", "Simworks", engine::testing::XrRig::Hand(XRCharacteristics::Left)});
    rig.sim.SetPose(left, {-0.3f, 1.2f, 0}, Quaternion::identity);
    StepFrames(1);
    EXPECT_EQ(tracked->transform()->localPosition(), Vector3(-0.3f, 1.2f, 0));
}

class ControllerOffsetTest : public TrackedDeviceTest {};

TEST_F(ControllerOffsetTest, ControllerNamesPickTheirRecordInTableOrder) {
    struct Case {
        const char* name;
        Tovek::ControllerHand hand;
        bool matched;
        Vector3 position;
        float degreesX;
    };
    const Case cases[] = {
        {"Oculus Touch Controller OpenXR", ControllerHand::Left, true, {0.002f, -0.02f, 0.04f}, 60},
        // Record 3 is a prefix of record 1: without the suffix it is the one that matches.
        {"Oculus Touch Controller - Left", ControllerHand::Left, true, {0, 0, 0}, 0},
        {"Vendor Controller OpenXR", ControllerHand::Right, true, {-0.002f, -0.02f, 0.04f}, 60},
        {"OpenVR Controller(Oculus Quest 2) - Right",
         ControllerHand::Right,
         true,
         {-0.0075f, -0.005f, -0.0525f},
         40},
        {"OpenVR Controller(Vive)", ControllerHand::Left, true, {0.0075f, -0.005f, -0.0525f}, 40},
        {"Mystery Wand", ControllerHand::Right, false, {0, 0, 0}, 0},
        {"Oculus Touch Controller OpenXR", ControllerHand::None, true, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " hand " + std::to_string(static_cast<int>(c.hand)));
        GameObject* hand = GameObject::Create("Hand");
        hand->transform()->SetLocalPosition({0.1f, 0, 0});
        auto* helper = hand->AddComponent<ControllerOffsetHelper>();
        helper->ControllerHand = c.hand;
        helper->thisControllerModel = c.name;
        StepFrames(1);
        EXPECT_EQ(helper->thisOffset.has_value(), c.matched);
        EXPECT_EQ(helper->OffsetPosition, c.position);
        EXPECT_EQ(hand->transform()->localPosition(), Vector3(0.1f, 0, 0) + c.position);
        ExpectNear(hand->transform()->localRotation(), Quaternion::Euler(c.degreesX, 0, 0));
        EXPECT_EQ(helper->ControllerOffsets.size(), 5u);
    }
}

TEST_F(ControllerOffsetTest, NameComesFromTheInputLayerWhenUnset) {
    rig.sim.Reconfigure(rig.right, {"Index Controller OpenXR", "Valve",
                                    engine::testing::XrRig::Hand(XRCharacteristics::Right)});
    auto* helper = GameObject::Create("Hand")->AddComponent<ControllerOffsetHelper>();
    StepFrames(2);
    EXPECT_EQ(helper->thisControllerModel, "Index Controller OpenXR");
    EXPECT_EQ(helper->OffsetRotation, Vector3(60, 0, 0));
    EXPECT_EQ(helper->transform()->localPosition(), Vector3(-0.002f, -0.02f, 0.04f));
    // Applied once: later frames add nothing.
    StepFrames(3);
    EXPECT_EQ(helper->transform()->localPosition(), Vector3(-0.002f, -0.02f, 0.04f));
}

class ControllerModelSelectorTest : public TrackedDeviceTest {
protected:
    ControllerModelSelector* MakeSelector(int models) {
        GameObject* root = GameObject::Create("Models");
        for (int i = 0; i < models; ++i) {
            GameObject* model = GameObject::Create("Model" + std::to_string(i));
            model->transform()->SetParent(root->transform());
            model->SetActive(i == 0);
        }
        return root->AddComponent<ControllerModelSelector>();
    }
    static std::vector<bool> Active(const ControllerModelSelector& selector) {
        std::vector<bool> active;
        for (engine::Transform* child : selector.transform()->children()) {
            active.push_back(child->gameObject()->activeSelf());
        }
        return active;
    }
};

TEST_F(ControllerModelSelectorTest, ControllerNameChoosesTheModel) {
    struct Case {
        const char* name;
        std::vector<bool> active;
    };
    const Case cases[] = {
        {"Oculus Quest 2 Right", {true, false, false}},
        {"Quest2 Controller", {false, true, false}},  // no blank: the plain Quest model
        {"Rift S Controller", {false, false, true}},
        {"Vive Wand", {true, false, false}},  // unknown: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* selector = MakeSelector(3);
        rig.sim.Reconfigure(rig.right,
                            {c.name, "Simworks", engine::testing::XrRig::Hand(XRCharacteristics::Right)});
        StepFrames(1);
        EXPECT_EQ(Active(*selector), c.active);
        engine::DestroyImmediate(selector->gameObject());
    }
}

TEST_F(ControllerModelSelectorTest, MissingModelChangesNothing) {
    auto* selector = MakeSelector(1);
    rig.sim.Reconfigure(rig.right,
                        {"Rift S", "Oculus", engine::testing::XrRig::Hand(XRCharacteristics::Right)});
    StepFrames(1);
    EXPECT_EQ(Active(*selector), std::vector<bool>{true});
    selector->EnableChildController(-1);
    EXPECT_EQ(Active(*selector), std::vector<bool>{true});
}

}  // namespace
}  // namespace Tovek
