// Version 9 user text (.gtx), user graphics (.ugd) and fittings (.ftg).
#include <algorithm>
#include <fstream>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/text_conversion.h"
#include "exchange/v9_files.h"
#include "exchange/v9_records.h"
#include "exchange/v9_seams.h"
#include "model/settings_fields.h"
#include "platform/kept_files.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::model {
namespace {

using nv::platform::VbTextReader;
using nv::platform::VbTextWriter;

constexpr int32_t kLegendFacility = 30002;
// Not stored in the file: Read_Gtx_90 sets it again on each record whose facility is
// kLegendFacility.
constexpr int32_t kLegendGroupType = 30001;
// Bytes of one text without its closing zero; Read_Gtx_90 cuts to it and Write_Gtx_90 sizes its
// buffer by it.
constexpr std::size_t kMaxUserText = 4096;

// A missing file is an ordinary case and gives false; one that is there but cannot be opened
// throws, so the caller never takes it for an absent one.
bool open_existing(VbTextReader& f, const std::string& file) {
  if (File_Exists(file, 0) == 0) return false;
  if (!f.open(find_file_on_disk(file))) throw V9Failure("cannot open " + file);
  return true;
}

void create(VbTextWriter& w, const std::string& file) {
  if (!w.open_replace(nv::shell::to_native_path(file))) throw V9Failure("cannot create " + file);
}

// The results of the single prints are not looked at, so the result of close is what decides
// whether the file counts as written.
void finish(VbTextWriter& w, const std::string& file) {
  if (!w.close()) throw V9Failure("cannot write " + file);
}

}  // namespace

// Adds the file's texts behind those already held, taking a new record number for each. The fields
// must be read in the order in which Write_Gtx_90 prints them.
void Read_Gtx_90(const std::string& path, const std::string&) {
  VbTextReader f;
  if (!open_existing(f, path + ".gtx")) return;
  V9Seams& s = v9_seams();
  char none[4] = {};
  int32_t held = static_cast<int32_t>(GetGtxVal(0, none, 615));
  // Asks for at least one record, even when none is held yet.
  ReallocTXY(std::max(1, held));
  s.Init_Gtx_Record(0);
  bool new_group = true;
  int32_t group = 0;
  double x = 0, y = 0;
  float rotation = 0, height = 0, width = 0;
  int32_t colour = 0;
  int16_t bold = 0, italic = 0, underline = 0, facility = 0, lines = 0;
  while (!f.eof()) {
    read_number_field(f, x);
    read_number_field(f, y);
    read_float_field(f, rotation);
    read_float_field(f, height);
    read_int32_field(f, colour);
    read_int16_field(f, bold);
    read_int16_field(f, italic);
    read_int16_field(f, underline);
    read_int16_field(f, facility);
    read_float_field(f, width);
    read_int16_field(f, lines);
    // The lines of one text keep their breaks, as the writer splits them.
    std::string text, line;
    // The stated number of lines is an upper limit: the loop also ends when the file does, and a
    // count of 0 or less gives an empty text.
    for (int16_t k = 0; k < lines && f.line_input(line); ++k) {
      if (k > 0) text += '\n';
      text += line;
    }
    if (text.size() > kMaxUserText) text.resize(kMaxUserText);
    int32_t n = GetNextGtxCnt();
    // The whole record has been read by now, so skipping it leaves the reader at the start of the
    // next one.
    if (ReallocTXY(n) < 0) continue;
    s.Init_Gtx_Record(n);
    // Record 0 is initialised once before the loop and used here for each new text; the values
    // from the file are set afterwards so that they are the ones that stay.
    CopyGtx(0, n);
    SetGtxVal(n, 617, "", x);
    SetGtxVal(n, 618, "", y);
    SetGtxVal(n, 602, "", rotation);
    SetGtxVal(n, 603, "", height);
    SetGtxVal(n, 608, "", colour);
    SetGtxVal(n, 605, "", bold);
    SetGtxVal(n, 606, "", italic);
    SetGtxVal(n, 607, "", underline);
    SetGtxVal(n, 609, "", facility);
    SetGtxVal(n, 604, "", width);
    if (facility == kLegendFacility) {
      // Consecutive legend records share one group number, and any other record ends the run. For
      // legend, legend, plain, legend the first two get one number and the last gets a new one.
      if (new_group) {
        group = GetNextGrpId();
        new_group = false;
      }
      SetGtxVal(n, 610, "", group);
      SetGtxVal(n, 611, "", kLegendGroupType);
    } else {
      new_group = true;
    }
    SetGtxVal(n, 601, nv::shell::Make_Dll_Buffer(text, 1).c_str(), 0);
    SetGtxVal(n, 626, "", 0);
    SetGtxVal(n, 627, "", 0);
  }
}

