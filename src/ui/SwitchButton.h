#pragma once
// A two-state switch whose handle slides between two fixed places. The scene binds its click:
// the switch's Button lists this object among its listeners. Changes made by a click are
// reported through OnSwitchStateChanged; SetState changes the state quietly.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/ButtonListener.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class RectTransform;
}

class SwitchButton : public Platform::Component, public Platform::ButtonListener {
public:
    // Listeners come and go one at a time, also while the event is being raised.
    class StateChangedEvent {
    public:
        using Listener = std::function<void(bool)>;
        using ListenerId = int;

        ListenerId AddListener(Listener listener);
        // Harmless for an id that is gone.
        void RemoveListener(ListenerId id);
        bool HasListeners() const;
        // Listeners added meanwhile wait for the next time; removed ones are not called.
        void Invoke(bool isOn);

    private:
        struct Entry {
            ListenerId id;
            Listener listener;  // empty once removed during a call
        };
        std::vector<Entry> entries_;
        ListenerId nextId_ = 1;
        int raising_ = 0;
    };

    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void OnButtonClick(Platform::Button& button) override;

    // No slide, no event, no sound.
    void SetState(bool turnOn);
    // The switch's click: flips, slides the handle over handleMoveDuration, reports, clicks.
    void OnSwitchButtonClicked();

    bool IsOn() const { return isOn; }

    StateChangedEvent OnSwitchStateChanged;

private:
    Platform::Routine SlideHandle(Platform::Vec2 target);
    void SetHandlePosition(Platform::Vec2 position);

    Platform::RectTransform* switchHandle = nullptr;
    float handleMoveDuration = 0.2f;  // seconds
    bool isOn = false;
    Platform::Vec2 onPosition{};   // the handle's anchored position when on; set on creation
    Platform::Vec2 offPosition{};
};
