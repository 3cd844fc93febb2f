#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

/// Hits the graphics of the canvas on its object. Only a world-space canvas with an event camera
/// (its worldCamera) is ray-cast: the ray is that camera's through the pointer position.
class GraphicRaycaster final : public BaseRaycaster {
public:
    static constexpr bool cDisallowMultiple = true;

    /// Skip graphics that face away from the camera.
    bool ignoreReversedGraphics = true;

    static void AddRequiredComponents(GameObject& object);

    Camera* eventCamera() const override;
    /// Graphics are taken in draw order when they are active and enabled, are raycast targets,
    /// belong to this canvas (not a nested one), are not blocked by a CanvasGroup, and the ray
    /// meets their plane inside their rect within the camera's clip range.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;

    void VisitFields(FieldVisitor& visitor) override;

private:
    struct Entry {
        Ref<Graphic> graphic;
        Ref<RectTransform> rect;
        // Draw index among the canvas's graphics.
        int depth = 0;
    };
    void RebuildIfChanged(Canvas& canvas);

    // Run-time state
    // The canvas's own graphics in draw order, rebuilt when graphics, canvases or the hierarchy
    // change, so a frame walks no hierarchy and looks up no components for graphics it misses.
    std::vector<Entry> entries_;
    uint64_t builtRegistry_ = UINT64_MAX;
    uint64_t builtHierarchy_ = UINT64_MAX;
    Ref<Canvas> builtFor_;
    // Reused within a rebuild; empty between calls.
    std::vector<Graphic*> graphics_;
};

}  // namespace engine
