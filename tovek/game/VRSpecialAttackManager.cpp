#include "tovek/game/VRSpecialAttackManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "tovek/game/SpecialAttackProjectile.h"
#include "tovek/game/VRChargeUI.h"

namespace Tovek {

using engine::Color;
using engine::GameObject;
using engine::Math;
using engine::Transform;
using engine::Vector3;
using engine::XRDevice;
using engine::XRNode;

namespace {

// The hand counts as holding above the release threshold; a charge starts above the press one.
constexpr float cReleaseThreshold = 0.1f;
constexpr float cPressThreshold = 0.5f;
// Zones end this far in front of the head.
constexpr float cMaxForwardDistance = 1.0f;
const Vector3 cStartScale{0.01f, 0.01f, 0.01f};

float ReadFloat(const XRDevice& device, std::string_view usage) {
    float value = 0.0f;
    // An unreadable value (a disconnected controller too) reads as 0, which counts as a release.
    if (!device.TryGetFeatureValue(usage, value)) {
        return 0.0f;
    }
    return value;
}

}  // namespace

void AttackSettings::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("type", type);
    visitor.Field("prefab", prefab);
    visitor.Field("uiColor", uiColor);
    visitor.Field("manaEnergyCost", manaEnergyCost);
}

void VRSpecialAttackManager::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("manaEnergyTotal", manaEnergyTotal);
    visitor.Field("manaRegenRate", manaRegenRate);
    visitor.Field("attackPrefabs", attackPrefabs);
    visitor.Field("fizzleEffectPrefab", fizzleEffectPrefab);
    visitor.Field("headset", headset);
    visitor.Field("trackingSpace", trackingSpace);
    visitor.Field("leftControllerAnchor", leftControllerAnchor);
    visitor.Field("rightControllerAnchor", rightControllerAnchor);
    visitor.Field("leftUI", leftUI);
    visitor.Field("rightUI", rightUI);
    visitor.Field("chargeTime", chargeTime);
    visitor.Field("bellyHeightOffset", bellyHeightOffset);
    visitor.Field("minForwardDistance", minForwardDistance);
}

void VRSpecialAttackManager::Awake() {
    currentMana = manaEnergyTotal;
}

void VRSpecialAttackManager::Update() {
    currentMana = Math::Min(currentMana + manaRegenRate * engine::Time::deltaTime(), manaEnergyTotal);
    // The game's combat input reads the XR devices at the hand nodes directly, not through InputBridge:
    // their trigger, grip and position features and their haptics.
    ProcessHand({XRNode::LeftHand, engine::XRDevices::GetDeviceAtNode(XRNode::LeftHand), leftControllerAnchor,
                 leftHandState, leftUI});
    ProcessHand({XRNode::RightHand, engine::XRDevices::GetDeviceAtNode(XRNode::RightHand),
                 rightControllerAnchor, rightHandState, rightUI});
}

void VRSpecialAttackManager::ProcessHand(const Hand& hand) {
    HandChargeState& state = hand.state;
    // An object destroyed by someone else (a scene reset, another script) ends the charge for good,
    // so its progress cannot carry over to the next orb.
    if (state.chargeObject.IsSet() && !state.chargeObject) {
        state.chargeObject.Reset();
        ResetHandState(hand);
    }

    const float trigger = ReadFloat(hand.device, engine::CommonUsages::trigger);
    const float grip = ReadFloat(hand.device, engine::CommonUsages::grip);
    if (!(trigger > cReleaseThreshold || grip > cReleaseThreshold)) {
        if (state.chargeObject) {
            if (state.isFullyCharged) {
                LaunchCharge(hand);
            } else {
                FizzleCharge(hand);
            }
        }
        ResetHandState(hand);
        return;
    }

    if (trigger > cPressThreshold && grip > cPressThreshold && !state.chargeObject) {
        const SpecialAttackType zone = DetectAttackZone(hand);
        if (zone != SpecialAttackType::None && currentMana >= GetManaCost(zone)) {
            state.attackType = zone;
            SpawnChargeObject(hand);
            if (VRChargeUI* ui = hand.ui.Get()) {
                ui->SetColor(GetUiColor(state.attackType));
            }
        }
    }

    if (!state.chargeObject || state.isFullyCharged) {
        // A full charge stays in the hand wherever it goes until the hand lets go.
        return;
    }
    if (!IsHandInZone(hand, state.attackType)) {
        FizzleCharge(hand);
        return;
    }
    state.chargeTimer += engine::Time::deltaTime();
    const float progress = chargeTime > 0.0f ? Math::Clamp01(state.chargeTimer / chargeTime) : 1.0f;
    state.chargeObject->transform()->SetLocalScale(Vector3::Lerp(cStartScale, Vector3::one, progress));
    hand.device.SendHapticImpulse(0, 0.6f * progress, 0.05f);
    if (VRChargeUI* ui = hand.ui.Get()) {
        ui->UpdateUI(progress, true);
    }
    if (SpecialAttackProjectile* projectile = state.projectile.Get()) {
        projectile->UpdateChargeProgress(progress);
    }
    if (state.chargeTimer >= chargeTime) {
        state.isFullyCharged = true;
        if (SpecialAttackProjectile* projectile = state.projectile.Get()) {
            projectile->PlayReadySound();
        }
    }
}

