/*
 * Checks events whose listeners come from scene data as well as from code. The fixture loads a
 * scene in which one object's events are wired to methods of others, then clears the shared call
 * record. The tests fire events on that source and compare the record, or the fields the methods
 * set, with what the wiring asks for. Further tests cover listener order, changes during a call,
 * destroyed targets and listeners that cannot be resolved.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "tests/engine/data/DataFixture.h"

namespace engine::datatest {
namespace {

// A target written "Name#Type" is a component, and a bare name is the object itself, as with Door.
// The key holding the argument selects the overload, and "dynamic" passes on the event's own
// value. Switch is listed first, so its targets are objects that come later in the file.
constexpr const char* cWired = R"({"objects": [
  {"name": "Switch", "components": [{"type": "Probe", "fields": {
    "onPing": [
      {"target": "Lamp#Probe", "method": "Ping"},
      {"target": "Door", "method": "SetActive", "bool": false},
      {"target": "Lamp#Probe", "method": "SetCount", "int": 4}
    ],
    "onValue": [
      {"target": "Lamp#Probe", "method": "SetValue", "dynamic": true},
      {"target": "Lamp#Probe", "method": "SetValue", "float": 0.25},
      {"target": "Lamp#Probe", "method": "SetLabel", "string": "lit"}
    ],
    "onAxis": [{"target": "Lamp#Probe", "method": "SetValue", "dynamic": true},
               {"target": "Lamp#Probe", "method": "SetValue", "vector2": [3, 4]}],
    "onPair": [{"target": "Lamp#Probe", "method": "Ping"}],
    "onProbe": [{"target": "Lamp#Probe", "method": "Receive", "dynamic": true},
                {"target": "Lamp#Probe", "method": "Receive", "object": "Switch#Probe"}]
  }}]},
  {"name": "Lamp", "components": [{"type": "Probe", "fields": {"onPing": []}}]},
  {"name": "Door"}
]})";

class SceneEventTest : public DataFixture {
protected:
    void SetUp() override {
        Write("scenes/Wired.json", cWired);
        ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Wired"));
        source = GameObject::Find("Switch")->GetComponent<Probe>();
        lamp = GameObject::Find("Lamp")->GetComponent<Probe>();
        // Loading wakes the probes, which record that too, so the record is emptied to leave only
        // the calls made by events.
        Calls().Clear();
    }
    Probe* source = nullptr;
    Probe* lamp = nullptr;
};

TEST_F(SceneEventTest, PersistentListenersCallMethodsWithAndWithoutArguments) {
    source->onPing.Invoke();
    // SetActive and SetCount leave no entry in the record, so their effect is checked on Door and
    // on the count below.
    EXPECT_EQ(Calls().calls, (std::vector<std::string>{"Lamp.Ping"}));
    EXPECT_FALSE(GameObject::Find("Lamp") == nullptr);
    EXPECT_EQ(GameObject::Find("Door"), nullptr);  // deactivated by SetActive(false)
    EXPECT_EQ(lamp->count, 4);

    Calls().Clear();
    source->onValue.Invoke(1.5f);
    // Dynamic takes the event's value, static its own; the float overload, not the Vector2 one.
    EXPECT_EQ(Calls().calls,
              (std::vector<std::string>{"Lamp.SetValue(float 1.500000)", "Lamp.SetValue(float 0.250000)"}));
    EXPECT_EQ(lamp->label, "lit");

    Calls().Clear();
    // The method name is the same as for onValue, but here the Vector2 overload is chosen: by the
    // event's type for the dynamic listener and by the "vector2" key for the static one.
    source->onAxis.Invoke(Vector2(1, 2));
    EXPECT_EQ(Calls().calls, (std::vector<std::string>{"Lamp.SetValue(Vector2 1.000000,2.000000)",
                                                       "Lamp.SetValue(Vector2 3.000000,4.000000)"}));

    Calls().Clear();
    // The event passes two values, yet a listener that takes none can be attached to it.
    source->onPair.Invoke(1.0f, 2.0f);
    source->onProbe.Invoke(lamp);
    EXPECT_EQ(Calls().calls,
              (std::vector<std::string>{"Lamp.Ping", "Lamp.Receive(Lamp)", "Lamp.Receive(Switch)"}));
}

TEST_F(SceneEventTest, PersistentRunBeforeRuntimeListenersInAddOrderAndRemovedTokensStop) {
    // Lambdas cannot be compared with each other, so the returned token is what identifies this
    // listener for removal.
    auto first = source->onPing.AddListener([] { Calls().Add("first"); });
    source->onPing.AddListener([] { Calls().Add("second"); });
    source->onPing.Invoke();
    source->onPing.RemoveListener(first);
    source->onPing.Invoke();
    EXPECT_EQ(Calls().calls,
              (std::vector<std::string>{"Lamp.Ping", "first", "second", "Lamp.Ping", "second"}));
}

TEST_F(SceneEventTest, ListenerAddedDuringAnInvokeWaitsForTheNext) {
    SceneEvent<float> event;
    // This adds to the listener list while Invoke is working through it. If the new entry joined
    // the current call, "inner" would be recorded as well.
    event.AddListener([&](float) {
        Calls().Add("outer");
        event.AddListener([](float) { Calls().Add("inner"); });
    });
    event.Invoke(0.0f);
    EXPECT_EQ(Calls().calls, (std::vector<std::string>{"outer"}));
}

TEST_F(SceneEventTest, DestroyedTargetsAndOwnersAreSkipped) {
    GameObject* owner = GameObject::Create("Owner");
    // Passing an object ties the listener to that object's life, while the one added next has no
    // owner and keeps running.
    source->onPing.AddListener(owner, [] { Calls().Add("owned"); });
    source->onPing.AddListener([] { Calls().Add("free"); });
    Destroy(lamp->gameObject());
    Destroy(owner);
    world->Step(0.02f);
    Calls().Clear();
    source->onPing.Invoke();
    // The listeners on Lamp have lost their target and "owned" its owner. The listener on Door
    // still has a target but records nothing.
    EXPECT_EQ(Calls().calls, (std::vector<std::string>{"free"}));
}

TEST_F(SceneEventTest, IsSetWhenDataDefinesTheEventOrCodeAddsAListener) {
    EXPECT_TRUE(source->onPing.IsSet());
    EXPECT_TRUE(lamp->onPing.IsSet());  // "onPing": [] still defines it
    EXPECT_FALSE(lamp->onValue.IsSet());
    auto token = lamp->onValue.AddListener([](float) {});
    EXPECT_TRUE(lamp->onValue.IsSet());
    lamp->onValue.RemoveListener(token);
    // Being set is not permanent: with no data entry and no listener left, the event counts as
    // unset again.
    EXPECT_FALSE(lamp->onValue.IsSet());
    lamp->onValue.Invoke(1.0f);  // unset: nothing happens
    EXPECT_TRUE(Calls().calls.empty());
}

// One rejected listener entry as JSON text, with a piece of the message that must be logged once
// for it.
struct BadListener {
    const char* listener;
    const char* fragment;
};

TEST_F(SceneEventTest, UnresolvableListenersLogOnceAndTheRestStillRun) {
    // Name and argument kind are matched together: Ping exists but not with a float. A dynamic
    // listener fails on onPing because that event has no value to pass on.
    const BadListener cases[] = {
        {R"({"target": "Lamp#Probe", "method": "Missing"})", "has no method 'Missing' taking no argument"},
        {R"({"target": "Lamp#Probe", "method": "Ping", "float": 1})", "has no method 'Ping' taking a float"},
        {R"({"target": "Nowhere#Probe", "method": "Ping"})", "reference 'Nowhere#Probe' was not found"},
        {R"({"target": "Lamp#Probe", "method": "Ping", "dynamic": true})", "passes no single argument"},
        {R"({"target": "Lamp#Probe", "method": "SetValue", "float": 1, "int": 2})", "one argument at most"},
        {R"({"target": "Lamp#Probe"})", "needs a \"target\" and a \"method\""},
    };
    for (const BadListener& bad : cases) {
        SCOPED_TRACE(bad.listener);
        // The bad entry stands before a good one on the same event, so one remaining listener and
        // one recorded call show that only the bad entry was dropped.
        Write("scenes/Bad.json",
              std::string(R"({"objects": [{"name": "Lamp", "components": [{"type": "Probe", "fields": {
            "onPing": [)") +
                  bad.listener + R"(, {"target": "Lamp#Probe", "method": "Ping"}]}}]}]})");
        LogCapture log;
        // A listener that cannot be resolved is logged but does not make the load fail.
        ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Bad"));
        EXPECT_EQ(log.CountContaining(bad.fragment), 1);
        Probe* probe = GameObject::Find("Lamp")->GetComponent<Probe>();
        EXPECT_EQ(probe->onPing.persistentListenerCount(), 1);
        Calls().Clear();
        probe->onPing.Invoke();
        EXPECT_EQ(Calls().calls, (std::vector<std::string>{"Lamp.Ping"}));
    }
}

}  // namespace
}  // namespace engine::datatest
