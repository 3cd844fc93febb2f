#pragma once

namespace Tovek {

class InputBridge;

/// One back end of the input layer: once a frame it writes the bridge's per-hand fields from its
/// source (edges against the values the fields still hold from the previous frame).
class InputPoller {
public:
    virtual void Poll(InputBridge& bridge) = 0;

protected:
    // Owned by value by the bridge, never deleted through this type.
    ~InputPoller() = default;
};

}  // namespace Tovek
