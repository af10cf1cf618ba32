/*
 * Turns the text of a scene file into live objects in stages. A parser first copies the structure
 * of each object into plain descriptions, leaving designer fields as JSON. The descriptions become
 * templates, which are built in scratch scenes, where fields and references get checked, and after
 * that the scene's own objects are built in the caller's scene and awoken. The first problem met
 * ends the load and comes back as a value in the result. One object counter runs through the scene
 * file and the files it includes.
 */
#include "platform/data/SceneLoader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/base/LogExcerpt.h"
#include "platform/core/Scene.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/JsonFields.h"
#include "platform/physics2d/TriggerWorld.h"
#include "platform/resources/Resources.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

namespace Platform {
namespace {

using nlohmann::json;

std::string Quoted(std::string_view text) { return LogQuoted(text); }

// `error` is written only when the result is empty, so a caller tests the document and may then
// dereference the error without a test of its own.
std::optional<json> Parse(std::string_view text, const std::string& file, std::optional<LoadError>& error) {
    JsonTextError problem;
    std::optional<json> document = ParseJsonText(text, KSceneJsonDepth, problem);
    if (!document) error = LoadError{file, std::move(problem.location), std::move(problem.reason)};
    return document;
}

// Objects a scene may describe, its templates and included files together: each costs memory
// and work every frame, and a light point template is built once for each point set aside.
constexpr std::size_t KMostObjects = 20000;
// Bytes of one scene or included file: parsed, a file takes some ten times its size in memory.
constexpr std::uintmax_t KMostFileBytes = 8u << 20;

// Why the file may not be read, or nothing: too large to hold in memory.
std::optional<std::string> SizeProblem(const Resources& folder, std::string_view relative) {
    // A path that does not resolve counts as size 0 and a failed size query as no problem: the
    // read that follows reports those cases. The limit itself is allowed, so 8388608 bytes pass
    // and 8388609 do not.
    const std::optional<std::string> path = folder.ResolvePath(relative);
    std::error_code error;
    const std::uintmax_t size = path ? std::filesystem::file_size(*path, error) : 0;
    // file_size gives the largest uintmax_t when it fails, so without the test of `error` a
    // missing file would be reported as too large.
    if (error || size <= KMostFileBytes) return std::nullopt;
    return "the file has " + std::to_string(size) + " bytes, more than the " + std::to_string(KMostFileBytes) +
           " a scene file may have";
}

// Reads the structure of one file into descriptions; designer fields wait for the build.
class FileParser {
public:
    // `objects` counts the objects of every file of one scene.
    FileParser(const ComponentRegistry& registry, std::string file, std::size_t& objects)
        : registry_(registry), file_(std::move(file)), objects_(objects) {}

    const std::string& file() const { return file_; }
    // Set whenever one of the methods below returned false; callers dereference it on that ground.
    std::optional<LoadError>& error() { return error_; }

    // Keeps the first error and drops later ones. The constant false lets a check report and leave
    // in one statement, `return Fail(...)`.
    bool Fail(std::string location, std::string reason) {
        if (!error_) error_ = LoadError{file_, std::move(location), std::move(reason)};
        return false;
    }

    // Needs `value` to be an object, which callers test first: items() of an array would yield its
    // indices as keys. Keys are compared exactly, so "Name" is unknown where "name" is allowed.
    bool OnlyKeys(const json& value, const std::string& at, std::initializer_list<std::string_view> allowed,
                  std::string_view what) {
        for (const auto& [key, member] : value.items())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                return Fail(PointerAppend(at, key), "unknown key " + Quoted(key) + " of " + std::string(what) +
                                                        DidYouMean(key, std::vector<std::string_view>(allowed)));
        return true;
    }

