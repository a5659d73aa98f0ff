// Property tables in memory: the six table files, written here from their
// record layouts, loaded and queried through the value codes.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "store/tests/tables_fixtures.h"

using namespace tables_test;

namespace {

// Factors of the units used below, from the unit tables (base units: inches
// for diameters, feet for lengths, psi for pressures).
constexpr double kMillimetre = 0.03937;
constexpr double kMetre = 3.2808399200439453;
constexpr double kKiloPascal = 0.145;

struct PipeRow {
  std::string code;
  float wall = 0, od = 0, id = 0, rough = 0, eff = 100, cost = 0, smys = 0;
  int16_t use = 1;
  float factor = 1;
  std::string dunits = "Inches";
  int16_t group = -1, display = 1;
  std::string sunits = "Psi";
  int32_t color = -1;
  int16_t style = 0, thickness = 0;
  std::string part, desc, ref, spec;
  int16_t equation = 0;
};

Rec pipe_record(const PipeRow& p) {
  Rec r(432);
  r.text(0, 40, p.code)
      .f32(40, p.wall)
      .f32(44, p.od)
      .f32(48, p.id)
      .f32(52, p.rough)
      .f32(56, p.eff)
      .f32(60, p.cost)
      .f32(64, p.smys)
      .i16(68, p.use)
      .f32(70, p.factor)
      .text(74, 10, p.dunits)
      .i16(84, p.group)
      .i16(86, p.display)
      .text(88, 10, p.sunits)
      .i32(98, p.color)
      .i16(102, p.style)
      .i16(104, p.thickness)
      .text(106, 20, p.part)
      .text(126, 80, p.desc)
      .text(206, 80, p.ref)
      .text(286, 20, "")
      .text(306, 20, "")
      .text(326, 40, p.spec)
      .text(366, 40, "")
      .i16(406, p.equation);
  return r;
}

struct RegRow {
  std::string code;
  int16_t equation = 0;
  float coef = 0, parm1 = 0, parm2 = 0, parm4 = 0, parm5 = 0, min_dp = 0;
  std::string units = "Psi";
  int16_t display = 1;
  float cost = 0, droop = 0;
  std::string droop_units = "Percent";
};

Rec reg_record(const RegRow& g) {
  Rec r(430);
  r.text(0, 40, g.code)
      .i16(40, g.equation)
      .f32(116, g.coef)
      .f32(120, g.parm1)
      .f32(124, g.parm2)
      .f32(128, g.parm4)
      .f32(132, g.parm5)
      .f32(136, g.min_dp)
      .text(140, 10, g.units)
      .i16(150, g.display)
      .text(152, 20, "RP-1")
      .text(172, 80, "a regulator")
      .f32(412, g.cost)
      .f32(416, g.droop)
      .text(420, 10, g.droop_units);
  return r;
}

struct CompRow {
  std::string code;
  int16_t method = 0;
  float p1 = 0, p2 = 0, p3 = 0, fuel = 0, power = 0;
  std::string fuel_units = "Cfh/hp", power_units = "Hp";
  int16_t display = 1;
};

Rec comp_record(const CompRow& c) {
  Rec r(388);
  r.text(0, 40, c.code)
      .i16(40, c.method)
      .f32(42, c.p1)
      .f32(46, c.p2)
      .f32(50, c.p3)
      .f32(54, c.fuel)
      .f32(58, c.power)
      .text(62, 10, c.fuel_units)
      .text(72, 10, c.power_units)
      .i16(82, c.display)
      .f32(384, 12.5f);
  return r;
}

Rec valve_record(const std::string& code, int16_t eq, float eq_d, const std::string& d_units, float factor,
                 float parm1, int16_t display) {
  Rec r(344);
  r.text(0, 40, code)
      .i16(40, eq)
      .f32(42, eq_d)
      .text(46, 10, d_units)
      .f32(56, factor)
      .f32(60, parm1)
      .i16(78, display)
      .text(80, 20, "V-1");
  return r;
}

Rec well_record(const std::string& code, float coef, float exponent, int16_t display) {
  Rec r(324);
  r.text(0, 40, code).f32(42, coef).f32(46, exponent).i16(58, display).text(80, 80, "a well");
  return r;
}

struct FitRow {
  std::string code;
  float l = 0, d = 0, rough = 0, eff = 100;
  std::string dunits = "Inches", lunits = "Feet";
  std::string sizing_type;
  int16_t sizing_group = 99;
  float min_id = 0, max_id = 0;
  int16_t display = 1;
  std::string part, desc;
  int16_t method = 0, symbol = 1003;
  float cost = 0;
};

Rec fit_record(const FitRow& f) {
  Rec r(436);
  r.text(0, 40, f.code)
      .f32(40, f.l)
      .f32(44, f.d)
      .f32(48, f.rough)
      .f32(52, f.eff)
      .text(56, 10, f.dunits)
      .text(66, 10, f.lunits)
      .text(136, 20, f.sizing_type)
      .i16(156, f.sizing_group)
      .f32(158, f.min_id)
      .f32(162, f.max_id)
      .i16(166, f.display)
      .text(168, 20, f.part)
      .text(188, 80, f.desc)
      .text(268, 80, "ref")
      .text(348, 40, "spec.pdf")
      .i16(428, f.method)
      .i16(430, f.symbol)
      .f32(432, f.cost);
  return r;
}

template <class Row>
Row keyed(const std::string& code) {
  Row r;
  r.code = code;
  return r;
}

std::string text_code(double (*get)(int16_t, char*, int16_t), int16_t row, int16_t code) {
  char buf[128];
  std::memset(buf, 0, sizeof buf);
  EXPECT_EQ(get(row, buf, code), 1);
  return buf;
}

class LutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreePLut();
    FreeLut();
  }
  void TearDown() override {
    FreePLut();
    FreeLut();
  }
  CapturedMessages messages;
  ScratchDir dir;
};

