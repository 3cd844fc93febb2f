/*
 * Stores the typed height, removes the saved scale factor, saves the settings and then loads the
 * demo scene. Without an input field it stops before the first change, and no scene is loaded
 * either.
 */
#include "tovek/game/SaveSettings.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/data/PersistentSettings.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/InputField.h"

namespace Tovek {

void SaveSettings::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("inputField", inputField);
}

void SaveSettings::SaveAndGo() {
    const engine::InputField* field = inputField.Get();
    if (field == nullptr) {
        engine::Debug::LogWarning("SaveSettings has no input field; nothing is saved.", this);
        return;
    }
    // Only the scale factor goes: the locomotion and hand choices made before stay stored.
    engine::PersistentSettings::DeleteKey("VR_ScaleFactor");
    // Stored as text because ReadSettings reads this key as text and leaves its field empty for
    // another type.
    engine::PersistentSettings::SetString("userheight", field->text());
    engine::PersistentSettings::Save();
    engine::SceneManager::LoadScene("002 Demo2 - scene");
}

}  // namespace Tovek
