/*
 * Answers whether a bone is a fingertip and strips the EditorHandle components from the objects
 * below this one.
 */
#include "tovek/hands/poser/SkeletonVisualizer.h"

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "tovek/hands/poser/EditorHandle.h"

namespace Tovek {

void SkeletonVisualizer::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("ShowGizmos", ShowGizmos);
    visitor.Field("JointRadius", JointRadius);
    visitor.Field("BoneThickness", BoneThickness);
    visitor.Field("GizmoColor", GizmoColor);
    visitor.Field("ShowTransformNames", ShowTransformNames);
}

// A null joint gives false. Testing the parent keeps a childless bone directly under this object
// from counting as a tip.
bool SkeletonVisualizer::IsTipOfBone(const engine::Transform* fingerJoint) const {
    return fingerJoint != nullptr && fingerJoint->children().empty() && fingerJoint != transform() &&
           fingerJoint->parent() != transform();
}

void SkeletonVisualizer::ResetEditorHandles() {
    std::vector<EditorHandle*> handles;
    GetComponentsInChildren(handles, true);
    for (EditorHandle* handle : handles) {
        // The search can also return a handle on this very object, which is kept. Only the
        // component is destroyed, not its object.
        if (handle->gameObject() != gameObject()) {
            engine::DestroyImmediate(handle);
        }
    }
}

}  // namespace Tovek
