/*
 * Each test starts with scene First loaded from JSON files that the fixture writes, queues a load
 * through the static SceneManager calls, and steps the world so that the load is carried out. A
 * queued load takes effect only inside Step, so checks made between the request and the step still
 * see the old scene. Results are read back through GameObject::Find, the active scene's name and
 * the scene count. Two small Behaviours, registered by name, let scene JSON provoke the harder
 * cases: a load requested during creation and objects created during removal.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "tests/engine/data/DataFixture.h"

namespace engine::datatest {
namespace {

/// Requests a load from its Awake, as a calibration scene does while the game scene is made.
class LoadsInAwake : public Behaviour {
public:
    // Filled from the component's "fields" object, so VisitFields has to use the same key as
    // Hop.json.
    std::string next;
    void VisitFields(FieldVisitor& v) override {
        Behaviour::VisitFields(v);
        v.Field("next", next);
    }
    // Runs while the scene holding this component is still being created, so the request must
    // outlast the load in progress instead of being cleared with it.
    void Awake() override { SceneManager::LoadScene(next); }
};

/// Leaves objects behind when removed, as a lazy singleton asked for during teardown would.
class MakesObjectsWhenRemoved : public Behaviour {
public:
    void OnDestroy() override {
        // Many objects rather than one, so the object list grows well past its starting size while
        // the old scene is being removed.
        for (int i = 0; i < 64; ++i) {
            GameObject::Create("Leftover");
        }
    }
};

class SceneManagerTest : public DataFixture {
protected:
    void SetUp() override {
        // The string is what "type" in the scene JSON refers to, so registration comes before any
        // scene using it is loaded.
        TypeRegistry::Global().Register<LoadsInAwake>("LoadsInAwake");
        TypeRegistry::Global().Register<MakesObjectsWhenRemoved>("MakesObjectsWhenRemoved");
        Write("scenes/First.json",
              R"({"objects": [{"name": "Keep"}, {"name": "Old", "components": [{"type": "Probe"}]}]})");
        Write("scenes/002 Demo2 - scene.json",
              R"({"objects": [{"name": "New", "components": [{"type": "Probe"}]}]})");
        Write("scenes/Extra.json", R"({"objects": [{"name": "Added"}]})");
        Write(
            "scenes/Hop.json",
            R"({"objects": [{"name": "Hopper", "components": [{"type": "LoadsInAwake", "fields": {"next": "Extra"}}]}]})");
        manager = &world->GetSystem<SceneManager>();
        // LoadNow works at once, without a Step, so First is already active when a test body
        // begins.
        ASSERT_TRUE(manager->LoadNow("First"));
        // Drops what was recorded while First loaded, leaving each test an empty record.
        Calls().Clear();
    }
    SceneManager* manager = nullptr;
};

TEST_F(SceneManagerTest, SingleLoadAtTheEndOfTheFrameKeepsOnlyDontDestroyOnLoadObjects) {
    GameObject* keep = GameObject::Find("Keep");
    DontDestroyOnLoad(keep);
    // A Ref turns false once its target is removed, so it can be tested after the load. The raw
    // pointer to Keep stays usable only because that object survives.
    Ref<Probe> singleton = GameObject::Find("Old")->GetComponent<Probe>();
    // Makes the time since the level load non-zero, so the 0 expected later proves a reset.
    world->Step(0.25f);  // game time passes before the load

    SceneManager::LoadScene("002 Demo2 - scene");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");  // deferred
    world->Step(0.02f);

    EXPECT_EQ(SceneManager::GetActiveScene().name, "002 Demo2 - scene");
    EXPECT_FALSE(singleton);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_EQ(GameObject::Find("Keep"), keep);
    EXPECT_NE(GameObject::Find("New"), nullptr);
    // The surviving Keep object does not make First count as a loaded scene any more.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // The load comes at the end of the step, so that frame's 0.02 is not counted; the next step
    // brings the value to 0.02.
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    world->Step(0.02f);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.02f);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    world->Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_NE(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("Added"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // A later Single load removes both.
    SceneManager::LoadScene("002 Demo2 - scene");
    world->Step(0.02f);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_EQ(GameObject::Find("Added"), nullptr);
}

TEST_F(SceneManagerTest, LastRequestOfAFrameWinsAndUnknownNamesChangeNothing) {
    LogCapture log;
    SceneManager::LoadScene("Extra");
    SceneManager::LoadScene("002 Demo2 - scene");
    // An unknown name logs one error and leaves the pending request alone, so the second request
    // still replaces the first and wins.
    SceneManager::LoadScene("No Such Scene");
    world->Step(0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("'No Such Scene'"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "002 Demo2 - scene");
    EXPECT_EQ(GameObject::Find("Added"), nullptr);

    EXPECT_FALSE(manager->LoadNow("../First"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "002 Demo2 - scene");
}

TEST_F(SceneManagerTest, RequestMadeDuringCreationTakesEffectOneFrameLater) {
    SceneManager::LoadScene("Hop");
    // This step creates Hop, whose Awake queues Extra; the queued load is served by the next step,
    // so Hop is active for one frame.
    world->Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Hop");
    world->Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Extra");
}

TEST_F(SceneManagerTest, AsyncLoadWaitsForActivation) {
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync("Extra");
    ASSERT_NE(operation, nullptr);
    operation->allowSceneActivation = false;
    EXPECT_EQ(operation->progress(), 0.0f);
    world->Step(0.02f);
    // A second step shows that the operation is waiting: progress stays at 0.9 for as long as
    // activation is held back.
    world->Step(0.02f);
    EXPECT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");

    int loads = 0;
    // There is no owner whose death would end this subscription, and the lambda refers to a local,
    // so the token is used to unsubscribe before the test returns.
    auto token = SceneManager::sceneLoaded.Subscribe(nullptr, [&](const Scene&, LoadSceneMode) { ++loads; });
    operation->allowSceneActivation = true;
    world->Step(0.02f);
    SceneManager::sceneLoaded.Unsubscribe(token);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Extra");
    EXPECT_EQ(loads, 1);
    LogCapture log;
    // An unknown name is reported by the call itself, with a null operation and one error, and
    // needs no step.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SceneManagerTest, SceneLoadedSubscribersWhoseOwnerDiedAreSkipped) {
    GameObject* owner = GameObject::Create("Listener");
    int calls = 0;
    // The token is not kept: raising the event drops entries whose owner is dead, which is why the
    // count ends at 0.
    SceneManager::sceneLoaded.Subscribe(owner, [&](const Scene&, LoadSceneMode) { ++calls; });
    SceneManager::LoadScene("Extra");
    world->Step(0.02f);  // the Single load removes the owner before the event is raised
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(SceneManager::sceneLoaded.Count(), 0);
}

TEST_F(SceneManagerTest, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    Write("scenes/Spawner.json",
          R"({"objects": [{"name": "A", "components": [{"type": "MakesObjectsWhenRemoved"}]},
                          {"name": "B", "components": [{"type": "MakesObjectsWhenRemoved"}]}]})");
    SceneManager::LoadScene("Spawner");
    world->Step(0.02f);
    SceneManager::LoadScene("Extra");
    world->Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Extra");
    EXPECT_NE(GameObject::Find("Added"), nullptr);
    EXPECT_EQ(GameObject::Find("Leftover"), nullptr);
    world->Step(0.02f);  // the removed ones leave the object list at the end of a frame
    // Scene objects A and B and the 2 * 64 = 128 leftovers are all gone, which leaves just Added.
    EXPECT_EQ(world->objects().size(), 1u);
}

}  // namespace
}  // namespace engine::datatest
