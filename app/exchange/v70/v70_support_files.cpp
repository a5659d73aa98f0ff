/*
 * Reads four text files field by field and puts their values into the global settings and into
 * numbered image and text records. Each converter opens its file through open_existing and then
 * reads strictly in file order, since no field carries a name. Values set after the reading win
 * over those from the file. Graphic settings pass item by item through store_grf_item, which finds
 * their new place, before the first view is copied to the others.
 */
#include "exchange/v70/v70_support_files.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "exchange/v9_files.h"
#include "exchange/v9_seams.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/settings_fields.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::model::v70 {
namespace {

using nv::platform::VbTextReader;

// A file that exists but will not open gives false too, so the converters return without a message
// and before they touch any setting.
bool open_existing(VbTextReader& f, const std::string& file) {
  if (File_Exists(file, 0) == 0) return false;
  return f.open(find_file_on_disk(file));
}

// Where an item of the old graphic settings goes: a setting of the first
// view (or of all three), a drawing option, a text setting, or a label list.
enum class To { Setting, SettingAllViews, Option, Text };
struct GrfTarget {
  int from, to;  // items
  To kind;
  int shift;     // target = item + shift
};
// Both ends of a range count. Item 10 with shift -8 lands in Drawing_Options[2] and item 25 in
// [17]; item 29 with shift 30 lands in [59]. An item that neither a row nor store_grf_item itself
// handles, such as 8, is read and dropped.
constexpr GrfTarget kGrfTargets[] = {
    {0, 2, To::Setting, 0},      {6, 6, To::Setting, -2},     {7, 7, To::Setting, -2},
    {9, 9, To::Setting, -2},     {10, 25, To::Option, -8},    {27, 28, To::Option, -8},
    {29, 29, To::Option, 30},    {30, 30, To::Option, -9},    {31, 34, To::Setting, -23},
    {36, 43, To::Text, -36},     {44, 49, To::Setting, -23},  {50, 50, To::Option, -28},
    {51, 51, To::Setting, -24},  {52, 55, To::Option, -29},   {56, 57, To::Setting, -28},
    {60, 62, To::Setting, -30},  {76, 76, To::Option, -49},   {84, 89, To::Setting, -41},
    {161, 162, To::Option, -131}, {163, 165, To::Setting, -54}, {166, 169, To::SettingAllViews, -15},
    {170, 170, To::Setting, -58}, {171, 171, To::Setting, -135}, {172, 173, To::Setting, -59},
    {180, 185, To::Option, -141},
};
// The old item only switches a label on; the new settings hold its code in a list, where list is
// the number of the list's first setting.
struct LabelItem {
  int item, list, code;
};
constexpr LabelItem kLabelItems[] = {
    {90, 49, 7},    {91, 49, 35},   {92, 49, 9},    {93, 49, 38},   {94, 49, 11},  {95, 49, 12},
    {96, 49, 14},   {97, 49, 1},    {110, 69, 301}, {111, 69, 302}, {112, 69, 334}, {113, 69, 335},
    {114, 69, 314}, {115, 69, 313}, {116, 69, 316}, {117, 69, 310}, {134, 89, 454}, {139, 89, 401},
};

// Special cases come first, then the label items, then the ranges. next counts the labels placed
// so far in the lists at 49, 69 and 89, so the caller must keep it across all items of one file.
void store_grf_item(GraphicSettings& g, int item, int32_t v, int (&next)[3]) {
  auto& o = g.Drawing_Options;
  switch (item) {
    case 4:
      for (int s : {3, 134, 144}) g.view(s, 0) = v;
      return;
    case 5:
      for (int s : {6, 115, 116}) g.view(s, 0) = v;
      return;
    case 26:
      // Multiplied in 64 bits and then limited: 300000000 would give 3000000000 and is stored as
      // 2147483647.
      o[18] = int32_t(std::clamp<int64_t>(int64_t(v) * 10, INT32_MIN, INT32_MAX));
      return;
    case 58:
      g.view(120, 0) = g.view(121, 0) = v;
      return;
    case 160:
      o[29] = 10;
      return;
    default:
      break;
  }
  if (item >= 80 && item <= 83) {
    // Item 80 sets 39, 130 and 140; item 83 sets 42, 133 and 143.
    for (int s : {item - 41, item + 50, item + 60}) g.view(s, 0) = v;
    return;
  }
  for (const auto& l : kLabelItems) {
    if (l.item != item) continue;
    const int k = l.list == 49 ? 0 : l.list == 69 ? 1 : 2;
    // Only a nonzero item takes a slot, so the list has no gaps: with items 90 and 92 on and 91
    // off, setting 49 gets 7 and setting 50 gets 9.
    if (v != 0) g.view(l.list + next[k]++, 0) = l.code;
    return;
  }
  for (const auto& t : kGrfTargets) {
    if (item < t.from || item > t.to) continue;
    const int target = item + t.shift;
    switch (t.kind) {
      case To::Setting:
        g.view(target, 0) = v;
        break;
      case To::SettingAllViews:
        for (int w = 0; w < kViews; ++w) g.view(target, w) = v;
        break;
      case To::Option:
        o[std::size_t(target)] = v;
        break;
      case To::Text:
        g.text(target, 0) = std::to_string(v);
        break;
    }
    return;
  }
}

}  // namespace

