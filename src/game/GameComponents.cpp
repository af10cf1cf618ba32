/*
 * Fills a component registry with the engine's types and then the game's, pairing each C++ type
 * with the text name that scene files use for it. LoadGameScene takes the registry as const and
 * builds its SceneLoader on it, so the registry has to be filled before a scene is loaded. The
 * function keeps no state of its own: what it adds lives in the registry the caller passes in.
 */
#include "game/GameComponents.h"

#include "audio/SoundManager.h"
#include "camera/CameraController.h"
#include "camera/CameraFollowTarget.h"
#include "camera/CameraSpringFollow.h"
#include "crow/CrowController.h"
#include "crow/CrowPhysicsSolver.h"
#include "crow/GameplayManager.h"
#include "crow/RestingCrow.h"
#include "crow/WayHome.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentRegistry.h"
#include "ui/ChoiceRow.h"
#include "ui/CollectAnimation.h"
#include "ui/CreditScreen.h"
#include "ui/FailScreenClicker.h"
#include "ui/FlashingCircle.h"
#include "ui/FlightGuide.h"
#include "ui/GameBannerTip.h"
#include "ui/GameHud.h"
#include "ui/GameOverScreen.h"
#include "ui/GameScreen.h"
#include "ui/GameStoryTip.h"
#include "ui/HealthMarks.h"
#include "ui/HomeMarker.h"
#include "ui/HomeScreen.h"
#include "ui/LocalizedImage.h"
#include "ui/LocalizedText.h"
#include "ui/MapMountainIcon.h"
#include "ui/MapScreen.h"
#include "ui/MapScreenClicker.h"
#include "ui/NextMountainPointer.h"
#include "ui/SaveCodePanel.h"
#include "ui/SettingScreen.h"
#include "ui/SettingScreenClicker.h"
#include "ui/StoryEndScreen.h"
#include "ui/StoryScreenClicker.h"
#include "ui/SwitchButton.h"
#include "ui/UIManager.h"
#include "ui/UIMapper.h"
#include "world/CloudGenerator.h"
#include "world/KeepSpriteUpright.h"
#include "world/LightPointController.h"
#include "world/LightPointManager.h"
#include "world/MonsterController.h"
#include "world/MonsterManager.h"
#include "world/MonsterRoamStarter.h"
#include "world/MountainController.h"
#include "world/DistantLights.h"
#include "world/MountainGlow.h"
#include "world/MountainInfo.h"
#include "world/MountainLabelLayout.h"
#include "world/MountainManager.h"
#include "world/ParallaxLayer.h"
#include "world/WorldWarmth.h"
#include "world/StoryTipCircle.h"
#include "world/StoryTipManager.h"
#include "world/UnlockEffect.h"
#include "world/ZoneController.h"

namespace Quillfen::GameLogic {

// A new component that scenes should be able to name needs two edits here: its header among the
// includes and a Register line below. Each string in this list is the class name without its
// namespace, and no two are the same, so classes from different namespaces share one flat set of
// names. Keep a new name distinct from the ones already listed.
void RegisterGameComponents(Platform::ComponentRegistry& registry) {
    // The engine's types go into the same registry, so a front end needs just this one call before
    // it loads a scene.
    Platform::RegisterPlatformComponents(registry);
    // The string, not the C++ type, is what scene files hold. A class can be renamed or moved to
    // another namespace without touching the scenes as long as its string stays; changing the
    // string breaks the scenes that still use the old one.
    registry.Register<CrowPhysicsSolver>("CrowPhysicsSolver");
    registry.Register<CameraFollowTarget>("CameraFollowTarget");
    registry.Register<CameraSpringFollow>("CameraSpringFollow");
    registry.Register<CameraController>("CameraController");
    // The one type in this list written with the Platform namespace; the game's SoundManager plays
    // its music through such a source.
    registry.Register<Platform::AudioSource>("AudioSource");
    registry.Register<CrowController>("CrowController");
    registry.Register<WayHome>("WayHome");
    registry.Register<GameplayManager>("GameplayManager");
    registry.Register<SoundManager>("SoundManager");
    registry.Register<UIManager>("UIManager");
    registry.Register<UI::GameHud>("GameHud");
    registry.Register<UI::HomeScreen>("HomeScreen");
    registry.Register<UI::GameScreen>("GameScreen");
    // The leading :: starts the lookup at the global namespace, where this class is declared.
    // Without it the compiler would search Quillfen::GameLogic first and take a class of the same
    // name there if one were visible.
    registry.Register<::GameBannerTip>("GameBannerTip");
    registry.Register<UI::GameOverScreen>("GameOverScreen");
    // The include folder does not tell the namespace: this class comes from ui/ but is not in UI,
    // as with CreditScreen and StoryEndScreen, while MountainInfo and StoryTipCircle come from
    // world/ and are.
    registry.Register<FailScreenClicker>("FailScreenClicker");
    registry.Register<UI::MapScreen>("MapScreen");
    registry.Register<MapScreenClicker>("MapScreenClicker");
    registry.Register<UI::MapMountainIcon>("MapMountainIcon");
    registry.Register<UI::UIMapper>("UIMapper");
    registry.Register<UI::SettingScreen>("SettingScreen");
    registry.Register<SettingScreenClicker>("SettingScreenClicker");
    registry.Register<::SwitchButton>("SwitchButton");
    registry.Register<UI::ChoiceRow>("ChoiceRow");
    registry.Register<UI::SaveCodePanel>("SaveCodePanel");
    registry.Register<UI::LocalizedText>("LocalizedText");
    registry.Register<UI::LocalizedImage>("LocalizedImage");
    registry.Register<UI::HealthMarks>("HealthMarks");
    registry.Register<UI::GameStoryTip>("GameStoryTip");
    registry.Register<StoryEndScreen>("StoryEndScreen");
    registry.Register<CreditScreen>("CreditScreen");
    registry.Register<StoryScreenClicker>("StoryScreenClicker");
    registry.Register<UI::CollectAnimation>("CollectAnimation");
    registry.Register<UI::FlashingCircle>("FlashingCircle");
    registry.Register<UI::NextMountainPointer>("NextMountainPointer");
    registry.Register<UI::FlightGuide>("FlightGuide");
    registry.Register<UI::HomeMarker>("HomeMarker");
    registry.Register<UI::MountainLabelLayout>("MountainLabelLayout");
    registry.Register<MountainController>("MountainController");
    // The same global class whose Instance LoadGameScene asks for the mountain indices after a
    // load.
    registry.Register<::MountainManager>("MountainManager");
    registry.Register<UI::MountainInfo>("MountainInfo");
    registry.Register<UnlockEffect>("UnlockEffect");
    registry.Register<MonsterController>("MonsterController");
    registry.Register<MonsterRoamStarter>("MonsterRoamStarter");
    registry.Register<MonsterManager>("MonsterManager");
    registry.Register<UI::StoryTipCircle>("StoryTipCircle");
    registry.Register<StoryTipManager>("StoryTipManager");
    registry.Register<::CloudGenerator>("CloudGenerator");
    registry.Register<::KeepSpriteUpright>("KeepSpriteUpright");
    registry.Register<ParallaxLayer>("ParallaxLayer");
    registry.Register<MountainGlow>("MountainGlow");
    registry.Register<DistantLights>("DistantLights");
    registry.Register<WorldWarmth>("WorldWarmth");
    registry.Register<RestingCrow>("RestingCrow");
    registry.Register<LightPointController>("LightPointController");
    registry.Register<LightPointManager>("LightPointManager");
    registry.Register<ZoneController>("ZoneController");
}

}  // namespace Quillfen::GameLogic
