/*
 * Ties a Subscription and its EventEntry to each other by address, so a move has to re-point the
 * entry's holder, and detaching is left to the event, which clears both pointers here.
 */
#include "platform/core/Subscription.h"

#include "platform/core/Event.h"

namespace Platform {

Subscription::Subscription(EventBase& event, EventEntry& entry) : event_(&event), entry_(&entry) { entry.holder = this; }

Subscription::Subscription(Subscription&& other) noexcept { Take(other); }

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Detaches the handler held so far, before Take overwrites the pointers to it.
        Unsubscribe();
        Take(other);
    }
    return *this;
}

void Subscription::Take(Subscription& other) {
    event_ = other.event_;
    entry_ = other.entry_;
    other.event_ = nullptr;
    other.entry_ = nullptr;
    if (entry_) entry_->holder = this;
}

void Subscription::Unsubscribe() {
    if (event_) event_->Detach(*entry_);  // clears event_ and entry_
}

}  // namespace Platform
