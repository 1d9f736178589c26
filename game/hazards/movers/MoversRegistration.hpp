#pragma once

namespace game {

// Makes the moving level pieces known to templates: VertexPath, CirclePathCreator,
// LinearPathCreator, PathWalker (with the methods its event calls may name), Pendulum,
// Rotator, RotateConstant, StickToBall and JellyProp. Safe to call more than once.
void RegisterMoverComponents();

}  // namespace game
