#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace Tovek {

class Grabber;
class UITrigger;

/// A physical push button (not the UI widget of the same name): pressed down along its local Y by
/// an empty hand or a fingertip marker inside its trigger, pushed back up by its spring. It clicks
/// once on reaching the pressed end and once on returning to the released end.
class Button : public engine::Behaviour {
public:
    /// Local Y of the fully pressed button.
    float MinLocalY = 0.25f;
    /// Local Y of the released button.
    float MaxLocalY = 0.55f;
    /// Distance from an end at which a click registers.
    float ClickTolerance = 0.01f;
    /// On: the spring pushes the button back. Off: the body is kinematic and the button is moved both ways.
    bool AllowPhysicsForces = true;
    engine::Ref<engine::AudioClip> ButtonClick;
    engine::Ref<engine::AudioClip> ButtonClickUp;

    engine::SceneEvent<> onButtonDown;
    engine::SceneEvent<> onButtonUp;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual engine::Vector3 GetButtonUpPosition();
    virtual void OnButtonDown();
    virtual void OnButtonUp();
    virtual engine::Vector3 GetButtonDownPosition();

    /// An empty hand or a fingertip marker is inside the trigger.
    bool IsPushed() const;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    template <class T>
    struct Presser {
        engine::Ref<engine::Collider> collider;
        engine::Ref<T> presser;
    };
    void PrunePressers();

    // Run-time state
    std::vector<Presser<Grabber>> grabbers;
    std::vector<Presser<UITrigger>> uiTriggers;
    engine::Ref<engine::SpringJoint> joint;
    bool clickingDown = false;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Rigidbody> rigid;
    float buttonSpeed = 15.0f;
    float springForce = 1500.0f;
    engine::Vector3 buttonDownPosition;
    engine::Vector3 buttonUpPosition;
};

}  // namespace Tovek
