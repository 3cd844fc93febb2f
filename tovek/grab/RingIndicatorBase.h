#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace Tovek {

class Grabbable;
class Grabber;

/// What the two grab rings share (RingHelper draws a text, GrabRingHelper a mesh): the ring shows
/// over an item within its remote-grab distance of the camera, is emphasised while a hand can grab
/// it, and goes away while it is held, just after a drop, when both hands are full, or when a Grip
/// item has no fresh grip to be grabbed with.
class RingIndicatorBase : public engine::Behaviour {
public:
    /// The item; taken from the parent object at start when unset.
    engine::Ref<Grabbable> grabbable;
    /// Colour while merely in range.
    engine::Color RingColor = engine::Color::white;
    /// Colour while a right hand (or a hand other than the left) can grab it.
    engine::Color RingSelectedColor = engine::Color::white;
    /// Colour while the left hand can grab it.
    engine::Color RingSecondarySelectedColor = engine::Color::white;
    /// Alpha change per second when fading in and out.
    float RingFadeSpeed = 5.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// The grabbers below the object tagged "Player", else every grabber of the scene.
    virtual void AssignGrabbers();
    /// The object tagged "MainCamera", while none is known.
    virtual void AssignCamera();

    void Update() final;

protected:
    /// Takes the item from the parent, finds the camera and the grabbers.
    void StartRing();
    /// Whether the ring can be drawn at all (its drawing parts exist).
    virtual bool CanDraw() const = 0;
    virtual void SetDrawn(bool drawn) = 0;
    /// Faces the camera and shows the in-range or grabbable look in that colour.
    virtual void ShowRing(bool grabbableNow, const engine::Color& color) = 0;
    /// After a shown or fading frame, with the alpha in use.
    virtual void ApplyAlpha(float alpha) = 0;

    engine::Transform* cameraTransform() const { return cameraTransform_.Get(); }

    // Run-time state
    float fullAlpha = 1.0f;
    float currentAlpha = 1.0f;

private:
    engine::Color GetSelectedColor() const;

    engine::Ref<Grabber> leftGrabber;
    engine::Ref<Grabber> rightGrabber;
    engine::Ref<Grabber> closestGrabber;
    engine::Ref<engine::Transform> cameraTransform_;
};

}  // namespace Tovek
