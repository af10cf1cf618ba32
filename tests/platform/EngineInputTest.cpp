// Front ends only queue input; the engine's frame applies it. Fingers on a 1280 x 720 screen
// with a button on the left half, and the page hidden and shown.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/store/MemoryPreferenceStorage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
namespace {

class EngineInputTest : public ::testing::Test {
protected:
    EngineInputTest() {
        auto owned = std::make_unique<MemoryPreferenceStorage>();
        storage = owned.get();
        engine = std::make_unique<Engine>(EngineSettings{}, std::make_unique<PreferenceStore>(std::move(owned)));
        Scene& scene = engine->scene();
        SceneObject& eye = scene.CreateObject("MainCamera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
        SceneObject& canvasObject = scene.CreateObject("Canvas");
        auto& canvas = canvasObject.AddComponent<Canvas>();
        canvas.referenceResolution = {1280, 720};
        SceneObject& start = scene.CreateObject("Start", &canvasObject);
        auto& rect = start.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = {200, 600};
        rect.sizeDelta = {160, 80};
        start.AddComponent<Image>();
        clicking = start.AddComponent<Button>().onClick.Subscribe([this] { ++clicks; });
        joystick = &scene.CreateObject("Joystick").AddComponent<Joystick>();
        joystick->Awake();
        engine->SetScreenSize(1280, 720);
        canvas.RefreshScreenSize();
    }

    std::unique_ptr<Engine> engine;
    MemoryPreferenceStorage* storage = nullptr;
    Joystick* joystick = nullptr;
    int clicks = 0;
    Platform::Subscription clicking;
};

TEST_F(EngineInputTest, QueuedFingersReachTheUiOrTheJoystickInTheNextFrame) {
    InputQueue& input = engine->input();
    input.PointerDown(1, {200, 600});
    input.PointerUp(1, {200, 600});
    input.PointerDown(2, {300, 300});
    EXPECT_EQ(clicks, 0) << "nothing happens before the frame";
    EXPECT_FALSE(joystick->IsPressed());
    engine->Tick(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(joystick->IsPressed());
    EXPECT_TRUE(input.empty());

    // A finger that started on the button and slides onto open ground stays the UI's; the
    // joystick finger slides over the button without pressing it; a cancel lets go without a tap.
    input.PointerDown(3, {200, 600});
    input.PointerMove(3, {400, 200});
    input.PointerMove(2, {200, 600});
    input.PointerCancel(3);
    input.PointerCancel(2);
    engine->Tick(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(joystick->IsPressed());

    // The keys hold the joystick until focus is lost.
    input.Keys({0, 1});
    engine->Tick(1.0f / 60);
    EXPECT_EQ(joystick->value(), (Vec2{0, 1}));
    input.FocusLost();
    input.PointerDown(4, {300, 300});
    engine->Tick(1.0f / 60);
    EXPECT_TRUE(joystick->IsPressed()) << "the finger after the focus loss takes it";
}

// Writes two keys in each frame's update, saving after each, as a lighting does.
class TwoWrites final : public Component {
public:
    void Update() override {
        PreferenceStore& store = *PreferenceStore::Current();
        store.SetInt("paid", ++frames);
        store.Save();
        store.SetInt("lit", frames);
        store.Save();
    }
    int frames = 0;
};

TEST_F(EngineInputTest, AFrameSavesOnceAtItsEndWhileATapSavesAtOnce) {
    engine->scene().CreateObject("Writer").AddComponent<TwoWrites>();
    int tappedSaves = 0;
    const Subscription tapping = engine->scene().Find("Canvas/Start")->GetComponent<Button>()->onClick.Subscribe([&] {
        engine->prefs().SetInt("tapped", 1);
        engine->prefs().Save();
        tappedSaves = storage->saveCount();
    });
    const int savesBefore = storage->saveCount();
    engine->input().PointerDown(1, {200, 600});
    engine->input().PointerUp(1, {200, 600});
    engine->Tick(1.0f / 60);
    EXPECT_EQ(tappedSaves, savesBefore + 1) << "the tap's own save, before the frame's";
    EXPECT_EQ(storage->saveCount(), savesBefore + 2);
    const nlohmann::json saved = nlohmann::json::parse(*storage->text());
    EXPECT_EQ(saved["ints"], nlohmann::json::parse(R"({"lit": 1, "paid": 1, "tapped": 1})"));
}

TEST_F(EngineInputTest, NoGameTimePassesWhileHiddenAndTheStoreIsFlushed) {
    engine->Tick(0.25f);
    engine->input().PointerDown(1, {300, 300});
    engine->Tick(0.25f);
    ASSERT_TRUE(joystick->IsPressed());
    engine->prefs().SetInt("progress", 7);
    const int savesBefore = storage->saveCount();

    engine->input().Hidden();
    engine->Tick(0.25f);
    engine->Tick(0.25f);
    EXPECT_TRUE(engine->IsHidden());
    EXPECT_DOUBLE_EQ(engine->clock().time(), 0.5);
    EXPECT_FALSE(joystick->IsPressed()) << "a hidden page holds no finger";
    EXPECT_EQ(storage->saveCount(), savesBefore + 1);
    EXPECT_NE(storage->text()->find("progress"), std::string::npos);

    // The frame that shows the page again spans the time it was hidden: it passes none either.
    engine->input().Shown();
    engine->Tick(30.0f);
    EXPECT_DOUBLE_EQ(engine->clock().time(), 0.5);
    engine->Tick(0.25f);
    EXPECT_DOUBLE_EQ(engine->clock().time(), 0.75);
}

TEST(InputQueueTest, AFullQueueDropsMovesBeforeAnyRelease) {
    InputQueue queue;
    for (std::size_t i = 0; i < InputQueue::KCapacity; ++i) queue.PointerMove(1, {static_cast<float>(i), 0});
    queue.PointerUp(1, {5, 5});
    queue.PointerMove(1, {6, 6});
    ASSERT_EQ(queue.size(), InputQueue::KCapacity);
    EXPECT_EQ(queue[queue.size() - 1].kind, InputEvent::Kind::PointerUp);
}

}  // namespace
}  // namespace Platform