// ------------------------------------------------------------------ pipe

TEST_F(LutTest, PipeTableLoadsInBaseUnits) {
  PipeRow a;
  a.code = "90 MM PE";
  a.wall = 5.2f;
  a.od = 90;
  a.id = 89.1f;
  a.rough = 0.01f;
  a.eff = 97;
  a.cost = 12.5f;
  a.smys = 1000;
  a.use = 3;
  a.factor = 0.03937f;
  a.dunits = "Millimetre";  // fills its field: no NUL
  a.group = 4;
  a.sunits = "KPa";
  a.equation = 6;
  a.desc = "polyethylene";
  PipeRow b;
  b.code = "2 IPS";
  b.id = 2.067f;
  b.display = 0;
  std::string p = dir.path("t.ppf");
  write_table(p, 432, "NV.10.2", {pipe_record(a), pipe_record(b)});
  ASSERT_EQ(ReadPLut(p.c_str()), 2);
  char t[128] = "";
  EXPECT_EQ(GetPLutVal(0, t, 13), 2);
  EXPECT_NEAR(GetPLutVal(1, t, 2), 89.1 * 0.03937, 1e-5);
  EXPECT_NEAR(GetPLutVal(1, t, 9), 90 * 0.03937, 1e-5);
  EXPECT_NEAR(GetPLutVal(1, t, 11), 5.2 * 0.03937, 1e-5);
  EXPECT_NEAR(GetPLutVal(1, t, 8), 0.01 * 0.03937, 1e-8);
  EXPECT_NEAR(GetPLutVal(1, t, 7), 0.97, 1e-6);
  EXPECT_NEAR(GetPLutVal(1, t, 12), 1000 * kKiloPascal, 1e-3);
  EXPECT_FLOAT_EQ(GetPLutVal(1, t, 5), 12.5f);
  EXPECT_EQ(GetPLutVal(1, t, 1), 3);
  EXPECT_EQ(GetPLutVal(1, t, 3), 6);
  EXPECT_EQ(GetPLutVal(1, t, 4), 1);
  EXPECT_EQ(GetPLutVal(2, t, 4), 0);
  EXPECT_EQ(GetPLutVal(1, t, 10), 4);
  EXPECT_EQ(text_code(GetPLutVal, 2, 6), "2 IPS");
  const auto* rows = GetPLutAddress();
  ASSERT_NE(rows, nullptr);
  EXPECT_STREQ(rows[1].dimension_units, "Millimetre");
  EXPECT_STREQ(rows[1].stress_units, "KPa");
  EXPECT_STREQ(rows[1].description, "polyethylene");
  EXPECT_EQ(rows[1].pipe_line_color, -1);
  EXPECT_STREQ(rows[0].size_type_code, "");
  std::strcpy(t, "2 IPS");
  EXPECT_EQ(GetPLutVal(0, t, 0), 2);
  EXPECT_EQ(FindPLutRno("90 MM PE", 0), 1);
  EXPECT_EQ(FindPLutRno("90 MM", 0), 0);
}

TEST_F(LutTest, PipeRowsOutsideTheTableReadAsAbsent) {
  PipeRow a;
  a.code = "A";
  a.id = 4;
  std::string p = dir.path("t.ppf");
  write_table(p, 432, "NV.10.2", {pipe_record(a)});
  ASSERT_EQ(ReadPLut(p.c_str()), 1);
  char t[128] = "";
  for (int16_t code = 1; code <= 12; ++code) {
    EXPECT_EQ(GetPLutVal(2, t, code), 0) << code;
    EXPECT_EQ(GetPLutVal(32767, t, code), 0) << code;
    EXPECT_EQ(GetPLutVal(-1, t, code), 0) << code;
  }
  EXPECT_EQ(GetPLutVal(5, t, 13), 1);  // the count needs no row
  EXPECT_TRUE(shown().empty());
}

