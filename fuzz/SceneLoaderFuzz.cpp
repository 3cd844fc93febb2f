// Feeds arbitrary bytes to the scene loader as a scene file and as a template, then steps and
// copies what was built. The loader must log and carry on, never crash.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/DataTypes.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"

namespace {

// A plain record without a base class, there so that the list of records in Fuzzed has fields of
// its own to read, one of them a reference.
struct Entry {
    float weight = 0.0f;
    engine::Ref<engine::GameObject> target;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("weight", weight);
        v.Field("target", target);
    }
};

// The values leave a gap: 1 and 2 lie inside the range but name no enumerator, so input can hit
// that case.
enum class Kind { A = 0, B = 3 };
ENGINE_ENUM_VALUES(Kind, 0, 3)

class Fuzzed : public engine::Behaviour {
public:
    // Between them the fields cover numbers, text, vectors, an enum, references to an object and
    // to a component, a list of records, a list of lists and an event.
    int count = 0;
    float speed = 0.0f;
    std::string label;
    engine::Vector3 offset;
    engine::Quaternion turn;
    Kind kind = Kind::A;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Fuzzed> peer;
    std::vector<Entry> entries;
    std::vector<std::vector<int>> grid;
    engine::SceneEvent<float> onValue;

    void VisitFields(engine::FieldVisitor& v) override {
        Behaviour::VisitFields(v);
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("turn", turn);
        v.Field("kind", kind);
        v.Field("other", other);
        v.Field("peer", peer);
        v.Field("entries", entries);
        v.Field("grid", grid);
        v.Field("onValue", onValue);
    }
    // Registered by name in Setup, so a listener described in the input can reach it; Invoke(1.0f)
    // would then leave speed at 1.
    void Set(float value) { speed = value; }
};

std::filesystem::path Setup() {
    // The process id keeps fuzzers running side by side from overwriting each other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tovek-fuzz-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "resources");
    engine::ProjectPaths::SetRoot(root);
    engine::TypeRegistry::Global().Register<Fuzzed>("Fuzzed").Method("Set", &Fuzzed::Set);
    engine::RegisterDataTypes(engine::TypeRegistry::Global());
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static local, so the folders and the type registration are made on the first input and
    // reused by later ones.
    static const std::filesystem::path root = Setup();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Both streams are temporaries that close at the end of their statement, so the files are
    // complete before the loader opens them.
    std::ofstream(root / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc) << text;
    std::ofstream(root / "resources" / "Fuzz.template.json", std::ios::binary | std::ios::trunc) << text;
    // Templates loaded for an earlier input are dropped, so Load below has to read the file just
    // written.
    engine::Resources::UnloadAll();

    engine::World world;
    if (world.GetSystem<engine::SceneManager>().LoadNow("Fuzz")) {
        world.Step(0.02f);
        for (Fuzzed* fuzzed : world.FindObjectsOfType<Fuzzed>()) {
            fuzzed->onValue.Invoke(1.0f);
        }
        // An accepted scene may still hold no objects, and the first slot is checked for null
        // before it is copied.
        if (!world.objects().empty() && world.objects().front() != nullptr) {
            engine::Instantiate(world.objects().front());
        }
    }
    // Tried even when the same bytes failed as a scene, since the template takes another way in.
    if (engine::GameObject* root = engine::Resources::Load<engine::GameObject>("Fuzz")) {
        engine::Instantiate(root);
    }
    // Gives the copies made above a frame of their own before the world is destroyed.
    world.Step(0.02f);
    return 0;
}
