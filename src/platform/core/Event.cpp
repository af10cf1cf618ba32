/*
 * Stores the entries behind an event and decides when each one may be freed. An entry whose owner
 * is gone is found only when it is next about to be called. While an invocation runs, removal just
 * marks the entry dead, and the outermost EndInvoking erases it.
 */
#include "platform/core/Event.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace Platform {

EventBase::~EventBase() {
    // A Subscription may outlive the event; clearing its pointers keeps it from reaching freed
    // memory.
    for (const auto& entry : entries_)
        if (entry->holder) {
            entry->holder->event_ = nullptr;
            entry->holder->entry_ = nullptr;
        }
}

std::size_t EventBase::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
        return entry->live && (!entry->owned || entry->owner);
    }));
}

Subscription EventBase::Keep(std::unique_ptr<EventEntry> entry) {
    EventEntry& kept = *entry;
    entries_.push_back(std::move(entry));
    return Subscription(*this, kept);
}

void EventBase::KeepFor(const Component& owner, std::unique_ptr<EventEntry> entry) {
    entry->owner = Handle<const Component>(owner);
    entry->owned = true;
    entries_.push_back(std::move(entry));
}

bool EventBase::IsCallable(EventEntry& entry) noexcept {
    if (!entry.live) return false;
    if (entry.owned && !entry.owner) {
        Detach(entry);
        return false;
    }
    return true;
}

void EventBase::Detach(EventEntry& entry) noexcept {
    if (entry.holder) {
        entry.holder->event_ = nullptr;
        entry.holder->entry_ = nullptr;
        entry.holder = nullptr;
    }
    if (invoking_ > 0) {
        // The handler may be the one running: it is freed once the invocation is over.
        entry.live = false;
        removedWhileInvoking_ = true;
        return;
    }
    std::erase_if(entries_, [&entry](const auto& e) { return e.get() == &entry; });
}

void EventBase::EndInvoking() noexcept {
    // With two nested invocations the inner end leaves the count at 1 and erases nothing, since
    // the outer loop still indexes `entries_`.
    if (--invoking_ > 0 || !removedWhileInvoking_) return;
    removedWhileInvoking_ = false;
    std::erase_if(entries_, [](const auto& e) { return !e->live; });
}

}  // namespace Platform
