#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// A scene object: a name, tag, layer and active state, a transform and its components.
class GameObject final : public Object {
public:
    /// A new root object in the current world at the identity pose: active, layer 0, "Untagged".
    static GameObject* Create(std::string name = "New Game Object");

    ~GameObject() override;

    Transform* transform() const { return transform_; }

    void SetName(std::string name) override;

    const std::string& tag() const { return tag_; }
    /// An unknown tag is refused with an error log.
    void SetTag(std::string_view tag);
    /// Exact and case-sensitive; a tag the project does not define gives false and an error log.
    bool CompareTag(std::string_view tag) const;

    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Process-wide: grows whenever an object's layer changes, so a module can skip reading layers.
    static uint64_t layerChangeCount() { return s_layerChangeCount; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    /// The authored static flag; it does not stop anything moving.
    bool isStatic = false;
    /// Cosmetic flags kept for scene data.
    int hideFlags = 0;

    /// The scene the object belongs to (the data module's handle), kept by roots and inherited by children.
    int scene() const;

    /// Adds a component; on an active object its Awake and OnEnable run before this returns.
    /// A second component of a type that allows only one is refused with a log line (null).
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(TypeInfoOf<T>()));
    }
    Component* AddComponent(const TypeInfo& type);

    /// The first component of type T or derived, in component order (disabled ones too).
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        AppendComponents(out);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    /// Self, then descendants depth-first in child order; inactive objects skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform_->children()) {
            if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        AppendComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        AppendComponentsInChildren(out, includeInactive);
        return out;
    }
    /// Self, then ancestors; only objects active in the hierarchy.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object != nullptr;
             object = object->transform_->parent() != nullptr ? object->transform_->parent()->gameObject()
                                                              : nullptr) {
            if (!object->activeInHierarchy_) {
                continue;
            }
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The call points that the object's components override, together; kept as components are
    /// added and removed.
    uint32_t componentCallPoints() const { return callPoints_; }

    /// The first object active in the hierarchy with exactly this name, in creation order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    GameObject() = default;

    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                out.push_back(match);
            }
        }
    }
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        AppendComponents(out);
        for (Transform* child : transform_->children()) {
            child->gameObject()->AppendComponentsInChildren(out, includeInactive);
        }
    }

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline uint64_t s_layerChangeCount = 0;
    int scene_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    uint32_t callPoints_ = 0;
    uint64_t creationIndex_ = 0;
    size_t worldIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
    gameObject_->GetComponents(out);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    gameObject_->GetComponentsInChildren(out, includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
