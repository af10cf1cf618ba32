#include "platform/base/Math.h"

// Every function here uses only IEEE operations that are exact on every platform (+ - * /, sqrt,
// floor, ldexp, frexp), in double, rounded to float once at the end: the desktop and the phone
// builds compute the same bits, where the platforms' maths libraries differ in the last place.
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace Platform {
namespace {

constexpr double KHalfPi = 1.57079632679489661923;
// pi/2 in three parts, the first two of 33 bits, so that k times either is exact for |k| < 2^20.
constexpr double KHalfPiFirst = 1.57079632673412561417;
constexpr double KHalfPiSecond = 6.07710050630396597660e-11;
constexpr double KHalfPiThird = 2.02226624879595063154e-21;
constexpr double KTwoOverPi = 0.63661977236758134308;
constexpr double KLn2 = 0.69314718055994530942;
constexpr double KLn2High = 6.93147180369123816490e-01;  // ln 2 in 32 bits
constexpr double KLn2Low = 1.90821492927058770002e-10;
constexpr double KPiDouble = 3.14159265358979323846;

// sin and cos of r, |r| <= pi/4, by their Taylor series to r^17 and r^16 (error below 1e-17).
double SinSeries(double r) {
    const double r2 = r * r;
    double p = 1.0 / 355687428096000.0;  // 1/17!
    p = p * r2 - 1.0 / 1307674368000.0;
    p = p * r2 + 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    return r + r * r2 * p;
}

double CosSeries(double r) {
    const double r2 = r * r;
    double p = 1.0 / 20922789888000.0;  // 1/16!
    p = p * r2 - 1.0 / 87178291200.0;
    p = p * r2 + 1.0 / 479001600.0;
    p = p * r2 - 1.0 / 3628800.0;
    p = p * r2 + 1.0 / 40320.0;
    p = p * r2 - 1.0 / 720.0;
    p = p * r2 + 1.0 / 24.0;
    p = p * r2 - 0.5;
    return 1.0 + r2 * p;
}

// x = k * pi/2 + r with |r| <= pi/4; returns k mod 4.
int ReduceQuarterTurns(double x, double& r) {
    const double k = std::floor(x * KTwoOverPi + 0.5);
    r = ((x - k * KHalfPiFirst) - k * KHalfPiSecond) - k * KHalfPiThird;
    const double quarter = k - 4.0 * std::floor(k * 0.25);
    return static_cast<int>(quarter);
}

// sin(r + quarter * pi/2) from sin r and cos r.
double InQuarter(int quarter, double sinR, double cosR) {
    switch (quarter % 4) {
        case 0: return sinR;
        case 1: return cosR;
        case 2: return -sinR;
        default: return -cosR;
    }
}

// sin(x + quarterTurns * pi/2).
double SinDouble(double x, int quarterTurns) {
    double r = 0;
    const int quarter = ReduceQuarterTurns(x, r) + quarterTurns;
    return quarter % 2 == 0 ? InQuarter(quarter, SinSeries(r), 0) : InQuarter(quarter, 0, CosSeries(r));
}

// e^x for |x| within the float range, by e^x = 2^k e^r, |r| <= ln2 / 2, Taylor to r^13.
double ExpDouble(double x) {
    if (std::isnan(x)) return x;
    if (x > 710) return std::numeric_limits<double>::infinity();
    if (x < -746) return 0;
    const double k = std::floor(x / KLn2 + 0.5);
    const double r = (x - k * KLn2High) - k * KLn2Low;
    double p = 1.0 / 6227020800.0;  // 1/13!
    for (const double c : {1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0,
                           1.0 / 5040.0, 1.0 / 720.0, 1.0 / 120.0, 1.0 / 24.0, 1.0 / 6.0, 0.5, 1.0, 1.0})
        p = p * r + c;
    return std::ldexp(p, static_cast<int>(k));
}

// The series' coefficients, worked out once: (-1)^n / (2n + 1) for n = 0..24, the same divisions
// the loop would make at run time.
constexpr std::array<double, 25> KAtanCoefficients = [] {
    std::array<double, 25> c{};
    for (int n = 0; n < 25; ++n) c[static_cast<std::size_t>(n)] = ((n % 2) ? -1.0 : 1.0) / (2 * n + 1);
    return c;
}();

// atan of t, |t| <= tan(pi/8), by its series to t^49 (error below 1e-19).
double AtanSeries(double t) {
    const double t2 = t * t;
    double p = 0;
    for (std::size_t n = 24; n >= 1; --n) p = p * t2 + KAtanCoefficients[n];
    return t + t * t2 * p;
}

double AtanDouble(double z) {
    const double a = std::fabs(z);
    constexpr double KTanEighthPi = 0.41421356237309504880;
    double angle;
    if (a > 1.0 / KTanEighthPi) angle = KHalfPi - AtanSeries(1.0 / a);
    else if (a > 1.0) angle = KHalfPi / 2 + AtanSeries((a - 1.0) / (a + 1.0));
    else if (a > KTanEighthPi) angle = KHalfPi / 2 - AtanSeries((1.0 - a) / (1.0 + a));
    else angle = AtanSeries(a);
    return z < 0 ? -angle : angle;
}

double Atan2Double(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (y == 0) return std::signbit(x) ? std::copysign(KPiDouble, y) : y;
    if (x == 0) return std::copysign(KHalfPi, y);
    // Infinities point along their own axis; two of them, along a diagonal.
    if (std::isinf(x) || std::isinf(y)) {
        const double finiteX = std::isinf(x) ? std::copysign(1.0, x) : 0.0;
        const double finiteY = std::isinf(y) ? std::copysign(1.0, y) : std::copysign(0.0, y);
        return Atan2Double(finiteY, finiteX);
    }
    const double angle = AtanDouble(std::fabs(y) < std::fabs(x) ? y / x : x / y);
    if (std::fabs(y) < std::fabs(x)) return x > 0 ? angle : angle + std::copysign(KPiDouble, y);
    return std::copysign(KHalfPi, y) - angle;
}

// 1 / (2n + 1) for n = 0..11, worked out once.
constexpr std::array<double, 12> KOddReciprocals = [] {
    std::array<double, 12> c{};
    for (int n = 0; n < 12; ++n) c[static_cast<std::size_t>(n)] = 1.0 / (2 * n + 1);
    return c;
}();

// x = 2^exponent * m with m in [sqrt(1/2), sqrt 2); returns ln m. x is finite and above 0.
double LogOfMantissa(float x, int& exponent) {
    double m = std::frexp(static_cast<double>(x), &exponent);  // m in [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2;
        --exponent;
    }
    // ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.172: the series to s^23.
    const double s = (m - 1.0) / (m + 1.0), s2 = s * s;
    double p = 0;
    for (std::size_t n = 11; n >= 1; --n) p = p * s2 + KOddReciprocals[n];
    return 2.0 * (s + s * s2 * p);
}

// NaN for x < 0, -inf for 0, inf for inf; otherwise nullopt: x has a finite logarithm.
std::optional<float> LogOfSpecial(float x) {
    if (std::isnan(x) || x < 0) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<float>::infinity();
    if (std::isinf(x)) return x;
    return std::nullopt;
}

}  // namespace

