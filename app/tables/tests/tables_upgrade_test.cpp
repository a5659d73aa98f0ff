// The upgrade of older property tables: per kind and version a table
// written here from the old layouts (offsets as numbers, distinct values
// per field), converted and compared byte by byte with the current record
// built here too; the header, the length tests, dropped rows, the backup,
// values through text, and bad tables that must stay untouched.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/tests/file_size_limit.h"
#include "proptables/table_upgrade.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The current header: version, one NUL, blanks to byte 40, zeros.
std::string header(size_t length, const std::string& version) {
  std::string h(length, '\0');
  std::string t = version + '\0';
  t.resize(40, ' ');
  h.replace(0, 40, t);
  return h;
}
// An old header record: version text blank-padded, lock character at 10.
std::string old_header(size_t length, const std::string& version, char lock = '0') {
  Record r(length);
  r.text(0, 40, version).text(10, 1, std::string(1, lock));
  return r.bytes;
}
std::string join(const std::vector<Record>& rows) {
  std::string s;
  for (const auto& r : rows) s += r.bytes;
  return s;
}
// "empty": one NUL then blanks.
std::string empty_text(size_t w) {
  std::string s(1, '\0');
  s.resize(w, ' ');
  return s;
}

using Upgrader = int16_t (*)(std::string&, std::string&);

class UpgradeTest : public TablesTest {
 protected:
  std::string path;
  // Writes the table and upgrades it; the result, and the version text.
  int16_t run(Upgrader f, const std::string& bytes, std::string version, const std::string& name = "t.tbl") {
    path = props + name;
    tree.write("props/" + name, bytes);
    original = bytes;
    int16_t r = f(path, version);
    version_out = version;
    return r;
  }
  void expect_converted(const std::string& want) {
    const std::string got = slurp(path);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
      ASSERT_EQ(static_cast<int>(static_cast<unsigned char>(got[i])),
                static_cast<int>(static_cast<unsigned char>(want[i])))
          << "byte " << i;
    EXPECT_EQ(slurp(path + ".bak"), original);
  }
  void expect_untouched() {
    EXPECT_EQ(slurp(path), original);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp~"));
  }
  std::string original, version_out;
};

TEST_F(UpgradeTest, PipeTenOneThreeRows) {
  std::vector<Record> old, want;
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    Record o(408);
    o.text(0, 40, "PIPE CODE " + n);
    for (int k = 0; k < 7; ++k) o.f32(40 + 4 * k, 1.5f + k + 10 * i);
    o.i16(68, int16_t(2 + i))
        .f32(70, 12.0f + i)
        .text(74, 10, "IN" + n)
        .i16(84, int16_t(7 + i))
        .i16(86, int16_t(i % 2));
    o.text(88, 10, "PSI" + n).i32(98, 0x123456 + i).i16(102, int16_t(3 + i)).i16(104, int16_t(4 + i));
    o.text(106, 20, "PART" + n).text(126, 80, "Desc " + n).text(206, 80, "Ref " + n).text(286, 20, "X286");
    o.text(306, 20, "X306").text(326, 40, "Spec").text(366, 40, "X366").i16(406, 5);
    old.push_back(o);
    Record w(432);
    w.bytes.replace(0, 106, o.bytes.substr(0, 106));      // code to line thickness, copied
    w.bytes.replace(126, 160, o.bytes.substr(126, 160));  // description, reference
    w.bytes.replace(286, 20, empty_text(20));
    w.bytes.replace(306, 20, empty_text(20));
    w.bytes.replace(326, 40, empty_text(40));
    w.bytes.replace(366, 40, empty_text(40));
    want.push_back(w);
  }
  ASSERT_EQ(run(Upgrade_Pipe_Table, old_header(408, "NV.10.1") + join(old), "NV.10.1", "pipes.ppf"), 1);
  expect_converted(header(432, "NV.10.2") + join(want));
  EXPECT_TRUE(std::filesystem::exists(props + "pipes.ppf.bak"));
}

