/*
 * Keeps two process-wide tables, the 32 layer names indexed by layer number and a growing list of
 * tags, and answers lookups on them. Each is a function-local static filled with built-in defaults
 * on first use, so it is ready however early it is asked for. Resetting assigns over the table, so
 * references handed out earlier stay bound to it. Lookups are linear, exact and case-sensitive.
 */
#include "engine/core/LayerMask.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Indices left out here, such as 3, stay empty, which marks the layer as unnamed.
std::array<std::string, LayerMask::cLayerCount> DefaultLayerNames() {
    std::array<std::string, LayerMask::cLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::vector<std::string> DefaultTags() {
    return {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
}

std::vector<std::string>& TagList() {
    static std::vector<std::string> tags = DefaultTags();
    return tags;
}

}  // namespace

std::array<std::string, LayerMask::cLayerCount>& LayerMask::Names() {
    static std::array<std::string, cLayerCount> names = DefaultLayerNames();
    return names;
}

void LayerMask::ResetNames() {
    Names() = DefaultLayerNames();
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this check an empty name would match the
    // first of them.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < cLayerCount; ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < cLayerCount ? Names()[layer] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) {
            // "Default" and "UI" are layers 0 and 5, so together they give 1 | 32 = 33.
            mask |= 1 << layer;
        }
    }
    return mask;
}

bool Tags::IsDefined(std::string_view tag) {
    const auto& tags = TagList();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void Tags::Define(std::string_view tag) {
    if (!tag.empty() && !IsDefined(tag)) {
        TagList().emplace_back(tag);
    }
}

const std::vector<std::string>& Tags::All() {
    return TagList();
}

void Tags::Reset() {
    TagList() = DefaultTags();
}

}  // namespace engine
