/*
 * Lets an item stick into a movable body on a hard hit, slide along its own Y axis while stuck,
 * and come free again. DoPuncture builds a chain: the item's body, a configurable joint on a
 * helper object, and a fixed joint from the stuck object to that helper. FixedUpdate then measures
 * how far helper and stuck object have drifted apart and uses that to shift the joint's anchor,
 * break the hold or resist the hand. ReleasePuncture takes the chain down and is also the cleanup
 * for a lost victim or the destruction of this component.
 */
#include "tovek/damage/PunctureCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/grab/Grabbable.h"

namespace Tovek {

namespace {

// Metres: puncture values inside this band leave the depth alone.
constexpr float cDeadBand = 0.001f;
// Metres: smaller offsets and resistance changes count as none.
constexpr float cNegligible = 0.0001f;
// The stuck side's share of the helper joint while the item is in a hand: the hand leads.
constexpr float cHeldConnectedMassScale = 0.0001f;

}  // namespace

void PunctureCollider::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("FRequiredPenetrationForce", FRequiredPenetrationForce);
    v.Field("MinPenetration", MinPenetration);
    v.Field("MaxPenetration", MaxPenetration);
    v.Field("BreakDistance", BreakDistance);
    v.Field("HasPunctured", HasPunctured);
    v.Field("PuncturedObject", PuncturedObject);
    v.Field("PunctureValue", PunctureValue);
}

// Null while nothing is punctured.
engine::ConfigurableJoint* PunctureCollider::HelperJoint() const {
    return helperJoint.Get();
}

void PunctureCollider::Start() {
    thisCollider = GetComponent<engine::Collider>();
    if (const engine::Collider* own = thisCollider.Get()) {
        // The body may sit on a parent. Without a collider here, rigid stays empty and DoPuncture
        // does nothing.
        rigid = own->attachedRigidbody();
    }
    ownColliders.clear();
    // Child colliders are gathered too, since each of them could collide with the stuck object.
    for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>()) {
        ownColliders.emplace_back(collider);
    }
    thisGrabbable = GetComponent<Grabbable>();
}

void PunctureCollider::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* other = collision.collider();
    if (other == nullptr) {
        return;
    }
    // Impulse divided by the step's length gives the average force over the step: 3 N s in a 0.02
    // s step is 150 N. A force equal to the threshold does not puncture.
    const float strength = collision.impulse().magnitude() / engine::Time::fixedDeltaTime();
    if (strength > FRequiredPenetrationForce && CanPunctureObject(*other) && !HasPunctured) {
        const engine::Vector3 point =
            collision.contactCount() > 0 ? collision.GetContact(0).point : other->transform()->position();
        DoPuncture(other, point);
    }
}

bool PunctureCollider::CanPunctureObject(engine::Collider& target) {
    // The body that would be stuck is the one the collider moves with, which may be a parent's.
    if (const engine::Rigidbody* body = target.attachedRigidbody(); body != nullptr && body->isKinematic) {
        return false;
    }
    return !target.gameObject()->isStatic;
}

