#include "tovek/core/SceneLoader.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace Tovek {

void SceneLoader::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("loadSceneMode", loadSceneMode);
    v.Field("UseSceenFader", UseSceenFader);
    v.Field("ScreenFadeTime", ScreenFadeTime);
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    sceneToLoad = sceneName;
    if (UseSceenFader) {
        StartCoroutine(FadeThenLoadScene(), "FadeThenLoadScene");
    } else {
        engine::SceneManager::LoadScene(sceneToLoad, loadSceneMode);
    }
}

engine::Routine SceneLoader::FadeThenLoadScene() {
    if (UseSceenFader && !fader) {
        if (engine::World* world = engine::World::Current()) {
            fader = world->FindObjectOfType<ScreenFader>();
        }
        if (fader) {
            fader->DoFadeIn();
        }
    }
    if (ScreenFadeTime > 0.0f) {
        co_await engine::WaitForSeconds{ScreenFadeTime};
    }
    engine::SceneManager::LoadScene(sceneToLoad, loadSceneMode);
}

}  // namespace Tovek
