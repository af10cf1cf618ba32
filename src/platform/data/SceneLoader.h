#pragma once
// Loads a scene file into a Scene. The file is JSON:
//
//   {
//     "objects": [                                  the root objects, in scene order
//       {
//         "name": "Crow",                           required; no "/"
//         "tag": "Player",                          default "Untagged"
//         "active": true,                           default true
//         "transform": {"position": [0, 1],         [x, y] or [x, y, z]; default 0
//                       "rotation": 90,             degrees, counter-clockwise; default 0
//                       "scale": [1, 1]},           [x, y] or [x, y, z]; default 1
//         "components": [
//           {"type": "Joystick", "enabled": true,   "type" as registered; "enabled" default true
//            "radius": 64, "listeners": ["Crow"]}   designer fields by the names Describe gives
//         ],
//         "children": [ ...objects... ]
//       }
//     ],
//     "templates": {                                 built later by the game, by name
//       "CollectIcon": { ...one object... },         its "name" defaults to the template's
//       "LightPoint": "templates/light_point.json"   a file holding one object, relative to the
//     }                                              scene's folder and never outside it
//   }
//
// Field values: numbers; integers; true/false; strings; [x, y] for a Vec2; [x, y] or [x, y, z]
// for a Vec3 (with [x, y] the member keeps its z); [r, g, b], [r, g, b, a] (0..1) or
// "#RRGGBB[AA]" for a colour; arrays of numbers or strings; a curve in any form CurveFromJson
// reads; an enum by its name (or its number).
//
// References: a path of object names from the top, "Crow/Body/Tail". In the scene's objects the
// first name is a root object's; in a template it is the template root's own name, and a path
// never leaves the template, so each copy's references point into that copy. A reference field
// to a component takes the object's first component of the field's type. A list of references
// is an array of paths; null is "no reference" for a single one. A template reference is a
// template's name, or null. Every name on a path must be unique among its siblings.
//
// Everything is checked before the scene is touched: the file's objects and each template are
// built once in a scratch scene (no lifecycle hooks run there), then the validators look at that
// scratch copy, and only then is the file built into the real scene and Awake runs for its
// components. A failure leaves the scene as it was and says where: the file, a JSON pointer to
// the value and the reason ("assets/scenes/world.json: /objects/0/components/1/mass: mass must
// be greater than 0, got 0").
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Template.h"

namespace Platform {

class ComponentRegistry;
class Resources;
class Scene;
class SceneObject;

// A game-level check of a file that built cleanly, e.g. "two mountains share index 3". It sees
// the file's objects with their fields and references set, before any Awake, and none of the
// objects the scene held before; the reason it returns stops the load.
using SceneValidator = std::function<std::optional<std::string>(Scene&)>;

struct LoadResult {
    std::optional<LoadError> error;
    // Components may hold templates of this file: keep it as long as the scene.
    std::shared_ptr<const TemplateLibrary> templates;
    std::vector<SceneObject*> roots;  // the file's root objects, now in the scene

    bool ok() const { return !error; }
};

class SceneLoader {
public:
    explicit SceneLoader(const ComponentRegistry& registry) : registry_(registry) {}

    void AddValidator(SceneValidator validator) { validators_.push_back(std::move(validator)); }

    // `filePath` as the file system sees it; the templates it includes are read from its folder.
    LoadResult Load(Scene& scene, const std::string& filePath) const;
    // `fileName` only names the text in messages. Included templates come from `includeFolder`;
    // without one, a file that includes any is refused.
    LoadResult LoadFromText(Scene& scene, std::string_view text, std::string_view fileName,
                            const Resources* includeFolder = nullptr) const;

private:
    const ComponentRegistry& registry_;
    std::vector<SceneValidator> validators_;
};

LoadResult LoadScene(Scene& scene, const ComponentRegistry& registry, const std::string& filePath);
LoadResult LoadSceneFromText(Scene& scene, const ComponentRegistry& registry, std::string_view text,
                             std::string_view fileNameForMessages);

}  // namespace Platform
