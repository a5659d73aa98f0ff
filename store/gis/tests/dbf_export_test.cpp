// The DBF export read back by the test's own reader (written from the
// dBASE III layout) and by ogrinfo.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/tests/records_test_util.h"

namespace {

struct Table {
  std::vector<unsigned char> bytes;
  struct F {
    std::string name;
    char type;
    int len, dec;
  };
  std::vector<F> fields;
  uint32_t count = 0;
  int header = 0, rec_len = 0;
  explicit Table(const std::string& p) : bytes(records_test::read_bytes(p)) {
    if (bytes.size() < 32) return;
    count = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | uint32_t{bytes[7]} << 24;
    header = bytes[8] | bytes[9] << 8;
    rec_len = bytes[10] | bytes[11] << 8;
    for (size_t at = 32; at + 32 <= bytes.size() && bytes[at] != 0x0D; at += 32)
      fields.push_back({std::string(reinterpret_cast<const char*>(&bytes[at])),
                        static_cast<char>(bytes[at + 11]), bytes[at + 16], bytes[at + 17]});
  }
  std::string get(uint32_t rec, const std::string& name) const {
    size_t at = static_cast<size_t>(header) + rec * static_cast<size_t>(rec_len) + 1;
    for (const auto& f : fields) {
      if (f.name == name)
        return std::string(reinterpret_cast<const char*>(&bytes[at]), static_cast<size_t>(f.len));
      at += static_cast<size_t>(f.len);
    }
    return "<none>";
  }
};

std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

std::string fixed(double v, int d) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", d, v);
  return b;
}

class DbfExportTest : public records_test::RecordsTest {
 protected:
  float decimals_[41] = {};
  void SetUp() override {
    RecordsTest::SetUp();
    for (int i = 0; i <= 40; ++i) decimals_[i] = 2;
    decimals_[15] = 3;
    decimals_[0] = 4.9f;  // truncated to 4
    SetDrawVars(0, nullptr, nullptr, 1, nullptr, nullptr, decimals_, nullptr, 0, 0, 0, 0, 0, 0);
    SetBaseCond(14.73f, 60, "PSIA", "DEG F", "CP", "BTU/CF");
    a_ = add_node("North", 100.5, 200.25, 3);
    b_ = add_node("South", -50, 75.125);
    p1_ = add_link(a_, b_);
    p2_ = add_link(b_, a_, 3);
    SetPdtVal(p1_, 9, "", 1234.5678);
    SetPdtVal(p1_, 43, "MAIN-1", 0);
    SetPdtVal(p1_, 35, "", 4.026);
    SetPdtVal(p2_, 6, "", 1);
    // 2^40: too long for 14 characters with 2 decimals; a valve's opening
    // past any the setters take, as an old file may hold it.
    GetPdtAddress()[p2_].Length = 1099511627776.0f;
    SetNdtVal(a_, 303, "", 0);
    SetNdtVal(b_, 303, "", 1);
    SetNdtVal(a_, 318, "", 0);
    SetNdtVal(b_, 318, "", -0.6);
    c1_ = add_customer(p1_, 10, 20);
    c2_ = add_customer(0, 30, 40);
  }
  std::string out(const char* n) { return file(n); }
  int32_t a_, b_, p1_, p2_, c1_, c2_;
};

