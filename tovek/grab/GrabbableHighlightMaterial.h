#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// Swaps a renderer's materials for highlight ones while the item is a hand's closest candidate,
/// and puts the standard ones back when it stops being one or is grabbed.
class GrabbableHighlightMaterial : public GrabbableEvents {
public:
    /// React to becoming (or no longer being) a nearby candidate.
    bool HighlightOnGrabbable = true;
    /// React to becoming (or no longer being) a remote candidate.
    bool HighlightOnRemoteGrabbable = true;
    /// Empty: filled at start with the renderer's materials.
    std::vector<engine::Ref<engine::Material>> StandardMaterials;
    /// Empty: highlighting changes nothing.
    std::vector<engine::Ref<engine::Material>> HighlightMaterials;
    /// None: the first renderer on this object or its children, taken at start.
    engine::Ref<engine::Renderer> Renderer;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void HighlightItem();
    void UnhighlightItem();

    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    using GrabbableEvents::OnNoLongerClosestGrabbable;
    using GrabbableEvents::OnNoLongerClosestRemoteGrabbable;
    /// Unhighlights whatever the settings; does not record thisGrabber.
    void OnGrab(Grabber* grabber) override;
    void OnBecomesClosestGrabbable(ControllerHand hand) override;
    void OnNoLongerClosestGrabbable(ControllerHand hand) override;
    void OnBecomesClosestRemoteGrabbable(ControllerHand hand) override;
    void OnNoLongerClosestRemoteGrabbable(ControllerHand hand) override;

    void Start() override;

private:
    void Apply(const std::vector<engine::Ref<engine::Material>>& materials);

    // Run-time state
    std::vector<engine::Material*> applyScratch;
};

}  // namespace Tovek
