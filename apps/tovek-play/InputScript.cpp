/*
 * Reads a JSON script of simulated input and plays it back into a World. Load and Parse both pass
 * through Interpret to Read, which checks each value with a Reader and sorts the keyframes into
 * tracks ordered by time: poses, motion, connection and features per device, plus presence and
 * desktop keys. InputScriptPlayer::Apply then brings the simulated XR runtime and the desktop
 * input to the state at a given time, using a cursor per track and a record of what was last sent.
 * Stored settings are separate: ApplySettings writes them and the player does not call it.
 */
#include "apps/tovek-play/InputScript.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/NearestName.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/PersistentSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/SimulatedXRRuntime.h"
#include "engine/xr/XRFeatureValues.h"
#include "engine/xr/XRSystem.h"

namespace tovek_play {

using engine::KeyCode;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::XRCharacteristics;
using nlohmann::json;

namespace {

// A device a script can name: its key in the JSON, the name it gets when the script gives none,
// and the characteristics it connects with.
struct Role {
    const char* key;
    const char* defaultName;
    XRCharacteristics characteristics;
};

// The order here is the order of InputScript::devices, and so the order in which Apply handles the
// devices, whatever order the file lists them in.
constexpr Role cRoles[] = {
    {"head", "Tovek Simulated Headset", XRCharacteristics::HeadMounted | XRCharacteristics::TrackedDevice},
    {"left", "Tovek Simulated Controller Left",
     engine::cLeftControllerCharacteristics | XRCharacteristics::TrackedDevice},
    {"right", "Tovek Simulated Controller Right",
     engine::cRightControllerCharacteristics | XRCharacteristics::TrackedDevice},
};

// Maps the key names of a script to key codes. The map is built on the first call and then shared,
// so views of its names stay valid for the rest of the run.
const std::map<std::string, KeyCode, std::less<>>& KeyNames() {
    static const std::map<std::string, KeyCode, std::less<>> names = [] {
        std::map<std::string, KeyCode, std::less<>> made = {
            {"space", KeyCode::Space},
            {"return", KeyCode::Return},
            {"escape", KeyCode::Escape},
            {"tab", KeyCode::Tab},
            {"backspace", KeyCode::Backspace},
            {"delete", KeyCode::Delete},
            {"up", KeyCode::UpArrow},
            {"down", KeyCode::DownArrow},
            {"left", KeyCode::LeftArrow},
            {"right", KeyCode::RightArrow},
            {"leftShift", KeyCode::LeftShift},
            {"rightShift", KeyCode::RightShift},
            {"leftControl", KeyCode::LeftControl},
            {"rightControl", KeyCode::RightControl},
            {"leftAlt", KeyCode::LeftAlt},
            {"rightAlt", KeyCode::RightAlt},
        };
        for (char c = 'a'; c <= 'z'; ++c) {
            // The cast relies on KeyCode using the character codes of lowercase letters and
            // digits: 'a' is 97 and '0' is 48.
            made[std::string(1, c)] = static_cast<KeyCode>(c);
        }
        for (char c = '0'; c <= '9'; ++c) {
            made[std::string(1, c)] = static_cast<KeyCode>(c);
        }
        for (int i = 1; i <= 12; ++i) {
            // Relies on F1 to F12 having consecutive codes: "f1" gives F1 + 0 and "f12" gives F1 +
            // 11.
            made["f" + std::to_string(i)] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i - 1);
        }
        return made;
    }();
    return names;
}

// Keys of a device entry in a keyframe that are not feature usages.
constexpr std::string_view cTrackKeys[] = {"position", "rotation", "velocity", "angularVelocity",
                                           "connected"};
// The only keys an entry under "devices" may have; Read refuses others, because states belong in
// keyframes.
constexpr std::string_view cDeviceKeys[] = {"name", "manufacturer"};
// A top-level key outside this list only causes a warning. Read takes nothing from "notes", so it
// can hold any JSON value.
constexpr std::string_view cTopLevelKeys[] = {"devices",         "keyframes", "refreshRate",
                                              "inputSubsystems", "settings",  "notes"};

// Every feature usage a script may set, for messages.
std::vector<std::string_view> UsageNames() {
    using engine::CommonUsages;
    // Being known to FindXRFeature is not enough for a script to set a usage; it must be in this
    // list as well. Usage makes both checks.
    return {CommonUsages::primary2DAxisClick,
            CommonUsages::secondary2DAxisClick,
            CommonUsages::primaryButton,
            CommonUsages::secondaryButton,
            CommonUsages::menuButton,
            CommonUsages::primaryTouch,
            CommonUsages::secondaryTouch,
            CommonUsages::primary2DAxisTouch,
            CommonUsages::thumbrest,
            CommonUsages::userPresence,
            CommonUsages::grip,
            CommonUsages::trigger,
            CommonUsages::indexTouch,
            CommonUsages::thumbTouch,
            CommonUsages::primary2DAxis,
            CommonUsages::secondary2DAxis};
}

// " Did you mean 'x'?" when a known name is one slip away, else "".
std::string Suggestion(std::string_view name, std::span<const std::string_view> known) {
    // The result starts with a semicolon, so it can be added straight to a message; with no near
    // name it adds nothing.
    const std::string nearest = engine::NearestName(name, known);
    return nearest.empty() ? std::string() : "; did you mean '" + nearest + "'?";
}

}  // namespace

