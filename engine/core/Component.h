#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Transform;
struct TypeInfo;

/// Something attached to a scene object. The world calls Awake once, OnEnable and OnDisable as the
/// component's enabled state and its object's active state change, and OnDestroy at removal.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// The component's registered type (its most derived one).
    const TypeInfo& type() const { return *type_; }

    /// Lists the serialised settings; derived types call their base first.
    virtual void VisitFields(FieldVisitor& visitor);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Editor-only hooks: never called at run time (tests may call Reset).
    virtual void Reset() {}
    virtual void OnValidate() {}
    virtual void OnDrawGizmos() {}
    virtual void OnDrawGizmosSelected() {}

    /// Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const;
    bool IsAwake() const { return awake_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Creation order within the world; ties in every pass are broken by it.
    uint64_t creationIndex() const { return creationIndex_; }

    /// For the data module: the enabled flag as scene files and copies store it (before Awake
    /// it changes nothing else). Components without an enabled state keep it true.
    bool enabledInData() const { return enabled_; }
    void SetEnabledFromData(bool enabled) { SetEnabledSelf(enabled); }

protected:
    Component() = default;

    bool enabledSelf() const { return enabled_; }
    /// For components that can be switched off (behaviours, colliders, renderers).
    void SetEnabledSelf(bool enabled);

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t creationIndex_ = 0;
    size_t worldIndex_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    // The OnEnable state the world last delivered, so enable and disable calls always pair up.
    bool enableDelivered_ = false;
};

}  // namespace engine
