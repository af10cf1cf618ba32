#pragma once
// The home marker: an ember sun with its pointer at the view's edge, toward the nearest lit mountain, that
// comes up while the way home is called (the crow has about the stamina left to get there) and
// goes once it is not, or once that mountain is in view; it turns faint while it would hide the
// crow or a monster.
#include "platform/core/Component.h"
#include "ui/PlayClearance.h"

namespace Platform {
class CanvasGroup;
class RectTransform;
}  // namespace Platform

namespace Quillfen::GameLogic {
class WayHome;
}

namespace Quillfen::UI {

class HomeMarker : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void Update() override;

    // Up, or on its way up.
    bool IsShown() const;

private:
    void FadeTo(float alpha);

    GameLogic::WayHome* wayHome = nullptr;
    float edgeMargin = 56;  // canvas units between the marker's centre and the view's edge
    float topMargin = 150;  // the same at the top, clear of the stamina bar and map button
    float maxAlpha = 0.9f;  // plainer than the guide's arrow: it is the one that matters now
    float fadeSpeed = 3;    // alpha per second
    Platform::SceneObject* crowBody = nullptr;
    float coveringAlpha = 0.2f;  // while over the crow or a monster
    PlayClearance clearance_;
    Platform::RectTransform* rectTransform_ = nullptr;
    Platform::CanvasGroup* group_ = nullptr;
    bool shown_ = false;
};

}  // namespace Quillfen::UI
