/*
 * Keeps one process-wide table of layer names and tags, filled with the built-in names on first
 * use, and turns names into layer numbers and bit masks.
 */
#include "engine/core/Layers.hpp"

#include <algorithm>

#include "engine/platform/Log.hpp"

namespace engine {

namespace {
struct LayerTable {
  std::array<std::string, Layers::kCount> names;
  std::vector<std::string> tags;
  LayerTable() { Reset(); }
  void Reset() {
    names.fill("");
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    tags = {"Untagged"};
  }
};
LayerTable& Table() {
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static LayerTable table;
  return table;
}
}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t v = 0;
  // Each known name sets one bit: with the built-in names, "Default" and "UI" give 1 | 32 = 33.
  for (auto n : names) {
    int l = Layers::NameToLayer(n);
    if (l < 0)
      Log::Warning("Unknown layer name in mask: '" + std::string(n) + "'");
    else
      v |= 1u << l;
  }
  return LayerMask(v);
}

namespace Layers {
int NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  auto& n = Table().names;
  // When two layers share a name, the lowest number wins.
  for (int i = 0; i < kCount; ++i)
    if (n[i] == name) return i;
  return -1;
}
const std::string& LayerToName(int layer) {
  // The returned reference must outlive the call, hence a static for numbers out of range.
  static const std::string empty;
  if (layer < 0 || layer >= kCount) return empty;
  return Table().names[layer];
}
void SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Table().names[layer] = std::move(name);
}
bool IsKnownTag(std::string_view tag) {
  auto& t = Table().tags;
  return std::find(t.begin(), t.end(), tag) != t.end();
}
void AddTag(std::string tag) {
  if (!IsKnownTag(tag)) Table().tags.push_back(std::move(tag));
}
const std::vector<std::string>& Tags() { return Table().tags; }
void Reset() { Table().Reset(); }
}  // namespace Layers

}  // namespace engine
