/*
 * Converts points between world, viewport and screen space for a perspective camera, and tests
 * boxes against its view. Screen conversions scale by the pixel size and go through the viewport
 * ones, which share a single field-of-view tangent and the transform's position and rotation.
 * Enabling and disabling add and remove the camera in the render system's list, from which the
 * static lookups read.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Camera::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("clearFlags", clearFlags);
    v.Field("backgroundColor", backgroundColor);
    v.Field("cullingMask", cullingMask);
    v.Field("depth", depth);
    v.Field("stereoTargetEye", stereoTargetEye);
    v.Field("targetTexture", targetTexture);
}

// The lowest creation index wins, so the answer does not depend on the order in which tagged
// cameras were enabled.
Camera* Camera::main() {
    // The list holds only enabled cameras on active objects, and is short: scanning it each call
    // means a camera disabled, retagged or destroyed is never reported from a stale cache.
    Camera* best = nullptr;
    for (Camera* camera : allCameras()) {
        if (camera->CompareTag("MainCamera") &&
            (best == nullptr || camera->creationIndex() < best->creationIndex())) {
            best = camera;
        }
    }
    return best;
}

const std::vector<Camera*>& Camera::allCameras() {
    // Gives the returned reference something lasting to refer to when there is no world or render
    // system.
    static const std::vector<Camera*> none;
    World* world = World::Current();
    RenderSystem* system = world != nullptr ? world->FindSystem<RenderSystem>() : nullptr;
    return system != nullptr ? system->cameras() : none;
}

void Camera::OnEnable() {
    world()->GetSystem<RenderSystem>().AddCamera(*this);
}
void Camera::OnDisable() {
    world()->GetSystem<RenderSystem>().RemoveCamera(*this);
}

int Camera::pixelWidth() const {
    // The floor of 1 keeps an unset screen size from causing a division by zero in the aspect and
    // pixel conversions.
    return targetTexture ? targetTexture->width() : std::max(ProjectSettings::Current().screenWidth, 1);
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : std::max(ProjectSettings::Current().screenHeight, 1);
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

float Camera::TanHalfFov() const {
    // Half the height of the view at distance 1: about 0.577 for 60 degrees.
    return std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
}

// The result has z = 1 rather than unit length, so multiplying it by a depth lands exactly that
// far along forward. At 60 degrees and aspect 2, viewport (1, 0.5) gives about (1.155, 0, 1).
Vector3 Camera::ViewDirection(float vx, float vy) const {
    const float t = TanHalfFov();
    return {(2.0f * vx - 1.0f) * t * aspect(), (2.0f * vy - 1.0f) * t, 1.0f};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Transform& pose = *transform();
    // Undoes position and rotation but not scale, so z stays in world units.
    const Vector3 local = Quaternion::Inverse(pose.rotation()) * (position - pose.position());
    const float t = TanHalfFov();
    // A point in the camera's plane has no projection; it maps to the centre rather than to NaN.
    if (local.z == 0.0f) {
        return {0.5f, 0.5f, 0.0f};
    }
    // Dividing by depth gives -1 to 1 across the view. Behind the camera z is negative and the
    // point comes out mirrored, so callers must check the returned z before trusting x and y.
    const float ndcX = local.x / (local.z * t * aspect());
    const float ndcY = local.y / (local.z * t);
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    const Vector3 v = WorldToViewportPoint(position);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform& pose = *transform();
    // Reverses WorldToViewportPoint for any nonzero depth; at depth 0 every viewport point gives
    // the camera's position.
    return pose.position() + pose.rotation() * (ViewDirection(viewport.x, viewport.y) * viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()),
                                 screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Transform& pose = *transform();
    const Vector3 d = ViewDirection(viewport.x, viewport.y);
    const Quaternion rotation = pose.rotation();
    // The unnormalized direction times the near distance lies on the near plane, even towards the
    // edges; normalizing first would put the origin short of it. The viewport's z is not used.
    return Ray(pose.position() + rotation * (d * nearClipPlane), rotation * d.normalized());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), 0.0f});
}

bool Camera::IsInFrustum(const Bounds& worldBounds) const {
    const Transform& pose = *transform();
    const Quaternion toLocal = Quaternion::Inverse(pose.rotation());
    const Vector3 origin = pose.position();
    const float ty = TanHalfFov();
    const float tx = ty * aspect();
    const Vector3 lo = worldBounds.min();
    const Vector3 hi = worldBounds.max();
    // Outside when all eight corners lie beyond one of the six planes.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the index pick the low or high side per axis: corner 0 is lo,
        // corner 7 is hi, corner 5 is (hi.x, lo.y, hi.z).
        const Vector3 p{(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                        (corner & 4) != 0 ? hi.z : lo.z};
        const Vector3 l = toLocal * (p - origin);
        outside[0] += l.z < nearClipPlane ? 1 : 0;
        outside[1] += l.z > farClipPlane ? 1 : 0;
        // The side planes pass through the camera, so their limit grows with depth. Comparing
        // without dividing by z keeps the test valid for corners behind the camera.
        outside[2] += l.x > l.z * tx ? 1 : 0;
        outside[3] += l.x < -l.z * tx ? 1 : 0;
        outside[4] += l.y > l.z * ty ? 1 : 0;
        outside[5] += l.y < -l.z * ty ? 1 : 0;
    }
    for (int count : outside) {
        // All eight must fail the same plane. A box whose corners fail different planes may still
        // cross the view, so it is kept, at the price of accepting some boxes just outside an
        // edge.
        if (count == 8) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