void Convert_Dft_70(const std::string& path) {
  VbTextReader f;
  if (!open_existing(f, path + ".dft")) return;
  DefaultsState& d = defaults_state();
  auto& mv = nv::shell::model_values();
  std::string line;
  if (f.line_input(line)) d.Print_Font_Name = line;
  if (f.line_input(line)) {
    // A quoted text keeps neither quote.
    if (!line.empty() && line.front() == '"') {
      line.erase(0, 1);
      if (!line.empty() && line.back() == '"') line.pop_back();
    }
    d.Item_Default_Values[0] = line;
  }
  for (int i = 1; i <= 10; ++i) f.input_text(d.Item_Default_Values[std::size_t(i)]);
  for (auto& n : d.Item_Default_Flags) read_int16_field(f, n);
  for (auto& n : mv.Decimals_Table) read_float_field(f, n);
  for (auto& u : mv.Unit_Names) f.input_text(u);
  if (f.line_input(line)) d.Printer_Name = line;
  f.close();
  d.Item_Default_Flags[1] = 0;
  d.Item_Default_Flags[6] = 1;
  d.Item_Default_Flags[9] = 0;
  d.Item_Default_Flags[10] = 5;
  // These copy values read above, so they must stay behind the reading of both tables.
  mv.Decimals_Table[25] = mv.Decimals_Table[8];
  mv.Unit_Names[1] = mv.Unit_Names[8];
  mv.Unit_Names[5] = mv.Unit_Names[2];
  mv.Unit_Names[15] = mv.Unit_Names[2];
  auto& r = mv.Report_Options;
  // The whole range is filled first; entries 8, 20, 21 and 30 are exceptions and would be
  // overwritten if they were set before these loops.
  for (int i = 0; i <= 10; ++i) r[std::size_t(i)] = "1";
  for (int i = 11; i <= 50; ++i) r[std::size_t(i)].clear();
  r[21] = mv.Unit_Names[12];
  r[20] = "1";
  r[8] = "0";
  r[30] = "2";
  mv.Decimals_Table[15] = 0;
  d.Item_Default_Flags[0] = 0;
}

void Convert_Grf_70(const std::string& path) {
  VbTextReader f;
  if (!open_existing(f, path + ".grf")) return;
  GraphicSettings& g = graphic_settings();
  auto& o = g.Drawing_Options;
  o.fill(0);
  g.View_Settings.fill(0);
  int next[3] = {0, 0, 0};
  // All 201 items are read, even those without a new place, because the font and printer names
  // follow directly behind them.
  for (int item = 0; item <= 200; ++item) {
    int32_t v = 0;
    // An item missing at the end of a short file counts as 0.
    if (!read_int32_field(f, v)) v = 0;
    store_grf_item(g, item, v, next);
  }
  g.view(119, 0) = -50;
  g.view(38, 0) = 1;
  g.view(16, 0) = 1;
  o[63] = 1;
  o[65] = 1;
  // Runs after 119, 38 and 16 are set, so that the other views get them too. It stops at setting
  // 150; items 166 to 169 land in 151 to 154, which store_grf_item has already put in each view.
  for (int w = 1; w < kViews; ++w) {
    for (int s = 1; s <= 150; ++s) g.view(s, w) = g.view(s, 0);
    for (int s = 1; s < kViewTexts; ++s) g.text(s, w) = g.text(s, 0);
  }
  f.input_text(g.Plot_Font_Name);
  f.line_input(g.Plot_Printer_Name);
  f.close();
  // Option 27 still holds old item 76 here, limited to -1 to 9, so 12 is passed on as 9. This must
  // come before the option is reused below as a 0 or 1 that follows option 15.
  Set_Old_Coord_Unit(int16_t(o[27] < -1 ? -1 : o[27] > 9 ? 9 : o[27]));
  o[27] = 0;
  o[67] = 100;
  o[68] = 1;
  o[66] = 0;
  if (o[15] != 0) o[27] = 1;
  for (int w = 0; w < kViews; ++w) {
    g.view(123, w) = 0;
    g.view(124, w) = 10000;
    g.view(125, w) = 12632256;
    for (int s : {137, 148, 139}) g.view(s, w) = 1;
  }
}

