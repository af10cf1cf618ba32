// Sections: fields; creation and the first frame; the home screen; starting a flight; fades;
// failure, win tip and ending; map, settings, story tips and intro pages; joystick; what the
// player sees.
#include "ui/UIManager.h"

#include "audio/SoundManager.h"
#include "camera/CameraController.h"
#include "crow/CrowController.h"
#include "crow/GameplayManager.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "progress/DataManager.h"
#include "ui/CreditScreen.h"
#include "ui/GameBannerTip.h"
#include "ui/GameHud.h"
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

void SetTakesInput(Platform::CanvasGroup& group, bool takesInput) {
    group.interactable = takesInput;
    group.blocksRaycasts = takesInput;
}

// The UI group that fades `object`; one is added if it has none.
Platform::CanvasGroup* GroupOf(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* group = object->GetComponent<Platform::CanvasGroup>()) return group;
    return &object->AddComponent<Platform::CanvasGroup>();
}

}  // namespace

// ---- Fields ---------------------------------------------------------------------------------

void UIManager::Describe(Platform::Fields& fields) {
    fields.Reference("gameStage", gameStage);
    fields.Reference("screenRoot", screenRoot);
    fields.Reference("popupRoot", popupRoot);
    fields.Reference("homeScreen", homeScreen);
    fields.Reference("homeScreenScript", homeScreenScript);
    fields.TemplateReference("gameScreenPrefab", gameScreen.prefab);
    fields.Reference("joystick", joystick);
    fields.TemplateReference("winScreenPrefab", winScreen.prefab);
    fields.TemplateReference("failScreenPrefab", failScreen.prefab);
    fields.TemplateReference("gameBannerTipPrefab", gameBanner.prefab);
    fields.TemplateReference("settingScreenPrefab", settingScreen.prefab);
    fields.TemplateReference("storyTipPrefab", storyTipScreen.prefab);
    fields.TemplateReference("creditScreenPrefab", creditScreenPopup.prefab);
    fields.TemplateReference("mapScreenPrefab", mapScreen.prefab);
    fields.Reference("cameraController", cameraController);
    fields.Reference("homeBg", homeBg);
    fields.TemplateReference("introAnimation1", introScreen1.prefab);
    fields.TemplateReference("introAnimation2", introScreen2.prefab);
    fields.TemplateReference("gameEndPrefab", gameEndScreen.prefab);
}

// ---- Creation and the first frame -----------------------------------------------------------

void UIManager::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    // The HUD sits beside the flow, on the same object.
    if (UI::GameHud* hud = GetComponent<UI::GameHud>()) {
        hud_ = Platform::Handle<UI::GameHud>(*hud);
        hud->ShowIn(gameBanner, homeScreenScript.get());
    }
}

void UIManager::OnDestroy() { Singleton::OnDestroy(); }

void UIManager::Start() {
    if (IsInstance()) ListenToThePlay();
    if (UI::GameHud* hud = hud_.get()) hud->ReserveCollectIcons();
    Init();
    if (!DataManager::IsNewUser()) {
        // The scene's own home screen shows meanwhile.
        Invoke(&UIManager::DelayedShowHomeScreen, KStartDelay);
        return;
    }
    ShowIntroStory1();
    if (SoundManager* sound = Sound()) sound->PlayMusic(MusicCase::Home);
}

// What the crow and the story markers report, for as long as this lives.
void UIManager::ListenToThePlay() {
    if (StoryTipManager* stories = StoryTipManager::Instance)
        stories->StoryReached.Subscribe(*this, [this](int storyId) { ShowStoryTip(storyId); });
    const GameplayManager* gameplay = GameplayManager::Instance;
    CrowController* crow = gameplay ? gameplay->crowController.get() : nullptr;
    if (!crow) return;
    crow->FlightEnded.Subscribe(*this, [this] { ClearGameScreen(); });
    crow->Died.Subscribe(*this, [this] { GameOver(); });
    crow->DockingToLight.Subscribe(*this, [this] { HideJoyStick(); });
    crow->ArrivedToLight.Subscribe(*this, [this] { ShowWinTip(); });
    crow->FlewOnAfterLighting.Subscribe(*this, [this](bool allLit) {
        if (allLit)
            ShowGameEnd();
        else
            ShowJoyStick();
    });
    crow->ArrivedHome.Subscribe(*this, [this] { ShowHomeScreen(ShowHomeCase::CrowDock); });
}

