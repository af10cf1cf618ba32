#pragma once
// The flying light icon: from where the crow took a light point to the HUD's stamina bar, along
// an arc drawn in screen space, so the path stays put on screen while the camera moves. On
// arrival it reports the collection and hides its object until the HUD flies it again.
#include "platform/base/Curve.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Platform {
class Canvas;
class RectTransform;
}  // namespace Platform

namespace Quillfen::UI {

class CollectAnimation : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;

    // Starts the flight, or starts it over from the new point; an interrupted flight reports
    // nothing. The target is taken now and not followed.
    void StartArcMotion(Platform::Vec3 fromWorldPos, Platform::Canvas* targetCanvas,
                        Platform::RectTransform* targetTransform);

    // On the target, just before the icon hides.
    Platform::Event<> Landed;

private:
    Platform::Routine ArcMotion();
    static Platform::Vec3 CalculateBezierPoint(float t, Platform::Vec3 p0, Platform::Vec3 p1, Platform::Vec3 p2);

    float animationDuration = 2;     // seconds of game time
    Platform::Curve arcHeightCurve;  // extra height over normalised time, in units of 50 pixels
    Platform::Canvas* canvas = nullptr;
    Platform::Vec3 startScreenPos{};   // pixels, with the depth in front of the camera in z
    Platform::Vec3 targetScreenPos{};  // pixels, z 0
    Platform::RoutineHandle arcMotionCoroutine;
};

}  // namespace Quillfen::UI