    // `defaultName` names a template's root that gives no name of its own. `step` is the end of
    // `at` the description keeps: all of it for a root, "/children/3" for a child.
    bool Object(const json& value, const std::string& at, std::string_view step, std::string_view defaultName,
                ObjectDescription& out) {
        if (!value.is_object()) return Fail(at, std::string("expected an object, got ") + JsonTypeName(value));
        // Counted on entry, before the children are visited, so a file over the limit stops at the
        // first object too many: number 20000 passes, number 20001 fails. The counter is shared,
        // so objects of included files use up the same allowance.
        if (++objects_ > KMostObjects)
            return Fail(at, "a scene may have at most " + std::to_string(KMostObjects) + " objects, templates included");
        if (!OnlyKeys(value, at, {"name", "tag", "active", "transform", "components", "children"}, "an object"))
            return false;
        // Just the last part of the pointer is stored. Template::Build joins the parts again when
        // it reads a component's fields, so a deep object does not carry its ancestors' path.
        out.location = step;

        if (const auto name = value.find("name"); name != value.end()) {
            if (!name->is_string()) return Fail(PointerAppend(at, "name"), std::string("expected a string, got ") + JsonTypeName(*name));
            out.name = name->get<std::string>();
            if (out.name.empty()) return Fail(PointerAppend(at, "name"), "an object's name must not be empty");
            if (out.name.find('/') != std::string::npos)
                return Fail(PointerAppend(at, "name"), "an object's name must not contain '/', got " + Quoted(out.name));
        } else if (!defaultName.empty()) {
            // Children and scene roots are passed an empty default and so must name themselves. A
            // template "CollectIcon" without a "name" gets a root object called "CollectIcon".
            out.name = defaultName;
        } else {
            return Fail(at, "an object needs a \"name\"");
        }
        if (const auto tag = value.find("tag"); tag != value.end()) {
            if (!tag->is_string()) return Fail(PointerAppend(at, "tag"), std::string("expected a string, got ") + JsonTypeName(*tag));
            out.tag = tag->get<std::string>();
        }
        if (const auto active = value.find("active"); active != value.end()) {
            if (!active->is_boolean())
                return Fail(PointerAppend(at, "active"), std::string("expected true or false, got ") + JsonTypeName(*active));
            out.active = active->get<bool>();
        }
        if (const auto transform = value.find("transform"); transform != value.end()) {
            const std::string transformAt = PointerAppend(at, "transform");
            if (!transform->is_object())
                return Fail(transformAt, std::string("expected an object, got ") + JsonTypeName(*transform));
            // The transform's fields are plain vectors and numbers, so no scope and no templates
            // are given. Finish also catches a key that none of the three fields claimed, such as
            // a misspelt "positon".
            JsonFields fields(file_, transformAt, *transform, nullptr, nullptr);
            fields.Field("position", out.position);
            fields.Field("rotation", out.rotation);
            fields.Field("scale", out.scale);
            if (std::optional<LoadError> problem = fields.Finish("the transform")) {
                if (!error_) error_ = std::move(problem);
                return false;
            }
        }
        if (const auto components = value.find("components"); components != value.end()) {
            const std::string listAt = PointerAppend(at, "components");
            if (!components->is_array())
                return Fail(listAt, std::string("expected an array of components, got ") + JsonTypeName(*components));
            // Sized once before the loop, so the reference handed to Component stays valid while
            // it is filled.
            out.components.resize(components->size());
            for (std::size_t i = 0; i < components->size(); ++i)
                if (!Component((*components)[i], PointerAppend(listAt, i), PointerAppend("/components", i),
                               out.components[i]))
                    return false;
        }
        if (const auto children = value.find("children"); children != value.end()) {
            const std::string listAt = PointerAppend(at, "children");
            if (!children->is_array())
                return Fail(listAt, std::string("expected an array of objects, got ") + JsonTypeName(*children));
            out.children.resize(children->size());
            // Recurses depth first and gives up at the first bad child, leaving `out` half filled;
            // callers discard the description then. The empty default name makes "name" compulsory
            // for a child.
            for (std::size_t i = 0; i < children->size(); ++i)
                if (!Object((*children)[i], PointerAppend(listAt, i), PointerAppend("/children", i), "", out.children[i]))
                    return false;
        }
        return true;
    }

private:
    // Looks the type up while parsing, so an unknown type is reported at its "type" key before
    // anything is built. "type" and "enabled" are settled here, and what remains of the object is
    // kept for Describe.
    bool Component(const json& value, const std::string& at, std::string_view step, ComponentDescription& out) {
        if (!value.is_object()) return Fail(at, std::string("expected a component object, got ") + JsonTypeName(value));
        out.location = step;
        const auto type = value.find("type");
        if (type == value.end()) return Fail(at, "a component needs a \"type\"");
        if (!type->is_string()) return Fail(PointerAppend(at, "type"), std::string("expected a string, got ") + JsonTypeName(*type));
        out.type = type->get<std::string>();
        const ComponentRegistry::Type* registered = registry_.Find(out.type);
        if (!registered)
            return Fail(PointerAppend(at, "type"),
                        "unknown component type " + Quoted(out.type) + DidYouMean(out.type, registry_.TypeNames()));
        // Copied out of the registry entry, so Template::Build can create the component and answer
        // listener questions without a registry.
        out.factory = registered->create;
        out.listens = registered->listens;
        if (const auto enabled = value.find("enabled"); enabled != value.end()) {
            if (!enabled->is_boolean())
                return Fail(PointerAppend(at, "enabled"), std::string("expected true or false, got ") + JsonTypeName(*enabled));
            out.enabled = enabled->get<bool>();
        }
        // The rest are designer fields, checked against the component's Describe at build time.
        json fields = value;
        // Both keys were handled above; left in, they would be reported by JsonFields::Finish as
        // keys no field claimed. Erasing an absent "enabled" does nothing.
        fields.erase("type");
        fields.erase("enabled");
        // The description owns its own copy of the JSON, because the parsed document ends with the
        // load while templates are built again during the game.
        out.fields = std::make_shared<const json>(std::move(fields));
        return true;
    }

