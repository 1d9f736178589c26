// The window backend on SDL's dummy video driver: frames drawn into the window, read back
// for screenshots, and window events turned into the game's input.
#include <SDL.h>

#include <cstdlib>

#include "RenderTest.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/SdlEvents.hpp"

namespace rendertest {
namespace {

class WindowTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  // The window and its event pump first, so that its events reach the input of the same frame.
  engine::RenderSystem* OpenWindow() {
    engine::RenderOptions o;
    o.headless = false;
    o.title = "render tests";
    engine::RenderSystem& r = engine::AddRendering(world, o);
    engine::AddSdlEvents(world, [&r] { return r.sdlWindow(); });
    engine::AddInput(world);
    return r.hasWindow() ? &r : nullptr;
  }
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
};

TEST_F(WindowTest, DrawsFramesAndReadsThemBack) {
  engine::RenderSystem* r = OpenWindow();
  if (!r) GTEST_SKIP() << "no dummy video driver here";
  EXPECT_EQ(r->screenWidth(), 540);
  EXPECT_EQ(r->screenHeight(), 960);
  ASSERT_TRUE(Spawn("ProbeScene"));
  world.Step(1.0f / 60);
  EXPECT_EQ(r->stats().framesDrawn, 1u);
  engine::PicturePtr f = r->CaptureFrame();
  ASSERT_TRUE(f);
  EXPECT_TRUE(Near(Probe(*f, 270 + 50, 480 + 200), {0, 0, 1}));  // the disc in front of the box
  EXPECT_TRUE(Near(Probe(*f, 270, 480 + 400), {0, 1, 0}));       // the rope
}

TEST_F(WindowTest, TheSafeAreaOfAWindowIsItsDrawableLessTheSimulatedNotch) {
  engine::RenderSystem* r = OpenWindow();
  if (!r) GTEST_SKIP() << "no dummy video driver here";
  const engine::RectF screen{0, 0, static_cast<float>(r->screenWidth()), static_cast<float>(r->screenHeight())};
  EXPECT_EQ(r->safeArea(), screen);
  r->SetInsets({.top = 100, .bottom = 20, .left = 0, .right = 0});
  EXPECT_EQ(r->safeArea(), (engine::RectF{0, 20, screen.w, screen.h - 120}));
  // Fullscreen, the display's usable bounds count too: the area stays on the screen.
  r->SetInsets({});
  SDL_SetWindowFullscreen(r->sdlWindow(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  const engine::RectF full = r->safeArea();
  EXPECT_GE(full.x, 0);
  EXPECT_GE(full.y, 0);
  EXPECT_LE(full.xMax(), static_cast<float>(r->screenWidth()));
  EXPECT_LE(full.yMax(), static_cast<float>(r->screenHeight()));
  EXPECT_GT(full.w * full.h, 0);
}

TEST_F(WindowTest, MouseKeysAndCloseBecomeInput) {
  engine::RenderSystem* r = OpenWindow();
  if (!r) GTEST_SKIP() << "no dummy video driver here";
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 200;  // from the top of the window
  Push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_r;
  Push(e);
  world.Step(1.0f / 60);
  EXPECT_TRUE(engine::Input::GetPointerDown());
  EXPECT_EQ(engine::Input::PointerPosition().x, 100);
  EXPECT_EQ(engine::Input::PointerPosition().y, 960 - 200);  // the game counts from the bottom
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::R));
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 120;
  e.motion.y = 260;
  Push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 120;
  e.button.y = 260;
  Push(e);
  world.Step(1.0f / 60);
  EXPECT_TRUE(engine::Input::GetPointerUp());
  EXPECT_EQ(engine::Input::PointerPosition().y, 700);
  // A right click is not the pointer.
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  Push(e);
  world.Step(1.0f / 60);
  EXPECT_FALSE(engine::Input::GetPointerDown());
  EXPECT_FALSE(world.QuitRequested());
  e = {};
  e.type = SDL_QUIT;
  Push(e);
  world.Step(1.0f / 60);
  EXPECT_TRUE(world.QuitRequested());
}

TEST_F(WindowTest, F11TogglesFullscreenAndStillReachesTheInput) {
  engine::RenderSystem* r = OpenWindow();
  if (!r) GTEST_SKIP() << "no dummy video driver here";
  SDL_Window* window = r->sdlWindow();
  ASSERT_NE(window, nullptr);
  auto fullscreen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
  auto key = [](Uint32 type, bool repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = SDLK_F11;
    e.key.repeat = repeat ? 1 : 0;
    Push(e);
  };
  ASSERT_FALSE(fullscreen());
  key(SDL_KEYDOWN, false);
  world.Step(1.0f / 60);
  EXPECT_TRUE(fullscreen());
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::F11));
  key(SDL_KEYDOWN, true);  // the key held down: no second toggle
  world.Step(1.0f / 60);
  EXPECT_TRUE(fullscreen());
  key(SDL_KEYUP, false);
  world.Step(1.0f / 60);
  key(SDL_KEYDOWN, false);
  world.Step(1.0f / 60);
  EXPECT_FALSE(fullscreen());
}

}  // namespace
}  // namespace rendertest
