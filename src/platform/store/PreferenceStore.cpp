#include "platform/store/PreferenceStore.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/base/LogExcerpt.h"
#include "platform/store/MemoryPreferenceStorage.h"

namespace Platform {
namespace {

PreferenceStore* currentStore = nullptr;

// A stored string keeps at least this much room, so the texts that lengthen in play (which
// mountains are lit) grow in place instead of reallocating on a flush.
constexpr std::size_t KValueRoom = 256;
// The saved form keeps at least this much room beyond its size: a save reallocates its buffer
// only once the store has grown by about a kilobyte since the last time.
constexpr std::size_t KTextRoom = 1024;

std::string StoredText(std::string_view value) {
    std::string text;
    text.reserve(std::max(value.size(), KValueRoom));
    text.assign(value);
    return text;
}

constexpr std::size_t KSpareEntries = 16;  // of each type; the game has about a dozen keys in all
constexpr std::size_t KKeyRoom = 64;

// `blank` makes each value: a copied string would not keep its room.
template <class Map, class Blank>
void MakeSpares(std::vector<typename Map::node_type>& spares, Blank blank) {
    spares.reserve(KSpareEntries);
    for (std::size_t i = 0; i < KSpareEntries; ++i) {
        std::string key;
        key.reserve(KKeyRoom);
        Map scratch;
        scratch.emplace(std::move(key), blank());
        spares.push_back(scratch.extract(scratch.begin()));
    }
}

// A new entry's value as the store keeps it: a string with its room.
template <class Value>
Value Stored(Value value) {
    return value;
}
std::string Stored(std::string_view value) { return StoredText(value); }

template <class Map, class Value>
void Insert(Map& map, std::vector<typename Map::node_type>& spares, std::string_view key, const Value& value) {
    if (spares.empty()) {
        map.emplace(std::string(key), Stored(value));
        return;
    }
    typename Map::node_type entry = std::move(spares.back());
    spares.pop_back();
    entry.key().assign(key);
    entry.mapped() = value;  // a string keeps its room
    map.insert(std::move(entry));
}

template <class Map>
void Remove(Map& map, std::vector<typename Map::node_type>& spares, std::string_view key) {
    const auto found = map.find(key);
    if (found == map.end()) return;
    if (spares.size() < spares.capacity()) spares.push_back(map.extract(found));
    else map.erase(found);
}

// nlohmann::json refuses to write text that is not UTF-8; checking on the way in keeps Save() from
// failing later for a reason the caller can no longer see.
bool IsValidUtf8(std::string_view text) {
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string Quoted(std::string_view key) {
    if (key.size() <= KLogExcerptBytes) return nlohmann::json(key).dump();
    // Cut between characters, or the excerpt would not be UTF-8 for the JSON quoting.
    const std::string excerpt = LogExcerpt(key);
    const std::size_t dots = excerpt.rfind("… (");
    return nlohmann::json(excerpt.substr(0, dots)).dump() + excerpt.substr(dots);
}

// A stored value as it appears in the file, shortened so one bad value cannot flood the log.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    constexpr std::size_t longest = 60;
    if (text.size() > longest) text = text.substr(0, longest) + "...";
    return text;
}

std::optional<int> AsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(number);
    }
    return std::nullopt;
}

// Any JSON number that a float can hold; a whole number in the floats section is still a float.
std::optional<float> AsFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const auto number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return std::nullopt;
    return static_cast<float>(number);
}

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += hex[byte >> 4];
                    out += hex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void AppendInt(std::string& out, int value) {
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

// The shortest text that reads back as exactly this float's value as a double, which is how the
// store reads it (seventeen digits always do); it keeps a point or an exponent so it still reads
// as a float.
void AppendFloat(std::string& out, float value) {
    const double exact = value;
    char digits[32];
    for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, exact);
        if (std::strtod(digits, nullptr) == exact) break;
    }
    out += digits;
    if (!std::strpbrk(digits, ".e")) out += ".0";
}

// `"name": {` one value a line `}`, as an indented JSON dump lays it out.
template <class Map, class AppendValue>
void WriteSection(std::string& out, std::string_view name, const Map& values, AppendValue appendValue) {
    out += "  ";
    AppendQuoted(out, name);
    out += ": {";
    const char* separator = "\n";
    for (const auto& [key, value] : values) {
        out += separator;
        out += "    ";
        AppendQuoted(out, key);
        out += ": ";
        appendValue(out, value);
        separator = ",\n";
    }
    out += values.empty() ? "}" : "\n  }";
}

}  // namespace

