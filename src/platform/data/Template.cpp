/*
 * Builds object descriptions into live objects in two passes: the first creates the objects and
 * components, the second lets each component read its fields from JSON. Two lists made in the
 * first pass link the components to their descriptions and parents, which gives the second pass
 * its error locations. Build runs no lifecycle hooks; its callers awaken the components
 * afterwards, as Instantiate does for a copy made during the game.
 */
#include "platform/data/Template.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/data/JsonFields.h"

namespace Platform {
namespace {

// The largest size_t, which no list index reaches; it marks a root and ends the walk in
// LocationOf.
constexpr std::size_t KNoParent = static_cast<std::size_t>(-1);

// Each built object with the index of its parent here, so a JSON place is put together only
// for the component whose fields are being read.
struct PlacedObject {
    std::size_t parent;
    const ObjectDescription* description;
};

// The descriptions belong to the template being built, so these entries are valid only during that
// Build.
struct PendingComponent {
    Component* component;
    const ComponentDescription* description;
    std::size_t object;  // in the PlacedObject list
};

// Works depth first, parent before child, so a parent's index is smaller than its children's. For
// "Crow" with a child "Body", `placed` holds Crow with KNoParent, then Body with parent 0.
SceneObject& BuildObject(Scene& scene, const ObjectDescription& description, SceneObject* parent, std::size_t parentPlace,
                         std::vector<PlacedObject>& placed, std::vector<PendingComponent>& pending) {
    SceneObject& object = scene.CreateObject(description.name, parent);
    object.SetTag(description.tag);
    Transform& transform = object.transform();
    transform.SetLocalPosition(description.position);
    transform.SetLocalRotation(description.rotation);
    transform.SetLocalScale(description.scale);
    // Before the children exist, so they are created inactive in hierarchy too.
    object.SetActive(description.active);
    placed.push_back({parentPlace, &description});
    // An index, not a pointer: the recursion below adds to `placed`, which may move its elements.
    const std::size_t here = placed.size() - 1;
    for (const ComponentDescription& componentDescription : description.components) {
        Component& component = object.AttachComponent(componentDescription.factory(), false);
        component.SetEnabled(componentDescription.enabled);
        pending.push_back({&component, &componentDescription, here});
    }
    for (const ObjectDescription& child : description.children)
        BuildObject(scene, child, &object, here, placed, pending);
    return object;
}

// Collects the steps from the component up to the root, then joins them in reverse:
// "/components/1", "/children/3", "/objects/0" become "/objects/0/children/3/components/1".
std::string LocationOf(const std::vector<PlacedObject>& placed, const PendingComponent& entry) {
    std::vector<const std::string*> steps{&entry.description->location};
    for (std::size_t at = entry.object; at != KNoParent; at = placed[at].parent)
        steps.push_back(&placed[at].description->location);
    std::string location;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) location += **step;
    return location;
}

}  // namespace

std::string LoadError::ToString() const {
    std::string text = file;
    if (!location.empty()) text += ": " + location;
    text += ": " + reason;
    return text;
}

// Stops at the first component with a bad field and leaves what it built in the scene; the caller
// decides whether to destroy it. Both output lists are complete by then.
std::optional<LoadError> Template::Build(Scene& scene, SceneObject* parent, std::vector<SceneObject*>& newRoots,
                                         std::vector<Component*>& newComponents) const {
    // Every object and component exists before any field is set: references may point forward.
    std::vector<PlacedObject> placed;
    std::vector<PendingComponent> pending;
    // The caller's list may already hold roots. With 2 in it, the scope starts at index 2, so
    // paths resolve only among objects of this build.
    const std::size_t firstRoot = newRoots.size();
    for (const ObjectDescription& root : roots_)
        newRoots.push_back(&BuildObject(scene, root, parent, KNoParent, placed, pending));
    for (const PendingComponent& entry : pending) newComponents.push_back(entry.component);
    const std::vector<SceneObject*> scope(newRoots.begin() + static_cast<std::ptrdiff_t>(firstRoot), newRoots.end());
    // Answers from the keys registered for the component's type. A component that this build did
    // not create is never found and counts as not listening.
    const JsonFields::ListensLookup listens = [&pending](const Component& component, const void* listenerKey) {
        for (const PendingComponent& entry : pending) {
            if (entry.component != &component) continue;
            const std::vector<const void*>& keys = entry.description->listens;
            return std::find(keys.begin(), keys.end(), listenerKey) != keys.end();
        }
        return false;
    };
    for (const PendingComponent& entry : pending) {
        JsonFields fields(file_, LocationOf(placed, entry), *entry.description->fields, &scope, library_, &listens);
        entry.component->Describe(fields);
        if (std::optional<LoadError> error = fields.Finish(entry.description->type)) return error;
    }
    return std::nullopt;
}

const Template* TemplateLibrary::Find(std::string_view name) const {
    const auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

// The views point into the library's own keys and must not outlive it.
std::vector<std::string_view> TemplateLibrary::Names() const {
    std::vector<std::string_view> names;
    names.reserve(templates_.size());
    for (const auto& [name, entry] : templates_) names.push_back(name);
    return names;
}

// Returns an object even when a field fails, since Build makes the roots before reading fields.
// Components after the failing one keep their initial values, yet are awoken too.
SceneObject& Instantiate(Scene& scene, const Template& source, SceneObject* parent) {
    std::vector<SceneObject*> roots;
    std::vector<Component*> components;
    if (std::optional<LoadError> error = source.Build(scene, parent, roots, components)) {
        // The loader built this template once already; only a component whose Describe changes
        // from one call to the next gets here. Go on with what was set rather than stop the game.
        Log::Error("instantiating template '" + source.name() + "': " + error->ToString());
    }
    scene.AwakeAndEnable(components);
    return *roots.front();
}

namespace {
// Adds the size of a level to the counts below it: one root with two children, one of which has a
// child, gives 1 + 2 + 1 = 4.
std::size_t CountObjects(const std::vector<ObjectDescription>& objects) {
    std::size_t count = objects.size();
    for (const ObjectDescription& object : objects) count += CountObjects(object.children);
    return count;
}
}  // namespace

std::size_t Template::ObjectCount() const { return CountObjects(roots_); }

}  // namespace Platform
