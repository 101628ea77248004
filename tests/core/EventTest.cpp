/*
 * Pins down how an event treats subscriptions that change while it is being raised, and how long a
 * subscription lasts.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

TEST(Event, SubscribersRunInOrderAndChangesDuringARaiseWaitForTheNext) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    engine::Connection late;
    engine::Connection second;
    auto first = event.Subscribe([&](int v) {
        calls.push_back("first:" + std::to_string(v));
        if (!late.Connected()) late = event.Subscribe([&](int w) { calls.push_back("late:" + std::to_string(w)); });
        second.Disconnect();
    });
    second = event.Subscribe([&](int v) { calls.push_back("second:" + std::to_string(v)); });

    event.Raise(1);
    // The first handler has already added late and disconnected second, yet this raise still runs
    // the list it began with. The second raise shows both changes.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "second:1"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:2", "late:2"}));
}

TEST(Event, DestroyingTheConnectionUnsubscribesAndReleaseKeepsIt) {
    engine::Event<> event;
    int a = 0, b = 0;
    {
        auto scoped = event.Subscribe([&] { ++a; });
        // Without Release the temporary connection would unsubscribe at the end of this statement.
        // The scoped one counts 1 raise, this one 2.
        event.Subscribe([&] { ++b; }).Release();
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}
