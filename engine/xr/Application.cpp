/*
 * Answers questions about application state from the current world: the focus and editor flags
 * live in its XRSystem, so they change with the world, and the setters do nothing when no world is
 * current.
 */
#include "engine/xr/Application.h"

#include "engine/core/World.h"
#include "engine/xr/XRSystem.h"

namespace engine {

StaticEvent Application::onBeforeRender;

bool Application::isPlaying() {
    World* world = World::Current();
    return world != nullptr && !world->IsQuitting();
}

bool Application::isFocused() {
    World* world = World::Current();
    // The null test must stay first, since the right side dereferences world.
    return world == nullptr || world->GetSystem<XRSystem>().applicationFocused;
}

void Application::SetIsFocused(bool focused) {
    if (World* world = World::Current()) {
        world->GetSystem<XRSystem>().applicationFocused = focused;
    }
}

bool Application::isEditor() {
    World* world = World::Current();
    return world != nullptr && world->GetSystem<XRSystem>().applicationIsEditor;
}

void Application::SetIsEditor(bool editor) {
    if (World* world = World::Current()) {
        world->GetSystem<XRSystem>().applicationIsEditor = editor;
    }
}

}  // namespace engine
