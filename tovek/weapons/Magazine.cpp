/*
 * Keeps a round count and the visible round models in step. Awake sets the models from the
 * starting count, after which adding or removing a round switches a single model.
 */
#include "tovek/weapons/Magazine.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Tovek {

void Magazine::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("CurrentBulletCount", CurrentBulletCount);
    visitor.Field("MaxBulletCount", MaxBulletCount);
    visitor.Field("BulletGraphicsParent", BulletGraphicsParent);
}

void Magazine::Awake() {
    UpdateAllBulletGraphics();
}

void Magazine::AddBullet() {
    // The old count is the index of the next model: with 3 rounds held, child 3 is shown and the
    // count becomes 4.
    const int shown = CurrentBulletCount;
    CurrentBulletCount = shown + 1;
    if (engine::Transform* graphics = BulletGraphicsParent.Get();
        graphics != nullptr && shown >= 0 && graphics->childCount() >= shown + 1) {
        graphics->GetChild(shown)->gameObject()->SetActive(true);
    }
    CurrentBulletCount = std::min(CurrentBulletCount, MaxBulletCount);
}

void Magazine::RemoveBullet() {
    // The last round's model has index count minus one. At 0 this gives -1, which fails the index
    // test below and is then raised back to 0.
    const int hidden = CurrentBulletCount - 1;
    CurrentBulletCount = hidden;
    if (engine::Transform* graphics = BulletGraphicsParent.Get();
        graphics != nullptr && hidden >= 0 && hidden < graphics->childCount()) {
        graphics->GetChild(hidden)->gameObject()->SetActive(false);
    }
    CurrentBulletCount = std::max(CurrentBulletCount, 0);
}

void Magazine::UpdateAllBulletGraphics() {
    engine::Transform* graphics = BulletGraphicsParent.Get();
    if (graphics == nullptr) {
        return;
    }
    // Stops at the capacity or the last child, whichever comes first.
    for (int i = 0; i < MaxBulletCount && i < graphics->childCount(); ++i) {
        graphics->GetChild(i)->gameObject()->SetActive(i < CurrentBulletCount);
    }
}

}  // namespace Tovek
