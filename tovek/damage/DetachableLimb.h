#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class FieldVisitor;
}

namespace Tovek {

class Grabber;

/// A ragdoll limb a hand can tear off (scene events call DoDismemberment with that hand): the
/// bone shrinks away, a stand-in item takes its place in the hand, and a stump shows.
/// ReverseDismemberment puts the bone back.
class DetachableLimb : public engine::Behaviour {
public:
    /// The bone that disappears.
    engine::Ref<engine::Transform> ShrinkBone;
    /// An object with a Grabbable handed to the tearing hand in the limb's place.
    engine::Ref<engine::GameObject> ReplaceGrabbableWith;
    /// Shown while the limb is off.
    engine::Ref<engine::GameObject> EnableOnDetach;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void DoDismemberment(Grabber* grabber);
    void ReverseDismemberment();
};

}  // namespace Tovek
