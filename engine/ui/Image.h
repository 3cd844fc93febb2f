#pragma once

#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiAssets.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
ENGINE_ENUM_VALUES(ImageType, 0, 1, 2, 3)

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
ENGINE_ENUM_VALUES(FillMethod, 0, 1, 2, 3, 4)

/// A sprite on a canvas; a Filled image shows fillAmount of it (bars, charge rings).
class Image final : public Graphic {
public:
    static constexpr bool cDisallowMultiple = true;

    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    /// [0, 1]; values outside are clamped.
    float fillAmount() const;
    void SetFillAmount(float amount);

    void VisitFields(FieldVisitor& visitor) override;

private:
    float fillAmount_ = 1.0f;
};

/// A texture on a canvas (a scope's view).
class RawImage final : public Graphic {
public:
    static constexpr bool cDisallowMultiple = true;

    Ref<Texture> texture;
    /// The part of the texture shown, in 0..1 units.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace engine
