#pragma once
// Reading the game's content files, which are JSON: templates, scenes, project.json,
// animations, the mixer layout, the level catalogues. A ContentReader is one value of a
// file together with the file's name and the value's place in it. Its getters check the
// value strictly, and every fault is a ContentError in one form for every file:
//
//   content/templates/Robber.json: object 'Robber/Body', component 'SpriteRenderer',
//   setting 'color': expected an HTML colour such as "#ff8800" or "#ff880080", got "x"
//
// Going into a member or an item extends the place ("..., 'trim'", "..., item 3"); a file
// may name its places in its own words instead ("group 'Music'", see At()).
//
//   Json root = ParseContent(text, file);
//   ContentReader in(root, file);
//   in.AllowOnly({"groups", "snapshots"}, "entry");
//   for (const ContentReader& group : in.Member("groups").Items()) Add(group.Member("name").Name());
//
// A reader refers to its value and to its file's name: both must outlive it.
//
// This is the one engine or game header that includes the whole JSON library. Headers
// that only name a JSON value use the library's forward declarations (json_fwd.hpp).
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ContentError.hpp"
#include "engine/core/Math.hpp"

namespace engine {

using Json = nlohmann::json;

// Names of an enumeration's members (see ENGINE_ENUM_NAMES in Registry.hpp).
template <class E>
struct EnumNames;

// How a file's messages write places and the values found there.
enum class ContentNotation {
  // group 'Music', 'trim', item 3: expected a number, got "loud"
  Words,
  // The same with member names in double quotes, as they are written in the file:
  // group 'Music', "trim": expected a number, got "loud"
  QuotedNames,
  // As a path of members and items, the value described in words:
  // worlds[0].levels[2].robbersCount: expected a whole number of at least 1, found the text "five"
  Path,
};

// Parses a content file's text. Every fault of the text, a syntax error or a number too large
// to hold (1e999), is a ContentError naming the file. `comments`: // and /* */ are allowed.
Json ParseContent(std::string_view text, const std::string& file, bool comments = false);

// A JSON value as messages show it, shortened when long.
std::string ShownJson(const Json& j);

class ContentReader {
 public:
  // The top of a file.
  ContentReader(const Json& value, const std::string& file, ContentNotation notation = ContentNotation::Words)
      : ContentReader(value, file, std::string(), notation) {}
  // A value at a place named already (the settings of a template's component).
  ContentReader(const Json& value, const std::string& file, std::string place,
                ContentNotation notation = ContentNotation::Words)
      : value_(&value), file_(&file), place_(std::move(place)), notation_(notation) {}
  // The value and the file's name are referred to, not copied.
  ContentReader(Json&&, const std::string&, ContentNotation = ContentNotation::Words) = delete;
  ContentReader(const Json&, std::string&&, ContentNotation = ContentNotation::Words) = delete;
  ContentReader(Json&&, const std::string&, std::string, ContentNotation = ContentNotation::Words) = delete;
  ContentReader(const Json&, std::string&&, std::string, ContentNotation = ContentNotation::Words) = delete;

  const Json& json() const { return *value_; }
  const std::string& file() const { return *file_; }
  // "" at the top of the file.
  const std::string& place() const { return place_; }
  // The member's name for a reader made by Member() or Members(); "" otherwise.
  const std::string& key() const { return key_; }
  ContentNotation notation() const { return notation_; }

  // "<file>: <place>", how every message about this value begins (warnings too).
  std::string Where() const;
  // "<file>: <place>: <problem>".
  [[noreturn]] void Fail(std::string_view problem) const;
  // "<file>: <place>: expected <what>, got <the value>".
  [[noreturn]] void Expected(std::string_view what) const;
  // The value as this file's messages show it.
  std::string Shown() const;
  // A member's name as this file's messages quote it: 'trim' or "trim".
  std::string Quoted(std::string_view name) const;

  bool IsNull() const { return value_->is_null(); }
  bool IsBool() const { return value_->is_boolean(); }
  bool IsNumber() const { return value_->is_number(); }
  bool IsString() const { return value_->is_string(); }
  bool IsArray() const { return value_->is_array(); }
  bool IsObject() const { return value_->is_object(); }
  // Items of a list or members of an object; 0 for anything else.
  std::size_t Size() const { return IsArray() || IsObject() ? value_->size() : 0; }

  // --- values ---
  bool Bool() const;
  // Whole numbers only (3 or 3.0, not 3.5), from `least` to `most`. The one place where
  // content numbers become integers: a number beyond int is a fault like any other.
  int Int(int least = INT_MIN, int most = INT_MAX) const;
  // A number that fits a float.
  float Float() const;
  std::string String() const;
  // A text that is not empty.
  std::string Name() const;
  // [x, y] or {"x": x, "y": y}.
  Vec2 Vector2() const;
  // [x, y] (z is 0) or [x, y, z].
  Vec3 Vector3() const;
  // "#rrggbb" or "#rrggbbaa".
  Color Colour() const;
  // One of the names: its index. `what` says what they are ("\"Standard\" or \"Hard\"");
  // by default: one of "a" "b" "c".
  std::size_t OneOf(std::initializer_list<std::string_view> names, std::string_view what = {}) const;
  // A member of an enumeration by name (ENGINE_ENUM_NAMES).
  template <class E>
  E Enum() const {
    if (IsString())
      for (auto& [name, value] : EnumNames<E>::Members())
        if (name == value_->get_ref<const std::string&>()) return value;
    Expected(EnumChoices<E>());
  }
  // one of "A" "B" "C", for messages.
  template <class E>
  static std::string EnumChoices() {
    std::string s = "one of";
    for (auto& [name, value] : EnumNames<E>::Members()) s += " \"" + std::string(name) + "\"";
    return s;
  }

  // --- objects ---
  // `what` is what the value should be when it is not an object.
  void ExpectObject(std::string_view what = "an object") const;
  // Whether the object has the member (false for a value that is no object).
  bool Has(std::string_view key) const;
  // A member that must be there.
  ContentReader Member(std::string_view key) const;
  // A member that may be missing.
  std::optional<ContentReader> Optional(std::string_view key) const;
  // Every member in the file's order of keys, each at its place.
  std::vector<ContentReader> Members(std::string_view what = "an object") const;
  // A member not among `names` is a fault: a misspelt one must not quietly become a
  // default. `noun` is what the file calls its members ("setting", "entry", "key").
  void AllowOnly(std::initializer_list<std::string_view> names, std::string_view noun = "member") const;

  // --- lists ---
  // `what` is what the value should be when it is not a list.
  std::vector<ContentReader> Items(std::string_view what = "a list") const;
  ContentReader Item(std::size_t index) const;

  // The same value at a place in the file's own words ("object 'Robber', component 2").
  ContentReader At(std::string place) const;
  // `label` added to this reader's place in the file's notation.
  std::string PlaceWith(std::string_view label) const;

 private:
  ContentReader Child(const Json& value, std::string place, std::string key = {}) const;
  const Json* value_;
  const std::string* file_;
  std::string place_;
  std::string key_;
  ContentNotation notation_;
};

}  // namespace engine
