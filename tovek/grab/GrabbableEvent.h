#pragma once

#include "engine/core/SceneEvent.h"

namespace Tovek {

class Grabbable;
class Grabber;

/// A scene event carrying an item (a hand's grab and release events, a snap zone's events).
using GrabbableEvent = engine::SceneEvent<Grabbable*>;
/// A scene event carrying a hand.
using GrabberEvent = engine::SceneEvent<Grabber*>;

}  // namespace Tovek
