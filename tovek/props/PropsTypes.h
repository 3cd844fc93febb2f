#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tovek {

/// Registers the props module's components: held props and impact sounds, levers, buttons,
/// sliders, joysticks, the steering wheel and vehicle, doors, hinges, handles and joint helpers. The physical
/// Button and Slider go by "Tovek.Button" and "Tovek.Slider", so scene files can hold them beside the UI
/// widgets named "Button" and "Slider".
void RegisterPropsTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