SceneObject* UIManager::PowerBar() const {
    const UI::GameHud* hud = hud_.get();
    return hud ? hud->powerBar() : nullptr;
}

void UIManager::Init() {
    SetShown(homeScreen.get(), true);
    SetJoystickShown(false);
    SetShown(gameStage.get(), true);
    InitPopups();
    if (UI::GameHud* hud = hud_.get()) hud->UpdateLightCount();
    InitGameControls();
    if (UI::GameHud* hud = hud_.get()) hud->HideNumber();
}

void UIManager::InitPopups() {
    Platform::Scene& scene = gameObject().scene();
    gameScreen.Create(scene, screenRoot.get());
    mapScreen.Create(scene, screenRoot.get());
    introScreen1.Create(scene, screenRoot.get());
    introScreen2.Create(scene, screenRoot.get());
    winScreen.Create(scene, popupRoot.get());
    failScreen.Create(scene, popupRoot.get());
    gameBanner.Create(scene, popupRoot.get());
    settingScreen.Create(scene, popupRoot.get());
    storyTipScreen.Create(scene, popupRoot.get());
    gameEndScreen.Create(scene, screenRoot.get());
    creditScreenPopup.Create(scene, popupRoot.get());
}

void UIManager::InitGameControls() {
    controlGroups = {GroupOf(PowerBar()), GroupOf(joystick.get()), GroupOf(gameScreen.object())};
    for (Platform::CanvasGroup* group : controlGroups)
        if (group) group->alpha = 0;
}

void UIManager::ShowIntroStory1() {
    // Saved at once: whoever leaves during the intro never sees it again.
    DataManager::MarkUserLogin();
    introScreen1.Show();
}

void UIManager::DelayedShowHomeScreen() {
    // A start tapped on the start-up look has begun a flight: home and its music would cover it.
    if (!flightStarted_) ShowHomeScreen(ShowHomeCase::Start);
}

// ---- The home screen ------------------------------------------------------------------------

void UIManager::ShowHomeScreen(ShowHomeCase showCase) {
    SetShown(homeScreen.get(), true);
    gameScreen.Hide();
    ClearGameScreen();
    // The map, settings, credits, banner and story tip stay as they are.
    ClearPopups();
    if (Platform::Image* background = homeBg.get()) background->gameObject().SetActive(false);

    const int index = DataManager::GetCurrentMountain();
    MountainManager* mountains = MountainManager::Instance;
    const Vec3 position = mountains ? mountains->GetMountainPosition(index) : Vec3{};
    if (mountains) {
        // Only the current mountain glows, and no label shows.
        mountains->TurnOffLightEffect();
        mountains->HideMountainInfo();
        mountains->TurnOnMountainLight(index);
    }
    if (CameraController* camera = cameraController.get()) camera->StopFollow();
    switch (showCase) {
        case ShowHomeCase::CrowDock:
            if (UI::HomeScreen* home = homeScreenScript.get()) home->ShowPowerBox();
            if (CameraController* camera = cameraController.get()) camera->FocusObject(position);
            break;
        case ShowHomeCase::CrowDie:
            if (UI::HomeScreen* home = homeScreenScript.get()) home->ShowPowerBox();
            if (CameraController* camera = cameraController.get()) camera->FocusObjectDirectly(position);
            break;
        case ShowHomeCase::Start:
            if (UI::HomeScreen* home = homeScreenScript.get()) home->HidePowerBox();
            if (CameraController* camera = cameraController.get()) camera->FocusObjectDirectly(position);
            break;
    }
    if (SoundManager* sound = Sound()) sound->PlayMusic(MusicCase::Home);
}

void UIManager::ClearGameScreen() {
    SetJoystickShown(false);
    SetShown(PowerBar(), false);
    gameScreen.Hide();
}

