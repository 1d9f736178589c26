#include "game/level/rope/PathDrawer.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/level/rope/PathUtility.hpp"

namespace game {

using engine::Vec2;
using engine::Vec3;

// --- the router chain ---

void PathDrawer::PathCreatorChain::Add(CreatePath creator) {
  if (creator) creators_.push_back(std::move(creator));
}

std::vector<Vec2>& PathDrawer::PathCreatorChain::operator()(std::vector<Vec2>& points, Vec2 target) const {
  std::vector<Vec2>* current = &points;
  // A router may add another while the chain runs; only those present at the start are called.
  const std::size_t count = creators_.size();
  for (std::size_t i = 0; i < count; ++i) current = &creators_[i](*current, target);
  return *current;
}

// --- the drawer ---

PathDrawer::PathDrawer() = default;

PathDrawer::~PathDrawer() = default;

float PathDrawer::PathLenght() const { return PathUtility::PathLenght(pathPoints); }

void PathDrawer::AddPathCreator(CreatePath creator) { PathCreator.Add(std::move(creator)); }

void PathDrawer::Awake() {
  startingPoint = engine::FindObjectOfType<StartingPointBehaviour>();
  mainCamera = engine::Camera::main();
}

void PathDrawer::Start() {
  FindSceneObjects();
  InitializePath();
  finishPointMask = engine::LayerMask::GetMask({"IgnoreCollision"});
}

void PathDrawer::FindSceneObjects() {
  if (!startingPoint) startingPoint = engine::FindObjectOfType<StartingPointBehaviour>();
  if (!mainCamera) mainCamera = engine::Camera::main();
}

Vec2 PathDrawer::PointerWorldPosition() {
  if (!mainCamera) FindSceneObjects();
  engine::Camera* camera = mainCamera.get();
  Vec2 screen = engine::Input::PointerPosition();
  if (!camera) {
    if (!warnedNoCamera_) {
      engine::Log::Warning("PathDrawer: no main camera; the pointer is read as world units");
      warnedNoCamera_ = true;
    }
    return screen;
  }
  return camera->ScreenToWorldPoint(Vec3{screen.x, screen.y, 0}).xy();
}

// A press on a button, a panel or an advert over the level is theirs, not the rope's. Only
// the press counts: a drag that began on the level goes on over them.
bool PathDrawer::PressLandsOnLevel() {
  if (!engine::Input::GetPointerDown()) return false;
  const engine::EventSystem* ui = engine::EventSystem::current();
  return !ui || !ui->IsPointerOverUI(engine::Input::PointerPosition());
}

void PathDrawer::Update() {
  switch (pathState) {
    case PathState::Anchored: {
      if (!PressLandsOnLevel()) return;
      StartingPointBehaviour* start = startingPoint.get();
      if (start && start->hasRobbersOnLine()) return;
      if (!LookForFinishingPoint(PointerWorldPosition())) return;
      OnPathUnHooked.Invoke();
      if (hookRenderer) hookRenderer->sortingOrder = hookDefaultLayer;
      pathState = PathState::Drawing;
      OnPathStarted.Invoke();
      // The points stay: drawing goes on from the anchored end.
      return;
    }
    case PathState::Drawing: {
      UpdatePath();
      OnPathChanged.Invoke();
      if (!engine::Input::GetPointerUp()) return;
      // The rope's routed end decides, not the finger: it may lag behind an obstacle.
      if (FinishingPointBehaviour* finish = LookForFinishingPoint(pathPoints.back())) {
        AnchorPath(*finish);
      } else {
        HidePath();
        OnPathThrowed.Invoke();
        pathState = PathState::Idle;
      }
      return;
    }
    case PathState::Idle: {
      if (!PressLandsOnLevel()) return;
      if (!startingPoint) FindSceneObjects();
      StartingPointBehaviour* start = startingPoint.get();
      if (!start || !start->IsInsideStartArea(PointerWorldPosition())) return;
      // A new rope, perhaps while the one thrown before still fades: the fade must neither
      // hide this one nor, when it ends, put the rope back to the start under the finger. The
      // new rope begins at the start, not from the thrown one's end.
      StopAllCoroutines();
      InitializePath();
      SetLineAlpha(1);
      pathState = PathState::Drawing;
      OnPathStarted.Invoke();
      return;
    }
  }
}

void PathDrawer::AnchorPath(FinishingPointBehaviour& finish) {
  Vec2 anchor = finish.anchorPoint ? finish.anchorPoint->position().xy() : finish.transform().position().xy();
  std::vector<Vec2>& routed = PathCreator(pathPoints, anchor);
  if (&routed != &pathPoints && !routed.empty()) pathPoints = routed;
  UpdateLineRenderer();
  if (hookRenderer) hookRenderer->sortingOrder = hookAnchoredLayer;
  // The hook snaps onto the target: it jumps a little larger and settles back at once, so the
  // player sees the rope take hold.
  if (engine::Transform* h = hook.get()) {
    const Vec3 scale = hookScale_.value_or(h->localScale());
    hookScale_ = scale;
    engine::Tween::Stop(h->gameObject());
    h->SetLocalScale(scale * 1.35f);  // at once: a tween only starts moving on the next frame
    engine::Tween::Value(h->gameObject(), 1.35f, 1.0f, HOOK_SNAP_TIME, [h, scale](float k) {
      h->SetLocalScale(scale * k);
    }).SetEase(engine::Ease::OutQuad);
  }
  OnPathHooked.Invoke();
  pathState = PathState::Anchored;
}

void PathDrawer::UpdatePath() {
  Vec2 target = PointerWorldPosition();
  if (PathCreator.empty() && !warnedNoRouter_) {
    engine::Log::Warning("PathDrawer on '" + gameObject().name() +
                         "': no rope router is attached; the rope stays where it is");
    warnedNoRouter_ = true;
  }
  std::vector<Vec2>& routed = PathCreator(pathPoints, target);
  if (&routed != &pathPoints) {
    if (routed.empty()) {
      engine::Log::Warning("PathDrawer: a rope router returned no points; the rope is kept");
    } else {
      pathPoints = routed;
    }
  } else if (pathPoints.empty()) {
    engine::Log::Warning("PathDrawer: a rope router emptied the rope; it starts again from the platform");
    InitializePath();
    return;
  }
  UpdateLineRenderer();
}

void PathDrawer::InitializePath() {
  pathState = PathState::Idle;
  pathPoints.clear();
  if (initialPosition) {
    pathPoints.push_back(initialPosition->position().xy());
  } else {
    engine::Log::Warning("PathDrawer on '" + gameObject().name() +
                         "': no initialPosition is set; the rope starts at the drawer's own position");
    pathPoints.push_back(transform().position().xy());
  }
  UpdateLineRenderer();
}

void PathDrawer::UpdateLineRenderer() {
  // The display buffer is made on the first drawing: a template's check copy and its prototype,
  // which never draw, do without it.
  if (pathArray.empty()) pathArray.resize(PATH_ARRAY_SIZE);
  const std::size_t n = std::min(pathPoints.size(), pathArray.size());
  // The display points follow from the rope's points alone: a rope that has not changed since
  // it was last drawn (the finger held still) keeps them.
  bool same = displayed_ && displayCopy_.size() == n;
  for (std::size_t i = 0; same && i < n; ++i) same = engine::Identical(displayCopy_[i], Vec3(pathPoints[i]));
  if (!same) {
    // 1. The rope's points, as 3D points with z = 0.
    displayCopy_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      pathArray[i] = Vec3(pathPoints[i]);
      displayCopy_[i] = pathArray[i];
    }
    // 2. Every segment in DISPLAY_STEPS pieces, fewer when the buffer would not hold them.
    pathArrayPoints = PathUtility::SplitNoAlloc(std::span<const Vec3>(displayCopy_), DISPLAY_STEPS, pathArray);
    // 3. One light smoothing pass.
    PathUtility::SmoothPath(std::span<Vec3>(pathArray), pathArrayPoints);
    displayed_ = true;
  }
  // 4. The line.
  if (lineRenderer) {
    lineRenderer->SetPositions(std::span<const Vec3>(pathArray.data(), static_cast<std::size_t>(pathArrayPoints)));
  }
  // 5. The hook on the rope's end.
  if (hook && pathArrayPoints > 0) hook->SetPosition(pathArray[static_cast<std::size_t>(pathArrayPoints - 1)]);
}

