/*
 * Lists the module's components under the names the registry knows them by, and attaches to some
 * of them the methods that can be reached by name. The method pointers refer to virtual functions
 * in places, so such a call still lands in a subclass's override.
 */
#include "tovek/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/ui/LaserPointer.h"
#include "tovek/ui/PointerEvents.h"
#include "tovek/ui/Tooltip.h"
#include "tovek/ui/UIButtonCollider.h"
#include "tovek/ui/UICanvasGroup.h"
#include "tovek/ui/UIPointer.h"
#include "tovek/ui/UITrigger.h"
#include "tovek/ui/VRCanvas.h"
#include "tovek/ui/VRKeyboard.h"
#include "tovek/ui/VRKeyboardKey.h"
#include "tovek/ui/VRTextInput.h"
#include "tovek/ui/VRUISystem.h"

namespace Tovek {

void RegisterUiTypes(engine::TypeRegistry& registry) {
    registry.Register<UITrigger>("UITrigger");
    registry.Register<VRUISystem>("VRUISystem");
    registry.Register<UIPointer>("UIPointer")
        .Method("HidePointer", &UIPointer::HidePointer)
        .Method("UpdatePointer", &UIPointer::UpdatePointer);
    registry.Register<PointerEvents>("PointerEvents");
    registry.Register<LaserPointer>("LaserPointer");
    registry.Register<VRKeyboard>("VRKeyboard")
        .Method("PressKey", &VRKeyboard::PressKey)
        .Method("ToggleShift", &VRKeyboard::ToggleShift)
        .Method("AttachToInputField", &VRKeyboard::AttachToInputField);
    // OnKeyHit has two overloads, so its address alone is ambiguous. The cast picks the one
    // without parameters, which sends the key's current text.
    registry.Register<VRKeyboardKey>("VRKeyboardKey")
        .Method("OnKeyHit", static_cast<void (VRKeyboardKey::*)()>(&VRKeyboardKey::OnKeyHit))
        .Method("ToggleShift", &VRKeyboardKey::ToggleShift);
    registry.Register<VRTextInput>("VRTextInput");
    registry.Register<UIButtonCollider>("UIButtonCollider");
    registry.Register<VRCanvas>("VRCanvas");
    registry.Register<UICanvasGroup>("UICanvasGroup")
        .Method("ActivateCanvas", &UICanvasGroup::ActivateCanvas);
    registry.Register<Tooltip>("Tooltip");
}

}  // namespace Tovek