// Deleted texts are left out. The group fields 610 and 611 are not written either, since
// Read_Gtx_90 forms groups again from the facility numbers. With nothing to write, the file is
// still created, empty.
void Write_Gtx_90(const std::string& path) {
  const std::string file = path + ".gtx";
  char none[4] = {};
  int32_t count = static_cast<int32_t>(GetGtxVal(0, none, 615));
  VbTextWriter w;
  create(w, file);
  for (int32_t i = 1; i <= count; ++i) {
    if (GetGtxDeleted(i) != 0) continue;
    char b[4] = {};
    w.print_number(GetGtxVal(i, b, 617));
    w.print_number(GetGtxVal(i, b, 618));
    w.print_single(static_cast<float>(GetGtxVal(i, b, 602)));
    w.print_single(static_cast<float>(GetGtxVal(i, b, 603)));
    w.print_integer(static_cast<int64_t>(GetGtxVal(i, b, 608)));
    for (int32_t code : {605, 606, 607, 609}) w.print_integer(static_cast<int64_t>(GetGtxVal(i, b, code)));
    w.print_single(static_cast<float>(GetGtxVal(i, b, 604)));
    // The extra zero byte lets the search below find an end even for a text of the full 4096
    // bytes.
    std::string text(kMaxUserText + 1, '\0');
    GetGtxVal(i, text.data(), 601);
    text.resize(text.find('\0'));
    // One line per line feed; a CR before the line feed is dropped.
    std::vector<std::string> lines{""};
    for (char c : text) {
      if (c == '\n') {
        if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
        lines.emplace_back();
      } else {
        lines.back() += c;
      }
    }
    // The count is at least 1: an empty text is written as 1 and one empty line, which reads back
    // as empty. A text of a, line feed, b gives 2 and two lines.
    w.print_integer(static_cast<int64_t>(lines.size()));
    for (const auto& l : lines) w.print_line(l);
  }
  finish(w, file);
}

// Works as Read_Gtx_90 does, adding records behind those held, but with a fixed set of eleven
// fields and no text.
void Read_Ugd_90(const std::string& path, const std::string&) {
  VbTextReader f;
  if (!open_existing(f, path + ".ugd")) return;
  V9Seams& s = v9_seams();
  int32_t held = static_cast<int32_t>(GetUgdVal(1, 726));
  ReallocUgd(std::max(1, held));
  s.Init_Ugd_Record(0);
  int32_t id = 0, colour = 0;
  int16_t type = 0, style = 0, facility = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float rotation = 0, width = 0;
  while (!f.eof()) {
    read_int32_field(f, id);
    read_int16_field(f, type);
    read_number_field(f, x1);
    read_number_field(f, y1);
    read_number_field(f, x2);
    read_number_field(f, y2);
    read_float_field(f, rotation);
    read_int16_field(f, style);
    read_int32_field(f, colour);
    read_float_field(f, width);
    read_int16_field(f, facility);
    int32_t n = GetNextUgdCnt();
    if (ReallocUgd(n) < 0) continue;
    s.Init_Ugd_Record(n);
    SetUgdVal(n, 701, id);
    SetUgdVal(n, 702, type);
    SetUgdVal(n, 703, x1);
    SetUgdVal(n, 704, y1);
    SetUgdVal(n, 706, x2);
    SetUgdVal(n, 707, y2);
    SetUgdVal(n, 709, rotation);
    SetUgdVal(n, 710, style);
    SetUgdVal(n, 711, colour);
    SetUgdVal(n, 712, width);
    SetUgdVal(n, 713, facility);
    // 727 and 728 have no field in the file, so each record read starts with 0 in both.
    SetUgdVal(n, 727, 0);
    SetUgdVal(n, 728, 0);
  }
}

