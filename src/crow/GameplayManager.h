#pragma once
// The game's one entry to the crow: starting a flight from the current mountain, flying the crow
// off the top of the view at the end, pause and resume.
#include <functional>
#include <optional>
#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"

namespace Quillfen::GameLogic {

class CrowController;

class GameplayManager : public Platform::Singleton<GameplayManager> {
public:
    void Describe(Platform::Fields& fields) override;

    // From the current mountain's departure point, in a random direction, with the stamina the
    // crow has; then the mountains show the saved progress.
    void StartPlay();
    void StartRest();
    Platform::Vec3 GetCrowPosition() const;
    // To a point 30 units beyond the top of the view as it is now; the crow stays there.
    void GameEndFly();
    // A point `extraDistance` world units beyond the view's edge in a screen direction, each
    // component in [-1, 1]; the zero direction gives the view's centre.
    Platform::Vec3 GetWorldPositionOutsideScreen(Platform::Vec2 direction, float extraDistance) const;
    void PauseGame();
    void ResumeGame();

    // For the scene loader: play control needs a mountain to depart from. The reason, or nothing
    // when the scene has one.
    static std::optional<std::string> CheckScene(Platform::Scene& scene);

    Platform::Handle<Platform::SceneObject> crow;
    Platform::Handle<CrowController> crowController;

private:
    std::function<void()> flyEndCallback;  // made on first use and reused
};

}  // namespace Quillfen::GameLogic
