#pragma once

namespace Tovek {

/// What the rig asks of an item that can be picked up: teleport never lands on one, and the head
/// does not fade on one that is being held. The grab module's items fill it in, so the rig, which
/// the grab module builds on, never names them.
class HoldableItem {
public:
    virtual bool IsBeingHeld() const = 0;

protected:
    HoldableItem() = default;
    ~HoldableItem() = default;
};

}  // namespace Tovek
