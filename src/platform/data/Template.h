#pragma once
// A validated description of object subtrees read from a scene file, built into the scene as
// many times as the game asks. The scene loader makes every template (it checks each one by
// building it once in a scratch scene), so building a template for the game cannot fail.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/Math.h"
#include "platform/data/ComponentRegistry.h"

namespace Platform {

class Scene;
class SceneObject;
class TemplateLibrary;

// Why a scene file (or a file it includes) was refused.
struct LoadError {
    std::string file;
    std::string location;  // a JSON pointer ("/objects/0/components/1/mass"); may be empty
    std::string reason;

    // "assets/scenes/world.json: /objects/0/components/1/mass: mass must be greater than 0, got 0"
    std::string ToString() const;
};

struct ComponentDescription {
    std::string type;
    ComponentRegistry::Factory factory;
    std::vector<const void*> listens;  // as registered
    bool enabled = true;
    std::shared_ptr<const nlohmann::json> fields;  // the component's JSON object, "type" included
    std::string location;  // under its object's: "/components/1"
};

struct ObjectDescription {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{};
    float rotation = 0;  // degrees
    Vec3 scale{1, 1, 1};
    std::vector<ComponentDescription> components;
    std::vector<ObjectDescription> children;
    // Under its parent's ("/children/3"); a root's is whole ("/objects/0"). Only the last steps
    // are kept, so a deep scene costs memory in proportion to its size.
    std::string location;
};

class Template {
public:
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // The name the scene file gives it; empty for the objects of the scene itself.
    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    // One root for a template; the scene's own objects may have many.
    const std::vector<ObjectDescription>& roots() const { return roots_; }
    // Objects one instance makes, roots and descendants.
    std::size_t ObjectCount() const;

    // Creates the objects under `parent` (nullptr: as roots), sets every field and resolves
    // references among the new objects, but calls no lifecycle hook. Appends the new roots and,
    // in scene order, the new components. On failure the objects built so far stay in `scene`:
    // the loader only lets this fail in its scratch scene.
    std::optional<LoadError> Build(Scene& scene, SceneObject* parent, std::vector<SceneObject*>& newRoots,
                                   std::vector<Component*>& newComponents) const;

private:
    friend class SceneLoader;
    Template(std::string name, std::string file, std::vector<ObjectDescription> roots, const TemplateLibrary& library)
        : name_(std::move(name)), file_(std::move(file)), roots_(std::move(roots)), library_(&library) {}

    std::string name_;
    std::string file_;
    std::vector<ObjectDescription> roots_;
    const TemplateLibrary* library_;  // template references inside resolve here
};

// The templates of one scene file, by name. Components keep pointers into it: keep it alive as
// long as the scene built from that file.
class TemplateLibrary {
public:
    const Template* Find(std::string_view name) const;
    std::vector<std::string_view> Names() const;
    std::size_t size() const { return templates_.size(); }

private:
    friend class SceneLoader;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

// A new copy of the template's root under `parent`, its fields set and its internal references
// pointing into this copy, then Awake (and OnEnable where active) for its components.
SceneObject& Instantiate(Scene& scene, const Template& source, SceneObject* parent = nullptr);

}  // namespace Platform
