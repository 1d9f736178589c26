// The text form of scripted pointer input (see Input.hpp for the actions).
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/input/Input.hpp"
#include "engine/platform/Text.hpp"

namespace engine {

namespace {

constexpr double kDragStep = 1.0 / 60.0;

// Splits at spaces, tabs and '\r', so a file with CRLF line ends gives the same words. The views
// point into the text of line, which must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// One Parser is made for each line that has words. It checks that line's numbers and word count
// and builds its errors; the state that runs from line to line lives in Parse. text_ is only a
// view of the script's text.
class Parser {
 public:
  Parser(std::string name, int line, std::string_view text) : name_(std::move(name)), line_(line), text_(text) {}

  [[noreturn]] void Fail(const std::string& problem) const {
    std::ostringstream s;
    s << name_ << " line " << line_ << ": " << problem << " (the line reads " << Text::Quoted(text_, '\'') << ")";
    throw InputScriptError(s.str());
  }

  float Number(std::string_view word, const char* what) const {
    float v = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // std::from_chars takes a leading '-' but not a '+', so a plus sign is stepped over.
    if (!word.empty() && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, v);
    // ptr must reach the end of the word, which refuses "12px"; std::isfinite refuses "inf" and
    // "nan", which std::from_chars accepts.
    if (ec != std::errc() || ptr != last || !std::isfinite(v))
      Fail(std::string(what) + " must be a number, not " + Text::Quoted(word, '\''));
    return v;
  }

  float Coordinate(std::string_view word, const char* what) const {
    float v = Number(word, what);
    if (std::fabs(v) > InputScript::kMaxCoordinate)
      Fail(std::string(what) + " must lie from -1000000 to 1000000, not " + Text::Quoted(word, '\''));
    return v;
  }

  // `action` names what lasts ("a wait or a hold") for the message when it is too long.
  float Seconds(std::string_view word, double most, const char* action) const {
    float s = Number(word, "the time in seconds");
    // With this check the time in Parse never runs backwards, so actions are stored in the order
    // of time that AdvanceScript relies on.
    if (s < 0) Fail("the time in seconds cannot be negative");
    if (s > most) Fail(std::string(action) + " may last at most " + Whole(most) + " seconds");
    return s;
  }

  static std::string Whole(double n) { return std::to_string(static_cast<long long>(n)); }

  // n counts the verb too, so "press X Y" is 3. w must not be empty, as the message quotes w[0];
  // Parse skips lines without words before it gets here.
  void Count(const std::vector<std::string_view>& w, std::size_t n, const char* usage) const {
    if (w.size() != n) Fail(Text::Quoted(w[0], '\'') + " is written '" + usage + "'");
  }

