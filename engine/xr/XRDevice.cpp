#include "engine/xr/XRDevice.h"

#include "engine/xr/XRProvider.h"
#include "engine/xr/XRSystem.h"

namespace engine {

ArgEvent<XRDevice> XRDevices::deviceConnected;
ArgEvent<XRDevice> XRDevices::deviceDisconnected;
ArgEvent<XRDevice> XRDevices::deviceConfigChanged;

namespace {

const XRDeviceRecord* Find(uint64_t id) {
    if (id == 0) {
        return nullptr;
    }
    const XRProvider* provider = CurrentXRProvider();
    return provider != nullptr ? provider->FindDevice(id) : nullptr;
}

// The present slot of `usage` when it holds values of `type`.
const XRFeatureValues* Readable(uint64_t id, std::string_view usage, XRFeatureType type,
                                XRFeatureSlot& slot) {
    const XRDeviceRecord* record = Find(id);
    if (record == nullptr) {
        return nullptr;
    }
    auto found = FindXRFeature(usage);
    if (!found || found->type != type || !record->features.Has(*found)) {
        return nullptr;
    }
    slot = *found;
    return &record->features;
}

}  // namespace

bool XRDevice::isValid() const {
    return Find(id_) != nullptr;
}

std::string XRDevice::name() const {
    const XRDeviceRecord* record = Find(id_);
    return record != nullptr ? record->name : std::string();
}

std::string XRDevice::manufacturer() const {
    const XRDeviceRecord* record = Find(id_);
    return record != nullptr ? record->manufacturer : std::string();
}

XRCharacteristics XRDevice::characteristics() const {
    const XRDeviceRecord* record = Find(id_);
    return record != nullptr ? record->characteristics : XRCharacteristics::None;
}

bool XRDevice::TryGetFeatureValue(std::string_view usage, bool& value) const {
    XRFeatureSlot slot;
    const XRFeatureValues* values = Readable(id_, usage, XRFeatureType::Bool, slot);
    value = values != nullptr && values->bools[slot.index];
    return values != nullptr;
}

bool XRDevice::TryGetFeatureValue(std::string_view usage, float& value) const {
    XRFeatureSlot slot;
    const XRFeatureValues* values = Readable(id_, usage, XRFeatureType::Float, slot);
    value = values != nullptr ? values->floats[slot.index] : 0.0f;
    return values != nullptr;
}

bool XRDevice::TryGetFeatureValue(std::string_view usage, Vector2& value) const {
    XRFeatureSlot slot;
    const XRFeatureValues* values = Readable(id_, usage, XRFeatureType::Vector2, slot);
    value = values != nullptr ? values->vector2s[slot.index] : Vector2::zero;
    return values != nullptr;
}

bool XRDevice::TryGetFeatureValue(std::string_view usage, Vector3& value) const {
    XRFeatureSlot slot;
    const XRFeatureValues* values = Readable(id_, usage, XRFeatureType::Vector3, slot);
    value = values != nullptr ? values->vector3s[slot.index] : Vector3::zero;
    return values != nullptr;
}

bool XRDevice::TryGetFeatureValue(std::string_view usage, Quaternion& value) const {
    XRFeatureSlot slot;
    const XRFeatureValues* values = Readable(id_, usage, XRFeatureType::Quaternion, slot);
    // Identity rather than an all-zero rotation: callers write the result straight into transforms.
    value = values != nullptr ? values->rotation : Quaternion::identity;
    return values != nullptr;
}

bool XRDevice::TryGetHapticCapabilities(HapticCapabilities& capabilities) const {
    const XRDeviceRecord* record = Find(id_);
    capabilities = record != nullptr ? record->haptics : HapticCapabilities{};
    return record != nullptr;
}

bool XRDevice::SendHapticImpulse(uint32_t channel, float amplitude, float duration) const {
    XRProvider* provider = CurrentXRProvider();
    return provider != nullptr && provider->FindDevice(id_) != nullptr &&
           provider->SendHapticImpulse(id_, channel, amplitude, duration);
}

void XRDevice::StopHaptics() const {
    XRProvider* provider = CurrentXRProvider();
    if (provider != nullptr && provider->FindDevice(id_) != nullptr) {
        provider->StopHaptics(id_);
    }
}

void XRDevices::GetDevices(std::vector<XRDevice>& list) {
    GetDevicesWithCharacteristics(XRCharacteristics::None, list);
}

void XRDevices::GetDevicesWithCharacteristics(XRCharacteristics characteristics,
                                              std::vector<XRDevice>& list) {
    list.clear();
    const XRProvider* provider = CurrentXRProvider();
    if (provider == nullptr) {
        return;
    }
    for (const XRDeviceRecord& record : provider->devices()) {
        if (HasAllCharacteristics(record.characteristics, characteristics)) {
            list.emplace_back(record.id);
        }
    }
}

XRDevice XRDevices::GetDeviceAtNode(XRNode node) {
    XRCharacteristics wanted = cHeadsetCharacteristics;
    if (node == XRNode::LeftHand) {
        wanted = cLeftControllerCharacteristics;
    } else if (node == XRNode::RightHand) {
        wanted = cRightControllerCharacteristics;
    }
    const XRProvider* provider = CurrentXRProvider();
    if (provider == nullptr) {
        return XRDevice();
    }
    for (const XRDeviceRecord& record : provider->devices()) {
        if (HasAllCharacteristics(record.characteristics, wanted)) {
            return XRDevice(record.id);
        }
    }
    return XRDevice();
}

}  // namespace engine
