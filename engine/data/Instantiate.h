#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Copies a live object or a template root (Resources::Load<GameObject>) with its whole
/// hierarchy: every component with the current values of its serialised fields (run-time state
/// is not copied). References that point inside the copied hierarchy point at the copy; others
/// are kept. The copy's root is named after the original plus "(Clone)"; children keep their
/// names. Awake and OnEnable of the copy run before this returns, Start at the next start point.
/// A component original copies its object and returns the copy's matching component.
/// A null original returns null with an error line.
///
/// Without a parent the copy keeps the original's world pose, as a root of the active scene.
Object* Instantiate(Object* original);
/// At this world pose.
Object* Instantiate(Object* original, const Vector3& position, const Quaternion& rotation);
Object* Instantiate(Object* original, const Vector3& position, const Quaternion& rotation, Transform* parent);
/// Under `parent`: with `worldPositionStays` false the original's local pose is taken relative to
/// the parent, with true its world pose is kept.
Object* Instantiate(Object* original, Transform* parent, bool worldPositionStays = false);

/// Typed forms: the copy of a T is a T.
template <class T>
T* Instantiate(T* original) {
    return static_cast<T*>(Instantiate(static_cast<Object*>(original)));
}
template <class T>
T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    return static_cast<T*>(Instantiate(static_cast<Object*>(original), position, rotation, parent));
}
template <class T>
T* Instantiate(T* original, Transform* parent, bool worldPositionStays = false) {
    return static_cast<T*>(Instantiate(static_cast<Object*>(original), parent, worldPositionStays));
}

}  // namespace engine
