// Key-framed animation: the Animator's states and transitions, clip events, and the
// SkeletonAnimation's tracks; broken files are reported and do nothing.
#include <filesystem>
#include <fstream>

#include "RenderTest.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace rendertest {
namespace {

using engine::Animator;
using engine::SkeletonAnimation;

class EventLog : public engine::Component, public engine::AnimationEventReceiver {
 public:
  std::vector<std::string> names;
  void OnAnimationEvent(std::string_view name) override { names.emplace_back(name); }
};

class AnimationTest : public RenderTest {
 protected:
  // A cannon: the animated root with a "Barrel" child carrying a sprite.
  Animator* Cannon() {
    engine::GameObject* root = world.CreateObject("Cannon");
    engine::GameObject* barrel = world.CreateObject("Barrel", &root->transform());
    barrel->AddComponent<engine::SpriteRenderer>()->sprite = engine::SpriteRef("red_box");
    log = root->AddComponent<EventLog>();
    auto* a = root->AddComponent<Animator>();
    a->controller = "Cannon";
    a->Awake();  // the controller is set after creation, as a template would set it first
    return a;
  }
  EventLog* log = nullptr;
};

TEST_F(AnimationTest, TriggerPlaysAClipThatReturnsWhenItEnds) {
  Animator* a = Cannon();
  EXPECT_EQ(a->currentState(), "Idle");
  a->Advance(0.1f);
  a->SetTrigger("Fire");
  a->Advance(0.0f);  // the trigger is taken on the next update
  EXPECT_EQ(a->currentState(), "Fire");
  a->Advance(0.125f);
  EXPECT_NEAR(a->transform().localScale().x, 1.5f, 1e-4f);  // halfway to the 2x key
  auto* barrel = a->transform().Find("Barrel")->gameObject().GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(barrel->sprite.name(), "red_box");
  a->Advance(0.2f);  // past 0.25: the events fired once each and the sprite changed
  EXPECT_EQ(log->names, (std::vector<std::string>{"Aim", "Shoot"}));
  EXPECT_EQ(barrel->sprite.name(), "blue_disc");
  a->Advance(0.2f);  // past the end: back to Idle by the exit transition
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_NEAR(a->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(log->names.size(), 2u);
}

TEST_F(AnimationTest, BoolTransitionsFromAnyStateAndBack) {
  Animator* a = Cannon();
  a->SetBool("Eating", true);
  EXPECT_TRUE(a->GetBool("Eating"));
  a->Advance(0.01f);
  EXPECT_EQ(a->currentState(), "Eat");
  a->Advance(0.5f);
  EXPECT_NEAR(a->transform().localEulerAngles().z, 45.0f, 0.1f);
  a->Advance(0.5f);  // "Any state" does not re-enter the state it is in
  EXPECT_EQ(a->currentState(), "Eat");
  a->SetBool("Eating", false);
  a->Advance(0.01f);
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_FALSE(a->GetBool("Unknown"));
}

TEST_F(AnimationTest, PlayJumpsToANormalisedTime) {
  Animator* a = Cannon();
  a->Play("Eat", 0, 0.5f);
  EXPECT_EQ(a->currentState(), "Eat");
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-5f);
  EXPECT_NEAR(a->transform().localEulerAngles().z, 45.0f, 0.1f);
  a->Play("NoSuchState");
  EXPECT_EQ(a->currentState(), "Eat");
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AnimationTest, WorldFramesDriveTheAnimator) {
  Animator* a = Cannon();
  a->SetTrigger("Fire");
  world.Step(1.0f / 60);
  EXPECT_EQ(a->currentState(), "Fire");
  world.StepFrames(40);  // 0.67 s: the clip ended and the exit transition came
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_EQ(log->names, (std::vector<std::string>{"Aim", "Shoot"}));
}

TEST_F(AnimationTest, SkeletonTracksPlayLoopAndClear) {
  engine::GameObject* root = world.CreateObject("Tutorial");
  engine::GameObject* hand = world.CreateObject("Hand", &root->transform());
  auto* sprite = hand->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = engine::SpriteRef("blue_disc");
  EventLog* events = root->AddComponent<EventLog>();
  auto* s = root->AddComponent<SkeletonAnimation>();
  s->skeletonData = "Hand";
  s->Awake();
  auto* entry = s->SetAnimation(0, "tut_1", true);
  ASSERT_NE(entry, nullptr);
  EXPECT_NEAR(sprite->color.a, 0.0f, 1e-5f);  // the first pose shows at once
  s->Advance(1.0f);
  EXPECT_NEAR(hand->transform().localPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(sprite->color.a, 1.0f, 1e-5f);
  s->Advance(1.5f);  // looped: 0.5 s into the second pass
  EXPECT_NEAR(hand->transform().localPosition().x, 1.0f, 1e-4f);
  EXPECT_EQ(events->names, (std::vector<std::string>{"Begin", "Middle", "Begin"}));
  EXPECT_FALSE(entry->complete);
  // Once, not looping: it completes and holds its last pose.
  entry = s->SetAnimation(0, "tut_2", false);
  s->Advance(0.25f);
  EXPECT_NEAR(hand->transform().localScale().x, 0.9f, 1e-4f);
  s->Advance(2);
  EXPECT_TRUE(entry->complete);
  EXPECT_NEAR(hand->transform().localScale().x, 1.0f, 1e-4f);
  s->ClearTracks();
  EXPECT_EQ(s->GetCurrent(0), nullptr);
  hand->transform().SetLocalPosition({7, 7, 0});
  s->Advance(1);
  EXPECT_NEAR(hand->transform().localPosition().x, 7.0f, 1e-4f);  // nothing plays any more
  EXPECT_EQ(s->SetAnimation(1, "tut_9", false), nullptr);
  s->SetVisible(false);
  EXPECT_FALSE(sprite->enabled());
}

TEST_F(AnimationTest, BrokenFilesAreReportedWithTheirPlace) {
  EXPECT_EQ(engine::AnimationSet::Load("Broken"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("wobble"), std::string::npos);
  EXPECT_NE(errors[0].find("Broken.json"), std::string::npos);
  struct Case {
    const char* text;
    const char* mentions;
  } cases[] = {
      {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "B", "exit": true}]})", "no state named 'B'"},
      {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "trigger": "Go"}]})", "not a trigger"},
      {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A"}]})", "no condition"},
      {R"({"states": {"A": {"parts": {"": {"position": [[0, 1]]}}}}})", "key 0"},
      {R"({"states": {"A": {}}, "default": "Z"})", "default state 'Z'"},
      {R"([1, 2])", "expected an object"},
      {R"({"states": )", "not valid JSON"},
  };
  for (const Case& c : cases) {
    try {
      engine::AnimationSet::Parse(c.text, "t", "t.json");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
  // An animator with a broken controller does nothing and keeps the game going.
  engine::GameObject* go = world.CreateObject("Thing");
  auto* a = go->AddComponent<Animator>();
  a->controller = "Broken";
  a->Awake();
  a->SetTrigger("Fire");
  a->Advance(1);
  EXPECT_EQ(a->currentState(), "");
}

TEST(GameAnimations, EveryShippedAnimationFileReads) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(MARROWBY_CONTENT_DIR) / "animations";
  if (!fs::is_directory(dir)) GTEST_SKIP() << "no animations in " << dir;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
      auto set = engine::AnimationSet::Parse(text, entry.path().stem().string(), entry.path().string());
      EXPECT_FALSE(set->clips.empty()) << entry.path();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace rendertest
