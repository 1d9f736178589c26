#pragma once
// The 32 named layers and the tags of the game. Names come from the project file
// ("project.json" in the content folder); layers without a name read as "".
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LayerMask {
  std::uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t v) : value(v) {}
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Of(int layer) { return LayerMask(layer >= 0 && layer < 32 ? 1u << layer : 0u); }
  // Mask of the named layers; unknown names are left out (and logged).
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  constexpr bool operator==(const LayerMask&) const = default;
};

namespace Layers {
inline constexpr int kCount = 32;
// Index of a named layer, or -1.
int NameToLayer(std::string_view name);
const std::string& LayerToName(int layer);
void SetName(int layer, std::string name);
// Tags an object may carry; "Untagged" is always known.
bool IsKnownTag(std::string_view tag);
void AddTag(std::string tag);
const std::vector<std::string>& Tags();
// Back to the built-in names (Default, TransparentFX, Ignore Raycast, Water, UI) and no tags.
void Reset();
}  // namespace Layers

}  // namespace engine
