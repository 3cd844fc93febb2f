/*
 * Swings one limb of a bow between two local rotations that Start fixes from the scene pose.
 * Update reads the bow's draw percentage each frame and turns the limb at a limited rate, so the
 * limb lags behind a sudden draw.
 */
#include "tovek/weapons/BowArm.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tovek/weapons/Bow.h"

namespace Tovek {

namespace {
// Percent of a full draw at or below which a limb is at rest.
constexpr float cRestPercent = 5.0f;
}  // namespace

void BowArm::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("BowItem", BowItem);
    v.Field("BowPercentStart", BowPercentStart);
    v.Field("RotateDegrees", RotateDegrees);
    v.Field("Speed", Speed);
    v.Field("RotateX", RotateX);
    v.Field("RotateZ", RotateZ);
}

void BowArm::Start() {
    const engine::Vector3 angles = transform()->localEulerAngles();
    initialRotation = engine::Quaternion::Euler(angles);
    targetRotation = initialRotation;
    if (RotateX) {
        targetRotation = engine::Quaternion::Euler(angles.x + RotateDegrees, angles.y, angles.z);
    }
    // Built from the original angles again, so it replaces the X bend: from (0, 0, 0) with 10
    // degrees and both flags on, the target is (0, 0, 10).
    if (RotateZ) {
        targetRotation = engine::Quaternion::Euler(angles.x, angles.y, angles.z + RotateDegrees);
    }
}

void BowArm::Update() {
    const Bow* bow = BowItem.Get();
    if (bow == nullptr) {
        return;
    }
    const float draw = bow->DrawPercent();
    const float maxDegrees = Speed * engine::Time::deltaTime();
    if (draw >= BowPercentStart) {
        transform()->SetLocalRotation(
            engine::Quaternion::RotateTowards(transform()->localRotation(), targetRotation, maxDegrees));
    } else if (draw > cRestPercent) {
        transform()->SetLocalRotation(
            engine::Quaternion::RotateTowards(transform()->localRotation(), initialRotation, maxDegrees));
    } else {
        // Sets the rest pose without the speed limit, so a loosed string does not leave the limb
        // easing back.
        transform()->SetLocalRotation(initialRotation);
    }
}

}  // namespace Tovek
