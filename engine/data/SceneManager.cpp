/*
 * Loads scenes by name, in two steps. LoadScene and LoadSceneAsync only leave a request with the
 * current world's manager; AfterDestroys later carries it out, at once or, for an async load, when
 * its operation allows activation. LoadNow skips the queue. Each way ends in Apply, which reads
 * and checks the file before it removes anything, then builds the objects and raises sceneLoaded.
 */
#include "engine/data/SceneManager.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/data/JsonValues.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/SceneBuilder.h"

namespace engine {

namespace {

// Scene names hold spaces ("002 Demo2 - scene"); the file carries the name as it stands.
std::filesystem::path SceneFile(std::string_view name) {
    return ProjectPaths::Scenes() / (std::string(name) + ".json");
}

// The name becomes a file name, so separators and the dot names are refused; "a/b" or ".." would
// lead out of the scenes folder.
bool UsableName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name != "." && name != "..";
}

void ReportUnknown(std::string_view name) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it is not in the scenes folder (" +
                    data::DisplayPath(ProjectPaths::Scenes()) + ").");
}

}  // namespace

SceneLoadedEvent SceneManager::sceneLoaded;

// ---- SceneManager

SceneManager::SceneManager(World& world) : world_(world) {
    // Handle 0 is the scene that is there before any file is loaded. A Single load destroys and
    // drops it like the others.
    Scene initial;
    initial.handle = 0;
    initial.isLoaded = true;
    loaded_.push_back(initial);
}

bool SceneManager::Exists(std::string_view name) {
    std::error_code error;
    // With the error_code overload, a path that cannot be queried counts as missing instead of
    // throwing.
    return UsableName(name) && std::filesystem::is_regular_file(SceneFile(name), error);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (World* world = World::Current()) {
        world->GetSystem<SceneManager>().Request(name, mode, nullptr);
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    World* world = World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    // Checked before the operation is made, so that a caller gets null for an unknown scene and
    // not an operation that never completes.
    if (!Exists(name)) {
        ReportUnknown(name);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    world->GetSystem<SceneManager>().Request(name, mode, operation);
    return operation;
}

Scene SceneManager::GetActiveScene() {
    World* world = World::Current();
    return world != nullptr ? world->GetSystem<SceneManager>().activeScene() : Scene{};
}

int SceneManager::sceneCount() {
    World* world = World::Current();
    return world != nullptr ? static_cast<int>(world->GetSystem<SceneManager>().loadedScenes().size()) : 0;
}

const Scene& SceneManager::activeScene() const {
    for (const Scene& scene : loaded_) {
        if (scene.handle == activeHandle_) {
            return scene;
        }
    }
    // The result is a reference, so when no loaded scene has the active handle it needs an empty
    // scene that outlives the call.
    static const Scene none;
    return none;
}

void SceneManager::Request(std::string_view name, LoadSceneMode mode,
                           std::shared_ptr<AsyncOperation> operation) {
    if (!Exists(name)) {
        ReportUnknown(name);
        return;
    }
    // The last request of a frame wins; an async one it replaces never completes.
    pending_ = {std::string(name), mode, std::move(operation)};
    hasPending_ = true;
}

void SceneManager::AfterDestroys() {
    if (hasPending_) {
        Pending request = std::move(pending_);
        // Cleared before Apply, because a sceneLoaded handler may ask for the next load; clearing
        // it afterwards would lose that request.
        hasPending_ = false;
        if (request.operation != nullptr) {
            // Replaces an async load still waiting for activation.
            request.operation->progress_ = 0.9f;
            waiting_ = std::move(request);
            hasWaiting_ = true;
        } else {
            // A plain load also drops an async one still waiting for activation, whose operation
            // then never completes.
            hasWaiting_ = false;
            Apply(request);
        }
    }
    // An async request that already allows activation goes through in the same call that queued
    // it; otherwise the flag is looked at again on each later call.
    if (hasWaiting_ && waiting_.operation->allowSceneActivation) {
        Pending request = std::move(waiting_);
        hasWaiting_ = false;
        Apply(request);
        // Set whatever Apply returned, so code waiting for the operation goes on even when the
        // file could not be read.
        request.operation->progress_ = 1.0f;
        request.operation->done_ = true;
    }
}

bool SceneManager::LoadNow(std::string_view name, LoadSceneMode mode) {
    if (!Exists(name)) {
        ReportUnknown(name);
        return false;
    }
    // Leaves the pending and waiting requests alone, so they are still carried out later.
    return Apply({std::string(name), mode, nullptr});
}

bool SceneManager::Apply(const Pending& request) {
    const std::filesystem::path file = SceneFile(request.name);
    const std::string shown = data::DisplayPath(file);
    data::Json document;
    std::string error;
    // Read first: a file that cannot be read leaves the current scenes as they are.
    if (!data::ParseFile(file, document, error)) {
        data::ReportDataError(shown, "", error + "; scene '" + request.name + "' not loaded");
        return false;
    }
    data::SceneBuilder builder(world_, shown);
    // The last point where a load can fail. It has to stay ahead of DestroyScene, or a bad file
    // would leave the world without a scene.
    if (!builder.CheckScene(document)) {
        return false;
    }
    if (request.mode == LoadSceneMode::Single) {
        for (const Scene& scene : loaded_) {
            world_.DestroyScene(scene.handle);
        }
        loaded_.clear();
    }
    Scene scene;
    // Handles only count up, so one from an earlier scene never matches a later one.
    scene.handle = nextHandle_++;
    scene.name = request.name;
    scene.path = shown;
    scene.isLoaded = true;
    loaded_.push_back(scene);

    world_.BeginCreationBatch();
    const int savedScene = world_.creationScene;
    world_.creationScene = scene.handle;
    builder.BuildScene(document);
    builder.Resolve();
    if (request.mode == LoadSceneMode::Single) {
        // Set before the batch ends, so Awake code that asks for the active scene already gets the
        // new one.
        activeHandle_ = scene.handle;
        world_.time().timeSinceLevelLoadStart = world_.time().time;
        world_.creationScene = scene.handle;
    } else {
        // An additive load gives the creation scene back, so objects made later do not land in the
        // added scene; after a Single load they belong to the new one.
        world_.creationScene = savedScene;
    }
    world_.EndCreationBatch();
    sceneLoaded.Raise(scene, request.mode);
    return true;
}

// A component stands for its GameObject. Null and objects of other kinds end in the warning, since
// both casts then give null.
void DontDestroyOnLoad(Object* object) {
    auto* gameObject = dynamic_cast<GameObject*>(object);
    if (gameObject == nullptr) {
        if (auto* component = dynamic_cast<Component*>(object)) {
            gameObject = component->gameObject();
        }
    }
    if (gameObject == nullptr || gameObject->IsRemoved() || gameObject->world() == nullptr) {
        Debug::LogWarning("DontDestroyOnLoad needs a live scene object.");
        return;
    }
    gameObject->world()->DontDestroyOnLoad(gameObject);
}

}  // namespace engine
