/*
 * Evaluates keyframe curves and converts them to and from JSON. CurveFromJson recognises the form
 * and hands key arrays to ReadKeys, which checks every key before it fills in missing tangents;
 * the smaller readers return false with a reason, and ReadKeys puts the key's index in front.
 * Evaluate finds its segment by binary search, so it depends on the constructor's sorting.
 * Infinite tangents are legal values all the way through: read from text or from oversized
 * numbers, evaluated as steps, and written back as text.
 */
#include "platform/base/Curve.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Platform {
namespace {

using nlohmann::json;

constexpr float KInfinity = std::numeric_limits<float>::infinity();

// Needs right.time > left.time, or span would be zero; Evaluate makes sure of it. `s` is the
// position within the segment, from 0 to 1.
float HermiteSegment(const Keyframe& left, const Keyframe& right, float time) {
    // Only the two tangents facing this segment count, and their sign does not matter. Leaving
    // early also keeps infinity out of the sums below, where infinity times a zero weight would be
    // NaN.
    if (std::isinf(left.outTangent) || std::isinf(right.inTangent)) return left.value;
    // Doubles so that large tangents or far-apart keys do not overflow on the way.
    const double span = static_cast<double>(right.time) - left.time;
    const double s = (time - static_cast<double>(left.time)) / span;
    const double s2 = s * s, s3 = s2 * s;
    // The h values weigh the left value, left tangent, right value and right tangent. Tangents are
    // per unit of time while `s` is per segment, hence the factor span. From (0, 0) to (1, 1) with
    // flat tangents, s = 0.25 gives h01 = 0.15625, a slow start.
    const double h00 = 2 * s3 - 3 * s2 + 1;
    const double h10 = s3 - 2 * s2 + s;
    const double h01 = -2 * s3 + 3 * s2;
    const double h11 = s3 - s2;
    const double v = h00 * left.value + h10 * span * left.outTangent + h01 * right.value +
                     h11 * span * right.inTangent;
    // A tangent so steep that the curve leaves the float range is a step in all but name
    // (this also catches a NaN tangent built in code).
    if (!(std::fabs(v) <= FLT_MAX)) return left.value;
    return static_cast<float>(v);
}

// Out-of-range double -> float conversion is undefined, so saturate by hand.
float ToFloatSaturating(double d) {
    // As a tangent, this infinity makes HermiteSegment treat the segment as a step.
    if (d > FLT_MAX) return KInfinity;
    if (d < -FLT_MAX) return -KInfinity;
    return static_cast<float>(d);
}

std::string FormatNumber(double d) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", d);
    return buffer;
}

// The shortest decimal that reads back as the same float, so saved curves show 0.1, not
// 0.10000000149011612.
double ShortestDecimal(float f) {
    if (!std::isfinite(f)) return f;
    char buffer[32];
    // Nine significant digits are enough to tell any two floats apart, so the loop finds a match
    // by then; 0.1f already matches at one digit.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(f));
        const double asDouble = std::strtod(buffer, nullptr);
        // Parsing straight to float and going through double can round differently. Both must give
        // `f`, because ReadFinite and ReadTangent take the double route.
        if (std::strtof(buffer, nullptr) == f && static_cast<float>(asDouble) == f) return asDouble;
    }
    return f;
}

json TangentToJson(float tangent) {
    // JSON has no number for infinity, so it is written as the text ReadTangent accepts.
    if (std::isinf(tangent)) return tangent > 0 ? "inf" : "-inf";
    return ShortestDecimal(tangent);
}