TEST_F(LutTest, HeaderOnlyPipeTableIsEmpty) {
  std::string p = dir.path("t.ppf");
  write_table(p, 432, "NV.10.2", {});
  EXPECT_EQ(ReadPLut(p.c_str()), 0);
  EXPECT_EQ(FindPLutRno("", 0), 0);
  EXPECT_EQ(FindPLutRno("A", 1), 0);
  char t[128] = "A";
  EXPECT_EQ(GetPLutVal(0, t, 13), 0);
  EXPECT_EQ(GetPLutVal(0, t, 0), 0);
}

TEST_F(LutTest, PipeKeyIndexIsSortedAndFindsEveryRow) {
  std::vector<std::string> keys;
  for (int i = 0; i < 37; ++i) keys.push_back("K" + std::to_string((i * 17) % 37 + 100));
  std::vector<Rec> rows;
  for (const auto& k : keys) {
    PipeRow r;
    r.code = k;
    rows.push_back(pipe_record(r));
  }
  std::string p = dir.path("t.ppf");
  write_table(p, 432, "NV.10.2", rows);
  ASSERT_EQ(ReadPLut(p.c_str()), 37);
  const auto* index = GetPPTypeAddress();
  ASSERT_NE(index, nullptr);
  for (int i = 2; i <= 37; ++i) EXPECT_LT(std::memcmp(index[i - 1].key, index[i].key, 40), 0) << i;
  for (int i = 0; i < 37; ++i) {
    EXPECT_EQ(FindPLutRno(keys[i].c_str(), 0), i + 1) << keys[i];
    EXPECT_EQ(FindPLutRno(keys[i].c_str(), 1), 1) << keys[i];
  }
  EXPECT_EQ(FindPLutRno("K099", 0), 0);
  EXPECT_EQ(FindPLutRno("ZZZ", 0), 0);
  EXPECT_EQ(FindPLutRno("", 0), 0);
}

TEST_F(LutTest, DuplicateKeysAreCountedWithinTheSearchedQuarter) {
  // Sorted: 1 A, 2 B, 3 C, 4 D, 5 D, 6 F, 7 G, 8 H; nine file records give
  // the marks B (entry 2), D (entry 4) and F (entry 6).
  std::vector<Rec> rows;
  for (const char* k : {"H", "D", "B", "G", "A", "D", "F", "C"}) {
    PipeRow r;
    r.code = k;
    rows.push_back(pipe_record(r));
  }
  // And E twice, both in one quarter of a second table.
  std::string p = dir.path("t.ppf");
  write_table(p, 432, "NV.10.2", rows);
  ASSERT_EQ(ReadPLut(p.c_str()), 8);
  int16_t row = FindPLutRno("D", 0);
  EXPECT_TRUE(row == 2 || row == 6) << row;
  EXPECT_EQ(FindPLutRno("D", 1), 1);  // the second D lies in the next quarter
  rows.clear();
  for (const char* k : {"A", "B", "C", "D", "E", "E", "F", "G"}) {
    PipeRow r;
    r.code = k;
    rows.push_back(pipe_record(r));
  }
  write_table(p, 432, "NV.10.2", rows);
  ASSERT_EQ(ReadPLut(p.c_str()), 8);
  EXPECT_EQ(FindPLutRno("E", 1), 2);
  char t[128] = "E";
  EXPECT_EQ(GetPLutVal(0, t, 14), 2);
}

TEST_F(LutTest, LineFeedInsideATextFieldMovesNoLaterField) {
  PipeRow a;
  a.code = "AB\nCD";
  a.desc = "first line\nsecond";
  a.spec = "spec.pdf";
  a.equation = 7;
  a.id = 3;
  std::string p = dir.path("t.ppf");
  write_table(p, 432, "NV.10.2", {pipe_record(a)});
  ASSERT_EQ(ReadPLut(p.c_str()), 1);
  const auto* rows = GetPLutAddress();
  EXPECT_STREQ(rows[1].size_type_code, "AB");
  EXPECT_STREQ(rows[1].description, "first line");
  EXPECT_STREQ(rows[1].spec_document, "spec.pdf");
  EXPECT_EQ(rows[1].equation, 7);
  EXPECT_FLOAT_EQ(rows[1].inside_diameter, 3);
  EXPECT_EQ(FindPLutRno("AB", 0), 1);
}

