// Scripted pointer input: the text form, its errors, and playback frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/platform/Log.hpp"

namespace {

using engine::InputEvent;
using engine::InputScript;
using engine::InputScriptError;
using engine::Vec2;
using T = InputEvent::Type;

TEST(InputScriptParse, ActionsGetTheirTimesAndCoordinateKinds) {
  auto s = InputScript::Parse(
      "# tap the start platform, then drag the rope\n"
      "press 1 2   # finger down\n"
      "\n"
      "wait 0.5\n"
      "release\n"
      "screen\n"
      "drag 0 0 30 60 0.05\n"
      "hold 1\n"
      "release\n"
      "world\n"
      "move -1.5 +2\n"
      "key Escape\n",
      "tap.txt");
  const auto& a = s.actions();
  // press, release, move and key each add one action, and the drag adds four; wait and hold only
  // move the clock on, and screen and world only choose the coordinates of what follows. That
  // makes 1 + 1 + 4 + 1 + 1 + 1 = 9.
  ASSERT_EQ(a.size(), 9u);
  EXPECT_EQ(a[0].type, T::PointerDown);
  EXPECT_EQ(a[0].point, Vec2(1, 2));
  EXPECT_TRUE(a[0].worldCoordinates);
  // Comment and blank lines count too, so an error can name the line as an editor shows it.
  EXPECT_EQ(a[0].line, 2);
  EXPECT_DOUBLE_EQ(a[1].time, 0.5);
  EXPECT_EQ(a[1].type, T::PointerUp);
  // The drag: a press, then three even steps (0.05 s at 60 steps a second).
  EXPECT_EQ(a[2].type, T::PointerDown);
  EXPECT_FALSE(a[2].worldCoordinates);
  EXPECT_DOUBLE_EQ(a[2].time, 0.5);
  EXPECT_EQ(a[3].point, Vec2(10, 20));
  EXPECT_EQ(a[5].point, Vec2(30, 60));
  // The clock stood at 0.5 after the wait; the drag adds 0.05 and the hold 1, and the last
  // commands take no time, so the script also ends at 1.55.
  EXPECT_NEAR(a[5].time, 0.55, 1e-9);
  EXPECT_NEAR(a[6].time, 1.55, 1e-9);  // release after the hold
  EXPECT_EQ(a[7].point, Vec2(-1.5f, 2));
  EXPECT_TRUE(a[7].worldCoordinates);
  EXPECT_EQ(a[8].key, engine::Key::Escape);
  EXPECT_NEAR(s.duration(), 1.55, 1e-9);
  EXPECT_TRUE(s.usesWorldCoordinates());
}

struct BadScript {
  const char* text;
  int line;
  const char* mentions;
};

class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrors, NameTheScriptLineAndProblem) {
  const auto& c = GetParam();
  try {
    InputScript::Parse(c.text, "level3.input");
    FAIL() << "parsed: " << c.text;
  } catch (const InputScriptError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("level3.input line " + std::to_string(c.line) + ":"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.mentions), std::string::npos) << msg;
  }
}