void UIManager::ClearPopups() {
    winScreen.Hide();
    failScreen.Hide();
}

// ---- Starting a flight ----------------------------------------------------------------------

void UIManager::StartGame() { StartFlight(&UIManager::DelayedStart); }

void UIManager::StartGameFromStory() { StartFlight(&UIManager::DelayedStartFromStory); }

void UIManager::StartFlight(void (UIManager::*delayedStart)()) {
    flightStarted_ = true;
    // The in-game screen shows at whatever alpha its group holds until the fade restarts it.
    SetShown(homeScreen.get(), false);
    gameScreen.Show();
    SetShown(gameStage.get(), true);
    if (SoundManager* sound = Sound()) sound->PlayMusic(MusicCase::Game);
    Invoke(delayedStart, KStartDelay);
}

void UIManager::DelayedStart() { LaunchCrow(false); }

// From the story the camera jumps onto the crow.
void UIManager::DelayedStartFromStory() { LaunchCrow(true); }

void UIManager::LaunchCrow(bool jumpCameraToCrow) {
    GameplayManager* gameplay = GameplayManager::Instance;
    if (!gameplay) return;
    gameplay->StartPlay();
    if (CameraController* camera = cameraController.get(); camera && jumpCameraToCrow)
        camera->FocusObjectDirectly(gameplay->GetCrowPosition());
    if (UI::GameHud* hud = hud_.get()) hud->BindCrow(gameplay->crowController.get());
    Invoke(&UIManager::ShowGameScreen, KShowControlsDelay);
}

void UIManager::ShowGameScreen() {
    if (CameraController* camera = cameraController.get()) camera->StartFollow();
    SetShown(PowerBar(), true);
    SetJoystickShown(true);
    gameScreen.Show();
    FadeInControlUI();
}

// ---- Fades ----------------------------------------------------------------------------------

void UIManager::FadeInControlUI() {
    for (Platform::CanvasGroup* group : controlGroups) StartRoutine(FadeUI(group, 0, 1, KControlFadeTime));
}

void UIManager::FadeOutControlUI() {
    for (Platform::CanvasGroup* group : controlGroups) StartRoutine(FadeUI(group, 1, 0, KControlFadeTime));
}

