/*
 * Parses JSON text into a tree and walks it through small reader values that check types and
 * ranges. ParseContent builds the tree. A reader then holds pointers to one node and to the file
 * name, plus its own place text, and Member, Optional, Members, Items and Item make readers for
 * the nodes below through Child. The typed getters test the node before converting it and send a
 * mismatch to Expected, which builds on Fail, where the ContentError is thrown. The tree and the
 * file name must stay alive and in place while readers of them are in use.
 */
#include "engine/core/ContentReader.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// What a path-notation message says it found: the kind of a value rather than all of it.
std::string Described(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return j.get<bool>() ? "true" : "false";
    case Json::value_t::string:
      return "the text " + ShownJson(j);
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return ShownJson(j);
  }
}

std::string WholeNumberText(int least, int most) {
  // The open-ended forms are tested first so that INT_MIN or INT_MAX, standing for no limit, does
  // not appear in the text: (1, INT_MAX) gives "a whole number of at least 1".
  if (least == INT_MIN && most == INT_MAX) return "a whole number";
  if (most == INT_MAX) return "a whole number of at least " + std::to_string(least);
  if (least == INT_MIN) return "a whole number of at most " + std::to_string(most);
  return "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
}

}  // namespace

Json ParseContent(std::string_view text, const std::string& file, bool comments) {
  try {
    return Json::parse(text, nullptr, /*allow_exceptions=*/true, comments);
  } catch (const Json::exception& e) {
    // The library's message names the line and column; its "[json.exception...] " tag goes.
    std::string what = e.what();
    // rfind from position 0 matches only at the start, so a message without the tag is kept whole.
    // "[json.exception.parse_error.101] parse error ..." becomes "parse error ...".
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what.erase(0, close + 2);
    throw ContentError(file + ": not valid JSON: " + what);
  }
}

std::string ShownJson(const Json& j) {
  // The replace handler matters because dump throws on invalid UTF-8 by default, which would hide
  // the fault being reported.
  std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  // 57 bytes plus the three dots make 60, the longest result.
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

std::string ContentReader::Where() const {
  if (notation_ == ContentNotation::Path) return *file_ + ": " + (place_.empty() ? "the top level" : place_);
  return place_.empty() ? *file_ : *file_ + ": " + place_;
}

void ContentReader::Fail(std::string_view problem) const { throw ContentError(Where() + ": " + std::string(problem)); }

void ContentReader::Expected(std::string_view what) const {
  Fail("expected " + std::string(what) + (notation_ == ContentNotation::Path ? ", found " : ", got ") + Shown());
}

std::string ContentReader::Shown() const {
  return notation_ == ContentNotation::Path ? Described(*value_) : ShownJson(*value_);
}

std::string ContentReader::Quoted(std::string_view name) const {
  const char quote = notation_ == ContentNotation::Words ? '\'' : '"';
  return quote + std::string(name) + quote;
}

std::string ContentReader::PlaceWith(std::string_view label) const {
  if (place_.empty()) return std::string(label);
  // An index attaches directly and a name takes a dot: "worlds" with "[0]" gives "worlds[0]", and
  // adding "name" gives "worlds[0].name".
  if (notation_ == ContentNotation::Path) return place_ + (label.starts_with('[') ? "" : ".") + std::string(label);
  return place_ + ", " + std::string(label);
}

// Keeps only the address of the value, so callers must pass a node of the tree, not a temporary.
// File and notation carry over, which keeps messages uniform at any depth.
ContentReader ContentReader::Child(const Json& value, std::string place, std::string key) const {
  ContentReader child(value, *file_, std::move(place), notation_);
  child.key_ = std::move(key);
  return child;
}

ContentReader ContentReader::At(std::string place) const { return Child(*value_, std::move(place), key_); }

bool ContentReader::Bool() const {
  if (!IsBool()) Expected("true or false");
  return value_->get<bool>();
}

int ContentReader::Int(int least, int most) const {
  bool fits = false;
  // Tested before is_number_integer, which is also true for unsigned values; reading one above the
  // int64 range as signed would wrap it.
  if (value_->is_number_unsigned()) {
    const std::uint64_t u = value_->get<std::uint64_t>();
    // A negative `most` would turn into a huge unsigned limit, so it is ruled out before the cast.
    // Once u <= most holds, the cast of u to int64 cannot overflow.
    fits = most >= 0 && u <= static_cast<std::uint64_t>(most) &&
           static_cast<std::int64_t>(u) >= static_cast<std::int64_t>(least);
  } else if (value_->is_number_integer()) {
    const std::int64_t i = value_->get<std::int64_t>();
    fits = i >= least && i <= most;
  } else if (value_->is_number_float()) {
    const double d = value_->get<double>();
    // NaN fails the equality with itself, while an infinity passes it and fails a limit.
    fits = std::trunc(d) == d && d >= least && d <= most;  // NaN and infinities fail
  } else {
    Expected(WholeNumberText(least, most));
  }
  if (!fits) {
    // A whole number beyond int is named with the limits, not as "a whole number".
    const bool whole = !value_->is_number_float() || std::trunc(value_->get<double>()) == value_->get<double>();
    // With the default limits, 3000000000 is reported against the int range, since "expected a
    // whole number" would be puzzling there; 3.5 still gets the plain wording.
    Expected(whole && least == INT_MIN && most == INT_MAX
                 ? "a whole number from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX)
                 : WholeNumberText(least, most));
  }
  if (value_->is_number_float()) return static_cast<int>(value_->get<double>());
  return static_cast<int>(value_->get<std::int64_t>());
}

float ContentReader::Float() const {
  if (!IsNumber()) Expected("a number");
  const double d = value_->get<double>();
  // Must precede the cast: converting a double outside float's range is undefined behaviour. 1e39
  // stops here.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) Expected("a number that fits a float");
  return static_cast<float>(d);
}

std::string ContentReader::String() const {
  if (!IsString()) Expected("a text");
  return value_->get<std::string>();
}

std::string ContentReader::Name() const {
  // The type test comes first because get_ref throws the library's own exception when the value is
  // not a string.
  if (!IsString() || value_->get_ref<const std::string&>().empty()) Expected("a non-empty text");
  return value_->get<std::string>();
}

Vec2 ContentReader::Vector2() const {
  const Json& j = *value_;
  // Testing the item types here makes ["a", 2] a fault of the whole vector; a number too large for
  // a float is still reported at its own item by Float.
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) return {Item(0).Float(), Item(1).Float()};
  // Size 2 with both keys present rules out extra members. The contains tests must precede j["x"],
  // as indexing a const object with a missing key is undefined.
  if (j.is_object() && j.size() == 2 && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number())
    return {Member("x").Float(), Member("y").Float()};
  Expected("a 2D vector [x, y]");
}

