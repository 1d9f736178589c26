/*
 * Reads materials from JSON, applies their named floats to colours and glow copies, and turns
 * sorting layer names into positions. Those positions come from one static table shared by all
 * renderers: each lookup first calls Build, which rebuilds the table only when the project's list
 * differs or Reload has marked it stale.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <set>

#include "engine/core/FieldTraits.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Project.hpp"
#include "engine/platform/Log.hpp"

namespace engine {

// A fresh Material is filled and moved into `out` at the end, so nothing from its earlier value
// survives: an object with only "floats" gets the "Sprite" shader.
void FieldTraits<Material>::Read(Material& out, const Json& j, ReadContext& ctx) {
  auto checkShader = [&](const std::string& name) {
    if (name != "Sprite" && name != "Additive" && name != "ElectricArc")
      ctx.Fail("a shader named \"Sprite\", \"Additive\" or \"ElectricArc\"", Json(name));
    return name;
  };
  if (j.is_string()) {
    Material m;
    m.shader = checkShader(j.get<std::string>());
    out = std::move(m);
    return;
  }
  if (!j.is_object()) ctx.Fail(TypeName(), j);
  Material m;
  for (auto& [key, value] : j.items()) {
    if (key == "shader") {
      if (!value.is_string()) ctx.Fail("a shader name", value);
      m.shader = checkShader(value.get<std::string>());
    } else if (key == "floats") {
      for (const ContentReader& v : ctx.Reader(j).Member("floats").Members("an object of property names to numbers"))
        m.floats[v.key()] = v.Float();
    } else {
      ctx.Fail("only \"shader\" and \"floats\" in a material, not '" + key + "'");
    }
  }
  out = std::move(m);
}

int Renderer::sortingLayerOrder() const { return SortingLayers::Order(sortingLayerName); }

Color Renderer::ApplyMaterial(Color c) const {
  if (material.floats.empty()) return c;
  // Only the fade is clamped. _Alpha 0.8 with _Fade 0.25 multiplies the alpha by 0.8 × 0.75 = 0.6.
  float alpha = material.GetFloat("_Alpha", 1) * (1 - std::clamp(material.GetFloat("_Fade", 0), 0.0f, 1.0f));
  float bright = material.GetFloat("_Brightness", 1);
  return {c.r * bright, c.g * bright, c.b * bright, c.a * alpha};
}

void Renderer::AddGlow(DrawList& list, std::size_t firstCommand) const {
  float glow = std::clamp(material.GetFloat("_Glow", 0), 0.0f, 1.0f);
  if (glow <= 0) return;
  // The end is fixed before the loop because the copies are appended to the same list; otherwise
  // they would be copied too. Each copy is a separate value, since push_back may move the
  // commands.
  std::size_t end = list.commands().size();
  for (std::size_t i = firstCommand; i < end; ++i) {
    DrawList::Command copy = list.commands()[i];
    copy.style.blend = BlendMode::Additive;
    copy.style.color.a *= glow;
    // The copy keeps its original's key and sequence, so sorting keeps it right after it.
    list.commands().push_back(std::move(copy));
  }
}

namespace {
struct LayerTable {
  Json source = Json::array();
  bool built = false;
  std::map<std::string, int, std::less<>> order;
  int defaultOrder = 0;
  std::set<std::string, std::less<>> warned;
};
LayerTable& Table() {
  static LayerTable t;
  return t;
}
void Build() {
  LayerTable& t = Table();
  const Json& data = Project::Data();
  Json list = data.is_object() && data.contains("sortingLayers") ? data["sortingLayers"] : Json::array();
  // Comparing with the stored source keeps the table, and the names already warned about, while
  // the list is unchanged.
  if (t.built && list == t.source) return;
  t.source = list;
  t.built = true;
  t.order.clear();
  t.warned.clear();
  t.defaultOrder = -1;  // before every listed layer unless listed
  if (!list.is_array()) {
    Log::Error("project.json: \"sortingLayers\" should be a list of names; only \"Default\" is known");
    list = Json::array();
  }
  int i = 0;
  for (auto& n : list) {
    if (!n.is_string()) {
      Log::Error("project.json: \"sortingLayers\" should hold names only; skipping " + n.dump());
      continue;
    }
    // Skipped entries use up no position: ["Background", 7, "Default"] gives 0 and 1. A repeated
    // name takes its last position.
    t.order[n.get<std::string>()] = i++;
  }
  if (auto it = t.order.find("Default"); it != t.order.end())
    t.defaultOrder = it->second;
  else
    t.order["Default"] = t.defaultOrder;
}
}  // namespace

int SortingLayers::Order(std::string_view name) {
  Build();
  LayerTable& t = Table();
  auto it = t.order.find(name);
  if (it != t.order.end()) return it->second;
  // Each unknown name is logged once until the table is rebuilt, although renderers ask again on
  // every sort.
  if (!t.warned.count(name)) {
    t.warned.emplace(name);
    Log::Warning("Unknown sorting layer '" + std::string(name) +
                 "' (not in project.json \"sortingLayers\"); drawn as \"Default\"");
  }
  return t.defaultOrder;
}

void SortingLayers::Reload() { Table().built = false; }

}  // namespace engine