// Checks JSON values and converts them. Its methods return true on success; on failure they record
// where and why and return false, so a caller can pass the result straight on.
class InputScript::Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    bool Fail(const std::string& where, const std::string& what) {
        // The first error wins, since the innermost check runs first and knows the exact place. If
        // a keyframe's time is a string, "expected a number" stays and the caller's "every
        // keyframe needs a time" is dropped. This needs an empty error string at the start, which
        // Interpret provides.
        if (error_.empty()) {
            error_ = where + ": " + what;
        }
        return false;
    }

    bool Number(const json& value, const std::string& where, float& out) {
        if (!value.is_number()) {
            return Fail(where, "expected a number");
        }
        out = value.get<float>();
        // A number such as 1e39 is valid JSON but too large for a float, so it is only caught
        // after the conversion. In that case out has already been written.
        if (!std::isfinite(out)) {
            return Fail(where, "expected a finite number");
        }
        return true;
    }

    // A string under `key` of `object`, when it is there.
    bool OptionalText(const json& object, const char* key, const std::string& where, std::string& out) {
        auto found = object.find(key);
        // A missing key counts as success and leaves out untouched, which is how the default
        // device name and manufacturer survive.
        if (found == object.end()) {
            return true;
        }
        if (!found->is_string()) {
            return Fail(where + "." + key, "expected a string");
        }
        out = found->get<std::string>();
        return true;
    }

    // Reads an array of exactly count numbers into out, which must have room for them. An error
    // names the element, as in "position[1]", and the elements before it have been written by
    // then.
    bool Floats(const json& value, const std::string& where, float* out, size_t count) {
        if (!value.is_array() || value.size() != count) {
            return Fail(where, "expected " + std::to_string(count) + " numbers");
        }
        for (size_t i = 0; i < count; ++i) {
            if (!Number(value[i], where + "[" + std::to_string(i) + "]", out[i])) {
                return false;
            }
        }
        return true;
    }

    bool Vector(const json& value, const std::string& where, Vector3& out) {
        // Filled in a local array first, so out changes only when all three numbers are good.
        float v[3];
        if (!Floats(value, where, v, 3)) {
            return false;
        }
        out = {v[0], v[1], v[2]};
        return true;
    }

    // Euler degrees [x, y, z] or a quaternion [x, y, z, w].
    bool Rotation(const json& value, const std::string& where, Quaternion& out) {
        float v[4];
        // The array's length picks the form. When an element is bad, Floats has already reported
        // it, and the general message at the end is dropped because Fail keeps the first one.
        if (value.is_array() && value.size() == 3 && Floats(value, where, v, 3)) {
            out = Quaternion::Euler(v[0], v[1], v[2]);
            return true;
        }
        if (value.is_array() && value.size() == 4 && Floats(value, where, v, 4)) {
            const Quaternion q(v[0], v[1], v[2], v[3]);
            // The dot product is the squared length, so this refuses lengths below about 1e-6,
            // which cannot be normalized in a meaningful way. Other lengths are accepted and
            // scaled: [0, 0, 0, 2] becomes [0, 0, 0, 1].
            if (Quaternion::Dot(q, q) < 1e-12f) {
                return Fail(where, "a zero quaternion is not a rotation");
            }
            out = q.normalized();
            return true;
        }
        return Fail(where, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    }

    // The JSON form alone decides the type: a bool, a number as float, two numbers as Vector2,
    // three as Vector3. Whether that type suits the usage is checked afterwards in Usage.
    bool Feature(const json& value, const std::string& where, InputScript::FeatureValue& out) {
        if (value.is_boolean()) {
            out = value.get<bool>();
            return true;
        }
        if (value.is_number()) {
            // Whole numbers become floats too, so 1 is a valid value for a float usage, but it
            // does not pass as true for a bool usage.
            float f = 0.0f;
            if (!Number(value, where, f)) {
                return false;
            }
            out = f;
            return true;
        }
        float v[3];
        if (value.is_array() && value.size() == 2 && Floats(value, where, v, 2)) {
            out = Vector2(v[0], v[1]);
            return true;
        }
        if (value.is_array() && value.size() == 3 && Floats(value, where, v, 3)) {
            out = Vector3(v[0], v[1], v[2]);
            return true;
        }
        return Fail(where, "expected a bool, a number, or 2 or 3 numbers");
    }

    // A feature usage the layer knows, with a value of its type. The pose and motion usages have
    // their own keys, so a script cannot set them twice over.
    bool Usage(const std::string& name, const json& value, const std::string& where,
               InputScript::FeatureValue& out) {
        const std::optional<engine::XRFeatureSlot> slot = engine::FindXRFeature(name);
        const std::vector<std::string_view> usages = UsageNames();
        // Two kinds of name end up here: ones the engine does not know, which get a suggestion,
        // and ones it knows but which are not in UsageNames, which get the hint about the pose and
        // motion keys.
        if (!slot || std::find(usages.begin(), usages.end(), name) == usages.end()) {
            std::vector<std::string_view> known(std::begin(cTrackKeys), std::end(cTrackKeys));
            known.insert(known.end(), usages.begin(), usages.end());
            if (slot) {
                return Fail(where,
                            "set the pose and motion with position, rotation, velocity and angularVelocity");
            }
            return Fail(where, "not a device key nor a feature usage" + Suggestion(name, known) + " (" +
                                   engine::ListNames(known) + ")");
        }
        if (!Feature(value, where, out)) {
            return false;
        }
        // The variant must hold exactly the type of the slot. Nothing is converted, so [0, 1] is
        // refused for a Vector3 usage and true for a float usage.
        const bool fits =
            (slot->type == engine::XRFeatureType::Bool && std::holds_alternative<bool>(out)) ||
            (slot->type == engine::XRFeatureType::Float && std::holds_alternative<float>(out)) ||
            (slot->type == engine::XRFeatureType::Vector2 && std::holds_alternative<Vector2>(out)) ||
            (slot->type == engine::XRFeatureType::Vector3 && std::holds_alternative<Vector3>(out));
        if (!fits) {
            const engine::XRFeatureType type = slot->type;
            return Fail(where, std::string("expected ") +
                                   (type == engine::XRFeatureType::Bool      ? "a bool"
                                    : type == engine::XRFeatureType::Float   ? "a number"
                                    : type == engine::XRFeatureType::Vector2 ? "[x, y]"
                                                                             : "[x, y, z]") +
                                   ": " + name + " is a " + std::string(engine::XRFeatureTypeName(type)) +
                                   " usage");
        }
        return true;
    }

private:
    // Refers to the caller's string, which must outlive the Reader.
    std::string& error_;
};

