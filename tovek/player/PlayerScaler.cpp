/*
 * Grows or shrinks one shared scale while the stick or a key is held, and writes it to every
 * listed object each frame, so changes made to their local scale elsewhere are overwritten.
 */
#include "tovek/player/PlayerScaler.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/DesktopInput.h"
#include "engine/math/Math.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

namespace {

constexpr float cStickEdge = 0.5f;
constexpr float cSmallest = 0.1f;
constexpr float cLargest = 2.0f;

// False when no keyboard is present.
bool KeyHeld(engine::KeyCode key) {
    const engine::Keyboard* keyboard = engine::Keyboard::current();
    return keyboard != nullptr && (*keyboard)[key].isPressed;
}

}  // namespace

void PlayerScaler::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("ScaleObjects", ScaleObjects);
    v.Field("Scale", Scale);
    v.Field("scaleSpeed", scaleSpeed);
}

void PlayerScaler::Update() {
    const InputBridge* bridge = InputBridge::Instance();
    const float stick = bridge != nullptr ? bridge->RightThumbstickAxis.y : 0.0f;
    const float dt = engine::Time::deltaTime();
    // Shrinking is tested first, so it wins when both directions are held.
    if (stick < -cStickEdge || KeyHeld(engine::KeyCode::H)) {
        Scale -= dt;
    } else if (stick > cStickEdge || KeyHeld(engine::KeyCode::J)) {
        Scale += dt;
    }
    // Clamping alone would let a NaN through to the transforms, so a non-finite scale falls back
    // to 1.
    Scale = std::isfinite(Scale) ? engine::Math::Clamp(Scale, cSmallest, cLargest) : 1.0f;
    for (const engine::Ref<engine::Transform>& object : ScaleObjects) {
        if (engine::Transform* scaled = object.Get()) {
            scaled->SetLocalScale(engine::Vector3(Scale, Scale, Scale));
        }
    }
}

}  // namespace Tovek