TEST_F(LutTest, SizeCodeHelpers) {
  PipeRow a;
  a.code = "6 IPS";
  a.id = 6.065f;
  a.eff = 95;
  std::string p = dir.path("t.ppf");
  write_table(p, 432, "NV.10.2", {pipe_record(a)});
  ASSERT_EQ(ReadPLut(p.c_str()), 1);
  EXPECT_NEAR(GetSizeCodeDiameter("6 IPS", 12), 6.065 / 12, 1e-6);
  EXPECT_DOUBLE_EQ(GetSizeCodeDiameter("2.5 STEEL", 1), 2.5);
  EXPECT_DOUBLE_EQ(GetSizeCodeDiameter("STEEL", 1), 0);
  EXPECT_NEAR(GetSizeCodeEfficiency("6 IPS", 0.9), 0.9 * 0.95, 1e-6);
  EXPECT_DOUBLE_EQ(GetSizeCodeEfficiency("4 IPS", 0.9), 0.9);
}

// A code names its row whatever pads it: the table window ends a code with a
// NUL and blanks, older files pad it with blanks only, and callers hand it
// plain, NUL-padded or blank-padded to their buffer.
TEST_F(LutTest, CodesAreFoundWhateverPadsThemInTheTableOrTheQuery) {
  // Row 1 as the table window writes it, rows 2 and 3 blank-padded without a
  // NUL; rows 1 and 3 share a code.
  auto padded = [](Rec r, const std::string& code) {
    return r.raw(0, code + std::string(40 - code.size(), ' '));
  };
  auto rows = [&](auto make) {
    return std::vector<Rec>{make("A 1"), padded(make("B 2"), "B 2"), padded(make("A 1"), "A 1")};
  };
  const std::string pp = dir.path("t.ppf"), rp = dir.path("t.rpf"), cp = dir.path("t.cpf"),
                    vp = dir.path("t.vpf"), wp = dir.path("t.wpf"), fp = dir.path("t.fpf");
  write_table(pp, 432, "NV.10.2", rows([](const std::string& c) {
                PipeRow r;
                r.code = c;
                r.id = c == "B 2" ? 2.067f : 1.049f;
                r.eff = 90;
                return pipe_record(r);
              }));
  write_table(rp, 430, "NV.10.3", rows([](const std::string& c) { return reg_record(keyed<RegRow>(c)); }));
  write_table(cp, 388, "NV.10.2", rows([](const std::string& c) { return comp_record(keyed<CompRow>(c)); }));
  write_table(vp, 344, "NV.10.2",
              rows([](const std::string& c) { return valve_record(c, 1, 2, "Inches", 4, 0, 1); }));
  write_table(wp, 324, "NV.10.2", rows([](const std::string& c) { return well_record(c, 1, 1, 1); }));
  write_table(fp, 436, "NV.10.3", rows([](const std::string& c) { return fit_record(keyed<FitRow>(c)); }));
  // The pipe table leaves its header record out of the count, the others
  // count it as a closing empty row.
  ASSERT_EQ(ReadPLut(pp.c_str()), 3);
  ASSERT_EQ(ReadRLut(rp.c_str()), 4);
  ASSERT_EQ(ReadCLut(cp.c_str()), 4);
  ASSERT_EQ(ReadVLut(vp.c_str()), 4);
  ASSERT_EQ(ReadWLut(wp.c_str()), 4);
  ASSERT_EQ(ReadFLut(fp.c_str()), 4);

  struct Kind {
    const char* name;
    double (*get)(int16_t, char*, int16_t);
    int16_t count_code;  // 0 for the pipe table, whose count is by quarter
  };
  const Kind kinds[] = {{"pipe", GetPLutVal, 0},        {"regulator", GetRLutVal, 11},
                        {"compressor", GetCLutVal, 13}, {"valve", GetVLutVal, 4},
                        {"well", GetWLutVal, 6},        {"fitting", GetFLutVal, 16}};
  // Each query in a 96-byte buffer: plain, NUL-padded, blank-padded to 40
  // and to 20 (a link's width), blank-padded and then NUL-ended.
  auto queries = [](const std::string& c) {
    return std::vector<std::string>{c, c + std::string(10, '\0'), c + std::string(40 - c.size(), ' '),
                                    c + std::string(20 - c.size(), ' '),
                                    c + "   " + std::string(1, '\0') + "  "};
  };
  for (const Kind& k : kinds)
    for (const auto& [code, row, count] : {std::tuple{"A 1", 1, 2}, std::tuple{"B 2", 2, 1}})
      for (const std::string& q : queries(code)) {
        char buf[96] = {};
        std::memcpy(buf, q.data(), q.size());
        EXPECT_EQ(k.get(0, buf, 0), row) << k.name << " [" << q << "]";
        if (k.count_code != 0) {
          EXPECT_EQ(k.get(0, buf, k.count_code), count) << k.name << " [" << q << "]";
        } else {
          EXPECT_EQ(FindPLutRno(buf, 0), row) << "[" << q << "]";
        }
      }
  // A code that only begins like a listed one, or goes on past it, is
  // another code.
  for (const Kind& k : kinds)
    for (const char* other : {"A", "B 2 X", " B 2"}) {
      char buf[96] = {};
      std::strcpy(buf, other);
      EXPECT_EQ(k.get(0, buf, 0), 0) << k.name << " [" << other << "]";
    }
  // The link accessors' helpers look the code up the same way.
  EXPECT_NEAR(GetSizeCodeDiameter("B 2                 ", 1), 2.067, 1e-6);
  EXPECT_NEAR(GetSizeCodeEfficiency("B 2", 0.5), 0.45, 1e-6);
}

