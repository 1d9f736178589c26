#pragma once
// The marks inside string-table values: "#" for a line break, "^" for a space (so a value
// can start or end with one), "<br>" for a line break in rich texts.
#include <string>

namespace game::TextConventions {

std::string WithNewLines(std::string value);
std::string WithSpaces(std::string value);
// First the line breaks, then the spaces.
std::string WithNewLinesAndSpaces(std::string value);
std::string RichText(std::string value);

}  // namespace game::TextConventions
