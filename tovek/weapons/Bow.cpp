/*
 * Runs a bow's draw from nocking to release. Each frame Update measures the knock's travel, may
 * make an arrow for the free hand, and while one is nocked moves the knock with the hand, lines
 * the arrow up and looses it once the hold input drops. GrabArrow is the common entry for arrows
 * made here and arrows brought by a hand; it fills the arrow, hand and item references that
 * ReleaseArrow uses and then clears.
 */
#include "tovek/weapons/Bow.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"
#include "tovek/weapons/Arrow.h"
#include "tovek/weapons/ClipInterval.h"

namespace Tovek {

namespace {

// Trigger past which the free hand at the string makes an arrow, and the hold input at or below
// which a nocked arrow is loosed.
constexpr float cNockTrigger = 0.75f;
// Far below cNockTrigger on purpose of a steady hold: a trigger that nocks at 0.8 and wavers down
// to 0.5 keeps its arrow.
constexpr float cLooseInput = 0.2f;
// Seconds between two draw pulses, and of one pulse.
constexpr float cHapticSpacing = 0.11f;
// Shorter than the spacing, so one pulse ends before the next can begin.
constexpr float cHapticDuration = 0.1f;
// Percent of a full draw past which the draw is heard, once per arrow.
constexpr float cDrawSoundPercent = 30.0f;
// An overdrawn knock stays this share of a full draw from its start.
constexpr float cOverdrawShare = 0.65f;
// The knock's return rate toward rest, per second.
constexpr float cKnockReturnRate = 100.0f;

// Parts of the bow's clip: the draw, then the release.
constexpr float cDrawSoundFrom = 0.0f;
constexpr float cDrawSoundTo = 1.66f;
constexpr float cReleaseSoundFrom = 1.67f;
constexpr float cReleaseSoundTo = 2.2f;

}  // namespace

void Bow::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("BowForce", BowForce);
    v.Field("AlignBowToArrow", AlignBowToArrow);
    v.Field("BowModel", BowModel);
    v.Field("ArrowRest", ArrowRest);
    v.Field("CanGrabArrowFromKnock", CanGrabArrowFromKnock);
    v.Field("ArrowPrefabName", ArrowPrefabName);
    v.Field("ArrowRestLeftHanded", ArrowRestLeftHanded);
    v.Field("ArrowKnock", ArrowKnock);
    v.Field("IgnoreXPosition", IgnoreXPosition);
    v.Field("IgnoreYPosition", IgnoreYPosition);
    v.Field("AllowNegativeZ", AllowNegativeZ);
    v.Field("CanGrabArrow", CanGrabArrow);
    v.Field("ClosestGrabber", ClosestGrabber);
    v.Field("GrabbedArrow", GrabbedArrow);
    v.Field("arrowGrabber", arrowGrabber);
    v.Field("MaxStringDistance", MaxStringDistance);
    v.Field("StringDistance", StringDistance);
    v.Field("PercentageUI", PercentageUI);
    v.Field("AlignBowSpeed", AlignBowSpeed);
}

void Bow::Start() {
    if (engine::Transform* knock = ArrowKnock.Get()) {
        // Draw length is measured from this position, so the knock must stand undrawn when Start
        // runs.
        initialKnockPosition = knock->localPosition();
    }
    bowGrabbable = GetComponent<Grabbable>();
    audioSource = GetComponent<engine::AudioSource>();
    // The steps may stand in any order, because CheckDrawHaptics searches for the deepest one
    // reached.
    drawHaptics = {{30.0f, 0.1f, 0.1f}, {40.0f, 0.1f, 0.1f}, {50.0f, 0.1f, 0.1f}, {60.0f, 0.1f, 0.1f},
                   {70.0f, 0.1f, 0.1f}, {80.0f, 0.1f, 0.1f}, {90.0f, 0.9f, 0.1f}, {100.0f, 1.0f, 0.1f}};
}

