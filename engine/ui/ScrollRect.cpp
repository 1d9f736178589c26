/*
 * Scrolls content by working out shifts in the viewport's space and passing them to MoveContentBy,
 * which turns them into a change of anchoredPosition. While a drag lasts, OnDrag places the
 * content and LateUpdate measures its velocity; after release, LateUpdate uses that velocity to
 * coast or spring back. CalculateOffset decides for both how far the content is past an end.
 * LateUpdate compares prevPosition_ with the current place to raise onValueChanged, and the
 * normalized setters update it too.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// Follows a spring toward `target` without overshooting (the usual critically damped step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below from hitting zero when elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // True when the step reached or crossed the target from either side; it then stops exactly
  // there.
  if ((originalTo - current > 0) == (output > originalTo)) {
    output = originalTo;
    velocity = 0;
  }
  return output;
}

// How far a pulled-past-the-end content actually moves: less and less the farther it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // A pull of 100 in a view of 100 gives 1 - 1/1.55, so about 35.5 units. The result nears
  // viewSize but does not reach it, and keeps the sign of the pull.
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

UiRect BoundsIn(const RectTransform& element, const Affine2D& screenToView) {
  auto c = element.GetWorldCorners();
  Vec2 lo = screenToView.Apply(c[0]), hi = lo;
  for (auto& p : c) {
    Vec2 q = screenToView.Apply(p);
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  return UiRect::MinMax(lo, hi);
}

}  // namespace

RectTransform* ScrollRect::view() const {
  if (viewport) return viewport.get();
  return GetComponent<RectTransform>();
}

UiRect ScrollRect::viewBounds() const {
  RectTransform* v = view();
  return v ? v->rect() : UiRect{};
}

UiRect ScrollRect::contentBounds() const {
  RectTransform* v = view();
  RectTransform* c = content.get();
  if (!v || !c) return {};
  // Going through screen pixels lets the content sit at any depth below the viewport, with its own
  // scale or turn.
  UiRect b = BoundsIn(*c, Inverse(v->LocalToScreen()));
  // Content smaller than the view is treated as filling it, placed by its pivot.
  UiRect view = v->rect();
  Vec2 excess = view.size() - b.size();
  Vec2 pivot = c->pivot();
  // With a view of 100, content of 60 and pivot 1, the box grows by 40 downward and its upper edge
  // stays put. The box is thus at least as large as the view on both axes.
  if (excess.x > 0) {
    b.x -= excess.x * pivot.x;
    b.width += excess.x;
  }
  if (excess.y > 0) {
    b.y -= excess.y * pivot.y;
    b.height += excess.y;
  }
  return b;
}

Vec2 ScrollRect::ContentPositionInView() const {
  RectTransform* v = view();
  RectTransform* c = content.get();
  if (!v || !c) return {};
  // The content's own (0, 0) is its pivot, so this follows the pivot and not a corner.
  return Inverse(v->LocalToScreen()).Apply(c->LocalToScreen().Apply({0, 0}));
}

void ScrollRect::MoveContentBy(Vec2 viewDelta) {
  RectTransform* v = view();
  RectTransform* c = content.get();
  if (!v || !c || viewDelta.SqrMagnitude() == 0) return;
  // Only directions are mapped, without translation: from the viewport to the screen, then into
  // the content's parent space, where anchoredPosition is measured. With both at scale 2, a shift
  // of 10 becomes 20 pixels and then 10 again.
  Vec2 screen = v->LocalToScreen().ApplyVector(viewDelta);
  const Transform* parent = c->transform().parent();
  Affine2D parentToScreen = parent ? ResolveFrame(parent->gameObject()).toScreen : Affine2D{};
  Vec2 local = Inverse(parentToScreen).ApplyVector(screen);
  c->SetAnchoredPosition(c->anchoredPosition() + local);
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{0, 0};
  if (movementType == MovementType::Unrestricted) return offset;
  UiRect view = viewBounds();
  UiRect cb = contentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    float min = Comp(cb.min(), axis) + Comp(delta, axis);
    float max = Comp(cb.max(), axis) + Comp(delta, axis);
    float minOffset = Comp(view.min(), axis) - min;
    float maxOffset = Comp(view.max(), axis) - max;
    // A gap at the lower or left end gives a negative offset, one at the other end a positive
    // offset. With a view of 0..100 and content of -50..150, a delta of 60 leads to 10..210 and an
    // offset of -10.
    if (minOffset < -0.001f)
      Comp(offset, axis) = minOffset;
    else if (maxOffset > 0.001f)
      Comp(offset, axis) = maxOffset;
  }
  return offset;
}

Vec2 ScrollRect::normalizedPosition() const {
  UiRect view = viewBounds();
  UiRect cb = contentBounds();
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = Comp(cb.size(), axis) - Comp(view.size(), axis);
    // Nothing is hidden, so dividing would be meaningless; the answer is 1 when the content
    // reaches below or left of the view, else 0.
    if (hidden <= 0.001f)
      Comp(out, axis) = Comp(view.min(), axis) > Comp(cb.min(), axis) + 0.001f ? 1.0f : 0.0f;
    else
      Comp(out, axis) = (Comp(view.min(), axis) - Comp(cb.min(), axis)) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetHorizontalNormalizedPosition(p.x);
  SetVerticalNormalizedPosition(p.y);
}

// The reverse of normalizedPosition: value 1 with 100 units hidden puts the content's lower or
// left edge 100 before the view's. The value is not clamped. The caller passes `move` because
// MoveContentBy is private.
static void SetNormalizedOnAxis(ScrollRect& s, int axis, float value, const std::function<void(Vec2)>& move) {
  UiRect view = s.viewBounds();
  UiRect cb = s.contentBounds();
  float hidden = Comp(cb.size(), axis) - Comp(view.size(), axis);
  float wantMin = Comp(view.min(), axis) - value * hidden;
  Vec2 d{0, 0};
  Comp(d, axis) = wantMin - Comp(cb.min(), axis);
  if (std::fabs(Comp(d, axis)) > 1e-4f) move(d);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  SetNormalizedOnAxis(*this, 0, v, [this](Vec2 d) { MoveContentBy(d); });
  // Recording the new place keeps LateUpdate from seeing the jump as a move, so it raises no
  // onValueChanged and adds no drag speed.
  prevPosition_ = ContentPositionInView();
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
  SetNormalizedOnAxis(*this, 1, v, [this](Vec2 d) { MoveContentBy(d); });
  prevPosition_ = ContentPositionInView();
}

// A press halts content that is still coasting, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* v = view();
  if (!v || !content || !isActiveAndEnabled()) return;
  // From where the finger went down, so the content stays under it through the drag threshold.
  pointerStartLocal_ = v->ScreenToLocal(data.pressPosition);
  contentStartPosition_ = ContentPositionInView();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* v = view();
  if (!dragging_ || !v || !content) return;
  Vec2 local = v->ScreenToLocal(data.position);
  Vec2 current = ContentPositionInView();
  // Measured from the start of the drag rather than from the last event, so rounding and rubber
  // resistance do not build up.
  Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vec2 offset = CalculateOffset(position - current);
  position += offset;
  if (movementType == MovementType::Elastic) {
    UiRect viewRect = viewBounds();
    // The offset has already put the content at its end; this lets it out again by the damped
    // amount. Pulled 100 past the end of a 100 view, it rests about 35.5 past it.
    for (int axis = 0; axis < 2; ++axis)
      if (Comp(offset, axis) != 0) Comp(position, axis) -= RubberDelta(Comp(offset, axis), Comp(viewRect.size(), axis));
  }
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  MoveContentBy(position - current);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {0, 0};
}

void ScrollRect::LateUpdate() {
  if (!content || !view()) return;
  float dt = world().time().unscaledDeltaTime;
  // The drag speed below is divided by dt, so a frame without elapsed time is skipped.
  if (dt <= 0) return;
  Vec2 offset = CalculateOffset({0, 0});
  Vec2 before = ContentPositionInView();
  if (!dragging_ && (!(offset == Vec2{}) || !(velocity == Vec2{}))) {
    Vec2 position = before;
    for (int axis = 0; axis < 2; ++axis) {
      if (axis == 0 ? !horizontal : !vertical) {
        Comp(velocity, axis) = 0;
        continue;
      }
      float& v = Comp(velocity, axis);
      if (movementType == MovementType::Elastic && Comp(offset, axis) != 0) {
        float p = Comp(position, axis);
        // The target is the nearest valid end, and v is updated in place so the spring carries on
        // from the release speed.
        Comp(position, axis) = SmoothDamp(p, p + Comp(offset, axis), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is
        // 135 after one second, however many frames that took.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        Comp(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Tests the planned move before it is made, so clamped content stops at its end and loses
      // its speed on that axis.
      Vec2 back = CalculateOffset(position - before);
      position += back;
      for (int axis = 0; axis < 2; ++axis)
        if (Comp(back, axis) != 0) Comp(velocity, axis) = 0;
    }
    MoveContentBy(position - before);
  }
  Vec2 now = ContentPositionInView();
  if (dragging_ && inertia && hasPrev_) {
    Vec2 fresh = (now - prevPosition_) / dt;
    // Blends over several frames so one jerky pointer step does not set the release speed: a dt of
    // 0.02 takes 20% of the new value. The cap matters for frames longer than 0.1 seconds.
    velocity = Vec2::Lerp(velocity, fresh, std::min(1.0f, dt * 10));
  }
  // The first update only records a position, so no event comes from it.
  if (hasPrev_ && !(now == prevPosition_)) onValueChanged.Invoke(normalizedPosition());
  prevPosition_ = now;
  hasPrev_ = true;
}

}  // namespace engine