Record pipe9(const std::string& code, int16_t display) {
  Record o(246);
  o.text(0, 20, code);
  for (int k = 0; k < 7; ++k) o.f32(20 + 4 * k, 0.25f * (k + 1));
  o.i16(48, 1).f32(50, 1).text(54, 10, "IN").i16(64, 3).i16(66, display).text(68, 10, "PSI");
  o.i32(78, -1).i16(82, 2).i16(84, 1).text(86, 80, "D " + code).text(166, 80, "R " + code);
  return o;
}
Record pipe9_current(const Record& o) {
  Record w(432);
  w.text(0, 40, o.bytes.substr(0, 20));
  w.bytes.replace(40, 28, o.bytes.substr(20, 28));
  w.bytes.replace(68, 18, o.bytes.substr(48, 18));  // use, factor, units, group
  w.bytes.replace(86, 2, o.bytes.substr(66, 2));    // display
  w.bytes.replace(88, 18, o.bytes.substr(68, 18));  // stress units to thickness
  w.bytes.replace(126, 160, o.bytes.substr(86, 160));
  w.bytes.replace(286, 20, empty_text(20));
  w.bytes.replace(306, 20, empty_text(20));
  w.bytes.replace(326, 40, empty_text(40));
  w.bytes.replace(366, 40, empty_text(40));
  return w;
}

TEST_F(UpgradeTest, PipeNineOneHeaderlessKeepsItsFirstRowAndNineTwoSkipsItsHeader) {
  const Record a = pipe9("4 PE", 1), b = pipe9("6 ST", 0);
  std::string v = "4 PE";
  ASSERT_EQ(run(Upgrade_Pipe_Table, a.bytes + b.bytes, v), 1);
  EXPECT_EQ(version_out, "NV.9.1");
  expect_converted(header(432, "NV.10.2") + pipe9_current(a).bytes + pipe9_current(b).bytes);
  ASSERT_EQ(run(Upgrade_Pipe_Table, old_header(246, "NV.9.2") + a.bytes + b.bytes, "NV.9.2"), 1);
  expect_converted(header(432, "NV.10.2") + pipe9_current(a).bytes + pipe9_current(b).bytes);
}

Record comp81(const std::string& code, const std::string& method) {
  Record o(70);
  o.text(0, 20, code).text(20, 10, method);
  for (int k = 0; k < 5; ++k) o.f32(30 + 4 * k, 100.0f + k);
  o.text(50, 10, "MCF").text(60, 10, "HP");
  return o;
}

TEST_F(UpgradeTest, CompressorEightOneByLengthWithMethodNames) {
  // 700 bytes: ten 70-byte rows, no header text.
  std::vector<Record> rows;
  const char* methods[10] = {"rule-Of-thumb", "ADIABATIC", "empirical ", "Polytropic", "other",
                             "RULE-OF-THUMB", "",          "X",          "adiabatic",  "EMPIRICAL"};
  const int16_t codes[10] = {2, 0, 1, 3, -1, 2, -1, -1, 0, 1};
  std::string want = header(388, "NV.10.2");
  for (int i = 0; i < 10; ++i) {
    rows.push_back(comp81("C" + std::to_string(i), methods[i]));
    Record w(388);
    w.text(0, 40, "C" + std::to_string(i)).i16(40, codes[i]);
    w.bytes.replace(42, 20, rows.back().bytes.substr(30, 20));
    w.bytes.replace(62, 20, rows.back().bytes.substr(50, 20));
    w.i16(82, 1);
    w.bytes.replace(104, 80, empty_text(80));
    w.bytes.replace(184, 80, empty_text(80));
    w.bytes.replace(264, 40, empty_text(40));
    w.bytes.replace(304, 40, empty_text(40));
    w.bytes.replace(344, 40, empty_text(40));
    want += w.bytes;
  }
  ASSERT_EQ(run(Upgrade_Comp_Table, join(rows), "C0"), 1);
  EXPECT_EQ(version_out, "NV.8.1");
  expect_converted(want);
  // 8120 bytes is a multiple of 232 and 70: taken as 8.1 (116 rows).
  std::vector<Record> many(116, comp81("K", "EMPIRICAL"));
  ASSERT_EQ(run(Upgrade_Comp_Table, join(many), "K"), 1);
  EXPECT_EQ(version_out, "NV.8.1");
  EXPECT_EQ(slurp(path).size(), 117u * 388);
}

Record comp9(const std::string& code, const std::string& method) {
  Record o(232);
  o.text(0, 20, code).text(20, 10, method);
  for (int k = 0; k < 5; ++k) o.f32(30 + 4 * k, 7.0f + k);
  o.text(50, 10, "F").text(60, 10, "P").i16(70, 1).text(72, 80, "desc").text(152, 80, "ref");
  return o;
}

