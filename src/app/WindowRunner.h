#pragma once
// Runs the game in a desktop window: the engine on real time (or on the runner's fixed frame
// when it takes a screenshot or measures), drawn by the GL renderer, played with the pointer
// joystick. Desktop builds only.
#include <iosfwd>
#include <optional>
#include <string>

#include "app/RunnerOptions.h"

namespace Quillfen::App {

struct WindowOptions {
    RunnerOptions runner;
    bool framesGiven = false;               // otherwise the window runs until it is closed
    std::optional<std::string> screenshot;  // a PNG of the last frame
    bool benchRender = false;               // prints the render time per frame
    int width = 1280;                       // window points
    int height = 720;
};

enum class WindowOutcome { Ran, NoDisplay };

// The exit code in `exitCode`; NoDisplay (with `reason`) when no window could be opened.
WindowOutcome RunWindowed(const WindowOptions& options, std::ostream& out, int& exitCode, std::string& reason);

}  // namespace Quillfen::App
