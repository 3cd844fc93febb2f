#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneManager.h"
#include "tests/engine/data/DataFixture.h"

namespace engine::datatest {
namespace {

class BadInputTest : public DataFixture {};

struct BadObject {
    const char* name;
    // The first object of the scene; a good object follows it.
    const char* object;
    // "<file>: <JSON path>: " must start the one log line, and `fragment` be in it.
    const char* where;
    const char* fragment;
};

#define PROBE(fields) \
    R"({"name": "Bad", "components": [{"type": "Probe", "fields": {"speed": 3, )" fields "}}]}"

TEST_F(BadInputTest, EachProblemLogsOneLineNamingThePlaceAndTheRestLoads) {
    const BadObject cases[] = {
        {"unknown type",
         R"({"name": "Bad", "components": [{"type": "Nope"}, {"type": "Probe", "fields": {"speed": 3}}]})",
         "/objects/0/components/0/type", "unknown component type 'Nope'"},
        {"unknown field", PROBE(R"("spede": 4)"), "/objects/0/components/0/fields/spede",
         "unknown field 'spede'"},
        {"wrong value type", PROBE(R"("count": "three")"), "/objects/0/components/0/fields/count",
         "expected a whole number"},
        {"fraction for an int", PROBE(R"("count": 1.5)"), "/objects/0/components/0/fields/count",
         "expected a whole number"},
        {"enum out of range", PROBE(R"("mode": 3)"), "/objects/0/components/0/fields/mode",
         "3 is not a value"},
        {"float out of range", PROBE(R"("speed": 1e300)"), "/objects/0/components/0/fields/speed",
         "out of range"},
        {"short vector", PROBE(R"("offset": [1, 2])"), "/objects/0/components/0/fields/offset",
         "a list of 3 numbers"},
        {"zero quaternion", PROBE(R"("turn": [0, 0, 0, 0])"), "/objects/0/components/0/fields/turn",
         "length 0"},
        {"unknown mask layer", PROBE(R"("mask": ["UI", "Nope"])"), "/objects/0/components/0/fields/mask/1",
         "unknown layer"},
        {"list expected", PROBE(R"("weights": 5)"), "/objects/0/components/0/fields/weights",
         "expected a list"},
        {"bad list element", PROBE(R"("weights": [1, "x", 3])"), "/objects/0/components/0/fields/weights/1",
         "expected a number"},
        {"record expected", PROBE(R"("attacks": [5])"), "/objects/0/components/0/fields/attacks/0",
         "expected an object of fields"},
        {"unresolved reference", PROBE(R"("other": "Ghost/Arm")"), "/objects/0/components/0/fields/other",
         "'Ghost/Arm' was not found"},
        {"reference of the wrong type", PROBE(R"("marker": "Good")"), "/objects/0/components/0/fields/marker",
         "has no component"},
        {"bad index", PROBE(R"("marker": "Good#Probe:x")"), "/objects/0/components/0/fields/marker",
         "has no component"},
        {"unknown layer",
         R"({"name": "Bad", "layer": "Nope", "components": [{"type": "Probe", "fields": {"speed": 3}}]})",
         "/objects/0/layer", "unknown layer 'Nope'"},
        {"layer out of range",
         R"({"name": "Bad", "layer": 32, "components": [{"type": "Probe", "fields": {"speed": 3}}]})",
         "/objects/0/layer", "outside 0..31"},
        {"unknown tag",
         R"({"name": "Bad", "tag": "Boss", "components": [{"type": "Probe", "fields": {"speed": 3}}]})",
         "/objects/0/tag", "tag 'Boss' is not defined"},
        {"unknown object key",
         R"({"name": "Bad", "colour": 1, "components": [{"type": "Probe", "fields": {"speed": 3}}]})",
         "/objects/0/colour", "unknown object key"},
        {"unknown template", R"({"template": "Nope"})", "/objects/0/template", "unknown template 'Nope'"},
        {"not an object", R"(5)", "/objects/0", "expected an object"},
        {"transform as a component",
         R"({"name": "Bad", "components": [{"type": "Transform"}, {"type": "Probe", "fields": {"speed": 3}}]})",
         "/objects/0/components/0", "the transform is written"},
    };
    for (const BadObject& bad : cases) {
        SCOPED_TRACE(bad.name);
        Write("scenes/Bad.json",
              std::string(R"({"objects": [)") + bad.object +
                  R"(, {"name": "Good", "components": [{"type": "Probe", "fields": {"speed": 2}}]}]})");
        LogCapture log;
        ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Bad"));
        ASSERT_EQ(log.entries().size(), 1u);
        const std::string& line = log.entries()[0].text;
        EXPECT_EQ(line.rfind(std::string("scenes/Bad.json: ") + bad.where + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(bad.fragment), std::string::npos) << line;

        GameObject* good = GameObject::Find("Good");
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(good->GetComponent<Probe>()->speed, 2.0f);
        if (GameObject* first = GameObject::Find("Bad")) {
            Probe* probe = first->GetComponent<Probe>();
            ASSERT_NE(probe, nullptr);
            EXPECT_EQ(probe->speed,
                      bad.where == std::string("/objects/0/components/0/fields/speed") ? 1.0f : 3.0f);
            EXPECT_EQ(probe->count, 0);
            EXPECT_EQ(probe->mode, Speed::Stop);
            EXPECT_EQ(probe->offset, Vector3());
        }
    }
}

TEST_F(BadInputTest, UnreadableSceneFileLeavesTheCurrentSceneAndNamesLineAndColumn) {
    Write("scenes/Good.json", R"({"objects": [{"name": "Good"}]})");
    Write("scenes/Broken.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}");
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Good"));
    LogCapture log;
    SceneManager::LoadScene("Broken");
    world->Step(0.02f);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("scenes/Broken.json: /: line 2, column 16"), std::string::npos)
        << log.entries()[0].text;
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Good");
    EXPECT_NE(GameObject::Find("Good"), nullptr);
}

TEST_F(BadInputTest, TemplateThatContainsItselfStopsAtTheNestingLimit) {
    Write("resources/Loop.template.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    Write("scenes/Loop.json", R"({"objects": [{"template": "Loop"}]})");
    LogCapture log;
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Loop"));
    EXPECT_EQ(log.CountContaining("nested deeper than"), 1);
    EXPECT_NE(GameObject::Find("Loop"), nullptr);
}

}  // namespace
}  // namespace engine::datatest
