/*
 * Gives the data tests a project of their own on disk and a set of types to load from it. The
 * fixture's constructor registers the types, points ProjectPaths at a fresh temporary folder and
 * clears the resource cache and the call log. A test then writes scenes and resources, the loader
 * fills the types through VisitFields, and Probe's lifecycle methods and listeners leave entries
 * in the one recorder that Calls returns. Tests read that recorder and the fields to see what
 * happened.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Fields.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataTypes.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/Resources.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/WorldFixture.h"

namespace engine::datatest {

// One recorder for the whole process, shared by the files that include this header. It outlives a
// test, so the fixture clears it at the start of each.
inline testing::CallRecorder& Calls() {
    static testing::CallRecorder recorder;
    return recorder;
}

// The gaps keep a value from passing for an index: 2 is Slow, while index 2 is Fast. The list
// after the enum repeats the numbers and has to change with them.
enum class Speed { Stop = 0, Slow = 2, Fast = 5 };
ENGINE_ENUM_VALUES(Speed, 0, 2, 5)

/// A nested record, as lists of attack settings are.
struct Attack {
    float damage = 1.0f;
    std::string label;
    Ref<GameObject> target;

    void VisitFields(FieldVisitor& v) {
        v.Field("damage", damage);
        v.Field("label", label);
        v.Field("target", target);
    }
};

/// A second type, for component selection by "#Type" and for type mismatches.
class Marker : public Behaviour {
public:
    int id = 0;
    void VisitFields(FieldVisitor& v) override {
        Behaviour::VisitFields(v);
        v.Field("id", id);
    }
};

/// A behaviour with one field of every kind the loader reads, and methods callable by name.
class Probe : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 1.0f;
    std::string label = "unset";
    Vector2 axis;
    Vector3 offset;
    Quaternion turn;
    Color tint = Color::white;
    LayerMask mask;
    AnimationCurve width;
    Speed mode = Speed::Stop;
    Ref<GameObject> other;
    Ref<Probe> peer;
    Ref<Transform> anchor;
    Ref<Marker> marker;
    std::vector<float> weights;
    std::vector<Attack> attacks;
    std::vector<Ref<GameObject>> targets;
    SceneEvent<> onPing;
    SceneEvent<float> onValue;
    SceneEvent<Vector2> onAxis;
    SceneEvent<float, float> onPair;
    SceneEvent<Probe*> onProbe;

    void VisitFields(FieldVisitor& v) override {
        // Without this call the fields of Behaviour itself would be left out of the visit.
        Behaviour::VisitFields(v);
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("axis", axis);
        v.Field("offset", offset);
        v.Field("turn", turn);
        v.Field("tint", tint);
        v.Field("mask", mask);
        v.Field("width", width);
        v.Field("mode", mode);
        v.Field("other", other);
        v.Field("peer", peer);
        v.Field("anchor", anchor);
        v.Field("marker", marker);
        v.Field("weights", weights);
        v.Field("attacks", attacks);
        v.Field("targets", targets);
        v.Field("onPing", onPing);
        v.Field("onValue", onValue);
        v.Field("onAxis", onAxis);
        v.Field("onPair", onPair);
        v.Field("onProbe", onProbe);
    }

    void Awake() override {
        peerLiveInAwake = static_cast<bool>(peer);
        Calls().Add(name() + ".Awake");
    }
    void OnEnable() override { Calls().Add(name() + ".OnEnable"); }
    void Start() override { Calls().Add(name() + ".Start"); }

    void Ping() { Calls().Add(name() + ".Ping"); }
    // The entry names the parameter type because the overloads share a method name; SetValue(1.5f)
    // on an object called Gun adds "Gun.SetValue(float 1.500000)".
    void SetValue(float value) { Calls().Add(name() + ".SetValue(float " + std::to_string(value) + ")"); }
    void SetValue(Vector2 value) {
        Calls().Add(name() + ".SetValue(Vector2 " + std::to_string(value.x) + "," + std::to_string(value.y) +
                    ")");
    }
    void SetCount(int value) { count = value; }
    void SetLabel(std::string value) { label = std::move(value); }
    void Receive(Probe* probe) { Calls().Add(name() + ".Receive(" + (probe ? probe->name() : "null") + ")"); }

    // Run-time state
    bool peerLiveInAwake = false;
    // VisitFields leaves this out, so a copy starts at 0 even when the original has counted up.
    int runtimeCounter = 0;
};

inline void RegisterTestTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    // The casts below pick one overload each, as &Probe::SetValue alone is ambiguous. This runs
    // for each test on the one global registry, so the same names are registered again within a
    // process.
    registry.Register<Probe>("Probe")
        .Method("Ping", &Probe::Ping)
        .Method("SetValue", static_cast<void (Probe::*)(float)>(&Probe::SetValue))
        .Method("SetValue", static_cast<void (Probe::*)(Vector2)>(&Probe::SetValue))
        .Method("SetCount", &Probe::SetCount)
        .Method("SetLabel", &Probe::SetLabel)
        .Method("Receive", &Probe::Receive);
    registry.Register<Marker>("Marker");
    RegisterDataTypes(registry);
}

/// A project root in a temporary folder: tests write the scenes and resources they need.
class DataFixture : public testing::WorldFixture {
protected:
    DataFixture() {
        RegisterTestTypes();
        // The test name and process id keep runs side by side out of each other's folders;
        // whatever an earlier run left under the same name is removed first.
        root_ =
            std::filesystem::temp_directory_path() /
            ("tovek-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "resources");
        ProjectPaths::SetRoot(root_);
        Resources::UnloadAll();
        Calls().Clear();
    }
    ~DataFixture() override {
        // The base class would destroy the world only after this body, so it is reset here, while
        // the resources and the folder still exist.
        world.reset();
        Resources::UnloadAll();
        ProjectPaths::SetRoot({});
        std::filesystem::remove_all(root_);
    }

    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the cache is dropped and the next load reads the new file.
        std::ofstream(file, std::ios::binary) << text;
        Resources::UnloadAll();
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace engine::datatest
