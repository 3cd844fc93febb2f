#pragma once

namespace engine {

class World;

/// A host module's hook into the frame (physics, devices, input, animation, scene loading).
/// Systems run in the order they were first requested.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    /// Before the fixed steps: devices advance and raise their notifications.
    virtual void BeginFrame() {}
    /// Once per fixed step, after FixedUpdate: the physics step with its callbacks.
    virtual void PhysicsStep(float deltaTime) { static_cast<void>(deltaTime); }
    /// After the fixed steps: desktop input and input actions advance.
    virtual void AfterFixedSteps() {}
    /// After Update and the frame's routines: the animators' IK pass.
    virtual void AnimationPass() {}
    /// After LateUpdate and OnGUI: the last pose update before rendering.
    virtual void BeforeRender() {}
    /// After the deferred destroys: a requested scene load takes effect.
    virtual void AfterDestroys() {}
    /// The world is being torn down; objects still exist.
    virtual void OnWorldShutdown() {}
};

}  // namespace engine
