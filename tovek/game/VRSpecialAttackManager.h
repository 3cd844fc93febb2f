#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/xr/XRDevice.h"

namespace engine {
class FieldVisitor;
}

namespace Tovek {

class SpecialAttackProjectile;
class VRChargeUI;

/// The zone an attack is charged in: two above eye level (one per hand), two low at the belly.
enum class SpecialAttackType { None = 0, Special1 = 1, Special2 = 2, Special3 = 3, Special4 = 4 };
ENGINE_ENUM_VALUES(SpecialAttackType, 0, 1, 2, 3, 4)

/// One row of the attack table.
struct AttackSettings {
    /// The zone this row serves.
    SpecialAttackType type = SpecialAttackType::None;
    /// Instantiated in the hand as the charge object; expected to carry a SpecialAttackProjectile.
    engine::Ref<engine::GameObject> prefab;
    /// Charge-bar colour; alpha 0 means none is set (the bar is white).
    engine::Color uiColor{0, 0, 0, 0};
    /// Mana paid at launch.
    float manaEnergyCost = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor);
};

/// The charge in one hand. Made with the manager and reused for its whole life.
struct HandChargeState {
    /// Seconds charged so far.
    float chargeTimer = 0.0f;
    /// The spawned attack object; a destroyed one counts as none.
    engine::Ref<engine::GameObject> chargeObject;
    engine::Ref<SpecialAttackProjectile> projectile;
    SpecialAttackType attackType = SpecialAttackType::None;
    bool isFullyCharged = false;
};

/// The game's combat input. Reads both controllers straight from the XR device layer: holding
/// trigger and grip with the hand in a zone in front of the head grows an attack object in the hand
/// (when the mana pool can pay for it); letting go once it is full pays and launches it, letting go
/// earlier or leaving the zone fizzles it. Drives the hands' VRChargeUI bars; VRWristManaUI reads
/// the mana.
class VRSpecialAttackManager : public engine::Behaviour {
public:
    // Mana
    /// Size of the pool.
    float manaEnergyTotal = 100.0f;
    /// Mana regained per second.
    float manaRegenRate = 2.0f;

    // Attacks
    /// The first row of a zone's type serves it.
    std::vector<AttackSettings> attackPrefabs;
    /// Spawned where a charge fizzles (identity rotation).
    engine::Ref<engine::GameObject> fizzleEffectPrefab;

    // Rig
    /// The head; zones are measured in its local frame.
    engine::Ref<engine::Transform> headset;
    /// The space the devices report positions in. Unset: the headset's parent (no parent: the world).
    engine::Ref<engine::Transform> trackingSpace;
    /// Where charge objects spawn and are held; their forward axis is the launch direction.
    engine::Ref<engine::Transform> leftControllerAnchor;
    engine::Ref<engine::Transform> rightControllerAnchor;
    /// Optional charge bars.
    engine::Ref<VRChargeUI> leftUI;
    engine::Ref<VRChargeUI> rightUI;

    // Zones and timing
    /// Seconds to full charge.
    float chargeTime = 5.0f;
    /// Metres below eye level where the low zones begin.
    float bellyHeightOffset = 0.4f;
    /// Metres in front of the head a hand must be; zones end 1 m in front.
    float minForwardDistance = 0.3f;

    // Run-time state
    /// Set to manaEnergyTotal at creation; may fall below 0 when both hands launch on one budget.
    float currentMana = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Awake() override;
    void Update() override;

    /// Mana paid for an attack of this type: the first row's cost, 0 without a row.
    float GetManaCost(SpecialAttackType type) const;
    /// The first row's bar colour; white when it has alpha 0 or there is no row.
    engine::Color GetUiColor(SpecialAttackType type) const;

    const HandChargeState& leftHand() const { return leftHandState; }
    const HandChargeState& rightHand() const { return rightHandState; }

private:
    // One hand's inputs and outputs for this frame.
    struct Hand {
        engine::XRNode node;
        engine::XRDevice device;
        const engine::Ref<engine::Transform>& anchor;
        HandChargeState& state;
        const engine::Ref<VRChargeUI>& ui;
    };

    void ProcessHand(const Hand& hand);
    SpecialAttackType DetectAttackZone(const Hand& hand);
    bool IsHandInZone(const Hand& hand, SpecialAttackType type);
    /// The hand's device position in the headset's frame; false when it cannot be read.
    bool ReadHandInHead(const Hand& hand, engine::Vector3& local);
    bool InZoneDepth(float z) const;
    void SpawnChargeObject(const Hand& hand);
    void FizzleCharge(const Hand& hand);
    void LaunchCharge(const Hand& hand);
    void ResetHandState(const Hand& hand);
    const AttackSettings* FindRow(SpecialAttackType type) const;

    // Run-time state
    HandChargeState leftHandState;
    HandChargeState rightHandState;
    bool warnedNoHeadset = false;
    bool warnedNoAnchor = false;
    bool warnedBadPosition = false;
};

}  // namespace Tovek
