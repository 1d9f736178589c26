#pragma once
// One stretch of an electric wall: an arc between two posts, live or switched off, blinking on
// a timer when asked. The arc is drawn with the "ElectricArc" material, whose "_scale" follows
// the arc's width and whose "_timeOffset" keeps neighbouring arcs flickering apart.
//
// Template settings: "circleSize" (radius of the post picture: the arc stops that far short of
// each post), "startDisabled", "changeActiveState", "startWait", "activeTime", "inactiveTime",
// "startTransform", "endTransform" (the posts), "nextSegmentStartTransform" (the next
// segment's start post, which the end post follows), "startLeftSprite" (the post picture of a
// free end), "startMiddleSprite" (the post picture of a joint), "electricity" (the arc,
// drawn Sliced or Tiled: its width is set). The sound of switching on is the first audio
// source on the segment's object or its parents.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

namespace engine {
class AudioSource;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

// Where a segment sits in its wall: the first of an open wall, one in between (or any of a
// closed wall), the last of an open wall, or the only one.
enum class SegmentType { Left = 0, Middle = 1, Right = 2, OneSegment = 3 };

class ElectricWallSegment : public engine::Component {
 public:
  float circleSize = 0.3f;
  bool startDisabled = false;
  bool changeActiveState = false;
  float startWait = 0;
  float activeTime = 2;
  float inactiveTime = 2;
  engine::Ref<engine::Transform> startTransform;
  engine::Ref<engine::Transform> endTransform;
  engine::Ref<engine::Transform> nextSegmentStartTransform;
  engine::Ref<engine::SpriteRenderer> startLeftSprite;
  engine::Ref<engine::SpriteRenderer> startMiddleSprite;
  engine::Ref<engine::SpriteRenderer> electricity;

  void Awake() override;
  void Update() override;

  // Puts the posts at `start` and `end` (in the wall's space) and shows the post pictures
  // its place in the wall calls for.
  void Initialize(engine::Vec2 start, engine::Vec2 end, SegmentType type);

  bool IsWallActive() const { return isWallActive; }
  float Timer() const { return timer; }
  // The posts in world space (the segment's own position when a post is missing).
  engine::Vec2 StartPoint() const;
  engine::Vec2 EndPoint() const;

 private:
  void PlaceArc();
  void SwitchArc(bool on);
  float ArcWidth() const;

  bool isWallActive = false;
  float timer = 0;
  engine::Ref<engine::AudioSource> activateSound;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::SegmentType, {{"Left", game::SegmentType::Left},
                                      {"Middle", game::SegmentType::Middle},
                                      {"Right", game::SegmentType::Right},
                                      {"OneSegment", game::SegmentType::OneSegment}});
