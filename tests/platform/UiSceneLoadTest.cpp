/*
 * Loads scenes from JSON text and checks that the components they describe work together without
 * further code. The first test loads a settings popup, runs one frame, reads the fields and the
 * links between objects back, and then taps the switch and presses the slider through UIInput. The
 * second gives a field a value it does not accept and checks the error and that the scene stays
 * empty. Component types have to be in the registry before a load, which the fixture's constructor
 * sees to.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonListener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"

namespace Platform {
namespace {

// A component that notes the name of the button behind each click, in order. Registered like the
// platform's own types, it can be named in scene text and bound through a button's listeners.
class SwitchProbe : public ButtonListener {
public:
    void OnButtonClick(Button& button) override { clickedBy.push_back(button.gameObject().name()); }
    std::vector<std::string> clickedBy;
};

// Links between objects are written as paths from the root, and some point forward: the slider
// names its fill and handle before those children appear, and the button names a listener that
// comes after it on the same object. They can therefore only be resolved once the objects and
// components exist.
constexpr const char* KSettingsScene = R"({"objects": [
  {"name": "MainCamera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Popups", "components": [
     {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "MainCamera", "planeDistance": 50,
      "sortingOrder": 3, "referenceResolution": [640, 360], "matchWidthOrHeight": 1},
     {"type": "RectTransform"}],
   "children": [
     {"name": "Settings", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": true, "blocksRaycasts": true},
        {"type": "Image", "color": "#20304080", "raycastTarget": true}],
      "children": [
        {"name": "Music", "components": [
           {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -60],
            "sizeDelta": [200, 20], "pivot": [0.5, 0.5]},
           {"type": "Image"},
           {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.25, "direction": "LeftToRight",
            "fillRect": "Popups/Settings/Music/Fill", "handleRect": "Popups/Settings/Music/Handle"}],
         "children": [
           {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "sizeDelta": [0, 0]},
                                            {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal"}]},
           {"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]}, {"type": "Image"}]}]},
        {"name": "Switch", "components": [
           {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [120, 60]},
           {"type": "Image", "preserveAspect": false},
           {"type": "Button", "interactable": true, "targetGraphic": "Popups/Settings/Switch",
            "pressedColor": [0.5, 0.5, 0.5], "listeners": ["Popups/Settings/Switch"]},
           {"type": "SwitchProbe"}],
         "children": [
           {"name": "Label", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "Text", "text": "震动", "fontSize": 24, "alignment": "MiddleCenter", "lineSpacing": 1.2,
               "wrap": false, "raycastTarget": false, "color": [1, 1, 1, 1]}]}]},
        {"name": "Credits", "components": [
           {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 80],
            "sizeDelta": [200, 100]},
           {"type": "RectMask"},
           {"type": "ScrollRect", "content": "Popups/Settings/Credits/Content", "viewport": null,
            "horizontal": false, "vertical": true}],
         "children": [
           {"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                               "pivot": [0.5, 1], "sizeDelta": [0, 700]}]}]}]}]}
]})";

// The engine and the registry are members, and GoogleTest makes a new fixture for each test, so
// the object count in the second test starts from an empty scene.
class UiSceneLoadTest : public ::testing::Test {
protected:
    UiSceneLoadTest() {
        RegisterPlatformComponents(registry);
        registry.Register<SwitchProbe>("SwitchProbe");
    }

    Engine engine;
    ComponentRegistry registry;
};

TEST_F(UiSceneLoadTest, DesignerFieldsBuildAWorkingPopup) {
    const LoadResult loaded = LoadSceneFromText(engine.scene(), registry, KSettingsScene, "settings.json");
    // Stops the test here on a failed load, since the lookups below use what Find returns without
    // checking it. The error is only read when the assertion fails.
    ASSERT_TRUE(loaded.ok()) << loaded.error->ToString();
    Scene& scene = engine.scene();
    engine.Tick(1.0f / 60);

    auto* canvas = scene.Find("Popups")->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->RenderCamera(), scene.Find("MainCamera")->GetComponent<Camera>());
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2) << "720 pixels high over 360";

    auto* group = scene.Find("Popups/Settings")->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    const auto* backdrop = scene.Find("Popups/Settings")->GetComponent<Image>();
    // The last two hex digits of the colour are its alpha: 80 is 128 out of 255.
    EXPECT_NEAR(backdrop->color.a, 128.0f / 255, 1e-3f);
    // Bounds are in screen pixels even though this canvas is drawn by a camera on a plane 50 away.
    // The sizeDelta of -40 is shared by two opposite sides, 20 units each, so the top edge is at
    // 720 - 40 = 680.
    const Rect settingsRect = scene.Find("Popups/Settings")->GetComponent<RectTransform>()->ScreenBounds();
    EXPECT_NEAR(settingsRect.min.x, 40, 1e-3f);  // a 20-unit margin at scale 2
    EXPECT_NEAR(settingsRect.max.y, 680, 1e-3f);

    auto* slider = scene.Find("Popups/Settings/Music")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    const auto* fill = scene.Find("Popups/Settings/Music/Fill")->GetComponent<Image>();
    EXPECT_EQ(fill->type, ImageType::Filled);
    // The scene text gives the fill image no amount of its own; the slider has to pass its value
    // on without waiting for a first change.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f) << "the scene's value shows from the start";

    const auto* label = scene.Find("Popups/Settings/Switch/Label")->GetComponent<Text>();
    // Text outside ASCII has to come through the JSON parser unchanged.
    EXPECT_EQ(label->text(), "震动");
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(label->fontSize(), 24);
    EXPECT_FALSE(label->wrap());
    EXPECT_FALSE(label->raycastTarget);

    auto* scroll = scene.Find("Popups/Settings/Credits")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content, scene.Find("Popups/Settings/Credits/Content")->GetComponent<RectTransform>());
    // The scene sets the viewport to null, and the scroll area then falls back on its own rect.
    EXPECT_EQ(scroll->ViewportRect(), scene.Find("Popups/Settings/Credits")->GetComponent<RectTransform>());
    // 1 is the top of the content. The content is 700 tall in a window of 100, and hangs from the
    // window's top edge by its anchors and pivot.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    // Tapped like a player: the switch's scene binding and the code listener both hear it.
    auto* button = scene.Find("Popups/Settings/Switch")->GetComponent<Button>();
    // Declared before the subscription because the callback holds a reference to it: locals are
    // destroyed in reverse order, so the counter outlives the subscription.
    int codeClicks = 0;
    const Platform::Subscription counting = button->onClick.Subscribe([&codeClicks] { ++codeClicks; });
    UIInput input(scene);
    // The label covers the whole button but is no raycast target, so the press is left to the
    // switch's own image.
    EXPECT_EQ(input.TapObject(*scene.Find("Popups/Settings/Switch")), TapResult::Reached);
    EXPECT_EQ(scene.Find("Popups/Settings/Switch")->GetComponent<SwitchProbe>()->clickedBy,
              std::vector<std::string>{"Switch"});
    EXPECT_EQ(codeClicks, 1);

    // The lower left corner of the track, in pixels. The track is 200 units long, 400 pixels at
    // scale 2, so 300 pixels along is 0.75 of the range from 0 to 1. The handle stands near 0.25,
    // so this also shows that a press on the bare track moves the value without a drag.
    const Vec2 trackStart = scene.Find("Popups/Settings/Music")->GetComponent<RectTransform>()->ScreenBounds().min;
    input.PointerDown({trackStart.x + 300, trackStart.y + 10});  // 150 of 200 units along
    input.PointerUp({trackStart.x + 300, trackStart.y + 10});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
}

TEST_F(UiSceneLoadTest, AWrongValueSaysWhere) {
    const std::string text = R"({"objects": [{"name": "Hud", "components": [
        {"type": "Canvas", "renderMode": "WorldSpace"}]}]})";
    const LoadResult loaded = LoadSceneFromText(engine.scene(), registry, text, "hud.json");
    ASSERT_FALSE(loaded.ok());
    // The location is a JSON pointer with indexes from zero: first object, first component, then
    // the field.
    EXPECT_EQ(loaded.error->location, "/objects/0/components/0/renderMode");
    // The reason has to name an accepted value, so that whoever wrote the scene can correct it
    // from the message alone.
    EXPECT_NE(loaded.error->reason.find("ScreenSpaceCamera"), std::string::npos) << loaded.error->reason;
    // A failed load must leave nothing behind, not even the object whose component was wrong.
    EXPECT_EQ(engine.scene().ObjectCount(), 0u);
}

}  // namespace
}  // namespace Platform
