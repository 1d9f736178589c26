/*
 * Turns the number of robbers arrived into lit stars, sounds and a bar level. Start takes the
 * requirements from the FinishingPointBehaviour on the same object and subscribes to its arrival
 * signal; without that component the display stays idle. Requirements must be in rising order,
 * because FillFor stops at the first one not yet met.
 */
#include "game/level/finish/FinishPlatformStarsManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Log.hpp"
#include "game/level/finish/FinishPlatformStar.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/ui/SpriteFill.hpp"

namespace game {

void FinishPlatformStarsManager::Start() {
  FinishingPointBehaviour* finish = GetComponent<FinishingPointBehaviour>();
  if (!finish) return;
  finish_ = finish;
  StarsCount = finish->StarsRequirementsArray();
  if (StarsFill.size() < StarsCount.size())
    engine::Log::Warning("FinishPlatformStarsManager '" + gameObject().name() + "' has " +
                         std::to_string(StarsFill.size()) + " star marks for " + std::to_string(StarsCount.size()) +
                         " stars; the missing marks are spread evenly along the bar");
  finish->OnRobberReachedFinishPoint.Add(this, [this](int robbers) { OnRobberReachedFinishPoint(robbers); });
  // Decoded now, while the level loads, not in the frame where the first robber arrives.
  for (const engine::SoundRef& clip : starSoundClips) engine::Audio::LoadClip(clip);
}

void FinishPlatformStarsManager::OnDestroy() {
  if (FinishingPointBehaviour* finish = finish_.get()) finish->OnRobberReachedFinishPoint.Remove(this);
}

void FinishPlatformStarsManager::OnRobberReachedFinishPoint(int robbers) {
  for (std::size_t i = 0; i < StarsCount.size(); ++i) {
    if (robbers < StarsCount[i]) continue;
    FinishPlatformStar* star = i < Stars.size() ? Stars[i].get() : nullptr;
    // One arrival can meet several requirements, and earlier ones stay met; skipping visible stars
    // keeps their sound from playing again.
    if (!star || star->Visible()) continue;
    if (engine::AudioSource* sound = starSound.get()) {
      if (i < starSoundClips.size()) sound->clip = starSoundClips[i];
      sound->Play();
    }
    star->ShowStar();
  }
  if (engine::AudioSource* sound = progressSound.get()) sound->Play();
  if (SpriteFill* bar = Fill.get()) bar->SetFill(FillFor(robbers));
}

float FinishPlatformStarsManager::Mark(std::size_t index) const {
  if (index < StarsFill.size()) return StarsFill[index];
  // With three stars and no marks set, the marks fall at 1/3, 2/3 and 1.
  return static_cast<float>(index + 1) / static_cast<float>(StarsCount.size());
}

// For example, take requirements 5, 10, 20 and marks 0.3, 0.6, 1. Three robbers give 3/5 * 0.3 =
// 0.18, and fifteen give 0.6 + 5/10 * 0.4 = 0.8.
float FinishPlatformStarsManager::FillFor(int robbers) const {
  std::size_t i = 0;
  while (i < StarsCount.size() && StarsCount[i] <= robbers) ++i;
  // Covers an empty requirement list too, so the lines below can index StarsCount.
  if (i == StarsCount.size()) return 1.0f;
  const float r = static_cast<float>(robbers);
  // The loop stopped at a requirement above robbers, so for a count of zero or more neither this
  // divisor nor high - low below can be zero.
  if (i == 0) return r / static_cast<float>(StarsCount[0]) * Mark(0);
  const float low = static_cast<float>(StarsCount[i - 1]);
  const float high = static_cast<float>(StarsCount[i]);
  return Mark(i - 1) + (r - low) / (high - low) * (Mark(i) - Mark(i - 1));
}

}  // namespace game
