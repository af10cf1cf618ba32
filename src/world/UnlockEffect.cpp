#include "world/UnlockEffect.h"

#include "platform/Fields.h"
#include "platform/Scene.h"

namespace Quillfen::GameLogic {

void UnlockEffect::Describe(Platform::Fields& fields) { fields.Field("lifetime", lifetime, Platform::FieldRule::NonNegative); }

void UnlockEffect::Start() { Invoke(&UnlockEffect::Remove, lifetime); }

void UnlockEffect::Remove() { gameObject().scene().Destroy(gameObject()); }

}  // namespace Quillfen::GameLogic
