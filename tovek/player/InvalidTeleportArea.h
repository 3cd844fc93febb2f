#pragma once

#include "engine/core/Behaviour.h"

namespace Tovek {

/// Marks a collider's object as a surface the teleport may not land on.
class InvalidTeleportArea : public engine::Behaviour {};

}  // namespace Tovek