TEST_F(UpgradeTest, CompressorNineStartsByVersionAndABlankMethodLeavesTheTable) {
  ASSERT_EQ(run(Upgrade_Comp_Table, old_header(232, "NV.9.2") + comp9("A", "2.5").bytes, "NV.9.2"), 1);
  std::string got = slurp(path);
  ASSERT_EQ(got.size(), 2u * 388);
  int16_t method;
  std::memcpy(&method, got.data() + 388 + 40, 2);
  EXPECT_EQ(method, 2);  // a half to even
  EXPECT_EQ(got.substr(388 + 104, 4), "desc");
  ASSERT_EQ(run(Upgrade_Comp_Table, comp9("A", "3").bytes + comp9("B", "1").bytes, "A"), 1);
  EXPECT_EQ(version_out, "NV.9.1");
  EXPECT_EQ(slurp(path).size(), 3u * 388);
  // A blank method text is a failure: result 0, the table as it was.
  EXPECT_EQ(run(Upgrade_Comp_Table, old_header(232, "NV.9.2") + comp9("A", "1").bytes + comp9("B", "").bytes,
                "NV.9.2", "c2.cpf"),
            0);
  expect_untouched();
}

Record text80(const std::string& name, std::initializer_list<std::string> texts) {
  Record o(80);
  o.text(0, 20, name);
  size_t at = 20;
  for (const auto& t : texts) o.text(at, 10, t), at += 10;
  return o;
}
Record text242(const std::string& name, std::initializer_list<std::string> texts, int16_t display) {
  Record o(242);
  o.bytes.replace(0, 80, text80(name, texts).bytes);
  o.i16(80, display).text(82, 80, "Desc " + name).text(162, 80, "Ref " + name);
  return o;
}
float f32_at(const std::string& s, size_t at) {
  float v;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}
int16_t i16_at(const std::string& s, size_t at) {
  int16_t v;
  std::memcpy(&v, s.data() + at, 2);
  return v;
}

TEST_F(UpgradeTest, FittingEightOneAndNineOne) {
  const Record r = text80("ELBOW 90", {"3.5", "2.067", "0.0018", "IN", "FT", "95"});
  Record w(436);
  w.text(0, 40, "ELBOW 90").f32(40, 3.5f).f32(44, 2.067f).f32(48, 0.0018f).f32(52, 95.0f);
  w.text(56, 10, "IN").text(66, 10, "FT").text(136, 20, "ELBOW 90").i16(156, 99);
  w.f32(158, 2.067f).f32(162, 2.067f).i16(166, 1);
  w.bytes.replace(188, 80, empty_text(80));
  w.bytes.replace(268, 80, empty_text(80));
  w.bytes.replace(348, 40, empty_text(40));
  w.bytes.replace(388, 40, empty_text(40));
  ASSERT_EQ(run(Upgrade_Fitting_Table, r.bytes + r.bytes, "ELBOW 90"), 1);
  EXPECT_EQ(version_out, "NV.8.1");
  expect_converted(header(436, "NV.10.3") + w.bytes + w.bytes);
  // 9.1: every row kept, the first included; a text that is no number is 0.
  const Record a = text242("TEE", {"x", "1", "2", "IN", "FT", "90"}, 0);
  const Record b = text242("CROSS", {"4", "5", "6", "MM", "M", "80"}, 1);
  ASSERT_EQ(run(Upgrade_Fitting_Table, a.bytes + b.bytes, "TEE"), 1);
  EXPECT_EQ(version_out, "NV.9.1");
  const std::string got = slurp(path);
  ASSERT_EQ(got.size(), 3u * 436);
  EXPECT_EQ(got.substr(436, 3), "TEE");
  EXPECT_EQ(f32_at(got, 436 + 40), 0.0f);
  EXPECT_EQ(i16_at(got, 436 + 166), 0);
  EXPECT_EQ(got.substr(436 + 188, 8), "Desc TEE");
  EXPECT_EQ(got.substr(872, 5), "CROSS");
  EXPECT_EQ(f32_at(got, 872 + 162), 5.0f);
}

Record fitting_current(const std::string& code, size_t length) {
  Record o(436);
  o.text(0, 40, code).f32(40, 1.23456789f).f32(44, 2.5f).f32(48, 3.25f).f32(52, 97.0f).text(56, 10, "DR");
  o.text(66, 10, "LEN").text(76, 20, "X76").text(96, 20, "X96").text(116, 20, "X116").text(136, 20, "STYPE");
  o.i16(156, 42).f32(158, 1.0f).f32(162, 9.0f).i16(166, 1).text(168, 20, "PARTNO").text(188, 80, "Desc");
  o.text(268, 80, "Ref").text(348, 40, "Spec").text(388, 40, "X388").i16(428, 3).i16(430, 6).f32(432, 12.5f);
  o.bytes.resize(length);
  return o;
}

