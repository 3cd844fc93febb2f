#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Tovek {

class GrabPoint;
class Grabbable;
class Grabber;

/// How the hand graphics move onto a grab point (and whether they go back on release).
enum class HandMoveStyle { Instant = 0, Lerp = 1, None = 2 };
ENGINE_ENUM_VALUES(HandMoveStyle, 0, 1, 2)

/// Poses an empty hand on the nearest of its grab points while the hand is inside this object's
/// trigger, by letting the hand hold a hidden dummy Grabbable that carries the point's pose. When
/// the player then grabs, the hand lets go of the dummy and takes GrabObject instead.
class GrabPointTrigger : public engine::Behaviour {
public:
    /// Instant puts the hand graphics on the point at once; Lerp slides them there; None leaves them.
    HandMoveStyle MoveInStyle = HandMoveStyle::Instant;
    /// Instant and Lerp both put the hand graphics back at once on release; None leaves them.
    HandMoveStyle MoveOutStyle = HandMoveStyle::Instant;
    /// Per second: the Lerp rate, as a factor of frame time.
    float HandSpeed = 20.0f;
    /// Re-pick the nearest grab point every frame while a hand is posed.
    bool LiveUpdateNearestGrabPoint = true;
    /// The real item that the posed hand grabs.
    engine::Ref<Grabbable> GrabObject;
    /// When set, a hand is posed only while this item is held.
    engine::Ref<Grabbable> OtherGrabbableMustBeHeld;
    /// The grab points offered.
    std::vector<engine::Ref<GrabPoint>> GrabPoints;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Poses the hand (if one is posed) on this point and gives the dummy its pose.
    virtual void UpdateGrabPoint(GrabPoint* point);
    /// Lets the posed hand go of the dummy; nothing when no hand is posed.
    virtual void ReleaseGrabber();

    /// The hidden item the posed hand holds; none before start.
    Grabbable* dummy() const;
    /// The hand posed now, or none.
    Grabber* posedGrabber() const;
    /// The grab point the hand is (or would be) posed on, or none.
    GrabPoint* currentPoint() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SetGrabber(Grabber* grabber);
    bool RequiredItemHeld() const;
    GrabPoint* ClosestPointFor(Grabber* grabber) const;

    // Run-time state
    engine::Ref<Grabbable> dummyGrabbable;
    engine::Ref<Grabber> currentGrabber;
    engine::Ref<GrabPoint> currentGrabPoint;
    engine::Ref<Grabber> candidateGrabber;
};

}  // namespace Tovek
