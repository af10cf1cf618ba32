#pragma once
// The final state the headless runner prints: one JSON object, keys in a fixed order, so two
// runs with the same scene, script and seed print the same bytes.
#include <nlohmann/json.hpp>

namespace Platform {
class Engine;
}

namespace Quillfen::App {

nlohmann::ordered_json DumpState(Platform::Engine& engine);

}  // namespace Quillfen::App
