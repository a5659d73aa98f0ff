// The mass update's setters, one field of one record: value forms,
// arithmetic, type restrictions with all records, unit factors (energy
// rates by the heating value), the unique-name rule, text replacement,
// strict numbers refused.
#include "editor/selection/mass_update.h"

#include "base/shell_globals.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/store_counts.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

class MassUpdateTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Pipe 1, regulator 2, compressor 3; customers 1 and 2 on pipe 1.
    make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {2, 3}, {3, 4}}, 2);
    SetPdtVal(2, 4, "", 1);
    SetPdtVal(3, 4, "", 2);
    for (int32_t p = 1; p <= 3; ++p) {
      SetPdtVal(p, 9, "", 100);
      SetPdtVal(p, 11, "", 1);
      SetPdtVal(p, 12, "", 40);
    }
    SetNdtVal(1, 301, "A", 0);
    SetNdtVal(2, 301, "B", 0);
    for (int32_t n = 1; n <= 4; ++n) SetNdtVal(n, 320, "", 1000);
    SetNdtVal(2, 305, "", 7);
    SetNdtVal(2, 318, "", -0.7);
    SetNdtVal(2, 313, "", 12.5);
    for (int32_t c = 1; c <= 2; ++c) SetCdtVal(c, 433, "", 1);
    SetCdtVal(1, 421, "", 2);
    SetCdtVal(2, 421, "", 0);
    nv::shell::model_values().Heating_Value_Unit_Factor = 1;
  }
};

TEST_F(MassUpdateTest, SettersByField) {
  struct Case {
    char kind;  // 'p' link, 'n' node, 'c' customer
    int32_t record;
    int16_t field;
    const char* value;
    int16_t all, op;
    int32_t list_code;
    int32_t read;  // the field read back
    double want;
  } cases[] = {
      {'p', 1, 11, "1.1", 1, 3, 0, 11, 1.1},     // *1.1, all records: the pipe
      {'p', 2, 11, "1.1", 1, 3, 0, 11, 1},       // not the regulator
      {'p', 2, 11, "1.1", 0, 3, 0, 11, 1.1},     // a found set: every record
      {'p', 1, 9, "10", 1, 1, 0, 9, 110},        // +10
      {'p', 2, 9, "10", 1, 1, 0, 9, 100},        // all records: pipes only
      {'p', 2, 9, "10", 0, 1, 0, 9, 110},        // found set
      {'p', 1, 9, "10", 0, 0, 0, 9, 10},         // no operator: the number
      {'p', 1, 9, "0", 0, 4, 0, 9, 10},          // /0 leaves the length
      {'p', 1, 72, "", 0, 0, 2, 5, 0},           // a pipe has no control style
      {'p', 1, 72, "", 0, 0, 2, 32, 1},          // but is marked changed
      {'p', 1, 75, "", 0, 0, 1, -303, 1},        // the to-node's pressure known
      {'p', 2, 10, "PSI", 0, 0, 0, 94, 1},       // a regulator takes a pressure unit
      {'p', 1, 10, "MILES", 0, 0, 0, 94, 5280},  // a pipe a length unit
      {'p', 1, 13, "MCFH", 0, 0, 0, 97, 1000},
      {'p', 1, 13, "BTU/HR", 0, 0, 0, 97, 0.001},  // from-node heating value 1000
      {'n', 2, 305, "2", 0, 3, 0, 305, 14},        // *2 doubles the base load
      {'n', 2, 305, "-5", 0, 0, 0, 305, -5},       // a sign, not an operator
      {'n', 2, 318, "0.6", 0, 0, 0, 318, -0.6},    // the sign survives
      {'n', 2, 345, "z", 0, 0, 0, 345, 12.5},      // the node's own Z
      {'n', 2, 309, "BTU/HR", 0, 0, 0, 363, 0.001},
      {'n', 2, 320, "500", 0, 0, 0, 363, 0.002},  // the new heating value refactors
      {'n', 2, 361, "", 0, 0, 1, 367, -3},
      {'n', 2, 327, "", 0, 0, 0, 325, -1},        // default position: default rotation
      {'c', 1, 421, "-3", 0, 0, 0, 421, 2},       // fewer than none is refused: the count kept
      {'c', 1, 421, "0", 0, 0, 0, 421, 1},        // none is kept as one
      {'c', 2, 421, "5", 0, 0, 0, 421, 0},        // a count of 0 stays 0
      {'c', 1, 409, "-50", 0, 0, 0, 409, -50},    // '50%' as the driver passes it
      {'c', 1, 405, "MBTU/HR", 0, 0, 0, 444, 1},  // supply main's from-node: 1000
      {'c', 1, 404, "4", 0, 4, 0, 404, 2},        // 8 divided by 4
  };
  SetCdtVal(1, 404, "", 8);
  for (const Case& c : cases) {
    int16_t step = 1, follow = 0, result = 0;
    if (c.kind == 'p') result = Update_Pipe_Value(c.record, c.value, c.all, c.op, c.field, c.list_code, step);
    if (c.kind == 'n') result = Update_Node_Value(c.record, c.value, c.op, c.field, c.list_code);
    if (c.kind == 'c') result = Update_Cust_Value(c.record, c.value, c.op, c.field, c.list_code, follow);
    EXPECT_GE(result, 0);
    double got = 0;
    if (c.read < 0)
      got = GetNdtVal(int32_t(GetPdtVal(c.record, nullptr, 82)), nullptr, -c.read);
    else if (c.kind == 'p')
      got = GetPdtVal(c.record, nullptr, c.read);
    else if (c.kind == 'n')
      got = GetNdtVal(c.record, nullptr, c.read);
    else
      got = GetCdtVal(c.record, nullptr, c.read);
    EXPECT_NEAR(got, c.want, std::fabs(c.want) * 1e-6 + 1e-9)
        << c.kind << c.record << " " << c.field << " " << c.value;
  }
  EXPECT_EQ(GetNdtVal(1, nullptr, 303), 0);  // never the from-node
}

