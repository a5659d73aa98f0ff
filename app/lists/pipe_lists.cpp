// The link field vocabulary and the link choice lists: flow equations,
// facility types, hydraulic types, graphic line styles, vertex kinds.
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "lists/item_vocabulary.h"
#include "lists/list_seams.h"
#include "store/model/facility.h"
#include "store/nv10gdi.h"

namespace nv::lists {
namespace {

// A function rather than a stored flag, because the tables below are built once while the settings
// can be asked again later.
bool pipe_att_attached() { return list_seams().Att_Settings(1).attached != 0; }
// The three link ID rows of kMup (43, 123 and 124) share this one condition, so they come and go
// together. The plain "Link ID Number" row of kItem does not depend on it.
bool pipe_att_not_linked() { return list_seams().Att_Settings(1).Att_File_Type != 6; }

// The number beside a caption is the field's code, not its position, and a field keeps it from
// table to table: 12 is Flow Rate here and in kMup, kText and kFav. Changing a code in one table
// alone would make the lists disagree about the same field.
const std::vector<VocabEntry> kItem = {{"Commpressibility", 16},
                                       {"Compressor Control Style", 72},
                                       {"Compressor Control Pressure", 118},
                                       {"Compressor Size/Type Code", 54},
                                       {"Customer Count", 22},
                                       {"Data Changed", 32},
                                       {"Diameter", 35},
                                       {"Diameter Units", 49},
                                       {"Efficiency", 11},
                                       {"Equation", 5},
                                       {"Facility Type", 17},
                                       {"Fittings Attached", 18},
                                       {"Fitting Size/Type Code", 55},
                                       {"Flow Rate", 12},
                                       {"Flow Rate Units", 13},
                                       {"From Node Name", 2},
                                       {"Hoop Stress", 68},
                                       {"Hydraulic Type", 4},
                                       {"Internal ID Number", 1},
                                       {"Length", 9},
                                       {"Length Units", 10},
                                       {"Link ID Number", 43},
                                       {"Link To Database", 58},
                                       {"Matching Attribute Record", 116, pipe_att_attached},
                                       {"MAOP", 76},
                                       {"Name", 46},
                                       {"OK To Size", 8},
                                       {"Pressure, Average", 40},
                                       {"Pressure, Inlet", 42},
                                       {"Pressure, Outlet", 41},
                                       {"Pressure Drop", 14},
                                       {"Pressure Drop Per L", 44},
                                       {"Pressure Drop Units", 15},
                                       {"Record Number", 78},
                                       {"Regulator Size/Type Code", 53},
                                       {"Regulator Set Pressure", 117},
                                       {"Reynolds Number", 65},
                                       {"Roughness", 38},
                                       {"Size/Type Code", 7},
                                       {"Size/Type Code (Unlisted)", 36},
                                       {"Sizing Group", 34},
                                       {"SMYS", 69},
                                       {"SMYS Ratio", 70},
                                       {"Status", 6},
                                       {"To Node Name", 3},
                                       {"Valve Size/Type Code", 56},
                                       {"Velocity", 33},
                                       {"Volume", 39},
                                       {"Well Size/Type Code", 57}};

// Compared with kItem this adds Group Type (84), the link ID prefix and suffix (123, 124) and the
// size code suffix (73). It leaves out fields such as Velocity (33), Reynolds Number (65) and
// Internal ID Number (1).
const std::vector<VocabEntry> kMup = {{"Compressor Control Pressure", 118},
                                      {"Compressor Control Style", 72},
                                      {"Compressor Size/Type Code", 54},
                                      {"Customer Count", 22},
                                      {"Diameter", 35},
                                      {"Diameter Units", 49},
                                      {"Efficiency", 11},
                                      {"Equation", 5},
                                      {"Facility Type", 17},
                                      {"Fittings Attached", 18},
                                      {"Fitting Size/Type Code", 55},
                                      {"Flow Rate", 12},
                                      {"Flow Rate Units", 13},
                                      {"Group Type", 84},
                                      {"Hydraulic Type", 4},
                                      {"Length", 9},
                                      {"Length Units", 10},
                                      {"Link ID Number", 43, pipe_att_not_linked},
                                      {"Link ID Number Prefix", 123, pipe_att_not_linked},
                                      {"Link ID Number Suffix", 124, pipe_att_not_linked},
                                      {"Link To Database", 58},
                                      {"MAOP", 76},
                                      {"OK To Size", 8},
                                      {"Regulator Set Pressure", 117},
                                      {"Regulator Size/Type Code", 53},
                                      {"Roughness", 38},
                                      {"Size/Type Code", 7},
                                      {"Size/Type Code Suffix", 73},
                                      {"Size/Type Code (Unlisted)", 36},
                                      {"Sizing Group", 34},
                                      {"Status", 6},
                                      {"Valve Size/Type Code", 56},
                                      {"Well Size/Type Code", 57}};

const std::vector<VocabEntry> kGrph = {
    {"Color", 27},        {"Graphic Line Style", 28}, {"Line Style", 30},    {"Line Width", 29},
    {"Text Aligned", 47}, {"Text Display", 26},       {"Text Position", 37}, {"Text Rotation", 25}};

// Codes 27 and 29 are the Color and Line Width of kGrph under other captions, so a caption taken
// from one list need not be found in the other; the code is what they share.
const std::vector<VocabEntry> kMupGrph = {{"Line Color", 27},
                                          {"Line Style", 30},
                                          {"Line Thickness", 29},
                                          {"Text Aligned", 47},
                                          {"Text Default Rotation", 47},
                                          {"Text Display", 26},
                                          {"Text Position", 37}};

// Both are quantities that can be totalled over several links, and both keep their kItem codes.
const std::vector<VocabEntry> kItemSum = {{"Customer Count", 22}, {"Length", 9}};

// Efficiency, Total (63), Size/Type Code & Length (86) and Opti Factor (129) appear in no other
// table here. Code 18 reads "Fittings" in this list but "Fittings Attached" in kItem and kMup.
// Segment Numbers depends on a condition of its own.
const std::vector<VocabEntry> kText = {{"Size/Type Code", 7},
                                       {"Length", 9},
                                       {"Customer Count", 22},
                                       {"Diameter", 35},
                                       {"Efficiency", 11},
                                       {"Efficiency, Total", 63},
                                       {"Fittings", 18},
                                       {"Flow Rate", 12},
                                       {"Internal ID Number", 1},
                                       {"Link ID Number", 43},
                                       {"MAOP", 76},
                                       {"Pressure Drop", 14},
                                       {"Record Number", 78},
                                       {"Reynolds Number", 65},
                                       {"Segment Numbers", 71, segment_numbering},
                                       {"Size/Type Code & Length", 86},
                                       {"Velocity", 33},
                                       {"Opti Factor", 129}};

// Each row repeats a caption and code of kItem, so an edit to one of these fields there has to be
// repeated here.
const std::vector<VocabEntry> kFav = {
    {"Commpressibility", 16},    {"Flow Rate", 12},       {"Hoop Stress", 68}, {"Pressure Drop", 14},
    {"Pressure Drop Per L", 44}, {"Reynolds Number", 65}, {"SMYS Ratio", 70},  {"Velocity", 33}};

// The codes have gaps and follow no order, so a row must be found by its code and not by its
// position. Names need the same care: Flow_Eq_Name writes "AGA-Fully Turb" for 10 while the
// caption here is "AGA-Fully Turbulent", so a search for the written name misses the row that a
// search for 10 finds. Code 0, which Flow_Eq_Name calls "Equivalent Length", has no row.
const std::vector<VocabEntry> kEqPipe = {{"AGA-Fully Turbulent", 10},
                                         {"AGA-Partially Turbulent", 9},
                                         {"AGA-Turbulent", 8},
                                         {"Colebrook", 14},
                                         {"IAPMO-HP", 38},
                                         {"IAPMO-LP", 37},
                                         {"IFGC-HP", 50},
                                         {"IFGC-LP", 51},
                                         {"IGE-TD3 General", 31},
                                         {"IGE3-LP", 27},
                                         {"IGE3-MP", 19},
                                         {"IGT-Improved", 1},
                                         {"IMC-HP", 33},
                                         {"IMC-LP", 32},
                                         {"Mueller-HP", 15},
                                         {"Mueller-LP", 18},
                                         {"Oliphant", 13},
                                         {"Panhandle-A", 6},
                                         {"Panhandle-B", 7},
                                         {"Pole-LP", 16},
                                         {"Spitzglass-HP", 3},
                                         {"Spitzglass-LP", 2},
                                         {"TracPipe", 39},
                                         {"Weymouth", 4}};

// Copies kEqPipe while the file's globals are being constructed. Globals of one file are
// constructed in the order they are defined, so this has to stay below kEqPipe; above it, the copy
// would be taken from a table not yet built.
const std::vector<VocabEntry> kEqPipeFac = [] {
  // The extra row goes in first, which makes 25 rows from the 24 of kEqPipe. Its -1 is the code
  // that Flow_Eq_Code gives for "Facility Table".
  std::vector<VocabEntry> v{{"Facility Table", -1}};
  v.insert(v.end(), kEqPipe.begin(), kEqPipe.end());
  return v;
}();

// Reads the design method of the current model at each call, so the answer follows the model
// instead of being fixed when the tables are built.
bool uk_method() {
  int16_t m = nv::shell::model_values().Design_Method;
  return m == 100 || m == 101;
}
// A row takes a plain function without arguments as its condition, so the opposite case needs a
// function of its own.
bool not_uk_method() { return !uk_method(); }

// Code 1 has two captions with opposite conditions, so exactly one of them holds at any time: a
// Design_Method of 100 or 101 gives "Governor", any other value "Regulator". The stored code is 1
// either way, and changing the method renames the type without touching the links.
const std::vector<VocabEntry> kHydType = {{"Compressor", 2},
                                          {"Fitting", 5},
                                          {"Pipe", 0},
                                          {"Governor", 1, uk_method},
                                          {"Regulator", 1, not_uk_method},
                                          {"Valve", 3},
                                          {"Well", 4}};
// Graphic line style 4 runs through the vertices, as the store and the
// drawing engine read it; 3 would draw a straight line.
const std::vector<VocabEntry> kGType = {{"2-Point Line", 0}, {"Arc Line", 1}, {"Polyline", 4}};
// Stored codes again, not positions: "Graphic" is 0 although it is the second row.
const std::vector<VocabEntry> kVtxType = {{"Attribute", 2}, {"Graphic", 0}};

// The rows of the model's facility table, in row order. A network item
// takes no reserved type (a colour legend, a bill of materials text, ...):
// such a type neither reports nor solves, so the item would leave the
// tables and the solve with no word. Only annotation lists offer them.
void facility_types(ListControl& control, bool reserved) {
  char none[64] = {};
  // Row 0 with item 13 answers the number of rows in the table. The buffer is passed because the
  // call takes one; its text is not used.
  int32_t rows = GetFacVal(0, 0, none, 13);
  // With no table rows the list still offers one entry, so a type can be selected, and its code is
  // 0.
  if (rows < 1) {
    control.add_item("Unspecified", 0);
    return;
  }
  // The row number is passed on as an int16_t, so the loop ends at 32767 even for a longer table.
  // The counter itself is 32 bits wide, which lets it step to 32768 and stop; a 16-bit counter
  // could not pass the limit.
  for (int32_t r = 1; r <= rows && r <= INT16_MAX; ++r) {
    // Both buffers are declared inside the loop and zeroed for each row, so no text of the row
    // before can show through.
    char name[64] = {};
    GetFacVal(int16_t(r), 0, name, 1);
    char t[64] = {};
    // Item 1 delivers the name through the buffer, while item 2 delivers the type as the return
    // value. The type is read before anything is added, because it decides whether the row is
    // taken at all.
    int32_t id = GetFacVal(int16_t(r), 0, t, 2);
    if (!reserved && nv::store::is_annotation_facility(id)) continue;
    // The entry carries the type and not the row number: a row 1 named "Mains" with type 7 gives
    // an entry whose code is 7. Rows may therefore move in the table without changing what a link
    // has stored.
    control.add_item(nv::shell::Buffer_To_Text(name, 0), id);
  }
}

// Built at the first call and shared by all later ones. The language guarantees that a local
// static is initialised once, even if two threads arrive together.
const Vocabulary& vocabulary() {
  static const Vocabulary v = [] {
    Vocabulary p;
    p.prefix = "Pipe ";
    p.att_kind = 1;
    add_pair(p.lists, "PDT_ITEM", kItem);
    add_pair(p.lists, "PDT_MUP", kMup);
    add_pair(p.lists, "PDT_GRPH", kGrph);
    add_pair(p.lists, "PDT_MUP_GRPH", kMupGrph);
    // The lists hold the address of a table, not a copy, so the tables have to live as long as the
    // vocabulary. They do, being globals of this file; a table local to the lambda would leave a
    // dangling pointer.
    p.lists.push_back({"PDT_ITEM_SUM", true, &kItemSum});
    p.lists.push_back({"PDT_TEXT", true, &kText});
    p.lists.push_back({"PDT_FAV_ITEM", true, &kFav});
    p.lists.push_back({"EQ_PIPE", false, &kEqPipe});
    p.lists.push_back({"EQ_PIPE_FAC", false, &kEqPipeFac});
    p.lists.push_back({"HYD_TYPE", false, &kHydType});
    p.lists.push_back({"P_GTYPE", false, &kGType});
    p.lists.push_back({"VTX_TYPE", false, &kVtxType});
    // The second number sets the two _PREFIX keys (1) apart from the plain ones (0), and the third
    // sets the PDT_ keys (1) apart from the PI_ keys (0).
    p.att_keys = {
        {"PDT_PATT", 0, 1}, {"PDT_PATT_PREFIX", 1, 1}, {"PI_PATT_MUP", 0, 0}, {"PI_PATT_MUP_PREFIX", 1, 0}};
    // The facility lists cannot be fixed tables, since their rows come from the store and are read
    // anew at each fill. Returning false says that the key is not one of these two and nothing was
    // added; true says that the list has been filled here.
    p.special = [](ListControl& c, const std::string& key) {
      if (key != "FACILITY" && key != "FACILITY_ANNOTATION") return false;
      // The key alone decides on the reserved types: "FACILITY_ANNOTATION" passes true and keeps
      // them, "FACILITY" passes false and drops them.
      facility_types(c, key == "FACILITY_ANNOTATION");
      return true;
    };
    return p;
  }();
  return v;
}

}  // namespace

// Adding a list for links means adding a table and its key to vocabulary(); this entry point stays
// as it is.
void Make_Pipe_List(ListControl& control, const std::string& key, int16_t clear) {
  fill_vocabulary(vocabulary(), control, key, clear);
}

}  // namespace nv::lists
