// The finish platform: counting arrivals, the end of the run, the star bar, the stars and the
// happy voice.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "FinishScene.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/finish/FinishPlatformStar.hpp"
#include "game/level/finish/FinishPlatformStarsManager.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/level/robbers/RobbersSpawner.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/ui/SpriteFill.hpp"

namespace finishtest {
namespace {

using engine::Vec2;

// The helpers find parts by the object names under the finish platform and dereference the result
// at once, so a renamed child stops the test instead of failing one expectation. The stars are
// Star1 to Star3, each with its own Shine child, so the index passed in starts at 1.
class FinishPlatformTest : public FinishScene {
 protected:
  // One robber reaches the rope's end and is removed, as a sliding robber is.
  void Arrive(game::FinishingPointBehaviour& finish) {
    engine::GameObject* robber = Robber();
    // The arrival is counted first, while the follower still exists. Destroy only requests the
    // removal, which takes effect at the end of the frame, so without a following Step the robber
    // still counts as being on the rope.
    finish.AddFinishingRobber(&Follower(robber));
    engine::Destroy(robber);
  }
  static engine::GameObject& Child(game::FinishingPointBehaviour& finish, const char* path) {
    return finish.transform().FindPath(path)->gameObject();
  }
  static game::FinishPlatformStar& Star(game::FinishingPointBehaviour& finish, int i) {
    return *Child(finish, ("Star" + std::to_string(i)).c_str()).GetComponent<game::FinishPlatformStar>();
  }
  static engine::SpriteRenderer& Shine(game::FinishingPointBehaviour& finish, int i) {
    return *Child(finish, ("Star" + std::to_string(i) + "/Shine").c_str()).GetComponent<engine::SpriteRenderer>();
  }
  static engine::SpriteRenderer& StarSprite(game::FinishingPointBehaviour& finish, int i) {
    return *Child(finish, ("Star" + std::to_string(i)).c_str()).GetComponent<engine::SpriteRenderer>();
  }
};

// One run and its expected end. The score is the number of thresholds that the arrivals reach,
// whatever their order, and a run without a single star is lost, so `stars` is 0 exactly where
// `completed` is false.
struct OutcomeCase {
  const char* name;
  std::array<int, 3> requirements;
  int arrivals;
  bool completed;
  int stars;
};

class RunOutcome : public FinishPlatformTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RunOutcome, RaisedOnceWithTheStarsEachThresholdGives) {
  const OutcomeCase& c = GetParam();
  // The thresholds have to be set before the platform is made, since the expectation below reads
  // them from the platform before any frame has run.
  Level(12, c.requirements[0], c.requirements[1], c.requirements[2]);
  StartPlatform(0);
  game::FinishingPointBehaviour& finish = FinishPlatform();
  EXPECT_EQ(finish.StarRequirements, c.requirements);
  // Arrivals come while a robber is still on the rope, so the run cannot end in between.
  engine::GameObject* last = Robber();
  for (int i = 0; i < c.arrivals; ++i) {
    Arrive(finish);
    Step();
  }
  EXPECT_TRUE(outcomes_.completed.empty() && outcomes_.lost.empty()) << "the run ended with a robber on the rope";
  engine::Destroy(last);
  // The rope empties in the first of these frames. The rest give the end of the run time to be
  // raised, and would also show it being raised a second time.
  Step(20);

