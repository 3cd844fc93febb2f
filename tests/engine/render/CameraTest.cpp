/*
 * Checks the conversions between world, screen and viewport space, and which camera answers as the
 * main one. Cameras come from one fixture helper and are queried directly, mostly without stepping
 * a frame. The expected pixels rest on a default screen of 1920 by 1080, whose centre is (960,
 * 540), and on a default near distance of 0.3. Conversions are checked against hand-computed
 * values first and then against each other in a round trip.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

class CameraTest : public testing::WorldFixture {
protected:
    // The tag and pose are set before the Camera component is added. The tag is on by default, so
    // a test that needs a camera main() must pass over has to pass false.
    Camera* MakeCamera(const char* name, const Vector3& position = Vector3::zero,
                       const Quaternion& rotation = Quaternion::identity, bool mainTag = true) {
        GameObject* object = GameObject::Create(name);
        if (mainTag) {
            object->SetTag("MainCamera");
        }
        object->transform()->SetPositionAndRotation(position, rotation);
        return object->AddComponent<Camera>();
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, CentrePixelLooksExactlyForwardFromTheNearPlane) {
    Camera* camera = MakeCamera("Eye", {1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const Ray ray = camera->ScreenPointToRay({960.0f, 540.0f, 0.0f});
    ExpectNear(ray.direction, {1.0f, 0.0f, 0.0f}, 1e-6f);
    // A yaw of 90 degrees turns forward from +z to +x, and the ray starts on the near plane: 1 +
    // 0.3 = 1.3 in x, with y and z unchanged.
    ExpectNear(ray.origin, {1.3f, 2.0f, 3.0f}, 1e-6f);
}

TEST_F(CameraTest, ProjectsAHandComputedPoint) {
    // fov 90: tan 45 = 1; aspect 16:9. (1, 1, 2): ndc x = 1 / (2 · 16/9) = 0.28125, ndc y = 0.5.
    Camera* camera = MakeCamera("Eye");
    camera->fieldOfView = 90.0f;
    // Screen x = (0.28125 + 1) / 2 · 1920 = 1230 and y = (0.5 + 1) / 2 · 1080 = 810. The third
    // value is the distance along forward, not a normalised depth.
    ExpectNear(camera->WorldToScreenPoint({1.0f, 1.0f, 2.0f}), {1230.0f, 810.0f, 2.0f}, 1e-3f);
    ExpectNear(camera->WorldToViewportPoint({1.0f, 1.0f, 2.0f}), {0.640625f, 0.75f, 2.0f}, 1e-6f);
}

TEST_F(CameraTest, ScreenPointsAndRaysAreInverse) {
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 euler;
        float fov;
        Vector3 screen;  // pixel and distance along forward
    } cases[] = {
        {.what = "corner pixel, identity pose",
         .position = {0, 0, 0},
         .euler = {0, 0, 0},
         .fov = 60.0f,
         .screen = {0.0f, 0.0f, 5.0f}},
        {.what = "off-centre, turned and raised",
         .position = {3, 1.5f, -2},
         .euler = {20, 135, 0},
         .fov = 60.0f,
         .screen = {1500.0f, 200.0f, 12.5f}},
        {.what = "narrow caster",
         .position = {-1, 0, 4},
         .euler = {-10, -30, 5},
         .fov = 5.0f,
         .screen = {900.0f, 600.0f, 40.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new World, so the camera of the previous case cannot take part.
        world = std::make_unique<World>();
        Camera* camera = MakeCamera("Eye", c.position, Quaternion::Euler(c.euler));
        camera->fieldOfView = c.fov;
        const Vector3 point = camera->ScreenToWorldPoint(c.screen);
        ExpectNear(camera->WorldToScreenPoint(point), c.screen, 2e-3f);
        // The ray through the pixel passes that world point.
        const Ray ray = camera->ScreenPointToRay(c.screen);
        // The ray starts on the near plane rather than at the camera, so the offset is taken from
        // its origin. The case distances 5, 12.5 and 40 lie well beyond that plane, which keeps
        // the offset pointing forward.
        const Vector3 toPoint = point - ray.origin;
        ExpectNear(toPoint.normalized(), ray.direction, 1e-5f);
        // A second point, 3 units along the ray, must fall on the same pixel. Its z is not
        // compared, since it depends on the near distance and the ray's angle.
        const Vector3 alongRay = camera->WorldToScreenPoint(ray.GetPoint(3.0f));
        EXPECT_NEAR(alongRay.x, c.screen.x, 2e-3f);
        EXPECT_NEAR(alongRay.y, c.screen.y, 2e-3f);
    }
}

TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
    auto texture = RenderTexture::Create("Scope", 512, 256);
    Camera* camera = MakeCamera("Scope camera");
    camera->targetTexture = texture.get();
    EXPECT_EQ(camera->pixelWidth(), 512);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // Half of 512 by 256 is (256, 128), so the centre follows the texture and no longer the
    // screen.
    ExpectNear(camera->ScreenPointToRay({256.0f, 128.0f, 0.0f}).direction, Vector3::forward, 1e-6f);
    camera->SetEnabled(false);  // a disabled camera still converts
    EXPECT_EQ(camera->pixelHeight(), 256);
    ExpectNear(camera->ViewportPointToRay({0.5f, 0.5f, 0.0f}).direction, Vector3::forward, 1e-6f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Created before the tagged cameras, so it would be returned if main() went by creation order
    // alone.
    Camera* untagged = MakeCamera("Untagged", Vector3::zero, Quaternion::identity, false);
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);  // enabled again: creation order, not enable order
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    Destroy(second->gameObject());
    EXPECT_EQ(Camera::main(), second);  // pending destroy still answers this frame
    // The step carries out the pending destroy. What remains is First on an inactive object and a
    // camera without the tag, hence null.
    world->Step(0.02f);
    EXPECT_EQ(Camera::main(), nullptr);
    untagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), untagged);
}

}  // namespace
}  // namespace engine
