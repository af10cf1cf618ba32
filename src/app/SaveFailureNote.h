#pragma once
// The line that tells the player their progress is not reaching the disk: a strip across the top
// of the screen, over everything, that taps pass through. Shown once and kept for the run.
#include <string_view>

namespace Platform {
class Scene;
}

namespace Quillfen::App {

inline constexpr std::string_view KSaveFailureKey = "app.save_failed";  // of the language tables

void ShowSaveFailureNote(Platform::Scene& scene);

}  // namespace Quillfen::App
