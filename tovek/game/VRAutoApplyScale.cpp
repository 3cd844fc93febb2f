#include "tovek/game/VRAutoApplyScale.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/data/PersistentSettings.h"
#include "engine/data/SceneManager.h"
#include "engine/math/Vector3.h"
#include "tovek/game/AvatarCalibration.h"

namespace Tovek {

namespace {

constexpr const char* cScaleFactorKey = "VR_ScaleFactor";
// The factors applied: a hundredfold either way from life size. Calibration divides the headset's
// height by an eye height above 0.1 m, so a headset up to 10 m above the floor stays within them;
// beyond them an edited or damaged file would shrink the avatar to nothing or blow it up past
// what the physics can hold.
constexpr float cMinScaleFactor = 0.01f;
constexpr float cMaxScaleFactor = 100.0f;
constexpr float cPulseAmplitude = 0.3f;
constexpr float cPulseDuration = 0.1f;

}  // namespace

void VRAutoApplyScale::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("headset", headset);
    visitor.Field("calibrationSceneName", calibrationSceneName);
}

void VRAutoApplyScale::Awake() {
    ApplySavedSettings();
}

void VRAutoApplyScale::ApplySavedSettings() {
    bool stored = engine::PersistentSettings::HasKey(cScaleFactorKey);
    const float factor = stored ? engine::PersistentSettings::GetFloat(cScaleFactorKey) : 0.0f;
    // An edited or damaged settings file (text, or a number outside the range, NaN included) is
    // treated as no calibration, which calibrating again replaces.
    if (stored && !(factor >= cMinScaleFactor && factor <= cMaxScaleFactor)) {
        engine::Debug::LogWarning(std::string("VRAutoApplyScale: the stored ") + cScaleFactorKey +
                                      " is not a number from 0.01 to 100; calibrating again.",
                                  this);
        stored = false;
    }
    if (!stored) {
        if (engine::SceneManager::GetActiveScene().name == calibrationSceneName) {
            return;
        }
        engine::SceneManager::LoadScene(calibrationSceneName);
        return;
    }
    engine::Transform* own = transform();
    own->SetLocalScale(engine::Vector3(factor, factor, factor));
    if (const engine::Transform* head = headset.Get()) {
        StandUnderHeadset(*own, *head);
    }
    PulseCalibrationHaptics(cPulseAmplitude, cPulseDuration);
    engine::Debug::Log("VRAutoApplyScale: Settings Applied.", this);
}

}  // namespace Tovek
