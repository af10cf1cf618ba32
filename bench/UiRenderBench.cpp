// The UI pass on the real renderer: the check scene assets/scenes/ui_check.json at 1280 x 720.
// Needs a display; run under `xvfb-run -a` (it is skipped without one). Reports the draw calls
// and the allocations per frame once every label and glyph has been seen.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "backends/desktop/DesktopWindow.h"
#include "backends/gl/GlRenderer.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace {

using namespace Platform;

// The bench is built from the source tree: the assets sit beside its folder.
const std::string KAssets = (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();

void BM_UiRender(benchmark::State& state) {
    const bool countingLabel = state.range(0) != 0;
    Desktop::WindowSettings settings;
    settings.vsync = false;
    settings.resizable = false;
    std::string error;
    auto window = Desktop::DesktopWindow::Open(settings, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    Gl::GlRenderer renderer;
    if (!renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    EngineSettings engineSettings;
    engineSettings.assetRoot = KAssets;
    Engine engine(engineSettings);
    ComponentRegistry registry;
    RegisterPlatformComponents(registry);
    const LoadResult loaded = LoadScene(engine.scene(), registry, KAssets + "/scenes/ui_check.json");
    if (!loaded.ok()) {
        state.SkipWithError(loaded.error->ToString().c_str());
        return;
    }
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    Camera::FindMain(engine.scene())->SetScreenSize(width, height);
    Text* label = engine.scene().FindComponent<Text>();

    // A label that counts, as a score does: relaid every frame, in buffers it has already grown to.
    char digits[8];
    auto frame = [&](int n) {
        if (countingLabel) {
            std::snprintf(digits, sizeof digits, "%d", n % 1000);
            label->SetText(digits);
        }
        engine.Tick(1.0f / 60);
        renderer.Render(engine.scene(), width, height);
        glFinish();
    };
    for (int n = 0; n < 1000; ++n) frame(n);  // every count once: its layout and glyphs are made
    int n = 0;
    const Bench::AllocationScope allocations;
    for (auto _ : state) frame(n++);
    const auto made = static_cast<double>(allocations.Count());  // before the counters' own
    state.counters["allocs/frame"] = benchmark::Counter(made / static_cast<double>(state.iterations()));
    state.counters["draw calls"] = renderer.stats().drawCalls;
    state.counters["glyphs"] = renderer.stats().ui.glyphs;
}
BENCHMARK(BM_UiRender)->Arg(0)->Arg(1)->ArgName("countingLabel")->Unit(benchmark::kMillisecond);

}  // namespace
