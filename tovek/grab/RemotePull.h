#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tovek {

class Grabbable;
class Grabber;

/// An item's pull toward a hand from a distance: at constant speed as a kinematic body, by velocity
/// chasing, or thrown on an arc once the controller flicks. Linear and velocity pulls end by handing
/// the item to the grabber. Owned by the item's Grabbable, whose virtual remote-grab operations lead
/// here and whose virtual steps this calls back, so a derived item may replace any one of them.
class RemotePull {
public:
    /// `item` owns this pull and outlives it.
    explicit RemotePull(Grabbable& item) : item_(item) {}

    bool RemoteGrabbing() const { return remoteGrabbing; }
    Grabber* FlyingToGrabber() const;

    /// Starts pulling the item toward the grabber.
    void Begin(Grabber* grabber);
    /// One physics step, by the item's RemoteGrabMechanic; ends a pull whose grabber is gone.
    void Step();
    void StepLinear();
    void StepVelocity();
    void StepFlick();
    void Flick();
    /// Forgets the pull without touching the body.
    void Clear();
    /// The grabber gave up the pull: ends it and gives the body back its gravity and detection mode.
    void Cancel();

    /// m/s: launch velocity from start to target in `time` seconds under constant acceleration
    /// `gravity`. Near-zero gravity gives the straight line; a time of 0 or less gives zero.
    static engine::Vector3 VelocityToHitTargetByTime(const engine::Vector3& start,
                                                     const engine::Vector3& target,
                                                     const engine::Vector3& gravity, float time);

private:
    void Finish(const engine::Vector3& target, const engine::Quaternion& targetRotation);

    Grabbable& item_;
    bool remoteGrabbing = false;
    engine::Ref<Grabber> flyingToGrabber;
    float remoteGrabStartDistance = 0.0f;
    bool flicking = false;
    // rad/s of the controller that starts a flick, and the longest flight in seconds.
    float flickAngularSpeed = 1.5f;
    float flickTime = 0.5f;
};

}  // namespace Tovek
