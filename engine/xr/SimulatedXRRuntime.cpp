/*
 * Plays the part of an XR runtime from scripted values. Setters change staged records and queue
 * connects, disconnects and reconfigurations; Advance replays that queue in call order, copies the
 * staged state into what the provider methods report, and lists new subsystems. BeforeRender then
 * adds late poses within the same frame. Provider calls such as haptics, origin changes and
 * stopping subsystems act at once. The code rests on staged_ and devices_ keeping matching
 * indexes, and on removed devices staying in staged_ until the queue has been replayed.
 */
#include "engine/xr/SimulatedXRRuntime.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Lets SetTyped run the same check for every value type; a bool has no non-finite value.
bool IsFinite(bool) {
    return true;
}
bool IsFinite(float v) {
    return std::isfinite(v);
}
bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool IsFinite(Vector3 v) {
    return v.IsFinite();
}
bool IsFinite(Quaternion q) {
    return q.IsFinite();
}

// Finite values a tracked device cannot report: a runtime fault, refused as a non-finite one is.
template <class T>
bool InTrackedRange(std::string_view, const T&) {
    return true;
}
// Chosen over the template for Vector3 values. The limit depends on how the usage name ends, and a
// vector with none of these endings passes unchecked.
bool InTrackedRange(std::string_view usage, Vector3 v) {
    // Widened to double before squaring: the largest float squared is about 1e77, which overflows
    // a float but fits a double.
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    const double length = std::sqrt(x * x + y * y + z * z);
    // Must be tested before "Velocity", because a name ending in "AngularVelocity" ends in that
    // too and would get the linear limit.
    if (usage.ends_with("AngularVelocity")) {
        return length <= SimulatedXRRuntime::cMaxTrackedAngularSpeed;
    }
    if (usage.ends_with("Velocity")) {
        return length <= SimulatedXRRuntime::cMaxTrackedSpeed;
    }
    if (usage.ends_with("Position")) {
        return length <= SimulatedXRRuntime::cMaxTrackedDistance;
    }
    return true;
}
bool InTrackedRange(std::string_view, Quaternion q) {
    const double x = q.x;
    const double y = q.y;
    const double z = q.z;
    const double w = q.w;
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    // A length of 1.005 passes, while 1.02 or an all-zero quaternion is refused.
    return std::fabs(length - 1.0) <= 0.01;
}

void Store(XRFeatureValues& values, const XRFeatureSlot& slot, bool v) {
    values.bools[slot.index] = v;
}
void Store(XRFeatureValues& values, const XRFeatureSlot& slot, float v) {
    values.floats[slot.index] = v;
}
void Store(XRFeatureValues& values, const XRFeatureSlot& slot, Vector2 v) {
    values.vector2s[slot.index] = v;
}
void Store(XRFeatureValues& values, const XRFeatureSlot& slot, Vector3 v) {
    values.vector3s[slot.index] = v;
}
// A record holds a single rotation, so the slot index plays no part here.
void Store(XRFeatureValues& values, const XRFeatureSlot&, Quaternion v) {
    values.rotation = v;
}

// Marks the usage present without writing a value, so it reads as whatever XRFeatureValues starts
// with. A usage without a slot is skipped silently.
void Present(XRFeatureValues& values, std::string_view usage) {
    if (auto slot = FindXRFeature(usage)) {
        values.SetPresent(*slot, true);
    }
}

// The groups add up: a device that is both tracked and a controller gets pose and buttons, while a
// controller that is not tracked gets no pose.
XRFeatureValues DefaultFeatures(XRCharacteristics characteristics) {
    XRFeatureValues values;
    if (HasAllCharacteristics(characteristics, XRCharacteristics::TrackedDevice)) {
        for (auto usage : {CommonUsages::devicePosition, CommonUsages::deviceRotation,
                           CommonUsages::deviceVelocity, CommonUsages::deviceAngularVelocity}) {
            Present(values, usage);
        }
    }
    if (HasAllCharacteristics(characteristics, XRCharacteristics::Controller)) {
        for (auto usage :
             {CommonUsages::primary2DAxisClick, CommonUsages::secondary2DAxisClick,
              CommonUsages::primaryButton, CommonUsages::secondaryButton, CommonUsages::menuButton,
              CommonUsages::primaryTouch, CommonUsages::secondaryTouch, CommonUsages::primary2DAxisTouch,
              CommonUsages::thumbrest, CommonUsages::grip, CommonUsages::trigger, CommonUsages::indexTouch,
              CommonUsages::thumbTouch, CommonUsages::primary2DAxis, CommonUsages::secondary2DAxis}) {
            Present(values, usage);
        }
    }
    if (HasAllCharacteristics(characteristics, XRCharacteristics::HeadMounted)) {
        // userPresence must be a usage FindXRFeature knows, since the slot is dereferenced without
        // a test.
        auto slot = FindXRFeature(CommonUsages::userPresence);
        values.SetPresent(*slot, true);
        values.bools[slot->index] = true;
    }
    return values;
}