// ------------------------------------------------------------- regulator

TEST_F(LutTest, RegulatorTableCountsTheClosingEmptyRow) {
  RegRow a;
  a.code = "REG-A   ";  // trailing blanks before the NUL are trimmed
  a.equation = 0;
  a.coef = 150;
  a.min_dp = 10;
  a.units = "KPa";
  a.droop = 5;
  a.droop_units = "Percent";
  RegRow b;
  b.code = "REG-B";
  b.equation = 3;
  b.coef = 22;
  b.parm1 = 0;
  std::string p = dir.path("t.rpf");
  write_table(p, 430, "NV.10.3", {reg_record(a), reg_record(b)});
  ASSERT_EQ(ReadRLut(p.c_str()), 3);
  char t[128] = "";
  EXPECT_EQ(GetRLutVal(0, t, 1), 3);
  EXPECT_EQ(GetRLutVal(3, t, 7), 0);  // the empty row past the data
  EXPECT_EQ(GetRLutVal(4, t, 7), -1);
  EXPECT_EQ(GetRLutVal(-1, t, 7), -1);
  EXPECT_EQ(text_code(GetRLutVal, 1, 10), "REG-A");
  EXPECT_EQ(GetRLutVal(1, t, 7), 0);
  EXPECT_FLOAT_EQ(GetRLutVal(1, t, 4), 150);
  EXPECT_FLOAT_EQ(GetRLutVal(1, t, 8), 150);
  const auto* rows = GetRLutAddress();
  EXPECT_FLOAT_EQ(rows[1].equation_parameter_1, 35);  // equation 0 without C1
  EXPECT_FLOAT_EQ(rows[2].equation_parameter_1, 0);
  EXPECT_NEAR(GetRLutVal(1, t, 5), 10 * kKiloPascal, 1e-5);
  EXPECT_NEAR(GetRLutVal(1, t, 2), 10, 1e-5);
  EXPECT_EQ(text_code(GetRLutVal, 1, 3), "KPa");
  EXPECT_NEAR(GetRLutVal(1, t, 14), 5, 1e-5);
  EXPECT_NEAR(rows[1].droop, 0.05, 1e-7);
  EXPECT_EQ(text_code(GetRLutVal, 1, 15), "Percent");
  EXPECT_EQ(GetRLutVal(2, t, 9), 1);
  EXPECT_EQ(GetRLutVal(1, t, 13), 0);
  std::strcpy(t, "REG-B");
  EXPECT_EQ(GetRLutVal(0, t, 0), 2);
  EXPECT_EQ(GetRLutVal(0, t, 11), 1);
  std::strcpy(t, "REG");
  EXPECT_EQ(GetRLutVal(0, t, 0), 0);
}

// ------------------------------------------------------------ compressor

