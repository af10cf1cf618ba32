#pragma once
// The conductor of the screens: builds every screen and popup once from its template, plays the
// intro for a new player, shows the home screen in its three flavours, starts flights with their
// fixed delays, fades the in-game controls, reacts to failure, lighting and the end of the game,
// opens the map, settings, credits and story popups. The in-game HUD is GameHud, beside it on
// its object.
#include <array>
#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"
#include "ui/Popup.h"
#include "ui/ShowHomeCase.h"

namespace Platform {
class CanvasGroup;
class Image;
class Text;
}  // namespace Platform

class GameBannerTip;

namespace Quillfen::UI {
class GameHud;
class GameOverScreen;
class GameScreen;
class GameStoryTip;
class HomeScreen;
class MapScreen;
class SettingScreen;
}  // namespace Quillfen::UI

namespace Quillfen::GameLogic {

class CameraController;
class CreditScreen;
class StoryEndScreen;

class UIManager : public Platform::Singleton<UIManager> {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- Screen flow ----
    void ShowHomeScreen(ShowHomeCase showCase);
    // From the home screen's start button: the flight starts 0.3 s later, the controls 1 s after.
    void StartGame();
    // From the second intro page; as StartGame, and the camera jumps onto the crow.
    void StartGameFromStory();
    void ShowIntroStory2();
    void ClearIntroStory();
    void GameOver();
    // The win tip shows from 1.2 s to 3 s after the call.
    void ShowWinTip();
    void ShowGameEnd();
    void HideGameEnd();
    void ShowCreditScreen();
    void ShowMap();
    void HideMap();
    // The in-game map pauses play while it is open.
    void ShowMapInGame();
    void HideMapInGame();
    void ShowSetting();
    // Also flushes the preference store.
    void HideSetting();
    // Hidden again 6 s later, whatever was shown meanwhile.
    void ShowStoryTip(int storyId);
    // Hides the joystick, the stamina bar and the in-game screen.
    void ClearGameScreen();

    // The joystick shows only while the crow can be steered.
    void HideJoyStick() { SetJoystickShown(false); }
    void ShowJoyStick() { SetJoystickShown(true); }

    // ---- What the player sees, for the state dump and the autopilot ----
    // The home screen, then the eleven created screens and popups in their creation order;
    // nullptr where the scene lacks one.
    std::array<Platform::SceneObject*, 12> ScreensAndPopups() const;
    bool IsJoystickShown() const { return joystickShown_; }

    // The camera's scripted moves; the flow's only public field.
    Platform::Handle<CameraController> cameraController;

private:
    void ListenToThePlay();
    void Init();
    void InitPopups();
    void InitGameControls();
    void ShowIntroStory1();
    void DelayedShowHomeScreen();
    // The two starts differ only in what runs 0.3 s later.
    void StartFlight(void (UIManager::*delayedStart)());
    void DelayedStart();
    void DelayedStartFromStory();
    void LaunchCrow(bool jumpCameraToCrow);
    void ShowGameScreen();
    void FadeInControlUI();
    void FadeOutControlUI();
    // From alpha `from` to `to` over `duration`; the group takes input only once it is in.
    Platform::Routine FadeUI(Platform::CanvasGroup* group, float from, float to, float duration);
    void DelayedShowWinTip();
    void DelayedHideWinTip();
    void ShowGameEndScreen();
    void ClearPopups();
    void HideStoryTip();
    void SetJoystickShown(bool shown);

    // Core.
    Platform::Handle<Platform::SceneObject> gameStage;  // shown at start-up and at every flight start
    Platform::Handle<Platform::SceneObject> screenRoot;
    Platform::Handle<Platform::SceneObject> popupRoot;
    // Home.
    Platform::Handle<Platform::SceneObject> homeScreen;
    Platform::Handle<UI::HomeScreen> homeScreenScript;
    Platform::Handle<Platform::Image> homeBg;  // hidden whenever the home screen is shown
    Platform::Handle<Platform::SceneObject> joystick;
    // Made from templates on the first frame, in this order.
    UI::Popup<UI::GameScreen> gameScreen;
    UI::Popup<UI::MapScreen> mapScreen;
    UI::Popup<> introScreen1;
    UI::Popup<> introScreen2;
    UI::Popup<> winScreen;
    UI::Popup<UI::GameOverScreen> failScreen;
    UI::Popup<::GameBannerTip> gameBanner;
    UI::Popup<UI::SettingScreen> settingScreen;
    UI::Popup<UI::GameStoryTip> storyTipScreen;
    UI::Popup<StoryEndScreen> gameEndScreen;
    UI::Popup<CreditScreen> creditScreenPopup;
    // The fading groups of the power bar, the joystick and the in-game screen.
    std::array<Platform::CanvasGroup*, 3> controlGroups{};

    Platform::SceneObject* PowerBar() const;

    Platform::Handle<UI::GameHud> hud_;
    bool joystickShown_ = true;
    bool flightStarted_ = false;  // since launch: the start-up's late home screen then stays away
};

}  // namespace Quillfen::GameLogic