namespace {

// How many of `keys` lie at or before `time` (strictly before when `strict`), moving on from the
// count of the last call: a run that goes forward costs nothing per frame however long the track.
// A time earlier than the last one searches again.
template <class Key>
size_t Advance(const std::vector<Key>& keys, size_t& cursor, double time, bool strict) {
    // The keys must be in time order. With key times 0, 1, 1 and 2, time 1 gives a count of 3, or
    // 1 when strict.
    auto passed = [&](double keyTime) { return strict ? keyTime < time : keyTime <= time; };
    // The cursor still holds if the last key it counted is still passed. If not, time went back
    // and a binary search finds the count again. The size test comes first so that the index is
    // within the track.
    if (cursor > keys.size() || (cursor > 0 && !passed(keys[cursor - 1].time))) {
        auto first =
            std::partition_point(keys.begin(), keys.end(), [&](const Key& key) { return passed(key.time); });
        cursor = static_cast<size_t>(first - keys.begin());
    }
    // In a forward run this loop does the work, stepping only over keys passed since the last
    // call; after a search it finds nothing left to do.
    while (cursor < keys.size() && passed(keys[cursor].time)) {
        ++cursor;
    }
    return cursor;
}

// The value of the latest key at or before time, or null when there is none yet. Of several keys
// at the same time the last one wins. The pointer leads into the track and is valid only while the
// track is unchanged.
template <class T>
const T* Last(const std::vector<InputScript::Key<T>>& keys, size_t& cursor, double time) {
    const size_t passed = Advance(keys, cursor, time, false);
    return passed > 0 ? &keys[passed - 1].value : nullptr;
}

// Linear between the surrounding keys; held before the first and after the last.
template <class T, class Blend>
std::optional<T> Interpolate(const std::vector<InputScript::Key<T>>& keys, size_t& cursor, double time,
                             Blend blend) {
    if (keys.empty()) {
        // An empty result means there is no track, so the caller can tell "not scripted" from a
        // value of zero.
        return std::nullopt;
    }
    // Counting strictly makes before the index of the first key at or after time, so a time
    // exactly on a key gives that key's value. Two keys at the same time make a jump: with keys at
    // 1, 2 and 2, time 2 still gives the first of the pair, and any later time starts from the
    // second.
    const size_t before = Advance(keys, cursor, time, true);
    if (before == 0) {
        return keys.front().value;
    }
    if (before == keys.size()) {
        return keys.back().value;
    }
    const InputScript::Key<T>& from = keys[before - 1];
    const InputScript::Key<T>& to = keys[before];
    const double span = to.time - from.time;
    // Here from.time < time <= to.time, so t is above 0 and at most 1: between keys at 1 and 3,
    // time 1.5 gives 0.25. The test on span keeps the division from ever meeting a zero.
    const float t = span > 0.0 ? static_cast<float>((time - from.time) / span) : 1.0f;
    return blend(from.value, to.value, t);
}

}  // namespace