void PathDrawer::SetLineAlpha(float alpha) {
  if (!lineRenderer) return;
  const float a = engine::Mathf::Clamp01(alpha);
  lineRenderer->startColor = lineRenderer->startColor.WithAlpha(a);
  lineRenderer->endColor = lineRenderer->endColor.WithAlpha(a);
}

FinishingPointBehaviour* PathDrawer::LookForFinishingPoint(Vec2 point) const {
  engine::Collider2D* collider = engine::Physics2D::OverlapPoint(point, finishPointMask);
  if (!collider) return nullptr;
  return collider->gameObject().GetComponent<FinishingPointBehaviour>();
}

void PathDrawer::HidePath() { StartCoroutine(HidingPathEnumerator()); }

engine::Routine PathDrawer::HidingPathEnumerator() {
  // A thrown rope does not just vanish: while it fades it is pulled back to the start, each
  // point sliding towards the start point, so the player sees the throw. The fade's time is
  // unchanged; nobody rides a thrown rope, so its points are free to move.
  const std::vector<Vec2> thrown = pathPoints;
  const Vec2 start = thrown.empty() ? Vec2{} : thrown.front();
  float alpha = 1;
  while (true) {
    alpha -= HIDE_SPEED * engine::Time::deltaTime();
    SetLineAlpha(alpha);
    if (alpha <= 0) break;  // all the way back: the rope is the start point alone again
    const float pulled = 1 - alpha;
    const float eased = 1 - (1 - pulled) * (1 - pulled);  // quick at first, like a rope let go
    for (std::size_t i = 1; i < thrown.size() && i < pathPoints.size(); ++i)
      pathPoints[i] = thrown[i] + (start - thrown[i]) * eased;
    UpdateLineRenderer();
    co_await engine::NextFrame();
  }
  InitializePath();
  SetLineAlpha(0);
}

}  // namespace game
