/*
 * Decides once, at creation, whether the avatar can use the stored scale or the player must
 * calibrate first. A missing factor and an unusable one end in the same branch, through the stored
 * flag.
 */
#include "tovek/game/VRAutoApplyScale.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/data/PersistentSettings.h"
#include "engine/data/SceneManager.h"
#include "engine/math/Vector3.h"
#include "tovek/game/AvatarCalibration.h"

namespace Tovek {

namespace {

// VRCalibrationManager writes this key and SaveSettings forgets it, so the text must stay the same
// in all three.
constexpr const char* cScaleFactorKey = "VR_ScaleFactor";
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
    if (stored && !IsUsableScaleFactor(factor)) {
        engine::Debug::LogWarning(std::string("VRAutoApplyScale: the stored ") + cScaleFactorKey +
                                      " is not a number from 0.01 to 100; calibrating again.",
                                  this);
        stored = false;
    }
    if (!stored) {
        if (engine::SceneManager::GetActiveScene().name == calibrationSceneName) {
            return;
        }
        // Nothing below runs in this case, so the avatar keeps its scene scale until the
        // calibration scene takes over.
        engine::SceneManager::LoadScene(calibrationSceneName);
        return;
    }
    engine::Transform* own = transform();
    // Scaled before it is placed, as in VRCalibrationManager, so the placement works with the
    // avatar's final size.
    own->SetLocalScale(engine::Vector3(factor, factor, factor));
    if (const engine::Transform* head = headset.Get()) {
        StandUnderHeadset(*own, *head);
    }
    PulseCalibrationHaptics(cPulseAmplitude, cPulseDuration);
    engine::Debug::Log("VRAutoApplyScale: Settings Applied.", this);
}

}  // namespace Tovek