// Reads a script from a file. Errors of both stages, JSON syntax and script content, get the
// file's path in front, as in "run.json: keyframes[0].time: expected a number".
std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    json document;
    std::string parseError;
    if (!engine::data::ParseFile(file, document, parseError)) {
        error = file.string() + ": " + parseError;
        return std::nullopt;
    }
    std::optional<InputScript> script = Interpret(document, error);
    if (!script) {
        error = file.string() + ": " + error;
    }
    return script;
}

// The same as Load for text already in memory. Only syntax errors get the "script" prefix here;
// errors in the content name their place in the document themselves.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    json document;
    std::string parseError;
    if (!engine::data::ParseText(text, document, parseError)) {
        error = "script: " + parseError;
        return std::nullopt;
    }
    return Interpret(document, error);
}

std::optional<InputScript> InputScript::Interpret(const nlohmann::json& document, std::string& error) {
    // Must come before any check: Reader::Fail keeps text that is already there, so a message left
    // from an earlier call would hide the new one. It also leaves error empty after a success.
    error.clear();
    Reader read(error);
    if (!document.is_object()) {
        read.Fail("script", "not a JSON object");
        return std::nullopt;
    }
    try {
        return Read(document, read);
    } catch (const json::exception& e) {
        // Every value is checked before use; this is the net under a check that was missed.
        read.Fail("script", e.what());
        return std::nullopt;
    }
}

