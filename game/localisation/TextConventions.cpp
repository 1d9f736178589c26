#include "game/localisation/TextConventions.hpp"

#include <string_view>

namespace game::TextConventions {

namespace {
std::string ReplaceAll(std::string value, std::string_view mark, std::string_view with) {
  for (size_t at = value.find(mark); at != std::string::npos; at = value.find(mark, at + with.size()))
    value.replace(at, mark.size(), with);
  return value;
}
}  // namespace

std::string WithNewLines(std::string value) { return ReplaceAll(std::move(value), "#", "\n"); }
std::string WithSpaces(std::string value) { return ReplaceAll(std::move(value), "^", " "); }
std::string WithNewLinesAndSpaces(std::string value) { return WithSpaces(WithNewLines(std::move(value))); }
std::string RichText(std::string value) { return ReplaceAll(std::move(value), "<br>", "\n"); }

}  // namespace game::TextConventions
