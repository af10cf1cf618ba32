#pragma once
// A list of code listeners that a widget notifies (a button's click, a slider's new value).
// Listeners may be added, or all of them removed, while the event is being raised.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::make_unique<Listener>(std::move(listener))); }

    // While raising, the listeners already called or pending this time are dropped afterwards;
    // the rest of this round is skipped.
    void RemoveAllListeners() {
        if (raising_ > 0) {
            dropCount_ = listeners_.size();
            return;
        }
        listeners_.clear();
    }

    std::size_t ListenerCount() const { return listeners_.size() - dropCount_; }

    // Listeners added by a listener wait for the next time. Each listener lives in its own block,
    // so growing the list during a call never moves the one being run.
    void Invoke(Args... args) {
        const std::size_t count = listeners_.size();
        ++raising_;
        for (std::size_t i = 0; i < count && dropCount_ == 0; ++i) (*listeners_[i])(args...);
        if (--raising_ == 0 && dropCount_ > 0) {
            listeners_.erase(listeners_.begin(), listeners_.begin() + static_cast<std::ptrdiff_t>(dropCount_));
            dropCount_ = 0;
        }
    }

private:
    std::vector<std::unique_ptr<Listener>> listeners_;
    int raising_ = 0;
    std::size_t dropCount_ = 0;
};

}  // namespace Platform
