// Random fast and slow drags over every level of both catalogues, routed by the level's own
// rope router, headless and in-process. After every frame the rope must begin at the start and
// hold no two equal points in a row, no bend that holds nothing (a fold-back) and no segment
// through an obstacle; wherever the end's way in a frame is known, the rope must keep its
// winding around the obstacles; the same drag cut into more frames must give the same rope;
// and a drag straight from the start to the finish through obstacles must leave the end at the
// finger wherever some rope over corner markers reaches it. The fastened ropes must be as short as the shortest rope
// with the same winding: at least 99 % of them within 1 %, none over 5 %.
//
// The test computes everything it checks from the obstacles' colliders and corner markers
// itself, with plain geometry, not with the router's ray casts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RouterScene.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/Camera.hpp"
#include "game/Registration.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/level/rope/ControllPointsContainer.hpp"
#include "game/level/rope/PathDrawer.hpp"
#include "game/level/rope/PathUtility.hpp"
#include "game/level/rope/Raycast2DPath.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/UserPreferences.hpp"

namespace ropeprop {
namespace {

using engine::Vec2;
using Rope = std::vector<Vec2>;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Signed distance of `p` from the line a->b, positive on the left.
float Side(Vec2 a, Vec2 b, Vec2 p) {
  const float length = Vec2::Distance(a, b);
  return length > 0 ? Cross(b - a, p - a) / length : Vec2::Distance(a, p);
}

using routertest::Describe;
using routertest::ObstacleShape;
using routertest::ReachesInto;

// One obstacle collider of a level and the corner markers of its container (none when it has
// none).
struct Obstacle {
  ObstacleShape shape;
  std::vector<Vec2> markers;
};

// --- a level loaded headless --------------------------------------------------------------

class Level {
 public:
  explicit Level(std::string name) : name_(std::move(name)) {}
  ~Level() {
    world_.reset();
    game::Catalogues::Reset();
  }

  // Loads the level's game room as a level run does; false with the reason when it did not
  // come up with a rope, its router, both platforms and a camera.
  bool Load(game::WorldType type, int worldIndex, int levelIndex, std::string* error) {
    game::Catalogues::Reset();
    game::UserPreferences::ResetForNewRun();
    world_ = std::make_unique<engine::World>();
    game::RegisterComponents();
    engine::Project::Load();
    game::AddSubsystems(*world_, {.headless = true});
    game::Catalogues::LoadAllProgress();
    game::WorldsList& list = game::Catalogues::Get(type);
    game::Catalogues::CurrentLevel().levelData =
        &list.worlds[static_cast<std::size_t>(worldIndex)].levels[static_cast<std::size_t>(levelIndex)];
    game::Catalogues::CurrentLevel().worldsList = &list;
    engine::SceneLoad load = world_->LoadSceneAsync("GameRoom");
    for (int i = 0; i < 30 && !(load.done() && router_); ++i) {
      world_->Step(1.0f / 60.0f);
      router_ = world_->FindObjectOfType<game::Raycast2DPath>();
    }
    drawer_ = world_->FindObjectOfType<game::PathDrawer>();
    start_ = world_->FindObjectOfType<game::StartingPointBehaviour>();
    finish_ = world_->FindObjectOfType<game::FinishingPointBehaviour>();
    camera_ = engine::Camera::main();
    if (!router_ || !drawer_ || !start_ || !finish_ || !camera_ || drawer_->pathPoints.empty()) {
      *error = name_ + " did not come up with a rope, its router, both platforms and a camera";
      return false;
    }
    ropeStart_ = drawer_->pathPoints.front();
    anchor_ = finish_->anchorPoint ? finish_->anchorPoint->position().xy() : finish_->transform().position().xy();
    CollectObstacles();
    return true;
  }

