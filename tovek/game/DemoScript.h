#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class FieldVisitor;
class Rigidbody;
class Text;
}  // namespace engine

namespace Tovek {

class Grabbable;
class Grabber;
class ProjectileLauncher;

/// Where a resettable item started, in world space.
struct SavedPose {
    engine::Vector3 Position;
    engine::Quaternion Rotation;
};

/// The demo scene's small controller: help lines in the debug log, resettable items under a
/// holder, four spinning gravity cubes ("GravityCube 1".."GravityCube 4"), the launcher's power
/// label and bounded shots, a joystick readout, and ammunition handed straight into a hand. Its
/// operations are bound to scene events (buttons, slider, joystick, grab actions).
class DemoScript : public engine::Behaviour {
public:
    /// Shows the launcher power; optional.
    engine::Ref<engine::Text> LabelToUpdate;
    /// The demo launcher; optional.
    engine::Ref<ProjectileLauncher> DemoLauncher;
    /// Shots kept in the scene: the shot that finds more than this many destroys the oldest, so
    /// at most this + 1 exist at a time.
    int MaxLaunchedObjects = 5;
    /// Shows the joystick's two values; optional.
    engine::Ref<engine::Text> JoystickText;
    /// Ammunition template handed into a hand by GrabAmmo; needs a Grabbable.
    engine::Ref<engine::GameObject> AmmoObject;
    /// Parent of the resettable items; optional.
    engine::Ref<engine::Transform> ItemsHolder;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// "Power : <whole percent>%" on the label, and the launcher's force as that share of its
    /// starting force. `value` in percent.
    void UpdateSliderText(float value);
    /// "X : <x>\nY: <y>" with the whole parts of both values.
    void UpdateJoystickText(float x, float y);
    /// The same from a joystick's vector output.
    void UpdateJoystickText(const engine::Vector2& value);
    /// Puts every item that is still where it started (not held, not moved to another parent)
    /// back at its starting pose, at rest.
    void ResetGrabbables();
    /// Fires the launcher, first destroying the oldest kept shot when there are too many.
    void ShootLauncher();
    /// Spawns an ammunition item with its grab point at `grabber` and puts it in that hand. The
    /// oldest of five or more spawned items is destroyed when it lies loose in the world.
    void GrabAmmo(Grabber* grabber);

    void Start() override;
    void Update() override;

private:
    struct SavedItem {
        engine::Ref<Grabbable> item;
        SavedPose pose;
        // The parent at start: only items still under it are reset, nested ones included.
        engine::Ref<engine::Transform> parent;
    };

    void FindGravityCubes();

    // Run-time state
    std::vector<engine::Ref<engine::GameObject>> launchedObjects;
    std::vector<SavedItem> savedPoses;
    std::array<engine::Ref<engine::Rigidbody>, 4> gravityCubes;
    std::vector<engine::Ref<Grabbable>> spawnedAmmo;
    bool warnedBadPower = false;
};

}  // namespace Tovek
