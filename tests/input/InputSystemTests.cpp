// The pointer and key state of a frame, fed the way the window feeds it.
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/platform/Log.hpp"

namespace {

using engine::InputEvent;
using engine::Key;
using engine::Vec2;

// Pushes raw input events into an engine world and checks what can be read back on the frames that
// follow. Push leaves an event waiting; Frame steps the world by a sixtieth of a second, and that
// step turns waiting events into down, up and held flags, positions and movement. A fixture test
// therefore pushes, calls Frame and then reads, so the order of the calls is part of what is
// tested. The tests outside the fixture cover the static accessors without an input system, the
// flip of window coordinates and the key names.
class InputSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetMinimumLevel(engine::LogLevel::Warning); }
  void Frame() { world.Step(1.0f / 60.0f); }
  engine::World world;
  // Bound to `world` while the fixture is being constructed, so `world` has to stay declared above
  // it: members are initialised in declaration order.
  engine::InputSystem& input = engine::AddInput(world);
};

struct FrameFlags {
  bool down, up, held;
};

// The frame number takes no part in the check; it labels the message, since one test calls this
// several times.
void ExpectFlags(const engine::InputSystem& s, FrameFlags f, int frame) {
  EXPECT_EQ(s.pointerDown(), f.down) << "frame " << frame;
  EXPECT_EQ(s.pointerUp(), f.up) << "frame " << frame;
  EXPECT_EQ(s.pointerHeld(), f.held) << "frame " << frame;
}

TEST_F(InputSystemTest, PressAndReleaseInSeparateFramesSetEachFlagForOneFrame) {
  input.Push(InputEvent::PointerDown(10, 20));
  EXPECT_FALSE(input.pointerDown()) << "events wait for the next frame";
  Frame();
  ExpectFlags(input, {true, false, true}, 1);
  EXPECT_EQ(input.pointerPosition(), Vec2(10, 20));
  Frame();
  // No event arrived for this frame: down has cleared by itself, while held lasts until an up
  // comes.
  ExpectFlags(input, {false, false, true}, 2);
  input.Push(InputEvent::PointerUp(30, 40));
  Frame();
  ExpectFlags(input, {false, true, false}, 3);
  EXPECT_EQ(input.pointerPosition(), Vec2(30, 40));
  // The press position stays where the press began, although the up has moved the pointer to (30,
  // 40).
  EXPECT_EQ(input.pressPosition(), Vec2(10, 20));
  Frame();
  ExpectFlags(input, {false, false, false}, 4);
}

// A down and an up never share a frame here, so the queue is cut at each change. Frame 1 takes the
// down and the move to (6, 6), frame 2 the up at (7, 7), frame 3 the second down and frame 4 the
// second up, which leaves frame 5 empty.
TEST_F(InputSystemTest, TapShorterThanAFrameIsDownThenUpNextFrame) {
  input.Push(InputEvent::PointerDown(5, 5));
  input.Push(InputEvent::PointerMove(6, 6));
  input.Push(InputEvent::PointerUp(7, 7));
  input.Push(InputEvent::PointerDown(8, 8));  // a second tap behind it
  input.Push(InputEvent::PointerUp(9, 9));
  Frame();
  ExpectFlags(input, {true, false, true}, 1);
  EXPECT_EQ(input.pointerPosition(), Vec2(6, 6)) << "the move before the up belongs to this frame";
  Frame();
  ExpectFlags(input, {false, true, false}, 2);
  EXPECT_EQ(input.pointerPosition(), Vec2(7, 7));
  Frame();
  ExpectFlags(input, {true, false, true}, 3);
  Frame();
  ExpectFlags(input, {false, true, false}, 4);
  Frame();
  ExpectFlags(input, {false, false, false}, 5);
}

TEST_F(InputSystemTest, OnlyOnePointerIsTracked) {
  input.Push(InputEvent::PointerDown(1, 1));
  Frame();
  input.Push(InputEvent::PointerDown(50, 50));  // a second finger: just a move
  Frame();
  ExpectFlags(input, {false, false, true}, 2);
  input.Push(InputEvent::PointerUp(2, 2));
  input.Push(InputEvent::PointerUp(3, 3));  // an extra up is ignored
  Frame();
  ExpectFlags(input, {false, true, false}, 3);
  // Had the extra up been kept for later instead of dropped, its flag would show in this frame.
  Frame();
  ExpectFlags(input, {false, false, false}, 4);
}

TEST_F(InputSystemTest, UpWithoutDownIsIgnored) {
  input.Push(InputEvent::PointerUp(1, 1));
  Frame();
  ExpectFlags(input, {false, false, false}, 1);
}

