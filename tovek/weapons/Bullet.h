#pragma once

#include "engine/core/Behaviour.h"

namespace Tovek {

/// Marks one round: a loose round, or a round model in a gun or a shell. A manually loaded gun
/// counts the active ones among its children.
class Bullet : public engine::Behaviour {};

}  // namespace Tovek
