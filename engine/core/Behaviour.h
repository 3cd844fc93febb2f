#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Collision;
struct ControllerColliderHit;

/// A component with script call points. The world calls a per-frame point only on types that
/// override it, and only once the behaviour has started and while it is enabled and active.
class Behaviour : public Component {
public:
    bool enabled() const { return enabledSelf(); }
    /// Fires OnEnable or OnDisable when the object is active.
    void SetEnabled(bool enabled) { SetEnabledSelf(enabled); }
    bool IsStarted() const { return started_; }

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnAnimatorIK(int layer) { static_cast<void>(layer); }
    virtual void OnApplicationQuit() {}

    virtual void OnCollisionEnter(const Collision& collision) { static_cast<void>(collision); }
    virtual void OnCollisionStay(const Collision& collision) { static_cast<void>(collision); }
    virtual void OnCollisionExit(const Collision& collision) { static_cast<void>(collision); }
    virtual void OnTriggerEnter(Collider& other) { static_cast<void>(other); }
    virtual void OnTriggerStay(Collider& other) { static_cast<void>(other); }
    virtual void OnTriggerExit(Collider& other) { static_cast<void>(other); }
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) { static_cast<void>(hit); }
    /// A joint on this object broke; `breakForce` is the threshold it exceeded.
    virtual void OnJointBreak(float breakForce) { static_cast<void>(breakForce); }

    /// Runs the routine to its first wait now. Refused with an error log (empty handle) when the
    /// object is inactive.
    Coroutine StartCoroutine(Routine routine, std::string_view name = {});
    /// Starts a routine the type registered by name.
    Coroutine StartCoroutine(std::string_view registeredName);
    void StopCoroutine(Coroutine routine);
    /// Stops every routine started under this name.
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    /// Calls a method the type registered by name after `delay` game seconds (0: next frame).
    /// Keeps running while disabled or inactive; cancelled by CancelInvoke or removal.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

private:
    friend class World;
    friend class RoutineScheduler;

    bool started_ = false;
    bool inStartQueue_ = false;
    int routineCount_ = 0;
};

/// Alias kept for components written as plain scripts.
using MonoBehaviour = Behaviour;

}  // namespace engine
