#include "tovek/game/VRCalibrationManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/data/PersistentSettings.h"
#include "engine/math/Math.h"
#include "engine/math/TextFormat.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "engine/xr/XRDevice.h"
#include "tovek/game/AvatarCalibration.h"
#include "tovek/game/VRAutoApplyScale.h"

namespace Tovek {

namespace {

constexpr float cMinEyeHeight = 0.1f;
constexpr float cPulseAmplitude = 0.5f;
constexpr float cPulseDuration = 0.1f;

}  // namespace

void VRCalibrationManager::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("headset", headset);
    visitor.Field("avatarRoot", avatarRoot);
    visitor.Field("avatarEyeLevel", avatarEyeLevel);
    visitor.Field("statusText", statusText);
}

void VRCalibrationManager::Update() {
    const engine::XRDevice left = engine::XRDevices::GetDeviceAtNode(engine::XRNode::LeftHand);
    bool pressed = false;
    if (left.TryGetFeatureValue(engine::CommonUsages::secondaryButton, pressed) && pressed) {
        CalibrateAndSave();
    }
}

void VRCalibrationManager::CalibrateAndSave() {
    engine::Transform* head = headset.Get();
    engine::GameObject* avatar = avatarRoot.Get();
    engine::Transform* eye = avatarEyeLevel.Get();
    if (head == nullptr || avatar == nullptr || eye == nullptr) {
        if (!warnedMissingReferences) {
            warnedMissingReferences = true;
            engine::Debug::LogWarning(
                "VRCalibrationManager needs its headset, avatarRoot and avatarEyeLevel to calibrate.", this);
        }
        return;
    }
    engine::Transform* root = avatar->transform();
    root->SetLocalScale(engine::Vector3::one);
    // Read after the reset: a headset carried inside the avatar would otherwise be measured at the
    // last factor, and holding the button would multiply it every frame.
    const engine::Vector3 headPosition = head->position();
    const float eyeHeight = eye->localPosition().y;
    if (!(eyeHeight > cMinEyeHeight)) {
        return;
    }
    const float factor = headPosition.y / eyeHeight;
    // A head at or below the floor, or a ratio past a float's range, would store a factor that
    // shrinks the avatar to nothing, mirrors it or makes it endless in every later scene.
    if (!engine::Math::IsFinite(factor) || !(factor > 0.0f)) {
        if (!warnedBadHeight) {
            warnedBadHeight = true;
            engine::Debug::LogWarning("VRCalibrationManager needs a headset above the floor (it read " +
                                          engine::TextFormat::Vector(headPosition) +
                                          "); the avatar stays at scale 1 and nothing is saved.",
                                      this);
        }
        return;
    }
    // A headset a few millimetres off the floor, or far above a short eye marker: the other scenes
    // would refuse the factor and send the player back here, so it is not stored as a calibration.
    if (!VRAutoApplyScale::IsUsableScaleFactor(factor)) {
        if (!warnedBadHeight) {
            warnedBadHeight = true;
            engine::Debug::LogWarning(
                "VRCalibrationManager needs a headset from 0.01 to 100 times the eye marker's height (it "
                "read " +
                    engine::TextFormat::Vector(headPosition) +
                    "); the avatar stays at scale 1 and nothing is saved.",
                this);
        }
        return;
    }
    root->SetLocalScale(engine::Vector3(factor, factor, factor));
    StandUnderHeadset(*root, *head);
    engine::PersistentSettings::SetFloat("VR_ScaleFactor", factor);
    engine::PersistentSettings::Save();
    if (engine::Text* label = statusText.Get()) {
        label->text = "Calibrated: " + engine::TextFormat::F2(factor);
    }
    PulseCalibrationHaptics(cPulseAmplitude, cPulseDuration);
}

}  // namespace Tovek
