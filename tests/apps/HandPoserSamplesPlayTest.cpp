/*
 * Checks the sample hand driver by comparing live bone rotations with the joint rotations stored
 * in pose assets. One scripted run leads from rest through a grip, a hand passing over another,
 * and a half and then a full pinch, with the rest rotation kept from the first moment as a
 * reference for the grip. A strict second run confirms that the whole script yields a single grab.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "apps/tovek-play/PlaySession.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/GUI.h"
#include "tests/apps/PlayTestSupport.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/hands/XRHandsController.h"
#include "tovek/hands/poser/HandPose.h"
#include "tovek/hands/poser/HandPoser.h"

namespace tovek_play {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using testing::Moment;
using testing::SteppedPlay;

// A bone by its names below the wrist, "Index1/Index2".
Transform* Bone(const char* hand, const std::string& path) {
    // Walks one name at a time from the wrist. For "Index1/Index2", which is 13 characters long,
    // the first slash is at 6, so "Index1" is taken and from becomes 7. No further slash is found,
    // min turns that into 13, "Index2" is taken, and from becomes 14 and ends the loop. A name
    // that is not found stops the walk early and is reported below.
    Transform* bone = GameObject::Find(hand)->transform()->Find("Wrist");
    size_t from = 0;
    while (bone != nullptr && from <= path.size()) {
        const size_t slash = std::min(path.find('/', from), path.size());
        bone = bone->Find(path.substr(from, slash - from));
        from = slash + 1;
    }
    EXPECT_NE(bone, nullptr) << hand << " " << path;
    return bone;
}

Quaternion PoseIndexBase(const char* pose) {
    // Reads the first index joint, the one the tests compare with the bone Index1. A missing asset
    // is recorded as a failure and identity is returned, so the caller's comparison can still run.
    // The pose must hold at least one index joint, because at() throws on an empty list.
    const auto* asset = engine::Resources::Load<Tovek::HandPose>(pose);
    EXPECT_NE(asset, nullptr) << pose;
    return asset != nullptr ? asset->Joints.IndexJoints.at(0).LocalRotation : Quaternion::identity;
}

Quaternion PoseMiddleBase(const char* pose) {
    // The same lookup for the middle finger, which the tests compare with the bone Middle1 in the
    // open and closed poses.
    const auto* asset = engine::Resources::Load<Tovek::HandPose>(pose);
    EXPECT_NE(asset, nullptr) << pose;
    return asset != nullptr ? asset->Joints.MiddleJoints.at(0).LocalRotation : Quaternion::identity;
}

// The sample hand driver and its helpers on the play-through: the right sample hand follows its
// controller and closes on the grip while a second skeleton copies its bones, the left one holds
// its object's pose and hides while the right hand is on it, a pinch read through an input action
// drives an animator value and a full pinch grabs, and the controller model matches the name.
TEST(HandPoserSamplesPlayTest, TheSampleHandsFollowTheControllersAndTheirHeldObjects) {
    SteppedPlay play("Hand Poser Samples", "demo/hand-poser-samples.json");
    ASSERT_TRUE(play.loaded()) << play.error();
    for (const engine::LogEntry& entry : play.loadLog()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    Transform* sample = GameObject::Find("Sample Hand")->transform();
    Transform* sampleMiddle = Bone("Sample Hand", "Middle1");
    // Looked up while the wrist is still active and kept for the whole run, so the later checks
    // can read its state after it has been hidden.
    Transform* holdingWrist = GameObject::Find("Holding Hand")->transform()->Find("Wrist");
    auto* flex = sample->gameObject()->GetComponent<engine::Animator>();
    auto* right = GameObject::Find("RightControllerAnchor")->GetComponent<Tovek::Grabber>();
    auto* pinch = GameObject::Find("Hand Tracking")->GetComponent<Tovek::XRHandsController>();
    Transform* models = GameObject::Find("Controller Models")->transform();
    ASSERT_TRUE(sampleMiddle && holdingWrist && flex && right && pinch);
    // Filled by the check at 0.5 s and read by the one at 1.9 s, so it lives outside both, and
    // those two moments must stay in this order.
    Quaternion openMiddle;

    const Moment moments[] = {
        {0.5, "at rest",
         [&] {
             EXPECT_LT(Vector3::Distance(sample->localPosition(), Vector3(0.2f, 1.1f, 0.3f)), 1e-4f);
             // The held object's pose, reached.
             const auto* holding = GameObject::Find("Holding Hand")->GetComponent<Tovek::HandPoser>();
             // The pose is asserted first because its name is read on the next line.
             ASSERT_TRUE(holding->CurrentPose);
             EXPECT_EQ(holding->CurrentPose->name(), "Fist");
             EXPECT_LT(
                 Quaternion::Angle(Bone("Holding Hand", "Index1")->localRotation(), PoseIndexBase("Fist")),
                 1.0f);
             // Rift-named controllers show the third model only.
             EXPECT_FALSE(models->Find("Quest 2 Model")->gameObject()->activeSelf());
             EXPECT_FALSE(models->Find("Quest Model")->gameObject()->activeSelf());
             EXPECT_TRUE(models->Find("Rift Model")->gameObject()->activeSelf());
             // The save binding names its key on screen.
             const auto& drawn = engine::GUI::Drawn();
             // Searches the drawn elements for one containing the key's path, so neither the
             // surrounding wording nor the drawing order matters.
             EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const engine::GUIElement& element) {
                 return element.text.find("<Keyboard>/p") != std::string::npos;
             }));
             openMiddle = sampleMiddle->localRotation();
             EXPECT_LT(Quaternion::Angle(openMiddle, PoseMiddleBase("Open")), 1.0f);
         }},
        {1.9, "the grip closes the sample hand, and the mirror copies it",
         [&] {
             EXPECT_LT(Quaternion::Angle(sampleMiddle->localRotation(), PoseMiddleBase("Closed")), 1.0f);
             // Complements the line above: being near the closed pose would prove nothing if the
             // open and closed poses were alike, so the finger must also have turned by more than
             // 20 from where it rested.
             EXPECT_GT(Quaternion::Angle(sampleMiddle->localRotation(), openMiddle), 20.0f);
             for (const char* bone : {"Index1", "Middle1/Middle2", "Thumb1"}) {
                 SCOPED_TRACE(bone);
                 // Compares world rotations, so a wrong turn anywhere up the chain to the wrist
                 // shows as well. "Middle1/Middle2" adds a bone one level further down.
                 EXPECT_LT(Quaternion::Angle(Bone("Mirror Hand", bone)->rotation(),
                                             Bone("Sample Hand", bone)->rotation()),
                           0.1f);
             }
         }},
        {2.9, "the right hand over the left one hides it",
         [&] { EXPECT_FALSE(holdingWrist->gameObject()->activeSelf()); }},
        {3.6, "and shows it again once gone", [&] { EXPECT_TRUE(holdingWrist->gameObject()->activeSelf()); }},
        {4.2, "a half pinch flexes the hand's animator and grabs nothing",
         [&] {
             // The same 0.5 is read at both ends, the animator's value and the controller's pinch
             // amount, while the empty hand shows that half a pinch stays below the point of
             // grabbing.
             EXPECT_FLOAT_EQ(flex->GetFloat("Flex"), 0.5f);
             EXPECT_FLOAT_EQ(pinch->RightPinchAmount, 0.5f);
             EXPECT_FALSE(right->HoldingItem());
         }},
        {4.5, "a full pinch grabs the cube",
         [&] {
             EXPECT_FLOAT_EQ(flex->GetFloat("Flex"), 1.0f);
             // Asserted because the next line reads the held object, which an empty hand does not
             // have.
             ASSERT_TRUE(right->HoldingItem());
             EXPECT_EQ(right->HeldGrabbable->gameObject()->name(), "Pinch Cube");
         }},
    };
    play.Run(moments);
}

TEST(HandPoserSamplesPlayTest, ThePlayThroughRunsUnderStrict) {
    const PlayResult result = testing::PlayStrict("Hand Poser Samples", "demo/hand-poser-samples.json");
    EXPECT_EQ(result.exitCode, 0) << result.error;
    // One entry for the whole script: neither the grip at 1.9 s, the hand passing over the other,
    // nor the object in the holding hand may add a grab.
    EXPECT_EQ(result.summary.grabs, std::vector<std::string>{"Pinch Cube"});
}

}  // namespace
}  // namespace tovek_play