HapticCapabilities DefaultHaptics(XRCharacteristics characteristics) {
    HapticCapabilities caps;
    if (HasAllCharacteristics(characteristics, XRCharacteristics::Controller)) {
        caps.numChannels = 1;
        caps.supportsImpulse = true;
    }
    return caps;
}

}  // namespace

// Ids count up from 1 and are not reused, so a handle to a disconnected device never matches a
// later one. The staged record exists at once, so features set on the returned handle before the
// next Advance are already in place when the device appears.
XRDevice SimulatedXRRuntime::Connect(SimulatedDeviceDesc desc) {
    StagedDevice& staged = staged_.emplace_back();
    staged.record.id = nextId_++;
    staged.record.characteristics = desc.characteristics;
    staged.record.haptics = desc.haptics.value_or(DefaultHaptics(desc.characteristics));
    staged.record.features = DefaultFeatures(desc.characteristics);
    staged.record.name = std::move(desc.name);
    staged.record.manufacturer = std::move(desc.manufacturer);
    operations_.push_back({XRDeviceNotification::Kind::Connected, staged.record.id});
    return XRDevice(staged.record.id);
}

void SimulatedXRRuntime::Disconnect(XRDevice device) {
    StagedDevice* staged = FindStaged(device, "disconnect");
    if (staged == nullptr) {
        return;
    }
    // Only marked here: the entry must survive until Advance, because a Connected operation for
    // the same device may still be queued and looks it up. From now on FindStaged treats the
    // device as gone.
    staged->removed = true;
    operations_.push_back({XRDeviceNotification::Kind::Disconnected, device.id()});
}

// Features are not rebuilt from the new characteristics: a device that becomes a controller here
// gains no buttons until a script sets them. Haptics left unset in desc keep their current value.
void SimulatedXRRuntime::Reconfigure(XRDevice device, SimulatedDeviceDesc desc) {
    StagedDevice* staged = FindStaged(device, "reconfigure");
    if (staged == nullptr) {
        return;
    }
    staged->record.name = std::move(desc.name);
    staged->record.manufacturer = std::move(desc.manufacturer);
    staged->record.characteristics = desc.characteristics;
    if (desc.haptics) {
        staged->record.haptics = *desc.haptics;
    }
    operations_.push_back({XRDeviceNotification::Kind::ConfigChanged, device.id()});
}

// Finds a device that has not been disconnected, including one still waiting to connect, or logs a
// warning and returns null. The pointer goes into staged_, so a later Connect may invalidate it;
// use it straight away.
SimulatedXRRuntime::StagedDevice* SimulatedXRRuntime::FindStaged(XRDevice device, std::string_view action,
                                                                 std::string_view usage) {
    for (StagedDevice& staged : staged_) {
        if (staged.record.id == device.id() && !staged.removed) {
            return &staged;
        }
    }
    // The text is made only here: scripts set features every frame.
    const std::string what =
        usage.empty() ? std::string(action) : std::string(action) + " \"" + std::string(usage) + "\" on";
    // Without a usage this reads "cannot disconnect device 3, which is not connected."; with one,
    // the quoted usage and "on" come before "device 3".
    Debug::LogWarning("Simulated XR runtime: cannot " + what + " device " + std::to_string(device.id()) +
                      ", which is not connected.");
    return nullptr;
}