  ASSERT_EQ(outcomes_.completed.size() + outcomes_.lost.size(), 1u);
  EXPECT_TRUE(finish.isLevelFinished);
  if (c.completed) {
    ASSERT_EQ(outcomes_.completed.size(), 1u);
    EXPECT_EQ(outcomes_.completed[0].robbers, c.arrivals);
    EXPECT_EQ(outcomes_.completed[0].score, c.stars);
    EXPECT_FALSE(outcomes_.completed[0].crown);
  } else {
    ASSERT_EQ(outcomes_.lost.size(), 1u);
    EXPECT_EQ(outcomes_.lost[0], c.arrivals);
  }
}

// With {9, 3, 6} and 4 arrivals only the 3 is reached, which gives one star although the first
// entry, 9, is not met; 6 arrivals reach 3 and 6 for two. With {0, 0, 0} an empty run already
// meets all three thresholds and is completed.
INSTANTIATE_TEST_SUITE_P(Finish, RunOutcome,
                         ::testing::Values(OutcomeCase{"SevenOfThreeSixNine", {3, 6, 9}, 7, true, 2},
                                           OutcomeCase{"TwoOfThreeSixNine", {3, 6, 9}, 2, false, 0},
                                           OutcomeCase{"NineOfThreeSixNine", {3, 6, 9}, 9, true, 3},
                                           OutcomeCase{"AllZeroWithoutArrivals", {0, 0, 0}, 0, true, 3},
                                           OutcomeCase{"UnorderedFourOfNineThreeSix", {9, 3, 6}, 4, true, 1},
                                           OutcomeCase{"UnorderedSixOfNineThreeSix", {9, 3, 6}, 6, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinishPlatformTest, RunEndsOnlyWhenNobodyWaitsAndTheRopeIsEmpty) {
  Level(5, 1, 2, 3);
  game::StartingPointBehaviour& start = StartPlatform(1);
  game::FinishingPointBehaviour& finish = FinishPlatform();
  Step(5);
  EXPECT_TRUE(outcomes_.lost.empty()) << "a robber still waits on the start platform";

  // No frame runs between emptying the start platform and adding the sliding robber. A Step in
  // between would find nobody waiting and nobody on the rope, and the run would end as lost.
  start.RobbersCount = 0;
  engine::GameObject* sliding = Robber();
  Step(5);
  EXPECT_TRUE(outcomes_.lost.empty()) << "a robber is still on the rope";

  finish.AddFinishingRobber(&Follower(sliding));
  engine::Destroy(sliding);
  Step();  // the robber leaves the container at the end of this frame
  Step(30);
  ASSERT_EQ(outcomes_.completed.size(), 1u);
  EXPECT_EQ(outcomes_.completed[0].robbers, 1);
  EXPECT_EQ(outcomes_.completed[0].score, 1);
  EXPECT_TRUE(outcomes_.lost.empty());
}

TEST_F(FinishPlatformTest, WithoutStartPlatformTheRunNeverEndsAndSaysWhy) {
  game::FinishingPointBehaviour& finish = FinishPlatform();
  Step(10);
  EXPECT_FALSE(finish.isLevelFinished);
  EXPECT_TRUE(outcomes_.completed.empty() && outcomes_.lost.empty());
  ASSERT_EQ(log_.size(), 1u) << "logged once, not every frame";
  EXPECT_NE(log_[0].find("no start platform"), std::string::npos) << log_[0];
}

TEST_F(FinishPlatformTest, BarFillsPiecewiseLinearlyBetweenTheStarMarks) {
  Level(12, 3, 6, 9);
  StartPlatform(0);
  game::FinishingPointBehaviour& finish = FinishPlatform();
  Step();  // the star display hooks itself up before its first frame
  auto& bar = *Child(finish, "Bar").GetComponent<game::SpriteFill>();
  auto& barSprite = *Child(finish, "Bar").GetComponent<engine::SpriteRenderer>();
  auto& crowd = *Child(finish, "Crowd").GetComponent<game::RobbersSpawner>();
  EXPECT_EQ(bar.Fill(), 0.0f);
  EXPECT_FLOAT_EQ(barSprite.size.x, 0.2f) << "an empty bar has its empty width";
  EXPECT_EQ(crowd.robbers.size(), 12u) << "the whole crowd is built, hidden";
  EXPECT_EQ(crowd.robbersActive, 0);

  // The marks 3, 6 and 9 sit at fills 0.3, 0.6 and 1.0, with straight lines between them. Seven
  // arrivals are one third of the way from 6 to 9, so 0.6 + 0.4 / 3, about 0.733; beyond 9 the bar
  // stays full.
  const std::map<int, float> expected = {{1, 0.1f}, {2, 0.2f}, {3, 0.3f}, {4, 0.4f}, {6, 0.6f}, {7, 0.6f + 0.4f / 3},
                                         {9, 1.0f}, {12, 1.0f}};
  engine::GameObject* last = Robber();
  for (int robbers = 1; robbers <= 12; ++robbers) {
    Arrive(finish);
    Step();
    if (auto it = expected.find(robbers); it != expected.end()) {
      EXPECT_NEAR(bar.Fill(), it->second, 1e-6f) << robbers << " arrivals";
    }
    if (robbers == 4) {
      // The width grows from 0.2 by 2.0 times the fill: 0.2 + 2.0 * 0.4 = 1.0 at four arrivals.
      EXPECT_NEAR(barSprite.size.x, 0.2f + 2.0f * 0.4f, 1e-5f);
    }
    EXPECT_EQ(crowd.robbersActive, robbers) << "one more figure of the crowd per arrival";
  }
  EXPECT_FLOAT_EQ(barSprite.size.y, 0.3f) << "the height stays";
  engine::Destroy(last);
}

TEST_F(FinishPlatformTest, OneArrivalPassingTwoThresholdsLightsBothStarsAtOnce) {
  Level(6, 2, 2, 5);
  StartPlatform(0);
  game::FinishingPointBehaviour& finish = FinishPlatform();
  engine::GameObject* last = Robber();
  Step();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(Star(finish, i).Visible());
    EXPECT_FALSE(StarSprite(finish, i).enabled()) << "stars are hidden at creation";
    EXPECT_FALSE(Shine(finish, i).enabled());
  }

  // No frame is stepped between these arrivals and the checks, so Visible() has to change within
  // the arrival call itself; the sprites follow later through the flash.
  Arrive(finish);
  EXPECT_FALSE(Star(finish, 1).Visible());
  Arrive(finish);
  EXPECT_TRUE(Star(finish, 1).Visible());
  EXPECT_TRUE(Star(finish, 2).Visible());
  EXPECT_FALSE(Star(finish, 3).Visible());

  // The flash (shineTime 1 s, the value going 0 to 2): the shine rises to full at 0.5 s and
  // fades by 1 s; the star pops in after the peak with the shine's scale and settles with it.
  world().StepFrames(12, kFrame);  // 0.24 s: value 0.48
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(Shine(finish, i).enabled());
    EXPECT_NEAR(Shine(finish, i).color.a, 0.5f, 0.03f);
    EXPECT_NEAR(Shine(finish, i).transform().localScale().x, 1.125f, 0.01f);
    EXPECT_FALSE(StarSprite(finish, i).enabled()) << "the star waits for the peak";
  }
  world().StepFrames(26, kFrame);  // 0.76 s: value 1.52, the shine back at 0.48
  for (int i = 1; i <= 2; ++i) {
    EXPECT_NEAR(Shine(finish, i).color.a, 0.5f, 0.03f);
    EXPECT_TRUE(StarSprite(finish, i).enabled());
    EXPECT_NEAR(StarSprite(finish, i).transform().localScale().x, 1.125f, 0.01f);
  }
  // These 60 frames add 1.2 s to the 0.76 s already passed, well beyond the 1 s flash, so both
  // values must have settled.
  world().StepFrames(60, kFrame);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_FLOAT_EQ(Shine(finish, i).color.a, 0.0f);
    EXPECT_FLOAT_EQ(StarSprite(finish, i).transform().localScale().x, 1.0f);
  }
  EXPECT_FALSE(StarSprite(finish, 3).enabled());
  EXPECT_FALSE(Shine(finish, 3).enabled());

