/*
 * Slides a held trolley towards either end of a line in response to grab input. The input handlers
 * pick a target and pass it to MoveTrolley, which turns and moves the trolley, buzzes the holding
 * hand and notes the time and direction. Update knows of the movement only through those two
 * values and runs the sound from them.
 */
#include "tovek/player/Zipline.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

using engine::Vector3;

namespace {
// 0..1: trigger value above which the trolley slides to the end.
constexpr float cTriggerThreshold = 0.5f;
// Seconds after the last move during which the trolley counts as sliding.
constexpr float cSlidingTime = 0.1f;
// The sound is pitched down while sliding back.
constexpr float cBackwardPitch = 0.95f;
}  // namespace

void Zipline::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("ZiplineStart", ZiplineStart);
    v.Field("ZiplineEnd", ZiplineEnd);
    v.Field("ZiplineSpeed", ZiplineSpeed);
    v.Field("UseLinearMovement", UseLinearMovement);
}

void Zipline::Start() {
    if (const engine::Transform* end = ZiplineEnd.Get()) {
        transform()->LookAt(*end);
    }
    audioSource = GetComponent<engine::AudioSource>();
}

// Moves one step per call, so the trolley slides only as long as calls with a high enough value
// keep coming.
void Zipline::OnTrigger(float value) {
    if (value > cTriggerThreshold) {
        if (const engine::Transform* end = ZiplineEnd.Get()) {
            MoveTrolley(end->position(), true);
        }
    }
    GrabbableEvents::OnTrigger(value);
}

void Zipline::OnButton1() {
    if (const engine::Transform* start = ZiplineStart.Get()) {
        MoveTrolley(start->position(), false);
    }
    GrabbableEvents::OnButton1();
}

void Zipline::OnButton2() {
    if (const engine::Transform* end = ZiplineEnd.Get()) {
        MoveTrolley(end->position(), true);
    }
    GrabbableEvents::OnButton2();
}

void Zipline::MoveTrolley(const Vector3& target, bool forward) {
    lastMoveTime = engine::Time::time();
    movingForward = forward;
    engine::Transform* trolley = transform();
    // Mirrors the target through the trolley: at 3 with the start at 0, it looks at 6, away from
    // where it is going.
    const Vector3 position = trolley->position();
    // Sliding back, the trolley keeps facing the end.
    trolley->LookAt(forward ? target : position * 2.0f - target);
    if (UseLinearMovement) {
        // The physics step, not the frame time, though this runs per frame.
        trolley->SetPosition(
            Vector3::MoveTowards(position, target, ZiplineSpeed * engine::Time::fixedDeltaTime()));
    } else {
        // Covers a share of the remaining distance, so the trolley slows as it nears the target:
        // speed 1 and a 0.02 s frame give 2 percent. The clamp prevents overshooting on long
        // frames.
        trolley->SetPosition(
            Vector3::Lerp(position, target, engine::Math::Clamp01(ZiplineSpeed * engine::Time::deltaTime())));
    }
    InputBridge* bridge = input.Get();
    const Grabber* hand = thisGrabber.Get();
    if (bridge != nullptr && hand != nullptr) {
        bridge->VibrateController(0.1f, 0.1f, 0.1f, hand->HandSide);
    }
}

void Zipline::Update() {
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) {
        return;
    }
    // The short window bridges gaps between moves, so the sound does not restart each time.
    // lastMoveTime begins at -1, which keeps it silent at time 0.
    if (engine::Time::time() - lastMoveTime < cSlidingTime) {
        const float scale = engine::Time::timeScale();
        // Sound follows slow motion: a time scale of 0.5 gives 0.5 forward and 0.475 backward.
        source->SetPitch(movingForward ? scale : scale * cBackwardPitch);
        if (!source->isPlaying()) {
            source->Play();
        }
    } else if (source->isPlaying()) {
        source->Stop();
    }
}

}  // namespace Tovek
