/*
 * Builds a hand pose from a JSON file. Load parses the document, takes the names, then reads the
 * wrist and the six bone lists through ReadList and ReadJoint. An unreadable file or one that is
 * not a JSON object gives null and an error, while faults further inside give a warning and
 * default values, so a partly damaged pose still loads.
 */
#include "tovek/hands/poser/HandPose.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Debug.h"

namespace Tovek {

using engine::Debug;
using nlohmann::json;

namespace {

constexpr std::string_view cPoseExtension = ".handpose.json";

// Elements before a bad one have already been written when this returns false, so callers must
// check the result before using the output.
bool ReadFloats(const json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

// One bone record; a malformed one is reported and read as far as it goes.
FingerJoint ReadJoint(const json& value, const std::string& where, const std::string& file) {
    FingerJoint joint;
    if (!value.is_object()) {
        Debug::LogWarning("Hand pose " + file + ": " + where + " is not a bone record; skipped.");
        // The default record still takes its place in the list, which keeps later records at their
        // index; poses are matched to bones by index when the lengths agree.
        return joint;
    }
    if (auto name = value.find("TransformName"); name != value.end() && name->is_string()) {
        joint.TransformName = name->get<std::string>();
    }
    if (auto position = value.find("LocalPosition"); position != value.end()) {
        float p[3];
        if (ReadFloats(*position, p, 3)) {
            joint.LocalPosition = {p[0], p[1], p[2]};
        } else {
            Debug::LogWarning("Hand pose " + file + ": " + where + ".LocalPosition is not three numbers.");
        }
    }
    if (auto rotation = value.find("LocalRotation"); rotation != value.end()) {
        // Initialised because the quaternion below is built even if reading failed.
        float q[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        const bool read = ReadFloats(*rotation, q, 4);
        const engine::Quaternion readRotation(q[0], q[1], q[2], q[3]);
        // A rotation of almost zero length has no direction to normalise, so [0, 0, 0, 0] is
        // refused, while [0, 0, 0, 2] is accepted and becomes [0, 0, 0, 1].
        if (read && readRotation.IsFinite() && engine::Quaternion::Dot(readRotation, readRotation) > 1e-12f) {
            joint.LocalRotation = readRotation.normalized();
        } else {
            Debug::LogWarning("Hand pose " + file + ": " + where +
                              ".LocalRotation is not a rotation [x, y, z, w].");
        }
    }
    return joint;
}

void ReadList(const json& joints, const char* key, std::vector<FingerJoint>& out, const std::string& file) {
    auto list = joints.find(key);
    // A missing list is not reported; it stays empty.
    if (list == joints.end()) {
        return;
    }
    if (!list->is_array()) {
        Debug::LogWarning("Hand pose " + file + ": " + key + " is not a list.");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        out.push_back(ReadJoint((*list)[i], std::string(key) + "[" + std::to_string(i) + "]", file));
    }
}

}  // namespace

void FingerJoint::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("TransformName", TransformName);
    visitor.Field("LocalPosition", LocalPosition);
    visitor.Field("LocalRotation", LocalRotation);
}

std::unique_ptr<engine::Object> HandPose::Load(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    std::ifstream stream(file);
    if (!stream) {
        Debug::LogError("Hand pose " + fileName + " cannot be read.");
        return nullptr;
    }
    // The last argument turns parse exceptions off; a syntax error comes back as a discarded value
    // instead.
    json document = json::parse(stream, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Debug::LogError("Hand pose " + fileName + " is not a JSON object.");
        return nullptr;
    }
    auto pose = std::make_unique<HandPose>();
    std::string assetName = file.filename().string();
    // The whole double extension is removed, so Fist.handpose.json is named Fist. Other file names
    // are kept complete, extension included.
    if (assetName.ends_with(cPoseExtension)) {
        assetName.resize(assetName.size() - cPoseExtension.size());
    }
    pose->SetName(assetName);
    if (auto name = document.find("PoseName"); name != document.end() && name->is_string()) {
        pose->PoseName = name->get<std::string>();
    }
    auto joints = document.find("Joints");
    if (joints == document.end() || !joints->is_object()) {
        Debug::LogWarning("Hand pose " + fileName + " has no Joints record; the pose is empty.");
        return pose;
    }
    // An absent or null wrist leaves the field unset, whereas a malformed one fills it with a
    // default record.
    if (auto wrist = joints->find("WristJoint"); wrist != joints->end() && !wrist->is_null()) {
        pose->Joints.WristJoint = ReadJoint(*wrist, "WristJoint", fileName);
    }
    ReadList(*joints, "ThumbJoints", pose->Joints.ThumbJoints, fileName);
    ReadList(*joints, "IndexJoints", pose->Joints.IndexJoints, fileName);
    ReadList(*joints, "MiddleJoints", pose->Joints.MiddleJoints, fileName);
    ReadList(*joints, "RingJoints", pose->Joints.RingJoints, fileName);
    ReadList(*joints, "PinkyJoints", pose->Joints.PinkyJoints, fileName);
    ReadList(*joints, "OtherJoints", pose->Joints.OtherJoints, fileName);
    return pose;
}

}  // namespace Tovek
