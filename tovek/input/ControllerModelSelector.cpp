/*
 * Switches between child models when InputBridge announces a controller. The event subscription
 * lasts while the component is enabled, and each announcement maps the controller name to a child
 * index.
 */
#include "tovek/input/ControllerModelSelector.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/TextFormat.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

void ControllerModelSelector::OnEnable() {
    foundToken = InputBridge::OnControllerFound.Subscribe(this, [this] { UpdateControllerModel(); });
}

void ControllerModelSelector::OnDisable() {
    // At quit the bridge may already be gone; the event drops this subscriber with its owner.
    if (!quitting) {
        InputBridge::OnControllerFound.Unsubscribe(foundToken);
        foundToken = 0;
    }
}

void ControllerModelSelector::OnApplicationQuit() {
    quitting = true;
}

void ControllerModelSelector::UpdateControllerModel() {
    InputBridge* bridge = InputBridge::Instance();
    if (bridge == nullptr) {
        return;
    }
    // Lower-casing lets the lower-case patterns match any capitalisation in the reported name.
    const std::string name = engine::TextFormat::ToLower(bridge->GetControllerName());
    // Must be tested before "quest", which is also contained in "quest 2" and would select child 1
    // for both.
    if (engine::TextFormat::Contains(name, "quest 2")) {
        EnableChildController(0);
    } else if (engine::TextFormat::Contains(name, "quest")) {
        EnableChildController(1);
    } else if (engine::TextFormat::Contains(name, "rift")) {
        EnableChildController(2);
    }
}

void ControllerModelSelector::EnableChildController(int index) {
    engine::Transform* own = transform();
    if (index < 0 || index >= own->childCount()) {
        return;
    }
    // The old child is switched off before the new one is switched on. When both are the same
    // index, the reverse order would leave the model hidden. The range test covers children
    // removed since the last switch.
    if (currentChild >= 0 && currentChild < own->childCount()) {
        own->GetChild(currentChild)->gameObject()->SetActive(false);
    }
    own->GetChild(index)->gameObject()->SetActive(true);
    currentChild = index;
}

}  // namespace Tovek
