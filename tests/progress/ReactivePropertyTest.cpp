#include "progress/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quillfen::GameLogic::ReactiveProperty;

TEST(ReactivePropertyTest, EveryAssignmentNotifiesEveryListenerInOrder) {
    ReactiveProperty<int> health;
    EXPECT_EQ(health.value(), 0);
    std::vector<std::string> calls;
    const auto first = [&](const int& v) { calls.push_back("first " + std::to_string(v)); };
    health.Changed.Subscribe(first);
    health.Changed.Subscribe([&](const int& v) { calls.push_back("second " + std::to_string(v)); });
    health.Changed.Subscribe(first);

    health = 5;
    health.SetValue(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 5", "second 5", "first 5", "first 5", "second 5", "first 5"}));
    const int read = health;
    EXPECT_EQ(read, 5);
}

TEST(ReactivePropertyTest, OnlyAssignmentsAfterSubscribingAreHeard) {
    ReactiveProperty<float> stamina(100.0f);
    std::vector<float> heard;
    stamina.Changed.Subscribe([&](const float& v) { heard.push_back(v); });
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(stamina.value(), 100.0f);

    stamina.SetValueWithoutChangeNotification(40.0f);
    EXPECT_EQ(stamina.value(), 40.0f);
    EXPECT_TRUE(heard.empty());

    stamina = 30.0f;
    std::vector<float> late;
    stamina.Changed.Subscribe([&](const float& v) { late.push_back(v); });
    stamina = 20.0f;
    EXPECT_EQ(heard, (std::vector<float>{30.0f, 20.0f}));
    EXPECT_EQ(late, (std::vector<float>{20.0f}));
}

TEST(ReactivePropertyTest, UnsubscribedListenersAreNotCalled) {
    ReactiveProperty<int> value;
    int a = 0, b = 0;
    const auto tokenA = value.Changed.Subscribe([&](const int&) { ++a; });
    value.Changed.Subscribe([&](const int&) { ++b; });
    EXPECT_TRUE(value.Changed.Unsubscribe(tokenA));
    EXPECT_FALSE(value.Changed.Unsubscribe(tokenA));
    EXPECT_FALSE(value.Changed.Unsubscribe(0));
    value = 1;
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(ReactivePropertyTest, ANotificationKeepsTheListenersItStartedWith) {
    ReactiveProperty<int> value;
    std::vector<std::string> calls;
    ReactiveProperty<int>::Token second = 0;
    value.Changed.Subscribe([&](const int& v) {
        calls.push_back("first " + std::to_string(v));
        if (v == 1) {
            value.Changed.Unsubscribe(second);
            value.Changed.Subscribe([&](const int& w) { calls.push_back("added " + std::to_string(w)); });
        }
    });
    second = value.Changed.Subscribe([&](const int& v) { calls.push_back("second " + std::to_string(v)); });

    value = 1;
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    value = 2;
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST(ReactivePropertyTest, ListenersOfOneAssignmentAllSeeItsValue) {
    ReactiveProperty<std::string> text;
    std::vector<std::string> calls;
    text.Changed.Subscribe([&](const std::string& v) {
        calls.push_back("a " + v);
        if (v == "outer") text = "inner";
    });
    text.Changed.Subscribe([&](const std::string& v) { calls.push_back("b " + v); });

    text = "outer";
    EXPECT_EQ(calls, (std::vector<std::string>{"a outer", "a inner", "b inner", "b outer"}));
    EXPECT_EQ(text.value(), "inner");
}

}  // namespace
