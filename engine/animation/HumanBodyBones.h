#pragma once

#include <string_view>

#include "engine/core/EnumValues.h"

namespace engine {

/// The humanoid skeleton's bones; scene data names them ("LeftHand") in an animator's bone map.
enum class HumanBodyBones {
    Hips = 0,
    LeftUpperLeg = 1,
    RightUpperLeg = 2,
    LeftLowerLeg = 3,
    RightLowerLeg = 4,
    LeftFoot = 5,
    RightFoot = 6,
    Spine = 7,
    Chest = 8,
    Neck = 9,
    Head = 10,
    LeftShoulder = 11,
    RightShoulder = 12,
    LeftUpperArm = 13,
    RightUpperArm = 14,
    LeftLowerArm = 15,
    RightLowerArm = 16,
    LeftHand = 17,
    RightHand = 18,
    LeftToes = 19,
    RightToes = 20,
    LeftEye = 21,
    RightEye = 22,
    Jaw = 23,
    UpperChest = 24,
    LastBone = 25,
};
ENGINE_ENUM_VALUES(HumanBodyBones, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                   21, 22, 23, 24)

/// "LeftHand" for LeftHand; "" for LastBone or an unknown number.
std::string_view HumanBoneName(HumanBodyBones bone);
/// LastBone for an unknown name.
HumanBodyBones HumanBoneFromName(std::string_view name);

}  // namespace engine
