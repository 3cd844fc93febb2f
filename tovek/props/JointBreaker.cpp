#include "tovek/props/JointBreaker.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

void JointBreaker::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("BreakDistance", BreakDistance);
    v.Field("JointDistance", JointDistance);
    v.Field("DestroyJointOnBreak", DestroyJointOnBreak);
    v.Field("OnBreakEvent", OnBreakEvent);
}

void JointBreaker::Start() {
    startPos = transform()->localPosition();
    joint = GetComponent<engine::Joint>();
}

void JointBreaker::Update() {
    JointDistance = engine::Vector3::Distance(transform()->localPosition(), startPos);
    if (!brokenJoint && JointDistance > BreakDistance) {
        BreakJoint();
    }
}

void JointBreaker::BreakJoint() {
    if (DestroyJointOnBreak && joint) {
        engine::Destroy(joint.Get());
        joint = nullptr;
    }
    // Only a break someone caused is reported (and counts): a part pulled out while nobody holds
    // it reports once someone grabs it while it is still out of range.
    Grabbable* item = GetComponent<Grabbable>();
    Grabber* hand = item != nullptr ? item->GetPrimaryGrabber() : nullptr;
    if (OnBreakEvent.IsSet() && hand != nullptr) {
        brokenJoint = true;
        OnBreakEvent.Invoke(hand);
    }
}

}  // namespace Tovek
