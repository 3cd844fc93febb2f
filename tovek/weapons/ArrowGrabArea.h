#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Tovek {

class Bow;

/// The trigger at a bow's string (a child of the bow): tells the bow which free hand is there, and
/// nocks the arrow a hand brings.
class ArrowGrabArea : public engine::Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // Run-time state
    engine::Ref<Bow> bow;
};

}  // namespace Tovek
