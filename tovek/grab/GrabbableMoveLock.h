#pragma once

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tovek {

class Grabbable;

/// Keeps a held item with its hand while the player teleports, turns or moves: the move events it
/// listens to while held, and the lock to the primary hand taken before a move and let go after it
/// (or asked for by other components, counted). Owned by the item's Grabbable, whose virtual lock
/// operations lead here and whose operations the move events call.
class GrabbableMoveLock {
public:
    /// `item` owns this lock and outlives it.
    explicit GrabbableMoveLock(Grabbable& item) : item_(item) {}

    void SubscribeToMoveEvents();
    void UnsubscribeFromMoveEvents();
    void LockGrabbable(bool position, bool rotation, bool overridePreviousLock);
    void UnlockGrabbable();
    void RequestLockGrabbable();
    void ResetLockResets();

private:
    Grabbable& item_;
    bool subscribedToMoveEvents = false;
    // The handlers actually added, so the unsubscribe removes exactly those.
    std::vector<std::pair<engine::StaticEvent*, engine::StaticEvent::Token>> moveSubscriptions;
    bool isLocked = false;
    bool lockPosition = false;
    bool lockRotation = false;
    engine::Ref<engine::Transform> savedParent;
    engine::Vector3 lockedLocalOffset;
    engine::Quaternion lockedRotationOffset;
    int lockRequests = 0;
};

}  // namespace Tovek
