/*
 * Hands the light's settings to a field visitor under fixed string names, after the fields of its
 * Behaviour base.
 */
#include "engine/render/Light.h"

#include "engine/core/Fields.h"

namespace engine {

void Light::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("type", type);
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("range", range);
    v.Field("spotAngle", spotAngle);
    v.Field("shadows", shadows);
    v.Field("cullingMask", cullingMask);
}

}  // namespace engine
