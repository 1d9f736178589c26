/*
 * Answers how large the UI is, how canvases sort, and which group settings and safe area apply to
 * an element. Each answer is computed afresh from the screen size and the Transform parents, so a
 * resized screen or a reparented object shows at the next call. The screen size runs through
 * CanvasScaler into Canvas::scaleFactor, and canvasSize divides by that factor to get canvas
 * units. SafeAreaFitter alone writes a result back, into its RectTransform.
 */
#include "engine/ui/Canvas.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace UiScreen {
Vec2 Size() {
  World* w = World::TryCurrent();
  return w ? ScreenSizeOf(*w) : Vec2{540, 960};
}
UiRect SafeArea() {
  if (auto* es = EventSystem::current()) return es->safeArea();
  RectF r = Screen::safeArea();
  return {r.x, r.y, r.w, r.h};
}
UiRect SafeAreaAnchors() {
  Vec2 s = Size();
  UiRect a = SafeArea();
  // A screen without a size would divide by zero below, so the whole canvas is used. Otherwise, on
  // a 1000 x 2000 screen, an area {0, 100, 1000, 1800} becomes {0, 0.05, 1, 0.9}.
  if (s.x <= 0 || s.y <= 0) return {0, 0, 1, 1};
  return {a.x / s.x, a.y / s.y, a.width / s.x, a.height / s.y};
}
}  // namespace UiScreen

// ------------------------------------------------------------------ Canvas

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  // Each canvas found farther up replaces the last, so the top-most one remains, or this one when
  // there is none above.
  Canvas* root = this;
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  float s = scaler && scaler->enabled() ? scaler->CurrentScale(ScreenSizeOf(world())) : scaleFactorSetting;
  // A zero, negative, tiny or non-finite scale falls back to 1, because canvasSize divides by it.
  return (std::isfinite(s) && s > 1e-4f) ? s : 1.0f;
}

int Canvas::effectiveSortingOrder() const {
  if (isRootCanvas() || overrideSorting) return sortingOrder;
  // The nearest canvas above answers for itself, so the climb ends at the first one that overrides
  // or is a root.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c->effectiveSortingOrder();
  return sortingOrder;
}

Vec2 Canvas::canvasSize() const { return ScreenSizeOf(world()) / scaleFactor(); }

// ------------------------------------------------------------------ CanvasScaler

float CanvasScaler::ScaleFor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  // Mixing in log space treats halving and doubling alike. Width ratio 1 and height ratio 0.5 with
  // match 0.5 give logs 0 and -1, their middle -0.5, and a scale of about 0.71.
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  return std::exp2(Mathf::Lerp(logW, logH, match));
}

float CanvasScaler::CurrentScale(Vec2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  return ScaleFor(screenSize, referenceResolution, matchWidthOrHeight);
}

// ------------------------------------------------------------------ CanvasGroup

GroupState EffectiveGroupState(const GameObject& object) {
  GroupState s;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (auto& c : t->gameObject().Components()) {
      auto* g = c->As<const CanvasGroup>();
      if (!g || !g->enabled()) continue;
      s.alpha *= Mathf::Clamp01(g->alpha);
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      // The object's remaining groups still count, and the climb ends only after them.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return s;
}

// ------------------------------------------------------------------ SafeAreaFitter

void SafeAreaFitter::Apply() {
  RectTransform& rt = EnsureRectTransform(gameObject());
  UiRect a = UiScreen::SafeAreaAnchors();
  Vec2 min{a.x, a.y}, max{a.xMax(), a.yMax()};
  // LateUpdate comes here every frame, so the setters are left alone when the rect already fits.
  if (rt.anchorMin() == min && rt.anchorMax() == max && rt.sizeDelta() == Vec2{} && rt.anchoredPosition() == Vec2{})
    return;
  rt.SetAnchors(min, max);
  rt.SetSizeDelta({0, 0});
  rt.SetAnchoredPosition({0, 0});
}

}  // namespace engine
