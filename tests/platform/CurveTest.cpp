#include "platform/base/Curve.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Platform {
namespace {

using nlohmann::json;

constexpr float KInf = std::numeric_limits<float>::infinity();

// Segment 1 (0..2): 0 -> 4, out-slope 2, in-slope -1. Segment 2 (2..4): 4 -> 0, out-slope 1,
// in-slope 0. The first key's in and the last key's out are wild: clamping must ignore them.
// Segments are 2 long, so a Hermite that forgets to scale tangents by the length is off.
Curve ThreeKeyCurve() {
    return Curve({{0, 0, 100, 2}, {2, 4, -1, 1}, {4, 0, 0, -100}});
}

TEST(CurveTest, HermiteMatchesHandComputedValues) {
    // v = h00 v0 + h10 L m0 + h01 v1 + h11 L m1 with s = (t - t0) / L.
    struct Case { float time, expected; };
    for (auto [time, expected] : {
             Case{0.5f, 1.28125f},  // s = 1/4: 0.140625*2*2 + 0.15625*4 + (-0.046875)*2*(-1)
             Case{1.0f, 2.75f},     // s = 1/2: 0.125*2*2 + 0.5*4 + (-0.125)*2*(-1)
             Case{2.0f, 4.0f},      // on a key
             Case{3.0f, 2.25f},     // s = 1/2 of the second segment: 0.5*4 + 0.125*2*1
         }) {
        EXPECT_FLOAT_EQ(ThreeKeyCurve().Evaluate(time), expected) << "t = " << time;
    }
}

TEST(CurveTest, KeysAreSortedByTime) {
    const Curve shuffled({{4, 0, 0, -100}, {0, 0, 100, 2}, {2, 4, -1, 1}});
    EXPECT_EQ(shuffled, ThreeKeyCurve());
    EXPECT_FLOAT_EQ(shuffled.Evaluate(1.0f), 2.75f);
}

TEST(CurveTest, ClampsAtBothEndsAndHandlesTinyCurves) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { const char* name; Curve curve; float time, expected; };
    const Case cases[] = {
        {"before the first key", ThreeKeyCurve(), -5.0f, 0.0f},
        {"far after the last key", ThreeKeyCurve(), 1e30f, 0.0f},
        {"on the first key", ThreeKeyCurve(), 0.0f, 0.0f},
        {"on the last key", ThreeKeyCurve(), 4.0f, 0.0f},
        {"a NaN time", ThreeKeyCurve(), nan, 0.0f},
        {"empty", Curve(), 0.5f, 0.0f},
        {"empty, far out", Curve(), -1e30f, 0.0f},
        {"one key, before it", Curve({{3, 7, 5, 5}}), -100.0f, 7.0f},
        {"one key, on it", Curve({{3, 7, 5, 5}}), 3.0f, 7.0f},
        {"one key, after it", Curve({{3, 7, 5, 5}}), 100.0f, 7.0f},
        {"after a rising last key", Curve::Linear(0, 1, 1, 9), 2.0f, 9.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(c.curve.Evaluate(c.time), c.expected) << c.name;
}

TEST(CurveTest, Helpers) {
    const Curve linear = Curve::Linear(1, 2, 3, 6);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(2.0f), 4.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(2.5f), 5.0f);
    EXPECT_EQ(linear.Evaluate(0.0f), 2.0f);

    // Smoothstep: at a quarter of the way, 3s^2 - 2s^3 = 0.15625.
    const Curve ease = Curve::EaseInOut(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 1.5625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 5.0f);

    const Curve constant = Curve::Constant(4);
    for (float t : {-10.0f, 0.0f, 0.5f, 10.0f}) EXPECT_EQ(constant.Evaluate(t), 4.0f);

    // Both points at one time: a jump, not a division by zero.
    const Curve jump = Curve::Linear(1, 2, 1, 6);
    EXPECT_EQ(jump.Evaluate(0.0f), 2.0f);
    EXPECT_EQ(jump.Evaluate(2.0f), 6.0f);
}

TEST(CurveTest, InfiniteTangentsHoldTheLeftValue) {
    // A step up after key 0 (infinite out) and a step down into key 2 (infinite in).
    const Curve steps({{0, 1, 0, KInf}, {1, 5, 0, 0}, {2, 3, -KInf, 0}});
    EXPECT_EQ(steps.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(steps.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(steps.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(steps.Evaluate(1.5f), 5.0f);
    EXPECT_EQ(steps.Evaluate(2.0f), 3.0f);

    // Huge finite tangents over a long segment overshoot past the float range on the way.
    const Curve steep({{0, 0, 0, 3e38f}, {1000, 1, -3e38f, 0}});
    for (float t : {1.0f, 250.0f, 500.0f, 999.0f}) EXPECT_TRUE(std::isfinite(steep.Evaluate(t))) << "t = " << t;
}

TEST(CurveJsonTest, ReadsEachForm) {
    struct Case { const char* text; std::vector<Keyframe> expected; };
    const Case cases[] = {
        {"2.5", {{0, 2.5f, 0, 0}}},
        {"-3", {{0, -3, 0, 0}}},
        {"[]", {}},
        {"[[0, 1], [2, 3, 0.5, -0.5]]", {{0, 1, 0, 0}, {2, 3, 0.5f, -0.5f}}},
        {R"([{"time": 0, "value": 1}, {"time": 1, "value": 2, "outTangent": 4},
             {"time": 2, "value": 0, "inTangent": -1, "outTangent": 3}])",
         {{0, 1, 0, 0}, {1, 2, 0, 4}, {2, 0, -1, 3}}},
        {R"([[0, 1], {"time": 0.5, "value": 2}])", {{0, 1, 0, 0}, {0.5f, 2, 0, 0}}},
        {R"([[0, 0, "-inf", "inf"], [1, 1, "+inf", 0], [2, 2, 1e300, -1e300]])",
         {{0, 0, -KInf, KInf}, {1, 1, KInf, 0}, {2, 2, KInf, -KInf}}},
        {R"({"keys": [[0, 0], [1, 1]]})", {{0, 0, 0, 0}, {1, 1, 0, 0}}},
        {R"({"keys": [[0, 0], [1, 1]], "linear": false})", {{0, 0, 0, 0}, {1, 1, 0, 0}}},
        {R"({"keys": [], "linear": true})", {}},
        // Slopes 2 then 0.5; the end keys take their only segment's slope on both sides.
        {R"({"keys": [[0, 0], [1, 2], [3, 3]], "linear": true})",
         {{0, 0, 2, 2}, {1, 2, 2, 0.5f}, {3, 3, 0.5f, 0.5f}}},
        // Tangents that are given, even 0, win over the computed ones.
        {R"({"linear": true, "keys": [[0, 0], {"time": 1, "value": 2, "outTangent": 0}, [3, 3, 7, 8]]})",
         {{0, 0, 2, 2}, {1, 2, 2, 0}, {3, 3, 7, 8}}},
        {R"({"keys": [[4, 5]], "linear": true})", {{4, 5, 0, 0}}},
    };
    for (const Case& c : cases) {
        std::string error = "left over from an earlier load";
        const std::optional<Curve> curve = CurveFromJson(json::parse(c.text), error);
        ASSERT_TRUE(curve) << c.text << "\n" << error;
        EXPECT_EQ(curve->Keys(), c.expected) << c.text;
        EXPECT_EQ(error, "") << c.text;
    }
}

TEST(CurveJsonTest, LinearFormEvaluatesAsStraightSegments) {
    std::string error;
    const std::optional<Curve> curve = CurveFromJson(json::parse(R"({"keys": [[0, 0], [1, 2], [3, 3]], "linear": true})"), error);
    ASSERT_TRUE(curve) << error;
    EXPECT_FLOAT_EQ(curve->Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve->Evaluate(2.0f), 2.5f);
}

TEST(CurveJsonTest, RejectsBadInputWithTheKeyAndTheReason) {
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {R"("fast")", R"(expected a number, an array of keyframes or an object with "keys")"},
        {"null", R"(expected a number, an array of keyframes or an object with "keys")"},
        {"true", R"(expected a number, an array of keyframes or an object with "keys")"},
        {"1e300", "value 1e+300 is too large for a float"},
        {R"([[0, 0], [1, 1], ["x", 2]])", "keyframe 2: expected a number for time"},
        {R"([[0, 0], [1, "a"]])", "keyframe 1: expected a number for value"},
        {R"([[0, 0], [1, true]])", "keyframe 1: expected a number for value"},
        {"[[0, 0, 1]]", "keyframe 0: expected [time, value] or [time, value, inTangent, outTangent], got 3 elements"},
        {"[[0, 0], [0, 1]]", "keyframe 1: time 0 is not after keyframe 0's time 0 (times must increase)"},
        {"[[1, 0], [0.5, 1]]", "keyframe 1: time 0.5 is not after keyframe 0's time 1 (times must increase)"},
        {R"([[0, 0, "flat", 0]])", R"(keyframe 0: inTangent must be a number, "inf" or "-inf", not "flat")"},
        {"[[0, 0, 0, null]]", R"(keyframe 0: expected a number, "inf" or "-inf" for outTangent)"},
        {"[[0, 1e300]]", "keyframe 0: value 1e+300 is too large for a float"},
        {"[[-1e39, 0]]", "keyframe 0: time -1e+39 is too large for a float"},
        {R"([{"time": 0}])", "keyframe 0: missing value"},
        {R"([{"value": 0}])", "keyframe 0: missing time"},
        {R"([{"time": 0, "value": 1, "intangent": 2}])",
         R"(keyframe 0: unknown field "intangent" (a keyframe has time, value, inTangent, outTangent))"},
        {R"([{"time": "0", "value": 1}])", "keyframe 0: expected a number for time"},
        {"[5]", "keyframe 0: expected [time, value], [time, value, inTangent, outTangent] or an object with time and value"},
        {R"({"key": []})", R"(unknown field "key" (a curve object has keys and linear))"},
        {"{}", R"(missing "keys")"},
        {R"({"keys": 3})", R"("keys" must be an array of keyframes)"},
        {R"({"keys": [], "linear": 1})", R"("linear" must be true or false)"},
        {R"({"keys": [[0, 0], [1, "x"]], "linear": true})", "keyframe 1: expected a number for value"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CurveFromJson(json::parse(c.text), error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }

    // NaN cannot be written in JSON text, but a document built in code can hold it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::string error;
    EXPECT_FALSE(CurveFromJson(json(nan), error));
    EXPECT_EQ(error, "value must be a finite number");
    EXPECT_FALSE(CurveFromJson(json::array({json::array({0, 0, nan, 0})}), error));
    EXPECT_EQ(error, "keyframe 0: inTangent must not be NaN");
}

TEST(CurveJsonTest, WritesCompactJsonThatReadsBackEqual) {
    const Curve curve({{0, 0.1f, 0, 0}, {0.5f, -2, 1.5f, -KInf}, {1, 1e-7f, KInf, 0.3f}});
    const json written = CurveToJson(curve);
    // Short decimals, not the float's full binary expansion; [time, value] when the tangents are 0.
    EXPECT_EQ(written.dump(), R"([[0.0,0.1],[0.5,-2.0,1.5,"-inf"],[1.0,1e-07,"inf",0.3]])");

    for (const Curve& original : {curve, ThreeKeyCurve(), Curve(), Curve::Constant(3), Curve::Linear(0, 0.3f, 0.7f, 1)}) {
        std::string error;
        // Through text, as a saved scene would go.
        const std::optional<Curve> read = CurveFromJson(json::parse(CurveToJson(original).dump()), error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(*read, original) << CurveToJson(original).dump();
    }
}

}  // namespace
}  // namespace Platform
