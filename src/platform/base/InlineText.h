#pragma once
// Text put together on the stack, for log lines and values built on per-frame paths: up to
// KInline bytes stay inside the object; a longer text moves to the heap, so nothing is cut.
//   Log::Info(InlineText() << key << ":" << value);
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {

class InlineText {
public:
    static constexpr std::size_t KInline = 240;  // bytes; room for any line the game logs in play

    InlineText() = default;
    InlineText(const InlineText&) = delete;
    InlineText& operator=(const InlineText&) = delete;

    InlineText& operator<<(std::string_view text) {
        Append(text);
        return *this;
    }
    InlineText& operator<<(const char* text) { return *this << std::string_view(text); }
    InlineText& operator<<(const std::string& text) { return *this << std::string_view(text); }
    InlineText& operator<<(char c) { return *this << std::string_view(&c, 1); }
    // Whole numbers in decimal, as std::to_string writes them.
    template <class Integer, std::enable_if_t<std::is_integral_v<Integer> && !std::is_same_v<Integer, char> &&
                                                  !std::is_same_v<Integer, bool>,
                                              int> = 0>
    InlineText& operator<<(Integer value) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        return *this << std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
    }

    std::string_view view() const { return spilled_.empty() ? std::string_view(inline_, size_) : spilled_; }
    operator std::string_view() const { return view(); }
    std::size_t size() const { return view().size(); }
    bool empty() const { return size() == 0; }
    void clear() {
        size_ = 0;
        spilled_.clear();
    }

private:
    void Append(std::string_view text) {
        if (!spilled_.empty()) {
            spilled_ += text;
        } else if (size_ + text.size() <= KInline) {
            // An empty view may have no data at all, which memcpy must not be given.
            if (!text.empty()) std::memcpy(inline_ + size_, text.data(), text.size());
            size_ += text.size();
        } else {
            spilled_.reserve(size_ + text.size());
            spilled_.assign(inline_, size_);
            spilled_ += text;
        }
    }

    char inline_[KInline];
    std::size_t size_ = 0;
    std::string spilled_;  // the whole text once it outgrew inline_
};

}  // namespace Platform
