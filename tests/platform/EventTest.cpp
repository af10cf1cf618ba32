#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace Platform {
namespace {

class Probe : public Component {};

TEST(EventTest, ASubscriptionDetachesWhenDestroyedAndOutlivesItsEventSafely) {
    Event<int> event;
    std::vector<std::string> calls;
    Subscription kept = event.Subscribe([&](int v) { calls.push_back("kept " + std::to_string(v)); });
    {
        const Subscription scoped = event.Subscribe([&](int v) { calls.push_back("scoped " + std::to_string(v)); });
        event.Invoke(1);
    }
    Subscription moved = std::move(kept);  // the handler goes with the move
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept 1", "scoped 1", "kept 2"}));
    EXPECT_FALSE(kept.IsSubscribed());
    EXPECT_EQ(event.Count(), 1u);

    auto shortLived = std::make_unique<Event<>>();
    Subscription orphan = shortLived->Subscribe([] {});
    shortLived.reset();
    EXPECT_FALSE(orphan.IsSubscribed()) << "its event is gone";
    orphan.Unsubscribe();  // and nothing is touched
}

// Handlers leaving, arriving and invoking again inside an invocation.
TEST(EventTest, HandlersMayUnsubscribeThemselvesOrOthersAndSubscribeDuringAnInvocation) {
    Event<> event;
    std::vector<std::string> calls;
    Subscription first, second, third, late;
    bool nested = false;
    first = event.Subscribe([&] {
        calls.push_back("first");
        first.Unsubscribe();   // itself, while it runs
        third.Unsubscribe();   // one whose turn has not come
        late = event.Subscribe([&] { calls.push_back("late"); });
    });
    second = event.Subscribe([&] {
        calls.push_back("second");
        if (!nested) {
            nested = true;
            event.Invoke();
        }
    });
    third = event.Subscribe([&] { calls.push_back("third"); });

    event.Invoke();
    // The late one waits for the next invocation, and the nested one is already that.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second", "late"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "late"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, AnOwnersSubscriptionEndsWhenTheOwnerIsDestroyed) {
    Engine engine;
    Scene& scene = engine.scene();
    auto& stays = scene.CreateObject("Stays").AddComponent<Probe>();
    auto& goes = scene.CreateObject("Goes").AddComponent<Probe>();
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe(stays, [&](int v) { calls.push_back("stays " + std::to_string(v)); });
    event.Subscribe(goes, [&](int v) {
        calls.push_back("goes " + std::to_string(v));
        scene.Destroy(goes.gameObject());  // its own handler destroys it: this call still ends normally
    });
    event.Invoke(1);
    event.Invoke(2);  // the object is not freed yet, but it is destroyed
    EXPECT_EQ(calls, (std::vector<std::string>{"stays 1", "goes 1", "stays 2"}));
    EXPECT_EQ(event.Count(), 1u);
    engine.Tick(1.0f / 60);
    event.Invoke(3);
    EXPECT_EQ(calls.back(), "stays 3");
}

}  // namespace
}  // namespace Platform
