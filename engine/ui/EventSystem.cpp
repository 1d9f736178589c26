/*
 * Flattens the UI into one sorted list of graphics and uses that list both to paint and to find
 * what the pointer touches. SceneBuilder walks the canvases and records rect, group state and clip
 * for each graphic; Draw reads the entries forwards and ForEachHit backwards, so what is painted
 * last is hit first. BeginFrame hooks the renderer, rebuilds layouts and then passes the pointer
 * to Press, Move and Release, which share pointer_, pressed_ and hovered_. Their hit tests go
 * through TopHit, whose cached scene is dropped when Send reaches a handler and again at the end
 * of ProcessPointer.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>
#include <climits>

#include "engine/input/Input.hpp"
#include "engine/render/Draw.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// The axis-aligned box around the transformed rect. All four corners are mapped because under a
// rotation any of them can become an extreme.
UiRect ScreenBox(const UiRect& r, const Affine2D& m) {
  Vec2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMax(), r.yMax()}),
               m.Apply({r.xMin(), r.yMax()})};
  Vec2 lo = c[0], hi = c[0];
  for (auto& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return UiRect::MinMax(lo, hi);
}

// The canvas-group state at an object from the state of its parent.
GroupState Combine(const GroupState& parent, const GameObject& go) {
  // Gives for one step down what EffectiveGroupState finds by climbing, so a walk need not climb
  // again for each object. The two must keep the same rules: a parent alpha of 0.5 and an own
  // alpha of 0.5 give 0.25, or 0.5 when the own group ignores its parents.
  GroupState s = parent;
  bool any = false;
  GroupState own;
  bool ignoreParents = false;
  for (auto& c : go.Components()) {
    auto* g = c->As<const CanvasGroup>();
    if (!g || !g->enabled()) continue;
    any = true;
    own.alpha *= Mathf::Clamp01(g->alpha);
    own.interactable = own.interactable && g->interactable;
    own.blocksRaycasts = own.blocksRaycasts && g->blocksRaycasts;
    ignoreParents = ignoreParents || g->ignoreParentGroups;
  }
  if (!any) return s;
  if (ignoreParents) return own;
  s.alpha *= own.alpha;
  s.interactable = s.interactable && own.interactable;
  s.blocksRaycasts = s.blocksRaycasts && own.blocksRaycasts;
  return s;
}

// A canvas that sorts on its own, with the state its walk starts from. clip is an index into the
// scene's clips, or -1; frame and group already include the start object itself.
struct DrawGroup {
  Canvas* canvas;
  GameObject* start;
  UiFrame frame;
  GroupState group;
  int clip;
  int order;
  std::vector<UiDrawEntry> entries;
};

// Serves one scene: AddRoot for each root canvas first, then Build once. Entries stay in their
// group until Build has sorted the groups.
class SceneBuilder {
 public:
  explicit SceneBuilder(UiScene& scene) : scene_(scene) {}

  void AddRoot(Canvas& canvas) {
    GameObject& go = canvas.gameObject();
    groups_.push_back({&canvas, &go, ResolveFrame(go), Combine({}, go), -1, canvas.sortingOrder, {}});
  }

  void Build() {
    // Nested canvases with their own order join the list while it is walked.
    for (std::size_t i = 0; i < groups_.size(); ++i) {
      DrawGroup g = groups_[i];  // copy: the list may grow
      // Walk reaches its group by this index, since a reference into groups_ would dangle once a
      // nested canvas is appended.
      current_ = i;
      Walk(*g.start, g.frame, g.group, g.clip, true);
    }
    std::vector<std::size_t> order(groups_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stability keeps equal orders in the sequence they joined: orders 0, 5, 0 come out as groups
    // 0, 2, 1. Roots therefore precede overriding nested canvases of the same order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return groups_[a].order < groups_[b].order; });
    for (std::size_t i : order)
      for (auto& e : groups_[i].entries) scene_.entries.push_back(e);
  }

 private:
  // Collects go and its subtree in hierarchy order. start is true only for the group's own object;
  // without it an overriding canvas would queue itself again and Build would never finish.
  void Walk(GameObject& go, const UiFrame& frame, const GroupState& group, int clip, bool start) {
    if (!go.activeInHierarchy() || go.DestroyRequested()) return;
    Canvas* canvas = groups_[current_].canvas;
    if (!start) {
      if (auto* c = go.GetComponent<Canvas>()) {
        if (!c->enabled()) return;
        if (c->overrideSorting) {
          // The subtree leaves this group and is walked later by Build. It takes along the frame,
          // group state and clip of its place in the hierarchy, so masks and fades above it still
          // apply.
          groups_.push_back({c, &go, frame, group, clip, c->sortingOrder, {}});
          return;
        }
      }
    } else if (!canvas->enabled()) {
      return;
    }
    const Mask* mask = go.GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    for (auto& c : go.Components()) {
      auto* g = c->As<Graphic>();
      if (!g || !g->enabled()) continue;
      UiDrawEntry e;
      e.graphic = g;
      e.canvas = canvas;
      e.sortingOrder = groups_[current_].order;
      e.rect = frame.rect;
      e.toScreen = frame.toScreen;
      e.alpha = group.alpha;
      e.interactable = group.interactable;
      e.blocksRaycasts = group.blocksRaycasts;
      // The object's own graphics get the clip from above; a mask on this object cuts only its
      // children, through childClip.
      e.clip = clip;
      e.drawn = !(mask && !mask->showMaskGraphic);
      groups_[current_].entries.push_back(e);
    }
    int childClip = clip;
    const RectMask2D* rectMask = go.GetComponent<RectMask2D>();
    if (mask || (rectMask && rectMask->enabled())) {
      UiClip cl;
      cl.rect = frame.rect;
      cl.toScreen = frame.toScreen;
      cl.screenBox = ScreenBox(frame.rect, frame.toScreen);
      // The box already contains every enclosing cut, so Draw needs just this one. The parent's
      // clip was pushed before its children were visited, which makes its index valid here.
      if (clip >= 0) cl.screenBox = UiRect::Intersect(cl.screenBox, scene_.clips[clip].screenBox);
      cl.parent = clip;
      scene_.clips.push_back(cl);
      childClip = static_cast<int>(scene_.clips.size()) - 1;
    }
    // Nothing here changes the hierarchy (frames only place RectTransforms).
    for (Transform* child : go.transform().children()) {
      GameObject& cg = child->gameObject();
      if (!cg.activeSelf()) continue;
      Walk(cg, ChildFrame(cg, frame), Combine(group, cg), childClip, false);
    }
  }

  UiScene& scene_;
  std::vector<DrawGroup> groups_;
  std::size_t current_ = 0;
};

bool InsideClips(const UiScene& scene, int clip, Vec2 pos) {
  // Follows the parent links up to -1. The point is taken back into each mask's own space, so a
  // rotated mask is tested by its real rect and not by its screen box.
  for (int c = clip; c >= 0; c = scene.clips[c].parent) {
    const UiClip& cl = scene.clips[c];
    if (!cl.rect.Contains(Inverse(cl.toScreen).Apply(pos))) return false;
  }
  return true;
}

// Calls hit(result) for every element of the scene under a screen point, top-most first;
// hit returns false to stop.
template <class F>
void ForEachHit(const UiScene& scene, Vec2 pos, F&& hit) {
  // The index is signed so that counting down past 0 ends the loop, and an empty scene starts at
  // -1 and runs no step.
  for (int i = static_cast<int>(scene.entries.size()) - 1; i >= 0; --i) {
    const UiDrawEntry& e = scene.entries[i];
    if (!e.graphic->raycastTarget || !e.blocksRaycasts) continue;
    // The graphic decides in its own space, so the screen point goes through the inverse transform
    // first.
    if (!e.graphic->Raycast(Inverse(e.toScreen).Apply(pos), e.rect)) continue;
    if (!InsideClips(scene, e.clip, pos)) continue;
    RaycastResult r;
    r.gameObject = &e.graphic->gameObject();
    r.graphic = e.graphic;
    r.canvas = e.canvas;
    r.sortingOrder = e.sortingOrder;
    r.depth = i;
    r.screenPosition = pos;
    if (!hit(r)) return;
  }
}

}  // namespace

// ------------------------------------------------------------------ screen

Vec2 ScreenSizeOf(const World& world) {
  if (auto* es = world.GetSubsystem<EventSystem>()) return es->screenSize();
  if (auto* r = world.GetSubsystem<RenderSystem>())
    return {static_cast<float>(r->screenWidth()), static_cast<float>(r->screenHeight())};
  return {540, 960};
}

EventSystem::EventSystem(World& world) : world_(world) {}
// The overlay given to the renderer may outlive this object; it checks this flag before it touches
// the event system.
EventSystem::~EventSystem() { *alive_ = false; }

EventSystem* EventSystem::current() {
  World* w = World::TryCurrent();
  return w ? w->GetSubsystem<EventSystem>() : nullptr;
}

Vec2 EventSystem::screenSize() const {
  // A fixed size wins over the renderer, and a renderer that reports no size yet gets the default,
  // so the result from those sources is never zero.
  if (hasFixedScreen_) return fixedScreen_;
  if (auto* r = world_.GetSubsystem<RenderSystem>()) {
    int w = r->screenWidth(), h = r->screenHeight();
    if (w > 0 && h > 0) return {static_cast<float>(w), static_cast<float>(h)};
  }
  return {540, 960};
}

UiRect EventSystem::safeArea() const {
  if (hasSafeArea_) return safeArea_;
  // With a fixed or default screen the device's safe area would not match the size in use, so the
  // whole screen counts as safe.
  if (hasFixedScreen_ || !world_.GetSubsystem<RenderSystem>()) {
    Vec2 s = screenSize();
    return {0, 0, s.x, s.y};
  }
  RectF r = Screen::safeArea();
  return {r.x, r.y, r.w, r.h};
}

// ------------------------------------------------------------------ the frame

void EventSystem::HookRenderer() {
  // A nonzero id means the overlay is in place. Without a RenderSystem the id stays 0 and the next
  // frame tries again.
  if (overlayId_) return;
  auto* r = world_.GetSubsystem<RenderSystem>();
  if (!r) return;
  std::weak_ptr<bool> alive = alive_;
  overlayId_ = r->AddOverlay([this, alive](DrawList& list) {
    auto a = alive.lock();
    if (a && *a) Draw(list);
  });
}

void EventSystem::BeginFrame() {
  HookRenderer();
  // Layout comes before the pointer so that hit tests see the rects of this frame.
  RebuildLayouts();
  ProcessPointer();
}

void EventSystem::RebuildLayouts() {
  // Only layout groups and size fitters change anything in a rebuild: lay out the root
  // canvases that hold an enabled one on an active object, and leave the others alone.
  layoutRoots_.clear();
  auto addRoot = [this](Component& driver) {
    GameObject* top = nullptr;  // the highest object with a Canvas at or above the driver
    for (Transform* t = &driver.transform(); t; t = t->parent())
      if (t->gameObject().GetComponent<Canvas>()) top = &t->gameObject();
    // Several layout groups under one canvas would otherwise list it repeatedly; the search keeps
    // each root once.
    if (top && std::find(layoutRoots_.begin(), layoutRoots_.end(), top) == layoutRoots_.end())
      layoutRoots_.push_back(top);
    return true;
  };
  world_.ForEachObjectOfType<LayoutGroup>(addRoot);
  world_.ForEachObjectOfType<ContentSizeFitter>(addRoot);
  if (layoutRoots_.empty()) return;
  for (Canvas* c : world_.FindObjectsOfType<Canvas>()) {
    GameObject& root = c->gameObject();
    if (c->isRootCanvas() && std::find(layoutRoots_.begin(), layoutRoots_.end(), &root) != layoutRoots_.end())
      LayoutRebuilder::RebuildSubtree(root);
  }
}

UiScene EventSystem::CollectScene() const {
  UiScene scene;
  CollectScene(scene);
  return scene;
}

void EventSystem::CollectScene(UiScene& scene) const {
  // Clearing keeps the vectors' capacity, which spares TopHit's reused scene new allocations.
  scene.entries.clear();
  scene.clips.clear();
  SceneBuilder builder(scene);
  world_.ForEachObjectOfType<Canvas>([&builder](Canvas& c) {
    // Nested canvases are left out because the walk from their root reaches them; adding them here
    // would list their graphics twice.
    if (c.isRootCanvas()) builder.AddRoot(c);
    return true;
  });
  builder.Build();
}

void EventSystem::Draw(DrawList& list) {
  // Handlers and updates may have changed the UI since BeginFrame, so layout and scene are made
  // anew for drawing.
  RebuildLayouts();
  UiScene scene = CollectScene();
  int key = INT_MIN;
  int clip = -1;
  for (const UiDrawEntry& e : scene.entries) {
    if (e.sortingOrder != key) {
      // The open clip is closed before the sort key changes, so each push and its pop fall under
      // the same key.
      if (clip >= 0) list.PopClip();
      clip = -1;
      key = e.sortingOrder;
      list.SetSortKey(key);
    }
    if (e.clip != clip) {
      // At most one clip is open at a time, since its box already includes the enclosing ones.
      // Going from a nested mask back to its parent is thus one pop and one push.
      if (clip >= 0) list.PopClip();
      clip = e.clip;
      if (clip >= 0) {
        const UiRect& b = scene.clips[clip].screenBox;
        list.PushClip({b.x, b.y, b.width, b.height});
      }
    }
    if (!e.drawn || (clip >= 0 && scene.clips[clip].screenBox.empty())) continue;
    // A fully transparent graphic is skipped only for painting; ForEachHit does not look at alpha,
    // so it can still take the pointer.
    if (e.graphic->DrawColor(e.alpha).a <= 0) continue;
    e.graphic->Draw(list, e);
  }
  if (clip >= 0) list.PopClip();
}

// ------------------------------------------------------------------ raycasts

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  // Replaces whatever results held before; nothing is appended.
  results = RaycastAll(data.position);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 pos) const {
  std::vector<RaycastResult> out;
  ForEachHit(CollectScene(), pos, [&out](const RaycastResult& r) {
    out.push_back(r);
    return true;
  });
  return out;
}

bool EventSystem::IsPointerOverUI() const {
  auto* in = world_.GetSubsystem<InputSystem>();
  return in && IsPointerOverUI(in->pointerPosition());
}

RaycastResult EventSystem::TopHit(Vec2 pos) {
  // One scene for the hit tests of a frame's pointer events, until a handler runs (it may
  // change what is under the pointer).
  if (!sceneValid_) {
    CollectScene(scene_);
    sceneValid_ = true;
  }
  // Stays without a gameObject when nothing is hit, which callers treat as an empty target.
  RaycastResult top;
  ForEachHit(scene_, pos, [&top](const RaycastResult& r) {
    top = r;
    return false;
  });
  return top;
}

// ------------------------------------------------------------------ pointer events

void EventSystem::ProcessPointer() {
  auto* in = world_.GetSubsystem<InputSystem>();
  if (!in) return;
  Vec2 pos = in->pointerPosition();
  // The delta must be taken before the stored position is overwritten.
  pointer_.delta = pos - pointer_.position;
  pointer_.position = pos;
  // Down, move and up are handled in this order within one frame, so a tap that starts and ends
  // between two frames still gives a full click.
  if (in->pointerDown()) Press(pos);
  if (pressed_) Move(pos);
  // Besides the up event, a pointer no longer held also ends the press, so a missed up cannot
  // leave it stuck.
  if (pressed_ && (in->pointerUp() || !in->pointerHeld())) Release(pos);
  // Objects may move before the next frame, even if no handler ran in this one.
  sceneValid_ = false;
}

void EventSystem::Press(Vec2 pos) {
  pressed_ = true;
  RaycastResult hit = TopHit(pos);
  GameObject* current = hit.gameObject;
  pointer_.pressPosition = pos;
  // A touch can land far from the last known position; that jump is not movement of this press,
  // and Move must not report it as a drag.
  pointer_.delta = {0, 0};
  pointer_.eligibleForClick = true;
  pointer_.dragging = false;
  pointer_.pointerCurrentRaycast = hit;
  pointer_.pointerPressRaycast = hit;
  UpdateHover(current);

  GameObject* down = GetEventHandler<IPointerDownHandler>(current);
  if (down) Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
  GameObject* click = GetEventHandler<IPointerClickHandler>(current);
  // Release clicks only if pointerPress is set, so an element that handles clicks but not presses
  // stands in here.
  pointer_.pointerPress = down ? down : click;
  pointer_.rawPointerPress = current;
  pointer_.pointerClick = click;
  GameObject* drag = GetEventHandler<IDragHandler>(current);
  pointer_.pointerDrag = drag;
  if (drag)
    Send<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::Move(Vec2 pos) {
  pointer_.pointerCurrentRaycast = TopHit(pos);
  UpdateHover(pointer_.pointerCurrentRaycast.gameObject);
  GameObject* drag = pointer_.pointerDrag.get();
  if (!drag) return;
  // The distance is measured from the press, not from the last frame, so slow movement adds up.
  // With a threshold of 10, a press at (100, 100) starts a drag at (106, 108), exactly 10 pixels
  // away.
  if (!pointer_.dragging && Vec2::Distance(pos, pointer_.pressPosition) >= dragThreshold) {
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    pointer_.dragging = true;
  }
  if (!pointer_.dragging) return;
  GameObject* press = pointer_.pointerPress.get();
  // When one object takes both press and drag, the click stays possible and Release still decides
  // it. Otherwise pointerPress is cleared here, so the up event is sent once and later moves find
  // nothing to end.
  if (press != drag) {
    // The drag belongs to something else (a scroll view around a button): the press ends.
    if (press) Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    pointer_.eligibleForClick = false;
    pointer_.pointerPress.Reset();
    pointer_.rawPointerPress.Reset();
  }
  // Once the drag has begun, a pointer resting in place sends nothing. The frame that starts the
  // drag also gets its first OnDrag here.
  if (pointer_.delta.SqrMagnitude() > 0) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(Vec2 pos) {
  RaycastResult hit = pointer_.pointerCurrentRaycast;  // Move ran this frame at this position
  GameObject* press = pointer_.pointerPress.get();
  if (press) Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  GameObject* clickNow = GetEventHandler<IPointerClickHandler>(hit.gameObject);
  GameObject* clickThen = pointer_.pointerClick.get();
  // A click needs a press not taken over by a drag, and the same click handler under both press
  // and release. Comparing handlers rather than hit graphics lets a press on a button's label and
  // a release on its background count.
  if (press && pointer_.eligibleForClick && clickThen && clickThen == clickNow)
    Send<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  GameObject* drag = pointer_.pointerDrag.get();
  if (drag && pointer_.dragging) Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
  // Cleared only after up, click and end of drag, so those handlers can still read the press and
  // drag objects.
  pointer_.pointerPress.Reset();
  pointer_.rawPointerPress.Reset();
  pointer_.pointerClick.Reset();
  pointer_.pointerDrag.Reset();
  pointer_.dragging = false;
  pointer_.eligibleForClick = false;
  pressed_ = false;
  UpdateHover(nullptr);
}

// Compares the target and its parents with the objects entered before and reports only the
// difference. Moving from one button to its sibling in a panel exits the first and enters the
// second, while the panel hears nothing. A null target gives an empty chain and exits everything.
void EventSystem::UpdateHover(GameObject* target) {
  std::vector<GameObject*> chain;
  for (GameObject* go = target; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
    chain.push_back(go);
  auto inChain = [&](GameObject* g) { return std::find(chain.begin(), chain.end(), g) != chain.end(); };
  std::vector<Ref<GameObject>> old = std::move(hovered_);
  hovered_.clear();
  for (auto& r : old) {
    GameObject* g = r.get();
    // Exits go out before the enters below. An object gone since the last call yields null and is
    // passed over.
    if (g && !inChain(g)) Send<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
  }
  for (GameObject* g : chain) {
    bool was = std::any_of(old.begin(), old.end(), [&](const Ref<GameObject>& r) { return r.get() == g; });
    if (!was) Send<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    hovered_.emplace_back(g);
  }
  // Set after the handlers, so during enter and exit calls pointerEnter still names the previous
  // element.
  pointer_.pointerEnter = target;
}

EventSystem& AddUi(World& world) {
  // Calling this again returns the existing system, keeping its pointer state and settings.
  if (auto* es = world.GetSubsystem<EventSystem>()) return *es;
  AddInput(world);
  return world.AddSubsystem<EventSystem>(world);
}

}  // namespace engine