bool VRSpecialAttackManager::ReadHandInHead(const Hand& hand, Vector3& local) {
    Transform* head = headset.Get();
    if (head == nullptr) {
        if (!warnedNoHeadset) {
            warnedNoHeadset = true;
            engine::Debug::LogWarning("VRSpecialAttackManager has no headset; no attack zone can be reached.",
                                      this);
        }
        return false;
    }
    Vector3 position;
    if (!hand.device.TryGetFeatureValue(engine::CommonUsages::devicePosition, position)) {
        return false;
    }
    if (!position.IsFinite()) {
        if (!warnedBadPosition) {
            warnedBadPosition = true;
            engine::Debug::LogWarning(
                "VRSpecialAttackManager read a non-finite hand position; it counts as unreadable.", this);
        }
        return false;
    }
    // Device positions are in tracking space; taking them through the rig keeps the zones in front
    // of the head after the rig has walked, turned or been scaled.
    Transform* space = trackingSpace.Get();
    if (space == nullptr) {
        space = head->parent();
    }
    const Vector3 world = space != nullptr ? space->TransformPoint(position) : position;
    local = head->InverseTransformPoint(world);
    return true;
}

bool VRSpecialAttackManager::InZoneDepth(float z) const {
    return z > minForwardDistance && z < cMaxForwardDistance;
}

SpecialAttackType VRSpecialAttackManager::DetectAttackZone(const Hand& hand) {
    Vector3 local;
    // Starting only where charging may continue: a hand beyond the zone's far edge would otherwise
    // spawn and fizzle an orb every frame.
    if (!ReadHandInHead(hand, local) || !InZoneDepth(local.z)) {
        return SpecialAttackType::None;
    }
    const bool left = hand.node == XRNode::LeftHand;
    if (local.y > 0.0f) {
        return left ? SpecialAttackType::Special2 : SpecialAttackType::Special1;
    }
    if (local.y < -bellyHeightOffset) {
        return left ? SpecialAttackType::Special3 : SpecialAttackType::Special4;
    }
    return SpecialAttackType::None;
}

bool VRSpecialAttackManager::IsHandInZone(const Hand& hand, SpecialAttackType type) {
    Vector3 local;
    if (!ReadHandInHead(hand, local) || !InZoneDepth(local.z)) {
        return false;
    }
    // Only the height band of the charge's type counts, not which hand holds it.
    switch (type) {
        case SpecialAttackType::Special1:
        case SpecialAttackType::Special2:
            return local.y > 0.0f;
        case SpecialAttackType::Special3:
        case SpecialAttackType::Special4:
            return local.y < -bellyHeightOffset;
        case SpecialAttackType::None:
            break;
    }
    return false;
}

void VRSpecialAttackManager::SpawnChargeObject(const Hand& hand) {
    HandChargeState& state = hand.state;
    const AttackSettings* row = FindRow(state.attackType);
    if (row == nullptr || !row->prefab) {
        return;
    }
    Transform* anchor = hand.anchor.Get();
    if (anchor == nullptr) {
        if (!warnedNoAnchor) {
            warnedNoAnchor = true;
            engine::Debug::LogWarning(
                "VRSpecialAttackManager has no controller anchor for a hand; it cannot charge.", this);
        }
        return;
    }
    GameObject* made = engine::Instantiate(row->prefab.Get(), anchor->position(), anchor->rotation());
    if (made == nullptr) {
        return;
    }
    made->transform()->SetParent(anchor, true);
    state.chargeObject = made;
    state.projectile = made->GetComponent<SpecialAttackProjectile>();
}

void VRSpecialAttackManager::FizzleCharge(const Hand& hand) {
    HandChargeState& state = hand.state;
    hand.device.SendHapticImpulse(0, 0.8f, 0.15f);
    if (SpecialAttackProjectile* projectile = state.projectile.Get()) {
        projectile->PlayFailedSound();
    }
    if (GameObject* charge = state.chargeObject.Get()) {
        if (fizzleEffectPrefab) {
            engine::Instantiate(fizzleEffectPrefab.Get(), charge->transform()->position(),
                                engine::Quaternion::identity);
        }
        engine::Destroy(charge);
    }
    // The object is removed at the end of the frame; the hand is free from now on.
    state.chargeObject.Reset();
    ResetHandState(hand);
}

void VRSpecialAttackManager::LaunchCharge(const Hand& hand) {
    HandChargeState& state = hand.state;
    // Checked at the start, paid here without a clamp: two hands can overspend one budget.
    currentMana -= GetManaCost(state.attackType);
    GameObject* charge = state.chargeObject.Get();
    charge->transform()->SetParent(nullptr, true);
    hand.device.SendHapticImpulse(0, 1.0f, 0.4f);
    if (SpecialAttackProjectile* projectile = state.projectile.Get()) {
        const Transform* anchor = hand.anchor.Get();
        projectile->Launch(anchor != nullptr ? anchor->forward() : charge->transform()->forward());
    }
    // From here the projectile owns the object: it expires or destroys it on impact.
    state.chargeObject.Reset();
}

void VRSpecialAttackManager::ResetHandState(const Hand& hand) {
    HandChargeState& state = hand.state;
    state.projectile.Reset();
    state.chargeTimer = 0.0f;
    state.attackType = SpecialAttackType::None;
    state.isFullyCharged = false;
    if (VRChargeUI* ui = hand.ui.Get()) {
        ui->UpdateUI(0.0f, false);
    }
}

const AttackSettings* VRSpecialAttackManager::FindRow(SpecialAttackType type) const {
    for (const AttackSettings& row : attackPrefabs) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

float VRSpecialAttackManager::GetManaCost(SpecialAttackType type) const {
    const AttackSettings* row = FindRow(type);
    return row != nullptr ? row->manaEnergyCost : 0.0f;
}

Color VRSpecialAttackManager::GetUiColor(SpecialAttackType type) const {
    const AttackSettings* row = FindRow(type);
    if (row == nullptr || row->uiColor.a == 0.0f) {
        return Color::white;
    }
    return row->uiColor;
}

}  // namespace Tovek
