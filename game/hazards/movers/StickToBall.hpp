#pragma once
// A wrecking ball that robbers stick to: each of its four sides (top, bottom, right, left, as
// seen from the ball's centre) takes the first robber it hits for the rest of the run, showing
// that side's picture and a splatter; a robber hitting a side already taken, or the ball
// between two sides, dies the usual way.
//
// Template settings: "stickSRs" (four sprite renderers: top, bottom, right, left; hidden
// until used), "BloodSplatter" (template of the splatter, made at the hit point).
#include <array>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "game/hazards/IStickToBall.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class StickToBall : public engine::Component, public IStickToBall {
 public:
  enum Side { Top = 0, Bottom = 1, Right = 2, Left = 3 };

  std::vector<engine::Ref<engine::SpriteRenderer>> stickSRs;
  engine::TemplateRef BloodSplatter;

  void Awake() override;
  // False when the robber now sticks to the ball (its remains stay glued, not pushed).
  bool StickRobberToBall(engine::Vec2 hit) override;

  bool Taken(Side side) const { return taken[side]; }

 private:
  // topHit, botHit, rightHit, leftHit
  std::array<bool, 4> taken{};
};

}  // namespace game
