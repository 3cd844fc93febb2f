/*
 * Gives a hit effect a random size and decal turn when it starts, then removes it through a
 * delayed DestroySelf. TryAttachTo works apart from that path: it can move the decal out of the
 * effect and onto the object that was hit, so the decal gets a removal timer of its own.
 */
#include "tovek/damage/BulletHole.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"

namespace Tovek {

namespace {

constexpr float cMinScale = 0.75f;
constexpr float cMaxScale = 1.5f;
constexpr float cMaxDecalTurn = 90.0f;
// Seconds a decal stays on a moving object it cannot ride on.
constexpr float cLooseDecalSeconds = 0.1f;

}  // namespace

void BulletHole::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("BulletHoleDecal", BulletHoleDecal);
    visitor.Field("RandomYRotation", RandomYRotation);
    visitor.Field("DestroyTime", DestroyTime);
}

void BulletHole::Start() {
    // One factor for the three axes keeps the proportions. It replaces the root's local scale
    // rather than multiplying it.
    transform()->SetLocalScale(engine::Vector3::one * engine::Random::Range(cMinScale, cMaxScale));
    if (engine::Transform* decal = BulletHoleDecal.Get(); decal != nullptr && RandomYRotation) {
        engine::Vector3 angles = decal->localEulerAngles();
        angles.z = engine::Random::Range(0.0f, cMaxDecalTurn);
        decal->SetLocalEulerAngles(angles);
    }
    if (engine::AudioSource* audio = GetComponent<engine::AudioSource>()) {
        // In slow motion the sound drops with the world: a time scale of 0.5 gives half pitch.
        audio->SetPitch(engine::Time::timeScale());
    }
    Invoke("DestroySelf", DestroyTime);
}

void BulletHole::TryAttachTo(engine::Collider* hit) {
    engine::Transform* decal = BulletHoleDecal.Get();
    if (decal == nullptr || hit == nullptr) {
        return;
    }
    engine::Transform* target = hit->transform();
    if (HasUniformScale(target)) {
        // Once reparented, the decal no longer goes with the effect's root, hence the separate
        // Destroy below.
        decal->SetParent(target, true);
        engine::Destroy(decal->gameObject(), DestroyTime);
    } else {
        engine::Destroy(decal->gameObject(), hit->gameObject()->isStatic ? DestroyTime : cLooseDecalSeconds);
    }
}

bool BulletHole::HasUniformScale(const engine::Transform* target) {
    // Only the local scale: under a scaled parent the decal can still shear, which only shows.
    const engine::Vector3& scale = target->localScale();
    // Exact comparison: (2, 2, 2) passes, (1, 1, 1.01) does not.
    return scale.x == scale.y && scale.x == scale.z;
}

void BulletHole::DestroySelf() {
    transform()->SetParent(nullptr);
    engine::Destroy(gameObject());
}

}  // namespace Tovek
