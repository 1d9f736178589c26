#pragma once

namespace game {

// The hint button, its controller and the hint's hand; the tutorial's hands and its rope. The
// rope's components are registered first (the tutorial's rope takes over their settings).
void RegisterHintComponents();

}  // namespace game
