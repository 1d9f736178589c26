#pragma once
// `marrowby --trace FILE`: a run written down as JSON lines, for level designers and bug
// reports. The first line describes the level, then one line per frame:
//
//   {"trace":1,"level":"standard:1-3","obstacles":[[[x,y],[x,y],...],...]}
//   {"frame":1,"time":0.0167,"pointer":{"x":0.0,"y":0.0,"down":false},
//    "rope":{"state":"idle","points":[[x,y],...]},"robbers":[{"x":0.0,"y":0.0,"segment":0}]}
//
// Positions are in world units, times in game seconds. A level run's lines begin with the
// first frame its level is there ("frame" counts every frame of the run, so the first may be
// 2); a run without a level begins at once, with "level" empty. "obstacles" holds the outline of every static collider
// on the "Obstacles" layer, taken on the first frame the level is there. "rope" is absent while no rope exists; "state"
// is "idle", "drawing" or "anchored". "robbers" lists the robbers riding the rope, with the index of the rope point
// each one left last.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/platform/Result.hpp"

namespace engine {
class World;
}

namespace app {

class TraceWriter {
 public:
  // Opens (truncates) the file; a plain message when it cannot be written.
  static engine::Result<std::unique_ptr<TraceWriter>> Open(const std::string& file, std::string level);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Writes the frame just stepped (and, the first time the level is there, the level's line
  // before it). Frames are counted from 1.
  void Frame(engine::World& world);

 private:
  TraceWriter(std::FILE* out, std::string level) : out_(out), level_(std::move(level)) {}
  void Line(const std::string& text);

  std::FILE* out_;
  std::string level_;
  bool wroteLevel_ = false;
  long long frame_ = 0;
};

}  // namespace app
