/*
 * Plays a short recorded lap over and over in one world and compares the first tenth of the frames
 * with the last, so that slow growth shows up. RepeatLaps builds one long script from the lap,
 * RunSoak steps the world through it and fills the two stretches of the report, and Flat and
 * Format then read that report. Setup order matters in RunSoak: project settings and types first,
 * then the lap and its settings, then the scene.
 */
#include "apps/tovek-soak/SoakRun.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>

#include "apps/tovek-play/RegisterAllTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/ProjectSettingsFile.h"
#include "engine/data/SceneManager.h"
#include "engine/math/TextFormat.h"
#include "engine/xr/SimulatedXRRuntime.h"
#include "engine/xr/XRSystem.h"

namespace tovek_play {

namespace {

constexpr double cFrame = 1.0 / 72.0;
constexpr const char* cLapScript = "demo/soak-lap.json";
constexpr const char* cScene = "002 Demo2 - scene";
// Samples per tenth of the run.
constexpr int cSamples = 20;

// Each key is copied before its time is changed, so `from` keeps its own times. The two lists must
// be different ones, as push_back may move the elements being read.
template <class Key>
void AppendShifted(std::vector<Key>& into, const std::vector<Key>& from, double shift) {
    for (Key key : from) {
        key.time += shift;
        into.push_back(std::move(key));
    }
}

// The second number in statm is the resident size in pages: 25600 pages of 4096 bytes give 100 MB.
// If the file can't be read, the result is 0.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One sample of what a leak would grow; the time is measured by the caller.
void Sample(engine::World& world, SoakStretch& stretch) {
    long long objects = 0;
    for (const engine::GameObject* object : world.objects()) {
        objects += object != nullptr && !object->IsRemoved() ? 1 : 0;
    }
    long long components = 0;
    for (const engine::Component* component : world.components()) {
        components += component != nullptr && !component->IsRemoved() ? 1 : 0;
    }
    // Counts keep the highest value seen, so a short spike between two lower samples still shows
    // in the report.
    stretch.objects = std::max(stretch.objects, objects);
    stretch.components = std::max(stretch.components, components);
    stretch.audioRecords =
        std::max(stretch.audioRecords,
                 static_cast<long long>(world.GetSystem<engine::AudioSystem>().recorder().events().size()));
    if (const engine::SimulatedXRRuntime* runtime = world.GetSystem<engine::XRSystem>().simulation()) {
        stretch.hapticRecords =
            std::max(stretch.hapticRecords, static_cast<long long>(runtime->hapticImpulses().size()));
    }
    // Each sample adds a twentieth of its reading, so 20 samples sum to their mean. A change to
    // cSamples changes the divisor and the sampling limit in RunSoak together.
    stretch.megabytes += ResidentMegabytes() / cSamples;
}

// The ratio is last over first, so 200 and 220 give 1.1; a first value of 0 prints a dash instead
// of dividing by it.
std::string Row(const char* what, double first, double last, int places) {
    char line[128];
    // The strings behind the c_str pointers are temporaries that live until this whole statement
    // ends, so the call has to stay one statement.
    std::snprintf(line, sizeof line, "  %-18s %12s %12s %8s\n", what,
                  engine::TextFormat::Fixed(static_cast<float>(first), places).c_str(),
                  engine::TextFormat::Fixed(static_cast<float>(last), places).c_str(),
                  first > 0.0 ? engine::TextFormat::Fixed(static_cast<float>(last / first), 2).c_str() : "-");
    return line;
}

}  // namespace

// Starts from a copy of the lap and appends shifted copies while the shift is below `seconds`.
// With a lap length of 30 and 70 seconds the shifts are 30 and 60, which makes three laps.
// `lapLength` must be above 0, or the shift never gets there. Keys stay in time order as long as
// the lap's own key times fit within `lapLength`.
InputScript RepeatLaps(const InputScript& lap, double lapLength, double seconds) {
    InputScript script = lap;
    for (double shift = lapLength; shift < seconds; shift += lapLength) {
        // Devices can be paired by index because `script` began as a copy of `lap` and no device
        // is added or removed.
        for (size_t d = 0; d < script.devices.size(); ++d) {
            InputScript::Device& device = script.devices[d];
            const InputScript::Device& from = lap.devices[d];
            AppendShifted(device.positions, from.positions, shift);
            AppendShifted(device.rotations, from.rotations, shift);
            AppendShifted(device.velocities, from.velocities, shift);
            AppendShifted(device.angularVelocities, from.angularVelocities, shift);
            AppendShifted(device.features, from.features, shift);
            AppendShifted(device.connection, from.connection, shift);
        }
        AppendShifted(script.keys, lap.keys, shift);
        AppendShifted(script.userPresence, lap.userPresence, shift);
        script.duration = lap.duration + shift;
    }
    return script;
}

// Checks objects, then components, then the record lists, and `why` names the first that fails; it
// is left untouched when the run is flat.
bool SoakReport::Flat(std::string& why) const {
    // Whole-number arithmetic: from 100, up to 115 passes and 116 counts as growth. The fixed 5
    // gives small counts some room, so 9 may become 14.
    auto grew = [](long long before, long long after) { return after > before + before / 10 + 5; };
    if (grew(first.objects, last.objects)) {
        why =
            "live objects grew from " + std::to_string(first.objects) + " to " + std::to_string(last.objects);
    } else if (grew(first.components, last.components)) {
        why = "live components grew from " + std::to_string(first.components) + " to " +
              std::to_string(last.components);
    } else if (last.audioRecords > static_cast<long long>(2 * engine::AudioRecorder::cKeptEvents) ||
               last.hapticRecords >
                   static_cast<long long>(2 * engine::SimulatedXRRuntime::cKeptHapticImpulses)) {
        // Record lists are held to an absolute bound, twice what the recorder keeps, so a list
        // that is still filling up in the first tenth doesn't count as growth.
        why = "a record list is past its bound";
    } else {
        return true;
    }
    return false;
}

std::string SoakReport::Format() const {
    std::string text =
        "Soak: " + std::to_string(frames) + " frames of '" + cScene + "' on " + cLapScript + " repeated\n";
    char header[128];
    // The column widths repeat those in Row; change both together or the table goes out of line.
    std::snprintf(header, sizeof header, "  %-18s %12s %12s %8s\n", "", "first tenth", "last tenth", "ratio");
    text += header;
    text += Row("memory (MB)", first.megabytes, last.megabytes, 1);
    text += Row("time (us/frame)", first.microsecondsPerFrame, last.microsecondsPerFrame, 1);
    text += Row("live objects", static_cast<double>(first.objects), static_cast<double>(last.objects), 0);
    text += Row("live components", static_cast<double>(first.components),
                static_cast<double>(last.components), 0);
    text += Row("audio records", static_cast<double>(first.audioRecords),
                static_cast<double>(last.audioRecords), 0);
    text += Row("haptic records", static_cast<double>(first.hapticRecords),
                static_cast<double>(last.hapticRecords), 0);
    // Counts only: a long run's summary would list every grab by name.
    text += "  in the run: " + std::to_string(summary.grabs.size()) + " grabs, " +
            std::to_string(summary.throws.size()) + " throws, " + std::to_string(summary.attacksLaunched) +
            " attacks launched, " + std::to_string(summary.enemiesDestroyed) + " of " +
            std::to_string(summary.enemiesAtStart) + " enemies destroyed\n";
    return text;
}

// On failure `error` is set and the report holds nothing but the frame count, so callers have to
// check `error` before they use the report.
SoakReport RunSoak(int frames, std::string& error) {
    SoakReport report;
    report.frames = frames;
    engine::LoadProjectSettings();
    RegisterAllTypes(engine::TypeRegistry::Global());
    const std::optional<InputScript> lap =
        InputScript::Load(engine::ProjectPaths::Root() / cLapScript, error);
    if (!lap) {
        return report;
    }
    // The extra second keeps the script longer than the run: 7200 frames last 100 s, and the laps
    // are repeated to cover 101 s.
    const InputScript script = RepeatLaps(*lap, lap->duration, frames * cFrame + 1.0);
    // The lap's stored scale factor keeps the demo scene from sending the player to calibration.
    lap->ApplySettings();

    engine::World world;
    if (!world.GetSystem<engine::SceneManager>().LoadNow(cScene)) {
        error = std::string("scene '") + cScene + "' could not be loaded";
        return report;
    }
    // Declared after the world they work on, so the player and the watcher are destroyed before
    // it.
    InputScriptPlayer player(script, world);
    PlayWatcher watcher(world);
    // For 7200 frames a tenth is 720 and a sample is taken every 36 frames. The lower limit of 1
    // keeps the divisions and remainders below valid for short runs.
    const int tenth = std::max(1, frames / 10);
    const int sampleEvery = std::max(1, tenth / cSamples);
    using Clock = std::chrono::steady_clock;
    Clock::duration firstTime{};
    Clock::duration lastTime{};
    for (int i = 0; i < frames; ++i) {
        const bool inFirst = i < tenth;
        const bool inLast = i >= frames - tenth;
        const Clock::time_point start = Clock::now();
        // The time is worked out from the frame number instead of being summed up, so rounding
        // errors don't build up over a long run.
        player.Apply(static_cast<double>(i + 1) * cFrame);
        world.Step(static_cast<float>(cFrame));
        watcher.Observe();
        // The clock stops before Sample runs, so walking all objects and components isn't counted
        // as frame time.
        const Clock::duration spent = Clock::now() - start;
        if (inFirst) {
            firstTime += spent;
        }
        if (inLast) {
            lastTime += spent;
        }
        // The last condition caps the samples: with a tenth of 150 and a step of 7, offsets 0 to
        // 147 would give 22, and the cap keeps 20. The last tenth may start at any remainder, but
        // its frames still go through each remainder once.
        if ((inFirst || inLast) && (i % tenth) % sampleEvery == 0 && (i % tenth) / sampleEvery < cSamples) {
            Sample(world, inFirst ? report.first : report.last);
        }
    }
    auto perFrame = [&](Clock::duration spent) {
        return std::chrono::duration<double, std::micro>(spent).count() / tenth;
    };
    report.first.microsecondsPerFrame = perFrame(firstTime);
    report.last.microsecondsPerFrame = perFrame(lastTime);
    report.summary = watcher.Summary();
    world.Quit();
    return report;
}

}  // namespace tovek_play
