#include "tovek/props/PropsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/props/Button.h"
#include "tovek/props/CollisionSound.h"
#include "tovek/props/ConstrainLocalPosition.h"
#include "tovek/props/Flashlight.h"
#include "tovek/props/LaserSword.h"
#include "tovek/props/Lever.h"
#include "tovek/props/Marker.h"
#include "tovek/props/Slider.h"
#include "tovek/props/SliderLinear.h"

namespace Tovek {

void RegisterPropsTypes(engine::TypeRegistry& registry) {
    registry.Register<LaserSword, GrabbableEvents>("LaserSword");
    registry.Register<Marker, GrabbableEvents>("Marker");
    registry.Register<Flashlight, GrabbableEvents>("Flashlight");
    registry.Register<CollisionSound>("CollisionSound")
        .Method("ResetRecentlyPlayed", &CollisionSound::ResetRecentlyPlayed);
    registry.Register<Lever>("Lever")
        .Method("SetLeverAngle", &Lever::SetLeverAngle)
        .Method("OnLeverUp", &Lever::OnLeverUp)
        .Method("OnLeverDown", &Lever::OnLeverDown);
    registry.Register<Button>("Tovek.Button")
        .Method("OnButtonDown", &Button::OnButtonDown)
        .Method("OnButtonUp", &Button::OnButtonUp);
    registry.Register<Slider>("Tovek.Slider");
    registry.Register<SliderLinear>("SliderLinear");
    registry.Register<ConstrainLocalPosition>("ConstrainLocalPosition");
}

}  // namespace Tovek
