// A prop's knock: its source plays whenever a solid contact with it begins, and only then.
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "game/audio/CollisionAudio.hpp"
#include "tests/gameaudio/GameAudioFixture.hpp"

namespace {

class PropKnock : public gameaudio_test::GameAudioTest {
 protected:
  void SetUp() override {
    GameAudioTest::SetUp();
    world_->AddSubsystem<engine::PhysicsSystem>();
    gameaudio_test::AddClip("test/bump", 0.05f);
  }
  // A static box with the knock, 2 x 2 around the origin.
  engine::AudioSource* Prop(bool trigger = false) {
    engine::GameObject* box = world_->CreateObject("Box");
    auto* collider = box->AddComponent<engine::BoxCollider2D>();
    collider->SetSize({2, 2});
    collider->SetIsTrigger(trigger);
    auto* source = box->AddComponent<engine::AudioSource>();
    source->clip = engine::SoundRef("test/bump");
    box->AddComponent<game::CollisionAudio>();
    return source;
  }
  // A ball dropped from `height` above the box's middle.
  void Drop(float height) {
    engine::GameObject* ball = world_->CreateObject("Ball");
    ball->transform().SetPosition({0, height});
    ball->AddComponent<engine::Rigidbody2D>();
    ball->AddComponent<engine::CircleCollider2D>();
  }
  // Frames until the knock is heard (at most `limit`), or -1.
  int FramesUntilHeard(engine::AudioSource* knock, int limit = 120) {
    for (int frame = 0; frame < limit; ++frame) {
      if (knock->isPlaying()) return frame;
      world_->StepFrames(1, 0.02f);
    }
    return -1;
  }
};

TEST_F(PropKnock, KnocksWhenSomethingLandsOnIt) {
  engine::AudioSource* knock = Prop();
  world_->StepFrames(5, 0.02f);
  EXPECT_FALSE(knock->isPlaying()) << "nothing touched it yet";
  Drop(4);
  EXPECT_GT(FramesUntilHeard(knock), 0);
}

TEST_F(PropKnock, ATriggerOverlapIsNoKnock) {
  engine::AudioSource* knock = Prop(/*trigger=*/true);
  Drop(4);
  EXPECT_EQ(FramesUntilHeard(knock, 90), -1);
}

}  // namespace
