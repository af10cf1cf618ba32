// A frame with a gamepad in use, over a menu of buttons and sliders: in flight, or walking the menu.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/input/GamepadInput.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace {

using namespace Platform;

void BuildMenu(Engine& engine) {
    Scene& scene = engine.scene();
    SceneObject& eye = scene.CreateObject("MainCamera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>().SetScreenSize(1280, 720);
    scene.CreateObject("Joystick").AddComponent<Joystick>();
    SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>().referenceResolution = {1280, 720};
    for (int i = 0; i < 12; ++i) {
        SceneObject& item = scene.CreateObject("Item" + std::to_string(i), &root);
        auto& rect = item.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        // Four columns and three rows: item 0 sits at (200, 150) and item 11 at (1100, 550).
        rect.anchoredPosition = {200.0f + 300.0f * static_cast<float>(i % 4), 150.0f + 200.0f * static_cast<float>(i / 4)};
        rect.sizeDelta = {200, 80};
        item.AddComponent<Image>();
        // Items 2, 5, 8 and 11 become sliders, one in each column, so the menu mixes both kinds of
        // control.
        if (i % 3 == 2)
            item.AddComponent<Slider>();
        else
            item.AddComponent<Button>();
        SceneObject& label = scene.CreateObject("Label", &item);
        label.AddComponent<RectTransform>().anchorMax = {1, 1};
        // The label lies over its item, so it is kept from being a pointer target itself.
        label.AddComponent<Image>().raycastTarget = false;
    }
}

// range(0) 0: flying, the stick moving every frame; 1: walking the menu, a d-pad press every
// half second and the focus looked over every frame.
void BM_GamepadFrame(benchmark::State& state) {
    const bool walking = state.range(0) == 1;
    Engine engine;
    BuildMenu(engine);
    GamepadInput pads;
    GamepadInput::State pad;
    // Captured by reference, so the warm-up and the measured loop share one running count and the
    // input pattern carries on without a jump.
    int frames = 0;
    auto frame = [&] {
        const float angle = 0.05f * static_cast<float>(++frames);
        // The same pad state is reused each frame; clearing it makes a press last one frame, so
        // the next one is a new press.
        pad.held = 0;
        // Frame 30 presses Left, 60 Right, 90 Left: alternating keeps the walk going back and
        // forth instead of running to one end.
        if (walking && frames % 30 == 0) pad.Hold(frames % 60 == 0 ? PadButton::Right : PadButton::Left);
        // At 0.05 radians a frame the fully pushed stick goes round in about 126 frames.
        if (!walking) pad.leftStick = {std::cos(angle), std::sin(angle)};
        // Queued before the tick, so that the tick has this frame's pad state to work on.
        pads.Queue(pad, engine.input());
        engine.Tick(1.0f / 60);
    };
    // Two seconds of warm-up, which in menu mode already include four presses, at frames 30, 60,
    // 90 and 120.
    for (int i = 0; i < 120; ++i) frame();
    Bench::AllocationScope allocations;
    for (auto _ : state) frame();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
    // These two counters record the state after the last frame, so a reader can tell whether the
    // run really had a focused control or a held joystick.
    state.counters["focus shown"] = engine.focus().focused() ? 1 : 0;
    state.counters["joystick held"] = engine.scene().FindComponent<Joystick>()->IsPressed() ? 1 : 0;
}
BENCHMARK(BM_GamepadFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
