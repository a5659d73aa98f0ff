// Equipment catalogues: fixtures written from the record layouts, read back
// through the exports; bad files give their failure codes.
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "equip_lib.h"

using equip_test::TempDir;

namespace {

class RecordBuilder {
 public:
  explicit RecordBuilder(size_t len) : bytes_(len, 0) {}
  RecordBuilder& text(size_t off, const std::string& s) {
    std::memcpy(bytes_.data() + off, s.data(), s.size());
    return *this;
  }
  RecordBuilder& i16(size_t off, int16_t v) {
    std::memcpy(bytes_.data() + off, &v, 2);
    return *this;
  }
  RecordBuilder& f32(size_t off, float v) {
    std::memcpy(bytes_.data() + off, &v, 4);
    return *this;
  }
  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};

void write_file(const std::string& path, const std::vector<RecordBuilder>& records, size_t extra = 0) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& r : records) out.write(reinterpret_cast<const char*>(r.bytes().data()), r.bytes().size());
  for (size_t i = 0; i < extra; ++i) out.put('x');
}

RecordBuilder reg_record(const std::string& type, const std::string& make, int16_t eq = 0) {
  RecordBuilder r(496);
  r.text(0, type).text(30, make).text(50, "Model " + type).text(70, "2 in").text(80, "1/2");
  r.f32(90, 50.8f).text(94, "MM");
  r.i16(104, eq).f32(106, 120.0f).f32(110, 35.0f).f32(114, 2.0f).f32(118, 3.0f).f32(122, 4.0f);
  r.text(126, "table_a.txt").i16(166, 4).f32(168, 77.0f).f32(172, 5.0f).f32(176, 6.0f).f32(180, 7.0f);
  r.f32(184, 8.0f).text(188, "table_b.txt");
  r.f32(228, 1.0f).f32(232, 10.0f).f32(236, 5.0f).f32(240, 0.5f).text(244, "BAR").i16(254, 1);
  return r;
}

RecordBuilder rlf_record(const std::string& type, const std::string& make, int16_t eq) {
  RecordBuilder r(436);
  r.text(0, type).text(20, make).text(40, "RV").text(60, "1 in");
  r.f32(70, 25.4f).f32(74, 50.8f).text(78, "D").f32(88, 100.0f).text(92, "MM");
  r.i16(102, eq).f32(104, 0.9f).f32(108, 1.1f).f32(112, 1.2f).f32(116, 1.3f).f32(120, 1.4f);
  r.f32(124, 100.0f).f32(128, 150.0f).f32(132, 10.0f).f32(136, 2.0f).f32(140, 42.0f).text(144, "PSI");
  r.i16(154, 1);
  return r;
}

RecordBuilder pipe_record(const std::string& type, const std::string& mtrl, const std::string& dus) {
  RecordBuilder r(348);
  r.text(0, type).text(20, mtrl).text(40, "4 in").i16(50, 4);
  r.f32(52, 0.25f).f32(56, 4.5f).f32(60, 4.0f).f32(64, 0.5f).f32(68, 50.0f).f32(72, 2.0f).text(76, dus);
  return r;
}

}  // namespace

