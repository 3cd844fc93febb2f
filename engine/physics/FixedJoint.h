#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Holds the two bodies in their rest pose.
class FixedJoint : public Joint {
public:
    FixedJoint() : Joint(JointKind::Fixed) {}
};

}  // namespace engine
