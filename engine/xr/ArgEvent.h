#pragma once

#include <functional>

#include "engine/core/StaticEvent.h"

namespace engine {

/// A static event that passes one argument (a device, an action's callback context). It keeps
/// StaticEvent's rules: subscribers present when a raise starts are called in subscription order,
/// and those whose owner has been removed are skipped and dropped.
template <class Arg>
class ArgEvent {
public:
    using Token = StaticEvent::Token;

    ArgEvent() = default;
    // Handlers capture the event's address.
    ArgEvent(const ArgEvent&) = delete;
    ArgEvent& operator=(const ArgEvent&) = delete;

    /// The owner's removal ends the subscription; a null owner never expires.
    Token Subscribe(Object* owner, std::function<void(const Arg&)> handler) {
        return event_.Subscribe(owner, [this, handler = std::move(handler)] { handler(*current_); });
    }
    /// Unknown or spent tokens are ignored.
    void Unsubscribe(Token token) { event_.Unsubscribe(token); }
    void Raise(const Arg& arg) {
        // Saved and restored: a handler may raise the same event again.
        const Arg* outer = current_;
        current_ = &arg;
        event_.Raise();
        current_ = outer;
    }
    /// Live subscriptions.
    int Count() const { return event_.Count(); }
    void ResetForTests() { event_.ResetForTests(); }

private:
    StaticEvent event_;
    const Arg* current_ = nullptr;
};

}  // namespace engine