// Faults are caught while parsing, including those that depend on earlier lines, such as a release
// with the finger up. Two kinds of bad number are told apart: 1e39 does not fit a float and is
// refused as no number, while 2e6 and -3e38 fit and are refused for lying outside a million either
// way. Everything from # on is a comment, so 'tap   # Hud' is a tap without a path.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(
        BadScript{"press 1\n", 1, "press X Y"}, BadScript{"# x\npress 1 two\n", 2, "'two'"},
        BadScript{"press 1 2\nwait -1\n", 2, "negative"}, BadScript{"wait 1\nrelease\n", 2, "not down"},
        BadScript{"press 0 0\npress 1 1\n", 2, "already down"}, BadScript{"hold 2\n", 1, "needs the pointer down"},
        BadScript{"tip 1 2\n", 1, "unknown action 'tip'"}, BadScript{"drag 0 0 1 1\n", 1, "drag X1 Y1 X2 Y2 S"},
        BadScript{"press 1 2 3\n", 1, "press X Y"}, BadScript{"key Hyper\n", 1, "no key named 'Hyper'"},
        BadScript{"move nan 1\n", 1, "must be a number"}, BadScript{"screen\r\npress 1 1e\r\n", 2, "'1e'"},
        // Numbers that are no coordinates, and durations beyond a script's bounds.
        BadScript{"move inf 1\n", 1, "X must be a number, not 'inf'"},
        BadScript{"press 1 -inf\n", 1, "Y must be a number, not '-inf'"},
        BadScript{"drag 0 0 nan 1 1\n", 1, "X2 must be a number, not 'nan'"},
        BadScript{"move 1e39 0\n", 1, "X must be a number, not '1e39'"},
        BadScript{"screen\nmove 0 2e6\n", 2, "Y must lie from -1000000 to 1000000, not '2e6'"},
        BadScript{"drag -3e38 0 3e38 0 1\n", 1, "X1 must lie from -1000000 to 1000000"},
        BadScript{"drag 0 0 1 1 1e7\n", 1, "a drag may last at most 600 seconds"},
        BadScript{"wait 1e7\n", 1, "a wait may last at most 1000000 seconds"},
        BadScript{"press 0 0\nhold 2e6\n", 2, "a hold may last at most 1000000 seconds"},
        // Taps name an element by a path of object names.
        BadScript{"tap\n", 1, "'tap' is written 'tap PATH'"}, BadScript{"tap   # Hud\n", 1, "'tap PATH'"},
        BadScript{"tap /Hud\n", 1, "the path '/Hud' has an empty name"},
        BadScript{"tap Hud//Restart\n", 1, "'Hud//Restart' has an empty name"},
        BadScript{"tap Hud/\n", 1, "'Hud/' has an empty name"},
        BadScript{"press 1 1\ntap Hud/Restart\n", 2, "already down (release it before a tap)"}));

// A path may contain spaces and parentheses, so it runs to the end of the line or the comment;
// blanks around it and a trailing carriage return are cut off.
TEST(InputScriptParse, TapsNameTheirElementByItsPath) {
  struct Case {
    const char* line;
    const char* element;
  } cases[] = {
      {"tap Hud/Restart", "Hud/Restart"},
      {"  tap\tLosePanel/Frame/Panel/Skip   # the skip button", "LosePanel/Frame/Panel/Skip"},
      {"tap Main Camera/Level 1(Clone)/Start\r", "Main Camera/Level 1(Clone)/Start"},
      {"tap Hud", "Hud"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto s = InputScript::Parse(std::string("wait 0.5\n") + c.line + "\n");
    ASSERT_EQ(s.actions().size(), 1u);
    const auto& a = s.actions()[0];
    EXPECT_EQ(a.element, c.element);
    EXPECT_EQ(a.type, T::PointerDown);
    EXPECT_DOUBLE_EQ(a.time, 0.5);
    EXPECT_EQ(a.line, 2);
    EXPECT_TRUE(s.usesTaps());
    EXPECT_FALSE(s.usesWorldCoordinates()) << "a tap needs no world-to-screen conversion";
  }
  // A tap leaves the finger up: a press may follow at once.
  EXPECT_EQ(InputScript::Parse("tap Hud/Restart\npress 1 1\n").actions().size(), 2u);
  EXPECT_FALSE(InputScript::Parse("screen\npress 1 1\n").usesTaps());
}

// An error quotes the faulty line, and a script may hold odd bytes, so control characters are
// written out as visible text (the escape byte becomes a backslash followed by x1b) and a long
// line is cut, here from over 4000 characters to a message under 200.
TEST(InputScriptErrorLines, AreQuotedEscapedAndCut) {
  try {
    InputScript::Parse("press 1 2\x1b[2J " + std::string(4000, 'x') + "\n", "odd.input");
    FAIL() << "parsed";
  } catch (const InputScriptError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("odd.input line 1: 'press' is written 'press X Y' (the line reads 'press 1 2\\x1b[2J xxx"),
              std::string::npos)
        << m;
    EXPECT_LT(m.size(), 200u) << m;
    for (char c : m) EXPECT_GE(static_cast<unsigned char>(c), 0x20u) << m;
  }
}

