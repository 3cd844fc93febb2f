#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace Tovek {

/// Forwards the UI pointer callbacks of a 3D object (hit through the pointer's physics raycaster)
/// to scene events. Enter, down and click count only within MaxDistance; exit and up always do.
class PointerEvents : public engine::Behaviour,
                      public engine::IPointerClickHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    /// Metres from the pointer's near plane.
    float MaxDistance = 100.0f;
    engine::SceneEvent<engine::PointerEventData*> OnPointerClickEvent;
    engine::SceneEvent<engine::PointerEventData*> OnPointerEnterEvent;
    engine::SceneEvent<engine::PointerEventData*> OnPointerExitEvent;
    engine::SceneEvent<engine::PointerEventData*> OnPointerDownEvent;
    engine::SceneEvent<engine::PointerEventData*> OnPointerUpEvent;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// The hit is farther than MaxDistance.
    virtual bool DistanceExceeded(const engine::PointerEventData* eventData) const;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
};

}  // namespace Tovek
