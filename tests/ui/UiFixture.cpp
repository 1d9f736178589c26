/*
 * Sets up the shared UI test world and builds elements in it. The builders stack up: a button is
 * an image, an image is a placed rect, and each ends in MakeRect, so anchors and pivots are
 * applied in one place. Scripts and single pointer events go through the same input system and
 * take effect as frames are stepped.
 */
#include "UiFixture.hpp"

#include "engine/core/Resources.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Texture.hpp"

namespace uitest {

using namespace engine;

void UiTest::SetUp() {
  Log::SetMinimumLevel(LogLevel::Error);
  RegisterUiComponents();
  Paths::SetContentDir(MARROWBY_UI_TEST_CONTENT);
  Resources::ClearCache();
  Sprites::ClearCache();
  ui.SetScreenSize({1080, 1920});
}

void UiTest::TearDown() {
  Sprites::ClearCache();
  Log::SetMinimumLevel(LogLevel::Info);
}

Canvas* UiTest::MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* go = world.CreateObject(name);
  go->AddComponent<RectTransform>();
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

RectTransform* UiTest::MakeRect(const std::string& name, GameObject* parent, const RectPlan& s) {
  GameObject* go = world.CreateObject(name, parent ? &parent->transform() : nullptr);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(s.anchorMin, s.anchorMax);
  rt->SetPivot(s.pivot);
  rt->SetSizeDelta(s.size);
  rt->SetAnchoredPosition(s.position);
  return rt;
}

// Zero anchors and pivot make the position the offset between the two bottom-left corners, so
// under a smaller parent the rect is relative to that parent.
RectTransform* UiTest::MakeAt(const std::string& name, GameObject* parent, UiRect r) {
  return MakeRect(name, parent, {{0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height}});
}

Image* UiTest::MakeImage(const std::string& name, GameObject* parent, UiRect r) {
  return MakeAt(name, parent, r)->gameObject().AddComponent<Image>();
}

Button* UiTest::MakeButton(const std::string& name, GameObject* parent, UiRect r, int* clicks) {
  Image* image = MakeImage(name, parent, r);
  auto* b = image->gameObject().AddComponent<Button>();
  // The lambda keeps the raw pointer, so the counter must outlive any click on the button.
  if (clicks) b->onClick.Add([clicks] { ++*clicks; });
  return b;
}

std::vector<std::string> UiTest::Names(const std::vector<RaycastResult>& hits) const {
  std::vector<std::string> out;
  for (auto& h : hits) out.push_back(h.gameObject->name());
  return out;
}

void UiTest::Play(const std::string& script) {
  input.Play(InputScript::Parse("screen\n" + script, "test script"));
  // The limit of 600 frames, 10 seconds at the default step, keeps a script that does not finish
  // from hanging the test.
  for (int i = 0; i < 600 && input.ScriptRunning(); ++i) Frame();
  Frame();
}

}  // namespace uitest
