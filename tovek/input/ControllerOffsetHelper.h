#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "tovek/input/ControllerHand.h"

namespace engine {
class FieldVisitor;
}

namespace Tovek {

/// Position and rotation corrections of one controller model, per hand.
struct ControllerOffset {
    /// Matched as a prefix of controller names.
    std::string ControllerName;
    /// Metres.
    engine::Vector3 LeftPositionOffset;
    engine::Vector3 RightPositionOffset;
    /// Euler degrees.
    engine::Vector3 LeftRotationOffset;
    engine::Vector3 RightRotationOffset;

    void VisitFields(engine::FieldVisitor& visitor);
};

/// Corrects a hand object by its controller model's offset once the controller's name is known;
/// the hand controller reads OffsetPosition and OffsetRotation.
class ControllerOffsetHelper : public engine::Behaviour {
public:
    Tovek::ControllerHand ControllerHand = Tovek::ControllerHand::Right;
    /// Name used for the lookup; filled from the input layer when empty.
    std::string thisControllerModel;
    /// The record chosen; none when no record matched.
    std::optional<ControllerOffset> thisOffset;
    /// Metres, applied to the local position.
    engine::Vector3 OffsetPosition;
    /// Euler degrees, added to the local Euler angles.
    engine::Vector3 OffsetRotation;
    /// The records searched; replaced by the built-in table when the name is found.
    std::vector<ControllerOffset> ControllerOffsets;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// The fallback for any name ending in "OpenXR".
    virtual ControllerOffset GetOpenXROffset();
    /// Replaces ControllerOffsets by the built-in records, longer names before their prefixes.
    virtual void DefineControllerOffsets();
    virtual void OnControllerFound();
    /// The first record whose name is a prefix of thisControllerModel; else the fallback when
    /// `name` ends in "OpenXR"; else none.
    virtual std::optional<ControllerOffset> GetControllerOffset(const std::string& name);

    void Start() override;

private:
    engine::Routine WaitForControllerName();
};

}  // namespace Tovek
