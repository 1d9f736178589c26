#pragma once
// What the start platform needs of a jelly block: how many robbers are inside it now. The
// jelly prop component implements it, so the start platform can find every jelly of a level
// (FindObjectsOfType<IJellyProp>) without depending on the hazards.
namespace game {

class IJellyProp {
 public:
  virtual ~IJellyProp() = default;
  // Robbers inside the jelly (its numberOfRobbersInside).
  virtual int NumberOfRobbersInside() const = 0;
};

}  // namespace game
