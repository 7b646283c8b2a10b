/*
 * Provides plain value types for 2D vectors and colours, with the clamping, blending, stepping and
 * rotating arithmetic that works on them. Nothing here keeps state, and whatever needs no square
 * root, sine or cosine is constexpr.
 */
#pragma once
// Small value types and the blend helpers every component leans on.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zz {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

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
  // Compares exactly, without a tolerance; GameObject::MoveTo uses it to tell a real move from a
  // repeated position.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float LengthSquared() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float len = Length();
    // A vector this short has no useful direction and dividing by its length could blow up, so the
    // result is the zero vector. Callers cannot count on a length of 1.
    return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
  }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // White without opacity, not black, so a blend towards White changes alpha alone.
  static constexpr Color Clear() { return {1, 1, 1, 0}; }
  // 0xRRGGBB or 0xRRGGBBAA written as in art tools.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
};

constexpr float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Every blend clamps t to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
constexpr Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Equal ends would divide by zero, so they give 0. The ends may also run downwards: from 10 to 0,
// the value 7 gives -3 / -10 = 0.3.
constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

// Lands exactly on the target when it is within one step.
constexpr float MoveTowards(float current, float target, float maxDelta) {
  float d = target - current;
  // From 0 to 5 with a maxDelta of 2, repeated calls give 2, 4 and then exactly 5, without
  // overshooting.
  if ((d < 0 ? -d : d) <= maxDelta) return target;
  return current + (d > 0 ? maxDelta : -maxDelta);
}
inline Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 d = target - current;
  float dist = d.Length();
  // The second test matters for a negative maxDelta: at distance 0 the first one fails, and the
  // division below would be 0 / 0.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

// Share of counter in time, safe for a time of 0 (treated as done).
constexpr float Progress(float counter, float time) { return time <= 0.0f ? 1.0f : counter / time; }

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// Rotates v by the angle in degrees (counter-clockwise).
inline Vec2 RotateVector(Vec2 v, float degrees) {
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  // (1, 0) turned by 90 degrees comes out close to (0, 1).
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace zz
