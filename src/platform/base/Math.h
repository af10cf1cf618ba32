#pragma once
// Small value types and helpers shared by the engine and the game. The game plays in the plane
// z = 0; angles are degrees, counter-clockwise positive.
#include <algorithm>
#include <cmath>

namespace Platform {

inline constexpr float KPi = 3.14159265358979323846f;
inline constexpr float KDegToRad = KPi / 180.0f;
inline constexpr float KRadToDeg = 180.0f / KPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// z of the 3D cross product: positive when b lies counter-clockwise of a.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// From current toward target by at most maxStep, never past it (fades at a fixed speed).
constexpr float MoveTowards(float current, float target, float maxStep) {
    return current < target ? (current + maxStep < target ? current + maxStep : target)
                            : (current - maxStep > target ? current - maxStep : target);
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// The game's maths functions: the same bits on every platform, unlike the C library's, so a
// script plays the same game on the desktop and on the phone. Radians; NaN outside the domain.
float Sin(float radians);
float Cos(float radians);
// {Cos, Sin} in one go, the same bits as the two calls.
Vec2 CosSin(float radians);
float Atan2(float y, float x);
float Acos(float x);
float Exp(float x);
float Exp2(float x);
float NaturalLog(float x);
float Log2(float x);

// v / |v|, or the zero vector when v is too short to have a direction.
inline Vec2 Normalise(Vec2 v) {
    const float length = v.Length();
    return length > 1e-5f ? v / length : Vec2{};
}

// atan2 in degrees, in (-180, 180]; 0 for the zero vector.
inline float AngleOf(Vec2 v) {
    if (v.x == 0 && v.y == 0) return 0;
    return Atan2(v.y, v.x) * KRadToDeg;
}

// The forward (local +x) axis of an object rotated by `degrees`.
inline Vec2 DirectionOf(float degrees) {
    const float r = degrees * KDegToRad;
    return CosSin(r);
}

inline Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * KDegToRad;
    const Vec2 cs = CosSin(r);
    const float c = cs.x, s = cs.y;
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Axis-aligned box in world units.
struct Rect {
    Vec2 min, max;

    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr bool Overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    constexpr Vec2 Center() const { return (min + max) * 0.5f; }
    constexpr Vec2 Size() const { return max - min; }
    // Larger by `margin` on every side (smaller for a negative one).
    constexpr Rect Grown(float margin) const { return {min - Vec2{margin, margin}, max + Vec2{margin, margin}}; }
};

// Pixels at each edge of the screen that something covers: a notch, rounded corners, a home bar.
struct EdgeInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const EdgeInsets&) const = default;
};

}  // namespace Platform
