/*
 * Runs a scene of small helper components on one script and compares each with the objects it
 * depends on. Starting values are taken first, then the play runs to 1.5 s while the liquid's
 * wobble is sampled, and the table of moments carries on from there. Expected positions are worked
 * out from the hands and head at that instant, so the checks follow the script's motion. The last
 * test repeats the script in strict mode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "apps/tovek-play/PlaySession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "tests/apps/PlayTestSupport.h"

namespace tovek_play {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using testing::Moment;
using testing::SteppedPlay;

// A missing object fails the test under its own name and gives null, so the remaining lookups
// still run and report theirs.
Transform* Object(const char* name) {
    GameObject* object = GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object != nullptr ? object->transform() : nullptr;
}

// Compares by distance, so the tolerance covers all three axes together; both points are printed
// because the distance alone would not show which axis is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_LT(Vector3::Distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// The helpers of the scene, each on its play-through: what they set at start, and what follows the
// hands, the head and the A button while the script plays.
TEST(CoreUtilitiesPlayTest, EachHelperShowsItsEffectDuringThePlayThrough) {
    SteppedPlay play("Core Utilities", "demo/core-utilities.json");
    ASSERT_TRUE(play.loaded()) << play.error();
    for (const engine::LogEntry& entry : play.loadLog()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    Transform* rightHand = Object("RightControllerAnchor");
    Transform* leftHand = Object("LeftControllerAnchor");
    Transform* head = Object("CenterEyeAnchor");
    Transform* flask = Object("Flask");
    Transform* turret = Object("Turret");
    // Held as a pointer from the start, so the later moments can read its state while it is
    // switched off.
    GameObject* lamp = GameObject::Find("Lamp");
    auto* securityCamera = GameObject::Find("Security Camera")->GetComponent<engine::Camera>();
    ASSERT_TRUE(rightHand && leftHand && head && flask && turret && lamp && securityCamera);
    // Measured before the script runs on, as the baseline for the turret's turn at 1.7 s.
    const float turretStartAngle = Vector3::Angle(turret->forward(), head->position() - turret->position());

    // The flask sloshes while the hand carries it.
    float wobble = 0.0f;
    // Sloshing swings through zero, so one sample could miss it. The callback keeps the largest
    // size seen on either axis, whatever its sign.
    play.RunTo(1.5, [&] {
        const engine::Material* liquid = flask->GetComponent<engine::Renderer>()->material();
        wobble = std::max(
            {wobble, std::abs(liquid->GetFloat("_WobbleX")), std::abs(liquid->GetFloat("_WobbleZ"))});
    });
    EXPECT_GT(wobble, 0.001f);

    const Moment moments[] = {
        {1.6, "set at start",
         [&] {
             // The gizmo must be gone, not just hidden from view, since the lookup is expected to
             // find nothing.
             EXPECT_EQ(GameObject::Find("Placement Gizmo"), nullptr);
             const engine::Material* tiles =
                 Object("Tiled Floor")->GetComponent<engine::Renderer>()->material();
             EXPECT_EQ(tiles->mainTextureScale(), engine::Vector2(4, 4));
             EXPECT_EQ(tiles->mainTextureOffset(), engine::Vector2(0.5f, 0));
             // The body still casts a shadow but is not drawn itself.
             EXPECT_EQ(
                 Object("First Person Body")->GetComponent<engine::SkinnedMeshRenderer>()->shadowCastingMode,
                 engine::ShadowCastingMode::ShadowsOnly);
             // The wall's three bricks make one mesh on the wall, and are hidden.
             Transform* wall = Object("Brick Wall");
             EXPECT_EQ(wall->GetComponent<engine::MeshFilter>()->mesh()->vertexCount(), 12);
             // The bricks are looked up as children of the wall, so their own active flag can be
             // read one by one.
             for (const char* brick : {"Brick 1", "Brick 2", "Brick 3"}) {
                 EXPECT_FALSE(wall->Find(brick)->gameObject()->activeSelf()) << brick;
             }
             // Goes with a play's default frame of 1/72 s, so the text does not depend on how fast
             // the test machine runs.
             EXPECT_EQ(Object("FPS Counter")->GetComponent<engine::Text>()->text, "72 FPS");
         }},
        {1.7, "followers",
         [&] {
             // The offset is added in world axes: the flask stays 0.1 above the hand however the
             // hand is turned.
             ExpectNear(flask->position(), rightHand->position() + Vector3(0, 0.1f, 0), 1e-3f);
             Transform* watcher = Object("Watcher");
             EXPECT_LT(Vector3::Angle(watcher->forward(), rightHand->position() - watcher->position()), 0.5f);
             Transform* post = Object("Post");
             Transform* tether = Object("Tether");
             // The tether is stretched along its z axis from post to hand. With the two 2 m apart,
             // its z scale is 2 and its centre lies 1 m from each, which the next check confirms.
             EXPECT_NEAR(tether->localScale().z, Vector3::Distance(post->position(), leftHand->position()),
                         1e-3f);
             ExpectNear(tether->position(), (post->position() + leftHand->position()) * 0.5f, 1e-3f);
             EXPECT_LT(Vector3::Angle(tether->forward(), leftHand->position() - post->position()), 0.5f);
             // A quarter turn a second: the turntable has gone round more than once.
             EXPECT_NEAR(Object("Turntable")->localEulerAngles().y, std::fmod(90.0f * 1.7f, 360.0f), 3.0f);
             // The turret need not be on target yet, only more than 50 degrees closer than at the
             // start: from 90 degrees off it must have come below 40.
             EXPECT_LT(Vector3::Angle(turret->forward(), head->position() - turret->position()),
                       turretStartAngle - 50.0f);
         }},
        {2.2, "A switches the lamp off", [&] { EXPECT_FALSE(lamp->activeSelf()); }},
        {2.7, "and on again", [&] { EXPECT_TRUE(lamp->activeSelf()); }},
        {2.9, "the security camera runs near the player", [&] { EXPECT_TRUE(securityCamera->enabled()); }},
        {4.5, "and stops once the head is over 3 m from its monitor",
         [&] { EXPECT_FALSE(securityCamera->enabled()); }},
    };
    // Continues from 1.5 s, where RunTo stopped, so each moment has to lie after that.
    play.Run(moments);
}

TEST(CoreUtilitiesPlayTest, ThePlayThroughRunsUnderStrict) {
    // Plays from the beginning again, independent of the stepped run above.
    const PlayResult result = testing::PlayStrict("Core Utilities", "demo/core-utilities.json");
    EXPECT_EQ(result.exitCode, 0) << result.error;
}

}  // namespace
}  // namespace tovek_play