// A group fading out takes input until it is gone; one fading in takes it once it is in.
Platform::Routine UIManager::FadeUI(Platform::CanvasGroup* group, float from, float to, float duration) {
    if (!group) co_return;
    const bool fadingIn = to > from;
    if (!fadingIn) SetTakesInput(*group, true);
    for (float elapsed = 0; elapsed < duration;) {
        group->alpha = Platform::Lerp(from, to, Clamp01(elapsed / duration));
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    group->alpha = to;
    SetTakesInput(*group, fadingIn);
}

// ---- Failure, win tip and ending ------------------------------------------------------------

void UIManager::GameOver() {
    // The power bar and the in-game screen stay: only an exhaustion clears them first.
    SetJoystickShown(false);
    winScreen.Hide();
    if (UI::GameOverScreen* popup = failScreen.script()) {
        // Health left means the flight ended in exhaustion.
        const GameplayManager* gameplay = GameplayManager::Instance;
        const bool shadows = gameplay && gameplay->crowController && gameplay->crowController.get()->Health <= 0;
        popup->SetCause(shadows ? UI::GameOverScreen::Cause::Shadows : UI::GameOverScreen::Cause::Exhausted);
    }
    failScreen.Show();
    if (UI::GameOverScreen* popup = failScreen.script()) popup->FadeInContent();
    // Every story marker can show its page again in the next flight.
    if (StoryTipManager* stories = StoryTipManager::Instance) stories->ResetAllStatus();
}

void UIManager::ShowWinTip() {
    Invoke(&UIManager::DelayedShowWinTip, KWinTipShowDelay);
    Invoke(&UIManager::DelayedHideWinTip, KWinTipHideDelay);
}

void UIManager::DelayedShowWinTip() { winScreen.Show(); }

void UIManager::DelayedHideWinTip() { winScreen.Hide(); }

void UIManager::ShowGameEnd() {
    if (SoundManager* sound = Sound()) sound->FadeOutMusic(KMusicFadeAtEnd);
    FadeOutControlUI();
    if (CameraController* camera = cameraController.get()) camera->StopFollow();
    if (GameplayManager* gameplay = GameplayManager::Instance) gameplay->GameEndFly();
    if (CameraController* camera = cameraController.get()) {
        camera->ZoomOutSmoothly(KEndZoomSize, KEndZoomTime);
        // The crow stays in sight as it climbs away over the lit world.
        if (GameplayManager* gameplay = GameplayManager::Instance) camera->FrameTarget(gameplay->crow.get());
    }
    Invoke(&UIManager::ShowGameEndScreen, KEndZoomTime);
}

void UIManager::ShowGameEndScreen() {
    gameEndScreen.Show();
    if (StoryEndScreen* ending = gameEndScreen.script()) ending->ShowEndStory();
}

void UIManager::HideGameEnd() { gameEndScreen.Hide(); }

void UIManager::ShowCreditScreen() {
    creditScreenPopup.Show();
    if (CreditScreen* credits = creditScreenPopup.script()) credits->PlayScrollCredits();
}

// ---- Map, settings, story tips and intro pages ----------------------------------------------

void UIManager::ShowMap() {
    // The in-game flag keeps whatever the last opening set.
    mapScreen.Show();
    UI::MapScreen* map = mapScreen.script();
    if (!map) return;
    map->UpdateMountainStatus();
    const GameplayManager* gameplay = GameplayManager::Instance;
    if (const SceneObject* crowObject = gameplay ? gameplay->crow.get() : nullptr) {
        const Platform::Transform& crow = crowObject->transform();
        map->UpdateCrowStatus(crow.position().xy(), crow.rotation());
    }
}

void UIManager::ShowMapInGame() {
    ShowMap();
    if (UI::MapScreen* map = mapScreen.script()) map->SetInGame(true);
    if (GameplayManager* gameplay = GameplayManager::Instance) gameplay->PauseGame();
}

void UIManager::HideMap() { mapScreen.Hide(); }

void UIManager::HideMapInGame() {
    mapScreen.Hide();
    if (GameplayManager* gameplay = GameplayManager::Instance) gameplay->ResumeGame();
}

void UIManager::ShowSetting() {
    settingScreen.Show();
    if (UI::SettingScreen* settings = settingScreen.script()) settings->InitSetting();
}

void UIManager::HideSetting() {
    settingScreen.Hide();
    DataManager::SavePreferences();
}

void UIManager::ShowStoryTip(int storyId) {
    storyTipScreen.Show();
    if (UI::GameStoryTip* tip = storyTipScreen.script()) tip->ShowStoryTip(storyId);
    // Never cancelled: a tip shown within 6 s of another goes with the earlier one's hide.
    Invoke(&UIManager::HideStoryTip, KStoryTipTime);
}

void UIManager::HideStoryTip() {
    if (UI::GameStoryTip* tip = storyTipScreen.script()) tip->HideTip();
}

void UIManager::ShowIntroStory2() {
    introScreen1.Hide();
    introScreen2.Show();
}

void UIManager::ClearIntroStory() {
    introScreen1.Hide();
    introScreen2.Hide();
}

// ---- Joystick -------------------------------------------------------------------------------

void UIManager::SetJoystickShown(bool shown) {
    // Its fade group is left as it is.
    joystickShown_ = shown;
    SetShown(joystick.get(), shown);
}

// ---- What the player sees -------------------------------------------------------------------

std::array<SceneObject*, 12> UIManager::ScreensAndPopups() const {
    return {homeScreen.get(),      gameScreen.object(),    mapScreen.object(),      introScreen1.object(),
            introScreen2.object(), winScreen.object(),    failScreen.object(),     gameBanner.object(),
            settingScreen.object(), storyTipScreen.object(), gameEndScreen.object(), creditScreenPopup.object()};
}

}  // namespace Quillfen::GameLogic
