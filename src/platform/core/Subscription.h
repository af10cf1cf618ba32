#pragma once
// Keeps one handler subscribed to an Event: destroying the subscription, or Unsubscribe, detaches
// it, also from inside the event's own call. An event that goes first leaves it holding nothing.
namespace Platform {

class EventBase;
struct EventEntry;

class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Unsubscribe(); }

    // Harmless when already detached.
    void Unsubscribe();
    bool IsSubscribed() const { return event_ != nullptr; }

private:
    friend class EventBase;
    Subscription(EventBase& event, EventEntry& entry);
    void Take(Subscription& other);

    EventBase* event_ = nullptr;
    EventEntry* entry_ = nullptr;
};

}  // namespace Platform
