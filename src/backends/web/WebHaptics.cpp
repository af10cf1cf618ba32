#include "backends/web/WebHaptics.h"

#include <emscripten.h>

namespace Platform::Web {
namespace {

// clang-format off
EM_JS(int, CanVibrate, (), {
    return typeof navigator.vibrate === 'function' ? 1 : 0;
});

EM_JS(void, Vibrate, (int first, int pause, int second), {
    if (!navigator.vibrate) return;
    try {
        navigator.vibrate(second > 0 ? [first, pause, second] : first);
    } catch (e) {
    }
});
// clang-format on

}  // namespace

WebHaptics::WebHaptics() : available_(CanVibrate() != 0) {}

// Milliseconds: a tick, a knock, a double pulse for a success, a long buzz for a warning.
void WebHaptics::Play(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact: Vibrate(10, 0, 0); break;
        case HapticPreset::MediumImpact: Vibrate(25, 0, 0); break;
        case HapticPreset::Success: Vibrate(20, 60, 30); break;
        case HapticPreset::Warning: Vibrate(60, 40, 60); break;
    }
}

}  // namespace Platform::Web
