#pragma once
// Random picks from lists, drawn from the game's one random source.
#include "engine/platform/Random.hpp"

#include <span>
#include <vector>

namespace game {

class ListExtension {
 public:
  ListExtension() = delete;

  // An element at a uniformly random index in [0, count); for an empty list the empty
  // value of the element type (null for pointers, "" for text).
  template <class T>
  static T GetRandom(std::span<const T> list) {
    if (list.empty()) return T{};
    const int index = engine::Random::Range(0, static_cast<int>(list.size()));
    return list[static_cast<std::size_t>(index)];
  }
  template <class T>
  static T GetRandom(const std::vector<T>& list) {
    return GetRandom(std::span<const T>(list));
  }
};

}  // namespace game
