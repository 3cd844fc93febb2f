#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"

namespace engine {
class InputActionReference;
}  // namespace engine

namespace Tovek {

class TovekPlayerController;

/// Makes the player's in-game eye height a fixed value whatever their real height, through the
/// rig's height offset; shortly after start and whenever its action performs.
class CalibratePlayerHeight : public engine::Behaviour {
public:
    /// Metres: the eye height to reach.
    float DesiredPlayerHeight = 1.65f;
    /// The rig to adjust; looked up among the children at start when unset.
    engine::Ref<TovekPlayerController> PlayerController;
    /// Calibrate 0.1 s after start.
    bool CalibrateOnStart = true;
    /// Calibrates again whenever it performs.
    engine::Ref<engine::InputActionReference> CalibrateHeightAction;

    void VisitFields(engine::FieldVisitor& v) override;

    void CalibrateHeight();
    void CalibrateHeight(float height);
    /// Metres of the headset above the tracked floor; 0 without a rig.
    float GetCurrentPlayerHeight();
    /// Remembers the rig's current offset for ResetPlayerHeight.
    virtual void SetInitialOffset();
    void ResetPlayerHeight();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine CalibrateAfterStart();
    void SubscribeToAction();
    void UnsubscribeFromAction();

    // Run-time state
    float initialOffset = 0.0f;
    bool started = false;
    engine::Ref<engine::InputActionReference> subscribedReference;
    engine::StaticEvent::Token performedToken = 0;
};

}  // namespace Tovek
