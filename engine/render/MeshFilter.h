#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Gives its object's MeshRenderer the mesh to show.
class MeshFilter final : public Component {
public:
    static constexpr bool cDisallowMultiple = true;

    /// The mesh asset, shared with other filters.
    Ref<Mesh> sharedMesh;

    /// This filter's own copy of the shared mesh, made on first access (an empty mesh when none is set).
    Mesh* mesh();
    void SetMesh(Mesh* mesh) { sharedMesh = mesh; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    // Run-time state
    std::unique_ptr<Mesh> instance_;
};

}  // namespace engine