void PunctureCollider::DoPuncture(engine::Collider* collider, const engine::Vector3& point) {
    static_cast<void>(point);
    engine::Rigidbody* stuckBody = collider != nullptr ? collider->attachedRigidbody() : nullptr;
    engine::Rigidbody* own = rigid.Get();
    // Both bodies are needed for the joints, and the test comes before any state changes, so a
    // refused puncture leaves nothing to undo.
    if (stuckBody == nullptr || own == nullptr) {
        return;
    }
    stuckCollider = collider;
    PuncturedObject = stuckBody->gameObject();
    for (const engine::Ref<engine::Collider>& mine : ownColliders) {
        // The item is about to overlap this collider; without the exemption the contacts would
        // push the two apart against the joints.
        engine::Physics::IgnoreCollision(mine.Get(), collider, true);
    }

    if (!jointHelper) {
        engine::GameObject* helper = engine::GameObject::Create("JointHelper");
        auto* helperBody = helper->AddComponent<engine::Rigidbody>();
        // Placed at the stuck object's position, so the drift measured in UpdatePunctureValue
        // starts at zero, and turned like the item, so the joint's free Y axis follows the item's.
        helper->transform()->SetPositionAndRotation(PuncturedObject->transform()->position(),
                                                    transform()->rotation());
        auto* joint = helper->AddComponent<engine::ConfigurableJoint>();
        // On while the bodies are connected, so the engine works out the anchor for the starting
        // pose. That anchor is read below as depth zero.
        joint->SetAutoConfigureConnectedAnchor(true);
        joint->SetConnectedBody(own);
        joint->xMotion = engine::ConfigurableJointMotion::Locked;
        joint->zMotion = engine::ConfigurableJointMotion::Locked;
        // Y is the one axis with any play; the rest are locked so the item cannot wobble or twist
        // in the wound.
        joint->yMotion = engine::ConfigurableJointMotion::Limited;
        joint->angularXMotion = engine::ConfigurableJointMotion::Locked;
        joint->angularYMotion = engine::ConfigurableJointMotion::Locked;
        joint->angularZMotion = engine::ConfigurableJointMotion::Locked;
        jointHelper = helper;
        jointHelperBody = helperBody;
        helperJoint = joint;
        startAnchorY = joint->connectedAnchor().y;
        // Depth counts downwards from the start anchor. With a start of 0, a minimum of 0.01 and a
        // maximum of 0.2, the anchor may lie between -0.01 and -0.2.
        shallowestAnchorY = startAnchorY - MinPenetration;
        deepestAnchorY = startAnchorY - MaxPenetration;
        SetPenetration(MinPenetration);
    }

    // Ties the stuck object rigidly to the helper, so the sliding happens between the helper and
    // the item.
    auto* fixed = PuncturedObject->AddComponent<engine::FixedJoint>();
    fixed->SetConnectedBody(jointHelperBody.Get());
    stuckJoint = fixed;
    HasPunctured = true;
}

// The one place that writes the anchor, so the depth limits hold for each caller. With limits
// -0.01 and -0.2, a request for -0.3 gives -0.2.
void PunctureCollider::SetAnchorY(float y) {
    engine::ConfigurableJoint* joint = helperJoint.Get();
    if (joint == nullptr) {
        return;
    }
    // Must be off before the anchor is set, or the engine's own value could replace it.
    joint->SetAutoConfigureConnectedAnchor(false);
    engine::Vector3 anchor = joint->connectedAnchor();
    // Deepest lies below shallowest; a scene that swaps Min and Max gets the pair in order.
    anchor.y = std::clamp(y, std::min(deepestAnchorY, shallowestAnchorY),
                          std::max(deepestAnchorY, shallowestAnchorY));
    joint->SetConnectedAnchor(anchor);
}

// Takes a depth in metres below the start anchor, not a change: 0.05 puts the anchor at
// startAnchorY - 0.05, within the limits.
void PunctureCollider::SetPenetration(float depth) {
    if (helperJoint) {
        SetAnchorY(startAnchorY - depth);
    }
}

void PunctureCollider::MoveAnchorY(float delta) {
    if (const engine::ConfigurableJoint* joint = helperJoint.Get()) {
        SetAnchorY(joint->connectedAnchor().y + delta);
    }
}

void PunctureCollider::MovePunctureUp() {
    // The step time is used as a distance in metres, which amounts to 1 m/s: 0.02 m for a 0.02 s
    // step. Up means shallower.
    MoveAnchorY(engine::Time::fixedDeltaTime());
}

void PunctureCollider::MovePunctureDown() {
    MoveAnchorY(-engine::Time::fixedDeltaTime());
}

// The order matters. PunctureValue is refreshed first because the break check and the resistance
// read it, and the release checks come before the last two steps so that those see the state after
// a release.
void PunctureCollider::FixedUpdate() {
    UpdatePunctureValue();
    CheckBreakDistance();
    CheckPunctureRelease();
    AdjustJointMass();
    ApplyResistanceForce();
}