TEST_F(LutTest, CompressorFuelUnits) {
  CompRow a{"C-1", 1, 0.1f, 0.2f, 0.3f, 2, 500, "MCfh/hp", "Hp", 1};
  CompRow b{"C-2", 0, 0, 0, 0, 8, 100, "Cfh/hp", "Hp", 0};
  CompRow c{"C-3", 2, 0, 0, 0, 3, 100, "kWh/hp", "Hp", 1};
  std::string p = dir.path("t.cpf");
  write_table(p, 388, "NV.10.2", {comp_record(a), comp_record(b), comp_record(c)});
  ASSERT_EQ(ReadCLut(p.c_str()), 4);
  char t[128] = "";
  EXPECT_FLOAT_EQ(GetCLutVal(1, t, 3), 2000);
  EXPECT_NEAR(GetCLutVal(1, t, 2), 2, 1e-6);
  EXPECT_FLOAT_EQ(GetCLutVal(2, t, 3), 8);
  EXPECT_EQ(text_code(GetCLutVal, 1, 10), "MCfh");
  EXPECT_EQ(text_code(GetCLutVal, 2, 10), "Cfh");
  EXPECT_EQ(text_code(GetCLutVal, 3, 10), "kWh");
  // A kilowatt hour per horsepower has a size (3416 Btu, 3.416 cubic feet at
  // 1000 Btu per cubic foot, as the program reads it): the value reads back.
  EXPECT_FLOAT_EQ(GetCLutVal(3, t, 2), 3);
  std::strcpy(t, "keep");
  EXPECT_EQ(GetCLutVal(4, t, 10), 1);
  EXPECT_STREQ(t, "keep");
  EXPECT_EQ(text_code(GetCLutVal, 1, 4), "MCfh/hp");
  EXPECT_EQ(text_code(GetCLutVal, 1, 5), "Hp");
  EXPECT_FLOAT_EQ(GetCLutVal(1, t, 6), 500);
  EXPECT_EQ(GetCLutVal(2, t, 11), 0);
  EXPECT_EQ(text_code(GetCLutVal, 3, 12), "C-3");
  std::strcpy(t, "C-2");
  EXPECT_EQ(GetCLutVal(0, t, 0), 2);
  EXPECT_EQ(GetCLutVal(0, t, 13), 1);
  EXPECT_EQ(GetCLutVal(5, t, 6), -1);
  EXPECT_EQ(GetCLutAddress()[1].equation, 1);
  EXPECT_FLOAT_EQ(GetCLutAddress()[1].parameter_3, 0.3f);
}

// --------------------------------------------------------- valve, well

TEST_F(LutTest, ValveTable) {
  std::string p = dir.path("t.vpf");
  write_table(
      p, 344, "NV.10.2",
      {valve_record("BALL 50 ", 0, 50, "MM", 1.2f, 0, 1), valve_record("PLUG", 1, 2, "Inches", 3, 0, 0)});
  ASSERT_EQ(ReadVLut(p.c_str()), 3);
  const auto* rows = GetVLutAddress();
  EXPECT_NEAR(rows[1].equivalent_d, 50 * kMillimetre, 1e-5);
  EXPECT_FLOAT_EQ(rows[1].parameter_1, 35);
  EXPECT_FLOAT_EQ(rows[2].parameter_1, 0);
  EXPECT_FLOAT_EQ(rows[1].valve_factor, 1.2f);
  EXPECT_FLOAT_EQ(rows[2].equivalent_d, 2);
  char t[128] = "";
  EXPECT_EQ(text_code(GetVLutVal, 1, 3), "BALL 50");
  EXPECT_EQ(GetVLutVal(2, t, 7), 1);
  EXPECT_EQ(GetVLutVal(1, t, 2), 1);
  EXPECT_EQ(GetVLutVal(0, t, 1), 3);
  std::strcpy(t, "PLUG");
  EXPECT_EQ(GetVLutVal(0, t, 0), 2);
  EXPECT_EQ(GetVLutVal(0, t, 4), 1);
  EXPECT_EQ(GetVLutVal(4, t, 2), -1);
}

TEST_F(LutTest, WellKeysKeepTwentyCharacters) {
  std::string key25 = "WELL-ABCDEFGHIJKLMNOPQRST";  // 25 characters
  std::string p = dir.path("t.wpf");
  write_table(p, 324, "NV.10.2", {well_record(key25, 0.5f, 0.8f, 1), well_record("W2", 2, 1, 0)});
  ASSERT_EQ(ReadWLut(p.c_str()), 3);
  char t[128] = "";
  EXPECT_EQ(text_code(GetWLutVal, 1, 5), key25.substr(0, 20));
  std::strcpy(t, key25.c_str());
  EXPECT_EQ(GetWLutVal(0, t, 0), 0);
  std::strcpy(t, key25.substr(0, 20).c_str());
  EXPECT_EQ(GetWLutVal(0, t, 0), 1);
  EXPECT_EQ(GetWLutVal(0, t, 6), 1);
  EXPECT_FLOAT_EQ(GetWLutVal(1, t, 2), 0.5f);
  EXPECT_FLOAT_EQ(GetWLutVal(1, t, 3), 0.8f);
  EXPECT_EQ(GetWLutVal(2, t, 4), 0);
  EXPECT_EQ(GetWLutVal(1, t, 8), 0);
}

// --------------------------------------------------------------- fitting

struct FittingCase {
  int16_t method;
  float l, d;
  const char *dunits, *lunits;
  double want_l, want_d;  // in memory, base units
};