TEST(EquipCatalogue, RegulatorEntriesConvertAndAnswerByIndex) {
  TempDir dir;
  const std::string path = dir.file("regs.rpf");
  write_file(path, {RecordBuilder(496).text(0, "NV.10.3"), reg_record("REG-1", "A"),
                    reg_record("REG-2", "B", 9), reg_record("REG-3", "C")});
  ASSERT_EQ(EQUIP(ReadRegLut)(path.c_str()), 3);
  EXPECT_EQ(EQUIP(GetRegCount)(), 3);
  char text[64];
  EXPECT_EQ(EQUIP(GetRegType)(2, text), 2);
  EXPECT_STREQ(text, "REG-2");
  EXPECT_EQ(EQUIP(GetRegModel)(3, text), 3);
  EXPECT_STREQ(text, "Model REG-3");
  EXPECT_EQ(EQUIP(GetRegSize)(1, text), 1);
  EXPECT_STREQ(text, "2 in");
  EXPECT_EQ(EQUIP(GetRegOrf)(1, text), 1);
  EXPECT_STREQ(text, "1/2");
  // 50.8 mm is 2 inches; 1 bar is 14.50377 psi.
  EXPECT_NEAR(EQUIP(GetRegD)(1), 2.0, 1e-5);
  EXPECT_NEAR(EQUIP(GetRegMinDp)(1), 14.50377, 1e-4);
  EXPECT_NEAR(EQUIP(GetRegValue)(1, 12), 145.0377, 1e-3);
  EXPECT_NEAR(EQUIP(GetRegValue)(1, 13), 72.51887, 1e-3);
  EXPECT_NEAR(EQUIP(GetRegValue)(1, 14), 7.251887, 1e-4);
  EXPECT_FLOAT_EQ(EQUIP(GetRegValue)(1, 1), 120.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegValue)(1, 2), 35.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegValue)(1, 5), 4.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegValue)(1, 6), 77.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegValue)(1, 10), 8.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegValue)(1, 15), 0.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegFactor)(1, 0), 120.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegFactor)(1, 1), 77.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegFactor)(2, 0), -1.0f);  // capacity table: no coefficient
  EXPECT_FLOAT_EQ(EQUIP(GetRegEq)(2, 0), 9.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegEq)(2, 2), 4.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegEq)(2, 1), 0.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegParm)(1, 0, 1), 35.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegParm)(1, 2, 4), 8.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegParm)(2, 0, 5), 9.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegParm)(1, 1, 1), 0.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRegParm)(1, 0, 6), 0.0f);
  EXPECT_EQ(EQUIP(GetRegTablename)(1, 2, text), 1);
  EXPECT_STREQ(text, "table_b.txt");
  EXPECT_EQ(EQUIP(GetRegDisplay)(1), 1);
  // The make list leaves out the last entry, as it always has.
  EXPECT_EQ(EQUIP(GetRegMakeCount)(), 2);
  EXPECT_EQ(EQUIP(GetRegMakeType)(2, text), 1);
  EXPECT_STREQ(text, "B");
  EXPECT_EQ(EQUIP(GetRegMakeType)(3, text), -1);

  char key[32] = "REG-3   ";
  EXPECT_EQ(EQUIP(FindRegIdx)(key), 3);
  char lower[32] = "reg-3";
  EXPECT_EQ(EQUIP(FindRegIdx)(lower), 0);

  std::strcpy(text, "untouched");
  for (int16_t bad : {0, 4, -1}) {
    EXPECT_EQ(EQUIP(GetRegType)(bad, text), -1);
    EXPECT_FLOAT_EQ(EQUIP(GetRegD)(bad), -1.0f);
    EXPECT_FLOAT_EQ(EQUIP(GetRegValue)(bad, 0), -1.0f);
  }
  EXPECT_STREQ(text, "untouched");
}

TEST(EquipCatalogue, MakeListsCountDistinctMakes) {
  TempDir dir;
  const std::string path = dir.file("regs.rpf");
  write_file(path, {RecordBuilder(496), reg_record("R1", "A"), reg_record("R2", "B"), reg_record("R3", "A")});
  ASSERT_EQ(EQUIP(ReadRegLut)(path.c_str()), 3);
  EXPECT_EQ(EQUIP(GetRegMakeCount)(), 2);
}

TEST(EquipCatalogue, ReliefEntriesConvertAreasAndPressures) {
  TempDir dir;
  const std::string path = dir.file("rlf.vpf");
  write_file(path, {RecordBuilder(436), rlf_record("RV-1", "M", 12), rlf_record("RV-2", "N", 14),
                    rlf_record("RV-3", "N", 9)});
  ASSERT_EQ(EQUIP(ReadRlfLut)(path.c_str()), 3);
  EXPECT_EQ(EQUIP(GetRlfCount)(), 3);
  EXPECT_NEAR(EQUIP(GetRlfArea)(1), 100.0 / (25.4 * 25.4), 1e-5);  // 0.155 square inches
  EXPECT_FLOAT_EQ(EQUIP(GetRlfArea)(2), -1.0f);
  EXPECT_NEAR(EQUIP(GetRlfD)(1, 0), 1.0, 1e-5);
  EXPECT_NEAR(EQUIP(GetRlfD)(1, 1), 2.0, 1e-5);
  EXPECT_FLOAT_EQ(EQUIP(GetRlfD)(1, 2), 0.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRlfFactor)(1), 0.9f);
  EXPECT_FLOAT_EQ(EQUIP(GetRlfFactor)(3), -1.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRlfEq)(2), 14.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRlfParm)(1, 3), 1.3f);
  EXPECT_FLOAT_EQ(EQUIP(GetRlfParm)(1, 5), 0.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRlfMinDp)(1), 2.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRlfValue)(1, 8), 100.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRlfValue)(1, 10), 10.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRlfValue)(1, 12), 42.0f);
  EXPECT_FLOAT_EQ(EQUIP(GetRlfValue)(1, 7), 1.4f);
  EXPECT_FLOAT_EQ(EQUIP(GetRlfValue)(1, 13), 0.0f);
  EXPECT_EQ(EQUIP(GetRlfMakeCount)(), 2);
  char type[32] = "RV-2";
  EXPECT_EQ(EQUIP(FindRlfIdx)(type), 2);
}