// Turns the document into a script, stopping at the first error. Devices are read before
// keyframes, because a keyframe's fields are looked up among the devices already listed.
std::optional<InputScript> InputScript::Read(const nlohmann::json& document, Reader& read) {
    InputScript script;
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (std::find(std::begin(cTopLevelKeys), std::end(cTopLevelKeys), it.key()) ==
            std::end(cTopLevelKeys)) {
            // An unknown top-level key does not stop the script from loading, unlike unknown keys
            // deeper down.
            script.warnings.push_back(it.key() + ": an unknown key, ignored" +
                                      Suggestion(it.key(), cTopLevelKeys));
        }
    }
    // A static empty object gives the reference below something lasting to bind to when "devices"
    // is missing, and the code after it needs no special case.
    static const json cNoDevices = json::object();
    auto devicesEntry = document.find("devices");
    const json& devices = devicesEntry != document.end() ? *devicesEntry : cNoDevices;
    if (!devices.is_object()) {
        read.Fail("devices", "expected an object");
        return std::nullopt;
    }
    // Goes through the known roles rather than the file's entries. A role the file leaves out gets
    // no device at all, not one with default names.
    for (const Role& role : cRoles) {
        auto entry = devices.find(role.key);
        if (entry == devices.end()) {
            continue;
        }
        if (!entry->is_object()) {
            read.Fail(std::string("devices.") + role.key, "expected an object");
            return std::nullopt;
        }
        Device& device = script.devices.emplace_back();
        device.role = role.key;
        // The defaults go in before OptionalText, which overwrites them only where the entry has
        // its own text.
        device.name = role.defaultName;
        device.manufacturer = "Tovek";
        device.characteristics = role.characteristics;
        const std::string at = std::string("devices.") + role.key;
        if (!read.OptionalText(*entry, "name", at, device.name) ||
            !read.OptionalText(*entry, "manufacturer", at, device.manufacturer)) {
            return std::nullopt;
        }
        for (auto key = entry->begin(); key != entry->end(); ++key) {
            if (std::find(std::begin(cDeviceKeys), std::end(cDeviceKeys), key.key()) ==
                std::end(cDeviceKeys)) {
                read.Fail(at + "." + key.key(), "unknown key" + Suggestion(key.key(), cDeviceKeys) +
                                                    " (a device takes name and manufacturer; its states go "
                                                    "in keyframes)");
                return std::nullopt;
            }
        }
    }
    // The loop above looks up known roles only, so a misspelt device would pass unnoticed without
    // this second look at the file's own keys.
    for (auto it = devices.begin(); it != devices.end(); ++it) {
        if (std::none_of(std::begin(cRoles), std::end(cRoles),
                         [&](const Role& r) { return it.key() == r.key; })) {
            read.Fail("devices." + it.key(), "unknown device; use head, left or right");
            return std::nullopt;
        }
    }
    if (auto rate = document.find("refreshRate"); rate != document.end()) {
        float hz = 0.0f;
        if (!read.Number(*rate, "refreshRate", hz)) {
            return std::nullopt;
        }
        script.refreshRate = hz;
    }
    if (auto subsystems = document.find("inputSubsystems"); subsystems != document.end()) {
        // Read as 64 bits, so a number past an int's range is refused rather than wrapped.
        const bool whole = subsystems->is_number_integer();
        // The parser stores non-negative whole numbers as unsigned, and a huge one read as signed
        // could wrap to a negative. Each kind is therefore compared in its own type. A number
        // written as 8.0 is not a whole number here and is refused.
        const bool inRange =
            whole && (subsystems->is_number_unsigned()
                          ? subsystems->get<std::uint64_t>() <= 8
                          : subsystems->get<std::int64_t>() >= 0 && subsystems->get<std::int64_t>() <= 8);
        if (!inRange) {
            read.Fail("inputSubsystems", "expected a whole number from 0 to 8");
            return std::nullopt;
        }
        script.inputSubsystems = static_cast<int>(subsystems->get<std::int64_t>());
    }

    if (auto stored = document.find("settings"); stored != document.end()) {
        if (!stored->is_object()) {
            read.Fail("settings", "expected an object of setting names and values");
            return std::nullopt;
        }
        for (auto it = stored->begin(); it != stored->end(); ++it) {
            const std::string where = "settings." + it.key();
            const json& value = it.value();
            if (value.is_null()) {
                // A null is kept as an empty entry, which ApplySettings turns into a deletion of
                // the stored key.
                script.settings.push_back({it.key(), std::monostate{}});
            } else if (value.is_string()) {
                // The JSON form decides the stored type. The whole-number test must come before
                // the general number test, which is true for integers as well: 3 is stored as an
                // int and 3.0 as a float.
                script.settings.push_back({it.key(), value.get<std::string>()});
            } else if (value.is_number_integer()) {
                // Checked at 64 bits before narrowing, so 2147483648 is refused instead of turning
                // negative in the cast below.
                const bool inRange = !value.is_number_unsigned()
                                         ? value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                               value.get<std::int64_t>() <= std::numeric_limits<int>::max()
                                         : value.get<std::uint64_t>() <=
                                               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
                if (!inRange) {
                    read.Fail(where, "expected a whole number that fits 32 bits");
                    return std::nullopt;
                }
                script.settings.push_back({it.key(), static_cast<int>(value.get<std::int64_t>())});
            } else if (value.is_number()) {
                float number = 0.0f;
                if (!read.Number(value, where, number)) {
                    return std::nullopt;
                }
                script.settings.push_back({it.key(), number});
            } else {
                read.Fail(where, "expected a string, a number or null");
                return std::nullopt;
            }
        }
    }

    static const json cNoKeyframes = json::array();
    auto keyframesEntry = document.find("keyframes");
    const json& keyframes = keyframesEntry != document.end() ? *keyframesEntry : cNoKeyframes;
    if (!keyframes.is_array()) {
        read.Fail("keyframes", "expected a list");
        return std::nullopt;
    }
    // Starting from 0 makes the check against the previous time cover the first keyframe as well.
    double previous = 0.0;
    for (size_t k = 0; k < keyframes.size(); ++k) {
        const json& frame = keyframes[k];
        const std::string where = "keyframes[" + std::to_string(k) + "]";
        if (!frame.is_object()) {
            read.Fail(where, "expected an object");
            return std::nullopt;
        }
        float seconds = 0.0f;
        // The test for presence must come first, because indexing a const JSON object with a
        // missing key is undefined.
        if (!frame.contains("time") || !read.Number(frame["time"], where + ".time", seconds)) {
            read.Fail(where + ".time", "every keyframe needs a time");
            return std::nullopt;
        }
        const double time = seconds;
        // Equal times are allowed, and two keyframes at the same time make a value jump instead of
        // blend.
        if (time < previous || time < 0.0) {
            read.Fail(where + ".time", "times must start at 0 or later and never go back");
            return std::nullopt;
        }
        previous = time;
        // Times never go back, so the last keyframe's time ends up as the duration.
        script.duration = time;
        // One keyframe feeds many tracks. Since keyframes are read in time order and each value is
        // appended with its keyframe's time, each track comes out sorted, which Advance depends
        // on.
        for (auto it = frame.begin(); it != frame.end(); ++it) {
            const std::string& field = it.key();
            const std::string at = where + "." + field;
            if (field == "time") {
                continue;
            }
            if (field == "keys") {
                if (!it->is_object()) {
                    read.Fail(at, "expected an object of key names and bools");
                    return std::nullopt;
                }
                for (auto key = it->begin(); key != it->end(); ++key) {
                    auto code = KeyNames().find(key.key());
                    if (code == KeyNames().end()) {
                        // The name list is only put together for the error message. The views
                        // point into the static map, so they stay valid.
                        std::vector<std::string_view> names;
                        for (const auto& entry : KeyNames()) {
                            names.push_back(entry.first);
                        }
                        read.Fail(at + "." + key.key(), "unknown key name" + Suggestion(key.key(), names) +
                                                            " (docs/input-script.md lists them)");
                        return std::nullopt;
                    }
                    if (!key->is_boolean()) {
                        read.Fail(at + "." + key.key(), "expected a bool, true for pressed");
                        return std::nullopt;
                    }
                    script.keys.push_back({time, {code->second, key->get<bool>()}});
                }
                continue;
            }
            if (field == "userPresence") {
                if (!it->is_boolean()) {
                    read.Fail(at, "expected a bool");
                    return std::nullopt;
                }
                script.userPresence.push_back({time, it->get<bool>()});
                continue;
            }
            // A keyframe can only address a device that the script lists: "left" is refused here
            // when there is no devices.left entry.
            auto device = std::find_if(script.devices.begin(), script.devices.end(),
                                       [&](const Device& d) { return d.role == field; });
            if (device == script.devices.end()) {
                read.Fail(at, "not a device listed under devices, nor keys or userPresence");
                return std::nullopt;
            }
            if (!it->is_object()) {
                read.Fail(at, "expected an object");
                return std::nullopt;
            }
            for (auto value = it->begin(); value != it->end(); ++value) {
                const std::string& name = value.key();
                const std::string valueAt = at + "." + name;
                // A value that fails its check is still appended below, but then ok is false and
                // the whole script is thrown away, so a half-read value never gets out.
                bool ok = true;
                if (name == "position" || name == "velocity" || name == "angularVelocity") {
                    Vector3 v;
                    ok = read.Vector(*value, valueAt, v);
                    // The three vector tracks share the same parsing; the name only picks the one
                    // to append to.
                    auto& track = name == "position"   ? device->positions
                                  : name == "velocity" ? device->velocities
                                                       : device->angularVelocities;
                    track.push_back({time, v});
                } else if (name == "rotation") {
                    Quaternion q;
                    ok = read.Rotation(*value, valueAt, q);
                    device->rotations.push_back({time, q});
                } else if (name == "connected") {
                    // Fail returns false, so ok is false for a value that is not a bool, and the
                    // ok test in the next line then keeps get from being called on it, which would
                    // throw.
                    ok = value->is_boolean() || read.Fail(valueAt, "expected a bool");
                    device->connection.push_back({time, ok && value->get<bool>()});
                } else {
                    // A name that is none of the pose, motion or connection keys is taken as a
                    // feature usage, and Usage reports the ones it does not accept.
                    FeatureValue feature;
                    ok = read.Usage(name, *value, valueAt, feature);
                    device->features.push_back({time, name, feature});
                }
                if (!ok) {
                    return std::nullopt;
                }
            }
        }
    }
    return script;
}