TEST_F(DbfExportTest, PipesHeaderDescriptorsAndFields) {
  ASSERT_EQ(DBFExport(out(".dbf").c_str(), 2, 0), 29);
  Table t(out(".dbf"));
  ASSERT_EQ(t.bytes.size(), 961u + 2u * static_cast<size_t>(t.rec_len) + 1u);
  EXPECT_EQ(t.bytes[0], 3);
  // The day the table was written, by the program's clock (the tests' fixed one).
  EXPECT_EQ(t.bytes[1], 2024 - 1900);
  EXPECT_EQ(t.bytes[2], 3);
  EXPECT_EQ(t.bytes[3], 7);
  EXPECT_EQ(t.count, 2u);
  EXPECT_EQ(t.header, 961);
  EXPECT_EQ(t.bytes[29], 0x57);
  EXPECT_EQ(t.bytes[960], 0x0D);
  EXPECT_EQ(t.bytes[961], ' ');
  EXPECT_EQ(t.bytes.back(), 0x1A);
  ASSERT_EQ(t.fields.size(), 29u);
  EXPECT_EQ(t.fields[0].name, "NV_ID");
  EXPECT_EQ(t.fields[9].name, "INSIDE_D");
  EXPECT_EQ(t.fields[9].dec, 4);
  EXPECT_EQ(t.fields[12].dec, 4);  // 1234.5678 needs 4 decimals, 2 are shown
  EXPECT_EQ(t.fields[18].dec, 0);
  EXPECT_EQ(t.fields[28].name, "Z_FACTOR");
  int sum = 1;
  for (const auto& f : t.fields) sum += f.len;
  EXPECT_EQ(sum, t.rec_len);
  // Wide enough for 2^40 with the decimals 1234.5678 needs.
  // (1234.5678 held in single precision prints as 1234.5677.)
  EXPECT_EQ(t.get(0, "LENGTH"), "         1234.5677");
  EXPECT_EQ(t.get(1, "LENGTH"), "1099511627776.0000");
  // The inside diameter the solver takes: "4 STEEL" is in no table here, so
  // its number, 4 in. (the store's table diameter, 35, is 0 then).
  EXPECT_EQ(trim(t.get(0, "INSIDE_D")), "4.0000");
  // No roughness of its own: the solver's 0.0007 in.
  EXPECT_DOUBLE_EQ(std::stod(trim(t.get(0, "ROUGHNESS"))), 0.0007);
  EXPECT_EQ(t.get(0, "LINK_ID"), "MAIN-1              ");
  EXPECT_EQ(trim(t.get(0, "FROM_NODE")), "North");
  EXPECT_EQ(trim(t.get(0, "TO_NODE")), "South");
  EXPECT_EQ(trim(t.get(1, "FROM_NODE")), "South");
  EXPECT_EQ(t.get(0, "STATUS"), "On ");
  EXPECT_EQ(t.get(1, "STATUS"), "Off");
  EXPECT_EQ(trim(t.get(0, "HYD_TYPE")), "Pipe");
  EXPECT_EQ(trim(t.get(1, "HYD_TYPE")), "Valve");
  EXPECT_EQ(trim(t.get(0, "SIZE_TYPE")), "4 STEEL");
  EXPECT_EQ(trim(t.get(0, "NV_ID")), std::to_string(static_cast<int>(GetPdtVal(p1_, nullptr, 1))));
  EXPECT_EQ(trim(t.get(0, "FACILITY")), "");
  for (uint32_t r = 0; r < 2; ++r) {
    const int32_t i = static_cast<int32_t>(r) + 1;
    EXPECT_EQ(trim(t.get(r, "EQ_LENGTH")), fixed(GetPdtVal(i, nullptr, 19), 2));
    EXPECT_EQ(trim(t.get(r, "FLOW")), fixed(GetPdtVal(i, nullptr, 12), 2));
    EXPECT_EQ(trim(t.get(r, "REYNOLDSNO")), fixed(GetPdtVal(i, nullptr, 65), 0));
    char u[64] = {};
    GetPdtVal(i, u, 10);
    EXPECT_EQ(trim(t.get(r, "L_UNITS")), u);
  }
  // ogrinfo (installed by the test command) reads the same values.
  ASSERT_EQ(std::system("command -v ogrinfo >/dev/null 2>&1"), 0) << "ogrinfo is not installed";
  const std::string cmd = "ogrinfo -q -al '" + out(".dbf") + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
  ASSERT_TRUE(p);
  std::string all;
  char line[512];
  while (std::fgets(line, sizeof line, p.get())) all += line;
  EXPECT_NE(all.find("LENGTH (Real) = 1234.5677"), std::string::npos) << all;
  EXPECT_NE(all.find("LINK_ID (String) = MAIN-1"), std::string::npos);
  EXPECT_NE(all.find("FROM_NODE (String) = South"), std::string::npos);
  EXPECT_NE(all.find("STATUS (String) = Off"), std::string::npos);
}

