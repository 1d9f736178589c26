#pragma once
// Rescaling numbers between a range and [0, 1].
namespace game {

class FloatExtension {
 public:
  FloatExtension() = delete;

  // (value - min) / (max - min): where value lies between min and max, as 0..1.
  // Equal bounds give a non-finite result.
  static constexpr float Normalize01(float value, float min, float max) { return (value - min) / (max - min); }
  // (toMax - toMin) * value + toMin: a 0..1 value spread over [toMin, toMax].
  static constexpr float NormalizeFrom01(float value, float toMin, float toMax) {
    return (toMax - toMin) * value + toMin;
  }
};

}  // namespace game
