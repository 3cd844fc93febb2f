/*
 * Changes a game object's tag, name, layer and active state, and offers lookups in the current
 * world. Setters check the new value, ignore one that changes nothing, store it, and then tell the
 * world where it has to react. Static functions go through World::Current() and give null or an
 * empty list when there is no world.
 */
#include "engine/core/GameObject.h"

#include <utility>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name) {
    World* world = World::Current();
    if (world == nullptr) {
        Debug::LogError("No world exists to create '" + name + "' in.");
        return nullptr;
    }
    return world->CreateGameObject(std::move(name));
}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string_view tag) {
    if (!Tags::IsDefined(tag)) {
        Debug::LogError("Tag: " + std::string(tag) + " is not defined.", this);
        return;
    }
    if (tag_ == tag) {
        return;
    }
    // The old tag is kept because the world is told of the change only after the new one is
    // stored, and needs both.
    std::string old = std::exchange(tag_, std::string(tag));
    if (world_ != nullptr) {
        world_->Retagged(*this, old);
    }
}

void GameObject::SetName(std::string name) {
    if (name_ == name) {
        return;
    }
    std::string old = std::exchange(name_, std::move(name));
    if (world_ != nullptr) {
        world_->Renamed(*this, old);
    }
}

bool GameObject::CompareTag(std::string_view tag) const {
    // An undefined tag logs an error instead of quietly comparing unequal, so a misspelt tag shows
    // up.
    if (!Tags::IsDefined(tag)) {
        Debug::LogError("Tag: " + std::string(tag) + " is not defined.", this);
        return false;
    }
    return tag_ == tag;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::cLayerCount) {
        Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                        this);
        return;
    }
    if (layer != layer_) {
        layer_ = layer;
        // Shared by all objects and raised only by a real change; setting the current layer again
        // leaves it alone.
        ++s_layerChangeCount;
    }
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || IsRemoved()) {
        return;
    }
    // The flag is stored first because RefreshActive receives only the object, not the new state.
    activeSelf_ = active;
    world_->RefreshActive(*this);
}

int GameObject::scene() const {
    // The scene is read from the root of the hierarchy, so a child reports its root's scene
    // whatever its own scene_ holds.
    return transform_->root()->gameObject()->scene_;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    // A type registered without a create function cannot be added by its TypeInfo; the caller gets
    // null and a log line.
    if (!type.create) {
        Debug::LogError("Can't add component '" + type.name + "': the type cannot be created.", this);
        return nullptr;
    }
    return world_->AttachComponent(*this, type.create(), type);
}

GameObject* GameObject::Find(std::string_view name) {
    World* world = World::Current();
    return world != nullptr ? world->FindActiveNamed(name) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World* world = World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    if (!Tags::IsDefined(tag)) {
        Debug::LogError("Tag: " + std::string(tag) + " is not defined.");
        return nullptr;
    }
    return world->FindActiveTagged(tag);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    World* world = World::Current();
    if (world == nullptr) {
        return {};
    }
    // An undefined tag gives an error and an empty list, while a defined tag that nothing carries
    // is no error here.
    if (!Tags::IsDefined(tag)) {
        Debug::LogError("Tag: " + std::string(tag) + " is not defined.");
        return {};
    }
    return world->FindAllActiveTagged(tag);
}

}  // namespace engine
