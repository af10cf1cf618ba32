#pragma once
// Text forms of numbers and vectors for log lines: two decimals, "(0.71, -0.71)". A value that
// rounds to zero prints as "0.00", never "-0.00". Not for per-frame paths: these allocate.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/base/Math.h"

namespace Platform {

inline void AppendText(std::string& out, float value) {
    char buffer[48];
    int length = std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    if (length < 0) return;
    if (length >= static_cast<int>(sizeof buffer)) length = static_cast<int>(sizeof buffer) - 1;
    const char* text = buffer;
    if (std::string_view(buffer, static_cast<std::size_t>(length)) == "-0.00") {
        ++text;
        --length;
    }
    out.append(text, static_cast<std::size_t>(length));
}

inline std::string ToText(float value) {
    std::string out;
    AppendText(out, value);
    return out;
}

inline std::string ToText(Vec2 v) {
    std::string out = "(";
    AppendText(out, v.x);
    out += ", ";
    AppendText(out, v.y);
    out += ')';
    return out;
}

inline std::string ToText(Vec3 v) {
    std::string out = "(";
    AppendText(out, v.x);
    out += ", ";
    AppendText(out, v.y);
    out += ", ";
    AppendText(out, v.z);
    out += ')';
    return out;
}

}  // namespace Platform
