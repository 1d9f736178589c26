// Raycasts and pointer events: what is hit, in which order, and when a click happens.
#include "UiFixture.hpp"

namespace uitest {
namespace {

using namespace engine;

// Gives each test one root canvas to build on, with `root` as the parent for its objects. Base
// SetUp has to run first, since the canvas is made in the world it prepares.
class EventSystemTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    root = &canvas->gameObject();
  }
  // Every log made here writes to the same list, so a test can check the order of events across
  // several objects, not just within one.
  EventLog* Log(GameObject& go) {
    auto* l = go.AddComponent<EventLog>();
    l->out = &events;
    return l;
  }
  Canvas* canvas = nullptr;
  GameObject* root = nullptr;
};

TEST_F(EventSystemTest, PressAndReleaseOnAButtonClicksIt) {
  int clicks = 0;
  MakeButton("play", root, {100, 100, 200, 100}, &clicks);
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  Tap({50, 50});  // beside it
  EXPECT_EQ(clicks, 1);
  // Down and up in one frame: the input spreads them over two frames, still one click.
  input.Push(InputEvent::PointerDown(150, 150));
  input.Push(InputEvent::PointerUp(150, 150));
  Frame();
  EXPECT_EQ(clicks, 1);
  Frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, PressDragOffAndReleaseClicksNothing) {
  int clicks = 0;
  Button* b = MakeButton("play", root, {100, 100, 200, 100}, &clicks);
  Log(b->gameObject());
  Press({150, 150});
  EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
  MoveTo({600, 600});
  // The look follows the pointer, not the press: the button is still the pressed object here,
  // which is why it also gets the Up below.
  EXPECT_EQ(b->currentState(), Selectable::State::Normal) << "the pressed look goes once the finger leaves";
  Release({600, 600});
  EXPECT_EQ(clicks, 0);
  // Up arrives after Exit although the finger is lifted at (600, 600), because it goes to the
  // object that took the press. No click follows, as the release point is off that object.
  EXPECT_EQ(events, (std::vector<std::string>{"play:Enter", "play:Down", "play:Exit", "play:Up"}));
}

TEST_F(EventSystemTest, PressElsewhereThenReleaseOnTheButtonClicksNothing) {
  int clicks = 0;
  MakeButton("play", root, {100, 100, 200, 100}, &clicks);
  Press({600, 600});
  MoveTo({150, 150});
  // A click needs the press and the release on the same object. This press began on empty space,
  // so ending over the button is not enough.
  Release({150, 150});
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DragAwayAndBackStillClicks) {
  int clicks = 0;
  MakeButton("play", root, {100, 100, 200, 100}, &clicks);
  // The button covers x 100 to 300 and y 100 to 200, so (160, 140) is back inside it, though 10
  // pixels away from the press point on each axis. The release has no position of its own and
  // happens there.
  Play("press 150 150\nwait 0.05\nmove 600 600\nwait 0.05\nmove 160 140\nwait 0.05\nrelease\n");
  EXPECT_EQ(clicks, 1) << "nothing but a scroll view takes the drag, so the press stands";
}

TEST_F(EventSystemTest, NonInteractableGroupBlocksClicksAndStillTakesTheRay) {
  int clicks = 0;
  RectTransform* panel = MakeAt("panel", root, {0, 0, 1080, 1920});
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  group->interactable = false;
  Button* b = MakeButton("play", &panel->gameObject(), {100, 100, 200, 100}, &clicks);
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  // The button's own interactable flag is still true; the Disabled state comes from the group
  // above it.
  EXPECT_EQ(b->currentState(), Selectable::State::Disabled);
  EXPECT_TRUE(ui.IsPointerOverUI({150, 150})) << "a grey button still covers the game";
  group->interactable = true;
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  b->interactable = false;
  // Calling Press directly skips the pointer and the raycast, so this checks that the button tests
  // its own flag as well.
  b->Press();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, GroupThatDoesNotBlockRaycastsLetsThemThrough) {
  int below = 0, above = 0;
  MakeButton("below", root, {0, 0, 400, 400}, &below);
  RectTransform* overlay = MakeAt("overlay", root, {0, 0, 1080, 1920});
  overlay->gameObject().AddComponent<Image>();
  auto* group = overlay->gameObject().AddComponent<CanvasGroup>();
  MakeButton("above", &overlay->gameObject(), {0, 0, 100, 100}, &above);
  // (200, 200) lies inside "below" but outside the 100 x 100 "above", so the overlay's image is
  // the thing that stops this tap.
  Tap({200, 200});
  EXPECT_EQ(below, 0) << "the overlay's image is on top";
  group->blocksRaycasts = false;
  Tap({200, 200});
  // This point is over "above", but that button sits inside the group too, so its rays pass
  // through as well. Both taps therefore reach "below", giving 2 and 0.
  Tap({50, 50});
  EXPECT_EQ(below, 2);
  EXPECT_EQ(above, 0);
}

