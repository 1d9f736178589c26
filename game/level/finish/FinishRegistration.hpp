#pragma once

namespace game {

// Makes the finish platform known to level templates: FinishingPointBehaviour, its star bar
// (FinishPlatformStarsManager, FinishPlatformStar) and the crown (CollectableElement,
// CollectableManager, CrownController), and the star's template call. Safe to call more than once.
void RegisterFinishComponents();

}  // namespace game
