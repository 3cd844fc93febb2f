#pragma once

#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/xr/XRFeatureValues.h"

namespace engine {

/// A binding path resolved to the control it reads. Parsed once when the binding is added.
struct InputControlPath {
    enum class Source { XRController, Keyboard, Mouse };
    enum class XRControl { Feature, TriggerTouched, ThumbstickTouched };
    enum class MouseControl { LeftButton, RightButton, MiddleButton, Delta, Scroll, Position };

    Source source = Source::Keyboard;
    /// XR: 0 left hand, 1 right hand.
    int hand = 0;
    XRControl xrControl = XRControl::Feature;
    XRFeatureSlot feature;
    KeyCode key = KeyCode::None;
    MouseControl mouse = MouseControl::LeftButton;
    /// Reads a Vector2 rather than a float.
    bool twoD = false;
};

/// "<XRController>{LeftHand}/{grip}", "<XRController>{RightHand}/primaryButton", "<Keyboard>/r",
/// "<Mouse>/leftButton" ... Names compare without regard to case. nullopt for a path no control has.
std::optional<InputControlPath> ParseInputControlPath(std::string_view path);

}  // namespace engine
