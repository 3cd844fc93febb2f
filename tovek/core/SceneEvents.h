#pragma once

#include "engine/core/SceneEvent.h"
#include "engine/math/Vector2.h"

namespace Tovek {

/// Scene events of physical controls; what listens is wired in scene data only.
using FloatEvent = engine::SceneEvent<float>;
using Vector2Event = engine::SceneEvent<engine::Vector2>;
/// Two values (a joystick's two axes, a slider's two readings); listeners take fixed arguments only.
using FloatFloatEvent = engine::SceneEvent<float, float>;

}  // namespace Tovek
