/*
 * Checks what Instantiate copies, where it puts the copy and when the copy's lifecycle methods
 * run. SetUp loads a scene with Gun, its child Barrel and the separate Post, then steps the world
 * and clears the recorder, so later entries come from copies. The tests clone Gun, or a template
 * loaded through Resources, and compare references by pointer: those into the copied hierarchy
 * must lead to the copy's own objects, and those out of it to the same object as before.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneManager.h"
#include "tests/engine/data/DataFixture.h"
#include "tests/support/TableRows.h"

namespace engine::datatest {
namespace {

class InstantiateTest : public DataFixture {
protected:
    // A two-level hierarchy whose root refers inside itself (peer, a list entry, a listener)
    // and outside (other, a list entry).
    void SetUp() override {
        Write("scenes/Yard.json", R"({"objects": [
            {"name": "Post"},
            {"name": "Gun", "position": [1, 0, 0],
             "components": [{"type": "Probe", "fields": {
                "peer": "Gun/Barrel#Probe", "other": "Post", "targets": ["Gun/Barrel", "Post"],
                "attacks": [{"target": "Gun/Barrel"}],
                "onPing": [{"target": "Gun/Barrel#Probe", "method": "Ping"}, {"target": "Post", "method": "SetActive", "bool": false}]}},
                {"type": "Marker", "enabled": false}],
             "children": [{"name": "Barrel", "position": [0, 0, 2], "components": [{"type": "Probe"}]}]}
        ]})");
        // A failed ASSERT in SetUp skips the test body, so no test runs on a scene that did not
        // load.
        ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Yard"));
        gun = GameObject::Find("Gun");
        post = GameObject::Find("Post");
        // Lets the originals' Start run now; otherwise it would fall into the first Step of a test
        // and mix with the copy's calls.
        world->Step(0.02f);
        Calls().Clear();
    }
    GameObject* gun = nullptr;
    GameObject* post = nullptr;
};

TEST_F(InstantiateTest, CopyRemapsInternalReferencesAndKeepsExternalOnes) {
    Probe* original = gun->GetComponent<Probe>();
    original->speed = 7.0f;  // current values are copied, not the file's
    // Not a visited field, so the copy must not take over the 3.
    original->runtimeCounter = 3;

    GameObject* copy = Instantiate(gun);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Gun(Clone)");
    GameObject* barrel = copy->transform()->Find("Barrel")->gameObject();
    EXPECT_EQ(barrel->name(), "Barrel");

    Probe* probe = copy->GetComponent<Probe>();
    EXPECT_EQ(probe->speed, 7.0f);
    EXPECT_EQ(probe->runtimeCounter, 0);
    // The file's path "Gun/Barrel#Probe" would still lead to the original's barrel, as the copy is
    // called Gun(Clone). The reference has to be mapped from object to object, not looked up
    // again.
    EXPECT_EQ(probe->peer.Get(), barrel->GetComponent<Probe>());
    EXPECT_EQ(probe->other.Get(), post);
    ASSERT_EQ(probe->targets.size(), 2u);
    EXPECT_EQ(probe->targets[0].Get(), barrel);
    EXPECT_EQ(probe->targets[1].Get(), post);
    EXPECT_EQ(probe->attacks[0].target.Get(), barrel);
    EXPECT_FALSE(copy->GetComponent<Marker>()->enabled());

    // The copied event calls the copy's barrel, and still reaches the outside post.
    probe->onPing.Invoke();
    EXPECT_EQ(Calls().Count("Barrel.Ping"), 1);
    EXPECT_FALSE(post->activeSelf());
    EXPECT_EQ(original->peer->gameObject()->transform()->parent(), gun->transform());
}

TEST_F(InstantiateTest, AwakeAndEnableRunInsideTheCallAndStartAtTheNextFrame) {
    Instantiate(gun);
    // Each object gets Awake and OnEnable together, the parent before the child; it is not all the
    // Awakes first. The Marker records nothing.
    EXPECT_EQ(Calls().calls, (std::vector<std::string>{"Gun(Clone).Awake", "Gun(Clone).OnEnable",
                                                       "Barrel.Awake", "Barrel.OnEnable"}));
    EXPECT_TRUE(Calls().Count("Gun(Clone).Awake") == 1 && Calls().Count("Gun(Clone).Start") == 0);
    world->Step(0.02f);
    EXPECT_EQ(Calls().Count("Gun(Clone).Start"), 1);
}

// `make` is a plain function pointer, which a lambda without captures converts to. It is given the
// holder's transform in each row, though some of the overloads have no use for it.
struct PlacementCase {
    const char* name;
    GameObject* (*make)(GameObject* original, Transform* parent);
    Vector3 rootPosition;
    Vector3 barrelPosition;
};
// Gun is at (1, 0, 0), its barrel at local (0, 0, 2), and the holder at (0, 5, 0). Under the
// holder the local pose gives (1, 5, 0) and (1, 5, 2); keeping the world pose leaves (1, 0, 0) and
// (1, 0, 2).
const PlacementCase cPlacementCases[] = {
    // Keeps the original's world pose.
    {.name = "plain",
     .make = [](GameObject* o, Transform*) { return Instantiate(o); },
     .rootPosition = {1, 0, 0},
     .barrelPosition = {1, 0, 2}},
    // A world pose; the Euler turn of 90 about Y maps the barrel's +Z offset to +X.
    {.name = "pose",
     .make = [](GameObject* o,
                Transform*) { return Instantiate(o, Vector3(0, 0, 3), Quaternion::Euler(0, 90, 0)); },
     .rootPosition = {0, 0, 3},
     .barrelPosition = {2, 0, 3}},
    // The original's local pose, now relative to the holder.
    {.name = "parent",
     .make = [](GameObject* o, Transform* p) { return Instantiate(o, p); },
     .rootPosition = {1, 5, 0},
     .barrelPosition = {1, 5, 2}},
    {.name = "parent keeping world",
     .make = [](GameObject* o, Transform* p) { return Instantiate(o, p, true); },
     .rootPosition = {1, 0, 0},
     .barrelPosition = {1, 0, 2}},
};
using PlacementTest = engine::testing::TableTest<InstantiateTest, PlacementCase>;

TEST_P(PlacementTest, PlacementFollowsTheOverloadUsed) {
    const PlacementCase& c = GetParam();
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition(Vector3(0, 5, 0));
    GameObject* copy = c.make(gun, holder->transform());
    ASSERT_NE(copy, nullptr);
    const Vector3 root = copy->transform()->position();
    const Vector3 barrel = copy->transform()->Find("Barrel")->position();
    EXPECT_NEAR(root.x, c.rootPosition.x, 1e-5f);
    EXPECT_NEAR(root.y, c.rootPosition.y, 1e-5f);
    EXPECT_NEAR(root.z, c.rootPosition.z, 1e-5f);
    EXPECT_NEAR(barrel.x, c.barrelPosition.x, 1e-5f);
    EXPECT_NEAR(barrel.y, c.barrelPosition.y, 1e-5f);
    EXPECT_NEAR(barrel.z, c.barrelPosition.z, 1e-5f);
}
// Makes a test of each row with its own fixture, so no row sees the copy or the holder of another.
INSTANTIATE_TEST_SUITE_P(Instantiate, PlacementTest, ::testing::ValuesIn(cPlacementCases),
                         engine::testing::RowName{});

TEST_F(InstantiateTest, TemplateCopiesWakeWhileTheTemplateStaysDormant) {
    Write("resources/Bolt.template.json", R"({"name": "Bolt", "components": [{"type": "Probe", "fields": {
        "peer": "Bolt/Tip#Probe", "other": "Post", "label": "bolt"}}],
        "children": [{"name": "Tip", "components": [{"type": "Probe"}]}]})");
    GameObject* bolt = Resources::Load<GameObject>("Bolt");
    ASSERT_NE(bolt, nullptr);
    Probe* copy = Instantiate(bolt->GetComponent<Probe>());  // a component original gives the copy's one
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->name(), "Bolt(Clone)");
    EXPECT_TRUE(copy->IsAwake());
    EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
    EXPECT_EQ(copy->label, "bolt");
    // The peer inside the template has to lead to the copy's own Tip, a direct child of the copy.
    EXPECT_EQ(copy->peer->gameObject()->transform()->parent(), copy->transform());
    // A template is outside every scene: the path "Post" found the scene's post when it was made.
    EXPECT_EQ(copy->other.Get(), post);
    EXPECT_FALSE(bolt->GetComponent<Probe>()->IsAwake());
    EXPECT_EQ(copy->gameObject()->scene(), SceneManager::GetActiveScene().handle);
}

TEST_F(InstantiateTest, NullOriginalReturnsNullAndLogs) {
    LogCapture log;
    // A bare nullptr has no object type to choose an overload by, hence the cast.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(log.Count("The Object you want to instantiate is null."), 1);
}

}  // namespace
}  // namespace engine::datatest
