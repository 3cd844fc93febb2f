#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/grab/GrabEnums.h"
#include "tovek/grab/GrabbableHold.h"
#include "tovek/grab/GrabbableMoveLock.h"
#include "tovek/grab/RemotePull.h"
#include "tovek/hands/poser/HandPose.h"
#include "tovek/hands/poser/HandPoseDefinitions.h"
#include "tovek/input/ControllerHand.h"
#include "tovek/player/HoldableItem.h"

namespace engine {
class Collider;
class Collision;
struct ContactPoint;
class Rigidbody;
}  // namespace engine

namespace Tovek {

class GrabbableEvents;
class GrabPoint;
class Grabber;
class InputBridge;
class TovekPlayerController;

/// What a second hand does with a held item.
enum class OtherGrabBehavior { None = 0, SwapHands = 1, DualGrab = 2 };
ENGINE_ENUM_VALUES(OtherGrabBehavior, 0, 1, 2)

enum class TwoHandedPositionType { Lerp = 0, None = 1 };
ENGINE_ENUM_VALUES(TwoHandedPositionType, 0, 1)

enum class TwoHandedRotationType { Lerp = 0, Slerp = 1, LookAtSecondary = 2, None = 3 };
ENGINE_ENUM_VALUES(TwoHandedRotationType, 0, 1, 2, 3)

/// What the other hand does when the primary hand lets go of a two-handed item.
enum class TwoHandedDropMechanic { Drop = 0, Transfer = 1, None = 2 };
ENGINE_ENUM_VALUES(TwoHandedDropMechanic, 0, 1, 2)

enum class TwoHandedLookDirection { Horizontal = 0, Vertical = 1 };
ENGINE_ENUM_VALUES(TwoHandedLookDirection, 0, 1)

enum class RemoteGrabMovement { Linear = 0, Velocity = 1, Flick = 2 };
ENGINE_ENUM_VALUES(RemoteGrabMovement, 0, 1, 2)

/// What an item keeps for one holding hand: the grab point that hand holds (none without one) and the
/// hidden object, made on first use, that rides on the hand and carries the item's target pose.
struct GrabbableHand {
    engine::Ref<engine::Transform> grabPointTransform;
    engine::Ref<engine::Transform> grabTransform;
};

/// The grab target: one per object a hand can pick up. Owns the item's side of a grab: who holds
/// it, how it was grabbed, its body settings before the grab, its contacts while held and the
/// notifications to the GrabbableEvents listeners on its own object. Grabbers call GrabItem and
/// DropItem; so does every component that moves items between hands, holders and the world.
/// Its pieces, each a member the virtual operations below lead to: GrabbableHold (how the held item
/// follows the hand), RemotePull (the pull from a distance) and GrabbableMoveLock (staying with the
/// player around moves).
class Grabbable : public engine::Behaviour, public HoldableItem {
public:
    // Grabbing
    Tovek::GrabButton GrabButton = Tovek::GrabButton::Inherit;
    HoldType Grabtype = HoldType::Inherit;
    /// How the held item follows the hand.
    Tovek::GrabPhysics GrabPhysics = Tovek::GrabPhysics::Velocity;
    Tovek::GrabMechanic GrabMechanic = Tovek::GrabMechanic::Precise;
    /// m/s: kinematic snap-in and remote pulls.
    float GrabSpeed = 15.0f;

    // Remote grabbing
    bool RemoteGrabbable = false;
    RemoteGrabMovement RemoteGrabMechanic = RemoteGrabMovement::Linear;
    /// Farthest remote grab, metres.
    float RemoteGrabDistance = 2.0f;
    /// A pull may be cancelled by releasing the grab input.
    bool CanDropMidGrab = false;

    /// Factor on the hand velocity on a throwing drop (not on the angular velocity).
    float ThrowForceMultiplier = 2.0f;
    /// Metres from a holding hand beyond which the item is dropped; 0 disables it.
    float BreakDistance = 0.0f;
    bool HideHandGraphics = false;
    /// Kinematic and Velocity holds parent the item to the hand.
    bool ParentToHands = false;
    /// Parent the hand model to the item once it sits in the hand.
    bool ParentHandModel = true;
    /// With Precise placement, put the hand model onto the chosen grab point.
    bool SnapHandModel = true;
    /// The grabber's release input may drop it.
    bool CanBeDropped = true;
    bool CanBeSnappedToSnapZone = true;
    /// On drop the body becomes non-kinematic and a fully frozen body is unfrozen.
    bool ForceDisableKinematicOnDrop = false;
    /// Velocity hold: turn the item directly toward the hand after 0.5 s without contact.
    bool InstantMovement = false;
    /// At creation, mark every child collider as part of this item.
    bool MakeChildCollidersGrabbable = false;

