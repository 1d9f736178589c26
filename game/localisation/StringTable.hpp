#pragma once
// A string table: the INI text of one language's strings (or of the house-ads texts),
// read with SimpleIni.
//
//   [UI_WinPanel_Headline_1_Star]
//   text = Clean getaway!
//
// A line "[key]" opens the section of a key; inside it "name = value" lines hold the
// entries (both sides trimmed). Blank lines and lines starting with ';' or '#' are comments.
// Keys and entry names match exactly, letter case included.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Result.hpp"

namespace game {

class StringTable {
 public:
  StringTable();
  ~StringTable();
  StringTable(StringTable&&) noexcept;
  StringTable& operator=(StringTable&&) noexcept;

  // A table read from `text`, the content of `fileName` (named in messages). Text that is
  // not UTF-8 is refused. A line that is neither a section, an entry, a comment nor blank
  // is skipped and reported in `warnings` with the file and line; the other lines count.
  struct Read;
  static engine::Result<Read> Parse(std::string_view text, const std::string& fileName);

  // The value of entry `name` of section `section`; empty when either is absent.
  std::string Get(const std::string& section, const std::string& name) const;
  bool Has(const std::string& section, const std::string& name) const;
  // Every section, in file order (the keys of a string table).
  std::vector<std::string> Sections() const;

 private:
  struct Ini;
  std::unique_ptr<Ini> ini_;
};

struct StringTable::Read {
  StringTable table;
  std::vector<std::string> warnings;
};

}  // namespace game
