#pragma once

#include "engine/core/Behaviour.h"

namespace Tovek {

/// Marks authoring-only objects: removes its object when the game runs.
class DestroyIfPlayMode : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Tovek
