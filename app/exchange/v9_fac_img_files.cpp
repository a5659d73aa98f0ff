// Version 9 facility types (.fac, "9.4") and background layers (.img, "9.2").
#include <cmath>
#include <vector>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/text_conversion.h"
#include "exchange/v9_files.h"
#include "model/settings_fields.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::model {
namespace {

using nv::platform::VbTextReader;
using nv::platform::VbTextWriter;

// One row in the order of the file. The id goes to table code 2, the four flags to codes 3 to 6,
// and the settings to the codes in their names.
struct FacRow90 {
  std::string name;
  int32_t id = 0;
  int16_t flags[4] = {};  // display, solution, reporting, active
  int32_t setting7 = 0;
  int16_t setting8 = 0, setting9 = 0;
};

// Id and name are kept together because imported_fac_id needs both to tell a reserved row from a
// user type that happens to have the same id.
struct ReservedFac {
  int32_t id;
  const char* name;
};
// The rows the current table always holds, in the order they are added.
constexpr ReservedFac kReservedFac[] = {{30003, "Bill Of Materials Text"},
                                        {30002, "Color Legend"},
                                        {30005, "Marked Views"},
                                        {30006, "Marked Pipe Crossings"}};

// A reserved row that an export of this system wrote keeps its id; any
// other id above 30003 is a user type of version 9, moved below 30000.
int32_t imported_fac_id(const FacRow90& r) {
  // Row 30005 named "Marked Views" keeps its id, while 30005 under another name is shifted by
  // kFacShift90. Ids up to 30003 need no name check, since the last line returns them unchanged.
  for (const auto& rf : kReservedFac)
    if (r.id == rf.id && r.id > 30003 && nv::shell::Buffer_To_Text(r.name, 0) == rf.name) return r.id;
  return r.id > 30003 ? r.id - kFacShift90 : r.id;
}

}  // namespace

// The whole file is read into rows before the table is touched. A missing file or a version other
// than "9.4" returns early and leaves the table as it is.
void Read_Fac_90(const std::string& path) {
  const std::string file = path + ".fac";
  if (File_Exists(file, 0) == 0) return;
  VbTextReader f;
  if (!f.open(find_file_on_disk(file))) throw V9Failure("cannot open " + file);
  std::string version;
  f.input_text(version);
  if (version != "9.4") return;
  int16_t n = 0;
  read_int16_field(f, n);
  // A negative count would turn into a huge size in the cast below. Taken as 0, it still lets the
  // reserved rows be added.
  if (n < 0) n = 0;
  std::vector<FacRow90> rows(static_cast<std::size_t>(n));
  FacRow90 r;  // a value that cannot be read keeps the one before
  for (auto& row : rows) {
    f.line_input(r.name);
    read_int32_field(f, r.id);
    for (auto& flag : r.flags) read_int16_field(f, flag);
    read_int32_field(f, r.setting7);
    read_int16_field(f, r.setting8);
    read_int16_field(f, r.setting9);
    row = r;
  }
  std::vector<const ReservedFac*> missing;
  // Compares the id a row will have after import, not the one in the file, so a user type that is
  // shifted away from 30005 does not hide the missing reserved row. A file with only 30002 and
  // 30003 gets 30005 and 30006 added.
  for (const auto& rf : kReservedFac) {
    bool present = false;
    for (const auto& row : rows) present = present || imported_fac_id(row) == rf.id;
    if (!present) missing.push_back(&rf);
  }
  const int32_t total = int32_t(rows.size() + missing.size());
  // Row numbers are 16 bits wide. A file of 32767 rows that lacks all four reserved ones would
  // need 32771 and is refused before the table is resized.
  if (total > 32767 || ReallocFac(int16_t(total)) < 0) throw V9Failure("no room for the facility types");
  int16_t row_no = 0;
  for (const auto& row : rows) {
    ++row_no;
    // Codes 1 and 11 are passed as text and the others as numbers, here and for the reserved rows
    // below.
    SetFacVal(row_no, 1, nv::shell::Make_Dll_Buffer(row.name).c_str(), 0);
    SetFacVal(row_no, 2, "", imported_fac_id(row));
    for (int k = 0; k < 4; ++k) SetFacVal(row_no, int16_t(3 + k), "", row.flags[k]);
    SetFacVal(row_no, 7, "", row.setting7);
    SetFacVal(row_no, 8, "", row.setting8);
    SetFacVal(row_no, 9, "", row.setting9);
    SetFacVal(row_no, 10, "", -1);
    SetFacVal(row_no, 11, "-1", 0);
  }
  for (const ReservedFac* rf : missing) {
    ++row_no;
    SetFacVal(row_no, 1, rf->name, 0);
    SetFacVal(row_no, 2, "", rf->id);
    // Values for codes 3 to 9 in order: display and active are 1, code 7 is -1 and the rest are 0.
    const int32_t values[7] = {1, 0, 0, 1, -1, 0, 0};
    for (int k = 0; k < 7; ++k) SetFacVal(row_no, int16_t(3 + k), "", values[k]);
    SetFacVal(row_no, 10, "", -1);
    SetFacVal(row_no, 11, "-1", 0);
  }
}