// A new value no law can take is not written: the record keeps its own and
// is not marked changed. A pipe's efficiency (as a factor, 0 < e <= 2), a
// node's pressure (|p| <= 100,000 psi) and atmosphere (0 to 30 psi), a
// roughness of 3.7 bores or more under a law with the rough-pipe term.
TEST_F(MassUpdateTest, ValuesPastTheirRangesAreNotWritten) {
  nv::shell::model_values().Efficiency_Unit_Factor = 1;
  SetNdtVal(2, 362, "", 1);
  SetNdtVal(2, 302, "", 50);
  SetNdtVal(2, 316, "", 14.7);
  struct Case {
    char kind;
    int16_t field;
    const char* value;
    int16_t op;
    double kept;  // the field after: the old value when refused
    bool refused;
  } cases[] = {
      {'p', 11, "3e38", 0, 1, true},
      {'p', 11, "-1", 0, 1, true},
      {'p', 11, "0", 0, 1, true},
      {'p', 11, "3", 3, 1, true},
      {'p', 11, "1.5", 3, 1.5, false},
      {'p', 11, "2", 0, 2, false},
      {'n', 302, "3e38", 0, 50, true},
      {'n', 302, "-3e38", 0, 50, true},
      {'n', 302, "60", 0, 60, false},
      {'n', 316, "3e38", 0, 14.7, true},
      {'n', 316, "-1", 0, 14.7, true},
      {'n', 316, "14.5", 0, 14.5, false},
      {'p', 38, "8", 0, 0.0006, true},
      {'p', 38, "0.002", 0, 0.002, false},
      // A length shorter than the least the solve takes; a regulator's set
      // pressure ('r', pipe 2) past what the laws take.
      {'p', 9, "-5", 0, 100, true},
      {'p', 9, "0", 0, 100, true},
      {'p', 9, "1e-50", 0, 100, true},
      {'p', 9, "250", 0, 250, false},
      {'r', 9, "1e6", 0, 100, true},
      {'r', 9, "3e38", 0, 100, true},
      {'r', 9, "60", 0, 60, false},
      // A set pressure with the outlet's atmosphere, as the solve holds it
      // (node 3 at 14.7 psi); an elevation the first atmosphere formula
      // gives none at (56,267 ft); a gas temperature of none; gas
      // properties the solve refuses.
      {'r', 9, "99999", 0, 60, true},
      {'n', 345, "60000", 0, 100, true},
      {'n', 345, "1e30", 0, 100, true},
      {'n', 345, "5000", 0, 5000, false},
      {'n', 314, "-500", 0, 60, true},
      {'n', 314, "1e30", 0, 60, true},
      {'n', 314, "70", 0, 70, false},
      {'n', 317, "0", 0, 1e-5, true},
      {'n', 318, "0", 0, 0.6, true},
      {'n', 319, "-1", 0, 1.3, true},
      {'n', 320, "-5", 0, 1000, true},
  };
  auto& method = nv::model::header_globals().Patm_Method;
  const int16_t kept_method = method;
  method = 1;
  nv::model::header_globals().Elevation_Unit_Factor = 1;
  nv::shell::model_values().Temperature_Unit_Name = "F";
  SetNdtVal(2, 345, "", 100);
  SetNdtVal(2, 314, "", 60);
  SetNdtVal(2, 317, "", 1e-5);
  SetNdtVal(2, 318, "", 0.6);
  SetNdtVal(2, 319, "", 1.3);
  SetNdtVal(2, 320, "", 1000);
  const int32_t outlet = int32_t(GetPdtVal(2, nullptr, 82));
  SetNdtVal(outlet, 316, "", 14.7);
  // Colebrook's law on a 2 in bore: a roughness of 7.4 in or more has no
  // rough-pipe term.
  SetPdtVal(1, 5, "", 14);
  SetPdtVal(1, 7, "2", 0);
  SetPdtVal(1, 92, "", 1);
  SetPdtVal(1, 38, "", 0.0006);
  SetPdtVal(2, 94, "", 1);  // the regulator's set pressure in psi
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.kind) + std::to_string(c.field) + " " + c.value);
    const int32_t link = c.kind == 'r' ? 2 : 1;
    const bool pipe = c.kind != 'n';
    SetPdtVal(link, 32, "", 0);
    SetNdtVal(2, 332, "", 0);
    int16_t step = 1;
    const int16_t result = pipe ? Update_Pipe_Value(link, c.value, 0, c.op, c.field, 0, step)
                                : Update_Node_Value(2, c.value, c.op, c.field, 0);
    EXPECT_EQ(result < 0, c.refused);
    const double got = pipe ? GetPdtVal(link, nullptr, c.field) : GetNdtVal(2, nullptr, c.field);
    EXPECT_NEAR(got, c.kept, 1e-5);
    const double changed = pipe ? GetPdtVal(link, nullptr, 32) : GetNdtVal(2, nullptr, 332);
    EXPECT_EQ(changed != 0, !c.refused);
  }
  method = kept_method;
}

