/*
 * Times loading a scene from disk, cloning an object hierarchy and parsing JSON text. The load
 * benchmark generates a project in a temporary directory, points ProjectPaths at it and loads the
 * scene by name into a fresh world on each pass. The clone benchmark builds its original in
 * memory, then copies and destroys it per pass. Both need Crate in the global TypeRegistry. The
 * two parse benchmarks share one text generator and differ in the reader they call.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/JsonText.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"

namespace {

// Carries a number, a vector, an object reference and a list, so that loading or cloning one
// exercises four different kinds of field. The names given to the visitor are the keys that
// WriteScene puts under "fields".
class Crate : public engine::Behaviour {
public:
    float mass = 1.0f;
    engine::Vector3 size{1, 1, 1};
    engine::Ref<engine::GameObject> neighbour;
    std::vector<float> weights;
    void VisitFields(engine::FieldVisitor& v) override {
        Behaviour::VisitFields(v);
        v.Field("mass", mass);
        v.Field("size", size);
        v.Field("neighbour", neighbour);
        v.Field("weights", weights);
    }
};

// A scene of `count` roots, each with a child, a component and a reference to the previous root.
std::filesystem::path WriteScene(int count) {
    // The process id keeps two runs at the same time in separate directories; otherwise one run's
    // clean-up would delete the other's scene.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tovek-data-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "resources");
    std::ofstream file(root / "scenes" / ("Crates" + std::to_string(count) + ".json"));
    file << R"({"objects": [)";
    for (int i = 0; i < count; ++i) {
        // Root 3 is named Crate3 and refers to Crate2. Root 0 has no predecessor, so it names
        // itself. The comma goes before every entry but the first, which keeps the array valid
        // JSON.
        file
            << (i > 0 ? "," : "") << R"({"name": "Crate)" << i << R"(", "position": [)" << i
            << R"(, 0, 0], "components": [{"type": "Crate", "fields": {"mass": 2, "weights": [1, 2, 3], "neighbour": "Crate)"
            << (i > 0 ? i - 1 : 0)
            << R"("}}], "children": [{"name": "Lid", "components": [{"type": "Crate"}]}]})";
    }
    file << "]}";
    engine::ProjectPaths::SetRoot(root);
    engine::TypeRegistry::Global().Register<Crate>("Crate");
    // The stream closes as the function returns, so the whole text is written out before the
    // caller loads it.
    return root;
}

void BM_SceneLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::filesystem::path root = WriteScene(count);
    const std::string name = "Crates" + std::to_string(count);
    size_t objects = 0;
    // The world is built and torn down inside the loop, so the reported time covers its whole life
    // as well as the load.
    for (auto _ : state) {
        engine::World world;
        world.GetSystem<engine::SceneManager>().LoadNow(name);
        objects = world.objects().size();
    }
    state.counters["objects"] = static_cast<double>(objects);
    // The root is global state, so it is cleared before the directory it points to is removed.
    engine::ProjectPaths::SetRoot({});
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SceneLoad)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_InstantiateHierarchy(benchmark::State& state) {
    const int children = static_cast<int>(state.range(0));
    engine::TypeRegistry::Global().Register<Crate>("Crate");
    engine::World world;
    engine::GameObject* original = world.CreateGameObject("Stack");
    original->AddComponent<Crate>();
    for (int i = 0; i < children; ++i) {
        engine::GameObject* child = world.CreateGameObject("Box");
        child->transform()->SetParent(original->transform(), false);
        // Each child refers back to the object being cloned, so the copied fields include
        // references to the hierarchy's own root.
        child->AddComponent<Crate>()->neighbour = original;
    }
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(original);
        benchmark::DoNotOptimize(copy);
        engine::DestroyImmediate(copy);
        // This zero-length step is part of the timed work, together with the copy and its
        // destruction.
        world.Step(0.0f);
    }
}
BENCHMARK(BM_InstantiateHierarchy)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

std::string ListOfObjects(int count) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i) {
        // One operand has to be a std::string, because two character pointers cannot be added.
        text +=
            (i > 0 ? "," : "") + std::string(R"({"name": "Crate", "position": [1, 2, 3], "static": true})");
    }
    return text + "]}";
}

// Reading a document of one long list of small objects, against the library's own reader as the
// baseline: the checks for nesting and for keys given twice add a share that does not grow with
// the list.
void BM_ParseText_ListOfObjects(benchmark::State& state) {
    const std::string text = ListOfObjects(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        nlohmann::json document;
        std::string error;
        benchmark::DoNotOptimize(engine::data::ParseText(text, document, error));
    }
}
void BM_ParseText_ListOfObjectsBaseline(benchmark::State& state) {
    const std::string text = ListOfObjects(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
}
BENCHMARK(BM_ParseText_ListOfObjectsBaseline)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseText_ListOfObjects)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