TEST_F(UpgradeTest, FittingTenOneTenTwoAndValuesThroughText) {
  auto want = [](const Record& o, bool ten_two) {
    Record w(436);
    w.bytes.replace(0, 76, o.bytes.substr(0, 76));
    w.f32(40, 1.234568f);
    w.bytes.replace(136, 32, o.bytes.substr(136, 32));  // sizing type, group (kept), min, max, display
    w.bytes.replace(188, 160, o.bytes.substr(188, 160));
    if (ten_two) {
      w.bytes.replace(348, 84, o.bytes.substr(348, 84));
    } else {
      w.bytes.replace(348, 40, empty_text(40));
      w.bytes.replace(388, 40, empty_text(40));
      w.i16(428, 3);
    }
    return w;
  };
  const Record o2 = fitting_current("VALVE 2", 432), o1 = fitting_current("VALVE 1", 430);
  ASSERT_EQ(run(Upgrade_Fitting_Table, old_header(432, "NV.10.2") + o2.bytes, "NV.10.2"), 1);
  expect_converted(header(436, "NV.10.3") + want(o2, true).bytes);
  ASSERT_EQ(run(Upgrade_Fitting_Table, old_header(430, "NV.10.1") + o1.bytes, "NV.10.1"), 1);
  expect_converted(header(436, "NV.10.3") + want(o1, false).bytes);
  EXPECT_EQ(through_text(1.23456789f), 1.234568f);
  EXPECT_EQ(through_text(2.5e-12f), 2.5e-12f);
  // 10.0 rows: the float nearest 1.23456789 comes out as the one nearest 1.234568.
  Record t(340);
  t.text(0, 30, "TEN")
      .f32(30, 1.23456789f)
      .f32(34, 1)
      .f32(38, 2)
      .f32(42, 3)
      .text(46, 10, "IN")
      .text(56, 10, "FT");
  t.text(66, 20, "TYPE").i16(86, 77).f32(88, 0.5f).f32(92, 8).i16(96, 1).text(98, 80, "D").text(178, 80, "R");
  ASSERT_EQ(run(Upgrade_Fitting_Table, old_header(340, "NV.10.0") + t.bytes, "NV.10.0"), 1);
  const std::string got = slurp(path);
  EXPECT_EQ(f32_at(got, 436 + 40), 1.234568f);
  EXPECT_EQ(got.substr(436 + 136, 4), "TYPE");
  EXPECT_EQ(i16_at(got, 436 + 156), 0);
  EXPECT_EQ(f32_at(got, 436 + 162), 8.0f);
}

TEST_F(UpgradeTest, FittingNineTwoByLengthAndADamagedCurrentTableIsRefused) {
  Record a(248);
  a.text(0, 20, "NINE3").f32(20, 1).f32(24, 2).f32(28, 3).f32(32, 4).text(36, 10, "IN").text(46, 10, "FT");
  a.text(56, 20, "ST").f32(78, 5).f32(82, 6).i16(86, 1).text(88, 80, "D").text(168, 80, "R");
  ASSERT_EQ(run(Upgrade_Fitting_Table, old_header(248, "NV.9.2") + a.bytes, "NV.9.2"), 1);
  EXPECT_EQ(f32_at(slurp(path), 436 + 162), 6.0f);
  const Record b = text242("NINE2", {"1", "2.5", "3", "IN", "FT", "90"}, 1);
  ASSERT_EQ(run(Upgrade_Fitting_Table, old_header(242, "NV.9.2") + b.bytes, "NV.9.2"), 1);
  EXPECT_EQ(f32_at(slurp(path), 436 + 44), 2.5f);
  EXPECT_EQ(i16_at(slurp(path), 436 + 156), 99);
  // A headerless multiple of 436: a current table with a damaged header.
  EXPECT_EQ(run(Upgrade_Fitting_Table, fitting_current("X", 436).bytes, "X", "d.fpf"), 0);
  expect_untouched();
}

