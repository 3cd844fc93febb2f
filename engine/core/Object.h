#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class World;

namespace detail {
// Generation per object slot; slot 0 is never handed out, so a zeroed handle is null.
inline std::vector<uint32_t> g_slotGenerations{0};
inline std::vector<uint32_t> g_freeSlots;
}  // namespace detail

/// Base of everything a Ref can point at: scene objects, components and loaded assets.
/// Each live object owns a slot in a process-wide table; the slot's generation changes when the
/// object is removed, which is how every Ref notices a destroy without keeping a raw pointer alive.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Components report their object's name; objects and assets their own.
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    /// The world this object lives in; null for assets.
    World* world() const { return world_; }

    /// True from a Destroy call until removal; the object still answers until then.
    bool IsPendingDestroy() const { return pendingDestroy_; }
    /// True once removed: callbacks have run and every Ref reads null.
    bool IsRemoved() const { return removed_; }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    /// Live slots: whether the object in `slot` still has `generation`.
    static bool IsLive(uint32_t slot, uint32_t generation) {
        const std::vector<uint32_t>& generations = detail::g_slotGenerations;
        return slot != 0 && slot < generations.size() && generations[slot] == generation;
    }

protected:
    friend class World;
    /// Marks the object removed and invalidates every Ref to it.
    void ReleaseSlot();

    std::string name_;
    World* world_ = nullptr;
    bool pendingDestroy_ = false;
    bool removed_ = false;
    // Set while its removal callbacks run, so a removal they ask for again does nothing.
    bool removing_ = false;

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

/// Marks an object (with its subtree) or a component for removal at the end of the frame, or
/// `delay` game seconds later. Null, removed or already-pending targets are ignored.
void Destroy(Object* object, float delay = 0.0f);
/// Removes at once. For the host and tests only.
void DestroyImmediate(Object* object);

}  // namespace engine
