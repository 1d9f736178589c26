/*
 * Sizes and places UI elements by walking down the object tree twice, first for widths and then
 * for heights, since a height such as that of wrapped text can depend on the width. At each object
 * a content size fitter sets the object's own size, then its layout groups place the children,
 * then the walk goes on into those children. Size questions run the other way: Hint asks a nested
 * group for its Sizes, which asks Hint about that group's children. Sizes are worked out again at
 * each call, so they reflect the rects as they stand at that moment.
 */
#include "engine/ui/Layout.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

template <class T>
const T* Enabled(const GameObject& go) {
  // Looks past disabled components, so a disabled one does not hide an enabled one of the same
  // type further on.
  for (auto& c : go.Components())
    if (auto* t = c->As<const T>(); t && t->enabled()) return t;
  return nullptr;
}

enum class Which { Min, Preferred, Flexible };

// The size hint of an element: its LayoutElement when set there, else the largest of what
// its layout group and graphics say.
float Hint(const RectTransform& rt, int axis, Which which) {
  const GameObject& go = rt.gameObject();
  if (const LayoutElement* le = Enabled<LayoutElement>(go)) {
    float v = which == Which::Min         ? (axis == 0 ? le->minWidth : le->minHeight)
              : which == Which::Preferred ? (axis == 0 ? le->preferredWidth : le->preferredHeight)
                                          : (axis == 0 ? le->flexibleWidth : le->flexibleHeight);
    // A negative value means "not set" and falls through to the group and graphics. Zero counts as
    // set and overrides them.
    if (v >= 0) return v;
  }
  float best = 0;
  if (const LayoutGroup* g = Enabled<LayoutGroup>(go)) {
    LayoutSizes s = g->Sizes(axis);
    best = which == Which::Min ? s.min : which == Which::Preferred ? s.preferred : s.flexible;
  }
  // Graphics offer only minimum and preferred sizes, so flexibility comes from a LayoutElement or
  // a group.
  if (which != Which::Flexible) {
    for (auto& c : go.Components()) {
      auto* gr = c->As<const Graphic>();
      if (!gr || !gr->enabled()) continue;
      // The largest wish wins: a group preferring 120 beside a text preferring 80 gives 120.
      best = std::max(best, Comp(which == Which::Min ? gr->minSize() : gr->preferredSize(), axis));
    }
  }
  return best;
}

// The size a parent sees for a child it does not size: what the child's fitter will give
// it, else its current size.
float OwnSize(const RectTransform& child, int axis) {
  // The parent places its children before their own fitters run in this pass, so the coming size
  // is forecast here rather than read from the old rect.
  if (const ContentSizeFitter* f = Enabled<ContentSizeFitter>(child.gameObject())) {
    if (f->fit(axis) == ContentSizeFitter::FitMode::PreferredSize) return LayoutUtility::GetPreferredSize(child, axis);
    if (f->fit(axis) == ContentSizeFitter::FitMode::MinSize) return LayoutUtility::GetMinSize(child, axis);
  }
  return Comp(child.rect().size(), axis);
}

// Places a child from the parent's left (axis 0) or top (axis 1) edge.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}
void SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, OwnSize(child, axis));
}

}  // namespace

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis) { return Hint(rect, axis, Which::Min); }
float GetPreferredSize(const RectTransform& rect, int axis) {
  // Keeps the preferred size from falling below the minimum, which the interpolation and clamping
  // in SetLayout build on.
  return std::max(Hint(rect, axis, Which::Min), Hint(rect, axis, Which::Preferred));
}
float GetFlexibleSize(const RectTransform& rect, int axis) { return Hint(rect, axis, Which::Flexible); }
}  // namespace LayoutUtility

