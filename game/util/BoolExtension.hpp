#pragma once
namespace game {

class BoolExtension {
 public:
  BoolExtension() = delete;

  // 1 for true, 0 for false.
  static constexpr int ToInt(bool value) { return value ? 1 : 0; }
};

}  // namespace game
