// The field vocabularies of customers, nodes and pipes, the attribute-field
// lists, the unit lists and the annotation lists: every key's entries in
// order under its conditions, prefixes, clearing and the hand-over of
// unknown keys.
#include <QComboBox>
#include <algorithm>

#include "base/shell_globals.h"
#include "lists/annotation_lists.h"
#include "lists/attribute_field_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/tests/lists_test_support.h"
#include "lists/unit_lists.h"
#include "store/nv10gdi.h"

namespace nv::lists::test {
namespace {

const VRows kCdtItem = {
    {"Adjust By Design Factor", 427, ""},
    {"Branch ID Number", 420, ""},
    {"Branch Type", 419, ""},
    {"Internal ID Number", 401, ""},
    {"Link ID Number", 422, ""},
    {"Link To Database", 425, ""},
    {"Load Per Unit", 404, ""},
    {"Load Units", 405, ""},
    {"Matching Attribute Record", 455, "att"},
    {"Node Load Application", 403, ""},
    {"Record Number", 438, ""},
    {"Service Line XY Coordinates", 423, ""},
    {"Status", 426, ""},
    {"Unit Count", 421, ""},
};
const VRows kCdtGrph = {
    {"Symbol Color", 408, ""},          {"Service Line Type", 418, ""}, {"Symbol Size", 409, ""},
    {"Symbol Style", 410, ""},          {"Tap X-Coordinate", 416, ""},  {"Tap Y-Coordinate", 417, ""},
    {"Text Default Rotation", 424, ""}, {"Text Display", 411, ""},      {"Text Position", 415, ""},
    {"Text Rotation", 414, ""},         {"X-Coordinate", 406, ""},      {"Y-Coordinate", 407, ""},
};
const VRows kCdtMupGrph = {
    {"Symbol Color", 408, ""},          {"Symbol Size", 409, ""},  {"Symbol Style", 410, ""},
    {"Text Default Rotation", 424, ""}, {"Text Display", 411, ""}, {"Text Position", 415, ""},
};
const VRows kCdtMup = {
    {"Adjust Load By Design Factor", 427, ""},
    {"Link ID Number", 422, "not6"},
    {"Link ID Number Prefix", 429, "not6"},
    {"Link ID Number Suffix", 461, "not6"},
    {"Link To Database", 425, ""},
    {"Load Per Unit", 404, ""},
    {"Load Units", 405, ""},
    {"Node Load Application", 403, ""},
    {"Service Line XY Coordinates", 423, ""},
    {"Status", 426, ""},
    {"Unit Count", 421, ""},
};
const VRows kCdtItemSum = {
    {"Load Per Unit", 404, ""},
    {"Unit Count", 421, ""},
};
const VRows kCdtText = {
    {"Internal ID Number", 401, ""}, {"Link ID Number", 422, ""},        {"Load Per Unit", 404, ""},
    {"Total Load", 454, ""},         {"Node Load Application", 403, ""}, {"Record Number", 438, ""},
    {"Unit Count", 421, ""},         {"Segment Numbers", 428, "dm"},
};
const VRows kBranch = {
    {"Branch", 2, ""},
    {"None", 0, ""},
    {"Trunk", 1, ""},
};
const VRows kCSearch = {
    {"Address", 2, ""},        {"Attribute Value", 3, ""}, {"Internal ID Number", 0, ""},
    {"Link ID Number", 1, ""}, {"Record Number", 4, ""},
};
const VRows kHeatstyle = {
    {"Non-Central Heat - New Housing", 14, ""},
    {"Non-Central Heat - Older Housing", 13, ""},
    {"Wet-Central Heat - Pre 1977", 11, ""},
    {"Wet-Central Heat - Post 1976", 12, ""},
};
const VRows kLoadApp = {
    {"From Node", 1, ""},
    {"To Node", 2, ""},
    {"Both Nodes", 3, ""},
    {"None", 0, ""},
    {"Downstream", 9, ""},
    {"Div - Non-Central New", 14, ""},
    {"Div - Non-Central Old", 13, ""},
    {"Div - Wet-Central Pre 1977", 11, ""},
    {"Div - Wet-Central Post 1976", 12, ""},
};
const VRows kNdtItem = {
    {"Adjust Base Q By DF", 307, ""},
    {"Adjust External Q By DF", 311, ""},
    {"Calibration Difference", 382, ""},
    {"Calibration Difference, %", 383, ""},
    {"Calibration Type", 381, ""},
    {"Calibration Value", 380, ""},
    {"Data Changed", 332, ""},
    {"Elevation", 345, ""},
    {"Flow Error", 375, ""},
    {"Gas Properties Known", 333, ""},
    {"Hydraulic Type", 371, ""},
    {"Hydraulic Status", 360, ""},
    {"Heating Value", 320, ""},
    {"Internal ID Number", 377, ""},
    {"Load - Base", 305, ""},
    {"Load - External", 310, ""},
    {"Load - External Fixed", 341, ""},
    {"Load - Total Adjusted", 335, ""},
    {"Load - Total Unadjusted", 334, ""},
    {"Load Known", 306, ""},
    {"Load Status - Base", 308, ""},
    {"Load Status - External", 312, ""},
    {"Load Units", 309, ""},
    {"Name", 301, ""},
    {"Matching Attribute Record", 373, "att"},
    {"Pipe Facilities Not Equal", 374, ""},
    {"Pressure", 302, ""},
    {"Pressure Known", 303, ""},
    {"Pressure Units", 304, ""},
    {"Record Number", 347, ""},
    {"Specific Gravity", 318, ""},
    {"Specific Heat Ratio", 319, ""},
    {"Temperature", 314, ""},
    {"Temperature Known", 315, ""},
    {"Viscosity", 317, ""},
    {"X-Coordinate", 321, ""},
    {"Y-Coordinate", 322, ""},
    {"Z-Coordinate", 313, "3d"},
};
const VRows kNdtMup = {
    {"Adjust Base Q By DF", 307, ""},
    {"Adjust External Q By DF", 311, ""},
    {"Allow Intersection Flag", 361, ""},
    {"Calibration Type", 381, ""},
    {"Elevation", 345, ""},
    {"Gas Properties Known", 333, ""},
    {"Hydraulic Type", 371, ""},
    {"Hydraulic Status", 360, ""},
    {"Heating Value", 320, ""},
    {"Link To Database", 348, ""},
    {"Load - Base", 305, ""},
    {"Load - External", 310, ""},
    {"Load - External Fixed", 341, ""},
    {"Load Known", 306, ""},
    {"Load Status - Base", 308, ""},
    {"Load Status - External", 312, ""},
    {"Load Units", 309, ""},
    {"Name", 301, ""},
    {"Name Prefix", 337, ""},
    {"Name Suffix", 338, ""},
    {"Pressure", 302, ""},
    {"Pressure Known", 303, ""},
    {"Pressure Units", 304, ""},
    {"Specific Gravity", 318, ""},
    {"Specific Heat Ratio", 319, ""},
    {"Temperature", 314, ""},
    {"Temperature Known", 315, ""},
    {"Viscosity", 317, ""},
    {"Z-Coordinate", 313, "3d"},
};
const VRows kNdtGrph = {
    {"Flag", 367, ""},          {"Symbol Color", 328, ""}, {"Symbol Size", 329, ""},
    {"Symbol Style", 330, ""},  {"Text Display", 326, ""}, {"Text Position", 327, ""},
    {"Text Rotation", 325, ""},
};
const VRows kNdtMupGrph = {
    {"Symbol Color", 328, ""},          {"Symbol Size", 329, ""},  {"Symbol Style", 330, ""},
    {"Text Default Rotation", 342, ""}, {"Text Display", 326, ""}, {"Text Position", 327, ""},
};
const VRows kNdtText = {
    {"Name", 301, ""},
    {"Atmospheric Pressure", 316, ""},
    {"Coordinate Values (X,Y,Z)", 378, "3d"},
    {"Coordinate Values (X,Y)", 379, "2d"},
    {"Elevation", 345, ""},
    {"Heating Value", 320, ""},
    {"Load, Base", 305, ""},
    {"Load, External", 310, ""},
    {"Load, Total Adjusted", 335, ""},
    {"Load, Total Unadjusted", 334, ""},
    {"Pressure", 302, ""},
    {"Pressure Known", 303, ""},
    {"Record Number", 347, ""},
    {"Specific Gravity", 318, ""},
    {"Specific Heat Ratio", 319, ""},
    {"Temperature", 314, ""},
    {"Viscosity", 317, ""},
};
const VRows kNdtFav = {
    {"Calibration Difference", 382, ""},
    {"Calibration Difference, %", 383, ""},
    {"Calibration Value", 380, ""},
    {"Flow Error", 375, ""},
    {"Heating Value", 320, ""},
    {"Load - Total Adjusted", 335, ""},
    {"Pressure", 302, ""},
    {"Specific Gravity", 318, ""},
    {"Specific Heat Ratio", 319, ""},
    {"Temperature", 314, ""},
    {"Viscosity", 317, ""},
};
const VRows kNSearch = {
    {"Name", 0, ""},
    {"Record Number", 4, ""},
};
const VRows kRltdStyle = {
    {"Both", 3, ""},
    {"None", 0, ""},
    {"P Only", 2, ""},
    {"Q Only", 1, ""},
};
const VRows kPdtItem = {
    {"Commpressibility", 16, ""},
    {"Compressor Control Style", 72, ""},
    {"Compressor Control Pressure", 118, ""},
    {"Compressor Size/Type Code", 54, ""},
    {"Customer Count", 22, ""},
    {"Data Changed", 32, ""},
    {"Diameter", 35, ""},
    {"Diameter Units", 49, ""},
    {"Efficiency", 11, ""},
    {"Equation", 5, ""},
    {"Facility Type", 17, ""},
    {"Fittings Attached", 18, ""},
    {"Fitting Size/Type Code", 55, ""},
    {"Flow Rate", 12, ""},
    {"Flow Rate Units", 13, ""},
    {"From Node Name", 2, ""},
    {"Hoop Stress", 68, ""},
    {"Hydraulic Type", 4, ""},
    {"Internal ID Number", 1, ""},
    {"Length", 9, ""},
    {"Length Units", 10, ""},
    {"Link ID Number", 43, ""},
    {"Link To Database", 58, ""},
    {"Matching Attribute Record", 116, "att"},
    {"MAOP", 76, ""},
    {"Name", 46, ""},
    {"OK To Size", 8, ""},
    {"Pressure, Average", 40, ""},
    {"Pressure, Inlet", 42, ""},
    {"Pressure, Outlet", 41, ""},
    {"Pressure Drop", 14, ""},
    {"Pressure Drop Per L", 44, ""},
    {"Pressure Drop Units", 15, ""},
    {"Record Number", 78, ""},
    {"Regulator Size/Type Code", 53, ""},
    {"Regulator Set Pressure", 117, ""},
    {"Reynolds Number", 65, ""},
    {"Roughness", 38, ""},
    {"Size/Type Code", 7, ""},
    {"Size/Type Code (Unlisted)", 36, ""},
    {"Sizing Group", 34, ""},
    {"SMYS", 69, ""},
    {"SMYS Ratio", 70, ""},
    {"Status", 6, ""},
    {"To Node Name", 3, ""},
    {"Valve Size/Type Code", 56, ""},
    {"Velocity", 33, ""},
    {"Volume", 39, ""},
    {"Well Size/Type Code", 57, ""},
};
const VRows kPdtMup = {
    {"Compressor Control Pressure", 118, ""},
    {"Compressor Control Style", 72, ""},
    {"Compressor Size/Type Code", 54, ""},
    {"Customer Count", 22, ""},
    {"Diameter", 35, ""},
    {"Diameter Units", 49, ""},
    {"Efficiency", 11, ""},
    {"Equation", 5, ""},
    {"Facility Type", 17, ""},
    {"Fittings Attached", 18, ""},
    {"Fitting Size/Type Code", 55, ""},
    {"Flow Rate", 12, ""},
    {"Flow Rate Units", 13, ""},
    {"Group Type", 84, ""},
    {"Hydraulic Type", 4, ""},
    {"Length", 9, ""},
    {"Length Units", 10, ""},
    {"Link ID Number", 43, "not6"},
    {"Link ID Number Prefix", 123, "not6"},
    {"Link ID Number Suffix", 124, "not6"},
    {"Link To Database", 58, ""},
    {"MAOP", 76, ""},
    {"OK To Size", 8, ""},
    {"Regulator Set Pressure", 117, ""},
    {"Regulator Size/Type Code", 53, ""},
    {"Roughness", 38, ""},
    {"Size/Type Code", 7, ""},
    {"Size/Type Code Suffix", 73, ""},
    {"Size/Type Code (Unlisted)", 36, ""},
    {"Sizing Group", 34, ""},
    {"Status", 6, ""},
    {"Valve Size/Type Code", 56, ""},
    {"Well Size/Type Code", 57, ""},
};
const VRows kPdtGrph = {
    {"Color", 27, ""},         {"Graphic Line Style", 28, ""}, {"Line Style", 30, ""},
    {"Line Width", 29, ""},    {"Text Aligned", 47, ""},       {"Text Display", 26, ""},
    {"Text Position", 37, ""}, {"Text Rotation", 25, ""},
};
const VRows kPdtMupGrph = {
    {"Line Color", 27, ""},
    {"Line Style", 30, ""},
    {"Line Thickness", 29, ""},
    {"Text Aligned", 47, ""},
    {"Text Default Rotation", 47, ""},
    {"Text Display", 26, ""},
    {"Text Position", 37, ""},
};
const VRows kPdtItemSum = {
    {"Customer Count", 22, ""},
    {"Length", 9, ""},
};
const VRows kPdtText = {
    {"Size/Type Code", 7, ""},
    {"Length", 9, ""},
    {"Customer Count", 22, ""},
    {"Diameter", 35, ""},
    {"Efficiency", 11, ""},
    {"Efficiency, Total", 63, ""},
    {"Fittings", 18, ""},
    {"Flow Rate", 12, ""},
    {"Internal ID Number", 1, ""},
    {"Link ID Number", 43, ""},
    {"MAOP", 76, ""},
    {"Pressure Drop", 14, ""},
    {"Record Number", 78, ""},
    {"Reynolds Number", 65, ""},
    {"Segment Numbers", 71, "dm"},
    {"Size/Type Code & Length", 86, ""},
    {"Velocity", 33, ""},
    {"Opti Factor", 129, ""},
};
const VRows kPdtFav = {
    {"Commpressibility", 16, ""},    {"Flow Rate", 12, ""},
    {"Hoop Stress", 68, ""},         {"Pressure Drop", 14, ""},
    {"Pressure Drop Per L", 44, ""}, {"Reynolds Number", 65, ""},
    {"SMYS Ratio", 70, ""},          {"Velocity", 33, ""},
};
const VRows kEqPipe = {
    {"AGA-Fully Turbulent", 10, ""},
    {"AGA-Partially Turbulent", 9, ""},
    {"AGA-Turbulent", 8, ""},
    {"Colebrook", 14, ""},
    {"IAPMO-HP", 38, ""},
    {"IAPMO-LP", 37, ""},
    {"IFGC-HP", 50, ""},
    {"IFGC-LP", 51, ""},
    {"IGE-TD3 General", 31, ""},
    {"IGE3-LP", 27, ""},
    {"IGE3-MP", 19, ""},
    {"IGT-Improved", 1, ""},
    {"IMC-HP", 33, ""},
    {"IMC-LP", 32, ""},
    {"Mueller-HP", 15, ""},
    {"Mueller-LP", 18, ""},
    {"Oliphant", 13, ""},
    {"Panhandle-A", 6, ""},
    {"Panhandle-B", 7, ""},
    {"Pole-LP", 16, ""},
    {"Spitzglass-HP", 3, ""},
    {"Spitzglass-LP", 2, ""},
    {"TracPipe", 39, ""},
    {"Weymouth", 4, ""},
};
const VRows kHydType = {
    {"Compressor", 2, ""}, {"Fitting", 5, ""}, {"Pipe", 0, ""},
    {"Regulator", 1, ""},  {"Valve", 3, ""},   {"Well", 4, ""},
};
const VRows kPGType = {
    {"2-Point Line", 0, ""},
    {"Arc Line", 1, ""},
    {"Polyline", 3, ""},
};
const VRows kVtxTypeP = {
    {"Attribute", 2, ""},
    {"Graphic", 0, ""},
};
// Unit keys and their entries in order; codes where the list sets them.
const std::vector<std::pair<std::vector<std::string>, Rows>> kUnitLists = {
    {{"DUS", "RUS", "DIAMETER"},
     {{"Centimetre", 0},
      {"cm", 0},
      {"Feet", 0},
      {"ft", 0},
      {"in", 0},
      {"Inches", 0},
      {"m", 0},
      {"Metres", 0},
      {"Microns", 0},
      {"Millimetre", 0},
      {"mm", 0}}},
    {{"EUS", "EFFICIENCY"}, {{"Decimal", 0}, {"%", 0}, {"Percent", 0}}},
    {{"ENERGY"}, {{"Btu", 0}, {"kWh", 0}, {"MBtu", 0}, {"MMBtu", 0}, {"MWh", 0}, {"Therms", 0}}},
    {{"FUEL"}, {{"Cfh/hp", 0}, {"kWh/hp", 0}, {"Mcfh/hp", 0}}},
    {{"HVUS", "HEATING"},
     {{"Btu/cf", 0},
      {"Btu/m3", 0},
      {"Joules/cf", 0},
      {"Joules/m3", 0},
      {"KJ/cf", 0},
      {"KJ/m3", 0},
      {"KJoules/cf", 0},
      {"KJoules/m3", 0},
      {"MBtu/m3", 0},
      {"MJ/m3", 0},
      {"MJoules/m3", 0}}},
    {{"LUS", "LENGTH"},
     {{"Centimetre", 0},
      {"cm", 0},
      {"Feet", 0},
      {"ft", 0},
      {"in", 0},
      {"Inches", 0},
      {"Kilometres", 0},
      {"km", 0},
      {"m", 0},
      {"Metres", 0},
      {"mi", 0},
      {"Miles", 0}}},
    // PUS_FAC: composed below
    {{"PUS", "PRESSURE"},
     {{"atm", 1},       {"Atmosphere", 2}, {"Bar", 3},       {"Feet H2O", 5}, {"ft-wc", 4},  {"in-HG", 8},
      {"in-wc", 6},     {"Inches H2O", 7}, {"Inches HG", 9}, {"Kg/cm2", 10},  {"Kg/m2", 11}, {"KPa", 12},
      {"Millibar", 14}, {"mBar", 13},      {"mm-H2O", 15},   {"mm-HG", 16},   {"MPa", 17},   {"Osi", 18},
      {"pa", 19},       {"Pascals", 20},   {"Psi", 0}}},
    {{"POWER"}, {{"Hp", 0}}},
    {{"QUS", "FLOW"},
     {{"Btu/hr", 0}, {"Ccf/mo", 0},     {"Cfd", 0},      {"Cfh", 0},   {"Cfm", 0},   {"Kilowatts", 0},
      {"kW", 0},     {"Litres/min", 0}, {"M3/d", 0},     {"M3/hr", 0}, {"M3/mo", 0}, {"M3d", 0},
      {"M3h", 0},    {"MBtu/hr", 0},    {"Mcf/mo", 0},   {"Mcfd", 0},  {"Mcfh", 0},  {"Mm3/d", 0},
      {"Mm3d", 0},   {"Mm3h", 0},       {"MMBtu/hr", 0}, {"MMcfd", 0}, {"MMcfh", 0}, {"MMm3/d", 0},
      {"MMm3d", 0},  {"TJ/d", 0},       {"TJ/h", 0}}},
    {{"TIMEUS"}, {{"Hours", 0}, {"Mintues", 0}}},
    {{"TUS", "TEMPERATURE"},
     {{"C", 0},
      {"Celsius", 0},
      {"F", 0},
      {"Fahrenheit", 0},
      {"K", 0},
      {"Kelvin", 0},
      {"R", 0},
      {"Rankine", 0}}},
    {{"VUS", "VISCOSITY"},
     {{"Centipoise", 0},
      {"cp", 0},
      {"cpoise", 0},
      {"Lbf-sec/Ft2", 0},
      {"Lbm/Ft-sec", 0},
      {"Micropoise", 0},
      {"pa-sec", 0},
      {"Pascal-sec", 0}}},
    {{"VELUS", "VELOCITY"},
     {{"Feet/sec", 0},
      {"Fps", 0},
      {"Ft/sec", 0},
      {"KMetres/hr", 3},
      {"KMh", 3},
      {"Metres/sec", 1},
      {"Miles/hr", 2},
      {"Mph", 2},
      {"Mps", 1}}},
    {{"VOLUS", "VOLUME"},
     {{"Ccf", 0}, {"Cf", 0}, {"Litres", 0}, {"M3", 0}, {"MCf", 0}, {"Mm3", 0}, {"MMCf", 0}, {"MMm3", 0}}},
    {{"XYUS", "COORDINATE"}, {{"Centimetre", 9}, {"Feet", 0}, {"Inches", 2}, {"Metres", 8}}},
    // XYUS+: composed below
    {{"ZUS", "ELEVATION"}, {{"Feet", 0}, {"ft", 0}, {"m", 0}, {"Metres", 0}}},
    {{"HEATUS"}, {{"Btu/hr", 0}, {"MBtu/hr", 0}, {"MMBtu/hr", 0}}},
};
const std::vector<std::pair<std::string, Rows>> kAnnotationLists = {
    {"GTX_TVAL_REPLACE", {{"Existing Text Value", 631}}},
    {"GTX_ITEM",
     {{"Value", 601},
      {"Rotation", 602},
      {"Width", 604},
      {"Bold", 605},
      {"Italic", 606},
      {"Underline", 607},
      {"Text Color", 608},
      {"Text Height", 603},
      {"Facility Type", 609},
      {"Group ID", 610},
      {"Group Type", 611},
      {"Line Spacing", 616},
      {"X-Coordinate", 617},
      {"Y-Coordinate", 618},
      {"Record Number", 620},
      {"Transparent Font", 624},
      {"Existing Text Value", 631}}},
    {"GTX_MUP",
     {{"Replacement Text Value", 631},
      {"Rotation", 602},
      {"Bold", 605},
      {"Italic", 606},
      {"Underline", 607},
      {"Text Color", 608},
      {"Text Height", 603},
      {"Facility Type", 609},
      {"Transparent Font", 624}}},
    {"UGD_LINE_ITEM",
     {{"Record Number", 719},
      {"Line Style", 733},
      {"Pattern Spacing", 734},
      {"Line Width", 712},
      {"Line Color", 711},
      {"Facility Type", 713},
      {"Arrowhead Size", 732},
      {"Group Type", 715}}},
    {"UGD_LINE_MUP",
     {{"Line Style", 733},
      {"Pattern Spacing", 734},
      {"Line Width", 712},
      {"Line Color", 711},
      {"Facility Type", 713},
      {"Arrowhead Size", 732}}},
    {"UGD_SYM_ITEM",
     {{"ISO Handling", 720},
      {"Record Number", 719},
      {"Rotation", 709},
      {"Symbol Style", 710},
      {"Symbol Size", 712},
      {"Symbol Size Style", 717},
      {"Symbol Color", 711},
      {"Facility Type", 713},
      {"Group Type", 715}}},
    {"UGD_SYM_MUP",
     {{"ISO Handling", 720},
      {"Rotation", 709},
      {"Symbol Style", 710},
      {"Symbol Size", 712},
      {"Symbol Size Style", 717},
      {"Symbol Color", 711},
      {"Facility Type", 713}}},
    {"UGD_IMG_ITEM",
     {{"ISO Handling", 720},
      {"Record Number", 719},
      {"Width", 712},
      {"Facility Type", 713},
      {"Group Type", 715}}},
    {"UGD_IMG_MUP", {{"Width", 712}, {"Facility Type", 713}}},
};

using Builder = void (*)(ListControl&, const std::string&, int16_t);

Rows build(Builder b, const std::string& key) {
  return filled([&](ListControl& l) { b(l, key, 1); });
}

struct KeyCase {
  Builder builder;
  std::string key;
  const VRows* rows;
  std::string prefix;  // "" for the _NOPREFIX twin and the choice lists
};

// The attribute links the lists read through their hook (the attribute
// layer's at start-up), held here for the vocabulary tests.
std::array<AttSettings, 3>& att_links() {
  static std::array<AttSettings, 3> links;
  return links;
}

class VocabTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    att_links() = {};
    list_seams().Att_Settings = [](int16_t kind) {
      return kind >= 0 && kind < 3 ? att_links()[size_t(kind)] : AttSettings{};
    };
  }
  void set_att(int kind, int16_t file_type, int16_t attached) {
    att_links()[kind].Att_File_Type = file_type;
    att_links()[kind].attached = attached;
  }
};