    // Hand pose (replaced by the chosen grab point's during a grab)
    HandPoseType handPoseType = HandPoseType::HandPose;
    engine::Ref<HandPose> SelectedHandPose;
    HandPoseId CustomHandPose = HandPoseId::Default;

    // Two hands
    OtherGrabBehavior SecondaryGrabBehavior = OtherGrabBehavior::None;
    TwoHandedPositionType TwoHandedPosition = TwoHandedPositionType::Lerp;
    /// 0..1: weight of the second hand in the position target (spelled as scene files spell it).
    float TwoHandedPostionLerpAmount = 0.5f;
    TwoHandedRotationType TwoHandedRotation = TwoHandedRotationType::Slerp;
    /// 0..1: weight of the second hand in the rotation target.
    float TwoHandedRotationLerpAmount = 0.5f;
    TwoHandedDropMechanic TwoHandedDropBehavior = TwoHandedDropMechanic::Drop;
    TwoHandedLookDirection TwoHandedLookVector = TwoHandedLookDirection::Horizontal;
    /// Per second: turning rate of the two-handed look-at and of the instant rotation.
    float SecondHandLookSpeed = 40.0f;
    /// A linked item (a foregrip) whose holder counts as this item's second hand.
    engine::Ref<Grabbable> SecondaryGrabbable;
    /// This item can only be grabbed, and a jointed one only stays held, while that one is held.
    engine::Ref<Grabbable> OtherGrabbableMustBeGrabbed;

    // Hold physics
    /// Joint spring while the item is in contact.
    float CollisionSpring = 3000.0f;
    engine::ConfigurableJointMotion CollisionLinearMotionX = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionLinearMotionY = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionLinearMotionZ = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionAngularMotionX = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionAngularMotionY = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionAngularMotionZ = engine::ConfigurableJointMotion::Free;
    bool ApplyCorrectiveForce = true;
    /// Gain of the corrective velocity.
    float MoveVelocityForce = 3000.0f;
    /// Gain and per-step limit of the corrective angular velocity.
    float MoveAngularVelocityForce = 90.0f;
    /// A drop that asks for velocity throws the item with the hand's velocity.
    bool AddControllerVelocityOnDrop = true;
    /// Authored grab points.
    std::vector<engine::Ref<engine::Transform>> GrabPoints;

    // Public state
    bool BeingHeld = false;
    /// Game seconds of the last GrabItem, remote grab and primary drop.
    float LastGrabTime = 0.0f;
    float LastRemoteGrabTime = 0.0f;
    float LastDropTime = 0.0f;
    /// Valid colliders touching the held item, rebuilt every physics step.
    std::vector<engine::Ref<engine::Collider>> collisions;
    /// The GrabPoint of the primary hand's grab point, or none.
    engine::Ref<GrabPoint> ActiveGrabPoint;
    /// Point the primary hand aims at in a two-handed LookAtSecondary hold; made as
    /// "LookAtTransformTemp" unless the scene sets one.
    engine::Ref<engine::Transform> SecondaryLookAtTransform;
    /// Game seconds of the last flick.
    float lastFlickTime = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    // Grab and drop
    virtual void GrabItem(Grabber* grabber);
    /// DropItem(grabber, true, true).
    virtual void DropItem(Grabber* grabber);
    /// DropItem(GetPrimaryGrabber(), applyVelocity, resetParent).
    virtual void DropItem(bool applyVelocity, bool resetParent);
    virtual void DropItem(Grabber* grabber, bool applyVelocity, bool resetParent);
    /// Throws with velocity x ThrowForceMultiplier and the angular velocity unscaled; non-finite values are
    /// not applied.
    virtual void Release(const engine::Vector3& velocity, const engine::Vector3& angularVelocity);
    /// Ends a remote pull.
    virtual void ResetGrabbing();

