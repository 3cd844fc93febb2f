/*
 * Drives an avatar follow component with a player rig and a temporary settings store, and checks
 * how it scales the avatar, where it places the body and when it turns. MakeFollow prepares the
 * stored height, wires the component to the head and player, and steps one frame, so the start-up
 * results can be read as soon as it returns. Tests then move the head or player, step again and
 * read the avatar's transform. The captured log is the second output, since refused values and
 * absent references show up there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/data/PersistentSettings.h"
#include "engine/math/Quaternion.h"
#include "tests/support/SettingsFolder.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/avatar/AvatarRig.h"
#include "tovek/avatar/CharacterIKFollow.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::PersistentSettings;
using engine::Quaternion;
using engine::Vector3;
using testing::ExpectNear;

// An avatar hanging from a head under a player rig, with a settings file in a temporary folder.
class CharacterIKFollowTest : public testing::AvatarRig {
protected:
    void SetUp() override {
        // The store is in place before MakeFollow clears and writes it, so a test's heights go to
        // the temporary folder.
        settings.emplace("tovek-avatar-");
        player = GameObject::Create("PlayerController");
        head = GameObject::Create("CenterEyeAnchor");
        head->transform()->SetParent(player->transform());
        head->transform()->SetLocalPosition({0.0f, 1.65f, 0.0f});
    }
    void TearDown() override {
        // The world goes first, so whatever the components still do while being destroyed happens
        // with the temporary settings in place.
        world.reset();
        settings.reset();
    }

    // Pass nullopt for no stored key at all; an empty string is a different case, a key that
    // exists with nothing in it. The key is written before the component is added, because the
    // height is picked up by the time the first frame ends.
    CharacterIKFollow* MakeFollow(std::optional<std::string> userHeight, bool useLerp = true) {
        PersistentSettings::DeleteAll();
        if (userHeight) {
            PersistentSettings::SetString("userheight", *userHeight);
        }
        MakeAvatar();
        auto* follow = avatar->AddComponent<CharacterIKFollow>();
        follow->FollowTransform = head->transform();
        follow->PlayerTransform = player->transform();
        follow->UseLerp = useLerp;
        // The references are assigned before this step, so the first frame already scales and
        // places the avatar.
        Step(1);
        return follow;
    }

    void TurnPlayer(float yaw) { player->transform()->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f)); }
    float AvatarYaw() const { return avatar->transform()->eulerAngles().y; }

    std::optional<engine::testing::SettingsFolder> settings;
    GameObject* player = nullptr;
    GameObject* head = nullptr;
};

struct StoredHeightCase {
    const char* name;
    std::optional<std::string> stored;
    float scale;
    bool warned;
};
// The expected scale is height in metres over 1.65, so a 1.70 m player gives about 1.0303.
constexpr float cFallbackScale = 1.70f / 1.65f;
// Stored heights are centimetres: "180" becomes 1.80 m and a scale of 1.80 / 1.65 = 1.0909. 50 and
// 300 are accepted and 49 is refused. An absent key falls back silently, while an unusable one
// falls back with a warning. "170,5" would give the same scale if parsing stopped at the comma, so
// there the warning is what shows that the whole text was refused.
const StoredHeightCase cStoredHeightCases[] = {
    {.name = "absent", .stored = std::nullopt, .scale = cFallbackScale},
    {.name = "180", .stored = "180", .scale = 1.80f / 1.65f},
    {.name = "165.5", .stored = "165.5", .scale = 1.655f / 1.65f},
    {.name = "50", .stored = "50", .scale = 0.50f / 1.65f},
    {.name = "300", .stored = "300", .scale = 3.00f / 1.65f},
    {.name = "0", .stored = "0", .scale = cFallbackScale, .warned = true},
    {.name = "minus 170", .stored = "-170", .scale = cFallbackScale, .warned = true},
    {.name = "1e30", .stored = "1e30", .scale = cFallbackScale, .warned = true},
    {.name = "49", .stored = "49", .scale = cFallbackScale, .warned = true},
    {.name = "nan", .stored = "nan", .scale = cFallbackScale, .warned = true},
    {.name = "tall", .stored = "tall", .scale = cFallbackScale, .warned = true},
    {.name = "empty", .stored = "", .scale = cFallbackScale, .warned = true},
    {.name = "170 comma 5", .stored = "170,5", .scale = cFallbackScale, .warned = true},
};
using StoredHeightTest = engine::testing::TableTest<CharacterIKFollowTest, StoredHeightCase>;

TEST_P(StoredHeightTest, TheAvatarIsScaledToTheStoredHeightAndImplausibleHeightsFallBackTo170) {
    const StoredHeightCase& c = GetParam();
    SCOPED_TRACE(c.stored.value_or("(absent)"));
    // Clearing first makes the counts below cover just the start-up in MakeFollow.
    log.Clear();
    const CharacterIKFollow* follow = MakeFollow(c.stored);
    EXPECT_NEAR(avatar->transform()->localScale().y, c.scale, 1e-5f);
    // PlayerHeight is held in metres, so it is 1.80 for "180" and 1.70 for a refused value.
    EXPECT_NEAR(follow->PlayerHeight, c.scale * 1.65f, 1e-5f);
    EXPECT_EQ(log.CountContaining("userheight"), c.warned ? 1 : 0);
    EXPECT_EQ(log.CountContaining("Player scale adjusted. New scale factor: "), 1);
}
INSTANTIATE_TEST_SUITE_P(CharacterIKFollow, StoredHeightTest, ::testing::ValuesIn(cStoredHeightCases),
                         engine::testing::RowName{});

// 1.70 / 1.65 printed as a float is 1.0303031, while the vector shows two decimals. The whole line
// is matched, so a change in either format fails here.
TEST_F(CharacterIKFollowTest, TheScaleLineNamesTheFactorAndTheAppliedScale) {
    MakeFollow(std::nullopt);
    EXPECT_EQ(
        log.Count("Player scale adjusted. New scale factor: 1.0303031. Applied scale: (1.03, 1.03, 1.03)"),
        1);
}

TEST_F(CharacterIKFollowTest, AModelHeightOfZeroLeavesTheScaleAsItIsWithAWarning) {
    CharacterIKFollow* follow = MakeFollow("180");
    follow->BaseModelHeight = 0.0f;
    // The first frame left the scale at 1.0909. Resetting it to one gives a known value that
    // neither the earlier scale nor a division by zero could produce.
    avatar->transform()->SetLocalScale(Vector3::one);
    follow->AdjustPlayerScale();
    ExpectNear(avatar->transform()->localScale(), Vector3::one);
    EXPECT_EQ(log.CountContaining("BaseModelHeight"), 1);
}

TEST_F(CharacterIKFollowTest, ANewHeightWaitsForTheNextScaleAndAnImplausibleOneIsRefused) {
    CharacterIKFollow* follow = MakeFollow("165");
    // This takes metres, unlike the stored text. The scale stays at 1 until AdjustPlayerScale
    // applies the new height: 1.98 / 1.65 = 1.2.
    follow->UpdateBasePlayerHeight(1.98f);
    EXPECT_NEAR(avatar->transform()->localScale().y, 1.0f, 1e-6f);
    follow->AdjustPlayerScale();
    EXPECT_NEAR(avatar->transform()->localScale().y, 1.2f, 1e-5f);
    // A refused height keeps the last accepted one, 1.98, rather than going back to 1.70.
    follow->UpdateBasePlayerHeight(std::numeric_limits<float>::infinity());
    EXPECT_NEAR(follow->PlayerHeight, 1.98f, 1e-6f);
}

TEST_F(CharacterIKFollowTest, TheBodyHangsBelowTheHeadAndMovesBackAsTheHeadLooksDown) {
    // A height of 165 keeps the scale at 1 and turning off the lerp places the body at once, so
    // the offsets can be read directly.
    MakeFollow("165", false);
    // The head is at height 1.65, so the body hangs 1.65 below it and 0.1 behind.
    ExpectNear(avatar->transform()->position(), {0.0f, 0.0f, -0.1f});
    // 67.5 degrees down: halfway from the level offset to the looking-down one.
    head->transform()->SetLocalRotation(Quaternion::Euler(67.5f, 0.0f, 0.0f));
    Step(1);
    ExpectNear(avatar->transform()->position(), {0.0f, 0.0f, -0.15f});
    head->transform()->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Step(1);
    ExpectNear(avatar->transform()->position(), {0.0f, 0.0f, -0.2f});
}

struct TurnFollowCase {
    const char* name;
    bool lerp;
};
const TurnFollowCase cTurnFollowCases[] = {
    {.name = "snapped", .lerp = false},
    {.name = "lerped", .lerp = true},
};
using TurnFollowTest = engine::testing::TableTest<CharacterIKFollowTest, TurnFollowCase>;

TEST_P(TurnFollowTest, SmallTurnsLeaveTheHeadingAndALargerOneIsFollowedAllTheWay) {
    const bool lerp = GetParam().lerp;
    TurnPlayer(0.0f);
    CharacterIKFollow* follow = MakeFollow("170", lerp);
    // Four degrees is under the turning threshold. Sixty frames show that the avatar does not
    // creep towards the player either.
    TurnPlayer(4.0f);
    Step(60);
    EXPECT_NEAR(AvatarYaw(), 0.0f, 1e-3f);
    TurnPlayer(6.0f);
    // The lerped case gets a single frame, so that the turn can be caught between its start and
    // its end.
    Step(lerp ? 1 : 60);
    if (lerp) {
        EXPECT_TRUE(follow->isTurning());
        EXPECT_GT(AvatarYaw(), 0.5f);
        EXPECT_LT(AvatarYaw(), 5.0f);
        Step(60);
    }
    // Settling reads the angle as the engine does, which cannot see the last tenths of a degree.
    EXPECT_NEAR(AvatarYaw(), 6.0f, 0.2f);
    EXPECT_FALSE(follow->isTurning());
    // Settled on 6: a further 4 degrees is again small.
    const float settled = AvatarYaw();
    // The player is now 10 degrees from the first heading but about 4 from the settled one. The
    // avatar stays, so the threshold is measured from where it last settled.
    TurnPlayer(10.0f);
    Step(60);
    EXPECT_NEAR(AvatarYaw(), settled, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(CharacterIKFollow, TurnFollowTest, ::testing::ValuesIn(cTurnFollowCases),
                         engine::testing::RowName{});

TEST_F(CharacterIKFollowTest, MissingTransformsAreNamedOnceAndPlaceNothing) {
    // No transforms are assigned. The start position is away from the origin so that an unwanted
    // placement would show, and three frames would expose a message repeated per frame.
    MakeAvatar({1.0f, 2.0f, 3.0f});
    avatar->AddComponent<CharacterIKFollow>();
    Step(3);
    EXPECT_EQ(log.Count("FollowTransform is not assigned. Please assign a camera or reference point."), 1);
    EXPECT_EQ(log.Count("PlayerTransform is not assigned. Please assign the player's reference point."), 1);
    ExpectNear(avatar->transform()->position(), {1.0f, 2.0f, 3.0f});
}

}  // namespace
}  // namespace Tovek
