#include "engine/xr/XRFeatureValues.h"

#include "engine/xr/XRDevice.h"

namespace engine {

namespace {

struct UsageEntry {
    std::string_view name;
    XRFeatureSlot slot;
};

// Bits follow the table order; slots count within each value type.
constexpr UsageEntry cUsages[] = {
    {CommonUsages::primary2DAxisClick, {XRFeatureType::Bool, 0, 0}},
    {CommonUsages::secondary2DAxisClick, {XRFeatureType::Bool, 1, 1}},
    {CommonUsages::primaryButton, {XRFeatureType::Bool, 2, 2}},
    {CommonUsages::secondaryButton, {XRFeatureType::Bool, 3, 3}},
    {CommonUsages::menuButton, {XRFeatureType::Bool, 4, 4}},
    {CommonUsages::primaryTouch, {XRFeatureType::Bool, 5, 5}},
    {CommonUsages::secondaryTouch, {XRFeatureType::Bool, 6, 6}},
    {CommonUsages::primary2DAxisTouch, {XRFeatureType::Bool, 7, 7}},
    {CommonUsages::thumbrest, {XRFeatureType::Bool, 8, 8}},
    {CommonUsages::userPresence, {XRFeatureType::Bool, 9, 9}},
    {CommonUsages::grip, {XRFeatureType::Float, 0, 10}},
    {CommonUsages::trigger, {XRFeatureType::Float, 1, 11}},
    {CommonUsages::indexTouch, {XRFeatureType::Float, 2, 12}},
    {CommonUsages::thumbTouch, {XRFeatureType::Float, 3, 13}},
    {CommonUsages::primary2DAxis, {XRFeatureType::Vector2, 0, 14}},
    {CommonUsages::secondary2DAxis, {XRFeatureType::Vector2, 1, 15}},
    {CommonUsages::devicePosition, {XRFeatureType::Vector3, 0, 16}},
    {CommonUsages::deviceVelocity, {XRFeatureType::Vector3, 1, 17}},
    {CommonUsages::deviceAngularVelocity, {XRFeatureType::Vector3, 2, 18}},
    {CommonUsages::deviceRotation, {XRFeatureType::Quaternion, 0, 19}},
};

}  // namespace

std::optional<XRFeatureSlot> FindXRFeature(std::string_view usage) {
    for (const UsageEntry& entry : cUsages) {
        if (entry.name == usage) {
            return entry.slot;
        }
    }
    return std::nullopt;
}

std::string_view XRFeatureTypeName(XRFeatureType type) {
    switch (type) {
        case XRFeatureType::Bool:
            return "bool";
        case XRFeatureType::Float:
            return "float";
        case XRFeatureType::Vector2:
            return "Vector2";
        case XRFeatureType::Vector3:
            return "Vector3";
        case XRFeatureType::Quaternion:
            return "Quaternion";
    }
    return "unknown";
}

}  // namespace engine
