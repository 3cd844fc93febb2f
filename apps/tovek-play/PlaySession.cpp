/*
 * Plays a scene without a display and reports what happened in it. Play reads the project settings
 * and the script, loads the scene, and then for each frame applies the scripted input, steps the
 * world and lets PlayWatcher observe the result. The watcher remembers what it saw in the frame
 * before and counts the differences, so it must observe after every step; a scene load makes it
 * collect its objects afresh. Its summary is taken while the world is still up, because part of it
 * is read from live objects. The rest finds the project folder and its scenes and words the
 * messages for when they are missing.
 */
#include "apps/tovek-play/PlaySession.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "apps/tovek-play/InputScript.h"
#include "apps/tovek-play/RegisterAllTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/NearestName.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/PersistentSettings.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/ProjectSettingsFile.h"
#include "engine/data/SceneManager.h"
#include "engine/math/TextFormat.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "tovek/damage/Damageable.h"
#include "tovek/damage/PunctureCollider.h"
#include "tovek/game/SimpleEnemy.h"
#include "tovek/game/SpecialAttackProjectile.h"
#include "tovek/game/VRSpecialAttackManager.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/SnapZone.h"
#include "tovek/input/InputBridge.h"
#include "tovek/player/PlayerRotation.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/props/VehicleController.h"
#include "tovek/weapons/Arrow.h"
#include "tovek/weapons/Bow.h"
#include "tovek/weapons/MagazineSlide.h"
#include "tovek/weapons/RaycastWeapon.h"

