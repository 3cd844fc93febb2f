/*
 * Plays the Ammo Bench scene twice on one script: stepped, to look at the pouch, the magazines and
 * the pistol's well at chosen times, and in strict mode, for the exit code and the order of grabs.
 * The stepped test looks its objects up once after loading, and the moments read their state
 * through those pointers. The moments build on each other: the pistol in hand brings out the
 * pouch, which gives the magazine that later replaces the old one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/tovek-play/PlaySession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/apps/PlayTestSupport.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/weapons/AmmoDispenser.h"
#include "tovek/weapons/Magazine.h"
#include "tovek/weapons/MagazineSlide.h"

namespace tovek_play {
namespace {

using engine::GameObject;
using testing::Moment;
using testing::SteppedPlay;

// Null becomes the word "nothing", so an empty hand or well can be compared as text and a failure
// prints what was held instead.
std::string NameOf(const Tovek::Grabbable* item) {
    return item != nullptr ? item->gameObject()->name() : "nothing";
}

// Ammunition on the play-through: the pouch shows only once a gun is in hand and hands out a
// magazine from its stock, a loose round pushed into a magazine's feed joins it, and a fresh
// magazine against the well's mouth drops the old one out before it goes in itself.
TEST(AmmoBenchPlayTest, ThePouchTheFeedAndTheEjectorEachDoTheirPart) {
    SteppedPlay play("Ammo Bench", "demo/ammo-bench.json");
    ASSERT_TRUE(play.loaded()) << play.error();
    // Anything logged above Info while loading fails the test, warnings included.
    for (const engine::LogEntry& entry : play.loadLog()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    const engine::AudioRecorder& audio = play.world().GetSystem<engine::AudioSystem>().recorder();
    auto* left = GameObject::Find("LeftControllerAnchor")->GetComponent<Tovek::Grabber>();
    auto* right = GameObject::Find("RightControllerAnchor")->GetComponent<Tovek::Grabber>();
    auto* dispenser = GameObject::Find("Ammo Pouch")->GetComponent<Tovek::AmmoDispenser>();
    // The dispenser sits on the parent, while the part that is shown and hidden is this child, so
    // its activeSelf is what the moments check.
    GameObject* pouch = GameObject::Find("Ammo Pouch")->transform()->Find("Pouch")->gameObject();
    auto* well = GameObject::Find("Pistol")
                     ->transform()
                     ->Find("Well")
                     ->gameObject()
                     ->GetComponent<Tovek::MagazineSlide>();
    auto* spare = GameObject::Find("Spare Clip")->GetComponent<Tovek::Magazine>();
    // Kept from the start, so the same magazine can be followed after it has left the well.
    GameObject* oldClip = GameObject::Find("PistolClip");
    ASSERT_TRUE(left && right && dispenser && well && spare && oldClip);

    const Moment moments[] = {
        {0.5, "no gun in hand, no pouch",
         [&] {
             EXPECT_FALSE(pouch->activeSelf());
             EXPECT_EQ(NameOf(well->HeldMagazine.Get()), "PistolClip");
         }},
        {1.6, "the pistol taken brings the pouch out",
         [&] {
             EXPECT_EQ(NameOf(right->HeldGrabbable.Get()), "Pistol");
             EXPECT_TRUE(pouch->activeSelf());
         }},
        {2.1, "the round carried through the feed went into the magazine",
         [&] {
             EXPECT_EQ(GameObject::Find("Loose Bullet"), nullptr);
             // The round is now only a number in the magazine: its object is gone, and the single
             // "RoundIn" sound shows it was taken once.
             EXPECT_EQ(spare->CurrentBulletCount, 4);
             EXPECT_EQ(audio.CountPlays("RoundIn"), 1);
             EXPECT_EQ(NameOf(left->HeldGrabbable.Get()), "nothing");
         }},
        {3.5, "a squeeze at the pouch hands out a magazine from the stock",
         [&] {
             // The "(Clone)" ending tells the magazine handed out from the clips placed in the
             // scene.
             EXPECT_EQ(NameOf(left->HeldGrabbable.Get()), "AmmoClip(Clone)");
             EXPECT_EQ(dispenser->CurrentPistolClips, 2);
         }},
        {4.9, "the fresh magazine at the well's mouth dropped the old one out",
         [&] {
             // Caught between the two steps: the old magazine is already out and below 0.5, and
             // the new one is not in yet.
             EXPECT_EQ(well->HeldMagazine.Get(), nullptr);
             EXPECT_LT(oldClip->transform()->position().y, 0.5f);
         }},
        {6.5, "and went in itself",
         [&] {
             EXPECT_EQ(NameOf(well->HeldMagazine.Get()), "AmmoClip(Clone)");
             // The old magazine has come to rest, between 0.04 and 0.06 high.
             EXPECT_NEAR(oldClip->transform()->position().y, 0.05f, 0.01f);
             // Still 2, as at 3.5 s, so the reload took no second magazine from the stock.
             EXPECT_EQ(dispenser->CurrentPistolClips, 2);
         }},
    };
    play.Run(moments);
}

TEST(AmmoBenchPlayTest, ThePlayThroughRunsUnderStrict) {
    const PlayResult result = testing::PlayStrict("Ammo Bench", "demo/ammo-bench.json");
    EXPECT_EQ(result.exitCode, 0) << result.error;
    // The list is in order of grabbing. "Spare Clip" is absent because it was fed where it lay,
    // without being picked up.
    EXPECT_EQ(result.summary.grabs, (std::vector<std::string>{"Loose Bullet", "Pistol", "AmmoClip(Clone)"}));
}

}  // namespace
}  // namespace tovek_play