void Convert_Img_70(const std::string& path) {
  VbTextReader f;
  if (!open_existing(f, path + ".img")) return;
  int16_t n = 0;
  read_int16_field(f, n);
  // The count is only a claim: the groups end with the file.
  for (int16_t i = 1; i <= n && !f.eof(); ++i) {
    // Declared anew for each group, so a field that cannot be read counts as 0 and not as the
    // value of the group before.
    std::string name;
    int16_t type = 0, s11 = 0;
    float s4 = 0, s5 = 0, s6 = 0;
    int32_t s7 = 0;
    f.input_text(name);
    read_int16_field(f, type);
    read_float_field(f, s4);
    read_float_field(f, s5);
    read_float_field(f, s6);
    read_int16_field(f, s11);
    read_int32_field(f, s7);
    const int32_t k = GetNextImgCnt();
    if (ReallocImg(k) == 0) break;
    InitImg(k);
    SetImgVal(k, 1, nv::shell::Make_Dll_Buffer(nv::shell::Buffer_To_Text(name)).c_str(), 0);
    // Widened before abs, because the size of -32768 does not fit in an int16_t.
    SetImgVal(k, 2, "", std::abs(int32_t(type)));
    SetImgVal(k, 3, "", GetNextImgId());
    SetImgVal(k, 4, "", s4 <= 0 ? 1 : s4);
    SetImgVal(k, 5, "", s5);
    SetImgVal(k, 6, "", s6);
    SetImgVal(k, 11, "", s11 <= 0 ? 1 : s11);
    SetImgVal(k, 7, "", s7 != 0 ? -1 : 0);
    SetImgVal(k, 8, "", 1);
    SetImgVal(k, 12, "", 0);
  }
}

void Convert_Gtx_70(const std::string& path) {
  VbTextReader f;
  if (!open_existing(f, path + ".gtx")) return;
  ReallocTXY(1);
  v9_seams().Init_Gtx_Record(0);
  while (!f.eof()) {
    double x = 0, y = 0;
    float rotation = 0, height = 0;
    int32_t colour = 0;
    int16_t bold = 0, italic = 0, underline = 0;
    std::string text;
    read_number_field(f, x);
    read_number_field(f, y);
    read_float_field(f, rotation);
    read_float_field(f, height);
    read_int32_field(f, colour);
    read_int16_field(f, bold);
    read_int16_field(f, italic);
    read_int16_field(f, underline);
    // The text is the rest of the line, taken whole so that a comma in it does not end it.
    f.line_input(text);
    if (text.size() > 4096) text.resize(4096);
    const int32_t n = GetNextGtxCnt();
    // A negative result ends the import here, while ReallocImg above signals the same with 0.
    // Texts already added stay.
    if (ReallocTXY(n) < 0) break;
    v9_seams().Init_Gtx_Record(n);
    CopyGtx(0, n);
    SetGtxVal(n, 617, "", x);
    SetGtxVal(n, 618, "", y);
    SetGtxVal(n, 602, "", rotation);
    SetGtxVal(n, 603, "", height);
    SetGtxVal(n, 608, "", colour);
    SetGtxVal(n, 605, "", bold);
    SetGtxVal(n, 606, "", italic);
    SetGtxVal(n, 607, "", underline);
    SetGtxVal(n, 601, nv::shell::Make_Dll_Buffer(nv::shell::Buffer_To_Text(text)).c_str(), 0);
  }
}

}  // namespace nv::model::v70
