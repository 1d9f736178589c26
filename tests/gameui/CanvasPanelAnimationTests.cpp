// A canvas panel shown and hidden: its content fades, grows and slides with the progress,
// buttons answer only when it is fully shown, and hiding either switches the canvas off or
// destroys the panel.
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Ui.hpp"
#include "game/ui/CanvasPanelAnimation.hpp"

namespace {

// Builds a canvas panel in code and checks how its progress, from 0 for hidden to 1 for fully
// shown, drives its look, its input and its events. Panel() wires the pieces and counts show and
// hide events in two fields. Tests then set the progress by hand or start a fade and let Seconds()
// step the world. A second Panel() call replaces the panel and nested pointers, but the counters
// run on.
class CanvasPanel : public ::testing::Test {
 protected:
  // A panel with a canvas, a content rect and a nested group, hidden at (0, -400).
  game::CanvasPanelAnimation& Panel(bool destroyOnHide, bool visibleOnStart = false) {
    panel = world.CreateObject("Panel");
    panel->AddComponent<engine::Canvas>();
    engine::GameObject* box = world.CreateObject("Box", &panel->transform());
    auto* rect = box->AddComponent<engine::RectTransform>();
    nested = box->AddComponent<engine::CanvasGroup>();
    panel->SetActive(false);  // settings first, then Awake
    auto* animation = panel->AddComponent<game::CanvasPanelAnimation>();
    animation->content = rect;
    animation->visibleAnchoredPosition = {0, 0};
    animation->hidedAnchoredPosition = {0, -400};
    animation->destroyOnHide = destroyOnHide;
    animation->visibleOnStart = visibleOnStart;
    // Both handlers are in place before the panel is activated, so an event raised while it wakes
    // would be counted too.
    animation->OnPanelShow.Register([this] { ++shown; });
    animation->OnPanelHide.Register([this] { ++hidden; });
    panel->SetActive(true);
    return *animation;
  }
  void Seconds(float s) {
    // The small margin absorbs rounding in the summed steps, so that 0.4 s takes 40 steps and not
    // 41.
    for (float t = 0; t < s - 1e-4f; t += 0.01f) world.Step(0.01f);
  }
  engine::RectTransform& Content(game::CanvasPanelAnimation& a) { return *a.content.get(); }

  // Declared before input and ui, which are created from it; members are initialised in the order
  // of declaration.
  engine::World world;
  engine::InputSystem& input = engine::AddInput(world);
  engine::EventSystem& ui = engine::AddUi(world);
  engine::GameObject* panel = nullptr;
  engine::CanvasGroup* nested = nullptr;
  int shown = 0;
  int hidden = 0;
};

TEST_F(CanvasPanel, ProgressMovesFadesAndScalesTheContentAndOnlyAFullPanelAnswers) {
  game::CanvasPanelAnimation& a = Panel(false);
  EXPECT_FALSE(a.Visible());
  EXPECT_FALSE(panel->GetComponent<engine::Canvas>()->enabled());

  // Halfway gives half the alpha, y = -200 between -400 and 0, and a scale of 0.85. The show event
  // waits for the full 1.
  a.SetAnimationProgress(0.5f);
  auto* group = panel->GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FLOAT_EQ(nested->alpha, 0.5f);
  EXPECT_FALSE(a.Interactable());
  EXPECT_FLOAT_EQ(Content(a).anchoredPosition().y, -200);
  EXPECT_FLOAT_EQ(Content(a).transform().localScale().x, 0.85f);
  EXPECT_TRUE(panel->GetComponent<engine::Canvas>()->enabled());
  EXPECT_EQ(shown, 0);

  a.SetAnimationProgress(1);
  EXPECT_TRUE(a.Interactable());
  EXPECT_FLOAT_EQ(Content(a).transform().localScale().x, 1);
  EXPECT_EQ(shown, 1);
}

TEST_F(CanvasPanel, FadeInWaitsItsDelayThenShowsTheWholePanel) {
  game::CanvasPanelAnimation& a = Panel(false);
  a.FadeIn();
  Seconds(0.09f);
  EXPECT_FLOAT_EQ(a.animationProgress(), 0);  // still in the 0.1 s delay
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(a.animationProgress(), 1);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(a.Interactable());
}

TEST_F(CanvasPanel, HidingSwitchesTheCanvasOffOrDestroysThePanel) {
  struct Case {
    bool destroyOnHide;
    bool canvasOnAtZero;
    bool destroyed;
  };
  for (Case c : {Case{false, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(c.destroyOnHide ? "destroyOnHide" : "kept");
    // Both cases run in one fixture, so the count left by the first must be cleared.
    hidden = 0;
    game::CanvasPanelAnimation& a = Panel(c.destroyOnHide, true);
    engine::Ref<engine::GameObject> alive(panel);
    EXPECT_TRUE(a.Interactable());
    a.FadeOut();
    // Input is refused while the fade is still under way. After 0.6 s in all, the panel has hidden
    // exactly once.
    Seconds(0.2f);
    EXPECT_FALSE(a.Interactable());
    Seconds(0.4f);
    EXPECT_EQ(hidden, 1);
    // One more step lets a requested destruction take effect before the Ref is read.
    world.Step(0.01f);
    EXPECT_EQ(!alive, c.destroyed);
    if (alive) {
      EXPECT_EQ(panel->GetComponent<engine::Canvas>()->enabled(), c.canvasOnAtZero);
    }
  }
}

}  // namespace
