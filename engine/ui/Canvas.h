#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
ENGINE_ENUM_VALUES(RenderMode, 0, 1, 2)

/// The root of a group of UI graphics. Only world-space canvases are placed in the scene; the
/// other modes are stored. A world-space canvas is hit by pointers through its world camera.
class Canvas final : public Behaviour {
public:
    static constexpr bool cDisallowMultiple = true;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera pointer rays come from; a world-space canvas without one is not ray-cast.
    Ref<Camera> worldCamera;
    /// Higher draws on top.
    int sortingOrder = 0;
    int sortingLayerID = 0;
    /// Metres in front of the camera (ScreenSpaceCamera).
    float planeDistance = 100.0f;
    /// A nested canvas with its own sorting order.
    bool overrideSorting = false;

    /// No canvas on an active ancestor.
    bool isRootCanvas() const;
    /// The outermost canvas on active ancestors (itself when it is the root).
    Canvas* rootCanvas() const;

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;
};

/// Canvas scaling settings; stored (eased by the ring indicators).
class CanvasScaler final : public Behaviour {
public:
    static constexpr bool cDisallowMultiple = true;

    /// Pixels per unit for dynamically made bitmaps such as text.
    float dynamicPixelsPerUnit = 1.0f;
    float referencePixelsPerUnit = 100.0f;
    float scaleFactor = 1.0f;

    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace engine
