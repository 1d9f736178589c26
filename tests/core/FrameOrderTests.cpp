// The order of the engine's calls within a frame.
#include "CoreFixture.hpp"
#include "engine/core/Routine.hpp"

namespace coretest {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::WaitForEndOfFrame;

// Writes to the same journal as the components, which shows where the subsystem calls fall between
// theirs.
class RecordingSystem : public engine::Subsystem {
 public:
  void BeginFrame() override { Journal().push_back("sys:BeginFrame"); }
  void FixedStep(float) override { Journal().push_back("sys:FixedStep"); }
  void Render() override { Journal().push_back("sys:Render"); }
};

// Adds a routine to the recorded hooks, with a note on each side of its two waits.
class Sequencer : public Recorder {
 public:
  void Start() override {
    // The base version writes the "Start" entry, so it has to be called before the routine adds
    // its own first note.
    Recorder::Start();
    // The routine runs at once up to its first wait: "routine begins" is in the journal before the
    // frame's FixedUpdate.
    StartCoroutine(Run());
  }
  Routine Run() {
    Note("routine begins");
    // Resumes in the following frame, after LateUpdate and before Render.
    co_await NextFrame();
    Note("routine after next frame");
    // Resumes in the same frame, once Render is done.
    co_await WaitForEndOfFrame();
    Note("routine at end of frame");
  }
};

using FrameOrder = CoreTest;

TEST_F(FrameOrder, CreationThenStartFixedUpdateRoutinesRenderEndOfFrame) {
  world.AddSubsystem<RecordingSystem>();
  engine::GameObject* o = world.CreateObject("A");
  // The label is set after AddComponent has returned, which is why the first two entries say "r"
  // and the later ones "a".
  o->AddComponent<Sequencer>()->label = "a";
  // "At creation" runs inside AddComponent, with the label still at its default.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  Journal().clear();

  Frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(Journal(), (std::vector<std::string>{"sys:BeginFrame", "a:Start", "a:routine begins", "a:FixedUpdate",
                                                 "sys:FixedStep", "a:Update", "a:LateUpdate", "sys:Render"}));
  Journal().clear();

  // The second frame has no Start, and both remaining parts of the routine run in it.
  Frame(0.02f);
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"sys:BeginFrame", "a:FixedUpdate", "sys:FixedStep", "a:Update", "a:LateUpdate",
                                      "a:routine after next frame", "sys:Render", "a:routine at end of frame"}));
}

TEST_F(FrameOrder, FixedStepsFollowGameTime) {
  world.CreateObject("A")->AddComponent<Recorder>();
  // Counts under the label "r", the default, which this test leaves unchanged.
  auto fixedSteps = [&] { return std::count(Journal().begin(), Journal().end(), std::string("r:FixedUpdate")); };
  Journal().clear();
  world.StepFrames(60, 1.0f / 60.0f);  // one second: 50 steps of 0.02 s
  EXPECT_EQ(fixedSteps(), 50);

  Journal().clear();
  // With game time standing still no fixed step falls due, but the 30 frames still call Update
  // once each.
  engine::Time::SetTimeScale(0);
  world.StepFrames(30, 1.0f / 60.0f);
  EXPECT_EQ(fixedSteps(), 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), std::string("r:Update")), 30);
  // The time scale is global and the fixture doesn't restore it, so later tests would stand still
  // without this line.
  engine::Time::SetTimeScale(1);
}

TEST_F(FrameOrder, InactiveObjectsWakeWhenActivated) {
  engine::GameObject* parent = world.CreateObject("P");
  parent->SetActive(false);
  // The child itself is never switched off; it is inactive only through its parent.
  engine::GameObject* child = world.CreateObject("C", &parent->transform());
  child->AddComponent<Recorder>();
  Frame();
  // Not even Awake has run, though a frame has passed.
  EXPECT_TRUE(Journal().empty());

  parent->SetActive(true);
  // Both hooks run inside SetActive, while Start waits for the next frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  Journal().clear();
  Frame();
  // Stops the test here if nothing was recorded, because front() on an empty vector is undefined.
  ASSERT_FALSE(Journal().empty());
  EXPECT_EQ(Journal().front(), "r:Start");

  Journal().clear();
  parent->SetActive(false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:OnDisable"}));
  Journal().clear();
  Frame();
  EXPECT_TRUE(Journal().empty()) << "an inactive object gets no frame calls";
}

TEST_F(FrameOrder, DisabledComponentSkipsFrameCallsButWasWoken) {
  auto* r = world.CreateObject("A")->AddComponent<Recorder>();
  // Gets Awake, OnEnable and Start out of the way, so that only the effects of switching remain.
  Frame();
  Journal().clear();
  r->SetEnabled(false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:OnDisable"}));
  Journal().clear();
  Frame();
  EXPECT_TRUE(Journal().empty());
  r->SetEnabled(true);
  // Enabling again brings OnEnable alone, at once and without a second Awake.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r:OnEnable"}));
}

// Components that have only some of the per-frame hooks, mixed in one world: each hook runs
// for the classes that have it, in creation order, also for components made after the engine
// learned which classes leave a hook empty.
class OnlyUpdate : public engine::Component {
 public:
  // Uses the name of the object as the label, so one class can serve several objects.
  void Update() override { Journal().push_back(name() + ":Update"); }
};
class OnlyLateUpdate : public engine::Component {
 public:
  void LateUpdate() override { Journal().push_back(name() + ":LateUpdate"); }
};
class OnlyFixedUpdate : public engine::Component {
 public:
  void FixedUpdate() override { Journal().push_back(name() + ":FixedUpdate"); }
};
// Overrides nothing itself. It must still get Update, so a check for the hook has to take
// inherited overrides into account.
class InheritsUpdate : public OnlyUpdate {};

TEST_F(FrameOrder, EachPerFrameHookRunsForTheClassesThatHaveIt) {
  world.CreateObject("u")->AddComponent<OnlyUpdate>();
  world.CreateObject("l")->AddComponent<OnlyLateUpdate>();
  world.CreateObject("f")->AddComponent<OnlyFixedUpdate>();
  world.CreateObject("i")->AddComponent<InheritsUpdate>();
  // Two frames let the engine meet these classes before more components of them are added.
  world.StepFrames(2, 0.02f);
  Journal().clear();
  world.CreateObject("u2")->AddComponent<OnlyUpdate>();
  world.CreateObject("l2")->AddComponent<OnlyLateUpdate>();
  world.StepFrames(2, 0.02f);  // the new ones start in the first of these frames
  // The frame goes hook by hook, and by creation order within a hook: u2 comes after i although it
  // shares its class with u. Each 0.02 s frame holds one fixed step, so "f" appears once.
  const std::vector<std::string> frame = {"f:FixedUpdate", "u:Update",     "i:Update",
                                          "u2:Update",     "l:LateUpdate", "l2:LateUpdate"};
  std::vector<std::string> expected = frame;
  // Both frames must be alike, so the list is simply doubled.
  expected.insert(expected.end(), frame.begin(), frame.end());
  EXPECT_EQ(Journal(), expected);
}

}  // namespace
}  // namespace coretest
