#include "ui/CollectAnimation.h"

#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Quillfen::UI {

using Platform::Vec3;

namespace {
constexpr float KArcRise = 100;        // pixels the control point sits above the straight line
constexpr float KArcHeightUnit = 50;   // pixels per unit of arcHeightCurve
constexpr float KIconDepth = 10;       // world units in front of the camera
}  // namespace

void CollectAnimation::Describe(Platform::Fields& fields) {
    fields.Field("animationDuration", animationDuration);
    fields.Field("arcHeightCurve", arcHeightCurve);
}

void CollectAnimation::StartArcMotion(Vec3 fromWorldPos, Platform::Canvas* targetCanvas,
                                      Platform::RectTransform* targetTransform) {
    canvas = targetCanvas;
    const Platform::Camera* camera = Platform::Camera::main();
    startScreenPos = camera ? camera->WorldToScreenPoint(fromWorldPos) : Vec3{};
    // Through the canvas's camera; without one the element's world x and y are already pixels.
    const Vec3 target = targetTransform ? targetTransform->WorldPosition() : Vec3{};
    const Platform::Camera* canvasCamera = canvas ? canvas->RenderCamera() : nullptr;
    const Vec3 targetOnScreen = canvasCamera ? canvasCamera->WorldToScreenPoint(target) : target;
    targetScreenPos = {targetOnScreen.x, targetOnScreen.y, 0};
    if (arcMotionCoroutine) StopRoutine(arcMotionCoroutine);
    arcMotionCoroutine = StartRoutine(ArcMotion());
}

Vec3 CollectAnimation::CalculateBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Platform::Routine CollectAnimation::ArcMotion() {
    const Vec3 start = startScreenPos, target = targetScreenPos;
    const Vec3 middle{(start.x + target.x) / 2, (start.y + target.y) / 2 + KArcRise, (start.z + target.z) / 2};
    // Converted back through the camera every frame, so a moving camera does not bend the path.
    for (float elapsed = 0; elapsed < animationDuration;) {
        const float t = elapsed / animationDuration;
        const Vec3 p = CalculateBezierPoint(t, start, middle, target);
        const float h = arcHeightCurve.Evaluate(t);
        if (const Platform::Camera* camera = Platform::Camera::main())
            transform().SetPosition(camera->ScreenToWorldPoint({p.x, p.y + KArcHeightUnit * h, KIconDepth}));
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    if (const Platform::Camera* camera = Platform::Camera::main())
        transform().SetPosition(camera->ScreenToWorldPoint({target.x, target.y, KIconDepth}));
    arcMotionCoroutine = {};
    Landed.Invoke();
    gameObject().SetActive(false);  // back to the HUD's pool of icons
}

}  // namespace Quillfen::UI