TEST_F(UpgradeTest, ValveNineTwoDropsRegRows) {
  const Record a = text242("V1", {"Crane", "2", "0.5", "1.5", "IN", ""}, 1);
  const Record drop = text242("V2", {"Rockwl-Reg", "1", "1", "1", "IN", ""}, 1);  // ten characters
  const Record keep = text242("V3", {"univ-reg", "3", "2", "1", "MM", ""}, 0);    // eight and two blanks
  ASSERT_EQ(run(Upgrade_Valve_Table, old_header(242, "NV.9.2") + a.bytes + drop.bytes + keep.bytes, "NV.9.2"),
            1);
  const std::string got = slurp(path);
  ASSERT_EQ(got.size(), 3u * 344);
  Record w(344);
  w.text(0, 40, "V1")
      .i16(40, 1)
      .f32(42, 2)
      .text(46, 10, "IN")
      .f32(56, 0.5f)
      .f32(60, 1.5f)
      .text(68, 10, "Psi");
  w.i16(78, 1).text(100, 80, "Desc V1").text(180, 80, "Ref V1");
  w.bytes.replace(260, 40, empty_text(40));
  w.bytes.replace(300, 40, empty_text(40));
  EXPECT_EQ(got.substr(344, 344), w.bytes);
  EXPECT_EQ(got.substr(688, 2), "V3");
  EXPECT_EQ(i16_at(got, 688 + 40), -2);
  // 8.1: name and units terminated.
  ASSERT_EQ(run(Upgrade_Valve_Table, text80("V8", {"ROCKWELL", "1", "2", "3", "IN", ""}).bytes, "V8"), 1);
  const std::string g8 = slurp(path);
  std::string name = "V8";
  name.resize(21, '\0');
  name.resize(40, ' ');
  EXPECT_EQ(g8.substr(344, 40), name);
  std::string units = "IN";
  units.resize(10, '\0');
  EXPECT_EQ(g8.substr(344 + 46, 10), units);
  EXPECT_EQ(i16_at(g8, 344 + 40), 2);
}

TEST_F(UpgradeTest, RegulatorRules) {
  ASSERT_EQ(run(Upgrade_Reg_Table, text80("FC 627-25", {"Fisher", "0.8", "", "1.2", "PSI", "5"}).bytes, "FC"),
            1);
  const std::string g = slurp(path);
  Record w(430);
  w.text(0, 40, "FC 627-25").i16(40, 0).text(42, 20, "Fisher").text(62, 20, "627-25").text(82, 10, "627-25");
  w.text(92, 10, "627-25").f32(102, 627.0f);
  w.bytes.replace(106, 10, std::string("Inches\0   ", 10));
  w.f32(116, 0.8f).f32(120, 1.2f).f32(136, 5.0f);
  w.bytes.replace(140, 10, std::string("PSI\0\0\0\0\0\0\0\0", 10));
  w.i16(150, 1);
  w.bytes.replace(172, 80, empty_text(80));
  w.bytes.replace(252, 80, empty_text(80));
  w.bytes.replace(332, 40, empty_text(40));
  w.bytes.replace(372, 40, empty_text(40));
  w.text(420, 10, "Percent");
  EXPECT_EQ(g.substr(430), w.bytes);
  // MN with UNIVERSAL or FISHER in any case: 7.
  ASSERT_EQ(run(Upgrade_Reg_Table, text80("MN 1", {"uNiVeRsAl", "1", "", "1", "P", "1"}).bytes, "MN"), 1);
  EXPECT_EQ(i16_at(slurp(path), 430 + 40), 7);
  // 10.2 keeps its own texts, Part Number and Cost Per Each.
  Record o(416);
  o.text(0, 40, "REG TEN TWO").i16(40, 6).text(42, 20, "Maker").text(62, 20, "Model").text(82, 10, "Size");
  o.text(92, 10, "Short").f32(102, 2).text(106, 10, "IN").f32(116, 3).f32(120, 4).f32(124, 5).f32(128, 6);
  o.f32(132, 7).f32(136, 8).text(140, 10, "PSI").i16(150, 1).text(152, 20, "PN").text(172, 80, "D");
  o.text(252, 80, "R").text(332, 40, "S").text(372, 40, "T").f32(412, 99.5f);
  ASSERT_EQ(run(Upgrade_Reg_Table, old_header(416, "NV.10.2") + o.bytes, "NV.10.2"), 1);
  Record w2(430);
  w2.bytes.replace(0, 128, o.bytes.substr(0, 128));
  w2.bytes.replace(136, 280, o.bytes.substr(136, 280));
  w2.text(420, 10, "Percent");
  expect_converted(header(430, "NV.10.3") + w2.bytes);
  // 10.1 keeps its own maker, model and size texts too.
  Record o1 = o;
  o1.bytes.resize(412);
  ASSERT_EQ(run(Upgrade_Reg_Table, old_header(412, "NV.10.1") + o1.bytes, "NV.10.1"), 1);
  EXPECT_EQ(slurp(path).substr(430 + 42, 60), o.bytes.substr(42, 60));
  EXPECT_EQ(slurp(path).substr(430 + 152, 20), std::string(20, '\0'));
}

