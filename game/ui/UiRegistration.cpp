#include "game/ui/UiRegistration.hpp"

#include "engine/core/Registry.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/ui/ResultPanel.hpp"
#include "game/ui/SpriteFill.hpp"

namespace game {

void RegisterGameUiComponents() {
  RegisterResultPanel();
  using engine::Registry::Register;
  Register<SpriteFill>("SpriteFill")
      .Field("emptyWidth", &SpriteFill::emptyWidth)
      .Field("fillWidth", &SpriteFill::fillWidth)
      .Field("fillSpriteRenderer", &SpriteFill::fillSpriteRenderer);
}

}  // namespace game
