/*
 * Tells the type registry about the grab components, so that they are known by name and some of
 * their methods can be looked up by name as well. One function makes all the calls in a fixed
 * sequence and keeps no state of its own. Types that build on GrabbableEvents name it as a second
 * template argument, and it is itself registered ahead of them.
 */
#include "tovek/grab/GrabTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/grab/AutoGrabGrabbable.h"
#include "tovek/grab/CustomCenterOfMass.h"
#include "tovek/grab/GrabAction.h"
#include "tovek/grab/GrabPoint.h"
#include "tovek/grab/GrabPointTrigger.h"
#include "tovek/grab/GrabRingHelper.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbableAudio.h"
#include "tovek/grab/GrabbableBezierLine.h"
#include "tovek/grab/GrabbableChild.h"
#include "tovek/grab/GrabbableEvents.h"
#include "tovek/grab/GrabbableHaptics.h"
#include "tovek/grab/GrabbableHighlight.h"
#include "tovek/grab/GrabbableHighlightMaterial.h"
#include "tovek/grab/GrabbableRingHelper.h"
#include "tovek/grab/GrabbableZelvanEvents.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/GrabberArea.h"
#include "tovek/grab/IgnoreColliders.h"
#include "tovek/grab/PlaySoundOnGrab.h"
#include "tovek/grab/RemoteGrabber.h"
#include "tovek/grab/ReturnToSnapZone.h"
#include "tovek/grab/RingHelper.h"
#include "tovek/grab/SnapZone.h"
#include "tovek/grab/SnapZoneOffset.h"
#include "tovek/grab/SnapZonePreview.h"
#include "tovek/grab/SnapZoneRingHelper.h"
#include "tovek/grab/SnapZoneScale.h"
#include "tovek/grab/VelocityTracker.h"
#include "tovek/grab/VeskoGrabpointUpdater.h"

