#include "ui/UIManager.h"

#include "platform/Scene.h"
#include "progress/LanguageManager.h"

namespace Quillfen::GameLogic {

UIManager* UIManager::Instance = nullptr;

void UIManager::Awake() {
    if (Instance && Instance != this) {
        gameObject().scene().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void UIManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIManager::ShowHomeScreen(ShowHomeCase showCase) {
    ++homeScreens_;
    lastHomeCase_ = showCase;
    banner_.reset();
}

void UIManager::ClearGameScreen() {
    ++clears_;
    joystickShown_ = false;
}

void UIManager::GameOver() {
    ++gameOvers_;
    joystickShown_ = false;
}

void UIManager::ShowWinTip() { ++winTips_; }

void UIManager::ShowGameEnd() { ++gameEnds_; }

void UIManager::ShowStaminaTip() { banner_ = std::string(LanguageManager::KPowerNotice); }

void UIManager::ShowMountainDiscoverTip(std::string_view mountainName) {
    banner_ = std::string(LanguageManager::KDiscoverMountain) + std::string(mountainName);
}

void UIManager::ShowMountainLightTip(std::string_view mountainName) {
    banner_ = std::string(LanguageManager::KOpenMountain) + std::string(mountainName);
}

void UIManager::HideGameBannerTip() { banner_.reset(); }

void UIManager::HideJoyStick() { joystickShown_ = false; }

void UIManager::ShowJoyStick() { joystickShown_ = true; }

void UIManager::UpdateHealth(int health) { health_ = health; }

void UIManager::PlayNumberUpdate(int from, int to) { numberUpdate_ = std::pair{from, to}; }

}  // namespace Quillfen::GameLogic