TEST_F(UpgradeTest, WellLengthTestsAndNineTwo) {
  const Record a = text242("W1", {"", "0.5", "0.8", "", "", ""}, 1);
  ASSERT_EQ(run(Upgrade_Well_Table, a.bytes, "W1"), 1);  // 242, not a multiple of 80
  const std::string g = slurp(path);
  Record w(324);
  w.text(0, 40, "W1").f32(42, 0.5f).f32(46, 0.8f).i16(58, 1).text(80, 80, "Desc W1").text(160, 80, "Ref W1");
  w.bytes.replace(240, 40, empty_text(40));
  w.bytes.replace(280, 40, empty_text(40));
  EXPECT_EQ(g.substr(324), w.bytes);
  ASSERT_EQ(run(Upgrade_Well_Table, old_header(242, "NV.9.2") + a.bytes, "NV.9.2"), 1);
  EXPECT_EQ(slurp(path).size(), 2u * 324);
  // A multiple of 80 (here also of 242): not converted, and the user is told.
  std::vector<Record> rows(40, a);
  nv::platform::recorded_messages().clear();
  EXPECT_EQ(run(Upgrade_Well_Table, join(rows), "W1", "w.wpf"), 0);
  expect_untouched();
  EXPECT_EQ(nv::platform::recorded_messages().size(), 1u);
}

TEST_F(UpgradeTest, BadTablesStayUntouched) {
  const Record row = pipe9("4 PE", 1);
  // Cut inside a record.
  EXPECT_EQ(run(Upgrade_Pipe_Table, old_header(246, "NV.9.2") + row.bytes.substr(0, 200), "NV.9.2", "a.ppf"),
            0);
  expect_untouched();
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
  // Garbage of a length that passes the length test.
  std::string garbage(86 * 7, '\0');
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 256);
  EXPECT_EQ(run(Upgrade_Pipe_Table, garbage, "xx", "b.ppf"), 0);
  expect_untouched();
  // A read-only table.
  tree.write("props/c.ppf", old_header(246, "NV.9.2") + row.bytes);
  std::filesystem::permissions(props + "c.ppf",
                               std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  std::string p = props + "c.ppf", v = "NV.9.2";
  original = slurp(p);
  path = p;
  EXPECT_EQ(Upgrade_Pipe_Table(p, v), 0);
  expect_untouched();
  // A backup that cannot be written.
  std::filesystem::create_directory(props + "d.ppf.bak");
  std::filesystem::create_directory(props + "d.ppf.bak/x");
  EXPECT_EQ(run(Upgrade_Pipe_Table, old_header(246, "NV.9.2") + row.bytes, "NV.9.2", "d.ppf"), 0);
  expect_untouched();
  // A file that is not there.
  std::string none = props + "none.ppf";
  EXPECT_EQ(Upgrade_Pipe_Table(none, v), 0);
  // A version the kind does not convert, of no fitting length.
  EXPECT_EQ(run(Upgrade_Pipe_Table, std::string(100, 'A'), "NV.11.0", "e.ppf"), 0);
  expect_untouched();
}