Vec3 ContentReader::Vector3() const {
  const Json& j = *value_;
  if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
    bool numbers = true;
    for (auto& e : j) numbers &= e.is_number();
    if (numbers) return {Item(0).Float(), Item(1).Float(), j.size() == 3 ? Item(2).Float() : 0.0f};
  }
  Expected("a 3D vector [x, y, z]");
}

Color ContentReader::Colour() const {
  if (IsString())
    if (auto c = Color::Parse(value_->get_ref<const std::string&>())) return *c;
  Expected("an HTML colour such as \"#ff8800\" or \"#ff880080\"");
}

std::size_t ContentReader::OneOf(std::initializer_list<std::string_view> names, std::string_view what) const {
  if (IsString()) {
    std::size_t i = 0;
    for (std::string_view name : names) {
      // The match is exact, including case, and the index follows the order of `names`, so callers
      // depend on that order.
      if (name == value_->get_ref<const std::string&>()) return i;
      ++i;
    }
  }
  if (!what.empty()) Expected(what);
  std::string choices = "one of";
  for (std::string_view name : names) choices += " \"" + std::string(name) + "\"";
  Expected(choices);
}

void ContentReader::ExpectObject(std::string_view what) const {
  if (!IsObject()) Expected(what);
}

bool ContentReader::Has(std::string_view key) const { return IsObject() && value_->contains(key); }

ContentReader ContentReader::Member(std::string_view key) const {
  if (auto member = Optional(key)) return *member;
  // There is no node to point at, so the message carries the place of the enclosing object.
  Fail("missing member " + Quoted(key));
}

std::optional<ContentReader> ContentReader::Optional(std::string_view key) const {
  // Without this check, find on a list or number would return end() and a wrong type would pass as
  // a missing member.
  ExpectObject();
  auto it = value_->find(key);
  // Only absence gives nullopt; a member written as null comes back as a reader whose IsNull is
  // true.
  if (it == value_->end()) return std::nullopt;
  const std::string label = notation_ == ContentNotation::Path ? std::string(key) : Quoted(key);
  return Child(*it, PlaceWith(label), std::string(key));
}

std::vector<ContentReader> ContentReader::Members(std::string_view what) const {
  ExpectObject(what);
  std::vector<ContentReader> members;
  members.reserve(value_->size());
  // nlohmann::json keeps object keys sorted, so the readers come out in that order.
  for (auto it = value_->begin(); it != value_->end(); ++it)
    members.push_back(
        Child(*it, PlaceWith(notation_ == ContentNotation::Path ? it.key() : Quoted(it.key())), it.key()));
  return members;
}

// Stops at the first unknown key. An empty object passes, since required members are checked by
// Member.
void ContentReader::AllowOnly(std::initializer_list<std::string_view> names, std::string_view noun) const {
  ExpectObject();
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    bool known = false;
    for (std::string_view name : names) known = known || it.key() == name;
    if (known) continue;
    std::string list;
    for (std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
    const std::string problem = "unknown " + std::string(noun);
    const std::string tail = " (expected one of: " + list + ")";
    // A path names the member itself; words name it in the message.
    if (notation_ == ContentNotation::Path) Child(*it, PlaceWith(it.key())).Fail(problem + tail);
    Fail(problem + " " + Quoted(it.key()) + tail);
  }
}

std::vector<ContentReader> ContentReader::Items(std::string_view what) const {
  if (!IsArray()) Expected(what);
  std::vector<ContentReader> items;
  items.reserve(value_->size());
  for (std::size_t i = 0; i < value_->size(); ++i) items.push_back(Item(i));
  return items;
}

ContentReader ContentReader::Item(std::size_t index) const {
  // Indices count from 0, so Item(2) on a two-item list reports "a list of at least 3 items".
  if (!IsArray() || index >= value_->size()) Expected("a list of at least " + std::to_string(index + 1) + " items");
  const std::string label =
      notation_ == ContentNotation::Path ? "[" + std::to_string(index) + "]" : "item " + std::to_string(index);
  return Child((*value_)[index], PlaceWith(label));
}

}  // namespace engine