// A bow without a Grabbable reads as not held, so Update does not let it be drawn.
bool Bow::BowHeld() const {
    const Grabbable* bow = bowGrabbable.Get();
    return bow != nullptr && bow->BeingHeld;
}

void Bow::Update() {
    if (!ArrowKnock) {
        if (!warnedNoKnock) {
            engine::Debug::LogWarning("Bow has no ArrowKnock; it cannot be drawn.", this);
            warnedNoKnock = true;
        }
        return;
    }
    // Measured before this frame moves the knock, so the percentage describes the position the
    // last frame left.
    UpdateDrawPercent();
    CheckDrawHaptics();
    if (!BowHeld()) {
        // Dropping the bow looses a nocked arrow, with the StringDistance from the last frame in
        // which the bow was held.
        if (holdingArrow) {
            ReleaseArrow();
        }
        ResetKnock();
        return;
    }
    // Derived anew from the reference each frame; NockFromKnock may set it again through GrabArrow
    // just below.
    holdingArrow = static_cast<bool>(GrabbedArrow);
    if (ShouldNockFromKnock()) {
        NockFromKnock();
    }
    if (!GrabbedArrow) {
        ResetKnock();
    }
    const Grabber* hand = arrowGrabber.Get();
    // This is the hand's distance from the bow's origin and sets the shot's speed. The draw
    // percentage is a separate measure, taken from the knock's travel.
    StringDistance = hand != nullptr
                         ? engine::Vector3::Distance(transform()->position(), hand->transform()->position())
                         : 0.0f;
    if (holdingArrow) {
        // The order matters: the arrow is placed on the knock, so the knock moves first, and
        // AlignBow at the end copies the arrow's rotation.
        UpdateKnockPosition();
        AlignArrow();
        PlayDrawSound();
        CheckDrawHaptics();
        if (GetArrowHoldInput() <= cLooseInput) {
            ReleaseArrow();
        }
    }
    AlignBow();
}

void Bow::UpdateDrawPercent() {
    lastDrawPercent = drawPercent;
    const engine::Vector3 travel = ArrowKnock->localPosition() - initialKnockPosition;
    // A bow without a draw length reads as undrawn rather than as an endless percentage.
    drawPercent = MaxStringDistance > 0.0f ? travel.magnitude() / MaxStringDistance * 100.0f : 0.0f;
    if (engine::Text* label = PercentageUI.Get()) {
        // Truncated, so 49.9 shows as "49%". Comparing whole numbers avoids rebuilding the text
        // for tiny movements, and the empty check makes sure a blank label gets its first text.
        const int shown = engine::Math::TruncToInt(drawPercent);
        if (shown != shownPercent || label->text.empty()) {
            label->text = std::to_string(shown) + "%";
            shownPercent = shown;
        }
    }
}

void Bow::CheckDrawHaptics() {
    // A relaxing string gives no pulse. During a fast draw the spacing skips steps: going from 30
    // to 70 percent within 0.11 s pulses for 30 and later for 70.
    if (drawPercent < lastDrawPercent || engine::Time::time() - lastDrawHapticTime < cHapticSpacing ||
        drawHaptics.empty()) {
        return;
    }
    // The deepest step the draw has reached, unless it is the one felt last.
    const BowDrawHapticStep* reached = nullptr;
    // At 47 percent the steps 30 and 40 both qualify, and 40 wins.
    for (const BowDrawHapticStep& step : drawHaptics) {
        if (step.DrawPercent <= drawPercent &&
            (reached == nullptr || step.DrawPercent > reached->DrawPercent)) {
            reached = &step;
        }
    }
    if (reached == nullptr || reached->DrawPercent == lastDrawHaptic) {
        return;
    }
    const Grabber* hand = arrowGrabber.Get();
    if (hand == nullptr) {
        return;
    }
    if (InputBridge* bridge = input.Get()) {
        bridge->VibrateController(reached->Frequency, reached->Amplitude, cHapticDuration, hand->HandSide);
    }
    // Just the last step is remembered. After a pulse at 40, relaxing to 32 and drawing on to 38
    // reaches step 30, which differs from 40 and pulses again.
    lastDrawHaptic = reached->DrawPercent;
    lastDrawHapticTime = engine::Time::time();
}

