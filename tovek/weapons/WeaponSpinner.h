#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "tovek/grab/GrabbableEvents.h"

namespace engine {
class FieldVisitor;
}

namespace Tovek {

/// Twirls a held gun's graphics one full turn about their local X axis on Button1, the way the
/// holding wrist turns.
class WeaponSpinner : public GrabbableEvents {
public:
    /// The model that spins.
    engine::Ref<engine::Transform> GraphicsTransform;
    bool SpinOnButton1 = true;
    /// Degrees per second.
    float SpinSpeed = 720.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnButton1Down() override;
    /// Starts a turn whatever the settings say (the revolver asks).
    void DoSpin();
    bool IsSpinning() const { return spinning; }

private:
    engine::Routine SpinGunRoutine();

    // Run-time state
    bool spinning = false;
};

}  // namespace Tovek
