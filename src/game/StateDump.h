#pragma once
// The final state the headless runner prints: one JSON object, keys in a fixed order, so two
// runs with the same scene, script and seed print the same bytes. Besides the store, the crow,
// the camera and the mountains: "screens", the names of the screens and popups the player can
// see (active in the hierarchy), and "hud", the light counter, the banner (null when none shows)
// and the count-down label. Then what is in the sky — "monsters" and "storyMarkers" with their
// names and places (and the story and whether it has shown), "lightPoints" as places — and what
// the run played: "sounds" (clip and game time of each play and one-shot) and "haptics" (effect
// and time) as the front end's recording devices kept them, and "music", the clip on the music
// channel or null. The crow also carries its "lightRadius".
#include <nlohmann/json.hpp>

namespace Platform {
class Engine;
}

namespace Quillfen::GameLogic {

// What was heard and felt, in the dump's form; empty where nothing recorded it.
struct PlayedFeedback {
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();   // {"clip", "t"}
    nlohmann::ordered_json haptics = nlohmann::ordered_json::array();  // {"effect", "t"}
};

nlohmann::ordered_json DumpState(Platform::Engine& engine, const PlayedFeedback& played = {});

}  // namespace Quillfen::GameLogic
