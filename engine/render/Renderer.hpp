#pragma once
// The base of everything drawn in the world: sorting, visibility and material properties.
//
// Sorting: renderers are drawn by sorting layer (the order of "sortingLayers" in
// content/project.json, e.g. ["Background", "Default", "Foreground"]; a name not listed
// sorts as "Default", which is always known), then by sortingOrder (higher in front), then
// by creation order (later in front).
//
// Material properties: named floats that a renderer's drawing reads. Unknown names are kept
// (code may read them back with GetFloat) and do not change the picture. Read by drawing:
//   "_Alpha"      multiplies the renderer's alpha (default 1)
//   "_Fade"       0..1, fades the renderer out: alpha × (1 − _Fade) (default 0)
//   "_Glow"       0..1, draws an additive copy on top with that strength (default 0)
//   "_Brightness" multiplies red, green and blue (default 1)
// and, with shader "ElectricArc" (sprite renderers of electric wall arcs):
//   "_scale"      how many arc pictures fit along the arc's width (the segment width)
//   "_timeOffset" phase of the flicker, so neighbouring arcs flicker apart
//   "_Speed"      flicker and scroll speed (default 1)
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Draw.hpp"

namespace engine {

class Camera;
class TextureCache;

struct Material {
  // "Sprite" (plain), "Additive" (adds light), "ElectricArc" (scrolling, flickering arc).
  std::string shader = "Sprite";
  std::map<std::string, float, std::less<>> floats;

  void SetFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
  float GetFloat(std::string_view name, float fallback = 0) const {
    auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
  }
  bool HasFloat(std::string_view name) const { return floats.find(name) != floats.end(); }
  BlendMode blend() const { return shader == "Additive" ? BlendMode::Additive : BlendMode::Alpha; }
};

// In templates: "material": "Additive" or {"shader": "ElectricArc", "floats": {"_scale": 2}}.
template <>
struct FieldTraits<Material> {
  static std::string TypeName() { return "a shader name or {\"shader\": name, \"floats\": {name: number}}"; }
  static void Read(Material& out, const Json& j, ReadContext& ctx);
  static void Copy(Material& dst, const Material& src, CopyContext&) { dst = src; }
};

// Everything a renderer needs to put itself on the screen.
struct DrawContext {
  DrawList& list;
  const Camera& camera;
  TextureCache& textures;
  float time = 0;           // game seconds (material animation)
  float pixelsPerUnit = 1;  // screen pixels per world unit of the camera
  Affine2D view;            // world x-y to screen pixels (origin bottom-left)
  Vec2 ToScreen(Vec2 world) const { return view.Apply(world); }
};

class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Material material;

  void SetFloat(std::string_view name, float value) { material.SetFloat(name, value); }
  float GetFloat(std::string_view name, float fallback = 0) const { return material.GetFloat(name, fallback); }

  // Drawn when enabled on an active object and this is true.
  bool isVisible() const { return isActiveAndEnabled(); }
  // The position of the sorting layer (see above).
  int sortingLayerOrder() const;

  // Emits this renderer's drawing.
  virtual void Draw(DrawContext& ctx) = 0;

  // Alpha and brightness the material asks for, applied to a colour.
  Color ApplyMaterial(Color c) const;
  // Adds the "_Glow" copy of the last commands [first, end) of the list when asked.
  void AddGlow(DrawList& list, std::size_t firstCommand) const;

  // Registers the settings shared by every renderer (called by RegisterRenderComponents).
  template <class C>
  static void RegisterBase(TypeBuilder<C>& b) {
    b.Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("material", &Renderer::material);
  }
};

namespace SortingLayers {
// The position of a sorting layer by name: from content/project.json's "sortingLayers";
// unknown names sort as "Default" (logged once).
int Order(std::string_view name);
// Re-reads the project's list (after Project::Apply in tests).
void Reload();
}  // namespace SortingLayers

}  // namespace engine
