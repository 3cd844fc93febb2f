/*
 * Checks three jobs of one utility singleton: writing messages to a text panel, keeping a single
 * instance, and playing short clips at a point in space. The fixture fetches the instance, which
 * is created on first use, and hands it an empty panel whose children are read back as lines. The
 * captured engine log is checked beside the panel, because it receives messages that the panel
 * merges or drops. The audio tests change the global time scale and follow the pitch and lifetime
 * of the temporary sources.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/support/WorldFixture.h"
#include "tovek/core/VRUtils.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

class VRUtilsTest : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        holder = GameObject::Create("Panel")->transform();
        utils = VRUtils::Instance();
        utils->DebugTextHolder = holder;
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (engine::Transform* child : holder->children()) {
            // A destroyed child stays under the holder until the frame ends, so it must be skipped
            // to see the panel as it will be.
            if (child->gameObject()->IsPendingDestroy()) {
                continue;
            }
            auto* text = child->gameObject()->GetComponent<engine::Text>();
            // A child without text still gives an entry, so an unexpected object on the panel
            // shows up in a comparison.
            lines.push_back(text != nullptr ? text->text : "<no text>");
        }
        return lines;
    }

    // As a member it exists before SetUp runs, so it also catches the font message logged when the
    // instance is created.
    engine::LogCapture log;
    engine::Transform* holder = nullptr;
    VRUtils* utils = nullptr;
};

TEST_F(VRUtilsTest, RepeatsAreCountedOnTheLastLine) {
    utils->Log("A");
    utils->Log("A");
    utils->Warn("B");
    utils->Error("A");
    // A repeat is compared with the last message only: the second A raises the count of its line,
    // while the A after B starts a new one.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"(2) A", "B", "A"}));
    const auto* last = holder->GetChild(2)->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(last->color, utils->ErrTextColor);
    EXPECT_EQ(last->fontSize, 32);
    EXPECT_FALSE(last->raycastTarget);
    EXPECT_EQ(holder->GetChild(0)->gameObject()->name(), "Debug Text");
    EXPECT_EQ(log.Count("A"), 3);  // the engine log gets every call
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(VRUtilsTest, PanelKeepsTheNewestTenLinesWithinOneFrame) {
    for (int i = 1; i <= 12; ++i) {
        utils->Log("m" + std::to_string(i));
    }
    // Checked before any frame has run: m1 and m2 are already marked for removal. After the frame
    // below they have really left the holder.
    ASSERT_EQ(Lines().size(), 10u);
    StepFrames(1);
    ASSERT_EQ(holder->childCount(), 10);
    EXPECT_EQ(Lines().front(), "m3");
    EXPECT_EQ(Lines().back(), "m12");
}

TEST_F(VRUtilsTest, RepeatWithoutAUsableLastLineStartsANewLine) {
    // The stored message matches, but there is no line to put a count on, so a plain A must
    // appear.
    utils->LastDebugMsg = "A";  // as a scene may store it, with an empty panel
    utils->Log("A");
    EXPECT_EQ(Lines(), std::vector<std::string>{"A"});
    // The spacer becomes the last child and has no text. The next A repeats the last message but
    // must not count on the older line above the spacer.
    GameObject::Create("Spacer")->transform()->SetParent(holder, false);
    utils->Log("A");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "<no text>", "A"}));
}

TEST_F(VRUtilsTest, WithoutHolderOnlyTheEngineLogIsWritten) {
    // The panel object still exists, so a line written to it by mistake would show in its child
    // count.
    utils->DebugTextHolder = nullptr;
    utils->Log("quiet");
    EXPECT_EQ(holder->childCount(), 0);
    EXPECT_EQ(log.Count("quiet"), 1);
}

TEST_F(VRUtilsTest, SingletonCreatesOnceAndDuplicatesRemoveThemselves) {
    EXPECT_EQ(utils->gameObject()->name(), "VRUtils");
    EXPECT_EQ(log.Count("DebugFont not specified for VRUTils component."), 1);  // not for the duplicate
    auto* second = GameObject::Create("Other")->AddComponent<VRUtils>();
    // The duplicate is marked for removal as soon as it is added, and the first instance stays in
    // charge.
    EXPECT_TRUE(second->IsPendingDestroy());
    EXPECT_EQ(VRUtils::Instance(), utils);
    engine::Destroy(utils->gameObject());
    // Destroy takes effect with the frame; after it, Instance has to build a new object, which
    // logs the font message a second time.
    StepFrames(1);
    VRUtils* fresh = VRUtils::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->gameObject()->name(), "Other");
    EXPECT_EQ(log.Count("DebugFont not specified for VRUTils component."), 2);
    world->Quit();
    // While the world is quitting, Instance gives null instead of creating another object.
    EXPECT_EQ(VRUtils::Instance(), nullptr);
}

// The pitch follows one of two rules. With both pitch limits at 1, a random offset is added to the
// time scale: 0.5 with 0.1 gives 0.4 to 0.6. With other limits, a random factor between them
// multiplies it: 1.0 with 0.9 and 1.1 gives 0.9 to 1.1.
TEST_F(VRUtilsTest, SpatialClipPitchFollowsTimeScale) {
    auto clip = engine::AudioClip::Create("click", 0.2f);
    // Without a clip there is nothing to play and no source is returned.
    EXPECT_EQ(utils->PlaySpatialClipAt(nullptr, Vector3::zero, 1, 1, 0.1f), nullptr);
    struct Case {
        float timeScale;
        float minPitch, maxPitch, randomize;
        float low, high;
    };
    // clang-format off
    const Case cases[] = {
        // time scale plus an offset
        {.timeScale = 0.5f, .minPitch = 1, .maxPitch = 1, .randomize = 0.1f, .low = 0.4f, .high = 0.6f},
        // time scale times a factor
        {.timeScale = 1.0f, .minPitch = 0.9f, .maxPitch = 1.1f, .randomize = 0.0f, .low = 0.9f, .high = 1.1f},
        // exactly the time scale
        {.timeScale = 0.5f, .minPitch = 1, .maxPitch = 1, .randomize = 0.0f, .low = 0.5f, .high = 0.5f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        engine::Time::SetTimeScale(c.timeScale);
        // The pitch is random, so several draws are checked against the limits.
        for (int i = 0; i < 20; ++i) {
            auto* source = utils->PlaySpatialClipAt(clip.get(), {1, 2, 3}, 0.7f, 0.9f, c.minPitch, c.maxPitch,
                                                    c.randomize);
            ASSERT_NE(source, nullptr);
            EXPECT_GE(source->pitch(), c.low);
            EXPECT_LE(source->pitch(), c.high);
            EXPECT_FLOAT_EQ(source->volume(), 0.7f);
            EXPECT_FLOAT_EQ(source->spatialBlend(), 0.9f);
            EXPECT_TRUE(source->isPlaying());
        }
    }
    // The sources were all placed at the same point, so it does not matter which one the name
    // finds.
    EXPECT_EQ(GameObject::Find("SpatialAudio - Temp")->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(VRUtilsTest, SpatialClipLivesForItsLengthInGameTime) {
    auto clip = engine::AudioClip::Create("long", 2.0f);
    StepFrames(1, 0.1f);
    engine::Time::SetTimeScale(0.5f);
    // The Ref turns false when the source is destroyed. A random range of 0 keeps the pitch at
    // exactly the time scale.
    engine::Ref<engine::AudioSource> source = utils->PlaySpatialClipAt(clip.get(), Vector3::zero, 1, 1, 0);
    // 2 game seconds at 0.5 are 4 real seconds, as long as the clip plays at pitch 0.5.
    StepFrames(39, 0.1f);
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    // 41 frames are 4.1 real seconds, just past the 4 the clip needs; after 39 it was still
    // playing.
    StepFrames(2, 0.1f);
    EXPECT_FALSE(source);
}

}  // namespace
}  // namespace Tovek
