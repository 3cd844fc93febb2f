#pragma once

namespace Tovek {

/// What the rig asks of an item the hands pick up: teleport never lands on one, and the head does not
/// fade on one a hand is holding. The grab module's items fill it in, so the rig, which the grab
/// module builds on, never names them.
class HandHeldItem {
public:
    virtual bool IsHeldByHand() const = 0;

protected:
    HandHeldItem() = default;
    ~HandHeldItem() = default;
};

}  // namespace Tovek
