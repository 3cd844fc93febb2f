/*
 * Enters the climbing component, the climbable, the held movers and the emulator into the type
 * registry, each under a string name.
 */
#include "tovek/player/PlayerGrabTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/player/Climbable.h"
#include "tovek/player/GrappleShot.h"
#include "tovek/player/HandJet.h"
#include "tovek/player/PlayerClimbing.h"
#include "tovek/player/VREmulator.h"
#include "tovek/player/Zipline.h"

namespace Tovek {

void RegisterPlayerGrabTypes(engine::TypeRegistry& registry) {
    registry.Register<PlayerClimbing>("PlayerClimbing");
    registry.Register<Climbable, Grabbable>("Climbable");
    registry.Register<GrappleShot, GrabbableEvents>("GrappleShot");
    registry.Register<HandJet, GrabbableEvents>("HandJet");
    registry.Register<Zipline, GrabbableEvents>("Zipline");
    // The strings are what callers look methods up by, so they must stay unchanged even if the C++
    // methods are renamed.
    registry.Register<VREmulator>("VREmulator")
        .Method("LockCursor", &VREmulator::LockCursor)
        .Method("UnlockCursor", &VREmulator::UnlockCursor)
        .Method("ResetAll", &VREmulator::ResetAll);
}

}  // namespace Tovek
