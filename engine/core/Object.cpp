#include "engine/core/Object.h"

#include <vector>

#include "engine/core/World.h"

namespace engine {

namespace {

// Generation per slot; slot 0 is never handed out so a zeroed Ref is null.
struct SlotTable {
    std::vector<uint32_t> generations{0};
    std::vector<uint32_t> freeSlots;
};

SlotTable& Slots() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    SlotTable& table = Slots();
    if (!table.freeSlots.empty()) {
        slot_ = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(table.generations.size());
        table.generations.push_back(1);
    }
    generation_ = table.generations[slot_];
}

Object::~Object() { ReleaseSlot(); }

void Object::ReleaseSlot() {
    removed_ = true;
    if (slot_ == 0) {
        return;
    }
    SlotTable& table = Slots();
    // Skip generation 0 on wrap-around so a fresh Ref never matches a dead slot by accident.
    uint32_t next = table.generations[slot_] + 1;
    table.generations[slot_] = next == 0 ? 1 : next;
    table.freeSlots.push_back(slot_);
    slot_ = 0;
}

bool Object::IsLive(uint32_t slot, uint32_t generation) {
    const SlotTable& table = Slots();
    return slot != 0 && slot < table.generations.size() && table.generations[slot] == generation;
}

void Destroy(Object* object, float delay) {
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
