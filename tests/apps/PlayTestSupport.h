#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "apps/tovek-play/InputScript.h"
#include "apps/tovek-play/PlaySession.h"
#include "apps/tovek-play/RegisterAllTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/ProjectSettingsFile.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"

namespace tovek_play::testing {

/// Puts back what a play leaves process-wide: loaded resources, project settings, layer and tag names.
inline void ResetProcessState() {
    engine::Resources::UnloadAll();
    engine::ProjectSettings::Reset();
    engine::LayerMask::ResetNames();
    engine::Tags::Reset();
}

/// Plays `scene` on `scriptFile` as `tovek-play --strict` does, quietly, and resets the process after.
inline PlayResult PlayStrict(const std::string& scene, const std::string& scriptFile) {
    PlayOptions options;
    options.scene = scene;
    options.script = (engine::ProjectPaths::Root() / scriptFile).string();
    options.strict = true;
    options.logLevel = engine::LogLevel::Off;
    PlayResult result = Play(options);
    ResetProcessState();
    return result;
}

/// A check made at the first frame that sees `time` of the script.
struct Moment {
    double time;
    const char* what;
    std::function<void()> check;
};

/// A shipped scene stepped here on its play-through at 1/72 s a frame, as tovek-play runs it, so a
/// test can look at the scene while the script plays. Whatever the load logged is kept.
class SteppedPlay {
public:
    static constexpr double cFrame = 1.0 / 72.0;

    SteppedPlay(const std::string& scene, const std::string& scriptFile) {
        engine::LoadProjectSettings();
        RegisterAllTypes(engine::TypeRegistry::Global());
        script_ = InputScript::Load(engine::ProjectPaths::Root() / scriptFile, error_);
        if (!script_) {
            return;
        }
        script_->ApplySettings();
        engine::LogCapture log;
        if (!world_.GetSystem<engine::SceneManager>().LoadNow(scene)) {
            error_ = "scene '" + scene + "' did not load";
            return;
        }
        loadLog_ = log.entries();
        player_ = std::make_unique<InputScriptPlayer>(*script_, world_);
        watcher_ = std::make_unique<PlayWatcher>(world_);
    }
    ~SteppedPlay() {
        world_.Quit();
        ResetProcessState();
    }
    SteppedPlay(const SteppedPlay&) = delete;
    SteppedPlay& operator=(const SteppedPlay&) = delete;

    bool loaded() const { return watcher_ != nullptr; }
    const std::string& error() const { return error_; }
    engine::World& world() { return world_; }
    const std::vector<engine::LogEntry>& loadLog() const { return loadLog_; }
    PlaySummary Summary() const { return watcher_->Summary(); }

    /// Steps every frame whose end is at or before `seconds`, calling `each` after each one.
    void RunTo(double seconds, const std::function<void()>& each = {}) {
        for (; (frame_ + 1) * cFrame <= seconds + 1e-9; ++frame_) {
            player_->Apply((frame_ + 1) * cFrame);
            world_.Step(static_cast<float>(cFrame));
            watcher_->Observe();
            if (each) {
                each();
            }
        }
    }

    /// Plays the whole script and one second more, making each check at its moment, in order.
    void Run(std::span<const Moment> moments) {
        size_t next = 0;
        RunTo(script_->duration + 1.0, [&] {
            const double time = frame_ * cFrame + cFrame;
            if (next < moments.size() && time >= moments[next].time) {
                SCOPED_TRACE(moments[next].what);
                moments[next].check();
                ++next;
            }
        });
        EXPECT_EQ(next, moments.size()) << "moments left unchecked";
    }

private:
    engine::World world_;
    std::optional<InputScript> script_;
    std::string error_;
    std::vector<engine::LogEntry> loadLog_;
    std::unique_ptr<InputScriptPlayer> player_;
    std::unique_ptr<PlayWatcher> watcher_;
    int frame_ = 0;
};

}  // namespace tovek_play::testing
