#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Text;
}  // namespace engine

namespace Tovek {

class Grabber;
class RaycastWeapon;

/// A label for the gun in hand (the right hand's first): its rounds and capacity ("7 / 10"),
/// "-- / --" without one. The text is rewritten only when the figures change.
class HeldAmmoDisplay : public engine::Behaviour {
public:
    engine::Ref<Grabber> LeftGrabber;
    engine::Ref<Grabber> RightGrabber;
    engine::Ref<engine::Text> AmmoDisplayText;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void UpdateTextCount(int count, int max);

    void Update() override;
    void OnGUI() override;

private:
    RaycastWeapon* HeldWeapon(const engine::Ref<Grabber>& hand, engine::Ref<RaycastWeapon>& last) const;

    // Run-time state
    int currentCount = 0;
    int currentMax = 0;
    int lastCount = 0;
    int lastMax = 0;
    engine::Ref<RaycastWeapon> leftWeapon;
    engine::Ref<RaycastWeapon> rightWeapon;
};

}  // namespace Tovek