    const ComponentRegistry& registry_;
    std::string file_;
    // A reference to the caller's counter, which must outlive the parser; parsers of included
    // files refer to the same one.
    std::size_t& objects_;
    std::optional<LoadError> error_;
};

// The result carries no templates and no roots, so a failed load hands out nothing the caller
// would have to keep.
LoadResult Failure(LoadError error) {
    LoadResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

LoadResult SceneLoader::Load(Scene& scene, const std::string& filePath) const {
    // The scene's own path is the app's to choose; only what the file includes is confined.
    const std::size_t slash = filePath.rfind('/');
    // "assets/scenes/world.json" splits into "assets/scenes" and "world.json". A path without a
    // slash gives an empty folder, and "/world.json" keeps "/" as its folder, which the case for
    // slash 0 is there for.
    const Resources folder(slash == std::string::npos ? std::string() : filePath.substr(0, slash == 0 ? 1 : slash));
    const std::string fileName = slash == std::string::npos ? filePath : filePath.substr(slash + 1);
    // Asked before the read, so an oversized file is refused without being loaded into memory. The
    // location is empty because no JSON value is at fault.
    if (std::optional<std::string> problem = SizeProblem(folder, fileName)) return Failure({filePath, "", std::move(*problem)});
    const std::optional<std::string> text = folder.ReadText(fileName);
    if (!text) return Failure({filePath, "", "cannot read the file"});
    return LoadFromText(scene, *text, filePath, &folder);
}

// The caller's scene is not touched until the file has been parsed, built in scratch scenes and
// passed by the validators, so each failure before that needs no cleanup there.
LoadResult SceneLoader::LoadFromText(Scene& scene, std::string_view text, std::string_view fileName,
                                     const Resources* includeFolder) const {
    const std::string file(fileName);
    std::optional<LoadError> parseError;
    const std::optional<json> document = Parse(text, file, parseError);
    if (!document) return Failure(std::move(*parseError));

    std::size_t objectCount = 0;
    FileParser parser(registry_, file, objectCount);
    if (!document->is_object())
        return Failure({file, "", std::string("expected an object with \"objects\" and \"templates\", got ") +
                                      JsonTypeName(*document)});
    if (!parser.OnlyKeys(*document, "", {"objects", "templates"}, "a scene file")) return Failure(*parser.error());

    // Filled completely before the first build, so templates may refer to one another in any
    // order. Each template keeps a link to this library, so the library object has to stay alive
    // as long as they are used.
    auto library = std::make_shared<TemplateLibrary>();
    if (const auto templates = document->find("templates"); templates != document->end()) {
        if (!templates->is_object())
            return Failure({file, "/templates", std::string("expected an object of templates by name, got ") +
                                                    JsonTypeName(*templates)});
        for (const auto& [name, value] : templates->items()) {
            const std::string at = PointerAppend("/templates", name);
            if (name.empty()) return Failure({file, at, "a template needs a non-empty name"});
            ObjectDescription root;
            std::string templateFile = file;
            // A string stands for an included file, anything else for the template written in
            // place; FileParser::Object refuses values that are not objects.
            if (value.is_string()) {
                const std::string& include = value.get_ref<const std::string&>();
                if (!includeFolder)
                    return Failure({file, at, "cannot include " + Quoted(include) + ": this scene was not read from a folder"});
                // Has to come before ResolvePath, whose result is dereferenced without a test: a
                // path with a problem has left the function by then.
                if (std::optional<std::string> problem = Resources::PathProblem(include))
                    return Failure({file, at, "cannot include " + Quoted(include) + ": " + *problem +
                                                  " (included files stay inside the scene's folder)"});
                templateFile = *includeFolder->ResolvePath(include);
                if (std::optional<std::string> problem = SizeProblem(*includeFolder, include))
                    return Failure({templateFile, "", std::move(*problem)});
                const std::optional<std::string> includedText = includeFolder->ReadText(include);
                // Names the scene file and the place of the include, since that is the line to
                // correct. Size and parse errors name the included file instead.
                if (!includedText) return Failure({file, at, "cannot read the included file " + Quoted(templateFile)});
                std::optional<LoadError> includeError;
                const std::optional<json> included = Parse(*includedText, templateFile, includeError);
                if (!included) return Failure(std::move(*includeError));
                // A parser of its own makes errors name the included file, while the shared
                // objectCount keeps the limit common to the whole scene.
                FileParser includeParser(registry_, templateFile, objectCount);
                // The object is the included file's whole document, so its pointer is empty and
                // its first component is at "/components/0", not below "/templates".
                if (!includeParser.Object(*included, "", "", name, root)) return Failure(*includeParser.error());
            } else if (!parser.Object(value, at, at, name, root)) {
                return Failure(*parser.error());
            }
            // A template in the library has exactly one root; Instantiate relies on that when it
            // returns the first.
            std::vector<ObjectDescription> roots;
            roots.push_back(std::move(root));
            library->templates_.emplace(
                name, std::unique_ptr<Template>(new Template(name, templateFile, std::move(roots), *library)));
        }
    }

    // Stays empty when "objects" is absent, so a file with nothing but templates loads and adds no
    // objects.
    std::vector<ObjectDescription> roots;
    if (const auto objects = document->find("objects"); objects != document->end()) {
        if (!objects->is_array())
            return Failure({file, "/objects", std::string("expected an array of objects, got ") + JsonTypeName(*objects)});
        roots.resize(objects->size());
        for (std::size_t i = 0; i < objects->size(); ++i) {
            const std::string at = PointerAppend("/objects", i);
            if (!parser.Object((*objects)[i], at, at, "", roots[i])) return Failure(*parser.error());
        }
    }
    // Wrapping the scene's objects in an unnamed template lets them go through the same Build. It
    // is kept out of the library, so no template reference can find it.
    const Template sceneObjects("", file, std::move(roots), *library);

    // The scratch scenes run no hooks: their components are built, described and freed unawoken.
    Clock scratchClock;
    // Declared outside the blocks below, so the clock, scheduler and trigger world outlive the
    // scratch scenes that use them.
    Scheduler scratchScheduler(scratchClock);
    TriggerWorld scratchTriggers;
    {
        Scene scratch(scratchScheduler, scratchTriggers);
        // The templates can share one scratch scene because Build resolves references only among
        // the roots it has just made.
        for (const auto& [name, entry] : library->templates_) {
            std::vector<SceneObject*> newRoots;
            std::vector<Component*> newComponents;
            if (std::optional<LoadError> error = entry->Build(scratch, nullptr, newRoots, newComponents))
                return Failure(std::move(*error));
        }
    }
    {
        // A fresh scene, so the validators see the file's own objects without the copies made to
        // check the templates.
        Scene scratch(scratchScheduler, scratchTriggers);
        std::vector<SceneObject*> newRoots;
        std::vector<Component*> newComponents;
        if (std::optional<LoadError> error = sceneObjects.Build(scratch, nullptr, newRoots, newComponents))
            return Failure(std::move(*error));
        // Run after the build, when fields and references are set. The first reason returned ends
        // the load; it has no location, as a validator gives only text.
        for (const SceneValidator& validator : validators_)
            if (std::optional<std::string> reason = validator(scratch)) return Failure({file, "", std::move(*reason)});
    }

    LoadResult result;
    std::vector<Component*> components;
    if (std::optional<LoadError> error = sceneObjects.Build(scene, nullptr, result.roots, components)) {
        // Only a Describe that changes between calls gets here; take back what was built.
        Log::Error("scene file changed meaning on its second build: " + error->ToString());
        // Build adds its roots to the list before it reads any field, so the list is complete even
        // after a failure and destroying the roots takes back the whole build.
        for (SceneObject* root : result.roots) scene.Destroy(*root);
        return Failure(std::move(*error));
    }
    // Called once the whole file is built, so an Awake finds the other objects present and their
    // references set.
    scene.AwakeAndEnable(components);
    result.templates = std::move(library);
    return result;
}

// Uses a temporary loader without validators; a game that has checks of its own needs a
// SceneLoader it can add them to.
LoadResult LoadScene(Scene& scene, const ComponentRegistry& registry, const std::string& filePath) {
    return SceneLoader(registry).Load(scene, filePath);
}

// No include folder is passed, so text whose templates name a file is refused.
LoadResult LoadSceneFromText(Scene& scene, const ComponentRegistry& registry, std::string_view text,
                             std::string_view fileNameForMessages) {
    return SceneLoader(registry).LoadFromText(scene, text, fileNameForMessages);
}

}  // namespace Platform
