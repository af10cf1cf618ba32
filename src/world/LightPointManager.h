#pragma once
// The pool of light points, and the place where a light point the flying crow touched becomes
// the collect effect, goes back to the pool and is consumed by the crow. One per scene.
#include <optional>
#include <string>

#include "platform/base/Math.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"
#include "world/GarbageCollectionPool.h"
#include "world/LightPointController.h"
#include "world/LightPointData.h"

namespace Quillfen::GameLogic {

class LightCollector;

// The pool sets itself up before the one-per-scene check.
class LightPointManager : public Platform::Singleton<LightPointManager, GarbageCollectionPool<LightPointController>> {
public:
    // "poolRoot" (optional) and "LightPointPrefab", the scene's light point template.
    void Describe(Platform::Fields& fields) override;
    // Light points a scene's zones may hold at once, all together; also the most objects the
    // pool sets aside at the start.
    static constexpr int KMostLightPoints = 10000;

    // Sets aside as many points as the scene's zones hold at once, so that play never builds one.
    void Start() override;

    // In this order: LightPointTaken (the HUD starts the collect flight and its sound), the point
    // returns to the pool (so it leaves its zone and cannot be taken twice), then the crow
    // consumes it.
    void OnLightCollisionEvent(LightPointController& lightPoint, LightCollector& crow);
    // Where the point was taken, in the world.
    Platform::Event<Platform::Vec3> LightPointTaken;

    const Data::LightPointData& data() const { return data_; }

    // The scene contract the pool relies on, for the scene loader: the zones' MaxLightPoints add
    // up to at most KMostLightPoints. The reason, or nothing when the scene keeps it.
    static std::optional<std::string> CheckScene(Platform::Scene& scene);

protected:
    const Platform::Template* Prefab() const override { return data_.LightPointPrefab; }

private:
    Data::LightPointData data_ = Data::LightPointData::Shared();
};

}  // namespace Quillfen::GameLogic
