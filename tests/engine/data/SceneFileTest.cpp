/*
 * Checks how scene and template JSON becomes live objects: field values, references, wake-up
 * order, overrides of template instances and references to templates themselves. Each test writes
 * its files into the fixture's data folder, loads a scene through the world's SceneManager and
 * inspects the objects it finds. Most also capture the log, since a problem in the data is
 * reported there while the load still succeeds. The order of creation is checked through the call
 * record that the probes fill.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "tests/engine/data/DataFixture.h"

namespace engine::datatest {
namespace {

// Sine and cosine of 45 degrees, half of the 90 degree turn, as they appear in a unit quaternion.
constexpr float cHalfSqrt2 = 0.70710678f;

// Two hierarchies; references point inside each and across them, and at a root listed later.
constexpr const char* cRoundTrip = R"({
  "objects": [
    {
      "name": "Rig", "tag": "Player", "layer": "UI", "static": true,
      "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [
        {"type": "Probe", "fields": {
          "flag": true, "count": -7, "speed": 2.5, "label": "rig",
          "axis": [0.5, -1], "offset": [1, 0, -1], "turn": [0, 0, 0.70710678, 0.70710678],
          "tint": [0.25, 0.5, 0.75], "mask": ["Default", "UI"],
          "width": [{"time": 0, "value": 1}, {"time": 1, "value": 0, "inTangent": -1, "outTangent": -1}],
          "mode": 5,
          "other": "World/Crate", "peer": "Rig/Hand#Probe", "anchor": "Rig/Hand",
          "weights": [0.1, 0.2, 0.3],
          "attacks": [{"damage": 4, "label": "jab", "target": "World"}, {"label": "kick"}],
          "targets": ["World", "Rig/Hand", "World/Crate"]
        }}
      ],
      "children": [
        {"name": "Hand", "position": [0, 0, 1], "active": true,
         "components": [
           {"type": "Marker", "fields": {"id": 1}},
           {"type": "Marker", "enabled": false, "fields": {"id": 2}},
           {"type": "Probe", "fields": {"label": "hand", "peer": "Rig#Probe", "marker": "Rig/Hand#Marker:1"}}
         ]}
      ]
    },
    {"name": "World", "active": false, "children": [{"name": "Crate", "rotation": [0, 0, 0, 2]}]}
  ]
})";

class SceneFileTest : public DataFixture {};

TEST_F(SceneFileTest, RoundTripSetsEveryFieldKindAndResolvesReferences) {
    Write("scenes/RoundTrip.json", cRoundTrip);
    LogCapture log;
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("RoundTrip"));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_EQ(log.entries().size(), 0u) << log.entries().front().text;

    GameObject* rig = GameObject::Find("Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->tag(), "Player");
    EXPECT_EQ(rig->layer(), 5);
    EXPECT_TRUE(rig->isStatic);
    EXPECT_EQ(rig->transform()->localPosition(), Vector3(1, 2, 3));
    // Three numbers are read as angles in degrees, so [0, 90, 0] is a quarter turn about y: y =
    // sin 45 and w = cos 45, both about 0.7071. Four numbers, as in "turn", are taken as the
    // quaternion x, y, z, w.
    EXPECT_NEAR(rig->transform()->localRotation().y, cHalfSqrt2, 1e-6f);
    EXPECT_NEAR(rig->transform()->localRotation().w, cHalfSqrt2, 1e-6f);
    EXPECT_EQ(rig->transform()->localScale(), Vector3(2, 2, 2));

    auto* probe = rig->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -7);
    EXPECT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->label, "rig");
    EXPECT_EQ(probe->axis, Vector2(0.5f, -1));
    EXPECT_EQ(probe->offset, Vector3(1, 0, -1));
    EXPECT_NEAR(probe->turn.z, cHalfSqrt2, 1e-6f);
    // The file gives three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(probe->tint, Color(0.25f, 0.5f, 0.75f, 1));
    // The names stand for layers 0 and 5, so the mask is 1 + 32 = 33.
    EXPECT_EQ(probe->mask.value, (1 << 0) | (1 << 5));
    ASSERT_EQ(probe->width.keys.size(), 2u);
    EXPECT_EQ(probe->width.keys[1].inTangent, -1.0f);
    // Hermite at the middle: 0.5 * 1 + 0.125 * 0 + 0.5 * 0 - 0.125 * (-1) = 0.625.
    EXPECT_FLOAT_EQ(probe->width.Evaluate(0.5f), 0.625f);
    // The file holds the plain number 5, which has to arrive as this enumerator.
    EXPECT_EQ(probe->mode, Speed::Fast);
    EXPECT_EQ(probe->weights, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    ASSERT_EQ(probe->attacks.size(), 2u);
    EXPECT_EQ(probe->attacks[0].damage, 4.0f);
    EXPECT_EQ(probe->attacks[1].damage, 1.0f);  // absent: the member default
    EXPECT_EQ(probe->attacks[1].label, "kick");

    // References into an inactive hierarchy, into the own hierarchy and across both.
    GameObject* hand = rig->transform()->Find("Hand")->gameObject();
    ASSERT_TRUE(probe->other);
    EXPECT_EQ(probe->other->name(), "Crate");
    EXPECT_EQ(probe->peer.Get(), hand->GetComponent<Probe>());
    EXPECT_EQ(probe->anchor.Get(), hand->transform());
    ASSERT_TRUE(probe->attacks[0].target);
    EXPECT_EQ(probe->attacks[0].target->name(), "World");
    ASSERT_EQ(probe->targets.size(), 3u);
    EXPECT_EQ(probe->targets[1].Get(), hand);
    // World is written inactive, which does not keep it from being the target of a reference.
    EXPECT_FALSE(probe->targets[0]->activeSelf());

    // "#Marker:1" is the second Marker, written disabled.
    auto* handProbe = hand->GetComponent<Probe>();
    EXPECT_EQ(handProbe->peer.Get(), probe);
    std::vector<Marker*> markers = hand->GetComponents<Marker>();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(handProbe->marker.Get(), markers[1]);
    EXPECT_TRUE(markers[0]->enabled());
    EXPECT_FALSE(markers[1]->enabled());
    EXPECT_EQ(markers[1]->id, 2);

    // Child pose is local; the crate's quaternion was normalised.
    EXPECT_EQ(hand->transform()->localPosition(), Vector3(0, 0, 1));
    // [0, 0, 0, 2] has length 2, and dividing by that gives w = 1.
    EXPECT_NEAR(probe->other->transform()->localRotation().w, 1.0f, 1e-6f);
}

TEST_F(SceneFileTest, AwakeSeesResolvedReferencesAndStartWaitsForTheNextFrame) {
    // A and B refer to each other. Whichever wakes first can find its peer live only if all
    // objects exist and all references are set before the first Awake.
    Write("scenes/Order.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "fields": {"peer": "B#Probe"}}],
         "children": [{"name": "A1", "components": [{"type": "Probe"}]}]},
        {"name": "B", "components": [{"type": "Probe", "fields": {"peer": "A#Probe"}}]}
    ]})");
    std::vector<std::string> atLoaded;
    // The handler runs inside LoadNow, so the copy it takes shows what had happened up to that
    // moment. The order list compared with it below contains no Start call.
    auto token = SceneManager::sceneLoaded.Subscribe(nullptr, [&](const Scene& scene, LoadSceneMode mode) {
        atLoaded = Calls().calls;
        EXPECT_EQ(scene.name, "Order");
        EXPECT_EQ(mode, LoadSceneMode::Single);
    });
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Order"));
    // The event is static and the handler refers to local variables, so it must be removed before
    // the test returns.
    SceneManager::sceneLoaded.Unsubscribe(token);

    // File order, depth first; every reference already resolved in Awake.
    const std::vector<std::string> created = {"A.Awake",     "A.OnEnable", "A1.Awake",
                                              "A1.OnEnable", "B.Awake",    "B.OnEnable"};
    EXPECT_EQ(atLoaded, created);
    EXPECT_TRUE(GameObject::Find("A")->GetComponent<Probe>()->peerLiveInAwake);
    EXPECT_TRUE(GameObject::Find("B")->GetComponent<Probe>()->peerLiveInAwake);
    world->Step(0.02f);
    // One Start for each of the three probes, counted after a step because none had run when the
    // scene was reported as loaded.
    EXPECT_EQ(Calls().Count("A.Start") + Calls().Count("A1.Start") + Calls().Count("B.Start"), 3);
}

TEST_F(SceneFileTest, TemplateInstanceTakesOverridesAndKeepsInternalReferences) {
    Write("resources/Props/Lamp.template.json", R"({
        "name": "Lamp", "components": [{"type": "Probe", "fields": {"label": "lamp", "peer": "Lamp/Bulb#Probe"}}],
        "children": [{"name": "Bulb", "components": [{"type": "Probe", "fields": {"speed": 3}}]}]
    })");
    // Override targets are relative to the instance: "#Probe" is a component on its root and
    // "Bulb#Probe" one on its child. The value "Desk" is looked up in the scene instead, because
    // the template holds no such object.
    Write("scenes/Room.json", R"({"objects": [
        {"name": "Desk"},
        {"template": "Lamp", "name": "Reading Lamp", "position": [0, 1, 0],
         "overrides": [
           {"target": "#Probe", "fields": {"label": "reading", "other": "Desk"}},
           {"target": "Bulb#Probe", "enabled": false, "fields": {"speed": 9}}
         ]},
        {"template": "Lamp"}
    ]})");
    LogCapture log;
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Room"));
    EXPECT_EQ(log.entries().size(), 0u) << log.entries().front().text;

    GameObject* reading = GameObject::Find("Reading Lamp");
    ASSERT_NE(reading, nullptr);
    auto* probe = reading->GetComponent<Probe>();
    EXPECT_EQ(probe->label, "reading");
    EXPECT_EQ(probe->other.Get(), GameObject::Find("Desk"));
    EXPECT_EQ(reading->transform()->localPosition(), Vector3(0, 1, 0));
    // The template's own path "Lamp/Bulb" still names this instance's bulb after the rename.
    auto* bulb = reading->transform()->Find("Bulb")->gameObject()->GetComponent<Probe>();
    EXPECT_EQ(probe->peer.Get(), bulb);
    // The override replaces the 3 from the template for this instance, and "enabled" can be
    // changed by the same entry.
    EXPECT_EQ(bulb->speed, 9.0f);
    EXPECT_FALSE(bulb->enabled());

    GameObject* plain = GameObject::Find("Lamp");
    ASSERT_NE(plain, nullptr);
    auto* plainProbe = plain->GetComponent<Probe>();
    // The second instance has no overrides, so its values show that those of the first were not
    // written back into the template.
    EXPECT_EQ(plainProbe->label, "lamp");
    // Each instance must point at its own bulb although both carry the same path from the
    // template.
    EXPECT_EQ(plainProbe->peer.Get(), plain->transform()->Find("Bulb")->gameObject()->GetComponent<Probe>());
    EXPECT_EQ(plainProbe->peer->speed, 3.0f);
}

// A rig template whose hands a scene fits out: an override of an object adds to it, and the
// scene's references reach what it added.
TEST_F(SceneFileTest, AnOverrideOfAnObjectInsideTheInstanceAddsComponentsAndChildren) {
    Write("resources/Rig.template.json", R"({
        "name": "Rig", "children": [{"name": "Hand", "components": [{"type": "Probe", "fields": {"speed": 3}}]}]
    })");
    // The first two overrides belong together: the first refers to Glove, which only the second
    // adds. The last two are wrong on purpose, one for giving fields to an object and one for
    // naming an object that does not exist.
    Write("scenes/Fitted.json", R"({"objects": [
        {"template": "Rig",
         "overrides": [
           {"target": "Hand#Probe", "fields": {"other": "Rig/Hand/Glove"}},
           {"target": "Hand", "components": [{"type": "Marker", "fields": {"id": 7}}],
            "children": [{"name": "Glove", "components": [{"type": "Probe", "fields": {"label": "glove"}}]}]},
           {"target": "Hand", "fields": {"speed": 1}},
           {"target": "Foot", "children": []}
         ]}
    ]})");
    LogCapture log;
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Fitted"));
    // Only the overrides with index 2 and 3, counted from zero, are reported. The early reference
    // to Glove logs nothing, so references must be resolved after the additions are made. ASSERT
    // stops the test here because the entries are indexed next.
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_NE(
        log.entries()[0].text.find("/overrides/2/fields: an override of an object adds \"components\" and "
                                   "\"children\"; 'fields' is for a component (write \"Hand#Type\")"),
        std::string::npos)
        << log.entries()[0].text;
    EXPECT_NE(log.entries()[1].text.find("/overrides/3/target: 'Foot' names no component nor object"),
              std::string::npos)
        << log.entries()[1].text;

    GameObject* hand = GameObject::Find("Rig")->transform()->Find("Hand")->gameObject();
    ASSERT_NE(hand->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(hand->GetComponent<Marker>()->id, 7);
    Transform* glove = hand->transform()->Find("Glove");
    ASSERT_NE(glove, nullptr);
    EXPECT_EQ(glove->gameObject()->GetComponent<Probe>()->label, "glove");
    EXPECT_EQ(hand->GetComponent<Probe>()->other.Get(), glove->gameObject());
    // The rejected override asked for 1, so the 3 from the template must still be there.
    EXPECT_EQ(hand->GetComponent<Probe>()->speed, 3.0f);
}

TEST_F(SceneFileTest, GameObjectReferenceToATemplateNameGivesItsDormantRoot) {
    Write("resources/Arrow.template.json", R"({"name": "Arrow", "components": [{"type": "Probe"}]})");
    Write(
        "scenes/Quiver.json",
        R"({"objects": [{"name": "Bow", "components": [{"type": "Probe", "fields": {"other": "Arrow"}}]}]})");
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Quiver"));
    // A frame is run first, so the checks below also rule out that the template wakes later than
    // the load.
    world->Step(0.02f);

    Probe* bow = GameObject::Find("Bow")->GetComponent<Probe>();
    ASSERT_TRUE(bow->other);
    // The reference leads to the very object that Resources::Load returns, not to a copy of it.
    EXPECT_EQ(bow->other.Get(), Resources::Load<GameObject>("Arrow"));
    // Never awake, never found, never part of a scene.
    EXPECT_FALSE(bow->other->activeInHierarchy());
    EXPECT_FALSE(bow->other->GetComponent<Probe>()->IsAwake());
    EXPECT_EQ(GameObject::Find("Arrow"), nullptr);
    EXPECT_EQ(Calls().Count("Arrow.Awake"), 0);
}

}  // namespace
}  // namespace engine::datatest