TEST_F(EventSystemTest, RaycastAllListsTopMostFirst) {
  Canvas* popup = MakeCanvas("Popup", 10);
  MakeImage("backdrop", root, {0, 0, 1080, 1920});
  Image* panel = MakeImage("panel", root, {100, 100, 800, 800});
  MakeImage("icon", &panel->gameObject(), {40, 40, 100, 100});    // child (at 140, 140): drawn after its parent
  MakeImage("sibling", root, {120, 120, 100, 100});               // later sibling of panel: on top of it all
  MakeImage("dialog", &popup->gameObject(), {0, 0, 1080, 1920});  // higher sorting order
  // The next three images cover the whole screen and come late in the child order, so each would
  // lead the root canvas's hits if it counted. They drop out in three different ways:
  // raycastTarget off, object inactive, component disabled.
  Image* hidden = MakeImage("ghost", root, {0, 0, 1080, 1920});
  hidden->raycastTarget = false;
  Image* off = MakeImage("off", root, {0, 0, 1080, 1920});
  off->gameObject().SetActive(false);
  Image* disabled = MakeImage("disabled", root, {0, 0, 1080, 1920});
  disabled->SetEnabled(false);

  // The point is inside all five: icon spans 140 to 240 on both axes, sibling 120 to 220. Sibling
  // beats icon because a later sibling is drawn after the whole subtree of an earlier one.
  EXPECT_EQ(Names(ui.RaycastAll({160, 160})),
            (std::vector<std::string>{"dialog", "sibling", "icon", "panel", "backdrop"}));
  EXPECT_EQ(Names(ui.RaycastAll({500, 500})), (std::vector<std::string>{"dialog", "panel", "backdrop"}));
  auto hits = ui.RaycastAll({500, 500});
  // Two keys decide the order: sortingOrder between canvases (10 for the popup), then depth
  // between graphics of the same canvas.
  EXPECT_GT(hits[0].sortingOrder, hits[1].sortingOrder);
  EXPECT_GT(hits[1].depth, hits[2].depth);
  popup->SetEnabled(false);
  EXPECT_EQ(Names(ui.RaycastAll({500, 500})), (std::vector<std::string>{"panel", "backdrop"}));
}

TEST_F(EventSystemTest, NestedCanvasWithItsOwnOrderDrawsAndHitsAboveItsParent) {
  Canvas* top = MakeCanvas("Top", 5);
  MakeImage("topImage", &top->gameObject(), {0, 0, 1080, 1920});
  RectTransform* holder = MakeAt("holder", root, {0, 0, 500, 500});
  auto* nested = holder->gameObject().AddComponent<Canvas>();
  nested->overrideSorting = true;
  nested->sortingOrder = 20;
  MakeImage("badge", &holder->gameObject(), {0, 0, 100, 100});
  // The nested canvas's order of 20 beats the 5 of "Top", even though its parent canvas lies below
  // "Top".
  EXPECT_EQ(Names(ui.RaycastAll({50, 50})), (std::vector<std::string>{"badge", "topImage"}));
  // sortingOrder keeps its value of 20 but has no effect while overrideSorting is off.
  nested->overrideSorting = false;  // now it draws with the root canvas, under "Top"
  EXPECT_EQ(Names(ui.RaycastAll({50, 50})), (std::vector<std::string>{"topImage", "badge"}));
}

