#include "world/KeepSpriteUpright.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

void KeepSpriteUpright::Update() {
    // Only seen: off screen the picture may lean; it is set upright again before it can be seen.
    if (const Platform::Camera* camera = Platform::Camera::main();
        camera && !camera->MayBeSeen(transform().position().xy(), 0))
        return;
    const Platform::SceneObject* parent = gameObject().parent();
    transform().SetLocalRotation(parent ? -parent->transform().rotation() : 0.0f);
}
