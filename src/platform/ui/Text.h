#pragma once
// A UTF-8 label drawn in its element's rect. The renderer shapes and wraps it; version()
// changes with every change that alters the shaping, so it may cache its layout.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace Platform {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    void Describe(Fields& fields) override;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    // Room for texts of this many bytes, so that setting one in play allocates nothing.
    void ReserveText(std::size_t bytes) { text_.reserve(bytes); }
    float fontSize() const { return fontSize_; }  // canvas units from one line to the next at spacing 1
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    float lineSpacing() const { return lineSpacing_; }  // times the font size
    void SetLineSpacing(float spacing);
    bool wrap() const { return wrap_; }  // break lines at the rect's width; else they run over
    void SetWrap(bool wrap);

    std::uint32_t version() const { return version_; }

private:
    std::string text_;
    float fontSize_ = 32;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    bool wrap_ = true;
    std::uint32_t version_ = 0;
};

}  // namespace Platform