TEST_F(DbfExportTest, NodesCustomersTapsAndDeletedRecords) {
  ASSERT_EQ(DBFExport(out(".n.dbf").c_str(), 2, 300), 33);
  Table n(out(".n.dbf"));
  EXPECT_EQ(n.rec_len, 386);
  EXPECT_EQ(n.count, 2u);
  EXPECT_EQ(n.get(0, "P_KNOWN"), "Yes");
  EXPECT_EQ(n.get(1, "P_KNOWN"), "No ");
  EXPECT_EQ(n.get(0, "GP_KNOWN"), "Yes");
  EXPECT_EQ(n.get(1, "GP_KNOWN"), "No ");
  EXPECT_EQ(trim(n.get(1, "SG")), "0.60");  // the magnitude
  EXPECT_EQ(trim(n.get(0, "X_COORD")), "100.500");
  EXPECT_EQ(trim(n.get(1, "Y_COORD")), "75.125");
  EXPECT_EQ(trim(n.get(0, "Z_COORD")), "3.000");
  EXPECT_EQ(trim(n.get(0, "T_UNITS")), "DEG F");
  EXPECT_EQ(trim(n.get(0, "PATM_UNITS")), "PSIA");  // no base pressure unit (header item 1): psia
  // The atmosphere is held in the base pressure's unit, whatever the
  // system pressure's of sizing (item 19): so it is labelled; a gauge or
  // plain name reads absolute.
  {
    std::ofstream f(out(".hdr"), std::ios::binary);
    f << "NV10.0\r\n";
    for (int i = 0; i < 201; ++i) f << "\r\n";
  }
  ASSERT_EQ(HdrIo(out(".hdr").c_str(), "NV10.0", 1), 200);
  SetHdrVal(19, "KPA");
  for (auto [item, label] :
       {std::pair{"IN-WC", "IN-WC"}, std::pair{"Psig", "Psia"}, std::pair{"Psi", "Psia"}}) {
    SetHdrVal(1, item);
    ASSERT_EQ(DBFExport(out(".n.dbf").c_str(), 2, 300), 33);
    EXPECT_EQ(trim(Table(out(".n.dbf")).get(0, "PATM_UNITS")), label);
  }
  SetHdrVal(1, "");
  SetHdrVal(19, "");
  EXPECT_EQ(trim(n.get(0, "MU_UNITS")), "CP");
  EXPECT_EQ(trim(n.get(0, "HV_UNITS")), "BTU/CF");
  EXPECT_EQ(trim(n.get(0, "ELEV_UNITS")), "PSIG");  // the second name given with SetGlobalUnits
  EXPECT_EQ(trim(n.get(0, "HYD_TYPE")), "Connection");
  EXPECT_EQ(trim(n.get(0, "NODENAME")), "North");

  ASSERT_EQ(DBFExport(out(".c.dbf").c_str(), 2, 400), 13);
  Table c(out(".c.dbf"));
  EXPECT_EQ(c.rec_len, 218);
  EXPECT_EQ(trim(c.get(0, "PIPE_ID")), std::to_string(static_cast<int>(GetPdtVal(p1_, nullptr, 1))));
  EXPECT_EQ(c.get(1, "PIPE_ID"), std::string(10, ' '));  // no link: blank, not link record 0
  EXPECT_EQ(c.get(0, "STATUS"), "On ");
  EXPECT_EQ(trim(c.get(0, "NODE_ASGN")), "None");
  EXPECT_EQ(trim(c.get(1, "X_COORD")), "30.000");
  ASSERT_EQ(DBFExport(out(".t.dbf").c_str(), 2, 416), 7);
  Table tp(out(".t.dbf"));
  EXPECT_EQ(tp.rec_len, 161);

  // Deleted records of every kind: live ones follow each other, counted.
  DelPipe(p1_);
  DelNode(a_);
  DelCust(c1_);
  for (int16_t kind : {0, 300, 400, 416}) {
    ASSERT_GT(DBFExport(out(".d.dbf").c_str(), 2, kind), 0);
    Table d(out(".d.dbf"));
    EXPECT_EQ(d.count, 1u) << kind;
    EXPECT_EQ(d.bytes.size(), static_cast<size_t>(d.header) + d.rec_len + 1) << kind;
  }
}

// ogrinfo's reading of one table: "NAME (Type) = value" per line.
std::string ogr_dump(const std::string& path) {
  const std::string cmd = "ogrinfo -q -al '" + path + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
  std::string all;
  char line[512];
  while (p && std::fgets(line, sizeof line, p.get())) all += line;
  return all;
}
// The values ogrinfo reads for one field, in record order.
std::vector<double> ogr_values(const std::string& all, const std::string& field) {
  std::vector<double> v;
  const std::string tag = "  " + field + " (Real) = ";
  for (size_t at = all.find(tag); at != std::string::npos; at = all.find(tag, at + 1))
    v.push_back(std::strtod(all.c_str() + at + tag.size(), nullptr));
  return v;
}