bool Bow::ShouldNockFromKnock() const {
    if (!CanGrabArrowFromKnock || !CanGrabArrow || GrabbedArrow) {
        return false;
    }
    Grabbable* bow = bowGrabbable.Get();
    const Grabber* bowHand = bow != nullptr ? bow->GetPrimaryGrabber() : nullptr;
    const ControllerHand hand = bow != nullptr ? bow->GetControllerHand(bowHand) : ControllerHand::None;
    // Any hand other than Left, None included, gives Left as the opposite.
    const ControllerHand opposite =
        hand == ControllerHand::Left ? ControllerHand::Right : ControllerHand::Left;
    return GetTriggerInput(opposite) > cNockTrigger;
}

void Bow::NockFromKnock() {
    engine::GameObject* arrowTemplate = engine::Resources::Load<engine::GameObject>(ArrowPrefabName);
    if (arrowTemplate == nullptr) {
        if (!warnedNoTemplate) {
            engine::Debug::LogWarning("Bow finds no arrow template named '" + ArrowPrefabName + "'.", this);
            warnedNoTemplate = true;
        }
        return;
    }
    const engine::Vector3 knock = ArrowKnock->position();
    const engine::Transform* rest = GetArrowRest();
    // The arrow starts with its nose toward the rest, or along the bow's own rotation when there
    // is no rest.
    const engine::Quaternion facing = rest != nullptr
                                          ? engine::Quaternion::LookRotation(rest->position() - knock)
                                          : transform()->rotation();
    engine::GameObject* made = engine::Instantiate(arrowTemplate, knock, facing);
    Arrow* arrow = made != nullptr ? made->GetComponent<Arrow>() : nullptr;
    if (arrow == nullptr) {
        if (made != nullptr) {
            // A copy without an Arrow cannot be nocked and would stay behind in the scene.
            engine::Destroy(made);
        }
        if (!warnedNoTemplate) {
            engine::Debug::LogWarning("Bow's arrow template '" + ArrowPrefabName + "' carries no Arrow.",
                                      this);
            warnedNoTemplate = true;
        }
        return;
    }
    if (Grabbable* item = made->GetComponent<Grabbable>()) {
        // The trigger made this arrow, so the trigger must also hold it: GetArrowHoldInput reads
        // whichever button the item names. ReleaseArrow sets it back to Grip.
        item->GrabButton = GrabButton::Trigger;
        item->AddControllerVelocityOnDrop = false;
    }
    GrabArrow(arrow);
}

// A missing hand or item, or another button, reads as 0. That is below the loosing threshold, so
// Update releases such an arrow in the same frame.
float Bow::GetArrowHoldInput() const {
    Grabber* hand = arrowGrabber.Get();
    Grabbable* item = arrowGrabbable.Get();
    if (hand == nullptr || item == nullptr) {
        return 0.0f;
    }
    switch (hand->GetGrabButton(item)) {
        case GrabButton::Trigger:
            return GetTriggerInput(hand->HandSide);
        case GrabButton::Grip:
            return GetGripInput(hand->HandSide);
        default:
            return 0.0f;
    }
}

float Bow::GetTriggerInput(ControllerHand hand) const {
    const InputBridge* bridge = input.Get();
    // A hand that is neither left nor right has no controls to ask for and reads as not pressed,
    // as in GetGripInput.
    if (bridge == nullptr || !IsLeftOrRight(hand)) {
        return 0.0f;
    }
    return bridge->GetHandControls(hand).trigger;
}

float Bow::GetGripInput(ControllerHand hand) const {
    const InputBridge* bridge = input.Get();
    if (bridge == nullptr || !IsLeftOrRight(hand)) {
        return 0.0f;
    }
    return bridge->GetHandControls(hand).grip;
}