TEST(EquipCatalogue, MeterValuesByCode) {
  TempDir dir;
  const std::string path = dir.file("mtr.mpf");
  RecordBuilder m(508);
  m.text(0, "MTR-1").text(20, "Maker").text(40, "G4").i16(60, 3);
  m.f32(82, 8.5f).f32(96, 2.0f).f32(100, 3.0f).text(104, "MCFH");
  m.f32(114, 1.0f).f32(118, 2.0f).text(126, "BAR");
  m.f32(136, 16.0f).text(144, "OSI");
  m.f32(154, 60.0f).text(158, "F");
  m.f32(168, 0.25f).f32(172, 0.75f);
  m.f32(176, 10.0f).f32(180, 20.0f).text(184, "PSI");
  m.f32(194, 0.0f).text(198, "C");
  write_file(path, {RecordBuilder(508), m, m});
  ASSERT_EQ(EQUIP(ReadMtrLut)(path.c_str()), 2);
  auto value = EQUIP(GetMtrValue);
  EXPECT_FLOAT_EQ(value(1, 11), 2000.0f);
  EXPECT_FLOAT_EQ(value(1, 9), 3000.0f);
  EXPECT_NEAR(value(1, 6), 14.50377, 1e-4);
  EXPECT_NEAR(value(1, 7), 29.00755, 1e-3);
  EXPECT_FLOAT_EQ(value(1, 4), 1.0f);  // 16 ounces per square inch
  EXPECT_NEAR(value(1, 5), 519.67, 1e-3);
  EXPECT_NEAR(value(1, 1), 491.67, 1e-3);
  EXPECT_FLOAT_EQ(value(1, 2), 0.25f);
  EXPECT_FLOAT_EQ(value(1, 3), 0.75f);
  EXPECT_FLOAT_EQ(value(1, 8), 8.5f);
  EXPECT_FLOAT_EQ(value(1, 10), 10.0f);
  EXPECT_FLOAT_EQ(value(1, 0), 20.0f);
  EXPECT_FLOAT_EQ(value(1, 12), -1.0f);
  EXPECT_EQ(EQUIP(GetMtrStyle)(2), 3);
  EXPECT_EQ(EQUIP(GetMtrMakeCount)(), 1);
  char text[32];
  EXPECT_EQ(EQUIP(GetMtrMake)(2, text), 2);
  EXPECT_STREQ(text, "Maker");
}