void PunctureCollider::UpdatePunctureValue() {
    const engine::GameObject* stuck = PuncturedObject.Get();
    const engine::GameObject* helper = jointHelper.Get();
    if (!HasPunctured || stuck == nullptr || helper == nullptr) {
        PunctureValue = 0.0f;
        return;
    }
    // The drift between helper and stuck object, expressed in the item's axes. Converting it as a
    // direction leaves the item's scale out, so the result stays in metres.
    const engine::Vector3 offset = transform()->InverseTransformDirection(helper->transform()->position() -
                                                                          stuck->transform()->position());
    // Positive when the helper lies below the stuck object along the item's Y. A drift of -0.005
    // gives 0.005, outside the dead band, so the anchor moves up; 0.0005 is kept as the value but
    // moves nothing.
    PunctureValue = -offset.y;
    if (std::fabs(PunctureValue) < cNegligible) {
        PunctureValue = 0.0f;
    }
    if (PunctureValue > cDeadBand) {
        MovePunctureUp();
    } else if (PunctureValue < -cDeadBand) {
        MovePunctureDown();
    }
}

void PunctureCollider::CheckBreakDistance() {
    // A BreakDistance of 0 turns breaking off. Only positive drift counts, since the value is
    // compared with its sign.
    if (BreakDistance != 0.0f && HasPunctured && PuncturedObject && jointHelper &&
        PunctureValue > BreakDistance) {
        ReleasePuncture();
    }
}

void PunctureCollider::CheckPunctureRelease() {
    // Punctured with an empty reference means the stuck object or the helper has gone, so the
    // remaining half of the chain is taken down.
    if (HasPunctured && (!PuncturedObject || !jointHelper)) {
        ReleasePuncture();
    }
}

void PunctureCollider::AdjustJointMass() {
    engine::ConfigurableJoint* joint = helperJoint.Get();
    const Grabbable* item = thisGrabbable.Get();
    if (item == nullptr || joint == nullptr) {
        return;
    }
    joint->massScale = 1.0f;
    // Rewritten each step, so picking the item up or letting go takes effect at the next physics
    // step.
    joint->connectedMassScale = HasPunctured && item->BeingHeld ? cHeldConnectedMassScale : 1.0f;
}

void PunctureCollider::ApplyResistanceForce() {
    if (!HasPunctured) {
        // Starts the next puncture from zero, so it gets no jolt from the last one.
        previousPunctureValue = 0.0f;
        return;
    }
    const Grabbable* item = thisGrabbable.Get();
    engine::Rigidbody* body = rigid.Get();
    if (item != nullptr && item->BeingHeld && body != nullptr) {
        // Reacts to the change since the last step, not to the depth: a steady value gives no
        // push. From 0.002 to 0.005 the difference is -0.003, applied as a velocity change and so
        // independent of the body's mass.
        const float difference = previousPunctureValue - PunctureValue;
        if (std::fabs(difference) > cNegligible) {
            body->AddRelativeForce(body->transform()->up() * difference, engine::ForceMode::VelocityChange);
        }
    }
    // Updated even when the item is not held, so drift that built up meanwhile does not arrive as
    // one push on the next grab.
    previousPunctureValue = PunctureValue;
}

// Leaving a helper and a joint on the victim would pin it to nothing for good.
void PunctureCollider::OnDestroy() {
    ReleasePuncture();
}

// Can be called at any time: without a puncture it just clears the two public fields. The parts
// are tested one by one because some may already have been destroyed.
void PunctureCollider::ReleasePuncture() {
    if (HasPunctured) {
        if (engine::Collider* stuck = stuckCollider.Get()) {
            for (const engine::Ref<engine::Collider>& mine : ownColliders) {
                if (engine::Collider* collider = mine.Get()) {
                    // Uses stuckCollider, so it has to run before that reference is cleared below.
                    engine::Physics::IgnoreCollision(collider, stuck, false);
                }
            }
        }
        if (engine::ConfigurableJoint* joint = helperJoint.Get()) {
            // Disconnected first, so the joint has stopped holding the item even if the
            // destruction is carried out later. Destroying the helper object removes its body and
            // joint together.
            joint->SetConnectedBody(nullptr);
            engine::Destroy(joint->gameObject());
        }
        jointHelper = nullptr;
        jointHelperBody = nullptr;
        helperJoint = nullptr;
        if (engine::FixedJoint* fixed = stuckJoint.Get()) {
            fixed->SetConnectedBody(nullptr);
            // Removes just the joint component; the victim itself stays.
            engine::Destroy(fixed);
        }
        stuckJoint = nullptr;
        stuckCollider = nullptr;
    }
    PuncturedObject = nullptr;
    HasPunctured = false;
}

}  // namespace Tovek