void Bow::GrabArrow(Arrow* arrow) {
    if (arrow == nullptr) {
        return;
    }
    // Copied because the hand leaves the string's trigger area as it draws, and ArrowGrabArea then
    // clears ClosestGrabber; the draw must keep its hand.
    arrowGrabber = ClosestGrabber;
    GrabbedArrow = arrow;
    if (engine::Collider* shaft = arrow->ShaftCollider.Get()) {
        // Keeps the shaft from colliding while nocked; Arrow::ReEnableCollider turns it on again
        // after the shot.
        shaft->SetEnabled(false);
    }
    arrowGrabbable = arrow->GetComponent<Grabbable>();
    Grabber* hand = arrowGrabber.Get();
    if (Grabbable* item = arrowGrabbable.Get(); item != nullptr && hand != nullptr) {
        item->GrabItem(hand);
        hand->HeldGrabbable = item;
        // Keeps the hand's own motion out of the shot when ReleaseArrow drops the item.
        item->AddControllerVelocityOnDrop = false;
    }
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) {
        if (auto* body = player->GetComponentInChildren<engine::Collider>()) {
            engine::Physics::IgnoreCollision(arrow->ShaftCollider.Get(), body);
        }
    }
    holdingArrow = true;
}

// A bow in the right hand uses the left-handed rest if one is set; otherwise the ordinary rest
// serves. The result can be null, so callers test it.
engine::Transform* Bow::GetArrowRest() const {
    Grabbable* bow = bowGrabbable.Get();
    const Grabber* hand = bow != nullptr ? bow->GetPrimaryGrabber() : nullptr;
    if (hand != nullptr && hand->HandSide == ControllerHand::Right && ArrowRestLeftHanded) {
        return ArrowRestLeftHanded.Get();
    }
    return ArrowRest.Get();
}

void Bow::UpdateKnockPosition() {
    engine::Transform* knock = ArrowKnock.Get();
    const Grabber* hand = arrowGrabber.Get();
    if (hand != nullptr) {
        if (StringDistance <= MaxStringDistance) {
            knock->SetPosition(hand->transform()->position());
        } else {
            // Going back to the start first keeps the step from adding up frame after frame. With
            // a MaxStringDistance of 0.3 the knock then stands 0.3 * 0.65 = 0.195 from its start,
            // toward the hand.
            knock->SetLocalPosition(initialKnockPosition);
            knock->LookAt(hand->transform()->position(), knock->forward());
            knock->SetPosition(knock->position() + knock->forward() * (MaxStringDistance * cOverdrawShare));
        }
    }
    // The limits apply in local space after either branch, so they hold for an overdrawn knock as
    // well.
    engine::Vector3 local = knock->localPosition();
    if (IgnoreXPosition) {
        if (const engine::Transform* rest = GetArrowRest()) {
            local.x = rest->localPosition().x;
        }
    }
    if (IgnoreYPosition) {
        local.y = 0.0f;
    }
    // Drawing lowers local z, so this stops the knock from being pushed forward past its start:
    // from a start of -0.1, a hand at 0.05 gives -0.1, while -0.4 is kept.
    if (!AllowNegativeZ && local.z > initialKnockPosition.z) {
        local.z = initialKnockPosition.z;
    }
    knock->SetLocalPosition(local);
}

void Bow::AlignArrow() {
    Arrow* arrow = GrabbedArrow.Get();
    if (arrow == nullptr) {
        return;
    }
    // While nocked the arrow rides on the bow as a kinematic body, so physics does not pull it off
    // the string. ShootArrow unparents it and makes it dynamic again.
    arrow->transform()->SetParent(transform());
    if (auto* body = arrow->GetComponent<engine::Rigidbody>()) {
        body->collisionDetectionMode = engine::CollisionDetectionMode::Discrete;
        body->isKinematic = true;
    }
    const engine::Vector3 knock = ArrowKnock->position();
    arrow->transform()->SetPosition(knock);
    // Pointing the nose from knock to rest also fixes the shot's direction, as ReleaseArrow fires
    // along the arrow's forward axis.
    if (const engine::Transform* rest = GetArrowRest()) {
        arrow->transform()->LookAt(rest->position());
    }
}