TEST(EquipCatalogue, ReadersRefuseBadFiles) {
  TempDir dir;
  const std::string missing = dir.file("none.rpf");
  const std::string empty = dir.file("empty.rpf");
  write_file(empty, {});
  const std::string short_file = dir.file("short.rpf");
  write_file(short_file, {}, 495);
  const std::string header_only = dir.file("header.rpf");
  write_file(header_only, {RecordBuilder(496)});
  const std::string ragged = dir.file("ragged.rpf");
  write_file(ragged, {RecordBuilder(496), reg_record("R1", "A")}, 300);
  const std::string garbage = dir.file("garbage.rpf");
  {
    std::ofstream out(garbage, std::ios::binary);
    for (int i = 0; i < 496 * 3; ++i) out.put(char(0xA5 ^ i));
  }
  struct Case {
    const char* what;
    int16_t (*read)(const char*);
    std::string path;
    int16_t expected;
  };
  const Case cases[] = {
      {"reg missing", EQUIP(ReadRegLut), missing, -1},
      {"reg empty", EQUIP(ReadRegLut), empty, -2},
      {"reg 495 bytes", EQUIP(ReadRegLut), short_file, -2},
      {"reg header only", EQUIP(ReadRegLut), header_only, 0},
      {"reg ragged tail", EQUIP(ReadRegLut), ragged, 1},
      {"reg garbage", EQUIP(ReadRegLut), garbage, 2},
      {"relief missing", EQUIP(ReadRlfLut), missing, -1},
      {"relief empty", EQUIP(ReadRlfLut), empty, -2},
      {"meter missing", EQUIP(ReadMtrLut), missing, -1},
      {"meter empty", EQUIP(ReadMtrLut), empty, -2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.path.c_str()), c.expected) << c.what;
  EXPECT_EQ(EQUIP(ReadRegLut)(nullptr), -1);
  // Garbage reads as entries of garbage; the queries stay in bounds.
  ASSERT_EQ(EQUIP(ReadRegLut)(garbage.c_str()), 2);
  char text[64];
  EXPECT_EQ(EQUIP(GetRegMake)(2, text), 2);
  EXPECT_LE(std::strlen(text), 20u);
}

// The pipe catalogue is requested once per process, so each case runs in a
// child process of its own.
TEST(EquipCatalogue, PipeCatalogueOncePerProcess) {
  TempDir dir;
  const std::string good = dir.file("pipes.ppf");
  write_file(good,
             {RecordBuilder(348), pipe_record("STEEL-4", "Steel", "INCHES"), pipe_record("PE-4", "PE", "MM"),
              pipe_record("CU-1", "Copper", "INCHES"), pipe_record("AL-1", "Al", "CM")});
  const std::string one_record = dir.file("one.ppf");
  write_file(one_record, {RecordBuilder(348)});
  const std::string missing = dir.file("none.ppf");

  EXPECT_EXIT(std::exit(EQUIP(ReadPipeLut)(missing.c_str()) == -1 ? 0 : 1), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(std::exit(EQUIP(ReadPipeLut)(one_record.c_str()) == -2 ? 0 : 1), testing::ExitedWithCode(0),
              "");
  EXPECT_EXIT(
      {
        const bool failed_first = EQUIP(ReadPipeLut)(missing.c_str()) == -1;
        std::exit(failed_first && EQUIP(ReadPipeLut)(good.c_str()) == -4 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        int bad = 0;
        auto check = [&](bool ok) { bad += ok ? 0 : 1; };
        check(EQUIP(ReadPipeLut)(good.c_str()) == 4);
        check(EQUIP(ReadPipeLut)(good.c_str()) == -4);
        check(EQUIP(GetPipeCount)() == 4);
        // Dimensions times the record's length factor, once.
        check(std::fabs(EQUIP(GetPipeID)(1) - 8.0f) < 1e-6f);
        check(std::fabs(EQUIP(GetPipeOD)(1) - 9.0f) < 1e-6f);
        check(std::fabs(EQUIP(GetPipeWT)(1) - 0.5f) < 1e-6f);
        check(std::fabs(EQUIP(GetPipeR)(1) - 1.0f) < 1e-6f);
        check(EQUIP(GetPipeID)(5) == -1.0f);
        char text[32];
        check(EQUIP(GetPipeSize)(2, text) == 1 && std::strcmp(text, "4 in") == 0);
        check(EQUIP(GetPipeDus)(2, text) == 2 && std::strcmp(text, "MM") == 0);
        // Lists walk the entries by type (AL, CU, PE, STEEL) without the last.
        check(EQUIP(GetPipeMtrlCount)() == 3);
        check(EQUIP(GetPipeMtrlType)(1, text) == 1 && std::strcmp(text, "Al") == 0);
        check(EQUIP(GetPipeMtrlType)(3, text) == 1 && std::strcmp(text, "PE") == 0);
        check(EQUIP(GetPipeDusCount)() == 3);
        check(EQUIP(GetPipeDusType)(1, text) == 1 && std::strcmp(text, "CM") == 0);
        char key[32] = "PE-4 ";
        check(EQUIP(FindPipeIdx)(key) == 2);
        std::exit(bad);
      },
      testing::ExitedWithCode(0), "");
}
