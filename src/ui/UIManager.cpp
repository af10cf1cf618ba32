// Sections: fields; creation and the first frame; the home screen; starting a flight; fades;
// failure, win tip and ending; map, settings, story tips and intro pages; HUD: stamina binding,
// light counter and collect flight, count-down, banners and joystick; what the player sees.
#include "ui/UIManager.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "camera/CameraController.h"
#include "crow/CrowController.h"
#include "crow/GameplayManager.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Clock.h"
#include "platform/Fields.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "progress/DataManager.h"
#include "progress/LanguageManager.h"
#include "ui/CollectAnimation.h"
#include "ui/CreditScreen.h"
#include "ui/GameBannerTip.h"
#include "ui/GameOverScreen.h"
#include "ui/GameScreen.h"
#include "ui/GameStoryTip.h"
#include "ui/HomeScreen.h"
#include "ui/MapScreen.h"
#include "ui/SettingScreen.h"
#include "ui/StoryEndScreen.h"
#include "world/MountainManager.h"
#include "world/StoryTipManager.h"

namespace Quillfen::GameLogic {

using Platform::Clamp01;
using Platform::SceneObject;
using Platform::Vec3;

namespace {

constexpr float KStartDelay = 0.3f;          // seconds from a start to the crow's take-off
constexpr float KShowControlsDelay = 1.0f;   // seconds from the take-off to the controls
constexpr float KControlFadeTime = 2.0f;     // seconds of the controls' fade in and out
constexpr float KWinTipShowDelay = 1.2f;     // seconds from lighting to the win tip
constexpr float KWinTipHideDelay = 3.0f;
constexpr float KMusicFadeAtEnd = 15.0f;     // seconds
constexpr float KEndZoomSize = 50.0f;        // view half-height asked for; the camera clamps it
constexpr float KEndZoomTime = 7.0f;         // seconds, also until the ending story
constexpr float KStoryTipTime = 6.0f;        // seconds a story picture stays up

SoundManager* Sound() { return SoundManager::Instance; }

void SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The UI group that fades `object`; one is added if it has none.
Platform::CanvasGroup* GroupOf(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* group = object->GetComponent<Platform::CanvasGroup>()) return group;
    return &object->AddComponent<Platform::CanvasGroup>();
}

}  // namespace

// Holds the crow and the manager for the listeners on the crow's stamina; the manager lets go
// when it is destroyed, and the listeners then do nothing.
struct UIManager::StaminaBinding {
    CrowController* crow = nullptr;
    UIManager* ui = nullptr;
};

UIManager* UIManager::Instance = nullptr;

// ---- Fields ---------------------------------------------------------------------------------

void UIManager::Describe(Platform::Fields& fields) {
    fields.Reference("gameStage", gameStage);
    fields.Reference("screenRoot", screenRoot);
    fields.Reference("popupRoot", popupRoot);
    fields.Reference("homeScreen", homeScreen);
    fields.Reference("homeScreenScript", homeScreenScript);
    fields.TemplateReference("gameScreenPrefab", gameScreenPrefab);
    fields.Reference("joystick", joystick);
    fields.TemplateReference("winScreenPrefab", winScreenPrefab);
    fields.TemplateReference("failScreenPrefab", failScreenPrefab);
    fields.TemplateReference("gameBannerTipPrefab", gameBannerTipPrefab);
    fields.TemplateReference("settingScreenPrefab", settingScreenPrefab);
    fields.TemplateReference("storyTipPrefab", storyTipPrefab);
    fields.TemplateReference("creditScreenPrefab", creditScreenPrefab);
    fields.Reference("gameScreenCanvas", gameScreenCanvas);
    fields.Reference("powerCenter", powerCenter);
    fields.Reference("powerBar", powerBar);
    fields.Reference("powerSlider1", powerSlider1);
    fields.Reference("powerSlider2", powerSlider2);
    fields.TemplateReference("flyingLightPointPrefab", flyingLightPointPrefab);
    fields.Reference("powerIcon", powerIcon);
    fields.Field("rotationCurve", rotationCurve);
    fields.Reference("numberText", numberText);
    fields.Field("animationDuration", animationDuration);
    fields.Reference("lightCountText", lightCountText);
    fields.TemplateReference("mapScreenPrefab", mapScreenPrefab);
    fields.Reference("cameraController", cameraController);
    fields.Reference("homeBg", homeBg);
    fields.TemplateReference("introAnimation1", introAnimation1);
    fields.TemplateReference("introAnimation2", introAnimation2);
    fields.TemplateReference("gameEndPrefab", gameEndPrefab);
}

