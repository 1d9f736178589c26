/*
 * Resets the engine's shared state before a drawing test and gives tests short ways to build a
 * scene and read pixels back. SetUp clears the caches, opens a scene and routes log messages into
 * errors, so a test can assert on what was reported. A test then calls Rendering, fills the world,
 * and checks a captured frame with Probe and Near.
 */
#include "RenderTest.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Template.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"

namespace rendertest {

void SetUpRenderContent() {
  engine::RegisterRenderComponents();
  engine::Paths::SetContentDir(MARROWBY_TEST_CONTENT_DIR "/render");
  engine::Resources::ClearCache();
  engine::Sprites::ClearCache();
  engine::TextureCache::Shared().Clear();
  engine::TextureCache::Shared().SetBudget(std::size_t{256} << 20);
  engine::TextCache::Shared().Clear();
  engine::AnimationSet::ClearCache();
  engine::Project::Apply(nlohmann::json::parse(R"({"tags": ["MainCamera", "Robber"],
      "sortingLayers": ["Background", "Default", "Foreground"]})"));
  // Reloading follows Apply so that the sorting layers come from the project data just applied.
  engine::SortingLayers::Reload();
}

void RenderTest::SetUp() {
  SetUpRenderContent();
  world.NewScene("Test");
  // The sink captures this fixture, so TearDown must remove it before the fixture dies. It is
  // installed after the content setup, so messages logged there don't count in errors.
  engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
    if (level != engine::LogLevel::Info) errors.emplace_back(m);
  });
}

void RenderTest::TearDown() { engine::Log::SetSink(nullptr); }

engine::RenderSystem& RenderTest::Rendering(int w, int h) {
  engine::RenderOptions o;
  o.headless = true;
  o.width = w;
  o.height = h;
  return engine::AddRendering(world, o);
}

engine::GameObject* RenderTest::Spawn(const std::string& name) {
  const engine::Template* t = engine::Resources::LoadTemplate(name);
  EXPECT_NE(t, nullptr) << "fixture template " << name;
  // EXPECT_NE does not stop the test, so a missing template still returns null here.
  return t ? world.Instantiate(*t) : nullptr;
}

engine::Camera* RenderTest::MakeCamera(float halfHeight, const std::string& tag) {
  engine::GameObject* go = world.CreateObject("Camera");
  go->SetTag(tag);
  go->transform().SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<engine::Camera>();
  cam->orthographicSize = halfHeight;
  return cam;
}

engine::Color RenderTest::Probe(const engine::Picture& frame, int x, int y) {
  // Picture rows count from the top: in a frame 960 high, y 900 reads row 59.
  return frame.PixelAt(x, frame.height() - 1 - y);
}

::testing::AssertionResult Near(engine::Color got, engine::Color want, float tol) {
  if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol && std::fabs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got.ToHtml() << ", wanted " << want.ToHtml();
}

}  // namespace rendertest
