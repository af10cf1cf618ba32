#pragma once
// Clips what its object's subtree draws to its rect (a scroll view's viewport): outside the
// rect nothing shows and no press lands. Clips by the axis-aligned screen box of the rect.
#include "platform/core/Component.h"

namespace Platform {

class RectMask : public Component {};

}  // namespace Platform
