#pragma once
// A list of the spawn zones under a scene object, for tools that want them all. The game itself
// neither creates nor calls it: zones run on their own.
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Quillfen::GameLogic {

class ZoneController;

class LightPointZoneManager {
public:
    // Appends every zone on `obj` and below it, inactive ones included; nothing for none.
    void GetAllZones(Platform::SceneObject* obj);

    std::vector<ZoneController*> zoneList;
    Platform::SceneObject* Zones = nullptr;
};

}  // namespace Quillfen::GameLogic
