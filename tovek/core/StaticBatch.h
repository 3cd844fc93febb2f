#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace Tovek {

/// Combines the meshes below its object into one mesh on the object at start, and hides the sources.
class StaticBatch : public engine::Behaviour {
public:
    engine::Ref<engine::Material> CombineMaterial;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
};

}  // namespace Tovek
