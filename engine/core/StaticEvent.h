#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// A static multicast event: player moves, input updates, device changes, scene loads.
/// A raise calls the subscribers present when it starts, in subscription order: one removed during
/// the raise still runs in it, one added during it does not. Subscribers whose owner has been
/// removed are skipped and dropped.
template <class... Args>
class MulticastEvent {
public:
    using Token = uint64_t;
    using Handler = std::function<void(Args...)>;

    MulticastEvent() = default;
    // Handlers often capture the event's address.
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    /// The owner's removal ends the subscription; a null owner never expires.
    Token Subscribe(Object* owner, Handler handler) {
        Entry& entry = entries_.emplace_back();
        entry.token = nextToken_++;
        entry.owner.Set(owner);
        entry.hasOwner = owner != nullptr;
        entry.handler = std::move(handler);
        return entry.token;
    }

    /// Unknown or spent tokens are ignored.
    void Unsubscribe(Token token) {
        for (Entry& entry : entries_) {
            if (entry.token == token && entry.removedStamp == 0) {
                entry.removedStamp = ++stamp_;
                break;
            }
        }
        if (raiseDepth_ == 0) {
            Compact();
        }
    }

    void Raise(Args... args) {
        const uint64_t startStamp = ++stamp_;
        const size_t count = entries_.size();
        ++raiseDepth_;
        for (size_t i = 0; i < count; ++i) {
            // Index, not reference: a handler may subscribe and grow the list.
            Entry& entry = entries_[i];
            if (entry.removedStamp != 0 && entry.removedStamp < startStamp) {
                continue;
            }
            if (entry.hasOwner && !entry.owner.IsLive()) {
                if (entry.removedStamp == 0) {
                    entry.removedStamp = ++stamp_;
                }
                continue;
            }
            // A copy: the handler may unsubscribe itself, and growing the list moves the original.
            Handler handler = entry.handler;
            handler(args...);
        }
        --raiseDepth_;
        if (raiseDepth_ == 0) {
            Compact();
        }
    }

    /// Live subscriptions.
    int Count() const {
        return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
            return e.removedStamp == 0 && (!e.hasOwner || e.owner.IsLive());
        }));
    }

    void ResetForTests() {
        entries_.clear();
        raiseDepth_ = 0;
    }

private:
    struct Entry {
        Token token = 0;
        RefBase owner;
        bool hasOwner = false;
        Handler handler;
        // Stamp of the removal, compared against a raise's start stamp; 0 while subscribed.
        uint64_t removedStamp = 0;
    };

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) {
            return e.removedStamp != 0 || (e.hasOwner && !e.owner.IsLive());
        });
    }

    std::vector<Entry> entries_;
    Token nextToken_ = 1;
    uint64_t stamp_ = 0;
    int raiseDepth_ = 0;
};

/// The argument-free form.
using StaticEvent = MulticastEvent<>;

/// The one-argument form (a device, an action's callback context), passed by reference.
template <class Arg>
using ArgEvent = MulticastEvent<const Arg&>;

}  // namespace engine
