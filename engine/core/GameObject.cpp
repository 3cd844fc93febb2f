#include "engine/core/GameObject.h"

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
    tag_ = std::string(tag);
}

bool GameObject::CompareTag(std::string_view tag) const {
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
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || IsRemoved()) {
        return;
    }
    activeSelf_ = active;
    world_->RefreshActive(*this);
}

int GameObject::scene() const {
    return transform_->root()->gameObject()->scene_;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Debug::LogError("Can't add component '" + type.name + "': the type cannot be created.", this);
        return nullptr;
    }
    return world_->AttachComponent(*this, type.create(), type);
}

GameObject* GameObject::Find(std::string_view name) {
    World* world = World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    for (GameObject* object : world->objects()) {
        if (object != nullptr && !object->IsRemoved() && object->activeInHierarchy_ &&
            object->name_ == name) {
            return object;
        }
    }
    return nullptr;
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
    for (GameObject* object : world->objects()) {
        if (object != nullptr && !object->IsRemoved() && object->activeInHierarchy_ && object->tag_ == tag) {
            return object;
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    World* world = World::Current();
    if (world == nullptr) {
        return found;
    }
    if (!Tags::IsDefined(tag)) {
        Debug::LogError("Tag: " + std::string(tag) + " is not defined.");
        return found;
    }
    for (GameObject* object : world->objects()) {
        if (object != nullptr && !object->IsRemoved() && object->activeInHierarchy_ && object->tag_ == tag) {
            found.push_back(object);
        }
    }
    return found;
}

}  // namespace engine
