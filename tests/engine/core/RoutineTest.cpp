/*
 * Checks when coroutines resume and what stops them. Small routines report through references to
 * locals of the test, either the frame number in which they resumed or a running count of steps,
 * while Host owns them and the world's Step drives them. A routine runs inside StartCoroutine up
 * to its first wait, so the counts here include that first stretch. Stopping is tried by handle,
 * by name, from within the routine, and by deactivating or destroying the owner; RunningCount then
 * shows that nothing is left over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/TableRows.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

class Host : public Behaviour {
public:
    void Update() override { ++updates; }

    int updates = 0;
};

struct WaitCase {
    const char* label;
    // Builds the routine on demand, because the host and the result variable it refers to exist
    // only once the row is running.
    std::function<Routine(int& resumedAt, Host& host)> routine;
    float frameTime;
    float timeScale;
    float fixedStep;
    int expectedFrame;
};

Routine WaitNextFrame(int& resumedAt) {
    co_await NextFrame{};
    resumedAt = Time::frameCount();
}
Routine WaitSeconds(int& resumedAt, float seconds) {
    co_await WaitForSeconds{seconds};
    resumedAt = Time::frameCount();
}
Routine WaitRealtime(int& resumedAt, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    resumedAt = Time::frameCount();
}
Routine WaitFixed(int& resumedAt) {
    co_await WaitForFixedUpdate{};
    resumedAt = Time::frameCount();
}
Routine WaitEndOfFrame(int& resumedAt) {
    co_await WaitForEndOfFrame{};
    resumedAt = Time::frameCount();
}
// The condition is checked after Update in the same frame, so the third update ends the wait in
// frame 3 and not in frame 4.
Routine WaitUpdates(int& resumedAt, Host& host, int updates) {
    co_await WaitUntil{[&host, updates] { return host.updates >= updates; }};
    resumedAt = Time::frameCount();
}

using RoutineTest = testing::WorldFixture;

// The expected frame is 1 plus the number of frames the wait needs. At 64 Hz, 0.1 s is 6.4 frames,
// rounded up to 7, which gives frame 8. One second at half speed passes 0.01 s a frame and ends in
// frame 101. With 0.01 s frames and a step of 0.03 s, the first physics step falls in frame 3,
// since frame 1 already counts towards it.
TEST_F(RoutineTest, WaitsEndOnTheSpecifiedFrame) {
    // Each routine starts between frames 1 and 2; frame numbers count from 1.
    // clang-format off
    const WaitCase cases[] = {
        {.label = "next frame", .routine = [](int& at, Host&) { return WaitNextFrame(at); },
         .frameTime = 0.02f, .timeScale = 1.0f, .fixedStep = 0.02f, .expectedFrame = 2},
        {.label = "zero seconds is the next frame",
         .routine = [](int& at, Host&) { return WaitSeconds(at, 0.0f); }, .frameTime = 0.02f,
         .timeScale = 1.0f, .fixedStep = 0.02f, .expectedFrame = 2},
        {.label = "0.1 s at 50 Hz", .routine = [](int& at, Host&) { return WaitSeconds(at, 0.1f); },
         .frameTime = 0.02f, .timeScale = 1.0f, .fixedStep = 0.02f, .expectedFrame = 6},
        {.label = "0.1 s at 64 Hz", .routine = [](int& at, Host&) { return WaitSeconds(at, 0.1f); },
         .frameTime = 1.0f / 64.0f, .timeScale = 1.0f, .fixedStep = 0.02f, .expectedFrame = 8},
        {.label = "1 s at half speed", .routine = [](int& at, Host&) { return WaitSeconds(at, 1.0f); },
         .frameTime = 0.02f, .timeScale = 0.5f, .fixedStep = 0.02f, .expectedFrame = 101},
        {.label = "real time ignores the scale",
         .routine = [](int& at, Host&) { return WaitRealtime(at, 0.1f); }, .frameTime = 0.02f,
         .timeScale = 0.5f, .fixedStep = 0.02f, .expectedFrame = 6},
        {.label = "physics step in the next frame", .routine = [](int& at, Host&) { return WaitFixed(at); },
         .frameTime = 0.02f, .timeScale = 1.0f, .fixedStep = 0.02f, .expectedFrame = 2},
        {.label = "physics step two frames on", .routine = [](int& at, Host&) { return WaitFixed(at); },
         .frameTime = 0.01f, .timeScale = 1.0f, .fixedStep = 0.03f, .expectedFrame = 3},
        {.label = "end of the next frame", .routine = [](int& at, Host&) { return WaitEndOfFrame(at); },
         .frameTime = 0.02f, .timeScale = 1.0f, .fixedStep = 0.02f, .expectedFrame = 2},
        {.label = "until three updates", .routine = [](int& at, Host& h) { return WaitUpdates(at, h, 3); },
         .frameTime = 0.02f, .timeScale = 1.0f, .fixedStep = 0.02f, .expectedFrame = 3},
    };
    // clang-format on
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.label);
        world = std::make_unique<World>();
        Time::SetTimeScale(c.timeScale);
        Time::SetFixedDeltaTime(c.fixedStep);
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        // Uses up frame 1, so that the routine starts between two frames and not before the first.
        world->Step(c.frameTime);
        // Zero means not resumed yet, which is unambiguous because frame numbers begin at 1.
        int resumedAt = 0;
        host->StartCoroutine(c.routine(resumedAt, *host));
        // The limit ends the loop if a wait never finishes; resumedAt then stays 0 and the check
        // fails. It has to stay above 101, the longest wait in the table.
        for (int frame = 0; frame < 200 && resumedAt == 0; ++frame) {
            world->Step(c.frameTime);
        }
        EXPECT_EQ(resumedAt, c.expectedFrame);
    }
}

// Counts before it waits, so the total is 1 for the start plus 1 for each frame that resumes it.
Routine Counter(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StartRunsSynchronouslyToTheFirstWait) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int steps = 0;
    host->StartCoroutine(Counter(steps));
    EXPECT_EQ(steps, 1);
    StepFrames(3);
    EXPECT_EQ(steps, 4);
}

// Disabling the host leaves the routine running: 1 at the start and 2 frames make 3. Deactivating
// its object ends the routine for good, and the handle reports that.
TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int steps = 0;
    Coroutine handle = host->StartCoroutine(Counter(steps));
    host->SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(handle.IsRunning());
    host->gameObject()->SetActive(false);
    StepFrames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    host->gameObject()->SetActive(false);
    int steps = 0;
    LogCapture log;
    // Calling Counter only creates the routine; its body has not run, as steps stays 0 when the
    // start is refused. The caller gets a handle that is not running.
    Coroutine handle = host->StartCoroutine(Counter(steps));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(RoutineTest, StopByHandleAndByName) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int a = 0;
    int b = 0;
    Coroutine first = host->StartCoroutine(Counter(a));
    // The name is given by the caller at the start, and StopCoroutine matches that string.
    host->StartCoroutine(Counter(b), "Counter");
    host->StopCoroutine(first);
    host->StopCoroutine("Counter");
    StepFrames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Stopping what has already ended does nothing.
    host->StopCoroutine(first);
}

// Child and Parent each append a digit, so the number records who finished first: 12 means the
// child did, 21 would mean the parent.
Routine Child(int& order) {
    co_await NextFrame{};
    order = order * 10 + 1;
}
Routine Parent(int& order) {
    co_await Child(order);
    order = order * 10 + 2;
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int order = 0;
    host->StartCoroutine(Parent(order));
    EXPECT_EQ(order, 0);
    // One frame is enough for both: the parent resumes in the frame in which the child ends, with
    // no extra frame between them.
    world->Step(0.02f);
    EXPECT_EQ(order, 12);
}

// A running routine cannot be cut off in the middle of a statement, so the stop takes hold at the
// next wait and the second increment is not reached.
Routine StopsItself(Behaviour& owner, int& steps) {
    ++steps;
    owner.StopAllCoroutines();
    co_await NextFrame{};
    ++steps;
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int steps = 0;
    host->StartCoroutine(StopsItself(*host, steps));
    StepFrames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(world->routines().RunningCount(), 0);
}

TEST_F(RoutineTest, DestroyedOwnerTakesItsRoutinesWithIt) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int steps = 0;
    host->StartCoroutine(Counter(steps));
    Destroy(host->gameObject());
    StepFrames(3);
    EXPECT_EQ(steps, 2);  // the frame of the destroy still resumed it
    EXPECT_EQ(world->routines().RunningCount(), 0);
}

// Starts a routine from its own removal callbacks, as a fade-out or a last report might.
class StartsRoutineWhenRemoved : public Behaviour {
public:
    // Both callbacks use steps without a check, so the test must set it before the component is
    // disabled or removed.
    void OnDisable() override { StartCoroutine(Counter(*steps)); }
    void OnDestroy() override { StartCoroutine(Counter(*steps)); }

    int* steps = nullptr;
};

struct RemovalRoutineCase {
    const char* label;
    bool destroyObject;
};
// The second row leaves destroyObject out, which makes it false and selects the component.
const RemovalRoutineCase cRemovalRoutineCases[] = {
    {.label = "object destroyed", .destroyObject = true},
    {.label = "component destroyed"},
};
using RemovalRoutineTest = engine::testing::TableTest<RoutineTest, RemovalRoutineCase>;

// OnDisable and OnDestroy each start a routine on an owner that is already going away. Whichever
// of the two is destroyed, those routines must not outlive it.
TEST_P(RemovalRoutineTest, RoutinesStartedDuringRemovalDieWithTheirOwner) {
    const RemovalRoutineCase& c = GetParam();
    auto* owner = GameObject::Create("owner")->AddComponent<StartsRoutineWhenRemoved>();
    int steps = 0;
    owner->steps = &steps;
    if (c.destroyObject) {
        Destroy(owner->gameObject());
    } else {
        Destroy(owner);
    }
    StepFrames(3);
    // Each routine ran to its first wait inside the callback and never again.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(world->routines().RunningCount(), 0);
}
INSTANTIATE_TEST_SUITE_P(Routine, RemovalRoutineTest, ::testing::ValuesIn(cRemovalRoutineCases),
                         engine::testing::RowName{});

}  // namespace
}  // namespace engine
