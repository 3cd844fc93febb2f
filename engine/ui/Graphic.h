#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

class Canvas;
class RectTransform;

/// Something a canvas shows (image, text). Nothing is drawn; colour and the raycast flag are
/// what other components read. Adds a RectTransform to its object.
class Graphic : public Behaviour {
public:
    Color color = Color::white;
    /// Whether pointer rays can hit it.
    bool raycastTarget = true;
    /// Null is the default UI material.
    Ref<Material> material;

    RectTransform* rectTransform() const;
    /// The nearest canvas on the object or an active ancestor, or null.
    Canvas* canvas() const;

    static void AddRequiredComponents(GameObject& object);
    void VisitFields(FieldVisitor& visitor) override;
    /// Derived graphics that override these call them.
    void OnEnable() override;
    void OnDisable() override;

    /// Process-wide counter that grows whenever a graphic or a canvas is enabled or disabled
    /// (also by activation and removal); raycasters compare it to keep their lists of graphics.
    static uint64_t registryChangeCount() { return s_registryChangeCount; }
    static void NoteRegistryChange() { ++s_registryChangeCount; }

protected:
    Graphic() = default;

private:
    static inline uint64_t s_registryChangeCount = 0;
};

}  // namespace engine
