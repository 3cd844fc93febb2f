/*
 * Visits the mesh reference as a field and swaps it for an owned copy when a caller asks for one.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Fields.h"

namespace engine {

void MeshFilter::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("sharedMesh", sharedMesh);
}

Mesh* MeshFilter::mesh() {
    if (instance_ != nullptr && sharedMesh.Get() == instance_.get()) {
        return instance_.get();
    }
    instance_ = sharedMesh ? sharedMesh->Clone() : Mesh::Create(name());
    // With the reference pointing at the copy, the next call returns it instead of cloning again.
    sharedMesh = instance_.get();
    return instance_.get();
}

}  // namespace engine