std::vector<KeyCase> item_keys() {
  std::vector<KeyCase> k;
  auto pair = [&](Builder b, const std::string& key, const VRows& rows, const std::string& prefix) {
    k.push_back({b, key, &rows, prefix});
    k.push_back({b, key + "_NOPREFIX", &rows, ""});
  };
  pair(Make_Cust_List, "CDT_ITEM", kCdtItem, "Customer ");
  pair(Make_Cust_List, "CDT_GRPH", kCdtGrph, "Customer ");
  pair(Make_Cust_List, "CDT_MUP_GRPH", kCdtMupGrph, "Customer ");
  pair(Make_Cust_List, "CDT_MUP", kCdtMup, "Customer ");
  k.push_back({Make_Cust_List, "CDT_ITEM_SUM", &kCdtItemSum, "Customer "});
  k.push_back({Make_Cust_List, "CDT_TEXT", &kCdtText, "Customer "});
  k.push_back({Make_Cust_List, "BRANCH", &kBranch, ""});
  k.push_back({Make_Cust_List, "C_SEARCH", &kCSearch, ""});
  k.push_back({Make_Cust_List, "HEATSTYLE", &kHeatstyle, ""});
  k.push_back({Make_Cust_List, "LOAD_APP", &kLoadApp, ""});
  pair(Make_Node_List, "NDT_ITEM", kNdtItem, "Node ");
  pair(Make_Node_List, "NDT_MUP", kNdtMup, "Node ");
  pair(Make_Node_List, "NDT_GRPH", kNdtGrph, "Node ");
  pair(Make_Node_List, "NDT_MUP_GRPH", kNdtMupGrph, "Node ");
  k.push_back({Make_Node_List, "NDT_TEXT", &kNdtText, "Node "});
  k.push_back({Make_Node_List, "NDT_FAV_ITEM", &kNdtFav, "Node "});
  k.push_back({Make_Node_List, "N_SEARCH", &kNSearch, ""});
  k.push_back({Make_Node_List, "RLTD_STYLE", &kRltdStyle, ""});
  pair(Make_Pipe_List, "PDT_ITEM", kPdtItem, "Pipe ");
  pair(Make_Pipe_List, "PDT_MUP", kPdtMup, "Pipe ");
  pair(Make_Pipe_List, "PDT_GRPH", kPdtGrph, "Pipe ");
  pair(Make_Pipe_List, "PDT_MUP_GRPH", kPdtMupGrph, "Pipe ");
  k.push_back({Make_Pipe_List, "PDT_ITEM_SUM", &kPdtItemSum, "Pipe "});
  k.push_back({Make_Pipe_List, "PDT_TEXT", &kPdtText, "Pipe "});
  k.push_back({Make_Pipe_List, "PDT_FAV_ITEM", &kPdtFav, "Pipe "});
  k.push_back({Make_Pipe_List, "EQ_PIPE", &kEqPipe, ""});
  k.push_back({Make_Pipe_List, "VTX_TYPE", &kVtxTypeP, ""});
  return k;
}

