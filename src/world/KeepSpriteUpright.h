#pragma once
// Undoes its parent's turn every frame, so its picture stays upright while the parent rotates.
#include "platform/core/Component.h"

class KeepSpriteUpright : public Platform::Component {
public:
    void Update() override;
};
