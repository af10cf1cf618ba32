#pragma once
// The crow between flights: its own picture is hidden or far away while the home screen shows,
// so this one sits on the summit of the current mountain there, and fades out as the crow
// takes off.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Platform {
class SpriteRenderer;
}

namespace Quillfen::GameLogic {

class CrowController;

class RestingCrow : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void LateUpdate() override;

private:
    Platform::Handle<CrowController> crow;
    Platform::Handle<Platform::SceneObject> homeScreen;
    Platform::Vec2 offset{0, 1.2f};  // world units from the current mountain's dock to the picture
    float fadeSpeed = 2;             // alpha per second
    Platform::SpriteRenderer* picture_ = nullptr;
};

}  // namespace Quillfen::GameLogic
