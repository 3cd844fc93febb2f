/*
 * Hands one registry to the registration function of each engine module and then of each Tovek
 * module, so that a single call makes their types known to it. No state is kept here: the caller
 * picks the registry. Callers have to run this before they load a scene or describe the registered
 * types, since both work from what the registry holds by then.
 */
#include "apps/tovek-play/RegisterAllTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/xr/XrTypes.h"
#include "tovek/avatar/AvatarTypes.h"
#include "tovek/core/CoreTypes.h"
#include "tovek/damage/DamageTypes.h"
#include "tovek/game/GameTypes.h"
#include "tovek/grab/GrabTypes.h"
#include "tovek/hands/HandsTypes.h"
#include "tovek/hands/poser/HandPoserTypes.h"
#include "tovek/input/InputTypes.h"
#include "tovek/player/PlayerGrabTypes.h"
#include "tovek/player/PlayerTypes.h"
#include "tovek/props/PropsTypes.h"
#include "tovek/ui/UiTypes.h"
#include "tovek/weapons/WeaponTypes.h"

namespace tovek_play {

void RegisterAllTypes(engine::TypeRegistry& registry) {
    // The list is kept by hand: a module left out has its types missing from the registry, and
    // nothing here reports it.
    engine::RegisterDataTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterXrTypes(registry);
    engine::RegisterInputTypes(registry);
    engine::RegisterAnimationTypes(registry);
    engine::RegisterAudioTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterUiTypes(registry);

    // Both namespaces have a RegisterInputTypes and a RegisterUiTypes, so the qualifier decides
    // which module is meant.
    Tovek::RegisterHandPoserTypes(registry);
    Tovek::RegisterInputTypes(registry);
    Tovek::RegisterCoreTypes(registry);
    Tovek::RegisterGrabTypes(registry);
    Tovek::RegisterHandsTypes(registry);
    Tovek::RegisterAvatarTypes(registry);
    Tovek::RegisterPlayerTypes(registry);
    Tovek::RegisterPlayerGrabTypes(registry);
    Tovek::RegisterPropsTypes(registry);
    Tovek::RegisterDamageTypes(registry);
    Tovek::RegisterWeaponTypes(registry);
    Tovek::RegisterUiTypes(registry);
    Tovek::RegisterGameTypes(registry);
}

}  // namespace tovek_play
