#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tovek {

class Grabbable;
class Grabber;
class SnapZone;

/// Below a SnapZone: shows a preview object while the zone is empty and a hand holds an item
/// whose name begins with ObjectPrefix.
class SnapZonePreview : public engine::Behaviour {
public:
    /// Case-sensitive start of the held item's object name.
    std::string ObjectPrefix;
    engine::Ref<engine::GameObject> PreviewObject;
    /// When set, the preview shows only while this item is held.
    engine::Ref<Grabbable> OtherGrabbableMustBeGrabbed;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void UpdatePreviewVisibility();
    /// The grabbers below the object tagged "Player".
    virtual void AssignGrabbers();

    void Start() override;
    void Update() override;

private:
    bool HoldsMatchingItem(const Grabber* grabber) const;

    // Run-time state
    engine::Ref<SnapZone> zone;
    engine::Ref<Grabber> leftGrabber;
    engine::Ref<Grabber> rightGrabber;
    bool showing = false;
};

}  // namespace Tovek
