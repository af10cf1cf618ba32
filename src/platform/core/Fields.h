#pragma once
// The designer fields of a component, declared once in its Describe:
//
//   void CrowPhysicsSolver::Describe(Fields& f) {
//       f.Field("mass", mass, FieldRule::Positive);
//       f.Field("thrustCurve", thrustCurve);
//       f.Reference("cameraFollowTarget", cameraFollowTarget);
//   }
//
// A reference to another object is best held as a Handle: once its target is destroyed it reads
// as empty, where a pointer would dangle.
//
// The scene loader sets each field from JSON by name and checks types, rules and references.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Sprite.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace Platform {

class Curve;
class Template;

enum class FieldRule { Any, Positive, NonNegative, Unit };

// The range of a value that sizes memory or work (a count, a rate, a pool): a scene must not
// make the game run out of either, so a value outside it stops the load.
struct FieldRange {
    double min, max;
};

// Names a listener interface (a Component subclass a widget calls) by its address; the component
// registry marks each type with the keys of the interfaces it implements.
template <class Listener>
inline constexpr char KListenerKey = 0;

class Fields {
public:
    virtual ~Fields() = default;

    virtual void Field(std::string_view name, float& value, FieldRule rule = FieldRule::Any) = 0;
    virtual void Field(std::string_view name, int& value, FieldRule rule = FieldRule::Any) = 0;
    virtual void Field(std::string_view name, float& value, FieldRange range) { Field(name, value); (void)range; }
    virtual void Field(std::string_view name, int& value, FieldRange range) { Field(name, value); (void)range; }
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vec2& value) = 0;
    virtual void Field(std::string_view name, Vec3& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, Curve& value) = 0;
    virtual void Field(std::string_view name, std::vector<float>& value) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
    virtual void Field(std::string_view name, std::vector<Vec2>& value) = 0;
    // A sprite resource by its path ("Art/crow_0"), loaded from the running engine's assets.
    virtual void Field(std::string_view name, SpriteHandle& value) = 0;
    virtual void Field(std::string_view name, std::vector<SpriteHandle>& value) = 0;

    // An enum, written in JSON by one of its names (or its number).
    template <class E>
    void Enum(std::string_view name, E& value, std::initializer_list<std::pair<std::string_view, E>> names) {
        std::vector<std::pair<std::string_view, int>> table;
        for (const auto& [label, e] : names) table.emplace_back(label, static_cast<int>(e));
        int raw = static_cast<int>(value);
        EnumField(name, raw, table);
        value = static_cast<E>(raw);
    }

    // A path to an object in the same scene or template (see the loader for the path rules).
    virtual void Reference(std::string_view name, SceneObject*& target) = 0;
    virtual void Reference(std::string_view name, std::vector<SceneObject*>& targets) = 0;
    // A component found on the object at the path.
    template <class T>
    void Reference(std::string_view name, T*& target) {
        target = nullptr;
        ComponentReference(name, [&target](SceneObject& object) {
            target = object.GetComponent<T>();
            return target != nullptr;
        });
    }
    template <class T>
    void Reference(std::string_view name, std::vector<T*>& targets) {
        targets.clear();
        ComponentListReference(name, [&targets](SceneObject& object) {
            T* found = object.GetComponent<T>();
            if (found) targets.push_back(found);
            return found != nullptr;
        });
    }
    // The same, held as handles. An unwritten one keeps what it held.
    void Reference(std::string_view name, Handle<SceneObject>& target) {
        SceneObject* object = target.get();
        Reference(name, object);
        target = Handle<SceneObject>::Of(object);
    }
    void Reference(std::string_view name, std::vector<Handle<SceneObject>>& targets) {
        std::vector<SceneObject*> objects;
        for (const Handle<SceneObject>& target : targets) objects.push_back(target.get());
        Reference(name, objects);
        targets.clear();
        for (SceneObject* object : objects) targets.push_back(Handle<SceneObject>::Of(object));
    }
    template <class T>
    void Reference(std::string_view name, Handle<T>& target) {
        target = {};
        ComponentReference(name, [&target](SceneObject& object) {
            T* found = object.GetComponent<T>();
            target = Handle<T>::Of(found);
            return found != nullptr;
        });
    }
    // The components on the objects at the paths that implement `Listener`, as the component
    // registry knows each type: what a widget's "listeners" name. An object with none adds nothing.
    template <class Listener>
    void Listeners(std::string_view name, std::vector<Listener*>& listeners) {
        static_assert(std::is_base_of_v<Component, Listener>, "a listener is a component");
        listeners.clear();
        ListenerReference(name, &KListenerKey<Listener>,
                          [&listeners](Component& found) { listeners.push_back(static_cast<Listener*>(&found)); });
    }
    // A template of the scene file, by name.
    virtual void TemplateReference(std::string_view name, const Template*& target) = 0;

protected:
    // `bind` sets the member from the object the path names; false when the object lacks the type.
    using Binder = std::function<bool(SceneObject&)>;
    virtual void ComponentReference(std::string_view name, Binder bind) = 0;
    virtual void ComponentListReference(std::string_view name, Binder bind) = 0;
    using ListenerBinder = std::function<void(Component&)>;
    virtual void ListenerReference(std::string_view name, const void* listenerKey, ListenerBinder bind) = 0;
    virtual void EnumField(std::string_view name, int& value,
                           const std::vector<std::pair<std::string_view, int>>& names) = 0;
};

}  // namespace Platform
