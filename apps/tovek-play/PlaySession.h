#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/tovek-play/PlayOptions.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
class InputField;
class Slider;
class Toggle;
class World;
}  // namespace engine

namespace Tovek {
class Arrow;
class Bow;
class Damageable;
class Grabbable;
class Grabber;
class MagazineSlide;
class PunctureCollider;
class RaycastWeapon;
class SimpleEnemy;
class SnapZone;
class SpecialAttackProjectile;
class VehicleController;
class VRSpecialAttackManager;
}  // namespace Tovek

namespace tovek_play {

/// What happened during a run, gathered from the scene's own components.
struct PlaySummary {
    struct Throw {
        std::string item;
        /// m/s: the item's fastest speed in the frames just after the hand let go.
        float speed = 0.0f;
    };

    int frames = 0;
    /// Game seconds at the end.
    float seconds = 0.0f;
    /// The scenes played, in order: the first one and every load after it.
    std::vector<std::string> scenes;
    /// The game's stored settings at the end, as "userheight \"180\"", "VR_ScaleFactor 1.07".
    std::vector<std::string> stored;
    /// Items taken into a hand, in order (one entry per grab).
    std::vector<std::string> grabs;
    /// Releases that sent the item off at cThrowSpeed or more.
    std::vector<Throw> throws;
    /// Releases slower than that.
    int drops = 0;
    /// Items taken into snap zones, in order (zones filled at start included).
    std::vector<std::string> snaps;
    int attacksLaunched = 0;
    int enemiesAtStart = 0;
    int enemiesDestroyed = 0;
    bool hasAttackManager = false;
    float finalMana = 0.0f;
    /// UI buttons clicked (by pointer, fingertip or scene event), in order.
    std::vector<std::string> uiClicks;
    /// The final state of the interactable sliders, the toggles and the input fields, in scene
    /// order: "Volume 0.50", "Snap Turn off", "Height \"180\"".
    std::vector<std::string> uiValues;
    /// Teleports finished and snap turns made.
    int teleports = 0;
    int snapTurns = 0;
    /// Shots of the scene's guns.
    int shots = 0;
    /// Deaths of the scene's damageable objects (a respawned one may die again).
    int damageableDeaths = 0;
    /// Magazines and shells locked into the scene's wells and chambers (preset ones included).
    int magazinesLoaded = 0;
    /// Arrows loosed from the scene's bows.
    int arrowsLoosed = 0;
    /// Bodies the scene's sharp items stuck into.
    int punctures = 0;
    /// What the scenes played held, so the summary leaves out lines that cannot apply to them.
    struct Holds {
        bool hands = false;
        bool snapZones = false;
        bool enemies = false;
        bool buttons = false;
        bool teleport = false;
        bool turning = false;
        bool guns = false;
        bool damageables = false;
        bool wells = false;
        bool bows = false;
        bool punctures = false;
    };
    Holds holds;
    struct Drive {
        std::string vehicle;
        /// Metres between where the vehicle started and where it is at the end.
        float distance = 0.0f;
    };
    /// The scene's vehicles, in scene order.
    std::vector<Drive> vehicles;

    /// m/s: a release at least this fast counts as a throw.
    static constexpr float cThrowSpeed = 1.0f;

    /// A few plain lines for the end of a run: the frames, the scenes, and each count that the
    /// scenes could have made (no mana line for a scene without special attacks).
    std::string Format() const;
};

/// Watches a loaded scene frame by frame: grabs, throws, launched attacks, destroyed enemies and
/// mana for the summary, and optionally one JSON line per frame of the rig, head, hands and held
/// items. Everything watched is found at construction and again whenever a scene loads; all stored
/// references are checked. Counts of events (grabs, shots, clicks, ...) run over the whole session;
/// the enemies, mana, widget values and vehicles are those of the scene playing at the end.
class PlayWatcher {
public:
    explicit PlayWatcher(engine::World& world);
    ~PlayWatcher();
    // The player-move subscriptions hold this watcher's address.
    PlayWatcher(const PlayWatcher&) = delete;
    PlayWatcher& operator=(const PlayWatcher&) = delete;

    /// Writes one trace line per observed frame to `file` (not owned); null stops tracing.
    void SetTrace(std::FILE* file) { trace_ = file; }
    /// Writes `line` and a line break to the trace as it is (the run's header line).
    void WriteTraceText(const std::string& line);
    /// The errno of the first trace write that failed (a full disk); 0 while every write went.
    int TraceError() const { return traceError_; }

    /// Call after each frame.
    void Observe();

