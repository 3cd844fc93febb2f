/*
 * Times two jobs that grow with the number of objects: asking each renderer whether it is visible,
 * and merging many placed copies of one mesh into another. Meshes, objects and instance lists are
 * built before the timed loop. Both report items processed, so the rates for small and large runs
 * can be compared directly.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Frustum tests of every renderer against two cameras, as a visibility check over a scene would do.
void BM_RendererIsVisible(benchmark::State& state) {
    World world;
    auto cube = Mesh::Create("Cube");
    // Two opposite corners are enough to span a unit cube. No triangles are set, as only
    // visibility is asked for.
    cube->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
    for (int i = 0; i < 2; ++i) {
        GameObject* eye = GameObject::Create("Eye");
        eye->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f * static_cast<float>(i), 0.0f));
        eye->AddComponent<Camera>();
    }
    std::vector<MeshRenderer*> renderers;
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject* object = GameObject::Create("Cube");
        // The moduli share no factor, so a position recurs only after 37 * 11 * 23 = 9361 objects.
        // The cubes fill a block around the cameras, which leaves some outside either view.
        object->transform()->SetPosition({static_cast<float>(i % 37) - 18.0f,
                                          static_cast<float>(i % 11) - 5.0f,
                                          static_cast<float>(i % 23) - 11.0f});
        object->AddComponent<MeshFilter>()->sharedMesh = cube.get();
        renderers.push_back(object->AddComponent<MeshRenderer>());
    }
    int visible = 0;
    for (auto _ : state) {
        // Starts again on each pass, so the counter reports one pass and not a running sum.
        visible = 0;
        for (const MeshRenderer* renderer : renderers) {
            visible += renderer->isVisible() ? 1 : 0;
        }
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RendererIsVisible)->Arg(100)->Arg(10000);

void BM_CombineMeshes(benchmark::State& state) {
    auto quad = Mesh::Create("Quad");
    quad->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    quad->SetNormals({Vector3::back, Vector3::back, Vector3::back, Vector3::back});
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    std::vector<CombineInstance> parts;
    for (int64_t i = 0; i < state.range(0); ++i) {
        // Each unit-wide quad is moved along x by its index, so neighbours meet edge to edge.
        parts.push_back({quad.get(), 0, Matrix4x4::Translate({static_cast<float>(i), 0.0f, 0.0f})});
    }
    auto combined = Mesh::Create("Batch");
    // The largest run merges 10000 quads into 40000 vertices. Wide indices leave room beyond the
    // 65536 vertices that 16-bit ones can address.
    combined->SetIndexFormat(IndexFormat::UInt32);
    for (auto _ : state) {
        // The same target mesh is refilled on every pass, so creating it is not part of the time.
        combined->CombineMeshes(parts);
        benchmark::DoNotOptimize(combined->vertexCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CombineMeshes)->Arg(100)->Arg(10000);

}  // namespace
}  // namespace engine
