/*
 * Runs the demo scene's interactive parts. Start records the world pose and parent of the items
 * under ItemsHolder and looks up the spinning cubes, ResetGrabbables later uses those records, and
 * Update keeps the cubes turning. The slider sets the force that ShootLauncher fires with. Shots
 * and spawned ammunition each have their own list, oldest first, and both are trimmed only when
 * the next one is requested, not on a timer.
 */
#include "tovek/game/DemoScript.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "tovek/core/VRUtils.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbableRingHelper.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/RingHelper.h"
#include "tovek/weapons/ProjectileLauncher.h"

namespace Tovek {

namespace {

constexpr const char* cGravityCubeNames[4] = {"GravityCube 1", "GravityCube 2", "GravityCube 3",
                                              "GravityCube 4"};
// Radians per second.
const engine::Vector3 cSpins[4] = {
    {0.2f, 0.0f, 0.0f}, {0.0f, 0.2f, 0.0f}, {0.0f, 0.0f, 0.2f}, {0.2f, 0.2f, 0.2f}};
// Spawned ammunition past this count starts to be cleared away.
constexpr size_t cKeptAmmo = 5;

/// A label's text built on the stack and stored only when it differs: the joystick reports every
/// frame, and a control held still then allocates nothing.
class LabelText {
public:
    // Text that does not fit is cut off at the end of the buffer, so size never exceeds the 48
    // characters available.
    LabelText& Add(std::string_view part) {
        const size_t count = std::min(part.size(), buffer.size() - size);
        std::copy_n(part.data(), count, buffer.data() + size);
        size += count;
        return *this;
    }
    /// The integer part, truncated towards zero.
    LabelText& AddWholePart(float value) {
        // A value of 72.9 adds "72". When the digits do not fit, size stays as it was, so the
        // number is left out whole rather than cut to a wrong one.
        const auto written = std::to_chars(buffer.data() + size, buffer.data() + buffer.size(),
                                           engine::Math::TruncToInt(value));
        if (written.ec == std::errc()) {
            size = static_cast<size_t>(written.ptr - buffer.data());
        }
        return *this;
    }
    void ShowOn(engine::Text& label) const {
        const std::string_view shown(buffer.data(), size);
        if (label.text != shown) {
            label.text.assign(shown);
        }
    }

private:
    // The longest label, "X : -2147483648\nY: -2147483648", is 30 characters.
    std::array<char, 48> buffer{};
    size_t size = 0;
};

}  // namespace

void DemoScript::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("LabelToUpdate", LabelToUpdate);
    visitor.Field("DemoLauncher", DemoLauncher);
    visitor.Field("MaxLaunchedObjects", MaxLaunchedObjects);
    visitor.Field("JoystickText", JoystickText);
    visitor.Field("AmmoObject", AmmoObject);
    visitor.Field("ItemsHolder", ItemsHolder);
}

void DemoScript::Start() {
    launchedObjects.clear();
    if (VRUtils* utils = VRUtils::Instance()) {
        utils->Log("Output text here by using VRUtils.Log(\"Message Here\");");
        utils->Log("Click the Menu button to toggle this menu.");
    }
    if (engine::Transform* holder = ItemsHolder.Get()) {
        for (Grabbable* item : holder->gameObject()->GetComponentsInChildren<Grabbable>()) {
            engine::Transform* itemTransform = item->transform();
            savedPoses.push_back(
                {item, {itemTransform->position(), itemTransform->rotation()}, itemTransform->parent()});
        }
    }
    FindGravityCubes();
}

void DemoScript::FindGravityCubes() {
    for (size_t i = 0; i < gravityCubes.size(); ++i) {
        engine::GameObject* cube = engine::GameObject::Find(cGravityCubeNames[i]);
        // A name that is not found, or an object without a Rigidbody, leaves an empty slot that
        // Update skips. Slot i also selects the spin, so the order of the names must match cSpins.
        gravityCubes[i] = cube != nullptr ? cube->GetComponent<engine::Rigidbody>() : nullptr;
    }
}

void DemoScript::Update() {
    for (size_t i = 0; i < gravityCubes.size(); ++i) {
        if (engine::Rigidbody* body = gravityCubes[i].Get()) {
            // Written again each frame, so a change from contacts or damping does not last.
            body->SetAngularVelocity(cSpins[i]);
        }
    }
}

void DemoScript::UpdateSliderText(float value) {
    if (engine::Text* label = LabelToUpdate.Get()) {
        LabelText().Add("Power : ").AddWholePart(value).Add("%").ShowOn(*label);
    }
    ProjectileLauncher* launcher = DemoLauncher.Get();
    if (launcher == nullptr) {
        return;
    }
    if (!engine::Math::IsFinite(value)) {
        // A force that is not a number would reach the physics of every later shot.
        if (!warnedBadPower) {
            // The slider can report many times, so the warning is logged once per component and
            // later bad values are dropped silently.
            warnedBadPower = true;
            engine::Debug::LogWarning(
                "DemoScript was given a launcher power that is not a number; the force is kept.", this);
        }
        return;
    }
    // Scaled from the launcher's initial force, not its current one, so repeated slider events do
    // not compound. With an initial force of 20, a value of 50 gives 10, and a later 100 gives 20
    // again.
    launcher->ProjectileForce = value / 100.0f * launcher->GetInitialProjectileForce();
}

