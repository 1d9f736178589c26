#pragma once
// The finish platform's star display: lights a star as each requirement is met and fills the
// progress bar piecewise linearly between the star marks.
//
// Level template settings (on the finish platform, next to FinishingPointBehaviour):
//   "Fill":           path to the bar's SpriteFill
//   "Stars":          paths to the three FinishPlatformStar objects, in requirement order
//   "StarsFill":      bar level of each star's mark, e.g. [0.3, 0.6, 1]
//   "progressSound", "starSound": paths to AudioSources
//   "starSoundClips": one sound name per star, played on starSound as that star lights
#include <span>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class FinishingPointBehaviour;
class FinishPlatformStar;
class SpriteFill;

class FinishPlatformStarsManager : public engine::Component {
 public:
  // --- settings ---
  engine::Ref<SpriteFill> Fill;
  std::vector<engine::Ref<FinishPlatformStar>> Stars;
  std::vector<float> StarsFill;
  engine::Ref<engine::AudioSource> progressSound;
  engine::Ref<engine::AudioSource> starSound;
  std::vector<engine::SoundRef> starSoundClips;

  // --- state ---
  // The finish platform's requirement array itself.
  std::span<const int> StarsCount;

  void Start() override;
  void OnDestroy() override;

  // Lights the stars now met, plays the progress sound and sets the bar.
  void OnRobberReachedFinishPoint(int robbers);
  // The bar level for `robbers` arrivals (what OnRobberReachedFinishPoint gives the fill).
  float FillFor(int robbers) const;

 private:
  float Mark(std::size_t index) const;
  engine::Ref<FinishingPointBehaviour> finish_;
};

}  // namespace game
