/*
 * Stores each object's local pose and derives its world pose from it on demand. The pose setters
 * check their input, store a local value and call MarkChanged, which marks cached world poses
 * stale down the subtree and tells the watcher, but computes nothing. World getters go through
 * Refresh, which climbs to the parents first and rebuilds what is stale. World setters convert
 * through the parent's current pose, and SetParent makes the same conversion around a change of
 * links.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Bad poses (NaN, infinities, a zero quaternion) never enter the hierarchy: every world matrix
// below would turn to NaN, and physics after it.
bool Usable(const Vector3& value, const Transform& where, const char* what) {
    if (value.IsFinite()) {
        return true;
    }
    Debug::LogError(std::string("Ignored a non-finite ") + what + " for '" + where.name() + "'.", &where);
    return false;
}

// The length need not be 1, since the setters normalize: (0, 0, 0, 2) is accepted and stored as
// (0, 0, 0, 1). The limit is on the squared length, so a length of 1e-6 or less is refused.
bool Usable(const Quaternion& value, const Transform& where, const char* what) {
    if (value.IsFinite() && Quaternion::Dot(value, value) > 1e-12f) {
        return true;
    }
    Debug::LogError(std::string("Ignored an invalid ") + what + " for '" + where.name() + "'.", &where);
    return false;
}

}  // namespace

void Transform::MarkChanged() {
    ++s_changeCount;
    if (watcher_ != nullptr && !heard_) {
        // Set before the call, so a change made inside the callback does not call back again. The
        // dirty flags are not set yet, so a world pose read inside the callback can still be the
        // old one.
        heard_ = true;
        watcher_->TransformChanged(*this);
    }
    // A dirty transform has dirty descendants, so a subtree already marked is left alone.
    if (dirty_ && hasChanged) {
        // Both flags are tested: once a reader has cleared hasChanged, the walk has to run again
        // to set it, even if the pose is still stale.
        return;
    }
    dirty_ = true;
    inverseDirty_ = true;
    hasChanged = true;
    for (Transform* child : children_) {
        child->MarkChanged();
    }
}

void Transform::Watch(TransformWatcher* watcher, uint32_t slot) {
    watcher_ = watcher;
    watchSlot_ = slot;
    heard_ = false;
}

void Transform::MarkSeen() {
    heard_ = false;
    // A root without children strands no one: its own changes are always heard.
    if (parent_ != nullptr || !children_.empty()) {
        // Cleans the whole chain up to the root, so the next MarkChanged on an ancestor gets past
        // its early return and comes down to this transform.
        Refresh();
    }
}

// Asking the parent for its matrix refreshes the parent first. A clean transform therefore has
// only clean ancestors, which is what lets MarkChanged stop at a dirty one.
void Transform::Refresh() const {
    if (!dirty_) {
        return;
    }
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_ != nullptr) {
        localToWorld_ = parent_->localToWorldMatrix() * local;
        // Kept apart from the matrix, which also holds scale, and normalized so that rounding does
        // not build up down the chain.
        worldRotation_ = (parent_->rotation() * localRotation_).normalized();
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_.normalized();
    }
    dirty_ = false;
    inverseDirty_ = true;
}

Vector3 Transform::position() const {
    Refresh();
    return localToWorld_.GetPosition();
}

void Transform::SetPosition(const Vector3& position) {
    if (!Usable(position, *this, "position")) {
        return;
    }
    // With an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as local (2, 0,
    // 0).
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
    MarkChanged();
}

Quaternion Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    if (!Usable(rotation, *this, "rotation")) {
        return;
    }
    localRotation_ =
        (parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation).normalized();
    MarkChanged();
}

// Each half is checked by itself: a refused position still lets a usable rotation through.
// SetLocalPositionAndRotation takes both or neither.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetLocalPosition(const Vector3& position) {
    if (!Usable(position, *this, "local position")) {
        return;
    }
    localPosition_ = position;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    if (!Usable(rotation, *this, "local rotation")) {
        return;
    }
    localRotation_ = rotation.normalized();
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (!Usable(scale, *this, "local scale")) {
        return;
    }
    localScale_ = scale;
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (!Usable(position, *this, "local position") || !Usable(rotation, *this, "local rotation")) {
        return;
    }
    localPosition_ = position;
    localRotation_ = rotation.normalized();
    MarkChanged();
}

Vector3 Transform::lossyScale() const {
    Refresh();
    // Take the rotation out of the world matrix; the diagonal that is left is the scale.
    const Quaternion unrotate = Quaternion::Inverse(worldRotation_);
    // For a root with scale (2, 3, 4), right becomes a vector of length 2 and, turned back, (2, 0,
    // 0), so x reads 2. Skew from turned, unevenly scaled parents lands in the other components
    // and is dropped.
    return {(unrotate * localToWorld_.MultiplyVector(Vector3::right)).x,
            (unrotate * localToWorld_.MultiplyVector(Vector3::up)).y,
            (unrotate * localToWorld_.MultiplyVector(Vector3::forward)).z};
}

void Transform::SetRight(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::right, direction));
}
void Transform::SetUp(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::up, direction));
}
void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction));
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    Refresh();
    return localToWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    Refresh();
    // Has to follow Refresh, which marks the inverse stale whenever it rebuilds the matrix.
    if (inverseDirty_) {
        worldToLocal_ = localToWorld_.inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}
Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

// A turn multiplied on the right is about the object's own axes, one on the left about the world
// axes.
void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
    } else {
        SetRotation(Quaternion::Euler(eulerDegrees) * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // The offset from the point is turned first, then the object by the same amount. Half a turn
    // about world up takes (1, 0, 0) around the origin to (-1, 0, 0).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // TransformDirection leaves scale out: (0, 0, 2) in Self space moves 2 world units even at
    // scale 3.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - position();
    if (direction.sqrMagnitude() < 1e-10f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // IsChildOf counts the object itself, so this also refuses a transform as its own parent. With
    // a cycle, the climb in root would never end.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Debug::LogError("Cannot make '" + parent->name() + "' the parent of '" + name() +
                            "': it is inside that object's own hierarchy.",
                        this);
        return;
    }
    // Taken before the links change, while the chain still leads through the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    ++s_hierarchyChangeCount;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent_ != nullptr) {
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * worldRotation).normalized();
            const Vector3 parentScale = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 becomes 3. Under a parent axis flattened to
            // 0 no local scale can restore the size, so 0 is stored.
            auto divide = [](float value, float by) { return by != 0.0f ? value / by : 0.0f; };
            localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                           divide(worldScale.z, parentScale.z)};
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    // With the flags cleared MarkChanged cannot return early here, so it reaches the children,
    // whose cached poses went through the old parent.
    dirty_ = false;
    hasChanged = false;
    MarkChanged();
    // Comes last because it can run enable and disable callbacks, which then find the new links
    // and pose in place.
    if (World* host = world()) {
        host->RefreshActive(*gameObject());
    }
}

Transform* Transform::root() const {
    const Transform* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    return const_cast<Transform*>(top);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child out of bounds", this);
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    auto found = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(found - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    // Taken out first, so the index counts among the remaining siblings: in A, B, C, moving A to 1
    // gives B, A, C.
    std::erase(siblings, this);
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    // The order of children is part of the hierarchy (it is the UI's draw order).
    ++s_hierarchyChangeCount;
}

void Transform::SetAsLastSibling() {
    // Beyond the end once this child is taken out; the clamp in SetSiblingIndex brings it back to
    // the last place.
    SetSiblingIndex(parent_ != nullptr ? parent_->childCount() : 0);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->parent_) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
