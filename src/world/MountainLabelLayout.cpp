#include "world/MountainLabelLayout.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Fields.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "world/MountainInfo.h"
#include "world/MountainManager.h"

namespace Quillfen::UI {

void MountainLabelLayout::Describe(Platform::Fields& fields) { fields.Field("worldOffset", worldOffset); }

void MountainLabelLayout::LateUpdate() {
    const Platform::Camera* camera = Platform::Camera::main();
    const Platform::Canvas* canvas = GetComponent<Platform::Canvas>();
    if (!camera || !canvas || !MountainManager::Instance) return;
    for (Platform::SceneObject* object : MountainManager::Instance->MountainInfos()) {
        if (!object->activeInHierarchy()) continue;
        const MountainInfo* label = object->GetComponent<MountainInfo>();
        Platform::RectTransform* rect = object->GetComponent<Platform::RectTransform>();
        if (!label || !rect) continue;
        const Platform::Vec3 mountain = MountainManager::Instance->GetMountainPosition(label->GetMountainIndex());
        const Platform::Vec3 above{mountain.x + worldOffset.x, mountain.y + worldOffset.y, 0};
        rect->SetCanvasPosition(canvas->WorldToCanvasPoint(above, *camera));
    }
}

}  // namespace Quillfen::UI