// ------------------------------------------------------------------ LayoutGroup

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  // Keeps the order of the transform's children, which is the order of placement. An enabled
  // LayoutElement with ignoreLayout takes its object out of both measuring and placing.
  std::vector<RectTransform*> out;
  for (Transform* t : transform().children()) {
    GameObject& go = t->gameObject();
    if (!go.activeInHierarchy()) continue;
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) continue;
    if (const LayoutElement* le = Enabled<LayoutElement>(go); le && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

Vec2 LayoutGroup::Size() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  return rt ? rt->rect().size() : Vec2{};
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  // The alignment value counts row by row through a 3x3 table: 5 gives column 2 and row 1, so 1.0
  // across and 0.5 down. 0 stands for left or top, the edges that positions are measured from.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float required = requiredSpaceWithoutPadding + pad;
  // With width 200, padding 10 on each side and content 100, the surplus is 80, so centring starts
  // at 10 + 40 = 50. Content that is too large makes the surplus negative, and centring then lets
  // it stick out on both sides.
  float surplus = Comp(Size(), axis) - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// ------------------------------------------------------------------ rows and columns

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool control, bool expand,
                                                 LayoutSizes& out) const {
  if (!control) {
    // A child the group does not size has a fixed extent, so its minimum and preferred sizes are
    // the same.
    out.min = OwnSize(child, axis);
    out.preferred = out.min;
    out.flexible = 0;
  } else {
    out.min = LayoutUtility::GetMinSize(child, axis);
    out.preferred = LayoutUtility::GetPreferredSize(child, axis);
    out.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Expansion gives even an uncontrolled child a share of the spare room: its cell grows, while
  // the child keeps its size and is aligned inside.
  if (expand) out.flexible = std::max(out.flexible, 1.0f);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(int axis) const {
  float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  bool across = vertical() != (axis == 1);  // the children stand side by side on the other axis
  LayoutSizes total{pad, pad, 0};
  auto children = LayoutChildren();
  for (RectTransform* c : children) {
    LayoutSizes s;
    ChildSizes(*c, axis, control, expand, s);
    // Across the line the group needs room for its largest child; along the line the children add
    // up.
    if (across) {
      total.min = std::max(s.min + pad, total.min);
      total.preferred = std::max(s.preferred + pad, total.preferred);
      total.flexible = std::max(s.flexible, total.flexible);
    } else {
      total.min += s.min + spacing;
      total.preferred += s.preferred + spacing;
      total.flexible += s.flexible;
    }
  }
  // The loop added a spacing after the last child too. Children of 30 and 50 with spacing 5 and
  // total padding 10 come to 10 + 35 + 55 - 5 = 95. An empty group keeps its bare padding.
  if (!across && !children.empty()) {
    total.min -= spacing;
    total.preferred -= spacing;
  }
  total.preferred = std::max(total.min, total.preferred);
  return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  float size = Comp(Size(), axis);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = AlignmentOnAxis(axis);
  bool across = vertical() != (axis == 1);
  float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  auto children = LayoutChildren();
  if (across) {
    float inner = size - pad;
    for (RectTransform* c : children) {
      LayoutSizes s;
      ChildSizes(*c, axis, control, expand, s);
      // A flexible child may take the whole inner space, others stop at their preferred size. With
      // inner space 80, minimum 20 and preferred 50 the result is 50, or 80 when flexible. The
      // outer max keeps the upper bound from dropping below the minimum, as std::clamp requires.
      float upper = std::max(s.min, s.flexible > 0 ? size : s.preferred);
      float required = std::clamp(inner, s.min, upper);
      float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*c, axis, start, required);
      } else {
        // An uncontrolled child keeps its size, so the alignment is applied to the room left in
        // its cell.
        float offsetInCell = (required - OwnSize(*c, axis)) * alignment;
        SetChildAlongAxis(*c, axis, start + offsetInCell);
      }
    }
    return;
  }
  LayoutSizes total = Sizes(axis);
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float flexMultiplier = 0;
  float surplus = size - total.preferred;
  // Spare room goes to flexible children by weight: 300 available, 200 preferred and a total
  // weight of 2 give 50 per unit. With no weights, the whole block is shifted by the alignment
  // instead; the padding is taken off there because StartOffset adds it again.
  if (surplus > 0) {
    if (total.flexible == 0)
      pos = StartOffset(axis, total.preferred - pad);
    else
      flexMultiplier = surplus / total.flexible;
  }
  float lerp = 0;
  // When space is short, children shrink evenly between preferred and minimum: totals of 100 and
  // 200 in a size of 150 put each one halfway. Below the minimum the factor stays 0 and the line
  // overflows. Equal totals are skipped, as they would divide by zero.
  if (total.min != total.preferred) lerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
  for (RectTransform* c : children) {
    LayoutSizes s;
    ChildSizes(*c, axis, control, expand, s);
    float childSize = Mathf::LerpUnclamped(s.min, s.preferred, lerp) + s.flexible * flexMultiplier;
    if (control) {
      SetChildAlongAxis(*c, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - OwnSize(*c, axis)) * alignment;
      SetChildAlongAxis(*c, axis, pos + offsetInCell);
    }
    // Moves on by the cell's size, not the child's own, so the cells stay in step with the totals.
    pos += childSize + spacing;
  }
}

// ------------------------------------------------------------------ grid

