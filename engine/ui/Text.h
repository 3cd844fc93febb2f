#pragma once

#include <string>

#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiAssets.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
ENGINE_ENUM_VALUES(FontStyle, 0, 1, 2, 3)

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
ENGINE_ENUM_VALUES(TextAnchor, 0, 1, 2, 3, 4, 5, 6, 7, 8)

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
ENGINE_ENUM_VALUES(HorizontalWrapMode, 0, 1)

enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
ENGINE_ENUM_VALUES(VerticalWrapMode, 0, 1)

/// A label on a canvas. Its settings are stored; no glyphs are laid out.
class Text final : public Graphic {
public:
    static constexpr bool cDisallowMultiple = true;

    Text() { color = Color(0.19607843f, 0.19607843f, 0.19607843f, 1.0f); }

    std::string text;
    /// Null is the default font.
    Ref<Font> font;
    /// Points.
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// Tags such as <b> are shown as written while this is off.
    bool supportRichText = false;
    float lineSpacing = 1.0f;
    bool resizeTextForBestFit = false;

    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace engine