 private:
  std::string name_;
  int line_;
  std::string_view text_;
};

}  // namespace

// Only presses and moves count. Key actions keep the default worldCoordinates of true and releases
// take the current mode, but neither uses a point, so a script of keys alone needs no converter.
bool InputScript::usesWorldCoordinates() const {
  for (auto& a : actions_)
    if (a.element.empty() && a.worldCoordinates &&
        (a.type == InputEvent::Type::PointerDown || a.type == InputEvent::Type::PointerMove))
      return true;
  return false;
}

bool InputScript::usesTaps() const {
  for (auto& a : actions_)
    if (!a.element.empty()) return true;
  return false;
}

// Reads the text line by line and carries three things from one line to the next: now, the time
// the next action gets; world, the unit of coordinates; and pressed, whether the finger is down at
// that point. Verbs store actions, change this state or do both, and the first bad line throws, so
// no partly read script is returned.
InputScript InputScript::Parse(std::string_view text, std::string name) {
  if (text.size() > kMaxBytes)
    throw InputScriptError(name + ": the script is " + std::to_string(text.size()) +
                           " bytes long; a script may be at most " + std::to_string(kMaxBytes) + " bytes (1 MiB)");
  InputScript script;
  script.name_ = std::move(name);
  double now = 0;
  bool world = true;
  bool pressed = false;
  int lineNo = 0;
  std::size_t pos = 0;
  using T = InputEvent::Type;
  // pos may equal the size: an empty text, or one ending in a line break, has a last empty line
  // there. The breaks at end == text.size() stop the loop after the last line.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    std::string_view line = raw.substr(0, raw.find('#'));
    auto w = Words(line);
    if (w.empty()) {
      if (end == text.size()) break;
      continue;
    }
    std::string_view shown = raw;
    while (!shown.empty() && (shown.back() == '\r' || shown.back() == ' ')) shown.remove_suffix(1);
    Parser p(script.name_, lineNo, shown);
    // Room for `n` more actions, or the line is refused before anything is made.
    auto room = [&](std::size_t n) {
      if (n > kMaxActions - script.actions_.size())
        p.Fail("the script would have more than " + std::to_string(kMaxActions) +
               " actions (each step of a drag counts, 60 a second)");
    };
    auto add = [&](T type, Vec2 at) {
      room(1);
      Action a;
      a.time = now;
      a.type = type;
      a.point = at;
      a.worldCoordinates = world;
      a.line = lineNo;
      script.actions_.push_back(a);
    };
    std::string_view verb = w[0];
    if (verb == "press") {
      p.Count(w, 3, "press X Y");
      if (pressed) p.Fail("the pointer is already down (release it first)");
      add(T::PointerDown, {p.Coordinate(w[1], "X"), p.Coordinate(w[2], "Y")});
      pressed = true;
    } else if (verb == "move") {
      p.Count(w, 3, "move X Y");
      add(T::PointerMove, {p.Coordinate(w[1], "X"), p.Coordinate(w[2], "Y")});
    } else if (verb == "release") {
      p.Count(w, 1, "release");
      if (!pressed) p.Fail("the pointer is not down (press it first)");
      // The point is left at its default, since playback works out where the pointer is by then.
      add(T::PointerUp, {});
      pressed = false;
    } else if (verb == "wait") {
      p.Count(w, 2, "wait S");
      // Stores no action and only moves the time on; at the end of a script it still lengthens
      // duration_.
      now += p.Seconds(w[1], kMaxWaitSeconds, "a wait");
    } else if (verb == "hold") {
      p.Count(w, 2, "hold S");
      if (!pressed) p.Fail("'hold' needs the pointer down (press it first)");
      now += p.Seconds(w[1], kMaxWaitSeconds, "a hold");
    } else if (verb == "drag") {
      p.Count(w, 6, "drag X1 Y1 X2 Y2 S");
      if (pressed) p.Fail("the pointer is already down (release it before a drag)");
      Vec2 from{p.Coordinate(w[1], "X1"), p.Coordinate(w[2], "Y1")};
      Vec2 to{p.Coordinate(w[3], "X2"), p.Coordinate(w[4], "Y2")};
      double seconds = p.Seconds(w[5], kMaxDragSeconds, "a drag");
      // A drag of 0.5 s gives 30 steps. One of 0 s rounds to 0 steps and is raised to 1, so the
      // move to the end point is still made.
      int steps = std::max(1, static_cast<int>(std::lround(seconds / kDragStep)));
      // The press and all steps are counted together, so a drag that does not fit is refused
      // before its first action is stored.
      room(1 + static_cast<std::size_t>(steps));
      add(T::PointerDown, from);
      pressed = true;
      double start = now;
      for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        // Worked out from start each time, so rounding errors do not add up over the steps; add
        // reads now by reference.
        now = start + seconds * i / steps;
        add(T::PointerMove, Vec2::Lerp(from, to, t));
      }
      now = start + seconds;
    } else if (verb == "key") {
      p.Count(w, 2, "key NAME");
      auto k = KeyFromName(w[1]);
      if (!k) p.Fail("there is no key named " + Text::Quoted(w[1], '\''));
      Action a;
      a.time = now;
      a.type = T::KeyDown;
      a.key = *k;
      a.line = lineNo;
      script.actions_.push_back(a);
    } else if (verb == "tap") {
      // The rest of the line is the path: object names may hold spaces.
      std::string_view path = line.substr(line.find("tap") + 3);
      while (!path.empty() && (path.front() == ' ' || path.front() == '\t')) path.remove_prefix(1);
      while (!path.empty() && (path.back() == ' ' || path.back() == '\t' || path.back() == '\r')) path.remove_suffix(1);
      if (path.empty()) p.Fail("'tap' is written 'tap PATH', the names of objects joined by '/' (tap Hud/Restart)");
      if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos)
        p.Fail("the path " + Text::Quoted(path, '\'') + " has an empty name (names are joined by single '/')");
      if (pressed) p.Fail("the pointer is already down (release it before a tap)");
      room(1);
      Action a;
      a.time = now;
      // One action stands for the whole tap: playback sends both the press and the release, so
      // pressed stays false.
      a.type = T::PointerDown;
      a.worldCoordinates = false;
      a.element = std::string(path);
      a.line = lineNo;
      script.actions_.push_back(std::move(a));
    } else if (verb == "screen") {
      p.Count(w, 1, "screen");
      world = false;
    } else if (verb == "world") {
      p.Count(w, 1, "world");
      world = true;
    } else {
      p.Fail("unknown action " + Text::Quoted(verb, '\'') +
             " (known: press, move, release, wait, hold, drag, key, tap, screen, world)");
    }
    if (now > kMaxTotalSeconds)
      p.Fail("the script would last more than " + Parser::Whole(kMaxTotalSeconds) + " seconds in all");
    if (end == text.size()) break;
  }
  script.duration_ = now;
  return script;
}

}  // namespace engine
