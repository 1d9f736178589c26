#pragma once
// The UI event system: finds the UI elements under the pointer and tells them about presses,
// releases, clicks, the pointer entering and leaving, and drags.
//
// Each frame (World step 1, after the InputSystem applied the frame's input):
//   1. layouts are rebuilt on every root canvas that holds an enabled layout group or size
//      fitter (the others have nothing to lay out);
//   2. a press raycasts the pointer: the top-most element and its parents are "entered";
//      the nearest IPointerDownHandler at or above the hit gets OnPointerDown, and the
//      nearest IPointerClickHandler and IDragHandler are remembered;
//   3. while held, moving off an element delivers OnPointerExit to it (and its parents the
//      pointer left); moving farther than dragThreshold pixels from the press starts a drag
//      (OnBeginDrag, then OnDrag each frame it moves). A drag taken by another element than
//      the pressed one (a ScrollRect above a button) ends the press: the pressed element gets
//      OnPointerUp and no click follows;
//   4. a release delivers OnPointerUp to the pressed element, OnPointerClick when the click
//      handler under the release is the one that was pressed, OnEndDrag, and then exits
//      everything (a finger that lifts is gone).
// So press and release on one button clicks it; press, drag off, release clicks nothing.
// The hit tests of one frame share one UI scene, built again when a handler has run.
//
// Handlers are components that also derive from the interfaces below; every enabled one on
// the receiving object gets the call. Raycasts see Graphics (Image, RawImage, Text) with
// raycastTarget on active objects under an enabled Canvas, not under a CanvasGroup that
// stops raycasts, and inside every Mask / RectMask2D above them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiTypes.hpp"

namespace engine {

class Canvas;
class Graphic;
class DrawList;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the canvas it draws with
  int sortingOrder = 0;
  int depth = 0;  // position in the frame's drawing (larger is drawn later, on top)
  Vec2 screenPosition;
  bool isValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
  int pointerId = -1;
  Vec2 position;  // screen pixels, origin bottom-left
  Vec2 delta;     // since the last frame
  Vec2 pressPosition;
  Ref<GameObject> pointerEnter;     // the top-most element under the pointer
  Ref<GameObject> pointerPress;     // the element that took the press (its down handler)
  Ref<GameObject> rawPointerPress;  // the element hit by the press
  Ref<GameObject> pointerClick;     // the click handler remembered at the press
  Ref<GameObject> pointerDrag;      // the drag handler remembered at the press
  bool dragging = false;
  bool eligibleForClick = false;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
// At the press, on the drag handler (a ScrollRect stops coasting).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// One element of the frame's UI drawing, in drawing order (what raycasts walk backwards).
struct UiDrawEntry {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the canvas it draws with (root, or a nested one with its own order)
  int sortingOrder = 0;
  UiRect rect;  // the graphic's rect in its own space
  Affine2D toScreen;
  float alpha = 1;  // canvas-group alpha
  bool interactable = true;
  bool blocksRaycasts = true;
  int clip = -1;      // index into the clip list, or -1
  bool drawn = true;  // false for a Mask's hidden graphic (it still takes rays)
};
struct UiClip {
  UiRect rect;  // the mask's rect in its own space
  Affine2D toScreen;
  UiRect screenBox;  // the screen box drawing is cut to (intersected with enclosing clips)
  int parent = -1;
};
struct UiScene {
  std::vector<UiDrawEntry> entries;
  std::vector<UiClip> clips;
};

class EventSystem : public Subsystem {
 public:
  explicit EventSystem(World& world);
  ~EventSystem() override;

  // The event system of the current world, or null.
  static EventSystem* current();

  void BeginFrame() override;

  // --- the screen ---
  // Fixes the screen size (tests, headless runs). Otherwise it is read each frame from the
  // world's RenderSystem (540 x 960 without one).
  void SetScreenSize(Vec2 pixels) {
    fixedScreen_ = pixels;
    hasFixedScreen_ = true;
  }
  Vec2 screenSize() const;
  // Overrides the safe area (tests of notched screens). Otherwise Screen::safeArea().
  void SetSafeArea(UiRect pixels) {
    safeArea_ = pixels;
    hasSafeArea_ = true;
  }
  void ClearSafeArea() { hasSafeArea_ = false; }
  UiRect safeArea() const;

  // --- raycasts ---
  // Every UI element under a screen point, top-most first.
  std::vector<RaycastResult> RaycastAll(Vec2 screenPosition) const;
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
  // Whether the pointer is over a UI element now.
  bool IsPointerOverUI() const;
  bool IsPointerOverUI(Vec2 screenPosition) const { return !RaycastAll(screenPosition).empty(); }
  bool IsPointerOverGameObject() const { return IsPointerOverUI(); }

  // The pointer's state as the event system sees it (press, drag, hover).
  const PointerEventData& pointer() const { return pointer_; }
  // Pixels the pointer must move from the press before a drag begins.
  float dragThreshold = 10;

  // Rebuilds the layout of every root canvas holding a layout group or size fitter (done at
  // the start of each frame and before drawing).
  void RebuildLayouts();
  // Every drawn element in drawing order: canvases by sortingOrder (creation order on ties),
  // each in hierarchy order, parents before children.
  UiScene CollectScene() const;
  // The same into `scene`, keeping its storage.
  void CollectScene(UiScene& scene) const;
  // Draws every canvas into a draw list (the RenderSystem overlay calls this).
  void Draw(DrawList& list);

 private:
  void HookRenderer();
  void ProcessPointer();
  void Press(Vec2 pos);
  void Move(Vec2 pos);
  void Release(Vec2 pos);
  void UpdateHover(GameObject* target);
  RaycastResult TopHit(Vec2 pos);
  // Delivers an event (ExecuteEvent); a handler that ran may have changed the UI.
  template <class I, class F>
  bool Send(GameObject* object, F&& fn) {
    bool delivered = ExecuteEvent<I>(object, std::function<void(I&)>(std::forward<F>(fn)));
    if (delivered) sceneValid_ = false;
    return delivered;
  }

  World& world_;
  PointerEventData pointer_;
  std::vector<Ref<GameObject>> hovered_;  // the entered element and its parents
  bool pressed_ = false;
  Vec2 fixedScreen_{540, 960};
  bool hasFixedScreen_ = false;
  UiRect safeArea_;
  bool hasSafeArea_ = false;
  int overlayId_ = 0;
  UiScene scene_;  // what TopHit tests against while sceneValid_
  std::vector<GameObject*> layoutRoots_;
  bool sceneValid_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The screen size the UI of a world lays out on.
Vec2 ScreenSizeOf(const World& world);

// Adds the UI event system (and the InputSystem it reads, when missing) to a world.
// Add the RenderSystem first (or later: the UI joins its overlays on the next frame).
EventSystem& AddUi(World& world);

// Finds the object at or above `object` with an enabled component implementing I.
template <class I>
GameObject* GetEventHandler(GameObject* object) {
  for (GameObject* go = object; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
    for (auto& c : go->Components())
      if (c->As<I>() && c->isActiveAndEnabled()) return go;
  }
  return nullptr;
}
// Calls `fn` on every enabled component of `object` implementing I; false when there was none.
template <class I>
bool ExecuteEvent(GameObject* object, const std::function<void(I&)>& fn) {
  if (!object || !object->Alive()) return false;
  std::vector<Component*> targets;
  for (auto& c : object->Components())
    if (c->As<I>() && c->isActiveAndEnabled()) targets.push_back(c.get());
  for (Component* c : targets)
    if (c->isActiveAndEnabled()) fn(*c->As<I>());
  return !targets.empty();
}

}  // namespace engine
