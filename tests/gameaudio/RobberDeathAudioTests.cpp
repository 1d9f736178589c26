// A robber's death sounds: each cause its cue, the juicy splat picked among its clips, the
// scream on the first non-juicy death of a run and then every third, and sounds that outlive
// the robber without drawing on the game's random source.
#include <string>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/platform/Random.hpp"
#include "game/audio/RobberDeathAudio.hpp"
#include "game/level/robbers/RobberStateManager.hpp"
#include "tests/gameaudio/GameAudioFixture.hpp"

namespace {

using game::DeathCause;
using game::RobberDeathAudio;

// Kills robbers built in code, then checks which sources play, with which clip, and how long the
// sounding objects live. MakeRobber() builds a state manager with a death-audio child. Some tests
// go through onDead(), where the cause picks the cue, and others call a Play method directly to
// leave the rest of the death out. The scream counter is static and shared by all robbers, so
// SetUp() puts it back to 0 for each test.
class DeathSounds : public gameaudio_test::GameAudioTest {
 protected:
  void SetUp() override {
    GameAudioTest::SetUp();
    // All clips last 0.2 s, and the frame counts in the lifetime test are worked out from that.
    for (const char* clip : {"laser", "taser", "cactus", "acid", "spike", "freeze", "juicy_1", "juicy_2", "juicy_3",
                             "scream_1", "scream_2"})
      gameaudio_test::AddClip(std::string("test/") + clip, 0.2f);
    RobberDeathAudio::screamCounter = 0;                    // a new run
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);  // robbers die here without pieces
  }

  // Plain pointers into the world, good only while the robber's objects exist. Tests that look
  // after a death has run its course hold an engine::Ref instead.
  struct Robber {
    game::RobberStateManager* state = nullptr;
    RobberDeathAudio* sounds = nullptr;
    engine::AudioSource* death = nullptr;
    engine::AudioSource* juicy = nullptr;
    engine::AudioSource* scream = nullptr;
  };

  // A robber with its death-audio child as the robber template builds it.
  Robber MakeRobber() {
    Robber r;
    engine::GameObject* robber = world_->CreateObject("Robber");
    r.state = robber->AddComponent<game::RobberStateManager>();
    engine::GameObject* holder = world_->CreateObject("DeathAudio", &robber->transform());
    // This source shares the holder with RobberDeathAudio and is not assigned to a field, unlike
    // the juicy and scream sources, which sit on children of their own.
    r.death = holder->AddComponent<engine::AudioSource>();
    r.sounds = holder->AddComponent<RobberDeathAudio>();
    r.juicy = Source("Juicy", &holder->transform());
    r.scream = Source("Scream", &holder->transform());
    r.sounds->juicySource = r.juicy;
    r.sounds->screamSource = r.scream;
    r.sounds->laserDeathClip = engine::SoundRef("test/laser");
    r.sounds->taserDeathClip = engine::SoundRef("test/taser");
    r.sounds->cactusDeathClip = engine::SoundRef("test/cactus");
    r.sounds->acidDeathClip = engine::SoundRef("test/acid");
    r.sounds->spikeDeathClip = engine::SoundRef("test/spike");
    r.sounds->freezeDeathClip = engine::SoundRef("test/freeze");
    r.sounds->juicyDeathClips = {engine::SoundRef("test/juicy_1"), engine::SoundRef("test/juicy_2"),
                                 engine::SoundRef("test/juicy_3")};
    r.sounds->screamClips = {engine::SoundRef("test/scream_1"), engine::SoundRef("test/scream_2")};
    // The link through which onDead() reaches the sounds.
    r.state->deathAudio = holder;
    return r;
  }
};

TEST_F(DeathSounds, EachCauseHasItsCue) {
  struct Case {
    DeathCause cause;
    const char* deathClip;  // on the death source; null: silent
    bool juicy;
  };
  const Case cases[] = {
      {DeathCause::DEFUALT, nullptr, false},
      {DeathCause::FALL, nullptr, false},
      {DeathCause::CUT, nullptr, true},
      {DeathCause::FIRE, nullptr, true},
      {DeathCause::CRUSH, nullptr, true},
      {DeathCause::LASER, "test/laser", false},
      {DeathCause::ELECTRIC_SHOCK, "test/taser", false},
      {DeathCause::FREEZE, "test/freeze", false},
      {DeathCause::TOXIC, "test/acid", false},
      {DeathCause::CACTUS, "test/cactus", false},
      {DeathCause::SPIKE, "test/spike", false},
  };
  // The scream is left out here, since it depends on how many non-juicy deaths came before and not
  // on the cause alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(game::DeathCauseName(c.cause));
    Robber r = MakeRobber();
    // No frame runs between the death and the checks, so the cue has to start inside this call.
    r.state->onDead(c.cause, {0, 0}, true);
    EXPECT_EQ(r.death->isPlaying(), c.deathClip != nullptr);
    if (c.deathClip) {
      EXPECT_EQ(r.death->clip.name(), c.deathClip);
    }
    EXPECT_EQ(r.juicy->isPlaying(), c.juicy);
    if (c.juicy) {
      // rfind with position 0 tests for a prefix. Which of the three clips was picked is left
      // open.
      EXPECT_EQ(r.juicy->clip.name().rfind("test/juicy_", 0), 0u) << r.juicy->clip.name();
    }
    world_->StepFrames(1);
  }
}

