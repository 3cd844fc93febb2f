#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Tovek {

/// Sounds, latch and lock of a hinged door that is closed at a local yaw of 180°: an open sound
/// once per opening past 10°, a close sound once per return after passing 30°, a latch bolt that
/// follows the handle, and a closed door held shut while locked or until its handle is turned.
class DoorHelper : public engine::Behaviour {
public:
    /// Played when the door opens past 10°.
    engine::Ref<engine::AudioClip> DoorOpenSound;
    /// Played when a door opened past 30° comes back within 2°.
    engine::Ref<engine::AudioClip> DoorCloseSound;
    /// Keep the closed door shut until the handle is turned.
    bool RequireHandleTurnToOpen = false;
    /// Follows the handle; its local yaw measures the handle turn.
    engine::Ref<engine::Transform> HandleFollower;
    /// Degrees the handle is turned.
    float DegreesTurned = 0.0f;
    /// Degrees of handle turn needed to open.
    float DegreesTurnToOpen = 10.0f;
    /// The latch bolt, moved along its local X.
    engine::Ref<engine::Transform> DoorLockTransform;
    /// rad/s at or below which a nearly closed door is stopped.
    float AngularVelocitySnapDoor = 0.2f;
    /// Degrees open (whole degrees).
    float angle = 0.0f;
    /// rad/s of the door body.
    float AngularVelocity = 0.2f;
    /// Lock the closed door.
    bool DoorIsLocked = false;
    /// The latch's local X.
    float lockPos = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    bool HandleLocked() const { return handleLocked; }

    void Start() override;
    void Update() override;

private:
    void PlayAtDoor(engine::AudioClip* clip);

    // Run-time state
    bool handleLocked = false;
    float lockStartX = 0.0f;
    engine::Ref<engine::Rigidbody> rigid;
    bool playedOpenSound = false;
    bool readyToPlayCloseSound = false;
    float moveLockAmount = 0.025f;
    float rotateDegreesToOpen = 55.0f;
};

}  // namespace Tovek
