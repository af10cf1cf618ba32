#include "platform/Rigidbody2D.h"

#include "platform/Scene.h"
#include "platform/TriggerWorld.h"

namespace Platform {

// The colliders below may change between static and moving.
void Rigidbody2D::OnEnable() { gameObject().scene().triggers().OnBodyChanged(gameObject()); }

void Rigidbody2D::OnDisable() { gameObject().scene().triggers().OnBodyChanged(gameObject()); }

}  // namespace Platform
