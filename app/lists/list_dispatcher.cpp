#include "lists/list_dispatcher.h"

#include <functional>
#include <map>
#include <vector>

#include "base/text_conversion.h"
#include "lists/enumerations.h"
#include "lists/file_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/list_seams.h"
#include "lists/unit_lists.h"
#include "model/default_printer.h"
#include "platform/ansi.h"

namespace nv::lists {
namespace {

using Rows = std::vector<EnumRow>;

Rows range(int from, int to, int step = 1) {
  Rows r;
  for (int n = from; n <= to; n += step) r.push_back({std::to_string(n), n});
  return r;
}

Rows no_codes(std::initializer_list<const char*> captions) {
  Rows r;
  for (const char* c : captions) r.push_back({c, 0});
  return r;
}

const std::map<std::string, Rows>& fixed_lists() {
  static const std::map<std::string, Rows> m = {
      {"0TO7", range(0, 7)},
      {"0TO15", range(0, 15)},
      {"0TO359", range(0, 359)},
      {"1TO10", range(1, 10)},
      {"1TO25", range(1, 25)},
      {"1TO100", range(1, 100)},
      {"1TO255", range(1, 255)},
      {"5TO100", range(5, 100, 5)},
      {"ON/OFF", {{"On", 1}, {"Off", 0}}},
      {"OFF/ON", {{"On", 0}, {"Off", 1}}},
      {"Y-1", {{"Yes", -1}}},
      {"N0", {{"No", 0}}},
      {"DFLT", {{"Default", -1}}},
      {"DFLT0", {{"Default", 0}}},
      {"ATT_MATCH", {{"Found", 1}}},
      {"ASGND", {{"Assigned", 1}, {"Unassigned", 0}}},
      {"ARROW_SYM", {{"Arrow Head", 1}, {"Chevron", 0}}},
      {"PIPE_FITTING", {{"Fitting", 5}, {"Pipe", 0}}},
      {"COLOR", {{"Default", -1}, {"Click To Select Color...", 0}}},
      {"COLOR_ONLY", {{"Click To Select Color...", 0}}},
      {"TB_TEXT_POS", {{"Below Image", 1}, {"Beside Image", 0}}},
      {"ISO_PLANE", {{"Z-X", 1}, {"Z-Y", 2}}},
      {"U_TEXT", {{"Scale User Text Size", 9}, {"User Text Size", 0}}},
      {"U_LINE", {{"Pattern Spacing", 0}, {"Scale Pattern Spacing", 9}}},
      {"U_SYMBOL", {{"Scale User Graphic Symbol Size", 9}, {"User Graphic Symbol Size", 0}}},
      {"XYZ", no_codes({"X", "-X", "Y", "-Y", "Z", "-Z"})},
      {"NV_PROPERTY_TABLE", no_codes({"COMPRESSOR", "FITTING", "PIPE", "REGULATOR", "VALVE", "WELL"})},
      {"NV_UNITS_LIST",
       no_codes({"COORDINATE", "DIAMETER", "EFFICIENCY", "ELEVATION", "ENERGY", "FLOW", "FUEL", "HEATING",
                 "LENGTH", "POWER", "PRESSURE", "TEMPERATURE", "VELOCITY", "VISCOSITY", "VOLUME"})},
      {"CTRL_F",
       {{"Customer Location", 0},
        {"DXF Text Value", 4},
        {"Node Location", 1},
        {"Pipe Location", 2},
        {"User Text Value", 3}}},
      {"DB_TYPE",
       {{"Float - Double", 7},
        {"Float - Single", 6},
        {"Integer - Long", 4},
        {"Integer - Short", 3},
        {"Text", 10}}},
      {"SEARCH_OP_ALL",
       {{"=", 0},
        {"<>", 7},
        {"<", 1},
        {">", 2},
        {"<=", 3},
        {">=", 4},
        {"Min", 5},
        {"Max", 6},
        {"Like", 8},
        {"Not Like", 9},
        {"Starts With", 10},
        {"Ends With", 11}}},
      {"SEARCH_OP_NUM",
       {{"=", 0}, {"<>", 7}, {"<", 1}, {">", 2}, {"<=", 3}, {">=", 4}, {"Min", 5}, {"Max", 6}}},
      {"SEARCH_OP_STR",
       {{"=", 0}, {"<>", 7}, {"Like", 8}, {"Not Like", 9}, {"Starts With", 10}, {"Ends With", 11}}},
      {"SEARCH_OP_BOL", {{"=", 0}, {"<>", 7}}},
      {"SEARCH_OP_EQ", {{"=", 0}}},
      {"TB_DATA",
       {{"Blank Line", 9},
        {"Current Date", 1},
        {"Data Item - Multiline", 2},
        {"Data Item - Single Line", 3},
        {"Fixed Text Value", 0},
        {"Plot Scale Value", 7},
        {"Section Break", 8},
        {"User Graphic Line", 4},
        {"User Graphic Line & Symbol", 5},
        {"User Graphic Symbol", 6}}},
      {"TB_LOGO_POS", {{"Center", 1}, {"Left", 0}, {"Right", 2}}},
      {"TB_ORIENT",
       {{"Horizontal - Bottom", 4},
        {"Horizontal - Top", 3},
        {"Vertical - Left", 1},
        {"Vertical - Right", 2}}},
      {"TRACE_STYLE",
       {{"Trace All Directions", 2},
        {"Trace To Any Flow Control Device", 3},
        {"Trace Downstream - All Flow Paths", 1},
        {"Trace Downstream - Primary Flow Path Only", 6},
        {"Trace To Maintained Valves Only", 5},
        {"Trace Upstream - All Flow Paths", 0},
        {"Trace Upstream - Primary Flow Path Only", 7},
        {"Trace To Primary Source", 8},
        {"Trace To Regulators", 20}}},
      // The user-graphic line and symbol choices are lists of their own: "UL"
      // starts with "Solid" and spells "Zig-Zaged", "US" has no "Invisible"
      // and no separators, unlike the enumerations' line and symbol sets.
      // Both spellings stand; callers convert through the codes.
      {"UL",
       {{"Solid", 1},
        {"Circled", 15},
        {"Crossed", 12},
        {"Dashed", 2},
        {"Dash-Dot", 4},
        {"Dash-Dot-Dot", 5},
        {"Dash-Dot-Dot-Dot", 7},
        {"Dash-Dash-Dot", 22},
        {"Dotted", 3},
        {"Leader", 10},
        {"Long Dashed", 16},
        {"Long Dash-Dot", 17},
        {"Long Dash-Dot-Dot", 18},
        {"Long Dash-Dot-Dot-Dot", 19},
        {"Long Dash-Dot-Dash-Dot", 20},
        {"Slashed - Left", 21},
        {"Slashed - Right", 11},
        {"Ticked", 14},
        {"Zig-Zaged", 13}}},
      {"US", {{"Box - Hollow", -3},         {"Box - Solid", 3},        {"Box - T", -109},
              {"Circle - Hollow", -2},      {"Circle - Solid", 2},     {"Circle - X", -110},
              {"Circle - X Long", -111},    {"Circle - Slashed", -16}, {"Diamond - Hollow", -7},
              {"Diamond - Solid", 7},       {"Star - Hollow", -6},     {"Star - Solid", 6},
              {"Sun - Hollow", -4},         {"Sun - Solid", 4},        {"Triangle - Hollow", -5},
              {"Triangle - Solid", 5},      {"Cap - Style 1", 12},     {"Cap - Style 2", 13},
              {"Regulator - Hollow", -11},  {"Regulator - Solid", 11}, {"Valve - Hollow", -10},
              {"Valve - Solid", 10},        {"Size Change", 106},      {"North Arrow", -14},
              {"North Arrow & Scale", -114}}},
      {"RI",
       {{"Customer Load Per Unit", 404},
        {"Customer Unit Count", 421},
        {"Node Elevation", 313},
        {"Node Heating Value", 320},
        {"Node Load, Base", 305},
        {"Node Load, External", 310},
        {"Node Load, Total Adjusted", 335},
        {"Node Load, Total Unadjusted", 334},
        {"Node Pressure", 302},
        {"Node Specific Gravity", 318},
        {"Node Specific Heat Ratio", 319},
        {"Node Temperature", 314},
        {"Node Viscosity", 317},
        {"Pipe Customer Count", 22},
        {"Pipe Diameter", 35},
        {"Pipe Efficiency", 11},
        {"Pipe Flow Rate", 12},
        {"Pipe Pressure, Average", 40},
        {"Pipe Pressure, Inlet", 42},
        {"Pipe Pressure, Outlet", 41},
        {"Pipe Pressure Drop", 14},
        {"Pipe Reynolds Number", 65},
        {"Pipe Velocity", 33}}},
  };
  return m;
}

// The background layers shown and passing the key's type test.
bool image_list(ListControl& c, const std::string& key) {
  std::function<bool(int)> pass;
  if (key == "IMG_ON")
    pass = [](int) { return true; };
  else if (key == "IMG_BMP")
    pass = [](int t) { return t == 1; };
  else if (key == "IMG_ONLY")
    pass = [](int t) { return t != 5 && t != 12 && t != 16; };
  else if (key == "SHP_IMG_ONLY")
    pass = [](int t) { return t == 3; };
  else
    return false;
  auto& get = list_seams().GetImgVal;
  char none[260] = {};
  int count = get ? int(get(0, none, 15)) : 0;
  for (int i = 1; i <= count && i <= INT16_MAX; ++i) {
    char t[260] = {};
    if (get(int16_t(i), t, 8) == 0) continue;
    if (!pass(int(get(int16_t(i), t, 2)))) continue;
    char name[260] = {};
    get(int16_t(i), name, 1);
    c.add_item(nv::shell::Buffer_To_Text(name, 0), i);
  }
  if (key == "IMG_ONLY" && c.count() > 0) c.add_item("Graphically Select It...", 0, 0);
  return true;
}

bool view_list(ListControl& c, const std::string& key) {
  int16_t type = key == "VIEWS_PLAN" ? 1 : key == "VIEWS_ISO" ? 3 : key == "PLOT_WINDOW" ? 2 : 0;
  if (!type) return false;
  const auto& views = list_seams().Saved_Views;
  for (std::size_t i = 1; i < views.size(); ++i)
    if (views[i].type == type) c.add_item(nv::shell::Buffer_To_Text(views[i].name, 0));
  return true;
}

bool recent_values(ListControl& c, const std::string& key) {
  static const std::map<std::string, std::pair<bool, int>> kRecent = {
      {"LAST_MUP_C", {true, 0}},           {"LAST_MUP_N", {true, 1}},
      {"LAST_MUP_P", {true, 2}},           {"LAST_MUP_GTX", {true, 3}},
      {"LAST_MUP_UGD", {true, 4}},         {"LAST_QRY_P", {false, kQueryPipe}},
      {"LAST_QRY_N", {false, kQueryNode}}, {"LAST_QRY_C", {false, kQueryCust}}};
  auto it = kRecent.find(key);
  if (it == kRecent.end()) return false;
  const auto& values = list_seams().Recent_Values(it->second.first, int16_t(it->second.second));
  for (const std::string& v : values) c.add_item(v, -1);
  return true;
}

bool printers(ListControl& c, const std::string& key) {
  if (key != "PRINTER") return false;
  c.add_item("");
  for (const std::string& name : nv::model::printer_names()) {
    std::string n = nv::shell::Buffer_To_Text(name, 0);
    if (!n.empty()) c.add_item(n);
  }
  return true;
}

bool is_file_key(const std::string& k) {
  static const char* kKeys[] = {"COMP", "REG",       "VALVE",  "WELL", "PIPE", "FITTING",
                                "TXT",  "SIZE_SPEC", "BMPJPG", "BMP",  "IMAGE"};
  for (const char* f : kKeys)
    if (k == f) return true;
  return false;
}

}  // namespace

std::string Make_List_Unit_Set(const std::string& key) { return key == "PUS" ? Unit_List_Set(key) : ""; }

void Make_List(ListControl& control, const std::string& key, int16_t clear) {
  // Forwarded keys compare exactly: a lower-case "pus" is not the unit list.
  if (is_file_key(key)) return Make_File_List(control, key, clear);
  if (key == "FACILITY" || key == "FACILITY_ANNOTATION" || key == "EQ_PIPE" || key == "EQ_PIPE_FAC")
    return Make_Pipe_List(control, key, clear);
  if (key == "PUS") return Make_Unit_List(control, key, clear);
  if (key == "C_SEARCH" || key == "CDT_TEXT") return Make_Cust_List(control, key, clear);
  if (key == "N_SEARCH" || key == "NDT_TEXT") return Make_Node_List(control, key, clear);
  if (key == "PDT_TEXT") return Make_Pipe_List(control, key, clear);

  if (clear) control.clear();
  std::string k = nv::platform::ascii_upper(key);
  auto it = fixed_lists().find(k);
  if (it != fixed_lists().end()) {
    add_rows(control, it->second);
    return;
  }
  if (image_list(control, k) || view_list(control, k) || recent_values(control, k) || printers(control, k))
    return;
  std::string text;
  double value = 0;
  Make_Enum_List(k, 0, &control, text, value);
}

ListControl& work_list() {
  static MemoryList list(MemoryList::Kind::DropDown);
  return list;
}

std::string List_Text_For_Code(int16_t filled, const std::string& key, int16_t code) {
  ListControl& w = work_list();
  if (!filled) Make_List(w, key, 1);
  for (int i = 0; i < w.count(); ++i)
    if (w.item_data(i) == code) return w.caption(i);
  return "";
}

int16_t List_Code_For_Text(int16_t filled, const std::string& key, const std::string& text) {
  std::string want = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(text, 0));
  ListControl& w = work_list();
  if (!filled) Make_List(w, key, 1);
  for (int i = 0; i < w.count(); ++i)
    if (nv::platform::ascii_upper(w.caption(i)) == want) return int16_t(w.item_data(i));
  return 0;
}

}  // namespace nv::lists