TEST_F(VocabTest, EveryItemKeyUnderEveryCondition) {
  // Conditions: attribute table attached, its file type other than 6, the
  // three-dimensional option, a design method that numbers segments.
  for (int att : {0, 1})
    for (int16_t type : {6, 7})
      for (int three_d : {0, 1})
        for (int16_t method : {0, 101, 104}) {
          for (int kind = 0; kind < 3; ++kind) set_att(kind, type, int16_t(att));
          list_seams().Tab_Settings_Copy[20] = three_d;
          design_method() = method;
          std::vector<std::string> holding;
          if (att) holding.push_back("att");
          if (type != 6) holding.push_back("not6");
          holding.push_back(three_d ? "3d" : "2d");
          if (method >= 100 && method <= 102) holding.push_back("dm");
          for (const KeyCase& c : item_keys()) {
            SCOPED_TRACE(c.key + " att " + std::to_string(att) + " type " + std::to_string(type) + " 3d " +
                         std::to_string(three_d) + " method " + std::to_string(method));
            // Attached linked tables add their fields to no item list.
            EXPECT_EQ(build(c.builder, c.key), expect_rows(*c.rows, c.prefix, holding));
          }
        }
}

TEST_F(VocabTest, CountsUnderConditions) {
  struct Case {
    Builder b;
    const char* key;
    int att;
    int16_t type;
    int three_d;
    int16_t method;
    std::size_t count;
  };
  const Case cases[] = {
      {Make_Cust_List, "CDT_ITEM", 0, 0, 0, 0, 13},   {Make_Cust_List, "CDT_ITEM", 1, 0, 0, 0, 14},
      {Make_Cust_List, "CDT_MUP", 0, 6, 0, 0, 8},     {Make_Cust_List, "CDT_MUP", 0, 7, 0, 0, 11},
      {Make_Cust_List, "CDT_TEXT", 0, 0, 0, 104, 7},  {Make_Cust_List, "CDT_TEXT", 0, 0, 0, 102, 8},
      {Make_Cust_List, "LOAD_APP", 0, 0, 0, 0, 9},    {Make_Node_List, "NDT_ITEM", 0, 0, 0, 0, 36},
      {Make_Node_List, "NDT_ITEM", 1, 0, 1, 0, 38},   {Make_Node_List, "NDT_MUP", 0, 0, 0, 0, 28},
      {Make_Node_List, "NDT_MUP", 0, 0, 1, 0, 29},    {Make_Node_List, "NDT_TEXT", 0, 0, 0, 0, 16},
      {Make_Node_List, "NDT_TEXT", 0, 0, 1, 0, 16},   {Make_Pipe_List, "PDT_ITEM", 0, 0, 0, 0, 48},
      {Make_Pipe_List, "PDT_ITEM", 1, 0, 0, 0, 49},   {Make_Pipe_List, "PDT_MUP", 0, 6, 0, 0, 30},
      {Make_Pipe_List, "PDT_MUP", 0, 0, 0, 0, 33},    {Make_Pipe_List, "PDT_TEXT", 0, 0, 0, 99, 17},
      {Make_Pipe_List, "PDT_TEXT", 0, 0, 0, 103, 17}, {Make_Pipe_List, "PDT_TEXT", 0, 0, 0, 100, 18},
      {Make_Pipe_List, "EQ_PIPE", 0, 0, 0, 0, 24},    {Make_Pipe_List, "EQ_PIPE_FAC", 0, 0, 0, 0, 25},
  };
  for (const Case& c : cases) {
    for (int kind = 0; kind < 3; ++kind) set_att(kind, c.type, int16_t(c.att));
    list_seams().Tab_Settings_Copy[20] = c.three_d;
    design_method() = c.method;
    EXPECT_EQ(build(c.b, c.key).size(), c.count) << c.key;
  }
  EXPECT_EQ(build(Make_Pipe_List, "PDT_TEXT").back(), (Entry{"Pipe Opti Factor", 129}));
}

