// Timed sequences: each kind of wait, stopping, and the end with their owner.
#include <functional>
#include <memory>

#include "CoreFixture.hpp"
#include "engine/core/Routine.hpp"

namespace coretest {
namespace {

using namespace engine;

// Counts how far a routine got; `alive` tells whether its frame still exists.
struct Trace {
  int step = 0;
  // Number of live routine frames, not a flag: 0 at first, 1 while a frame exists, 0 again once it
  // is gone. Being shared, the counter stays valid for a guard that outlives its Trace.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

// Lives as a local inside a routine. Its destructor runs both when the body finishes and when a
// suspended frame is destroyed, so the count falls in either case.
struct FrameGuard {
  std::shared_ptr<int> alive;
  explicit FrameGuard(std::shared_ptr<int> a) : alive(std::move(a)) { ++*alive; }
  ~FrameGuard() { --*alive; }
};

class Runner : public Component {
 public:
  // Step 1 means the wait was reached and step 2 that it was passed. The wait is taken by value
  // and so is kept in the routine's frame, while the Trace is a reference and must outlive any
  // resumption.
  template <class W>
  Routine WaitOnce(Trace& t, W wait) {
    FrameGuard guard(t.alive);
    t.step = 1;
    co_await wait;
    t.step = 2;
  }
};

using Routines = CoreTest;

// With n frames before resume, the routine must still wait after n frames and go on in frame n +
// 1. For 0.5 s at 0.1 s a frame, four frames give 0.4 s and the fifth reaches 0.5 s.
struct WaitCase {
  const char* name;
  std::function<Routine(Runner&, Trace&)> start;
  float dt;
  int framesBeforeResume;  // frames stepped during which it must still wait
};

TEST_F(Routines, EachWaitResumesAtItsFrame) {
  bool flag = false;
  const WaitCase cases[] = {
      {"next frame", [](Runner& r, Trace& t) { return r.WaitOnce(t, NextFrame()); }, 0.1f, 0},
      {"0.5 game seconds at 0.1 s frames", [](Runner& r, Trace& t) { return r.WaitOnce(t, WaitForSeconds(0.5f)); },
       0.1f, 4},
      {"0.3 real seconds", [](Runner& r, Trace& t) { return r.WaitOnce(t, WaitForSecondsRealtime(0.3f)); }, 0.1f, 2},
      {"until a flag is set on frame 3",
       [&flag](Runner& r, Trace& t) { return r.WaitOnce(t, WaitUntil([&flag] { return flag; })); }, 0.1f, 2},
      {"while a flag is clear until frame 3",
       [&flag](Runner& r, Trace& t) { return r.WaitOnce(t, WaitWhile([&flag] { return !flag; })); }, 0.1f, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The conditions capture this one flag by reference, so it must be cleared before the next
    // routine starts, or a condition wait would be met at once.
    flag = false;
    auto* runner = world.CreateObject("R")->AddComponent<Runner>();
    Trace t;
    runner->StartCoroutine(c.start(*runner, t));
    EXPECT_EQ(t.step, 1) << "starting runs up to the first wait";
    for (int i = 0; i < c.framesBeforeResume; ++i) {
      if (i == 2) flag = true;
      Frame(c.dt);
      EXPECT_EQ(t.step, 1) << "resumed early, at frame " << i + 1;
    }
    // Set after two waiting frames, so that the third is the first to see the condition met. The
    // row with 0.3 real seconds also comes here but does not read the flag.
    if (c.framesBeforeResume == 2) flag = true;
    Frame(c.dt);
    EXPECT_EQ(t.step, 2);
    EXPECT_EQ(*t.alive, 0) << "a finished routine's frame is gone";
    // The object goes while the Trace is still in scope, so nothing is left in the world that
    // refers to a finished row.
    Destroy(&runner->gameObject());
    Frame();
  }
}

// A condition wait whose condition is already met goes on in the same frame; every other
// wait gives up at least the rest of the frame.
TEST_F(Routines, ConditionWaitsAlreadyMetGoOnAtOnce) {
  struct Case {
    const char* name;
    std::function<Routine(Runner&, Trace&)> start;
    // 2 when the routine ran straight through the wait inside StartCoroutine, 1 when it was
    // suspended. Zero seconds still suspends, unlike a condition that is already met.
    int stepAfterStart;
  };
  const Case cases[] = {
      {"until a condition that holds",
       [](Runner& r, Trace& t) { return r.WaitOnce(t, WaitUntil([] { return true; })); }, 2},
      {"while a condition that does not hold",
       [](Runner& r, Trace& t) { return r.WaitOnce(t, WaitWhile([] { return false; })); }, 2},
      {"until a condition that does not hold yet",
       [](Runner& r, Trace& t) { return r.WaitOnce(t, WaitUntil([] { return false; })); }, 1},
      {"next frame", [](Runner& r, Trace& t) { return r.WaitOnce(t, NextFrame()); }, 1},
      {"zero seconds", [](Runner& r, Trace& t) { return r.WaitOnce(t, WaitForSeconds(0)); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* runner = world.CreateObject("R")->AddComponent<Runner>();
    Trace t;
    runner->StartCoroutine(c.start(*runner, t));
    EXPECT_EQ(t.step, c.stepAfterStart);
    Destroy(&runner->gameObject());
    Frame();
  }
}

TEST_F(Routines, GameSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
  auto* runner = world.CreateObject("R")->AddComponent<Runner>();
  Trace game, real;
  runner->StartCoroutine(runner->WaitOnce(game, WaitForSeconds(0.2f)));
  runner->StartCoroutine(runner->WaitOnce(real, WaitForSecondsRealtime(0.2f)));
  // Set before the first frame, so no game time at all has passed for the first routine. The 30
  // frames are 3 real seconds, well past 0.2, and the game wait only begins to count after the
  // scale returns to 1.
  Time::SetTimeScale(0);
  world.StepFrames(30, 0.1f);
  EXPECT_EQ(game.step, 1);
  EXPECT_EQ(real.step, 2);
  Time::SetTimeScale(1);
  world.StepFrames(3, 0.1f);
  EXPECT_EQ(game.step, 2);
}

TEST_F(Routines, OwnerDestructionEndsThemAndFreesTheirFrames) {
  auto* runner = world.CreateObject("R")->AddComponent<Runner>();
  Trace t;
  runner->StartCoroutine(runner->WaitOnce(t, WaitForSeconds(10)));
  EXPECT_EQ(*t.alive, 1);
  Destroy(&runner->gameObject());
  Frame();
  // The count is back at 0 while the step is still 1: the frame was destroyed at its wait, not run
  // to its end. The 20 seconds stepped below pass the 10 second mark to show that nothing resumes
  // later.
  EXPECT_EQ(*t.alive, 0);
  EXPECT_EQ(t.step, 1);
  world.StepFrames(20, 1.0f);
  EXPECT_EQ(t.step, 1);
}

TEST_F(Routines, StopOneOrAll) {
  auto* runner = world.CreateObject("R")->AddComponent<Runner>();
  Trace a, b, c;
  RoutineHandle ha = runner->StartCoroutine(runner->WaitOnce(a, NextFrame()));
  runner->StartCoroutine(runner->WaitOnce(b, NextFrame()));
  EXPECT_TRUE(ha.Running());
  // Stopping by handle leaves the other routine of the same component alone, and the handle can
  // still be asked afterwards whether it runs.
  runner->StopCoroutine(ha);
  EXPECT_FALSE(ha.Running());
  Frame();
  EXPECT_EQ(a.step, 1);
  EXPECT_EQ(b.step, 2);

  runner->StartCoroutine(runner->WaitOnce(c, NextFrame()));
  runner->StopAllCoroutines();
  Frame();
  EXPECT_EQ(c.step, 1);
  EXPECT_EQ(*c.alive, 0);
}

class Nester : public Component {
 public:
  std::vector<std::string> log;
  Routine Inner() {
    log.push_back("inner start");
    co_await WaitForSeconds(0.25f);
    log.push_back("inner end");
  }
  // StartCoroutine runs Inner up to its own wait before Outer is suspended, which is why "inner
  // start" is logged at once. Awaiting the handle then holds Outer until Inner has finished.
  Routine Outer() {
    log.push_back("outer start");
    co_await StartCoroutine(Inner());
    log.push_back("outer after inner");
  }
  // The stop comes from inside the running body, so the frame cannot simply vanish under it: the
  // body goes on to its next wait and is not resumed from there.
  Routine StopsItself() {
    log.push_back("before stop");
    StopAllCoroutines();
    co_await NextFrame();
    log.push_back("never");
  }
  // The wait comes first so that the error is raised while the world steps a frame, not inside the
  // StartCoroutine call.
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
};

TEST_F(Routines, WaitingForAnotherRoutine) {
  auto* n = world.CreateObject("N")->AddComponent<Nester>();
  n->StartCoroutine(n->Outer());
  EXPECT_EQ(n->log, (std::vector<std::string>{"outer start", "inner start"}));
  // Inner needs 0.25 s, which the third frame passes at 0.3 s. The two further frames leave room
  // for Outer to go on.
  world.StepFrames(5, 0.1f);
  EXPECT_EQ(n->log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner"}));
}

TEST_F(Routines, ARoutineMayStopItselfAndAnErrorEndsOnlyThatRoutine) {
  auto* n = world.CreateObject("N")->AddComponent<Nester>();
  n->StartCoroutine(n->StopsItself());
  Frame();
  EXPECT_EQ(n->log, (std::vector<std::string>{"before stop"}));

  std::vector<std::string> errors;
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Error) errors.emplace_back(m);
  });
  RoutineHandle h = n->StartCoroutine(n->Throws());
  Frame();
  engine::Log::SetSink({});
  EXPECT_FALSE(h.Running());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
  EXPECT_NE(errors[0].find("N (GameObject)"), std::string::npos);
}

class Delayer : public Component {
 public:
  // Counted in the component itself, so a delayed call that ran after its owner's end would write
  // to a destroyed object.
  int calls = 0;
};

TEST_F(Routines, DelayedCallsRunOnceAtTheirTimeAndEndWithTheirOwner) {
  auto* d = world.CreateObject("D")->AddComponent<Delayer>();
  d->Invoke([d] { ++d->calls; }, 0.3f, "RestartLevel");
  EXPECT_TRUE(d->IsInvoking("RestartLevel"));
  // Two frames make 0.2 s of the 0.3 s delay, and the third makes the call due. The five frames
  // after it show that the call does not repeat.
  world.StepFrames(2, 0.1f);
  EXPECT_EQ(d->calls, 0);
  world.StepFrames(1, 0.1f);
  EXPECT_EQ(d->calls, 1);
  world.StepFrames(5, 0.1f);
  EXPECT_EQ(d->calls, 1);
  EXPECT_FALSE(d->IsInvoking("RestartLevel"));

  d->Invoke([d] { ++d->calls; }, 0.1f, "a");
  d->CancelInvoke("a");
  d->InvokeRealtime([d] { ++d->calls; }, 0.1f);
  // Game time stands still here, so the 0.3 s that pass are real time only, enough for the 0.1 s
  // real-time call.
  Time::SetTimeScale(0);
  world.StepFrames(3, 0.1f);
  Time::SetTimeScale(1);
  EXPECT_EQ(d->calls, 2) << "only the real-time call ran";

  d->Invoke([d] { ++d->calls; }, 0.1f);
  Destroy(&d->gameObject());
  world.StepFrames(5, 0.1f);  // must not touch the destroyed owner
}

}  // namespace
}  // namespace coretest
