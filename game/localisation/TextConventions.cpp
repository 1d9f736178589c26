/*
 * Turns the marks inside string-table values into real line breaks and spaces, each function being
 * one pass of ReplaceAll with its own mark.
 */
#include "game/localisation/TextConventions.hpp"

#include <string_view>

namespace game::TextConventions {

namespace {
// Every `mark` in `value` replaced by `with`.
std::string ReplaceAll(const std::string& value, std::string_view mark, std::string_view with) {
  std::string out;
  out.reserve(value.size());
  size_t from = 0;
  // The search resumes behind the mark, so inserted text is not scanned again. `mark` must not be
  // empty, or `from` would stop advancing.
  for (size_t at = value.find(mark); at != std::string::npos; at = value.find(mark, from)) {
    out.append(value, from, at - from);
    out.append(with);
    from = at + mark.size();
  }
  // Copies the tail, or the whole value when no mark was found.
  out.append(value, from, std::string::npos);
  return out;
}
}  // namespace

std::string WithNewLines(std::string value) { return ReplaceAll(value, "#", "\n"); }
std::string WithSpaces(std::string value) { return ReplaceAll(value, "^", " "); }
std::string WithNewLinesAndSpaces(std::string value) { return WithSpaces(WithNewLines(std::move(value))); }
std::string RichText(std::string value) { return ReplaceAll(value, "<br>", "\n"); }

}  // namespace game::TextConventions