// An upgrade under a file-size limit (a full disk), at sizes from nothing
// to a byte short of the converted table: the table stays as it was and
// is not converted, a backup the user kept stays as it was or is a whole
// copy of the table, and nothing else is left beside them. With room the
// table converts.
TEST_F(UpgradeTest, AnUpgradeCutPartWayLeavesTheTableAndAWholeBackup) {
  const std::string old = old_header(246, "NV.9.2") + pipe9("4 PE", 1).bytes + pipe9("6 PE", 1).bytes;
  const size_t converted = 3 * 432;
  for (const size_t limit : {size_t(0), size_t(100), old.size() - 1, old.size(), converted - 1}) {
    SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
    tree.write("props/u.ppf", old);
    tree.write("props/u.ppf.bak", "a backup the user kept");
    path = props + "u.ppf";
    original = old;
    std::string version = "NV.9.2";
    int16_t r = 0;
    take_messages();
    {
      nv::test::FileSizeLimit cap{rlim_t(limit)};
      r = Upgrade_Pipe_Table(path, version);
    }
    EXPECT_EQ(r, 0);
    expect_untouched();
    // One box, with the reason the system gave, not a guess at the path.
    const auto said = take_messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].find("Check For Valid Path And Filename"), std::string::npos) << said[0];
    const std::string bak = slurp(path + ".bak");
    EXPECT_TRUE(bak == "a backup the user kept" || bak == old) << bak.size() << " bytes";
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(props))
      if (e.path().filename().string().rfind("u.ppf", 0) == 0) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"u.ppf", "u.ppf.bak"}));
  }
  EXPECT_EQ(run(Upgrade_Pipe_Table, old, "NV.9.2", "u.ppf"), 1);
  EXPECT_EQ(slurp(path).size(), converted);
  EXPECT_EQ(slurp(path + ".bak"), old);
}

TEST_F(UpgradeTest, HeaderOnlyAndTheLockFlag) {
  ASSERT_EQ(run(Upgrade_Comp_Table, old_header(344, "NV.10.0"), "NV.10.0"), 1);
  expect_converted(header(388, "NV.10.2"));
  // A locked table stays locked.
  ASSERT_EQ(run(Upgrade_Pipe_Table, old_header(246, "NV.9.2", '1') + pipe9("A", 1).bytes, "NV.9.2"), 1);
  std::string h = header(432, "NV.10.2");
  h[10] = '1';
  EXPECT_EQ(slurp(path).substr(0, 432), h);
}

TEST_F(UpgradeTest, TheCheckOffersAndRunsTheUpgrade) {
  write_current_tables();
  write_table(kLutPipe, "NV.9.2", {});
  tree.write("props/pipes.ppf", old_header(246, "NV.9.2") + pipe9("4 PE", 1).bytes);
  nv::platform::script_answers({NV_ID_YES});
  int16_t report = 1;
  Check_Property_Tables(report);
  EXPECT_EQ(Lut_Status()[kLutPipe], 1);
  EXPECT_EQ(table_version_text(props + "pipes.ppf"), "NV.10.2");
}

}  // namespace
}  // namespace nv::tables::test

namespace nv::tables::test {
namespace {

TEST_F(UpgradeTest, TheCheckOffersAHeaderlessTableByItsLength) {
  write_current_tables();
  // A 9.1 pipe table: no header, its first size code where a version stands.
  tree.write("props/pipes.ppf", pipe9("4 PE", 1).bytes + pipe9("6 ST", 1).bytes);
  nv::platform::script_answers({NV_ID_YES});
  int16_t report = 0;
  Check_Property_Tables(report);
  EXPECT_EQ(report, 1);
  EXPECT_EQ(Lut_Status()[kLutPipe], 1);
  const std::string got = slurp(props + "pipes.ppf");
  ASSERT_EQ(got.size(), 3u * 432);
  EXPECT_EQ(got.substr(432, 4), "4 PE");
  // A length no headerless version holds stays too old.
  write_current_tables();
  tree.write("props/pipes.ppf", std::string(100, 'Q'));
  report = 0;
  Check_Property_Tables(report);
  EXPECT_EQ(Lut_Status()[kLutPipe], -4);
}

}  // namespace
}  // namespace nv::tables::test

namespace nv::tables::test {
namespace {

// 9680 bytes hold 121 rows of 80 or 40 of 242: the rows tell which.
TEST_F(UpgradeTest, AFittingLengthOfBothLayoutsIsTakenByItsRows) {
  std::vector<Record> old80(121, text80("ELBOW", {"1", "2", "3", "IN", "FT", "90"}));
  ASSERT_EQ(run(Upgrade_Fitting_Table, join(old80), "ELBOW"), 1);
  EXPECT_EQ(version_out, "NV.8.1");
  EXPECT_EQ(slurp(path).size(), 122u * 436);
  std::vector<Record> old242(40, text242("TEE", {"1", "2", "3", "IN", "FT", "90"}, 1));
  ASSERT_EQ(run(Upgrade_Fitting_Table, join(old242), "TEE"), 1);
  EXPECT_EQ(version_out, "NV.9.1");
  EXPECT_EQ(slurp(path).size(), 41u * 436);
  EXPECT_EQ(slurp(path).substr(436 + 188, 8), "Desc TEE");
}

}  // namespace
}  // namespace nv::tables::test

