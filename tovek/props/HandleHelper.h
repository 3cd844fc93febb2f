#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Tovek {

class Grabbable;

/// A grabbable handle jointed to a door or wheel: it never snaps into holders, ignores what it
/// touches, is dropped when pulled too far from where it belongs, and on release snaps back to its
/// rest pose while the door or wheel spins on with the handle's last turn.
class HandleHelper : public engine::Behaviour {
public:
    /// The body of the door or wheel the handle turns.
    engine::Ref<engine::Rigidbody> ParentRigid;
    /// Where the handle belongs.
    engine::Ref<engine::Transform> HandleTransform;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine ReEnableColliderRoutine();

    // Run-time state
    engine::Ref<Grabbable> thisGrab;
    engine::Ref<engine::Rigidbody> rb;
    bool didRelease = false;
    engine::Ref<engine::Collider> thisCollider;
    engine::Vector3 lastAngularVelocity;
};

}  // namespace Tovek
