#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class FieldVisitor;
}  // namespace engine

namespace Tovek {

class MagazineSlide;

/// A trigger at the well's mouth: a fresh magazine touching it drops the current one out.
class MagazineEjector : public engine::Behaviour {
public:
    /// The well it serves.
    engine::Ref<MagazineSlide> magazineSlide;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tovek
