#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Tovek {

/// Covers the view with a solid colour and fades it in and out, through its own overlay: a small
/// world-space canvas 3 cm in front of the main camera. Fading in covers the view (alpha 1),
/// fading out clears it (alpha 0). Every scene load starts covered and clears after a delay.
class ScreenFader : public engine::Behaviour {
public:
    /// Cover the view on each scene load and clear it after SceneFadeInDelay.
    bool FadeOnSceneLoaded = true;
    /// Overlay colour; its alpha is also the level set on a scene load.
    engine::Color FadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Alpha units per second (game time) while the overlay comes in.
    float FadeInSpeed = 6.0f;
    /// Alpha units per second while it goes away.
    float FadeOutSpeed = 6.0f;
    /// Seconds after a scene load before the overlay fades out.
    float SceneFadeInDelay = 1.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void DoFadeIn();
    virtual void DoFadeOut();
    /// Fades to `level` (0 clear .. 1 covered); a non-finite level is refused with a log line.
    virtual void SetFadeLevel(float level);

    /// The overlay's current level; 0 without an overlay.
    float fadeLevel() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void CreateFadeCanvas();
    virtual void SetAlpha(float alpha);

private:
    engine::Routine FadeRoutine(float alphaFrom, float alphaTo);
    engine::Routine FadeOutAfterDelay(float delay);
    void OnSceneLoaded();
    void StartFade(float target);

    // Run-time state
    engine::Ref<engine::GameObject> fadeObject;
    engine::Ref<engine::Canvas> fadeCanvas;
    engine::Ref<engine::CanvasGroup> fadeCanvasGroup;
    engine::Ref<engine::Image> fadeImage;
    engine::Coroutine fadeRoutine;
    std::string faderName = "ScreenFader";
    uint64_t sceneLoadedToken = 0;
};

}  // namespace Tovek
