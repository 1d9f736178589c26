/*
 * Ties the field names used in templates to the members they fill; panelsData is read through the
 * FieldTraits specialisation declared beside ModeUnlockManager, so that header must be included
 * here.
 */
#include "game/progress/Registration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "game/progress/ModeUnlockManager.hpp"
#include "game/progress/UserPreferences.hpp"

namespace game {

void RegisterProgressComponents() {
  using engine::Registry::Register;
  Register<UserPreferences>("UserPreferences").Field("playTimeSaveInterval", &UserPreferences::playTimeSaveInterval);
  Register<ModeUnlockManager>("ModeUnlockManager")
      .Field("lists", &ModeUnlockManager::lists)
      .Field("panelsData", &ModeUnlockManager::panelsData);
}

}  // namespace game