  game::Raycast2DPath& router() { return *router_; }
  Vec2 ropeStart() const { return ropeStart_; }
  Vec2 anchor() const { return anchor_; }
  Vec2 startCenter() const { return start_->transform().position().xy(); }
  float startRadius() const { return start_->startDrawAreaSize; }
  bool InStartArea(Vec2 p) const { return start_->IsInsideStartArea(p); }
  bool OnFinish(Vec2 p) const { return drawer_->LookForFinishingPoint(p) != nullptr; }
  engine::Bounds2D finishArea() const {
    for (engine::Collider2D* c : finish_->gameObject().GetComponents<engine::Collider2D>()) return c->bounds();
    return {anchor_, anchor_};
  }
  // What the camera shows: where a finger can be.
  engine::Bounds2D view() const {
    const Vec2 c = camera_->transform().position().xy();
    const Vec2 half{camera_->orthographicHalfWidth(), camera_->orthographicSize};
    return {c - half, c + half};
  }
  const std::vector<Obstacle>& obstacles() const { return obstacles_; }
  const std::vector<ObstacleShape>& shapes() const { return shapes_; }

  // Whether some rope from the start over corner markers reaches `p` with no segment through an
  // obstacle: a search over the markers that see one another.
  bool Reachable(Vec2 p) const {
    // A finger inside a wall, even a hair's breadth, is out of reach: the rope's end waits at
    // the wall's face. (The casts below do not see a wall that a segment ends inside.)
    if (engine::Physics2D::OverlapPoint(p, mask_)) return false;
    std::vector<Vec2> nodes{ropeStart_};
    for (const Obstacle& o : obstacles_) nodes.insert(nodes.end(), o.markers.begin(), o.markers.end());
    std::vector<bool> seen(nodes.size(), false);
    std::vector<std::size_t> queue{0};
    seen[0] = true;
    for (std::size_t next = 0; next < queue.size(); ++next) {
      const Vec2 at = nodes[queue[next]];
      if (Crossing({at, p}).empty()) return true;
      for (std::size_t k = 0; k < nodes.size(); ++k)
        if (!seen[k] && Crossing({at, nodes[k]}).empty()) {
          seen[k] = true;
          queue.push_back(k);
        }
    }
    return false;
  }

  // "" when no segment passes through an obstacle collider, else which does. The ends are
  // pulled in a little: they sit on corner markers just outside the colliders.
  // `pullIn` is how far each end is pulled in; 0 for a way whose ends are free points (pulled
  // in, an end a hair above a wall would start inside it, where a cast sees nothing).
  std::string Crossing(const Rope& rope, float pullIn = 1e-3f) const {
    for (std::size_t i = 1; i < rope.size(); ++i) {
      const Vec2 a = rope[i - 1], b = rope[i];
      const float length = Vec2::Distance(a, b);
      if (length < 2e-3f) continue;
      const Vec2 inset = (b - a) / length * pullIn;
      // A segment that only grazes a round post (tangent to it within float rounding) holds
      // nothing: it passes through only when it still does moved a tenth of a millimetre to
      // either side.
      const Vec2 side = Vec2{-(b - a).y, (b - a).x} / length * 1e-4f;
      if (auto hit = engine::Physics2D::Linecast(a + inset, b - inset, mask_);
          hit && engine::Physics2D::Linecast(a + inset + side, b - inset + side, mask_) &&
          engine::Physics2D::Linecast(a + inset - side, b - inset - side, mask_))
        return "segment " + std::to_string(i - 1) + " passes through " + hit.collider->gameObject().name();
    }
    return "";
  }

