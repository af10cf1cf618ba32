#pragma once
// Which mountains are lit or discovered: mountain index -> bool, in the order each index was first
// set. Stored as text such as "1:True,3:True,2:True".
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quillfen::GameLogic {

class StatusMap {
public:
    using Entry = std::pair<int, bool>;

    // An index already present keeps its place; a new one goes to the end.
    void Set(int index, bool value);
    // False when the index is absent: a reader treats "not stored" and "stored false" alike.
    bool Get(int index) const;
    bool Contains(int index) const;
    std::size_t Count() const { return entries_.size(); }
    bool IsEmpty() const { return entries_.empty(); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // Pieces that do not read as "<index>:<bool>" are skipped without a word; a repeated index takes
    // the later value at the earlier place.
    static StatusMap Parse(std::string_view text);
    std::string Format() const;

    bool operator==(const StatusMap&) const = default;

private:
    const Entry* Find(int index) const;

    // A handful of mountains: a linear search beats any map.
    std::vector<Entry> entries_;
};

}  // namespace Quillfen::GameLogic