namespace tovek_play {

namespace {

// Frames, counting the release frame, in which a released item's speed is sampled: long enough to
// see the throw's velocity applied, short enough that gravity and landings hardly change it.
constexpr int cReleaseSampleFrames = 3;

// The error_code forms do not throw, so a folder that cannot be read simply counts as no project.
bool HoldsProjectFolders(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "scenes", error) &&
           std::filesystem::is_directory(folder / "resources", error);
}

// Climbs from `folder` to the root and returns the nearest project folder, or an empty path. From
// /a/b/c it tries /a/b/c, /a/b, /a and /. The path is made absolute first, since a relative one
// would run out of parents before reaching the real root.
std::filesystem::path SearchUp(std::filesystem::path folder) {
    std::error_code error;
    folder = std::filesystem::absolute(folder, error);
    while (!folder.empty()) {
        if (HoldsProjectFolders(folder)) {
            return folder;
        }
        std::filesystem::path parent = folder.parent_path();
        // The root is its own parent, so without this test the loop would never end there.
        if (parent == folder) {
            break;
        }
        folder = std::move(parent);
    }
    return {};
}

std::string Fixed(float value, int decimals) {
    return engine::TextFormat::Fixed(value, decimals);
}

// Writes `text` as a JSON string, quotes included: a"b becomes "a\"b". Control characters turn
// into spaces, so a line break in an object's name cannot split a trace line in two; the other
// bytes pass through unchanged.
void AppendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            // The cast matters where char is signed: bytes of 0x80 and above would be negative
            // there and be taken for control characters.
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

// Most lines appear when a scene held something of the kind or when something was counted anyway.
// A zero therefore says that the chance was there and was not used, while a missing line says
// there was nothing to use.
std::string PlaySummary::Format() const {
    std::string text =
        "Summary: " + std::to_string(frames) + " frames, " + Fixed(seconds, 2) + " s of game time\n";
    text += "  scenes:";
    for (size_t i = 0; i < scenes.size(); ++i) {
        text += (i == 0 ? " " : " > ") + scenes[i];
    }
    text += scenes.empty() ? " none\n" : "\n";
    // Prints the number of entries and then the entries in brackets: two grabs give "  grabs: 2
    // (Ball, Cup)", none gives "  grabs: 0". The closing bracket depends on the same emptiness
    // test as the opening one.
    auto list = [&text](const char* label, const std::vector<std::string>& entries) {
        text += std::string("  ") + label + ": " + std::to_string(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            text += (i == 0 ? " (" : ", ") + entries[i];
        }
        text += entries.empty() ? "\n" : ")\n";
    };
    auto count = [&text](const char* label, int value) {
        text += std::string("  ") + label + ": " + std::to_string(value) + "\n";
    };
    if (holds.hands || !grabs.empty()) {
        list("grabs", grabs);
        std::vector<std::string> thrown;
        for (const Throw& entry : throws) {
            thrown.push_back(entry.item + " at " + Fixed(entry.speed, 2) + " m/s");
        }
        list("throws", thrown);
        count("drops", drops);
    }
    if (hasAttackManager) {
        count("attacks launched", attacksLaunched);
    }
    if (holds.enemies) {
        // Both numbers come from the enemies found by the latest Collect, so they describe the
        // last scene and not the whole run.
        text += "  enemies destroyed: " + std::to_string(enemiesDestroyed) + " of " +
                std::to_string(enemiesAtStart) + "\n";
    }
    if (hasAttackManager) {
        text += "  final mana: " + Fixed(finalMana, 2) + "\n";
    }
    if (holds.snapZones || !snaps.empty()) {
        list("snaps", snaps);
    }
    if (holds.buttons || !uiClicks.empty()) {
        list("ui clicks", uiClicks);
    }
    if (!uiValues.empty()) {
        text += "  ui values:";
        for (size_t i = 0; i < uiValues.size(); ++i) {
            text += (i == 0 ? " " : ", ") + uiValues[i];
        }
        text += "\n";
    }
    if (holds.teleport || teleports > 0) {
        count("teleports", teleports);
    }
    if (holds.turning || snapTurns > 0) {
        count("snap turns", snapTurns);
    }
    if (holds.guns || shots > 0) {
        count("shots fired", shots);
    }
    if (holds.damageables || damageableDeaths > 0) {
        count("damageable deaths", damageableDeaths);
    }
    if (holds.wells || magazinesLoaded > 0) {
        count("magazines loaded", magazinesLoaded);
    }
    if (holds.bows || arrowsLoosed > 0) {
        count("arrows loosed", arrowsLoosed);
    }
    if (holds.punctures || punctures > 0) {
        count("punctures", punctures);
    }
    // Unlike the lines above, this one depends on the last scene alone, because Collect starts the
    // vehicle list over.
    if (!vehicles.empty()) {
        text += "  vehicles: " + std::to_string(vehicles.size());
        for (size_t i = 0; i < vehicles.size(); ++i) {
            text += (i == 0 ? " (" : ", ") + vehicles[i].vehicle + " moved " +
                    Fixed(vehicles[i].distance, 2) + " m";
        }
        text += ")\n";
    }
    if (!stored.empty()) {
        text += "  stored:";
        for (size_t i = 0; i < stored.size(); ++i) {
            text += (i == 0 ? " " : ", ") + stored[i];
        }
        text += "\n";
    }
    return text;
}

// Expects the first scene to be loaded already. That load happened before the subscription below,
// so its name is added and its objects are collected by hand here; later scenes go through the
// callback.
PlayWatcher::PlayWatcher(engine::World& world) : world_(world) {
    if (const engine::Scene scene = engine::SceneManager::GetActiveScene(); scene.IsValid()) {
        summary_.scenes.push_back(scene.name);
    }
    releases_.reserve(8);
    line_.reserve(512);
    Collect();
    // These events belong to the classes and not to one object, so a subscription survives the
    // scene that was loaded when it was made, and one per event is enough for the whole run.
    teleportToken_ =
        Tovek::PlayerTeleport::OnAfterTeleport.Subscribe(nullptr, [this] { ++summary_.teleports; });
    turnToken_ = Tovek::PlayerRotation::OnAfterRotate.Subscribe(nullptr, [this] { ++summary_.snapTurns; });
    sceneToken_ = engine::SceneManager::sceneLoaded.Subscribe(
        nullptr, [this](const engine::Scene& scene, engine::LoadSceneMode) {
            summary_.scenes.push_back(scene.name);
            Collect();
        });
}

// The callbacks capture `this`, so they must be gone before the watcher is.
PlayWatcher::~PlayWatcher() {
    Tovek::PlayerTeleport::OnAfterTeleport.Unsubscribe(teleportToken_);
    Tovek::PlayerRotation::OnAfterRotate.Unsubscribe(turnToken_);
    engine::SceneManager::sceneLoaded.Unsubscribe(sceneToken_);
}

// Starts the watch lists over for the objects now in the world, while the totals in summary_ carry
// on from scene to scene. Where a state can already be set when the scene loads (a dead enemy, a
// destroyed target, a gun's last shot), it is stored as the starting point, so that it is not
// counted as something the run did.
void PlayWatcher::Collect() {
    // What the last scene held went with it; releases in flight count for nothing.
    hands_.clear();
    releases_.clear();
    zones_.clear();
    enemies_.clear();
    guns_.clear();
    targets_.clear();
    vehicles_.clear();
    sliders_.clear();
    toggles_.clear();
    fields_.clear();
    wells_.clear();
    bows_.clear();
    spikes_.clear();
    enemyNames_.clear();
    enemyDead_.clear();
    charges_[0] = {};
    charges_[1] = {};
    engine::World& world = world_;
    for (Tovek::Grabber* grabber : world.FindObjectsOfType<Tovek::Grabber>()) {
        // The hand starts out as empty, so an item it already holds at the first observation is
        // counted as a grab.
        hands_.push_back({grabber, grabber->HandSide == Tovek::ControllerHand::Left ? "left" : "right", {}});
    }
    for (Tovek::SnapZone* zone : world.FindObjectsOfType<Tovek::SnapZone>()) {
        zones_.push_back({zone, {}});
    }
    for (Tovek::SimpleEnemy* enemy : world.FindObjectsOfType<Tovek::SimpleEnemy>()) {
        enemies_.push_back(enemy);
        // The three enemy lists share one index and must grow together. The name is copied because
        // the enemy may be gone by the time its death is reported.
        enemyNames_.push_back(enemy->gameObject()->name());
        enemyDead_.push_back(enemy->IsDead());
    }
    manager_ = world.FindObjectOfType<Tovek::VRSpecialAttackManager>();
    for (Tovek::RaycastWeapon* weapon : world.FindObjectsOfType<Tovek::RaycastWeapon>()) {
        // The current stamp is the baseline: only a shot that changes it counts.
        guns_.push_back({weapon, weapon->GetLastShotTime()});
    }
    for (Tovek::Damageable* damageable : world.FindObjectsOfType<Tovek::Damageable>()) {
        targets_.push_back({damageable, damageable->IsDestroyed(), damageable->gameObject()->name()});
    }
    for (Tovek::MagazineSlide* well : world.FindObjectsOfType<Tovek::MagazineSlide>()) {
        // Starting from "not locked" means that a magazine already in place at the first
        // observation counts as loaded.
        wells_.push_back({well, false});
    }
    for (Tovek::Bow* bow : world.FindObjectsOfType<Tovek::Bow>()) {
        bows_.push_back({bow, {}});
    }
    for (Tovek::PunctureCollider* puncture : world.FindObjectsOfType<Tovek::PunctureCollider>()) {
        spikes_.push_back({puncture, puncture->HasPunctured});
    }
    for (Tovek::VehicleController* vehicle : world.FindObjectsOfType<Tovek::VehicleController>()) {
        vehicles_.push_back({vehicle, vehicle->gameObject()->name(), vehicle->transform()->position()});
    }
    engine::GameObject* rig = engine::GameObject::FindWithTag("Player");
    // A scene without a tagged rig or head is allowed; the trace then leaves those fields out.
    rig_ = rig != nullptr ? rig->transform() : nullptr;
    engine::GameObject* head = engine::GameObject::FindWithTag("MainCamera");
    head_ = head != nullptr ? head->transform() : nullptr;
    for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
        // The name is copied into the listener, so a click can be recorded without looking at the
        // button again. The listener also captures `this`, so the watcher has to live as long as
        // clicks can arrive.
        button->onClick.AddListener(
            button, [this, name = button->gameObject()->name()] { summary_.uiClicks.push_back(name); });
    }
    for (engine::Slider* slider : world.FindObjectsOfType<engine::Slider>()) {
        // Bars that only show a value (health, mana) are not operated.
        if (slider->interactable) {
            sliders_.emplace_back(slider);
        }
    }
    for (engine::Toggle* toggle : world.FindObjectsOfType<engine::Toggle>()) {
        toggles_.emplace_back(toggle);
    }
    for (engine::InputField* field : world.FindObjectsOfType<engine::InputField>()) {
        fields_.emplace_back(field);
    }
    // Replaced and not added to, so that it matches the enemies_ list Summary counts the destroyed
    // ones from.
    summary_.enemiesAtStart = static_cast<int>(enemies_.size());
    summary_.hasAttackManager = summary_.hasAttackManager || static_cast<bool>(manager_);
    // These flags are only ever switched on: a menu scene without enemies does not hide the
    // enemies line earned by the scene before it.
    PlaySummary::Holds& holds = summary_.holds;
    holds.hands = holds.hands || !hands_.empty();
    holds.snapZones = holds.snapZones || !zones_.empty();
    holds.enemies = holds.enemies || !enemies_.empty();
    holds.buttons = holds.buttons || world.FindObjectOfType<engine::Button>() != nullptr;
    holds.teleport = holds.teleport || world.FindObjectOfType<Tovek::PlayerTeleport>() != nullptr;
    holds.turning = holds.turning || world.FindObjectOfType<Tovek::PlayerRotation>() != nullptr;
    holds.guns = holds.guns || !guns_.empty();
    holds.damageables = holds.damageables || !targets_.empty();
    holds.wells = holds.wells || !wells_.empty();
    holds.bows = holds.bows || !bows_.empty();
    holds.punctures = holds.punctures || !spikes_.empty();
}

