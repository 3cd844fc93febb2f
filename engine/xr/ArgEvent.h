#pragma once

#include "engine/core/StaticEvent.h"

namespace engine {

/// A static event that passes one argument (a device, an action's callback context).
template <class Arg>
using ArgEvent = MulticastEvent<const Arg&>;

}  // namespace engine
