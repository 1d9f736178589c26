/*
 * Does the stepping, angle, quaternion, colour text and scalar arithmetic behind the inline types.
 * Angles enter and leave in degrees and are radians only inside. Quaternion products apply right
 * to left, so Euler and EulerAngles must keep the same axis order to undo each other.
 */
#include "engine/core/Math.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace engine {

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 d = target - current;
  float sq = d.SqrMagnitude();
  // Equal points return early because the division by dist would be 0/0. A negative maxDelta must
  // skip the snap, as its square is positive; it moves away from the target.
  if (sq == 0.0f || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
  float dist = std::sqrt(sq);
  return current + d / dist * maxDelta;
}

float Vec2::Angle(Vec2 from, Vec2 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
  float dot = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(dot) * kRad2Deg;
}

float Vec2::SignedAngle(Vec2 from, Vec2 to) {
  float unsignedAngle = Angle(from, to);
  // The sign of the cross product gives the turn direction; opposite vectors give 0, which counts
  // as positive, so the result is +180.
  float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
  return unsignedAngle * sign;
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float sq = d.SqrMagnitude();
  if (sq == 0.0f || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
  float dist = std::sqrt(sq);
  return current + d / dist * maxDelta;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  // A quaternion holds half the angle: 90 degrees about z gives z = w = 0.7071.
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied about z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must read as 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
  float xx = x * x, yy = y * y, zz = z * z;
  float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
  float m12 = 2 * (yz - wx);  // row 1, column 2
  float sinX = std::clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey, ez;
  // Near x = 90 or 270 degrees, y and z turn about the same axis and only their combination can be
  // recovered. The other branch puts y at 0 and lets z carry it all: Euler(90, 30, 50) reads back
  // as about (90, 0, 20).
  if (std::fabs(sinX) < 0.9999f) {
    float m02 = 2 * (xz + wy), m22 = 1 - 2 * (xx + yy);
    float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    float m01 = 2 * (xy - wz), m00 = 1 - 2 * (yy + zz);
    ey = 0;
    ez = std::atan2(-m01, m00);
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quat Quat::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  // Gives the same as q * v * inverse(q) with two cross products, but only for a unit quaternion.
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

bool Quat::operator==(const Quat& o) const {
  float dot = x * o.x + y * o.y + z * o.z + w * o.w;
  // The absolute value makes q and -q equal, as both stand for the same rotation.
  return std::fabs(dot) > 1.0f - 1e-6f;
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = Mathf::Clamp01(t);
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // Flipping the signs of b keeps its rotation but takes the shorter way round.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  // For nearly equal rotations sin(theta) nears 0 and the weights below would divide by it, so a
  // renormalised straight blend is used.
  if (dot > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = std::acos(dot);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> Color::Parse(std::string_view text) {
  struct Named {
    std::string_view name;
    Color c;
  };
  static constexpr Named kNames[] = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},   {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"clear", {0, 0, 0, 0}},
  };
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') {
    for (const auto& n : kNames)
      if (n.name == text) return n.c;
    return std::nullopt;
  }
  std::string_view hex = text.substr(1);
  for (char c : hex)
    if (HexDigit(c) < 0) return std::nullopt;
  auto byteAt = [&](size_t i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
  // A single digit counts as doubled, d * 16 + d = d * 17: "8" becomes 136, the same as "88".
  auto nibbleAt = [&](size_t i) { return HexDigit(hex[i]) * 17 / 255.0f; };
  switch (hex.size()) {
    case 3:
      return Color{nibbleAt(0), nibbleAt(1), nibbleAt(2), 1};
    case 4:
      return Color{nibbleAt(0), nibbleAt(1), nibbleAt(2), nibbleAt(3)};
    case 6:
      return Color{byteAt(0), byteAt(2), byteAt(4), 1};
    case 8:
      return Color{byteAt(0), byteAt(2), byteAt(4), byteAt(6)};
    default:
      return std::nullopt;
  }
}

std::string Color::ToHtml() const {
  auto to8 = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", to8(r), to8(g), to8(b), to8(a));
  return buf;
}

namespace Mathf {
float Repeat(float t, float length) {
  if (length <= 0) return 0;
  // Rounding down, not toward zero, brings negative t into range: t = -1 with length 3 gives 2.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float PingPong(float t, float length) {
  if (length <= 0) return 0;
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
  return length - std::fabs(t - length);
}
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace Mathf

}  // namespace engine
