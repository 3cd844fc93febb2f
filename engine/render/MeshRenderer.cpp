/*
 * Takes the local box from the object's MeshFilter, with a default Bounds when the filter or its
 * mesh is absent.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::localBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter != nullptr && filter->sharedMesh ? filter->sharedMesh->bounds() : Bounds();
}

}  // namespace engine
