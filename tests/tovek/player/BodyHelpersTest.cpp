/*
 * Checks two small body components in stepped frames: one keeps the character controller under the
 * head, the other holds an object at a fixed height relative to its grandparent. Both tests of the
 * first component also rely on the log or the recorded move events to show what must not happen.
 */
#include <gtest/gtest.h>

#include "tests/tovek/player/PlayerRig.h"
#include "tovek/player/CharacterConstraint.h"
#include "tovek/player/CharacterYOffset.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

class BodyHelpersTest : public testing::PlayerWorld {};

TEST_F(BodyHelpersTest, ConstraintSlidesTheControllerUnderTheHeadWithoutMoveEvents) {
    MakeRig(Vector3(0.0f, 1.001f, 0.0f));
    // Turns off the rig's own following, so any movement of the body comes from the constraint.
    rig->MoveCharacterWithCamera = false;
    AddController(rig->gameObject());
    rig->gameObject()->AddComponent<SmoothLocomotion>();
    rig->gameObject()->AddComponent<CharacterConstraint>();
    StepFrames(2);
    // Recording starts after the settling frames, so the empty list below speaks only for the
    // constrained move.
    RecordMoveEvents();

    eye->SetLocalPosition(eye->localPosition() + Vector3(0.0f, 0.0f, 0.2f));
    const Vector3 head = eye->position();
    const Vector3 body = rig->transform()->position();
    StepFrames(1);
    ExpectNear(rig->transform()->position(), body + Vector3(0.0f, 0.0f, 0.2f), 1e-4f);
    // The body moves 0.2 m while the head stays where it was in the world, so the constraint has
    // to take the same shift back out below the body.
    ExpectNear(eye->position(), head, 1e-4f);
    EXPECT_TRUE(moves.calls.empty());
}

TEST_F(BodyHelpersTest, ConstraintWithoutARigLogsOnce) {
    GameObject* object = GameObject::Create("Loose");
    AddController(object);
    object->AddComponent<CharacterConstraint>();
    StepFrames(3);
    EXPECT_EQ(log.CountContaining("CharacterConstraint needs"), 1);
}

TEST_F(BodyHelpersTest, YOffsetHoldsOneMetreBelowTheGrandparentWhateverTheParentHeight) {
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition(Vector3(2.0f, 10.0f, 0.0f));
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetParent(root->transform(), false);
    GameObject* held = GameObject::Create("Held");
    held->transform()->SetParent(parent->transform(), false);
    held->transform()->SetLocalPosition(Vector3(0.3f, 0.0f, 0.4f));
    held->AddComponent<CharacterYOffset>();
    for (float height : {0.7f, 1.8f}) {
        SCOPED_TRACE(height);
        parent->transform()->SetLocalPosition(Vector3(0.0f, height, 0.0f));
        StepFrames(1);
        // At height 0.7 the local y is -1.7, and at 1.8 it is -2.8. Both give a world y of 10 - 1
        // = 9, while the local x and z are kept.
        ExpectNear(held->transform()->localPosition(), Vector3(0.3f, -1.0f - height, 0.4f), 1e-6f);
        EXPECT_NEAR(held->transform()->position().y, 9.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace Tovek