    // Queries
    virtual Grabber* GetPrimaryGrabber();
    virtual bool IsGrabbable();
    virtual Grabber* GetClosestGrabber();
    virtual void AddValidGrabber(Grabber* grabber);
    virtual void RemoveValidGrabber(Grabber* grabber);
    virtual bool IsValidCollision(const engine::Collider* collider);
    virtual bool IsValidCollision(const engine::Collision& collision);
    /// Game seconds until which the physics joint stays soft.
    virtual void RequestSpringTime(float seconds);
    virtual TovekPlayerController* GetTovekPlayerController();
    ControllerHand GetControllerHand(const Grabber* grabber) const;
    bool BeingHeldWithTwoHands() const;
    /// BeingHeld, for the rig, which looks items up by what it asks of them.
    bool IsBeingHeld() const override { return BeingHeld; }
    /// A contact now, or within the last 0.1 s.
    bool RecentlyCollided() const;
    /// Grabbers holding the item, in grab order.
    const std::vector<engine::Ref<Grabber>>& HeldByGrabbers() const { return heldByGrabbers; }

    // Body and hierarchy
    virtual void SetRigidVelocity(const engine::Vector3& velocity);
    /// rad/s.
    virtual void SetRigidAngularVelocity(const engine::Vector3& angularVelocity);
    virtual void UpdateRigidbodyReference();
    virtual void SetInitialRigidbodyProperties();
    virtual void DestroyRigidbody();
    virtual void RebuildRigidbody();
    void ResetScale();
    void ResetParent();
    void UpdateOriginalParent();
    void UpdateOriginalParent(engine::Transform* parent);
    void SetSecondaryGrabbable(Grabbable* grabbable);
    engine::Vector3 OriginalScale() const { return originalScale; }
    bool CanBeMoved() const { return canBeMoved; }
    engine::Rigidbody* rigid() const;

    // Grab points and hand targets
    /// The nearest grab point valid for that hand and within its angle; none without one. The first
    /// left-hand search first appends the left-hand mirrors.
    virtual engine::Transform* GetClosestGrabPoint(Grabber* grabber);
    /// Appends the left-hand mirrors of the grab points that ask for one (once).
    virtual void SetupInvertedGrabPoints();
    engine::Transform* GetGrabPoint() const { return primaryHand_.grabPointTransform.Get(); }
    /// World position of the primary grab point, else of the item.
    virtual engine::Vector3 GetGrabPosition();
    /// Local position and Euler angles of the primary grab point; zero without one.
    engine::Vector3 GrabPositionOffset() const;
    engine::Vector3 GrabRotationOffset() const;
    /// Where the item's origin must be for the grab point to sit at the grabber.
    virtual engine::Vector3 GetGrabberWithGrabPointOffset(Grabber* grabber, engine::Transform* grabPoint);
    virtual engine::Quaternion GetGrabberWithOffsetWorldRotation(Grabber* grabber);
    /// Position and rotation targets of the item for that hand.
    virtual engine::Vector3 GetGrabberVector3(Grabber* grabber, bool isSecondary);
    virtual engine::Quaternion GetGrabberQuaternion(Grabber* grabber, bool isSecondary);
    void ApplyGrabberLocalRotation(Grabber* grabber, const engine::Vector3& eulerDegrees, bool smooth);
    engine::Transform* grabTransform();
    engine::Transform* grabTransformSecondary();
    engine::Vector3 GetGrabTransformPosition() { return grabTransform()->position(); }
    engine::Quaternion GetGrabTransformRotation() { return grabTransform()->rotation(); }

    // Hold physics
    virtual void UpdatePhysicsJoints();
    virtual void UpdateFixedJoints();
    virtual void UpdateKinematicPhysics();
    virtual void UpdateVelocityPhysics();
    engine::Vector3 GetGrabbersAveragedPosition();
    engine::Quaternion GetGrabbersAveragedRotation();
    virtual void parentHandGraphics(Grabber* grabber);
    virtual void SubscribeToMoveEvents();
    virtual void UnsubscribeFromMoveEvents();
    virtual void LockGrabbable(bool lockPosition, bool lockRotation, bool overridePreviousLock);
    virtual void LockGrabbable();
    virtual void LockGrabbableWithRotation();
    virtual void UnlockGrabbable();
    virtual void RequestLockGrabbable();
    virtual void RequestUnlockGrabbable();
    virtual void ResetLockResets();
    bool DidParentHands() const { return didParentHands; }

    // Contact bookkeeping
    float lastCollisionSeconds() const { return _lastCollisionSeconds; }
    float lastNoCollisionSeconds() const { return _lastNoCollisionSeconds; }
    float requestSpringTime() const { return _requestSpringTime; }
    bool RemoteGrabbing() const { return remotePull_.RemoteGrabbing(); }
    Grabber* FlyingToGrabber() const;

