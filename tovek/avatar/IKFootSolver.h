#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Tovek {

/// Moves a foot target in steps: the foot stays planted until the ground under the hip is far
/// enough from it and the other foot is planted, then lifts along an arc to a point ahead.
class IKFootSolver : public engine::Behaviour {
public:
    /// The last step went forward or back rather than sideways.
    bool isMovingForward = false;
    engine::LayerMask terrainLayer;
    engine::Ref<engine::Transform> body;
    /// One foot steps at a time.
    engine::Ref<IKFootSolver> otherFoot;
    /// Step progress per second.
    float speed = 4.0f;
    /// Metres between the planted target and the ground under the hip that start a step.
    float stepDistance = 0.2f;
    /// Overshoot of a forward or backward step, and of a sideways one.
    float stepLength = 0.2f;
    float sideStepLength = 0.1f;
    /// Height of the step arc.
    float stepHeight = 0.3f;
    /// Added to every step target.
    engine::Vector3 footOffset;
    /// Local rotation of the foot target, Euler degrees.
    engine::Vector3 footRotOffset;
    /// Height of the foot target above its current point.
    float footYPosOffset = 0.1f;
    /// Height above the body of the ray start, and the ray's length.
    float rayStartYOffset = 0.0f;
    float rayLength = 1.5f;

    /// A step is under way (read by the other foot).
    bool IsMoving() const { return stepProgress < 1.0f; }

    const engine::Vector3& newPosition() const { return _newPosition; }
    const engine::Vector3& currentPosition() const { return _currentPosition; }

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void Update() override;

private:
    void StartStep(const engine::Transform& bodyTransform, const engine::Vector3& ground,
                   const engine::Vector3& normal);

    // Run-time state
    float footSpacing = 0.0f;
    engine::Vector3 oldPosition;
    engine::Vector3 _currentPosition;
    engine::Vector3 _newPosition;
    engine::Vector3 oldNormal;
    engine::Vector3 newNormal;
    float stepProgress = 1.0f;
};

}  // namespace Tovek