// Call once after every world step. ObserveHands has to run before ObserveReleases, because an
// item let go in this frame gets its first speed sample in the same frame. The trace line comes
// last, since the steps before it fill events_.
void PlayWatcher::Observe() {
    events_.clear();
    ++summary_.frames;
    // Taken from the world's clock and not worked out from the frame count, because a frame may
    // advance game time by less than its --dt.
    summary_.seconds = world_.time().time;
    ObserveHands();
    ObserveReleases();
    ObserveAttacks();
    ObserveSnapZones();
    ObserveWeapons();
    ObserveEnemies();
    ObserveAmmunitionAndArrows();
    if (trace_ != nullptr) {
        WriteTraceLine();
    }
}

void PlayWatcher::ObserveHands() {
    for (Hand& hand : hands_) {
        Tovek::Grabber* grabber = hand.grabber.Get();
        Tovek::Grabbable* now = grabber != nullptr ? grabber->HeldGrabbable.Get() : nullptr;
        // An item destroyed while held gives null for both the old and the new state, so it passes
        // as no change and is neither a throw nor a drop.
        if (now == hand.held.Get()) {
            continue;
        }
        // When a hand swaps items within one frame, both branches run, and the trace shows the
        // release before the grab.
        if (Tovek::Grabbable* before = hand.held.Get()) {
            releases_.push_back({before, before->gameObject()->name(), 0.0f, cReleaseSampleFrames});
            AddEvent("released", before->gameObject()->name(), "hand", "\"" + hand.name + "\"");
        }
        if (now != nullptr) {
            summary_.grabs.push_back(now->gameObject()->name());
            AddEvent("grabbed", now->gameObject()->name(), "hand", "\"" + hand.name + "\"");
        }
        hand.held = now;
    }
}

