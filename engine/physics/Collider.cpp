/*
 * Passes a collider's lifecycle changes on to the physics implementation and answers spatial
 * questions through it. The enable, disable and destroy hooks look the implementation up with
 * ImplOf and do nothing when it is null, while bounds and ClosestPoint fall back to an answer that
 * needs no simulation. Both queries call Sync before they read anything.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::ImplOf;

Collider::Collider(ColliderShape shape) : shape_(shape), state_(detail::PhysicsImpl::MakeColliderState()) {}

Collider::~Collider() = default;

void Collider::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("isTrigger", isTrigger);
    v.Field("sharedMaterial", sharedMaterial);
}

void Collider::OnEnable() {
    if (auto* impl = ImplOf(*this)) {
        impl->AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (auto* impl = ImplOf(*this)) {
        impl->RemoveCollider(*this);
    }
}

void Collider::OnDestroy() {
    if (auto* impl = ImplOf(*this)) {
        impl->ForgetCollider(*this);
    }
}

// The instance counts as current only while sharedMaterial still points at it. After SetMaterial
// assigns another material, the next call clones that one and frees the previous instance, so a
// pointer returned earlier must not be kept across such a change.
PhysicsMaterial* Collider::material() {
    PhysicsMaterial* shared = sharedMaterial.Get();
    if (shared != nullptr && shared == instanceMaterial_.get()) {
        return shared;
    }
    static const PhysicsMaterial defaults("Default");
    const PhysicsMaterial& source = shared != nullptr ? *shared : defaults;
    instanceMaterial_ = source.Clone(source.name() + " (Instance)");
    sharedMaterial = instanceMaterial_.get();
    return instanceMaterial_.get();
}

Rigidbody* Collider::attachedRigidbody() const {
    auto* impl = ImplOf(*this);
    return impl != nullptr ? impl->AttachedBody(*this) : nullptr;
}

Bounds Collider::bounds() const {
    auto* impl = ImplOf(*this);
    if (impl == nullptr) {
        return Bounds(transform()->position(), Vector3::zero);
    }
    impl->Sync(false, 0.0f);
    return impl->queries().ColliderBounds(*this);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    auto* impl = ImplOf(*this);
    if (impl == nullptr) {
        return position;
    }
    impl->Sync(false, 0.0f);
    return impl->queries().ClosestPoint(*this, position);
}

}  // namespace engine
