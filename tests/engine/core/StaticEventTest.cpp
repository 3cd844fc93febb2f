/*
 * Checks which handlers a Raise calls when handlers subscribe, unsubscribe or raise again while it
 * is running. The handlers have no owner and log to locals of the test; a raise works from the
 * subscribers present at its start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StaticEvent.h"

namespace engine {
namespace {

TEST(StaticEventTest, RaiseUsesTheSubscribersPresentWhenItStarts) {
    StaticEvent event;
    std::vector<std::string> calls;
    // Declared ahead of both subscriptions because the first handler captures it by reference; it
    // gets its value before the first raise.
    StaticEvent::Token second = 0;
    event.Subscribe(nullptr, [&] {
        calls.push_back("first");
        // Removed during the raise: still runs in this raise.
        event.Unsubscribe(second);
        // Added during the raise: runs from the next raise.
        event.Subscribe(nullptr, [&] { calls.push_back("late"); });
    });
    second = event.Subscribe(nullptr, [&] { calls.push_back("second"); });

    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // The first handler runs again, so it removes an already removed token, which does nothing,
    // and adds another "late" that has to wait for a further raise.
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(StaticEventTest, HandlerMayUnsubscribeItself) {
    StaticEvent event;
    int calls = 0;
    StaticEvent::Token token = 0;
    token = event.Subscribe(nullptr, [&] {
        ++calls;
        event.Unsubscribe(token);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0);
}

TEST(StaticEventTest, SubscribingTwiceCallsTwice) {
    StaticEvent event;
    int calls = 0;
    event.Subscribe(nullptr, [&] { ++calls; });
    event.Subscribe(nullptr, [&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 2);
    // Drops both subscriptions, so the raise after it leaves the count at 2.
    event.ResetForTests();
    event.Raise();
    EXPECT_EQ(calls, 2);
}

TEST(StaticEventTest, NestedRaiseSkipsWhatWasRemovedBeforeIt) {
    StaticEvent event;
    std::vector<std::string> calls;
    StaticEvent::Token victim = 0;
    // Lets the handler raise once only; without it the handler would call itself through Raise
    // without end.
    bool nested = false;
    event.Subscribe(nullptr, [&] {
        calls.push_back("outer");
        if (!nested) {
            nested = true;
            event.Unsubscribe(victim);
            event.Raise();
        }
    });
    victim = event.Subscribe(nullptr, [&] { calls.push_back("victim"); });
    event.Raise();
    // The nested raise started after the removal; the outer one before it.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "victim"}));
}

}  // namespace
}  // namespace engine
