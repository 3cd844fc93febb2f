// The physics anchors' four workloads through the host's public API, for shared/perf/run.sh to run
// beside bare Bullet in the same rounds:
//   tovek-physics-anchors boxes|rays|overlaps
//   tovek-physics-anchors boxes awake|sleep      (one of the two box runs below)
// prints RESULT lines of the anchors' form. The host's bodies sleep at Bullet's default thresholds,
// so the box workloads run twice: engine=tovek wakes every box before each step (off the clock),
// which compares with bare Bullet's always-awake boxes, and engine=tovek-sleep leaves them to sleep,
// which compares with bullet-bare-sleep.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr uint32_t cSeed = 12345;
constexpr int cGrid = 10;
constexpr int cLayers = 5;
constexpr float cCube = 0.2f;
// Cubes of 0.2 at a spacing of 0.3 start with gaps of 0.1 between them. The lowest centres are at
// 0.5 and the floor's top is at 0, so the bottom layer first falls 0.4.
constexpr float cSpacing = 0.3f;
constexpr float cBaseY = 0.5f;
constexpr int cBoxSteps = 500;
constexpr int cMotionEnd = 100;
// Steps 100 to 199 lie between the two reported ranges: they are run and timed but appear in
// neither RESULT line.
constexpr int cSettleBegin = 200;
constexpr int cWarmup = 300;
constexpr int cQuerySteps = 20;
constexpr int cRays = 10000;
constexpr int cSpheres = 1000;
constexpr float cSphereRadius = 0.3f;
constexpr int cMaxResults = 32;
constexpr float cStep = 1.0f / 90.0f;

// The anchors' generator, so every engine sees the same query points.
struct Lcg {
    uint32_t s = cSeed;
    double Next() {
        // Unsigned overflow wraps modulo 2^32, and the generator relies on that.
        s = s * 1664525u + 1013904223u;
        // Dividing by 2^32 gives a value from 0 up to, but not including, 1.
        return s / 4294967296.0;
    }
};

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Takes its argument by value because it sorts it; the caller's list stays in step order. For 4,
// 1, 3, 2 the middle pair after sorting is 2 and 3, giving 2.5. An empty list gives -1, which no
// measured time can be.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return -1.0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) {
        sum += v;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// A floor and 500 boxes in a world of their own, shared by the box and query workloads. The caller
// runs Prepare before each Step. Constructor and destructor both reset the global ProjectSettings,
// so scenes have to follow one another and not overlap.
class Scene {
public:
    explicit Scene(bool keepAwake) : keepAwake_(keepAwake) {
        ProjectSettings::Reset();
        // Gravity is set before the world is created, so the world never exists under other
        // settings.
        ProjectSettings::Current().gravity = {0.0f, -9.8f, 0.0f};
        world_ = std::make_unique<World>();
        material_.staticFriction = 1.0f;
        material_.dynamicFriction = 1.0f;
        material_.bounciness = 0.0f;
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        auto* floorBox = floor->AddComponent<BoxCollider>();
        floorBox->size = {20.0f, 1.0f, 20.0f};
        floorBox->SetMaterial(&material_);
        for (int layer = 0; layer < cLayers; ++layer) {
            for (int i = 0; i < cGrid; ++i) {
                for (int j = 0; j < cGrid; ++j) {
                    GameObject* box = GameObject::Create("Box");
                    // Subtracting 4.5 centres the ten columns on the origin: index 0 lands at
                    // -1.35 and index 9 at 1.35.
                    box->transform()->SetPosition({(static_cast<float>(i) - 4.5f) * cSpacing,
                                                   cBaseY + static_cast<float>(layer) * cSpacing,
                                                   (static_cast<float>(j) - 4.5f) * cSpacing});
                    auto* collider = box->AddComponent<BoxCollider>();
                    collider->size = {cCube, cCube, cCube};
                    collider->SetMaterial(&material_);
                    auto* body = box->AddComponent<Rigidbody>();
                    body->mass = 1.0f;
                    body->drag = 0.1f;
                    body->angularDrag = 0.1f;
                    // A limit this high keeps the engine from capping the spin of tumbling boxes
                    // in practice.
                    body->maxAngularVelocity = 1e6f;
                    // These pointers do not own the bodies; they are used only while world_ is
                    // alive.
                    boxes_.push_back(body);
                }
            }
        }
        physics_ = &world_->GetSystem<PhysicsWorld>();
        // Brings the physics side up to date with the positions set above before the first step or
        // query.
        physics_->SyncTransforms();
    }
    ~Scene() {
        // The world goes first, while the material its colliders point to and the settings it ran
        // under still exist.
        world_.reset();
        ProjectSettings::Reset();
    }
    // Colliders hold the address of material_, so a scene must stay where it was built. Deleting
    // the copy operations also rules out implicit moves.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Waking is the scene's set-up, not the step's work, so it stays off the clock.
    void Prepare() {
        if (keepAwake_) {
            for (Rigidbody* body : boxes_) {
                body->WakeUp();
            }
        }
    }
    // Steps the physics system directly and not through World::Step, so the time holds no other
    // per-frame work of the world.
    void Step() { physics_->PhysicsStep(cStep); }