// Decides between throw and drop from the highest speed seen. An item let go in frame 10 is
// sampled in frames 10, 11 and 12; with speeds of 0.5, 2.8 and 2.6 m/s it is judged by 2.8 against
// cThrowSpeed at the end of frame 12.
void PlayWatcher::ObserveReleases() {
    for (Release& release : releases_) {
        if (release.framesLeft <= 0) {
            continue;
        }
        Tovek::Grabbable* item = release.item.Get();
        // Caught again or gone: what was seen so far decides.
        if (item == nullptr || item->BeingHeld) {
            release.framesLeft = 0;
        } else {
            // An item without a body keeps the speed seen so far, which starts at 0.
            if (engine::Rigidbody* body = item->rigid()) {
                release.fastest = std::max(release.fastest, body->velocity().magnitude());
            }
            --release.framesLeft;
        }
        if (release.framesLeft == 0) {
            if (release.fastest >= PlaySummary::cThrowSpeed) {
                summary_.throws.push_back({release.name, release.fastest});
                AddEvent("thrown", release.name, "speed", Fixed(release.fastest, 2));
            } else {
                ++summary_.drops;
            }
        }
    }
    // Finished releases are removed after the loop, because erasing inside it would invalidate the
    // iteration.
    std::erase_if(releases_, [](const Release& release) { return release.framesLeft <= 0; });
}

// Counts an attack when an orb seen charging in a hand is later found launched. An orb that
// disappears before it launches gives null and is not counted.
void PlayWatcher::ObserveAttacks() {
    const Tovek::VRSpecialAttackManager* manager = manager_.Get();
    if (manager == nullptr) {
        return;
    }
    // Index 0 is the left hand and 1 the right, as in charges_ and in the event's hand name.
    const Tovek::HandChargeState* states[2] = {&manager->leftHand(), &manager->rightHand()};
    for (int i = 0; i < 2; ++i) {
        Charge& charge = charges_[i];
        // The manager lets go of an orb in the frame it launches it, so the orb seen charging in an
        // earlier frame is the one to ask.
        if (const Tovek::SpecialAttackProjectile* seen = charge.projectile.Get();
            seen != nullptr && !charge.counted && seen->IsLaunched()) {
            // The launched orb stays remembered until the next one charges, so the `counted` flag
            // keeps it from being counted again in each following frame.
            ++summary_.attacksLaunched;
            charge.counted = true;
            AddEvent("attack launched", seen->gameObject()->name(), "hand",
                     i == 0 ? "\"left\"" : "\"right\"");
        }
        // This runs after the launch test, so an orb that launches in the same frame as a new one
        // appears is still counted. An empty hand leaves the remembered orb in place, which is
        // what lets the launch be seen at all.
        if (states[i]->projectile && states[i]->projectile != charge.projectile) {
            charge.projectile = states[i]->projectile;
            charge.counted = false;
        }
    }
}

void PlayWatcher::ObserveSnapZones() {
    for (Zone& watched : zones_) {
        const Tovek::SnapZone* zone = watched.zone.Get();
        Tovek::Grabbable* now = zone != nullptr ? zone->HeldItem.Get() : nullptr;
        if (now != nullptr && now != watched.held.Get()) {
            summary_.snaps.push_back(now->gameObject()->name());
            std::string zoneName;
            // AddEvent inserts its extra value as it stands, so the zone's name must be made a
            // JSON string here.
            AppendQuoted(zoneName, zone->gameObject()->name());
            AddEvent("snapped", now->gameObject()->name(), "zone", zoneName);
        }
        // Stored even when the zone is empty, so that an item taken out and put back counts as a
        // second snap.
        watched.held = now;
    }
}

void PlayWatcher::ObserveWeapons() {
    // A gun shoots at most once a frame, and each shot stamps its time.
    for (Gun& gun : guns_) {
        // An exact comparison of the times is enough, because the stored stamp is a copy of the
        // weapon's own and any new shot replaces it.
        if (const Tovek::RaycastWeapon* weapon = gun.weapon.Get();
            weapon != nullptr && weapon->GetLastShotTime() != gun.lastShotTime) {
            gun.lastShotTime = weapon->GetLastShotTime();
            ++summary_.shots;
        }
    }
    // Dead now, or already removed by its death, having been alive when last seen.
    for (Target& target : targets_) {
        const Tovek::Damageable* damageable = target.damageable.Get();
        // A missing target counts as dead. Objects that went away with a previous scene do not get
        // here, because Collect has replaced the list by then.
        const bool dead = damageable == nullptr || damageable->IsDestroyed();
        if (dead && !target.dead) {
            ++summary_.damageableDeaths;
            AddEvent("destroyed", target.name);
        }
        // Following the state both ways means that a target which comes back to life and dies
        // again is counted twice.
        target.dead = dead;
    }
}

// Reports deaths to the trace and does not count them: Summary takes its number from the enemies'
// state at the end.
void PlayWatcher::ObserveEnemies() {
    for (size_t i = 0; i < enemies_.size(); ++i) {
        const Tovek::SimpleEnemy* enemy = enemies_[i].Get();
        const bool dead = enemy == nullptr || enemy->IsDead();
        if (dead && !enemyDead_[i]) {
            AddEvent("destroyed", enemyNames_[i]);
        }
        enemyDead_[i] = dead;
    }
}

