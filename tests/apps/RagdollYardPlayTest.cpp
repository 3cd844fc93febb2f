#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/tovek-play/PlaySession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/apps/PlayTestSupport.h"
#include "tovek/damage/Damageable.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace tovek_play {
namespace {

using engine::GameObject;
using testing::Moment;
using testing::SteppedPlay;

// Damage and ragdolls on the play-through: the dummy's parts pass through the player's body, hard
// landings deal damage to what is hit (or to a pot that hits the floor), and the right hand tears
// the dummy's arm off, holding the severed arm in its place.
TEST(RagdollYardPlayTest, ContactsDealDamageAndTheDummyLosesAnArmToTheHand) {
    SteppedPlay play("Ragdoll Yard", "demo/ragdoll-yard.json");
    ASSERT_TRUE(play.loaded()) << play.error();
    for (const engine::LogEntry& entry : play.loadLog()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    auto* right = GameObject::Find("RightControllerAnchor")->GetComponent<Tovek::Grabber>();
    engine::Transform* dummy = GameObject::Find("Training Dummy")->transform();
    GameObject* arm = dummy->Find("Left Arm")->gameObject();
    GameObject* stump = dummy->Find("Shoulder Stump")->gameObject();
    GameObject* severed = dummy->Find("Severed Arm")->gameObject();
    auto* body = GameObject::Find("Player")->GetComponent<engine::Collider>();
    ASSERT_TRUE(right && body);

    const Moment moments[] = {
        {1.5, "landings",
         [&] {
             // Ignored by the player's body, the head fell through it to the floor.
             EXPECT_TRUE(engine::Physics::GetIgnoreCollision(
                 dummy->Find("Torso")->gameObject()->GetComponent<engine::Collider>(), body));
             EXPECT_NEAR(dummy->Find("Head")->position().y, 0.1f, 0.01f);
             // The anvil dealt its damage to the crate; the pot, hitting a floor that takes none, took its
             // own.
             EXPECT_FLOAT_EQ(GameObject::Find("Crate")->GetComponent<Tovek::Damageable>()->Health, 20.0f);
             EXPECT_FLOAT_EQ(GameObject::Find("Clay Pot")->GetComponent<Tovek::Damageable>()->Health, 7.0f);
             EXPECT_TRUE(arm->activeSelf());
             EXPECT_FALSE(stump->activeSelf());
         }},
        {2.0, "the arm torn off",
         [&] {
             EXPECT_FALSE(arm->activeSelf());
             EXPECT_EQ(arm->transform()->localScale(), engine::Vector3::zero);
             EXPECT_TRUE(stump->activeSelf());
             ASSERT_TRUE(right->HoldingItem());
             EXPECT_EQ(right->HeldGrabbable->gameObject(), severed);
             EXPECT_EQ(severed->transform()->parent(), nullptr);
         }},
        {2.9, "and goes with the hand",
         [&] {
             const engine::Vector3 at = severed->transform()->position();
             EXPECT_LT(engine::Vector3::Distance(at, right->transform()->position()), 0.15f);
             EXPECT_GT(engine::Vector3::Distance(at, engine::Vector3(0.3f, 1.2f, 0.7f)), 0.3f);
         }},
    };
    play.Run(moments);
}

TEST(RagdollYardPlayTest, ThePlayThroughRunsUnderStrict) {
    const PlayResult result = testing::PlayStrict("Ragdoll Yard", "demo/ragdoll-yard.json");
    EXPECT_EQ(result.exitCode, 0) << result.error;
    EXPECT_EQ(result.summary.grabs, std::vector<std::string>{"Severed Arm"});
}

}  // namespace
}  // namespace tovek_play
