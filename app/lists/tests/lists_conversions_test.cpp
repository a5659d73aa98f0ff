// Conversions between stored codes and captions: flow equations, line
// settings, facility types, load applications and the enumerations.
#include "lists/code_conversions.h"
#include "lists/enumerations.h"
#include "lists/item_vocabulary.h"
#include "lists/tests/lists_test_support.h"
#include "store/nv10gdi.h"

namespace nv::lists::test {
namespace {

// One code with every text expected to read as it and the single name expected to be written for
// it. Several texts may lead to one code, so reading is many to one: "IGT" and "IGT-IMPROVED" both
// give 1.
struct FlowEq {
  int16_t code;
  std::vector<std::string> accepted;
  std::string name;
};

// Names accepted (upper case) and the name written, by code.
const std::vector<FlowEq> kFlowEqs = {
    {-1, {"FACILITY TABLE"}, "Facility Table"},
    {0, {"PIPE TABLE", "EQUIVALENT LENGTH"}, "Equivalent Length"},
    {1, {"IGT", "IGT-IMPROVED"}, "IGT-Improved"},
    {2, {"SPITZ-LP", "SPITZGLASS-LP"}, "Spitzglass-LP"},
    {3, {"SPITZ-HP", "SPITZGLASS-HP"}, "Spitzglass-HP"},
    {4, {"WEYMOUTH"}, "Weymouth"},
    {6, {"PAN-A", "PANHANDLE-A"}, "Panhandle-A"},
    {7, {"PAN-B", "PANHANDLE-B"}, "Panhandle-B"},
    {8, {"AGA-TURB", "AGA-TURBULENT"}, "AGA-Turbulent"},
    {9, {"AGA-PARTIALLY TURB", "AGA-PARTIALLY TURBULENT"}, "AGA-Partially Turb"},
    {10, {"AGA-FULLY TURB", "AGA-FULLY TURBULENT"}, "AGA-Fully Turb"},
    {13, {"OLIPHANT"}, "Oliphant"},
    {14, {"COLEBROOK"}, "Colebrook"},
    {15, {"MUELLER-HP"}, "Mueller-HP"},
    {16, {"POLE-LP"}, "Pole-LP"},
    {18, {"MUELLER-LP"}, "Mueller-LP"},
    {19, {"IGE3-MP"}, "IGE3-MP"},
    {27, {"IGE3-LP"}, "IGE3-LP"},
    {31, {"IGE-TD3 GENERAL"}, "IGE-TD3 General"},
    {32, {"IMC-LP"}, "IMC-LP"},
    {33, {"IMC-HP"}, "IMC-HP"},
    {37, {"IAPMO-LP"}, "IAPMO-LP"},
    {38, {"IAPMO-HP"}, "IAPMO-HP"},
    {39, {"TRACPIPE"}, "TracPipe"},
    {50, {"IFGC-HP"}, "IFGC-HP"},
    {51, {"IFGC-LP"}, "IFGC-LP"},
    {52, {"CRANE-K"}, "Crane-K"},
    {53, {"CRANE-CV"}, "Crane-Cv"},
    {54, {"GENERIC DP2"}, "Generic Dp2"},
    {55, {"FIXED DP"}, "Fixed Dp"},
    {56, {"GENERIC DP X P1"}, "Generic Dp x P1"},
    {57, {"ORIFICE METER"}, "Orifice Meter"},
    {58, {"TURBINE METER"}, "Turbine Meter"},
};

std::string lower(std::string s) {
  // The cast is needed because tolower is undefined for a negative value other than EOF, which a
  // plain char can hold.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

using ConversionTest = ListsTest;

// Checks that code to name to code is lossless. The opposite way is not: "Pipe Table" reads as 0,
// and 0 is written as "Equivalent Length".
TEST_F(ConversionTest, FlowEquationNamesReadBack) {
  for (const FlowEq& e : kFlowEqs) {
    for (const std::string& a : e.accepted) {
      EXPECT_EQ(Flow_Eq_Code(a), e.code) << a;
      EXPECT_EQ(Flow_Eq_Code(lower(a)), e.code) << a;
      // A line end or padding after the name must not matter, nor must letter case.
      EXPECT_EQ(Flow_Eq_Code(a + "\r\n"), e.code) << a;
      EXPECT_EQ(Flow_Eq_Code(a + "   "), e.code) << a;
    }
    EXPECT_EQ(Flow_Eq_Name(e.code), e.name);
    EXPECT_EQ(Flow_Eq_Code(Flow_Eq_Name(e.code)), e.code) << e.name;
  }
  // 5, 11, 12 and 17 are gaps between the codes in use, and 100 and -2 lie outside them; all give
  // an empty name.
  for (int16_t missing : {5, 11, 12, 17, 100, -2}) EXPECT_EQ(Flow_Eq_Name(missing), "") << missing;
  // The missing hyphen is enough to make the text unknown. Unknown text gives 0, which is also the
  // code of "Equivalent Length", so a result of 0 does not prove that the name was recognised.
  EXPECT_EQ(Flow_Eq_Code("Panhandle A"), 0);
  EXPECT_EQ(Flow_Eq_Code("no such equation"), 0);
  EXPECT_EQ(Flow_Eq_Name(Flow_Eq_Code("Pipe Table")), "Equivalent Length");
  // The two AGA captions of the pipe-equation list convert to their codes.
  EXPECT_EQ(List_Text_To_Code("PIPE_EQ", "AGA-Fully Turbulent"), 10);
  EXPECT_EQ(List_Text_To_Code("PIPE_EQ", "AGA-Partially Turbulent"), 9);
  // Ties the real list to the converter: a row added to kEqPipe fails here until Flow_Eq_Code
  // knows its caption. The "Facility Table" row with -1 is covered too.
  for (const Entry& e : filled([](ListControl& l) { Make_Pipe_List(l, "EQ_PIPE_FAC", 1); }))
    EXPECT_EQ(Flow_Eq_Code(e.first), e.second) << e.first;
  // The key compares exactly: lower case reaches the enumerations.
  EXPECT_EQ(List_Text_To_Code("pipe_eq", "Weymouth"), 0);
}

TEST_F(ConversionTest, LineSettingNames) {
  // Each pipe line style by its caption, so the caption converts back.
  const std::pair<int16_t, const char*> styles[] = {{0, "Default"},
                                                    {1, "Solid"},
                                                    {2, "Dashed"},
                                                    {3, "Dotted"},
                                                    {4, "Dash-Dot"},
                                                    {5, "Dash-Dot-Dot"},
                                                    {6, "Invisible"},
                                                    {7, "Dash-Dot-Dot-Dot"},
                                                    {16, "Long Dashed"},
                                                    {17, "Long Dash-Dot"},
                                                    {18, "Long Dash-Dot-Dot"},
                                                    {19, "Long Dash-Dot-Dot-Dot"},
                                                    {20, "Long Dash-Dot-Dash-Dot"},
                                                    {22, "Dash-Dash-Dot"},
                                                    {98, "Facility Table"},
                                                    {99, "Pipe Property Table"},
                                                    {-5, "Solid"},
                                                    {12, "Solid"}};
  for (const auto& [code, name] : styles) {
    EXPECT_EQ(Line_Style_Name(code), name) << code;
    // -5 and 12 are no styles of their own and are merely named "Solid". That caption converts
    // back to 1, so they cannot take part in the round trip.
    if (code != -5 && code != 12) {
      EXPECT_EQ(Enum_Code_For_Text("PIPE_LINE_TYPE+", Line_Style_Name(code)), code) << code;
    }
  }
  const std::pair<int16_t, const char*> sizes[] = {
      {0, "Default"}, {98, "Facility Table"}, {99, "Pipe Property Table"}, {3, "3"}, {-2, "-2"},
      {250, "250"}};
  // 0, 98 and 99 have names; the other sizes, negative ones included, are written as plain
  // numbers.
  for (const auto& [code, name] : sizes) EXPECT_EQ(Line_Size_Name(code), name) << code;
  const std::pair<int32_t, const char*> colours[] = {{-3, "Facility Table"},  {-2, "Pipe Property Table"},
                                                     {-1, "Default"},         {0, "Selected Color"},
                                                     {255, "Selected Color"}, {0x00FFFFFF, "Selected Color"}};
  // The three negative codes have names of their own, while 0 is already a real colour (black) and
  // must not read as "Default".
  for (const auto& [code, name] : colours) EXPECT_EQ(Line_Color_Name(code), name) << code;
  EXPECT_EQ(List_Code_To_Text("LINE_COLOR", 255), "Selected Color");
  // The value arrives as a floating-point number and is reduced to a whole code before it is
  // written.
  EXPECT_EQ(List_Code_To_Text("PIPE_LINE_SIZE", 3.4), "3");
  EXPECT_EQ(List_Code_To_Text("PIPE_LINE_SIZE", 98), "Facility Table");
  EXPECT_EQ(Node_Sym_Type_Name(0), "Default");
  EXPECT_EQ(Node_Sym_Type_Name(-6), "Star - Hollow");
  EXPECT_EQ(Node_Sym_Type_Name(110), "");
}

TEST_F(ConversionTest, KeyedConversions) {
  // Here 0 means "Yes" and -1 "No", unlike the "Y/N" key below, where "Yes" is 1.
  EXPECT_EQ(List_Code_To_Text("GP_Y/N", 0), "Yes");
  EXPECT_EQ(List_Code_To_Text("GP_Y/N", 0.7), "Yes");
  EXPECT_EQ(List_Code_To_Text("GP_Y/N", -1), "No");
  EXPECT_EQ(List_Code_To_Text("ON/OFF", 0), "On");
  EXPECT_EQ(List_Code_To_Text("ON/OFF", 1), "Off");
  EXPECT_EQ(List_Text_To_Code("Y/N", "Yes"), 1);
  // The order of the letters in the key matters: "Yes" is 1 under "Y/N" but 0 under "N/Y".
  EXPECT_EQ(List_Text_To_Code("N/Y", "Yes"), 0);
  EXPECT_EQ(List_Code_To_Text("NOT_A_KEY", 1), "");
  const std::pair<int16_t, const char*> loads[] = {
      {0, "None"},        {1, "From"},          {-2, "To"},          {3, "Both"}, {11, "Div-Wet<77"},
      {12, "Div-Wet>76"}, {-13, "Div-Non Old"}, {14, "Div-Non New"}, {9, ""}};
  // The sign is ignored when naming, so -2 reads "To" and -13 "Div-Non Old", while 9 belongs to no
  // entry and gives an empty text.
  for (const auto& [code, name] : loads) EXPECT_EQ(List_Code_To_Text("LOAD_APP", code), name) << code;
  // Special group types convert back too (the start value chooses the rows).
  EXPECT_EQ(List_Text_To_Code("GRP_TYPE", "Color Legend"), 30001);
  EXPECT_EQ(List_Text_To_Code("GRP_TYPE", "Unspecified"), 0);
  EXPECT_EQ(List_Code_To_Text("GRP_TYPE", 30005), "Symbol Table");
}

TEST_F(ConversionTest, FacilityTypesThroughTheStore) {
  // The facility table belongs to the store and not to the test, so rows left by an earlier test
  // are dropped first.
  FreeFac();
  // An ASSERT, because the writes below need both rows to exist.
  ASSERT_EQ(ReallocFac(2), 2);
  // Item 1 takes the name from the text argument and item 2 the type from the number, matching
  // what facility_types reads.
  SetFacVal(1, 1, "Mains", 0);
  SetFacVal(1, 2, "", 7);
  SetFacVal(2, 1, "Negative", 0);
  SetFacVal(2, 2, "", -4);
  EXPECT_EQ(List_Code_To_Text("FACILITY", 7), "Mains");
  // 6.6 has to round to 7 to find "Mains"; cutting off the fraction would look for 6 and find
  // nothing.
  EXPECT_EQ(List_Code_To_Text("FACILITY", 6.6), "Mains");
  // No row has type -2, yet it reads "Varies", whereas the equally absent 99 gives an empty text.
  EXPECT_EQ(List_Code_To_Text("FACILITY", -2), "Varies");
  EXPECT_EQ(List_Code_To_Text("FACILITY", 99), "");
  EXPECT_EQ(List_Text_To_Code("FACILITY", "Mains"), 7);
  // The row exists with type -4, but a negative type is not handed back by name: the result is 0,
  // the same as for a name the table lacks.
  EXPECT_EQ(List_Text_To_Code("FACILITY", "Negative"), 0);
  EXPECT_EQ(List_Text_To_Code("FACILITY", "None such"), 0);
  // Leaves no rows for the next test. A failed ASSERT above returns before this point, which is
  // one more reason for clearing at the start.
  FreeFac();
}

}  // namespace
}  // namespace nv::lists::test
