/*
 * Covers what renderers report and store: visibility, world bounds, material instances, line
 * points and particle lifetimes. The fixture places one default camera at the origin looking along
 * +z, and a helper adds cubes that share a single mesh. Visibility and bounds are read straight
 * after a change, without stepping a frame, so they must reflect the current transform and flags.
 * The particle test is the one that advances time, and its counts follow from the frame lengths.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

class RendererTest : public testing::WorldFixture {
protected:
    void SetUp() override {
        // Two opposite corners are enough for a unit box around the origin. No triangles are set,
        // since these tests use the mesh for its bounds.
        cube->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
        GameObject* eye = GameObject::Create("Eye");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
    }
    // The filter points at the fixture's mesh without owning it, so a change to cube would reach
    // each object made here.
    MeshRenderer* MakeCube(const Vector3& position) {
        GameObject* object = GameObject::Create("Cube");
        object->transform()->SetPosition(position);
        object->AddComponent<MeshFilter>()->sharedMesh = cube.get();
        return object->AddComponent<MeshRenderer>();
    }

    // Member initialisers run before SetUp, which is why SetUp can already fill the mesh.
    std::unique_ptr<Mesh> cube = Mesh::Create("Cube");
    Camera* camera = nullptr;
};

TEST_F(RendererTest, VisibilityFollowsTheEnabledCamerasFrusta) {
    // The box reaches half a unit each way, so its nearest face decides. At z = 1001 it starts at
    // 1000.5, past the far plane at 1000, while at 1000.2 it starts at 999.7. At its back face, z
    // = 5.5, the view reaches 5.5 · 1.03 ≈ 5.65 sideways: a box starting at x = 6.5 is out, and
    // one ending at x = -5 is in. The view's top there is about 3.18, below the box's bottom at
    // 3.3.
    struct Case {
        const char* what;
        Vector3 position;
        // Rows that leave this out get false, because omitted members of an aggregate are
        // value-initialised.
        bool visible;
    } cases[] = {
        {.what = "in front", .position = {0.0f, 0.0f, 5.0f}, .visible = true},
        {.what = "behind the camera", .position = {0.0f, 0.0f, -5.0f}},
        {.what = "beyond the far plane", .position = {0.0f, 0.0f, 1001.0f}},
        {.what = "straddling the far plane", .position = {0.0f, 0.0f, 1000.2f}, .visible = true},
        {.what = "wide to the right (tan 30 · 16/9 ≈ 1.03 per metre)", .position = {7.0f, 0.0f, 5.0f}},
        {.what = "overlapping the left edge", .position = {-5.5f, 0.0f, 5.0f}, .visible = true},
        {.what = "above the top (tan 30 ≈ 0.577 per metre)", .position = {0.0f, 3.8f, 5.0f}},
        {.what = "inside the near plane", .position = {0.0f, 0.0f, 0.0f}, .visible = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MakeCube(c.position)->isVisible(), c.visible);
    }
}

TEST_F(RendererTest, CulledLayersDisabledCamerasAndRenderersAreNotVisible) {
    MeshRenderer* renderer = MakeCube({0.0f, 0.0f, 5.0f});
    renderer->gameObject()->SetLayer(5);
    // Clears bit 5 alone, so the camera draws every layer but the cube's. The value -1 below has
    // all bits set and lets it back in.
    camera->cullingMask = ~(1 << 5);
    EXPECT_FALSE(renderer->isVisible());
    camera->cullingMask = -1;
    EXPECT_TRUE(renderer->isVisible());
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->isVisible());
    renderer->SetEnabled(true);
    // The world's single camera is now off, so no frustum is left to be inside of.
    camera->SetEnabled(false);
    EXPECT_FALSE(renderer->isVisible());
    // The override answers in place of the camera test: the renderer counts as visible with no
    // enabled camera.
    renderer->SetVisibleOverride(true);
    EXPECT_TRUE(renderer->isVisible());
}

TEST_F(RendererTest, BoundsFollowTheTransform) {
    MeshRenderer* renderer = MakeCube({1.0f, 2.0f, 3.0f});
    renderer->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
    renderer->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const Bounds box = renderer->bounds();
    // The mesh is centred on its own origin, so scaling and turning leave the centre at the
    // object's position.
    EXPECT_NEAR(box.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(box.center.z, 3.0f, 1e-5f);
    // The doubled x axis now lies along world z.
    EXPECT_NEAR(box.size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(box.size().z, 2.0f, 1e-5f);
}

TEST_F(RendererTest, MaterialMakesOneInstancePerRendererAndSharedStaysTheAsset) {
    auto glass = Material::Create("Glass");
    glass->SetColor(Color::red);
    MeshRenderer* a = MakeCube(Vector3::zero);
    MeshRenderer* b = MakeCube(Vector3::zero);
    a->SetSharedMaterial(glass.get());
    b->SetSharedMaterial(glass.get());

    // The first call copies the shared material, stores the copy in the renderer's slot and
    // returns it. Reading material() therefore changes what sharedMaterial() gives from then on;
    // use sharedMaterial() to look without copying.
    Material* instance = a->material();
    EXPECT_NE(instance, glass.get());
    EXPECT_EQ(instance->name(), "Glass (Instance)");
    EXPECT_EQ(instance->color(), Color::red);
    EXPECT_EQ(a->material(), instance);
    EXPECT_EQ(a->sharedMaterial(), instance);  // the renderer now draws its instance
    instance->SetColor(Color::green);
    EXPECT_EQ(glass->color(), Color::red);
    EXPECT_EQ(b->sharedMaterial(), glass.get());
    // The second renderer makes its own copy from the untouched asset, so the green set above does
    // not reach it.
    EXPECT_NE(b->material(), instance);

    auto highlight = Material::Create("Highlight");
    // Setting the list replaces the earlier instance, so both slots hold assets again and
    // materials() has to copy each of them.
    a->SetMaterials({highlight.get(), glass.get()});
    EXPECT_EQ(a->sharedMaterials.size(), 2u);
    std::vector<Material*> list = a->materials();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->name(), "Highlight (Instance)");
    EXPECT_EQ(list[1]->name(), "Glass (Instance)");
    // The vectors compare pointers, so equality shows that a second call makes no further copies.
    EXPECT_EQ(a->materials(), list);
}

TEST_F(RendererTest, MaterialStoresNamedPropertiesWithoutAShader) {
    auto material = Material::Create();
    material->SetFloat("_WobbleX", 0.25f);
    material->SetColor("_EmissionColor", Color::blue);
    material->SetMainTextureScale({2.0f, 3.0f});
    EXPECT_FLOAT_EQ(material->GetFloat("_WobbleX"), 0.25f);
    // An unset float reads as 0. Reading it must not create the entry, which the last check of
    // this test confirms.
    EXPECT_FLOAT_EQ(material->GetFloat("_WobbleZ"), 0.0f);
    EXPECT_EQ(material->GetColor("_EmissionColor"), Color::blue);
    EXPECT_EQ(material->mainTextureScale(), Vector2(2.0f, 3.0f));
    EXPECT_EQ(material->mainTextureOffset(), Vector2::zero);
    // A texture that was never set has scale one and offset zero, which leaves the uvs as they
    // are.
    EXPECT_EQ(material->GetTextureScale("_DetailTex"), Vector2::one);
    EXPECT_TRUE(material->HasProperty("_MainTex"));
    EXPECT_FALSE(material->HasProperty("_WobbleZ"));
}

TEST_F(RendererTest, LinePointsAreCheckedAndBoundedInWorldSpace) {
    LogCapture log;
    auto* line = GameObject::Create("DrawLine")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    // A new line has two points, so index 2 is out of range: the write is logged and dropped. It
    // becomes valid once the count is raised to 3.
    line->SetPosition(2, Vector3::one);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    line->SetPositionCount(3);
    line->SetPosition(2, {4.0f, 0.0f, 0.0f});
    line->useWorldSpace = false;
    line->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    const Bounds box = line->bounds();
    // The default points (0, 0, 0) and (0, 0, 1) and the new (4, 0, 0) are local here, so the
    // object's height of 10 is added. Both y values are exactly 10, so the line's width adds
    // nothing to the box.
    EXPECT_EQ(box.min(), Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(box.max(), Vector3(4.0f, 10.0f, 1.0f));
}

TEST_F(RendererTest, ParticlesLiveTheirLifetimeAndOneCycleEnds) {
    auto* particles = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    // Stopped first, so that the five particles come from Emit alone. They age and stay counted
    // while isPlaying is false.
    particles->Stop();
    particles->Emit(5);
    EXPECT_EQ(particles->particleCount(), 5);
    EXPECT_FALSE(particles->isPlaying());
    StepFrames(4, 0.2f);  // 5 s lifetime: 0.8 s gone
    EXPECT_EQ(particles->particleCount(), 5);
    particles->Clear();
    EXPECT_TRUE(particles->isStopped());

    particles->main.loop = false;
    particles->main.duration = 1.0f;
    particles->main.startLifetime = 0.5f;
    particles->emission.rateOverTime = 10.0f;
    particles->Play();
    StepFrames(6, 0.1f);
    EXPECT_TRUE(particles->isEmitting());
    // After 0.6 s at 10 per second with a life of 0.5 s, about five are alive. The bound of 4
    // leaves room for a birth or death falling on a frame edge.
    EXPECT_GE(particles->particleCount(), 4);  // born in the last half second
    StepFrames(6, 0.1f);                       // 1.2 s: the cycle is over, its last particles still live
    EXPECT_FALSE(particles->isEmitting());
    // A cycle that has run out keeps the system playing until its last particle dies, unlike the
    // explicit Stop above.
    EXPECT_TRUE(particles->isPlaying());
    StepFrames(5, 0.1f);  // 1.7 s: the last birth (by 1.0 s) has died
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(particles->particleCount(), 0);
}

}  // namespace
}  // namespace engine