 private:
  void CollectObstacles() {
    mask_ = engine::LayerMask::GetMask({"Obstacles"});
    for (engine::Collider2D* collider : world_->FindObjectsOfType<engine::Collider2D>()) {
      if (!mask_.Contains(collider->gameObject().layer())) continue;
      Obstacle o;
      ObstacleShape& shape = o.shape;
      const engine::Transform& t = collider->transform();
      if (auto* box = dynamic_cast<engine::BoxCollider2D*>(collider)) {
        const Vec2 h = box->size * 0.5f;
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
          shape.polygon.push_back(t.TransformPoint(engine::Vec3(box->offset + corner)).xy());
        if (Cross(shape.polygon[1] - shape.polygon[0], shape.polygon[2] - shape.polygon[0]) < 0)
          std::reverse(shape.polygon.begin(), shape.polygon.end());
        shape.center = (shape.polygon[0] + shape.polygon[2]) * 0.5f;
      } else if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(collider)) {
        const engine::Vec3 scale = t.lossyScale();
        shape.center = t.TransformPoint(engine::Vec3(circle->offset)).xy();
        shape.radius = circle->radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
      } else {
        ADD_FAILURE() << name_ << ": an obstacle collider of a kind this test does not know";
        continue;
      }
      if (auto* container = collider->gameObject().GetComponent<game::ControllPointsContainer>())
        for (const auto& marker : container->ControllPoints())
          if (marker) o.markers.push_back(marker->Position());
      shapes_.push_back(o.shape);
      obstacles_.push_back(std::move(o));
    }
  }

