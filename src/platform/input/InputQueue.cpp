#include "platform/input/InputQueue.h"

#include "platform/base/Log.h"

namespace Platform {
namespace {

// Losing one of these would leave a finger held or the game running in the background.
bool MustKeep(InputEvent::Kind kind) {
    return kind != InputEvent::Kind::PointerMove && kind != InputEvent::Kind::Keys && kind != InputEvent::Kind::Stick;
}

}  // namespace

void InputQueue::Push(const InputEvent& event) {
    if (count_ < KCapacity) {
        events_[count_++] = event;
        return;
    }
    if (!warned_) {
        Log::Warning("input: more than " + std::to_string(KCapacity) + " events in one frame; the excess moves are dropped");
        warned_ = true;
    }
    if (!MustKeep(event.kind)) return;
    // Make room by dropping the latest move: the finger's next move or its release follows.
    for (std::size_t i = count_; i-- > 0;)
        if (!MustKeep(events_[i].kind)) {
            for (std::size_t j = i; j + 1 < count_; ++j) events_[j] = events_[j + 1];
            events_[count_ - 1] = event;
            return;
        }
}

}  // namespace Platform
