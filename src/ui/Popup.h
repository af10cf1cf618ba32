#pragma once
// A screen or popup of the flow: the designer's template, the instance made from it once, and
// the component that drives it (none for `Script = void`). Instances are never destroyed; they
// are only shown and hidden.
#include <cstddef>
#include <type_traits>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Template.h"

namespace Quillfen::UI {

template <typename Script = void>
class Popup {
public:
    const Platform::Template* prefab = nullptr;  // designer-set

    // Made hidden under `parent`; a later one lies above the earlier ones there.
    void Create(Platform::Scene& scene, Platform::SceneObject* parent) {
        if (!prefab) return;
        object_ = &Platform::Instantiate(scene, *prefab, parent);
        object_->SetActive(false);
        if constexpr (!std::is_void_v<Script>) script_ = object_->GetComponent<Script>();
    }

    void SetShown(bool shown) const {
        if (object_) object_->SetActive(shown);
    }
    void Show() const { SetShown(true); }
    void Hide() const { SetShown(false); }

    // nullptr until made, or when the scene has no template for it.
    Platform::SceneObject* object() const { return object_; }
    Script* script() const
        requires(!std::is_void_v<Script>)
    {
        return script_;
    }

private:
    Platform::SceneObject* object_ = nullptr;
    std::conditional_t<std::is_void_v<Script>, std::nullptr_t, Script*> script_ = nullptr;
};

}  // namespace Quillfen::UI
