#pragma once

#include "engine/core/EnumValues.h"

namespace Tovek {

// The grab enums that items, hands, grab points and the hand animation share. Scenes store the
// numbers, so they are part of the file format: never renumber them.

/// How a held item follows the hand.
enum class GrabPhysics { None = 2, PhysicsJoint = 0, FixedJoint = 3, Velocity = 4, Kinematic = 1 };
ENGINE_ENUM_VALUES(GrabPhysics, 0, 1, 2, 3, 4)

/// Snap brings the chosen grab point to the hand; Precise keeps the pose the item had relative to the hand.
enum class GrabMechanic { Snap = 0, Precise = 1 };
ENGINE_ENUM_VALUES(GrabMechanic, 0, 1)

/// HoldDown: held while the button is held; Toggle: one press grabs, the next releases;
/// Inherit: the grabber's default decides.
enum class HoldType { HoldDown = 0, Toggle = 1, Inherit = 2 };
ENGINE_ENUM_VALUES(HoldType, 0, 1, 2)

/// The control that grabs; Inherit: the grabber's default decides.
enum class GrabButton { Grip = 0, Trigger = 1, Inherit = 2, GripOrTrigger = 3 };
ENGINE_ENUM_VALUES(GrabButton, 0, 1, 2, 3)

/// How a hand is posed on an item (interpreted by the hand controller).
enum class HandPoseType { AnimatorID = 0, HandPose = 1, AutoPoseOnce = 2, AutoPoseContinuous = 3, None = 4 };
ENGINE_ENUM_VALUES(HandPoseType, 0, 1, 2, 3, 4)

}  // namespace Tovek
