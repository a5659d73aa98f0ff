// The PD and XY files of the other network program: the text forms of
// numbers the writer uses, the reader's line and token rules, and the
// keyword tables both sides share (units, flow equations, link kinds, node
// types).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nv::exchange::stoner {

// ---- writing
// A single as at most 7 digits, ".5" for one half, a blank before a value
// that is not negative.
std::string value_form(double v);
// The same for a double with up to 15 digits (XY coordinates).
std::string coord_form(double v);
// A setting after "=": the value form without its leading blank.
std::string setting_form(double v);
// A name as one word: cut at its end (40 characters at most), every blank,
// tab and line end "_", so that the reader's words and lines give it back.
std::string name_word(std::string_view name);
inline constexpr const char* kRecordIndent = "     ";        // column 6
inline constexpr const char* kOptionIndent = "           ";  // column 12

// ---- reading
// The lines of a file in memory, read as the reader reads them.
class LineReader {
 public:
  explicit LineReader(std::string text) : text_(std::move(text)) {}
  // The next line, trimmed, upper-cased and without leading tabs; false
  // for a comment (first or last character "*"). At the end of the text
  // the line is "ZZZZ" and the result true.
  bool read(std::string& line);
  // The next line that is not a comment.
  std::string next();
  bool at_end() const { return at_ >= text_.size(); }
  // The line read last as the file holds it: trimmed and without leading
  // tabs, not upper-cased (the size codes the writer quotes keep their case).
  const std::string& raw() const { return raw_; }
  int32_t counter = 0;  // every line read, comments too

 private:
  std::string text_, raw_;
  std::size_t at_ = 0;
};
// A line as it is read: trimmed of blanks, upper case, leading tabs gone.
std::string clean_line(std::string_view raw);
bool is_comment(std::string_view line);

// The text between the last two single quotes when the line ends with
// one ("... 'REG 2 IN'"), "" otherwise: the size code the writer puts at
// the end of a regulator, valve, compressor or fitting line.
std::string quoted_code(std::string_view line);

// The option the writer puts after a link that is turned off. Its first two
// characters are no option of the format's.
inline constexpr const char* kOffOption = "&OFF";

// What the reader splits a line into words at (blank, tab), and the ends
// of its lines (LF, CR).
bool splits_words(char c);
bool ends_line(char c);
// Words separated by blanks or tabs; at most max_words of them.
std::vector<std::string> words(std::string_view line, std::size_t max_words = std::size_t(-1));
// Settings tokens separated by blank, comma, slash, equals sign or tab; each
// keeps the separator that ended it ("PRESSURE=").
std::vector<std::string> settings_tokens(std::string_view line);
// The longest leading decimal number of a token; 0 when none leads.
double number(std::string_view token);

// ---- keywords
// Equation code to its keyword, and a pipe keyword's first two characters
// back to the code (0 when it is not a pipe keyword).
const char* equation_key(int32_t code);
int32_t equation_of_key(std::string_view word);

enum class LinkKind { None, Pipe, Regulator, Compressor, ValvePipe, Valve };
struct NceKind {
  LinkKind kind = LinkKind::None;
  const char* size = "";  // the regulators' size code
  int set_word = -1;      // the word the set pressure is read from, -1 none
  const char* log = "";   // the line logged, "" none
};
// The link kind of a record line's word 3, by its first two characters.
NceKind nce_kind(std::string_view word3);

// The node type keyword of the two flags, "" when none is written.
const char* node_type_key(int32_t pressure_known, int32_t load_known);
struct NodeType {
  bool known = false;  // false: the flags stay as the node before had them
  int16_t pressure_known = 0, load_known = 0;
  const char* log = "";  // its line, followed by the line number
};
NodeType node_type(std::string_view word);

// The quantities of the UNITS chapter.
enum class Quantity { Flow, Pressure, Length, Diameter, Viscosity, Temperature, Elevation, Heat, None };
// The quantity of a units line by its first two characters.
Quantity units_line_quantity(std::string_view line);
// The model unit name a units line sets, "" when no keyword of it occurs.
std::string reader_unit(Quantity q, std::string_view line);
const char* unit_error(Quantity q);

// The writer's keyword for a model unit name, and the model unit whose
// factor converts to it.
struct WriterUnit {
  const char* keyword;
  const char* unit;  // in the unit table's names
};
WriterUnit writer_unit(Quantity q, std::string_view model_unit);

}  // namespace nv::exchange::stoner