TEST(InputScriptBounds, ScriptsTooLongOrTooLargeAreRefusedWithTheLine) {
  auto repeat = [](const std::string& line, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += line;
    return s;
  };
  struct Case {
    std::string text;
    const char* mentions;
  };
  const Case cases[] = {
      {std::string(1048577, '#'), "big.input: the script is 1048577 bytes long; a script may be at most"},
      {repeat("move 0 0\n", 100001), "big.input line 100001: the script would have more than 100000"},
      {repeat("drag 0 0 1 1 600\nrelease\n", 3), "big.input line 5: the script would have more than 100000 actions"},
      {repeat("wait 1e6\n", 10) + "wait 1\n", "big.input line 11: the script would last more than 10000000 seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    try {
      InputScript::Parse(c.text, "big.input");
      ADD_FAILURE() << "parsed";
    } catch (const InputScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
  // Up to the bounds a script is good.
  EXPECT_EQ(InputScript::Parse(repeat("move 0 0\n", 100000)).actions().size(), 100000u);
  EXPECT_DOUBLE_EQ(InputScript::Parse(repeat("wait 1e6\n", 10)).duration(), 1e7);
  EXPECT_EQ(InputScript::Parse("drag 0 0 1e6 -1e6 600\n").actions().size(), 36001u);
}

class InputScriptPlayback : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetMinimumLevel(engine::LogLevel::Warning); }
  // Steps one frame and notes the pointer flags as "D", "U", "H" or "-".
  std::string Frame() {
    world.Step(1.0f / 60.0f);
    // One letter per frame: the frame of the press counts as D even if the pointer is also held in
    // it, so H stands for the frames after it.
    if (input.pointerDown()) return "D";
    if (input.pointerUp()) return "U";
    return input.pointerHeld() ? "H" : "-";
  }
  std::string Frames(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += Frame();
    return s;
  }
  engine::World world;
  engine::InputSystem& input = engine::AddInput(world);
};

TEST_F(InputScriptPlayback, PressAndReleaseTogetherSpanTwoFrames) {
  // The first frame plays time 0, and a later action plays in the frame that reaches its time.
  // Press and release are both due at 0, but the release waits a frame, or the press would go
  // unseen. The next press is due at 0.05 s, frame 4, and its release at 0.1 s, frame 7.
  input.Play(InputScript::Parse("screen\npress 10 10\nrelease\nwait 0.05\npress 1 1\nwait 0.05\nrelease\n"));
  // wait 0.05 = 3 frames at 60 fps.
  EXPECT_EQ(Frames(8), "DU-DHHU-");
  EXPECT_FALSE(input.ScriptRunning());
}

TEST_F(InputScriptPlayback, DragMovesEvenlyAndReleasesAtTheEnd) {
  // 0.0666667 s at 60 steps a second is four steps of (10, 20). The fifth frame plays both the
  // last step and the release, so seen[4] is the end point and its flag is U.
  input.Play(InputScript::Parse("screen\ndrag 0 0 40 80 0.0666667\nrelease\n"));
  std::vector<Vec2> seen;
  std::string flags;
  for (int i = 0; i < 6; ++i) {
    flags += Frame();
    seen.push_back(input.pointerPosition());
  }
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0], Vec2(0, 0));
  EXPECT_EQ(seen[1], Vec2(10, 20));
  EXPECT_EQ(seen[2], Vec2(20, 40));
  EXPECT_EQ(seen[4], Vec2(40, 80));
  EXPECT_EQ(flags, "DHHHU-") << "the release comes with the last step";
}

