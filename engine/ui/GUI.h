#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

/// One immediate-mode element drawn in a frame's GUI pass.
struct GUIElement {
    enum class Kind { Box, Label };
    Kind kind = Kind::Label;
    /// Screen pixels from the top-left corner.
    Rect rect;
    std::string text;
};

/// The immediate-mode GUI of the OnGUI pass. Nothing is drawn: each element is recorded for the
/// frame it was drawn in, and tests read what the current frame drew.
struct GUI {
    static void Box(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text);
    /// The elements drawn so far in the current world's current frame.
    static const std::vector<GUIElement>& Drawn();
};

}  // namespace engine
