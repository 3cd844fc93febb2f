#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
ENGINE_ENUM_VALUES(ShadowCastingMode, 0, 1, 2, 3)

/// What makes an object visible: its materials, bounds and shadow settings. Nothing is drawn;
/// `isVisible` comes from a frustum test of the world bounds against the enabled cameras.
class Renderer : public Component {
public:
    /// The materials as assets; `material` and `materials` replace them with this renderer's own instances.
    std::vector<Ref<Material>> sharedMaterials;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    /// Draw order among renderers of one sorting layer.
    int sortingOrder = 0;

    bool enabled() const { return enabledSelf(); }
    void SetEnabled(bool enabled) { SetEnabledSelf(enabled); }

    /// The first shared material, or null.
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    /// This renderer's instance of the first material, made on first access (a copy of the shared
    /// one, or a new default material when there is none).
    Material* material();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    /// Instances of every material (made on first access); a copy of the list.
    std::vector<Material*> materials();
    /// Replaces the whole list; instances previously made stay owned here until the renderer goes.
    void SetMaterials(const std::vector<Material*>& materials);

    /// World axis-aligned bounds.
    virtual Bounds bounds() const;
    /// True when the bounds meet the frustum of an enabled camera that renders this layer, and
    /// the renderer is enabled on an active object; or the value forced by SetVisibleOverride.
    bool isVisible() const;
    /// Tests may force the answer; ClearVisibleOverride returns to the frustum test.
    void SetVisibleOverride(bool visible) { visibleOverride_ = visible; }
    void ClearVisibleOverride() { visibleOverride_.reset(); }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    Renderer() = default;
    /// Local-space bounds of what is drawn; the base draws nothing (a point at the origin).
    virtual Bounds localBounds() const { return Bounds(); }

private:
    Material* InstanceAt(size_t slot);

    // Run-time state
    std::vector<std::unique_ptr<Material>> instances_;
    std::optional<bool> visibleOverride_;
};

/// Transforms a local box by a matrix into the world box that holds it.
Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& local);

}  // namespace engine
