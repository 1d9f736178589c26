/*
 * Resolves where each UI element sits and how its own space maps to screen pixels, by climbing the
 * Transform parents to a root canvas or to the top and composing the frames on the way back down.
 * Placing an element also writes its pivot point into its Transform, so even const queries such as
 * rect() can move Transforms. Nothing is cached here: each query walks the chain again. Setters
 * take in any move made through the Transform, change their fields, then call Refresh to write the
 * new place.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {

namespace {

// The whole screen in pixels, for UI objects that are not under any canvas.
UiFrame ScreenFrame(const World& world) {
  Vec2 s = ScreenSizeOf(world);
  return {UiRect{0, 0, s.x, s.y}, Affine2D{}};
}

// A canvas nested below a root canvas yields null here, so it is laid out like an ordinary
// element.
const Canvas* RootCanvasOn(const GameObject& object) {
  const Canvas* c = object.GetComponent<Canvas>();
  return c && c->isRootCanvas() ? c : nullptr;
}

// A root canvas covers the screen: its size is the screen in canvas units, its pivot the
// screen centre. Its RectTransform and (for a root object) its Transform are kept matching.
UiFrame RootCanvasFrame(const Canvas& canvas) {
  // With a 1920x1080 screen and a scale of 2, the size is 960x540 and the rect starts at (-480,
  // -270). The map sends (0, 0) to pixel (960, 540) and that corner to pixel (0, 0).
  Vec2 screen = ScreenSizeOf(canvas.world());
  float s = canvas.scaleFactor();
  Vec2 size = screen / s;
  Transform& t = canvas.transform();
  // A root canvas that has a parent keeps its own Transform values, and the frame below ignores
  // them. Values are written only when they differ, and z is kept.
  if (!t.parent()) {
    Vec3 p = t.localPosition();
    Vec3 want{screen.x * 0.5f, screen.y * 0.5f, p.z};
    if (!(p == want)) t.SetLocalPosition(want);
    Vec3 want3{s, s, 1};
    if (!(t.localScale() == want3)) t.SetLocalScale(want3);
    if (!(t.localRotation() == Quat::Identity())) t.SetLocalRotation(Quat::Identity());
  }
  UiFrame f;
  f.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  f.toScreen = {screen * 0.5f, {s, 0}, {0, s}};
  return f;
}

}  // namespace

UiFrame ResolveFrame(const GameObject& object) {
  // The climb ends at a root canvas; the empty frame is fine because ChildFrame does not read `up`
  // in that case.
  if (RootCanvasOn(object)) return ChildFrame(object, {});
  const Transform* parent = object.transform().parent();
  return ChildFrame(object, parent ? ResolveFrame(parent->gameObject()) : ScreenFrame(object.world()));
}

UiFrame ChildFrame(const GameObject& object, const UiFrame& up) {
  if (const Canvas* root = RootCanvasOn(object)) {
    UiFrame f = RootCanvasFrame(*root);
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) rt->DriveByCanvas(f.rect.size());
    return f;
  }
  UiFrame f;
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
    // This must run before LocalMap reads the Transform below, since it writes the local position
    // that the map is built from.
    Vec2 size = rt->PlaceAndWrite(up.rect);
    Vec2 pivot = rt->pivot();
    f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  } else {
    f.rect = up.rect;
  }
  f.toScreen = Compose(up.toScreen, LocalMap(object.transform()));
  return f;
}

RectTransform& EnsureRectTransform(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return *object.AddComponent<RectTransform>();
}

// ------------------------------------------------------------------ placement

void RectTransform::AbsorbTransformMove() const {
  // Until a pivot point has been written there is nothing to compare with, so the Transform's
  // position is not taken as a move.
  if (!written_) return;
  Vec3 lp = transform().localPosition();
  Vec2 now{lp.x, lp.y};
  if (!(now == lastWritten_)) {
    anchoredPosition_ += now - lastWritten_;
    // Moving the reference along keeps the next call from adding the same move twice.
    lastWritten_ = now;
  }
}

// For example, a parent rect from -100 to 100 with anchors 0 and 1, sizeDelta -20, pivot 0.5 and
// no offset gives a size of 180 and a pivot point at 0, which leaves a margin of 10 on both sides.
RectTransform::Placement RectTransform::Place(const UiRect& parentRect) const {
  AbsorbTransformMove();
  Vec2 pMin = parentRect.min(), pSize = parentRect.size();
  Vec2 aMin = pMin + Vec2::Scale(pSize, anchorMin_);
  Vec2 aMax = pMin + Vec2::Scale(pSize, anchorMax_);
  Placement p;
  p.parentRect = parentRect;
  p.size = (aMax - aMin) + sizeDelta_;
  p.pivotPoint = aMin + Vec2::Scale(aMax - aMin, pivot_) + anchoredPosition_;
  return p;
}

void RectTransform::Refresh() const {
  const GameObject& go = gameObject();
  if (RootCanvasOn(go)) {
    // Resolving a root canvas drives its RectTransform again, so values just given to a setter are
    // replaced by the screen's.
    ResolveFrame(go);
    return;
  }
  const Transform* parent = go.transform().parent();
  PlaceAndWrite(parent ? ResolveFrame(parent->gameObject()).rect : ScreenFrame(go.world()).rect);
}

void RectTransform::DriveByCanvas(Vec2 size) const {
  // Anchored at the screen's lower-left corner with the screen's size.
  auto* self = const_cast<RectTransform*>(this);
  self->anchorMin_ = self->anchorMax_ = {0, 0};
  self->pivot_ = {0.5f, 0.5f};
  self->sizeDelta_ = size;
  anchoredPosition_ = size * 0.5f;
  // Forgets the last written point, so the position the canvas gives its Transform is not absorbed
  // as a move.
  written_ = false;
}

Vec2 RectTransform::PlaceAndWrite(const UiRect& parentRect) const {
  Placement p = Place(parentRect);
  Vec3 lp = transform().localPosition();
  // Place has already absorbed any outside move, so a difference here comes from changed layout
  // values or a changed parent rect. The z position is left alone.
  if (!written_ || !(Vec2{lp.x, lp.y} == p.pivotPoint))
    transform().SetLocalPosition({p.pivotPoint.x, p.pivotPoint.y, lp.z});
  lastWritten_ = p.pivotPoint;
  written_ = true;
  return p.size;
}

Vec2 RectTransform::anchoredPosition() const {
  AbsorbTransformMove();
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vec2 v) {
  AbsorbTransformMove();
  anchorMin_ = v;
  Refresh();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  AbsorbTransformMove();
  anchorMax_ = v;
  Refresh();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  AbsorbTransformMove();
  anchorMin_ = min;
  anchorMax_ = max;
  Refresh();
}
void RectTransform::SetPivot(Vec2 v) {
  AbsorbTransformMove();
  pivot_ = v;
  Refresh();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  // Without this, a pending Transform move would be added on top of the new value during Refresh:
  // after a move by 5, setting 0 would end at 5.
  AbsorbTransformMove();
  anchoredPosition_ = v;
  Refresh();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  AbsorbTransformMove();
  sizeDelta_ = v;
  Refresh();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Vec2::Scale(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Vec2::Scale(sizeDelta_, Vec2{1, 1} - pivot_); }
void RectTransform::SetOffsetMin(Vec2 v) {
  // Read before sizeDelta_ changes, because offsetMax depends on it; the call also absorbs a
  // pending move. With offsetMax -10 and pivot 0.5, setting 30 gives sizeDelta -40 and
  // anchoredPosition 10, and offsetMax is still -10.
  Vec2 keep = offsetMax();
  sizeDelta_ = keep - v;
  anchoredPosition_ = v + Vec2::Scale(sizeDelta_, pivot_);
  Refresh();
}
void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 keep = offsetMin();
  sizeDelta_ = v - keep;
  anchoredPosition_ = keep + Vec2::Scale(sizeDelta_, pivot_);
  Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  Vec2 parentSize = parentRect().size();
  AbsorbTransformMove();
  // The anchor box already supplies part of the size: with a 200 wide parent and anchors 0 and 1,
  // asking for 150 stores -50.
  Comp(sizeDelta_, a) = size - Comp(parentSize, a) * (Comp(anchorMax_, a) - Comp(anchorMin_, a));
  Refresh();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  AbsorbTransformMove();
  float anchor = end ? 1.0f : 0.0f;
  Comp(anchorMin_, a) = anchor;
  Comp(anchorMax_, a) = anchor;
  Comp(sizeDelta_, a) = size;
  // The inset points inward, so it is negative at the top and right. An inset of 10 from the top
  // with size 40 and pivot 0.5 gives -30, which puts the upper edge at -10. The other axis is
  // untouched.
  Comp(anchoredPosition_, a) = end ? -inset - size * (1 - Comp(pivot_, a)) : inset + size * Comp(pivot_, a);
  Refresh();
}

// ------------------------------------------------------------------ queries

UiRect RectTransform::rect() const { return ResolveFrame(gameObject()).rect; }

UiRect RectTransform::parentRect() const {
  const GameObject& go = gameObject();
  if (RootCanvasOn(go)) return ScreenFrame(go.world()).rect;
  const Transform* parent = go.transform().parent();
  return parent ? ResolveFrame(parent->gameObject()).rect : ScreenFrame(go.world()).rect;
}

Affine2D RectTransform::LocalToScreen() const { return ResolveFrame(gameObject()).toScreen; }

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  UiFrame f = ResolveFrame(gameObject());
  const UiRect& r = f.rect;
  return {f.toScreen.Apply({r.xMin(), r.yMin()}), f.toScreen.Apply({r.xMin(), r.yMax()}),
          f.toScreen.Apply({r.xMax(), r.yMax()}), f.toScreen.Apply({r.xMax(), r.yMin()})};
}

UiRect RectTransform::ScreenRect() const {
  auto c = GetWorldCorners();
  // Starting from a real corner rather than zero keeps the origin out of the box. For a turned
  // element the box is larger than the element itself.
  Vec2 lo = c[0], hi = c[0];
  for (auto& p : c) {
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
  }
  return UiRect::MinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  UiFrame f = ResolveFrame(gameObject());
  // The point is brought into the element's space, so a turned rect is tested by its true edges
  // and not by its screen box.
  return f.rect.Contains(Inverse(f.toScreen).Apply(screen));
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  return Inverse(ResolveFrame(gameObject()).toScreen).Apply(screen);
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(true); }

}  // namespace engine