TEST_F(VocabTest, ChoiceListsWithDesignMethodsAndTheFacilityTable) {
  // Graphic line style 4 runs through the vertices (the store's and the
  // drawing engine's reading); "Polyline" carries it.
  EXPECT_EQ(build(Make_Pipe_List, "P_GTYPE"), (Rows{{"2-Point Line", 0}, {"Arc Line", 1}, {"Polyline", 4}}));
  for (int16_t m : {0, 100, 101, 102, 104}) {
    design_method() = m;
    Rows want;
    for (const VRow& r : kHydType)
      want.push_back({r.code == 1 && (m == 100 || m == 101) ? "Governor" : r.caption, r.code});
    EXPECT_EQ(build(Make_Pipe_List, "HYD_TYPE"), want) << m;
  }
  Rows fac = join({{"Facility Table", -1}}, expect_rows(kEqPipe, "", {}));
  EXPECT_EQ(build(Make_Pipe_List, "EQ_PIPE_FAC"), fac);

  FreeFac();
  EXPECT_EQ(build(Make_Pipe_List, "FACILITY"), (Rows{{"Unspecified", 0}}));
  ASSERT_EQ(ReallocFac(3), 3);
  SetFacVal(1, 1, "Mains", 0);
  SetFacVal(1, 2, "", 7);
  SetFacVal(2, 1, "   ", 0);  // a blank name is listed empty, with its id
  SetFacVal(2, 2, "", 12);
  SetFacVal(3, 1, "Services  ", 0);
  SetFacVal(3, 2, "", 3);
  EXPECT_EQ(build(Make_Pipe_List, "facility"), (Rows{{"Mains", 7}, {"", 12}, {"Services", 3}}));
  FreeFac();
}

