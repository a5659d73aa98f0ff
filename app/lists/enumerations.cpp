#include "lists/enumerations.h"

#include <cmath>
#include <functional>
#include <map>

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "lists/list_seams.h"
#include "platform/num_text.h"

namespace nv::lists {
namespace {

using Rows = std::vector<EnumRow>;

void append(Rows& to, const Rows& from) { to.insert(to.end(), from.begin(), from.end()); }
Rows join(Rows a, const Rows& b) {
  append(a, b);
  return a;
}

int16_t design_method() { return nv::shell::model_values().Design_Method; }
// The unit text heights and symbol sizes are entered in.
std::string length_unit() { return nv::shell::model_values().Unit_Names[2]; }

const Rows kNodeSymbols = {{"Box - Hollow", -3},      {"Box - Solid", 3},     {"Circle - Hollow", -2},
                           {"Circle - Solid", 2},     {"Invisible", 1},       {"Star - Hollow", -6},
                           {"Star - Solid", 6},       {"Sun - Hollow", -4},   {"Sun - Solid", 4},
                           {"Triangle - Hollow", -5}, {"Triangle - Solid", 5}};

Rows cust_symbols() {
  Rows r = kNodeSymbols;
  if (design_method() == 105)
    append(r, {{"Governor", 101},
               {"Kiosk", -107},
               {"Meter Module", -102},
               {"Governor-Meter Module", -103},
               {"Meter Module With Kiosk", -104},
               {"Governor-Meter Module With Kiosk", -105},
               {"Emergency Control Valve - Open", -111},
               {"Emergency Control Valve - Closed", 111}});
  return r;
}

const Rows kSymbolTypes = {{"Box - Hollow", -3},
                           {"Box - Solid", 3},
                           {"Box - T", -109},
                           {"Circle - Hollow", -2},
                           {"Circle - Solid", 2},
                           {"Circle - X", -110},
                           {"Circle - X Long", -111},
                           {"Circle - Slashed", -16},
                           {"Diamond - Hollow", -7},
                           {"Diamond - Solid", 7},
                           {"Invisible", 1},
                           {"Star - Hollow", -6},
                           {"Star - Solid", 6},
                           {"Sun - Hollow", -4},
                           {"Sun - Solid", 4},
                           {"Triangle - Hollow", -5},
                           {"Triangle - Solid", 5},
                           {"---", -1},
                           {"Cap - Style 1", 12},
                           {"Cap - Style 2", 13},
                           {"Regulator - Hollow", -11},
                           {"Regulator - Solid", 11},
                           {"Valve - Hollow", -10},
                           {"Valve - Solid", 10},
                           {"---", -1},
                           {"North Arrow", -14},
                           {"North Arrow & Scale", -114},
                           {"Size Change", 106}};

const Rows kLineStyles = {{"Circled", 15},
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
                          {"Solid", 1},
                          {"Ticked", 14},
                          {"Zig-Zagged", 13}};

const Rows kPipeLineStyles = {{"Dashed", 2},
                              {"Dash-Dot", 4},
                              {"Dash-Dot-Dot", 5},
                              {"Dash-Dot-Dot-Dot", 7},
                              {"Dash-Dash-Dot", 22},
                              {"Dotted", 3},
                              {"Invisible", 6},
                              {"Long Dashed", 16},
                              {"Long Dash-Dot", 17},
                              {"Long Dash-Dot-Dot", 18},
                              {"Long Dash-Dot-Dot-Dot", 19},
                              {"Long Dash-Dot-Dash-Dot", 20},
                              {"Solid", 1}};

const Rows kSpecialGroups = {{"Bill Of Materials", 30004},  {"Color Legend", 30001},
                             {"Leader Line & Text", 30003}, {"Load Summary", 30006},
                             {"Symbol Table", 30005},       {"Text Table", 30002}};

Rows group_types(double value) {
  Rows r;
  bool loaded = false;
  std::string file = nv::shell::settings_globals().Datalists_Folder + "grp_type.lst";
  if (nv::model::File_Exists(file, 0)) {
    std::vector<DataList> lists;
    int16_t count = 0;
    int16_t idx = list_seams().Load_Data_List ? list_seams().Load_Data_List(lists, count, "grp_type") : 0;
    if (idx >= 1 && idx <= int(lists.size())) {
      const DataList& d = lists[idx - 1];
      for (int i = 1; i <= d.count && i < int(d.text.size()) && i < int(d.code.size()); ++i)
        r.push_back({d.text[i], d.code[i]});
      loaded = true;
    }
  }
  if (!loaded) {
    r.push_back({"Unspecified", 0});
    if (design_method() == 104)
      append(r, {{"Connection 1", 1},
                 {"Connection 2", 2},
                 {"Connection 3", 3},
                 {"Connection 4", 4},
                 {"Connection 5", 5},
                 {"Manifold Assembly", 6},
                 {"Meter Bank", 7},
                 {"Other 1", 8},
                 {"Other 2", 9},
                 {"Other 3", 10},
                 {"Other 4", 11},
                 {"Other 5", 12}});
  }
  if (value > 30000) append(r, kSpecialGroups);
  return r;
}

Rows sizing_groups() {
  Rows r;
  if (const DataList* d = list_seams().Size_Group_List.loaded()) {
    for (int i = 1; i <= d->count && i < int(d->text.size()) && i < int(d->code.size()); ++i)
      r.push_back({d->text[i], d->code[i]});
    return r;
  }
  r.push_back({"None", -1});
  for (int n = 1; n <= 20; ++n) r.push_back({"Group-" + std::to_string(n), n - 1});
  return r;
}

Rows numbers(int from, int to, int step = 1) {
  Rows r;
  for (int n = from; n <= to; n += step) r.push_back({std::to_string(n), n});
  return r;
}

using Builder = std::function<Rows(double&)>;
Builder fixed(Rows rows) {
  return [rows](double&) { return rows; };
}
Builder made(std::function<Rows()> f) {
  return [f](double&) { return f(); };
}

const std::map<std::string, Builder>& builders() {
  static const std::map<std::string, Builder> m = {
      {"1TO10", fixed(numbers(1, 10))},
      {"CAL_STYLE", fixed({{"None", 0}, {"Pressure", 1}, {"Flow", 2}})},
      {"COMP_EQ", fixed({{"Adiabatic", 0}, {"Empirical", 1}, {"Polytropic", 3}, {"Rule-Of-Thumb", 2}})},
      {"CUST_SYM_TYPE", made(cust_symbols)},
      {"CUST_SYM_TYPE+", made([] {
         return join({{"Default", 0}}, cust_symbols());
       })},
      {"DIV_METHOD+",
       fixed({{"None", 0}, {"IGE/GL/1 Appendix A5.1.5", 1}, {"IGE/GL/1 Appendix A5.1.1-1.4", 2}})},
      {"DIV_METHOD", fixed({{"IGE/GL/1 Appendix A5.1.5", 1}, {"IGE/GL/1 Appendix A5.1.1-1.4", 2}})},
      {"EQ_FITTING", fixed({{"Equivalent Length", 0},
                            {"Crane-K", 52},
                            {"Crane-Cv", 53},
                            {"Fixed Dp", 55},
                            {"Generic Dp2", 54},
                            {"Generic Dp x P1", 56},
                            {"Orifice Meter", 57},
                            {"Turbine Meter", 58}})},
      {"EQ_REG", fixed({{"American", 4},
                        {"American AFV", 3},
                        {"Equimeter", 2},
                        {"Fisher", 0},
                        {"Grove 80", 8},
                        {"Grove 900", 6},
                        {"ISA-S75.01", 5},
                        {"Itron", 16},
                        {"Mokveld", 15},
                        {"Mooney", 7},
                        {"Pietro Fiorentini", 10},
                        {"Rockwell", 1},
                        {"Table", 9},
                        {"Universal", 11}})},
      {"FITTING_SYM", fixed({{"None", 0},
                             {"Elbow", 1003},
                             {"Reducer", 1004},
                             {"Tee", 1001},
                             {"Tee - Branch", 1002},
                             {"Valve", 1000}})},
      {"FONTUS", made([] {
         return Rows{{length_unit(), 1}, {"Printer Points", 0}};
       })},
      {"GRP_TYPE", [](double& v) { return group_types(v); }},
      {"GRP_TYPE_SEL",
       [](double& v) {
         v = 30001;
         return group_types(v);
       }},
      {"HYD_TYPE", made([] {
         bool uk = design_method() == 100 || design_method() == 101;
         return Rows{{"Compressor", 2}, {"Fitting", 5}, {"Pipe", 0}, {uk ? "Governor" : "Regulator", 1},
                     {"Valve", 3},      {"Well", 4}};
       })},
      {"IMAGE_TYPE", fixed({{"Bitmap (.bmp)", 1},
                            {"Drawing Exchange Format (.dxf)", 2},
                            {"(.jpg)", 6},
                            {"Portable Document File (.pdf))", 4},
                            {"Shapefile (.shp)", 3},
                            {"Tagged Image File (.tif)", 7}})},
      {"IMAGE_OVERLAP", fixed({{"Combine Images", 0}, {"Replace Previous Image", 1}})},
      {"LINE_TYPE+", fixed(join({{"Default", 0}}, kLineStyles))},
      {"LINE_TYPE", fixed(kLineStyles)},
      {"LOAD_APP_SHORT", fixed({{"From Node", 1},
                                {"To Node", 2},
                                {"Both Nodes", 3},
                                {"None", 0},
                                {"Downstream", 9},
                                {"Diversified", 10}})},
      {"LOAD_APP_LONG", fixed({{"From Node", 1},
                               {"To Node", 2},
                               {"Both Nodes", 3},
                               {"None", 0},
                               {"Downstream", 9},
                               {"Div - Wet<1977", 11},
                               {"Div - Wet>1976", 12},
                               {"Div - Non Cen Old", 13},
                               {"Div - Non Cen New", 14}})},
      {"LOAD_DIV_TYPE", fixed({{"Wet-Central Pre 1977", 11},
                               {"Wet-Central Post 1976", 12},
                               {"Non-Central Older Housing", 13},
                               {"Non-Central Newer Housing", 14}})},
      {"NODE_COLOR", fixed({{"Default", -1}, {"Selected Color", 0}})},
      {"CUST_COLOR", fixed({{"Default", -1}, {"Selected Color", 0}})},
      {"NODE_FLAG", fixed({{"Item", 2}, {"Intersection", 3}, {"No Intersection", -1}, {"None", 0}})},
      {"NODE_HYD_TYPE",
       fixed({{"Connection", 0}, {"Control Fitting", 3}, {"Valve", 1}, {"Valve - Maintained", 2}})},
      {"NODE_SYM_SIZE", made([] {
         return Rows{{"Default", 0}, {length_unit(), 1}, {"% Of Display", -1}};
       })},
      {"CUST_SYM_SIZE", made([] {
         return Rows{{"Default", 0}, {length_unit(), 1}, {"% Of Display", -1}};
       })},
      {"NODE_SYM_SIZE_VAL", fixed({{"Default", 0}})},
      {"NODE_SYM_TYPE+", fixed(join({{"Default", 0}}, kNodeSymbols))},
      {"NODE_SYM_TYPE", fixed(kNodeSymbols)},
      {"NODE_VALVE_TYPE", fixed({{"Control Fitting", 3}, {"Valve", 1}, {"Valve - Maintained", 2}})},
      {"N/Y", fixed({{"Yes", 0}, {"No", 1}})},
      {"ON/OFF", fixed({{"On", 0}, {"Off", 1}})},
      {"OFF/ON", fixed({{"On", 1}, {"Off", 0}})},
      {"OPTI_MAX_MIN", fixed({{"Maximums", 2}, {"Minimums", 1}})},
      {"OPTI_SIZE_COST", fixed({{"None", 0}, {"Cost", 2}, {"Size", 1}})},
      {"PATM_METHOD", fixed({{"None", 0},
                             {"AGA", 3},
                             {"ASHRAE 2009", 7},
                             {"Handbook Of Chemistry & Physics", 2},
                             {"ISHM", 1},
                             {"NOAA 1976", 5}})},
      {"PCONTROL", fixed({{"Ignore/Bypass", 0}, {"Downstream", 1}, {"Upstream", 2}})},
      {"PIPE_COLOR",
       fixed({{"Default", -1}, {"Facility Table", -3}, {"Pipe Property Table", -2}, {"Selected Color", 0}})},
      {"PIPE_COLOR-", fixed({{"Facility Table", -3}, {"Pipe Property Table", -2}, {"Selected Color", 0}})},
      {"PIPE_COLOR-P", fixed({{"Default", -1}, {"Facility Table", -3}, {"Selected Color", 0}})},
      {"PIPE_LINE_SIZE",
       fixed(join({{"Default", 0}, {"Facility Table", 98}, {"Pipe Property Table", 99}}, numbers(1, 10)))},
      {"PIPE_LINE_TYPE+",
       fixed(join({{"Default", 0}, {"Facility Table", 98}, {"Pipe Property Table", 99}}, kPipeLineStyles))},
      {"PIPE_LINE_TYPE++", fixed({{"Facility Table", 98}, {"Pipe Property Table", 99}})},
      {"PIPE_LINE_TYPE", fixed(kPipeLineStyles)},
      {"PRINTUS", fixed({{"Inches", 0}, {"Millimetre", 1}})},
      {"Q_MATCH",
       fixed({{"Add To Existing Value", 0}, {"Replace Existing Value", 1}, {"Use Larger Value", 2}})},
      {"SIZE_GRP", made(sizing_groups)},
      {"SIZE_GRP_FTG", made([] {
         return join({{"Any", 99}, {"Connection", 98}, {"Termination", 97}}, sizing_groups());
       })},
      {"SIZE_METHOD", made([] {
         bool m104 = design_method() == 104;
         Rows r{{"Alternate Processing", 3}};
         if (m104) r.push_back({"Branch Length Method", 7});
         append(r, {{"Flow-Pressure Drop Processing", 5}, {"Flow Processing Only", 4}});
         if (m104) r.push_back({"Longest Run Method", 8});
         append(r, {{"No Path Processing", 0},
                    {"Process Along Largest Flow", 2},
                    {"Process Along Smallest Flow", 1}});
         if (m104) r.push_back({"Sum Of Pressure Loss", 9});
         return r;
       })},
      {"SYM_SIZE_STYLE", made([] {
         return Rows{{"Default", 0}, {length_unit(), 1}, {"% Of Display", -1}};
       })},
      {"SYM_TYPE+", fixed(join({{"Default", 0}}, kSymbolTypes))},
      {"SYM_TYPE", fixed(kSymbolTypes)},
      {"TEXT_LSPACE", fixed({{"Default", 0}, {"Entered Value", 1}})},
      {"TEXT_ROT", fixed(join({{"Default", -1}}, numbers(0, 180, 15)))},
      {"TEXT_XY", fixed({{"Default", -1}})},
      {"TEXT_WIDTH", fixed({{"Multiline", 1}, {"Single Line", 0}})},
      {"VATT_TYPE", fixed({{"Fire", 10},
                           {"Isolation", 4},
                           {"Key", 5},
                           {"Main", 1},
                           {"Other", 3},
                           {"Service", 11},
                           {"Strategic", 2}})},
      {"USER_IMG_CLR_STYLE", fixed({{"Drawing Colors", 0}, {"Gray Color", -1}, {"Selected Color", 1}})},
      {"VTX_TYPE", fixed({{"Pipe/Main", 0},
                          {"Pipe/Main Arc Center", 8},
                          {"Pipe/Main Attribute", 2},
                          {"Service", 1},
                          {"Service Attribute", 3},
                          {"Service Branch Tap", 7},
                          {"Service Governor", 5}})},
      {"Y/N", fixed({{"Yes", 1}, {"No", 0}})},
      {"ISO", fixed({{"Aligned", 0}, {"Unaligned", 1}})},
      {"XSPACE", fixed({{"Model Space", 0}, {"Paper Space", 1}})},
      {"ZF_METHOD", fixed({{"None", 0},
                           {"AGA8-92-Detailed", 4},
                           {"AGA8-92-Gross-1", 2},
                           {"AGA8-92-Gross-2", 3},
                           {"GPSA", 1}})},
  };
  return m;
}

}  // namespace

bool enum_rows(const std::string& key, double& value, std::vector<EnumRow>& rows) {
  auto it = builders().find(key);
  if (it == builders().end()) return false;
  rows = it->second(value);
  return true;
}

void add_rows(ListControl& control, const std::vector<EnumRow>& rows) {
  for (const EnumRow& r : rows) {
    control.add_item(r.caption, r.code);
  }
}

void Make_Enum_List(const std::string& key, int16_t mode, ListControl* control, std::string& text,
                    double& value) {
  std::vector<EnumRow> rows;
  if (!enum_rows(key, value, rows)) return;
  switch (mode) {
    case 0:
      if (!control) return;
      if (value != 0) control->clear();
      add_rows(*control, rows);
      return;
    case 1:
      text.clear();
      for (const EnumRow& r : rows) {
        if (double(r.code) == value) {
          text = r.caption;
          return;
        }
      }
      return;
    case 2:
      value = nv::shell::Text_To_Num(text);
      for (const EnumRow& r : rows) {
        if (r.caption == text) {
          value = r.code;
          return;
        }
      }
      return;
    default:
      return;
  }
}

std::string Enum_Text_For_Code(const std::string& key, double code) {
  double value = nv::shell::Text_To_Num(nv::platform::vb_str(code));
  std::string text;
  Make_Enum_List(key, 1, nullptr, text, value);
  return text;
}

int32_t Enum_Code_For_Text(const std::string& key, const std::string& caption) {
  std::string text = caption;
  double value = 0;
  Make_Enum_List(key, 2, nullptr, text, value);
  int32_t out = 0;
  nv::platform::to_int32_half_even(value, out);
  return out;
}

}  // namespace nv::lists
