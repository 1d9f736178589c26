#pragma once
// Automatic layout: groups that place their children in a column, a row or a grid, size
// fitters that size an element to its content, and per-element size hints.
//
// Sizes: every element has a minimum, a preferred and a flexible size per axis. They come
// from a LayoutElement when it sets them (>= 0), else from the element's layout group, or
// its Image (the sprite's size) or Text (the text's size), else 0.
//
// Layouts are rebuilt on every canvas at the start of each frame and before drawing; call
// LayoutRebuilder::ForceRebuildLayoutImmediate after changing children to read positions
// at once. A rebuild runs horizontally, then vertically; on each axis parents first, and on
// an element its ContentSizeFitter before its layout group. Children placed by a group get
// their anchors and pivot-relative position set from the parent's top-left corner.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/UiTypes.hpp"

namespace engine {

class RectTransform;

class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // This group's own sizes on an axis (0 horizontal, 1 vertical), from its children.
  virtual LayoutSizes Sizes(int axis) const = 0;
  // Places (and sizes, when it controls them) the children along an axis.
  virtual void SetLayout(int axis) = 0;

  // The children it lays out: active, with a RectTransform, not ignoring layout.
  std::vector<RectTransform*> LayoutChildren() const;

 protected:
  // Where content `requiredSpace` long (without padding) starts from the left / top edge.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;  // 0 left / top .. 1 right / bottom
  Vec2 Size() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

  LayoutSizes Sizes(int axis) const override;
  void SetLayout(int axis) override;

 protected:
  virtual bool vertical() const = 0;
  void ChildSizes(const RectTransform& child, int axis, bool control, bool expand, LayoutSizes& out) const;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 protected:
  bool vertical() const override { return true; }
};
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 protected:
  bool vertical() const override { return false; }
};

// Children in cells of cellSize, filled row by row (or column by column) from a corner.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis : std::uint8_t { Horizontal, Vertical };
  enum class Constraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  LayoutSizes Sizes(int axis) const override;
  void SetLayout(int axis) override;
  // The columns and rows it uses now (for its current width and child count).
  void CellCounts(int& columns, int& rows) const;
};

// Sizes its own RectTransform to its content's minimum or preferred size.
class ContentSizeFitter final : public Component {
 public:
  enum class FitMode : std::uint8_t { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  FitMode fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
};

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);  // at least the minimum
float GetFlexibleSize(const RectTransform& rect, int axis);
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Lays out the element and everything below it now.
void ForceRebuildLayoutImmediate(RectTransform& rect);
// Layouts are rebuilt every frame anyway; kept for code that asks for one.
inline void MarkLayoutForRebuild(RectTransform&) {}
// Lays out a subtree from `root` (an object with or without a RectTransform).
void RebuildSubtree(GameObject& root);
}  // namespace LayoutRebuilder

}  // namespace engine
