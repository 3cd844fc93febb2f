#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

class Transform;

/// Mirrors transforms elsewhere (physics) and hears which of them changed, so it never scans the
/// ones that did not. A watched transform is heard once when it, or a parent, changes its pose,
/// scale or parent, and again only after the watcher has called MarkSeen on it.
class TransformWatcher {
public:
    virtual void TransformChanged(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

/// Position, rotation and scale of a scene object, and its place in the hierarchy.
/// World values are cached and recomputed when the object or one of its parents changes.
class Transform final : public Component {
public:
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    /// Degrees, each in [0, 360).
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    /// World scale with the world rotation taken out (exact for unrotated or uniform chains).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 forward() const { return rotation() * Vector3::forward; }
    /// rotation = FromToRotation(world right, v).
    void SetRight(const Vector3& direction);
    /// rotation = FromToRotation(world up, v): from world up, not from the current up.
    void SetUp(const Vector3& direction);
    /// rotation = LookRotation(v).
    void SetForward(const Vector3& direction);

    /// Through the whole position, rotation and scale chain.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    /// Rotation only: lengths are kept.
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    /// Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    /// Points forward at the target; a zero direction leaves the rotation as it is.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Transform* parent() const { return parent_; }
    /// Null makes a root. Keeps the world pose by default; the same parent changes nothing;
    /// a parent inside this object's own subtree is refused with a log line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Null (with a log line) when out of range.
    Transform* GetChild(int index) const;
    /// The first direct child with exactly this name.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    const std::vector<Transform*>& children() const { return children_; }

    /// Set whenever this transform or a parent changes; whoever reads it clears it.
    bool hasChanged = true;

    /// Process-wide counters that grow with every pose, scale or parent change (and with every
    /// re-parenting); a module compares them to skip work when nothing has moved since it last looked.
    static uint64_t changeCount() { return s_changeCount; }
    static uint64_t hierarchyChangeCount() { return s_hierarchyChangeCount; }

    /// One watcher at a time (null: none); `slot` is the watcher's own number for this transform.
    void Watch(TransformWatcher* watcher, uint32_t slot);
    TransformWatcher* watcher() const { return watcher_; }
    uint32_t watchSlot() const { return watchSlot_; }
    /// The watcher hears the next change again. The world pose is brought up to date here (for
    /// anything in a hierarchy), since a change under a parent whose pose was never read since
    /// does not reach the children.
    void MarkSeen();

private:
    friend class World;
    friend class GameObject;

    void MarkChanged();
    void Refresh() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one;

    // The hierarchy links are kept consistent by the host: a removed object leaves its parent's
    // list and takes its children with it, so these never dangle.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    mutable Quaternion worldRotation_;
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;

    TransformWatcher* watcher_ = nullptr;
    uint32_t watchSlot_ = 0;
    // Heard and not yet seen by the watcher.
    bool heard_ = false;

    static inline uint64_t s_changeCount = 0;
    static inline uint64_t s_hierarchyChangeCount = 0;
};

}  // namespace engine
