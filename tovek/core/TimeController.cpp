#include "tovek/core/TimeController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/xr/XRRuntime.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

using engine::Time;

namespace {

// Game seconds between the speed-up sound and normal time.
constexpr float cResumeSeconds = 0.35f;
constexpr float cPulseFrequency = 0.1f;
constexpr float cPulseAmplitude = 0.2f;

}  // namespace

void TimeController::AddRequiredComponents(engine::GameObject& object) {
    if (object.GetComponent<engine::AudioSource>() == nullptr) {
        object.AddComponent<engine::AudioSource>();
    }
}

void TimeController::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("SlowTimeScale", SlowTimeScale);
    v.Field("YKeySlowsTime", YKeySlowsTime);
    v.Field("SlowTimeAction", SlowTimeAction);
    v.Field("SlowTimeClip", SlowTimeClip);
    v.Field("SpeedupTimeClip", SpeedupTimeClip);
    v.Field("SetFixedDelta", SetFixedDelta);
    v.Field("CheckInput", CheckInput);
    v.Field("ForceTimeScale", ForceTimeScale);
}

void TimeController::Start() {
    if (SetFixedDelta) {
        const float rate = engine::XRDisplay::refreshRate();
        if (rate != 0.0f) {
            Time::SetFixedDeltaTime(Time::timeScale() / rate);
        }
    }
    startFixedDelta = Time::fixedDeltaTime();
    audioSource = GetComponent<engine::AudioSource>();
}

void TimeController::Update() {
    if (slowTimeBudget > 0.0f) {
        slowTimeBudget -= Time::deltaTime();
        if (slowTimeBudget <= 0.0f) {
            slowTimeBudget = 0.0f;
            ResumeTime();
            resumePending = timeSlowing && !resuming;
        } else {
            resumePending = false;
            SlowTime();
        }
        return;
    }
    if (resumePending) {
        ResumeTime();
        resumePending = timeSlowing && !resuming;
    }
    if (!CheckInput) {
        return;
    }
    if (!SlowTimeInputDown() && !ForceTimeScale) {
        ResumeTime();
    } else {
        SlowTime();
    }
}

bool TimeController::SlowTimeInputDown() {
    if (YKeySlowsTime) {
        if (InputBridge* bridge = InputBridge::Instance(); bridge != nullptr && bridge->YButton) {
            return true;
        }
    }
    if (SlowTimeAction) {
        const engine::InputAction* action = SlowTimeAction->action();
        return action != nullptr && action->ReadValue<float>() > 0.0f;
    }
    return false;
}

void TimeController::SlowTime() {
    if (timeSlowing) {
        return;
    }
    if (resumeRoutine) {
        StopCoroutine(resumeRoutine);
        resumeRoutine = {};
    }
    if (audioSource && SlowTimeClip) {
        audioSource->clip = SlowTimeClip;
        audioSource->Play();
    }
    Pulse();
    Time::SetTimeScale(SlowTimeScale);
    Time::SetFixedDeltaTime(startFixedDelta * Time::timeScale());
    timeSlowing = true;
}

void TimeController::SlowTime(float seconds) {
    if (seconds > 0.0f) {
        slowTimeBudget += seconds;
    }
}

void TimeController::ResumeTime() {
    const bool clipPlaying = audioSource && audioSource->isPlaying();
    if (timeSlowing && !clipPlaying && !resuming) {
        resumeRoutine = StartCoroutine(ResumeTimeRoutine());
    }
}

engine::Routine TimeController::ResumeTimeRoutine() {
    resuming = true;
    if (audioSource && SpeedupTimeClip) {
        audioSource->clip = SpeedupTimeClip;
        audioSource->Play();
    }
    Pulse();
    co_await engine::WaitForSeconds{cResumeSeconds};
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(startFixedDelta);
    timeSlowing = false;
    resuming = false;
}

void TimeController::Pulse() {
    if (!SpeedupTimeClip) {
        return;
    }
    if (InputBridge* bridge = InputBridge::Instance()) {
        bridge->VibrateController(cPulseFrequency, cPulseAmplitude, SpeedupTimeClip->length(),
                                  ControllerHand::Left);
    }
}

}  // namespace Tovek
