/*
 * Turns a loose round that touches the trigger into ammunition and destroys the round object. The
 * weapon is tried first, and the magazine only gets the round if the weapon did not take it. Both
 * paths check for room before consuming, so a refused round stays as it was.
 */
#include "tovek/weapons/BulletInsert.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "tovek/core/VRUtils.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/weapons/Bullet.h"
#include "tovek/weapons/Magazine.h"
#include "tovek/weapons/RaycastWeapon.h"

namespace Tovek {

namespace {
constexpr const char* cFullMessage = "Weapon ammo is full";
}  // namespace

void BulletInsert::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("Weapon", Weapon);
    v.Field("magazine", magazine);
    v.Field("AcceptBulletName", AcceptBulletName);
    v.Field("InsertSound", InsertSound);
}

void BulletInsert::OnTriggerEnter(engine::Collider& other) {
    Grabbable* round = other.gameObject()->GetComponent<Grabbable>();
    // A round already taken is only waiting for its removal; its other colliders must not insert it again.
    if (round == nullptr || round->gameObject()->IsPendingDestroy() ||
        round->gameObject()->name().find(AcceptBulletName) == std::string::npos) {
        return;
    }
    // One round goes to one place: a gun that took it leaves nothing for the magazine.
    if (Weapon && DoInternalWeaponInsert(round)) {
        return;
    }
    if (magazine) {
        DoMagazineInsert(round);
    }
}

bool BulletInsert::DoInternalWeaponInsert(Grabbable* round) {
    RaycastWeapon* weapon = Weapon.Get();
    if (weapon == nullptr || round == nullptr) {
        return false;
    }
    // Only the internal store has a limit here. With a maximum of 10, the tenth round is taken at
    // a count of 9 and the next one is refused at 10.
    if (weapon->ReloadMethod == ReloadType::InternalAmmo &&
        static_cast<float>(weapon->GetBulletCount()) >= weapon->MaxInternalAmmo) {
        engine::Debug::Log(cFullMessage, this);
        return false;
    }
    ConsumeRound(round);
    if (weapon->ReloadMethod == ReloadType::InternalAmmo) {
        weapon->InternalAmmo += 1.0f;
    } else if (weapon->ReloadMethod == ReloadType::ManualClip) {
        // The consumed round is replaced by a new object whose only added component is Bullet. As
        // a child of the weapon it enters the count of active rounds, so no number has to be
        // raised here.
        engine::GameObject* model = engine::GameObject::Create("Bullet");
        model->AddComponent<Bullet>();
        model->transform()->SetParent(weapon->transform(), false);
    }
    return true;
}

bool BulletInsert::DoMagazineInsert(Grabbable* round) {
    Magazine* rounds = magazine.Get();
    if (rounds == nullptr || round == nullptr) {
        return false;
    }
    if (rounds->CurrentBulletCount >= rounds->MaxBulletCount) {
        engine::Debug::Log(cFullMessage, this);
        return false;
    }
    // Must follow the capacity test, because AddBullet caps the count and would swallow a surplus
    // round without a trace.
    ConsumeRound(round);
    rounds->AddBullet();
    return true;
}

void BulletInsert::ConsumeRound(Grabbable* round) const {
    // The hand lets go before the object is destroyed, so that it is not left holding a dying
    // round.
    round->DropItem(false, true);
    round->transform()->SetParent(nullptr);
    engine::Destroy(round->gameObject());
    if (engine::AudioClip* clip = InsertSound.Get()) {
        if (VRUtils* utils = VRUtils::Instance()) {
            // Played at the trigger's own position through the shared utility, so the sound does
            // not depend on the round that is going away.
            utils->PlaySpatialClipAt(clip, transform()->position(), 1.0f, 0.5f, 0.0f);
        }
    }
}

}  // namespace Tovek
