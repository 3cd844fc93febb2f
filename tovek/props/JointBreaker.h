#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Joint.h"
#include "tovek/grab/GrabbableEvent.h"

namespace Tovek {

/// Breaks the joint of a part pulled too far from where it started, and tells who pulled it.
class JointBreaker : public engine::Behaviour {
public:
    /// Metres of local displacement at which the joint breaks.
    float BreakDistance = 0.25f;
    /// Metres: the current displacement.
    float JointDistance = 0.0f;
    bool DestroyJointOnBreak = true;
    /// Raised once, with the hand holding the part, when it breaks.
    GrabberEvent OnBreakEvent;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void BreakJoint();

    bool Broken() const { return brokenJoint; }

    void Start() override;
    void Update() override;

private:
    // Run-time state
    engine::Ref<engine::Joint> joint;
    engine::Vector3 startPos;
    bool brokenJoint = false;
};

}  // namespace Tovek
