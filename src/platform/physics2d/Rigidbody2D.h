#pragma once
// Marks an object that moves: the crow, monsters. Colliders on it and below it are tested against
// everything each physics step; colliders without one are static and never meet each other.
// Motion itself is the owner's business (the crow integrates its own forces).
#include "platform/core/Component.h"

namespace Platform {

class Rigidbody2D : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
