#pragma once
// The final state the headless runner prints: one JSON object, keys in a fixed order, so two
// runs with the same scene, script and seed print the same bytes. Besides the store, the crow,
// the camera and the mountains: "screens", the names of the screens and popups the player can
// see (active in the hierarchy), and "hud", the light counter, the banner (null when none shows)
// and the count-down label.
#include <nlohmann/json.hpp>

namespace Platform {
class Engine;
}

namespace Quillfen::App {

nlohmann::ordered_json DumpState(Platform::Engine& engine);

}  // namespace Quillfen::App
