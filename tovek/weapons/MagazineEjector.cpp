/*
 * Makes room for a magazine swap by releasing the seated magazine when another one touches this
 * trigger.
 */
#include "tovek/weapons/MagazineEjector.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/weapons/Magazine.h"
#include "tovek/weapons/MagazineSlide.h"

namespace Tovek {

void MagazineEjector::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("magazineSlide", magazineSlide);
}

void MagazineEjector::OnTriggerEnter(engine::Collider& other) {
    MagazineSlide* well = magazineSlide.Get();
    if (well == nullptr || !well->HeldMagazine) {
        return;
    }
    const Grabbable* item = other.gameObject()->GetComponent<Grabbable>();
    // The seated magazine's own colliders may touch the trigger too, and must not eject it.
    if (item != nullptr && item != well->HeldMagazine.Get() &&
        other.gameObject()->GetComponent<Magazine>() != nullptr) {
        // Zero force releases the magazine without a push.
        well->EjectMagazine(0.0f);
    }
}

}  // namespace Tovek
