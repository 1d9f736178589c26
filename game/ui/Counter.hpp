#pragma once
// A count-down text: shows startValue, then each lower number down to 1 (where it stays),
// spreading countTime seconds of real time (the game's time scale does not slow it) evenly
// over the steps: 3 over 3 s shows 3, 2 and 1 a second apart.
//
// Template settings: "startValue", "countTime", "targetText" (path; null: the text on the
// same object).
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Text;
}

namespace game {

class Counter final : public engine::Component {
 public:
  // --- settings ---
  int startValue = 3;
  float countTime = 3;
  engine::Ref<engine::Text> targetText;

  int value = 0;   // shown now
  float time = 0;  // seconds per step

  void Start() override;
  // Waits `seconds` of real time, then counts one down.
  void CountDown(float seconds);
  // One step down (shown); the next step follows while the value is above 1.
  void OnCountDown();
  // Shows the value.
  void SetText();
};

}  // namespace game
