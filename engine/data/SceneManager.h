#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class GameObject;
class World;

enum class LoadSceneMode { Single = 0, Additive = 1 };
ENGINE_ENUM_VALUES(LoadSceneMode, 0, 1)

/// A loaded scene: its handle (the objects' scene number), name and file.
struct Scene {
    /// 0 is the unnamed scene objects made before any load join.
    int handle = 0;
    std::string name;
    std::string path;
    bool isLoaded = false;

    bool IsValid() const { return isLoaded; }
};

/// The progress of LoadSceneAsync. At the end of the request's frame the load is ready (0.9); it
/// takes effect at the end of the first frame, that one included, in which activation is allowed.
class AsyncOperation {
public:
    /// 0 until the file is read, 0.9 while waiting for activation, 1 once loaded.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// Clear it to hold the loaded scene back; set it again to let it in.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
};

/// sceneLoaded's subscribers: called with the scene and the mode after its objects' Awake and
/// OnEnable, before their Start.
using SceneLoadedEvent = MulticastEvent<const Scene&, LoadSceneMode>;

/// Loads scenes by name from the project's scenes/ folder ("scenes/<name>.json"). Requests take
/// effect at the end of the frame, after the deferred destroys; with several requests in one
/// frame the last wins, and one made while a scene is being created waits for the next frame's end.
/// A Single load removes every object of the loaded scenes (DontDestroyOnLoad ones excepted)
/// before the new scene loads; an Additive load keeps them. The static functions act on the
/// current world.
class SceneManager final : public WorldSystem {
public:
    explicit SceneManager(World& world);

    /// An unknown name is an error in the log, and nothing changes.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Null (with the same error line) for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static Scene GetActiveScene();
    /// Loaded scenes, the unnamed one included while it is loaded.
    static int sceneCount();

    /// Raised for every load, the first scene's included.
    static SceneLoadedEvent sceneLoaded;

    /// Loads at once instead of at the end of the frame (the program's start scene, tests).
    /// False, with an error line, when the scene cannot be found or read; nothing changes then.
    bool LoadNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Whether scenes/<name>.json exists.
    static bool Exists(std::string_view name);

    void Request(std::string_view name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> operation);
    const Scene& activeScene() const;
    const std::vector<Scene>& loadedScenes() const { return loaded_; }

    void AfterDestroys() override;

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> operation;
    };
    bool Apply(const Pending& request);

    World& world_;
    std::vector<Scene> loaded_;
    int activeHandle_ = 0;
    int nextHandle_ = 1;
    bool hasPending_ = false;
    Pending pending_;
    // An async load that is read and waits for activation.
    bool hasWaiting_ = false;
    Pending waiting_;
};

/// Keeps the root of `object` (a game object or a component's object) when its scene is unloaded.
void DontDestroyOnLoad(Object* object);

}  // namespace engine