TEST_F(VocabTest, KeysInAnyCaseClearingAndHandOver) {
  EXPECT_EQ(build(Make_Cust_List, "cdt_item"), build(Make_Cust_List, "CDT_ITEM"));
  // A leading blank is no key: it reaches the enumerations, which leave the
  // cleared control empty.
  EXPECT_TRUE(build(Make_Cust_List, " CDT_ITEM").empty());
  MemoryList l;
  Make_Cust_List(l, "CDT_GRPH", 0);
  Make_Cust_List(l, "CDT_GRPH", 0);
  EXPECT_EQ(l.count(), 24);
  Make_Cust_List(l, "NOT_A_KEY", 0);
  EXPECT_EQ(l.count(), 24);
  Make_Cust_List(l, "NOT_A_KEY", 1);
  EXPECT_EQ(l.count(), 0);
  // Unknown keys go on to the enumerations, upper-cased.
  EXPECT_EQ(build(Make_Cust_List, "q_match").size(), 3u);
  EXPECT_EQ(build(Make_Pipe_List, "pipe_line_type").size(), 13u);
  EXPECT_EQ(build(Make_Node_List, "NODE_SYM_TYPE+").size(), 12u);
  // The vertex list of the pipe builder shadows the enumeration's.
  EXPECT_EQ(build(Make_Pipe_List, "VTX_TYPE").size(), 2u);
}

