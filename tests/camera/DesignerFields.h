/*
 * Writes chosen values into a component by name while the component describes itself. Set and Link
 * collect names in two maps; ApplyTo runs Describe with this object as the visitor, and the
 * overrides for floats and single references look the name up, write or bind, and note it as used.
 * ApplyTo then reports the collected names that were not met. The maps are kept afterwards, so the
 * same set can be applied to a second component.
 */
#pragma once
// Sets a component's designer fields by name through its Describe, as a scene file would, so a
// test can reach the private tunables and check that the names exist. Like a scene file, it
// clears every component reference it is not given: link them all in one go.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace DuskCrowTest {

class DesignerFields final : public Platform::Fields {
public:
    DesignerFields& Set(std::string name, float value) {
        floats_[name] = value;
        return *this;
    }
    // Keeps the object's address, so the object must outlive the last ApplyTo. Linking a name
    // twice keeps the later object.
    DesignerFields& Link(std::string name, Platform::SceneObject& object) {
        objects_[name] = &object;
        return *this;
    }

    // Fails the test for a name the component does not declare.
    void ApplyTo(Platform::Component& component) {
        // Names met in an earlier ApplyTo would otherwise hide a name that this component lacks.
        used_.clear();
        component.Describe(*this);
        for (const auto& entry : floats_)
            EXPECT_TRUE(used_.count(entry.first)) << "no float field \"" << entry.first << "\"";
        for (const auto& entry : objects_)
            EXPECT_TRUE(used_.count(entry.first)) << "no reference \"" << entry.first << "\"";
    }

    using Platform::Fields::Field;
    // The rule is not looked at, so the value goes in as given. The map is keyed by std::string,
    // hence the copy for the lookup.
    void Field(std::string_view name, float& value, Platform::FieldRule) override {
        if (auto it = floats_.find(std::string(name)); it != floats_.end()) {
            value = it->second;
            used_.insert(it->first);
        }
    }
    // Not noted as used: a Set name that belongs to an int field fails in ApplyTo like an unknown
    // one.
    void Field(std::string_view, int&, Platform::FieldRule) override {}
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, Platform::Vec2&) override {}
    void Field(std::string_view, Platform::Vec3&) override {}
    void Field(std::string_view, Platform::Color&) override {}
    void Field(std::string_view, Platform::Curve&) override {}
    void Field(std::string_view, std::vector<float>&) override {}
    void Field(std::string_view, std::vector<std::string>&) override {}
    void Field(std::string_view, std::vector<Platform::Vec2>&) override {}
    void Field(std::string_view, Platform::SpriteHandle&) override {}
    void Field(std::string_view, std::vector<Platform::SpriteHandle>&) override {}
    void Reference(std::string_view name, Platform::SceneObject*& target) override {
        if (Platform::SceneObject* object = Find(name)) target = object;
    }
    void Reference(std::string_view, std::vector<Platform::SceneObject*>&) override {}
    void TemplateReference(std::string_view, const Platform::Template*&) override {}

protected:
    void ComponentReference(std::string_view name, Binder bind) override {
        if (Platform::SceneObject* object = Find(name)) {
            // Find has already noted the name, so a wrong type gives this failure alone and no
            // second one in ApplyTo.
            EXPECT_TRUE(bind(*object)) << "wrong type behind \"" << name << "\"";
        }
    }
    void ComponentListReference(std::string_view, Binder) override {}
    void ListenerReference(std::string_view, const void*, ListenerBinder) override {}
    void EnumField(std::string_view, int&, const std::vector<std::pair<std::string_view, int>>&) override {}

private:
    Platform::SceneObject* Find(std::string_view name) {
        auto it = objects_.find(std::string(name));
        if (it == objects_.end()) return nullptr;
        used_.insert(it->first);
        return it->second;
    }

    std::map<std::string, float> floats_;
    std::map<std::string, Platform::SceneObject*> objects_;
    std::set<std::string> used_;
};

}  // namespace DuskCrowTest
