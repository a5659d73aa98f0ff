/*
 * Converts property tables of older layouts into the current record layout and rewrites them in
 * place, leaving a .bak copy beside each. Each table kind is described once, in a static Kind
 * listing the layouts it can read, with a converter and a plausibility test for each. One shared
 * procedure, upgrade, picks the layout from the header text or from the file length, converts all
 * rows in memory, verifies the backup and only then writes. Converters report trouble through one
 * process-wide Conversion state, which upgrade resets before the first row, so two conversions
 * must not run at the same time. A refusal before the write leaves the table untouched.
 */
#include "proptables/table_upgrade.h"

#include "platform/private_files.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <vector>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "model/main_settings.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/legacy_table_layouts.h"
#include "proptables/table_codes.h"
#include "proptables/table_files.h"
#include "proptables/table_messages.h"

namespace nv::tables {

using namespace legacy;

namespace {

// ---- how a value is written into a field of the new record

template <size_t D, size_t S>
void copied(char (&dst)[D], const char (&src)[S]) {
  // Copies raw bytes, NULs included, so a NUL in the old field stays where it was. A 10-byte field
  // going into 20 bytes gets 10 blanks after it; a 40-byte field going into 20 loses its second
  // half without notice.
  const size_t n = std::min(D, S);
  std::memcpy(dst, src, n);
  if (D > n) std::memset(dst + n, ' ', D - n);
}
// A text of its own: blanks after it, or cut.
template <size_t D>
void put_text(char (&dst)[D], const std::string& text) {
  // The result is not NUL-terminated unless the text carries its own NUL; record fields are
  // fixed-width, and a text as long as the field fills it completely.
  const size_t n = std::min(D, text.size());
  std::memcpy(dst, text.data(), n);
  if (D > n) std::memset(dst + n, ' ', D - n);
}
template <size_t S>
std::string trimmed_text(const char (&src)[S]) {
  return nv::shell::Buffer_To_Text(std::string_view(src, S));
}
template <size_t D, size_t S>
void trimmed(char (&dst)[D], const char (&src)[S]) {
  put_text(dst, trimmed_text(src));
}
// Writes the trimmed text followed by NULs up to S + 1 characters, then blanks. "Inches" from a
// 10-byte field gives 6 letters and 5 NULs, with blanks from the 12th byte if the field is that
// long. The extra character guarantees one NUL even when the old text fills its field, provided
// the new field has room for it.
template <size_t D, size_t S>
void terminated(char (&dst)[D], const char (&src)[S]) {
  std::string t = trimmed_text(src);
  t.resize(S + 1, '\0');
  put_text(dst, t);
}
// A constant text followed by one NUL.
template <size_t D>
void terminated_constant(char (&dst)[D], const char* text) {
  put_text(dst, std::string(text) + '\0');
}
// An empty text in the new layout is one NUL and then blanks, not a run of zeros. Fields no
// converter touches stay zero instead, because upgrade clears the record before each row.
template <size_t D>
void empty(char (&dst)[D]) {
  put_text(dst, std::string(1, '\0'));
}
// What a conversion met in the rows: the row being converted (1 the first
// row after any header), the first number text past what its field holds,
// which refuses the table whole, and what rows lost, said once converted.
struct Conversion {
  size_t row = 0;
  std::string past;
  size_t past_row = 0;
  std::vector<std::string> notes;
};
// One instance serves the whole process, because number_from_text and the converters have no
// parameter to report through. What it holds belongs to the last upgrade call that reached its
// rows.
Conversion& conversion() {
  static Conversion c;
  return c;
}

// A number written as text, into a single field: a text past what a single
// holds ("1e39") would be stored as infinity, which no table takes.
template <size_t S>
float number_from_text(const char (&src)[S]) {
  // The field need not end in a NUL, so the length is bounded by S; anything after a first NUL is
  // ignored.
  const std::string_view text(src, strnlen(src, S));
  const double v = nv::shell::Text_To_Num(text);
  // Written as a negated comparison so that a NaN, which compares false with everything, is caught
  // together with values above about 3.4e38.
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) {
    Conversion& c = conversion();
    // Only the first offending text is kept, so the message names the row where the trouble
    // starts. The 0 returned below is never stored in a table, because upgrade tests the past text
    // after each row and gives up.
    if (c.past.empty()) {
      c.past = nv::shell::Buffer_To_Text(text);
      c.past_row = c.row;
    }
    return 0;
  }
  return static_cast<float>(v);
}
template <class T>
T from_bytes(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// ---- plausibility: rows that look like rows

bool printable(const char* p, size_t n) {
  // Used to tell text from binary data. Bytes from 0x80 up pass, so accented letters are accepted;
  // control characters fail. "AB", NUL, blanks is accepted, while "AB", NUL, "C" is not.
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (c == 0) {
      // Only NULs and blanks may follow a NUL.
      for (size_t j = i; j < n; ++j)
        if (p[j] != '\0' && p[j] != ' ') return false;
      return true;
    }
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// ---- one version of one kind

struct Version {
  const char* text;
  // Size in bytes of one old record. The file length must be a multiple of it, and a header, where
  // there is one, takes up one whole record of this size.
  size_t length;
  // True when the first record of the file is the header, so that rows start at record 1 instead
  // of 0.
  bool header;
  // Converts one old record into the new one; false is a failure that ends
  // the conversion. `drop` leaves the row out.
  std::function<bool(const char* old, char* rec, bool& drop)> convert;
  // True when the old record looks like a row of this version.
  std::function<bool(const char* old)> plausible;
};

// Everything upgrade needs to know about one sort of table. A text in header_texts or by_length
// only has an effect if an entry in versions carries the same text; several entries may share a
// text, and then their order decides.
struct Kind {
  const char* caption;
  const char* target;
  size_t length;
  std::vector<Version> versions;
  // Texts taken without the length test.
  std::vector<const char*> header_texts;
  // The length test's results, in the order tried.
  std::vector<const char*> by_length;
  // Headerless lengths that mark a current table with a damaged header.
  size_t refuse_multiple = 0;
};

// Wraps a typed converter and a typed test into the byte-level functions a Version holds. The
// wrappers read sizeof(Old) bytes from the row, so a shorter row must go through cut_version
// first.
template <class Old, class New>
Version version(const char* text, bool header, std::function<bool(const Old&, New&, bool&)> f,
                std::function<bool(const Old&)> plausible) {
  Version v;
  v.text = text;
  v.length = sizeof(Old);
  v.header = header;
  v.convert = [f](const char* old, char* rec, bool& drop) {
    Old o;
    // Rows lie at arbitrary offsets in the file bytes, so they are copied into a real object
    // instead of being reached through a cast pointer.
    std::memcpy(&o, old, sizeof o);
    New n;
    // The new record is loaded from rec, which upgrade has zeroed, and not left uninitialised;
    // this is what makes every field a converter skips come out as zero.
    std::memcpy(&n, rec, sizeof n);
    const bool ok = f(o, n, drop);
    std::memcpy(rec, &n, sizeof n);
    return ok;
  };
  v.plausible = [plausible](const char* old) {
    Old o;
    std::memcpy(&o, old, sizeof o);
    return plausible(o);
  };
  return v;
}

template <class R>
bool name_ok(const R& r) {
  return printable(r.code, sizeof r.code);
}
// The 80-byte layout is all text, numbers included, so the record is tested as one run. A NUL in
// an early field with text in a later one therefore fails the row, as does nearly any binary float
// data.
bool text80_ok(const Old_Text_Record_80& r) { return printable(reinterpret_cast<const char*>(&r), sizeof r); }
bool text242_ok(const Old_Text_Record_242& r) {
  return text80_ok(r.head) && printable(r.description, 80) && printable(r.reference, 80);
}
// The values of a packed old record, read byte-wise: they need not lie on a
// float's alignment, so no reference to them may be formed.
template <class R>
bool floats_ok(const R& r) {
  // The count comes from the record's own array, so layouts with different numbers of values share
  // this test. Infinity and NaN both fail a row.
  constexpr size_t n = sizeof r.values / sizeof(float);
  const char* at = reinterpret_cast<const char*>(&r) + offsetof(R, values);
  for (size_t k = 0; k < n; ++k) {
    float f;
    std::memcpy(&f, at + k * sizeof f, sizeof f);
    if (!std::isfinite(f)) return false;
  }
  return true;
}
// Takes the floats by value, so callers may pass members of packed records without binding a
// reference to an unaligned address.
bool all_finite(std::initializer_list<float> v) {
  for (float f : v)
    if (!std::isfinite(f)) return false;
  return true;
}

// ---- the procedure

std::string read_all(const std::string& path, bool& ok) {
  // The ok flag tells whether the file could be opened. An empty file gives an empty string with
  // ok true, which is why upgrade tests for emptiness separately.
  nv::platform::InputFile f(path, std::ios::binary);
  ok = static_cast<bool>(f);
  std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return s;
}

bool is_one_of(const std::string& v, const std::vector<const char*>& texts) {
  for (const char* t : texts)
    if (v == t) return true;
  return false;
}

bool rows_plausible(const Version& v, const std::string& bytes);

// The first layout of that version text that the file's length and rows fit.
const Version* find_version(const Kind& k, const std::string& text, const std::string& bytes) {
  // Length alone can fit several layouts, so the rows must look right too. Where two entries share
  // a text, as the fitting "NV.9.2" pair does, the earlier one wins. The pointer returned goes
  // into the static Kind and stays valid.
  for (const auto& v : k.versions)
    if (text == v.text && bytes.size() % v.length == 0 && rows_plausible(v, bytes)) return &v;
  return nullptr;
}

bool rows_plausible(const Version& v, const std::string& bytes) {
  const size_t n = bytes.size() / v.length;
  // Row 0 is skipped when it is the header, since header bytes need not look like a row. A file
  // holding only a header has no rows to fail and passes.
  for (size_t r = v.header ? 1 : 0; r < n; ++r)
    if (!v.plausible(bytes.data() + r * v.length)) return false;
  return true;
}

void refused(const Kind& k, const std::string& path) {
  nv::platform::msg_box(std::string("The Version Of ") + k.caption + " Property Table (" + path +
                            ") Could Not Be Converted - The Table Was Left As It Was...",
                        msg::kTitleWarning, NV_MB_EXCLAMATION);
}

// Returns 1 only when the table has been rewritten, and 0 for a missing file, a refusal or a
// failed backup. When the length test decides, version is set to the layout found, even if a later
// step then fails; it is never set to the target version. The path is used as given in messages,
// while file access goes through on_disk.
int16_t upgrade(const Kind& k, std::string& path, std::string& version) {
  if (nv::model::File_Exists(path, 0) != 1) return 0;
  const std::string file = on_disk(path);
  bool read_ok = false;
  const std::string bytes = read_all(file, read_ok);
  if (!read_ok || bytes.empty()) {
    refused(k, path);
    return 0;
  }
  // The version: a header text the kind knows, else what the length says.
  const Version* chosen = nullptr;
  // A known header text is binding: if no layout of that text fits, the table is refused and the
  // length test is not tried as a second chance.
  if (is_one_of(version, k.header_texts)) {
    chosen = find_version(k, version, bytes);
  } else if (k.refuse_multiple == 0 || bytes.size() % k.refuse_multiple != 0) {
    for (const char* t : k.by_length) {
      const Version* v = find_version(k, t, bytes);
      if (v) {
        chosen = v;
        version = t;
        break;
      }
    }
  }
  if (!chosen) {
    refused(k, path);
    return 0;
  }
  // A read-only table stays as it is.
  std::error_code ec;
  // Tested before the busy pointer is set, so this exit has nothing to restore. A status that
  // cannot be read is treated like a read-only file.
  const auto perms = std::filesystem::status(file, ec).permissions();
  if (ec || (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
    refused(k, path);
    return 0;
  }
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  // Every exit from here on must call this, and before any message box, so that the user does not
  // answer under a busy pointer. If the pointer was already busy on entry it is left busy for the
  // caller.
  auto restore = [&] { nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0); };
  // The header: the target version, one NUL, blanks to byte 40, zeros; a
  // locked table stays locked.
  std::string out(k.length, '\0');
  // For "NV.10.2" the text takes bytes 0 to 6, the NUL byte 7, and blanks run from 8 to 39. The
  // header is as long as one new record, so rows stay at multiples of the record length.
  std::memset(out.data(), ' ', 40);
  std::memcpy(out.data(), k.target, std::strlen(k.target));
  out[std::strlen(k.target)] = '\0';
  // Byte 10 holds the lock mark and lies behind the version text and its NUL, so setting it must
  // follow the blank fill above. Only tables that have a header can carry a lock over.
  if (chosen->header && bytes.size() > 10 && bytes[10] == '1') out[10] = '1';
  const size_t n = bytes.size() / chosen->length;
  std::vector<char> rec(k.length);
  Conversion& c = conversion();
  // Clears the past text and the notes of the previous table; without it, one refused table would
  // make every later one refuse at its first row.
  c = Conversion{};
  // Every row is converted before anything is written: a table that
  // cannot be converted whole is left as it was, with no backup made.
  for (size_t r = chosen->header ? 1 : 0; r < n; ++r) {
    // The buffer is reused, so a field the converter leaves alone would otherwise keep the
    // previous row's value.
    std::fill(rec.begin(), rec.end(), '\0');
    bool drop = false;
    // Gives the first row number 1 in both cases: with a header r starts at 1 and nothing is
    // added, without one r starts at 0 and 1 is added.
    c.row = r + (chosen->header ? 0 : 1);
    if (!chosen->convert(bytes.data() + r * chosen->length, rec.data(), drop)) {
      restore();
      refused(k, path);
      return 0;
    }
    // Tested before drop is looked at, so a number too large refuses the table even when its row
    // would have been left out.
    if (!c.past.empty()) {
      restore();
      nv::platform::msg_box(std::string("The Version Of ") + k.caption + " Property Table (" + path +
                                ") Could Not Be Converted - Row " + std::to_string(c.past_row) + " Holds " +
                                c.past + ", A Number Too Large For Its Field - The Table Was Left As It Was...",
                            msg::kTitleWarning, NV_MB_EXCLAMATION);
      return 0;
    }
    if (!drop) out.append(rec.data(), rec.size());
  }
  // Never replace a table without a whole backup beside it.
  const std::string backup = file + ".bak";
  bool backup_ok = nv::shell::Copy_File_Chunked(file, backup, 0) != 0;
  // The backup is read back and compared byte by byte with what was loaded. The order inside the
  // condition matters: read_all sets backup_ok, which the right-hand side then tests.
  if (backup_ok && (read_all(backup, backup_ok) != bytes || !backup_ok)) {
    restore();
    refused(k, path);
    return 0;
  }
  if (!backup_ok) {
    restore();
    return 0;
  }
  // The new content is the header plus the rows kept, so its size is one more than the number of
  // kept rows, times the record length. With no rows it is the header alone.
  const bool written = write_file_whole(file, out);
  restore();
  if (!written) {
    refused(k, path);
    return 0;
  }
  // What rows lost in the conversion is said once.
  if (!c.notes.empty()) {
    // Reached only after the table has been written, so the message reports a finished conversion;
    // notes gathered for a table that was refused are never shown.
    std::string text = std::string(k.caption) + " Property Table (" + path + ") Was Converted - " +
                       std::to_string(c.notes.size()) + (c.notes.size() == 1 ? " Row Lost" : " Rows Lost") +
                       " A Value:";
    for (const std::string& note : c.notes) text += "\n   " + note;
    nv::platform::msg_box(text, msg::kTitleWarning, NV_MB_EXCLAMATION);
  }
  return 1;
}

// ---- compressor

template <class Old>
void comp_common_9(const Old& o, Old_Comp_101& n) {
  // Fills the part that every compressor layout shares, matching fields by name, so each old
  // layout must have these members. The values are copied by the size of the new array, and the
  // old array must be at least that large.
  copied(n.code, o.code);
  std::memcpy(n.values, o.values, sizeof n.values);
  copied(n.fuel_units, o.fuel_units);
  copied(n.power_units, o.power_units);
}

const Kind& comp_kind() {
  static const Kind k = [] {
    // Built once, on first use, and then shared. 9.1 and 9.2 have the same record layout and
    // differ only in the header, so 9.1 can be recognised only by length and 9.2 by its header
    // text.
    Kind k{"The Compressor",    "NV.10.2", sizeof(Comp_Record), {}, {"NV.9.2", "NV.10.0", "NV.10.1"},
           {"NV.8.1", "NV.9.1"}};
    auto f81 = [](const Old_Comp_81& o, Comp_Record& c, bool&) {
      auto& n = c.base;
      comp_common_9(o, n);
      // The ten-character field holds RULE-OF-THUMB cut to RULE-OF-TH.
      const std::string method = nv::platform::ascii_upper(trimmed_text(o.method));
      n.method = method == "RULE-OF-TH" ? int16_t(2) : Comp_Method_Code(method);
      // The 8.1 layout has no display flag, description or reference, so its rows are marked as
      // shown and get empty texts.
      n.display = 1;
      empty(n.description), empty(n.reference);
      empty(n.t264), empty(n.product_spec), empty(n.t344);
      return true;
    };
    auto f9 = [](const Old_Comp_9& o, Comp_Record& c, bool&) {
      auto& n = c.base;
      comp_common_9(o, n);
      double v = 0;
      int16_t code = 0;
      // In the 9.x layouts the method is a number written as text. Text that does not parse, or
      // does not fit 16 bits, makes the converter return false, and the whole table is then
      // refused rather than one row guessed at.
      if (!nv::platform::parse_double(trimmed_text(o.method), v) ||
          !nv::platform::to_int16_half_even(v, code))
        return false;
      n.method = code;
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
      empty(n.t264), empty(n.product_spec), empty(n.t344);
      return true;
    };
    auto f100 = [](const Old_Comp_100& o, Comp_Record& c, bool&) {
      auto& n = c.base;
      comp_common_9(o, n);
      n.method = o.method;
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
      // The same field name means different things in the two layouts: the old t224 goes to t264,
      // and the old t264 goes to product_spec. Matching these by name would put the specification
      // in the wrong place.
      copied(n.t264, o.t224);
      copied(n.product_spec, o.t264);
      copied(n.t344, o.t304);
      return true;
    };
    auto f101 = [](const Old_Comp_101& o, Comp_Record& c, bool&) {
      auto& n = c.base;
      comp_common_9(o, n);
      n.method = o.method;
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
      copied(n.t264, o.t264);
      copied(n.product_spec, o.product_spec);
      copied(n.t344, o.t344);
      return true;
    };
    auto ok81 = [](const Old_Comp_81& o) { return name_ok(o) && printable(o.method, 10) && floats_ok(o); };
    auto ok9 = [](const Old_Comp_9& o) {
      return name_ok(o) && printable(o.method, 10) && floats_ok(o) && printable(o.description, 80);
    };
    auto ok100 = [](const Old_Comp_100& o) { return name_ok(o) && floats_ok(o); };
    auto ok101 = [](const Old_Comp_101& o) { return name_ok(o) && floats_ok(o); };
    // The by_length list, not this one, sets the order of the length test: 8.1 is tried before
    // 9.1, and the row tests decide when both lengths divide the file.
    k.versions = {version<Old_Comp_81, Comp_Record>("NV.8.1", false, f81, ok81),
                  version<Old_Comp_9, Comp_Record>("NV.9.1", false, f9, ok9),
                  version<Old_Comp_9, Comp_Record>("NV.9.2", true, f9, ok9),
                  version<Old_Comp_100, Comp_Record>("NV.10.0", true, f100, ok100),
                  version<Old_Comp_101, Comp_Record>("NV.10.1", true, f101, ok101)};
    return k;
  }();
  return k;
}

// ---- pipe

template <class Old>
void pipe_common(const Old& o, Old_Pipe_101& n) {
  // Sets everything the pipe layouts share. The texts and the equation at the end are reset
  // whatever the source holds; display, description and reference are left to the caller, as 8.1
  // has none of them.
  copied(n.code, o.code);
  std::memcpy(n.values, o.values, sizeof n.values);
  n.use_when_sizing = o.use_when_sizing;
  n.unit_factor = o.unit_factor;
  copied(n.units, o.units);
  n.sizing_group = o.sizing_group;
  copied(n.stress_units, o.stress_units);
  n.line_color = o.line_color;
  n.line_style = o.line_style;
  n.line_thickness = o.line_thickness;
  empty(n.t286), empty(n.t306), empty(n.product_spec), empty(n.t366);
  n.equation = 0;
}

const Kind& pipe_kind() {
  static const Kind k = [] {
    Kind k{"The Pipe",          "NV.10.2", sizeof(Pipe_Record), {}, {"NV.9.2", "NV.10.0", "NV.10.1"},
           {"NV.8.1", "NV.9.1"}};
    auto f81 = [](const Old_Pipe_81& o, Pipe_Record& p, bool&) {
      pipe_common(o, p.base);
      p.base.display = 1;
      empty(p.base.description), empty(p.base.reference);
      return true;
    };
    auto f9 = [](const Old_Pipe_9& o, Pipe_Record& p, bool&) {
      pipe_common(o, p.base);
      p.base.display = o.display;
      copied(p.base.description, o.description);
      copied(p.base.reference, o.reference);
      return true;
    };
    // The 10.0 record contains a whole 9.x record as its base, so the 9.x converter does the work
    // and a change there changes both.
    auto f100 = [f9](const Old_Pipe_100& o, Pipe_Record& p, bool& d) { return f9(o.base, p, d); };
    auto f101 = [](const Old_Pipe_101& o, Pipe_Record& p, bool&) {
      pipe_common(o, p.base);
      p.base.display = o.display;
      copied(p.base.description, o.description);
      copied(p.base.reference, o.reference);
      return true;
    };
    // The unit factor is a float outside the values array, so floats_ok does not see it and it is
    // tested by itself.
    auto ok81 = [](const Old_Pipe_81& o) {
      return name_ok(o) && floats_ok(o) && std::isfinite(o.unit_factor);
    };
    auto ok9 = [](const Old_Pipe_9& o) {
      return name_ok(o) && floats_ok(o) && std::isfinite(o.unit_factor) && printable(o.description, 80);
    };
    auto ok100 = [ok9](const Old_Pipe_100& o) { return ok9(o.base); };
    auto ok101 = [](const Old_Pipe_101& o) { return name_ok(o) && floats_ok(o); };
    // A headerless 9.1 table starts at its first record, as every kind's does.
    k.versions = {version<Old_Pipe_81, Pipe_Record>("NV.8.1", false, f81, ok81),
                  version<Old_Pipe_9, Pipe_Record>("NV.9.1", false, f9, ok9),
                  version<Old_Pipe_9, Pipe_Record>("NV.9.2", true, f9, ok9),
                  version<Old_Pipe_100, Pipe_Record>("NV.10.0", true, f100, ok100),
                  version<Old_Pipe_101, Pipe_Record>("NV.10.1", true, f101, ok101)};
    return k;
  }();
  return k;
}

// A later record that is the current one cut short: read into a whole
// current record, the missing fields zero.
template <class T>
Version cut_version(Version v, size_t length) {
  // Replaces the row length, so the file is divided by the short size: with 430, a file of 4300
  // bytes is one header and 9 rows. The length must not exceed sizeof(T), or the copies below
  // would run past the buffer.
  v.length = length;
  // The original functions are taken out first and captured by value, because the members are
  // about to be overwritten by wrappers that call them.
  auto c = v.convert;
  auto p = v.plausible;
  v.convert = [c, length](const char* old, char* rec, bool& d) {
    // The typed functions read a full T. Handing them the short row directly would take the start
    // of the next row as the missing fields, and at the last row would read past the file data.
    std::vector<char> w(sizeof(T), '\0');
    std::memcpy(w.data(), old, length);
    return c(w.data(), rec, d);
  };
  v.plausible = [p, length](const char* old) {
    std::vector<char> w(sizeof(T), '\0');
    std::memcpy(w.data(), old, length);
    return p(w.data());
  };
  return v;
}

// ---- fitting

const Kind& fitting_kind() {
  static const Kind k = [] {
    Kind k{"The Fitting",
           "NV.10.3",
           sizeof(Fitting_Record),
           {},
           {"NV.9.2", "NV.9.3", "NV.10.0", "NV.10.1", "NV.10.2"},
           {"NV.8.1", "NV.9.1"}};
    // A headerless multiple of the current record is a current table whose
    // header was damaged, not an old one.
    k.refuse_multiple = sizeof(Fitting_Record);
    // Generic so that it serves both the 80-byte record and the head of the 242-byte one. These
    // layouts hold one diameter and no sizing type, so t30 fills eq_d, min_id and max_id alike,
    // and the name doubles as sizing type. A t30 of "4.026" gives 4.026 in all three.
    auto from_text = [](const auto& t, Fitting_Record& n) {
      copied(n.code, t.name);
      n.eq_l = number_from_text(t.t20);
      n.eq_d = number_from_text(t.t30);
      n.roughness = number_from_text(t.t40);
      n.efficiency = number_from_text(t.t70);
      copied(n.dr_units, t.t50);
      copied(n.length_units, t.t60);
      copied(n.sizing_type, t.name);
      n.sizing_group = 99;
      n.min_id = n.max_id = number_from_text(t.t30);
      empty(n.product_spec), empty(n.t388);
    };
    auto f81 = [from_text](const Old_Text_Record_80& o, Fitting_Record& n, bool&) {
      from_text(o, n);
      n.display = 1;
      empty(n.description), empty(n.reference);
      return true;
    };
    auto f91 = [from_text](const Old_Text_Record_242& o, Fitting_Record& n, bool&) {
      from_text(o.head, n);
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
      return true;
    };
    // Shared by all fitting layouts that store real floats. It leaves sizing_group alone, so rows
    // from 9.3 and 10.0 get the zero of the cleared record, and only the 10.1 and 10.2 converters
    // copy it.
    auto later = [](const auto& o, Fitting_Record& n) {
      copied(n.code, o.code);
      n.eq_l = through_text(o.eq_l);
      n.eq_d = through_text(o.eq_d);
      n.roughness = through_text(o.roughness);
      n.efficiency = through_text(o.efficiency);
      copied(n.dr_units, o.dr_units);
      copied(n.length_units, o.length_units);
      copied(n.sizing_type, o.sizing_type);
      n.min_id = o.min_id;
      n.max_id = o.max_id;
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
    };
    auto f93 = [later](const Old_Fitting_93& o, Fitting_Record& n, bool&) {
      later(o, n);
      empty(n.product_spec), empty(n.t388);
      return true;
    };
    auto f100 = [later](const Old_Fitting_100& o, Fitting_Record& n, bool&) {
      later(o, n);
      empty(n.product_spec), empty(n.t388);
      return true;
    };
    // 10.1 and 10.2 hold the current fields at the current places; their
    // sizing group means what it means now and is kept.
    auto f101 = [later](const Fitting_Record& o, Fitting_Record& n, bool&) {
      later(o, n);
      n.sizing_group = o.sizing_group;
      // Rows of 10.1 get these two texts empty, whereas the 10.2 converter below copies them and
      // the symbol style as well.
      empty(n.product_spec), empty(n.t388);
      n.pressure_drop_method = o.pressure_drop_method;
      return true;
    };
    auto f102 = [later](const Fitting_Record& o, Fitting_Record& n, bool&) {
      later(o, n);
      n.sizing_group = o.sizing_group;
      copied(n.product_spec, o.product_spec);
      copied(n.t388, o.t388);
      n.pressure_drop_method = o.pressure_drop_method;
      n.symbol_style = o.symbol_style;
      return true;
    };
    auto ok80 = [](const Old_Text_Record_80& o) { return text80_ok(o); };
    auto ok242 = [](const Old_Text_Record_242& o) { return text242_ok(o); };
    auto ok93 = [](const Old_Fitting_93& o) {
      return name_ok(o) && all_finite({o.eq_l, o.eq_d, o.roughness, o.efficiency, o.min_id, o.max_id});
    };
    auto ok100 = [](const Old_Fitting_100& o) {
      return name_ok(o) && all_finite({o.eq_l, o.eq_d, o.roughness, o.efficiency, o.min_id, o.max_id});
    };
    auto ok_cur = [](const Fitting_Record& o) {
      return name_ok(o) && all_finite({o.eq_l, o.eq_d, o.roughness, o.efficiency, o.min_id, o.max_id});
    };
    // "NV.9.2" tables come in either layout behind a header; the length
    // tells which (tried in this order).
    Version v92a = version<Old_Fitting_93, Fitting_Record>("NV.9.2", true, f93, ok93);
    // Same version text as the entry before it. find_version takes this one only if the file
    // length or the rows do not fit the binary layout, which the finite-number test helps to
    // settle.
    Version v92b = version<Old_Text_Record_242, Fitting_Record>("NV.9.2", true, f91, ok242);
    k.versions = {version<Old_Text_Record_80, Fitting_Record>("NV.8.1", false, f81, ok80),
                  version<Old_Text_Record_242, Fitting_Record>("NV.9.1", false, f91, ok242),
                  v92a,
                  v92b,
                  version<Old_Fitting_93, Fitting_Record>("NV.9.3", true, f93, ok93),
                  version<Old_Fitting_100, Fitting_Record>("NV.10.0", true, f100, ok100),
                  cut_version<Fitting_Record>(
                      version<Fitting_Record, Fitting_Record>("NV.10.1", true, f101, ok_cur), 430),
                  cut_version<Fitting_Record>(
                      version<Fitting_Record, Fitting_Record>("NV.10.2", true, f102, ok_cur), 432)};
    return k;
  }();
  return k;
}

// ---- valve

bool ends_in_reg(const char (&t)[10]) { return std::memcmp(t + 6, "-Reg", 4) == 0; }

const Kind& valve_kind() {
  static const Kind k = [] {
    Kind k{"The Valve",         "NV.10.2", sizeof(Valve_Record), {}, {"NV.9.2", "NV.10.0", "NV.10.1"},
           {"NV.8.1", "NV.9.1"}};
    auto from_text = [](const Old_Text_Record_80& t, Valve_Record& n) {
      const std::string equation = trimmed_text(t.t20);
      n.equation = Valve_Eq_Code(nv::platform::ascii_upper(equation));
      // A code of -1 is an equation text the current table does not know. The row is still
      // converted and the loss is noted for the message at the end; an empty equation loses
      // nothing and is passed over.
      if (n.equation == -1 && !equation.empty())
        conversion().notes.push_back("Row " + std::to_string(conversion().row) + ": Equation " + equation +
                                     " Is Not Known - Its Equation Is Left Empty");
      n.eq_d = number_from_text(t.t30);
      n.valve_factor = number_from_text(t.t40);
      n.parameter1 = number_from_text(t.t50);
      // The text layouts carry no pressure, so zero with the unit "Psi" is stored in place of one.
      n.pressure = 0;
      put_text(n.pressure_units, "Psi");
      empty(n.product_spec), empty(n.t300);
    };
    auto f81 = [from_text](const Old_Text_Record_80& o, Valve_Record& n, bool&) {
      // 8.1 names and units are trimmed and given a closing NUL, while the 9.x converter below
      // copies the fields byte for byte.
      terminated(n.code, o.name);
      from_text(o, n);
      terminated(n.d_units, o.t60);
      n.display = 1;
      empty(n.description), empty(n.reference);
      return true;
    };
    auto f9 = [from_text](const Old_Text_Record_242& o, Valve_Record& n, bool& drop) {
      // Rows whose equation field has "-Reg" in its last four characters are left out of the new
      // table. The test is on fixed positions and is case-sensitive: "ABCDEF-Reg" matches,
      // "ABC-Reg" followed by blanks does not.
      drop = ends_in_reg(o.head.t20);
      copied(n.code, o.head.name);
      from_text(o.head, n);
      copied(n.d_units, o.head.t60);
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
      return true;
    };
    auto f100 = [](const Old_Valve_100& o, Valve_Record& n, bool&) {
      copied(n.code, o.code);
      n.equation = o.equation;
      n.eq_d = o.eq_d;
      copied(n.d_units, o.d_units);
      n.valve_factor = o.valve_factor;
      n.parameter1 = o.parameter1;
      n.pressure = o.pressure;
      copied(n.pressure_units, o.pressure_units);
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
      copied(n.product_spec, o.product_spec);
      // The old t260 is the field now called t300; the name changes between the layouts but the
      // content is carried over.
      copied(n.t300, o.t260);
      return true;
    };
    auto f101 = [](const Valve_Record& o, Valve_Record& n, bool&) {
      // Source and target have the same type, yet the fields are copied one by one. Cost Per Each
      // is not among them and so stays at the zero of the cleared record.
      copied(n.code, o.code);
      n.equation = o.equation;
      n.eq_d = o.eq_d;
      copied(n.d_units, o.d_units);
      n.valve_factor = o.valve_factor;
      n.parameter1 = o.parameter1;
      n.pressure = o.pressure;
      copied(n.pressure_units, o.pressure_units);
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
      copied(n.product_spec, o.product_spec);
      copied(n.t300, o.t300);
      return true;
    };
    auto ok100 = [](const Old_Valve_100& o) {
      return name_ok(o) && all_finite({o.eq_d, o.valve_factor, o.parameter1, o.pressure});
    };
    auto ok101 = [](const Valve_Record& o) {
      return name_ok(o) && all_finite({o.eq_d, o.valve_factor, o.parameter1, o.pressure});
    };
    // The 10.1 record is the current one without Cost Per Each.
    Version v101 =
        cut_version<Valve_Record>(version<Valve_Record, Valve_Record>("NV.10.1", true, f101, ok101), 340);
    k.versions = {version<Old_Text_Record_80, Valve_Record>("NV.8.1", false, f81, text80_ok),
                  version<Old_Text_Record_242, Valve_Record>("NV.9.1", false, f9, text242_ok),
                  version<Old_Text_Record_242, Valve_Record>("NV.9.2", true, f9, text242_ok),
                  version<Old_Valve_100, Valve_Record>("NV.10.0", true, f100, ok100), v101};
    return k;
  }();
  return k;
}

// ---- regulator

const Kind& reg_kind() {
  static const Kind k = [] {
    Kind k{
        "The Regulator",     "NV.10.3", sizeof(Reg_Record), {}, {"NV.9.2", "NV.10.0", "NV.10.1", "NV.10.2"},
        {"NV.8.1", "NV.9.1"}};
    // Name first; the maker, model and size texts come from the new name.
    auto from_name = [](const Old_Text_Record_80& t, Reg_Record& n) {
      // Reads the code from the new record, not the old one, so a caller that runs this before
      // setting n.code would derive every text from zeros. The string spans the whole field,
      // padding included.
      const std::string name(n.code, sizeof n.code);
      n.equation = Old_Reg_Eq_Code(trimmed_text(t.t20), name);
      put_text(n.maker, Old_Reg_Make_Name(name));
      put_text(n.model, Old_Reg_Model_Text(name));
      put_text(n.size_text, Old_Reg_Size_Text(name));
      put_text(n.short_model, Old_Reg_Model_Text(name));
      // Must come after size_text is written, because the number is read back from that field. A
      // size text too large for a float would refuse the table like any other number.
      n.size = number_from_text(n.size_text);
      terminated_constant(n.size_units, "Inches");
      n.valve_factor = number_from_text(t.t30);
      n.parameter1 = number_from_text(t.t50);
      n.min_diff_p = number_from_text(t.t70);
      empty(n.product_spec), empty(n.t372);
      put_text(n.droop_units, "Percent");
    };
    auto f81 = [from_name](const Old_Text_Record_80& o, Reg_Record& n, bool&) {
      // The code must be stored before from_name runs; the same holds for the 9.x converter below.
      trimmed(n.code, o.name);
      from_name(o, n);
      terminated(n.diff_p_units, o.t60);
      n.display = 1;
      empty(n.description), empty(n.reference);
      return true;
    };
    auto f9 = [from_name](const Old_Text_Record_242& o, Reg_Record& n, bool& drop) {
      // The same test as for valves: rows marked "-Reg" in the equation field are left out of this
      // table too.
      drop = ends_in_reg(o.head.t20);
      copied(n.code, o.head.name);
      from_name(o.head, n);
      copied(n.diff_p_units, o.head.t60);
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
      return true;
    };
    auto f100 = [](const Old_Reg_100& o, Reg_Record& n, bool&) {
      copied(n.code, o.code);
      n.equation = o.equation;
      const std::string name(o.code, sizeof o.code);
      // Here the texts are plain leading parts of the name, 20 or 10 characters, and not the
      // derived names the older layouts get. The numeric size comes from the old record, so it
      // does not depend on the size text.
      put_text(n.maker, name.substr(0, 20));
      put_text(n.model, name.substr(0, 20));
      put_text(n.size_text, name.substr(0, 10));
      put_text(n.short_model, name.substr(0, 10));
      n.size = o.size;
      copied(n.size_units, o.size_units);
      n.valve_factor = o.valve_factor;
      n.parameter1 = o.parameter1;
      n.v124 = o.v114;
      n.min_diff_p = o.min_diff_p;
      copied(n.diff_p_units, o.diff_p_units);
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
      copied(n.product_spec, o.product_spec);
      copied(n.t372, o.t342);
      put_text(n.droop_units, "Percent");
      return true;
    };
    // 10.1 and 10.2 hold their own maker, model and size texts at the
    // current places: kept, as 10.2's Part Number and Cost Per Each are.
    auto later = [](const Reg_Record& o, Reg_Record& n) {
      copied(n.code, o.code);
      n.equation = o.equation;
      copied(n.maker, o.maker);
      copied(n.model, o.model);
      copied(n.size_text, o.size_text);
      copied(n.short_model, o.short_model);
      n.size = o.size;
      copied(n.size_units, o.size_units);
      n.valve_factor = o.valve_factor;
      n.parameter1 = o.parameter1;
      n.v124 = o.v124;
      n.min_diff_p = o.min_diff_p;
      copied(n.diff_p_units, o.diff_p_units);
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
      copied(n.product_spec, o.product_spec);
      copied(n.t372, o.t372);
      // Written as the constant for every source layout, so no converter here has to supply droop
      // units.
      put_text(n.droop_units, "Percent");
    };
    auto f101 = [later](const Reg_Record& o, Reg_Record& n, bool&) {
      later(o, n);
      return true;
    };
    auto f102 = [later](const Reg_Record& o, Reg_Record& n, bool&) {
      // Adds the two fields that 10.1 rows do not have; for those rows they remain zero.
      later(o, n);
      copied(n.part_number, o.part_number);
      n.cost_per_each = o.cost_per_each;
      return true;
    };
    auto ok100 = [](const Old_Reg_100& o) {
      return name_ok(o) && all_finite({o.size, o.valve_factor, o.parameter1, o.v114, o.min_diff_p});
    };
    auto ok_cur = [](const Reg_Record& o) {
      return name_ok(o) && all_finite({o.size, o.valve_factor, o.parameter1, o.v124, o.min_diff_p});
    };
    k.versions = {
        version<Old_Text_Record_80, Reg_Record>("NV.8.1", false, f81, text80_ok),
        version<Old_Text_Record_242, Reg_Record>("NV.9.1", false, f9, text242_ok),
        version<Old_Text_Record_242, Reg_Record>("NV.9.2", true, f9, text242_ok),
        version<Old_Reg_100, Reg_Record>("NV.10.0", true, f100, ok100),
        cut_version<Reg_Record>(version<Reg_Record, Reg_Record>("NV.10.1", true, f101, ok_cur), 412),
        cut_version<Reg_Record>(version<Reg_Record, Reg_Record>("NV.10.2", true, f102, ok_cur), 416)};
    return k;
  }();
  return k;
}

// ---- well

const Kind& well_kind() {
  static const Kind k = [] {
    // A well table the length test takes as 8.1 is not converted: there is
    // no 8.1 well layout, so only the 9.1 test is made.
    Kind k{"The Well", "NV.10.2", sizeof(Well_Record), {}, {"NV.9.2", "NV.10.0", "NV.10.1"}, {"NV.9.1"}};
    // The multiple of 80 is ruled out before any layout is tried, so such a file is refused even
    // when its length also divides by the 9.1 record. Tables with a known header text are not
    // affected.
    k.refuse_multiple = 80;
    auto f9 = [](const Old_Text_Record_242& o, Well_Record& n, bool&) {
      copied(n.code, o.head.name);
      // The text layouts supply only the coefficient and the exponent; i40, v50 and v54 keep the
      // zero of the cleared record.
      n.coefficient = number_from_text(o.head.t30);
      n.exponent = number_from_text(o.head.t40);
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
      empty(n.t240), empty(n.t280);
      return true;
    };
    auto f100 = [](const Old_Well_100& o, Well_Record& n, bool&) {
      copied(n.code, o.code);
      // The fields after the code go under new names, and one name is used twice: the old t200
      // goes to t240, and the old t240 to t280.
      n.i40 = o.i20;
      n.coefficient = o.coefficient;
      n.exponent = o.exponent;
      n.v50 = o.v30;
      n.v54 = o.v34;
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
      copied(n.t240, o.t200);
      copied(n.t280, o.t240);
      return true;
    };
    auto f101 = [](const Well_Record& o, Well_Record& n, bool&) {
      copied(n.code, o.code);
      n.i40 = o.i40;
      n.coefficient = o.coefficient;
      n.exponent = o.exponent;
      n.v50 = o.v50;
      n.v54 = o.v54;
      n.display = o.display;
      copied(n.description, o.description);
      copied(n.reference, o.reference);
      copied(n.t240, o.t240);
      copied(n.t280, o.t280);
      return true;
    };
    auto ok100 = [](const Old_Well_100& o) {
      return name_ok(o) && all_finite({o.coefficient, o.exponent, o.v30, o.v34});
    };
    auto ok101 = [](const Well_Record& o) {
      return name_ok(o) && all_finite({o.coefficient, o.exponent, o.v50, o.v54});
    };
    k.versions = {
        version<Old_Text_Record_242, Well_Record>("NV.9.1", false, f9, text242_ok),
        version<Old_Text_Record_242, Well_Record>("NV.9.2", true, f9, text242_ok),
        version<Old_Well_100, Well_Record>("NV.10.0", true, f100, ok100),
        cut_version<Well_Record>(version<Well_Record, Well_Record>("NV.10.1", true, f101, ok101), 320)};
    return k;
  }();
  return k;
}

}  // namespace

// Writes the number as decimal text and reads it back, so the stored value is the one its text
// stands for. The last bits may differ from the input, so comparing old and new fitting values for
// exact equality is not a valid check.
float through_text(float v) {
  return static_cast<float>(nv::platform::vb_val(nv::platform::vb_cstr_single(v)));
}

// Judges by length alone, without opening the file, so true means only that the length test has a
// layout to try; upgrade may still refuse because of the rows. It must follow the same rules as
// upgrade: for kind 4, the well, a length of 160 is false because it is a multiple of 80.
bool headerless_table_fits(int16_t lut_kind, int64_t length) {
  // The position in this array is the lut_kind value callers pass, so the order is fixed: pipe,
  // regulator, compressor, valve, well, fitting.
  static const Kind* const kinds[6] = {&pipe_kind(),  &reg_kind(),  &comp_kind(),
                                       &valve_kind(), &well_kind(), &fitting_kind()};
  if (lut_kind < 0 || lut_kind > 5 || length <= 0) return false;
  const Kind& k = *kinds[lut_kind];
  if (k.refuse_multiple != 0 && length % static_cast<int64_t>(k.refuse_multiple) == 0) return false;
  for (const char* t : k.by_length)
    for (const auto& v : k.versions)
      if (!v.header && std::string(v.text) == t && length % static_cast<int64_t>(v.length) == 0) return true;
  return false;
}

// Like the five functions after it, this only binds a kind to upgrade. The version passed in is
// the text read from the header; a text the kind does not list sends the table to the length test.
int16_t Upgrade_Pipe_Table(std::string& path, std::string& version) {
  return upgrade(pipe_kind(), path, version);
}
int16_t Upgrade_Comp_Table(std::string& path, std::string& version) {
  return upgrade(comp_kind(), path, version);
}
int16_t Upgrade_Fitting_Table(std::string& path, std::string& version) {
  return upgrade(fitting_kind(), path, version);
}
int16_t Upgrade_Valve_Table(std::string& path, std::string& version) {
  return upgrade(valve_kind(), path, version);
}
int16_t Upgrade_Reg_Table(std::string& path, std::string& version) {
  return upgrade(reg_kind(), path, version);
}
int16_t Upgrade_Well_Table(std::string& path, std::string& version) {
  return upgrade(well_kind(), path, version);
}

}  // namespace nv::tables