void PlayWatcher::ObserveAmmunitionAndArrows() {
    for (Well& watched : wells_) {
        const Tovek::MagazineSlide* well = watched.well.Get();
        const bool locked = well != nullptr && well->MagazineLocked();
        // Only the change from unlocked to locked counts, so a magazine that stays in adds one and
        // reloading it adds another.
        if (locked && !watched.locked) {
            ++summary_.magazinesLoaded;
        }
        watched.locked = locked;
    }
    // An arrow that leaves the string flying was loosed; one the bow merely lost was not.
    for (BowWatch& watched : bows_) {
        const Tovek::Bow* bow = watched.bow.Get();
        Tovek::Arrow* nocked = bow != nullptr ? bow->GrabbedArrow.Get() : nullptr;
        // The arrow nocked in the frame before is asked, because the bow no longer refers to it
        // once it is loosed. If that arrow has already been removed, it gives null and is not
        // counted.
        if (const Tovek::Arrow* previous = watched.nocked.Get();
            previous != nullptr && previous != nocked && previous->Flying) {
            ++summary_.arrowsLoosed;
        }
        watched.nocked = nocked;
    }
    for (Spike& watched : spikes_) {
        const Tovek::PunctureCollider* puncture = watched.puncture.Get();
        const bool stuck = puncture != nullptr && puncture->HasPunctured;
        if (stuck && !watched.stuck) {
            ++summary_.punctures;
        }
        watched.stuck = stuck;
    }
}

// Returns a copy of the running totals, completed with values read from the live objects and the
// settings store. It changes nothing in the watcher, but it has to be called while the world still
// holds its objects.
PlaySummary PlayWatcher::Summary() const {
    PlaySummary summary = summary_;
    // An enemy that no longer exists counts as destroyed, the same rule ObserveEnemies uses.
    summary.enemiesDestroyed = static_cast<int>(std::count_if(
        enemies_.begin(), enemies_.end(), [](const auto& enemy) { return !enemy || enemy->IsDead(); }));
    if (const Tovek::VRSpecialAttackManager* manager = manager_.Get()) {
        summary.finalMana = manager->currentMana;
    }
    // Controls show their value at the moment of the call, not their changes; those removed during
    // the run are left out.
    for (const auto& slider : sliders_) {
        if (slider) {
            summary.uiValues.push_back(slider->gameObject()->name() + " " + Fixed(slider->value(), 2));
        }
    }
    for (const auto& toggle : toggles_) {
        if (toggle) {
            summary.uiValues.push_back(toggle->gameObject()->name() + (toggle->isOn() ? " on" : " off"));
        }
    }
    for (const auto& field : fields_) {
        if (field) {
            summary.uiValues.push_back(field->gameObject()->name() + " \"" + field->text() + "\"");
        }
    }
    // Settings without a stored key are skipped, so that a value nobody set does not show up as if
    // it had been chosen.
    if (engine::PersistentSettings::HasKey("userheight")) {
        summary.stored.push_back("userheight \"" + engine::PersistentSettings::GetString("userheight") +
                                 "\"");
    }
    if (engine::PersistentSettings::HasKey("VR_ScaleFactor")) {
        summary.stored.push_back("VR_ScaleFactor " +
                                 Fixed(engine::PersistentSettings::GetFloat("VR_ScaleFactor"), 2));
    }
    for (const char* key : {"LocomotionSelection", "HandSelection"}) {
        if (engine::PersistentSettings::HasKey(key)) {
            summary.stored.push_back(std::string(key) + " " +
                                     std::to_string(engine::PersistentSettings::GetInt(key)));
        }
    }
    for (const Vehicle& vehicle : vehicles_) {
        // A vehicle removed during the run counts as not having moved.
        const Tovek::VehicleController* controller = vehicle.controller.Get();
        // The straight line between start and end, not the way travelled: 5 m forward and 5 m back
        // gives 0.00 m.
        summary.vehicles.push_back(
            {vehicle.name, controller != nullptr
                               ? engine::Vector3::Distance(controller->transform()->position(), vehicle.start)
                               : 0.0f});
    }
    return summary;
}

// Begins with a comma, so the object being written must already have a field. The key goes in
// without escaping and must be plain text.
void PlayWatcher::AppendVector(const char* key, const engine::Vector3& value) {
    char text[128];
    // Non-finite values would make the line unreadable as JSON.
    if (value.IsFinite()) {
        std::snprintf(text, sizeof text, ",\"%s\":[%.4f,%.4f,%.4f]", key, static_cast<double>(value.x),
                      static_cast<double>(value.y), static_cast<double>(value.z));
    } else {
        std::snprintf(text, sizeof text, ",\"%s\":null", key);
    }
    line_ += text;
}

// Follows the same comma rule as AppendVector, with three decimals: a grip of 0.5 becomes
// ,"leftGrip":0.500. Infinity and NaN become null, because JSON has no way to write them.
void PlayWatcher::AppendNumber(const char* key, float value) {
    char text[64];
    if (std::isfinite(value)) {
        std::snprintf(text, sizeof text, ",\"%s\":%.3f", key, static_cast<double>(value));
    } else {
        std::snprintf(text, sizeof text, ",\"%s\":null", key);
    }
    line_ += text;
}

// Adds one object to this frame's event list, for example
// {"event":"thrown","item":"Ball","speed":3.20}. The name is quoted here, but `extraValue` goes in
// as raw JSON: strings must bring their quotes and numbers come bare. Without a trace it does
// nothing.
void PlayWatcher::AddEvent(const char* kind, const std::string& name, const char* extraKey,
                           const std::string& extraValue) {
    if (trace_ == nullptr) {
        return;
    }
    // Entries after the first bring their own comma; WriteTraceLine puts the square brackets
    // around the list.
    events_ += events_.empty() ? "{\"event\":\"" : ",{\"event\":\"";
    events_ += kind;
    events_ += "\",\"item\":";
    AppendQuoted(events_, name);
    if (extraKey != nullptr) {
        events_ += ",\"";
        events_ += extraKey;
        events_ += "\":";
        events_ += extraValue;
    }
    events_ += "}";
}

