#include "tovek/game/ReadSettings.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/data/PersistentSettings.h"
#include "engine/ui/InputField.h"

namespace Tovek {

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
    field->SetText(engine::PersistentSettings::GetString("userheight"));
}

}  // namespace Tovek