// There is one Applied entry per device at the same index, sized once here, so the script's device
// list must not grow after this.
InputScriptPlayer::InputScriptPlayer(const InputScript& script, engine::World& world)
    : script_(script), world_(world), applied_(script.devices.size()) {}

// Brings one device to its state at time: connection first, then pose and motion, then features. A
// disconnected device gets nothing beyond its connection state.
void InputScriptPlayer::ApplyDevice(const InputScript::Device& scripted, Applied& applied, double time) {
    engine::SimulatedXRRuntime* runtime = world_.GetSystem<engine::XRSystem>().simulation();
    if (runtime == nullptr) {
        return;
    }
    const bool* connected = Last(scripted.connection, applied.connectionCursor, time);
    // A device counts as connected until a key says otherwise. With false at 2 and true at 5, it
    // is connected at time 1, gone at 3 and connected again from 5.
    const bool wantConnected = connected == nullptr || *connected;
    if (wantConnected && !applied.connected) {
        applied.device =
            runtime->Connect({scripted.name, scripted.manufacturer, scripted.characteristics, {}});
        applied.connected = true;
        // Forgetting the values sent makes the loop below send them again. Without this, values
        // equal to those of the earlier connection would be skipped and the new device would never
        // get them.
        applied.features.clear();
        applied.featureCursor = 0;  // a new device is given every value again
    } else if (!wantConnected && applied.connected) {
        runtime->Disconnect(applied.device);
        applied.connected = false;
    }
    if (!applied.connected) {
        // The track cursors stay where they are during a disconnection; Advance catches them up at
        // the next connection.
        return;
    }

    auto lerp = [](const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); };
    const std::optional<Vector3> position =
        Interpolate(scripted.positions, applied.positionCursor, time, lerp);
    const std::optional<Quaternion> rotation = Interpolate(
        scripted.rotations, applied.rotationCursor, time,
        [](const Quaternion& a, const Quaternion& b, float t) { return Quaternion::Slerp(a, b, t); });
    // A pose is set as a whole, so a device with only one of the two tracks gets the origin or no
    // rotation for the other. With neither track the pose is left alone.
    if (position || rotation) {
        runtime->SetPose(applied.device, position.value_or(Vector3::zero),
                         rotation.value_or(Quaternion::identity));
    }
    // An empty track sends nothing, so the velocity is not overwritten with zero when the script
    // does not mention it.
    if (auto velocity = Interpolate(scripted.velocities, applied.velocityCursor, time, lerp)) {
        runtime->SetVelocity(applied.device, *velocity);
    }
    if (auto angular = Interpolate(scripted.angularVelocities, applied.angularVelocityCursor, time, lerp)) {
        runtime->SetAngularVelocity(applied.device, *angular);
    }

    // Each usage holds its latest value; only changes reach the runtime. The keys passed since the
    // last frame are applied in order (all of them again from the start when time went back).
    size_t from = applied.featureCursor;
    const size_t passed = Advance(scripted.features, applied.featureCursor, time, false);
    // A smaller count means time went back. If 5 keys had been passed and now only 2 are, keys 0
    // and 1 are applied again, so a usage with an earlier key returns to that value.
    if (passed < from) {
        from = 0;
    }
    for (size_t k = from; k < passed; ++k) {
        const InputScript::FeatureKey& key = scripted.features[k];
        // The list holds the last value sent for each usage. A usage not in it has had no value on
        // this connection, so its first one is always sent.
        auto current = std::find_if(applied.features.begin(), applied.features.end(),
                                    [&](const auto& entry) { return entry.first == key.usage; });
        if (current == applied.features.end()) {
            applied.features.emplace_back(key.usage, key.value);
        } else if (current->second == key.value) {
            continue;
        } else {
            current->second = key.value;
        }
        // The visit calls SetFeature with the type the variant holds, which Usage has already
        // matched to the usage.
        std::visit([&](const auto& value) { runtime->SetFeature(applied.device, key.usage, value); },
                   key.value);
    }
}

