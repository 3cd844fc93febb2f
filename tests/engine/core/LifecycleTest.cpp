/*
 * Follows components from creation to removal and compares the callbacks they log with the
 * expected sequence. Most probes derive from or attach Lifecycle, which writes object name and
 * callback to the shared g_log; the fixture clears it before a test. Some probes destroy, reparent
 * or create objects from inside their own callbacks, to pin down what the engine does when it is
 * changed in the middle of a removal. Other tests cover lookups by type, name and tag, and calls
 * scheduled by method name. Destroy takes effect in a later Step, whereas DestroyImmediate acts
 * within the call.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/TableRows.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

using testing::CallRecorder;

CallRecorder g_log;

class Lifecycle : public Behaviour {
public:
    // The object's name goes in front so that the order between a parent and its child can be read
    // from one list.
    void Awake() override { g_log.Add(name() + ".Awake"); }
    void OnEnable() override { g_log.Add(name() + ".OnEnable"); }
    void Start() override { g_log.Add(name() + ".Start"); }
    void Update() override { g_log.Add(name() + ".Update"); }
    void OnDisable() override { g_log.Add(name() + ".OnDisable"); }
    void OnDestroy() override { g_log.Add(name() + ".OnDestroy"); }
};

class DestroysItselfInAwake : public Lifecycle {
public:
    // Logs first, then asks for its own removal while AddComponent is still running.
    void Awake() override {
        Lifecycle::Awake();
        Destroy(this);
    }
};

class Idle : public Behaviour {};

// Moves a child of its object to a keeper when destroyed, as a grip marker goes back to its hand.
class HandsChildBackOnDestroy : public Behaviour {
public:
    // By the time this runs, the child has already been picked for removal along with its parent,
    // so the move comes too late to save it.
    void OnDestroy() override { child->SetParent(keeper); }
    Transform* child = nullptr;
    Transform* keeper = nullptr;
};

// Removes its own object, or itself, again from inside its removal.
class DestroysItselfAgainInOnDestroy : public Lifecycle {
public:
    // Chooses what the second removal targets: the object that owns this component, or the
    // component alone.
    bool wholeObject = true;
    // Logs before destroying again, so a repeated OnDestroy would show up as a second entry in the
    // log.
    void OnDestroy() override {
        Lifecycle::OnDestroy();
        if (wholeObject) {
            DestroyImmediate(gameObject());
        } else {
            DestroyImmediate(this);
        }
    }
};

// Leaves new objects behind while it is being removed: a child of its own object and a root.
class MakesObjectsWhileRemoved : public Behaviour {
public:
    void OnDisable() override { Make("made in OnDisable"); }
    void OnDestroy() override { Make("made in OnDestroy"); }

private:
    // Makes one child and one root for each callback. The child is parented before it gets its
    // Lifecycle, so it wakes as part of the hierarchy that is going away. The callback's name is
    // part of the object's name and lets the test tell the two apart.
    void Make(const std::string& what) {
        GameObject* child = GameObject::Create(what + " (child)");
        child->transform()->SetParent(transform());
        child->AddComponent<Lifecycle>();
        GameObject::Create(what)->AddComponent<Lifecycle>();
    }
};

class Unique : public Behaviour {
public:
    // With this flag, a second AddComponent of the type on the same object returns null.
    static constexpr bool cDisallowMultiple = true;
};

class Ticker : public Behaviour {
public:
    void Tick() { ++ticks; }
    int ticks = 0;
};

class LifecycleTest : public testing::WorldFixture {
protected:
    void SetUp() override { g_log.Clear(); }
};

// Awake and OnEnable are logged before any frame has run; Start waits for the next Step and comes
// just ahead of the first Update.
TEST_F(LifecycleTest, AddComponentWakesAndEnablesBeforeReturning) {
    GameObject::Create("a")->AddComponent<Lifecycle>();
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world->Step(0.02f);
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

// The removal asked for in Awake cancels OnEnable, and as the component was never enabled it gets
// no OnDisable either. OnDestroy still runs, because Awake did.
TEST_F(LifecycleTest, DestroyedDuringItsOwnCreationGetsNoEnableOrStart) {
    GameObject::Create("d")->AddComponent<DestroysItselfInAwake>();
    StepFrames(2);
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"d.Awake", "d.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivation) {
    GameObject* object = GameObject::Create("i");
    // Deactivated before the component is added; on an active object AddComponent would wake it at
    // once.
    object->SetActive(false);
    object->AddComponent<Lifecycle>();
    world->Step(0.02f);
    EXPECT_TRUE(g_log.calls.empty());
    object->SetActive(true);
    world->Step(0.02f);
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"i.Awake", "i.OnEnable", "i.Start", "i.Update"}));
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenAndStopsUpdates) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Lifecycle>();
    world->Step(0.02f);
    g_log.Clear();
    parent->SetActive(false);
    // The child's own flag stays true while its effective state follows the parent, which is why
    // reactivating the parent is enough to bring the child back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    world->Step(0.02f);
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"c.OnDisable"}));
    parent->SetActive(true);
    world->Step(0.02f);
    // Coming back gives OnEnable and Update but no second Awake or Start, since those run once in
    // a component's life.
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update"}));
}

TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyOnceEnabled) {
    GameObject* object = GameObject::Create("e");
    // The batch delays the wake-up, so SetEnabled(false) arrives before OnEnable could run. Awake
    // does not depend on the enabled flag and runs when the batch ends; OnEnable and Start wait
    // for the flag.
    world->BeginCreationBatch();
    auto* behaviour = object->AddComponent<Lifecycle>();
    behaviour->SetEnabled(false);
    world->EndCreationBatch();
    world->Step(0.02f);
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"e.Awake"}));
    behaviour->SetEnabled(true);
    world->Step(0.02f);
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"e.Awake", "e.OnEnable", "e.Start", "e.Update"}));
}

TEST_F(LifecycleTest, RemovalRunsDisableThenDestroyAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Lifecycle>();
    child->AddComponent<Lifecycle>();
    world->Step(0.02f);
    g_log.Clear();
    Destroy(parent);
    // Destroy only marks the object: no callback has run yet and the hierarchy is intact, so both
    // objects still get their Update in the next frame.
    EXPECT_TRUE(g_log.calls.empty());
    EXPECT_EQ(parent->transform()->childCount(), 1);
    world->Step(0.02f);
    // The whole subtree is disabled, parent first, before any OnDestroy runs. An OnDestroy can
    // therefore rely on all of its subtree being disabled already.
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"p.Update", "c.Update", "p.OnDisable", "c.OnDisable",
                                                     "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("c"), nullptr);
}

TEST_F(LifecycleTest, AChildMovedOutDuringRemovalGoesWithItAndLeavesNoChildBehind) {
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    auto* mover = parent->AddComponent<HandsChildBackOnDestroy>();
    // Both pointers must be set before the removal, because OnDestroy uses them without a check.
    mover->child = child->transform();
    mover->keeper = keeper->transform();
    Destroy(parent);
    world->Step(0.02f);
    // It had already been told it goes; the keeper must not hold it once it is freed.
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    EXPECT_EQ(keeper->transform()->childCount(), 0);
    keeper->transform()->SetPosition(Vector3(1.0f, 0.0f, 0.0f));  // walks its children
    // One more frame after the walk, so that a stale link to the freed child would have a chance
    // to show.
    world->Step(0.02f);
}

struct SelfDestroyCase {
    const char* name;
    bool wholeObject;
};
// One row for each value of wholeObject, so both kinds of repeated removal go through the same
// test body.
const SelfDestroyCase cSelfDestroyCases[] = {
    {.name = "the object", .wholeObject = true},
    {.name = "the component", .wholeObject = false},
};
using SelfDestroyTest = engine::testing::TableTest<LifecycleTest, SelfDestroyCase>;

TEST_P(SelfDestroyTest, DestroyImmediateFromItsOwnOnDestroyRemovesOnce) {
    const bool wholeObject = GetParam().wholeObject;
    g_log.Clear();
    auto* behaviour = GameObject::Create("d")->AddComponent<DestroysItselfAgainInOnDestroy>();
    behaviour->wholeObject = wholeObject;
    // The cast gives both branches of the conditional a common type; a GameObject pointer and a
    // component pointer have none of their own.
    DestroyImmediate(wholeObject ? static_cast<Object*>(behaviour->gameObject()) : behaviour);
    // Each callback appears once although the removal was requested twice, the second time from
    // inside the first.
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"d.Awake", "d.OnEnable", "d.OnDisable", "d.OnDestroy"}));
    world->Step(0.02f);
}
// A TEST_P body runs only for the rows handed over here.
INSTANTIATE_TEST_SUITE_P(Lifecycle, SelfDestroyTest, ::testing::ValuesIn(cSelfDestroyCases),
                         engine::testing::RowName{});

// Removes the maker in three ways and expects the children it creates in OnDisable and OnDestroy
// to go with it. The roots it leaves behind are not its descendants, so the loop does not count
// them; they are covered by the final Quit.
TEST_F(LifecycleTest, ObjectsMadeByRemovalCallbacksGoToo) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*remove)(World&, GameObject&);
    };
    const Case cases[] = {
        {.name = "Destroy", .remove = [](World& w, GameObject& o) { Destroy(&o), w.Step(0.02f); }},
        {.name = "DestroyImmediate", .remove = [](World&, GameObject& o) { DestroyImmediate(&o); }},
        {.name = "Quit", .remove = [](World& w, GameObject&) { w.Quit(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs its own world, as the last one quits it and the others leave roots
        // behind.
        world = std::make_unique<World>();
        GameObject* maker = GameObject::Create("maker");
        maker->AddComponent<MakesObjectsWhileRemoved>();
        world->Step(0.02f);
        // Drops the maker's start-up frame, so the search below sees just what the removal logged.
        g_log.Clear();
        c.remove(*world, *maker);
        world->Step(0.02f);
        int live = 0;
        for (const GameObject* object : world->objects()) {
            // Slots in objects() can be null, so that is tested before anything is read from the
            // object. The name's ending picks out the made children.
            live += object != nullptr && !object->IsRemoved() && object->name().ends_with("(child)") ? 1 : 0;
        }
        EXPECT_EQ(live, 0);
        // The made children were woken, so they are told of their removal.
        EXPECT_NE(std::find(g_log.calls.begin(), g_log.calls.end(), "made in OnDestroy (child).OnDestroy"),
                  g_log.calls.end());
    }
    // This is the world of the last row, which has already quit and then run a frame. After
    // quitting again, each slot must be empty or hold a removed object, roots included.
    world->Quit();
    for (const GameObject* object : world->objects()) {
        EXPECT_TRUE(object == nullptr || object->IsRemoved()) << object->name();
    }
}

TEST_F(LifecycleTest, SecondUniqueComponentIsRefused) {
    GameObject* object = GameObject::Create("u");
    // Captures both calls, so the count of one also shows that the first, accepted component logs
    // no error.
    LogCapture log;
    EXPECT_NE(object->AddComponent<Unique>(), nullptr);
    EXPECT_EQ(object->AddComponent<Unique>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// An inactive object hides its components from the world-wide finds, while a disabled component on
// an active object is still found. GetComponentInChildren follows the same rule, even for the
// object it is called on, unless its argument asks for inactive ones too.
TEST_F(LifecycleTest, FindsSkipInactiveObjectsButSeeDisabledComponents) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Idle>();
    hidden->SetActive(false);
    GameObject* shown = GameObject::Create("shown");
    shown->AddComponent<Idle>()->SetEnabled(false);
    EXPECT_EQ(world->FindObjectOfType<Idle>()->gameObject(), shown);
    EXPECT_EQ(world->FindObjectsOfType<Idle>().size(), 1u);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("shown"), shown);
    EXPECT_EQ(hidden->GetComponentInChildren<Idle>(), nullptr);
    EXPECT_NE(hidden->GetComponentInChildren<Idle>(true), nullptr);
}

// Three objects swap names, tags and activity, so that a lookup relying on stale entries, or on
// the order in which names were given, would return the wrong one.
TEST_F(LifecycleTest, FindsByNameAndTagFollowRenamesRetagsAndRemovalInCreationOrder) {
    GameObject* first = GameObject::Create("a");
    GameObject* second = GameObject::Create("b");
    GameObject* third = GameObject::Create("a");
    second->SetTag("Player");
    third->SetTag("Player");
    EXPECT_EQ(GameObject::Find("a"), first);
    EXPECT_EQ(GameObject::FindWithTag("Player"), second);

    second->SetName("a");  // renamed, it is found in its creation place, before the third
    first->SetActive(false);
    // The first object is inactive and skipped; of the two others named "a", the one created
    // earlier wins.
    EXPECT_EQ(GameObject::Find("a"), second);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    second->SetTag("Untagged");
    EXPECT_EQ(GameObject::FindWithTag("Player"), third);
    first->SetTag("Player");
    first->SetActive(true);
    // The first object got its tag last, yet it leads the list: creation order counts, not the
    // order of tagging.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{first, third}));

    Destroy(first);
    EXPECT_EQ(GameObject::Find("a"), first);  // still there until the end of the frame
    world->Step(0.02f);
    EXPECT_EQ(GameObject::Find("a"), second);
    // Takes effect within the call, so the lookups below need no Step in between.
    DestroyImmediate(second);
    EXPECT_EQ(GameObject::Find("a"), third);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{third}));
}

// The component on b is added before the one on a1, and b is also nearer to the root. Neither
// order of creation nor a breadth-first walk would therefore give a1 first; only going down
// through a before moving on to b does.
TEST_F(LifecycleTest, ChildLookupsGoDepthFirstInChildOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* a1 = GameObject::Create("a1");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    a1->transform()->SetParent(a->transform());
    b->transform()->SetParent(root->transform());
    b->AddComponent<Idle>();
    a1->AddComponent<Idle>();
    std::vector<Idle*> found = root->GetComponentsInChildren<Idle>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject(), a1);
    EXPECT_EQ(found[1]->gameObject(), b);
    // The search upwards begins with the object itself, so a1 finds its own component.
    EXPECT_EQ(a1->GetComponentInParent<Idle>(), found[0]);
}

// Comparison is case-sensitive. Asking about an undefined tag answers false and logs a message,
// and the count below matches that one text, whatever else was logged.
TEST_F(LifecycleTest, TagsAreExactAndUnknownTagsAreReported) {
    GameObject* object = GameObject::Create("tagged");
    object->SetTag("Player");
    LogCapture log;
    EXPECT_TRUE(object->CompareTag("Player"));
    EXPECT_FALSE(object->CompareTag("player"));
    EXPECT_FALSE(object->CompareTag("NoSuchTag"));
    EXPECT_EQ(log.Count("Tag: NoSuchTag is not defined."), 1);
    EXPECT_EQ(GameObject::FindWithTag("Player"), object);
}

TEST_F(LifecycleTest, InvokeRunsOnTheFirstFrameAtOrAfterItsDelay) {
    TypeRegistry::Global().Register<Ticker>("Ticker").Method("Tick", &Ticker::Tick);
    auto* ticker = GameObject::Create("t")->AddComponent<Ticker>();
    ticker->Invoke("Tick", 0.0f);
    // Even a zero delay does not call the method on the spot; it runs in the next frame.
    EXPECT_EQ(ticker->ticks, 0);
    world->Step(0.02f);
    EXPECT_EQ(ticker->ticks, 1);

    // Counted from here, the calls fall due at 0.1, 0.15 and 0.2 s. Four frames of 0.02 s reach
    // 0.08 s, so nothing runs yet, and the fifth reaches 0.1 s.
    ticker->InvokeRepeating("Tick", 0.1f, 0.05f);
    StepFrames(4);
    EXPECT_EQ(ticker->ticks, 1);
    StepFrames(1);  // 0.1 s
    EXPECT_EQ(ticker->ticks, 2);
    // Keeps running while disabled and inactive.
    ticker->gameObject()->SetActive(false);
    StepFrames(5);  // 0.2 s: two more repeats
    EXPECT_EQ(ticker->ticks, 4);
    EXPECT_TRUE(ticker->IsInvoking("Tick"));
    ticker->CancelInvoke("Tick");
    StepFrames(5);
    EXPECT_EQ(ticker->ticks, 4);
    EXPECT_FALSE(ticker->IsInvoking());

    LogCapture log;
    // The name is looked up when the call is scheduled, so an unknown one is reported at once,
    // without a Step.
    ticker->Invoke("NoSuchMethod", 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
