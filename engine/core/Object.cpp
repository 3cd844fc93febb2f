/*
 * Gives each object a slot in the global generation table and takes it back on removal. Freed
 * slots are reused, but their generation has moved on, so a handle to the earlier object no longer
 * matches.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace engine {

Object::Object() {
    auto& generations = detail::g_slotGenerations;
    auto& freeSlots = detail::g_freeSlots;
    if (!freeSlots.empty()) {
        slot_ = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(generations.size());
        generations.push_back(1);
    }
    generation_ = generations[slot_];
}

Object::~Object() {
    ReleaseSlot();
}

void Object::ReleaseSlot() {
    removed_ = true;
    // Removal may release the slot before the destructor does; freeing it twice would hand one
    // slot to two objects.
    if (slot_ == 0) {
        return;
    }
    // Skip generation 0 on wrap-around so a fresh Ref never matches a dead slot by accident.
    uint32_t next = detail::g_slotGenerations[slot_] + 1;
    detail::g_slotGenerations[slot_] = next == 0 ? 1 : next;
    detail::g_freeSlots.push_back(slot_);
    slot_ = 0;
}

void Destroy(Object* object, float delay) {
    // Objects without a world, such as assets, are ignored.
    if (object == nullptr || object->IsRemoved() || object->world() == nullptr) {
        return;
    }
    object->world()->RequestDestroy(object, delay);
}

void DestroyImmediate(Object* object) {
    if (object == nullptr || object->IsRemoved() || object->world() == nullptr) {
        return;
    }
    object->world()->DestroyNow(object);
}

}  // namespace engine