// Shared path of the SetFeature overloads. All checks come before the first write, so a refused
// value leaves both the stored value and its presence as they were.
template <class T>
void SimulatedXRRuntime::SetTyped(XRDevice device, std::string_view usage, T value, XRFeatureType type) {
    StagedDevice* staged = FindStaged(device, "set", usage);
    if (staged == nullptr) {
        return;
    }
    auto slot = FindXRFeature(usage);
    if (!slot) {
        Debug::LogWarning("Simulated XR runtime: unknown feature usage \"" + std::string(usage) + "\".");
        return;
    }
    // Must precede Store: the slot index counts within the array of its own type, so using it with
    // another type would write to an unrelated feature.
    if (slot->type != type) {
        Debug::LogWarning("Simulated XR runtime: usage \"" + std::string(usage) + "\" holds a " +
                          std::string(XRFeatureTypeName(slot->type)) + ", not a " +
                          std::string(XRFeatureTypeName(type)) + "; ignored.");
        return;
    }
    if (!IsFinite(value)) {
        Debug::LogWarning("Simulated XR runtime: non-finite value for \"" + std::string(usage) + "\" on \"" +
                          staged->record.name + "\"; the previous value stays.");
        return;
    }
    if (!InTrackedRange(usage, value)) {
        Debug::LogWarning("Simulated XR runtime: \"" + std::string(usage) + "\" on \"" + staged->record.name +
                          "\" is beyond what a tracked device can report; the previous value stays.");
        return;
    }
    Store(staged->record.features, *slot, value);
    // Also brings back a usage that ClearFeature made absent, or adds one the device did not have
    // by default.
    staged->record.features.SetPresent(*slot, true);
}

void SimulatedXRRuntime::SetFeature(XRDevice device, std::string_view usage, bool value) {
    SetTyped(device, usage, value, XRFeatureType::Bool);
}
// Literals need the f suffix: an int or double converts equally well to bool and float, so the
// call would be ambiguous.
void SimulatedXRRuntime::SetFeature(XRDevice device, std::string_view usage, float value) {
    SetTyped(device, usage, value, XRFeatureType::Float);
}
void SimulatedXRRuntime::SetFeature(XRDevice device, std::string_view usage, Vector2 value) {
    SetTyped(device, usage, value, XRFeatureType::Vector2);
}
void SimulatedXRRuntime::SetFeature(XRDevice device, std::string_view usage, Vector3 value) {
    SetTyped(device, usage, value, XRFeatureType::Vector3);
}
void SimulatedXRRuntime::SetFeature(XRDevice device, std::string_view usage, Quaternion value) {
    SetTyped(device, usage, value, XRFeatureType::Quaternion);
}

void SimulatedXRRuntime::ClearFeature(XRDevice device, std::string_view usage) {
    StagedDevice* staged = FindStaged(device, "clear a feature of");
    if (staged == nullptr) {
        return;
    }
    auto slot = FindXRFeature(usage);
    if (!slot) {
        Debug::LogWarning("Simulated XR runtime: unknown feature usage \"" + std::string(usage) + "\".");
        return;
    }
    // Only the presence flag is changed here; the next accepted SetFeature for the usage turns it
    // on again.
    staged->record.features.SetPresent(*slot, false);
}

// The two parts are checked separately, so a refused position keeps the old position while a valid
// rotation still takes effect. SetLatePose, by contrast, takes both or neither.
void SimulatedXRRuntime::SetPose(XRDevice device, Vector3 position, Quaternion rotation) {
    SetFeature(device, CommonUsages::devicePosition, position);
    SetFeature(device, CommonUsages::deviceRotation, rotation);
}

void SimulatedXRRuntime::SetVelocity(XRDevice device, Vector3 velocity) {
    SetFeature(device, CommonUsages::deviceVelocity, velocity);
}

void SimulatedXRRuntime::SetAngularVelocity(XRDevice device, Vector3 angularVelocity) {
    SetFeature(device, CommonUsages::deviceAngularVelocity, angularVelocity);
}

void SimulatedXRRuntime::SetLatePose(XRDevice device, Vector3 position, Quaternion rotation) {
    StagedDevice* staged = FindStaged(device, "set a late pose on");
    if (staged == nullptr) {
        return;
    }
    // The quaternion overload ignores the usage, so an empty name is enough for the rotation.
    if (!position.IsFinite() || !rotation.IsFinite() ||
        !InTrackedRange(CommonUsages::devicePosition, position) || !InTrackedRange("", rotation)) {
        Debug::LogWarning("Simulated XR runtime: late pose for \"" + staged->record.name +
                          "\" is not finite or beyond what a tracked device can report; ignored.");
        return;
    }
    // Both optionals are set together and reset together; BeforeRender tests only latePosition and
    // relies on this when it reads lateRotation. A second call before rendering replaces the
    // first.
    staged->latePosition = position;
    staged->lateRotation = rotation;
}

