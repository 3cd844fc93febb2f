/*
 * Waits for the controller's name, picks the matching offset record and adds it to the object's
 * local pose. Start launches the wait, which calls OnControllerFound once and ends. That method
 * rebuilds the table, searches it and applies the values for the configured hand.
 */
#include "tovek/input/ControllerOffsetHelper.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/math/TextFormat.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

using engine::Vector3;

void ControllerOffset::VisitFields(engine::FieldVisitor& v) {
    v.Field("ControllerName", ControllerName);
    v.Field("LeftPositionOffset", LeftPositionOffset);
    v.Field("RightPositionOffset", RightPositionOffset);
    v.Field("LeftRotationOffset", LeftRotationOffset);
    v.Field("RightRotationOffset", RightRotationOffset);
}

void ControllerOffsetHelper::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("ControllerHand", ControllerHand);
    v.Field("thisControllerModel", thisControllerModel);
    // thisOffset is chosen at run time from the name; a stored one would be replaced anyway.
    v.Field("OffsetPosition", OffsetPosition);
    v.Field("OffsetRotation", OffsetRotation);
    v.Field("ControllerOffsets", ControllerOffsets);
}

namespace {

// Both hands share one rotation, while their positions are given separately; the built-in records
// mirror them in x.
ControllerOffset Record(std::string name, Vector3 leftPosition, Vector3 rightPosition, Vector3 rotation) {
    return {std::move(name), leftPosition, rightPosition, rotation, rotation};
}

}  // namespace

ControllerOffset ControllerOffsetHelper::GetOpenXROffset() {
    return Record("Controller OpenXR", {0.002f, -0.02f, 0.04f}, {-0.002f, -0.02f, 0.04f}, {60, 0, 0});
}

void ControllerOffsetHelper::DefineControllerOffsets() {
    // A name that is a prefix of another comes after it.
    ControllerOffsets = {
        Record("Oculus Touch Controller OpenXR", {0.002f, -0.02f, 0.04f}, {-0.002f, -0.02f, 0.04f},
               {60, 0, 0}),
        Record("Index Controller OpenXR", {0.002f, -0.02f, 0.04f}, {-0.002f, -0.02f, 0.04f}, {60, 0, 0}),
        Record("Oculus Touch Controller", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}),
        Record("OpenVR Controller(Oculus Quest", {0.0075f, -0.005f, -0.0525f}, {-0.0075f, -0.005f, -0.0525f},
               {40, 0, 0}),
        Record("OpenVR Controller", {0.0075f, -0.005f, -0.0525f}, {-0.0075f, -0.005f, -0.0525f}, {40, 0, 0}),
    };
}

// Order decides between overlapping names. "OpenVR Controller(Oculus Quest 2)" fits both OpenVR
// records and takes the more specific one, which stands first. A model "Foo OpenXR" fits no record
// and gets the fallback through its ending.
std::optional<ControllerOffset> ControllerOffsetHelper::GetControllerOffset(const std::string& name) {
    for (const ControllerOffset& offset : ControllerOffsets) {
        if (engine::TextFormat::StartsWith(thisControllerModel, offset.ControllerName)) {
            return offset;
        }
    }
    if (engine::TextFormat::EndsWith(name, "OpenXR")) {
        return GetOpenXROffset();
    }
    return std::nullopt;
}

void ControllerOffsetHelper::Start() {
    StartCoroutine(WaitForControllerName());
}

// A name already set in the scene skips the lookup and is used on the first pass. Otherwise the
// loop asks the bridge once per frame, and a missing bridge or an empty name just means another
// try. A name found in one pass is acted on in the next, after the end of the frame.
engine::Routine ControllerOffsetHelper::WaitForControllerName() {
    while (true) {
        if (!thisControllerModel.empty()) {
            OnControllerFound();
            co_return;
        }
        if (InputBridge* bridge = InputBridge::Instance()) {
            thisControllerModel = bridge->GetControllerName();
        }
        co_await engine::WaitForEndOfFrame{};
    }
}

void ControllerOffsetHelper::OnControllerFound() {
    // Must precede the search, and it discards any records loaded from the scene.
    DefineControllerOffsets();
    thisOffset = GetControllerOffset(thisControllerModel);
    if (!thisOffset) {
        return;
    }
    // The Tovek:: prefix is needed because the member ControllerHand hides the enum of the same
    // name inside this class.
    if (ControllerHand == Tovek::ControllerHand::Right) {
        OffsetPosition = thisOffset->RightPositionOffset;
        OffsetRotation = thisOffset->RightRotationOffset;
    } else if (ControllerHand == Tovek::ControllerHand::Left) {
        OffsetPosition = thisOffset->LeftPositionOffset;
        OffsetRotation = thisOffset->LeftRotationOffset;
    } else {
        // With hand None the chosen record stays in thisOffset, but neither the offsets nor the
        // transform change.
        return;
    }
    engine::Transform* own = transform();
    // The offset is added to the current pose, so a second call would shift the hand again. A
    // right hand at the origin with the OpenXR fallback ends at (-0.002, -0.02, 0.04), and its x
    // angle grows by 60 degrees.
    own->SetLocalPosition(own->localPosition() + OffsetPosition);
    own->SetLocalEulerAngles(own->localEulerAngles() + OffsetRotation);
}

}  // namespace Tovek
