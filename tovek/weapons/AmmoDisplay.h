#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Text;
}  // namespace engine

namespace Tovek {

class RaycastWeapon;

/// A label on a gun: the chambered round, then the rounds available ("1 / 7").
class AmmoDisplay : public engine::Behaviour {
public:
    engine::Ref<RaycastWeapon> Weapon;
    engine::Ref<engine::Text> AmmoLabel;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnGUI() override;
};

}  // namespace Tovek
