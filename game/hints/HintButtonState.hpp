#pragma once
// The three looks of the hint button.
namespace game {

enum class HintButtonState : int {
  BASIC = 0,     // the hint is offered for a rewarded advert
  DISABLED = 1,  // no rewarded advert is ready
  AQUIRED = 2,   // the hint is unlocked: showing it costs nothing
};

}  // namespace game