void SimulatedXRRuntime::SetUserPresence(bool present) {
    for (StagedDevice& staged : staged_) {
        // Removed entries are skipped because SetFeature would log a warning for each of them.
        // Headsets still waiting to connect are included.
        if (!staged.removed &&
            HasAllCharacteristics(staged.record.characteristics, XRCharacteristics::HeadMounted)) {
            SetFeature(XRDevice(staged.record.id), CommonUsages::userPresence, present);
        }
    }
}

void SimulatedXRRuntime::SetDeviceActive(bool active) {
    staging_.deviceActive = active;
}

void SimulatedXRRuntime::SetLoadedDeviceName(std::string name) {
    staging_.loadedDeviceName = std::move(name);
}

void SimulatedXRRuntime::SetRefreshRate(float hz) {
    if (!std::isfinite(hz) || hz < 0.0f) {
        Debug::LogWarning("Simulated XR runtime: refresh rate " + std::to_string(hz) +
                          " is not a finite value of 0 or more; ignored.");
        return;
    }
    staging_.refreshRate = hz;
}

// Being an optional, the staged loader tells "no change" from "none": an empty name is still a
// staged change, and Advance then deactivates the loader.
void SimulatedXRRuntime::SetLoader(std::string name) {
    staging_.loader = std::move(name);
}

int SimulatedXRRuntime::AddInputSubsystem(SimulatedInputSubsystemDesc desc) {
    Subsystem& subsystem = inputSubsystems_.emplace_back();
    subsystem.desc = desc;
    subsystem.mode = desc.mode;
    // The start delay counts from the latest Advance, or from 0 before the first one. Entries are
    // never erased, so the returned index stays valid.
    subsystem.addedAt = now_;
    return static_cast<int>(inputSubsystems_.size()) - 1;
}

int SimulatedXRRuntime::AddDisplaySubsystem(std::string id, float startDelay) {
    Display& display = displays_.emplace_back();
    display.id = std::move(id);
    display.startDelay = startDelay;
    display.addedAt = now_;
    return static_cast<int>(displays_.size()) - 1;
}

// Searches only the kept records, so after trimming it can return fewer than HapticImpulseCountOf
// reports.
std::vector<HapticImpulseRecord> SimulatedXRRuntime::HapticImpulsesOf(XRDevice device) const {
    std::vector<HapticImpulseRecord> result;
    for (const HapticImpulseRecord& record : impulses_) {
        if (record.device == device.id()) {
            result.push_back(record);
        }
    }
    return result;
}

long long SimulatedXRRuntime::HapticImpulseCountOf(XRDevice device) const {
    // A lookup with find adds no map entry for a device that has had no impulse.
    auto found = impulseCounts_.find(device.id());
    return found != impulseCounts_.end() ? found->second : 0;
}

int SimulatedXRRuntime::HapticStopCount(XRDevice device) const {
    auto found = stops_.find(device.id());
    return found != stops_.end() ? found->second : 0;
}

int SimulatedXRRuntime::RecenterCount(int subsystem) const {
    if (subsystem < 0 || subsystem >= static_cast<int>(inputSubsystems_.size())) {
        return 0;
    }
    return inputSubsystems_[subsystem].recenters;
}

