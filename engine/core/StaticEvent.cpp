/*
 * Keeps a list of handlers and calls them in subscription order. One counter, stamp_, numbers both
 * raises and removals, so Raise can tell whether an entry was removed before or after it began.
 * Entries are erased only when raiseDepth_ is 0, because nested raises walk the same list by
 * index.
 */
#include "engine/core/StaticEvent.h"

#include <algorithm>

namespace engine {

StaticEvent::Token StaticEvent::Subscribe(Object* owner, std::function<void()> handler) {
    Entry& entry = entries_.emplace_back();
    entry.token = nextToken_++;
    entry.owner.Set(owner);
    entry.hasOwner = owner != nullptr;
    entry.handler = std::move(handler);
    return entry.token;
}

void StaticEvent::Unsubscribe(Token token) {
    for (Entry& entry : entries_) {
        if (entry.token == token && entry.removedStamp == 0) {
            // If a raise starts at stamp 5, a handler removed during it gets stamp 6 and still
            // runs there, but a nested raise starting at 7 skips it.
            entry.removedStamp = ++stamp_;
            break;
        }
    }
    if (raiseDepth_ == 0) {
        Compact();
    }
}

void StaticEvent::Raise() {
    const uint64_t startStamp = ++stamp_;
    // Handlers subscribed during the raise land beyond this count and wait for the next one.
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
        // Copy: the handler may unsubscribe itself and a later compaction must not pull it away.
        std::function<void()> handler = entries_[i].handler;
        handler();
    }
    --raiseDepth_;
    if (raiseDepth_ == 0) {
        Compact();
    }
}

int StaticEvent::Count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.removedStamp == 0 && (!e.hasOwner || e.owner.IsLive());
    }));
}

void StaticEvent::ResetForTests() {
    // nextToken_ is kept, so a token from before the reset can't match a later subscription.
    entries_.clear();
    raiseDepth_ = 0;
}

void StaticEvent::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removedStamp != 0 || (e.hasOwner && !e.owner.IsLive()); });
}

}  // namespace engine
