/*
 * Turns a collider's settings and its object's scale into a Bullet collision shape. MakeShape
 * builds the shape together with its offset from the object and, for triangle meshes, the triangle
 * storage that the shape reads. ShapeKeyOf boils the same settings down to a few numbers, so that
 * a change can be noticed by comparing keys instead of rebuilding. ShapeVolume measures a finished
 * shape, exactly for boxes, spheres and capsules and by bounding box for the rest.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/SphereCollider.h"

namespace engine::detail {

// The shape comes back null when the scale has a zero axis or the dimensions give no usable solid,
// so callers must check it. The casts below are unchecked and rely on shapeKind() matching the
// collider's real class.
BuiltShape MakeShape(const Collider& collider, const Vector3& scale) {
    // Sizes use the absolute scale, because a negative extent has no meaning, while centres use
    // the signed one so that mirroring moves them across. With scale.x -2, size.x 1 and center.x
    // 0.5, the half extent is 1 and the centre lands at -1.
    const Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    btTransform offset = btTransform::getIdentity();
    const bool zeroScale = absScale.x == 0.0f || absScale.y == 0.0f || absScale.z == 0.0f;
    switch (collider.shapeKind()) {
        case ColliderShape::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            const Vector3 half = Vector3::Scale(box.size, absScale) * 0.5f;
            // The comparisons also turn away NaN, which is not greater than zero; IsFinite then
            // catches infinity.
            if (!zeroScale && half.x > 0.0f && half.y > 0.0f && half.z > 0.0f && half.IsFinite()) {
                auto made = std::make_unique<btBoxShape>(ToBt(half));
                // Bullet takes the margin out of the box's inside, so the outer size stays the
                // same, but a margin larger than a half extent would turn the inner box negative.
                // A plate with half thickness 0.01 gets a margin of 0.005 instead of 0.04.
                made->setMargin(std::min({0.04f, half.x * 0.5f, half.y * 0.5f, half.z * 0.5f}));
                shape = std::move(made);
            }
            offset.setOrigin(ToBt(Vector3::Scale(box.center, scale)));
            break;
        }
        case ColliderShape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            // A Bullet sphere cannot become an ellipsoid, so the largest axis decides: radius 0.5
            // under scale (1, 3, 2) gives 1.5.
            const float r = sphere.radius * std::max({absScale.x, absScale.y, absScale.z});
            if (!zeroScale && r > 0.0f && std::isfinite(r)) {
                shape = std::make_unique<btSphereShape>(r);
            }
            offset.setOrigin(ToBt(Vector3::Scale(sphere.center, scale)));
            break;
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            // 0, 1 and 2 stand for x, y and z; any other number falls back to y. The two remaining
            // axes are found by wrapping round, so axis 1 takes its thickness from z and x.
            const int axis = capsule.direction >= 0 && capsule.direction <= 2 ? capsule.direction : 1;
            const float along = absScale[axis];
            const float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
            const float r = capsule.radius * across;
            // The collider's height includes both round ends, but Bullet wants only the straight
            // part between them. Height 2 with radius 0.5 gives 1; a height below twice the radius
            // gives 0, which leaves a sphere.
            const float cylinder = std::max(0.0f, capsule.height * along - 2.0f * r);
            if (!zeroScale && r > 0.0f && std::isfinite(r) && std::isfinite(cylinder)) {
                // Bullet has a class for each capsule axis, and the plain one stands along y.
                if (axis == 0) {
                    shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
                } else if (axis == 2) {
                    shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
                } else {
                    shape = std::make_unique<btCapsuleShape>(r, cylinder);
                }
            }
            offset.setOrigin(ToBt(Vector3::Scale(capsule.center, scale)));
            break;
        }
        case ColliderShape::Controller: {
            const auto& cc = static_cast<const CharacterController&>(collider);
            // A controller's capsule stands along y whatever its settings, so only x and z widen
            // it. Its center is not put into the offset here, which stays identity.
            const float r = cc.radius * std::max(absScale.x, absScale.z);
            const float cylinder = std::max(0.0f, cc.height * absScale.y - 2.0f * r);
            if (!zeroScale && r > 0.0f && std::isfinite(r) && std::isfinite(cylinder)) {
                shape = std::make_unique<btCapsuleShape>(r, cylinder);
            }
            break;
        }
        case ColliderShape::Mesh: {
            const auto& meshCollider = static_cast<const MeshCollider&>(collider);
            const TriangleSource* source = meshCollider.sharedMesh.Get();
            // A shared mesh takes precedence over the vertices and triangles held by the collider
            // itself.
            const std::vector<Vector3>& vertices =
                source != nullptr ? source->vertices() : meshCollider.vertices;
            if (zeroScale || vertices.empty()) {
                break;
            }
            if (meshCollider.convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& v : vertices) {
                    // The scale is baked into each point, so the hull needs no offset; the
                    // triangle list plays no part. Passing false puts off the bounds update, which
                    // is then done once for all points instead of once per point.
                    hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
                }
                hull->recalcLocalAabb();
                // Bullet's default margin would make the hull larger than its vertices.
                hull->setMargin(0.0f);
                shape = std::move(hull);
                break;
            }
            const std::vector<int> meshTriangles =
                source != nullptr ? source->triangles() : std::vector<int>();
            // Only a shared mesh's indices are held in a local copy; the collider's own list is
            // used in place.
            const std::vector<int>& tris = source != nullptr ? meshTriangles : meshCollider.triangles;
            const int count = static_cast<int>(vertices.size());
            mesh = std::make_unique<btTriangleMesh>();
            // Leftover indices that do not fill a triangle are ignored: 8 indices give two
            // triangles.
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                // The indices come from data, and a bad one would read outside the vertex array.
                // Only the triangle concerned is dropped; the rest of the mesh is still built.
                if (tris[i] < 0 || tris[i] >= count || tris[i + 1] < 0 || tris[i + 1] >= count ||
                    tris[i + 2] < 0 || tris[i + 2] >= count) {
                    Debug::LogError("MeshCollider triangle " + std::to_string(i / 3) +
                                        " refers to a vertex that does not exist; it is skipped.",
                                    &collider);
                    continue;
                }
                mesh->addTriangle(ToBt(Vector3::Scale(vertices[tris[i]], scale)),
                                  ToBt(Vector3::Scale(vertices[tris[i + 1]], scale)),
                                  ToBt(Vector3::Scale(vertices[tris[i + 2]], scale)));
            }
            if (mesh->getNumTriangles() > 0) {
                // The shape keeps a plain pointer to the triangles and does not own them, so the
                // mesh is returned alongside and must live as long as the shape. True asks for a
                // compressed bounding tree.
                shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            } else {
                mesh.reset();
            }
            break;
        }
    }
    return {std::move(shape), std::move(mesh), offset};
}

// The scale is not part of the key, though MakeShape depends on it, so a caller must compare it
// separately. A new setting that alters the built shape has to be added here as well, or changing
// it will leave the key equal.
ShapeKey ShapeKeyOf(const Collider& collider) {
    ShapeKey key;
    switch (collider.shapeKind()) {
        case ColliderShape::Box: {
            const auto& c = static_cast<const BoxCollider&>(collider);
            key.values = {c.center.x, c.center.y, c.center.z, c.size.x, c.size.y, c.size.z};
            break;
        }
        case ColliderShape::Sphere: {
            const auto& c = static_cast<const SphereCollider&>(collider);
            key.values = {c.center.x, c.center.y, c.center.z, c.radius};
            break;
        }
        case ColliderShape::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(collider);
            key.values = {c.center.x, c.center.y, c.center.z,
                          c.radius,   c.height,   static_cast<float>(c.direction)};
            break;
        }
        case ColliderShape::Controller: {
            const auto& c = static_cast<const CharacterController&>(collider);
            key.values = {c.center.x, c.center.y, c.center.z, c.radius, c.height};
            break;
        }
        case ColliderShape::Mesh: {
            const auto& c = static_cast<const MeshCollider&>(collider);
            // Counts stand in for the contents of the collider's own arrays, so making a key takes
            // no longer for a large mesh than for a small one.
            key.values = {c.convex ? 1.0f : 0.0f, static_cast<float>(c.vertices.size()),
                          static_cast<float>(c.triangles.size())};
            if (const TriangleSource* mesh = c.sharedMesh.Get()) {
                // The mesh's handle identity goes in as raw bits; keys compare by bits.
                const Object& object = *c.sharedMesh.GetObject();
                // The generation tells apart two objects that used the same slot one after the
                // other. The two 32-bit numbers fill values 3 and 4; converting them to float
                // would round large ones, and as raw bits some may look like NaN, which is unequal
                // to itself in a float comparison.
                const uint32_t identity[2] = {object.slot(), object.generation()};
                std::memcpy(&key.values[3], identity, sizeof(identity));
                key.values[5] = static_cast<float>(mesh->vertices().size());
                key.values[6] = static_cast<float>(mesh->triangleIndexCount());
            }
            break;
        }
    }
    return key;
}

float ShapeVolume(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // The extents with margin are the box's outer size; those without would come out too
            // small. Half extents (0.5, 1, 1.5) give a volume of 6.
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * SIMD_PI * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const float r = capsule.getRadius();
            // The two ends make one sphere, and the straight part is twice the half height. Radius
            // 0.5 with a straight part of 1 gives about 0.524 + 0.785 = 1.309. Capsules along x
            // and z report the same shape type and are covered here too.
            return 4.0f / 3.0f * SIMD_PI * r * r * r + SIMD_PI * r * r * 2.0f * capsule.getHalfHeight();
        }
        default: {
            btVector3 lo;
            btVector3 hi;
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 size = hi - lo;
            // For hulls and triangle meshes the box is an estimate that can exceed the real
            // volume. The floor keeps a flat mesh, whose box may have no thickness, from reporting
            // zero.
            return std::max(1e-9f, size.x() * size.y() * size.z());
        }
    }
}

}  // namespace engine::detail
