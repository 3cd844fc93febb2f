#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
}

namespace Tovek {

class Grabber;

/// Hands the player a magazine or shell that fits a gun held in either hand, from limited stocks;
/// shows its own object while a hand holds a gun. Scenes wire GrabAmmo and AddAmmo to events.
class AmmoDispenser : public engine::Behaviour {
public:
    engine::Ref<Grabber> LeftGrabber;
    engine::Ref<Grabber> RightGrabber;
    /// Shown while a hand holds a gun.
    engine::Ref<engine::GameObject> AmmoDispenserObject;
    engine::Ref<engine::GameObject> PistolClip;
    engine::Ref<engine::GameObject> ShotgunShell;
    engine::Ref<engine::GameObject> RifleClip;
    int CurrentPistolClips = 5;
    int CurrentRifleClips = 5;
    int CurrentShotgunShells = 30;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Takes one from the stock that fits the guns in hand; none when nothing fits or is left.
    engine::GameObject* GetAmmo();
    /// Puts a fitting magazine or shell into the grabber's hand.
    void GrabAmmo(Grabber* grabber);
    /// Returns one to the stock its name names.
    virtual void AddAmmo(const std::string& name);

    void Update() override;
};

}  // namespace Tovek
