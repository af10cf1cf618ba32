#pragma once
// The conductor of the screens: builds every screen and popup once from its template, plays the
// intro for a new player, shows the home screen in its three flavours, starts flights with their
// fixed delays, fades the in-game controls, reacts to failure, lighting and the end of the game,
// opens the map, settings, credits and story popups; and drives the in-game HUD (stamina bar,
// light counter, count-down, banner tips, joystick).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Math.h"
#include "ui/ShowHomeCase.h"

namespace Platform {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
class Template;
class Text;
}  // namespace Platform

class GameBannerTip;

namespace Quillfen::UI {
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
class CrowController;
class StoryEndScreen;

class UIManager : public Platform::Component {
public:
    static UIManager* Instance;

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

    // ---- HUD ----
    // A light point the crow took at `fromPosition` (world) flies to the stamina bar's centre;
    // the counter changes when it lands.
    void PlayCollectLightPoint(Platform::Vec3 fromPosition);
    // The flying icon landed.
    void CollectLightPoint();
    // Counts the number label down from `startValue` to `endValue` over animationDuration.
    void PlayNumberUpdate(int startValue, int endValue);
    Platform::Routine AnimateNumber(int startValue, int endValue);
    void ShowMountainLightTip(std::string_view mountainName);
    void ShowMountainDiscoverTip(std::string_view mountainName);
    void ShowStaminaTip();
    // Only while the banner shows.
    void HideGameBannerTip();
    void HideJoyStick();
    void ShowJoyStick();
    // The HUD shows no health.
    void UpdateHealth(int health);

    // ---- What the player sees, for the state dump and tests ----
    // The home screen, then the eleven created screens and popups in their creation order;
    // nullptr where the scene lacks one.
    std::array<Platform::SceneObject*, 12> ScreensAndPopups() const;
    const Platform::Text* LightCountText() const { return lightCountText; }
    const Platform::Text* NumberText() const { return numberText; }
    // The banner's text while it shows.
    const std::optional<std::string>& banner() const { return banner_; }
    bool IsJoystickShown() const { return joystickShown_; }
    // How often the flow took each step so far, and the last arguments it was given.
    std::optional<ShowHomeCase> lastHomeCase() const { return lastHomeCase_; }
    int homeScreenCount() const { return homeScreens_; }
    int clearGameScreenCount() const { return clears_; }
    int gameOverCount() const { return gameOvers_; }
    int winTipCount() const { return winTips_; }
    int gameEndCount() const { return gameEnds_; }
    int shownHealth() const { return health_; }
    std::optional<std::pair<int, int>> lastNumberUpdate() const { return numberUpdate_; }

    // The camera's scripted moves; the flow's only public field.
    CameraController* cameraController = nullptr;

private:
    Platform::SceneObject* IdleCollectIcon();
    struct StaminaBinding;

    void Init();
    void InitPopups();
    void InitGameControls();
    void ShowIntroStory1();
    void DelayedShowHomeScreen();
    void DelayedStart();
    void DelayedStartFromStory();
    void ShowGameScreen();
    void FadeInControlUI();
    void FadeOutControlUI();
    Platform::Routine FadeInUI(Platform::CanvasGroup* group, float duration);
    Platform::Routine FadeOutUI(Platform::CanvasGroup* group, float duration);
    void DelayedShowWinTip();
    void DelayedHideWinTip();
    void ShowGameEndScreen();
    void ClearPopups();
    void HideStoryTip();

    // Once per crow; each flight start asks again.
    void BindCrow(CrowController* crow);
    // Stamina over maximum, from the binding's listeners.
    void ShowStaminaFraction(float fraction);
    void UpdatePowerPlayMode(float percent);
    void UpdateLightCount();
    Platform::Routine RotateIcon();
    Platform::Routine ShowNumberWhileCounting();
    void SetNumberAlpha(float alpha);
    void ShowBanner(std::string text);
    void SetJoystickShown(bool shown);

