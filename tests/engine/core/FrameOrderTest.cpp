/*
 * Steps a world by chosen frame times and checks the order and number of the calls that result.
 * Behaviours and a world system append short strings to the shared g_calls as the engine reaches
 * them, so a single list shows how the two interleave. The fixture empties that list before a
 * test, and a test interested in a later frame clears it again after the earlier one. Tests about
 * the fixed step count or sample the clock inside a component instead, because there the number of
 * steps matters and not their neighbours.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

using testing::CallRecorder;

CallRecorder g_calls;

// The strings name the work expected at that point of the frame, not the hook: AfterFixedSteps
// records "input" and AfterDestroys records "sceneLoad".
class RecordingSystem final : public WorldSystem {
public:
    explicit RecordingSystem(World&) {}
    void BeginFrame() override { g_calls.Add("devices"); }
    void PhysicsStep(float) override { g_calls.Add("physics"); }
    void AfterFixedSteps() override { g_calls.Add("input"); }
    void AnimationPass() override { g_calls.Add("animation"); }
    void BeforeRender() override { g_calls.Add("beforeRender"); }
    void AfterDestroys() override { g_calls.Add("sceneLoad"); }
};

class Recorder : public Behaviour {
public:
    void Start() override {
        g_calls.Add("Start");
        StartCoroutine(FixedWaiter());
        StartCoroutine(FrameWaiter());
        StartCoroutine(EndOfFrameWaiter());
        Invoke("Invoked", 0.0f);
    }
    void FixedUpdate() override { g_calls.Add("FixedUpdate"); }
    void Update() override { g_calls.Add("Update"); }
    void LateUpdate() override { g_calls.Add("LateUpdate"); }
    void OnGUI() override { g_calls.Add("OnGUI"); }
    void OnDestroy() override { g_calls.Add("OnDestroy"); }
    void Invoked() { g_calls.Add("invoke"); }

    // Loops so that it resumes in the second frame too; a single wait could be used up by the
    // first frame's physics step.
    Routine FixedWaiter() {
        for (;;) {
            co_await WaitForFixedUpdate{};
            g_calls.Add("fixedRoutine");
        }
    }
    Routine FrameWaiter() {
        co_await NextFrame{};
        g_calls.Add("frameRoutine");
    }
    // The first wait carries the routine into the second frame, the second one takes it on to the
    // end of that frame.
    Routine EndOfFrameWaiter() {
        co_await NextFrame{};
        co_await WaitForEndOfFrame{};
        g_calls.Add("endOfFrameRoutine");
    }
};

class CountsFixedSteps : public Behaviour {
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

class Late : public Behaviour {
public:
    void Awake() override { g_calls.Add("late.Awake"); }
    void Update() override { g_calls.Add("late.Update"); }
};
class Early : public Behaviour {
public:
    // Lower values go first: -100 puts this type ahead of Late, which declares no order.
    static constexpr int cExecutionOrder = -100;
    void Awake() override { g_calls.Add("early.Awake"); }
    void Update() override { g_calls.Add("early.Update"); }
};

class FrameOrderTest : public testing::WorldFixture {
protected:
    void SetUp() override {
        g_calls.Clear();
        // Invoke finds its target by string, so the method has to be registered under that name
        // before Start schedules it.
        TypeRegistry::Global().Register<Recorder>("Recorder").Method("Invoked", &Recorder::Invoked);
    }
};

TEST_F(FrameOrderTest, SecondFrameRunsEveryCallPointInOrder) {
    // The result is not needed: asking for the system is what brings it into the world, and
    // without it the hook strings would be missing from the list.
    world->GetSystem<RecordingSystem>();
    GameObject* object = GameObject::Create("recorder");
    object->AddComponent<Recorder>();
    world->Step(0.02f);
    g_calls.Clear();

    // The second frame: every routine and the invocation have waited one frame.
    Destroy(object);
    // A frame of 0.02 s holds one fixed step, so FixedUpdate, physics and fixedRoutine each appear
    // once. The object destroyed above still gets this whole frame, and its OnDestroy comes after
    // the end-of-frame routine.
    world->Step(0.02f);
    const std::vector<std::string> expected = {
        "devices",           "FixedUpdate", "physics",   "fixedRoutine", "input", "Update",
        "frameRoutine",      "invoke",      "animation", "LateUpdate",   "OnGUI", "beforeRender",
        "endOfFrameRoutine", "OnDestroy",   "sceneLoad"};
    EXPECT_EQ(g_calls.calls, expected);
}

TEST_F(FrameOrderTest, StartComesBeforeTheFirstFixedUpdateOfItsFrame) {
    GameObject::Create("recorder")->AddComponent<Recorder>();
    world->Step(0.02f);
    ASSERT_GE(g_calls.calls.size(), 2u);
    EXPECT_EQ(g_calls.calls[0], "Start");
    EXPECT_EQ(g_calls.calls[1], "FixedUpdate");
}

// Scaled frame time collects until it fills a fixed step, and the rest carries over. Frames of
// 0.05 s with a step of 0.02 s give 2.5 steps on average, so 10 frames run 25. The single 0.5 s
// frame is cut to 0.333 s, which holds 16 whole steps.
TEST_F(FrameOrderTest, FixedStepsPerFrameFollowFrameTimeAndScale) {
    struct Case {
        float frameTime;
        float fixedStep;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // clang-format off
    const Case cases[] = {
        // one step a frame
        {.frameTime = 0.02f, .fixedStep = 0.02f, .timeScale = 1.0f, .frames = 10, .expectedSteps = 10},
        // every other frame
        {.frameTime = 0.01f, .fixedStep = 0.02f, .timeScale = 1.0f, .frames = 10, .expectedSteps = 5},
        // 1 s of 60 Hz frames
        {.frameTime = 1.0f / 60.0f, .fixedStep = 0.02f, .timeScale = 1.0f, .frames = 60, .expectedSteps = 50},
        // 2.5 steps a frame
        {.frameTime = 0.05f, .fixedStep = 0.02f, .timeScale = 1.0f, .frames = 10, .expectedSteps = 25},
        // half speed
        {.frameTime = 0.02f, .fixedStep = 0.02f, .timeScale = 0.5f, .frames = 10, .expectedSteps = 5},
        // frozen time runs no step
        {.frameTime = 0.02f, .fixedStep = 0.02f, .timeScale = 0.0f, .frames = 10, .expectedSteps = 0},
        // a long frame is cut to 1/3 s
        {.frameTime = 0.5f, .fixedStep = 0.02f, .timeScale = 1.0f, .frames = 1, .expectedSteps = 16},
        {.frameTime = 1.0f / 64.0f, .fixedStep = 1.0f / 64.0f, .timeScale = 1.0f, .frames = 64,
         .expectedSteps = 64},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "frame " << c.frameTime << " step " << c.fixedStep << " scale " << c.timeScale);
        // A new world for each row keeps leftover time and the previous counter out of the next
        // count. The clock is set after the swap, so the row's values are in force when its frames
        // run.
        world = std::make_unique<World>();
        Time::SetFixedDeltaTime(c.fixedStep);
        Time::SetTimeScale(c.timeScale);
        auto* counter = GameObject::Create("counter")->AddComponent<CountsFixedSteps>();
        StepFrames(c.frames, c.frameTime);
        EXPECT_EQ(counter->steps, c.expectedSteps);
    }
}

// A frame of 0.05 s runs two steps, at 0.02 and 0.04, and 0.01 s is left over. Inside a step
// deltaTime reads the fixed step.
TEST_F(FrameOrderTest, FixedTimeInsideTheStepIsThePhysicsClock) {
    class ReadsClock : public Behaviour {
    public:
        void FixedUpdate() override {
            times.push_back(Time::time());
            deltas.push_back(Time::deltaTime());
        }
        std::vector<float> times;
        std::vector<float> deltas;
    };
    auto* reader = GameObject::Create("clock")->AddComponent<ReadsClock>();
    world->Step(0.05f);
    ASSERT_EQ(reader->times.size(), 2u);
    EXPECT_FLOAT_EQ(reader->times[0], 0.02f);
    EXPECT_FLOAT_EQ(reader->times[1], 0.04f);
    EXPECT_FLOAT_EQ(reader->deltas[0], 0.02f);
    // Once the frame is over, deltaTime reads the frame's length again.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

TEST_F(FrameOrderTest, ExecutionOrderPutsPriorityTypesFirstInEveryPass) {
    // AddComponent would otherwise wake Late at once, before Early exists. The batch holds both
    // Awake calls back until it ends, so they can be sorted. Late is created first so that
    // creation order alone would give the wrong list.
    world->BeginCreationBatch();
    GameObject::Create("a")->AddComponent<Late>();
    GameObject::Create("b")->AddComponent<Early>();
    world->EndCreationBatch();
    world->Step(0.02f);
    const std::vector<std::string> expected = {"early.Awake", "late.Awake", "early.Update", "late.Update"};
    EXPECT_EQ(g_calls.calls, expected);
}

// The first frame runs one step of 0.02 s; after the change the same frame time holds two steps of
// 0.01 s, which makes 3 in all.
TEST_F(FrameOrderTest, FixedStepChangeTakesEffectFromTheNextStep) {
    auto* counter = GameObject::Create("counter")->AddComponent<CountsFixedSteps>();
    world->Step(0.02f);
    Time::SetFixedDeltaTime(0.01f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    world->Step(0.02f);
    EXPECT_EQ(counter->steps, 3);

    LogCapture log;
    // Zero is raised to the smallest step, 0.0001, with one warning; a step of zero length could
    // never use up the frame's time.
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.0001f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine
