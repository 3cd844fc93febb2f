/*
 * Passes the settings of a label to a field visitor one by one, inherited Graphic fields first,
 * each under a string name that is separate from the C++ member name.
 */
#include "engine/ui/Text.h"

#include "engine/core/Fields.h"

namespace engine {

void Text::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("text", text);
    v.Field("font", font);
    v.Field("fontSize", fontSize);
    v.Field("fontStyle", fontStyle);
    v.Field("alignment", alignment);
    v.Field("horizontalOverflow", horizontalOverflow);
    v.Field("verticalOverflow", verticalOverflow);
    v.Field("supportRichText", supportRichText);
    v.Field("lineSpacing", lineSpacing);
    v.Field("resizeTextForBestFit", resizeTextForBestFit);
}

}  // namespace engine