TEST_F(LutTest, FittingValuesByPressureDropMethod) {
  const FittingCase cases[] = {
      {0, 0.61f, 0.622f, "Inches", "Feet", 0.61, 0.622},
      {0, 2, 25, "MM", "Meters", 2 * kMetre, 25 * kMillimetre},
      {52, 0.3f, 25, "MM", "Feet", 0.3, 25 * kMillimetre},    // K factor as stored
      {53, 0, 12, "", "", 0, 12},                             // Cv as stored
      {54, 1.8f, 0.002f, "MM", "Meters", 1.8, 0.002},         // exponent, constant
      {55, 5, 10, "KPa", "Feet", 0, 10 * kKiloPascal},        // a fixed pressure drop
      {56, 1.8f, 0.002f, "MM", "Meters", 1.8, 0.002},         // as 54
      {57, 1, 50, "MM", "Meters", kMetre, 50 * kMillimetre},  // orifice meter
      {58, 0, 80, "MM", "Feet", 0, 80 * kMillimetre},         // turbine meter
      {60, 3, 2, "Inches", "Meters", 3 * kMetre, 2},          // unknown: as method 0
  };
  std::vector<Rec> rows;
  for (const auto& c : cases) {
    FitRow f;
    f.code = "F" + std::to_string(rows.size() + 1);
    f.method = c.method;
    f.l = c.l;
    f.d = c.d;
    f.dunits = c.dunits;
    f.lunits = c.lunits;
    rows.push_back(fit_record(f));
  }
  std::string p = dir.path("t.fpf");
  write_table(p, 436, "NV.10.3", rows);
  ASSERT_EQ(ReadFLut(p.c_str()), static_cast<int>(rows.size()) + 1);
  char t[128] = "";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    int16_t row = static_cast<int16_t>(i + 1);
    EXPECT_NEAR(GetFLutVal(row, t, 12), c.want_l, 1e-5) << "method " << c.method;
    EXPECT_NEAR(GetFLutVal(row, t, 11), c.want_d, 1e-5) << "method " << c.method;
    // Codes 3 and 4 give the table's own numbers back.
    EXPECT_NEAR(GetFLutVal(row, t, 3), c.d, 1e-5) << "method " << c.method;
    if (c.method != 55) {
      EXPECT_NEAR(GetFLutVal(row, t, 4), c.l, 1e-5) << "method " << c.method;
    }
    EXPECT_EQ(GetFLutVal(row, t, 19), c.method);
  }
  EXPECT_EQ(GetFLutVal(6, t, 4), 0);  // the fixed drop keeps no length
}

TEST_F(LutTest, FittingRowFields) {
  FitRow f;
  f.code = "ELBOW 2";
  f.l = 5;
  f.d = 2;
  f.rough = 0.5f;
  f.eff = 90;
  f.dunits = "MM";
  f.sizing_type = "Elbow";
  f.sizing_group = 98;
  f.min_id = 1.5f;
  f.max_id = 2.5f;
  f.display = 1;
  f.part = "P-77";
  f.desc = "long radius elbow";
  f.symbol = 1003;
  f.cost = 4.25f;
  std::string p = dir.path("t.fpf");
  write_table(p, 436, "NV.10.3", {fit_record(f)});
  ASSERT_EQ(ReadFLut(p.c_str()), 2);
  char t[128] = "";
  EXPECT_NEAR(GetFLutVal(1, t, 15), 0.5 * kMillimetre, 1e-7);
  EXPECT_NEAR(GetFLutVal(1, t, 18), 0.9, 1e-6);
  EXPECT_EQ(GetFLutVal(1, t, 6), 98);
  EXPECT_FLOAT_EQ(GetFLutVal(1, t, 7), 1.5f);
  EXPECT_FLOAT_EQ(GetFLutVal(1, t, 8), 2.5f);
  EXPECT_EQ(GetFLutVal(1, t, 10), 1);
  EXPECT_EQ(GetFLutVal(1, t, 20), 1003);
  EXPECT_FLOAT_EQ(GetFLutVal(1, t, 21), 4.25f);
  EXPECT_EQ(text_code(GetFLutVal, 1, 5), "ELBOW 2");
  EXPECT_EQ(text_code(GetFLutVal, 1, 9), "Elbow");
  EXPECT_EQ(text_code(GetFLutVal, 1, 13), "MM");
  EXPECT_EQ(text_code(GetFLutVal, 1, 14), "Feet");
  EXPECT_EQ(text_code(GetFLutVal, 1, 17), "P-77");
  EXPECT_EQ(text_code(GetFLutVal, 1, 22), "long radius elbow");
  std::strcpy(t, "ELBOW 2");
  EXPECT_EQ(GetFLutVal(0, t, 0), 1);
  EXPECT_EQ(GetFLutVal(0, t, 16), 1);
  EXPECT_EQ(GetFLutVal(0, t, 1), 2);
  EXPECT_EQ(GetFLutVal(3, t, 1), -1);
}