float Sin(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(SinDouble(radians, 0));
}

float Cos(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(SinDouble(radians, 1));
}

Vec2 CosSin(float radians) {
    // Most placements are not turned at all; the series gives exactly these for +0 and -0.
    if (radians == 0) return {1.0f, 0.0f};
    if (!std::isfinite(radians)) return {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
    double r = 0;
    const int quarter = ReduceQuarterTurns(radians, r);
    const double sinR = SinSeries(r), cosR = CosSeries(r);
    return {static_cast<float>(InQuarter(quarter + 1, sinR, cosR)), static_cast<float>(InQuarter(quarter, sinR, cosR))};
}

float Atan2(float y, float x) { return static_cast<float>(Atan2Double(y, x)); }

float Acos(float x) {
    if (!(x >= -1.0f && x <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    return static_cast<float>(Atan2Double(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

float Exp(float x) { return static_cast<float>(ExpDouble(x)); }

float Exp2(float x) { return static_cast<float>(ExpDouble(static_cast<double>(x) * KLn2)); }

float NaturalLog(float x) {
    if (const auto special = LogOfSpecial(x)) return *special;
    int exponent = 0;
    const double fraction = LogOfMantissa(x, exponent);
    return static_cast<float>(exponent * KLn2 + fraction);
}

float Log2(float x) {
    if (const auto special = LogOfSpecial(x)) return *special;
    int exponent = 0;
    const double fraction = LogOfMantissa(x, exponent);
    return static_cast<float>(exponent + fraction / KLn2);
}

}  // namespace Platform
