#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/xr/XRDevice.h"

namespace engine {
class World;
}

namespace tovek_play {

/// A play-through written by hand: timed states of the headset, both controllers and the keyboard.
/// Poses and velocities are interpolated linearly between the keyframes that give them; every other
/// value holds from its keyframe until a later one changes it. docs/input-script.md has the format.
struct InputScript {
    using FeatureValue = std::variant<bool, float, engine::Vector2, engine::Vector3>;
    /// A stored setting the run starts from; monostate removes the key.
    using SettingValue = std::variant<std::monostate, int, float, std::string>;

    template <class T>
    struct Key {
        double time = 0.0;
        T value{};
    };
    struct FeatureKey {
        double time = 0.0;
        std::string usage;
        FeatureValue value;
    };

    struct Device {
        /// "head", "left" or "right".
        std::string role;
        std::string name;
        std::string manufacturer;
        engine::XRCharacteristics characteristics = engine::XRCharacteristics::None;
        std::vector<Key<engine::Vector3>> positions;
        std::vector<Key<engine::Quaternion>> rotations;
        std::vector<Key<engine::Vector3>> velocities;
        std::vector<Key<engine::Vector3>> angularVelocities;
        std::vector<FeatureKey> features;
        std::vector<Key<bool>> connection;
    };

    std::vector<Device> devices;
    std::vector<Key<std::pair<engine::KeyCode, bool>>> keys;
    std::vector<Key<bool>> userPresence;
    /// Hz; unset leaves the runtime's rate.
    std::optional<float> refreshRate;
    /// Input subsystems the runtime lists from the first frame (device and floor origins, starting
    /// at device), so tracking-origin requests can be met.
    int inputSubsystems = 0;
    /// The time of the last keyframe.
    double duration = 0.0;
    /// What was read but has no effect (a top-level key the format does not know), with its place.
    std::vector<std::string> warnings;
    /// Stored settings (the player's store) as the run starts, in file order.
    std::vector<std::pair<std::string, SettingValue>> settings;

    /// Writes `settings` into the store, without saving it; call before the first scene loads.
    void ApplySettings() const;

    /// Reads a script; on a mistake returns nothing and says where in `error`.
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);

private:
    class Reader;
    static std::optional<InputScript> Interpret(const nlohmann::json& document, std::string& error);
    static std::optional<InputScript> Read(const nlohmann::json& document, Reader& read);
};

/// Drives the world's simulated XR runtime and desktop input from a script.
class InputScriptPlayer {
public:
    InputScriptPlayer(const InputScript& script, engine::World& world);

    /// Sets the devices and keys to their scripted state at `time` (seconds since the start).
    /// Call before the frame that should see them. Moving forward costs the same per frame however
    /// far into the script it is; going back is allowed.
    void Apply(double time);

private:
    struct Applied {
        engine::XRDevice device;
        bool connected = false;
        std::vector<std::pair<std::string, InputScript::FeatureValue>> features;
        // Keys passed so far on each track.
        size_t positionCursor = 0;
        size_t rotationCursor = 0;
        size_t velocityCursor = 0;
        size_t angularVelocityCursor = 0;
        size_t featureCursor = 0;
        size_t connectionCursor = 0;
    };

    void ApplyDevice(const InputScript::Device& scripted, Applied& applied, double time);

    const InputScript& script_;
    engine::World& world_;
    std::vector<Applied> applied_;
    std::vector<std::pair<engine::KeyCode, bool>> keysApplied_;
    std::optional<bool> presenceApplied_;
    size_t keyCursor_ = 0;
    size_t presenceCursor_ = 0;
    bool refreshRateApplied_ = false;
    bool subsystemsAdded_ = false;
};

}  // namespace tovek_play