// Numbers with more decimals than the model shows, or too wide for their
// field, keep their value: the field gets the decimals and the width they
// need; a field whose values the display decimals hold keeps its shape.
TEST_F(DbfExportTest, NumbersKeepTheirDigits) {
  decimals_[2] = 0;  // lengths shown whole
  SetDrawVars(0, nullptr, nullptr, 1, nullptr, nullptr, decimals_, nullptr, 0, 0, 0, 0, 0, 0);
  SetPdtVal(p1_, 9, "", 4.25);
  SetPdtVal(p2_, 9, "", 1099511627776.0);
  SetPdtVal(p1_, 11, "", 0.875);  // efficiency, 2 decimals shown
  SetPdtVal(p2_, 11, "", 1);
  SetPdtVal(p1_, 12, "", 150);  // flow, 2 decimals hold it
  SetPdtVal(p2_, 12, "", 2.5);
  SetNdtVal(a_, 321, "", 1234567.0625);  // X, 3 decimals shown
  ASSERT_EQ(DBFExport(out(".dbf").c_str(), 2, 0), 29);
  ASSERT_EQ(DBFExport(out(".n.dbf").c_str(), 2, 300), 33);
  Table t(out(".dbf"));
  std::map<std::string, Table::F> f;
  for (const auto& x : t.fields) f[x.name] = x;
  EXPECT_EQ(f["FLOW"].dec, 2);
  EXPECT_EQ(f["FLOW"].len, 14);
  EXPECT_EQ(f["EFFICIENCY"].dec, 3);
  EXPECT_EQ(f["LENGTH"].dec, 2);
  int sum = 1;
  for (const auto& x : t.fields) sum += x.len;
  EXPECT_EQ(t.rec_len, sum);
  EXPECT_EQ(t.bytes.size(), static_cast<size_t>(t.header) + 2u * static_cast<size_t>(t.rec_len) + 1u);

  ASSERT_EQ(std::system("command -v ogrinfo >/dev/null 2>&1"), 0) << "ogrinfo is not installed";
  const std::string pipes = ogr_dump(out(".dbf")), nodes = ogr_dump(out(".n.dbf"));
  struct Case {
    const std::string* dump;
    const char* field;
    double (*get)(int32_t, char*, int32_t);
    int32_t code;
  };
  const Case cases[] = {{&pipes, "LENGTH", GetPdtVal, 9},    {&pipes, "EFFICIENCY", GetPdtVal, 11},
                        {&pipes, "FLOW", GetPdtVal, 12},     {&pipes, "INSIDE_D", GetPdtVal, 93},
                        {&nodes, "X_COORD", GetNdtVal, 321}, {&nodes, "Y_COORD", GetNdtVal, 322}};
  for (const Case& c : cases) {
    const std::vector<double> read = ogr_values(*c.dump, c.field);
    ASSERT_EQ(read.size(), 2u) << c.field;
    for (int32_t i = 1; i <= 2; ++i) {
      const double model = c.get(i, nullptr, c.code);
      EXPECT_EQ(static_cast<float>(read[size_t(i - 1)]), static_cast<float>(model)) << c.field << " " << i;
    }
  }
  EXPECT_EQ(ogr_values(pipes, "LENGTH")[0], 4.25);
}

// Every flag reads the store's value as the store means it: statuses and
// known flags are on or yes at 0 and off or no at any other value, the
// design-factor adjustments are yes when set, a customer is on when its
// status (its load's multiplier) is not 0.
TEST_F(DbfExportTest, FlagsReadTheStoresValues) {
  SetNdtVal(a_, 307, "", 1);
  SetNdtVal(b_, 307, "", 0);
  SetNdtVal(a_, 311, "", 0);
  SetNdtVal(b_, 311, "", 1);
  SetNdtVal(a_, 308, "", 2);  // any value but 0 turns the load off
  SetNdtVal(b_, 308, "", 0);
  SetNdtVal(a_, 360, "", 0);
  SetNdtVal(b_, 360, "", 1);
  SetPdtVal(p1_, 6, "", 0);
  SetPdtVal(p2_, 6, "", 2);
  SetCdtVal(c1_, 426, "", 0);
  SetCdtVal(c2_, 426, "", 1);
  ASSERT_EQ(DBFExport(out(".n.dbf").c_str(), 2, 300), 33);
  ASSERT_EQ(DBFExport(out(".p.dbf").c_str(), 2, 0), 29);
  ASSERT_EQ(DBFExport(out(".c.dbf").c_str(), 2, 400), 13);
  const Table n(out(".n.dbf")), p(out(".p.dbf")), c(out(".c.dbf"));
  struct Case {
    const Table* t;
    const char* field;
    const char* first;
    const char* second;
  };
  const Case cases[] = {{&n, "QB_DF", "Yes", "No "},     {&n, "QX_DF", "No ", "Yes"},
                        {&n, "QB_STATUS", "Off", "On "}, {&n, "HYD_STATUS", "On ", "Off"},
                        {&n, "P_KNOWN", "Yes", "No "},   {&p, "STATUS", "On ", "Off"},
                        {&c, "STATUS", "Off", "On "}};
  for (const Case& k : cases) {
    EXPECT_EQ(k.t->get(0, k.field), k.first) << k.field;
    EXPECT_EQ(k.t->get(1, k.field), k.second) << k.field;
  }
}

