/*
 * Ties the avatar component classes to the string names the registry knows them by, and exposes
 * some methods of two of them by name as well.
 */
#include "tovek/avatar/AvatarTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/avatar/CharacterIK.h"
#include "tovek/avatar/CharacterIKFollow.h"
#include "tovek/avatar/IKDummy.h"
#include "tovek/avatar/IKFootSolver.h"
#include "tovek/avatar/IKTargetFollowVRRig.h"

namespace Tovek {

void RegisterAvatarTypes(engine::TypeRegistry& registry) {
    // The strings are separate from the C++ identifiers, so renaming a class or method in code
    // leaves its registered name unchanged.
    registry.Register<CharacterIK>("CharacterIK").Method("UpdateAnimatorIK", &CharacterIK::UpdateAnimatorIK);
    registry.Register<CharacterIKFollow>("CharacterIKFollow")
        .Method("AdjustPlayerScale", &CharacterIKFollow::AdjustPlayerScale)
        .Method("UpdateBasePlayerHeight", &CharacterIKFollow::UpdateBasePlayerHeight)
        .Method("AdjustBodyPosition", &CharacterIKFollow::AdjustBodyPosition);
    registry.Register<IKDummy>("IKDummy");
    registry.Register<IKTargetFollowVRRig>("IKTargetFollowVRRig");
    registry.Register<IKFootSolver>("IKFootSolver");
}

}  // namespace Tovek