void Bow::PlayDrawSound() {
    // The flag holds until ResetArrowValues, so wavering around 30 percent does not restart the
    // sound.
    if (holdingArrow && !playedDrawSound && drawPercent > cDrawSoundPercent) {
        PlaySoundInterval(cDrawSoundFrom, cDrawSoundTo, 0.4f);
        playedDrawSound = true;
    }
}

void Bow::PlaySoundInterval(float fromSeconds, float toSeconds, float volume) {
    PlayClipInterval(audioSource.Get(), fromSeconds, toSeconds, volume);
}

void Bow::AlignBow() {
    engine::Transform* model = BowModel.Get();
    if (!AlignBowToArrow || model == nullptr || !BowHeld()) {
        return;
    }
    // Share of the remaining turn made this frame: 0.01 s at a speed of 20 gives 0.2, so the model
    // eases in, fast at first and then slower.
    const float rate = engine::Time::deltaTime() * AlignBowSpeed;
    if (holdingArrow) {
        if (const Arrow* arrow = GrabbedArrow.Get()) {
            model->SetRotation(arrow->transform()->rotation());
        } else {
            model->SetLocalRotation(
                engine::Quaternion::Slerp(model->localRotation(), engine::Quaternion::identity, rate));
        }
        // Removes the roll that came with the arrow's rotation, leaving the model with pitch and
        // yaw only.
        engine::Vector3 angles = model->localEulerAngles();
        angles.z = 0.0f;
        model->SetLocalEulerAngles(angles);
        return;
    }
    model->SetLocalRotation(
        engine::Quaternion::Slerp(model->localRotation(), engine::Quaternion::identity, rate));
}

// Snaps to rest in one go, because AlignBow does no easing once the bow is out of the hand.
void Bow::ResetBowAlignment() {
    if (engine::Transform* model = BowModel.Get()) {
        model->SetLocalEulerAngles(engine::Vector3::zero);
    }
}

void Bow::ResetKnock() {
    engine::Transform* knock = ArrowKnock.Get();
    if (knock == nullptr) {
        return;
    }
    // A frame of 0.005 s covers half the remaining way; from 0.01 s on the clamp gives 1 and the
    // knock is back at once.
    knock->SetLocalPosition(
        engine::Vector3::Lerp(knock->localPosition(), initialKnockPosition,
                              engine::Math::Clamp01(engine::Time::deltaTime() * cKnockReturnRate)));
}

// ResetKnock makes a single step here; Update continues it each frame while the bow is not held.
void Bow::OnRelease() {
    ResetBowAlignment();
    ResetKnock();
}

void Bow::ReleaseArrow() {
    PlaySoundInterval(cReleaseSoundFrom, cReleaseSoundTo, 0.3f);
    if (Grabbable* item = arrowGrabbable.Get()) {
        item->GrabButton = GrabButton::Grip;
        // The drop comes before the shot, so ShootArrow has the last word on the arrow's parent
        // and body. Controller velocity is turned back on afterwards, for ordinary drops later.
        item->DropItem(false, true);
        item->AddControllerVelocityOnDrop = true;
    }
    if (Arrow* arrow = GrabbedArrow.Get()) {
        // ShootArrow applies this as a change of velocity: a BowForce of 50 at a StringDistance of
        // 0.4 gives 20 m/s.
        arrow->ShootArrow(arrow->transform()->forward() * (BowForce * StringDistance));
    }
    if (Grabber* hand = arrowGrabber.Get()) {
        hand->ResetHandGraphics();
    }
    // Has to come last, since the steps above still read the references it clears. It also lets
    // the draw sound play for the next arrow.
    ResetArrowValues();
}

void Bow::ResetArrowValues() {
    GrabbedArrow = nullptr;
    arrowGrabbable = nullptr;
    arrowGrabber = nullptr;
    holdingArrow = false;
    playedDrawSound = false;
}

}  // namespace Tovek
