/*
 * Holds a label's text and layout settings and counts their changes in version_. The setters
 * return early on an equal value, so a reader that remembers the last version it saw keeps its
 * layout until something really differs. Describe is the exception and always counts.
 */
#include "platform/ui/Text.h"

#include "platform/core/Fields.h"

namespace Platform {

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Field("text", text_);
    fields.Field("fontSize", fontSize_, FieldRule::Positive);
    fields.Enum("alignment", alignment_,
                {{"UpperLeft", TextAnchor::UpperLeft},
                 {"UpperCenter", TextAnchor::UpperCenter},
                 {"UpperRight", TextAnchor::UpperRight},
                 {"MiddleLeft", TextAnchor::MiddleLeft},
                 {"MiddleCenter", TextAnchor::MiddleCenter},
                 {"MiddleRight", TextAnchor::MiddleRight},
                 {"LowerLeft", TextAnchor::LowerLeft},
                 {"LowerCenter", TextAnchor::LowerCenter},
                 {"LowerRight", TextAnchor::LowerRight}});
    fields.Field("lineSpacing", lineSpacing_, FieldRule::Positive);
    fields.Field("wrap", wrap_);
    // The members are handed over directly, past the setters and their comparisons, so the version
    // moves even when nothing changed.
    ++version_;
}

// Assigning into the kept string reuses its buffer: a counter that changes every frame does
// not allocate once it has held its longest text.
void Text::SetText(std::string_view text) {
    // Setting the same text again costs one comparison and leaves a cached layout valid.
    if (text == text_) return;
    text_.assign(text);
    ++version_;
}

void Text::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    ++version_;
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    ++version_;
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    ++version_;
}

void Text::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    ++version_;
}

}  // namespace Platform
