/*
 * Forwards a component's name, tag and transform to the game object it is attached to, and reports
 * changes of its enabled flag to the world.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
void Component::SetName(std::string name) {
    gameObject_->SetName(std::move(name));
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::VisitFields(FieldVisitor&) {}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awake_ && !IsRemoved() && gameObject_->activeInHierarchy();
}

void Component::SetEnabledSelf(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // Without a world, or once removed, only the flag changes and no notification goes out.
    if (world_ != nullptr && !IsRemoved()) {
        world_->OnEnabledChanged(*this);
    }
}

}  // namespace engine
