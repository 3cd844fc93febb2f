/*
 * Feeds faulty scene and template files to SceneManager and checks what is logged, what still
 * loads and what stays untouched. Two outcomes are kept apart. A fault inside one object costs no
 * more than that object, gives a log line, and lets LoadNow return true. A file that cannot be
 * parsed, has the wrong top level or would make too many objects is refused whole: LoadNow returns
 * false and the current scene stays. The tests write their files through the fixture and capture
 * the log around the load, so the lines they count come from that load.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneManager.h"
#include "tests/engine/data/DataFixture.h"

namespace engine::datatest {
namespace {

class BadInputTest : public DataFixture {};

// One row of the table below: a faulty object and the log line it must give. The path in `where`
// counts from the scene root, and the faulty object is index 0 of "objects".
struct BadObject {
    const char* name;
    // The first object of the scene; a good object follows it.
    const char* object;
    // "<file>: <JSON path>: " must start the one log line, and `fragment` be in it.
    const char* where;
    const char* fragment;
};

// Adjacent string literals join, so `fields` must be a literal too; PROBE(R"("count": 1.5)") gives
// the fields {"speed": 3, "count": 1.5}. A raw string is one macro argument even with commas
// inside it. The good speed of 3 stands beside the bad field to show that it still loads.
#define PROBE(fields) \
    R"({"name": "Bad", "components": [{"type": "Probe", "fields": {"speed": 3, )" fields "}}]}"

TEST_F(BadInputTest, EachProblemLogsOneLineNamingThePlaceAndTheRestLoads) {
    // The path ends at the part at fault: for the weights [1, "x", 3] it is weights/1, and for an
    // unknown field it is the field's own key. The float row spells out its object because PROBE
    // already sets speed, and a second speed would be a repeated key. Its 1e300 fits a double but
    // not a float.
    const BadObject cases[] = {
        {.name = "unknown type",
         .object =
             R"({"name": "Bad", "components": [{"type": "Nope"}, {"type": "Probe", "fields": {"speed": 3}}]})",
         .where = "/objects/0/components/0/type",
         .fragment = "unknown component type 'Nope' (docs/components.md lists the types)"},
        {.name = "mistyped type",
         .object =
             R"({"name": "Bad", "components": [{"type": "Prboe"}, {"type": "Probe", "fields": {"speed": 3}}]})",
         .where = "/objects/0/components/0/type",
         .fragment = "unknown component type 'Prboe'; did you mean 'Probe'?"},
        {.name = "unknown field",
         .object = PROBE(R"("spede": 4)"),
         .where = "/objects/0/components/0/fields/spede",
         .fragment = "unknown field 'spede'; did you mean 'speed'?"},
        {.name = "unknown field in a record",
         .object = PROBE(R"("attacks": [{"colour": 1}])"),
         .where = "/objects/0/components/0/fields/attacks/0/colour",
         .fragment = "unknown field 'colour'; the fields are damage, label and target"},
        {.name = "wrong value type",
         .object = PROBE(R"("count": "three")"),
         .where = "/objects/0/components/0/fields/count",
         .fragment = "expected a whole number"},
        {.name = "fraction for an int",
         .object = PROBE(R"("count": 1.5)"),
         .where = "/objects/0/components/0/fields/count",
         .fragment = "expected a whole number"},
        {.name = "enum out of range",
         .object = PROBE(R"("mode": 3)"),
         .where = "/objects/0/components/0/fields/mode",
         .fragment = "3 is not a value of this setting (Stop 0, Slow 2 or Fast 5)"},
        {.name = "enum name in other letter case",
         .object = PROBE(R"("mode": "fast")"),
         .where = "/objects/0/components/0/fields/mode",
         .fragment =
             "'fast' is not a value of this setting; did you mean 'Fast'? It takes Stop 0, Slow 2 or Fast 5"},
        {.name = "unknown enum name",
         .object = PROBE(R"("mode": "Medium")"),
         .where = "/objects/0/components/0/fields/mode",
         .fragment = "'Medium' is not a value of this setting It takes"},
        {.name = "enum neither name nor number",
         .object = PROBE(R"("mode": true)"),
         .where = "/objects/0/components/0/fields/mode",
         .fragment = "expected a whole number, found a bool or a name (Stop 0, Slow 2 or Fast 5)"},
        {.name = "float out of range",
         .object = R"({"name": "Bad", "components": [{"type": "Probe", "fields": {"speed": 1e300}}]})",
         .where = "/objects/0/components/0/fields/speed",
         .fragment = "out of range"},
        {.name = "short vector",
         .object = PROBE(R"("offset": [1, 2])"),
         .where = "/objects/0/components/0/fields/offset",
         .fragment = "a list of 3 numbers"},
        {.name = "zero quaternion",
         .object = PROBE(R"("turn": [0, 0, 0, 0])"),
         .where = "/objects/0/components/0/fields/turn",
         .fragment = "length 0"},
        {.name = "unknown mask layer",
         .object = PROBE(R"("mask": ["UI", "Nope"])"),
         .where = "/objects/0/components/0/fields/mask/1",
         .fragment = "unknown layer"},
        {.name = "mistyped mask layer",
         .object = PROBE(R"("mask": ["Defualt"])"),
         .where = "/objects/0/components/0/fields/mask/0",
         .fragment = "unknown layer \"Defualt\"; left out of the mask; did you mean 'Default'?"},
        {.name = "list expected",
         .object = PROBE(R"("weights": 5)"),
         .where = "/objects/0/components/0/fields/weights",
         .fragment = "expected a list"},
        {.name = "bad list element",
         .object = PROBE(R"("weights": [1, "x", 3])"),
         .where = "/objects/0/components/0/fields/weights/1",
         .fragment = "expected a number"},
        {.name = "record expected",
         .object = PROBE(R"("attacks": [5])"),
         .where = "/objects/0/components/0/fields/attacks/0",
         .fragment = "expected an object of fields"},
        {.name = "unresolved reference",
         .object = PROBE(R"("other": "Ghost/Arm")"),
         .where = "/objects/0/components/0/fields/other",
         .fragment = "'Ghost/Arm' was not found"},
        {.name = "reference of the wrong type",
         .object = PROBE(R"("marker": "Good")"),
         .where = "/objects/0/components/0/fields/marker",
         .fragment = "has no component"},
        {.name = "bad index",
         .object = PROBE(R"("marker": "Good#Probe:x")"),
         .where = "/objects/0/components/0/fields/marker",
         .fragment = "has no component"},
        {.name = "unknown layer",
         .object =
             R"({"name": "Bad", "layer": "Nope", "components": [{"type": "Probe", "fields": {"speed": 3}}]})",
         .where = "/objects/0/layer",
         .fragment = "unknown layer 'Nope'"},
        {.name = "mistyped layer",
         .object =
             R"({"name": "Bad", "layer": "ui", "components": [{"type": "Probe", "fields": {"speed": 3}}]})",
         .where = "/objects/0/layer",
         .fragment = "unknown layer 'ui'; did you mean 'UI'?"},
        {.name = "layer out of range",
         .object =
             R"({"name": "Bad", "layer": 32, "components": [{"type": "Probe", "fields": {"speed": 3}}]})",
         .where = "/objects/0/layer",
         .fragment = "outside 0..31"},
        {.name = "unknown tag",
         .object =
             R"({"name": "Bad", "tag": "Boss", "components": [{"type": "Probe", "fields": {"speed": 3}}]})",
         .where = "/objects/0/tag",
         .fragment = "tag 'Boss' is not defined in the project settings; the tags are Untagged, "},
        {.name = "mistyped tag",
         .object =
             R"({"name": "Bad", "tag": "Playr", "components": [{"type": "Probe", "fields": {"speed": 3}}]})",
         .where = "/objects/0/tag",
         .fragment = "tag 'Playr' is not defined in the project settings; did you mean 'Player'?"},
        {.name = "unknown object key",
         .object =
             R"({"name": "Bad", "colour": 1, "components": [{"type": "Probe", "fields": {"speed": 3}}]})",
         .where = "/objects/0/colour",
         .fragment = "unknown object key"},
        {.name = "unknown template",
         .object = R"({"template": "Nope"})",
         .where = "/objects/0/template",
         .fragment = "unknown template 'Nope'"},
        {.name = "not an object", .object = R"(5)", .where = "/objects/0", .fragment = "expected an object"},
        {.name = "transform as a component",
         .object =
             R"({"name": "Bad", "components": [{"type": "Transform"}, {"type": "Probe", "fields": {"speed": 3}}]})",
         .where = "/objects/0/components/0",
         .fragment = "the transform is written"},
    };
    for (const BadObject& bad : cases) {
        SCOPED_TRACE(bad.name);
        // The same file is overwritten for each row. Good has a speed of 2, which is neither the
        // default 1 nor the bad object's 3, so a mix-up between the objects would show.
        Write("scenes/Bad.json",
              std::string(R"({"objects": [)") + bad.object +
                  R"(, {"name": "Good", "components": [{"type": "Probe", "fields": {"speed": 2}}]}]})");
        LogCapture log;
        ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Bad"));
        ASSERT_EQ(log.entries().size(), 1u);
        const std::string& line = log.entries()[0].text;
        // rfind with start position 0 can match at index 0 and nowhere else, so a result of 0
        // means that the line starts with this text.
        EXPECT_EQ(line.rfind(std::string("scenes/Bad.json: ") + bad.where + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(bad.fragment), std::string::npos) << line;

        GameObject* good = GameObject::Find("Good");
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(good->GetComponent<Probe>()->speed, 2.0f);
        // The rows for an unknown template and for a bare 5 make no object called Bad, so there is
        // nothing to check for them.
        if (GameObject* first = GameObject::Find("Bad")) {
            Probe* probe = first->GetComponent<Probe>();
            ASSERT_NE(probe, nullptr);
            // A rejected value leaves the field at its default. In the 1e300 row that is speed
            // itself, so 1 is expected; in the others the file's 3 has been read.
            EXPECT_EQ(probe->speed,
                      bad.where == std::string("/objects/0/components/0/fields/speed") ? 1.0f : 3.0f);
            // No faulty value is bent to fit: 1.5 is not cut to 1 for count, mode 3 does not
            // become a neighbouring value, and the short vector [1, 2] does not fill x and y.
            EXPECT_EQ(probe->count, 0);
            EXPECT_EQ(probe->mode, Speed::Stop);
            EXPECT_EQ(probe->offset, Vector3());
        }
    }
}

// A number stands for the enumerator's value, not its place in the list: 2 is Slow, although Fast
// is the one at index 2. Both spellings must load without a log line.
TEST_F(BadInputTest, AnEnumIsReadByItsNameAsByItsNumber) {
    Write("scenes/Named.json", R"({"objects": [
        {"name": "ByName", "components": [{"type": "Probe", "fields": {"mode": "Fast"}}]},
        {"name": "ByNumber", "components": [{"type": "Probe", "fields": {"mode": 2}}]}]})");
    LogCapture log;
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Named"));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(GameObject::Find("ByName")->GetComponent<Probe>()->mode, Speed::Fast);
    EXPECT_EQ(GameObject::Find("ByNumber")->GetComponent<Probe>()->mode, Speed::Slow);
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
    // The broken file has to be found out before the old scene is taken down, or there would be
    // nothing left to stay in.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Good");
    EXPECT_NE(GameObject::Find("Good"), nullptr);
}

// The outer Loop is made, and its child, which would start the same template again, is left out
// with a log line. Without that cut the expansion would have no end. The load itself succeeds,
// since only the repeating child is lost.
TEST_F(BadInputTest, TemplateThatContainsItselfIsCutWhereItRepeats) {
    Write("resources/Loop.template.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    Write("scenes/Loop.json", R"({"objects": [{"template": "Loop"}]})");
    LogCapture log;
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Loop"));
    EXPECT_EQ(log.CountContaining("template 'Loop' holds itself"), 1);
    GameObject* loop = GameObject::Find("Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->transform()->childCount(), 0);
}

// Builds text nested to a chosen depth: Nested("[", "]", 2, "1") gives [[1]]. Zero levels give
// just `inner`. The length is known beforehand and reserved in one go, which matters at 100000
// levels, where the text is about 1.6 MB.
std::string Nested(const std::string& open, const std::string& close, int levels, const std::string& inner) {
    std::string text;
    text.reserve((open.size() + close.size()) * levels + inner.size());
    for (int i = 0; i < levels; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < levels; ++i) {
        text += close;
    }
    return text;
}

TEST_F(BadInputTest, HostileSceneFilesAreRefusedWithTheirPlaceAndTheCurrentSceneStays) {
    const std::string probe = R"({"objects": [{"name": "Bad", "components": [{"type": "Probe", "fields": )";
    struct Case {
        const char* name;
        std::string text;
        const char* message;  // after "scenes/Bad.json: /: "
    };
    // The columns follow from the depth limit. In the first row the prefix is 13 characters and 2
    // levels, and each repeat adds 14 characters and 2 levels; 127 repeats reach level 256 at
    // column 1791, so the next bracket, at 1792, is one too deep. In the mask row 7 levels end at
    // column 82, and the 250th added bracket, at 332, is level 257. The number 1e400 starts at
    // column 41 and is past the largest double, about 1.8e308.
    const Case cases[] = {
        {.name = "deeply nested children",
         .text = R"({"objects": [)" + Nested(R"({"children": [)", "]}", 100000, "{}") + "]}",
         .message = "line 1, column 1792: lists and objects nested deeper than 256 levels"},
        {.name = "deep value in a layer-mask list",
         .text = probe + R"({"mask": [)" + Nested("[", "]", 300, "") + "]}}]}]}",
         .message = "line 1, column 332: lists and objects nested deeper than 256 levels"},
        {.name = "deep listener target",
         .text = probe + R"({"onPing": [{"method": "Ping", "target": )" + Nested(R"({"a": )", "}", 300, "1") +
                 "}]}}]}]}",
         .message = "lists and objects nested deeper than 256 levels"},
        {.name = "a key given twice",
         .text = "{\"objects\": [{\"name\": \"A\"}],\n \"objects\": []}",
         .message = "line 2, column 2: the key \"objects\" appears twice in one object"},
        {.name = "a number too large for a double",
         .text = R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
         .message = "line 1, column 41: a number too large to hold"},
        {.name = "null",
         .text = "null",
         .message = "a scene file holds an object with an \"objects\" list, not null"},
        {.name = "a list",
         .text = R"([{"name": "A"}])",
         .message = "a scene file holds an object with an \"objects\" list, not a list"},
    };
    Write("scenes/Good.json", R"({"objects": [{"name": "Good"}]})");
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Good"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("scenes/Bad.json", c.text);
        LogCapture log;
        EXPECT_FALSE(world->GetSystem<SceneManager>().LoadNow("Bad"));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].text.rfind("scenes/Bad.json: /", 0), 0u) << log.entries()[0].text;
        EXPECT_NE(log.entries()[0].text.find(c.message), std::string::npos) << log.entries()[0].text;
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Good");
        EXPECT_NE(GameObject::Find("Good"), nullptr);
        // The rows that name an A are refused as whole files, so the readable part of the text
        // makes no object either.
        EXPECT_EQ(GameObject::Find("A"), nullptr);
    }
}

// The files are tiny; only the expansion is huge, at 43,046,721 leaves. Adding level by level, 1 +
// 3 + 9 and so on stands at 88,573 after Fan10 and 265,720 after Fan11, so the limit of 200000 is
// passed well before the leaves.
TEST_F(BadInputTest, TemplatesThatMultiplyAreRefusedBeforeAnythingIsMade) {
    // Each of sixteen templates holds three of the next: 3^16 objects if built.
    for (int i = 0; i < 16; ++i) {
        const std::string next = R"({"template": "Fan)" + std::to_string(i + 1) + R"("})";
        Write("resources/Fan" + std::to_string(i) + ".template.json",
              R"({"name": "Fan", "children": [)" + next + "," + next + "," + next + "]}");
    }
    Write("resources/Fan16.template.json", R"({"name": "Leaf"})");
    Write("scenes/Fan.json", R"({"objects": [{"template": "Fan0"}]})");
    const size_t before = world->objects().size();
    LogCapture log;
    EXPECT_FALSE(world->GetSystem<SceneManager>().LoadNow("Fan"));
    EXPECT_EQ(log.CountContaining("scenes/Fan.json: /: it would make more than 200000 objects"), 1);
    // An equal count means that the refused scene left no objects behind, half-built ones
    // included.
    EXPECT_EQ(world->objects().size(), before);

    // A reference to such a template makes nothing either.
    Write("scenes/Ref.json", R"({"objects": [{"name": "R", "components": [{"type": "Probe",
                                  "fields": {"other": "Fan0"}}]}]})");
    // Drops the first load's line, which holds the same text and would make the count 2.
    log.Clear();
    // Here the limit costs the one reference and not the scene: the load succeeds and `other`
    // stays empty.
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Ref"));
    EXPECT_EQ(log.CountContaining("it would make more than 200000 objects"), 1);
    EXPECT_FALSE(GameObject::Find("R")->GetComponent<Probe>()->other);
}

// Each file nests about 100 levels of brackets and so passes the parser's limit of 256. The depth
// appears only when the templates are joined: 3 * 50 objects and an innermost {} make 151 levels.
TEST_F(BadInputTest, ObjectsNestedTooDeepThroughTemplatesAreSkipped) {
    // Three templates of 50 nested objects, each holding the next at its deepest point.
    for (int i = 0; i < 3; ++i) {
        const std::string inner = i < 2 ? R"({"template": "Deep)" + std::to_string(i + 1) + R"("})" : "{}";
        Write("resources/Deep" + std::to_string(i) + ".template.json",
              Nested(R"({"name": "D", "children": [)", "]}", 50, inner));
    }
    Write("scenes/Deep.json", R"({"objects": [{"template": "Deep0"}, {"name": "After"}]})");
    LogCapture log;
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Deep"));
    EXPECT_EQ(log.CountContaining("objects nested deeper than 128 levels; skipped"), 1);
    EXPECT_NE(GameObject::Find("After"), nullptr);
    int depth = 0;
    // Counts steps from parent to child, not objects: 128 steps link 129 objects. The first 100
    // come from Deep0 and Deep1, so the chain ends with the 29th object of Deep2.
    for (Transform* t = GameObject::Find("D")->transform(); t->childCount() > 0; t = t->GetChild(0)) {
        ++depth;
    }
    EXPECT_EQ(depth, 128);
}

}  // namespace
}  // namespace engine::datatest
