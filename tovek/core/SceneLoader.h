#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/SceneManager.h"
#include "tovek/core/ScreenFader.h"

namespace Tovek {

/// Loads a scene by name, optionally covering the view with the screen fader first.
class SceneLoader : public engine::Behaviour {
public:
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;
    /// Fade the view before loading (the spelling is the scene files').
    bool UseSceenFader = true;
    /// Seconds between the start of the fade and the load.
    float ScreenFadeTime = 0.5f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void LoadScene(const std::string& sceneName);
    /// Fades in through the scene's fader (found once, on the first faded load), waits, then loads.
    engine::Routine FadeThenLoadScene();

private:
    // Run-time state
    engine::Ref<ScreenFader> fader;
    std::string sceneToLoad;
};

}  // namespace Tovek
