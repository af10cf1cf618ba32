#pragma once
// Knows every mountain and every mountain label of the world and turns the saved progress into
// what they show: which mountains glow, which can be lit, which labels count light, and where
// flights depart. Lookups go by mountain index and take the first match in list order.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace Platform {
class Scene;
class Template;
}  // namespace Platform

namespace Quillfen::GameLogic {
class MountainController;
}
namespace Quillfen::UI {
class MountainInfo;
}

class MountainManager : public Platform::Singleton<MountainManager> {
public:
    void Describe(Platform::Fields& fields) override;
    void Start() override;

    // Labels and mountains as the saved lit map and light count say.
    void UpdateMountainStatus();
    // Saves the mountain as lit, shows it lit and plays the unlock; then MountainLit.
    void LightMountain(int mountainIndex);
    // The saved lit map has as many entries as there are mountains, whatever their indices.
    bool IsAllMountainLighted() const;
    // The need and the name of the first unlit mountain in list order; (-1, "") when all are lit.
    std::pair<int, std::string> GetNextMountainInfo() const;
    // The first unlit mountain in list order; nullptr when all are lit.
    Quillfen::GameLogic::MountainController* GetNextMountain() const;
    // Of the current mountain, or of the first mountain when no mountain has that index.
    Platform::Vec3 GetDeparturePoint() const;
    Quillfen::UI::MountainInfo* GetMountainInfo(int mountainIndex) const;
    // (0, 0, 0) when no mountain has the index.
    Platform::Vec3 GetMountainPosition(int mountainIndex) const;
    // Nothing when no mountain has the index.
    Quillfen::GameLogic::MountainController* GetMountainByIndex(int theIndex) const;
    Platform::Vec3 GetMountainDockPosition(int mountainIndex) const;
    void TurnOnMountainLight(int mountainIndex);
    void TurnOffLightEffect();
    void HideMountainInfo();
    // Designer's debug command "点亮山".
    void TestLightMountain();

    // Each lighting, with the mountain's index, once it is saved and shows lit.
    Platform::Event<int> MountainLit;

    const std::vector<Platform::SceneObject*>& Mountains() const { return mountainList; }
    // The indices of the mountains the network finds, already while the scene loads.
    std::vector<int> MountainIndices() const;
    const std::vector<Platform::SceneObject*>& MountainInfos() const { return mountainInfoList; }

    // The scene contract the lookups rely on, for the scene loader: no two mountains with one
    // index, and a world with a mountain network has at least one mountain where the network
    // finds it. The reason, or nothing when the scene keeps it.
    static std::optional<std::string> CheckScene(Platform::Scene& scene);
    static constexpr const char* KNoMountain =
        "the world has no mountain: flights depart from one, so at least one object needs a MountainController";

private:
    Quillfen::GameLogic::MountainController* FindMountain(int mountainIndex) const;
    void UpdateMountainStatus(int mountainIndex);
    void UpdateMountainInfo(int mountainIndex);
    void PrepareUnlockEffects();
    Platform::SceneObject& TakeUnlockEffect(const Quillfen::GameLogic::MountainController& mountain);
    static void PopulateMountainList(Platform::SceneObject* root, const char* goTag,
                                     std::vector<Platform::SceneObject*>& list);

    Platform::SceneObject* mountainRoot = nullptr;
    Platform::SceneObject* mountainInfoRoot = nullptr;
    const Platform::Template* mountainUnlockEffect = nullptr;  // finishes and removes itself
    std::vector<Platform::SceneObject*> mountainList;          // filled on the first frame
    std::vector<Platform::SceneObject*> mountainInfoList;
    // Unlock effects made ahead, hidden, by the mountain they are for; taken when it lights.
    std::vector<std::pair<const Quillfen::GameLogic::MountainController*, Platform::SceneObject*>> preparedUnlockEffects;
};
