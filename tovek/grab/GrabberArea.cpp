#include "tovek/grab/GrabberArea.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

namespace {

// A grabber counts only while it is alive, enabled and on an active object: a grabber switched
// off inside the volume never reports its exit.
bool Usable(const engine::Ref<Grabber>& entry) {
    const Grabber* grabber = entry.Get();
    return grabber != nullptr && grabber->enabled() && grabber->gameObject()->activeInHierarchy();
}

}  // namespace

void GrabberArea::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("InArea", InArea);
    v.Field("grabbersInArea", grabbersInArea);
}

Grabber* GrabberArea::GetOpenGrabber() {
    for (const engine::Ref<Grabber>& entry : grabbersInArea) {
        if (Usable(entry) && !entry->HoldingItem()) {
            return entry.Get();
        }
    }
    return nullptr;
}

void GrabberArea::PruneGrabbers() {
    std::erase_if(grabbersInArea, [](const engine::Ref<Grabber>& entry) { return !Usable(entry); });
}

void GrabberArea::Update() {
    PruneGrabbers();
    InArea = GetOpenGrabber();
}

void GrabberArea::OnTriggerEnter(engine::Collider& other) {
    // Magazines, bullets and bodies enter too; only hands count.
    Grabber* grabber = other.gameObject()->GetComponent<Grabber>();
    if (grabber == nullptr) {
        return;
    }
    if (std::find(grabbersInArea.begin(), grabbersInArea.end(), grabber) == grabbersInArea.end()) {
        grabbersInArea.emplace_back(grabber);
    }
}

void GrabberArea::OnTriggerExit(engine::Collider& other) {
    Grabber* grabber = other.gameObject()->GetComponent<Grabber>();
    if (grabber == nullptr) {
        return;
    }
    auto it = std::find(grabbersInArea.begin(), grabbersInArea.end(), grabber);
    if (it != grabbersInArea.end()) {
        grabbersInArea.erase(it);
    }
}

}  // namespace Tovek
