#pragma once
// A scrolling view: dragging inside it moves its content; released, the content coasts
// and slows down (inertia) and, when pulled past an end, springs back (elastic) or never
// goes past it (clamped).
//
// Positions: normalizedPosition runs 0..1 over the content's scrollable range on each
// axis: vertical 0 is the bottom of the content in view, 1 the top; horizontal 0 left,
// 1 right. "Scrolled to its bottom" is verticalNormalizedPosition() == 0.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiTypes.hpp"

namespace engine {

class RectTransform;

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class MovementType : std::uint8_t { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: its own RectTransform
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes to pull back (roughly)
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of speed kept after one second
  Vec2 velocity{0, 0};              // content movement in viewport units per second
  Event<Vec2> onValueChanged;       // the normalized position after a move

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  void StopMovement() { velocity = {0, 0}; }
  bool dragging() const { return dragging_; }

  // The content's box and the view's box in the viewport's own space.
  UiRect contentBounds() const;
  UiRect viewBounds() const;

  void LateUpdate() override;
  void OnDisable() override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 private:
  RectTransform* view() const;
  // How far the content must move (viewport units) to be back inside the view bounds after
  // moving by `delta`.
  Vec2 CalculateOffset(Vec2 delta) const;
  // Moves the content so its pivot is at `position` in viewport units relative to where it is.
  void MoveContentBy(Vec2 viewDelta);
  Vec2 ContentPositionInView() const;

  bool dragging_ = false;
  Vec2 pointerStartLocal_{};
  Vec2 contentStartPosition_{};  // in view units
  Vec2 prevPosition_{};
  bool hasPrev_ = false;
};

}  // namespace engine
