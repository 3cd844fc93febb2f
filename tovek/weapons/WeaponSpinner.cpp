/*
 * Twirls a gun model through one full turn with a coroutine that the button handler and DoSpin
 * both start. The direction is read once from the hand's angular velocity, then each frame adds a
 * step until the absolute degrees reach 360. The model's local rotation is zeroed before and
 * after, so any other local rotation it had is lost.
 */
#include "tovek/weapons/WeaponSpinner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

namespace {
constexpr float cFullTurn = 360.0f;
}  // namespace

void WeaponSpinner::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("GraphicsTransform", GraphicsTransform);
    v.Field("SpinOnButton1", SpinOnButton1);
    v.Field("SpinSpeed", SpinSpeed);
}

void WeaponSpinner::OnButton1Down() {
    if (SpinOnButton1 && !spinning && GraphicsTransform) {
        StartCoroutine(SpinGunRoutine());
    }
}

// Skips the SpinOnButton1 and spinning checks of OnButton1Down; a missing model is still caught
// inside the routine.
void WeaponSpinner::DoSpin() {
    StartCoroutine(SpinGunRoutine());
}

engine::Routine WeaponSpinner::SpinGunRoutine() {
    engine::Transform* graphics = GraphicsTransform.Get();
    if (graphics == nullptr) {
        co_return;
    }
    spinning = true;
    float turned = 0.0f;
    graphics->SetLocalEulerAngles(engine::Vector3::zero);
    float direction = 1.0f;
    const Grabber* hand = thisGrabber.Get();
    if (InputBridge* bridge = input.Get(); bridge != nullptr && hand != nullptr &&
                                           bridge->GetControllerAngularVelocity(hand->HandSide).x < 0.0f) {
        direction = -1.0f;
    }
    // At 720 degrees per second and 0.03 s frames a step is 21.6: sixteen make 345.6 and the last
    // is cut to 14.4. Backwards, seventeen full steps reach -367.2.
    while (turned < cFullTurn) {
        // Against the turn the step is never shortened; the reset at the end removes the excess.
        const float step = std::min(SpinSpeed * engine::Time::deltaTime() * direction, cFullTurn - turned);
        // Resolved again after every wait, because the model may be gone by then; the count still
        // runs on, so spinning gets cleared.
        if (engine::Transform* spun = GraphicsTransform.Get()) {
            spun->Rotate(engine::Vector3::right, step, engine::Space::Self);
        }
        turned += std::fabs(step);
        co_await engine::WaitForEndOfFrame{};
        // A speed of 0 would never finish the turn and block every later spin.
        if (SpinSpeed == 0.0f) {
            break;
        }
    }
    if (engine::Transform* spun = GraphicsTransform.Get()) {
        spun->SetLocalEulerAngles(engine::Vector3::zero);
    }
    spinning = false;
}

}  // namespace Tovek