bool ReadFinite(const json& j, const std::string& what, float& out, std::string& reason) {
    if (!j.is_number()) {
        reason = "expected a number for " + what;
        return false;
    }
    const double d = j.get<double>();
    if (!std::isfinite(d)) {
        reason = what + " must be a finite number";
        return false;
    }
    // Times and values that do not fit are errors, while tangents saturate: 1e39 is refused as a
    // value but becomes an infinite tangent.
    if (std::fabs(d) > FLT_MAX) {
        reason = what + " " + FormatNumber(d) + " is too large for a float";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadTangent(const json& j, const std::string& what, float& out, std::string& reason) {
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        if (text == "inf" || text == "+inf") {
            out = KInfinity;
            return true;
        }
        if (text == "-inf") {
            out = -KInfinity;
            return true;
        }
        reason = what + " must be a number, \"inf\" or \"-inf\", not \"" + text + "\"";
        return false;
    }
    if (!j.is_number()) {
        reason = "expected a number, \"inf\" or \"-inf\" for " + what;
        return false;
    }
    const double d = j.get<double>();
    if (std::isnan(d)) {
        reason = what + " must not be NaN";
        return false;
    }
    out = ToFloatSaturating(d);
    return true;
}

// The flags tell an absent tangent from a written 0, a difference that matters when ReadKeys fills
// in linear slopes.
struct ParsedKey {
    Keyframe key;
    bool hasInTangent = false;
    bool hasOutTangent = false;
};

bool ReadKey(const json& j, ParsedKey& out, std::string& reason) {
    if (j.is_array()) {
        // An array gives both tangents or neither; only the object form can give just one.
        if (j.size() != 2 && j.size() != 4) {
            reason = "expected [time, value] or [time, value, inTangent, outTangent], got " +
                     std::to_string(j.size()) + " elements";
            return false;
        }
        if (!ReadFinite(j[0], "time", out.key.time, reason)) return false;
        if (!ReadFinite(j[1], "value", out.key.value, reason)) return false;
        if (j.size() == 4) {
            if (!ReadTangent(j[2], "inTangent", out.key.inTangent, reason)) return false;
            if (!ReadTangent(j[3], "outTangent", out.key.outTangent, reason)) return false;
            out.hasInTangent = out.hasOutTangent = true;
        }
        return true;
    }
    if (j.is_object()) {
        // A misspelt tangent would otherwise silently read as 0.
        for (const auto& item : j.items()) {
            const std::string& name = item.key();
            if (name != "time" && name != "value" && name != "inTangent" && name != "outTangent") {
                reason = "unknown field \"" + name + "\" (a keyframe has time, value, inTangent, outTangent)";
                return false;
            }
        }
        const auto time = j.find("time");
        if (time == j.end()) {
            reason = "missing time";
            return false;
        }
        const auto value = j.find("value");
        if (value == j.end()) {
            reason = "missing value";
            return false;
        }
        if (!ReadFinite(*time, "time", out.key.time, reason)) return false;
        if (!ReadFinite(*value, "value", out.key.value, reason)) return false;
        if (const auto in = j.find("inTangent"); in != j.end()) {
            if (!ReadTangent(*in, "inTangent", out.key.inTangent, reason)) return false;
            out.hasInTangent = true;
        }
        if (const auto outTangent = j.find("outTangent"); outTangent != j.end()) {
            if (!ReadTangent(*outTangent, "outTangent", out.key.outTangent, reason)) return false;
            out.hasOutTangent = true;
        }
        return true;
    }
    reason = "expected [time, value], [time, value, inTangent, outTangent] or an object with time and value";
    return false;
}

// The two times must differ. The subtractions are done in double, so far-apart values do not
// overflow: (1, 2) to (3, 8) gives 6 / 2 = 3.
float SegmentSlope(const Keyframe& a, const Keyframe& b) {
    return ToFloatSaturating((static_cast<double>(b.value) - a.value) / (static_cast<double>(b.time) - a.time));
}

// Works in two passes, because a linear key's outgoing slope needs the key after it. An empty
// array is accepted and gives a curve without keys.
std::optional<Curve> ReadKeys(const json& keys, bool linear, std::string& error) {
    std::vector<ParsedKey> parsed;
    parsed.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ParsedKey key;
        std::string reason;
        if (!ReadKey(keys[i], key, reason)) {
            error = "keyframe " + std::to_string(i) + ": " + reason;
            return std::nullopt;
        }
        // Strictly increasing times also keep SegmentSlope from dividing by zero in the second
        // pass.
        if (i > 0 && !(key.key.time > parsed.back().key.time)) {
            error = "keyframe " + std::to_string(i) + ": time " + FormatNumber(key.key.time) +
                    " is not after keyframe " + std::to_string(i - 1) + "'s time " +
                    FormatNumber(parsed.back().key.time) + " (times must increase)";
            return std::nullopt;
        }
        parsed.push_back(key);
    }

    std::vector<Keyframe> result;
    result.reserve(parsed.size());
    const std::size_t count = parsed.size();
    for (std::size_t i = 0; i < count; ++i) {
        Keyframe key = parsed[i].key;
        // A single key has no segment to follow and keeps its tangents. For (0, 0), (1, 2), (3, 2)
        // the slopes are 2 and 0: the first key gets 2 on both sides, the middle one 2 in and 0
        // out, the last 0 on both.
        if (linear && count > 1) {
            // The end keys take the slope of their only segment on the side that has none.
            const float before = i > 0 ? SegmentSlope(parsed[i - 1].key, key) : SegmentSlope(key, parsed[i + 1].key);
            const float after = i + 1 < count ? SegmentSlope(key, parsed[i + 1].key) : before;
            // A tangent written in the file wins over the slope, even when it is 0.
            if (!parsed[i].hasInTangent) key.inTangent = before;
            if (!parsed[i].hasOutTangent) key.outTangent = after;
        }
        result.push_back(key);
    }
    return Curve(std::move(result));
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
    // Equal times would divide by zero, so they get slope 0. Points given in reverse order work as
    // well: the slope comes out the same and the constructor sorts the keys.
    const float slope = time1 != time0 ? SegmentSlope({time0, value0}, {time1, value1}) : 0.0f;
    return Curve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

Curve Curve::Constant(float value) { return Curve({{0, value, 0, 0}}); }

Curve Curve::EaseInOut(float time0, float value0, float time1, float value1) {
    return Curve({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    const Keyframe& first = keys_.front();
    if (!(time > first.time)) return first.value;  // a NaN time lands here too
    const Keyframe& last = keys_.back();
    // With a single key, every later time ends here, so the search below has at least two keys.
    if (time >= last.time) return last.value;
    // first.time < time < last.time, so both neighbours exist and right.time > left.time.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    // `right` is the first key strictly after `time`, so a time exactly on a key starts that key's
    // segment and returns its value. Among inner keys with equal times the last one wins: with
    // keys at 0, 1, 1 and 2, time 1 uses the second key at 1.
    return HermiteSegment(*(right - 1), *right, time);
}

std::optional<Curve> CurveFromJson(const json& j, std::string& error) {
    // Clears a reason left by an earlier call, so `error` stays empty on success.
    error.clear();
    if (j.is_number()) {
        float value = 0;
        if (!ReadFinite(j, "value", value, error)) return std::nullopt;
        return Curve::Constant(value);
    }
    // A bare array has no place for the flag, so its missing tangents stay 0.
    if (j.is_array()) return ReadKeys(j, false, error);
    if (j.is_object()) {
        for (const auto& item : j.items()) {
            if (item.key() != "keys" && item.key() != "linear") {
                error = "unknown field \"" + item.key() + "\" (a curve object has keys and linear)";
                return std::nullopt;
            }
        }
        const auto keys = j.find("keys");
        if (keys == j.end()) {
            error = "missing \"keys\"";
            return std::nullopt;
        }
        if (!keys->is_array()) {
            error = "\"keys\" must be an array of keyframes";
            return std::nullopt;
        }
        bool linear = false;
        if (const auto flag = j.find("linear"); flag != j.end()) {
            if (!flag->is_boolean()) {
                error = "\"linear\" must be true or false";
                return std::nullopt;
            }
            linear = flag->get<bool>();
        }
        return ReadKeys(*keys, linear, error);
    }
    error = "expected a number, an array of keyframes or an object with \"keys\"";
    return std::nullopt;
}

json CurveToJson(const Curve& curve) {
    json keys = json::array();
    for (const Keyframe& key : curve.Keys()) {
        json entry = json::array({ShortestDecimal(key.time), ShortestDecimal(key.value)});
        // One nonzero tangent is enough to write both, since ReadKey takes two or four elements.
        // Slopes filled in by "linear" are ordinary tangents by now, so the flag itself is not
        // written.
        if (key.inTangent != 0 || key.outTangent != 0) {
            entry.push_back(TangentToJson(key.inTangent));
            entry.push_back(TangentToJson(key.outTangent));
        }
        keys.push_back(std::move(entry));
    }
    return keys;
}

}  // namespace Platform
