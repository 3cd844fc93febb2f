#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class FieldVisitor;
class Slider;
class Text;
}  // namespace engine

namespace Tovek {

class VRSpecialAttackManager;

/// The wrist mana gauge: a slider filled to the manager's current mana, its fill tinted from
/// low to high, and a "MANA: n" label.
class VRWristManaUI : public engine::Behaviour {
public:
    /// Looked up in the scene at start when unset.
    engine::Ref<VRSpecialAttackManager> manager;
    engine::Ref<engine::Slider> manaSlider;
    /// Optional label.
    engine::Ref<engine::Text> manaText;
    /// Fill colour at a full pool.
    engine::Color highManaColor{0, 1, 1, 1};
    /// Fill colour at an empty pool.
    engine::Color lowManaColor{1, 0, 0, 1};

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Start() override;
    void Update() override;
};

}  // namespace Tovek
