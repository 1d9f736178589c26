#include "game/progress/ModeUnlockManager.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "game/progress/Catalogues.hpp"

void engine::FieldTraits<game::ModeUnlockManager::UnlockedPanelsData>::Read(
    game::ModeUnlockManager::UnlockedPanelsData& out, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.Fail(TypeName(), j);
  for (auto& [key, value] : j.items()) {
    std::string place = ctx.place;
    ctx.place += ", " + key;
    if (key == "worldsList")
      FieldTraits<game::WorldType>::Read(out.worldsList, value, ctx);
    else if (key == "unlockedPanelTemplate")
      FieldTraits<TemplateRef>::Read(out.unlockedPanelTemplate, value, ctx);
    else
      ctx.Fail("unknown member '" + key + "' (worldsList, unlockedPanelTemplate)");
    ctx.place = place;
  }
}

namespace game {

ModeUnlockRules ModeUnlockManager::Rules() const {
  ModeUnlockRules r;
  for (WorldType t : lists) r.lists.push_back(&Catalogues::Get(t));
  for (auto& p : panelsData) r.panelsData.push_back({&Catalogues::Get(p.worldsList), p.unlockedPanelTemplate.name()});
  return r;
}

void ModeUnlockManager::CheckUnlockWorlds() {
  rules_ = Rules();
  rules_.CheckUnlockWorlds();
}

engine::GameObject* ModeUnlockManager::CreatePanelIfNeeded() {
  auto name = rules_.CreatePanelIfNeeded();
  if (!name) return nullptr;
  const engine::Template* t = engine::Resources::LoadTemplate(*name);
  return t ? world().Instantiate(*t) : nullptr;
}

}  // namespace game