namespace Tovek {

// Each type is registered under a string that is separate from the C++ identifier. Renaming a
// class or method in code leaves the registered name as it is, so anything that looks it up by
// string goes on using the old one.
void RegisterGrabTypes(engine::TypeRegistry& registry) {
    // The methods listed here have one overload each, so taking their address is unambiguous. An
    // overloaded one such as DropItem would need a cast to pick the signature.
    registry.Register<Grabbable>("Grabbable")
        .Method("ResetScale", &Grabbable::ResetScale)
        .Method("ResetParent", &Grabbable::ResetParent)
        .Method("DestroyRigidbody", &Grabbable::DestroyRigidbody)
        .Method("RebuildRigidbody", &Grabbable::RebuildRigidbody)
        .Method("RequestSpringTime", &Grabbable::RequestSpringTime)
        .Method("RequestLockGrabbable", &Grabbable::RequestLockGrabbable)
        .Method("RequestUnlockGrabbable", &Grabbable::RequestUnlockGrabbable)
        .Method("ResetGrabbing", &Grabbable::ResetGrabbing);
    // Methods with parameters can be listed too: GrabGrabbable takes the item to grab, just as
    // RequestSpringTime above takes a number of seconds.
    registry.Register<Grabber>("Grabber")
        .Method("TryRelease", &Grabber::TryRelease)
        .Method("TryGrab", &Grabber::TryGrab)
        .Method("GrabGrabbable", &Grabber::GrabGrabbable)
        .Method("HideHandGraphics", &Grabber::HideHandGraphics)
        .Method("ResetHandGraphics", &Grabber::ResetHandGraphics);
    registry.Register<GrabbablesInTrigger>("GrabbablesInTrigger");
    registry.Register<RemoteGrabber>("RemoteGrabber")
        .Method("RemovePreviousHitObject", &RemoteGrabber::RemovePreviousHitObject);
    registry.Register<VelocityTracker>("VelocityTracker");
    registry.Register<GrabbableEvents>("GrabbableEvents");
    // The second template argument states the base class. A new component that derives from
    // GrabbableEvents should name it here in the same way, or the registry is not told of the
    // relation.
    registry.Register<GrabbableZelvanEvents, GrabbableEvents>("GrabbableZelvanEvents");
    registry.Register<GrabbableHaptics, GrabbableEvents>("GrabbableHaptics");
    registry.Register<GrabAction, GrabbableEvents>("GrabAction");
    registry.Register<AutoGrabGrabbable, GrabbableEvents>("AutoGrabGrabbable");
    registry.Register<GrabbableAudio, GrabbableEvents>("GrabbableAudio");
    registry.Register<PlaySoundOnGrab, GrabbableEvents>("PlaySoundOnGrab");
    registry.Register<GrabbableHighlight, GrabbableEvents>("GrabbableHighlight")
        .Method("HighlightItem", &GrabbableHighlight::HighlightItem)
        .Method("UnhighlightItem", &GrabbableHighlight::UnhighlightItem);
    registry.Register<GrabbableHighlightMaterial, GrabbableEvents>("GrabbableHighlightMaterial")
        .Method("HighlightItem", &GrabbableHighlightMaterial::HighlightItem)
        .Method("UnhighlightItem", &GrabbableHighlightMaterial::UnhighlightItem);
    registry.Register<GrabbableChild>("GrabbableChild");
    registry.Register<GrabPoint>("GrabPoint")
        .Method("UpdatePreviewTransforms", &GrabPoint::UpdatePreviewTransforms)
        .Method("UpdateChildAnimators", &GrabPoint::UpdateChildAnimators)
        .Method("UpdateHandPosePreview", &GrabPoint::UpdateHandPosePreview);
    // ReleaseGrabber is the only method offered by name; UpdateGrabPoint, which needs a GrabPoint,
    // can be reached from C++ alone.
    registry.Register<GrabPointTrigger>("GrabPointTrigger")
        .Method("ReleaseGrabber", &GrabPointTrigger::ReleaseGrabber);
    registry.Register<GrabberArea>("GrabberArea");
    registry.Register<VeskoGrabpointUpdater>("VeskoGrabpointUpdater")
        .Method("ApplyGrabPointUpdate", &VeskoGrabpointUpdater::ApplyGrabPointUpdate);
    registry.Register<CustomCenterOfMass>("CustomCenterOfMass")
        .Method("SetCenterOfMass", &CustomCenterOfMass::SetCenterOfMass);
    registry.Register<IgnoreColliders>("IgnoreColliders");
    registry.Register<SnapZone>("SnapZone")
        .Method("GrabGrabbable", &SnapZone::GrabGrabbable)
        .Method("ReleaseAll", &SnapZone::ReleaseAll)
        .Method("GrabEquipped", &SnapZone::GrabEquipped)
        .Method("MoveGrabbableInZone", &SnapZone::MoveGrabbableInZone);
    registry.Register<SnapZoneOffset>("SnapZoneOffset");
    registry.Register<SnapZoneScale>("SnapZoneScale");
    registry.Register<ReturnToSnapZone>("ReturnToSnapZone");
    registry.Register<SnapZonePreview>("SnapZonePreview")
        .Method("UpdatePreviewVisibility", &SnapZonePreview::UpdatePreviewVisibility)
        .Method("AssignGrabbers", &SnapZonePreview::AssignGrabbers);
    registry.Register<RingHelper>("RingHelper")
        .Method("AssignGrabbers", &RingHelper::AssignGrabbers)
        .Method("AssignCamera", &RingHelper::AssignCamera);
    // AssignGrabbers and AssignCamera are inherited from RingIndicatorBase, so these pointers have
    // the base class's member type although they are written with GrabRingHelper. Method has to
    // accept that.
    registry.Register<GrabRingHelper>("GrabRingHelper")
        .Method("AssignGrabbers", &GrabRingHelper::AssignGrabbers)
        .Method("AssignCamera", &GrabRingHelper::AssignCamera);
    registry.Register<GrabbableRingHelper, GrabbableEvents>("GrabbableRingHelper");
    registry.Register<SnapZoneRingHelper>("SnapZoneRingHelper");
    // Only the call that takes the line away is registered here, whereas the two highlight
    // components above register both directions.
    registry.Register<GrabbableBezierLine, GrabbableEvents>("GrabbableBezierLine")
        .Method("UnhighlightItem", &GrabbableBezierLine::UnhighlightItem);
}

}  // namespace Tovek
