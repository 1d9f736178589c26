#pragma once
// The win panel's three star badges and its crown badge. Each badge has a back (shadow) face
// and a front (coloured) face; it pops in from scale 0, and its front face swings through the
// back face and settles on it. The colours follow the result: a three-star win paints every
// earned star white on orange, a lesser win yellow on dark blue with the rest locked.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

class WinPanelStarsElement : public engine::Component {
 public:
  static constexpr float kScaleTime = 0.15f;
  static constexpr float kSwingTime = 0.1f;

  engine::Vec2 initialFrontOffset{0, 0};
  engine::Ref<engine::RectTransform> backElement;
  engine::Ref<engine::RectTransform> frontElement;

  void Awake() override;
  void SetUpElement(engine::Color frontElementColor, engine::Color backElementColor);
  // Pops in; an earned badge also plays its own sound.
  void AppearElement(bool playSound);
  // Back to the hidden state at once.
  void DisappearElement();

  // For tests: the front face's colour and whether the pop made a sound.
  engine::Color frontColor() const;
  bool soundPlayed() const { return soundPlayed_; }

 private:
  void SetFrontFactor(float factor);
  void SetScale(float scale);
  bool soundPlayed_ = false;
};

class WinPanelStarsController : public engine::Component {
 public:
  static constexpr float kFirstDelay = 1.1f;
  static constexpr float kBetweenBadges = 0.15f;

  engine::Ref<WinPanelStarsElement> firstStar, secondStar, thirdStar, crown;

  static inline const engine::Color oneStarShadowColor = *engine::Color::Parse("#0B3156");
  static inline const engine::Color oneStarLockedColor = *engine::Color::Parse("#4D6A99");
  static inline const engine::Color oneStarColor = *engine::Color::Parse("#FFDC2E");
  static inline const engine::Color twoStarsShadowColor = *engine::Color::Parse("#1866D6");
  static inline const engine::Color twoStarsLockedShadowColor = *engine::Color::Parse("#0B3156");
  static inline const engine::Color twoStarsLockedColor = *engine::Color::Parse("#4D6A99");
  static inline const engine::Color twoStarsColor = *engine::Color::Parse("#FFDC2E");
  static inline const engine::Color threeStarsShadowColor = *engine::Color::Parse("#FF7517");
  static constexpr engine::Color threeStarsColor = engine::Color::White();

  int aquiredStars = 0;
  bool crownCollected = false;

  void SetUpStars(int stars, bool crownCollected);
  void AppearElements();

 private:
  engine::Routine AppearElementsSequence();
};

}  // namespace game
