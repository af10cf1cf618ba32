#pragma once
// A value that tells its listeners about every assignment, the same value again included, so game
// state can drive the HUD without knowing it.
#include <utility>

#include "platform/core/Event.h"

namespace Quillfen::GameLogic {

template <typename T>
class ReactiveProperty {
public:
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
        Changed.Invoke(value);
    }

    ReactiveProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    void SetValueWithoutChangeNotification(T value) { m_Value = std::move(value); }

    Platform::Event<const T&> Changed;

private:
    T m_Value;
};

}  // namespace Quillfen::GameLogic
