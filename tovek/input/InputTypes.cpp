/*
 * Hands four component types to the engine's type registry, each with a name string and selected
 * methods given as a name string plus a member pointer. Renaming a listed method in C++ stops this
 * code from compiling until its pointer is updated, but the string beside it does not follow by
 * itself, so anything that looks it up by name depends on keeping both in step.
 */
#include "tovek/input/InputTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/input/ControllerModelSelector.h"
#include "tovek/input/ControllerOffsetHelper.h"
#include "tovek/input/InputBridge.h"
#include "tovek/input/TrackedDevice.h"

namespace Tovek {

void RegisterInputTypes(engine::TypeRegistry& registry) {
    registry.Register<InputBridge>("InputBridge")
        .Method("UpdateInputs", &InputBridge::UpdateInputs)
        .Method("UpdateDeviceActive", &InputBridge::UpdateDeviceActive);
    registry.Register<TrackedDevice>("TrackedDevice")
        .Method("UpdateDevice", &TrackedDevice::UpdateDevice)
        .Method("RefreshDeviceStatus", &TrackedDevice::RefreshDeviceStatus);
    registry.Register<ControllerOffsetHelper>("ControllerOffsetHelper")
        .Method("DefineControllerOffsets", &ControllerOffsetHelper::DefineControllerOffsets)
        .Method("OnControllerFound", &ControllerOffsetHelper::OnControllerFound);
    registry.Register<ControllerModelSelector>("ControllerModelSelector")
        .Method("UpdateControllerModel", &ControllerModelSelector::UpdateControllerModel)
        .Method("EnableChildController", &ControllerModelSelector::EnableChildController);
}

}  // namespace Tovek
