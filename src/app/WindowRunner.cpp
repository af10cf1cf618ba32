#include "app/WindowRunner.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/GameComponents.h"
#include "app/GameScene.h"
#include "app/InputScript.h"
#include "backends/desktop/DesktopWindow.h"
#include "backends/desktop/PointerJoystick.h"
#include "backends/gl/GlRenderer.h"
#include "backends/openal/OpenALAudioDevice.h"
#include "backends/posix/FilePreferenceStorage.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/ImageFile.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/UIInput.h"

namespace Quillfen::App {
namespace {

constexpr float KFixedFrame = 1.0f / 60.0f;  // seconds; the frame of screenshots and measurements

std::optional<InputScriptPlayer> LoadScript(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ScriptResult script = ParseInputScript(text.str());
    if (!script.error.empty()) {
        error = path + ": " + script.error;
        return std::nullopt;
    }
    return InputScriptPlayer(std::move(script.events));
}

// The joystick ring where the finger landed and the knob under it. Held by a script, it shows
// where the keyboard's joystick rests.
int JoystickOverlay(const Platform::Desktop::PointerJoystick& pointer, const Platform::Joystick* joystick,
                    Platform::Gl::OverlayShape (&shapes)[2]) {
    if (joystick && !joystick->isActiveAndEnabled()) return 0;  // hidden by the game: not drawn
    const float radius = pointer.RadiusPixels(joystick);
    Platform::Vec2 origin = pointer.origin(), knob = pointer.knob();
    if (!pointer.IsHeld()) {
        if (!joystick || !joystick->IsPressed()) return 0;
        origin = pointer.RestingPlace(joystick);
        knob = origin + joystick->value() * radius;
    }
    shapes[0] = {origin, radius, {1.0f, 0.93f, 0.8f, 0.45f}, true};
    shapes[1] = {knob, radius * 0.42f, {1.0f, 0.93f, 0.8f, 0.6f}, false};
    return 2;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

WindowOutcome RunWindowed(const WindowOptions& options, std::ostream& out, int& exitCode, std::string& reason) {
    exitCode = 1;
    const RunnerOptions& runner = options.runner;
    const bool fixedFrames = options.screenshot.has_value() || options.benchRender;
    std::optional<InputScriptPlayer> script;
    if (runner.script) {
        std::string error;
        script = LoadScript(*runner.script, error);
        if (!script) {
            Platform::Log::Error(error);
            return WindowOutcome::Ran;
        }
    }

    Platform::Desktop::WindowSettings windowSettings;
    windowSettings.width = options.width;
    windowSettings.height = options.height;
    windowSettings.vsync = !fixedFrames;  // measurements and screenshots run as fast as they can
    windowSettings.resizable = !fixedFrames;
    auto window = Platform::Desktop::DesktopWindow::Open(windowSettings, reason);
    if (!window) return WindowOutcome::NoDisplay;
    Platform::Gl::GlRenderer renderer;
    std::string error;
    if (!renderer.Init(error)) {
        Platform::Log::Error("cannot start the renderer: " + error);
        return WindowOutcome::Ran;
    }

    // Sound through the machine's output; without one the game plays silent after one warning.
    // Made before the engine, so that the engine's sound channels are gone before it.
    const std::unique_ptr<Platform::OpenALAudioDevice> audio = Platform::OpenALAudioDevice::Open();
    std::optional<Platform::ScopedAudioDevice> audioScope;
    if (audio) audioScope.emplace(*audio);

    const std::string assets = runner.assetDir.value_or(DUSKCROW_ASSET_DIR);
    Platform::EngineSettings settings;
    settings.seed = runner.seed;
    settings.assetRoot = assets;
    Platform::Engine engine(settings, std::make_unique<Platform::PreferenceStore>(std::make_unique<Platform::FilePreferenceStorage>(
                                          runner.dataDir.value_or(Platform::DefaultDataDirectory()))));
    Platform::ComponentRegistry registry;
    RegisterGameComponents(registry);
    const std::string scenePath = runner.scene.value_or(assets + "/scenes/world.json");
    const std::optional<Platform::LoadResult> loaded = LoadGameScene(engine, registry, scenePath);
    if (!loaded) return WindowOutcome::Ran;
    if (script) {
        if (auto problem = script->Check(engine.scene())) {
            Platform::Log::Error(*runner.script + ": " + *problem);
            return WindowOutcome::Ran;
        }
    }
    Platform::Log::Info("window: " + window->DriverName());

    Platform::Desktop::PointerJoystick pointer;
    Platform::UIInput ui(engine.scene());  // a press goes to the UI first
    if (script) script->UseUIInput(&ui);  // scripted taps land like the player's
    Platform::Gl::OverlayShape overlay[2];
    std::vector<double> renderSeconds;
    std::vector<int> drawCalls;
    const bool limited = fixedFrames || options.framesGiven;
    if (limited) {
        renderSeconds.reserve(static_cast<std::size_t>(runner.frames));
        drawCalls.reserve(static_cast<std::size_t>(runner.frames));
    }
    std::vector<unsigned char> pixels;
    int frame = 0;
    double last = Platform::Desktop::DesktopWindow::Now();
    while (!limited || frame < runner.frames) {
        Platform::Scene& scene = engine.scene();
        Platform::Joystick* joystick = scene.FindComponent<Platform::Joystick>();
        // A hidden joystick cannot be grabbed; one already held can still be let go.
        if (joystick && !joystick->isActiveAndEnabled() && !joystick->IsPressed()) joystick = nullptr;
        if (!window->PollEvents(pointer, joystick, &ui)) break;
        int width = 0, height = 0;
        window->DrawableSize(width, height);
        if (Platform::Camera* camera = Platform::Camera::FindMain(scene)) camera->SetScreenSize(width, height);
        if (script) {
            if (auto problem = script->ApplyDue(scene, engine.clock().time())) {
                Platform::Log::Error(*runner.script + ": " + *problem);
                break;
            }
        }

        const double now = Platform::Desktop::DesktopWindow::Now();
        engine.Tick(fixedFrames ? KFixedFrame : static_cast<float>(now - last));
        last = now;

        const double renderStart = Platform::Desktop::DesktopWindow::Now();
        const int shapes = JoystickOverlay(pointer, joystick, overlay);
        renderer.Render(engine.scene(), width, height, std::span(overlay, static_cast<std::size_t>(shapes)));
        if (options.benchRender) renderer.WaitUntilDrawn();
        if (limited) {
            renderSeconds.push_back(Platform::Desktop::DesktopWindow::Now() - renderStart);
            drawCalls.push_back(renderer.stats().drawCalls);
        }
        ++frame;
        // The back buffer is only defined until it is presented.
        if (options.screenshot && frame == runner.frames) {
            renderer.ReadPixels(width, height, pixels);
            if (!Platform::ImageFile::SavePng(*options.screenshot, width, height, pixels.data())) {
                Platform::Log::Error("cannot write the screenshot '" + *options.screenshot + "'");
                return WindowOutcome::Ran;
            }
        }
        window->Present();
    }

    engine.prefs().Save();
    const Platform::Gl::RenderStats& stats = renderer.stats();
    out << "ran " << frame << " frames (" << std::fixed << std::setprecision(2) << engine.clock().time()
        << " s of game time) in a window on " << scenePath << ", seed " << runner.seed << "; last frame: "
        << stats.drawCalls << " draw calls, " << stats.sprites << " sprites, " << stats.particles << " particles, "
        << stats.lights << " lights\n";
    if (options.screenshot) out << "screenshot: " << *options.screenshot << "\n";
    if (options.benchRender && !renderSeconds.empty()) {
        const auto [fewest, most] = std::minmax_element(drawCalls.begin(), drawCalls.end());
        int width = 0, height = 0;
        window->DrawableSize(width, height);
        out << "render at " << width << "x" << height << ": median " << std::setprecision(3)
            << Median(renderSeconds) * 1000.0 << " ms per frame over " << renderSeconds.size() << " frames, "
            << *fewest << ".." << *most << " draw calls per frame\n";
    }
    exitCode = 0;
    return WindowOutcome::Ran;
}

}  // namespace Quillfen::App