void Write_Fac_90(const std::string& path) {
  const std::string file = path + ".fac";
  VbTextWriter w;
  if (!w.open_replace(nv::shell::to_native_path(file))) throw V9Failure("cannot create " + file);
  char buf[64] = {};
  const int32_t n = GetFacVal(0, 0, buf, 13);
  w.print_line("9.4");
  w.print_integer(n);
  for (int32_t row = 1; row <= n; ++row) {
    char name[64] = {};
    GetFacVal(int16_t(row), 0, name, 1);
    // The name takes exactly 40 characters in the file: longer ones are cut here and shorter ones
    // padded below, so "Color Legend" gets 28 blanks.
    name[40] = '\0';
    std::string padded = nv::shell::Buffer_To_Text(name, 0);
    padded.resize(40, ' ');
    w.print_line(padded);
    // Codes 2 to 9 follow the order in which Read_Fac_90 takes them. Codes 10 and 11 are not in
    // the file; the reader sets both to -1.
    for (int16_t code = 2; code <= 9; ++code) w.print_integer(GetFacVal(int16_t(row), 0, buf, code));
  }
  if (!w.close()) throw V9Failure("cannot write " + file);
}

// Adds the file's layers to those already in the table instead of replacing them. The version line
// is read to get past it but, unlike that of the facility file, is not tested.
void Read_Img_90(const std::string& path) {
  const std::string file = path + ".img";
  if (File_Exists(file, 0) == 0) return;
  VbTextReader f;
  if (!f.open(find_file_on_disk(file))) throw V9Failure("cannot open " + file);
  std::string version, name;
  f.input_text(version);
  // Declared outside the loop, so a value that cannot be read keeps that of the layer before, or 0
  // for the first.
  int16_t n = 0, type = 0, s11 = 0, s8 = 0, s10 = 0, s12 = 0;
  float s4 = 0, s5 = 0, s6 = 0, s9 = 0;
  int32_t s7 = 0;
  read_int16_field(f, n);
  for (int16_t k = 0; k < n && !f.eof(); ++k) {
    read_line_field(f, name);
    read_int16_field(f, type);
    read_float_field(f, s4);
    read_float_field(f, s5);
    read_float_field(f, s6);
    read_int16_field(f, s11);
    read_int32_field(f, s7);
    read_int16_field(f, s8);
    read_float_field(f, s9);
    read_int16_field(f, s10);
    read_int16_field(f, s12);  // not taken
    const int32_t r = GetNextImgCnt();
    // All lines of the layer have been read by now, so skipping it leaves the reader at the start
    // of the next one.
    if (ReallocImg(r) == 0) continue;
    InitImg(r);
    SetImgVal(r, 1, nv::shell::Make_Dll_Buffer(name).c_str(), 0);
    // The sign of the type is split off into code 13: -3 is stored as type 3 with code 13 at -1.
    // Write_Img_90 joins the two again.
    SetImgVal(r, 2, "", std::abs(int32_t(type)));
    SetImgVal(r, 3, "", GetNextImgId());
    SetImgVal(r, 4, "", s4);
    SetImgVal(r, 5, "", s5);
    SetImgVal(r, 6, "", s6);
    SetImgVal(r, 11, "", s11);
    SetImgVal(r, 7, "", s7);
    SetImgVal(r, 8, "", s8);
    SetImgVal(r, 9, "", s9);
    SetImgVal(r, 10, "", s10);
    SetImgVal(r, 12, "", 0);
    SetImgVal(r, 13, "", type < 0 ? -1 : 0);
  }
}

void Write_Img_90(const std::string& path) {
  char buf[260] = {};
  const int32_t layers = static_cast<int32_t>(GetImgVal(0, buf, 15));
  // Without layers no file is created at all, whereas Write_Fac_90 creates its file even for an
  // empty table.
  if (layers < 1) return;
  const std::string file = path + ".img";
  VbTextWriter w;
  if (!w.open_replace(nv::shell::to_native_path(file))) throw V9Failure("cannot create " + file);
  std::vector<std::string> names(std::size_t(layers) + 1);
  // The count stands before the layers in the file, so the named ones are counted in a pass of
  // their own. Three layers with the second unnamed give a count of 2 and two records; both passes
  // must skip by the same test.
  int32_t kept = 0;
  for (int32_t r = 1; r <= layers; ++r) {
    char name[260] = {};
    GetImgVal(r, name, 1);
    name[256] = '\0';
    names[r] = nv::shell::Buffer_To_Text(name, 0);
    if (!names[r].empty()) ++kept;
  }
  w.print_line("9.2");
  w.print_integer(kept);
  for (int32_t r = 1; r <= layers; ++r) {
    if (names[r].empty()) continue;
    w.print_line(names[r]);
    int64_t type = static_cast<int64_t>(GetImgVal(r, buf, 2));
    // The absolute value comes first, so a type that is already negative is not turned positive.
    // Type 3 with code 13 set is written as -3.
    w.print_integer(GetImgVal(r, buf, 13) != 0 ? -std::abs(type) : type);
    // From here on the codes go out as 4, 5, 6, 11, 7, 8, 9, 10, 12. This is the order Read_Img_90
    // expects, so sorting them would put values into the wrong fields.
    for (int16_t code : {4, 5, 6}) w.print_single(static_cast<float>(GetImgVal(r, buf, code)));
    for (int16_t code : {11, 7, 8}) w.print_integer(static_cast<int64_t>(GetImgVal(r, buf, code)));
    w.print_single(static_cast<float>(GetImgVal(r, buf, 9)));
    for (int16_t code : {10, 12}) w.print_integer(static_cast<int64_t>(GetImgVal(r, buf, code)));
  }
  if (!w.close()) throw V9Failure("cannot write " + file);
}

}  // namespace nv::model
