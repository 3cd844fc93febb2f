/*
 * Stores the settings of sprite and texture graphics, and keeps the fill amount that callers read
 * finite and within [0, 1].
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/math/Math.h"

namespace engine {

void Image::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("sprite", sprite);
    v.Field("type", type);
    v.Field("fillMethod", fillMethod);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
    v.Field("preserveAspect", preserveAspect);
    v.Field("fillAmount", fillAmount_);
}

// Clamped on read too, since scene data writes the stored value directly.
float Image::fillAmount() const {
    // A stored 1.4 reads as 1, while infinity and NaN read as 0.
    return std::isfinite(fillAmount_) ? Math::Clamp01(fillAmount_) : 0.0f;
}
void Image::SetFillAmount(float amount) {
    // A non-finite amount leaves the old value in place; 1.5 is stored as 1.
    fillAmount_ = std::isfinite(amount) ? Math::Clamp01(amount) : fillAmount_;
}

void RawImage::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("texture", texture);
    v.Field("uvRect", uvRect);
}

}  // namespace engine