// Writes one line and adds the line break itself. After a failed write the first error is kept and
// later calls write nothing, so the cause that is reported is the original one.
void PlayWatcher::WriteTraceText(const std::string& line) {
    if (trace_ != nullptr && traceError_ == 0 &&
        (std::fwrite(line.data(), 1, line.size(), trace_) != line.size() ||
         std::fputc('\n', trace_) == EOF)) {
        // The write may fail without setting errno. EIO stands in then, because 0 means "no error"
        // to everyone who reads traceError_.
        traceError_ = errno != 0 ? errno : EIO;
    }
}

// Needs an open trace, which Observe checks before calling. The line is put together in line_,
// whose memory is reused from frame to frame, and written in one go with its own line break at the
// end.
void PlayWatcher::WriteTraceLine() {
    char text[96];
    std::snprintf(text, sizeof text, "{\"frame\":%d,\"time\":%.5f", summary_.frames,
                  static_cast<double>(world_.time().time));
    line_ = text;
    if (const engine::Transform* rig = rig_.Get()) {
        AppendVector("rig", rig->position());
    }
    if (const engine::Transform* head = head_.Get()) {
        AppendVector("head", head->position());
        AppendVector("headRotation", head->rotation().eulerAngles());
    }
    // Without an input bridge the hands keep their poses in the line, and the grip and trigger
    // fields are missing.
    const Tovek::InputBridge* input = Tovek::InputBridge::Instance();
    for (const Hand& hand : hands_) {
        if (const Tovek::Grabber* grabber = hand.grabber.Get()) {
            // The names are the two that Collect gives, so anything but "left" is the right hand.
            const bool left = hand.name == "left";
            AppendVector(hand.name.c_str(), grabber->transform()->position());
            AppendVector(left ? "leftRotation" : "rightRotation",
                         grabber->transform()->rotation().eulerAngles());
            if (input != nullptr) {
                AppendNumber(left ? "leftGrip" : "rightGrip", left ? input->LeftGrip : input->RightGrip);
                AppendNumber(left ? "leftTrigger" : "rightTrigger",
                             left ? input->LeftTrigger : input->RightTrigger);
            }
        }
    }
    // Every item of the scene while it exists, with the hand that holds it.
    line_ += ",\"items\":[";
    bool first = true;
    // Looked up anew in every frame, so items created during the run appear and removed ones drop
    // out.
    for (const Tovek::Grabbable* item : world_.FindObjectsOfType<Tovek::Grabbable>()) {
        line_ += first ? "{\"item\":" : ",{\"item\":";
        first = false;
        AppendQuoted(line_, item->gameObject()->name());
        AppendVector("position", item->transform()->position());
        for (const Hand& hand : hands_) {
            if (hand.held.Get() == item) {
                line_ += ",\"hand\":\"" + hand.name + "\"";
            }
        }
        line_ += "}";
    }
    line_ += "],\"events\":[";
    line_ += events_;
    line_ += "]}\n";
    if (traceError_ == 0 && std::fwrite(line_.data(), 1, line_.size(), trace_) != line_.size()) {
        traceError_ = errno != 0 ? errno : EIO;
    }
}

// Tries TOVEK_ROOT, then the current folder and those above it, then the program's folder and
// those above that. A TOVEK_ROOT that is set but holds no project gives an empty path instead of
// moving on, so a mistyped value cannot play a different project unnoticed.
std::filesystem::path LocateProjectRoot(const std::filesystem::path& executableFolder) {
    if (const char* root = std::getenv("TOVEK_ROOT"); root != nullptr && *root != '\0') {
        return HoldsProjectFolders(root) ? std::filesystem::path(root) : std::filesystem::path();
    }
    std::error_code error;
    if (std::filesystem::path found = SearchUp(std::filesystem::current_path(error)); !found.empty()) {
        return found;
    }
    if (!executableFolder.empty()) {
        return SearchUp(executableFolder);
    }
    return {};
}

// Follows the same order as LocateProjectRoot, so that the message names the places that were
// searched; a change to one needs the other changed too.
std::string NoProjectMessage(const std::filesystem::path& executableFolder) {
    if (const char* root = std::getenv("TOVEK_ROOT"); root != nullptr && *root != '\0') {
        return "no project found at " + std::string(root) +
               " (TOVEK_ROOT): a project folder holds scenes/ and resources/";
    }
    std::error_code error;
    std::string text = "no project found at " + std::filesystem::current_path(error).string() + " or above";
    if (!executableFolder.empty()) {
        text += ", nor at " + executableFolder.string() + " or above";
    }
    return text +
           "; run tovek-play inside the project, or set TOVEK_ROOT to the folder that holds scenes/ "
           "and resources/";
}

