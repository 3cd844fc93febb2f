/*
 * Follows one stored number, VR_ScaleFactor, from the script that measures it to the script that
 * applies it. VRCalibrationManager divides the head's height by that of the avatar's eye marker,
 * scales, places and turns the avatar, and saves the factor. VRAutoApplyScale reads it in another
 * scene, or sends the player to the calibration scene when it can't be used. Tests place the head
 * and marker by hand, calibrate by a direct call or by stepping frames with the button held, and
 * read the avatar, settings, label, haptic pulses and log. Tests of the second script must start
 * their scene before making any object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/PersistentSettings.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Text.h"
#include "engine/xr/SimulatedXRRuntime.h"
#include "engine/xr/XRSystem.h"
#include "tests/support/TableRows.h"
#include "tests/support/XrRig.h"
#include "tests/tovek/game/SettingsFixture.h"
#include "tovek/game/VRAutoApplyScale.h"
#include "tovek/game/VRCalibrationManager.h"

namespace Tovek::testing {
namespace {

using engine::GameObject;
using engine::PersistentSettings;
using engine::Quaternion;
using engine::Vector3;

constexpr float cFrame = 0.02f;

// Compares axis by axis, so a failure names the component that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A headset object the test places by hand, an avatar with an eye marker, the calibration
/// manager and the simulated controllers (whose left secondary button calibrates).
class CalibrationTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        xr.ConnectAll();
        // One frame runs with the controllers connected before the manager exists, so they are
        // already there at its first update.
        world->Step(cFrame);
        head = GameObject::Create("Head")->transform();
        avatar = GameObject::Create("Avatar");
        eye = GameObject::Create("EyeLevel")->transform();
        // As a child of the avatar, the marker rises and falls with the avatar's scale, so its
        // height only means something at a known scale.
        eye->SetParent(avatar->transform(), false);
        status = GameObject::Create("Status")->AddComponent<engine::Text>();
        manager = MakeManager();
    }

    /// A manager given the fixture's head, avatar, eye marker and status label.
    VRCalibrationManager* MakeManager() {
        // Setting the references after the component is added is enough, since calibration reads
        // them each time it runs; a test below swaps them in a running manager.
        auto* made = GameObject::Create("Calibration")->AddComponent<VRCalibrationManager>();
        made->headset = head;
        made->avatarRoot = avatar;
        made->avatarEyeLevel = eye;
        made->statusText = status;
        return made;
    }

    void HoldButton(bool held) { xr.sim.SetFeature(xr.left, engine::CommonUsages::secondaryButton, held); }
    // Counts from the start of the test and is never reset: 6 after three held frames, 8 after a
    // fourth.
    int Impulses() const { return static_cast<int>(xr.sim.hapticImpulses().size()); }

    // Built from the base fixture's world before SetUp runs, so the base has to create that world
    // in its constructor.
    engine::testing::XrRig xr{*world};
    engine::Transform* head = nullptr;
    GameObject* avatar = nullptr;
    engine::Transform* eye = nullptr;
    engine::Text* status = nullptr;
    VRCalibrationManager* manager = nullptr;
    engine::LogCapture log;
};

// The expected factor is headPosition.y / eyeHeight, and yaw is the heading the avatar should end
// with.
struct CalibratedCase {
    const char* what;
    Vector3 headPosition;
    Vector3 headEuler;
    float eyeHeight;
    float factor;
    const char* text;
    float yaw;
};
// clang-format off
const CalibratedCase cCalibratedCases[] = {
    // Eye level already at the head: factor 1.
    {.what = "head at the eyes", .headPosition = {0.5f, 1.6f, 2.0f}, .headEuler = {0, 0, 0},
     .eyeHeight = 1.6f, .factor = 1.0f, .text = "Calibrated: 1.00", .yaw = 0.0f},
    // A taller player: 1.8 / 1.5; the avatar turns to the head's heading, not its pitch.
    {.what = "taller player, turned", .headPosition = {-1.0f, 1.8f, 0.25f}, .headEuler = {20, 90, 0},
     .eyeHeight = 1.5f, .factor = 1.2f, .text = "Calibrated: 1.20", .yaw = 90.0f},
    // 1.5 / 1.7 = 0.88235: two decimals in the text, the exact ratio stored.
    {.what = "shorter player", .headPosition = {0.0f, 1.5f, 0.0f}, .headEuler = {0, -45, 0},
     .eyeHeight = 1.7f, .factor = 1.5f / 1.7f, .text = "Calibrated: 0.88", .yaw = -45.0f},
};
// clang-format on
using CalibratedTest = engine::testing::TableTest<CalibrationTest, CalibratedCase>;

TEST_P(CalibratedTest, CalibrationScalesPlacesTurnsAndStoresTheFactor) {
    const CalibratedCase& c = GetParam();
    head->SetPosition(c.headPosition);
    head->SetRotation(Quaternion::Euler(c.headEuler));
    // The marker sits 5 cm forward as well. Only its height may count: the avatar must still land
    // exactly under the head.
    eye->SetLocalPosition({0.0f, c.eyeHeight, 0.05f});
    manager->CalibrateAndSave();
    ExpectNear(avatar->transform()->localScale(), Vector3(c.factor, c.factor, c.factor));
    // The head gives x and z; y is 0, so the avatar stands on the floor whatever the head's
    // height.
    ExpectNear(avatar->transform()->position(), Vector3(c.headPosition.x, 0.0f, c.headPosition.z));
    // Comparing the forward vector also catches a tilt: the row with a pitch of 20 degrees must
    // leave the avatar upright.
    ExpectNear(avatar->transform()->forward(), Quaternion::Euler(0.0f, c.yaw, 0.0f) * Vector3::forward);
    EXPECT_FLOAT_EQ(PersistentSettings::GetFloat("VR_ScaleFactor"), c.factor);
    EXPECT_EQ(status->text, c.text);
    // Reloading discards the values in memory, so the next read can only come from what was
    // written.
    PersistentSettings::Reload();
    EXPECT_FLOAT_EQ(PersistentSettings::GetFloat("VR_ScaleFactor"), c.factor) << "saved to the file";
}
INSTANTIATE_TEST_SUITE_P(Calibration, CalibratedTest, ::testing::ValuesIn(cCalibratedCases),
                         engine::testing::RowName{});

TEST_F(CalibrationTest, HoldingTheLeftSecondaryButtonRecalibratesSavesAndPulsesEveryFrame) {
    head->SetPosition({0.0f, 1.8f, 0.0f});
    eye->SetLocalPosition({0.0f, 1.5f, 0.0f});
    const int savesBefore = PersistentSettings::saveCount();
    world->Step(cFrame);
    EXPECT_FALSE(PersistentSettings::HasKey("VR_ScaleFactor")) << "not held yet";

    HoldButton(true);
    StepFrames(3, cFrame);
    // One save for each held frame: the button acts as long as it is down, not just when it is
    // pressed.
    EXPECT_EQ(PersistentSettings::saveCount() - savesBefore, 3);
    ASSERT_EQ(Impulses(), 6) << "left then right, every frame";
    for (int i = 0; i < 6; ++i) {
        const engine::HapticImpulseRecord& pulse = xr.sim.hapticImpulses()[i];
        EXPECT_EQ(pulse.device, (i % 2 == 0 ? xr.left : xr.right).id());
        EXPECT_EQ(pulse.channel, 0u);
        EXPECT_FLOAT_EQ(pulse.amplitude, 0.5f);
        EXPECT_FLOAT_EQ(pulse.duration, 0.1f);
    }
    // The head rises while the button is held: each frame takes the newest height.
    head->SetPosition({0.0f, 1.65f, 0.0f});
    world->Step(cFrame);
    // 1.65 / 1.5 = 1.1. The avatar still had scale 1.2 from the frames before, which put the
    // marker at 1.8; measured there, the factor would have been 0.92.
    EXPECT_FLOAT_EQ(PersistentSettings::GetFloat("VR_ScaleFactor"), 1.1f);

    HoldButton(false);
    // Another calibration would store 1.2 / 1.5 = 0.8, so an unchanged 1.1 shows that releasing
    // the button stops it.
    head->SetPosition({0.0f, 1.2f, 0.0f});
    StepFrames(2, cFrame);
    EXPECT_FLOAT_EQ(PersistentSettings::GetFloat("VR_ScaleFactor"), 1.1f);
    EXPECT_EQ(Impulses(), 8);
}

TEST_F(CalibrationTest, AHeadsetInsideTheAvatarIsMeasuredAtScaleOneSoHoldingDoesNotCompound) {
    // The rig carries the head: scaling the avatar lifts it, so its height must be read unscaled.
    head->SetParent(avatar->transform(), false);
    head->SetLocalPosition({0.0f, 1.6f, 0.0f});
    eye->SetLocalPosition({0.0f, 0.8f, 0.0f});
    HoldButton(true);
    // 1.6 / 0.8 = 2 in each frame. With the head read at the scale left by the frame before, it
    // would stand at 3.2 and then 6.4 m, and the factor would go 2, 4, 8.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        world->Step(cFrame);
        EXPECT_FLOAT_EQ(PersistentSettings::GetFloat("VR_ScaleFactor"), 2.0f);
        ExpectNear(avatar->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    }
}

TEST_F(CalibrationTest, AHeadsetLookingStraightUpOrDownKeepsTheAvatarsYaw) {
    avatar->transform()->SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    eye->SetLocalPosition({0.0f, 1.6f, 0.0f});
    // Head and marker are level, so the factor is 1 and the calibration goes through; only the
    // turn is in question.
    head->SetPosition({0.0f, 1.6f, 0.0f});
    // Pitched 87 degrees: the heading's horizontal length is cos 87 = 0.052, its square under 0.01.
    for (const float pitch : {90.0f, -90.0f, 87.0f}) {
        SCOPED_TRACE(pitch);
        // A yaw of 120 differs from the avatar's 30, so any use of the head's heading would show.
        // At 87 degrees a small heading is left, but its squared length, about 0.003, is too short
        // to count.
        head->SetRotation(Quaternion::Euler(pitch, 120.0f, 0.0f));
        manager->CalibrateAndSave();
        ExpectNear(avatar->transform()->forward(), Quaternion::Euler(0.0f, 30.0f, 0.0f) * Vector3::forward);
    }
}

// A marker that is too low is refused without a word, while a bad headset height or factor gives a
// warning; the warns column holds that difference.
struct UnusableCase {
    const char* what;
    float headHeight;
    float eyeHeight;
    bool warns;
};
// The last two rows divide to 0.005 and 250: finite and positive, yet still refused.
const UnusableCase cUnusableCases[] = {
    {.what = "eye marker at 0.1 m", .headHeight = 1.6f, .eyeHeight = 0.1f},
    {.what = "eye marker below the avatar", .headHeight = 1.6f, .eyeHeight = -0.5f},
    {.what = "headset on the floor", .headHeight = 0.0f, .eyeHeight = 1.6f, .warns = true},
    {.what = "headset below the floor", .headHeight = -0.3f, .eyeHeight = 1.6f, .warns = true},
    // 3e38 / 0.2 is past a float's range.
    {.what = "factor too large for a float", .headHeight = 3e38f, .eyeHeight = 0.2f, .warns = true},
    // Factors that the other scenes would refuse: 0.008 / 1.6 and 50 / 0.2.
    {.what = "headset just off the floor", .headHeight = 0.008f, .eyeHeight = 1.6f, .warns = true},
    {.what = "headset far above a short eye marker", .headHeight = 50.0f, .eyeHeight = 0.2f, .warns = true},
};
using UnusableTest = engine::testing::TableTest<CalibrationTest, UnusableCase>;

TEST_P(UnusableTest, AnUnusableEyeMarkerOrHeadsetLeavesScaleOneAndStoresNothing) {
    const UnusableCase& c = GetParam();
    // Starting from 2 shows that a refused calibration still puts the scale back to one, rather
    // than leaving the avatar as it was.
    avatar->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    head->SetPosition({0.0f, c.headHeight, 0.0f});
    eye->SetLocalPosition({0.0f, c.eyeHeight, 0.0f});
    manager->CalibrateAndSave();
    // The second call must not warn again: one warning is expected for both.
    manager->CalibrateAndSave();
    ExpectNear(avatar->transform()->localScale(), Vector3::one);
    EXPECT_FALSE(PersistentSettings::HasKey("VR_ScaleFactor"));
    EXPECT_EQ(status->text, "");
    EXPECT_EQ(Impulses(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Calibration, UnusableTest, ::testing::ValuesIn(cUnusableCases),
                         engine::testing::RowName{});

TEST_F(CalibrationTest, MissingReferencesSkipCalibrationWithOneWarning) {
    head->SetPosition({0.0f, 1.6f, 0.0f});
    // Takes the eye marker with it as its child, so two of the three references are gone at once.
    engine::DestroyImmediate(avatar);
    HoldButton(true);
    StepFrames(3, cFrame);
    EXPECT_EQ(log.CountContaining("needs its headset, avatarRoot and avatarEyeLevel"), 1);
    EXPECT_FALSE(PersistentSettings::HasKey("VR_ScaleFactor"));

    // The eye marker went with the avatar. Given both again, without a status label, the rest
    // still happens.
    manager->avatarRoot = GameObject::Create("Avatar 2");
    // The old pointer refers to a destroyed object, so the fixture's member is replaced too.
    eye = GameObject::Create("EyeLevel 2")->transform();
    eye->SetParent(manager->avatarRoot->transform(), false);
    eye->SetLocalPosition({0.0f, 1.6f, 0.0f});
    manager->avatarEyeLevel = eye;
    manager->statusText.Reset();
    // The button is still held from above, so this frame calibrates by itself: 1.6 / 1.6 = 1.
    world->Step(cFrame);
    EXPECT_FLOAT_EQ(PersistentSettings::GetFloat("VR_ScaleFactor"), 1.0f);
}

/// The scaler on an avatar outside the calibration scene. Starting a scene removes the objects
/// made before it, so each test makes its head after that.
class AutoApplyScaleTest : public CalibrationTest {
protected:
    void StartWithHead(const char* scene) {
        // The calibration manager from SetUp is removed as well, so the pulses counted later come
        // from the scaler.
        StartIn(scene);
        head = GameObject::Create("Head")->transform();
    }

    /// Added to an inactive object and then shown, so the headset is set when it wakes.
    VRAutoApplyScale* MakeScaler(bool withHeadset = true) {
        GameObject* object = GameObject::Create("Scaled Avatar");
        object->SetActive(false);
        auto* scaler = object->AddComponent<VRAutoApplyScale>();
        if (withHeadset) {
            scaler->headset = head;
        }
        object->SetActive(true);
        return scaler;
    }
};

TEST_F(AutoApplyScaleTest, AStoredFactorScalesAndPlacesTheAvatarAtCreation) {
    StartWithHead("002 Demo2 - scene");
    // Stored before the scaler is made, because the scaler applies the factor as it wakes; the
    // checks below run without a frame in between.
    PersistentSettings::SetFloat("VR_ScaleFactor", 1.25f);
    head->SetPosition({1.0f, 1.7f, 2.0f});
    head->SetRotation(Quaternion::Euler(10.0f, 90.0f, 0.0f));
    VRAutoApplyScale* scaler = MakeScaler();
    engine::Transform* own = scaler->transform();
    ExpectNear(own->localScale(), Vector3(1.25f, 1.25f, 1.25f));
    ExpectNear(own->position(), Vector3(1.0f, 0.0f, 2.0f));
    // A yaw of 90 degrees turns forward into right, and the head's pitch of 10 is dropped.
    ExpectNear(own->forward(), Vector3::right);
    // One pulse for each hand, weaker than the manager's: 0.3 against 0.5.
    ASSERT_EQ(Impulses(), 2);
    EXPECT_FLOAT_EQ(xr.sim.hapticImpulses()[0].amplitude, 0.3f);
    EXPECT_FLOAT_EQ(xr.sim.hapticImpulses()[1].duration, 0.1f);
    EXPECT_EQ(log.Count("VRAutoApplyScale: Settings Applied."), 1);

    // Without a headset it only scales, where the scene put it; a head looking down keeps the yaw.
    VRAutoApplyScale* unplaced = MakeScaler(false);
    ExpectNear(unplaced->transform()->position(), Vector3::zero);
    ExpectNear(unplaced->transform()->localScale(), Vector3(1.25f, 1.25f, 1.25f));
    // Straight down the head has no heading, so its yaw of 90 is not taken and the new avatar
    // keeps facing forward.
    head->SetRotation(Quaternion::Euler(90.0f, 90.0f, 0.0f));
    ExpectNear(MakeScaler()->transform()->forward(), Vector3::forward);

    // A usable factor must not lead to a scene change in later frames either.
    StepFrames(2, cFrame);
    EXPECT_EQ(ActiveScene(), "002 Demo2 - scene");
}

// Each row carries a function rather than a value, because the table is built before any test has
// its settings; the test calls it once its scene has started. A factor that was never stored is an
// ordinary case and gives no warning, while a stored but unusable one does.
struct StoredFactorCase {
    const char* what;
    void (*store)();
    bool warns;
};
// clang-format off
const StoredFactorCase cStoredFactorCases[] = {
    {.what = "nothing stored", .store = [] {}},
    {.what = "zero", .store = [] { PersistentSettings::SetFloat("VR_ScaleFactor", 0.0f); },
     .warns = true},
    {.what = "negative", .store = [] { PersistentSettings::SetFloat("VR_ScaleFactor", -1.2f); },
     .warns = true},
    {.what = "stored as text", .store = [] { PersistentSettings::SetString("VR_ScaleFactor", "big"); },
     .warns = true},
    {.what = "huge but finite", .store = [] { PersistentSettings::SetFloat("VR_ScaleFactor", 3e38f); },
     .warns = true},
    {.what = "just above the range",
     .store = [] { PersistentSettings::SetFloat("VR_ScaleFactor", 100.5f); }, .warns = true},
    {.what = "tiny but positive", .store = [] { PersistentSettings::SetFloat("VR_ScaleFactor", 1e-30f); },
     .warns = true},
};
// clang-format on
using StoredFactorTest = engine::testing::TableTest<AutoApplyScaleTest, StoredFactorCase>;

TEST_P(StoredFactorTest, WithoutAUsableFactorThePlayerIsSentToCalibration) {
    const StoredFactorCase& c = GetParam();
    StartWithHead("002 Demo2 - scene");
    c.store();
    VRAutoApplyScale* scaler = MakeScaler();
    // The bad factor must not reach the avatar even for the one frame before the scene changes.
    ExpectNear(scaler->transform()->localScale(), Vector3::one);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1 : 0);
    world->Step(cFrame);
    EXPECT_EQ(ActiveScene(), "Ostrevin");
}
INSTANTIATE_TEST_SUITE_P(AutoApplyScale, StoredFactorTest, ::testing::ValuesIn(cStoredFactorCases),
                         engine::testing::RowName{});

TEST_F(AutoApplyScaleTest, InsideTheCalibrationSceneAMissingFactorLoadsNothing) {
    StartWithHead("Ostrevin");
    int loads = 0;
    // Subscribed after the scene has started, so that its own loading is not counted.
    const auto token = engine::SceneManager::sceneLoaded.Subscribe(
        nullptr, [&loads](const engine::Scene&, engine::LoadSceneMode) { ++loads; });
    MakeScaler();
    StepFrames(3, cFrame);
    // The listener holds a reference to a local variable and the event outlives this test, so it
    // has to be removed before the function returns.
    engine::SceneManager::sceneLoaded.Unsubscribe(token);
    // The name alone would not reveal a reload of the same scene; the count does.
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(ActiveScene(), "Ostrevin");
}

}  // namespace
}  // namespace Tovek::testing
