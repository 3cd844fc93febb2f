/*
 * Records GUI calls in one process-wide list that belongs to a single world and frame; each
 * access, reading included, goes through Current, which empties a stale list first.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct Record {
    const World* world = nullptr;
    int frame = -1;
    std::vector<GUIElement> elements;
};

// Elements of another world or an earlier frame are stale: start the list again.
Record& Current() {
    static Record record;
    const World* world = World::Current();
    const int frame = Time::frameCount();
    if (record.world != world || record.frame != frame) {
        record.world = world;
        record.frame = frame;
        record.elements.clear();
    }
    return record;
}

}  // namespace

void GUI::Box(const Rect& rect, std::string_view text) {
    Current().elements.push_back({GUIElement::Kind::Box, rect, std::string(text)});
}

void GUI::Label(const Rect& rect, std::string_view text) {
    Current().elements.push_back({GUIElement::Kind::Label, rect, std::string(text)});
}

// The reference is to the shared list, so its contents go at the first access in a later frame or
// another world; copy them to keep them.
const std::vector<GUIElement>& GUI::Drawn() {
    return Current().elements;
}

}  // namespace engine