// Returns the names without ".json", the form LoadNow and the command line take. A missing scenes
// folder gives an empty list and no exception.
std::vector<std::string> ListScenes(const std::filesystem::path& root) {
    std::vector<std::string> scenes;
    std::error_code error;
    for (std::filesystem::directory_iterator it(root / "scenes", error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file(error)) {
            scenes.push_back(it->path().stem().string());
        }
    }
    // Directory iteration has no fixed order; sorting gives the help text and the messages the
    // same order every time.
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

namespace {

// A running total of warnings and errors, so only the difference between two calls means anything.
uint64_t MistakesLogged() {
    return engine::Debug::LinesWritten(engine::LogLevel::Warning) +
           engine::Debug::LinesWritten(engine::LogLevel::Error);
}

// What to say when a scene name matches no file: the nearest name, and every scene there is.
std::string MissingSceneHint(const std::string& scene) {
    const std::vector<std::string> scenes = ListScenes(engine::ProjectPaths::Root());
    if (scenes.empty()) {
        return "; " + engine::ProjectPaths::Scenes().string() + " holds no scenes";
    }
    std::string hint;
    // The nearest name can be empty, when none is suggested; the full list follows either way.
    if (const std::string nearest = engine::NearestName(scene, scenes); !nearest.empty()) {
        hint = "; did you mean '" + nearest + "'?";
    }
    return hint + " The scenes in " + engine::ProjectPaths::Scenes().string() +
           " are: " + engine::ListNames(scenes, ", ");
}

}  // namespace

// Checks what the command line got wrong before it creates the world, so those returns have
// nothing to clean up. Once the trace file and the world exist, each way out has to close the one
// and quit the other.
PlayResult Play(const PlayOptions& options) {
    PlayResult result;
    // The world takes its clocks from the project settings, so they are read first.
    engine::LoadProjectSettings();
    RegisterAllTypes(engine::TypeRegistry::Global());

    // With neither a scene nor a script, the default script is played on the project's first
    // scene. A scene given alone runs without any scripted input.
    const bool demo = options.scene.empty() && options.script.empty();
    std::optional<InputScript> script;
    std::filesystem::path scriptFile;
    if (!options.script.empty() || demo) {
        scriptFile = options.script.empty() ? engine::ProjectPaths::Root() / cDefaultScript
                                            : std::filesystem::path(options.script);
        const std::filesystem::path& file = scriptFile;
        script = InputScript::Load(file, result.error);
        if (!script) {
            result.exitCode = 2;
            return result;
        }
        // Logged before the strict check, so a refused script still shows each of its warnings,
        // and before the scene's mistakes are counted, so they are not blamed on the scene.
        for (const std::string& warning : script->warnings) {
            engine::Debug::LogWarning(file.string() + ": " + warning);
        }
        if (options.strict && !script->warnings.empty()) {
            result.error = file.string() + " has " + std::to_string(script->warnings.size()) +
                           (script->warnings.size() == 1 ? " warning" : " warnings") + " (--strict)";
            result.exitCode = 2;
            return result;
        }
    }
    // Only a warning, because the run can go on. The script still follows --dt: with 0.5 s a frame
    // and a limit of 0.1 s, ten frames take the script to 5 s but the game to 1 s.
    if (const float limit = engine::ProjectSettings::Current().maximumDeltaTime; options.deltaTime > limit) {
        engine::Debug::LogWarning("--dt " + Fixed(options.deltaTime, 4) +
                                  " s is above the project's maximum frame time of " + Fixed(limit, 4) +
                                  " s: each frame advances game time by " + Fixed(limit, 4) +
                                  " s only, so the scene runs slower than the script");
    }

    int frames = options.frames;
    if (frames < 0) {
        // A script runs to its last keyframe and one second more, for what it set off to land.
        const double seconds = options.seconds >= 0.0f ? options.seconds
                               : script                ? script->duration + 1.0
                                                       : 10.0;
        // Part of a frame counts as a whole one: 0.25 s at 0.1 s a frame is 2.5, so 3 frames. The
        // small subtraction absorbs float rounding, which could otherwise lift 10 s at 1/72 s from
        // 720 frames to 721.
        const double count = std::ceil(seconds / options.deltaTime - 1e-4);
        // This has to come before the cast, since converting a double that does not fit an int is
        // undefined. Written as a negation, it catches NaN too.
        if (!(count <= static_cast<double>(std::numeric_limits<int>::max()))) {
            result.error = "a run of " + std::to_string(seconds) + " s at a frame time of " +
                           std::to_string(options.deltaTime) + " s is more than " +
                           std::to_string(std::numeric_limits<int>::max()) + " frames";
            result.exitCode = 2;
            return result;
        }
        frames = std::max(0, static_cast<int>(count));
    }

    std::FILE* trace = nullptr;
    if (!options.trace.empty()) {
        // Opened before the world is built, so that a bad path fails at once. Play owns the file
        // and closes it; the watcher only writes to it.
        trace = std::fopen(options.trace.c_str(), "w");
        if (trace == nullptr) {
            result.error = "the trace file '" + options.trace + "' cannot be written";
            result.exitCode = 2;
            return result;
        }
    }

    if (script) {
        script->ApplySettings();
    }
    engine::World world;
    result.scene = options.scene;
    // No scene named means the project's first one. If the project lists none either, the name
    // stays empty, nothing is loaded and the run steps an empty world.
    if (result.scene.empty() && !engine::ProjectSettings::Current().scenes.empty()) {
        result.scene = engine::ProjectSettings::Current().scenes.front();
    }
    // Sampled right around the load, so that only what was logged during it counts against the
    // scene.
    const uint64_t mistakesBefore = MistakesLogged();
    const bool loaded = result.scene.empty() || world.GetSystem<engine::SceneManager>().LoadNow(result.scene);
    const uint64_t mistakes = MistakesLogged() - mistakesBefore;
    if (!loaded || (options.strict && mistakes > 0)) {
        if (!loaded) {
            std::error_code missing;
            // Tells a wrong name from a broken file: the hint with other scene names is added only
            // when the scene's file does not exist.
            const bool exists =
                std::filesystem::exists(engine::ProjectPaths::Scenes() / (result.scene + ".json"), missing);
            result.error = "scene '" + result.scene + "' could not be loaded" +
                           (exists ? std::string() : MissingSceneHint(result.scene));
        } else {
            result.error = "scene '" + result.scene + "' loaded with " + std::to_string(mistakes) +
                           (mistakes == 1 ? " mistake" : " mistakes") + " (--strict); the log says where";
        }
        result.exitCode = 1;
        if (trace != nullptr) {
            std::fclose(trace);
        }
        world.Quit();
        return result;
    }

    std::optional<InputScriptPlayer> player;
    if (script) {
        // The player keeps references to the script and the world, so both are declared before it
        // and outlive it.
        player.emplace(*script, world);
    }
    PlayWatcher watcher(world);
    watcher.SetTrace(trace);
    // The first line of the trace describes the run, for example {"scene":"Snap
    // Zones","dt":0.0138889,"frames":720,"script":null}; the lines after it are one per frame.
    if (trace != nullptr) {
        std::string header = "{\"scene\":";
        AppendQuoted(header, result.scene);
        char numbers[96];
        std::snprintf(numbers, sizeof numbers,
                      ",\"dt\":%.7f,\"frames\":%d,\"script\":", static_cast<double>(options.deltaTime),
                      frames);
        header += numbers;
        if (script) {
            AppendQuoted(header, scriptFile.string());
        } else {
            header += "null";
        }
        watcher.WriteTraceText(header + "}");
    }
    // A scene that a frame loads is held to --strict for the mistakes in its files: what else the
    // frame logged before the load is not the scene's.
    uint64_t stepStart = 0;
    std::string mistakenScene;
    uint64_t mistakenCount = 0;
    const uint64_t loadToken = engine::SceneManager::sceneLoaded.Subscribe(
        nullptr, [&](const engine::Scene& scene, engine::LoadSceneMode) {
            // Counts from the start of the current step. Only the first scene with mistakes is
            // kept, since that is the one the error names.
            if (const uint64_t logged = engine::data::DataErrorsReported() - stepStart;
                logged > 0 && mistakenScene.empty()) {
                mistakenScene = scene.name;
                mistakenCount = logged;
            }
        });
    auto lastProgress = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        // The clock is read only every 64 frames, and a line appears at most every two seconds, so
        // a short run prints none.
        if (options.progress && i % 64 == 0 && i > 0 &&
            std::chrono::steady_clock::now() - lastProgress > std::chrono::seconds(2)) {
            lastProgress = std::chrono::steady_clock::now();
            std::fprintf(stderr, "tovek-play: frame %d of %d (%d%%)\n", i, frames,
                         static_cast<int>(100.0 * i / frames));
        }
        // The time is multiplied out from the frame number and not summed up, so rounding errors
        // do not pile up: at 1/72 s the first frame sees about 0.0139 s and the 72nd sees 1 s.
        if (player) {
            // The state the frame should see: scripted at the frame's end time.
            player->Apply(static_cast<double>(i + 1) * options.deltaTime);
        }
        stepStart = engine::data::DataErrorsReported();
        world.Step(options.deltaTime);
        watcher.Observe();
        // Without a working trace the rest of the run would go unrecorded, so it ends here; the
        // error itself is put into words after the loop.
        if (watcher.TraceError() != 0) {
            break;
        }
        // Checked after Observe, so the frame that loaded the faulty scene is still part of the
        // trace and the summary.
        if (options.strict && !mistakenScene.empty()) {
            result.error = "scene '" + mistakenScene + "' loaded with " + std::to_string(mistakenCount) +
                           (mistakenCount == 1 ? " mistake" : " mistakes") + " in frame " +
                           std::to_string(i + 1) + " (--strict); the log says where";
            result.exitCode = 1;
            break;
        }
    }
    // The callback refers to local variables of this function, so every way out of the loop leads
    // through this line.
    engine::SceneManager::sceneLoaded.Unsubscribe(loadToken);
    // Taken before Quit, because it asks enemies, vehicles and controls for their final state.
    result.summary = watcher.Summary();
    world.Quit();
    if (trace != nullptr) {
        // A full disk may only show when the last buffer is flushed.
        int traceError = watcher.TraceError();
        // The earliest error wins, and the file is closed even when the flush failed.
        if (std::fflush(trace) != 0 && traceError == 0) {
            traceError = errno;
        }
        if (std::fclose(trace) != 0 && traceError == 0) {
            traceError = errno;
        }
        // A failed trace replaces the message and exit code of a strict failure found in the same
        // run.
        if (traceError != 0) {
            result.error = "the trace file '" + options.trace + "' could not be written (" +
                           std::strerror(traceError) + "); the run stopped after frame " +
                           std::to_string(result.summary.frames);
            result.exitCode = 2;
        }
    }
    return result;
}

}  // namespace tovek_play
