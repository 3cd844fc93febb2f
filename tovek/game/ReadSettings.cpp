#include "tovek/game/ReadSettings.h"

#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/data/PersistentSettings.h"
#include "engine/ui/InputField.h"

namespace Tovek {

namespace {

constexpr const char* cHeightKey = "userheight";
// Read back only when nothing, or something other than text, is stored: typed text holds no NUL.
constexpr std::string_view cNotText{"\0", 1};

}  // namespace

void ReadSettings::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("inputField", inputField);
}

void ReadSettings::Awake() {
    engine::InputField* field = inputField.Get();
    if (field == nullptr) {
        engine::Debug::LogWarning("A settings screen has no input field to prefill.", this);
        return;
    }
    std::string height = engine::PersistentSettings::GetString(cHeightKey, cNotText);
    if (height == cNotText) {
        if (engine::PersistentSettings::HasKey(cHeightKey)) {
            // An edited file can hold the height as a number; it stays stored as it is.
            engine::Debug::LogWarning(
                "A settings screen found a stored userheight that is not text; the field starts empty.",
                this);
        }
        height.clear();
    }
    field->SetText(height);
}

}  // namespace Tovek