namespace nv::tables::test {
namespace {

// A number text past what a single holds ("1e39") was converted to
// infinity, the table replaced (the old one kept as .bak) and then refused
// by the store as holding no number: each kind and version whose numbers
// are texts is left as it was, and the words name the row and the text.
TEST_F(UpgradeTest, ANumberTextPastASingleLeavesTheTableAsItWas) {
  struct Case {
    const char* what;
    Upgrader f;
    bool nine;          // 242-byte rows, else 80
    const char* head;   // a 9.2 header, or none
    int field;          // which of the six texts holds the number
  } cases[] = {
      {"valve 8.1", Upgrade_Valve_Table, false, nullptr, 1},
      {"valve 9.1", Upgrade_Valve_Table, true, nullptr, 2},
      {"valve 9.2", Upgrade_Valve_Table, true, "NV.9.2", 3},
      {"regulator 8.1", Upgrade_Reg_Table, false, nullptr, 1},
      {"regulator 9.1", Upgrade_Reg_Table, true, nullptr, 5},
      {"regulator 9.2", Upgrade_Reg_Table, true, "NV.9.2", 3},
      {"well 9.1", Upgrade_Well_Table, true, nullptr, 1},
      {"well 9.2", Upgrade_Well_Table, true, "NV.9.2", 2},
      {"fitting 8.1", Upgrade_Fitting_Table, false, nullptr, 1},
      {"fitting 9.1", Upgrade_Fitting_Table, true, nullptr, 5},
  };
  for (const Case& c : cases) {
    for (const char* past : {"1e39", "-1e39"}) {
      SCOPED_TRACE(std::string(c.what) + " " + past);
      std::vector<std::string> texts = {"Crane", "1", "2", "3", "IN", "4"};
      auto row = [&](const std::string& name) {
        return c.nine ? text242(name, {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]}, 1)
                      : text80(name, {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]});
      };
      const Record first = row("A1");
      texts[size_t(c.field)] = past;
      const Record second = row("A2");
      const std::string bytes = (c.head ? old_header(c.nine ? 242 : 80, c.head) : "") + first.bytes + second.bytes;
      nv::platform::recorded_messages().clear();
      std::filesystem::remove(props + "p.tbl.bak");
      EXPECT_EQ(run(c.f, bytes, c.head ? c.head : "x", "p.tbl"), 0);
      expect_untouched();
      EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
      ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
      const std::string said = nv::platform::recorded_messages()[0].text;
      EXPECT_NE(said.find("Could Not Be Converted - Row 2 Holds " + std::string(past) +
                          ", A Number Too Large For Its Field - The Table Was Left As It Was..."),
                std::string::npos)
          << said;
      // The largest single is a number the field holds.
      texts[size_t(c.field)] = "3.4E+38";
      const std::string fits = (c.head ? old_header(c.nine ? 242 : 80, c.head) : "") + first.bytes + row("A2").bytes;
      EXPECT_EQ(run(c.f, fits, c.head ? c.head : "x", "p.tbl"), 1);
    }
  }
}

// An equation name the valve table does not know was left empty with no
// word: the upgrade says which rows lost it.
TEST_F(UpgradeTest, AValveEquationNotKnownIsSaid) {
  const Record a = text242("V1", {"Crane", "2", "0.5", "1.5", "IN", ""}, 1);
  const Record b = text242("V2", {"BALL", "2", "0.5", "1.5", "IN", ""}, 1);
  const Record c = text242("V3", {"Plug", "2", "0.5", "1.5", "IN", ""}, 1);
  nv::platform::recorded_messages().clear();
  ASSERT_EQ(run(Upgrade_Valve_Table, a.bytes + b.bytes + c.bytes, "x"), 1);
  const std::string got = slurp(path);
  EXPECT_EQ(i16_at(got, 344 + 40), 1);
  EXPECT_EQ(i16_at(got, 2 * 344 + 40), -1);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "The Valve Property Table (" + path +
                ") Was Converted - 2 Rows Lost A Value:\n   Row 2: Equation BALL Is Not Known - Its Equation Is "
                "Left Empty\n   Row 3: Equation Plug Is Not Known - Its Equation Is Left Empty");
}

}  // namespace
}  // namespace nv::tables::test
