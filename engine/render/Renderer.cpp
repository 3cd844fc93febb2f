/*
 * Manages a renderer's material slots and answers whether a camera can see it. Reading material or
 * materials goes through InstanceAt, which replaces a shared material with a copy owned by this
 * renderer and stores that copy back in the slot. Visibility takes the subclass's local box, moves
 * it to world space with TransformBounds and tests it against the cameras.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

void Renderer::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("sharedMaterials", sharedMaterials);
    v.Field("shadowCastingMode", shadowCastingMode);
    v.Field("receiveShadows", receiveShadows);
    v.Field("sortingOrder", sortingOrder);
}

Material* Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().Get();
}

void Renderer::SetSharedMaterial(Material* material) {
    if (sharedMaterials.empty()) {
        sharedMaterials.emplace_back();
    }
    sharedMaterials.front() = material;
}

// Returns the slot's material if this renderer already owns it, and otherwise makes an instance
// and puts it in the slot. Each slot is handled by itself: {A, A} becomes two separate copies of
// A, and the next call returns those same two. The list grows with empty slots when slot lies past
// its end.
Material* Renderer::InstanceAt(size_t slot) {
    if (slot >= sharedMaterials.size()) {
        sharedMaterials.resize(slot + 1);
    }
    Material* current = sharedMaterials[slot].Get();
    const bool owned =
        std::any_of(instances_.begin(), instances_.end(),
                    [current](const std::unique_ptr<Material>& m) { return m.get() == current; });
    if (current != nullptr && owned) {
        return current;
    }
    std::unique_ptr<Material> instance = current != nullptr ? Material::CreateInstance(*current)
                                                            : Material::Create("Default-Material (Instance)");
    Material* made = instance.get();
    // instances_ owns the material while the slot only refers to it. Replaced instances stay in
    // the vector, so pointers handed out earlier remain valid as long as the renderer lives.
    instances_.push_back(std::move(instance));
    sharedMaterials[slot] = made;
    return made;
}

Material* Renderer::material() {
    return InstanceAt(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> list;
    list.reserve(sharedMaterials.size());
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        list.push_back(InstanceAt(i));
    }
    return list;
}

void Renderer::SetMaterials(const std::vector<Material*>& materials) {
    sharedMaterials.assign(materials.begin(), materials.end());
}

Bounds Renderer::bounds() const {
    return TransformBounds(transform()->localToWorldMatrix(), localBounds());
}

bool Renderer::isVisible() const {
    // The override is tested first, so it wins even for a disabled renderer or an inactive object.
    if (visibleOverride_) {
        return *visibleOverride_;
    }
    if (!enabled() || !gameObject()->activeInHierarchy()) {
        return false;
    }
    const Bounds world = bounds();
    for (const Camera* camera : Camera::allCameras()) {
        if (camera->cullingMask.Contains(gameObject()->layer()) && camera->IsInFrustum(world)) {
            return true;
        }
    }
    return false;
}

// Rotation can make any corner the outermost, so transforming just min and max would not do; all
// eight are enclosed. The bits of corner choose hi or lo for x, y and z: 5 is binary 101, giving
// hi.x, lo.y, hi.z. Corner 0 is the starting point, so the loop begins at 1.
Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& local) {
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    Bounds result(matrix.MultiplyPoint3x4(lo), Vector3::zero);
    for (int corner = 1; corner < 8; ++corner) {
        result.Encapsulate(
            matrix.MultiplyPoint3x4({(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                                     (corner & 4) != 0 ? hi.z : lo.z}));
    }
    return result;
}

}  // namespace engine
