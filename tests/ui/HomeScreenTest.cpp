// The home screen's power box writes its start button and its status text only when what they
// should show changes: it hears every stamina write of the crow.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/HomeScreen.h"
#include "ui/ScreenScene.h"

namespace DuskCrowTest {
namespace {

// The expected texts are compared character for character with what the screen writes into its
// label. The label starts out as "authored", so finding one of these proves a write took place.
constexpr const char* KFull = "精力已满";
constexpr const char* KRecovering = "精力恢复中...";

// The fixture builds just the objects the home screen refers to by path. The test then reports
// stamina fractions by hand and reads the button, label and slider directly, with no crow or flow
// in between.
class HomeScreenTest : public ScreenScene {
protected:
    void SetUp() override {
        // A failed ASSERT inside Load only returns from Load. The wrapper stops SetUp as well,
        // before the lookups below dereference objects that were never built.
        ASSERT_NO_FATAL_FAILURE(Load(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Home", "components": [{"type": "RectTransform"},
                {"type": "HomeScreen", "startGameBtn": "UI/Home/Start", "settingBtn": "UI/Home/Setting",
                 "mapBtn": "UI/Home/Map", "powerBox": "UI/Home/PowerBox", "powerSlider": "UI/Home/PowerBox/Slider",
                 "powerTip": "UI/Home/PowerBox/Tip"}],
             "children": [
                {"name": "Start", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
                {"name": "Setting", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
                {"name": "Map", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
                {"name": "PowerBox", "components": [{"type": "RectTransform"}], "children": [
                    {"name": "Slider", "components": [{"type": "RectTransform"}, {"type": "Slider", "minValue": 0, "maxValue": 1}]},
                    {"name": "Tip", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "authored"}]}]}]}]})"));
        Step();
        home = &At<Quillfen::UI::HomeScreen>("UI/Home");
        start = &At<Platform::Button>("UI/Home/Start");
        slider = &At<Platform::Slider>("UI/Home/PowerBox/Slider");
        tip = &At<Platform::Text>("UI/Home/PowerBox/Tip");
    }
    bool BoxShown() const { return Object("UI/Home/PowerBox").activeSelf(); }

    // Borrowed from the scene, which the engine in the base fixture keeps alive for the whole
    // test.
    Quillfen::UI::HomeScreen* home = nullptr;
    Platform::Button* start = nullptr;
    Platform::Slider* slider = nullptr;
    Platform::Text* tip = nullptr;
};

TEST_F(HomeScreenTest, TheButtonAndTheLabelAreWrittenOnlyWhenTheirStateChanges) {
    EXPECT_FALSE(BoxShown()) << "hidden from the first frame";
    // The box stays hidden, yet the next report must still reach the button and the label.
    home->HidePowerBox();
    home->UpdatePowerSlider(0.7f);
    ASSERT_TRUE(start->interactable);
    ASSERT_EQ(tip->text(), KRecovering);
    // Marks that a second write would wipe out.
    start->interactable = false;
    tip->SetText("untouched");
    home->UpdatePowerSlider(0.7f);
    home->UpdatePowerSlider(0.8f);
    EXPECT_FALSE(start->interactable);
    EXPECT_EQ(tip->text(), "untouched");
    EXPECT_FLOAT_EQ(slider->value(), 0.8f) << "the slider follows every value";

    // 0.2 lies below the half that opens the start, so the state turns to not ready. The button is
    // then set to true by hand: 0.3 is on the same side of the half and must leave it so.
    home->UpdatePowerSlider(0.2f);
    EXPECT_FALSE(start->interactable);
    start->interactable = true;
    home->UpdatePowerSlider(0.3f);
    EXPECT_TRUE(start->interactable) << "still not ready: not written";
    // A full report changes both states, so the label finally loses its "untouched" mark.
    home->UpdatePowerSlider(1);
    EXPECT_EQ(tip->text(), KFull);
}

}  // namespace
}  // namespace DuskCrowTest
