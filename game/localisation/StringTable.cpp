#include "game/localisation/StringTable.hpp"

// Only the narrow-character reader is used, so no wide-character conversion is built in.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <list>
#include <optional>
#include <utility>

#include "engine/platform/Text.hpp"

namespace game {

struct StringTable::Ini {
  CSimpleIniCaseA reader{/*isUtf8=*/true, /*multiKey=*/false, /*multiLine=*/false};
};

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The line (1-based) and byte of the first byte that is not UTF-8, if any.
struct BadByte {
  int line = 0;
  int column = 0;
};
std::optional<BadByte> FirstNonUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  int line = 1;
  std::int32_t lineStart = 0;
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t at = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return BadByte{line, static_cast<int>(at - lineStart) + 1};
    if (c == '\n') {
      ++line;
      lineStart = i;
    }
  }
  return std::nullopt;
}

// What SimpleIni skips without a word: lines that are not a section, an entry, a comment or
// blank. They are reported, so that a broken table names its faults, and left out of the text
// the reader gets, together with the entries under a broken section line (they would
// otherwise land in the key above it).
struct Checked {
  std::string text;
  std::vector<std::string> warnings;
};
Checked CheckLines(std::string_view text, const std::string& fileName) {
  Checked checked;
  checked.text.reserve(text.size());
  int number = 0;
  enum class Place { BeforeFirstKey, InKey, InBrokenKey } place = Place::BeforeFirstKey;
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    const std::string_view raw = text.substr(0, newline);
    const std::string_view line = Trim(raw);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    ++number;
    std::string problem;
    bool keep = true;
    if (line.empty() || line.front() == ';' || line.front() == '#') {
      // a comment or a blank line
    } else if (line.front() == '[') {
      if (line.back() == ']' && !Trim(line.substr(1, line.size() - 2)).empty()) {
        place = Place::InKey;
      } else {
        problem = "is not a section line \"[key]\"; it and its entries are skipped.";
        place = Place::InBrokenKey;
      }
    } else if (const size_t equals = line.find('=');
               equals == std::string_view::npos || Trim(line.substr(0, equals)).empty()) {
      problem = "is not \"[key]\", \"name = value\" or a comment; line skipped.";
    } else if (place == Place::BeforeFirstKey) {
      problem = "is an entry before the first \"[key]\"; line skipped.";
    } else if (place == Place::InBrokenKey) {
      keep = false;  // reported with its section line
    }
    if (!problem.empty()) {
      keep = false;
      checked.warnings.push_back(fileName + " line " + std::to_string(number) + ": " + engine::Text::Quoted(line) +
                                 " " + problem);
    }
    if (keep) checked.text.append(raw);
    checked.text += '\n';
  }
  return checked;
}

}  // namespace

StringTable::StringTable() : ini_(std::make_unique<Ini>()) {}
StringTable::~StringTable() = default;
StringTable::StringTable(StringTable&&) noexcept = default;
StringTable& StringTable::operator=(StringTable&&) noexcept = default;

engine::Result<StringTable::Read> StringTable::Parse(std::string_view text, const std::string& fileName) {
  if (auto bad = FirstNonUtf8(text))
    return engine::Fail(fileName + " is not UTF-8 text (line " + std::to_string(bad->line) + ", byte " +
                        std::to_string(bad->column) + ")");
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark some editors write
  Checked checked = CheckLines(text, fileName);
  Read read;
  read.warnings = std::move(checked.warnings);
  if (read.table.ini_->reader.LoadData(checked.text.data(), checked.text.size()) < 0)
    return engine::Fail(fileName + " could not be read as a string table");
  return read;
}

std::string StringTable::Get(const std::string& section, const std::string& name) const {
  const char* value = ini_->reader.GetValue(section.c_str(), name.c_str(), nullptr);
  return value ? std::string(value) : std::string();
}

bool StringTable::Has(const std::string& section, const std::string& name) const {
  return ini_->reader.GetValue(section.c_str(), name.c_str(), nullptr) != nullptr;
}

std::vector<std::string> StringTable::Sections() const {
  std::list<CSimpleIniCaseA::Entry> sections;
  ini_->reader.GetAllSections(sections);
  sections.sort(CSimpleIniCaseA::Entry::LoadOrder());
  std::vector<std::string> names;
  for (const auto& entry : sections)
    if (entry.pItem && *entry.pItem) names.emplace_back(entry.pItem);
  return names;
}

}  // namespace game
