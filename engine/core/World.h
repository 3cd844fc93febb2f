#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/TimedInvocations.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Behaviour;

/// Owns every scene object and runs the frame. One world is current at a time; components reach
/// it through their object, and the static helpers (Time, finds) through World::Current().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world made current last (the newest one by default); null when none exists.
    static World* Current();
    void MakeCurrent();

    /// Runs one frame of `realDeltaTime` seconds.
    void Step(float realDeltaTime);
    /// OnApplicationQuit to every behaviour, then every object is removed. Nothing may be created after.
    void Quit();
    bool IsQuitting() const { return quitting_; }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    TimedInvocations& invocations() { return invocations_; }

    /// The system of type S, made (as S(World&)) on first request.
    template <class S>
    S& GetSystem() {
        for (auto& system : systems_) {
            if (system.type == std::type_index(typeid(S))) {
                return static_cast<S&>(*system.system);
            }
        }
        auto made = std::make_unique<S>(*this);
        S& result = *made;
        systems_.push_back({std::type_index(typeid(S)), std::move(made)});
        return result;
    }
    template <class S>
    S* FindSystem() const {
        for (const auto& system : systems_) {
            if (system.type == std::type_index(typeid(S))) {
                return static_cast<S*>(system.system.get());
            }
        }
        return nullptr;
    }

    GameObject* CreateGameObject(std::string name);

    /// Objects in creation order (pending-destroy ones included until removal).
    const std::vector<GameObject*>& objects() const { return objects_; }
    /// The first object with this name or tag, in creation order, that is active in the hierarchy;
    /// the cost depends on how many objects share the name or tag, not on the scene's size.
    GameObject* FindActiveNamed(std::string_view name) const;
    GameObject* FindActiveTagged(std::string_view tag) const;
    /// Every such object with this tag, in creation order.
    std::vector<GameObject*> FindAllActiveTagged(std::string_view tag) const;
    /// Components in creation order.
    const std::vector<Component*>& components() const { return components_; }

    /// The first component of type T on an object active in the hierarchy, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* component : components_) {
            if (component == nullptr || component->IsRemoved()) {
                continue;
            }
            if (auto* match = dynamic_cast<T*>(component);
                match && component->gameObject()->activeInHierarchy()) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* component : components_) {
            if (component == nullptr || component->IsRemoved()) {
                continue;
            }
            if (auto* match = dynamic_cast<T*>(component);
                match && component->gameObject()->activeInHierarchy()) {
                found.push_back(match);
            }
        }
        return found;
    }

    /// While a batch is open (scene loads, instantiation), new components wait for Awake and
    /// OnEnable until the outermost batch closes, so every object exists and is findable first.
    void BeginCreationBatch();
    void EndCreationBatch();

    void RequestDestroy(Object* object, float delay);
    void DestroyNow(Object* object);

    /// The scene handle new roots join (the data module sets it while loading).
    int creationScene = 0;
    /// Removes every root of the scene (objects marked to survive loads excepted).
    void DestroyScene(int scene);
    /// Keeps a root object when its scene is unloaded.
    void DontDestroyOnLoad(GameObject* object);
    static constexpr int cDontDestroyOnLoadScene = -1;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct SystemSlot {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };
    struct PendingDestroy {
        RefBase target;
        double dueTime = 0.0;
    };
    // A per-frame pass: the behaviours whose type overrides its call point, in priority then creation order.
    struct Pass {
        std::vector<Behaviour*> members;
        std::vector<Behaviour*> joining;
        bool hasRemovals = false;
    };

    Component* AttachComponent(GameObject& object, std::unique_ptr<Component> component,
                               const TypeInfo& type);
    void Wake(Component& component);
    void DeliverEnable(Component& component);
    void DeliverDisable(Component& component);
    void OnEnabledChanged(Component& component);
    void RefreshActive(GameObject& object);
    void QueueStart(Behaviour& behaviour);

    void RunStartPoint();
    void RunPass(Pass& pass, void (*call)(Behaviour&));
    void MergeJoining(Pass& pass);
    void CompactPass(Pass& pass);
    void RunFixedSteps();
    void RunDeferredDestroys();
    void Remove(Object& object);
    void RemoveGameObject(GameObject& object);
    void RemoveComponent(Component& component, bool detach);
    void FreeRemoved();
    void CompactLists();

    TimeState time_;
    RoutineScheduler routines_;
    TimedInvocations invocations_;
    std::vector<SystemSlot> systems_;

    // Live objects under a name or a tag, by creation index.
    using ObjectIndex = std::map<std::string, std::map<uint64_t, GameObject*>, std::less<>>;
    static void Index(ObjectIndex& index, const std::string& key, GameObject& object);
    static void Unindex(ObjectIndex& index, const std::string& key, const GameObject& object);
    static GameObject* FirstActive(const ObjectIndex& index, std::string_view key);
    void Renamed(GameObject& object, const std::string& oldName);
    void Retagged(GameObject& object, const std::string& oldTag);

    // Objects are owned here (deleted after removal); null holes until the end-of-frame compaction.
    std::vector<GameObject*> objects_;
    ObjectIndex objectsByName_;
    ObjectIndex objectsByTag_;
    std::vector<Component*> components_;
    std::vector<GameObject*> removedObjects_;
    std::vector<std::unique_ptr<Component>> removedComponents_;
    bool listsNeedCompaction_ = false;

    Pass fixedUpdatePass_;
    Pass updatePass_;
    Pass lateUpdatePass_;
    Pass guiPass_;
    std::vector<Behaviour*> startQueue_;
    std::vector<Behaviour*> startBatch_;

    int batchDepth_ = 0;
    std::vector<RefBase> batchCreated_;

    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<PendingDestroy> dueDestroys_;

    uint64_t nextCreationIndex_ = 1;
    bool quitting_ = false;
    World* previousCurrent_ = nullptr;
};

}  // namespace engine