TEST_F(VocabTest, AttributeFieldLists) {
  auto fields = [](int kind, int16_t type, std::vector<AttFieldDef> defs) {
    AttSettings& a = att_links()[kind];
    a = AttSettings{};
    a.Att_File_Type = type;
    a.attached = 1;
    a.field_count = int32_t(defs.size());
    for (auto& d : defs) a.fields.push_back(d);
  };
  std::vector<AttFieldDef> five = {
      {"A", "Alpha", 0}, {"B", "Beta", 0}, {"C", "Gamma", 1}, {"D", "Delta", 0}, {"E", "Eps", 0}};
  fields(1, 3, five);
  auto att = [](int16_t kind, int16_t prefix, int16_t external) {
    return filled([&](ListControl& l) { Make_Attribute_Field_List(l, kind, prefix, external); });
  };
  EXPECT_EQ(
      att(1, 1, 1),
      (Rows{
          {"P: Alpha", 2001}, {"P: Beta", 2002}, {"P: Gamma", 2003}, {"P: Delta", 2004}, {"P: Eps", 2005}}));
  EXPECT_TRUE(att(1, 1, 0).empty());
  att_links()[1].attached = 0;
  EXPECT_TRUE(att(1, 1, 1).empty());

  fields(0, 6, {{"LINK_ID", "Link", 1}, {"ADDR", "Address", 1}, {"OWNER", "Owner", 0}});
  EXPECT_EQ(att(0, 0, 0), (Rows{{"Address", 1002}}));
  EXPECT_EQ(att(0, 1, 1), (Rows{{"C: Address", 1002}}));
  fields(2, 10, five);
  EXPECT_TRUE(att(2, 1, 1).empty());
  fields(2, 11, five);
  EXPECT_EQ(att(2, 1, 1).front(), (Entry{"N: Alpha", 3001}));
  EXPECT_TRUE(att(3, 1, 1).empty());
  // A count beyond the defined fields lists what is there.
  att_links()[2].field_count = 99;
  EXPECT_EQ(att(2, 0, 1).size(), 5u);

  // The builders' attribute keys and their flags.
  fields(0, 3, five);
  fields(1, 3, five);
  fields(2, 3, five);
  struct Case {
    Builder b;
    const char* key;
    const char* first;  // nullptr: nothing
  };
  const Case cases[] = {{Make_Cust_List, "CDT_CATT", "Alpha"},
                        {Make_Cust_List, "CDT_CATT_PREFIX", "C: Alpha"},
                        {Make_Cust_List, "CDT_CATT_MUP", nullptr},
                        {Make_Cust_List, "CI_CATT_MUP_PREFIX", nullptr},
                        {Make_Node_List, "NI_NATT", "Alpha"},
                        {Make_Node_List, "NDT_NATT", "Alpha"},
                        {Make_Node_List, "NI_NATT_PREFIX", "N: Alpha"},
                        {Make_Node_List, "NI_NATT_MUP", nullptr},
                        {Make_Node_List, "NI_NATT_MUP_PREFIX", nullptr},
                        {Make_Pipe_List, "PDT_PATT", "Alpha"},
                        {Make_Pipe_List, "PDT_PATT_PREFIX", "P: Alpha"},
                        {Make_Pipe_List, "PI_PATT_MUP", nullptr},
                        {Make_Pipe_List, "PI_PATT_MUP_PREFIX", nullptr}};
  for (const Case& c : cases) {
    Rows r = build(c.b, c.key);
    if (c.first) {
      ASSERT_EQ(r.size(), 5u) << c.key;
      EXPECT_EQ(r[0].first, c.first) << c.key;
    } else {
      EXPECT_TRUE(r.empty()) << c.key;
    }
  }
  // The update keys list a linked table's editable fields.
  fields(1, 6, {{"LINK_ID", "Link", 1}, {"X", "Editable", 1}});
  EXPECT_EQ(build(Make_Pipe_List, "PI_PATT_MUP_PREFIX"), (Rows{{"P: Editable", 2002}}));
}