TEST_F(DeathSounds, TheFirstNonJuicyDeathScreamsThenEveryThird) {
  std::vector<bool> screamed;
  // Seven deaths cover three screams, at indexes 0, 3 and 6. Each robber has its own scream
  // source, so isPlaying() speaks for this death alone.
  for (int death = 0; death < 7; ++death) {
    Robber r = MakeRobber();
    r.sounds->PlayLaserDeathSound();
    screamed.push_back(r.scream->isPlaying());
    if (r.scream->isPlaying()) {
      EXPECT_EQ(r.scream->clip.name().rfind("test/scream_", 0), 0u) << r.scream->clip.name();
    }
    world_->StepFrames(1);
  }
  EXPECT_EQ(screamed, (std::vector<bool>{true, false, false, true, false, false, true}));
}

TEST_F(DeathSounds, JuicyDeathsNeverCountTowardTheScream) {
  Robber first = MakeRobber();
  first.sounds->PlayTaserDeathSound();  // screams, and three more non-juicy deaths to the next
  EXPECT_EQ(RobberDeathAudio::screamCounter, 3);
  // Five is more than the three deaths still to go, so if juicy deaths counted, one of these would
  // scream.
  for (int i = 0; i < 5; ++i) {
    Robber r = MakeRobber();
    r.sounds->PlayJuicyDeathSound();
    EXPECT_FALSE(r.scream->isPlaying());
  }
  EXPECT_EQ(RobberDeathAudio::screamCounter, 3);
}

TEST_F(DeathSounds, TheSoundOutlivesTheRobberAndGoesWhenItIsOver) {
  Robber cut = MakeRobber();
  // The splat plays on the juicy source's own object, so that object is watched. For the laser
  // death it is the holder, which carries the death source.
  engine::Ref<engine::GameObject> splat = &cut.juicy->gameObject();
  cut.state->onDead(DeathCause::CUT, {0, 0}, true);
  // The cut did not touch the counter, so this is the first non-juicy death of the test and it
  // screams.
  Robber lasered = MakeRobber();
  engine::Ref<engine::GameObject> zap = &lasered.sounds->gameObject();
  lasered.state->onDead(DeathCause::LASER, {0, 0}, true);  // screams too: 0.25 s + 0.2 s

  world_->StepFrames(2);
  ASSERT_TRUE(splat);
  ASSERT_TRUE(zap);
  // With no parent left, the sounds no longer go down with the robber that made them.
  EXPECT_EQ(splat->transform().parent(), nullptr);
  EXPECT_EQ(zap->transform().parent(), nullptr);

  world_->StepFrames(15);  // 0.28 s: the splat is over, the scream goes on
  EXPECT_FALSE(splat);
  EXPECT_TRUE(zap);
  // 32 frames in all, about 0.53 s, which is past the scream's end at 0.45 s.
  world_->StepFrames(15);
  EXPECT_FALSE(zap);
}

TEST_F(DeathSounds, PickingSoundsDrawsNothingFromTheGamesRandomSource) {
  // The same seed is set twice. If the deaths draw nothing, the value read after them is again the
  // first one of the sequence.
  engine::Random::Seed(1234);
  const float untouched = engine::Random::Value();
  engine::Random::Seed(1234);
  // Six spike deaths scream on the first and the fourth, so the choice of a scream clip is covered
  // along with the juicy one.
  for (int i = 0; i < 6; ++i) {
    Robber r = MakeRobber();
    r.sounds->PlayJuicyDeathSound();
    Robber s = MakeRobber();
    s.sounds->PlaySpikeDeathSound();
  }
  EXPECT_EQ(engine::Random::Value(), untouched);
}

}  // namespace
