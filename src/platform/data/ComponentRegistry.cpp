/*
 * Keeps a sorted table that maps a scene-file type name to a factory and the listener interfaces
 * its component implements, and fills it with the engine's own types. The header's Register
 * template builds an entry and hands it to Add, which refuses a name that is already present. Find
 * then returns the entry, or null, so registration has to come before the lookups that need it.
 */
#include "platform/data/ComponentRegistry.h"

#include "platform/base/Log.h"
#include "platform/input/Joystick.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/FitInSafeArea.h"
#include "platform/ui/PortraitLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Platform {

bool ComponentRegistry::Add(std::string typeName, Type type) {
    // Checked ahead of the emplace, which may move from its arguments even when the key is taken;
    // the message still needs the name.
    if (types_.contains(typeName)) {
        Log::Error("component type '" + typeName + "' is registered twice; the first registration stays");
        return false;
    }
    types_.emplace(std::move(typeName), std::move(type));
    return true;
}

// The map's std::less<> compares a string_view directly, without building a string. The returned
// pointer survives later Add calls, as map nodes don't move.
const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view typeName) const {
    const auto it = types_.find(typeName);
    return it == types_.end() ? nullptr : &it->second;
}

// The views point at the map's own keys, so they must not outlive the registry. They come in the
// map's sorted order, not in order of registration.
std::vector<std::string_view> ComponentRegistry::TypeNames() const {
    std::vector<std::string_view> names;
    names.reserve(types_.size());
    for (const auto& [name, type] : types_) names.push_back(name);
    return names;
}

void RegisterPlatformComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<Camera>("Camera");
    registry.Register<Collider2D>("Collider2D");
    registry.Register<Joystick>("Joystick");
    registry.Register<Light2D>("Light2D");
    registry.Register<ParticleEffect>("ParticleEffect");
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    // The UI toolkit.
    registry.Register<Button>("Button");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<FitInSafeArea>("FitInSafeArea");
    registry.Register<PortraitLayout>("PortraitLayout");
    registry.Register<RectMask>("RectMask");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<Slider>("Slider");
    registry.Register<Text>("Text");
    registry.Register<Image>("Image");
}

}  // namespace Platform
