#pragma once
// Which mountains are lit or discovered: mountain index -> bool, in the order each index was first
// set. Stored as text such as "1:True,3:True,2:True".
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/InlineText.h"

namespace Quillfen::GameLogic {

class StatusMap {
public:
    using Entry = std::pair<int, bool>;

    // An index already present keeps its place; a new one goes to the end.
    void Set(int index, bool value);
    // False when the index is absent: a reader treats "not stored" and "stored false" alike.
    bool Get(int index) const;
    bool Contains(int index) const;
    std::size_t Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    const Entry* begin() const { return data(); }
    const Entry* end() const { return data() + count_; }

    // Pieces that do not read as "<index>:<bool>" are skipped without a word; a repeated index takes
    // the later value at the earlier place.
    static StatusMap Parse(std::string_view text);
    std::string Format() const;
    void FormatTo(Platform::InlineText& out) const;

    bool operator==(const StatusMap& other) const;

private:
    // A world has a handful of mountains: maps that size live inside the object, so reading one
    // in play allocates nothing. A longer (hand-edited) one moves to the heap as a whole.
    static constexpr std::size_t KInline = 16;

    const Entry* Find(int index) const;
    Entry* data() { return spilled_.empty() ? inline_.data() : spilled_.data(); }
    const Entry* data() const { return spilled_.empty() ? inline_.data() : spilled_.data(); }
    void Append(Entry entry);

    std::array<Entry, KInline> inline_{};
    std::vector<Entry> spilled_;  // every entry once there are more than KInline
    std::size_t count_ = 0;
};

}  // namespace Quillfen::GameLogic
