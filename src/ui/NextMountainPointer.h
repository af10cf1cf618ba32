#pragma once
// A faint arrow at the edge of the view that points where the flight guide leads while the crow
// flies, so the player keeps the heading in any screen shape, a narrow portrait one included: a
// chevron toward the next mountain when the light held can light it, a light mark toward light
// when it cannot. It fades out once its target is in view, at home, and when every mountain is
// lit, steps back while the way home is called, and turns faint while it would hide the crow or
// a monster.
#include <optional>

#include "platform/base/Math.h"
#include "platform/base/Sprite.h"
#include "platform/core/Component.h"
#include "ui/PlayClearance.h"

namespace Platform {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Platform

namespace Quillfen::GameLogic {
class CrowController;
class WayHome;
}  // namespace Quillfen::GameLogic

namespace Quillfen::UI {

class FlightGuide;

class NextMountainPointer : public Platform::Component {
public:
    struct Placement {
        Platform::Vec2 offset;  // from the canvas centre, canvas units
        float angle = 0;        // degrees, the way the arrow points
    };

    // Where the arrow goes for a target seen at `target` (canvas units from the centre) on a
    // canvas of `size` with the arrow kept `margin` inside its sides and bottom and `topMargin`
    // below its top (clear of the HUD there): on the edge of that inner rectangle, on the line
    // from the centre to the target. Nothing when the target lies inside.
    static std::optional<Placement> PlaceOnEdge(Platform::Vec2 size, float margin, float topMargin,
                                                Platform::Vec2 target);

    // Whether a target `target` from the centre lies on a view of `size` (canvas units).
    static bool IsInView(Platform::Vec2 size, Platform::Vec2 target);

    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void Update() override;

    // The target in world units, when there is one to point at.
    std::optional<Platform::Vec3> Target() const;

private:
    void FadeTo(float alpha);
    void ShowAim(bool towardLight);

    Quillfen::GameLogic::CrowController* crow = nullptr;
    FlightGuide* guide = nullptr;                  // none: straight to the next mountain
    GameLogic::WayHome* wayHome = nullptr;         // optional
    Platform::SpriteHandle mountainSprite;         // none: the image's own sprite
    Platform::SpriteHandle lightSprite;
    float homeCalledAlpha = 0.3f;  // share of maxAlpha while the way home is called
    Platform::SceneObject* crowBody = nullptr;  // the crow's pictures, kept clear like the monsters
    float coveringAlpha = 0.15f;   // while over the crow or a monster
    PlayClearance clearance_;
    float edgeMargin = 56;  // canvas units between the arrow's centre and the view's edge
    float topMargin = 56;   // the same at the top, where the stamina bar and map button sit
    float maxAlpha = 0.6f;  // faint: a hint, not a button
    float fadeSpeed = 3;    // alpha per second
    Platform::RectTransform* rectTransform_ = nullptr;
    Platform::CanvasGroup* group_ = nullptr;
    Platform::Image* image_ = nullptr;
};

}  // namespace Quillfen::UI
