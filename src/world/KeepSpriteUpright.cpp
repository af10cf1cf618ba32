#include "world/KeepSpriteUpright.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

void KeepSpriteUpright::Update() {
    const Platform::SceneObject* parent = gameObject().parent();
    // Only seen: off screen the picture may lean; it is set upright again before it can be seen.
    // Asked of the parent, which its own update has just placed, so that a far picture's own
    // placement is never worked out: it lies within its offset, times the parent's scale, of it.
    if (const Platform::Camera* camera = Platform::Camera::main()) {
        const Platform::Transform& near = parent ? parent->transform() : transform();
        const Platform::Vec3 scale = near.lossyScale();
        const float reach = parent ? transform().localPosition().xy().Length() * std::max(std::fabs(scale.x), std::fabs(scale.y)) : 0;
        if (!camera->MayBeSeen(near.position().xy(), reach)) return;
    }
    transform().SetLocalRotation(parent ? -parent->transform().rotation() : 0.0f);
}
