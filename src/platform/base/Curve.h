#pragma once
// A designer-authored float -> float curve: keyframes with tangents, cubic Hermite between
// neighbouring keys, clamped at both ends. Curves are built once (scene load) and evaluated
// every frame, so Evaluate never allocates.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

// Tangents are slopes (value per unit of time). An infinite tangent on either side of a segment
// makes the segment a step that holds its left value.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

class Curve {
public:
    Curve() = default;
    // Keys are sorted by time; keys with equal times keep their order.
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line through both points; flat outside them.
    static Curve Linear(float time0, float value0, float time1, float value1);
    static Curve Constant(float value);
    // Zero tangents at both ends: a smooth start and a smooth stop.
    static Curve EaseInOut(float time0, float value0, float time1, float value1);

    // First value before the first key, last value after the last; 0 when there are no keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool IsEmpty() const { return keys_.empty(); }

    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

// Reads any of the forms a designer may write:
//   3.5                                         a constant curve
//   [[0, 0], [1, 2, 0.5, 0.5], {"time": 2, "value": 1, "inTangent": 0}]
//                                               keys as [time, value], [time, value, in, out]
//                                               or objects (missing tangents are 0)
//   {"keys": [...], "linear": true}             the same keys; with "linear", tangents that are
//                                               not given follow the neighbouring segments
// Times must increase strictly. Tangents may be "inf" or "-inf" (a step), and numbers too large
// for a float become infinite. On failure returns nothing and sets `error` to the reason, naming
// the keyframe by its index in the array, counting from 0 ("keyframe 2: expected a number for
// time").
std::optional<Curve> CurveFromJson(const nlohmann::json& json, std::string& error);

// Writes the array form, [time, value] when both tangents are 0; reads back to an equal curve.
nlohmann::json CurveToJson(const Curve& curve);

}  // namespace Platform