    // Summarises the boxes as an awake count and a mean height, which shows whether two runs
    // reached a similar state and whether sleeping took place.
    std::string State(int step) const {
        int awake = 0;
        double heights = 0.0;
        for (const Rigidbody* body : boxes_) {
            awake += body->IsSleeping() ? 0 : 1;
            heights += body->transform()->position().y;
        }
        char text[96];
        std::snprintf(text, sizeof text, "step%d:awake=%d,mean_y=%.4f", step, awake,
                      heights / static_cast<double>(boxes_.size()));
        return text;
    }

private:
    bool keepAwake_;
    PhysicsMaterial material_{"Anchor"};
    std::unique_ptr<World> world_;
    PhysicsWorld* physics_ = nullptr;
    std::vector<Rigidbody*> boxes_;
};

// Reports the half-open range from lo to hi, printing the last step as hi - 1: 200 and 500 give
// steps=200-499 and n=300. The list must hold at least hi entries.
void PrintSteps(const char* engineName, const char* workload, const std::vector<double>& stepUs, int lo,
                int hi) {
    const std::vector<double> part(stepUs.begin() + lo, stepUs.begin() + hi);
    std::printf("RESULT engine=%s workload=%s steps=%d-%d n=%zu median_us=%.1f mean_us=%.1f\n", engineName,
                workload, lo, hi - 1, part.size(), Median(part), Mean(part));
}

// The timed steps of each box workload go through one of these, so that an instruction count can
// take just them: valgrind --tool=callgrind --toggle-collect='*SettleStep*' ... boxes sleep
// (Each names its phase, which also keeps the compiler from folding the two into one.)
volatile int g_phase = 0;
[[gnu::noinline]] void MotionStep(Scene& scene) {
    g_phase = 1;
    scene.Step();
}
[[gnu::noinline]] void SettleStep(Scene& scene) {
    g_phase = 2;
    scene.Step();
}

void RunBoxes(bool keepAwake) {
    const char* name = keepAwake ? "tovek" : "tovek-sleep";
    Scene scene(keepAwake);
    std::vector<double> stepUs;
    std::string info;
    for (int k = 0; k < cBoxSteps; ++k) {
        // Runs before the clock is read, so that waking the boxes is not counted.
        scene.Prepare();
        const auto start = Clock::now();
        if (k < cMotionEnd) {
            MotionStep(scene);
        } else if (k >= cSettleBegin) {
            SettleStep(scene);
        } else {
            scene.Step();
        }
        // Every step is recorded, also the unreported ones, so that an index in stepUs equals the
        // step number PrintSteps slices by.
        stepUs.push_back(MicrosecondsSince(start));
        // The time is already stored here, so walking all the boxes for a snapshot costs the
        // result nothing. It happens five times, after steps 100 to 500.
        if ((k + 1) % 100 == 0) {
            info += " " + scene.State(k + 1);
        }
    }
    PrintSteps(name, "boxes_motion", stepUs, 0, cMotionEnd);
    PrintSteps(name, "boxes_settle", stepUs, cSettleBegin, cBoxSteps);
    std::printf("INFO engine=%s workload=boxes%s\n", name, info.c_str());
}

