#include "platform/physics2d/Rigidbody2D.h"

#include "platform/core/Scene.h"
#include "platform/physics2d/TriggerWorld.h"

namespace Platform {

// The colliders below may change between static and moving.
void Rigidbody2D::OnEnable() { gameObject().scene().triggers().OnBodyChanged(gameObject()); }

void Rigidbody2D::OnDisable() { gameObject().scene().triggers().OnBodyChanged(gameObject()); }

}  // namespace Platform
