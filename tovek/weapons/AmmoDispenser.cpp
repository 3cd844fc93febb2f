/*
 * Matches ammunition to guns by searching for "Shotgun", "Rifle" or "Pistol" in the names of the
 * objects the two hands hold. The same test decides each frame whether the dispenser object is
 * shown. GrabAmmo asks GetAmmo for a template, at which point the stock has already gone down by
 * one, then spawns a copy at the hand and makes the hand grab it. AddAmmo counts one back by the
 * same kind of name search, so renaming a prefab changes what it counts as.
 */
#include "tovek/weapons/AmmoDispenser.h"

#include <string_view>

#include "engine/core/Fields.h"
#include "engine/data/Instantiate.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbableRingHelper.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/RingHelper.h"

namespace Tovek {

namespace {

// The search is case-sensitive and matches anywhere in the name: "Pistol (2)" fits "Pistol",
// "pistol" does not. An unset hand and an empty hand both count as holding nothing.
bool HoldsNamed(const engine::Ref<Grabber>& hand, std::string_view name) {
    const Grabber* grabber = hand.Get();
    if (grabber == nullptr) {
        return false;
    }
    const Grabbable* held = grabber->HeldGrabbable.Get();
    return held != nullptr && held->gameObject()->name().find(name) != std::string::npos;
}

bool HoldsGun(const engine::Ref<Grabber>& hand) {
    return HoldsNamed(hand, "Shotgun") || HoldsNamed(hand, "Pistol") || HoldsNamed(hand, "Rifle");
}

}  // namespace

void AmmoDispenser::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("LeftGrabber", LeftGrabber);
    v.Field("RightGrabber", RightGrabber);
    v.Field("AmmoDispenserObject", AmmoDispenserObject);
    v.Field("PistolClip", PistolClip);
    v.Field("ShotgunShell", ShotgunShell);
    v.Field("RifleClip", RifleClip);
    v.Field("CurrentPistolClips", CurrentPistolClips);
    v.Field("CurrentRifleClips", CurrentRifleClips);
    v.Field("CurrentShotgunShells", CurrentShotgunShells);
}

void AmmoDispenser::Update() {
    engine::GameObject* shown = AmmoDispenserObject.Get();
    if (shown == nullptr) {
        return;
    }
    const bool show = HoldsGun(LeftGrabber) || HoldsGun(RightGrabber);
    if (shown->activeSelf() != show) {
        shown->SetActive(show);
    }
}

engine::GameObject* AmmoDispenser::GetAmmo() {
    // The references tie each row to the member counter and template, so the decrement below
    // changes the member although the table is const.
    struct Stock {
        const char* gun;
        int& count;
        engine::Ref<engine::GameObject>& ammo;
    };
    // Shotgun shells first, then rifle, then pistol magazines; the left hand before the right.
    const Stock stocks[] = {{"Shotgun", CurrentShotgunShells, ShotgunShell},
                            {"Rifle", CurrentRifleClips, RifleClip},
                            {"Pistol", CurrentPistolClips, PistolClip}};
    for (const Stock& stock : stocks) {
        // An empty stock is passed over rather than ending the search: with a shotgun and a pistol
        // in hand and no shells left, a pistol clip is handed out.
        if (stock.count > 0 && (HoldsNamed(LeftGrabber, stock.gun) || HoldsNamed(RightGrabber, stock.gun))) {
            --stock.count;
            return stock.ammo.Get();
        }
    }
    return nullptr;
}

void AmmoDispenser::GrabAmmo(Grabber* grabber) {
    if (grabber == nullptr) {
        return;
    }
    engine::GameObject* ammo = GetAmmo();
    if (ammo == nullptr) {
        return;
    }
    engine::Transform* hand = grabber->transform();
    engine::GameObject* made = engine::Instantiate(ammo, hand->position(), hand->rotation());
    if (made == nullptr) {
        return;
    }
    // Handed-out ammunition shows no grab ring.
    if (auto* ringHelper = made->GetComponentInChildren<GrabbableRingHelper>(true)) {
        engine::Destroy(ringHelper);
        if (auto* ring = made->GetComponentInChildren<RingHelper>(true)) {
            engine::Destroy(ring->gameObject());
        }
    }
    Grabbable* item = made->GetComponent<Grabbable>();
    // Parenting to the hand for a moment applies the grab offset in the hand's own axes: an offset
    // of (0, 0, 0.1) puts the item at local (0, 0, -0.1). It is unparented again before the grab.
    made->transform()->SetParent(hand);
    if (item != nullptr) {
        made->transform()->SetLocalPosition(-item->GrabPositionOffset());
    }
    made->transform()->SetParent(nullptr);
    if (item != nullptr) {
        grabber->GrabGrabbable(item);
    }
}

// The first word found decides, and a name with none of the three changes no stock. Counts have no
// upper limit here.
void AmmoDispenser::AddAmmo(const std::string& name) {
    if (name.find("Shotgun") != std::string::npos) {
        ++CurrentShotgunShells;
    } else if (name.find("Rifle") != std::string::npos) {
        ++CurrentRifleClips;
    } else if (name.find("Pistol") != std::string::npos) {
        ++CurrentPistolClips;
    }
}

}  // namespace Tovek
