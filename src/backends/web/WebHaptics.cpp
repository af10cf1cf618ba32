#include "backends/web/WebHaptics.h"

#include "backends/web/Browser.h"

namespace Platform::Web {

WebHaptics::WebHaptics() : available_(duskcrow_browser_can_vibrate() != 0) {}

// Milliseconds: a tick, a knock, a double pulse for a success, a long buzz for a warning.
void WebHaptics::Play(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact: duskcrow_browser_vibrate(10, 0, 0); break;
        case HapticPreset::MediumImpact: duskcrow_browser_vibrate(25, 0, 0); break;
        case HapticPreset::Success: duskcrow_browser_vibrate(20, 60, 30); break;
        case HapticPreset::Warning: duskcrow_browser_vibrate(60, 40, 60); break;
    }
}

}  // namespace Platform::Web