LayoutSizes GridLayoutGroup::Sizes(int axis) const {
  int n = static_cast<int>(LayoutChildren().size());
  // At least 1, because the count is used as a divisor.
  int count = std::max(1, constraintCount);
  if (axis == 0) {
    int minCols, prefCols;
    if (constraint == Constraint::FixedColumnCount) {
      minCols = prefCols = count;
    } else if (constraint == Constraint::FixedRowCount) {
      // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction stops
      // rounding noise on an exact division from adding a column.
      minCols = prefCols = static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
    } else {
      minCols = 1;
      // Without a fixed count the grid prefers a nearly square shape: 10 children ask for 4
      // columns.
      prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(padding.horizontal());
    // Each cell brings one spacing and the surplus one is taken off: 3 cells of 100 with spacing
    // 10 need 320, plus padding.
    return {pad + (cellSize.x + spacing.x) * minCols - spacing.x, pad + (cellSize.x + spacing.x) * prefCols - spacing.x,
            0};
  }
  int minRows;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = count;
  } else {
    // Uses the group's present width, so the horizontal pass has to come first for the row count
    // to be right.
    float width = Size().x;
    int cols = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                       (cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(n / static_cast<float>(cols)));
  }
  float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  return {space, space, 0};
}

void GridLayoutGroup::CellCounts(int& columns, int& rows) const {
  int n = static_cast<int>(LayoutChildren().size());
  int count = std::max(1, constraintCount);
  Vec2 size = Size();
  columns = rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
    // Integer division rounded up: 7 children in 3 columns make 3 rows.
    if (n > columns) rows = n / columns + (n % columns > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    if (n > rows) columns = n / rows + (n % rows > 0 ? 1 : 0);
  } else {
    auto fit = [](float space, float cell, float gap) {
      // Cells that take up no room would divide by zero, so the count is unlimited here and
      // SetLayout clamps it to the number of children.
      if (cell + gap <= 0) return INT_MAX;
      // The gap is added to the space because the last cell needs none after it: 320 with cells of
      // 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 protects an exact fit from rounding
      // down.
      return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    columns = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
    rows = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
  }
}

void GridLayoutGroup::SetLayout(int axis) {
  auto children = LayoutChildren();
  if (axis == 0) {
    // Sizes first; positions wait for the vertical pass, when the grid's own height is known.
    for (RectTransform* c : children) {
      SetChildAlongAxis(*c, 0, 0, cellSize.x);
      SetChildAlongAxis(*c, 1, 0, cellSize.y);
    }
    return;
  }
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  int cellCountX, cellCountY;
  CellCounts(cellCountX, cellCountY);
  // Odd corner values start at the right, and values from 2 up start at the bottom.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis == StartAxis::Horizontal) {
    perMainAxis = cellCountX;
    // Counts only the columns and rows in use, so that two children in a grid five columns wide
    // are aligned as a block of two.
    actualX = std::clamp(cellCountX, 1, n);
    actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMainAxis))));
  } else {
    perMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, n);
    actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMainAxis))));
  }
  Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis == StartAxis::Horizontal) {
      // Fills a line along the start axis before opening the next: with 3 per line, child 4 lands
      // at x 1, y 1.
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Starting from the far side mirrors the index within the used cells: of 3 columns, 0 becomes
    // 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

// ------------------------------------------------------------------ rebuilding

namespace {

void ApplyAxis(GameObject& go, int axis) {
  // Skips the whole subtree, children included.
  if (!go.activeInHierarchy()) return;
  if (auto* rt = go.GetComponent<RectTransform>()) {
    // The fitter runs before the groups, so they share out the new size and not the old one.
    if (const ContentSizeFitter* f = Enabled<ContentSizeFitter>(go)) {
      auto mode = f->fit(axis);
      if (mode != ContentSizeFitter::FitMode::Unconstrained) {
        float want = mode == ContentSizeFitter::FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                                 : LayoutUtility::GetPreferredSize(*rt, axis);
        // A size that is already right, within a small tolerance, is not written again.
        if (std::fabs(Comp(rt->rect().size(), axis) - want) > 1e-4f)
          rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), want);
      }
    }
    // Children are placed before the walk enters them, so each nested group finds its own rect
    // already set for this axis.
    for (auto& c : go.Components())
      if (auto* g = c->As<LayoutGroup>(); g && g->enabled()) g->SetLayout(axis);
  }
  // Walks over a copy of the list, so a change to the children during the recursion cannot upset
  // the loop.
  std::vector<Transform*> children = go.transform().children();
  for (Transform* t : children) ApplyAxis(t->gameObject(), axis);
}

}  // namespace

namespace LayoutRebuilder {
// Each pass covers the whole subtree before the next begins, so all widths are in place when the
// first height is worked out.
void RebuildSubtree(GameObject& root) {
  ApplyAxis(root, 0);
  ApplyAxis(root, 1);
}
// Works from this rect downwards only; a parent whose size depends on it is not laid out again.
void ForceRebuildLayoutImmediate(RectTransform& rect) { RebuildSubtree(rect.gameObject()); }
}  // namespace LayoutRebuilder

}  // namespace engine
