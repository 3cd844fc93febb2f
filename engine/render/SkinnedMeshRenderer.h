#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A mesh deformed by bones (hands, avatars). Nothing is skinned: the bones are kept for the
/// components that read them, and the bounds are the mesh's at the root bone (or the object).
class SkinnedMeshRenderer final : public Renderer {
public:
    static constexpr bool cDisallowMultiple = true;

    Ref<Mesh> sharedMesh;
    Ref<Transform> rootBone;
    std::vector<Ref<Transform>> bones;
    bool updateWhenOffscreen = false;

    Bounds bounds() const override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace engine
