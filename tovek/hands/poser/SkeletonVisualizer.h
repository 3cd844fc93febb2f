#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace Tovek {

/// Authoring-editor drawing of a hand's bones; at run time only its queries and clean-up work.
class SkeletonVisualizer : public engine::Behaviour {
public:
    bool ShowGizmos = true;
    /// Metres.
    float JointRadius = 0.00875f;
    /// Pixels.
    float BoneThickness = 3.0f;
    engine::Color GizmoColor{1.0f, 1.0f, 1.0f, 0.5f};
    bool ShowTransformNames = false;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// A bone without children that is neither this object nor one of its direct children.
    bool IsTipOfBone(const engine::Transform* fingerJoint) const;
    /// Destroys at once every editor handle below this object.
    void ResetEditorHandles();
};

}  // namespace Tovek
