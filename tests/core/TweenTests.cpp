// Value tweens: delay, easing, the exact end value, completion and stopping.
#include "CoreFixture.hpp"
#include "engine/core/Tween.hpp"

namespace coretest {
namespace {

using namespace engine;

using Tweens = CoreTest;

TEST_F(Tweens, DelayThenEasedValuesThenTheExactEndValue) {
  GameObject* o = world.CreateObject("T");
  std::vector<float> values;
  int completed = 0;
  Tween::Value(*o, 0, 2, 1.0f, [&](float v) { values.push_back(v); })
      .SetDelay(0.25f)
      .SetEase(Ease::InQuad)
      .OnComplete([&] { ++completed; });
  // Steps of 0.125 s add up exactly in binary, so the delay ends precisely on the second frame and
  // the float checks below do not hang on rounding.
  world.StepFrames(1, 0.125f);  // 0.125 s: still in the delay
  EXPECT_TRUE(values.empty());
  world.StepFrames(1, 0.125f);  // 0.25 s elapsed: the delay is over, progress 0
  ASSERT_EQ(values.size(), 1u);
  EXPECT_FLOAT_EQ(values[0], 0.0f);
  // Four more steps make 0.5 s of the 1 s duration. The quadratic ease turns 0.5 into 0.25, and
  // the range of 0 to 2 makes that 0.5.
  world.StepFrames(4, 0.125f);  // progress 0.5
  EXPECT_FLOAT_EQ(values.back(), 2 * 0.25f);
  // Two more seconds run far past the end, so a completion reported on every later frame would
  // push the count above 1.
  world.StepFrames(20, 0.1f);
  EXPECT_EQ(values.back(), 2.0f) << "the end value exactly";
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Tween::IsTweening(*o));
}

TEST_F(Tweens, EndValueIsExactEvenWhenTheLastStepOvershoots) {
  GameObject* o = world.CreateObject("T");
  Vec3 last;
  Tween::Value(*o, Vec3{0.1f, 0.2f, 0.3f}, Vec3{1.7f, 2.9f, 3.3f}, 0.3f, [&](Vec3 v) {
    last = v;
  }).SetEase(Ease::OutBack);
  // No step lands on 0.3 s: two reach about 0.286 and the third about 0.429. The checks allow no
  // tolerance, so a last value that is merely interpolated and rounded could fail.
  world.StepFrames(10, 1.0f / 7.0f);
  EXPECT_EQ(last.x, 1.7f);
  EXPECT_EQ(last.y, 2.9f);
  EXPECT_EQ(last.z, 3.3f);
}

TEST_F(Tweens, OvershootingCurvesPassTheEndValueOnTheWay) {
  GameObject* o = world.CreateObject("T");
  float peak = 0, last = 0;
  int completed = 0;
  Tween::Value(*o, 0, 1, 0.3f,
               [&](float v) {
                 // The peak is tracked apart from the last value, because a curve clamped to the
                 // range would still end on 1 but never rise above it.
                 peak = std::max(peak, v);
                 last = v;
               })
      .SetEase(Ease::OutBack)
      .OnComplete([&] { ++completed; });
  world.StepFrames(30, 1.0f / 60.0f);
  EXPECT_GT(peak, 1.05f) << "ease-out-back overshoots before it settles";
  EXPECT_EQ(last, 1.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, StoppingAllTweensOfAnObjectAndDestroyingTheOwner) {
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B");
  int aUpdates = 0, bUpdates = 0, completions = 0;
  Tween::Value(*a, 0, 1, 1, [&](float) { ++aUpdates; }).OnComplete([&] { ++completions; });
  Tween::Value(*a, 0, 1, 1, [&](float) { ++aUpdates; });
  Tween::Value(*b, 0, 1, 1, [&](float) { ++bUpdates; });
  Frame();
  Frame();
  Tween::Stop(*a);
  int before = aUpdates;
  // Ten seconds is far more than the 1 s duration, so a tween that survived the stop would have
  // both updated and completed by now.
  world.StepFrames(100, 0.1f);
  EXPECT_EQ(aUpdates, before);
  EXPECT_EQ(completions, 0);
  EXPECT_GT(bUpdates, 2);

  int cUpdates = 0;
  GameObject* c = world.CreateObject("C");
  Tween::Value(*c, 0, 1, 1, [&](float) { ++cUpdates; });
  // The owner goes before any frame has run, so not even a first update at progress 0 may reach
  // the callback.
  Destroy(c);
  world.StepFrames(20, 0.1f);
  EXPECT_EQ(cUpdates, 0);
}

TEST_F(Tweens, RealtimeTweensRunWhileTheGameIsPaused) {
  GameObject* o = world.CreateObject("T");
  // Both start at -1, outside the tweened range, so the 0 expected of the game tween shows that it
  // was updated while paused but made no progress.
  float game = -1, real = -1;
  Tween::Value(*o, 0, 1, 0.5f, [&](float v) { game = v; });
  Tween::Value(*o, 0, 1, 0.5f, [&](float v) { real = v; }).SetRealtime();
  Time::SetTimeScale(0);
  world.StepFrames(10, 0.1f);
  // The time scale is set by a static call, not on this test's own objects, so it is put back to 1
  // before the checks.
  Time::SetTimeScale(1);
  EXPECT_EQ(real, 1.0f);
  EXPECT_EQ(game, 0.0f);
}

}  // namespace
}  // namespace coretest
