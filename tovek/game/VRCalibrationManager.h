#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class FieldVisitor;
class Text;
}  // namespace engine

namespace Tovek {

/// The calibration scene's scaler: while the left controller's secondary button is held it scales
/// the avatar so its eye level meets the headset, stands it under the headset facing the same way,
/// and stores the factor as "VR_ScaleFactor" for VRAutoApplyScale in the other scenes.
class VRCalibrationManager : public engine::Behaviour {
public:
    /// The head.
    engine::Ref<engine::Transform> headset;
    /// The avatar's root object; its local scale becomes the factor.
    engine::Ref<engine::GameObject> avatarRoot;
    /// A marker inside the avatar at eye height; its local height is the unscaled eye height.
    engine::Ref<engine::Transform> avatarEyeLevel;
    /// Shows "Calibrated: <factor>"; optional.
    engine::Ref<engine::Text> statusText;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Scales, places and turns the avatar and stores the factor. Runs every frame the button is
    /// held; scene events may call it too. Does nothing until the three references are set; an eye
    /// marker at 0.1 m or lower, a headset at or below the floor, or a factor that VRAutoApplyScale
    /// would refuse, leaves the avatar at scale 1 and stores nothing.
    void CalibrateAndSave();

    void Update() override;

private:
    // Run-time state
    bool warnedMissingReferences = false;
    bool warnedBadHeight = false;
};

}  // namespace Tovek
