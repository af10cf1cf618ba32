#pragma once
// What can take a light point: a component on the object whose collider touched the point (the
// crow). The world knows no more of it than this.
namespace Quillfen::GameLogic {

class LightCollector {
public:
    virtual bool CanCollectLight() const = 0;
    virtual void OnConsumeLightPoint() = 0;

protected:
    ~LightCollector() = default;
};

}  // namespace Quillfen::GameLogic
