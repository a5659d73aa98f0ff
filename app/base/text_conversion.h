// Conversions between the libraries' fixed-size text buffers and text, the
// reading of numbers typed by the user or stored as text, number patterns,
// the short date, captions, byte order and flag bits.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nv::shell {

// The regional separators, read once at start-up. The source is the system
// locale unless a test injects its own.
struct LocaleSeparators {
  char thousands = ',';
  char decimal = '.';
  bool mapped = false;  // thousands not "," or decimal not "."
};
struct TextConversionState {
  LocaleSeparators Locale_Separators;
  // Gives the user's thousands and decimal characters (ANSI).
  std::function<void(char& thousands, char& decimal)> locale_source;
  // Formats a valid date in the user's short date form (ANSI).
  std::function<std::string(int year, int month, int day)> short_date_source;
};
TextConversionState& text_conversion_state();
void reset_text_conversion_state();

std::string Buffer_To_Text(std::string_view text, int16_t keep_lines = 0);
std::string Make_Dll_Buffer(std::string_view text, int16_t keep_lines = 0);
std::string Num_To_Dll_Text(double v);
std::string Make_Space_Buffer(int16_t n);
std::string Make_Text_Buffer(int16_t n);
std::string First_Line_Of(std::string_view text);
double Text_To_Num(std::string_view text);
// A whole number held as text (an item of the header or of a settings or
// option file, an attribute value, a grid's cell): Text_To_Num's number
// through the one checked reading (nv::platform::to_whole), fallback (the
// item's default) when it lies beyond [lo, hi]. Never a plain cast.
int32_t Text_To_Whole(std::string_view text, int32_t fallback = 0, int32_t lo = INT32_MIN,
                      int32_t hi = INT32_MAX);
int16_t Text_To_Int16(std::string_view text, int16_t fallback = 0);
// The number a typed text holds, when the whole text is one (blanks around
// it and a closing '%' allowed, the user's decimal mark read): a slip such as
// "abc" or an empty box must not be taken as 0, nor two lines pasted into
// one box nor "+-1" as any number. `value` is the number this one reading
// finds.
bool whole_number(const std::string& text, double& value);
// A prompt's answer as a number: its value when the whole answer is one (as
// whole_number reads it), else not a number, which every range check
// refuses: "12abc", "abc" and an empty answer are none ("1e30" is one).
double Answer_Number(std::string_view answer);
// A whole number answered: Answer_Number's, rounded toward zero, fallback
// when it is none or past [lo, hi].
int32_t Answer_Whole(std::string_view answer, int32_t fallback = 0, int32_t lo = INT32_MIN,
                     int32_t hi = INT32_MAX);
// A number typed into a cell of a table: true with its value when the text
// is one; otherwise the user is told ("Invalid Number - ...") and the cell
// keeps what it held. Every table's number cells are read through here,
// by the form below wherever the cell's field is known.
bool typed_cell_number(const std::string& text, double& value);
// The same, the refusal naming the field refused ("Invalid Number For The
// <field> - Enter A Numeric Value..."); an empty field is not named.
bool typed_cell_number(const std::string& text, double& value, const std::string& field);
// The field a row caption or column heading names, as a refusal names it:
// its indent, line breaks, colon and a unit after its comma dropped.
std::string Caption_Field_Name(const std::string& caption);
// The words refusing a text that is no number, naming the field its caption
// names ("Invalid Number For The <field> - Enter A Numeric Value..."), the
// plain words when no field is known. Every refusal of a number says these.
std::string Invalid_Number_Words(const std::string& caption);
// The number of a cell whose text the form wrote or typed_cell_number took
// when it was typed: its number, 0 for a text that holds none ("No Limit",
// an empty cell).
double Cell_Number(const std::string& text);
// The text typed or pasted into a one-line cell or box, as the field takes
// it: true with the text, blanks and line ends after it dropped; false,
// the user told, when a line end or a NUL stands inside it ("A<LF>B", two
// spreadsheet cells pasted into one), which a cut at the first would hide.
// Every table cell's typed text is read through here.
bool One_Line_Text(const std::string& typed, std::string& text);
// The one reader of a text typed or pasted into a one-line box, prompt or
// cell: the whole text handed in, blanks, tabs, line ends and a buffer's
// padding NULs after it dropped; none, the user told in the one-line
// words, when a line end or NUL stands inside it ("5<LF>7" is never "5").
// Buffer_To_Text, which ends a text at its first line end, is a file
// buffer's reader and never reads what a user typed.
std::optional<std::string> Typed_Line(std::string_view typed);
std::string Normalize_Num_Text(std::string_view text);
// A typed box's number as a settings file keeps it (the form
// Normalize_Num_Text writes), read by the one typed-number reader: false for
// a text that is no number ("12abc", "5<LF>7"), which no writer may keep as
// its leading part.
bool Typed_Number_Text(const std::string& typed, std::string& file_text);
void Read_Locale_Separators();
std::string Get_Num_Format(int16_t index);
std::string Get_Padded_Format(int16_t decimals);
std::string Format_Short_Date(std::string_view date);
std::string Double_Ampersands(std::string& text);
int32_t Swap_Long_Bytes(int32_t v);
int32_t Swap_Word_Bytes(int32_t v);
void Split_Flag_Bits(int16_t value, std::array<bool, 8>& flags);

// A number in the invariant text form of the two functions above.
std::string invariant_number_text(double v);

}  // namespace nv::shell
