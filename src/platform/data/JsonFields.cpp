// Sections: message helpers (rules, hex colours, typo distance); JSON pointer and naming helpers;
// claiming keys and Finish; numbers, flags and strings; vectors, colours and curves; lists and
// enums; sprites; paths and references.
#include "platform/data/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/Curve.h"
#include "platform/base/LogExcerpt.h"
#include "platform/resources/Resources.h"

namespace Platform {
namespace {

using nlohmann::json;

std::string Quoted(std::string_view text) { return LogQuoted(text); }

// Designers read these messages: numbers appear as they were written.
std::string RuleProblem(std::string_view name, double value, FieldRule rule, const json& written) {
    // An empty result means the value passes. The test uses `value`, the number after conversion,
    // while the message prints `written`: a Positive float written as 1e-50 becomes 0 as a float,
    // fails, and is still shown as 1e-50.
    switch (rule) {
        case FieldRule::Any: return {};
        case FieldRule::Positive:
            if (value > 0) return {};
            return std::string(name) + " must be greater than 0, got " + written.dump();
        case FieldRule::NonNegative:
            if (value >= 0) return {};
            return std::string(name) + " must be at least 0, got " + written.dump();
        case FieldRule::Unit:
            if (value >= 0 && value <= 1) return {};
            return std::string(name) + " must be between 0 and 1, got " + written.dump();
    }
    return {};
}

// Digits give 0 to 15, so -1 can't be mistaken for one and callers test for a negative result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view text) {
    // Letting only the two full lengths through keeps the loop's indexing inside the text. Alpha
    // starts at 1 and stays so for the short form: "#FF8000" takes three rounds, giving 255/255 =
    // 1, 128/255 = about 0.502 and 0. Nine characters add a fourth round that overwrites alpha.
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]), low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Edits between two words, a swap of neighbours counting as one ("Ligth" -> "Light").
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Three rows of the distance table are enough: `previous` is the row for one letter less of
    // `a`, `before` for two letters less, which the swap rule looks back to. `before` holds
    // nothing meaningful until the second round, hence the i > 1 test below.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // For "Ligth" against "Light", at i = 5 and j = 5 the last two letters are crossed, so
            // the cost is before[3] + 1: "Lig" to "Lig" is 0, plus one swap, makes 1. Without this
            // line the pair would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], before[j - 2] + 1);
        }
        // The two swaps rotate the rows without copying: `previous` moves back to `before`, the
        // finished `row` becomes `previous`, and the oldest row is left as scratch to be
        // overwritten.
        before.swap(previous);
        previous.swap(row);
    }
    // The last rotation left the finished row here. With an empty `a` the loop never ran and this
    // is still the first row, giving b.size().
    return previous[b.size()];
}

}  // namespace

