#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tovek {

class Grabbable;

/// Marks a collider's object as part of another item: the hand's detector counts a touch of this
/// collider as a touch of ParentGrabbable.
class GrabbableChild : public engine::Component {
public:
    engine::Ref<Grabbable> ParentGrabbable;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Tovek
