/*
 * Exposes the mesh and bone references as fields and works out the world box. It overrides bounds
 * itself rather than localBounds, because the box follows the root bone's matrix when one is set.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Fields.h"

namespace engine {

void SkinnedMeshRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("sharedMesh", sharedMesh);
    v.Field("rootBone", rootBone);
    v.Field("bones", bones);
    v.Field("updateWhenOffscreen", updateWhenOffscreen);
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Transform* root = rootBone ? rootBone.Get() : transform();
    return TransformBounds(root->localToWorldMatrix(), sharedMesh ? sharedMesh->bounds() : Bounds());
}

}  // namespace engine
