/*
 * Turns the modes and popup references set in templates into the catalogue pointers and names that
 * ModeUnlockRules works on, then builds the popup it picks. CheckUnlockWorlds has to run before
 * CreatePanelIfNeeded, because the pick waits in rules_ between the two calls.
 */
#include "game/progress/ModeUnlockManager.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "game/progress/Catalogues.hpp"

void engine::FieldTraits<game::ModeUnlockManager::UnlockedPanelsData>::Read(
    game::ModeUnlockManager::UnlockedPanelsData& out, const Json& j, ReadContext& ctx) {
  const ContentReader in = ctx.Reader(j);
  in.ExpectObject(TypeName());
  in.AllowOnly({"worldsList", "unlockedPanelTemplate"});
  ReadMember(out.worldsList, in, "worldsList", ctx);
  ReadMember(out.unlockedPanelTemplate, in, "unlockedPanelTemplate", ctx);
}

namespace game {

ModeUnlockRules ModeUnlockManager::Rules() const {
  ModeUnlockRules r;
  for (WorldType t : lists) r.lists.push_back(&Catalogues::Get(t));
  for (auto& p : panelsData) r.panelsData.push_back({&Catalogues::Get(p.worldsList), p.unlockedPanelTemplate.name()});
  return r;
}

void ModeUnlockManager::CheckUnlockWorlds() {
  // Rebuilding the rules picks up the current lists and panelsData, and drops a pick that an
  // earlier check left uncollected.
  rules_ = Rules();
  rules_.CheckUnlockWorlds();
}

engine::GameObject* ModeUnlockManager::CreatePanelIfNeeded() {
  // The pick is used up here, so if no template loads for it, the next call returns null as well.
  auto name = rules_.CreatePanelIfNeeded();
  if (!name) return nullptr;
  const engine::Template* t = engine::Resources::LoadTemplate(*name);
  return t ? world().Instantiate(*t) : nullptr;
}

}  // namespace game