TEST_F(VocabTest, RelatedModelsOfTheFolder) {
  auto& g = nv::shell::settings_globals();
  g.Model_Folder = tree.folder("models");
  tree.write("models/alpha.hdr", "");
  tree.write("models/BETA.HDR", "");
  tree.write("models/notes.txt", "");
  tree.write("beside/gamma.hdr", "");
  auto sorted = [](Rows r) {
    std::sort(r.begin(), r.end());
    return r;
  };
  EXPECT_EQ(sorted(build(Make_Node_List, "R_MODEL")), (Rows{{"BETA", 0}, {"alpha", 0}}));
  g.Current_Model = tree.path("beside/gamma");
  EXPECT_EQ(build(Make_Node_List, "R_MODEL"), (Rows{{"gamma", 0}}));
  g.Current_Model = tree.path("missing/x");
  EXPECT_TRUE(build(Make_Node_List, "R_MODEL").empty());
  EXPECT_EQ(nv::shell::helper_globals().Busy_Flag, 0);
}

TEST_F(VocabTest, UnitListsByKeyAndSynonym) {
  auto units = [](const std::string& key) { return build(Make_Unit_List, key); };
  for (const auto& [keys, rows] : kUnitLists)
    for (const std::string& k : keys) EXPECT_EQ(units(k), rows) << k;
  auto of = [](const std::string& key) {
    for (const auto& [keys, rows] : kUnitLists)
      if (keys[0] == key) return rows;
    return Rows{};
  };
  const Rows pus = of("PUS");
  EXPECT_EQ(units("PUS_FAC"), join({{"Facility Table", -1}}, pus));
  EXPECT_EQ(units("PUS_FAC").size(), 22u);
  const Rows xy = of("XYUS");
  EXPECT_EQ(units("XYUS+"), join({{"Degrees L/L", 10}, {"Web L/L", 11}}, xy));
  EXPECT_EQ(units("XYUS+").size(), 6u);
  EXPECT_EQ(units("pus"), pus);
  EXPECT_EQ(units("PreSSure"), pus);
  EXPECT_EQ(units("TIMEUS")[1].first, "Mintues");
  // Unknown keys: cleared when asked, else unchanged. Composite lists append.
  MemoryList l;
  Make_Unit_List(l, "QUS", 1);
  Make_Unit_List(l, "ENERGY", 0);
  EXPECT_EQ(l.count(), 33);
  EXPECT_EQ(l.caption(27), "Btu");
  Make_Unit_List(l, "NOPE", 0);
  EXPECT_EQ(l.count(), 33);
  Make_Unit_List(l, "NOPE", 1);
  EXPECT_EQ(l.count(), 0);
}

TEST_F(VocabTest, AnnotationLists) {
  for (const auto& [key, rows] : kAnnotationLists) {
    EXPECT_EQ(build(Make_Annotation_List, key), rows) << key;
  }
  EXPECT_EQ(build(Make_Annotation_List, "gtx_item").size(), 17u);
  EXPECT_TRUE(build(Make_Annotation_List, "GTX").empty());
  // A sorted combo box keeps each field code with its caption.
  QComboBox box;
  ComboBoxList sorted(&box, true);
  Make_Annotation_List(sorted, "GTX_ITEM", 1);
  ASSERT_EQ(sorted.count(), 17);
  EXPECT_EQ(sorted.caption(0), "Bold");
  for (int i = 0; i < sorted.count(); ++i) {
    int32_t want = 0;
    for (const Entry& e : kAnnotationLists[1].second)
      if (e.first == sorted.caption(i)) want = e.second;
    EXPECT_EQ(sorted.item_data(i), want) << sorted.caption(i);
  }
}

}  // namespace
}  // namespace nv::lists::test
