#pragma once
// A value that tells its listeners about every assignment, the same value again included, so game
// state can drive the HUD without knowing it.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Quillfen::GameLogic {

template <typename T>
class ReactiveProperty {
public:
    using Listener = std::function<void(const T&)>;
    using Token = std::uint64_t;  // names one subscription; 0 is never handed out

    class Event {
    public:
        Event() = default;
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;

        // A listener subscribed twice is called twice, once per token.
        Token Subscribe(Listener listener) {
            auto next = listeners_ ? std::make_shared<List>(*listeners_) : std::make_shared<List>();
            next->push_back({++lastToken_, std::move(listener)});
            listeners_ = std::move(next);
            return lastToken_;
        }

        // False when the token was never handed out or is already unsubscribed.
        bool Unsubscribe(Token token) {
            if (!listeners_) return false;
            for (std::size_t i = 0; i < listeners_->size(); ++i) {
                if ((*listeners_)[i].token != token) continue;
                auto next = std::make_shared<List>(*listeners_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                listeners_ = next->empty() ? nullptr : std::move(next);
                return true;
            }
            return false;
        }

        std::size_t Count() const { return listeners_ ? listeners_->size() : 0; }

    private:
        friend class ReactiveProperty;
        struct Entry {
            Token token;
            Listener listener;
        };
        using List = std::vector<Entry>;

        void Notify(const T& value) const {
            // Listeners may subscribe or unsubscribe while we notify: the list is replaced, never
            // changed, so holding it keeps the one we started with. Copying the pointer allocates nothing.
            const std::shared_ptr<const List> listeners = listeners_;
            if (!listeners) return;
            for (const Entry& entry : *listeners) entry.listener(value);
        }

        std::shared_ptr<const List> listeners_;
        Token lastToken_ = 0;
    };

    ReactiveProperty() : m_Value() {}
    explicit ReactiveProperty(T value) : m_Value(std::move(value)) {}

    // Listeners hold on to their property through their captures; a copy would not be the same one.
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& value() const { return m_Value; }
    operator const T&() const { return m_Value; }

    // Every listener gets the value of this assignment, even if one of them assigns again meanwhile.
    void SetValue(T value) {
        m_Value = value;
        Changed.Notify(value);
    }

    ReactiveProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    void SetValueWithoutChangeNotification(T value) { m_Value = std::move(value); }

    Event Changed;

private:
    T m_Value;
};

}  // namespace Quillfen::GameLogic
