/*
 * Opens the window, builds the renderer, sound and clipboard on top of it, starts a game session
 * and loops until the frame count is reached or the window or session ends the run. Each pass
 * polls input, passes the drawable size to the engine, advances the session, renders and presents.
 * Bounded runs also collect timings and draw calls for the summary. Local variables are destroyed
 * in reverse order, so the order of the declarations is also the order of teardown.
 */
#include "app/WindowRunner.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <vector>

#include "app/AutopilotDriver.h"
#include "app/GameSession.h"
#include "backends/desktop/DesktopWindow.h"
#include "backends/desktop/SdlClipboard.h"
#include "backends/gl/MakeGlRenderer.h"
#include "backends/openal/OpenALAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/input/Clipboard.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ImageFile.h"

namespace Quillfen::App {
namespace {

// Takes a copy, so sorting leaves the caller's frame order alone. An even count gives the upper of
// the two middle values: four values 1, 2, 3, 4 give index 2, which is 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

WindowOutcome RunWindowed(const WindowOptions& options, std::ostream& out, int& exitCode, std::string& reason) {
    // Failure is the default, so every early return below reports it without setting anything;
    // only the last step can change it to 0.
    exitCode = 1;
    const RunnerOptions& runner = options.runner;
    const bool fixedFrames = options.screenshot.has_value() || options.benchRender;

    Platform::Desktop::WindowSettings windowSettings;
    windowSettings.width = options.width;
    windowSettings.height = options.height;
    windowSettings.vsync = !fixedFrames;  // measurements and screenshots run as fast as they can
    windowSettings.resizable = !fixedFrames;
    auto window = Platform::Desktop::DesktopWindow::Open(windowSettings, reason);
    if (!window) return WindowOutcome::NoDisplay;
    std::string error;
    const std::unique_ptr<Platform::Renderer> renderer = Platform::Gl::MakeGlRenderer(error);
    if (!renderer) {
        // Returns Ran, not NoDisplay: a window did open, so the caller must exit with the code
        // instead of falling back to a headless run.
        Platform::Log::Error("cannot start the renderer: " + error);
        return WindowOutcome::Ran;
    }

    // Sound through the machine's output; without one the game plays silent after one warning.
    // Made before the session, so that the engine's sound channels are gone before it.
    const std::unique_ptr<Platform::OpenALAudioDevice> audio = Platform::OpenALAudioDevice::Open();
    std::optional<Platform::ScopedAudioDevice> audioScope;
    if (audio) audioScope.emplace(*audio);
    Platform::Desktop::SdlClipboard clipboard;  // the save code's copy and paste
    const Platform::ScopedClipboardDevice clipboardScope(clipboard);

    // Declared after the devices and their scopes, so the session is torn down while these still
    // exist.
    const std::unique_ptr<GameSession> session = GameSession::Start(runner, FileStorage(runner));
    if (!session) return WindowOutcome::Ran;
    session->PrepareTextures(*renderer);
    Platform::Engine& engine = session->engine();
    Platform::Log::Info("window: " + window->DriverName() + ", " + Platform::Gl::GlDriverInfo());
    if (runner.autopilot) session->StartAutopilot(AutopilotStyle(runner));

    std::vector<double> renderSeconds;
    std::vector<int> drawCalls;
    // Fixed frames imply a limit, but a frame count alone does not imply fixed frames: such a run
    // stops after the count yet still follows the clock.
    const bool limited = fixedFrames || options.framesGiven;
    if (limited) {
        // Room for the whole run up front, so the vectors need not grow between measured frames.
        renderSeconds.reserve(static_cast<std::size_t>(runner.frames));
        drawCalls.reserve(static_cast<std::size_t>(runner.frames));
    }
    std::vector<unsigned char> pixels;
    int frame = 0;
    double last = Platform::Desktop::DesktopWindow::Now();
    while (!limited || frame < runner.frames) {
        if (!window->PollEvents(engine.input())) break;
        int width = 0, height = 0;
        window->DrawableSize(width, height);
        engine.SetScreenSize(width, height, {}, window->PixelsPerPoint());

        // Screenshots and measurements take one fixed frame per frame shown, whatever the clock says.
        const double now = Platform::Desktop::DesktopWindow::Now();
        // A false return leaves before this frame is drawn or counted, but the save and the
        // summary below still run.
        if (!session->DisplayFrame(fixedFrames ? GameSession::KFixedFrame : static_cast<float>(now - last))) break;
        last = now;

        const double renderStart = Platform::Desktop::DesktopWindow::Now();
        renderer->Render(engine.scene(), width, height, session->OverlayShapes(height));
        // GL may queue work and return early; without this wait the time would cover little more
        // than handing over the commands.
        if (options.benchRender) renderer->WaitUntilDrawn();
        if (limited) {
            renderSeconds.push_back(Platform::Desktop::DesktopWindow::Now() - renderStart);
            drawCalls.push_back(renderer->stats().drawCalls);
        }
        ++frame;
        // The back buffer is only defined until it is presented.
        if (options.screenshot && frame == runner.frames) {
            // The counter has already been raised, so with 3 frames this happens in the third
            // pass.
            renderer->ReadPixels(width, height, pixels);
            if (!Platform::ImageFile::SavePng(*options.screenshot, width, height, pixels.data())) {
                Platform::Log::Error("cannot write the screenshot '" + *options.screenshot + "'");
                return WindowOutcome::Ran;
            }
        }
        window->Present();
    }

    const bool saved = session->SaveAtExit();
    const Platform::RenderStats& stats = renderer->stats();
    out << session->RanText(frame) << " in a window on " << session->scenePath() << ", seed " << runner.seed
        << "; last frame: " << stats.drawCalls << " draw calls, " << stats.sprites << " sprites, " << stats.particles
        << " particles, " << stats.lights << " lights\n";
    if (options.screenshot) out << "screenshot: " << *options.screenshot << "\n";
    if (options.benchRender && !renderSeconds.empty()) {
        const auto [fewest, most] = std::minmax_element(drawCalls.begin(), drawCalls.end());
        int width = 0, height = 0;
        window->DrawableSize(width, height);
        out << "render at " << width << "x" << height << ": median " << std::fixed << std::setprecision(3)
            << Median(renderSeconds) * 1000.0 << " ms per frame over " << renderSeconds.size() << " frames, "
            << *fewest << ".." << *most << " draw calls per frame\n";
    }
    // A failed save turns an otherwise complete run into exit code 1.
    exitCode = saved ? 0 : 1;
    return WindowOutcome::Ran;
}

}  // namespace Quillfen::App