PreferenceStore::PreferenceStore() : PreferenceStore(std::make_unique<MemoryPreferenceStorage>()) {}

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceStorage> storage) : storage_(std::move(storage)) {
    if (!storage_) storage_ = std::make_unique<MemoryPreferenceStorage>();
    MakeSpareEntries();
    Load();
}

void PreferenceStore::MakeSpareEntries() {
    MakeSpares<IntMap>(spareInts_, [] { return 0; });
    MakeSpares<FloatMap>(spareFloats_, [] { return 0.0f; });
    MakeSpares<StringMap>(spareStrings_, [] { return StoredText({}); });
}

PreferenceStore::~PreferenceStore() {
    if (currentStore == this) currentStore = nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = ints_.find(key);
    return found != ints_.end() ? found->second : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = floats_.find(key);
    return found != floats_.end() ? found->second : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = strings_.find(key);
    return found != strings_.end() ? found->second : std::string(defaultValue);
}

std::string_view PreferenceStore::PeekString(std::string_view key, std::string_view defaultValue) const {
    const auto found = strings_.find(key);
    return found != strings_.end() ? std::string_view(found->second) : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    if (!IsValidUtf8(key)) {
        Log::Warning("preferences: refused a key that is not UTF-8");
        return;
    }
    if (auto found = ints_.find(key); found != ints_.end()) {
        found->second = value;  // in place: a flush in play allocates nothing
        return;
    }
    EraseKey(key);
    Insert(ints_, spareInts_, key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!IsValidUtf8(key)) {
        Log::Warning("preferences: refused a key that is not UTF-8");
        return;
    }
    if (!std::isfinite(value)) {
        Log::Warning("preferences: refused a float that is not finite for " + Quoted(key));
        return;
    }
    if (auto found = floats_.find(key); found != floats_.end()) {
        found->second = value;
        return;
    }
    EraseKey(key);
    Insert(floats_, spareFloats_, key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!IsValidUtf8(key)) {
        Log::Warning("preferences: refused a key that is not UTF-8");
        return;
    }
    if (!IsValidUtf8(value)) {
        Log::Warning("preferences: refused a string that is not UTF-8 for " + Quoted(key));
        return;
    }
    if (auto found = strings_.find(key); found != strings_.end()) {
        found->second.assign(value);  // keeps its capacity
        return;
    }
    EraseKey(key);
    Insert(strings_, spareStrings_, key, value);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return ints_.find(key) != ints_.end() || floats_.find(key) != floats_.end() ||
           strings_.find(key) != strings_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) { EraseKey(key); }

void PreferenceStore::DeleteAll() {
    ints_.clear();
    floats_.clear();
    strings_.clear();
}

void PreferenceStore::EraseKey(std::string_view key) {
    Remove(ints_, spareInts_, key);
    Remove(floats_, spareFloats_, key);
    Remove(strings_, spareStrings_, key);
}

bool PreferenceStore::Save() {
    // The load warning already said that this run saves nothing.
    if (savesBlocked_) return false;
    if (holding_) {
        saveWanted_ = true;
        return !failing_;
    }
    WriteText();
    std::string error;
    if (!storage_->Save(text_, error)) return Track(error);
    return Track(storage_->WritesLater() ? storage_->LastWriteError(false) : std::nullopt);
}

bool PreferenceStore::ReleaseSaves() {
    holding_ = false;
    if (!saveWanted_) return !savesBlocked_ && !failing_;
    saveWanted_ = false;
    return Save();
}

bool PreferenceStore::CheckWrites() {
    if (storage_->WritesLater()) Track(storage_->LastWriteError(false));
    return !savesBlocked_ && !failing_;
}

bool PreferenceStore::WaitForWrites() {
    if (storage_->WritesLater()) Track(storage_->LastWriteError(true));
    return !savesBlocked_ && !failing_;
}

bool PreferenceStore::Track(const std::optional<std::string>& writeError) {
    if (!writeError) {
        if (failing_) Log::Info("preferences: saved to " + storage_->Location() + " again");
        failing_ = false;
        return true;
    }
    // A full disk fails every flush the same way: say it once, not once a light point.
    if (!failing_) Log::Error("preferences: could not save to " + storage_->Location() + ": " + *writeError);
    failing_ = true;
    return false;
}

