#pragma once
// Where the autopilot flies next, and why.
#include "platform/base/Math.h"

namespace Quillfen::Autopilot {

struct FlightTarget {
    enum class Kind { None, LightPoint, LightMountain, RestAtMountain, LeaveDock, StoryMarker, Explore } kind = Kind::None;
    Platform::Vec2 point{};
    int mountain = -1;
};

}  // namespace Quillfen::Autopilot