    /// The summary so far, with the final mana read now.
    PlaySummary Summary() const;

private:
    struct Hand {
        engine::Ref<Tovek::Grabber> grabber;
        std::string name;
        engine::Ref<Tovek::Grabbable> held;
    };
    struct Release {
        engine::Ref<Tovek::Grabbable> item;
        std::string name;
        float fastest = 0.0f;
        int framesLeft = 0;
    };
    struct Charge {
        engine::Ref<Tovek::SpecialAttackProjectile> projectile;
        bool counted = false;
    };
    struct Gun {
        engine::Ref<Tovek::RaycastWeapon> weapon;
        float lastShotTime = 0.0f;
    };
    struct Target {
        engine::Ref<Tovek::Damageable> damageable;
        bool dead = false;
        std::string name;
    };
    struct Well {
        engine::Ref<Tovek::MagazineSlide> well;
        bool locked = false;
    };
    struct BowWatch {
        engine::Ref<Tovek::Bow> bow;
        engine::Ref<Tovek::Arrow> nocked;
    };
    struct Spike {
        engine::Ref<Tovek::PunctureCollider> puncture;
        bool stuck = false;
    };
    struct Vehicle {
        engine::Ref<Tovek::VehicleController> controller;
        std::string name;
        engine::Vector3 start;
    };

    /// Finds what to watch in the scenes now loaded.
    void Collect();
    void ObserveHands();
    void ObserveReleases();
    void ObserveAttacks();
    void ObserveSnapZones();
    void ObserveWeapons();
    void ObserveEnemies();
    void ObserveAmmunitionAndArrows();
    void WriteTraceLine();
    void AppendVector(const char* key, const engine::Vector3& value);
    void AppendNumber(const char* key, float value);
    /// Notes an event of this frame for the trace: {"event": "<kind>", "item": "<name>"} and more.
    void AddEvent(const char* kind, const std::string& name, const char* extraKey = nullptr,
                  const std::string& extraValue = {});

    engine::World& world_;
    std::FILE* trace_ = nullptr;
    int traceError_ = 0;
    std::vector<Hand> hands_;
    std::vector<Release> releases_;
    std::vector<engine::Ref<Tovek::SimpleEnemy>> enemies_;
    struct Zone {
        engine::Ref<Tovek::SnapZone> zone;
        engine::Ref<Tovek::Grabbable> held;
    };
    std::vector<Zone> zones_;
    engine::Ref<Tovek::VRSpecialAttackManager> manager_;
    Charge charges_[2];
    std::vector<engine::Ref<engine::Slider>> sliders_;
    std::vector<engine::Ref<engine::Toggle>> toggles_;
    std::vector<engine::Ref<engine::InputField>> fields_;
    std::vector<Gun> guns_;
    std::vector<Target> targets_;
    std::vector<Well> wells_;
    std::vector<BowWatch> bows_;
    std::vector<Spike> spikes_;
    std::vector<Vehicle> vehicles_;
    engine::Ref<engine::Transform> rig_;
    engine::Ref<engine::Transform> head_;
    PlaySummary summary_;
    uint64_t teleportToken_ = 0;
    uint64_t turnToken_ = 0;
    uint64_t sceneToken_ = 0;
    // Reused for every trace line.
    std::string line_;
    // The events of the frame being observed, as JSON objects separated by commas.
    std::string events_;
    // Beside enemies_: each one's name and whether it was seen dead.
    std::vector<std::string> enemyNames_;
    std::vector<bool> enemyDead_;
};

/// The result of Play: the exit code main returns, what to print, and the summary.
struct PlayResult {
    int exitCode = 0;
    /// Why the run could not start; empty when it ran.
    std::string error;
    std::string scene;
    PlaySummary summary;
};

/// The project root: TOVEK_ROOT when set, else the nearest folder holding scenes/ and resources/
/// at or above the current folder, else at or above `executableFolder`. Empty when none is found,
/// or when TOVEK_ROOT names a folder without them.
std::filesystem::path LocateProjectRoot(const std::filesystem::path& executableFolder);

/// Why LocateProjectRoot found nothing, naming where it looked.
std::string NoProjectMessage(const std::filesystem::path& executableFolder);

/// The names of the scene files under `root`/scenes, sorted.
std::vector<std::string> ListScenes(const std::filesystem::path& root);

/// The play-through used when no scene and no script are given, under the project root.
inline constexpr const char* cDefaultScript = "demo/play-through.json";

/// Runs a whole session as the command line asks: reads the project settings, makes the world,
/// loads the scene (the project's first scene when none is given) and the script (the default
/// play-through when neither is given), steps the frames and quits the world. Exit code 1 when
/// the scene cannot be loaded, 2 when the script cannot be read or the trace file not written;
/// with `strict`, 1 as well when the scene logs mistakes while it loads and 2 when the script has
/// warnings.
PlayResult Play(const PlayOptions& options);

}  // namespace tovek_play
