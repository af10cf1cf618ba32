#include "ui/SwitchButton.h"

#include <algorithm>
#include <utility>

#include "audio/SoundManager.h"
#include "platform/Clock.h"
#include "platform/Fields.h"
#include "platform/RectTransform.h"

namespace {
constexpr Platform::Vec2 KOnPosition{120, 0};
constexpr Platform::Vec2 KOffPosition{-120, 0};
}  // namespace

// ---- The event ------------------------------------------------------------------------------

SwitchButton::StateChangedEvent::ListenerId SwitchButton::StateChangedEvent::AddListener(Listener listener) {
    const ListenerId id = nextId_++;
    entries_.push_back(Entry{id, std::move(listener)});
    return id;
}

void SwitchButton::StateChangedEvent::RemoveListener(ListenerId id) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    if (raising_ > 0)
        it->listener = nullptr;  // the call in progress may be holding on to its place
    else
        entries_.erase(it);
}

bool SwitchButton::StateChangedEvent::HasListeners() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.listener); });
}

void SwitchButton::StateChangedEvent::Invoke(bool isOn) {
    const std::size_t count = entries_.size();
    ++raising_;
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: the listener may add others, which can move the list.
        if (Listener listener = entries_[i].listener) listener(isOn);
    }
    if (--raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
}

// ---- The switch -----------------------------------------------------------------------------

void SwitchButton::Describe(Platform::Fields& fields) {
    fields.Reference("switchHandle", switchHandle);
    fields.Field("handleMoveDuration", handleMoveDuration);
}

void SwitchButton::Awake() {
    // Fixed by the switch's artwork, not by the scene.
    onPosition = KOnPosition;
    offPosition = KOffPosition;
}

void SwitchButton::OnButtonClick(Platform::Button& /*button*/) { OnSwitchButtonClicked(); }

void SwitchButton::SetState(bool turnOn) {
    isOn = turnOn;
    SetHandlePosition(turnOn ? onPosition : offPosition);
}

void SwitchButton::OnSwitchButtonClicked() {
    isOn = !isOn;
    const Platform::Vec2 target = isOn ? onPosition : offPosition;
    // A slide still under way is dropped where it is; the new one starts from there.
    StopAllRoutines();
    StartRoutine(SlideHandle(target));
    // Saved before the click's feedback: turning vibration on already vibrates for this click.
    if (OnSwitchStateChanged.HasListeners()) OnSwitchStateChanged.Invoke(isOn);
    if (Quillfen::GameLogic::SoundManager* sound = Quillfen::GameLogic::SoundManager::Instance) sound->PlayUIClick();
}

Platform::Routine SwitchButton::SlideHandle(Platform::Vec2 target) {
    const Platform::Vec2 start = switchHandle ? switchHandle->anchoredPosition : target;
    for (float elapsed = 0; elapsed < handleMoveDuration;) {
        SetHandlePosition(start + (target - start) * Platform::Clamp01(elapsed / handleMoveDuration));
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    SetHandlePosition(target);
}

void SwitchButton::SetHandlePosition(Platform::Vec2 position) {
    if (switchHandle) switchHandle->anchoredPosition = position;
}
