#pragma once
// Slicing and converting arrays, and trimming lists from their end.
#include <algorithm>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

class ArrayExtension {
 public:
  ArrayExtension() = delete;

  // A new array holding data[index] .. data[index + length - 1]. The range is clipped
  // to the entries that exist, so a slice reaching past either end comes back shorter.
  template <class T>
  static std::vector<T> SubArray(std::span<const T> data, int index, int length) {
    const auto size = static_cast<std::ptrdiff_t>(data.size());
    const std::ptrdiff_t first = std::clamp<std::ptrdiff_t>(index, 0, size);
    const std::ptrdiff_t last =
        std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(index) + std::max(length, 0), first, size);
    return std::vector<T>(data.begin() + first, data.begin() + last);
  }
  template <class T>
  static std::vector<T> SubArray(const std::vector<T>& data, int index, int length) {
    return SubArray(std::span<const T>(data), index, length);
  }

  // A new array of the converted elements, in the same order.
  template <class T, class Converter>
  static auto Convert(std::span<const T> data, Converter&& converter) {
    using Out = std::decay_t<std::invoke_result_t<Converter&, const T&>>;
    std::vector<Out> result;
    result.reserve(data.size());
    for (const T& item : data) result.push_back(converter(item));
    return result;
  }
  template <class T, class Converter>
  static auto Convert(const std::vector<T>& data, Converter&& converter) {
    return Convert(std::span<const T>(data), std::forward<Converter>(converter));
  }

  // Removes the last element; an empty list stays unchanged.
  template <class T>
  static void RemoveLast(std::vector<T>& list) {
    if (!list.empty()) list.pop_back();
  }

  // Removes the last `count` elements (all of them when the list is shorter; none for
  // a count of 0 or less).
  template <class T>
  static void RemoveFromEnd(std::vector<T>& list, int count) {
    if (count <= 0) return;
    const std::size_t drop = std::min(list.size(), static_cast<std::size_t>(count));
    list.erase(list.end() - static_cast<std::ptrdiff_t>(drop), list.end());
  }
};

}  // namespace game
