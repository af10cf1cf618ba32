#pragma once
// The point the camera chases during a flight: the crow's solver puts it ahead of the crow and
// stores the crow's velocity in Speed, which widens the view.
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Quillfen::GameLogic {

class CameraFollowTarget : public Platform::Component {
public:
    Platform::Vec2 Speed{};  // world units per second
};

}  // namespace Quillfen::GameLogic
