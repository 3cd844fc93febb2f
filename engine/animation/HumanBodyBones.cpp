/*
 * Converts bones to names and back through one table in which a name's position is its bone's enum
 * number.
 */
#include "engine/animation/HumanBodyBones.h"

#include <array>

namespace engine {

namespace {

// Order must follow the enum: "LeftHand" is entry 17 because LeftHand is 17. Too few names would
// still compile, leaving empty entries at the end.
constexpr std::array<std::string_view, static_cast<size_t>(HumanBodyBones::LastBone)> cNames = {
    "Hips",         "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg",
    "LeftFoot",     "RightFoot",     "Spine",         "Chest",        "Neck",
    "Head",         "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm",
    "LeftLowerArm", "RightLowerArm", "LeftHand",      "RightHand",    "LeftToes",
    "RightToes",    "LeftEye",       "RightEye",      "Jaw",          "UpperChest",
};

}  // namespace

std::string_view HumanBoneName(HumanBodyBones bone) {
    // A negative number wraps to a huge size_t, so one upper bound covers both ends.
    const auto index = static_cast<size_t>(bone);
    return index < cNames.size() ? cNames[index] : std::string_view();
}

HumanBodyBones HumanBoneFromName(std::string_view name) {
    for (size_t i = 0; i < cNames.size(); ++i) {
        if (cNames[i] == name) {
            return static_cast<HumanBodyBones>(i);
        }
    }
    return HumanBodyBones::LastBone;
}

}  // namespace engine
