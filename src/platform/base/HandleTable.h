#pragma once
// Slots addressed by index and generation. An id stops resolving when its slot is released, and
// stays dead when the slot is reused for something else: holders across frames keep ids, never
// raw pointers they cannot check.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Platform {

struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: never handed out

    explicit operator bool() const { return generation != 0; }
    bool operator==(const HandleId&) const = default;
};

template <class T>
class HandleTable {
public:
    // Reuses the slot released last, so the table stays as small as the most ever held at once.
    HandleId Add(T value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
            // Room to release every slot, so that Release never allocates.
            if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
        }
        Slot& slot = slots_[index];
        slot.value = std::move(value);
        slot.used = true;
        return {index, slot.generation};
    }

    // Harmless for a stale or empty id.
    void Release(HandleId id) {
        Slot* slot = Live(id);
        if (!slot) return;
        slot->used = false;
        slot->value = T{};
        if (++slot->generation == 0) slot->generation = 1;
        free_.push_back(id.index);
    }

    // nullptr when the id is stale or empty.
    T* Find(HandleId id) {
        Slot* slot = Live(id);
        return slot ? &slot->value : nullptr;
    }
    const T* Find(HandleId id) const { return const_cast<HandleTable*>(this)->Find(id); }

    std::size_t Count() const { return slots_.size() - free_.size(); }
    // Room for `count` at once, so that holding that many never allocates.
    void Reserve(std::size_t count) {
        slots_.reserve(count);
        free_.reserve(count);
    }

private:
    struct Slot {
        T value{};
        std::uint32_t generation = 1;
        bool used = false;
    };
    Slot* Live(HandleId id) {
        if (id.index >= slots_.size()) return nullptr;
        Slot& slot = slots_[id.index];
        return slot.used && slot.generation == id.generation ? &slot : nullptr;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace Platform