// Coordinates are doubles in the store: with no decimals shown they still
// keep every digit a double holds, which a single would have rounded away
// (2155229.12 is 2155229 as a single).
TEST_F(DbfExportTest, CoordinatesKeepTheDigitsOfTheirDoubles) {
  decimals_[15] = 0;
  SetDrawVars(0, nullptr, nullptr, 1, nullptr, nullptr, decimals_, nullptr, 0, 0, 0, 0, 0, 0);
  SetNdtVal(a_, 321, "", 2155229.12);
  SetNdtVal(b_, 322, "", 412000.375);
  SetCdtVal(c1_, 406, "", 2155229.12);
  SetCdtVal(c2_, 417, "", 412003.06);
  struct Case {
    int16_t kind;
    const char* suffix;
    const char* field;
    double (*get)(int32_t, char*, int32_t);
    int32_t code;
  };
  const Case cases[] = {
      {300, ".n.dbf", "X_COORD", GetNdtVal, 321}, {300, ".n.dbf", "Y_COORD", GetNdtVal, 322},
      {400, ".c.dbf", "X_COORD", GetCdtVal, 406}, {400, ".c.dbf", "SY_COORD", GetCdtVal, 417},
      {416, ".t.dbf", "X_COORD", GetCdtVal, 406}, {416, ".t.dbf", "SY_COORD", GetCdtVal, 417}};
  ASSERT_EQ(std::system("command -v ogrinfo >/dev/null 2>&1"), 0) << "ogrinfo is not installed";
  for (const Case& c : cases) {
    ASSERT_GT(DBFExport(out(c.suffix).c_str(), 2, c.kind), 0);
    const Table t(out(c.suffix));
    const std::vector<double> read = ogr_values(ogr_dump(out(c.suffix)), c.field);
    ASSERT_EQ(read.size(), 2u) << c.suffix << " " << c.field << " (ogrinfo)";
    for (uint32_t i = 0; i < 2; ++i) {
      const double model = c.get(static_cast<int32_t>(i + 1), nullptr, c.code);
      EXPECT_EQ(std::strtod(trim(t.get(i, c.field)).c_str(), nullptr), model) << c.suffix << " " << c.field;
      EXPECT_EQ(read[i], model) << c.suffix << " " << c.field << " (ogrinfo)";
    }
  }
}

TEST_F(DbfExportTest, SameBytesUnderADecimalCommaAndFailuresKeepTheOldFile) {
  ASSERT_EQ(DBFExport(out(".a.dbf").c_str(), 2, 300), 33);
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  setenv("LOCPATH", (std::filesystem::path(NV_GIS_DATA) / "locale").c_str(), 1);
  const bool comma = std::setlocale(LC_NUMERIC, "xx_COMMA.UTF-8") != nullptr;
  unsetenv("LOCPATH");
  ASSERT_EQ(DBFExport(out(".b.dbf").c_str(), 2, 300), 33);
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (comma) {
    EXPECT_EQ(records_test::read_bytes(out(".a.dbf")), records_test::read_bytes(out(".b.dbf")));
  }
  EXPECT_EQ(DBFExport((dir_ / "no" / "x.dbf").c_str(), 2, 0), -10);
  // A failed export into the folder of an earlier one leaves it whole.
  const auto before = records_test::read_bytes(out(".a.dbf"));
  std::filesystem::create_directory(out(".a.dbf.tmp"));
  EXPECT_EQ(DBFExport(out(".a.dbf").c_str(), 2, 300), -10);
  EXPECT_EQ(records_test::read_bytes(out(".a.dbf")), before);
}

}  // namespace
