#pragma once

#include "engine/core/Behaviour.h"

namespace Tovek {

/// Something fired that hits and may stick. Declared here with what grabbing needs of it (its
/// presence frees a stuck item when grabbed); its behaviour comes with the weapons work.
class Projectile : public engine::Behaviour {};

}  // namespace Tovek
