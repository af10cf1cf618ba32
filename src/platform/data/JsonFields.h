#pragma once
// Sets designer fields from a JSON object of a scene file, checking each value as it goes, plus
// the few JSON helpers the scene loader shares with it. The loader's own business: components
// only ever see the Fields interface.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Fields.h"
#include "platform/data/Template.h"

namespace Platform {

class JsonFields final : public Fields {
public:
    // Whether a component built along with the one described implements a listener interface.
    using ListensLookup = std::function<bool(const Component& component, const void* listenerKey)>;

    // `values` is the JSON object found at `location` in `file`; it must outlive this. Reference
    // paths resolve among the objects of `scope` and their descendants (nullptr: no references
    // allowed here), template references in `templates` (nullptr: none allowed), listeners
    // through `listens` (nullptr: none are known).
    JsonFields(std::string file, std::string location, const nlohmann::json& values,
               const std::vector<SceneObject*>* scope, const TemplateLibrary* templates,
               const ListensLookup* listens = nullptr);

    // After Describe: the first problem met, else the first key of `values` that no field
    // claimed. `owner` names what was described ("Joystick", "the transform") in that message.
    std::optional<LoadError> Finish(std::string_view owner);

    void Field(std::string_view name, float& value, FieldRule rule = FieldRule::Any) override;
    void Field(std::string_view name, int& value, FieldRule rule = FieldRule::Any) override;
    void Field(std::string_view name, float& value, FieldRange range) override;
    void Field(std::string_view name, int& value, FieldRange range) override;
    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vec2& value) override;
    void Field(std::string_view name, Vec3& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, Curve& value) override;
    void Field(std::string_view name, std::vector<float>& value) override;
    void Field(std::string_view name, std::vector<std::string>& value) override;
    void Field(std::string_view name, std::vector<Vec2>& value) override;
    void Field(std::string_view name, SpriteHandle& value) override;
    void Field(std::string_view name, std::vector<SpriteHandle>& value) override;
    void Reference(std::string_view name, SceneObject*& target) override;
    void Reference(std::string_view name, std::vector<SceneObject*>& targets) override;
    void TemplateReference(std::string_view name, const Template*& target) override;
    using Fields::Reference;

protected:
    void ComponentReference(std::string_view name, Binder bind) override;
    void ComponentListReference(std::string_view name, Binder bind) override;
    void ListenerReference(std::string_view name, const void* listenerKey, ListenerBinder bind) override;
    void EnumField(std::string_view name, int& value, const std::vector<std::pair<std::string_view, int>>& names) override;

private:
    // The value of the field, marked as claimed; nullptr when absent or after a failure.
    const nlohmann::json* Take(std::string_view name);
    void Fail(std::string location, std::string reason);
    template <class Number>
    void Bounded(std::string_view name, Number& value, FieldRange range);
    std::string At(std::string_view name) const;
    bool ReadFloat(const nlohmann::json& json, const std::string& at, float& out);
    bool ReadFloats(const nlohmann::json& json, const std::string& at, float* out, std::size_t minCount,
                    std::size_t maxCount, std::string_view form);
    bool ReadPath(const nlohmann::json& json, const std::string& at, SceneObject*& out, bool allowNull);
    bool ReadSprite(const nlohmann::json& json, const std::string& at, SpriteHandle& out, bool allowNull);
    SceneObject* Resolve(std::string_view path, std::string& reason) const;

    std::string file_;
    std::string location_;
    const nlohmann::json& values_;
    const std::vector<SceneObject*>* scope_;
    const TemplateLibrary* templates_;
    const ListensLookup* listens_;
    std::vector<std::string> declared_;
    std::optional<LoadError> error_;
};

// "/objects/0" + "components" -> "/objects/0/components", escaping "~" and "/" in keys.
std::string PointerAppend(std::string_view base, std::string_view key);
std::string PointerAppend(std::string_view base, std::size_t index);
// "a number", "a string", "null", ... for "expected ..., got ..." messages.
const char* JsonTypeName(const nlohmann::json& json);
// " (did you mean 'radius'?)" when one of `candidates` is a likely typo of `word`, else "".
std::string DidYouMean(std::string_view word, const std::vector<std::string_view>& candidates);

}  // namespace Platform