TEST_F(EventSystemTest, MasksCutRaysOutsideThem) {
  RectTransform* view = MakeAt("view", root, {0, 0, 300, 300});
  view->gameObject().AddComponent<RectMask2D>();
  MakeImage("inside", &view->gameObject(), {0, 0, 600, 600});
  EXPECT_EQ(Names(ui.RaycastAll({100, 100})), (std::vector<std::string>{"inside"}));
  // The image itself is 600 x 600 and does reach (400, 400); the 300 x 300 mask is what removes
  // the hit.
  EXPECT_TRUE(ui.RaycastAll({400, 400}).empty()) << "the part cut off by the mask takes no rays";
}

TEST_F(EventSystemTest, HitsBubbleUpToTheNearestHandler) {
  int clicks = 0;
  Button* b = MakeButton("tile", root, {0, 0, 200, 200}, &clicks);
  MakeImage("label", &b->gameObject(), {20, 20, 100, 50});  // a text-like child over the button
  // The label spans x 20 to 120 and y 20 to 70, so it is the top hit here. It is a plain image
  // with no click handler, and the click climbs to the button that is its parent.
  Tap({30, 30});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, IsPointerOverUIReadsThePointer) {
  MakeImage("panel", root, {0, 0, 100, 100});
  input.Push(InputEvent::PointerMove(50, 50));
  // Push queues the move; the pointer has the new position once a frame has processed it.
  Frame();
  EXPECT_TRUE(ui.IsPointerOverUI());
  input.Push(InputEvent::PointerMove(500, 500));
  Frame();
  EXPECT_FALSE(ui.IsPointerOverUI());
  EXPECT_EQ(EventSystem::current(), &ui);
}

TEST_F(EventSystemTest, ButtonSwapsSpritesWithItsState) {
  Button* b = MakeButton("tile", root, {0, 0, 200, 200});
  auto* image = b->GetComponent<Image>();
  image->sprite = SpriteRef("tile");
  b->transition = Selectable::Transition::SpriteSwap;
  b->spriteState.pressedSprite = SpriteRef("tile_pressed");
  b->spriteState.disabledSprite = SpriteRef("tile_locked");
  Press({10, 10});
  EXPECT_EQ(image->activeSprite().name(), "tile_pressed");
  Release({10, 10});
  // The swap leaves `sprite` alone and changes what activeSprite reports, so "tile" comes back
  // without being assigned again.
  EXPECT_EQ(image->activeSprite().name(), "tile");
  b->interactable = false;
  Frame();
  EXPECT_EQ(image->activeSprite().name(), "tile_locked");
}

// A press handler that shows a cover over the finger.
class CoverOnPress : public Component, public IPointerDownHandler {
 public:
  // Must be set before the first press, since the handler uses it without a null check.
  GameObject* cover = nullptr;
  void OnPointerDown(PointerEventData&) override { cover->SetActive(true); }
};

TEST_F(EventSystemTest, WhatAPressHandlerShowsIsUnderTheFingerInTheSameFrame) {
  MakeImage("under", root, {0, 0, 200, 200});
  Image* cover = MakeImage("cover", root, {0, 0, 200, 200});
  // The cover is the later sibling, so it would take the press itself if it were active. Hidden,
  // it leaves "under" as the first hit.
  cover->gameObject().SetActive(false);
  Log(root->transform().GetChild(0)->gameObject());
  Log(cover->gameObject());
  // Child 0 is "under", the first image made. Adding images before it would move the handler to
  // another object.
  root->transform().GetChild(0)->gameObject().AddComponent<CoverOnPress>()->cover = &cover->gameObject();
  Press({10, 10});
  // The pointer is raycast again after the handler has run, which gives the Exit and the second
  // Enter. The cover gets no Down, because that press has already been delivered.
  EXPECT_EQ(events, (std::vector<std::string>{"under:Enter", "under:Down", "under:Exit", "cover:Enter"}));
  EXPECT_EQ(ui.pointer().pointerEnter.get(), &cover->gameObject());
}

TEST_F(EventSystemTest, ClickHandlerMayDestroyTheButton) {
  Button* b = MakeButton("close", root, {0, 0, 200, 200});
  int clicks = 0;
  b->onClick.Add([&] {
    ++clicks;
    // This destroys the button while its own click is still being dispatched, so the event code
    // must cope with a target that goes away. After the frame the second tap finds no button and
    // the count stays at 1.
    world.Destroy(&b->gameObject());
  });
  Tap({10, 10});
  Frame();
  Tap({10, 10});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
