#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class FieldVisitor;
}  // namespace engine

namespace Tovek {

class Grabbable;
class Magazine;
class RaycastWeapon;

/// A trigger that takes a loose round, recognised by its object's name, into a gun's own store
/// or into a magazine.
class BulletInsert : public engine::Behaviour {
public:
    engine::Ref<RaycastWeapon> Weapon;
    engine::Ref<Magazine> magazine;
    /// A round's object name contains this.
    std::string AcceptBulletName = "Bullet";
    engine::Ref<engine::AudioClip> InsertSound;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Takes the round into Weapon; false (with a log line) when an internal store is full.
    bool DoInternalWeaponInsert(Grabbable* round);
    /// Adds the round to the magazine; false (with a log line) when it is full.
    bool DoMagazineInsert(Grabbable* round);

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ConsumeRound(Grabbable* round) const;
};

}  // namespace Tovek