    // Core.
    Platform::SceneObject* gameStage = nullptr;  // shown at start-up and at every flight start
    Platform::SceneObject* screenRoot = nullptr;
    Platform::SceneObject* popupRoot = nullptr;
    // Home.
    Platform::SceneObject* homeScreen = nullptr;
    UI::HomeScreen* homeScreenScript = nullptr;
    // Game page.
    const Platform::Template* gameScreenPrefab = nullptr;
    Platform::SceneObject* gameScreen = nullptr;
    UI::GameScreen* gameScreenScript = nullptr;
    // Joystick.
    Platform::SceneObject* joystick = nullptr;
    // Popups.
    const Platform::Template* winScreenPrefab = nullptr;
    Platform::SceneObject* winScreen = nullptr;
    const Platform::Template* failScreenPrefab = nullptr;
    Platform::SceneObject* failScreen = nullptr;
    UI::GameOverScreen* failScreenScript = nullptr;
    const Platform::Template* gameBannerTipPrefab = nullptr;
    Platform::SceneObject* gameBanner = nullptr;
    ::GameBannerTip* gameBannerTipScript = nullptr;
    const Platform::Template* settingScreenPrefab = nullptr;
    Platform::SceneObject* settingScreen = nullptr;
    UI::SettingScreen* settingScreenScript = nullptr;
    const Platform::Template* storyTipPrefab = nullptr;
    Platform::SceneObject* storyTipScreen = nullptr;
    UI::GameStoryTip* storyTipScript = nullptr;
    const Platform::Template* creditScreenPrefab = nullptr;
    Platform::SceneObject* creditScreenPopup = nullptr;
    CreditScreen* creditScript = nullptr;
    // Stamina bar.
    Platform::Canvas* gameScreenCanvas = nullptr;
    Platform::RectTransform* powerCenter = nullptr;  // where flying light icons land
    Platform::SceneObject* powerBar = nullptr;
    Platform::Slider* powerSlider1 = nullptr;  // both sliders always show the same value
    Platform::Slider* powerSlider2 = nullptr;
    const Platform::Template* flyingLightPointPrefab = nullptr;
    std::vector<Platform::SceneObject*> collectIcons;  // made from the template, reused once landed
    Platform::SceneObject* powerIcon = nullptr;  // spun on each arrival
    Platform::Curve rotationCurve;               // turns per second over the normalised spin time
    static constexpr float rotationDuration = 1.5f;  // seconds of a spin
    Platform::Text* numberText = nullptr;
    float animationDuration = 2;  // seconds of the count-down
    static constexpr float numberHoldDuration = 1.0f;  // the final value stays readable this long
    static constexpr float numberFadeDuration = 0.5f;
    int numberShowings_ = 0;
    // Light count.
    Platform::Text* lightCountText = nullptr;
    // Map.
    const Platform::Template* mapScreenPrefab = nullptr;
    Platform::SceneObject* mapScreen = nullptr;
    UI::MapScreen* mapScreenScript = nullptr;
    // Camera.
    Platform::Image* homeBg = nullptr;  // hidden whenever the home screen is shown
    // Game start animation.
    const Platform::Template* introAnimation1 = nullptr;
    const Platform::Template* introAnimation2 = nullptr;
    Platform::SceneObject* introScreen1 = nullptr;
    Platform::SceneObject* introScreen2 = nullptr;
    // Game ending animation.
    const Platform::Template* gameEndPrefab = nullptr;
    StoryEndScreen* gameEndScript = nullptr;
    Platform::SceneObject* gameEndScreen = nullptr;
    // Game UI fade.
    Platform::CanvasGroup* powerBarGroup = nullptr;
    Platform::CanvasGroup* joystickGroup = nullptr;
    Platform::CanvasGroup* gameScreenGroup = nullptr;

    // One binding per crow, kept for the rest of the run.
    std::shared_ptr<StaminaBinding> staminaBinding_;

    std::optional<std::string> banner_;
    bool joystickShown_ = true;
    std::optional<ShowHomeCase> lastHomeCase_;
    int homeScreens_ = 0;
    int clears_ = 0;
    int gameOvers_ = 0;
    int winTips_ = 0;
    int gameEnds_ = 0;
    int health_ = 3;
    std::optional<std::pair<int, int>> numberUpdate_;
};

}  // namespace Quillfen::GameLogic
