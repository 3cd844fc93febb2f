/*
 * Each late update derives the object's local height from its parent's, so that the two add up to
 * -1, and leaves x and z as they are.
 */
#include "tovek/player/CharacterYOffset.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace Tovek {

void CharacterYOffset::LateUpdate() {
    const engine::Transform* parent = transform()->parent();
    if (parent == nullptr) {
        if (!reportedNoParent) {
            reportedNoParent = true;
            engine::Debug::LogWarning(
                "CharacterYOffset has no parent to hold its depth against; it does nothing.", this);
        }
        return;
    }
    const engine::Vector3 local = transform()->localPosition();
    // A parent at local y 1.6 gives -2.6 here.
    transform()->SetLocalPosition(engine::Vector3(local.x, -1.0f - parent->localPosition().y, local.z));
}

}  // namespace Tovek
