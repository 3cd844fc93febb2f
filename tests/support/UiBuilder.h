#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::testing {

/// Builds world-space canvases and widgets for pointer tests. Sizes are metres: canvases face +Z
/// (away from a viewer looking along +Z), and a widget's rect is centred on its position.
struct UiBuilder {
    /// A world-space canvas with a graphic raycaster, `distance` metres along +Z from the origin.
    static Canvas* MakeCanvas(const std::string& name, float distance, Camera* eventCamera,
                              Vector2 size = {2.0f, 2.0f}) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition({0.0f, 0.0f, distance});
        object->AddComponent<RectTransform>()->sizeDelta = size;
        auto* canvas = object->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        canvas->worldCamera = eventCamera;
        object->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    static GameObject* Child(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetParent(parent->transform(), false);
        object->transform()->SetLocalPosition({position.x, position.y, 0.0f});
        object->AddComponent<RectTransform>()->sizeDelta = size;
        return object;
    }

    /// An image that is hit by rays, as panels and backgrounds are.
    static Image* MakeImage(const std::string& name, GameObject* parent, Vector2 position = {},
                            Vector2 size = {0.5f, 0.5f}) {
        return Child(name, parent, position, size)->AddComponent<Image>();
    }

    /// A button with a background image and a label that ignores rays.
    static Button* MakeButton(const std::string& name, GameObject* parent, Vector2 position = {},
                              Vector2 size = {0.4f, 0.2f}) {
        GameObject* object = Child(name, parent, position, size);
        object->AddComponent<Image>();
        auto* button = object->AddComponent<Button>();
        auto* label = Child(name + " Label", object, {}, size)->AddComponent<Text>();
        label->text = name;
        label->raycastTarget = false;
        return button;
    }

    /// A slider along x: background, fill area and fill, value 0..1.
    static Slider* MakeSlider(const std::string& name, GameObject* parent, Vector2 position = {},
                              Vector2 size = {1.0f, 0.2f}) {
        GameObject* object = Child(name, parent, position, size);
        object->AddComponent<Image>();
        auto* slider = object->AddComponent<Slider>();
        GameObject* area = Child(name + " Fill Area", object, {}, size);
        GameObject* fill = Child(name + " Fill", area, {}, {});
        fill->AddComponent<Image>()->raycastTarget = false;
        slider->fillRect = fill->GetComponent<RectTransform>();
        slider->SetValueWithoutNotify(0.0f);
        return slider;
    }

    /// An input field with its label.
    static InputField* MakeInputField(const std::string& name, GameObject* parent, Vector2 position = {},
                                      Vector2 size = {0.8f, 0.2f}) {
        GameObject* object = Child(name, parent, position, size);
        object->AddComponent<Image>();
        auto* field = object->AddComponent<InputField>();
        auto* label = Child(name + " Text", object, {}, size)->AddComponent<Text>();
        label->raycastTarget = false;
        field->textComponent = label;
        return field;
    }
};

}  // namespace engine::testing
