/*
 * Turns a run into JSON lines. The caller opens a writer once, then hands it the world after each
 * step, and each call reads the pointer, rope and robbers straight from that world. A flag kept
 * between calls lets the header line out once, ahead of the first frame line; until a named level
 * has its rope, calls only count frames.
 */
#include "app/Trace.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "game/level/robbers/LineFollowerBehaviour.hpp"
#include "game/level/rope/PathDrawer.hpp"

namespace app {

namespace {

using Json = nlohmann::ordered_json;  // members in the order the format gives them

// World units to a tenth of a millimetre keep the lines short.
double Short(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }
Json Point(engine::Vec2 p) { return Json::array({Short(p.x), Short(p.y)}); }

const char* StateName(game::PathState state) {
  switch (state) {
    case game::PathState::Drawing:
      return "drawing";
    case game::PathState::Anchored:
      return "anchored";
    case game::PathState::Idle:
      // Leaves the switch for the shared return, so a value outside the enum is also written as
      // "idle".
      break;
  }
  return "idle";
}

// Static colliders on the "Obstacles" layer: what the rope bends around.
Json Obstacles(engine::World& world) {
  Json out = Json::array();
  const int layer = engine::Layers::NameToLayer("Obstacles");
  for (engine::Collider2D* c : world.FindObjectsOfType<engine::Collider2D>()) {
    if (c->gameObject().layer() != layer || c->attachedRigidbody() || c->isTrigger) continue;
    // A collider may have several outlines; each becomes an entry of its own, so entries do not
    // map one to one to colliders.
    for (const auto& outline : c->WorldOutlines()) {
      Json shape = Json::array();
      for (engine::Vec2 p : outline) shape.push_back(Point(p));
      out.push_back(std::move(shape));
    }
  }
  return out;
}

Json Pointer() {
  engine::Vec2 screen = engine::Input::PointerPosition();
  // Stays in screen pixels when there is no main camera to convert it.
  engine::Vec2 at = screen;
  if (engine::Camera* camera = engine::Camera::main()) {
    engine::Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    at = {w.x, w.y};
  }
  return {{"x", Short(at.x)}, {"y", Short(at.y)}, {"down", engine::Input::GetPointer()}};
}

}  // namespace

engine::Result<std::unique_ptr<TraceWriter>> TraceWriter::Open(const std::string& file, std::string level) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) return engine::Fail("cannot write the trace file '" + file + "'");
  // The constructor is private, out of reach of std::make_unique, hence the plain new.
  return std::unique_ptr<TraceWriter>(new TraceWriter(out, std::move(level)));
}

// Open builds a writer only around a file that did open, and copying is deleted, so the handle is
// non-null and closed once.
TraceWriter::~TraceWriter() { std::fclose(out_); }

void TraceWriter::Line(const std::string& text) {
  std::fputs(text.c_str(), out_);
  std::fputc('\n', out_);
}

void TraceWriter::Frame(engine::World& world) {
  // Counted before the early return below, so frames spent waiting for the level still use up
  // numbers.
  ++frame_;
  auto* rope = world.FindObjectOfType<game::PathDrawer>();
  // A level run is written from the first frame its level is there (its rope exists); a run
  // without a level from its first frame.
  if (!wroteLevel_) {
    if (!level_.empty() && !rope) return;
    wroteLevel_ = true;
    Line(Json{{"trace", 1}, {"level", level_}, {"obstacles", Obstacles(world)}}.dump());
  }
  // Time is rounded to four decimals: 1/60 s = 0.016667 becomes 167 / 10000 = 0.0167.
  Json line = {{"frame", frame_}, {"time", std::round(world.time().time * 1e4) / 1e4}, {"pointer", Pointer()}};
  if (rope) {
    Json points = Json::array();
    for (engine::Vec2 p : rope->pathPoints) points.push_back(Point(p));
    line["rope"] = {{"state", StateName(rope->pathState)}, {"points", std::move(points)}};
  }
  Json robbers = Json::array();
  for (auto* robber : world.FindObjectsOfType<game::LineFollowerBehaviour>()) {
    engine::Vec3 p = robber->transform().position();
    robbers.push_back({{"x", Short(p.x)}, {"y", Short(p.y)}, {"segment", robber->PathBufforIndex}});
  }
  line["robbers"] = std::move(robbers);
  Line(line.dump());
  // Flushed per frame so that a run that dies midway still leaves its lines up to the last frame.
  std::fflush(out_);
}

}  // namespace app