// Writes the script's settings into the persistent settings, with the setter chosen by the type
// each value was read as. Keys the script does not name are left as they are.
void InputScript::ApplySettings() const {
    for (const auto& [key, value] : settings) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            engine::PersistentSettings::SetString(key, *text);
        } else if (const auto* whole = std::get_if<int>(&value)) {
            engine::PersistentSettings::SetInt(key, *whole);
        } else if (const auto* number = std::get_if<float>(&value)) {
            engine::PersistentSettings::SetFloat(key, *number);
        } else {
            engine::PersistentSettings::DeleteKey(key);
        }
    }
}

// Sets the world's input to the state at time. It is meant for repeated calls: time normally moves
// forward, and an earlier time replays the feature and desktop keys from the start. Without a
// simulated runtime the XR parts are skipped and the desktop keys still work.
void InputScriptPlayer::Apply(double time) {
    engine::SimulatedXRRuntime* runtime = world_.GetSystem<engine::XRSystem>().simulation();
    // The flag is set only once a runtime has taken the rate, so a runtime that appears after the
    // first call still gets it.
    if (runtime != nullptr && script_.refreshRate && !refreshRateApplied_) {
        runtime->SetRefreshRate(*script_.refreshRate);
        refreshRateApplied_ = true;
    }
    // Adding is not repeatable: without the flag, a script asking for 2 subsystems would get 2
    // more at each call.
    if (runtime != nullptr && !subsystemsAdded_) {
        for (int i = 0; i < script_.inputSubsystems; ++i) {
            runtime->AddInputSubsystem({});
        }
        subsystemsAdded_ = true;
    }
    for (size_t i = 0; i < script_.devices.size(); ++i) {
        ApplyDevice(script_.devices[i], applied_[i], time);
    }
    // Nothing is sent before the first presence key, and after that only changes are.
    if (const bool* present = Last(script_.userPresence, presenceCursor_, time);
        present != nullptr && runtime != nullptr && presenceApplied_ != *present) {
        runtime->SetUserPresence(*present);
        presenceApplied_ = *present;
    }
    // Keyboard state goes to the input system and not to the XR runtime, so it needs no runtime
    // check.
    engine::DesktopInputState& desktop = world_.GetSystem<engine::InputSystem>().desktop();
    size_t from = keyCursor_;
    const size_t passed = Advance(script_.keys, keyCursor_, time, false);
    // The same rewind rule as for features: a count that shrank means going through the keys again
    // from the first one.
    if (passed < from) {
        from = 0;
    }
    for (size_t k = from; k < passed; ++k) {
        const auto& key = script_.keys[k];
        auto current = std::find_if(keysApplied_.begin(), keysApplied_.end(),
                                    [&](const auto& entry) { return entry.first == key.value.first; });
        // A key repeated in the same state is not sent again, so holding it over several keyframes
        // gives a single press.
        if (current != keysApplied_.end() && current->second == key.value.second) {
            continue;
        }
        if (current == keysApplied_.end()) {
            keysApplied_.push_back(key.value);
        } else {
            current->second = key.value.second;
        }
        // Changes are sent one by one in script order. A key pressed at 1.00 and released at 1.01
        // sends both to the input system even when the next call is at 1.02.
        desktop.SetKey(key.value.first, key.value.second);
    }
}

}  // namespace tovek_play
