/*
 * Binds the finish platform's component classes to the names that level templates use for them.
 * Each Register call pairs a type name with a class, and each Field call pairs a setting name with
 * a member pointer, so template data can fill the members. The UiActions entry at the end differs:
 * it exposes a method to be called by name, not a member to be filled.
 */
#include "game/level/finish/FinishRegistration.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "game/level/finish/CollectableManager.hpp"
#include "game/level/finish/CrownController.hpp"
#include "game/level/finish/FinishPlatformStar.hpp"
#include "game/level/finish/FinishPlatformStarsManager.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/level/robbers/RobbersSpawner.hpp"
#include "game/ui/SpriteFill.hpp"

namespace game {

void RegisterFinishComponents() {
  using engine::Registry::Register;
  // The strings are what templates must spell, so "happyRobersSounds" has to stay as it is even if
  // the member is renamed. RobbersGathered, StarRequirements and levelData are not bound here;
  // Awake sets them up.
  Register<FinishingPointBehaviour>("FinishingPointBehaviour")
      .Field("robbersSpawner", &FinishingPointBehaviour::robbersSpawner)
      .Field("anchorPoint", &FinishingPointBehaviour::anchorPoint)
      .Field("robberFinishAudio", &FinishingPointBehaviour::robberFinishAudio)
      .Field("happyRobberAudio", &FinishingPointBehaviour::happyRobberAudio)
      .Field("happyRobersSounds", &FinishingPointBehaviour::happyRobersSounds);
  Register<FinishPlatformStarsManager>("FinishPlatformStarsManager")
      .Field("Fill", &FinishPlatformStarsManager::Fill)
      .Field("Stars", &FinishPlatformStarsManager::Stars)
      .Field("StarsFill", &FinishPlatformStarsManager::StarsFill)
      .Field("progressSound", &FinishPlatformStarsManager::progressSound)
      .Field("starSound", &FinishPlatformStarsManager::starSound)
      .Field("starSoundClips", &FinishPlatformStarsManager::starSoundClips);
  Register<FinishPlatformStar>("FinishPlatformStar")
      .Field("starSpriteRenderer", &FinishPlatformStar::starSpriteRenderer)
      .Field("starShineSpriteRenderer", &FinishPlatformStar::starShineSpriteRenderer)
      .Field("shineTime", &FinishPlatformStar::shineTime)
      .Field("shineScale", &FinishPlatformStar::shineScale);
  using Collectable::CollectableElement;
  using Collectable::CollectableManager;
  using Collectable::CrownController;
  // Without Field calls the type can be named in a template but takes no settings from it.
  Register<CollectableElement>("CollectableElement");
  // Templates write the bare class name, without the Collectable namespace.
  Register<CrownController>("CrownController")
      .Field("collectSound", &CrownController::collectSound)
      .Field("respawnParticles", &CrownController::respawnParticles)
      .Field("respawnSound", &CrownController::respawnSound)
      .Field("crownSpriteRenderer", &CrownController::crownSpriteRenderer)
      .Field("deathOffset", &CrownController::deathOffset)
      .Field("deathScale", &CrownController::deathScale);
  Register<CollectableManager>("CollectableManager").Field("slot", &CollectableManager::slot);
  // The method is found by component name plus method name, so renaming ShowStar in C++ must leave
  // both strings alone.
  engine::UiActions::Register("FinishPlatformStar", "ShowStar", &FinishPlatformStar::ShowStar);
}

}  // namespace game
