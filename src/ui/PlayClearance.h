#pragma once
// Keeps a hint on the HUD from hiding what the player has to see: answers whether a square of
// the canvas lies over the crow's or a monster's pictures, so an arrow at the view's edge can
// step aside (fade) while a monster passes under it.
#include <vector>

#include "platform/base/Math.h"

namespace Platform {
class Camera;
class Canvas;
class SceneObject;
class SpriteRenderer;
}  // namespace Platform

namespace Quillfen::UI {

class PlayClearance {
public:
    // The crow's picture object (its body) to keep clear, besides the monsters.
    void Watch(const Platform::SceneObject* crowBody);
    // Whether the square of half side `half` about `centre` (canvas units) meets a watched picture.
    bool Covers(const Platform::Canvas& canvas, const Platform::Camera& camera, Platform::Vec2 centre, float half);

private:
    void Gather();

    const Platform::SceneObject* crowBody_ = nullptr;
    std::vector<const Platform::SpriteRenderer*> pictures_;  // gathered once the monsters are known
    bool gathered_ = false;
};

}  // namespace Quillfen::UI