    // Remote pulls
    /// Starts pulling the item toward the grabber (a Flick item waits in place for a flick).
    virtual void GrabRemoteItem(Grabber* grabber);
    virtual void UpdateRemoteGrab();
    /// At GrabSpeed m/s as a kinematic body; ends within 0.002 m by handing the item to the grabber.
    virtual void CheckRemoteGrabLinear();
    /// By velocity chasing; ends within 0.0025 m likewise.
    virtual void CheckRemoteGrabVelocity();
    /// Waits for the holding controller to turn at flickAngularSpeed or more, then launches.
    virtual void CheckRemoteGrabFlick();
    /// Throws the item on an arc that reaches the hand after a flight time set by the distance.
    virtual void InitiateFlick();
    /// m/s: launch velocity from start to target in `time` seconds under constant acceleration
    /// `gravity`. Near-zero gravity gives the straight line; a time of 0 or less gives zero.
    engine::Vector3 GetVelocityToHitTargetByTime(const engine::Vector3& start, const engine::Vector3& target,
                                                 const engine::Vector3& gravity, float time);
    /// The grabber gave up the pull: ends it and gives the body back its gravity and detection mode.
    void CancelRemoteGrab();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

protected:
    virtual void SetupGrabPoint(Grabber* grabber);
    virtual void SetupPhysicsJointGrab(Grabber* grabber, Tovek::GrabMechanic mechanic);
    virtual void SetupFixedJointGrab(Grabber* grabber, Tovek::GrabMechanic mechanic);
    virtual void SetupKinematicGrab(Grabber* grabber, Tovek::GrabMechanic mechanic);
    virtual void SetupVelocityGrab(Grabber* grabber, Tovek::GrabMechanic mechanic);
    TovekPlayerController* GetPlayerController() { return GetTovekPlayerController(); }

private:
    friend class GrabbableHold;
    friend class GrabbableMoveLock;
    friend class RemotePull;

    // Seconds after a grab or a contact within which the item counts as just grabbed or touching.
    static constexpr float cRecentContactSeconds = 0.1f;

    const GrabbableHand& Hand(bool isSecondary) const { return isSecondary ? secondaryHand_ : primaryHand_; }
    void RemoveHeldByGrabber(Grabber* grabber);
    void AddHeldByGrabber(Grabber* grabber);
    void ForwardInputEvents(Grabber* grabber);
    void PruneInvalidCollision();
    void CheckParentHandModel(Grabber* grabber);
    void SnapHandGraphicsToGrabberOffset(Grabber* grabber);
    void MoveItemTo(const engine::Vector3& position);
    void RotateItemTo(const engine::Quaternion& rotation);
    void PlaceHandGraphicsOnGrabPoint(Grabber* grabber, engine::Transform* grabPoint);
    void OnBeforeSmoothMove();

    // Run-time state
    std::vector<engine::Ref<Grabber>> heldByGrabbers;
    bool heldByGrabbersMade = false;
    std::vector<engine::Ref<Grabber>> validGrabbers;
    std::vector<engine::Ref<GrabbableEvents>> listeners;
    // Copies the per-frame loops walk, so a hook that drops or regrabs cannot upset them.
    std::vector<engine::Ref<Grabber>> holdersScratch;
    engine::Ref<engine::Rigidbody> rigidBody;
    float initialMass = 1.0f;
    float initialDrag = 0.0f;
    float initialAngularDrag = 0.05f;
    bool usedGravity = true;
    bool wasKinematic = false;
    int initialInterpolation = 0;
    int initialCollisionDetection = 0;
    HandPoseType initialHandPoseType = HandPoseType::HandPose;
    engine::Ref<HandPose> initialHandPose;
    HandPoseId initialCustomHandPose = HandPoseId::Default;
    engine::Ref<engine::Transform> originalParent;
    engine::Vector3 originalScale = engine::Vector3::one;
    bool canBeMoved = false;
    engine::Ref<InputBridge> input;
    engine::Ref<Grabber> cachedPrimaryGrabber;
    float journeyLength = 0.0f;
    float _lastCollisionSeconds = 0.0f;
    float _lastNoCollisionSeconds = 0.0f;
    float _requestSpringTime = 0.0f;
    engine::Vector3 lastItemPosition;
    float lastJumpTime = 0.0f;
    bool recentlyJumped = false;
    engine::Ref<TovekPlayerController> playerController;
    bool applicationQuitting = false;
    bool didParentHands = false;
    RemotePull remotePull_{*this};
    bool invertedGrabPointsAdded = false;
    // The first holding hand, and the second of a two-handed hold.
    GrabbableHand primaryHand_;
    GrabbableHand secondaryHand_;

    GrabbableHold hold_{*this};
    GrabbableMoveLock moveLock_{*this};
};

}  // namespace Tovek
