#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace Tovek {

/// Gives the body on this object an authored centre of mass at start (a pistol heavy at the grip).
class CustomCenterOfMass : public engine::Behaviour {
public:
    /// Body space, metres; used when CenterOfMassTransform is unset.
    engine::Vector3 CenterOfMass;
    /// Its local position is the centre of mass; meant as a direct child of the unscaled body.
    engine::Ref<engine::Transform> CenterOfMassTransform;
    /// Authoring display only.
    bool ShowGizmo = true;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Body space, metres; nothing without a body.
    virtual void SetCenterOfMass(const engine::Vector3& center);

    void Start() override;

protected:
    virtual engine::Vector3 GetCenterOfMass();

private:
    // Run-time state
    engine::Ref<engine::Rigidbody> rigid;
};

}  // namespace Tovek
