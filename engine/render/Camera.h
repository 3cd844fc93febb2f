#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
ENGINE_ENUM_VALUES(CameraClearFlags, 1, 2, 3, 4)

enum class StereoTargetEyeMask { None = 0, Left = 1, Right = 2, Both = 3 };
ENGINE_ENUM_VALUES(StereoTargetEyeMask, 0, 1, 2, 3)

/// A perspective view from its object's position and rotation (scale is ignored). Nothing is
/// rendered; the camera converts between world, viewport (0..1) and screen (pixel) points and
/// gives renderers their visibility. Points and sizes work on a disabled camera too.
class Camera final : public Behaviour {
public:
    static constexpr bool cDisallowMultiple = true;

    /// Vertical, degrees.
    float fieldOfView = 60.0f;
    /// Metres along forward.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    /// The layers this camera renders.
    LayerMask cullingMask{-1};
    /// Higher draws later.
    float depth = 0.0f;
    StereoTargetEyeMask stereoTargetEye = StereoTargetEyeMask::Both;
    /// When set, the pixel size is the texture's.
    Ref<RenderTexture> targetTexture;

    /// The first enabled camera on an active object tagged "MainCamera", in creation order, or null.
    static Camera* main();
    /// Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    /// The headless screen size (project settings), or the target texture's.
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height.
    float aspect() const;

    /// x, y in pixels from the lower left; z is the distance along forward.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    /// x, y in 0..1 from the lower left; z is the distance along forward.
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    /// The point at distance z along forward under the pixel (x, y).
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    /// From the near plane through the pixel; the centre pixel of an even screen gives exactly forward.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    /// Whether a world box meets the view frustum (conservative near the frustum's edges).
    bool IsInFrustum(const Bounds& worldBounds) const;

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Direction in camera space (z = 1) through a viewport point.
    Vector3 ViewDirection(float vx, float vy) const;
    float TanHalfFov() const;
};

}  // namespace engine
