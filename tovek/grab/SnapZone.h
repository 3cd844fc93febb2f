#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tovek {

class Grabbable;

/// A holder that takes a released item. Declared here with what the hands read of it; its
/// behaviour comes with the snap-zone work.
class SnapZone : public engine::Behaviour {
public:
    /// The item the zone holds now, or none.
    engine::Ref<Grabbable> HeldItem;
};

}  // namespace Tovek
