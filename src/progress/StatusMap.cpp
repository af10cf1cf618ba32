/*
 * Keeps index and flag pairs in the order they were first added, and converts them to and from
 * text such as "1:True,2:False". Entries sit in `inline_` until KInline are held; the next one
 * moves them all to `spilled_`, and Append is where that happens. Lookups walk the entries from
 * the front, while Parse switches to a hash table once the inline room is full. Parse drops pieces
 * it cannot read and keeps the rest.
 */
#include "progress/StatusMap.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

namespace Quillfen::GameLogic {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Decimal digits after at most one sign, white space around; anything outside 32 bits is refused.
std::optional<int> ParseIndex(std::string_view text) {
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                        : std::numeric_limits<int>::max();
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Tested after each digit, so the 64-bit value stays small enough for the next
        // multiplication however long the text is.
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// `lowerWord` must already be in lower case, as just `text` is folded, and just for A to Z.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerWord[i]) return false;
    }
    return true;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trimmed(text);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace

void StatusMap::Set(int index, bool value) {
    if (const Entry* entry = Find(index)) {
        // Find gives a const pointer; its offset reaches the same entry through the writable
        // data(). The entry keeps its place.
        data()[entry - data()].second = value;
        return;
    }
    Append({index, value});
}

// Does not look for duplicates: the caller must know that the index is new, or later lookups would
// stop at the older entry.
void StatusMap::Append(Entry entry) {
    // Copies the full inline entries first, so the new one lands behind them and the order holds.
    if (spilled_.empty() && count_ == KInline) spilled_.assign(inline_.begin(), inline_.end());
    if (spilled_.empty()) inline_[count_] = entry;
    else spilled_.push_back(entry);
    ++count_;
}

// Order counts: the same pairs added in another order compare unequal.
bool StatusMap::operator==(const StatusMap& other) const {
    return count_ == other.count_ && std::equal(begin(), end(), other.begin());
}

// An absent index and one stored as false both give false; Contains tells them apart.
bool StatusMap::Get(int index) const {
    const Entry* entry = Find(index);
    return entry && entry->second;
}

bool StatusMap::Contains(int index) const { return Find(index) != nullptr; }

const StatusMap::Entry* StatusMap::Find(int index) const {
    for (const Entry& entry : *this)
        if (entry.first == index) return &entry;
    return nullptr;
}

StatusMap StatusMap::Parse(std::string_view text) {
    StatusMap map;
    if (text.empty()) return map;
    // Where each index sits already, once the map outgrows a search: a long stored text must not
    // cost a search per piece.
    std::unordered_map<int, std::size_t> placeOf;
    const auto merge = [&map, &placeOf](int index, bool value) {
        // An empty `placeOf` means the small phase, where Set's search is short. The table is
        // filled once, at KInline entries, and is kept up to date from then on.
        if (placeOf.empty() && map.count_ < KInline) return map.Set(index, value);
        if (placeOf.empty())
            for (std::size_t i = 0; i < map.count_; ++i) placeOf.emplace(map.data()[i].first, i);
        // `count_` is read before Append raises it, so it is the place the new entry will take. A
        // repeated index changes the value in its first place: "1:True,2:True,1:False" gives
        // 1:False, 2:True.
        const auto [place, isNew] = placeOf.try_emplace(index, map.count_);
        if (isNew) map.Append({index, value});
        else map.data()[place->second].second = value;
    };
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        // Exactly two parts: a second ':' would make a third.
        const std::size_t colon = piece.find(':');
        if (colon != std::string_view::npos && piece.find(':', colon + 1) == std::string_view::npos) {
            const std::optional<int> index = ParseIndex(piece.substr(0, colon));
            const std::optional<bool> value = ParseBool(piece.substr(colon + 1));
            if (index && value) merge(*index, *value);
        }
        if (comma == std::string_view::npos) break;
        // After a trailing comma this equals the text's size, which substr accepts; the empty
        // piece has no ':' and is skipped.
        start = comma + 1;
    }
    return map;
}

std::string StatusMap::Format() const {
    Platform::InlineText text;
    FormatTo(text);
    return std::string(text.view());
}

void StatusMap::FormatTo(Platform::InlineText& out) const {
    bool first = true;
    for (const auto& [index, value] : *this) {
        if (!first) out << ',';
        first = false;
        // Parse ignores case, so these capitalised words read back.
        out << index << (value ? ":True" : ":False");
    }
}

}  // namespace Quillfen::GameLogic