// Prints the fields in the order Read_Ugd_90 expects; a field added to one must be added at the
// same place in the other. Deleted records are skipped.
void Write_Ugd_90(const std::string& path) {
  const std::string file = path + ".ugd";
  int32_t count = static_cast<int32_t>(GetUgdVal(1, 726));
  VbTextWriter w;
  create(w, file);
  for (int32_t i = 1; i <= count; ++i) {
    if (GetUgdDeleted(i) != 0) continue;
    w.print_integer(static_cast<int64_t>(GetUgdVal(i, 701)));
    w.print_integer(static_cast<int64_t>(GetUgdVal(i, 702)));
    for (int32_t code : {703, 704, 706, 707}) w.print_number(GetUgdVal(i, code));
    w.print_single(static_cast<float>(GetUgdVal(i, 709)));
    w.print_integer(static_cast<int64_t>(GetUgdVal(i, 710)));
    w.print_integer(static_cast<int64_t>(GetUgdVal(i, 711)));
    w.print_single(static_cast<float>(GetUgdVal(i, 712)));
    w.print_integer(static_cast<int64_t>(GetUgdVal(i, 713)));
  }
  finish(w, file);
}

// Unlike the text files, this one has binary records of fixed size, and record c goes straight
// into table place c, over whatever was there.
void Read_Ftg_90(const std::string& path) {
  const std::string file = path + ".ftg";
  if (File_Exists(file, 0) == 0) return;
  v9::RecordFile f;
  if (!f.open(file, v9::kFtgSize90)) throw V9Failure("cannot open " + file);
  const int32_t n = f.count();
  if (ReallocFdt(n) == 0) throw V9Failure("no room for the fittings");
  for (int32_t c = 1; c <= n; ++c) {
    // Byte layout: owner at 0, code at 4 for 20 bytes, a 16-bit number at 24 and a float at 26.
    // Write_Ftg_90 uses the same offsets.
    const std::string rec = f.record(c);
    SetFdtVal(c, 903, "", v9::get_i32(rec, 0));
    // The fitting table is searched by the exact code: blanks are padding.
    std::string code = v9::get_text(rec, 4, 20);
    SetFdtVal(c, 901, code.c_str(), 0);
    SetFdtVal(c, 902, "", v9::get_i16(rec, 24));
    SetFdtVal(c, 905, "", v9::get_f32(rec, 26));
    SetFdtVal(c, 904, "", 0);
  }
}

void Write_Ftg_90(const std::string& path) {
  const std::string file = path + ".ftg";
  char none[24] = {};
  const int32_t count = static_cast<int32_t>(GetFdtVal(0, none, 907));
  std::string out;
  for (int32_t i = 1; i <= count; ++i) {
    char b[24] = {};
    double owner = GetFdtVal(i, b, 903);
    // Entries without a positive owner are left out and the rest close up: if place 2 of 3 has
    // owner 0, place 3 becomes record 2 of the file.
    if (owner <= 0) continue;
    std::string rec(v9::kFtgSize90, '\0');
    v9::put_i32(rec, 0, v9::to_i32(owner));
    char code[24] = {};
    GetFdtVal(i, code, 901);
    // Cuts the code to the 20 bytes its field holds and makes sure the text ends there.
    code[20] = '\0';
    v9::put_text(rec, 4, 20, nv::shell::Buffer_To_Text(code, 0), ' ');
    v9::put_i16(rec, 24, v9::to_i16(GetFdtVal(i, b, 902)));
    v9::put_f32(rec, 26, static_cast<float>(GetFdtVal(i, b, 905)));
    out += rec;
  }
  // The file is opened only after all records are built in memory, so an error while collecting
  // them comes before it is touched.
  nv::platform::KeptFile o(nv::shell::to_native_path(file));
  if (!o) throw V9Failure("cannot create " + file);
  o.write(out.data(), std::streamsize(out.size()));
  o.close();
  // Tested after close, so one check covers both the write and the closing.
  if (!o) throw V9Failure("cannot write " + file);
}

}  // namespace nv::model