  std::string name_;
  std::unique_ptr<engine::World> world_;
  game::Raycast2DPath* router_ = nullptr;
  game::PathDrawer* drawer_ = nullptr;
  game::StartingPointBehaviour* start_ = nullptr;
  game::FinishingPointBehaviour* finish_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::LayerMask mask_;
  Vec2 ropeStart_, anchor_;
  std::vector<Obstacle> obstacles_;
  std::vector<ObstacleShape> shapes_;
};

// --- the rules every rope keeps -----------------------------------------------------------

// How far an obstacle must reach into a bend's triangle for the tight rope to bend there.
constexpr float kHeldDepth = 1e-3f;

// "" when the rope keeps every rule, else what is wrong.
std::string Fault(const Level& level, const Rope& rope) {
  if (rope.empty()) return "the rope is empty";
  if (!(rope.front() == level.ropeStart())) return "the rope does not begin at the start";
  for (std::size_t i = 1; i < rope.size(); ++i)
    if (rope[i] == rope[i - 1]) return "points " + std::to_string(i - 1) + " and " + std::to_string(i) + " are equal";
  if (std::string loose = routertest::LooseBend(rope, level.shapes()); !loose.empty()) return loose;
  return level.Crossing(rope);
}

// --- winding ------------------------------------------------------------------------------

// Which way a rope winds around the obstacles, written as it crosses a cut from every
// obstacle's centre out to infinity (all cuts parallel, slanted so that no two lie on one
// line): the obstacle and the direction of each crossing, in order, with a crossing followed
// by its undoing struck out. Two ropes between the same points wind alike when the loop of one
// and the other one backwards gives an empty word (the plane without the obstacles is, for
// ropes, the plane without one point per obstacle, and the cuts make it simply connected).
using Word = std::vector<std::pair<int, int>>;

const Vec2 kCut = Vec2{0.1234567f, 1.0f}.Normalized();

void AppendWord(const Level& level, Vec2 a, Vec2 b, Word& word) {
  std::vector<std::pair<float, std::pair<int, int>>> crossings;
  const Vec2 d = b - a;
  for (std::size_t i = 0; i < level.obstacles().size(); ++i) {
    const Vec2 c = level.obstacles()[i].shape.center;
    const float denominator = Cross(d, kCut);
    if (denominator == 0) continue;
    const float t = Cross(c - a, kCut) / denominator;  // along the segment
    const float s = Cross(c - a, d) / denominator;     // along the cut
    if (t < 0 || t >= 1 || s < 0) continue;
    crossings.push_back({t, {static_cast<int>(i), denominator > 0 ? 1 : -1}});
  }
  std::sort(crossings.begin(), crossings.end());
  for (const auto& [t, letter] : crossings) {
    if (!word.empty() && word.back().first == letter.first && word.back().second == -letter.second)
      word.pop_back();
    else
      word.push_back(letter);
  }
}

// Whether `after` winds like `before` followed by the straight way from its end to after's.
bool SameWinding(const Level& level, const Rope& before, const Rope& after) {
  Word word;
  for (std::size_t i = 1; i < before.size(); ++i) AppendWord(level, before[i - 1], before[i], word);
  AppendWord(level, before.back(), after.back(), word);
  for (std::size_t i = after.size() - 1; i > 0; --i) AppendWord(level, after[i], after[i - 1], word);
  return word.empty();
}

// --- the shortest rope with the same winding ----------------------------------------------

// The way from p to q around the points of `inside` (all in the triangle p, bend, q) that
// bulges toward the bend: gift wrapping from p, each time to the point that leaves every other
// one on the far side of the line, until q.
Rope WrapAround(Vec2 p, Vec2 q, Vec2 bend, std::vector<Vec2> inside) {
  const float toward = Cross(q - p, bend - p) > 0 ? 1.0f : -1.0f;
  inside.push_back(q);
  Rope way;
  Vec2 at = p;
  while (!inside.empty()) {
    std::size_t next = 0;
    for (std::size_t k = 1; k < inside.size(); ++k) {
      const float turn = toward * Cross(inside[next] - at, inside[k] - at);
      const bool fartherInLine =
          std::fabs(turn) < 1e-6f && Vec2::Distance(at, inside[k]) > Vec2::Distance(at, inside[next]);
      if (turn > 1e-6f || fartherInLine) next = k;
    }
    at = inside[next];
    if (at == q) break;
    way.push_back(at);
    // What lies behind the new corner is passed already.
    inside.erase(std::remove_if(inside.begin(), inside.end(),
                                [&](Vec2 v) { return !(v == q) && toward * Cross(q - at, v - at) <= 1e-6f; }),
                 inside.end());
  }
  return way;
}

// The length of the shortest rope from the rope's start to its end that winds around the
// obstacles as the rope does.
//
// The rope is pulled tight one bend at a time. For a bend B between P and N, every obstacle
// that reaches into the triangle P, B, N lies on the inner side of the turn at B (no segment of
// the rope passes through an obstacle), so the rope may run, instead of P-B-N, along the convex
// way from P to N around the corner markers of those obstacles that lie in the triangle: it
// stays in the triangle and leaves every obstacle on the side where the rope had it, so the
// winding is kept, and it is never longer. With nothing in the triangle the way is the straight
// segment P-N and the bend goes. This is repeated until no bend changes: then at every bend the
// rope turns around the obstacle of that bend's own marker and cannot be pulled tighter there.
// Around obstacles that are convex and apart, a rope that is tight at every bend is the shortest
// of its winding (the shortest rope of a winding is unique, and locally tight ropes are
// shortest), so its length is the answer. A way that would cut a collider (a corner reaching
// into the triangle with its marker outside it) is left out; leaving one out can only make the
// answer longer, never shorter than the truth.
float ShortestSameWinding(const Level& level, Rope rope) {
  for (int pass = 0; pass < 1000; ++pass) {
    bool changed = false;
    for (std::size_t i = 1; i + 1 < rope.size() && !changed; ++i) {
      const Vec2 p = rope[i - 1], b = rope[i], n = rope[i + 1];
      std::vector<Vec2> inside;
      bool held = false;
      for (const Obstacle& o : level.obstacles()) {
        if (!ReachesInto(o.shape, p, b, n, kHeldDepth)) continue;
        held = true;
        const float sign = Cross(b - p, n - p) > 0 ? 1.0f : -1.0f;
        for (Vec2 m : o.markers)
          if (!(m == p) && !(m == n) && sign * Side(p, b, m) >= -1e-4f && sign * Side(b, n, m) >= -1e-4f &&
              sign * Side(n, p, m) >= -1e-4f)
            inside.push_back(m);
      }
      Rope way;
      if (held) {
        way = WrapAround(p, n, b, inside);
        if (way.size() == 1 && way[0] == b) continue;  // tight here
        Rope candidate{p};
        candidate.insert(candidate.end(), way.begin(), way.end());
        candidate.push_back(n);
        if (!level.Crossing(candidate).empty()) continue;
        if (game::PathUtility::PathLenght(candidate) >= Vec2::Distance(p, b) + Vec2::Distance(b, n) - 1e-5f) continue;
      }
      rope.erase(rope.begin() + static_cast<std::ptrdiff_t>(i));
      rope.insert(rope.begin() + static_cast<std::ptrdiff_t>(i), way.begin(), way.end());
      // A fold-back leaves the same point twice in a row: they are one.
      rope.erase(std::unique(rope.begin(), rope.end()), rope.end());
      changed = true;
    }
    if (!changed) break;
  }
  return game::PathUtility::PathLenght(rope);
}

// --- the drags ----------------------------------------------------------------------------

// How a finger moves in one drag: a press in the start area (now and then exactly on the rope's
// first point), then legs to random points of the screen, each at its own pace (a slow finger
// of a tenth to half a unit per frame up to a swipe of twelve), sometimes a run of quick flicks
// back and forth of about ten units per frame (a frame hitch in a fast swipe); most drags end
// on the finish. Now and then a drag goes straight from the press to the finish instead, through
// whatever lies between, as a player in a hurry draws it, and rests a frame there.
class Finger {
 public:
  explicit Finger(const Level& level) : level_(level) {}