TEST_F(MassUpdateTest, NamesTextsAndRefusals) {
  // A name another node bears is refused unless duplicates are allowed.
  EXPECT_EQ(Update_Node_Value(2, "A", 0, 301, 0), 0);
  char b[64] = {};
  GetNdtVal(2, b, 301);
  EXPECT_STREQ(b, "B");
  EXPECT_EQ(Update_Node_Value(2, "C ", 0, 301, 0), 3);
  EXPECT_EQ(Update_Node_Value(3, "C", 0, 301, 0), 0);
  nv::shell::settings_globals().Preferences[17] = 1;
  EXPECT_EQ(Update_Node_Value(3, "C", 0, 301, 0), 3);
  nv::shell::settings_globals().Preferences[17] = 0;
  EXPECT_EQ(Update_Node_Value(1, " X ", 0, 338, 0), 3);  // suffix, both trimmed
  GetNdtVal(1, b, 301);
  EXPECT_STREQ(b, "A X");
  // Names are compared as the store keeps them, 40 characters: a name, or
  // a prefix that pushes one past 40, alike in its first 40 is refused.
  const std::string forty(40, 'N');
  EXPECT_EQ(Update_Node_Value(1, forty + "1", 0, 301, 0), 3);
  EXPECT_EQ(Update_Node_Value(2, forty + "2", 0, 301, 0), 0);
  GetNdtVal(2, b, 301);
  EXPECT_STREQ(b, "C");
  EXPECT_EQ(Update_Node_Value(2, forty, 0, 337, 0), 0);  // 40 N + "C" keeps 40 N
  EXPECT_EQ(Update_Node_Value(2, forty.substr(2), 0, 337, 0), 3);
  GetNdtVal(2, b, 301);
  EXPECT_EQ(std::string(b), forty.substr(2) + "C");
  // Text replacement: case-blind, never in what it inserted, lines kept.
  ReadUserText(1, 0, "", 0);
  ReallocTXY(1);
  const int32_t t = GetNextGtxCnt();
  UpdateTXY(t, 0, 0, 5, 0, 0, 0, 0, 0, 0, "MAIN main\r\nmain");
  Update_Gtx_Value(t, "Main St", 631, 0, "main");
  std::string text(4097, '\0');
  GetGtxVal(t, text.data(), 601);
  EXPECT_EQ(std::string(text.c_str()), "Main St Main St\r\nMain St");
  Update_Gtx_Value(t, "x", 631, 0, "");
  GetGtxVal(t, text.data(), 601);
  EXPECT_EQ(std::string(text.c_str()), "Main St Main St\r\nMain St");
  // Graphics: the arrowhead only on style 10; a size style of -1 negates.
  ReadUGData(1, 0, "", 0);
  ReallocUgd(1);
  const int32_t g = GetNextUgdCnt();
  SetUgdVal(g, 710, 3);
  SetUgdVal(g, 712, 2);
  SetUgdVal(g, 709, 7);
  Update_Ugd_Value(g, "9", 732, 0);
  EXPECT_EQ(GetUgdVal(g, 709), 7);
  Update_Ugd_Value(g, "", 717, -1);
  EXPECT_EQ(GetUgdVal(g, 712), -2);
  // A number field given no number: refused, nothing set.
  EXPECT_EQ(Update_Ugd_Value(g, "", 712, 0), -1);
  // Keyed texts: the first matching key; a count of 0 changes nothing.
  std::vector<KeyedText> rows(3);
  rows[1].key = "N1";
  rows[2].key = "N2";
  Set_Keyed_Text("N2", "two", 0, rows);
  EXPECT_TRUE(rows[2].text.empty());
  Set_Keyed_Text("N2", "two", 2, rows);
  EXPECT_EQ(rows[2].text, "two" + std::string(253, ' '));
}

}  // namespace
}  // namespace nv::editor::test
