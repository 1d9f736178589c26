/*
 * Gives the rope its sounds by listening to the PathDrawer on the same object. Starting, hooking
 * and throwing a path each play a sound of their own, and the last two also stop the loop. In
 * between, each change is compared with the length and point count kept from the one before, which
 * tells a moving rope from a resting one and shows when a point was added.
 */
#include "game/audio/PathAudio.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/platform/Log.hpp"
#include "game/level/rope/PathDrawer.hpp"
#include "game/level/rope/PathUtility.hpp"

namespace game {

namespace {
void Play(engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.get()) s->Play();
}
void Stop(engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.get()) s->Stop();
}
}  // namespace

void PathAudio::Start() {
  pathDrawer_ = gameObject().GetComponent<PathDrawer>();
  PathDrawer* drawer = pathDrawer_.get();
  if (!drawer) {
    engine::Log::Warning("PathAudio on '" + gameObject().name() + "' has no PathDrawer beside it; the rope is silent");
    return;
  }
  // All four listeners are keyed by this, which lets OnDestroy remove them; one left behind would
  // call into a destroyed component.
  drawer->OnPathStarted.Add(this, [this] { PathStarted(); });
  drawer->OnPathHooked.Add(this, [this] { PathHooked(); });
  drawer->OnPathThrowed.Add(this, [this] { PathThrow(); });
  drawer->OnPathChanged.Add(this, [this] { PathChanged(); });
}

void PathAudio::OnDestroy() {
  PathDrawer* drawer = pathDrawer_.get();  // null when the drawer went first
  if (!drawer) return;
  drawer->OnPathStarted.Remove(this);
  drawer->OnPathHooked.Remove(this);
  drawer->OnPathThrowed.Remove(this);
  drawer->OnPathChanged.Remove(this);
}

void PathAudio::PathStarted() {
  Play(RopeStart);
  PathDrawer* drawer = pathDrawer_.get();
  // The length that the first PathChanged measures its movement against.
  pathLenght_ = drawer ? PathUtility::PathLenght(drawer->pathPoints) : 0;
  if (engine::AudioSource* loop = RopeLoop.get()) loop->pitch = defaultPitch;
}

void PathAudio::PathChanged() {
  PathDrawer* drawer = pathDrawer_.get();
  if (!drawer) return;
  const std::vector<engine::Vec2>& points = drawer->pathPoints;
  const float len = PathUtility::PathLenght(points);
  const int count = static_cast<int>(points.size());
  engine::AudioSource* loop = RopeLoop.get();
  if (std::abs(len - pathLenght_) < SOUND_TRIGGER_TRESHOLD) {
    // The finger rests: the stretch goes quiet after a few still updates.
    if (++pauseSoundFrames_ > pauseSoundOnFrames && loop) loop->Pause();
  } else {
    if (loop && !loop->isPlaying()) loop->Play();
    // pathTouches_ is the previous point count less the two ends: growing from 2 points to 3 tests
    // 0 < 1 and sounds a touch, while losing a point is silent.
    if (pathTouches_ < count - 2) Play(RopeTouch);
    if (loop && count >= 2) {
      const float last = engine::Vec2::Distance(points[count - 2], points[count - 1]);
      // Only the last stretch bends the pitch, from defaultPitch at length 0 to minPitch at
      // maxRopeLenght or beyond. With pitches of 1 and 0.6, a stretch of half that length gives
      // 0.8. A maxRopeLenght of 0 counts as fully stretched.
      const float t = std::clamp(maxRopeLenght > 0 ? last / maxRopeLenght : 1.0f, 0.0f, 1.0f);
      loop->pitch = defaultPitch + (minPitch - defaultPitch) * t;
    }
    pauseSoundFrames_ = 0;
  }
  // Updated even while resting, so the threshold applies to the movement of a single change and
  // not to the sum of many small ones.
  pathLenght_ = len;
  pathTouches_ = count - 2;
}

void PathAudio::PathThrow() {
  Play(RopeThrow);
  Stop(RopeLoop);
}

void PathAudio::PathHooked() {
  Play(RopeHooked);
  Stop(RopeLoop);
}

}  // namespace game
