/*
 * Builds a crowd in a grid and then shows or hides its figures one at a time from the end.
 * SpawnRobbers replaces the whole crowd and fixes the row count, which SetRobberPosition needs to
 * place each figure. RemoveRobber and ShowRobber create and destroy nothing; they move
 * robbersActive, the border between shown and hidden figures.
 */
#include "game/level/robbers/RobbersSpawner.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

namespace {
// The idle state every crowd figure plays, started at a random point so the crowd is not in step.
constexpr const char* kIdleState = "StartRobberIdle";
constexpr float kLatestIdleStart = 0.6f;
}  // namespace

void RobbersSpawner::SpawnRobbers(int count, bool enabled) {
  for (auto& figure : robbers)
    if (figure) engine::Destroy(figure.get());
  robbers.clear();
  robbersActive = 0;
  rows = 0;
  if (count <= 0) return;

  if (columns < 1) {
    engine::Log::Warning("RobbersSpawner on '" + gameObject().name() + "': columns is " + std::to_string(columns) +
                         "; one column is used");
    columns = 1;
  }
  // The negated test also catches NaN. A negative value could make RowGrey divide by zero: -1
  // gives 1 / (-1 + 1) in row 1.
  if (!(rowsDarkening >= 0)) {
    engine::Log::Warning("RobbersSpawner on '" + gameObject().name() + "': rowsDarkening is " +
                         std::to_string(rowsDarkening) + "; " + std::to_string(kDefaultRowsDarkening) + " is used");
    rowsDarkening = kDefaultRowsDarkening;
  }
  // Only templates that can be made take part in the draw.
  std::vector<const engine::Template*> templates;
  for (const auto& ref : robberTemplates)
    if (const engine::Template* t = engine::Resources::Get(ref)) templates.push_back(t);
  if (templates.empty()) {
    engine::Log::Error("RobbersSpawner on '" + gameObject().name() +
                       "': no robber figure template can be made; the crowd stays empty");
    return;
  }

  // columns is an upper limit: 4 figures with columns 3 give ceiling(4 / 3) = 2 rows, which fill
  // only 2 columns.
  rows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
  robbers.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const engine::Template* t =
        templates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
    engine::GameObject* figure = engine::Instantiate(*t, &transform());
    // A failed figure keeps its null slot, so indices still match the count and later figures keep
    // their places.
    robbers.emplace_back(figure);
    if (!figure) continue;  // the template loader logged why
    figure->SetActive(enabled);
    SetRobberPosition(i);
  }
  robbersActive = enabled ? count : 0;
}

void RobbersSpawner::SetRobberPosition(int i) {
  if (i < 0 || i >= static_cast<int>(robbers.size()) || rows <= 0) return;
  engine::GameObject* figure = robbers[static_cast<std::size_t>(i)].get();
  if (!figure) return;
  const int r = i % rows;
  const int c = i / rows;

  engine::Vec3 shift{};
  if (r > 0) shift = (r % 2 == 1) ? OddRowsOffset : -OddRowsOffset;
  figure->transform().SetLocalPosition(startSpawnOffset + rowsOffset * static_cast<float>(r) +
                                       columnsOffset * static_cast<float>(c) + shift);

  if (auto* sprite = figure->GetComponentInChildren<engine::SpriteRenderer>(true)) {
    // A column adds 2 and a row takes 1 away: with defaultOrder 15, row 2 of column 1 gets 2 + 15
    // - 2 = 15.
    sprite->sortingOrder = 2 * c + defaultOrder - r;
    const float grey = RowGrey(r, rowsDarkening);
    sprite->color = engine::Color(grey, grey, grey, 1);
  }
  auto* animator = figure->GetComponentInChildren<engine::Animator>(true);
  if (animator && !animator->controller.empty()) {
    animator->Play(kIdleState, 0, engine::Random::Range(0.0f, kLatestIdleStart));
  }
}

void RobbersSpawner::RemoveRobber() {
  if (robbersActive <= 0) return;
  // The count drops before it is used as an index: with 3 shown, figure 2 is hidden. ShowRobber
  // does the reverse, indexing first, so the two undo each other. Both move the count even past a
  // null slot.
  --robbersActive;
  if (auto* figure = robbers[static_cast<std::size_t>(robbersActive)].get()) figure->SetActive(false);
}

void RobbersSpawner::ShowRobber() {
  if (robbersActive >= static_cast<int>(robbers.size())) return;
  if (auto* figure = robbers[static_cast<std::size_t>(robbersActive)].get()) figure->SetActive(true);
  ++robbersActive;
}

}  // namespace game