// Starts a frame. The time is set first because RefreshRunning measures delays against it, and
// device changes are applied before features are copied, so the two device lists match by then.
void SimulatedXRRuntime::Advance(double realTime, std::vector<XRDeviceNotification>& notifications) {
    now_ = realTime;
    for (const Operation& op : operations_) {
        switch (op.kind) {
            case XRDeviceNotification::Kind::Connected: {
                // The search succeeds because entries leave staged_ only after the whole queue has
                // run, even when the device was connected and disconnected within one frame. Such
                // a device yields both notifications but is not in devices_ afterwards.
                auto staged = std::find_if(staged_.begin(), staged_.end(),
                                           [&](const StagedDevice& s) { return s.record.id == op.device; });
                devices_.push_back(staged->record);
                break;
            }
            case XRDeviceNotification::Kind::Disconnected:
                std::erase_if(devices_, [&](const XRDeviceRecord& r) { return r.id == op.device; });
                break;
            case XRDeviceNotification::Kind::ConfigChanged:
                // Nothing to do but notify: the copy loop below brings over the new name,
                // manufacturer and characteristics.
                break;
        }
        notifications.push_back({op.kind, op.device});
    }
    if (!operations_.empty()) {
        operations_.clear();
        // Brings the lists back in step: with A, B and C connected and B removed, both now hold A
        // and C. Each removal queues an operation, so an empty queue means there is nothing to
        // erase.
        std::erase_if(staged_, [](const StagedDevice& s) { return s.removed; });
    }
    // Connected devices and their staged records are in the same order.
    for (size_t i = 0; i < devices_.size(); ++i) {
        const XRDeviceRecord& source = staged_[i].record;
        XRDeviceRecord& current = devices_[i];
        current.features = source.features;
        current.haptics = source.haptics;
        current.characteristics = source.characteristics;
        // Strings are assigned only when they differ, which spares rewriting them on every frame.
        if (current.name != source.name) {
            current.name = source.name;
        }
        if (current.manufacturer != source.manufacturer) {
            current.manufacturer = source.manufacturer;
        }
    }

    deviceActive_ = staging_.deviceActive;
    if (loadedDeviceName_ != staging_.loadedDeviceName) {
        loadedDeviceName_ = staging_.loadedDeviceName;
    }
    refreshRate_ = staging_.refreshRate;
    // Applied once per SetLoader call, unlike the values above, which are copied on each advance.
    // This lets the effect of InitializeLoader or DeinitializeLoader last into later frames.
    if (staging_.loader) {
        loader_.name = std::move(*staging_.loader);
        loaderActive_ = !loader_.name.empty();
        // Moving the string out leaves the optional engaged, so without the reset the next Advance
        // would apply a moved-from name.
        staging_.loader.reset();
    }
    // Subsystems added since the last advance become visible to the index checks only here.
    listedInputSubsystems_ = static_cast<int>(inputSubsystems_.size());
    listedDisplaySubsystems_ = static_cast<int>(displays_.size());
    RefreshRunning();
}

// Works out running from the stop flag and the elapsed time. Added at 10 s with a delay of 2 s, a
// subsystem is off at 11.5 and on at 12. Time spent stopped counts towards the delay, since
// addedAt does not move.
void SimulatedXRRuntime::RefreshRunning() {
    for (Subsystem& subsystem : inputSubsystems_) {
        subsystem.running = !subsystem.stopped && now_ - subsystem.addedAt >= subsystem.desc.startDelay;
    }
    for (Display& display : displays_) {
        display.running = !display.stopped && now_ - display.addedAt >= display.startDelay;
    }
}

void SimulatedXRRuntime::BeforeRender() {
    // Devices connected since Advance sit at the end of staged_, beyond this range, so the indexes
    // still match; their late poses wait until they are in devices_.
    for (size_t i = 0; i < devices_.size(); ++i) {
        StagedDevice& staged = staged_[i];
        // A device disconnected during this frame is still in devices_, but SetPose would warn
        // about it.
        if (!staged.latePosition || staged.removed) {
            continue;
        }
        // The late pose is also where the device stays on later frames.
        SetPose(XRDevice(staged.record.id), *staged.latePosition, *staged.lateRotation);
        // Copied straight into the reported record, so the pose shows in this frame instead of at
        // the next Advance.
        devices_[i].features = staged.record.features;
        staged.latePosition.reset();
        staged.lateRotation.reset();
    }
}

// Returns true only for an impulse that was recorded; refused ones change no counter. A missing
// device or an unsupported channel is refused quietly, and non-finite numbers with a warning.
bool SimulatedXRRuntime::SendHapticImpulse(uint64_t device, uint32_t channel, float amplitude,
                                           float duration) {
    const XRDeviceRecord* record = FindDevice(device);
    // Channels count from 0, so a device with one channel accepts only channel 0.
    if (record == nullptr || !record->haptics.supportsImpulse || channel >= record->haptics.numChannels) {
        return false;
    }
    if (!std::isfinite(amplitude) || !std::isfinite(duration)) {
        Debug::LogWarning("Haptic impulse with a non-finite amplitude or duration on \"" + record->name +
                          "\"; not sent.");
        return false;
    }
    // The totals are kept apart from the records and are not reduced by the trimming below.
    ++impulseCount_;
    ++impulseCounts_[device];
    // Trimmed in halves, so each record costs one move on average.
    if (impulses_.size() >= 2 * cKeptHapticImpulses) {
        // At 2000 records the oldest 1001 go and 999 stay, so the new one makes 1000.
        impulses_.erase(impulses_.begin(),
                        impulses_.end() - static_cast<std::ptrdiff_t>(cKeptHapticImpulses - 1));
    }
    HapticImpulseRecord& sent = impulses_.emplace_back();
    sent.device = device;
    // The name is copied, so the record stays readable after the device disconnects.
    sent.deviceName = record->name;
    sent.channel = channel;
    // An amplitude of 1.7 becomes 1 and -0.5 becomes 0. A negative duration becomes 0, but long
    // ones have no upper limit.
    sent.amplitude = std::clamp(amplitude, 0.0f, 1.0f);
    sent.duration = std::max(duration, 0.0f);
    sent.time = now_;
    return true;
}

