/*
 * Does the engine's arithmetic on points, colours and rotations with small values that are cheap
 * to copy. Rotations are built from angles in degrees, combined by multiplication and applied to a
 * Vec3 by the same operator. The rotation formulas count on quaternions of unit length.
 * Interpolation comes in a form that holds t to 0..1 and one that lets it overshoot.
 */
#pragma once
// Small value types shared by the engine: 2D/3D vectors, colours, quaternions.
#include <algorithm>
#include <cmath>

namespace engine {

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// Holds at the ends: from 10 to 20 with t = 1.5 this gives 20, while LerpUnclamped gives 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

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
    constexpr bool operator==(const Vec2&) const = default;
    /// Component-wise product.
    constexpr Vec2 Scale(Vec2 o) const { return {x * o.x, y * o.y}; }
    float Length() const { return std::sqrt(x * x + y * y); }
    // The engine:: prefix is needed because the member's own name hides the free function inside
    // the class.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {engine::Lerp(a.x, b.x, t), engine::Lerp(a.y, b.y, t)}; }
    static Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and gets z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec3 Scale(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // A zero vector stays zero instead of turning into NaN through a division by zero.
    Vec3 Normalized() const { float l = Length(); return l > 0 ? *this / l : Vec3{}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the operands sets the sign: x cross y is +z, y cross x is -z.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

/// RGBA colour with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Components are not clamped, so a t outside 0..1 can take them out of range.
    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// Unit quaternion (x, y, z, w); Hamilton product, (q1*q2)*v == q1*(q2*v).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion AxisAngle(float degrees, Vec3 axis) {
        Vec3 a = axis.Normalized();
        // Half the angle in radians, hence 360 and not 180: 90 degrees about z gives about (0, 0,
        // 0.707, 0.707).
        float h = degrees * 3.14159265358979f / 360.0f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    /// Euler angles in degrees; applied z first, then x, then y.
    static Quaternion Euler(Vec3 e) {
        // The rightmost factor acts on the vector first, so swapping factors changes the resulting
        // rotation.
        return AxisAngle(e.y, {0, 1, 0}) * AxisAngle(e.x, {1, 0, 0}) * AxisAngle(e.z, {0, 0, 1});
    }
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Expands q * v * inverse(q) into two cross products, which holds for unit length only. For 90
    // degrees about z and v = (1, 0, 0), t is (0, 1.414, 0), t * w adds (0, 1, 0) and the last
    // term (-1, 0, 0), giving (0, 1, 0).
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    // This is the conjugate, which equals the inverse only at unit length; it saves a division.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    /// Rotation angle about z in degrees (for 2D rotation of interface objects).
    float ZAngle() const {
        // Measures where the rotated x axis points within the xy plane. The result lies in
        // -180..180, so a turn of 270 degrees about z reads as -90.
        return std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)) * 180.0f / 3.14159265358979f;
    }
};

}  // namespace engine
