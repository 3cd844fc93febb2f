/*
 * Runs the scene: it owns the game objects, delivers their life-cycle callbacks and moves time
 * forward one frame per Step. A new component enters the joining lists of its passes and, once its
 * object is active, wakes, is enabled and queues for Start; the passes then call it in execution
 * order. Removal has two stages: callbacks run and list slots become null at once, while the
 * memory is freed later by FreeRemoved. Callbacks may create, destroy or re-parent objects, hence
 * the index loops and the flags set before the calls.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/ProjectSettings.h"

namespace engine {

namespace {

World* g_current = nullptr;

// Float frame times summed in double drift by a few ulps; a step that is due within this margin runs.
constexpr double cStepTolerance = 1e-7;
// Destroys made by OnDestroy handlers are processed in the same frame, up to this many rounds.
constexpr int cMaxDestroyRounds = 64;

// Creation indices come from one counter and do not repeat, so two behaviours never tie. Order -10
// runs before 0, and among equals the older goes first.
bool RunsBefore(const Behaviour* a, const Behaviour* b) {
    const int orderA = a->type().executionOrder;
    const int orderB = b->type().executionOrder;
    return orderA != orderB ? orderA < orderB : a->creationIndex() < b->creationIndex();
}

}  // namespace

World::World() : routines_(time_), invocations_(time_) {
    const ProjectSettings& settings = ProjectSettings::Current();
    // Written as positive tests, so NaN falls back to the default too. A time scale of 0 is kept:
    // it stops scaled time.
    time_.fixedDeltaTime = settings.fixedDeltaTime > 0.0f ? settings.fixedDeltaTime : 0.02f;
    time_.pendingFixedDeltaTime = time_.fixedDeltaTime;
    time_.timeScale = settings.timeScale >= 0.0f ? settings.timeScale : 1.0f;
    time_.maximumDeltaTime = settings.maximumDeltaTime > 0.0f ? settings.maximumDeltaTime : 1.0f / 3.0f;
    previousCurrent_ = g_current;
    g_current = this;
}

World::~World() {
    quitting_ = true;
    // Systems hear of the shutdown while the objects still exist, and are themselves destroyed
    // only after the removed objects are freed.
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].system->OnWorldShutdown();
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i];
        if (object != nullptr && !object->IsRemoved() && object->transform()->parent() == nullptr) {
            RemoveGameObject(*object);
        }
    }
    FreeRemoved();
    systems_.clear();
    if (g_current == this) {
        g_current = nullptr;
    }
}

World* World::Current() {
    return g_current;
}
void World::MakeCurrent() {
    g_current = this;
}

GameObject* World::CreateGameObject(std::string name) {
    auto* object = new GameObject();
    object->world_ = this;
    object->name_ = std::move(name);
    object->creationIndex_ = nextCreationIndex_++;
    object->scene_ = creationScene;
    object->worldIndex_ = objects_.size();
    objects_.push_back(object);
    Index(objectsByName_, object->name_, *object);
    Index(objectsByTag_, object->tag_, *object);
    object->transform_ = static_cast<Transform*>(
        AttachComponent(*object, std::make_unique<Transform>(), TypeInfoOf<Transform>()));
    return object;
}

Component* World::AttachComponent(GameObject& object, std::unique_ptr<Component> component,
                                  const TypeInfo& type) {
    if (type.disallowMultiple) {
        for (const auto& existing : object.components_) {
            // Matches the exact type: a derived type counts as another one. The refused component
            // is freed on return.
            if (existing->type_ == &type) {
                Debug::LogError("Can't add component '" + type.name + "' to " + object.name() +
                                    " because such a component is already added to the game object!",
                                &object);
                return nullptr;
            }
        }
    }
    if (type.addRequired != nullptr) {
        // Runs before this component takes its creation index, so the needed ones get lower
        // indices and, outside a batch, wake before it.
        type.addRequired(object);
    }
    Component* raw = component.get();
    raw->gameObject_ = &object;
    raw->world_ = this;
    raw->type_ = &type;
    raw->creationIndex_ = nextCreationIndex_++;
    object.components_.push_back(std::move(component));
    object.callPoints_ |= type.callPoints;
    raw->worldIndex_ = components_.size();
    components_.push_back(raw);

    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
        const uint32_t points = type.callPoints;
        // It joins whether or not it is active, as RunPass checks the state each time. Waiting in
        // joining keeps a pass that is running now from growing or shifting under its loop.
        if (Has(points, CallPoint::FixedUpdate)) {
            fixedUpdatePass_.joining.push_back(behaviour);
        }
        if (Has(points, CallPoint::Update)) {
            updatePass_.joining.push_back(behaviour);
        }
        if (Has(points, CallPoint::LateUpdate)) {
            lateUpdatePass_.joining.push_back(behaviour);
        }
        if (Has(points, CallPoint::OnGUI)) {
            guiPass_.joining.push_back(behaviour);
        }
    }

    // In a batch the callbacks wait, so that Awake finds all objects of the batch in place. The
    // batch holds references, not pointers, because a component may be destroyed before it ends.
    // On an inactive object RefreshActive wakes the component later.
    if (batchDepth_ > 0) {
        batchCreated_.emplace_back(raw);
    } else if (object.activeInHierarchy_) {
        Wake(*raw);
    }
    return raw;
}

void World::Wake(Component& component) {
    if (component.awake_ || component.IsRemoved()) {
        return;
    }
    // Set before the call, so activity changes made inside Awake cannot wake it twice. Awake runs
    // for a disabled component too; OnEnable and Start wait until it is enabled.
    component.awake_ = true;
    component.Awake();
    // A component destroyed during its own creation gets no enable and no start.
    if (component.IsRemoved() || component.pendingDestroy_ || component.gameObject_->pendingDestroy_) {
        return;
    }
    if (component.enabled_ && component.gameObject_->activeInHierarchy_) {
        DeliverEnable(component);
    }
}

void World::DeliverEnable(Component& component) {
    if (component.enableDelivered_) {
        return;
    }
    // The flag makes OnEnable and OnDisable alternate, however many paths ask for them. It is set
    // first, so disabling the component inside OnEnable delivers OnDisable. Start is still queued
    // then, and RunStartPoint passes over it.
    component.enableDelivered_ = true;
    component.OnEnable();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        QueueStart(*behaviour);
    }
}

void World::DeliverDisable(Component& component) {
    if (!component.enableDelivered_) {
        return;
    }
    component.enableDelivered_ = false;
    component.OnDisable();
}

void World::OnEnabledChanged(Component& component) {
    // Nothing is lost by returning: Wake and RefreshActive look at enabled_ when the object
    // becomes active.
    if (!component.awake_ || !component.gameObject_->activeInHierarchy_) {
        return;
    }
    if (component.enabled_) {
        DeliverEnable(component);
    } else {
        DeliverDisable(component);
    }
}

void World::QueueStart(Behaviour& behaviour) {
    if (behaviour.started_ || behaviour.inStartQueue_) {
        return;
    }
    behaviour.inStartQueue_ = true;
    startQueue_.push_back(&behaviour);
}

void World::RefreshActive(GameObject& object) {
    if (object.IsRemoved()) {
        return;
    }
    const Transform* parent = object.transform_->parent();
    const bool active = object.activeSelf_ && (parent == nullptr || parent->gameObject()->activeInHierarchy_);
    // If the effective state did not change, it did not change for the children either, so the
    // subtree is skipped. A child switched on under an inactive parent ends here: its effective
    // state stays false.
    if (active == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = active;
    if (batchDepth_ == 0) {
        // Index loops: a callback may add components or children.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& component = *object.components_[i];
            if (active) {
                if (!component.awake_) {
                    Wake(component);
                } else if (component.enabled_) {
                    DeliverEnable(component);
                }
            } else {
                DeliverDisable(component);
                if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
                    // Deactivating the object stops its routines; disabling only the component, in
                    // OnEnabledChanged, does not.
                    routines_.StopAll(*behaviour);
                }
            }
            // A callback switched the object back or removed it. That nested call has already
            // dealt with components and children, so going on would deliver a stale state.
            if (object.activeInHierarchy_ != active || object.IsRemoved()) {
                return;
            }
        }
    }
    const std::vector<Transform*>& children = object.transform_->children();
    for (size_t i = 0; i < children.size(); ++i) {
        RefreshActive(*children[i]->gameObject());
    }
}

void World::BeginCreationBatch() {
    ++batchDepth_;
}

void World::EndCreationBatch() {
    // Only the outermost End goes on; one without a Begin does nothing.
    if (batchDepth_ == 0 || --batchDepth_ > 0) {
        return;
    }
    std::vector<RefBase> created;
    created.swap(batchCreated_);
    // Stable, so equal orders keep their creation order: orders 0, -5, 0 wake as second, first,
    // third.
    std::stable_sort(created.begin(), created.end(), [](const RefBase& a, const RefBase& b) {
        const auto* ca = static_cast<const Component*>(a.GetObject());
        const auto* cb = static_cast<const Component*>(b.GetObject());
        if (ca == nullptr || cb == nullptr) {
            return false;
        }
        return ca->type().executionOrder < cb->type().executionOrder;
    });
    for (const RefBase& ref : created) {
        // Null when the component was destroyed during the batch or by an earlier Awake in this
        // loop.
        if (auto* component = static_cast<Component*>(ref.GetObject());
            component != nullptr && component->gameObject_->activeInHierarchy_) {
            Wake(*component);
        }
    }
}

void World::RequestDestroy(Object* object, float delay) {
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Debug::LogError(
            "Destroying the transform component is not permitted. Destroy the game object instead.", object);
        return;
    }
    // Written this way round so that a NaN delay counts as none. Only an immediate request marks
    // the object and is dropped when repeated; delayed ones may pile up, and the first to fall due
    // wins.
    if (!(delay > 0.0f)) {
        if (object->pendingDestroy_) {
            return;
        }
        object->pendingDestroy_ = true;
        delay = 0.0f;
    }
    PendingDestroy pending;
    pending.target.Set(object);
    // Uses game time, so it follows the time scale: requested at 10 with a delay of 2.5 it is due
    // at 12.5, and a scale of 0 holds it back.
    pending.dueTime = time_.time + static_cast<double>(delay);
    pendingDestroys_.push_back(std::move(pending));
}

void World::DestroyNow(Object* object) {
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Debug::LogError(
            "Destroying the transform component is not permitted. Destroy the game object instead.", object);
        return;
    }
    Remove(*object);
}

void World::Remove(Object& object) {
    if (object.IsRemoved()) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        RemoveGameObject(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        RemoveComponent(*component, true);
    }
}

// Works in stages over the whole subtree: gather, OnDisable, OnDestroy, then unlink and release.
// OnDestroy calls start when the disabling is done, and slots are released after the callbacks, so
// a callback can still reach the other members.
void World::RemoveGameObject(GameObject& object) {
    if (object.IsRemoved() || object.removing_) {
        return;
    }
    // Members already being removed belong to the removal under way further up the stack.
    std::vector<GameObject*> subtree;
    // Each member's parent inside the subtree when it was gathered; none for the root.
    std::vector<Transform*> gatheredParents;
    subtree.push_back(&object);
    gatheredParents.push_back(nullptr);
    object.removing_ = true;
    // The list grows while it is walked, which puts parents before their children.
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->transform_->children()) {
            if (!child->gameObject()->removing_) {
                child->gameObject()->removing_ = true;
                subtree.push_back(child->gameObject());
                gatheredParents.push_back(subtree[i]->transform_);
            }
        }
    }
    for (GameObject* member : subtree) {
        member->pendingDestroy_ = true;
        for (size_t i = 0; i < member->components_.size(); ++i) {
            Component& component = *member->components_[i];
            // Its own RemoveComponent call is waiting further up the stack and delivers its
            // callbacks.
            if (component.removing_) {
                continue;
            }
            DeliverDisable(component);
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
                routines_.StopAll(*behaviour);
                invocations_.Cancel(*behaviour);
            }
        }
    }
    for (GameObject* member : subtree) {
        for (size_t i = 0; i < member->components_.size(); ++i) {
            Component& component = *member->components_[i];
            if (component.awake_ && !component.IsRemoved() && !component.removing_) {
                component.OnDestroy();
            }
        }
    }
    // OnDisable and OnDestroy may start routines of their own; they must not outlive the owner.
    for (GameObject* member : subtree) {
        for (size_t i = 0; i < member->components_.size(); ++i) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(member->components_[i].get())) {
                routines_.StopAll(*behaviour);
            }
        }
    }
    // They may also have put new objects under a member; those go with it.
    std::vector<GameObject*> added;
    for (GameObject* member : subtree) {
        for (Transform* child : member->transform_->children()) {
            if (!child->gameObject()->removing_ && !child->IsRemoved()) {
                added.push_back(child->gameObject());
            }
        }
    }
    for (GameObject* child : added) {
        RemoveGameObject(*child);
    }
    // The root leaves its parent; so does any member that OnDisable or OnDestroy moved out of the
    // subtree, or its new parent would keep a freed child.
    for (size_t i = 0; i < subtree.size(); ++i) {
        Transform* transform = subtree[i]->transform_;
        Transform* parent = transform->parent();
        // For the root the gathered parent is null, so any parent counts as different. Members
        // still under their gathered parent keep the link, since both are removed together.
        if (parent != nullptr && parent != gatheredParents[i] && !parent->IsRemoved()) {
            std::erase(parent->children_, transform);
            transform->parent_ = nullptr;
        }
    }
    for (GameObject* member : subtree) {
        if (member->IsRemoved()) {
            continue;
        }
        for (auto& component : member->components_) {
            if (!component->IsRemoved()) {
                component->ReleaseSlot();
                // Set to null, not erased: the stored indices of the others stay right, and index
                // loops further up the stack can go on. CompactLists closes the gaps.
                components_[component->worldIndex_] = nullptr;
            }
        }
        Unindex(objectsByName_, member->name_, *member);
        Unindex(objectsByTag_, member->tag_, *member);
        member->ReleaseSlot();
        objects_[member->worldIndex_] = nullptr;
        // Deleted later, in FreeRemoved; the passes still point at its behaviours until then.
        removedObjects_.emplace_back(member);
    }
    listsNeedCompaction_ = true;
}

void World::Index(ObjectIndex& index, const std::string& key, GameObject& object) {
    auto found = index.find(key);
    if (found == index.end()) {
        found = index.emplace(key, std::map<uint64_t, GameObject*>()).first;
    }
    // Keyed by creation index, so walking an entry meets the oldest object first, even if it took
    // this name later than the others. FirstActive and FindAllActiveTagged rely on that order.
    found->second.emplace(object.creationIndex_, &object);
}

void World::Unindex(ObjectIndex& index, const std::string& key, const GameObject& object) {
    if (auto found = index.find(key); found != index.end()) {
        found->second.erase(object.creationIndex_);
        if (found->second.empty()) {
            index.erase(found);
        }
    }
}

GameObject* World::FirstActive(const ObjectIndex& index, std::string_view key) {
    auto found = index.find(key);
    if (found == index.end()) {
        return nullptr;
    }
    for (const auto& [creation, object] : found->second) {
        if (object->activeInHierarchy_) {
            return object;
        }
    }
    return nullptr;
}

GameObject* World::FindActiveNamed(std::string_view name) const {
    return FirstActive(objectsByName_, name);
}

GameObject* World::FindActiveTagged(std::string_view tag) const {
    return FirstActive(objectsByTag_, tag);
}

std::vector<GameObject*> World::FindAllActiveTagged(std::string_view tag) const {
    std::vector<GameObject*> found;
    if (auto entry = objectsByTag_.find(tag); entry != objectsByTag_.end()) {
        for (const auto& [creation, object] : entry->second) {
            if (object->activeInHierarchy_) {
                found.push_back(object);
            }
        }
    }
    return found;
}

// Runs when name_ already holds the new name, so the old one is passed in to find the entry to
// erase.
void World::Renamed(GameObject& object, const std::string& oldName) {
    if (!object.IsRemoved()) {
        Unindex(objectsByName_, oldName, object);
        Index(objectsByName_, object.name_, object);
    }
}

void World::Retagged(GameObject& object, const std::string& oldTag) {
    if (!object.IsRemoved()) {
        Unindex(objectsByTag_, oldTag, object);
        Index(objectsByTag_, object.tag_, object);
    }
}

void World::RemoveComponent(Component& component, bool detach) {
    if (component.IsRemoved() || component.removing_) {
        return;
    }
    // Stops OnDisable or OnDestroy from starting the same removal again, and makes
    // RemoveGameObject pass over this component.
    component.removing_ = true;
    component.pendingDestroy_ = true;
    DeliverDisable(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        routines_.StopAll(*behaviour);
        invocations_.Cancel(*behaviour);
    }
    if (component.awake_) {
        component.OnDestroy();
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        routines_.StopAll(*behaviour);
    }
    if (component.IsRemoved()) {
        // OnDestroy removed the whole object, this component with it.
        return;
    }
    component.ReleaseSlot();
    components_[component.worldIndex_] = nullptr;
    if (detach) {
        auto& owned = component.gameObject_->components_;
        auto found =
            std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
        if (found != owned.end()) {
            removedComponents_.push_back(std::move(*found));
            owned.erase(found);
        }
        // Rebuilt from the remaining components, because a bit may be shared: with two Update
        // components, removing one has to keep the bit.
        auto& points = component.gameObject_->callPoints_;
        points = 0;
        for (const auto& remaining : owned) {
            points |= remaining->type_->callPoints;
        }
    }
    listsNeedCompaction_ = true;
}

void World::DestroyScene(int scene) {
    // Index loop: removal callbacks may create objects, which join the scene being removed.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i];
        // Only roots are compared; children go with their root, whatever scene they carry.
        if (object != nullptr && !object->IsRemoved() && object->transform_->parent() == nullptr &&
            object->scene_ == scene) {
            RemoveGameObject(*object);
        }
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || object->IsRemoved()) {
        return;
    }
    GameObject* root = object->transform_->root()->gameObject();
    if (root != object) {
        Debug::LogWarning(
            "DontDestroyOnLoad only works for root objects; keeping its root '" + root->name() + "'.",
            object);
    }
    // Marking the root is enough, because DestroyScene looks at the scene of roots only.
    root->scene_ = cDontDestroyOnLoadScene;
}

void World::RunDeferredDestroys() {
    // Each round can queue new destroys for the next one. What is left after the last round waits
    // for the next frame, so handlers that keep destroying new objects cannot hang this one.
    for (int round = 0; round < cMaxDestroyRounds && !pendingDestroys_.empty(); ++round) {
        dueDestroys_.clear();
        std::erase_if(pendingDestroys_, [&](PendingDestroy& pending) {
            if (!pending.target.IsLive()) {
                return true;
            }
            if (time_.time + cStepTolerance >= pending.dueTime) {
                // Moved out before anything is removed, because Remove runs callbacks that can add
                // to pendingDestroys_.
                dueDestroys_.push_back(std::move(pending));
                return true;
            }
            return false;
        });
        if (dueDestroys_.empty()) {
            break;
        }
        for (PendingDestroy& due : dueDestroys_) {
            if (Object* target = due.target.GetObject()) {
                Remove(*target);
            }
        }
    }
    dueDestroys_.clear();
}

void World::CompactPass(Pass& pass) {
    std::erase_if(pass.members, [](const Behaviour* b) { return b->IsRemoved(); });
    std::erase_if(pass.joining, [](const Behaviour* b) { return b->IsRemoved(); });
}

void World::CompactLists() {
    if (!listsNeedCompaction_) {
        return;
    }
    listsNeedCompaction_ = false;
    // After closing the gaps each stored index has to match its slot again, since removal writes
    // null through it.
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) {
        objects_[i]->worldIndex_ = i;
    }
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) {
        components_[i]->worldIndex_ = i;
    }
    CompactPass(fixedUpdatePass_);
    CompactPass(updatePass_);
    CompactPass(lateUpdatePass_);
    CompactPass(guiPass_);
    std::erase_if(startQueue_, [](const Behaviour* b) { return b->IsRemoved(); });
}

void World::FreeRemoved() {
    // Has to come first: compaction reads IsRemoved on the behaviours in the passes and drops the
    // removed ones before their memory goes.
    CompactLists();
    removedComponents_.clear();
    for (GameObject* object : removedObjects_) {
        delete object;
    }
    removedObjects_.clear();
}

void World::MergeJoining(Pass& pass) {
    if (pass.joining.empty()) {
        return;
    }
    for (Behaviour* joining : pass.joining) {
        if (joining->IsRemoved()) {
            continue;
        }
        // Keeps members sorted without a full sort: into orders 0, 0, 100 a newcomer with order 50
        // goes at index 2.
        auto at = std::upper_bound(pass.members.begin(), pass.members.end(), joining, RunsBefore);
        pass.members.insert(at, joining);
    }
    pass.joining.clear();
}

void World::RunPass(Pass& pass, void (*call)(Behaviour&)) {
    MergeJoining(pass);
    // Joiners wait for the next pass, so the list does not grow under the loop.
    const size_t count = pass.members.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = pass.members[i];
        // Testing started_ makes sure Start comes before the first Update; a behaviour created
        // during the pass waits for the next start point.
        if (behaviour->IsRemoved() || !behaviour->started_ || !behaviour->enabledSelf() ||
            !behaviour->gameObject()->activeInHierarchy_) {
            continue;
        }
        call(*behaviour);
    }
}

void World::RunStartPoint() {
    // Start may create or enable other behaviours; they are started in a further round of the same
    // call.
    while (!startQueue_.empty()) {
        startBatch_.swap(startQueue_);
        std::stable_sort(startBatch_.begin(), startBatch_.end(), RunsBefore);
        for (Behaviour* behaviour : startBatch_) {
            // Cleared before the checks below, so a behaviour skipped for being disabled can queue
            // again.
            behaviour->inStartQueue_ = false;
            if (behaviour->IsRemoved() || behaviour->started_) {
                continue;
            }
            // Disabled or deactivated since it was queued: it queues again when enabled.
            if (!behaviour->enabledSelf() || !behaviour->gameObject()->activeInHierarchy_) {
                continue;
            }
            behaviour->started_ = true;
            behaviour->Start();
        }
        startBatch_.clear();
    }
}

void World::RunFixedSteps() {
    while (true) {
        // Read anew each time, so a change made during a step applies from the next one.
        const float step = time_.pendingFixedDeltaTime;
        // With a step of 0.02 and time at 0.05, steps end at 0.02 and 0.04; 0.06 is too far, and
        // the remaining 0.01 counts towards the next frame.
        if (time_.fixedTime + step > time_.time + cStepTolerance) {
            break;
        }
        time_.fixedDeltaTime = step;
        time_.fixedTime += step;
        time_.inFixedTimeStep = true;
        // Scripts run first, so what they set is in place for the physics step; routines waiting
        // on the fixed phase resume after it.
        RunPass(fixedUpdatePass_, [](Behaviour& b) { b.FixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i) {
            systems_[i].system->PhysicsStep(step);
        }
        ++time_.fixedStepCount;
        routines_.ResumeFixedPhase();
        time_.inFixedTimeStep = false;
    }
}

void World::Step(float realDeltaTime) {
    g_current = this;
    if (!std::isfinite(realDeltaTime) || realDeltaTime < 0.0f) {
        Debug::LogWarning("Frame time " + std::to_string(realDeltaTime) +
                          " is not a finite value of 0 or more; using 0.");
        realDeltaTime = 0.0f;
    }
    ++time_.frameCount;
    // Real time takes the full value; the others take the capped one, which also limits how many
    // fixed steps one slow frame can cause. A frame of 2 s with a cap of 0.5 and a time scale of
    // 0.5 adds 2 to real time, 0.5 to unscaled time and 0.25 to time.
    time_.realtimeSinceStartup += realDeltaTime;
    time_.unscaledDeltaTime = std::min(realDeltaTime, time_.maximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;

    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].system->BeginFrame();
    }
    // Comes before the fixed steps, so objects made last frame are started for their first
    // FixedUpdate. The second call below serves those made in the steps, which can then get Update
    // in this same frame.
    RunStartPoint();
    RunFixedSteps();
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].system->AfterFixedSteps();
    }
    RunStartPoint();
    RunPass(updatePass_, [](Behaviour& b) { b.Update(); });
    // Routines and timed calls run between Update and LateUpdate, so LateUpdate sees their
    // effects.
    routines_.ResumeFramePhase();
    invocations_.RunDue();
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].system->AnimationPass();
    }
    RunPass(lateUpdatePass_, [](Behaviour& b) { b.LateUpdate(); });
    RunPass(guiPass_, [](Behaviour& b) { b.OnGUI(); });
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].system->BeforeRender();
    }
    routines_.ResumeEndOfFramePhase();
    // Runs after the end-of-frame routines, so an object whose destruction was requested in Update
    // still exists for the rest of the frame.
    RunDeferredDestroys();
    FreeRemoved();
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].system->AfterDestroys();
    }
}

void World::Quit() {
    // Also set by the destructor, so a Quit from a callback during shutdown does nothing.
    if (quitting_) {
        return;
    }
    quitting_ = true;
    // Disabled behaviours hear of it too, and this loop ends before the first object is removed.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components_[i]);
        if (behaviour != nullptr && !behaviour->IsRemoved() && behaviour->IsAwake() &&
            Has(behaviour->type().callPoints, CallPoint::OnApplicationQuit)) {
            behaviour->OnApplicationQuit();
        }
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i];
        if (object != nullptr && !object->IsRemoved() && object->transform_->parent() == nullptr) {
            RemoveGameObject(*object);
        }
    }
    FreeRemoved();
}

}  // namespace engine
