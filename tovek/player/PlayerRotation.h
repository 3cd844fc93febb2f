#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "tovek/input/InputAxis.h"

namespace engine {
class InputActionReference;
}  // namespace engine

namespace Tovek {

/// How the player turns.
enum class RotationMechanic { Snap = 0, Smooth = 1 };
ENGINE_ENUM_VALUES(RotationMechanic, 0, 1)

/// Turns its own transform (normally the rig's root) about the vertical axis by stick input, in
/// fixed snaps on the stick's edge or smoothly while it is held.
class PlayerRotation : public engine::Behaviour {
public:
    /// Turn at all.
    bool AllowInput = true;
    /// Stick axes whose x turns.
    std::vector<InputAxis> inputAxis{InputAxis::RightThumbStickAxis};
    /// 2D action whose x turns.
    engine::Ref<engine::InputActionReference> RotateAction;
    RotationMechanic RotationType = RotationMechanic::Snap;
    /// Degrees per snap.
    float SnapRotationAmount = 45.0f;
    /// Carried for scene data; the snap edge is fixed at 0.1.
    float SnapInputAmount = 0.75f;
    /// Degrees per second at full input.
    float SmoothTurnSpeed = 40.0f;
    /// Smallest input magnitude that turns smoothly.
    float SmoothTurnMinInput = 0.1f;

    /// Raised around a snap turn; smooth turning raises none.
    inline static engine::StaticEvent OnBeforeRotate;
    inline static engine::StaticEvent OnAfterRotate;

    void VisitFields(engine::FieldVisitor& v) override;

    virtual void DoSnapRotation(float input);
    virtual void DoSmoothRotation(float input);
    /// This frame's turn input: the greatest non-zero x of the axes and the action.
    virtual float GetAxisInput();
    /// True for 0.1 s after a snap.
    virtual bool RecentlySnapTurned();

    void Update() override;

private:
    void TurnBy(float degrees);

    // Run-time state
    float lastSnapTime = 0.0f;
    float rotationAmount = 0.0f;
    float currentInput = 0.0f;
    float previousInput = 0.0f;
    bool reportedBadInput = false;
};

}  // namespace Tovek