// The saved form, written into a buffer that keeps its capacity and some room to grow: a flush in
// play allocates nothing.
void PreferenceStore::WriteText() {
    text_.clear();
    text_ += "{\n";
    WriteSection(text_, "floats", floats_, [](std::string& out, float value) { AppendFloat(out, value); });
    text_ += ",\n";
    WriteSection(text_, "ints", ints_, [](std::string& out, int value) { AppendInt(out, value); });
    text_ += ",\n";
    WriteSection(text_, "strings", strings_, [](std::string& out, const std::string& value) { AppendQuoted(out, value); });
    text_ += "\n}\n";
    if (text_.capacity() - text_.size() < KTextRoom) text_.reserve(text_.size() + 2 * KTextRoom);
}

nlohmann::json PreferenceStore::ToJson() const {
    nlohmann::json ints = nlohmann::json::object();
    for (const auto& [key, value] : ints_) ints[key] = value;
    nlohmann::json floats = nlohmann::json::object();
    for (const auto& [key, value] : floats_) floats[key] = value;
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : strings_) strings[key] = value;
    return {{"ints", std::move(ints)}, {"floats", std::move(floats)}, {"strings", std::move(strings)}};
}

PreferenceStore* PreferenceStore::Current() { return currentStore; }

void PreferenceStore::SetCurrent(PreferenceStore* store) { currentStore = store; }

void PreferenceStore::Load() {
    PreferenceStorage::LoadResult loaded = storage_->Load();
    switch (loaded.status) {
        case PreferenceStorage::LoadStatus::Absent:
            return;
        case PreferenceStorage::LoadStatus::Unreadable:
            KeepAside("could not be read (" + loaded.error + ")", "started from defaults");
            return;
        case PreferenceStorage::LoadStatus::Text:
            break;
    }

    JsonTextError parseError;
    const std::optional<nlohmann::json> parsed = ParseJsonText(loaded.text, KFlatJsonDepth, parseError);
    if (!parsed) {
        KeepAside("is not valid JSON (" + parseError.location + ": " + parseError.reason + ")",
                        "started from defaults");
        return;
    }
    const nlohmann::json& document = *parsed;
    if (!document.is_object()) {
        KeepAside("is not a JSON object", "started from defaults");
        return;
    }

    // A value that does not fit is skipped and the rest kept; the original goes aside, so the skipped
    // value survives on disk and the player keeps the progress that could be read.
    std::vector<std::string> skipped;
    for (const auto& [section, entries] : document.items()) {
        const bool isInts = section == "ints", isFloats = section == "floats", isStrings = section == "strings";
        if (!isInts && !isFloats && !isStrings) {
            skipped.push_back("unknown member " + Quoted(section));
            continue;
        }
        if (!entries.is_object()) {
            skipped.push_back(Quoted(section) + " is not an object");
            continue;
        }
        for (const auto& [key, value] : entries.items()) {
            const std::string where = section + "." + Quoted(key) + " = " + Shown(value);
            if (HasKey(key)) {
                skipped.push_back(where + " (the key is already stored with another type)");
            } else if (isInts) {
                if (const auto number = AsInt(value)) ints_.emplace(key, *number);
                else skipped.push_back(where + " (not a 32-bit integer)");
            } else if (isFloats) {
                if (const auto number = AsFloat(value)) floats_.emplace(key, *number);
                else skipped.push_back(where + " (not a float)");
            } else {
                if (value.is_string()) strings_.emplace(key, StoredText(value.get_ref<const std::string&>()));
                else skipped.push_back(where + " (not a string)");
            }
        }
    }
    if (skipped.empty()) return;

    std::string problem = "has values that cannot be used: ";
    for (std::size_t i = 0; i < skipped.size(); ++i) problem += (i ? "; " : "") + skipped[i];
    // Writing the survivors back at once means the next run finds them even if nothing else is saved.
    if (KeepAside(problem, "kept the other values")) Save();
}

bool PreferenceStore::KeepAside(std::string_view problem, std::string_view outcome) {
    std::string error;
    const std::optional<std::string> aside = storage_->SetAside(error);
    std::string line = "preferences: " + storage_->Location() + " " + std::string(problem);
    if (aside) {
        line += "; moved it to " + *aside + " and " + std::string(outcome);
    } else {
        savesBlocked_ = true;
        line += "; could not move it aside (" + error + "), so nothing is saved this run to keep it intact; " +
                std::string(outcome);
    }
    Log::Warning(line);
    return aside.has_value();
}

}  // namespace Platform
