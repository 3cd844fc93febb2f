#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/xr/XRDevice.h"
#include "tovek/hands/poser/PoseableObject.h"

namespace engine {
class Animator;
}

namespace Tovek {

class AutoPoser;
class HandPoseBlender;
class HandPoser;

/// Which controller the sample hand driver reads.
enum class ControllerHandedness : int32_t { Left = 0, Right = 1, None = 2 };
ENGINE_ENUM_VALUES(ControllerHandedness, 0, 1, 2)

/// A stand-alone hand driver for the hand-pose module: it reads one XR controller itself and poses
/// the hand by the blender while empty, and as the held PoseableObject asks while holding.
class SampleHandController : public engine::Behaviour {
public:
    ControllerHandedness ControllerSide = ControllerHandedness::Right;
    engine::Ref<PoseableObject> HeldObject;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Holds the object's PoseableObject from now on (none when it has none).
    void SetCurrentlyHeldObject(engine::GameObject* holdObject);
    /// Back to the empty hand: the poser without a pose, auto poser and animator off.
    void ClearCurrentlyHeldObject();
    /// Ends an auto-posed object's fitting.
    void DisableContinousAutoPose();

    void Start() override;
    void Update() override;

private:
    void ReadController();
    void PoseHeldObject(PoseableObject& held);
    void SetAnimatorEnabled(bool enabled);
    void SetAutoPoserEnabled(bool enabled);

    // Run-time state
    engine::Ref<engine::Animator> animator;
    engine::Ref<HandPoser> handPoser;
    engine::Ref<AutoPoser> autoPoser;
    engine::Ref<HandPoseBlender> handPoseBlender;
    engine::XRDevice device;
    std::vector<engine::XRDevice> devices;
    // The object the current hold was set up for.
    engine::Ref<PoseableObject> posedObject;
};

}  // namespace Tovek