void DemoScript::UpdateJoystickText(float x, float y) {
    if (engine::Text* label = JoystickText.Get()) {
        LabelText().Add("X : ").AddWholePart(x).Add("\nY: ").AddWholePart(y).ShowOn(*label);
    }
}

void DemoScript::UpdateJoystickText(const engine::Vector2& value) {
    UpdateJoystickText(value.x, value.y);
}

void DemoScript::ResetGrabbables() {
    for (const SavedItem& saved : savedPoses) {
        Grabbable* item = saved.item.Get();
        if (item == nullptr || item->BeingHeld) {
            continue;
        }
        engine::Transform* itemTransform = item->transform();
        if (itemTransform->parent() != saved.parent.Get()) {
            continue;
        }
        itemTransform->SetPositionAndRotation(saved.pose.Position, saved.pose.Rotation);
        if (engine::Rigidbody* body = item->GetComponent<engine::Rigidbody>()) {
            // Without this the item would keep the speed it had before the reset and drift away
            // from the restored pose.
            body->SetVelocity(engine::Vector3::zero);
            body->SetAngularVelocity(engine::Vector3::zero);
        }
    }
}

void DemoScript::ShootLauncher() {
    ProjectileLauncher* launcher = DemoLauncher.Get();
    if (launcher == nullptr) {
        return;
    }
    // A negative limit counts as 0; cast directly to size_t it would become huge and no shot would
    // ever be cleared. Being above the limit also means the list is not empty, so front() is
    // valid. With a limit of 5 the list grows to 6, and from then on each call removes one entry
    // before it adds one.
    if (launchedObjects.size() > static_cast<size_t>(std::max(MaxLaunchedObjects, 0))) {
        if (engine::GameObject* oldest = launchedObjects.front().Get()) {
            engine::Destroy(oldest);
        }
        // The entry is erased even when its reference is already empty, so shots that vanished by
        // themselves leave the list too.
        launchedObjects.erase(launchedObjects.begin());
    }
    if (engine::GameObject* shot = launcher->ShootProjectile(launcher->ProjectileForce)) {
        launchedObjects.emplace_back(shot);
    }
}

void DemoScript::GrabAmmo(Grabber* grabber) {
    // Drops at most one empty entry per call, and only at the front. This is also how an item
    // destroyed further down leaves the list: its entry stays until a later call finds the
    // reference empty.
    if (!spawnedAmmo.empty() && !spawnedAmmo.front()) {
        spawnedAmmo.erase(spawnedAmmo.begin());
    }
    engine::GameObject* ammoTemplate = AmmoObject.Get();
    if (ammoTemplate == nullptr || grabber == nullptr) {
        return;
    }
    // Checked on the template, so that no copy is spawned that could not be grabbed.
    if (ammoTemplate->GetComponentInChildren<Grabbable>(true) == nullptr) {
        engine::Debug::LogWarning("DemoScript's AmmoObject has no Grabbable; no ammunition is spawned.",
                                  this);
        return;
    }
    if (spawnedAmmo.size() >= cKeptAmmo) {
        // A held item has no parent either; it stays in the hand.
        Grabbable* oldest = spawnedAmmo.front().Get();
        // Only the oldest item is considered. While it is held or has a parent nothing is
        // destroyed, and the list grows past cKeptAmmo.
        if (oldest != nullptr && oldest->transform()->parent() == nullptr && !oldest->BeingHeld) {
            engine::Destroy(oldest->gameObject());
        }
    }
    engine::Transform* hand = grabber->transform();
    auto* ammo = engine::Instantiate(ammoTemplate, hand->position(), hand->rotation());
    Grabbable* grabbable = ammo != nullptr ? ammo->GetComponentInChildren<Grabbable>(true) : nullptr;
    if (grabbable == nullptr) {
        return;
    }
    // Both ring helpers are removed from the spawned copy, not from the template. The first is
    // destroyed as a component alone, the second together with its whole object.
    if (GrabbableRingHelper* ring = ammo->GetComponentInChildren<GrabbableRingHelper>(true)) {
        engine::Destroy(ring);
    }
    if (RingHelper* ring = ammo->GetComponentInChildren<RingHelper>(true)) {
        engine::Destroy(ring->gameObject());
    }
    engine::Transform* ammoTransform = ammo->transform();
    // Parenting to the hand makes the local position count from the hand. A grab offset of (0, 0,
    // 0.1) places the item at (0, 0, -0.1), which brings its grab point onto the hand. The item is
    // detached again before GrabGrabbable runs, so the grab starts with an item that has no
    // parent.
    ammoTransform->SetParent(hand);
    ammoTransform->SetLocalPosition(-grabbable->GrabPositionOffset());
    ammoTransform->SetParent(nullptr);
    spawnedAmmo.emplace_back(grabbable);
    grabber->GrabGrabbable(grabbable);
}

}  // namespace Tovek
