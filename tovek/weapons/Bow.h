#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "tovek/grab/GrabbableEvents.h"
#include "tovek/weapons/BowDrawHapticStep.h"

namespace engine {
class AudioSource;
class FieldVisitor;
class Text;
}  // namespace engine

namespace Tovek {

class Arrow;

/// A held bow: the second hand nocks an arrow at the string (one it carries, or a new one made by
/// its trigger), the knock follows that hand up to a full draw shown as a percentage and felt in
/// steps, and letting go of the arrow's grab control looses it with a velocity change that grows
/// with the hand's distance from the bow.
class Bow : public GrabbableEvents {
public:
    /// Velocity change per metre of bow-to-hand distance.
    float BowForce = 50.0f;
    /// Turn the bow model to the nocked arrow.
    bool AlignBowToArrow = true;
    engine::Ref<engine::Transform> BowModel;
    /// The point on the riser a nocked arrow looks at.
    engine::Ref<engine::Transform> ArrowRest;
    /// The free hand's trigger at the string makes a new arrow.
    bool CanGrabArrowFromKnock = true;
    /// Template of a new arrow, in the resource folder.
    std::string ArrowPrefabName = "Arrow2";
    /// The arrow rest used while the bow is in the right hand.
    engine::Ref<engine::Transform> ArrowRestLeftHanded;
    /// The string's knock point; required.
    engine::Ref<engine::Transform> ArrowKnock;
    /// Keep the knock's local X at the arrow rest's.
    bool IgnoreXPosition = false;
    /// Keep the knock's local Y at 0.
    bool IgnoreYPosition = false;
    /// When off, the knock's local Z may not pass its start.
    bool AllowNegativeZ = true;
    /// A free hand is at the string.
    bool CanGrabArrow = false;
    /// The hand last seen at the string.
    engine::Ref<Grabber> ClosestGrabber;
    /// The nocked arrow.
    engine::Ref<Arrow> GrabbedArrow;
    /// The hand drawing the nocked arrow.
    engine::Ref<Grabber> arrowGrabber;
    /// Metres of a full draw.
    float MaxStringDistance = 0.3f;
    /// Metres between the bow's origin and the arrow hand.
    float StringDistance = 0.0f;
    /// Shows the draw percentage.
    engine::Ref<engine::Text> PercentageUI;
    float AlignBowSpeed = 20.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// The knock's travel from its start as a percentage of a full draw.
    float DrawPercent() const { return drawPercent; }

    /// The bow is let go: it looses nothing itself, but straightens and resets the string.
    void OnRelease() override;
    virtual void ResetBowAlignment();
    void GrabArrow(Arrow* arrow);
    void ReleaseArrow();

    void Start() override;
    void Update() override;

protected:
    virtual void AlignArrow();
    virtual void AlignBow();

private:
    void UpdateDrawPercent();
    void CheckDrawHaptics();
    void PlayDrawSound();
    void UpdateKnockPosition();
    void ResetKnock();
    void ResetArrowValues();
    engine::Transform* GetArrowRest() const;
    bool ShouldNockFromKnock() const;
    void NockFromKnock();
    float GetArrowHoldInput() const;
    float GetTriggerInput(ControllerHand hand) const;
    float GetGripInput(ControllerHand hand) const;
    void PlaySoundInterval(float fromSeconds, float toSeconds, float volume);
    bool BowHeld() const;

    // Run-time state
    float drawPercent = 0.0f;
    engine::Ref<Grabbable> arrowGrabbable;
    float lastDrawPercent = 0.0f;
    float lastDrawHaptic = 0.0f;
    float lastDrawHapticTime = 0.0f;
    bool playedDrawSound = false;
    engine::Vector3 initialKnockPosition;
    bool holdingArrow = false;
    engine::Ref<Grabbable> bowGrabbable;
    std::vector<BowDrawHapticStep> drawHaptics;
    engine::Ref<engine::AudioSource> audioSource;
    int shownPercent = -1;
    bool warnedNoKnock = false;
    bool warnedNoTemplate = false;
};

}  // namespace Tovek
