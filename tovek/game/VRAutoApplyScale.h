#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class FieldVisitor;
}

namespace Tovek {

/// Sits on an avatar's root outside the calibration scene: at creation it takes the stored
/// "VR_ScaleFactor" as its uniform scale and stands under the headset; with no factor stored, or
/// one outside 0.01 to 100, it sends the player to the calibration scene.
class VRAutoApplyScale : public engine::Behaviour {
public:
    /// The factors applied: a hundredfold either way from life size. Beyond them an edited or
    /// damaged file would shrink the avatar to nothing or blow it up past what the physics can hold;
    /// calibration stores no factor outside them.
    static constexpr float cMinScaleFactor = 0.01f;
    static constexpr float cMaxScaleFactor = 100.0f;
    /// From cMinScaleFactor to cMaxScaleFactor; NaN is not.
    static bool IsUsableScaleFactor(float factor) {
        return factor >= cMinScaleFactor && factor <= cMaxScaleFactor;
    }

    /// The head; optional. Without it the avatar stays where the scene put it.
    engine::Ref<engine::Transform> headset;
    /// Loaded when no usable factor is stored.
    std::string calibrationSceneName = "Ostrevin";

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Applies the stored factor or loads the calibration scene. Inside the calibration scene
    /// itself a missing factor changes nothing, so the scene does not reload itself forever.
    void ApplySavedSettings();

    void Awake() override;
};

}  // namespace Tovek