// Builds one step of a JSON pointer, where '~' and '/' inside a key must be escaped so that they
// don't read as syntax. Going character by character avoids escaping an escape: the key "a/b~c" on
// an empty base gives "/a~1b~0c".
std::string PointerAppend(std::string_view base, std::string_view key) {
    std::string out(base);
    out += '/';
    // Locations are for messages: a long key shows by its start and length.
    if (key.size() > KLogExcerptBytes) return out + LogExcerpt(key);
    for (const char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Array elements need no escaping: base "/points" with index 2 gives "/points/2".
std::string PointerAppend(std::string_view base, std::size_t index) {
    return std::string(base) + "/" + std::to_string(index);
}

// The words carry their article because callers put them straight after "got ". The three ways the
// library stores numbers share one name, as the difference means nothing to whoever wrote the
// file.
const char* JsonTypeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

std::string DidYouMean(std::string_view word, const std::vector<std::string_view>& candidates) {
    std::string_view best;
    std::size_t bestDistance = std::numeric_limits<std::size_t>::max();
    for (std::string_view candidate : candidates) {
        const std::size_t distance = EditDistance(word, candidate);
        // Strictly less, so of several equally close candidates the first one in the list is
        // suggested.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    // A suggestion may differ by a third of the word's length, but by one edit at least, so short
    // words get a chance too. "Ligth" has 5 letters, 5 / 3 = 1, and "Light" at distance 1 is
    // offered; a word of 9 letters allows 3 edits. With no candidates `best` stays empty and
    // nothing is added to the message.
    if (best.empty() || bestDistance > std::max<std::size_t>(1, word.size() / 3)) return {};
    return " (did you mean " + Quoted(best) + "?)";
}

// The three pointers may be null, and each switches something off: without `scope` a non-null path
// is refused, without `templates` a template name is never found, and without `listens` listener
// paths are still checked but nothing is bound.
JsonFields::JsonFields(std::string file, std::string location, const json& values,
                       const std::vector<SceneObject*>* scope, const TemplateLibrary* templates,
                       const ListensLookup* listens)
    : file_(std::move(file)),
      location_(std::move(location)),
      values_(values),
      scope_(scope),
      templates_(templates),
      listens_(listens) {}

// Must run after the fields have been declared, since a key counts as unknown when no Take call
// has named it. An error met while reading comes first; otherwise the first undeclared key is
// reported, with the declared names as candidates for a suggestion. Values that aren't an object
// give no error here.
std::optional<LoadError> JsonFields::Finish(std::string_view owner) {
    if (error_) return error_;
    if (!values_.is_object()) return std::nullopt;
    for (const auto& [key, value] : values_.items()) {
        if (std::find(declared_.begin(), declared_.end(), key) != declared_.end()) continue;
        const std::vector<std::string_view> names(declared_.begin(), declared_.end());
        return LoadError{file_, At(key),
                         "unknown field " + Quoted(key) + " of " + std::string(owner) + DidYouMean(key, names)};
    }
    return std::nullopt;
}

// Declares the name even when the key is absent or reading has already failed, so that Finish
// knows it. Null tells the caller to leave its member alone, which is how defaults survive. After
// the first error it returns null for any name, so later fields are no longer read.
const json* JsonFields::Take(std::string_view name) {
    declared_.emplace_back(name);
    if (error_ || !values_.is_object()) return nullptr;
    const auto it = values_.find(name);
    return it == values_.end() ? nullptr : &*it;
}

// The first error wins; later calls change nothing, so the report names the place where reading
// first went wrong.
void JsonFields::Fail(std::string location, std::string reason) {
    if (!error_) error_ = LoadError{file_, std::move(location), std::move(reason)};
}

std::string JsonFields::At(std::string_view name) const { return PointerAppend(location_, name); }

bool JsonFields::ReadFloat(const json& value, const std::string& at, float& out) {
    if (!value.is_number()) {
        Fail(at, std::string("expected a number, got ") + JsonTypeName(value));
        return false;
    }
    const double number = value.get<double>();
    // Compared as a double before narrowing, because converting a double outside float's range is
    // undefined. 1e39 is refused here, as the largest float is about 3.4e38.
    if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail(at, value.dump() + " is too large for a float");
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

// `maxCount` must not exceed 4, the size of the local buffer. Only as many elements of `out` are
// written as the array holds, so callers put their fallback for a shorter form in the remaining
// places beforehand.
bool JsonFields::ReadFloats(const json& value, const std::string& at, float* out, std::size_t minCount,
                            std::size_t maxCount, std::string_view form) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        std::string got = JsonTypeName(value);
        if (value.is_array()) got = "an array of " + std::to_string(value.size());
        Fail(at, "expected " + std::string(form) + ", got " + got);
        return false;
    }
    // All or nothing: a bad element leaves the member as it was.
    float read[4] = {};
    for (std::size_t i = 0; i < value.size(); ++i)
        if (!ReadFloat(value[i], PointerAppend(at, i), read[i])) return false;
    std::copy(read, read + value.size(), out);
    return true;
}

void JsonFields::Field(std::string_view name, float& value, FieldRule rule) {
    const json* written = Take(name);
    if (!written) return;
    // Read into a local first, so a number that breaks the rule never reaches the member.
    float number = 0;
    if (!ReadFloat(*written, At(name), number)) return;
    if (std::string problem = RuleProblem(name, number, rule, *written); !problem.empty()) return Fail(At(name), problem);
    value = number;
}

void JsonFields::Field(std::string_view name, int& value, FieldRule rule) {
    const json* written = Take(name);
    if (!written) return;
    if (!written->is_number()) return Fail(At(name), std::string("expected an integer, got ") + JsonTypeName(*written));
    // Going through a double lets 3.0 pass as 3 while 2.5 is turned down by the floor comparison.
    const double number = written->get<double>();
    if (number != std::floor(number)) return Fail(At(name), "expected an integer, got " + written->dump());
    // This has to come before the cast at the end, as converting a double that doesn't fit an int
    // is undefined.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return Fail(At(name), written->dump() + " is out of range for an integer");
    if (std::string problem = RuleProblem(name, number, rule, *written); !problem.empty()) return Fail(At(name), problem);
    value = static_cast<int>(number);
}

// Adds a range check on top of the plain Field overload, which does the type check and declares
// the name. It works on a copy, so the member changes only once both checks have passed. Both ends
// of the range are allowed.
template <class Number>
void JsonFields::Bounded(std::string_view name, Number& value, FieldRange range) {
    Number read = value;
    Field(name, read);
    // A key that isn't written leaves here, so the member's default is not held to the range. The
    // lookup uses find rather than Take, because the inner Field has already declared the name.
    if (error_ || !values_.is_object()) return;
    const auto written = values_.find(name);
    if (written == values_.end()) return;
    if (read < range.min || read > range.max) {
        // Whole bounds print without a fraction, so a range of 0 to 10 reads "between 0 and 10"
        // and not "0.0 and 10.0"; a bound such as 0.5 goes through the JSON writer.
        const auto bound = [](double b) { return b == std::floor(b) ? std::to_string(static_cast<long long>(b)) : json(b).dump(); };
        return Fail(At(name), std::string(name) + " must be between " + bound(range.min) + " and " + bound(range.max) +
                                  ", got " + written->dump());
    }
    value = read;
}

void JsonFields::Field(std::string_view name, float& value, FieldRange range) { Bounded(name, value, range); }
void JsonFields::Field(std::string_view name, int& value, FieldRange range) { Bounded(name, value, range); }

void JsonFields::Field(std::string_view name, bool& value) {
    const json* written = Take(name);
    if (!written) return;
    if (!written->is_boolean()) return Fail(At(name), std::string("expected true or false, got ") + JsonTypeName(*written));
    value = written->get<bool>();
}

void JsonFields::Field(std::string_view name, std::string& value) {
    const json* written = Take(name);
    if (!written) return;
    if (!written->is_string()) return Fail(At(name), std::string("expected a string, got ") + JsonTypeName(*written));
    value = written->get<std::string>();
}

void JsonFields::Field(std::string_view name, Vec2& value) {
    const json* written = Take(name);
    if (!written) return;
    // Both places are overwritten on success, as the form demands exactly two numbers; on failure
    // the member isn't touched.
    float xy[2] = {value.x, value.y};
    if (ReadFloats(*written, At(name), xy, 2, 2, "[x, y]")) value = {xy[0], xy[1]};
}

void JsonFields::Field(std::string_view name, Vec3& value) {
    const json* written = Take(name);
    if (!written) return;
    // [x, y] keeps z: a position stays in its plane, a scale keeps its depth factor.
    float xyz[3] = {value.x, value.y, value.z};
    if (ReadFloats(*written, At(name), xyz, 2, 3, "[x, y] or [x, y, z]")) value = {xyz[0], xyz[1], xyz[2]};
}

// Takes either a hex string or an array of three or four channels. The string form needs no range
// check, since two hex digits over 255 can't leave 0 to 1.
void JsonFields::Field(std::string_view name, Color& value) {
    const json* written = Take(name);
    if (!written) return;
    if (written->is_string()) {
        const std::optional<Color> parsed = ParseHexColor(written->get<std::string>());
        if (!parsed) return Fail(At(name), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + written->dump());
        value = *parsed;
        return;
    }
    // Alpha starts at 1 rather than at the member's own alpha: [1, 0, 0] is opaque red even if the
    // default was half transparent.
    float rgba[4] = {value.r, value.g, value.b, 1};
    if (!ReadFloats(*written, At(name), rgba, 3, 4, "[r, g, b], [r, g, b, a] or \"#RRGGBB\"")) return;
    // Runs over the written channels only, so the error can point at the exact element, such as
    // "/tint/2" for the third channel of a top-level field named tint.
    for (std::size_t i = 0; i < written->size(); ++i)
        if (rgba[i] < 0 || rgba[i] > 1)
            return Fail(PointerAppend(At(name), i), "colour channels go from 0 to 1, got " + (*written)[i].dump());
    value = {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// The parser fills `reason` when it gives no curve; the old curve stays in place then.
void JsonFields::Field(std::string_view name, Curve& value) {
    const json* written = Take(name);
    if (!written) return;
    std::string reason;
    std::optional<Curve> curve = CurveFromJson(*written, reason);
    if (!curve) return Fail(At(name), "bad curve: " + reason);
    value = std::move(*curve);
}

// The list is built aside and moved in at the end, so a bad element leaves the old list whole. A
// good one replaces the old list instead of adding to it, and [] empties it.
void JsonFields::Field(std::string_view name, std::vector<float>& value) {
    const json* written = Take(name);
    if (!written) return;
    if (!written->is_array()) return Fail(At(name), std::string("expected an array of numbers, got ") + JsonTypeName(*written));
    std::vector<float> numbers(written->size());
    for (std::size_t i = 0; i < written->size(); ++i)
        if (!ReadFloat((*written)[i], PointerAppend(At(name), i), numbers[i])) return;
    value = std::move(numbers);
}

void JsonFields::Field(std::string_view name, std::vector<std::string>& value) {
    const json* written = Take(name);
    if (!written) return;
    if (!written->is_array()) return Fail(At(name), std::string("expected an array of strings, got ") + JsonTypeName(*written));
    std::vector<std::string> texts;
    texts.reserve(written->size());
    // Stops at the first element that isn't a string and gives its index in the location, so
    // "/names/3" means the fourth entry.
    for (std::size_t i = 0; i < written->size(); ++i) {
        const json& element = (*written)[i];
        if (!element.is_string())
            return Fail(PointerAppend(At(name), i), std::string("expected a string, got ") + JsonTypeName(element));
        texts.push_back(element.get<std::string>());
    }
    value = std::move(texts);
}

void JsonFields::Field(std::string_view name, std::vector<Vec2>& value) {
    const json* written = Take(name);
    if (!written) return;
    if (!written->is_array()) return Fail(At(name), std::string("expected an array of [x, y], got ") + JsonTypeName(*written));
    std::vector<Vec2> points(written->size());
    for (std::size_t i = 0; i < written->size(); ++i) {
        float xy[2] = {};
        // Each point needs exactly two numbers. A bad coordinate is located by both indices:
        // "/points/1/0" is the x of the second point.
        if (!ReadFloats((*written)[i], PointerAppend(At(name), i), xy, 2, 2, "[x, y]")) return;
        points[i] = {xy[0], xy[1]};
    }
    value = std::move(points);
}

// Accepts a label or its number, both looked up in `names`, so the member only ever receives a
// value from that table. Labels match exactly, including case; a near miss gets a suggestion as
// well as the full list of choices.
void JsonFields::EnumField(std::string_view name, int& value, const std::vector<std::pair<std::string_view, int>>& names) {
    const json* written = Take(name);
    if (!written) return;
    std::string choices;
    std::vector<std::string_view> labels;
    for (const auto& [label, number] : names) {
        choices += (choices.empty() ? "" : ", ") + std::string(label);
        labels.push_back(label);
    }
    if (written->is_string()) {
        const std::string label = written->get<std::string>();
        for (const auto& [candidate, number] : names)
            if (candidate == label) {
                value = number;
                return;
            }
        return Fail(At(name), "unknown value " + Quoted(label) + " for " + std::string(name) + " (one of " + choices + ")" +
                                  DidYouMean(label, labels));
    }
    // Only numbers stored as integers come in here. 1.0 is a float to the JSON library, so it
    // falls through to the last message even if 1 is a known value.
    if (written->is_number_integer()) {
        const auto number = written->get<long long>();
        for (const auto& [candidate, known] : names)
            if (known == number) {
                value = known;
                return;
            }
        return Fail(At(name), "no value of " + std::string(name) + " is numbered " + written->dump() + " (one of " + choices + ")");
    }
    Fail(At(name), "expected one of " + choices + ", got " + JsonTypeName(*written));
}

// Assigns `out` only on success, and returns false only after recording an error. The path is
// checked before the engine is asked for, so a malformed path is reported as such even when no
// engine runs.
bool JsonFields::ReadSprite(const json& value, const std::string& at, SpriteHandle& out, bool allowNull) {
    if (value.is_null() && allowNull) {
        out = nullptr;
        return true;
    }
    if (!value.is_string()) {
        Fail(at, std::string(allowNull ? "expected a sprite path or null, got " : "expected a sprite path, got ") +
                     JsonTypeName(value));
        return false;
    }
    const std::string& path = value.get_ref<const std::string&>();
    if (const std::optional<std::string> problem = Resources::PathProblem(path)) {
        Fail(at, "bad sprite path " + Quoted(path) + ": " + *problem);
        return false;
    }
    const Resources* assets = Resources::Current();
    // Sprites load through the running engine's assets, so reading a sprite field outside one is
    // an error and not an empty sprite. A null value has returned above and needs no engine.
    if (!assets) {
        Fail(at, "cannot load the sprite " + Quoted(path) + ": no engine runs to give the asset folder");
        return false;
    }
    SpriteHandle sprite = assets->LoadSprite(path);
    if (!sprite) {
        Fail(at, "no sprite at " + Quoted(path));
        return false;
    }
    out = std::move(sprite);
    return true;
}

void JsonFields::Field(std::string_view name, SpriteHandle& value) {
    const json* written = Take(name);
    if (!written) return;
    // A written null clears the member, while an absent key keeps it.
    SpriteHandle sprite;
    if (ReadSprite(*written, At(name), sprite, true)) value = std::move(sprite);
}

void JsonFields::Field(std::string_view name, std::vector<SpriteHandle>& value) {
    const json* written = Take(name);
    if (!written) return;
    if (!written->is_array()) return Fail(At(name), std::string("expected an array of sprite paths, got ") + JsonTypeName(*written));
    // Null isn't accepted inside a list, so a list that has been read holds no empty handles.
    std::vector<SpriteHandle> sprites(written->size());
    for (std::size_t i = 0; i < written->size(); ++i)
        if (!ReadSprite((*written)[i], PointerAppend(At(name), i), sprites[i], false)) return;
    value = std::move(sprites);
}

// Walks the path one name at a time, first among the scope's objects and then among the children
// of the last match. Returns null with `reason` filled when there is no scope, the path is empty,
// or a name matches no object or several.
SceneObject* JsonFields::Resolve(std::string_view path, std::string& reason) const {
    if (!scope_) {
        reason = "references are not allowed here";
        return nullptr;
    }
    if (path.empty()) {
        reason = "expected a path, got an empty string";
        return nullptr;
    }
    const std::vector<SceneObject*>* candidates = scope_;
    SceneObject* current = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        // For "Panel/Button" the first slash is at 5, giving "Panel" and a next start of 6. No
        // further slash is found, so min turns npos into the length 12, giving "Button" and a
        // start of 13, which ends the loop. "Panel/" starts once more at 6 and looks for a child
        // with an empty name.
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, slash - start);
        SceneObject* match = nullptr;
        int count = 0;
        for (SceneObject* candidate : *candidates)
            if (candidate->name() == segment) {
                if (!match) match = candidate;
                // Counting goes on after the first match, because siblings may share a name and a
                // path that could mean either is refused instead of settled by order.
                ++count;
            }
        if (count == 0) {
            reason = "no object at " + Quoted(path);
            // At the first step a lone scope object is named as the starting point, which helps
            // when its name was left out of the path. Further down, the message names the parent
            // that lacks the child.
            if (!current && scope_->size() == 1)
                reason += " (paths here start at " + Quoted(scope_->front()->name()) + ")";
            else if (current)
                reason += " (" + Quoted(current->name()) + " has no child named " + Quoted(segment) + ")";
            return nullptr;
        }
        if (count > 1) {
            reason = "the path " + Quoted(path) + " is ambiguous: " + std::to_string(count) + " objects are named " +
                     Quoted(segment) + (current ? " under " + Quoted(current->name()) : " at the top");
            return nullptr;
        }
        current = match;
        candidates = &current->children();
        start = slash + 1;
    }
    return current;
}

// Returns true with a null `out` for an allowed null, and false only after an error is recorded,
// so callers have to tell "no object" from "failed" by the result and not by the pointer.
bool JsonFields::ReadPath(const json& value, const std::string& at, SceneObject*& out, bool allowNull) {
    if (value.is_null() && allowNull) {
        out = nullptr;
        return true;
    }
    if (!value.is_string()) {
        Fail(at, std::string(allowNull ? "expected a path or null, got " : "expected a path, got ") + JsonTypeName(value));
        return false;
    }
    std::string reason;
    SceneObject* found = Resolve(value.get_ref<const std::string&>(), reason);
    if (!found) {
        Fail(at, reason);
        return false;
    }
    out = found;
    return true;
}

void JsonFields::Reference(std::string_view name, SceneObject*& target) {
    const json* written = Take(name);
    if (!written) return;
    // A written null clears the target; a bad path leaves it as it was.
    SceneObject* found = nullptr;
    if (ReadPath(*written, At(name), found, true)) target = found;
}

void JsonFields::Reference(std::string_view name, std::vector<SceneObject*>& targets) {
    const json* written = Take(name);
    if (!written) return;
    if (!written->is_array()) return Fail(At(name), std::string("expected an array of paths, got ") + JsonTypeName(*written));
    // Resolved aside first, so one bad path leaves the old list whole. Nulls are refused, so the
    // entries that arrive all point at an object.
    std::vector<SceneObject*> found(written->size());
    for (std::size_t i = 0; i < written->size(); ++i)
        if (!ReadPath((*written)[i], PointerAppend(At(name), i), found[i], false)) return;
    targets = std::move(found);
}

void JsonFields::ComponentReference(std::string_view name, Binder bind) {
    const json* written = Take(name);
    if (!written) return;
    SceneObject* object = nullptr;
    // A null path ends here without calling `bind`. Past this line the value is known to be a
    // string, which the message below relies on.
    if (!ReadPath(*written, At(name), object, true) || !object) return;
    // `bind` looks for the needed component on the object and returns false when there is none,
    // which turns into an error at this field.
    if (!bind(*object))
        Fail(At(name), Quoted(written->get<std::string>()) + " has no component of the type " + std::string(name) + " needs");
}

// Binds each object as soon as its path resolves, in the order written, so the entries ahead of a
// bad one have been bound by the time the error is recorded.
void JsonFields::ComponentListReference(std::string_view name, Binder bind) {
    const json* written = Take(name);
    if (!written) return;
    if (!written->is_array()) return Fail(At(name), std::string("expected an array of paths, got ") + JsonTypeName(*written));
    for (std::size_t i = 0; i < written->size(); ++i) {
        const std::string at = PointerAppend(At(name), i);
        SceneObject* object = nullptr;
        if (!ReadPath((*written)[i], at, object, false)) return;
        if (!bind(*object))
            return Fail(at, Quoted((*written)[i].get<std::string>()) + " has no component of the type " + std::string(name) +
                                " needs");
    }
}

// Reads the paths like a plain list of objects, then offers `bind` each component that the lookup
// says implements the interface behind `listenerKey`. An object may have several such components
// and all get bound; one with none is passed over without an error.
void JsonFields::ListenerReference(std::string_view name, const void* listenerKey, ListenerBinder bind) {
    std::vector<SceneObject*> objects;
    Reference(name, objects);
    // Comes after the paths are read, so they are validated and the name is declared even without
    // a lookup. If reading failed, `objects` is empty and the loop does nothing.
    if (!listens_) return;
    for (SceneObject* object : objects)
        for (const auto& component : object->components())
            if ((*listens_)(*component, listenerKey)) bind(*component);
}

void JsonFields::TemplateReference(std::string_view name, const Template*& target) {
    const json* written = Take(name);
    if (!written) return;
    if (written->is_null()) {
        target = nullptr;
        return;
    }
    if (!written->is_string()) return Fail(At(name), std::string("expected a template name or null, got ") + JsonTypeName(*written));
    const std::string& wanted = written->get_ref<const std::string&>();
    // Without a library the name is treated as unknown, and the message leaves out the suggestion
    // as there are no names to compare with. The target keeps its old value on failure.
    const Template* found = templates_ ? templates_->Find(wanted) : nullptr;
    if (!found)
        return Fail(At(name), "unknown template " + Quoted(wanted) +
                                  (templates_ ? DidYouMean(wanted, templates_->Names()) : std::string()));
    target = found;
}

}  // namespace Platform