// Counts calls for known devices, whether or not an impulse was sent; recorded impulses keep their
// duration.
void SimulatedXRRuntime::StopHaptics(uint64_t device) {
    if (FindDevice(device) != nullptr) {
        ++stops_[device];
    }
}

bool SimulatedXRRuntime::InputSubsystemRunning(int index) const {
    return index >= 0 && index < listedInputSubsystems_ && inputSubsystems_[index].running;
}

// Answers for a listed subsystem even while it is stopped or still waiting out its delay.
TrackingOriginModeFlags SimulatedXRRuntime::SupportedTrackingOriginModes(int index) const {
    if (index < 0 || index >= listedInputSubsystems_) {
        return TrackingOriginModeFlags::Unknown;
    }
    return inputSubsystems_[index].desc.supportedModes;
}

TrackingOriginModeFlags SimulatedXRRuntime::TrackingOriginMode(int index) const {
    if (index < 0 || index >= listedInputSubsystems_) {
        return TrackingOriginModeFlags::Unknown;
    }
    return inputSubsystems_[index].mode;
}

// Needs a running subsystem and exactly one supported flag; on refusal the current mode stays.
bool SimulatedXRRuntime::TrySetTrackingOriginMode(int index, TrackingOriginModeFlags mode) {
    if (!InputSubsystemRunning(index)) {
        return false;
    }
    Subsystem& subsystem = inputSubsystems_[index];
    const auto bits = static_cast<uint32_t>(mode);
    // Subtracting 1 flips the lowest set bit and those below it, so the AND is 0 only for a single
    // bit: 2 & 1 is 0, but 3 & 2 is 2. Zero needs its own test.
    const bool singleFlag = bits != 0 && (bits & (bits - 1)) == 0;
    if (!singleFlag || (subsystem.desc.supportedModes & mode) != mode || subsystem.desc.refusesModeChanges) {
        return false;
    }
    subsystem.mode = mode;
    return true;
}

// Only counts the request; device poses are not moved.
bool SimulatedXRRuntime::TryRecenter(int index) {
    if (!InputSubsystemRunning(index) || !inputSubsystems_[index].desc.supportsRecenter) {
        return false;
    }
    ++inputSubsystems_[index].recenters;
    return true;
}

bool SimulatedXRRuntime::DisplaySubsystemRunning(int index) const {
    return index >= 0 && index < listedDisplaySubsystems_ && displays_[index].running;
}

std::string SimulatedXRRuntime::DisplaySubsystemId(int index) const {
    if (index < 0 || index >= listedDisplaySubsystems_) {
        return {};
    }
    return displays_[index].id;
}

// Needs a name that Advance has already taken from SetLoader. DeinitializeLoader keeps that name,
// so the loader can be activated again without a script.
bool SimulatedXRRuntime::InitializeLoader() {
    if (loader_.name.empty()) {
        return false;
    }
    loaderActive_ = true;
    return true;
}

void SimulatedXRRuntime::StartSubsystems() {
    for (Subsystem& subsystem : inputSubsystems_) {
        subsystem.stopped = false;
    }
    for (Display& display : displays_) {
        display.stopped = false;
    }
    // Makes the change visible now instead of at the next Advance; a subsystem whose delay has not
    // passed stays off.
    RefreshRunning();
}

// The flags hold across later advances until StartSubsystems clears them. A subsystem added
// afterwards starts without the flag, so it can run.
void SimulatedXRRuntime::StopSubsystems() {
    ++stopSubsystemsCalls_;
    for (Subsystem& subsystem : inputSubsystems_) {
        subsystem.stopped = true;
    }
    for (Display& display : displays_) {
        display.stopped = true;
    }
    RefreshRunning();
}

void SimulatedXRRuntime::DeinitializeLoader() {
    ++deinitializeLoaderCalls_;
    loaderActive_ = false;
    // Nothing is loaded any more; a script may bring the device back.
    deviceActive_ = false;
    loadedDeviceName_.clear();
    // The staged copies must be cleared as well, or the next Advance would write the old device
    // state back.
    staging_.deviceActive = false;
    staging_.loadedDeviceName.clear();
}

}  // namespace engine
