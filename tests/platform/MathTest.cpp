// The game's own maths functions against the C library's double versions: within a float's last
// place over the ranges the game uses, and the C library's answers at the edges.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/base/Math.h"

namespace Platform {
namespace {

// One float step at the exact answer's size; near zero, a step at 1e-7 of the function's scale.
void ExpectWithinAStep(float actual, double exact, double scale, const char* what, double x) {
    // The tolerance is relative: an exact answer of 0.5 allows about 6e-8. The scale sets a floor
    // so that answers near zero do not demand the impossible; a scale of 0 removes the floor and
    // leaves a purely relative check.
    const double step = std::max(std::fabs(exact), 1e-7 * scale) * std::numeric_limits<float>::epsilon();
    EXPECT_NEAR(actual, exact, step) << what << "(" << x << ")";
}

TEST(MathTest, FunctionsAgreeWithTheLibraryToTheLastPlace) {
    for (int i = -4000; i <= 4000; ++i) {
        const float x = static_cast<float>(i) * 0.0173f;  // about -69..69 radians
        ExpectWithinAStep(Sin(x), std::sin(static_cast<double>(x)), 1, "Sin", x);
        ExpectWithinAStep(Cos(x), std::cos(static_cast<double>(x)), 1, "Cos", x);
        EXPECT_EQ(CosSin(x), (Vec2{Cos(x), Sin(x)})) << "CosSin(" << x << ")";
        // The multiplication scatters y so that it does not simply follow x. For i = 1 the
        // remainder is 3918, giving y of about 12.15. The remainder keeps the sign of i.
        const float y = static_cast<float>((i * 7919) % 4001) * 0.0031f;
        ExpectWithinAStep(Atan2(y, x), std::atan2(static_cast<double>(y), static_cast<double>(x)), 1, "Atan2", x);
        const float t = static_cast<float>(i) / 4000.0f;
        ExpectWithinAStep(Acos(t), std::acos(static_cast<double>(t)), 1, "Acos", t);
        // At either end the results, about 5.5e34 and 1.8e-35 for Exp, are still normal floats
        // with full precision, so a relative check holds.
        const float e = static_cast<float>(i) * 0.02f;  // -80..80
        ExpectWithinAStep(Exp(e), std::exp(static_cast<double>(e)), 0, "Exp", e);
        ExpectWithinAStep(Exp2(e), std::exp2(static_cast<double>(e)), 0, "Exp2", e);
        // Builds a value from a fraction between 1 and 2 and an exponent from -40 to 40. For i =
        // 250 that is about 1.531 times 4, or 6.125.
        const float l = std::ldexp(1.0f + static_cast<float>(i + 4000) / 8001.0f, i / 100);
        ExpectWithinAStep(NaturalLog(l), std::log(static_cast<double>(l)), 1, "NaturalLog", l);
        ExpectWithinAStep(Log2(l), std::log2(static_cast<double>(l)), 1, "Log2", l);
    }
}

TEST(MathTest, EdgesAnswerAsTheLibraryDoes) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Sin(0.0f), 0.0f);
    EXPECT_EQ(Cos(0.0f), 1.0f);
    EXPECT_TRUE(std::isnan(Sin(inf)));
    EXPECT_TRUE(std::isnan(Cos(nan)));
    EXPECT_EQ(Atan2(0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Atan2(0.0f, -1.0f), KPi);
    // The sign of a zero y decides the side: +0 gives pi, -0 gives minus pi.
    EXPECT_FLOAT_EQ(Atan2(-0.0f, -1.0f), -KPi);
    EXPECT_FLOAT_EQ(Atan2(1.0f, 0.0f), KPi / 2);
    // Two infinities count as equally large, so the answer is a diagonal rather than NaN.
    EXPECT_FLOAT_EQ(Atan2(-inf, inf), -KPi / 4);
    EXPECT_FLOAT_EQ(Atan2(inf, -inf), 3 * KPi / 4);
    EXPECT_EQ(Atan2(1.0f, inf), 0.0f);
    EXPECT_EQ(Acos(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Acos(-1.0f), KPi);
    EXPECT_TRUE(std::isnan(Acos(1.5f)));
    EXPECT_EQ(Exp(0.0f), 1.0f);
    // Far past the largest float, so it overflows to infinity; the opposite exponent falls below
    // the smallest one and gives zero.
    EXPECT_EQ(Exp(200.0f), inf);
    EXPECT_EQ(Exp(-200.0f), 0.0f);
    EXPECT_EQ(Exp2(10.0f), 1024.0f);
    EXPECT_EQ(Exp2(-3.0f), 0.125f);
    EXPECT_EQ(NaturalLog(1.0f), 0.0f);
    EXPECT_EQ(NaturalLog(0.0f), -inf);
    EXPECT_TRUE(std::isnan(NaturalLog(-1.0f)));
    EXPECT_EQ(Log2(8.0f), 3.0f);
    EXPECT_EQ(Log2(0.25f), -2.0f);
}

}  // namespace
}  // namespace Platform
