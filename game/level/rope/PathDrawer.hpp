#pragma once
// The rope the player draws with one finger, from the start platform to the finish platform.
//
// A touch inside the start platform's draw area begins a rope; while the finger is down the
// rope's end is routed toward it through the router chain (`PathCreator`); lifting the finger
// with the rope's end over a finish platform fastens the rope there (`Anchored`), anywhere else
// the rope fades out in about 0.1 s and returns to the start (a new touch in that time stops the
// fade and begins a new rope). Touching the finish platform while the rope is fastened and no
// robber is on it picks the rope's end up again.
//
// The drawer owns the rope's exact corner points (`pathPoints`, what robbers follow) and its
// look: a line renderer showing a resampled, lightly smoothed copy of those points, and a hook
// sprite at the rope's end. It does not decide where the rope may go; the routers do.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/level/rope/PathTypes.hpp"

namespace engine {
class Camera;
class LineRenderer;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class FinishingPointBehaviour;
class StartingPointBehaviour;

class PathDrawer : public engine::Component, public IPathCreatorHost {
 public:
  // Entries of the display buffer `pathArray`.
  static constexpr int PATH_ARRAY_SIZE = 20000;
  // Pieces every rope segment is cut into for display (fewer when the buffer would overflow).
  static constexpr int DISPLAY_STEPS = 30;
  // Alpha units per second a thrown rope loses while it fades.
  static constexpr float HIDE_SPEED = 10.0f;
  // Seconds the hook takes to settle after it snaps onto the finish.
  static constexpr float HOOK_SNAP_TIME = 0.15f;

  // The router chain. Routers are called in the order they were added; each gets the list
  // the one before it returned (the first gets the rope's own list) and the same target
  // point, and the list the last one returns is the result. With no router the list comes
  // back unchanged.
  class PathCreatorChain {
   public:
    void Add(CreatePath creator);
    void Clear() { creators_.clear(); }
    bool empty() const { return creators_.empty(); }
    std::size_t size() const { return creators_.size(); }
    std::vector<engine::Vec2>& operator()(std::vector<engine::Vec2>& points, engine::Vec2 target) const;

   private:
    std::vector<CreatePath> creators_;
  };

  PathDrawer();
  ~PathDrawer() override;

  // --- settings (level content) ---
  engine::Ref<engine::Transform> hook;               // hook sprite drawn at the rope's end
  engine::Ref<engine::SpriteRenderer> hookRenderer;  // its sprite renderer
  int hookDefaultLayer = 220;                        // hook sorting order while idle or drawing
  int hookAnchoredLayer = 165;                       // hook sorting order while anchored
  engine::Ref<engine::Transform> initialPosition;    // the rope's fixed first point
  engine::Ref<engine::LineRenderer> lineRenderer;    // draws the rope

  // --- set by other components ---
  PathCreatorChain PathCreator;
  engine::Event<> OnPathStarted;   // a rope began, or an anchored rope was picked up
  engine::Event<> OnPathChanged;   // every frame while drawing, after re-routing
  engine::Event<> OnPathThrowed;   // the finger was lifted away from a finish platform
  engine::Event<> OnPathHooked;    // the rope was fastened on the finish platform
  engine::Event<> OnPathUnHooked;  // an anchored rope was picked up (before OnPathStarted)

  // --- state ---
  std::vector<engine::Vec2> pathPoints;  // the rope as routed, start point first; never empty
  PathState pathState = PathState::Idle;
  engine::LayerMask finishPointMask;  // the layer "IgnoreCollision"
  engine::Ref<StartingPointBehaviour> startingPoint;
  engine::Ref<engine::Camera> mainCamera;
  std::vector<engine::Vec3> pathArray;  // PATH_ARRAY_SIZE display points, allocated once, at the first drawing
  int pathArrayPoints = 0;              // entries of pathArray in use

  // Polyline length of pathPoints (world units).
  float PathLenght() const;
  bool PathAnchored() const { return pathState == PathState::Anchored; }

  // IPathCreatorHost: routers add themselves here when they start.
  void AddPathCreator(CreatePath creator) override;

  void Awake() override;
  void Start() override;
  // The state machine; TutorialPathDrawer replaces it.
  void Update() override;

  // Routes the rope's end to the pointer's world position and redraws the line.
  void UpdatePath();
  // Back to Idle with the start point as the only point.
  void InitializePath();
  // Copies the rope into the display buffer (resampled and smoothed), the line and the hook.
  void UpdateLineRenderer();
  // Alpha of the line's start and end colours (kept within 0..1).
  void SetLineAlpha(float alpha);
  // The finish platform whose collider on finishPointMask covers `point`, or null.
  FinishingPointBehaviour* LookForFinishingPoint(engine::Vec2 point) const;

  // The pointer's position in world units (x, y of the main camera's conversion).
  engine::Vec2 PointerWorldPosition();
  // The pointer went down this frame, and not on a UI element that catches rays.
  static bool PressLandsOnLevel();

 protected:
  // Starts HidingPathEnumerator.
  void HidePath();
  engine::Routine HidingPathEnumerator();
  // Takes a finish platform's anchor and fastens the rope there.
  void AnchorPath(FinishingPointBehaviour& finish);

 private:
  // Finds the start platform and the camera when they were not there at creation.
  void FindSceneObjects();
  std::vector<engine::Vec3> displayCopy_;  // the rope's points before resampling (reused)
  bool displayed_ = false;                 // pathArray holds the display points of displayCopy_
  bool warnedNoCamera_ = false;
  bool warnedNoRouter_ = false;
  std::optional<engine::Vec3> hookScale_;  // the hook's own scale, taken at its first snap
};

}  // namespace game
