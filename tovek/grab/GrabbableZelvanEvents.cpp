/*
 * Turns the grab callbacks of an item into events that can be wired up as data. Each override
 * invokes the event field of the matching name, passing on the grabber or the input value where
 * there is one. No state is kept between calls, so the order and frequency of the events are those
 * of the callbacks.
 */
#include "tovek/grab/GrabbableZelvanEvents.h"

#include "engine/core/Fields.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

// The base fields are visited first. The strings are the names under which the events are known to
// the visitor, so renaming one affects data that uses it.
void GrabbableZelvanEvents::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("onGrab", onGrab);
    v.Field("onRelease", onRelease);
    v.Field("onBecomesClosestGrabbable", onBecomesClosestGrabbable);
    v.Field("onNoLongerClosestGrabbable", onNoLongerClosestGrabbable);
    v.Field("onBecomesClosestRemoteGrabbable", onBecomesClosestRemoteGrabbable);
    v.Field("onNoLongerClosestRemoteGrabbable", onNoLongerClosestRemoteGrabbable);
    v.Field("onGrip", onGrip);
    v.Field("onTrigger", onTrigger);
    v.Field("onTriggerDown", onTriggerDown);
    v.Field("onTriggerUp", onTriggerUp);
    v.Field("onButton1", onButton1);
    v.Field("onButton1Down", onButton1Down);
    v.Field("onButton1Up", onButton1Up);
    v.Field("onButton2", onButton2);
    v.Field("onButton2Down", onButton2Down);
    v.Field("onButton2Up", onButton2Up);
    v.Field("onSnapZoneEnter", onSnapZoneEnter);
    v.Field("onSnapZoneExit", onSnapZoneExit);
}

// The base class handles the grab before listeners run, so they see its work done.
void GrabbableZelvanEvents::OnGrab(Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    onGrab.Invoke(grabber);
}

void GrabbableZelvanEvents::OnRelease() {
    onRelease.Invoke();
}
// The hand is dropped here and in the three callbacks below: listeners learn that the state
// changed, not for which controller.
void GrabbableZelvanEvents::OnBecomesClosestGrabbable(ControllerHand) {
    onBecomesClosestGrabbable.Invoke();
}
void GrabbableZelvanEvents::OnNoLongerClosestGrabbable(ControllerHand) {
    onNoLongerClosestGrabbable.Invoke();
}
void GrabbableZelvanEvents::OnBecomesClosestRemoteGrabbable(ControllerHand) {
    onBecomesClosestRemoteGrabbable.Invoke();
}
void GrabbableZelvanEvents::OnNoLongerClosestRemoteGrabbable(ControllerHand) {
    onNoLongerClosestRemoteGrabbable.Invoke();
}
// The grip value goes to listeners unchanged, with no threshold or comparison with the previous
// value.
void GrabbableZelvanEvents::OnGrip(float value) {
    onGrip.Invoke(value);
}
void GrabbableZelvanEvents::OnTrigger(float value) {
    onTrigger.Invoke(value);
}
void GrabbableZelvanEvents::OnTriggerDown() {
    onTriggerDown.Invoke();
}
void GrabbableZelvanEvents::OnTriggerUp() {
    onTriggerUp.Invoke();
}
void GrabbableZelvanEvents::OnButton1() {
    onButton1.Invoke();
}
void GrabbableZelvanEvents::OnButton1Down() {
    onButton1Down.Invoke();
}
void GrabbableZelvanEvents::OnButton1Up() {
    onButton1Up.Invoke();
}
void GrabbableZelvanEvents::OnButton2() {
    onButton2.Invoke();
}
void GrabbableZelvanEvents::OnButton2Down() {
    onButton2Down.Invoke();
}
void GrabbableZelvanEvents::OnButton2Up() {
    onButton2Up.Invoke();
}
void GrabbableZelvanEvents::OnSnapZoneEnter() {
    onSnapZoneEnter.Invoke();
}
void GrabbableZelvanEvents::OnSnapZoneExit() {
    onSnapZoneExit.Invoke();
}

}  // namespace Tovek
