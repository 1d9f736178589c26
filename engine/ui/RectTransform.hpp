#pragma once
// The layout box of a UI element. It sits on the same scene object as the engine Transform
// and works in the rectangle of its parent:
//   anchor box   = the parent's rect between anchorMin and anchorMax (fractions 0..1)
//   size         = anchor box size + sizeDelta
//   pivot point  = the point of the anchor box at `pivot`, moved by anchoredPosition
//   rect         = the box around the pivot point: x = -pivot.x * width, y = -pivot.y * height
// Units are canvas units (reference pixels: screen pixels divided by the canvas scale).
//
// The parent's rect is the parent's RectTransform, or the whole canvas for the children of
// a root Canvas. A parent without a RectTransform passes its own parent's rect on, moved by
// its transform.
//
// The Transform's local position is kept at the pivot point (relative to the parent's pivot),
// so code that reads or moves UI by transform sees the same place: moving the Transform moves
// anchoredPosition by the same amount. Local rotation and scale of the Transform turn and
// scale the element about its pivot (panel pop-in animations). A template's "position" on a
// UI object is replaced by its RectTransform settings.
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/UiTypes.hpp"

namespace engine {

class Canvas;
class GameObject;
struct UiFrame;
void RegisterUiComponents();
UiFrame ResolveFrame(const GameObject& object);

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  // Moves the pivot without moving the anchors; the rect moves with it (as in a layout editor
  // that keeps anchoredPosition).
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);

  // The lower-left corner of the rect relative to the lower-left anchor, and the upper-right
  // corner relative to the upper-right anchor.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);  // keeps offsetMax
  void SetOffsetMax(Vec2 v);  // keeps offsetMin

  // Makes the size along an axis `size` with the current anchors (changes sizeDelta only).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge (both anchors on it), `inset` from it, `size` long on that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rect in this element's own space (around the pivot), in canvas units.
  UiRect rect() const;
  // The parent's rect this element is laid out in, in the parent's own space.
  UiRect parentRect() const;
  // The map from this element's own space to screen pixels (origin bottom-left).
  Affine2D LocalToScreen() const;
  // The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> GetWorldCorners() const;
  // The screen-pixel box around the corners.
  UiRect ScreenRect() const;
  // Whether a screen point lies inside the (possibly turned) rect.
  bool ContainsScreenPoint(Vec2 screen) const;
  // A screen point in this element's own space.
  Vec2 ScreenToLocal(Vec2 screen) const;

  // The canvas this element belongs to (the nearest Canvas at or above it), or null.
  Canvas* canvas() const;

  // Re-reads the Transform (a move by transform) and writes the pivot point back to it.
  void Refresh() const;

 private:
  friend void RegisterUiComponents();
  struct Placement {
    UiRect parentRect;  // in the parent's own space
    Vec2 pivotPoint;    // in the parent's own space
    Vec2 size;
  };
  Placement Place(const UiRect& parentRect) const;
  // Places it in the parent's rect, writes the pivot point to the Transform; returns the size.
  Vec2 PlaceAndWrite(const UiRect& parentRect) const;
  // A root canvas drives its own RectTransform to cover the screen.
  void DriveByCanvas(Vec2 size) const;
  friend UiFrame ResolveFrame(const GameObject& object);
  friend UiFrame ChildFrame(const GameObject& child, const UiFrame& parent);
  void AbsorbTransformMove() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  mutable Vec2 anchoredPosition_{0, 0};
  Vec2 sizeDelta_{100, 100};
  mutable Vec2 lastWritten_{0, 0};  // the pivot point last written to the Transform
  mutable bool written_ = false;
};

// The frame of a UI node: its rect in its own space and the map from that space to screen
// pixels. Works for every object under a canvas, with or without a RectTransform.
struct UiFrame {
  UiRect rect;
  Affine2D toScreen;
};
UiFrame ResolveFrame(const GameObject& object);
// The frame of an object given its parent's frame (a walk down the hierarchy uses it).
UiFrame ChildFrame(const GameObject& child, const UiFrame& parent);

// The RectTransform of an object, added when it has none.
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace engine
