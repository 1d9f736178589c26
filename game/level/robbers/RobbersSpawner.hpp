#pragma once
// A crowd of standing robber figures: the robbers waiting on the start platform, or those that
// arrived on the finish platform.
//
// Figures are laid out column by column: figure i stands in row i mod rows and column
// i div rows, rows = ceiling(count / columns). Rows further back are darker (grey 1 / (k r + 1),
// k = rowsDarkening) and drawn behind the rows in front; odd rows are shifted by +OddRowsOffset, even rows after
// the first by −OddRowsOffset. The first robbersActive figures are shown.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"

namespace engine {
class GameObject;
}

namespace game {

class RobbersSpawner : public engine::Component {
 public:
  // --- settings (level content) ---
  std::vector<engine::TemplateRef> robberTemplates;  // each figure copies one at random
  int columns = 1;
  int defaultOrder = 15;
  engine::Vec3 startSpawnOffset;
  engine::Vec3 rowsOffset;
  engine::Vec3 columnsOffset;
  engine::Vec3 OddRowsOffset;
  // How much darker each row further back is drawn (at least 0; 0: all rows alike). A small
  // value keeps the back rows of a big crowd apart from each other instead of one dark mass.
  static constexpr float kDefaultRowsDarkening = 3;
  float rowsDarkening = kDefaultRowsDarkening;

  // --- state ---
  int rows = 0;
  std::vector<engine::Ref<engine::GameObject>> robbers;
  int robbersActive = 0;  // the first robbersActive figures are shown

  // Creates `count` figures (replacing any made before), shown when `enabled`.
  void SpawnRobbers(int count, bool enabled);
  // Hides the last shown figure, if any.
  void RemoveRobber();
  // Shows the next hidden figure, if any.
  void ShowRobber();

  // Places figure i and sets its sorting order, grey level and idle animation.
  void SetRobberPosition(int i);

  // Grey level of a row: 1 / (darkening r + 1).
  static float RowGrey(int row, float darkening = kDefaultRowsDarkening) {
    return 1.0f / (darkening * static_cast<float>(row) + 1.0f);
  }
};

}  // namespace game
