#include "game/ui/Counter.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

void Counter::Start() {
  if (!targetText) targetText = GetComponent<engine::Text>();
  value = startValue;
  // A count that starts at 1 or below has no steps (it would otherwise pass 1).
  time = startValue > 0 ? countTime / static_cast<float>(startValue) : 0;
  SetText();
  if (value > 1) CountDown(time);
}

void Counter::CountDown(float seconds) {
  InvokeRealtime([this] { OnCountDown(); }, seconds, "CountDown");
}

void Counter::OnCountDown() {
  --value;
  SetText();
  if (value > 1) CountDown(time);
}

void Counter::SetText() {
  if (engine::Text* text = targetText.get()) text->text = std::to_string(value);
}

}  // namespace game
