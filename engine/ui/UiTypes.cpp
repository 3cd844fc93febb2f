/*
 * Fills a type registry with the UI components: each call ties a C++ class to a text name, some
 * also give a base class, and chained calls attach methods by name. Graphic and Selectable are
 * registered ahead of the types that name them as their base.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<EventSystem>("EventSystem");
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<PhysicsRaycaster>("PhysicsRaycaster");
    registry.Register<Graphic>("Graphic");
    // The method name is a separate string from the member function pointer, so renaming the C++
    // method leaves the registered name as it is until the string is edited too.
    registry.Register<Image, Graphic>("Image").Method("SetFillAmount", &Image::SetFillAmount);
    registry.Register<RawImage, Graphic>("RawImage");
    registry.Register<Text, Graphic>("Text");
    registry.Register<Selectable>("Selectable");
    registry.Register<Button, Selectable>("Button").Method("Press", &Button::Press);
    registry.Register<Toggle, Selectable>("Toggle").Method("SetIsOn", &Toggle::SetIsOn);
    registry.Register<Slider, Selectable>("Slider")
        .Method("SetValue", &Slider::SetValue)
        .Method("SetNormalizedValue", &Slider::SetNormalizedValue);
    registry.Register<InputField, Selectable>("InputField")
        .Method("SetText", &InputField::SetText)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace engine