// ------------------------------------------------------ all six tables

TEST_F(LutTest, UnknownCodesShowTheProgrammingErrorMessage) {
  write_table(dir.path("t.ppf"), 432, "NV.10.2", {pipe_record(keyed<PipeRow>("A"))});
  write_table(dir.path("t.rpf"), 430, "NV.10.3", {reg_record(keyed<RegRow>("A"))});
  write_table(dir.path("t.cpf"), 388, "NV.10.2", {comp_record(keyed<CompRow>("A"))});
  write_table(dir.path("t.vpf"), 344, "NV.10.2", {valve_record("A", 1, 1, "Inches", 1, 1, 1)});
  write_table(dir.path("t.wpf"), 324, "NV.10.2", {well_record("A", 1, 1, 1)});
  write_table(dir.path("t.fpf"), 436, "NV.10.3", {fit_record(keyed<FitRow>("A"))});
  ASSERT_EQ(ReadPLut(dir.path("t.ppf").c_str()), 1);
  ASSERT_EQ(ReadRLut(dir.path("t.rpf").c_str()), 2);
  ASSERT_EQ(ReadCLut(dir.path("t.cpf").c_str()), 2);
  ASSERT_EQ(ReadVLut(dir.path("t.vpf").c_str()), 2);
  ASSERT_EQ(ReadWLut(dir.path("t.wpf").c_str()), 2);
  ASSERT_EQ(ReadFLut(dir.path("t.fpf").c_str()), 2);
  struct Case {
    double (*get)(int16_t, char*, int16_t);
    int16_t code;
    const char* text;
    double result;
  };
  const Case cases[] = {
      {GetPLutVal, 15, "getplut 15", 0},  {GetPLutVal, -2, "getplut -2", 0},
      {GetRLutVal, 12, "getrlut 12", -1}, {GetCLutVal, 7, "getclut 7", -1},
      {GetCLutVal, 14, "getclut 14", -1}, {GetVLutVal, 5, "getvlut 5", -1},
      {GetWLutVal, 7, "getwlut 7", -1},   {GetFLutVal, 2, "getflut 2", -1},
      {GetFLutVal, 23, "getflut 23", -1},
  };
  for (const Case& c : cases) {
    shown().clear();
    char t[128] = "";
    EXPECT_EQ(c.get(1, t, c.code), c.result) << c.text;
    ASSERT_EQ(shown().size(), 1u) << c.text;
    EXPECT_EQ(shown()[0].text, c.text);
    EXPECT_EQ(shown()[0].title, "");
  }
}

TEST_F(LutTest, InitLeavesOneEmptyRowAndFreeReleases) {
  EXPECT_EQ(GetPLutAddress(), nullptr);
  EXPECT_EQ(GetPPTypeAddress(), nullptr);
  EXPECT_EQ(InitPLut(), 0);
  EXPECT_NE(GetPLutAddress(), nullptr);
  EXPECT_NE(GetPPTypeAddress(), nullptr);
  EXPECT_EQ(FindPLutRno("A", 0), 0);
  int32_t (*inits[])() = {InitRLut, InitCLut, InitVLut, InitWLut, InitFLut};
  for (auto init : inits) EXPECT_EQ(init(), 0);
  EXPECT_NE(GetRLutAddress(), nullptr);
  EXPECT_NE(GetCLutAddress(), nullptr);
  EXPECT_NE(GetVLutAddress(), nullptr);
  EXPECT_NE(GetWLutAddress(), nullptr);
  EXPECT_NE(GetFLutAddress(), nullptr);
  char t[128] = "";
  // An empty table answers without touching rows.
  EXPECT_EQ(GetRLutVal(0, t, 1), -1);
  EXPECT_EQ(GetFLutVal(0, t, 11), -1);
  EXPECT_EQ(GetPLutVal(0, t, 13), 0);
  EXPECT_EQ(FreeLut(), 1);
  EXPECT_EQ(FreePLut(), 1);
  EXPECT_EQ(GetPLutAddress(), nullptr);
  EXPECT_EQ(GetRLutAddress(), nullptr);
  EXPECT_EQ(GetCLutAddress(), nullptr);
  EXPECT_EQ(GetVLutAddress(), nullptr);
  EXPECT_EQ(GetWLutAddress(), nullptr);
  EXPECT_EQ(GetFLutAddress(), nullptr);
  EXPECT_TRUE(shown().empty());
}

}  // namespace
