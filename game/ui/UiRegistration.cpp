#include "game/ui/UiRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/ui/ResultPanel.hpp"
#include "game/ui/ScreenFit.hpp"
#include "game/ui/SpriteFill.hpp"

namespace game {

void RegisterGameUiComponents() {
  RegisterResultPanel();
  using engine::Registry::Register;
  Register<SpriteFill>("SpriteFill")
      .Field("emptyWidth", &SpriteFill::emptyWidth)
      .Field("fillWidth", &SpriteFill::fillWidth)
      .Field("fillSpriteRenderer", &SpriteFill::fillSpriteRenderer);
  Register<CameraCover>("CameraCover").Field("camera", &CameraCover::camera);
  Register<WorldAnchor>("WorldAnchor")
      .Field("target", &WorldAnchor::target)
      .Field("offset", &WorldAnchor::offset)
      .Field("canvasUnitsPerWorldUnit", &WorldAnchor::canvasUnitsPerWorldUnit)
      .Field("camera", &WorldAnchor::camera);
}

}  // namespace game