TEST_F(InputSystemTest, PointerDeltaIsMovementSinceLastFrame) {
  input.Push(InputEvent::PointerDown(10, 10));
  Frame();
  input.Push(InputEvent::PointerMove(15, 12));
  input.Push(InputEvent::PointerMove(20, 30));
  Frame();
  // Both moves count together: from (10, 10) by way of (15, 12) to (20, 30) makes (10, 20).
  EXPECT_EQ(input.pointerDelta(), Vec2(10, 20));
  Frame();
  EXPECT_EQ(input.pointerDelta(), Vec2(0, 0));
}

TEST_F(InputSystemTest, KeysFollowTheSameFrameRules) {
  input.Push(InputEvent::KeyDown(Key::Escape));
  input.Push(InputEvent::KeyUp(Key::Escape));
  input.Push(InputEvent::KeyDown(Key::R));
  Frame();
  EXPECT_TRUE(input.keyDown(Key::Escape));
  EXPECT_TRUE(input.keyHeld(Key::Escape));
  // Escape's up has to wait because its down fell in this frame, and R waits behind it although it
  // is another key.
  EXPECT_FALSE(input.keyDown(Key::R)) << "events behind a deferred one keep their order";
  EXPECT_TRUE(input.anyKeyDown());
  Frame();
  EXPECT_FALSE(input.keyDown(Key::Escape));
  EXPECT_TRUE(input.keyUp(Key::Escape));
  EXPECT_FALSE(input.keyHeld(Key::Escape));
  EXPECT_TRUE(input.keyDown(Key::R));
  input.Push(InputEvent::KeyDown(Key::R));  // key repeat while held
  Frame();
  EXPECT_FALSE(input.keyDown(Key::R));
  EXPECT_TRUE(input.keyHeld(Key::R));
}

TEST_F(InputSystemTest, StaticAccessorsReadTheCurrentWorld) {
  input.Push(InputEvent::PointerDown(3, 4));
  input.Push(InputEvent::KeyDown(Key::F11));
  Frame();
  EXPECT_TRUE(engine::Input::GetPointerDown());
  EXPECT_TRUE(engine::Input::GetPointer());
  EXPECT_FALSE(engine::Input::GetPointerUp());
  EXPECT_EQ(engine::Input::PointerPosition(), Vec2(3, 4));
  EXPECT_TRUE(engine::Input::GetKeyDown(Key::F11));
  EXPECT_TRUE(engine::Input::GetKey(Key::F11));
  EXPECT_FALSE(engine::Input::GetKey(Key::Alpha1));
  EXPECT_EQ(&engine::AddInput(world), &input) << "adding twice returns the same system";
}

TEST(InputWithoutSystem, AccessorsReadFalse) {
  engine::World bare;
  EXPECT_FALSE(engine::Input::GetPointerDown());
  EXPECT_FALSE(engine::Input::GetKey(Key::Escape));
  EXPECT_EQ(engine::Input::PointerPosition(), Vec2(0, 0));
}

TEST_F(InputSystemTest, QuitEventAsksTheWorldToEnd) {
  input.Push(InputEvent::Quit());
  Frame();
  EXPECT_TRUE(input.quitRequested());
  // One step carries the request through both: the input system has it, and so does the world.
  EXPECT_TRUE(world.QuitRequested());
}

TEST(InputEventTest, WindowCoordinatesAreFlippedToBottomLeft) {
  auto e = InputEvent::PointerFromWindow(InputEvent::Type::PointerDown, 100, 10, 960);
  // The last argument is the height to flip against: 960 - 10 = 950, while x passes unchanged.
  EXPECT_FLOAT_EQ(e.x, 100);
  EXPECT_FLOAT_EQ(e.y, 950);
}

TEST(KeyNamesTest, NamesRoundTripAndAliasesWork) {
  // Starts at 1, so the key with value 0 is not held to having a name.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    auto k = static_cast<Key>(i);
    ASSERT_FALSE(engine::KeyName(k).empty()) << i;
    EXPECT_EQ(engine::KeyFromName(engine::KeyName(k)), k) << engine::KeyName(k);
  }
  EXPECT_EQ(engine::KeyFromName("back"), Key::Escape);
  EXPECT_EQ(engine::KeyFromName("Alpha3"), Key::Alpha3);
  EXPECT_EQ(engine::KeyFromName("f11"), Key::F11);
  // An unknown name and an empty one both give a result that tests false.
  EXPECT_FALSE(engine::KeyFromName("Hyper"));
  EXPECT_FALSE(engine::KeyFromName(""));
}

}  // namespace
