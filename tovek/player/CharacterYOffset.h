#pragma once

#include "engine/core/Behaviour.h"

namespace Tovek {

/// Holds its object 1 m below its parent's own parent origin, whatever the parent's local height
/// (for an unrotated, unscaled parent).
class CharacterYOffset : public engine::Behaviour {
public:
    void LateUpdate() override;

private:
    // Run-time state
    bool reportedNoParent = false;
};

}  // namespace Tovek