TEST_F(InputScriptPlayback, WorldCoordinatesGoThroughTheConverterWhenPlayed) {
  int calls = 0;
  input.Play(InputScript::Parse("press 1 2\nwait 0.1\nmove 3 4\n"), [&](Vec2 w) {
    ++calls;
    return Vec2(w.x * 100 + 270, w.y * 100 + 480);
  });
  Frame();
  EXPECT_EQ(input.pointerPosition(), Vec2(370, 680));
  EXPECT_EQ(calls, 1) << "later actions are converted when they happen (the camera may move)";
  Frames(6);
  EXPECT_EQ(input.pointerPosition(), Vec2(570, 880));
  EXPECT_EQ(calls, 2);
}

TEST_F(InputScriptPlayback, WorldScriptWithoutConverterIsRefused) {
  EXPECT_THROW(input.Play(InputScript::Parse("press 1 2\n", "a")), InputScriptError);
  EXPECT_NO_THROW(input.Play(InputScript::Parse("screen\npress 1 2\n", "b")));
}

TEST_F(InputScriptPlayback, FinishedCallbackRunsOnceAfterTheLastWait) {
  int finished = 0;
  input.onScriptFinished = [&] { ++finished; };
  input.Play(InputScript::Parse("screen\npress 1 1\nhold 0.05\nrelease\nwait 0.05\n"));
  // The script lasts 0.1 s, so frame 7 ends it. Six frames fall just short, and the two frames
  // after the end show that the callback is not repeated.
  Frames(6);
  EXPECT_EQ(finished, 0);
  Frames(3);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(input.ScriptRunning());
}

TEST_F(InputScriptPlayback, TapPressesAndReleasesWhereTheElementIsWhenItHappens) {
  std::vector<std::string> asked;
  Vec2 restart{100, 200};
  input.Play(InputScript::Parse("tap Hud/Restart\nwait 0.1\ntap Hud/Gone\nwait 0.1\ntap Hud/Restart\n", "taps"), {},
             [&](std::string_view path) -> engine::Result<Vec2> {
               asked.emplace_back(path);
               if (path == "Hud/Gone") return engine::Fail("'Hud' has no child named 'Gone'");
               return restart;
             });
  EXPECT_EQ(Frame(), "D");
  EXPECT_EQ(input.pointerPosition(), Vec2(100, 200));
  EXPECT_EQ(Frame(), "U");
  EXPECT_EQ(input.pointerPosition(), Vec2(100, 200)) << "released where it was pressed";
  restart = {300, 40};  // the element moved before the next tap
  // The element that cannot be found is logged and left out; the script goes on.
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  // These are frames 3 to 14. The missing element is due at 0.1 s, frame 7, and leaves only a
  // dash; the last tap is due at 0.2 s, frame 13, and is released in frame 14.
  std::string frames = Frames(12);
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  EXPECT_EQ(frames, "----------DU") << "nothing pressed for the missing element, then the last tap";
  EXPECT_EQ(input.pointerPosition(), Vec2(300, 40));
  // One question per tap: the release reuses the pressed position instead of asking again.
  EXPECT_EQ(asked, (std::vector<std::string>{"Hud/Restart", "Hud/Gone", "Hud/Restart"}));
  EXPECT_FALSE(input.ScriptRunning());
}

TEST_F(InputScriptPlayback, TapsWithoutAWayToFindElementsAreRefused) {
  // The converter given here turns points into screen positions and cannot stand in for a lookup
  // by path.
  EXPECT_THROW(input.Play(InputScript::Parse("tap Hud/Restart\n", "a"), [](Vec2 w) { return w; }), InputScriptError);
}

TEST_F(InputScriptPlayback, KeyTapIsDownThenUp) {
  // 'back' is accepted as a name for Escape, and this one command gives a down in one frame and an
  // up in the next.
  input.Play(InputScript::Parse("key back\n"));
  Frame();
  EXPECT_TRUE(input.keyDown(engine::Key::Escape));
  Frame();
  EXPECT_TRUE(input.keyUp(engine::Key::Escape));
}

}  // namespace
