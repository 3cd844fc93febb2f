#pragma once

// Private to engine/physics.

#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <unordered_set>

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

struct ObjectTag;

/// Which objects and colliders may touch: the layer matrix, pairs ignored one by one, and the
/// kinds of object that never meet (two static ones, parts of one body). The broadphase asks it
/// when two boxes start to overlap; contacts and queries ask it per collider pair.
class PairFilter final : public btOverlapFilterCallback {
public:
    /// Bit b of entry a: layers a and b collide.
    std::array<uint32_t, 32> layerMatrix{};

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

    bool LayersCollide(int a, int b) const { return (layerMatrix[a & 31] & (1u << (b & 31))) != 0; }
    bool IsIgnored(const Collider& a, const Collider& b) const;
    /// False when the pair already was (or was not) ignored. Keeps each collider's count of
    /// ignored pairs.
    bool SetIgnored(Collider& a, Collider& b, bool ignore);
    /// Drops every ignored pair the collider (by id) is in, calling `other` with the other side's id.
    template <class F>
    void ForgetIgnoresOf(uint32_t id, F&& other) {
        std::erase_if(ignored_, [id, &other](uint64_t key) {
            const uint64_t a = key >> 32;
            const uint64_t b = key & 0xffffffffu;
            if (a != id && b != id) {
                return false;
            }
            other(static_cast<uint32_t>(a == id ? b : a));
            return true;
        });
    }
    bool ObjectsMayPair(const btCollisionObject& a, const btCollisionObject& b) const;
    // Every collider pair between the two objects is ignored, so they need not meet at all
    // (continuous detection asks only at this level).
    bool AllIgnored(const ObjectTag& a, const ObjectTag& b) const;
    bool ChildrenMayTouch(const Collider& a, const Collider& b) const;
    /// The layers of the body's colliders (or the collider's), and the layers those collide with,
    /// on its simulation object's tag for the broadphase test.
    void UpdateTags(Rigidbody* body, Collider* collider) const;

private:
    std::unordered_set<uint64_t> ignored_;
};

}  // namespace engine::detail