// Times batches of rays or sphere overlaps against the settled pile. Each of the 20 rounds draws
// new points, times the queries alone, and then advances the scene by one untimed step.
void RunQueries(bool rays) {
    Scene scene(true);
    // Lets the boxes fall and come to rest, so that the queries meet a pile and not the starting
    // grid.
    for (int k = 0; k < cWarmup; ++k) {
        scene.Prepare();
        scene.Step();
    }
    // Starts from the fixed seed on every run. The sequence depends on the order of the draws
    // below, so reordering them would change the points.
    Lcg random;
    const int n = rays ? cRays : cSpheres;
    std::vector<Vector3> points(static_cast<size_t>(n));
    std::vector<Collider*> results(cMaxResults);
    std::vector<double> queryUs;
    long long total = 0;
    for (int k = 0; k < cQuerySteps; ++k) {
        for (Vector3& p : points) {
            if (rays) {
                const auto x = static_cast<float>(-1.5 + 3.0 * random.Next());
                const auto z = static_cast<float>(-1.5 + 3.0 * random.Next());
                // Rays start at height 3 and reach 4 down, to -1. The floor's top is at 0, so a
                // ray that passes between the boxes can still hit the floor.
                p = {x, 3.0f, z};
            } else {
                const auto x = static_cast<float>(-1.5 + 3.0 * random.Next());
                const auto y = static_cast<float>(1.2 * random.Next());
                const auto z = static_cast<float>(-1.5 + 3.0 * random.Next());
                p = {x, y, z};
            }
        }
        long long found = 0;
        const auto start = Clock::now();
        if (rays) {
            RaycastHit hit;
            for (const Vector3& p : points) {
                found += Physics::Raycast(p, Vector3::down, hit, 4.0f) ? 1 : 0;
            }
        } else {
            for (const Vector3& p : points) {
                found += Physics::OverlapSphereNonAlloc(p, cSphereRadius, results);
            }
        }
        queryUs.push_back(MicrosecondsSince(start));
        // The printed total uses every query's result and gives a figure to compare between
        // engines: a different count means different work was done.
        total += found;
        scene.Prepare();
        scene.Step();
    }
    const double median = Median(queryUs);
    // The per-query time is the median round divided by its queries: 5000 microseconds for 10000
    // rays would print 0.500.
    std::printf(
        "RESULT engine=tovek workload=%s steps=%d-%d n=%zu queries_per_step=%d median_us=%.1f "
        "per_query_us=%.3f mean_us=%.1f results=%lld\n",
        rays ? "rays" : "overlaps", cWarmup, cWarmup + cQuerySteps - 1, queryUs.size(), n, median, median / n,
        Mean(queryUs), total);
}

}  // namespace

int main(int argc, char** argv) {
    // Keeps messages below error level off the console, where they could mix with the RESULT
    // lines.
    Debug::SetConsoleLevel(LogLevel::Error);
    const std::string workload = argc > 1 ? argv[1] : "";
    if (workload == "boxes") {
        // An optional second word runs one of the two box runs alone (for instruction counts).
        const std::string only = argc > 2 ? argv[2] : "";
        // Each test excludes only the other run's word, so with no second word, or an unknown one,
        // both runs take place.
        if (only != "sleep") {
            RunBoxes(true);
        }
        if (only != "awake") {
            RunBoxes(false);
        }
        return 0;
    }
    if (workload == "rays" || workload == "overlaps") {
        RunQueries(workload == "rays");
        return 0;
    }
    std::fprintf(stderr, "usage: %s boxes|rays|overlaps\n", argc > 0 ? argv[0] : "tovek-physics-anchors");
    return 2;
}
