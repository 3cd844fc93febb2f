#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tovek {

/// One chain of bones to copy: entry j of targetBones drives entry j of destinationBones.
struct BoneObject {
    std::vector<engine::Ref<engine::Transform>> targetBones;
    std::vector<engine::Ref<engine::Transform>> destinationBones;

    void VisitFields(engine::FieldVisitor& visitor);
};

/// Copies the world rotations of one skeleton's bones onto another's, weighted. The last
/// destination bone of each chain is not driven.
class BoneMapping : public engine::Behaviour {
public:
    /// 0..1: 0 does nothing, 1 copies the rotations exactly.
    float Weight = 1.0f;
    std::vector<BoneObject> Fingers;
    /// Authoring-editor drawing only.
    bool ShowGizmos = true;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Update() override;
};

}  // namespace Tovek