  // A star already lit is not flashed again.
  Arrive(finish);
  // The third arrival stays below the last threshold of 5. A restarted flash would show some alpha
  // after three frames.
  Step(3);
  EXPECT_FLOAT_EQ(Shine(finish, 1).color.a, 0.0f);
  engine::Destroy(last);
}

TEST_F(FinishPlatformTest, HappyVoiceOnTheFirstArrivalThenEverySixToNine) {
  WithSound();
  std::vector<float> tone(480, 0.1f);
  engine::Audio::RegisterClip(engine::Audio::MakeClip("test/happy_a", 1, tone));
  engine::Audio::RegisterClip(engine::Audio::MakeClip("test/happy_b", 1, tone));
  Level(60, 10, 20, 30);
  StartPlatform(0);
  engine::GameObject* last = Robber();

  auto voicedArrivals = [&](std::uint64_t seed) {
    // Seeding before the platform is created covers random draws made at creation as well as those
    // made per arrival.
    engine::Random::Seed(seed);
    game::FinishingPointBehaviour& finish = FinishPlatform();
    finish.happyRobersSounds = {engine::SoundRef("test/happy_a"), engine::SoundRef("test/happy_b")};
    auto& voice = *Child(finish, "Voices/Happy").GetComponent<engine::AudioSource>();
    Child(finish, "Voices").GetComponent<engine::AudioSource>()->clip = engine::SoundRef("test/happy_b");
    std::vector<int> voiced;
    for (int robbers = 1; robbers <= 60; ++robbers) {
      Arrive(finish);
      if (voice.isPlaying()) {
        voiced.push_back(robbers);
        EXPECT_TRUE(voice.clip.name() == "test/happy_a" || voice.clip.name() == "test/happy_b");
        // Stopping the voice makes the next isPlaying() mean a new start; otherwise arrival 2
        // would be recorded too, still hearing the voice of arrival 1.
        voice.Stop();
      }
    }
    // Removing the platform lets the next call start counting from a new one; the Step carries out
    // the removal and also clears the 60 robbers.
    engine::Destroy(&finish.gameObject());
    Step();
    return voiced;
  };

  const std::vector<int> voiced = voicedArrivals(99);
  // The longest allowed spacing gives arrivals 1, 10, 19, 28, 37, 46 and 55, so 60 arrivals yield
  // at least seven voices.
  ASSERT_GE(voiced.size(), 7u);
  EXPECT_EQ(voiced.front(), 1);
  for (std::size_t i = 1; i < voiced.size(); ++i) {
    const int gap = voiced[i] - voiced[i - 1];
    EXPECT_GE(gap, 6) << "between arrivals " << voiced[i - 1] << " and " << voiced[i];
    EXPECT_LE(gap, 9) << "between arrivals " << voiced[i - 1] << " and " << voiced[i];
  }
  EXPECT_EQ(voicedArrivals(99), voiced) << "the same seed gives the same voices";
  engine::Destroy(last);
}

}  // namespace
}  // namespace finishtest
