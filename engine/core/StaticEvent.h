#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// A static, argument-free multicast event (player moves, input updates).
/// A raise calls the subscribers present when it starts, in subscription order: one removed during
/// the raise still runs in it, one added during it does not. Subscribers whose owner has been
/// removed are skipped and dropped.
class StaticEvent {
public:
    using Token = uint64_t;

    /// The owner's removal ends the subscription; a null owner never expires.
    Token Subscribe(Object* owner, std::function<void()> handler);
    /// Unknown or spent tokens are ignored.
    void Unsubscribe(Token token);
    void Raise();
    /// Live subscriptions.
    int Count() const;
    void ResetForTests();

private:
    struct Entry {
        Token token = 0;
        RefBase owner;
        bool hasOwner = false;
        std::function<void()> handler;
        // Stamp of the removal, compared against a raise's start stamp; 0 while subscribed.
        uint64_t removedStamp = 0;
    };

    void Compact();

    std::vector<Entry> entries_;
    Token nextToken_ = 1;
    uint64_t stamp_ = 0;
    int raiseDepth_ = 0;
};

}  // namespace engine
