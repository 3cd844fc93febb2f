#pragma once

#include "engine/core/Behaviour.h"

namespace Tovek {

/// Registers the canvas on its object with VRUISystem at start, so a canvas made at run time
/// gets the pointer's event camera.
class VRCanvas : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Tovek
