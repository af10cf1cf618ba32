#pragma once
// The screens' side of the game, so far only the operations the crow and the play control call:
// the banner tip, the game-over popup, the home screen, the win tip, the game end, the joystick
// and the counters of the in-game screen. For now each one only records that it was asked; the
// screens themselves (built from templates, faded, animated) come with the screen flow.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Component.h"

namespace Quillfen::GameLogic {

enum class ShowHomeCase : std::int32_t { Start = 0, CrowDie = 1, CrowDock = 2 };

class UIManager : public Platform::Component {
public:
    static UIManager* Instance;

    void Awake() override;
    void OnDestroy() override;

    // Screen flow.
    void ShowHomeScreen(ShowHomeCase showCase);
    void ClearGameScreen();
    void GameOver();
    void ShowWinTip();
    void ShowGameEnd();

    // In-game screen.
    void ShowStaminaTip();
    void ShowMountainDiscoverTip(std::string_view mountainName);
    void ShowMountainLightTip(std::string_view mountainName);
    // Only while one shows.
    void HideGameBannerTip();
    void HideJoyStick();
    void ShowJoyStick();
    void UpdateHealth(int health);
    void PlayNumberUpdate(int from, int to);

    // What the calls asked for so far.
    const std::optional<std::string>& banner() const { return banner_; }  // the banner tip showing
    bool IsJoystickShown() const { return joystickShown_; }
    std::optional<ShowHomeCase> lastHomeCase() const { return lastHomeCase_; }
    int homeScreenCount() const { return homeScreens_; }
    int clearGameScreenCount() const { return clears_; }
    int gameOverCount() const { return gameOvers_; }
    int winTipCount() const { return winTips_; }
    int gameEndCount() const { return gameEnds_; }
    int shownHealth() const { return health_; }
    std::optional<std::pair<int, int>> lastNumberUpdate() const { return numberUpdate_; }

private:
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