// ---- Creation and the first frame -----------------------------------------------------------

void UIManager::Awake() {
    if (Instance && Instance != this) {
        gameObject().scene().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void UIManager::OnDestroy() {
    if (staminaBinding_) staminaBinding_->ui = nullptr;
    if (Instance == this) Instance = nullptr;
}

void UIManager::Start() {
    Init();
    if (!DataManager::IsNewUser()) {
        // The scene's own home screen shows meanwhile.
        Invoke(&UIManager::DelayedShowHomeScreen, KStartDelay);
        return;
    }
    ShowIntroStory1();
    if (SoundManager* sound = Sound()) sound->PlayMusic(MusicCase::Home);
}

void UIManager::Init() {
    SetShown(homeScreen, true);
    SetJoystickShown(false);
    SetShown(gameStage, true);
    InitPopups();
    UpdateLightCount();
    InitGameControls();
    SetNumberAlpha(0);  // the count-down label shows only while it counts
}

void UIManager::InitPopups() {
    Platform::Scene& scene = gameObject().scene();
    // Later instances lie above earlier ones under the same parent.
    const auto create = [&scene](const Platform::Template* source, SceneObject* parent) -> SceneObject* {
        if (!source) return nullptr;
        SceneObject& instance = Platform::Instantiate(scene, *source, parent);
        instance.SetActive(false);
        return &instance;
    };
    gameScreen = create(gameScreenPrefab, screenRoot);
    gameScreenScript = gameScreen ? gameScreen->GetComponent<UI::GameScreen>() : nullptr;
    mapScreen = create(mapScreenPrefab, screenRoot);
    mapScreenScript = mapScreen ? mapScreen->GetComponent<UI::MapScreen>() : nullptr;
    introScreen1 = create(introAnimation1, screenRoot);
    introScreen2 = create(introAnimation2, screenRoot);
    winScreen = create(winScreenPrefab, popupRoot);
    failScreen = create(failScreenPrefab, popupRoot);
    failScreenScript = failScreen ? failScreen->GetComponent<UI::GameOverScreen>() : nullptr;
    gameBanner = create(gameBannerTipPrefab, popupRoot);
    gameBannerTipScript = gameBanner ? gameBanner->GetComponent<::GameBannerTip>() : nullptr;
    settingScreen = create(settingScreenPrefab, popupRoot);
    settingScreenScript = settingScreen ? settingScreen->GetComponent<UI::SettingScreen>() : nullptr;
    storyTipScreen = create(storyTipPrefab, popupRoot);
    storyTipScript = storyTipScreen ? storyTipScreen->GetComponent<UI::GameStoryTip>() : nullptr;
    gameEndScreen = create(gameEndPrefab, screenRoot);
    gameEndScript = gameEndScreen ? gameEndScreen->GetComponent<StoryEndScreen>() : nullptr;
    creditScreenPopup = create(creditScreenPrefab, popupRoot);
    creditScript = creditScreenPopup ? creditScreenPopup->GetComponent<CreditScreen>() : nullptr;
}

void UIManager::InitGameControls() {
    powerBarGroup = GroupOf(powerBar);
    joystickGroup = GroupOf(joystick);
    gameScreenGroup = GroupOf(gameScreen);
    for (Platform::CanvasGroup* group : {powerBarGroup, joystickGroup, gameScreenGroup})
        if (group) group->alpha = 0;
}

void UIManager::ShowIntroStory1() {
    // Saved at once: whoever leaves during the intro never sees it again.
    DataManager::MarkUserLogin();
    SetShown(introScreen1, true);
}

void UIManager::DelayedShowHomeScreen() { ShowHomeScreen(ShowHomeCase::Start); }

// ---- The home screen ------------------------------------------------------------------------

void UIManager::ShowHomeScreen(ShowHomeCase showCase) {
    ++homeScreens_;
    lastHomeCase_ = showCase;
    SetShown(homeScreen, true);
    SetShown(gameScreen, false);
    ClearGameScreen();
    // The map, settings, credits, banner and story tip stay as they are.
    ClearPopups();
    if (homeBg) homeBg->gameObject().SetActive(false);

    const int index = DataManager::GetCurrentMountain();
    MountainManager* mountains = MountainManager::Instance;
    const Vec3 position = mountains ? mountains->GetMountainPosition(index) : Vec3{};
    if (mountains) {
        // Only the current mountain glows, and no label shows.
        mountains->TurnOffLightEffect();
        mountains->HideMountainInfo();
        mountains->TurnOnMountainLight(index);
    }
    if (cameraController) cameraController->StopFollow();
    switch (showCase) {
        case ShowHomeCase::CrowDock:
            if (homeScreenScript) homeScreenScript->ShowPowerBox();
            if (cameraController) cameraController->FocusObject(position);
            break;
        case ShowHomeCase::CrowDie:
            if (homeScreenScript) homeScreenScript->ShowPowerBox();
            if (cameraController) cameraController->FocusObjectDirectly(position);
            break;
        case ShowHomeCase::Start:
            if (homeScreenScript) homeScreenScript->HidePowerBox();
            if (cameraController) cameraController->FocusObjectDirectly(position);
            break;
    }
    if (SoundManager* sound = Sound()) sound->PlayMusic(MusicCase::Home);
}

void UIManager::ClearGameScreen() {
    ++clears_;
    SetJoystickShown(false);
    SetShown(powerBar, false);
    SetShown(gameScreen, false);
}

void UIManager::ClearPopups() {
    SetShown(winScreen, false);
    SetShown(failScreen, false);
}

// ---- Starting a flight ----------------------------------------------------------------------

void UIManager::StartGame() {
    // The in-game screen shows at whatever alpha its group holds until the fade restarts it.
    SetShown(homeScreen, false);
    SetShown(gameScreen, true);
    SetShown(gameStage, true);
    if (SoundManager* sound = Sound()) sound->PlayMusic(MusicCase::Game);
    Invoke(&UIManager::DelayedStart, KStartDelay);
}

void UIManager::StartGameFromStory() {
    SetShown(homeScreen, false);
    SetShown(gameScreen, true);
    SetShown(gameStage, true);
    if (SoundManager* sound = Sound()) sound->PlayMusic(MusicCase::Game);
    Invoke(&UIManager::DelayedStartFromStory, KStartDelay);
}

void UIManager::DelayedStart() {
    GameplayManager* gameplay = GameplayManager::Instance;
    if (!gameplay) return;
    gameplay->StartPlay();
    BindCrow(gameplay->crowController);
    Invoke(&UIManager::ShowGameScreen, KShowControlsDelay);
}

void UIManager::DelayedStartFromStory() {
    GameplayManager* gameplay = GameplayManager::Instance;
    if (!gameplay) return;
    gameplay->StartPlay();
    if (cameraController) cameraController->FocusObjectDirectly(gameplay->GetCrowPosition());
    BindCrow(gameplay->crowController);
    Invoke(&UIManager::ShowGameScreen, KShowControlsDelay);
}

void UIManager::ShowGameScreen() {
    if (cameraController) cameraController->StartFollow();
    SetShown(powerBar, true);
    SetJoystickShown(true);
    SetShown(gameScreen, true);
    FadeInControlUI();
}

// ---- Fades ----------------------------------------------------------------------------------

void UIManager::FadeInControlUI() {
    for (Platform::CanvasGroup* group : {powerBarGroup, joystickGroup, gameScreenGroup})
        StartRoutine(FadeInUI(group, KControlFadeTime));
}

void UIManager::FadeOutControlUI() {
    for (Platform::CanvasGroup* group : {powerBarGroup, joystickGroup, gameScreenGroup})
        StartRoutine(FadeOutUI(group, KControlFadeTime));
}

Platform::Routine UIManager::FadeInUI(Platform::CanvasGroup* group, float duration) {
    if (!group) co_return;
    for (float elapsed = 0; elapsed < duration;) {
        group->alpha = Clamp01(elapsed / duration);
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    group->alpha = 1;
    group->interactable = true;
    group->blocksRaycasts = true;
}

Platform::Routine UIManager::FadeOutUI(Platform::CanvasGroup* group, float duration) {
    if (!group) co_return;
    group->interactable = true;
    group->blocksRaycasts = true;
    for (float elapsed = 0; elapsed < duration;) {
        group->alpha = 1 - Clamp01(elapsed / duration);
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
}

// ---- Failure, win tip and ending ------------------------------------------------------------

void UIManager::GameOver() {
    // The power bar and the in-game screen stay: only an exhaustion clears them first.
    ++gameOvers_;
    SetJoystickShown(false);
    SetShown(winScreen, false);
    SetShown(failScreen, true);
    if (failScreenScript) failScreenScript->FadeInContent();
    // Every story marker can show its page again in the next flight.
    if (StoryTipManager* stories = StoryTipManager::Instance) stories->ResetAllStatus();
}

void UIManager::ShowWinTip() {
    ++winTips_;
    Invoke(&UIManager::DelayedShowWinTip, KWinTipShowDelay);
    Invoke(&UIManager::DelayedHideWinTip, KWinTipHideDelay);
}

void UIManager::DelayedShowWinTip() { SetShown(winScreen, true); }

void UIManager::DelayedHideWinTip() { SetShown(winScreen, false); }

void UIManager::ShowGameEnd() {
    ++gameEnds_;
    if (SoundManager* sound = Sound()) sound->FadeOutMusic(KMusicFadeAtEnd);
    FadeOutControlUI();
    if (cameraController) cameraController->StopFollow();
    if (GameplayManager* gameplay = GameplayManager::Instance) gameplay->GameEndFly();
    if (cameraController) {
        cameraController->ZoomOutSmoothly(KEndZoomSize, KEndZoomTime);
        // The crow stays in sight as it climbs away over the lit world.
        if (GameplayManager* gameplay = GameplayManager::Instance) cameraController->FrameTarget(gameplay->crow);
    }
    Invoke(&UIManager::ShowGameEndScreen, KEndZoomTime);
}

void UIManager::ShowGameEndScreen() {
    SetShown(gameEndScreen, true);
    if (gameEndScript) gameEndScript->ShowEndStory();
}

void UIManager::HideGameEnd() { SetShown(gameEndScreen, false); }

void UIManager::ShowCreditScreen() {
    SetShown(creditScreenPopup, true);
    if (creditScript) creditScript->PlayScrollCredits();
}

// ---- Map, settings, story tips and intro pages ----------------------------------------------

void UIManager::ShowMap() {
    // The in-game flag keeps whatever the last opening set.
    SetShown(mapScreen, true);
    if (!mapScreenScript) return;
    mapScreenScript->UpdateMountainStatus();
    const GameplayManager* gameplay = GameplayManager::Instance;
    if (gameplay && gameplay->crow) {
        const Platform::Transform& crow = gameplay->crow->transform();
        mapScreenScript->UpdateCrowStatus(crow.position().xy(), crow.rotation());
    }
}

void UIManager::ShowMapInGame() {
    ShowMap();
    if (mapScreenScript) mapScreenScript->SetInGame(true);
    if (GameplayManager* gameplay = GameplayManager::Instance) gameplay->PauseGame();
}

void UIManager::HideMap() { SetShown(mapScreen, false); }

void UIManager::HideMapInGame() {
    SetShown(mapScreen, false);
    if (GameplayManager* gameplay = GameplayManager::Instance) gameplay->ResumeGame();
}

void UIManager::ShowSetting() {
    SetShown(settingScreen, true);
    if (settingScreenScript) settingScreenScript->InitSetting();
}

void UIManager::HideSetting() {
    SetShown(settingScreen, false);
    DataManager::SavePreferences();
}

void UIManager::ShowStoryTip(int storyId) {
    SetShown(storyTipScreen, true);
    if (storyTipScript) storyTipScript->ShowStoryTip(storyId);
    // Never cancelled: a tip shown within 6 s of another goes with the earlier one's hide.
    Invoke(&UIManager::HideStoryTip, KStoryTipTime);
}

void UIManager::HideStoryTip() {
    if (storyTipScript) storyTipScript->HideTip();
}

void UIManager::ShowIntroStory2() {
    SetShown(introScreen1, false);
    SetShown(introScreen2, true);
}

void UIManager::ClearIntroStory() {
    SetShown(introScreen1, false);
    SetShown(introScreen2, false);
}

// ---- HUD: stamina binding -------------------------------------------------------------------

void UIManager::BindCrow(CrowController* crow) {
    if (!crow) return;
    // Every flight start binds the same crow again; one pair of listeners is enough, and pairs
    // piling up over a long session would only deliver the same values again.
    if (staminaBinding_ && staminaBinding_->crow == crow) return;
    if (staminaBinding_) staminaBinding_->ui = nullptr;
    staminaBinding_ = std::make_shared<StaminaBinding>(StaminaBinding{crow, this});
    // Nothing is pushed now: the crow writes its stamina in every physics step anyway.
    crow->Stamina.Changed.Subscribe([binding = staminaBinding_](const float& stamina) {
        if (binding->ui) binding->ui->ShowStaminaFraction(stamina / binding->crow->MaxStamina);
    });
    crow->MaxStamina.Changed.Subscribe([binding = staminaBinding_](const float& maxStamina) {
        if (binding->ui) binding->ui->ShowStaminaFraction(binding->crow->Stamina / maxStamina);
    });
}

void UIManager::ShowStaminaFraction(float fraction) {
    // Unclamped: the sliders keep to their range, the home screen clamps.
    UpdatePowerPlayMode(fraction);
    if (homeScreenScript) homeScreenScript->UpdatePowerSlider(fraction);
}

void UIManager::UpdatePowerPlayMode(float percent) {
    if (powerSlider1) powerSlider1->SetValue(percent);
    if (powerSlider2) powerSlider2->SetValue(percent);
}

// ---- HUD: light counter and collect flight --------------------------------------------------

void UIManager::UpdateLightCount() {
    if (lightCountText) lightCountText->SetText(std::to_string(DataManager::GetUserLightCount()));
}

void UIManager::PlayCollectLightPoint(Vec3 fromPosition) {
    if (SceneObject* found = IdleCollectIcon()) {
        SceneObject& icon = *found;
        icon.transform().SetPosition(fromPosition);
        if (auto* flight = icon.GetComponent<UI::CollectAnimation>())
            flight->StartArcMotion(fromPosition, gameScreenCanvas, powerCenter);
    }
    if (SoundManager* sound = Sound()) sound->PlayCollectLightFly();
}

// Icons that have landed wait hidden for the next flight; a new one is made only when all fly.
SceneObject* UIManager::IdleCollectIcon() {
    for (SceneObject* icon : collectIcons)
        if (!icon->activeSelf()) {
            icon->SetActive(true);
            return icon;
        }
    if (!flyingLightPointPrefab) return nullptr;
    SceneObject& icon = Platform::Instantiate(gameObject().scene(), *flyingLightPointPrefab, nullptr);
    collectIcons.push_back(&icon);
    return &icon;
}

void UIManager::CollectLightPoint() {
    UpdateLightCount();
    StartRoutine(RotateIcon());
}

Platform::Routine UIManager::RotateIcon() {
    // Spins started close together add up; the first to end snaps the icon back.
    for (float elapsed = 0; elapsed < rotationDuration;) {
        const float dt = Platform::Time::deltaTime();
        const float turnsPerSecond = rotationCurve.Evaluate(elapsed / rotationDuration);
        if (powerIcon) {
            Platform::Transform& icon = powerIcon->transform();
            icon.SetLocalRotation(icon.localRotation() - turnsPerSecond * 360.0f * dt);  // clockwise
        }
        elapsed += dt;
        co_await Platform::Wait::NextFrame();
    }
    if (powerIcon) powerIcon->transform().SetRotation(0);
}

// ---- HUD: count-down ------------------------------------------------------------------------

void UIManager::PlayNumberUpdate(int startValue, int endValue) {
    numberUpdate_ = std::pair{startValue, endValue};
    // The light was spent before the count-down starts: the counter shows what is held now.
    UpdateLightCount();
    StartRoutine(AnimateNumber(startValue, endValue));
    StartRoutine(ShowNumberWhileCounting());
}

// The latest count-down owns the label: it shows at once, stays a moment after the count ends,
// then fades out; an earlier showing that is still running gives way.
Platform::Routine UIManager::ShowNumberWhileCounting() {
    const int showing = ++numberShowings_;
    SetNumberAlpha(1);
    for (float elapsed = 0; elapsed < animationDuration + numberHoldDuration;) {
        co_await Platform::Wait::NextFrame();
        if (showing != numberShowings_) co_return;
        elapsed += Platform::Time::deltaTime();
    }
    for (float elapsed = 0; elapsed < numberFadeDuration;) {
        co_await Platform::Wait::NextFrame();
        if (showing != numberShowings_) co_return;
        elapsed += Platform::Time::deltaTime();
        SetNumberAlpha(1 - Clamp01(elapsed / numberFadeDuration));
    }
}

void UIManager::SetNumberAlpha(float alpha) {
    if (numberText) numberText->color.a = alpha;
}

Platform::Routine UIManager::AnimateNumber(int startValue, int endValue) {
    // The first value shown is already one frame into the count-down.
    for (float elapsed = 0;;) {
        if (elapsed >= animationDuration) {
            if (numberText) numberText->SetText(std::to_string(endValue));
            co_return;
        }
        elapsed += Platform::Time::deltaTime();
        const float v = static_cast<float>(startValue) +
                        static_cast<float>(endValue - startValue) * Clamp01(elapsed / animationDuration);
        // The default rounding mode takes an exact half to the even neighbour.
        if (numberText) numberText->SetText(std::to_string(static_cast<long>(std::nearbyint(v))));
        co_await Platform::Wait::NextFrame();
    }
}

// ---- HUD: banners and joystick --------------------------------------------------------------

void UIManager::ShowBanner(std::string text) {
    SetShown(gameBanner, true);
    if (gameBannerTipScript) gameBannerTipScript->ShowTip(text);
    banner_ = std::move(text);
}

void UIManager::ShowMountainLightTip(std::string_view mountainName) {
    ShowBanner(std::string(LanguageManager::KOpenMountain).append(mountainName));
}

void UIManager::ShowMountainDiscoverTip(std::string_view mountainName) {
    ShowBanner(std::string(LanguageManager::KDiscoverMountain).append(mountainName));
}

void UIManager::ShowStaminaTip() { ShowBanner(std::string(LanguageManager::KPowerNotice)); }

void UIManager::HideGameBannerTip() {
    if (gameBanner) {
        if (!gameBanner->activeInHierarchy()) return;
        if (gameBannerTipScript) gameBannerTipScript->HideTip();
    }
    banner_.reset();
}

void UIManager::HideJoyStick() { SetJoystickShown(false); }

void UIManager::ShowJoyStick() { SetJoystickShown(true); }

void UIManager::SetJoystickShown(bool shown) {
    // Its fade group is left as it is.
    joystickShown_ = shown;
    SetShown(joystick, shown);
}

void UIManager::UpdateHealth(int health) { health_ = health; }

// ---- What the player sees -------------------------------------------------------------------

std::array<SceneObject*, 12> UIManager::ScreensAndPopups() const {
    return {homeScreen, gameScreen, mapScreen,      introScreen1,   introScreen2,  winScreen,
            failScreen, gameBanner, settingScreen, storyTipScreen, gameEndScreen, creditScreenPopup};
}

}  // namespace Quillfen::GameLogic
