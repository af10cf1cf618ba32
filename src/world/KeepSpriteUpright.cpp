/*
 * Each frame the local rotation becomes the parent's negated: 30 gives -30, no parent gives 0.
 */
#include "world/KeepSpriteUpright.h"

#include "platform/core/SceneObject.h"

void KeepSpriteUpright::Update() {
    const Platform::SceneObject* parent = gameObject().parent();
    transform().SetLocalRotation(parent ? -parent->transform().rotation() : 0.0f);
}
