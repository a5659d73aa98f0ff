// The typed command line: a keyword of the fixed keyword table, or an
// alias of the user's alias file nvcmd.txt, becomes an editor command
// number. Every number a typed text resolves to gets one entry in the
// command line's history.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nv::lists {
class ListControl;
}

namespace nv::editor {

inline constexpr int16_t kMaxCommandAliases = 500;

// Pairs of the alias file: slot 0 unused, pair i in slot i (1 to count).
struct CommandAliasTable {
  int16_t count = 0;
  std::vector<std::string> aliases, replacements;
};
CommandAliasTable& Command_Alias_Table();

struct CommandKeyword {
  int16_t number;
  std::array<const char*, 3> keywords;  // unused places nullptr
};
// The keyword table by command number.
const std::vector<CommandKeyword>& Command_Keyword_Table();

// The number of a keyword (exact match), -1 for none; ADDMANIFOLD and
// ADDMAN only under design method 104.
int16_t Find_Command_Keyword(const std::string& keyword);

// The command number of a typed text (already cleaned by the caller), -1
// when it names none. A found number that the history lacks is put on top
// of it with the text as typed. The history is the editor's command line
// when none is given.
int16_t Parse_Typed_Command(const std::string& text);
int16_t Parse_Typed_Command(const std::string& text, nv::lists::ListControl* history);

// Empties the alias table and fills it from the file; only complete pairs
// are kept, at most 500.
void Load_Command_Aliases(const std::string& path);

}  // namespace nv::editor
