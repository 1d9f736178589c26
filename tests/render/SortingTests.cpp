// Drawing order of world renderers: sorting layer, then sortingOrder, then creation order;
// hidden renderers and other cameras' layers are left out; overlays come after the world.
#include "RenderTest.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace rendertest {
namespace {

using engine::SpriteRenderer;

class SortingTest : public RenderTest {
 protected:
  SpriteRenderer* Sprite(const std::string& name, const std::string& layer, int order) {
    engine::GameObject* go = world.CreateObject(name);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = engine::SpriteRef("red_box");
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    names_[sr] = name;
    return sr;
  }
  // The names of the objects in drawing order (one command per sprite).
  std::vector<std::string> Order(engine::RenderSystem& r) {
    engine::DrawList list;
    r.BuildWorld(list);
    std::vector<std::string> out;
    // Sprite commands carry no object; map them back through their screen x (each object
    // sits at its own x).
    for (auto& c : list.commands()) {
      float x = (c.quad.p[0].x + c.quad.p[2].x) / 2;
      for (auto& [sr, name] : names_)
        if (std::fabs(Cam()->WorldToScreenPoint(sr->transform().position()).x - x) < 0.5f) out.push_back(name);
    }
    return out;
  }
  engine::Camera* Cam() { return engine::Camera::main(); }
  std::map<SpriteRenderer*, std::string> names_;
};

TEST_F(SortingTest, LayerThenOrderThenCreation) {
  engine::RenderSystem& r = Rendering();
  MakeCamera(4.8f);
  struct Entry {
    const char* name;
    const char* layer;
    int order;
  } entries[] = {
      {"A", "Default", 5},  {"B", "Background", 100}, {"C", "Default", 5},     {"D", "Foreground", -10},
      {"E", "Default", -3}, {"F", "NoSuchLayer", 4},  {"G", "Background", -1},
  };
  float x = -2;
  for (const Entry& s : entries) {
    Sprite(s.name, s.layer, s.order)->transform().SetPosition({x, 0, 0});
    x += 0.5f;
  }
  EXPECT_EQ(Order(r), (std::vector<std::string>{"G", "B", "E", "F", "A", "C", "D"}));
  // An unknown layer sorts as Default and is reported once.
  int mentions = 0;
  for (auto& e : errors) mentions += e.find("NoSuchLayer") != std::string::npos;
  EXPECT_EQ(mentions, 1);
}

TEST_F(SortingTest, ChangingSortingOrderReordersNextFrame) {
  engine::RenderSystem& r = Rendering();
  MakeCamera(4.8f);
  SpriteRenderer* a = Sprite("A", "Default", 0);
  SpriteRenderer* b = Sprite("B", "Default", 0);
  a->transform().SetPosition({-1, 0, 0});
  b->transform().SetPosition({1, 0, 0});
  EXPECT_EQ(Order(r), (std::vector<std::string>{"A", "B"}));
  a->sortingOrder = 220;  // the hook drawn over the rope while drawing
  EXPECT_EQ(Order(r), (std::vector<std::string>{"B", "A"}));
}

TEST_F(SortingTest, HiddenAndCulledRenderersAreNotDrawn) {
  engine::RenderSystem& r = Rendering();
  engine::Camera* cam = MakeCamera(4.8f);
  SpriteRenderer* shown = Sprite("Shown", "Default", 0);
  SpriteRenderer* off = Sprite("Off", "Default", 0);
  SpriteRenderer* inactive = Sprite("Inactive", "Default", 0);
  SpriteRenderer* otherLayer = Sprite("OtherLayer", "Default", 0);
  SpriteRenderer* none = Sprite("NoSprite", "Default", 0);
  shown->transform().SetPosition({-2, 0, 0});
  off->transform().SetPosition({-1, 0, 0});
  inactive->transform().SetPosition({0, 0, 0});
  otherLayer->transform().SetPosition({1, 0, 0});
  none->transform().SetPosition({2, 0, 0});
  off->SetEnabled(false);
  inactive->gameObject().SetActive(false);
  otherLayer->gameObject().SetLayer(5);
  none->sprite = {};
  cam->cullingMask = engine::LayerMask(~(1u << 5));
  EXPECT_EQ(Order(r), (std::vector<std::string>{"Shown"}));
}

TEST_F(SortingTest, OverlaysDrawAfterTheWorldInSortKeyOrder) {
  engine::RenderSystem& r = Rendering(64, 64);
  MakeCamera(1);
  SpriteRenderer* s = Sprite("Box", "Foreground", 30000);
  s->transform().SetLocalScale({10, 10, 1});  // covers the whole screen in red
  std::vector<int> seen;
  r.AddOverlay([&](engine::DrawList& dl) {
    dl.SetSortKey(2);
    dl.FillRect(engine::RectF{0, 0, 32, 64}, engine::Color(0, 0, 1));  // left half blue
    dl.SetSortKey(1);
    dl.FillRect(engine::RectF{0, 0, 64, 64}, engine::Color(0, 1, 0));  // under it: all green
    seen.push_back(1);
  });
  int second = r.AddOverlay([&](engine::DrawList& dl) { seen.push_back(2); });
  engine::PicturePtr frame = r.CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Near(Probe(*frame, 10, 32), {0, 0, 1}));
  EXPECT_TRUE(Near(Probe(*frame, 50, 32), {0, 1, 0}));
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  r.RemoveOverlay(second);
  r.CaptureFrame();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));
}

}  // namespace
}  // namespace rendertest
