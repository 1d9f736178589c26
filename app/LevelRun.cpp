/*
 * Helps a run of one level from its name to its result. ParseLevelChoice checks the text,
 * FindLevel turns the choice into a pointer into the catalogue, and SolveScript writes that
 * level's recorded path as a pointer script. RunReport::ToJson formats the outcome at the end.
 */
#include "app/LevelRun.hpp"

#include <cmath>
#include <cstdio>
#include <regex>

#include "game/progress/Catalogues.hpp"
#include "game/progress/LevelData.hpp"

namespace app {

engine::Result<LevelChoice> ParseLevelChoice(const std::string& text) {
  // Four digits at most keep std::stoi from overflowing, and a first digit of 1 to 9 refuses 0 and
  // "01". Accepted text holds no quotes or backslashes, which ToJson relies on.
  static const std::regex form(R"((standard|hard):([1-9][0-9]{0,3})-([1-9][0-9]{0,3}))");
  std::smatch m;
  if (!std::regex_match(text, m, form))
    return engine::Fail("--level takes standard:W-L or hard:W-L with world and level counted from 1, not '" + text +
                        "'");
  LevelChoice c;
  c.type = m[1] == "hard" ? game::WorldType::Hard : game::WorldType::Standard;
  c.world = std::stoi(m[2]);
  c.level = std::stoi(m[3]);
  c.text = text;
  return c;
}

engine::Result<game::LevelData*> FindLevel(const LevelChoice& choice) {
  game::WorldsList& list = game::Catalogues::Get(choice.type);
  std::string mode = game::WorldTypeName(choice.type);
  // The bounds come first because the index below is one less than the number: world 1 is
  // worlds[0], and world 0 would wrap round to a huge index.
  if (choice.world < 1 || choice.world > static_cast<int>(list.worlds.size()))
    return engine::Fail("there is no world " + std::to_string(choice.world) + " in the " + mode +
                        " catalogue (it has " + std::to_string(list.worlds.size()) + ")");
  auto& levels = list.worlds[static_cast<size_t>(choice.world - 1)].levels;
  if (choice.level < 1 || choice.level > static_cast<int>(levels.size()))
    return engine::Fail("world " + std::to_string(choice.world) + " of the " + mode + " catalogue has no level " +
                        std::to_string(choice.level) + " (it has " + std::to_string(levels.size()) + ")");
  // Points into the catalogue's own vector, so it holds only while that vector is not resized.
  return &levels[static_cast<size_t>(choice.level - 1)];
}

std::string SolveScript(const game::LevelData& level, float holdSeconds) {
  const auto& points = level.pathHint.GetPathVectorGroup();
  std::string s = "# the level's recorded solution\nworld\nwait 0.1\n";
  // The lines below read points[0], so a level without a path gets only the opening lines.
  if (points.empty()) return s;
  char line[128];
  auto add = [&](const char* fmt, float a, float b) {
    std::snprintf(line, sizeof line, fmt, a, b);
    s += line;
  };
  add("press %.4f %.4f\n", points[0].x, points[0].y);
  s += "wait 0.0167\n";
  // Drag along each segment at a finger-like pace, a quarter of a unit per frame.
  for (size_t i = 1; i < points.size(); ++i) {
    engine::Vec2 a = points[i - 1], b = points[i];
    // A segment 1.1 long gives 4.4, rounded up to 5 moves of 0.22. Two equal points give 0, raised
    // to 1 so that the division below has no zero divisor.
    int steps = std::max(1, static_cast<int>(std::ceil(engine::Vec2::Distance(a, b) / 0.25f)));
    // k starts at 1 because the pointer is already at a; the last step lands on b.
    for (int k = 1; k <= steps; ++k) {
      engine::Vec2 p = engine::Vec2::Lerp(a, b, static_cast<float>(k) / static_cast<float>(steps));
      add("move %.4f %.4f\n", p.x, p.y);
      s += "wait 0.0167\n";
    }
  }
  s += "wait 0.1\nrelease\nwait 0.2\n";
  add("press %.4f %.4f\n", points[0].x, points[0].y);
  // Timed machines: the finger lets the next robber go only in the designer's windows.
  for (const auto& hold : level.solutionHolds) {
    // With down 0.5 and up 1.2 the lines are hold 0.500, release, wait 1.200 and a new press. That
    // press leaves the finger down for the next round or the last hold.
    if (hold.down > 0) {
      std::snprintf(line, sizeof line, "hold %.3f\n", static_cast<double>(hold.down));
      s += line;
    }
    s += "release\n";
    std::snprintf(line, sizeof line, "wait %.3f\n", static_cast<double>(hold.up));
    s += line;
    add("press %.4f %.4f\n", points[0].x, points[0].y);
  }
  std::snprintf(line, sizeof line, "hold %.3f\n", static_cast<double>(holdSeconds));
  s += line;
  return s;
}

// The strings go in unescaped and snprintf cuts what passes 511 characters, so a new field with
// free text needs escaping and perhaps a larger buffer.
std::string RunReport::ToJson() const {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "{\"level\":\"%s\",\"outcome\":\"%s\",\"stars\":%d,\"robbers\":%d,\"crown\":%s,\"frames\":%lld,"
                "\"sim_seconds\":%.2f,\"wall_seconds\":%.3f}",
                level.c_str(), outcome.c_str(), stars, robbers, crown ? "true" : "false", frames, simSeconds,
                wallSeconds);
  return buf;
}

}  // namespace app
