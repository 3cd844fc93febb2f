#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Keeps the distance between the two anchors within [minDistance, maxDistance] (+ tolerance)
/// with a spring of `spring` N/m and `damper` N s/m.
class SpringJoint : public Joint {
public:
    SpringJoint() : Joint(JointKind::Spring) {}

    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float tolerance = 0.025f;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
