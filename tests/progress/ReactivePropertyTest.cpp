/*
 * Checks when a value holder tells its listeners about an assignment, in what order, and with
 * which value. Listeners append to local lists, so the tests can compare the exact sequence of
 * calls. The later tests change the listeners or the value from inside a notification, where the
 * order of calls matters most.
 */
#include "progress/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::Subscription;
using Quillfen::GameLogic::ReactiveProperty;

TEST(ReactivePropertyTest, EveryAssignmentNotifiesEveryListenerInOrder) {
    ReactiveProperty<int> health;
    EXPECT_EQ(health.value(), 0);
    std::vector<std::string> calls;
    const auto first = [&](const int& v) { calls.push_back("first " + std::to_string(v)); };
    const Subscription a = health.Changed.Subscribe(first);
    const Subscription b = health.Changed.Subscribe([&](const int& v) { calls.push_back("second " + std::to_string(v)); });
    // The same callable subscribed again is a listener of its own, so first is called twice for
    // one assignment, before and after second.
    const Subscription c = health.Changed.Subscribe(first);

    health = 5;
    // Assigning an equal value still notifies; there is no comparison with the old one.
    health.SetValue(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 5", "second 5", "first 5", "first 5", "second 5", "first 5"}));
    const int read = health;
    EXPECT_EQ(read, 5);
}

TEST(ReactivePropertyTest, OnlyAssignmentsAfterSubscribingAreHeard) {
    ReactiveProperty<float> stamina(100.0f);
    std::vector<float> heard;
    const Subscription hearing = stamina.Changed.Subscribe([&](const float& v) { heard.push_back(v); });
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(stamina.value(), 100.0f);

    // The new value is readable at once, but this listener never hears of 40.
    stamina.SetValueWithoutChangeNotification(40.0f);
    EXPECT_EQ(stamina.value(), 40.0f);
    EXPECT_TRUE(heard.empty());

    stamina = 30.0f;
    std::vector<float> late;
    const Subscription lateHearing = stamina.Changed.Subscribe([&](const float& v) { late.push_back(v); });
    stamina = 20.0f;
    EXPECT_EQ(heard, (std::vector<float>{30.0f, 20.0f}));
    EXPECT_EQ(late, (std::vector<float>{20.0f}));
}

TEST(ReactivePropertyTest, UnsubscribedListenersAreNotCalled) {
    ReactiveProperty<int> value;
    int a = 0, b = 0;
    Subscription first = value.Changed.Subscribe([&](const int&) { ++a; });
    const Subscription second = value.Changed.Subscribe([&](const int&) { ++b; });
    first.Unsubscribe();
    first.Unsubscribe();  // harmless twice
    EXPECT_EQ(value.Changed.Count(), 1u);
    value = 1;
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

// A listener that leaves during a notification is not called any more, even later in that one:
// what it captured may be gone by then.
TEST(ReactivePropertyTest, ANotificationSkipsListenersThatLeftAndWaitsWithNewOnes) {
    ReactiveProperty<int> value;
    std::vector<std::string> calls;
    // Declared ahead of the first listener because its lambda refers to both; second is only
    // assigned after that listener exists.
    Subscription second, added;
    const Subscription first = value.Changed.Subscribe([&](const int& v) {
        calls.push_back("first " + std::to_string(v));
        // Done for the value 1 only, so the assignment of 2 shows the listeners that remain
        // without changing them again.
        if (v == 1) {
            second.Unsubscribe();
            added = value.Changed.Subscribe([&](const int& w) { calls.push_back("added " + std::to_string(w)); });
        }
    });
    second = value.Changed.Subscribe([&](const int& v) { calls.push_back("second " + std::to_string(v)); });

    value = 1;
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    value = 2;
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST(ReactivePropertyTest, ListenersOfOneAssignmentAllSeeItsValue) {
    ReactiveProperty<std::string> text;
    std::vector<std::string> calls;
    const Subscription a = text.Changed.Subscribe([&](const std::string& v) {
        calls.push_back("a " + v);
        // The nested assignment runs a full notification before the outer one goes on to b. The
        // condition stops a from assigning again when it hears inner. Each notification carries
        // its own value, so b hears inner first and outer last, although value() is already inner
        // by then.
        if (v == "outer") text = "inner";
    });
    const Subscription b = text.Changed.Subscribe([&](const std::string& v) { calls.push_back("b " + v); });

    text = "outer";
    EXPECT_EQ(calls, (std::vector<std::string>{"a outer", "a inner", "b inner", "b outer"}));
    EXPECT_EQ(text.value(), "inner");
}

}  // namespace
