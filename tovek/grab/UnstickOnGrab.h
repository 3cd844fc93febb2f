#pragma once

namespace Tovek {

/// Marks a component whose object is freed from the fixed joint that stuck it when a hand grabs the
/// item (a projectile stuck in what it hit). Declared here so that the grab module finds the modules
/// above it by this marker, never by their types.
class UnstickOnGrab {
protected:
    UnstickOnGrab() = default;
    ~UnstickOnGrab() = default;
};

}  // namespace Tovek
