#pragma once
// Lit mountains seen from afar: for each lit mountain out of view, a warm glow rises at the
// view's edge on the line toward it, over the far ranges, brightest for the near ones and
// still there, fainter, from across the world; it fades as the mountain itself comes into view.
// So the crow is never out of sight of the light it has made.
#include <optional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Sprite.h"
#include "platform/core/Component.h"

namespace Platform {
class SpriteRenderer;
}

namespace Quillfen::GameLogic {

class MountainController;
class MountainGlow;

class DistantLights : public Platform::Component {
public:
    struct Glow {
        Platform::Vec2 position{};  // world units
        float strength = 0;         // 0..1 before the mountain's own brightness
    };
    // The glow for a mountain at `mountain` seen from a view centred at `eye` with half extents
    // `halfView`: on the view's edge toward it, pushed `beyond` times that far out; full while it
    // lies within `near` of the view's edge, down to `faintest` at `far` beyond it, and fading to
    // nothing as it comes within `near` of it. Nothing while it is in view.
    static std::optional<Glow> Place(Platform::Vec2 eye, Platform::Vec2 halfView, Platform::Vec2 mountain, float beyond,
                                     float near, float far, float faintest);

    void Describe(Platform::Fields& fields) override;
    void LateUpdate() override;  // after the camera's moves of the frame

private:
    struct Entry {
        const MountainController* mountain = nullptr;
        const MountainGlow* light = nullptr;
        Platform::SpriteRenderer* glow = nullptr;
    };
    void MakeGlows();

    Platform::SpriteHandle glowSprite;
    Platform::Color color{1.0f, 0.7f, 0.4f, 0.6f};
    int sortingOrder = -80;  // over the far ranges, behind the mountains
    float size = 1.6f;       // across, in view half-heights
    float beyond = 1.1f;
    float near = 12;     // world units
    float far = 500;     // world units
    float faintest = 0.35f;

    std::vector<Entry> entries_;
};

}  // namespace Quillfen::GameLogic
