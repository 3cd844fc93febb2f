#include "tovek/core/ScreenFader.h"

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/data/SceneManager.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Tovek {

using engine::Math;

namespace {

// The overlay sits just in front of the eye, before anything the scene draws.
constexpr float cOverlayDistance = 0.03f;
constexpr int cOverlaySortingOrder = 100;

}  // namespace

void ScreenFader::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("FadeOnSceneLoaded", FadeOnSceneLoaded);
    v.Field("FadeColor", FadeColor);
    v.Field("FadeInSpeed", FadeInSpeed);
    v.Field("FadeOutSpeed", FadeOutSpeed);
    v.Field("SceneFadeInDelay", SceneFadeInDelay);
}

void ScreenFader::Awake() {
    CreateFadeCanvas();
}

void ScreenFader::OnEnable() {
    sceneLoadedToken = engine::SceneManager::sceneLoaded.Subscribe(
        this, [this](const engine::Scene&, engine::LoadSceneMode) { OnSceneLoaded(); });
}

void ScreenFader::OnDisable() {
    engine::SceneManager::sceneLoaded.Unsubscribe(sceneLoadedToken);
    sceneLoadedToken = 0;
}

void ScreenFader::CreateFadeCanvas() {
    if (fadeObject) {
        return;
    }
    std::vector<engine::Canvas*> canvases;
    GetComponentsInChildren(canvases, true);
    for (engine::Canvas* canvas : canvases) {
        if (canvas->gameObject()->name() == faderName) {
            // Another fader already put its overlay here.
            engine::Destroy(gameObject());
            return;
        }
    }
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    engine::GameObject* overlay = engine::GameObject::Create(faderName);
    overlay->transform()->SetParent(camera->transform(), false);
    overlay->transform()->SetLocalPosition({0.0f, 0.0f, cOverlayDistance});
    overlay->transform()->SetLocalEulerAngles(engine::Vector3::zero);
    fadeObject = overlay;

    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->sortingOrder = cOverlaySortingOrder;
    fadeCanvas = canvas;

    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    fadeCanvasGroup = group;

    auto* image = overlay->AddComponent<engine::Image>();
    image->color = FadeColor;
    image->raycastTarget = false;
    fadeImage = image;

    if (auto* rect = overlay->GetComponent<engine::RectTransform>()) {
        rect->anchorMin = {1.0f, 0.0f};
        rect->anchorMax = {0.0f, 1.0f};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = {0.2f, 0.2f};
    }
    overlay->transform()->SetLocalScale({2.0f, 2.0f, 0.0f});

    // A new group starts covered; only the scene-load fade would ever clear it.
    if (!FadeOnSceneLoaded) {
        SetAlpha(0.0f);
    }
}

void ScreenFader::SetAlpha(float alpha) {
    engine::CanvasGroup* group = fadeCanvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    engine::GameObject* overlay = group->gameObject();
    if (!overlay->activeSelf()) {
        overlay->SetActive(true);
    }
    group->alpha = alpha;
    // Off at level 0, so a clear view costs nothing.
    if (alpha == 0.0f && overlay->activeSelf()) {
        overlay->SetActive(false);
    }
}

float ScreenFader::fadeLevel() const {
    const engine::CanvasGroup* group = fadeCanvasGroup.Get();
    return group != nullptr ? group->alpha : 0.0f;
}

void ScreenFader::DoFadeIn() {
    StartFade(1.0f);
}

void ScreenFader::DoFadeOut() {
    StartFade(0.0f);
}

void ScreenFader::SetFadeLevel(float level) {
    if (!std::isfinite(level)) {
        engine::Debug::LogWarning("ScreenFader: ignoring a non-finite fade level.", this);
        return;
    }
    StartFade(level);
}

void ScreenFader::StartFade(float target) {
    if (fadeRoutine) {
        StopCoroutine(fadeRoutine);
        fadeRoutine = {};
    }
    engine::CanvasGroup* group = fadeCanvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    fadeRoutine = StartCoroutine(FadeRoutine(group->alpha, target));
}

engine::Routine ScreenFader::FadeRoutine(float alphaFrom, float alphaTo) {
    float alpha = alphaFrom;
    SetAlpha(alpha);
    while (alpha != alphaTo) {
        // Game time: fades slow down in slow motion and stand still while time is frozen.
        if (alphaTo > alphaFrom) {
            alpha = Math::Min(alpha + engine::Time::deltaTime() * FadeInSpeed, alphaTo);
        } else {
            alpha = Math::Max(alpha - engine::Time::deltaTime() * FadeOutSpeed, alphaTo);
        }
        SetAlpha(alpha);
        co_await engine::WaitForEndOfFrame{};
    }
    co_await engine::WaitForEndOfFrame{};
    SetAlpha(alphaTo);
}

void ScreenFader::OnSceneLoaded() {
    if (!FadeOnSceneLoaded || !fadeObject) {
        return;
    }
    SetAlpha(FadeColor.a);
    // Not kept in fadeRoutine: a fade asked for during the delay is still followed by this fade-out.
    StartCoroutine(FadeOutAfterDelay(SceneFadeInDelay));
}

engine::Routine ScreenFader::FadeOutAfterDelay(float delay) {
    co_await engine::WaitForSeconds{delay};
    DoFadeOut();
}

}  // namespace Tovek