  // The finger's position in every frame of one drag, the press first.
  std::vector<Vec2> Drag() {
    std::vector<Vec2> frames{Press()};
    straight_ = engine::Random::Value() < 0.2f;
    if (straight_) {
      Leg(frames, RandomPoint(level_.finishArea()), Pace());
      frames.push_back(frames.back());
      return frames;
    }
    const int legs = engine::Random::Range(1, 6);
    for (int leg = 0; leg < legs; ++leg) {
      if (engine::Random::Value() < 0.25f)
        Flicks(frames);
      else
        Leg(frames, RandomPoint(level_.view()), Pace());
    }
    if (engine::Random::Value() < 0.75f) Leg(frames, RandomPoint(level_.finishArea()), Pace());
    return frames;
  }

  // Whether the last drag went straight to the finish.
  bool straight() const { return straight_; }

  // The drag goes on to one of the rope's bends, exactly.
  void BackOntoBend(std::vector<Vec2>& frames, const Rope& rope) {
    if (rope.size() < 3) return;
    Leg(frames, rope[static_cast<std::size_t>(engine::Random::Range(1, static_cast<int>(rope.size()) - 1))], Pace());
  }

 private:
  Vec2 Press() {
    if (engine::Random::Value() < 0.1f) return level_.ropeStart();
    for (;;) {
      const float r = level_.startRadius();
      const Vec2 p = level_.startCenter() + Vec2{engine::Random::Range(-r, r), engine::Random::Range(-r, r)};
      if (level_.InStartArea(p)) return p;
    }
  }
  static Vec2 RandomPoint(const engine::Bounds2D& area) {
    return {engine::Random::Range(area.min.x, area.max.x), engine::Random::Range(area.min.y, area.max.y)};
  }
  static float Pace() {
    const float kind = engine::Random::Value();
    if (kind < 0.4f) return engine::Random::Range(0.1f, 0.5f);
    if (kind < 0.7f) return engine::Random::Range(0.5f, 3.0f);
    return engine::Random::Range(3.0f, 12.0f);
  }
  static void Leg(std::vector<Vec2>& frames, Vec2 to, float pace) {
    const Vec2 from = frames.back();
    const int steps = std::max(1, static_cast<int>(std::ceil(Vec2::Distance(from, to) / pace)));
    for (int i = 1; i <= steps; ++i)
      frames.push_back(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  }
  void Flicks(std::vector<Vec2>& frames) {
    const Vec2 from = frames.back();
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    const Vec2 swing = Vec2{std::cos(angle), std::sin(angle)} * engine::Random::Range(6.0f, 14.0f);
    const engine::Bounds2D v = level_.view();
    const int count = engine::Random::Range(2, 8);
    for (int i = 0; i < count; ++i) {
      const Vec2 to = i % 2 == 0 ? from + swing : from;
      Leg(frames, {std::clamp(to.x, v.min.x, v.max.x), std::clamp(to.y, v.min.y, v.max.y)},
          engine::Random::Range(8.0f, 12.0f));
    }
  }
  const Level& level_;
  bool straight_ = false;
};

// --- the run ------------------------------------------------------------------------------

struct LevelRef {
  game::WorldType type;
  int world;
  int level;
  std::string name;
};

std::vector<LevelRef> AllLevels() {
  game::Catalogues::Reset();
  std::vector<LevelRef> out;
  for (auto [type, mode] :
       {std::pair{game::WorldType::Standard, "standard"}, std::pair{game::WorldType::Hard, "hard"}}) {
    game::WorldsList& list = game::Catalogues::Get(type);
    for (std::size_t w = 0; w < list.worlds.size(); ++w)
      for (std::size_t l = 0; l < list.worlds[w].levels.size(); ++l)
        out.push_back({type, static_cast<int>(w), static_cast<int>(l),
                       std::string(mode) + ":" + std::to_string(w + 1) + "-" + std::to_string(l + 1)});
  }
  game::Catalogues::Reset();
  return out;
}

// Drags per level: 4500 in all run in about a second; a sanitizer build runs fewer.
// MARROWBY_ROPE_DRAGS asks for another number.
int DragsPerLevel() {
  if (const char* env = std::getenv("MARROWBY_ROPE_DRAGS")) return std::max(1, std::atoi(env));
#if defined(__SANITIZE_ADDRESS__)
  return 60;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return 60;
#endif
#endif
  return 300;
}

// The drags are the same every run; MARROWBY_ROPE_SEED draws others.
std::uint64_t Seed() {
  if (const char* env = std::getenv("MARROWBY_ROPE_SEED")) return std::strtoull(env, nullptr, 10);
  return 0x5eed0000u;
}

struct Tally {
  int fastened = 0;
  int within1 = 0;
  int within5 = 0;
  int within10 = 0;
  double worst = 1;
  std::string worstWhere;
  void Add(double ratio, const std::string& where) {
    ++fastened;
    if (ratio <= 1.01) ++within1;
    if (ratio <= 1.05) ++within5;
    if (ratio <= 1.10) ++within10;
    if (ratio > worst) {
      worst = ratio;
      worstWhere = where;
    }
  }
};

TEST(RopeProperty, RandomDragsOverEveryLevelKeepTheRopeWholeAndTight) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("marrowby-ropeprop-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  engine::Paths::SetDataDir(dir);
  engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);

