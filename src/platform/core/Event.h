#pragma once
// The one way the engine and the game signal: an event and the handlers subscribed to it, called
// in the order they subscribed.
//
//   Subscription s = slider.onValueChanged.Subscribe([](float v) { ... });  // until `s` goes
//   button.onClick.Subscribe(*this, [this] { Open(); });                     // while *this lives
//
// Handlers may subscribe, unsubscribe (themselves or others) or invoke again while the event is
// being invoked: new ones wait for the next invocation, removed ones are not called any more.
// Invoking allocates nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Subscription.h"

namespace Platform {

struct EventEntry {
    virtual ~EventEntry() = default;
    Subscription* holder = nullptr;  // keeps it, when it is not kept by an owner
    Handle<const Component> owner;   // kept while this lives, when set
    bool owned = false;
    bool live = true;
};

class EventBase {
public:
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    // Live subscriptions (an owner's ends when the owner is destroyed).
    std::size_t Count() const;

protected:
    EventBase() = default;
    ~EventBase();

    Subscription Keep(std::unique_ptr<EventEntry> entry);
    void KeepFor(const Component& owner, std::unique_ptr<EventEntry> entry);
    // False for a removed entry, or one whose owner is gone (which is then removed).
    bool IsCallable(EventEntry& entry) noexcept;

    // Bracket one invocation; entries removed meanwhile are freed when the outermost one ends.
    // Not an RAII guard: in the wasm build a destructor pending across the handler call sends
    // every call through the exception glue. A handler that throws leaves the event counting as
    // invoking, so its removed entries are only skipped, never freed, until the event goes.
    void BeginInvoking() noexcept { ++invoking_; }
    void EndInvoking() noexcept;

    // Each entry lives in its own block: a handler subscribing more never moves the one running.
    std::vector<std::unique_ptr<EventEntry>> entries_;

private:
    friend class Subscription;
    void Detach(EventEntry& entry) noexcept;

    int invoking_ = 0;
    bool removedWhileInvoking_ = false;
};

template <class... Args>
class Event : public EventBase {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;

    [[nodiscard]] Subscription Subscribe(Handler handler) { return Keep(std::make_unique<Entry>(std::move(handler))); }
    void Subscribe(const Component& owner, Handler handler) { KeepFor(owner, std::make_unique<Entry>(std::move(handler))); }

    void Invoke(Args... args) {
        const std::size_t count = entries_.size();
        BeginInvoking();
        for (std::size_t i = 0; i < count; ++i) {
            EventEntry& entry = *entries_[i];
            if (IsCallable(entry)) static_cast<Entry&>(entry).handler(args...);
        }
        EndInvoking();
    }

private:
    struct Entry final : EventEntry {
        explicit Entry(Handler h) : handler(std::move(h)) {}
        Handler handler;
    };
};

}  // namespace Platform
