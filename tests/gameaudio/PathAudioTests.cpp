// The rope's sounds: the stretching loop follows the last segment and goes quiet when the
// finger rests.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "game/audio/PathAudio.hpp"
#include "game/level/rope/PathDrawer.hpp"

namespace {

using engine::Vec2;

class RopeSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::GameObject* rope = world.CreateObject("Rope");
    drawer = rope->AddComponent<game::PathDrawer>();
    audio = rope->AddComponent<game::PathAudio>();
    loop = world.CreateObject("Loop", &rope->transform())->AddComponent<engine::AudioSource>();
    audio->RopeLoop = loop;
    world.StepFrames(1);  // before the first frame: the sounds listen to the drawer
  }
  void TearDown() override { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
  void RopeTo(Vec2 end) {
    drawer->pathPoints = {{0, 0}, end};
    audio->PathChanged();
  }

  engine::World world;
  game::PathDrawer* drawer = nullptr;
  game::PathAudio* audio = nullptr;
  engine::AudioSource* loop = nullptr;
};

TEST_F(RopeSounds, TheLoopsPitchFollowsTheLastSegment) {
  struct Case {
    float length;
    float pitch;
  };
  const Case cases[] = {{0.5f, 0.985f}, {50, -0.5f}, {100, -2}, {250, -2}};
  float previous = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    ASSERT_NE(c.length, previous);
    RopeTo({c.length, 0});
    EXPECT_NEAR(loop->pitch, c.pitch, 1e-4f);
    previous = c.length;
  }
}

TEST_F(RopeSounds, ThreeStillUpdatesAreAllowedTheFourthPausesAndMovingResumes) {
  drawer->pathPoints = {{0, 0}, {5, 0}};
  drawer->OnPathStarted.Invoke();  // a rope begins: its length is the starting point
  for (int still = 1; still <= 4; ++still) {
    RopeTo({5, 0.001f});  // less than the smallest change that counts
    EXPECT_EQ(audio->pauseSoundFrames(), still);
  }
  RopeTo({7, 0});
  EXPECT_EQ(audio->pauseSoundFrames(), 0) << "movement starts the count again";
}

}  // namespace