  Tally tally;
  int faults = 0;
  std::map<std::string, int> kinds;
  int straight = 0, straightReached = 0;
  const int drags = DragsPerLevel();
  // MARROWBY_ROPE_TRACE="standard:1-4 drag 26" prints that drag frame by frame.
  const char* trace = std::getenv("MARROWBY_ROPE_TRACE");
  for (const LevelRef& ref : AllLevels()) {
    Level level(ref.name);
    std::string error;
    ASSERT_TRUE(level.Load(ref.type, ref.world, ref.level, &error)) << error;
    engine::Random::Seed(Seed() + static_cast<std::uint64_t>(ref.world * 100 + ref.level) +
                         (ref.type == game::WorldType::Hard ? 7919u : 0u));
    Finger finger(level);
    for (int drag = 0; drag < drags; ++drag) {
      std::vector<Vec2> frames = finger.Drag();
      Rope rope{level.ropeStart()};
      const std::string where = ref.name + " drag " + std::to_string(drag);
      bool faulty = false;
      auto report = [&](const std::string& kind, const std::string& when, const std::string& what) {
        if (faulty) return;
        faulty = true;
        ++kinds[kind];
        if (++faults <= 8) ADD_FAILURE() << where << ", " << when << ": " << what << "\n" << Describe(rope);
      };
      for (std::size_t f = 0; f < frames.size(); ++f) {
        const Rope before = rope;
        level.router().CalculatePath(rope, frames[f]);
        if (!finger.straight() && f + 1 == frames.size() && rope.size() >= 3 && engine::Random::Value() < 0.1f)
          finger.BackOntoBend(frames, rope);
        if (trace && where == trace)
          std::printf("frame %zu, finger (%.4f, %.4f): %s\n", f, frames[f].x, frames[f].y, Describe(rope).c_str());
        char when[96];
        std::snprintf(when, sizeof when, "frame %zu, finger (%.3f, %.3f)", f, frames[f].x, frames[f].y);
        const std::string fault = Fault(level, rope);
        if (!fault.empty())
          report(fault.find("equal") != std::string::npos   ? "two equal points in a row"
                 : fault.find("holds") != std::string::npos ? "a bend that holds nothing"
                                                            : "a segment through an obstacle",
                 when, fault);
        // The rope may not jump through an obstacle. Where the end went in this frame is known
        // when it kept up with the finger over a clear move (it went along the finger's way),
        // or when it moved only a little over a clear way (an obstacle would not fit between).
        const Rope endWay{before.back(), rope.back()};
        const bool keptUp = f > 0 && before.back() == frames[f - 1] && rope.back() == frames[f];
        const bool little =
            f > 0 && Vec2::Distance(frames[f - 1], frames[f]) <= 0.5f && Vec2::Distance(endWay[0], endWay[1]) <= 0.6f;
        if ((keptUp || little) && level.Crossing(endWay, 0).empty() && !SameWinding(level, before, rope))
          report("a jump through an obstacle", when, "the winding changed from " + Describe(before));
      }
      // A straight drag through obstacles leads the rope round them: where some rope over corners
      // reaches the finger, the end is there.
      if (finger.straight()) {
        ++straight;
        if (rope.back() == frames.back())
          ++straightReached;
        else if (level.Reachable(frames.back()))
          report("an end short of a finger the rope can reach", "after the straight drag",
                 "the end is not at the finger (" + std::to_string(frames.back().x) + ", " +
                     std::to_string(frames.back().y) + ")");
      }
      // Every eighth drag again, each frame's move cut in two: the rope must come out the same.
      if (drag % 8 == 0) {
        Rope again{level.ropeStart()};
        level.router().CalculatePath(again, frames[0]);
        for (std::size_t f = 1; f < frames.size(); ++f) {
          level.router().CalculatePath(again, Vec2::Lerp(frames[f - 1], frames[f], 0.5f));
          level.router().CalculatePath(again, frames[f]);
        }
        if (!(again == rope))
          report("another rope for the same drag in more frames", "replayed", "the rope " + Describe(again));
        level.router().CalculatePath(rope, frames.back());  // the router goes on from the first rope
      }
      if (!level.OnFinish(rope.back())) continue;
      // Fastened: routed once more to the anchor, as the drawer does.
      level.router().CalculatePath(rope, level.anchor());
      const std::string fault = Fault(level, rope);
      if (!fault.empty()) report("a fault in a fastened rope", "fastened", fault);
      tally.Add(game::PathUtility::PathLenght(rope) / ShortestSameWinding(level, rope), where + " " + Describe(rope));
    }
  }
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  std::filesystem::remove_all(dir);

  const double share1 = tally.fastened ? static_cast<double>(tally.within1) / tally.fastened : 0;
  const double share5 = tally.fastened ? static_cast<double>(tally.within5) / tally.fastened : 0;
  std::printf(
      "%d drags, %d ropes fastened: %.2f %% within 1 %% of the shortest, %.2f %% within 5 %%, %.2f %% within 10 %%, "
      "worst %.3f\n",
      drags * static_cast<int>(AllLevels().size()), tally.fastened, 100 * share1, 100 * share5,
      tally.fastened ? 100.0 * tally.within10 / tally.fastened : 0, tally.worst);
  if (tally.worst > 1.01) std::printf("  the worst: %s\n", tally.worstWhere.c_str());
  std::printf("  %d straight drags to the finish, %d with the end at the finger\n", straight, straightReached);
  for (const auto& [kind, count] : kinds) std::printf("  %d drags with %s\n", count, kind.c_str());
  EXPECT_EQ(faults, 0);
  EXPECT_GT(tally.fastened, drags);
  EXPECT_GT(straightReached, 0);
  EXPECT_GE(share1, 0.99);
  EXPECT_LE(tally.worst, 1.05) << tally.worstWhere;
}

}  // namespace
}  // namespace ropeprop
