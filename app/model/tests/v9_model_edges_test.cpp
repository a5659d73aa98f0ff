// The version 9 exchange's edge cases, bad input, the loss list of a round
// trip and the export's failures.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <tuple>

#include "platform/tests/file_size_limit.h"
#include "base/model_io.h"
#include "base/window_seams.h"
#include "data/attributes/att_types.h"
#include "editwin/prompt_wait.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/v9_files.h"
#include "exchange/v9_model.h"
#include "model/header_file.h"
#include "model/tests/v9_model_fixture.h"
#include "platform/ui_hooks.h"
#include "proptables/property_tables.h"
#include "shell/model_file_ops.h"

namespace nv::model::test {
namespace {

namespace fs = std::filesystem;

// Every file of a folder with its bytes.
std::map<std::string, std::string> folder(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) out[e.path().filename().string()] = read_file(e.path().string());
  return out;
}

class V9Edges : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::exchange::reset_exchange_log();
    nv::shell::reset_window_seams();
    nv::shell::reset_model_io_state();
    start_conversion(tmp.dir());
    fs::create_directories(tmp / "src");
    fs::create_directories(tmp / "out");
  }
  void TearDown() override {
    clear_store(tmp.dir());
    nv::shell::reset_window_seams();
    nv::exchange::reset_exchange_log();
  }
  std::string src() { return tmp / "src/north"; }
  std::string out() { return tmp / "out/north_90"; }
  int16_t result() { return nv::shell::settings_globals().Dialog_Result; }
  // Imports files, after the changes given, into an empty store.
  void import(const std::function<void(std::map<std::string, std::string>&)>& change = {}, int16_t log = 1) {
    auto files = v9_model_files();
    if (change) change(files);
    fs::remove_all(tmp / "src");
    fs::create_directories(tmp / "src");
    for (const auto& [ext, bytes] : files) write_file(src() + ext, bytes);
    reopen();
    Import_Model_90(src() + ".hdr", log);
  }
  // An empty store and the state a conversion starts from.
  void reopen() { start_conversion(tmp.dir()); }
  const std::vector<std::string>& log() { return nv::exchange::exchange_log().Import_Log; }
  TempFolder tmp;
  // What an export replaces goes to a trash of the test's own.
  TrashFolder trash{tmp / "data"};
};

void patch_i16(std::string& bytes, std::size_t at, int16_t v) {
  FixedRecord r(2);
  r.i16(0, v);
  bytes.replace(at, 2, r.bytes);
}
void patch_i32(std::string& bytes, std::size_t at, int32_t v) {
  FixedRecord r(4);
  r.i32(0, v);
  bytes.replace(at, 4, r.bytes);
}
void patch_f32(std::string& bytes, std::size_t at, float v) {
  FixedRecord r(4);
  r.f32(0, v);
  bytes.replace(at, 4, r.bytes);
}
void patch_f64(std::string& bytes, std::size_t at, double v) {
  FixedRecord r(8);
  r.f64(0, v);
  bytes.replace(at, 8, r.bytes);
}

TEST_F(V9Edges, ArcCentreToRadiusAndSweptAngle) {
  const std::pair<int16_t, double> arcs[] = {{1, 4.712389}, {2, 1.570796}};
  for (const auto& arc : arcs) {
    const int16_t style = arc.first;
    const double angle = arc.second;
    import([&](auto& f) { patch_i16(f[".pdt"], 216 + 160, style);
  });
  ASSERT_EQ(result(), 0);
  const int32_t v = int32_t(pdt(2, 107));
  EXPECT_EQ(pdt(2, 28), style);
  EXPECT_NEAR(GetVtxVal(v, 803), 10, 1e-9);
  EXPECT_NEAR(GetVtxVal(v, 804), angle, 1e-6) << style;
  // And back to the centre on export.
  std::string t = out();
  Export_Model_90(t, 0);
  ASSERT_EQ(result(), 0);
  const std::string vtx = read_file(out() + ".vtx");
  double cx, cy;
  std::memcpy(&cx, vtx.data() + 6, 8);
  std::memcpy(&cy, vtx.data() + 14, 8);
  EXPECT_NEAR(cx, 0, 1e-4) << style;
  EXPECT_NEAR(cy, 0, 1e-4) << style;
}
// Without its vertex the arc becomes straight; so does a polyline.
  import([](auto& f) { f.erase(".vtx");
  }  // namespace
);
EXPECT_EQ(pdt(2, 28), 0);
EXPECT_EQ(pdt(3, 28), 0);
EXPECT_EQ(cdt(1, 418), 0);
}  // namespace nv::model::test

TEST_F(V9Edges, FacilityNumbersAboveTheReservedOnes) {
  // An annotation type (a bill of materials text) is none a pipe takes: the
  // store refuses it, and the pipe keeps none.
  const std::pair<int32_t, int32_t> read[] = {{30010, 107}, {30003, 0}, {30004, 101}, {12, 12}};
  for (const auto& pair : read) {
    const int32_t file = pair.first, store = pair.second;
    import([&](auto& f) { patch_i16(f[".pdt"], 116, int16_t(file));
  });
  EXPECT_EQ(pdt(1, 17), store) << file;
}
const std::pair<int32_t, int32_t> written[] = {{30010, 107}, {7, 7}};
for (auto [store, file] : written) {
  SetPdtVal(1, 17, "", store);
  std::string t = out();
  Export_Model_90(t, 0);
  const std::string pdt_file = read_file(out() + ".pdt");
  int16_t v;
  std::memcpy(&v, pdt_file.data() + 116, 2);
  EXPECT_EQ(v, file) << store;
}
}

TEST_F(V9Edges, ItemThirtyOneFoldsExternalLoads) {
  struct Case {
    const char* item31;
    float external, fixed, design;
  } cases[] = {{"0", 0, 7, 0}, {"1", 5, 2, 1}};
  for (const auto& c : cases) {
    import();
    set_hdr_text(31, c.item31);
    std::string t = out();
    Export_Model_90(t, 0);
    ASSERT_EQ(result(), 0);
    const std::string n = read_file(out() + ".ndt"), cu = read_file(out() + ".cdt");
    float ext, fixed;
    int16_t design;
    std::memcpy(&ext, n.data() + 84, 4);
    std::memcpy(&fixed, n.data() + 174, 4);
    std::memcpy(&design, cu.data() + 152, 2);
    EXPECT_EQ(ext, c.external) << c.item31;
    EXPECT_EQ(fixed, c.fixed) << c.item31;
    EXPECT_EQ(design, c.design) << c.item31;
  }
}

TEST_F(V9Edges, LoadPerUnitAndItsFactor) {
  // Load 10 and factor 0.5 give 20 per unit; a factor of 0 is no factor:
  // the load units' own (1 for CFH) is taken, and said.
  import();
  EXPECT_DOUBLE_EQ(cdt(1, 404), 20);
  import([](auto& f) { patch_f32(f[".cdt"], 40, 0);
});
ASSERT_EQ(result(), 0);
EXPECT_DOUBLE_EQ(cdt(1, 404), 10);
EXPECT_DOUBLE_EQ(cdt(1, 444), 1);
EXPECT_TRUE(std::isfinite(cdt(1, 404)));
EXPECT_NE(
    std::find(
        log().begin(), log().end(),
        "Error - Customer C-1 Has A Load Units Factor Not Above 0 - The Factor Of Its Units (CFH) Taken!"),
    log().end())
    << ::testing::PrintToString(log());
}

TEST_F(V9Edges, AUnitFactorThatIsNoFactorTakesItsUnitsFactor) {
  // Each stored factor of pipe 11 and node 0125A is no number, 0 or below
  // 0, beside a unit whose size is known: millimetres (0.03937 in), km
  // (3280.84 ft), kPa (0.145 psi, the program's own rounding of 0.14504),
  // MCFH (1000 CFH).
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  auto unit = [](std::string& b, std::size_t at, const char* name) {
    b.replace(at, 10, std::string(name) + std::string(10 - std::strlen(name), '\0'));
  };
  import([&](auto& f) {
    std::string& p = f[".pdt"];
  unit(p, 38, "MM"), unit(p, 58, "KM"), unit(p, 80, "MCFH"), unit(p, 98, "KPA");
  patch_f32(p, 48, nan), patch_f32(p, 68, 0), patch_f32(p, 90, -3), patch_f32(p, 108, inf);
  std::string& n = f[".ndt"];
  unit(n, 46, "KPA"), unit(n, 70, "MCFH");
  patch_f32(n, 56, 0), patch_f32(n, 80, nan);
});
ASSERT_EQ(result(), 0);
EXPECT_NEAR(pdt(1, 92), 0.0393701, 1e-5);
EXPECT_NEAR(pdt(1, 94), 3280.84, 0.01);
EXPECT_NEAR(pdt(1, 97), 1000, 1e-9);
EXPECT_NEAR(pdt(1, 96), 0.14504, 1e-4);
EXPECT_NEAR(ndt(1, 362), 0.14504, 1e-4);
EXPECT_NEAR(ndt(1, 363), 1000, 1e-9);
// The store's inside diameter of a table row stays finite.
EXPECT_TRUE(std::isfinite(pdt(1, 93)));
// The factors of the other records were factors and stay.
EXPECT_FLOAT_EQ(float(pdt(2, 92)), 0.5f);
for (const char* line :
     {"Error - Pipe 11 Has A Diameter Units Factor That Is Not A Number - The Factor Of Its Units (MM) "
      "Taken!",
      "Error - Pipe 11 Has A Length Units Factor Not Above 0 - The Factor Of Its Units (KM) Taken!",
      "Error - Pipe 11 Has A Flow Units Factor Not Above 0 - The Factor Of Its Units (MCFH) Taken!",
      "Error - Pipe 11 Has A Pressure Drop Units Factor Not Above 0 - The Factor Of Its Units (KPA) Taken!",
      "Error - Node 0125A Has A Pressure Units Factor Not Above 0 - The Factor Of Its Units (KPA) Taken!",
      "Error - Node 0125A Has A Load Units Factor That Is Not A Number - The Factor Of Its Units (MCFH) "
      "Taken!"})
  EXPECT_EQ(std::count(log().begin(), log().end(), line), 1) << line;
EXPECT_EQ(std::count_if(log().begin(), log().end(),
                        [](const std::string& l) { return l.find("Units Factor Not Above 0") != l.npos; }),
          4);  // the two that are no number are said to be none
}

// A fitting record of a fixed drop (the shipped "METER 1") on pipes 11
// and 13 has no length: the import's log names it once; the elbow it
// does not.
TEST_F(V9Edges, AFittingWithoutLengthIsNamedOnceInTheLog) {
  auto files = v9_model_files();
  FixedRecord a(30), b(30), c(30);
  a.i32(0, 11).text(4, 20, "METER 1", ' ').i16(24, 1).f32(26, 0);
  b.i32(0, 13).text(4, 20, "METER 1", ' ').i16(24, 1).f32(26, 0);
  c.i32(0, 13).text(4, 20, "ELL 2", ' ').i16(24, 1).f32(26, 0);
  files[".ftg"] = a.bytes + b.bytes + c.bytes;
  for (const auto& [ext, bytes] : files) write_file(src() + ext, bytes);
  reopen();
  ASSERT_GT(ReadFLut((std::string(NV_SOURCE_DIR) + "/properties/fitting.fpf").c_str()), 0);
  nv::tables::Lut_Status()[nv::tables::kLutFitting] = 1;
  Import_Model_90(src() + ".hdr", 1);
  nv::tables::Lut_Status()[nv::tables::kLutFitting] = 0;
  ASSERT_EQ(result(), 0);
  EXPECT_EQ(
      std::count(
          log().begin(), log().end(),
          "  Fitting METER 1 Is A Fixed Dp Fitting - It Has No Equivalent Length And Is Not Counted..."),
      1)
      << ::testing::PrintToString(log());
  EXPECT_EQ(std::count_if(log().begin(), log().end(),
                          [](const std::string& l) { return l.find("Not Counted") != l.npos; }),
            1);
}

TEST_F(V9Edges, HighestNumericNodeNameAndEmptyNames) {
  import([](auto& f) { f[".ndt"].replace(194, 40, std::string(40, ' '));
});
EXPECT_EQ(ndt(0, 370), 125);
EXPECT_EQ(text_of(GetNdtVal, 2, 301), "");
EXPECT_EQ(text_of(GetNdtVal, 3, 301), kNodeNames[3]);
}

// Into an open model that holds "5" and "North": the file's "North" is
// taken and numbered by the file's step of 5, and the number is neither the
// model's "5" nor the "10" a later node of the file is named.
TEST_F(V9Edges, ANodeNumberedOnTheWayTakesNoNameOfTheModelNorOfTheFile) {
  auto files = v9_model_files();
  files[".ndt"].replace(2 * 194, 40, "10" + std::string(38, ' '));
  for (const auto& [ext, bytes] : files) write_file(src() + ext, bytes);
  reopen();
  auto& no_duplicates = nv::shell::settings_globals().Preferences[17];
  const int16_t kept = no_duplicates;
  no_duplicates = 0;
  ReallocNdt(2);
  ReallocNXY(2);
  for (const char* name : {"5", "North"}) SetNdtVal(GetNextNdtCnt(), 301, name, 0);
  Import_Model_90(src() + ".hdr", 1);
  no_duplicates = kept;
  ASSERT_EQ(ndt(0, 368), 5);
  std::set<std::string> names;
  for (int32_t n = 1; n <= 5; ++n) EXPECT_TRUE(names.insert(text_of(GetNdtVal, n, 301)).second) << n;
  EXPECT_EQ(text_of(GetNdtVal, 4, 301), "15");
  EXPECT_EQ(text_of(GetNdtVal, 5, 301), "10");
  EXPECT_NE(std::find(log().begin(), log().end(), "  Node Name North Is Taken - Node Numbered..."),
            log().end())
      << ::testing::PrintToString(log());
  EXPECT_GE(ndt(0, 370), 125);  // the file's highest number stands
}

// A pipe's length that no pipe can have (no number, 0, below 0, the least single) is
// measured between its ends (10, 0) and (0, 10) m, 14.142 m or 46.398 ft,
// not taken as it stands; the log says so.
TEST_F(V9Edges, ALengthNoPipeCanHaveIsMeasuredAlongThePipe) {
  for (float length : {std::numeric_limits<float>::quiet_NaN(), 0.0f, -5.0f,
                       std::numeric_limits<float>::denorm_min(), 1e-30f}) {
    SCOPED_TRACE(length);
    const auto patch = [length](std::map<std::string, std::string>& f) { patch_f32(f[".pdt"], 54, length); };
    import(patch);
    ASSERT_EQ(result(), 0);
    EXPECT_EQ(nv::shell::model_values().Coord_Units, "Metres");
    EXPECT_NEAR(pdt(1, 9) * pdt(1, 94), std::hypot(10.0, 10.0) / 0.3048, 1e-3);
    const std::string said = std::isnan(length) ? " - Value Is Not A Number" : " - Value Out Of Range";
    EXPECT_NE(std::find(log().begin(), log().end(),
                        "  Record 1 - Length" + said + " - Length Taken From The Pipe's Points..."),
              log().end())
        << ::testing::PrintToString(log());
  }
}

// The 9.x records are read as the 7.0 and 8.x records are: every value
// through the store's one table of ranges, each field refused said once
// with its count, a unit no table holds said, a record file cut short said,
// a valve that no piece of its link holds refused with words. Before, the
// values no field holds became 0 or stayed unsaid (a pressure of NaN, a
// base load of +inf, an X of 1e39 kept and its link drawn infinitely long,
// arcs drawn about (0, 0) or with a radius of 1.4e300, supply mains of
// 9999 and -5 read as none, a fourth node at (0, 0) from a cut record),
// valves at no place were set on the link's first node, one at (15, 0)
// beside them too, and the closing line said "Successful".
TEST_F(V9Edges, HostileValuesAreRefusedOnceEachAndTheClosingLineCountsWhatWasMade) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  import([&](auto& f) {
    // Nodes 0125A (10, 0), North (0, 10), the forty-character one at
    // (20, 0), Far (X 1e39) and a record cut after 100 bytes.
    FixedRecord n1(194), n2(194), n3(194), n4(194);
    n1.bytes = node_record(1);
    n1.f32(40, float(nan));  // pressure
    n2.bytes = node_record(2);
    n2.f32(60, float(inf)).f32(110, float(nan));  // base load, specific gravity
    n3.bytes = node_record(3);
    n3.f64(122, 20).f64(130, 0).f32(92, float(-inf));  // elevation
    n4.bytes = node_record(2);
    n4.text(0, 40, "Far", ' ').f64(122, 1e39).i16(44, 300);  // pressure known: a byte field
    f[".ndt"] = n1.bytes + n2.bytes + n3.bytes + n4.bytes + node_record(1).substr(0, 100);
    // Links 11 (0125A to the forty-character node, (10, 0) to (20, 0)),
    // arcs 12 and 14 of centres no place holds, 13 to Far.
    FixedRecord l1(216), l2(216), l3(216), l4(216);
    l1.bytes = link_record(1);
    l1.i32(8, 3).f32(72, float(inf));  // efficiency
    l2.bytes = link_record(2);
    l3.bytes = link_record(3);
    l3.i32(4, 3).i32(8, 4).i16(160, 0).text(80, 10, "ZORKS", '\0');  // flow units
    l4.bytes = link_record(2);
    l4.i32(0, 14).i32(4, 2).i32(8, 1);
    f[".pdt"] = l1.bytes + l2.bytes + l3.bytes + l4.bytes;
    f[".vtx"] = vertex_record(12, 8, nan, nan) + vertex_record(14, 8, 1e300, -1e300);
    // Supply mains past the link file.
    FixedRecord c1(162), c2(162);
    c1.bytes = cust_record(1);
    c1.i32(144, 9999).i16(112, 0);
    c2.bytes = cust_record(2);
    c2.i32(144, -5);
    f[".cdt"] = c1.bytes + c2.bytes;
    auto valve = [](const std::string& name, double x, double y) {
      FixedRecord r(72);
      r.i32(0, 11).i16(4, 1).text(6, 20, name, ' ').f64(26, x).f64(34, y).f64(50, 1.5).f64(58, 2.5);
      r.f32(66, 30).i16(70, 1);
      return r.bytes;
    };
    f[".vdt"] = valve("V1", nan, nan) + valve("V2", 1e30, -1e30) + valve("V3", 15, 0);
    f.erase(".pdb");
    f.erase(".pat");
  });
  ASSERT_EQ(result(), 0) << ::testing::PrintToString(log());

  // Five nodes and four links of the files, then the valve's node and the
  // second piece of link 11.
  ASSERT_EQ(ndt(0, 368), 6);
  ASSERT_EQ(pdt(0, 100), 5);
  // Values refused keep the defaults the records were made with.
  EXPECT_DOUBLE_EQ(ndt(1, 302), ndt(0, 302));
  EXPECT_DOUBLE_EQ(ndt(2, 305), ndt(0, 305));
  EXPECT_DOUBLE_EQ(ndt(2, 318), ndt(0, 318));
  EXPECT_DOUBLE_EQ(ndt(3, 345), ndt(0, 345));
  EXPECT_EQ(ndt(4, 303), ndt(0, 303));
  EXPECT_EQ(ndt(4, 321), 0);  // read as 0, as no number is
  EXPECT_EQ(ndt(4, 322), 10);
  // The cut record's missing bytes, its place among them, read as zero.
  EXPECT_EQ(ndt(5, 321), 0);
  EXPECT_EQ(ndt(5, 322), 0);
  EXPECT_DOUBLE_EQ(pdt(1, 11), pdt(0, 11));
  for (int32_t p = 1; p <= 5; ++p) {
    EXPECT_TRUE(std::isfinite(pdt(p, 119))) << p;
    EXPECT_EQ(pdt(p, 28), 0) << p;  // the arcs without a centre are straight
  }
  EXPECT_EQ(GetVtxVal(0, 807), 0);
  EXPECT_EQ(cdt(1, 433), 0);
  EXPECT_EQ(cdt(2, 433), 0);
  // The valve at (15, 0) splits link 11 there.
  EXPECT_EQ(text_of(GetNdtVal, 6, 301), "V_V3");
  EXPECT_NEAR(ndt(6, 321), 15, 1e-9);
  EXPECT_NEAR(ndt(6, 322), 0, 1e-9);
  EXPECT_EQ(pdt(1, 82), 6);
  EXPECT_EQ(pdt(5, 81), 6);
  EXPECT_EQ(pdt(5, 82), 3);

  EXPECT_EQ(std::count_if(log().begin(), log().end(),
                          [&](const std::string& l) {
                            return log_line_names(l, "Error - ", src() + ".ndt",
                                                  " Ends Inside A Record - Missing Bytes Read As Zero!");
                          }),
            1)
      << ::testing::PrintToString(log());
  const std::vector<std::string> lines = {
      "  1 Node (First Node 0125A) - Pressure - Value Is Not A Number - Default Kept...",
      "  1 Node (First Node North) - Load - Base - Value Out Of Range - Default Kept...",
      "  1 Node (First Node North) - Specific Gravity - Value Is Not A Number - Default Kept...",
      "  1 Node (First Node Forty characters of node name fill it up) - Elevation - Value Out Of Range - "
      "Default Kept...",
      "  1 Node (First Node Far) - X-Coordinate - Value Out Of Range - Read As 0...",
      "  1 Node (First Node Far) - Pressure Known - Value Out Of Range - Default Kept...",
      "  1 Pipe (First Pipe 11) - Efficiency - Value Out Of Range - Default Kept...",
      "  1 Vertex (First Pipe 12) - X-Coordinate - Value Is Not A Number - Vertex Not Imported...",
      "  1 Vertex (First Pipe 14) - X-Coordinate - Value Out Of Range - Vertex Not Imported...",
      "  2 Customers (First Customer C-1) - Pipe Record - Value Out Of Range - Read As 0 (None)...",
      "  Unknown Unit \"ZORKS\" For The Flow Units Of 1 Pipe (First Pipe 13) - It Is Read As Its Own "
      "Factor...",
      "  Successful - 4 Pipes & 5 Nodes Created"};
  for (const std::string& line : lines)
    EXPECT_EQ(std::count(log().begin(), log().end(), line), 1) << line << "\n" << ::testing::PrintToString(log());
  EXPECT_EQ(std::count(log().begin(), log().end(), "Error - Valve On Pipe 11 Could Not Be Placed - Valve Skipped!"),
            2);
  EXPECT_EQ(log().back(), "  Successful - 4 Pipes & 5 Nodes Created");
}

// A place inside the store's range but past the model's coordinate limits
// (a model drawn in millimetres, or in another projection): the node comes
// in deleted at no place, the link ending on it and the customer standing
// there are left out, each said with the limits, never moved onto them.
TEST_F(V9Edges, APlacePastTheModelsLimitsLeavesItsItemOutAndSaysSo) {
  import([](auto& f) {
    patch_f64(f[".ndt"], 2 * 194 + 122, 2e9);  // the forty-character node, end of link 13
    patch_f64(f[".cdt"], 162 + 44, -3e9);      // customer C-2
  });
  ASSERT_EQ(result(), 0) << ::testing::PrintToString(log());
  EXPECT_LT(int16_t(GetNdtChanged(3)), 0);
  EXPECT_EQ(ndt(3, 321), 0);
  EXPECT_EQ(pdt(0, 100), 2) << "link 13 is not made";
  EXPECT_LT(int16_t(GetCdtChanged(2)), 0);
  EXPECT_EQ(cdt(2, 406), 0);
  const std::string limits =
      "Coordinate Past The Model's Limits (X From -999999999 To 999999999, Y From -999999999 To 999999999)";
  for (const std::string& line :
       {"  1 Node (First Node Forty characters of node name fill it up) - " + limits + " - Node Not Imported...",
        "  1 Pipe (First Pipe 13) - " + limits + " At An End Node - Pipe Not Imported...",
        "  1 Customer (First Customer C-2) - " + limits + " - Customer Not Imported..."})
    EXPECT_EQ(std::count(log().begin(), log().end(), line), 1) << line << "\n" << ::testing::PrintToString(log());
  EXPECT_EQ(log().back(), "  Successful - 2 Pipes & 2 Nodes Created");
}

// The export reads each record through the store's getters and its one
// table of ranges, and writes a value as its 16-bit field holds it: an
// equation or a facility type of -32768, which the store holds, made the
// whole export fail with "value outside a 16-bit field", naming nothing.
// A value put in past the table by a road around the setters is named by
// its record and field, and the export writes nothing.
TEST_F(V9Edges, TheExportWritesWhatTheFieldsHoldAndNamesAValueTheTableRefuses) {
  import();
  ASSERT_EQ(result(), 0);
  ASSERT_NE(SetPdtVal(1, 5, "", -32768), -2);
  ASSERT_NE(SetPdtVal(2, 17, "", -32768), -2);
  ASSERT_NE(SetPdtVal(3, 5, "", -7), -2);
  std::string t = out();
  ASSERT_EQ(Export_Model_90(t, 1), "");
  ASSERT_EQ(result(), 0);
  const std::string pdt_file = read_file(out() + ".pdt");
  ASSERT_EQ(pdt_file.size(), 216u * 3);
  const auto i16_at = [&](std::size_t at) {
    return int16_t(uint16_t(uint8_t(pdt_file[at])) | uint16_t(uint8_t(pdt_file[at + 1])) << 8);
  };
  EXPECT_EQ(i16_at(14), -32768);            // equation of link 1
  EXPECT_EQ(i16_at(216 + 116), -32768);     // facility type of link 2
  EXPECT_EQ(i16_at(2 * 216 + 14), 7);       // an equation goes without its sign

  const auto before = folder(tmp / "out");
  struct Case {
    const char* what;
    std::function<void()> spoil, mend;
    const char* said;
  } cases[] = {
      {"a pressure of no number", [] { GetNdtAddress()[1].Pressure = std::numeric_limits<float>::quiet_NaN(); },
       [] { GetNdtAddress()[1].Pressure = 51; }, "Node 0125A - Pressure - Value Is Not A Number"},
      {"an efficiency below 0", [] { GetPdtAddress()[2].Efficiency = -1; },
       [] { GetPdtAddress()[2].Efficiency = 0.875f; }, "Pipe 12 - Efficiency - Value Out Of Range"},
      {"a customer place of no number",
       [] { GetCdtAddress()[2].X = std::numeric_limits<double>::infinity(); },
       [] { GetCdtAddress()[2].X = 30.25; }, "Customer C-2 - X-Coordinate - Value Out Of Range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    const std::string said = Export_Model_90(t, 1);
    c.mend();
    EXPECT_EQ(result(), -1);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(folder(tmp / "out"), before);
  }
  ASSERT_EQ(Export_Model_90(t, 1), "");
}

// Every numeric field of the 9.x node, link, customer, vertex and valve
// records, one at a time past what its store field holds: no number for a
// single or a double, 300 for a field the store keeps as a byte, a code the
// layouts give no meaning. Each is said once, by record and field, and the
// record keeps its default, or the place reads as 0, or the item is left
// out. (Fields the file's own width cannot take past the store's, a 16-bit
// field kept as a 16-bit number, are not in the table.) Before, the singles
// and doubles became 0 and the bytes wrapped, none said.
TEST_F(V9Edges, EveryFieldPastItsRangeIsSaidOnceByRecordAndField) {
  enum class Put { F32Nan, F64Nan, I16 };
  struct Case {
    const char* ext;
    std::size_t off;
    Put put;
    int16_t value;  // for I16
    const char* said;
  };
  const std::string node = "1 Node (First Node 0125A) - ", pipe = "1 Pipe (First Pipe 11) - ",
                    cust = "1 Customer (First Customer C-1) - ";
  const std::string nan = " - Value Is Not A Number", past = " - Value Out Of Range", kept = " - Default Kept";
  const std::vector<std::pair<Case, std::string>> cases = {
      {{".ndt", 40, Put::F32Nan, 0, ""}, node + "Pressure" + nan + kept},
      {{".ndt", 44, Put::I16, 300, ""}, node + "Pressure Known" + past + kept},
      {{".ndt", 56, Put::F32Nan, 0, ""}, "Has A Pressure Units Factor That Is Not A Number"},
      {{".ndt", 60, Put::F32Nan, 0, ""}, node + "Load - Base" + nan + kept},
      {{".ndt", 64, Put::I16, 300, ""}, node + "Load Known" + past + kept},
      {{".ndt", 66, Put::I16, 300, ""}, node + "Adjust Base Q By DF" + past + kept},
      {{".ndt", 68, Put::I16, 300, ""}, node + "Load Status - Base" + past + kept},
      {{".ndt", 80, Put::F32Nan, 0, ""}, "Has A Load Units Factor That Is Not A Number"},
      {{".ndt", 84, Put::F32Nan, 0, ""}, node + "Load - External" + nan + kept},
      {{".ndt", 88, Put::I16, 300, ""}, node + "Adjust External Q By DF" + past + kept},
      {{".ndt", 90, Put::I16, 300, ""}, node + "Load Status - External" + past + kept},
      {{".ndt", 92, Put::F32Nan, 0, ""}, node + "Elevation" + nan + kept},
      {{".ndt", 96, Put::F32Nan, 0, ""}, node + "Temperature" + nan + kept},
      {{".ndt", 100, Put::I16, 300, ""}, node + "Temperature Known" + past + kept},
      {{".ndt", 102, Put::F32Nan, 0, ""}, node + "Atmospheric Pressure" + nan + kept},
      {{".ndt", 106, Put::F32Nan, 0, ""}, node + "Viscosity" + nan + kept},
      {{".ndt", 110, Put::F32Nan, 0, ""}, node + "Specific Gravity" + nan + kept},
      {{".ndt", 114, Put::F32Nan, 0, ""}, node + "Specific Heat Ratio" + nan + kept},
      {{".ndt", 118, Put::F32Nan, 0, ""}, node + "Heating Value" + nan + kept},
      {{".ndt", 122, Put::F64Nan, 0, ""}, node + "X-Coordinate" + nan + " - Read As 0"},
      {{".ndt", 130, Put::F64Nan, 0, ""}, node + "Y-Coordinate" + nan + " - Read As 0"},
      {{".ndt", 138, Put::F64Nan, 0, ""}, node + "Text Offset X" + nan + kept},
      {{".ndt", 146, Put::F64Nan, 0, ""}, node + "Text Offset Y" + nan + kept},
      {{".ndt", 154, Put::F32Nan, 0, ""}, node + "Text Rotation" + nan + kept},
      {{".ndt", 164, Put::F32Nan, 0, ""}, node + "Symbol Size" + nan + kept},
      {{".ndt", 170, Put::I16, 300, ""}, node + "Profile Data Type" + past + kept},
      {{".ndt", 174, Put::F32Nan, 0, ""}, node + "Load - External Fixed" + nan + kept},
      {{".pdt", 12, Put::I16, 300, ""}, pipe + "Hydraulic Type" + past + " - Read As 0 (Pipe)"},
      {{".pdt", 16, Put::I16, 300, ""}, pipe + "Status" + past + kept},
      {{".pdt", 48, Put::F32Nan, 0, ""}, "Has A Diameter Units Factor That Is Not A Number"},
      {{".pdt", 52, Put::I16, 300, ""}, pipe + "OK To Size" + past + kept},
      {{".pdt", 54, Put::F32Nan, 0, ""}, "Record 1 - Length" + nan + " - Length Taken From The Pipe's Points"},
      {{".pdt", 68, Put::F32Nan, 0, ""}, "Has A Length Units Factor That Is Not A Number"},
      {{".pdt", 72, Put::F32Nan, 0, ""}, pipe + "Efficiency" + nan + kept},
      {{".pdt", 76, Put::F32Nan, 0, ""}, pipe + "Flow Rate" + nan + kept},
      {{".pdt", 90, Put::F32Nan, 0, ""}, "Has A Flow Units Factor That Is Not A Number"},
      {{".pdt", 94, Put::F32Nan, 0, ""}, pipe + "Pressure Drop" + nan + kept},
      {{".pdt", 108, Put::F32Nan, 0, ""}, "Has A Pressure Drop Units Factor That Is Not A Number"},
      {{".pdt", 112, Put::F32Nan, 0, ""}, pipe + "Compressibility" + nan + kept},
      {{".pdt", 116, Put::I16, -5, ""}, pipe + "Facility Type" + past + kept},
      {{".pdt", 118, Put::I16, 300, ""}, pipe + "Fittings Attached" + past + kept},
      {{".pdt", 120, Put::F32Nan, 0, ""}, pipe + "Equivalent Length" + nan + kept},
      {{".pdt", 132, Put::I16, -1, ""}, pipe + "Customer Count" + past + kept},
      {{".pdt", 134, Put::F64Nan, 0, ""}, pipe + "Text Offset X" + nan + kept},
      {{".pdt", 142, Put::F64Nan, 0, ""}, pipe + "Text Offset Y" + nan + kept},
      {{".pdt", 150, Put::F32Nan, 0, ""}, pipe + "Text Rotation" + nan + kept},
      {{".pdt", 160, Put::I16, 9, ""}, pipe + "Graphic Line Style" + past + " - Drawn Straight"},
      {{".pdt", 164, Put::I16, 300, ""}, pipe + "Line Style" + past + kept},
      {{".pdt", 166, Put::I16, 300, ""}, pipe + "Link To Database" + past + kept},
      {{".pdt", 170, Put::F32Nan, 0, ""}, pipe + "Velocity" + nan + kept},
      {{".pdt", 204, Put::F32Nan, 0, ""}, pipe + "Reynolds Number" + nan + kept},
      {{".pdt", 208, Put::I16, 300, ""}, pipe + "Flag" + past + kept},
      {{".cdt", 26, Put::F32Nan, 0, ""}, cust + "Load Per Unit" + nan + kept},
      {{".cdt", 40, Put::F32Nan, 0, ""}, "Has A Load Units Factor That Is Not A Number"},
      {{".cdt", 44, Put::F64Nan, 0, ""}, cust + "X-Coordinate" + nan + " - Read As 0"},
      {{".cdt", 52, Put::F64Nan, 0, ""}, cust + "Y-Coordinate" + nan + " - Read As 0"},
      {{".cdt", 76, Put::F64Nan, 0, ""}, cust + "Text Offset X" + nan + kept},
      {{".cdt", 84, Put::F64Nan, 0, ""}, cust + "Text Offset Y" + nan + kept},
      {{".cdt", 92, Put::F32Nan, 0, ""}, cust + "Text Rotation" + nan + kept},
      {{".cdt", 96, Put::F64Nan, 0, ""}, cust + "Tap X-Coordinate" + nan + kept},
      {{".cdt", 104, Put::F64Nan, 0, ""}, cust + "Tap Y-Coordinate" + nan + kept},
      {{".cdt", 120, Put::I16, -1, ""}, cust + "Unit Count" + past + kept},
      {{".cdt", 144, Put::I16, 9999, ""}, cust + "Pipe Record" + past + " - Read As 0 (None)"},
      // The polyline's first vertex (record 2 of the file).
      {{".vtx", 26 + 4, Put::I16, 99, ""}, "1 Vertex (First Pipe 13) - Vertex Type" + past + " - Vertex Not Imported"},
      {{".vtx", 26 + 6, Put::F64Nan, 0, ""}, "1 Vertex (First Pipe 13) - X-Coordinate" + nan + " - Vertex Not Imported"},
      {{".vtx", 26 + 14, Put::F64Nan, 0, ""}, "1 Vertex (First Pipe 13) - Y-Coordinate" + nan + " - Vertex Not Imported"},
      {{".vdt", 26, Put::F64Nan, 0, ""}, "Error - Valve On Pipe 11 Could Not Be Placed - Valve Skipped!"},
      {{".vdt", 34, Put::F64Nan, 0, ""}, "Error - Valve On Pipe 11 Could Not Be Placed - Valve Skipped!"},
      {{".vdt", 50, Put::F64Nan, 0, ""}, "1 Node (First Valve V17) - Text Offset X" + nan + kept},
      {{".vdt", 58, Put::F64Nan, 0, ""}, "1 Node (First Valve V17) - Text Offset Y" + nan + kept},
      {{".vdt", 66, Put::F32Nan, 0, ""}, "1 Node (First Valve V17) - Text Rotation" + nan + kept},
  };
  FixedRecord valve(72);
  valve.i32(0, 11).i16(4, 1).text(6, 20, "V17", ' ').f64(26, 5).f64(34, 5).f64(50, 1.5).f64(58, 2.5);
  valve.f32(66, 30).i16(70, 1);
  for (const auto& [c, said] : cases) {
    SCOPED_TRACE(std::string(c.ext) + " offset " + std::to_string(c.off));
    nv::exchange::reset_exchange_log();
    import([&](auto& f) {
      f[".vdt"] = valve.bytes;
      std::string& b = f[c.ext];
      if (c.put == Put::F32Nan) patch_f32(b, c.off, std::numeric_limits<float>::quiet_NaN());
      if (c.put == Put::F64Nan) {
        FixedRecord r(8);
        r.f64(0, std::numeric_limits<double>::quiet_NaN());
        b.replace(c.off, 8, r.bytes);
      }
      if (c.put == Put::I16) patch_i16(b, c.off, c.value);
    });
    ASSERT_EQ(result(), 0);
    EXPECT_EQ(std::count_if(log().begin(), log().end(),
                            [&](const std::string& l) { return l.find(said) != std::string::npos; }),
              1)
        << said << "\n"
        << ::testing::PrintToString(log());
  }
}

// Both roads of the import to the vertex-run search, a run followed by
// the other class's records to the array's end: a service line's run
// before a polyline link's took the link's vertices in (4 where its own
// end at 2), and a link's run before a service line's the customer's.
TEST_F(V9Edges, EachVertexRunEndsAtItsOwnLastVertex) {
  struct Case {
    const char* what;
    std::string vertices;
    int32_t link_first, link_last, service_first, service_last;
  } cases[] = {
      {"service line, then the link",
       vertex_record(201, 1, 30, 41) + vertex_record(201, 3, 15, 20) + vertex_record(13, 0, 5, 5) +
           vertex_record(13, 2, 6, 7),
       3, 4, 1, 2},
      {"link, then the service line",
       vertex_record(13, 0, 5, 5) + vertex_record(13, 2, 6, 7) + vertex_record(201, 1, 30, 41) +
           vertex_record(201, 3, 15, 20),
       1, 2, 3, 4},
      // Between a run's records of its own the other class's do not end it,
      // but they are no points of it: each run comes in whole, in the order
      // the runs begin. Once the link was drawn through the customer's point.
      {"the service line's points between the link's",
       vertex_record(13, 0, 5, 5) + vertex_record(201, 1, 30, 41) + vertex_record(13, 2, 6, 7) +
           vertex_record(201, 3, 15, 20),
       1, 2, 3, 4},
      {"the link's points between the service line's",
       vertex_record(201, 1, 30, 41) + vertex_record(13, 0, 5, 5) + vertex_record(0, 0, 9, 9) +
           vertex_record(201, 3, 15, 20) + vertex_record(13, 2, 6, 7),
       3, 4, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    import([&](auto& f) { f[".vtx"] = c.vertices; });
    ASSERT_EQ(result(), 0);
    EXPECT_EQ(pdt(3, 106), c.link_first);
    EXPECT_EQ(pdt(3, 107), c.link_last);
    EXPECT_EQ(cdt(1, 451), c.service_first);
    EXPECT_EQ(cdt(1, 452), c.service_last);
    // Each is drawn through its own points, in the file's order.
    const std::vector<std::tuple<int32_t, double, double>> link = {{13, 5, 5}, {13, 6, 7}},
                                                           service = {{201, 30, 41}, {201, 15, 20}};
    for (const auto& [first, last, want] :
         {std::tuple{int32_t(pdt(3, 106)), int32_t(pdt(3, 107)), link},
          std::tuple{int32_t(cdt(1, 451)), int32_t(cdt(1, 452)), service}}) {
      std::vector<std::tuple<int32_t, double, double>> got;
      for (int32_t v = first; v >= 1 && v <= last; ++v)
        got.emplace_back(int32_t(GetVtxVal(v, 801)), GetVtxVal(v, 803), GetVtxVal(v, 804));
      EXPECT_EQ(got, want);
    }
  }
}

// Vertex types 4 and 6 lie in the field's range, but no layout gives them:
// neither a link's nor a service line's. Among link 13's points they once
// split its run and drew it through another owner's; each is left out now,
// counted in the log.
TEST_F(V9Edges, AVertexOfATypeNoLayoutGivesIsLeftOutAndCounted) {
  for (const int16_t type : {int16_t(4), int16_t(6)}) {
    SCOPED_TRACE(type);
    nv::exchange::reset_exchange_log();
    import([&](auto& f) {
      f[".vtx"] = vertex_record(13, 0, 5, 5) + vertex_record(13, type, 99, 99) + vertex_record(13, 2, 6, 7) +
                  vertex_record(13, type, 98, 98);
    });
    ASSERT_EQ(result(), 0);
    std::vector<std::tuple<int32_t, double, double>> got;
    for (int32_t v = int32_t(pdt(3, 106)); v >= 1 && v <= int32_t(pdt(3, 107)); ++v)
      got.emplace_back(int32_t(GetVtxVal(v, 801)), GetVtxVal(v, 803), GetVtxVal(v, 804));
    EXPECT_EQ(got, (std::vector<std::tuple<int32_t, double, double>>{{13, 5, 5}, {13, 6, 7}}));
    EXPECT_EQ(GetVtxVal(0, 807), 2);
    const std::string said = "2 Vertices (First Pipe 13) - Vertex Type";
    EXPECT_EQ(std::count_if(log().begin(), log().end(),
                            [&](const std::string& l) { return l.find(said) != std::string::npos; }),
              1)
        << ::testing::PrintToString(log());
  }
}

// A pipe or a customer whose identifier is the largest a record holds: the
// model numbers each new link after its highest, and the valve's split of
// link 12 once made 2147483647 + 1 (a negative identifier, and under the
// sanitizers a report). Each is left out and said.
TEST_F(V9Edges, AnIdentifierNoNumberCanFollowIsRefused) {
  const int32_t kLargest = std::numeric_limits<int32_t>::max();
  import([&](auto& f) {
    patch_i32(f[".pdt"], 0, kLargest);  // link 11
    patch_i32(f[".cdt"], 162, kLargest);  // customer 202
    FixedRecord r(72);
    r.i32(0, 12).i16(4, 1).text(6, 20, "V", ' ').f64(26, 5).f64(34, 0).f64(50, 0).f64(58, 0);
    f[".vdt"] = r.bytes;
  });
  ASSERT_EQ(result(), 0) << ::testing::PrintToString(log());
  const int32_t links = int32_t(pdt(0, 100));
  ASSERT_GE(links, 2);
  for (int32_t p = 1; p <= links; ++p) {
    EXPECT_GT(pdt(p, 1), 0) << "link " << p;
    EXPECT_LT(pdt(p, 1), double(kLargest)) << "link " << p;
  }
  for (int32_t c = 1; c <= int32_t(cdt(0, 448)); ++c) EXPECT_LT(cdt(c, 401), double(kLargest)) << c;
  for (const char* said : {"1 Pipe (First Pipe 2147483647) - Internal ID Number",
                           "1 Customer (First Customer"}) {
    EXPECT_EQ(std::count_if(log().begin(), log().end(),
                            [&](const std::string& l) {
                              return l.find(said) != std::string::npos &&
                                     l.find("Not Imported") != std::string::npos;
                            }),
              1)
        << said << "\n"
        << ::testing::PrintToString(log());
  }
}

// A node, a pipe and a customer the file marks deleted (state -1, as the
// export writes them and the previous release did), a vertex of no owner
// and a valve not in use or on a deleted pipe: each comes in deleted with
// its values, or is left out, every record keeping its place, and the
// closing line counts the live items only. Once each came in live ("3 Pipes
// & 4 Nodes Created"), its supply main saying no customer of it.
TEST_F(V9Edges, RecordsTheFileMarksDeletedComeInDeleted) {
  import([](auto& f) {
    FixedRecord gone(194);
    gone.bytes = node_record(2);
    gone.text(0, 40, "Gone", ' ').f64(122, 50).f64(130, 50).i16(172, -1);
    f[".ndt"] += gone.bytes;
    patch_i16(f[".pdt"], 216 + 168, -1);  // link 12, the arc
    patch_i16(f[".cdt"], 162 + 142, -1);  // customer 202
    auto valve = [](int32_t link, int16_t used, double x) {
      FixedRecord r(72);
      r.i32(0, link).i16(4, used).text(6, 20, "V", ' ').f64(26, x).f64(34, 0).f64(50, 0).f64(58, 0);
      return r.bytes;
    };
    f[".vdt"] = valve(12, 1, 5) + valve(11, 0, 5);
  });
  ASSERT_EQ(result(), 0) << ::testing::PrintToString(log());
  EXPECT_EQ(log().back(), "  Successful - 2 Pipes & 3 Nodes Created");
  // Every record in its place: no valve tapped a pipe.
  ASSERT_EQ(ndt(0, 368), 4);
  ASSERT_EQ(pdt(0, 100), 3);
  ASSERT_EQ(cdt(0, 448), 2);
  for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ(GetNdtChanged(n) < 0, n == 4) << "node " << n;
  for (int32_t p = 1; p <= 3; ++p) EXPECT_EQ(GetPdtChanged(p) < 0, p == 2) << "pipe " << p;
  for (int32_t c = 1; c <= 2; ++c) EXPECT_EQ(GetCdtChanged(c) < 0, c == 2) << "customer " << c;
  // With the values the file gave them.
  EXPECT_EQ(text_of(GetNdtVal, 4, 301), "Gone");
  EXPECT_EQ(ndt(4, 321), 50);
  EXPECT_FLOAT_EQ(pdt(2, 11), 0.875f);
  EXPECT_EQ(pdt(2, 28), 1) << "the arc keeps its centre vertex";
  EXPECT_EQ(cdt(2, 433), 1);
  EXPECT_EQ(cdt(2, 421), 2);
  for (const std::string& l : log()) EXPECT_EQ(l.find("Valve"), std::string::npos) << l;
}

// The same through a round trip: items deleted in the open model (not yet
// saved) are written with the state -1, as the export writes them, and
// come back deleted; the closing lines of the export and of the import
// count what each holds.
TEST_F(V9Edges, ItemsDeletedBeforeAnExportComeBackDeleted) {
  import();
  ASSERT_EQ(result(), 0);
  DelPipePXY(1, 0, 1, -1);  // link 11 with its customer
  ASSERT_EQ(GetCdtChanged(1), -1);
  SetPdtVal(1, 22, "", 0);
  std::string t = out();
  nv::exchange::reset_exchange_log();
  ASSERT_EQ(Export_Model_90(t, 1), "");
  ASSERT_EQ(result(), 0);
  const auto& said = nv::exchange::exchange_log().Export_Log;
  EXPECT_EQ(std::count(said.begin(), said.end(), "  Successful - 3 Pipes & 3 Nodes Created"), 1)
      << ::testing::PrintToString(said);
  const std::string pdt_file = read_file(out() + ".pdt"), cdt_file = read_file(out() + ".cdt");
  int16_t state = 0;
  std::memcpy(&state, pdt_file.data() + 168, 2);
  EXPECT_EQ(state, -1);
  std::memcpy(&state, cdt_file.data() + 142, 2);
  EXPECT_EQ(state, -1);
  reopen();
  nv::exchange::reset_exchange_log();
  Import_Model_90(out() + ".hdr", 1);
  ASSERT_EQ(result(), 0);
  EXPECT_EQ(log().back(), "  Successful - 2 Pipes & 3 Nodes Created");
  EXPECT_EQ(GetPdtChanged(1), -1);
  EXPECT_EQ(GetCdtChanged(1), -1);
  EXPECT_GE(GetPdtChanged(2), 0);
  EXPECT_GE(GetCdtChanged(2), 0);
}

TEST_F(V9Edges, HeaderItems) {
  import([](auto& f) {
    std::vector<std::string> h = {"NV9.0"};
  for (auto& s : header_items()) h.push_back(s);
  h[1 + 95] = "0";
  h[1 + 46] = "METERS/SEC";
  f[".hdr"] = lines(h);
});
EXPECT_EQ(Get_Hdr_Text(95), "1");
// An item holding a comma is quoted on export and read back whole.
set_hdr_text(20, "North, east side");
std::string t = out();
Export_Model_90(t, 0);
Header90 back;
ASSERT_TRUE(Read_Hdr_90(out() + ".hdr", back));
EXPECT_EQ(back[20], "North, east side");
EXPECT_EQ(back[21], "h21");
// An item 4 of the current spelling goes back in the version 9 one.
EXPECT_EQ(back[4], "Kilometers");
// A file of the old release with an unquoted comma shifts the items.
std::vector<std::string> h = {"NV9.0"};
for (auto& s : header_items()) h.push_back(s);
h[1 + 20] = "North, east side";
write_file(src() + ".hdr", lines(h));
ASSERT_TRUE(Read_Hdr_90(src() + ".hdr", back));
EXPECT_EQ(back[21], "east side");
// Fewer lines: the missing items are empty.
write_file(src() + ".hdr", lines({"NV9.0", "a", "b"}));
ASSERT_TRUE(Read_Hdr_90(src() + ".hdr", back));
EXPECT_EQ(back[1], "b");
EXPECT_EQ(back[57], "");
}

TEST_F(V9Edges, OutOfDateAndMissingFilesAreRefused) {
  struct Case {
    std::function<void(std::map<std::string, std::string>&)> change;
    std::string message, line;
  } cases[] = {
      {[](auto& f) {
         std::vector<std::string> h = {"NV9.0"};
         for (auto& s : header_items()) h.push_back(s);
         h[1 + 57] = "9.4";
         f[".hdr"] = lines(h);
       },
       "At Least One Of The Model Files Is Out-Of-Date. Open And Save With The Latest Version Of Norvanta "
       "9.0. "
       "Then Try Again...",
       "Error - Out-Of-Date Model File"},
      {[](auto& f) {
         f[".hdr"] = lines({"NV9.0", "a", "b"});
       },
       "At Least One Of The Model Files Is Out-Of-Date. Open And Save With The Latest Version Of Norvanta "
       "9.0. "
       "Then Try Again...",
       "Error - Out-Of-Date Model File"},
      {[](auto& f) { f.erase(".ndt"); }, "", "Error - " + (tmp / "src/north") + ".ndt File Not Found"},
      {[](auto& f) { f.erase(".pdt"); }, "", "Error - " + (tmp / "src/north") + ".pdt File Not Found!"},
  };
  for (const auto& c : cases) {
    fs::remove_all(tmp / "src");
    fs::create_directories(tmp / "src");
    nv::exchange::reset_exchange_log();
    // A path in any temporary folder whole, never shortened to the line.
    nv::exchange::exchange_log().Line_Width = 4096;
    nv::platform::recorded_messages().clear();
    import(c.change);
    EXPECT_EQ(result(), -1) << c.line;
    EXPECT_EQ(log().back(), c.line);
    EXPECT_LE(ndt(0, 368), 0) << c.line;
    const auto msgs = nv::platform::recorded_messages();
    if (c.message.empty()) {
      EXPECT_TRUE(msgs.empty());
    } else {
      ASSERT_EQ(msgs.size(), 1u);
      EXPECT_EQ(msgs[0].text, c.message);
      EXPECT_EQ(msgs[0].title, "Norvanta Error...");
    }
  }
}

TEST_F(V9Edges, LinksNamingNoNodeAreSkippedWithALogLine) {
  // The closing line counts the links made, not the link records read.
  const int32_t bad[] = {0, 4, -1};
  for (int32_t from : bad) {
    nv::exchange::reset_exchange_log();
    import([&](auto& f) { patch_i32(f[".pdt"], 4, from); });
    ASSERT_EQ(result(), 0);
    EXPECT_EQ(pdt(0, 100), 2) << from;
    EXPECT_EQ(pdt(1, 1), 12);
    bool logged = false;
    for (const auto& l : log())
      logged = logged || l == "Error - Pipe 11 Names A Node Not In The Node File - Pipe Skipped!";
    EXPECT_TRUE(logged) << from;
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().back(), "  Successful - 2 Pipes & 3 Nodes Created") << from;
    // The customers of the skipped main are attached to none.
    EXPECT_EQ(cdt(1, 433), 0);
  }
  // No node, so every link is skipped: nothing was imported.
  nv::exchange::reset_exchange_log();
  import([](auto& f) { f[".ndt"].clear(); });
  EXPECT_EQ(result(), -1);
  EXPECT_LE(pdt(0, 100), 0);
  ASSERT_GE(log().size(), 2u);
  EXPECT_EQ(log()[log().size() - 2], "Error - Nothing Was Imported");
  EXPECT_EQ(log().back(), "  Failed - 0 Pipes & 0 Nodes Created");
}

// Record files that are empty, cut short, of another record size or noise:
// no crash, nothing written in the old model's folder.
TEST_F(V9Edges, DamagedRecordFiles) {
  const auto good = v9_model_files();
  std::vector<std::pair<std::string, std::string>> damaged;
  for (const char* ext : {".ndt", ".pdt", ".cdt", ".vtx", ".ftg"}) {
    const std::string& b = good.at(ext);
    damaged.push_back({ext, ""});
    damaged.push_back({ext, b.substr(0, b.size() - 7)});
    damaged.push_back({ext, b.substr(0, b.size() / 2 + 3)});
    damaged.push_back({ext, std::string(b.size() * 280 / 216 + 1, 'Z')});
    std::string noise(777, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + 13) & 0xff);
    damaged.push_back({ext, noise});
  }
  for (const auto& [ext, bytes] : damaged) {
    fs::remove_all(tmp / "src");
    fs::create_directories(tmp / "src");
    auto files = good;
    files[ext] = bytes;
    for (const auto& [e, b] : files) write_file(src() + e, b);
    const auto before = folder(tmp / "src");
    reopen();
    Import_Model_90(src() + ".hdr", 1);
    EXPECT_TRUE(result() == 0 || result() == -1);
    EXPECT_EQ(folder(tmp / "src"), before) << ext << " " << bytes.size();
  }
  // A missing customer file is not created by the import.
  fs::remove(src() + ".cdt");
  reopen();
  Import_Model_90(src() + ".hdr", 0);
  EXPECT_FALSE(exists(src() + ".cdt"));
  EXPECT_LE(cdt(0, 448), 0);
}

TEST_F(V9Edges, ValvesTapTheirPipes) {
  std::vector<int32_t> tapped;
  auto fake_tap = [&] {
    // A node at the point and a second piece from it to the link's end.
    v9_seams().CMD_Tap_Pipe = [&](int32_t link, int32_t& node, int16_t, int16_t mode, double x, double y,
                                  float) {
      EXPECT_EQ(mode, 0);
      tapped.push_back(link);
      int32_t counter = 0, piece = 0, id = 0;
      int16_t step = 0;
      nv::exchange::Add_Import_Node(node, counter, "tap", 0, x, y, 0, step);
      nv::exchange::Add_Import_Pipe(piece, counter, id, node, int32_t(pdt(link, 82)), 10, 0, 0, 0, step);
    };
  };
  auto valve = [](int32_t link, int16_t used, const std::string& name) {
    FixedRecord r(72);
    r.i32(0, link).i16(4, used).text(6, 20, name, ' ').f64(26, 5).f64(34, 0).f64(50, 1.5).f64(58, 2.5);
    r.f32(66, 30).i16(70, 1);
    return r.bytes;
  };
  write_v9_model(src());
  write_file(src() + ".vdt", valve(11, 1, "V17") + valve(99, 1, "none") + valve(12, 0, "off"));
  reopen();
  fake_tap();
  Import_Model_90(src() + ".hdr", 0);
  ASSERT_EQ(tapped, std::vector<int32_t>{1});
  EXPECT_EQ(text_of(GetNdtVal, 4, 301), "V_V17");
  EXPECT_EQ(ndt(4, 371), 1);
  EXPECT_EQ(ndt(4, 323), 1.5);
  EXPECT_EQ(ndt(4, 324), 2.5);
  EXPECT_FLOAT_EQ(ndt(4, 325), 30);
  EXPECT_EQ(ndt(4, 326), 1);
}

// A valve of the old file through the editor's own tap: the importers' mode
// never waits, the node it places becomes the valve node between the two
// pieces, and the pipe's length is shared out by the distances along it.
TEST_F(V9Edges, AValveSplitsItsPipeThroughTheEditorsTap) {
  int waits = 0;
  nv::editor::wait_started_hook() = [&] {
    ++waits;
    nv::shell::settings_globals().Dialog_Result = -1;
  };
  // Two nodes, (10, 0) and (0, 10), and one straight link of length 100
  // between them; the valve lies a quarter of the way from the from-node.
  FixedRecord valve(72);
  valve.i32(0, 11).i16(4, 1).text(6, 20, "V17", ' ').f64(26, 7.5).f64(34, 2.5).f64(50, 1.5).f64(58, 2.5);
  valve.f32(66, 30).i16(70, 0);
  const auto full = v9_model_files();
  for (const char* ext : {".hdr", ".dft"}) write_file(src() + ext, full.at(ext));
  write_file(src() + ".ndt", node_record(1) + node_record(2));
  write_file(src() + ".pdt", link_record(1));
  write_file(src() + ".vdt", valve.bytes);
  reopen();
  Import_Model_90(src() + ".hdr", 0);
  nv::editor::wait_started_hook() = nullptr;
  ASSERT_EQ(result(), 0);
  EXPECT_EQ(waits, 0);

  ASSERT_EQ(ndt(0, 368), 3);
  ASSERT_EQ(pdt(0, 100), 2);
  const int32_t v = 3;
  EXPECT_NEAR(ndt(v, 321), 7.5, 1e-6);  // the point projected onto the link
  EXPECT_NEAR(ndt(v, 322), 2.5, 1e-6);
  EXPECT_EQ(text_of(GetNdtVal, v, 301), "V_V17");
  EXPECT_EQ(ndt(v, 371), 1);
  EXPECT_EQ(ndt(v, 323), 1.5);
  EXPECT_EQ(ndt(v, 324), 2.5);
  EXPECT_FLOAT_EQ(ndt(v, 325), 30);
  EXPECT_EQ(ndt(v, 326), 0);
  EXPECT_EQ(ndt(v, 332), 1);
  // A new node of the model's defaults: the units of the old defaults file,
  // as 10-character fields.
  EXPECT_EQ(text_of(GetNdtVal, v, 304), "PSIG      ");
  EXPECT_EQ(text_of(GetNdtVal, v, 309), "CFH       ");
  // Both ends at elevation 100.5, so the node between them too.
  EXPECT_FLOAT_EQ(ndt(v, 345), 100.5);

  // Distances along the link: from the valve to the to-node 3/4 of 14.142.
  const double G = std::hypot(10.0, 10.0), S = 100 * std::hypot(7.5 - 0, 2.5 - 10) / G;
  EXPECT_NEAR(S, 75, 1e-9);
  EXPECT_EQ(pdt(1, 1), 11);
  EXPECT_EQ(pdt(1, 81), 1);
  EXPECT_EQ(pdt(1, 82), v);
  EXPECT_NEAR(pdt(1, 9), 100 - S, 1e-4);
  EXPECT_NE(pdt(2, 1), 11);
  EXPECT_EQ(pdt(2, 81), v);
  EXPECT_EQ(pdt(2, 82), 2);
  EXPECT_NEAR(pdt(2, 9), S, 1e-4);
  for (int32_t p : {1, 2}) {
    EXPECT_EQ(pdt(p, 4), 0) << p;  // both pieces stay pipes; the node is the valve
    EXPECT_EQ(pdt(p, 28), 0) << p;
    EXPECT_EQ(pdt(p, 32), 1) << p;
    EXPECT_EQ(text_of(GetPdtVal, p, 43), "L-1") << p;
  }
  EXPECT_EQ(FindPipeByID(int32_t(pdt(2, 1))), 2);
}

// The loss list: a model exported and imported back differs from the
// original in these fields and nowhere else.
TEST_F(V9Edges, RoundTripLosesOnlyWhatVersionNineCannotHold) {
  import();
  ASSERT_EQ(result(), 0);
  // Values version 9 cannot keep.
  SetNdtVal(1, 313, "", 7);                            // Z-coordinate
  SetNdtVal(2, 371, "", 1);                            // hydraulic type
  SetNdtVal(3, 362, "", -1);                           // sign of the pressure units factor
  SetPdtVal(1, 5, "", -3);                             // sign of the equation
  SetPdtVal(2, 17, "", 30010);                         // an ordinary facility above the reserved ones
  SetCdtVal(1, 419, "", 150);                          // branch type above 100
  SetCdtVal(2, 422, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0);  // link ID beyond 20 characters
  set_hdr_text(150, "kept only here");
  struct Snap {
    std::map<std::string, std::string> v;
  };
  auto snap = [&] {
    Snap s;
    auto put = [&](const std::string& k, double v) { s.v[k] = std::to_string(v); };
    for (int i = 1; i <= 3; ++i) {
      for (const auto& f : node_fields(1))
        put("n" + std::to_string(i) + "." + std::to_string(f.code), ndt(i, f.code));
      for (int code : {313, 371}) put("n" + std::to_string(i) + "." + std::to_string(code), ndt(i, code));
      s.v["n" + std::to_string(i) + ".301"] = text_of(GetNdtVal, i, 301);
      for (const auto& f : link_fields(1))
        put("p" + std::to_string(i) + "." + std::to_string(f.code), pdt(i, f.code));
      s.v["p" + std::to_string(i) + ".43"] = text_of(GetPdtVal, i, 43);
    }
    for (int i = 1; i <= 2; ++i) {
      for (const auto& f : cust_fields(1))
        if (f.code != 435) put("c" + std::to_string(i) + "." + std::to_string(f.code), cdt(i, f.code));
      put("c" + std::to_string(i) + ".404", cdt(i, 404));
      s.v["c" + std::to_string(i) + ".422"] = text_of(GetCdtVal, i, 422);
    }
    // An arc's radius and angle go through its centre in single precision.
    for (int i = 1; i <= int(GetVtxVal(0, 807)); ++i)
      for (int code : {801, 802, 803, 804})
        put("v" + std::to_string(i) + "." + std::to_string(code), std::round(GetVtxVal(i, code) * 1e4) / 1e4);
    for (int item = 0; item <= 200; ++item)
      if (item != 110 && item != 111) s.v["h" + std::to_string(item)] = Get_Hdr_Text(int16_t(item));
    return s;
  };
  const Snap before = snap();
  std::string t = out();
  Export_Model_90(t, 0);
  ASSERT_EQ(result(), 0);
  reopen();
  Import_Model_90(out() + ".hdr", 0);
  ASSERT_EQ(result(), 0);
  const Snap after = snap();
  const std::map<std::string, std::pair<std::string, std::string>> expected = {
      {"n1.313", {std::to_string(7.0), std::to_string(0.0)}},
      {"n2.371", {std::to_string(1.0), std::to_string(0.0)}},
      {"n3.362", {std::to_string(-1.0), std::to_string(1.0)}},
      {"p1.5", {std::to_string(-3.0), std::to_string(3.0)}},
      {"p2.17", {std::to_string(30010.0), std::to_string(107.0)}},
      {"c1.419", {std::to_string(150.0), std::to_string(1.0)}},
      {"c2.422", {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"}},
      {"h150", {"kept only here", ""}},
  };
  std::map<std::string, std::pair<std::string, std::string>> diff;
  for (const auto& [k, v] : before.v) {
    auto it = after.v.find(k);
    const std::string a = it == after.v.end() ? "<none>" : it->second;
    if (a != v) diff[k] = {v, a};
  }
  EXPECT_EQ(diff, expected);
}

TEST_F(V9Edges, ExportToTheOpenModelsOwnNameIsRefused) {
  import();
  write_file(tmp / "conv.hdr", "NV10.0\r\n");
  const auto before = folder(tmp.dir());
  std::string t = tmp / "conv.hdr";
  Export_Model_90(t, 0);
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(folder(tmp.dir()), before);
}

TEST_F(V9Edges, AFailedExportKeepsTheEarlierSet) {
  import();
  // An earlier set with more nodes.
  write_file(out() + ".hdr", "earlier header");
  write_file(out() + ".ndt", std::string(194 * 9, 'e'));
  write_file(out() + ".gtx", "earlier text");
  // No file may grow past 300 bytes: the header cannot be written.
  const auto before = folder(tmp / "out");
  std::string t = out();
  std::string said;
  {
    nv::test::FileSizeLimit limit(300);
    said = Export_Model_90(t, 1);
  }
  EXPECT_EQ(result(), -1);
  EXPECT_NE(said.find(out() + ".hdr"), std::string::npos) << said;
  EXPECT_EQ(folder(tmp / "out"), before);
  // Written whole, the set replaces the earlier one, which is in the trash.
  EXPECT_EQ(Export_Model_90(t, 1), "");
  ASSERT_EQ(result(), 0);
  EXPECT_EQ(read_file(out() + ".ndt").size(), 194u * 3);
  EXPECT_EQ(read_file(trash.files() + "north_90.hdr"), "earlier header");
  EXPECT_EQ(read_file(trash.files() + "north_90.ndt").size(), 194u * 9);
  // Files only version 9 has go too: an earlier valve file would be read
  // with the new set.
  write_file(out() + ".vdt", "earlier valves");
  write_file(out() + ".ftg", "earlier fittings");
  SetFdtVal(0, 907, "", 0);
  Export_Model_90(t, 1);
  ASSERT_EQ(result(), 0);
  EXPECT_FALSE(exists(out() + ".vdt"));
  EXPECT_FALSE(exists(out() + ".ftg") && read_file(out() + ".ftg") == "earlier fittings");
  // Nor as a backup beside the new set: it went to the trash with the rest.
  EXPECT_FALSE(exists(out() + ".vdt.bak"));
  EXPECT_EQ(read_file(trash.files() + "north_90.vdt"), "earlier valves");
}

// No record of an earlier set survives an export: each file of the set the
// export does not write this time (a model of no vertices writes no .vtx,
// none writes a .vdt, .rdx or .vew) is set aside by the same commit that
// puts the new set in place. An earlier vertex file of 10 records stood
// beside the new set before and was imported with it: 10 vertices of owner
// -1145324613 and 10 "Vertex Type Out Of Range (-17477)" lines.
TEST_F(V9Edges, AnExportLeavesNoFileOfAnEarlierSetItDoesNotWrite) {
  import([](auto& f) {
    f.erase(".vtx");
    f.erase(".pdb");
    f.erase(".pat");
  });
  ASSERT_EQ(result(), 0);
  ASSERT_EQ(GetVtxVal(0, 807), 0);
  std::string earlier_vtx;
  for (int i = 0; i < 10; ++i) earlier_vtx += std::string(26, '\xBB');
  const std::map<std::string, std::string> earlier = {
      {".vtx", earlier_vtx},       {".vdt", std::string(72, '\xBB')}, {".rdx", "earlier relate index"},
      {".vew", "earlier views"},   {".pdb", "earlier pipe table"},   {".run", "earlier run"}};
  struct Case {
    const char* what;
    bool header;  // the earlier set's header stands too
  } cases[] = {{"the earlier files alone", false}, {"a whole earlier set", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(tmp / "out");
    fs::create_directories(tmp / "out");
    for (const auto& [ext, bytes] : earlier) write_file(out() + ext, bytes);
    if (c.header) write_file(out() + ".hdr", "earlier header");
    std::string t = out();
    ASSERT_EQ(Export_Model_90(t, 1), "");
    ASSERT_EQ(result(), 0);
    for (const auto& [ext, bytes] : earlier) EXPECT_FALSE(exists(out() + ext)) << ext;
    // Not as a backup beside the new set either: in the trash.
    EXPECT_FALSE(exists(out() + ".vtx.bak"));
    if (!c.header) {
      EXPECT_EQ(read_file(trash.files() + "north_90.vtx"), earlier_vtx);
    }
    reopen();
    Import_Model_90(out() + ".hdr", 1);
    ASSERT_EQ(result(), 0);
    EXPECT_EQ(GetVtxVal(0, 807), 0);
    EXPECT_EQ(ndt(0, 368), 3);
    EXPECT_EQ(pdt(0, 100), 3);
    for (const std::string& l : log()) EXPECT_EQ(l.find("Vertex Type"), std::string::npos) << l;
    reopen();
    import([](auto& f) {
      f.erase(".vtx");
      f.erase(".pdb");
      f.erase(".pat");
    });
  }
}

}  // namespace
}  // namespace nv::model::test

namespace nv::model::test {
namespace {

TEST_F(V9Edges, DispatchersLogAndAsk) {
  nv::exchange::Import_Dispatch(20, tmp / "none.hdr", 0, 1);
  EXPECT_EQ(log().front(), "Error - " + (tmp / "none.hdr") + " - Not Found!");
  EXPECT_EQ(log().back(), "Error - Import Failed!!!");
  write_v9_model(src());
  reopen();
  nv::exchange::reset_exchange_log();
  nv::exchange::Import_Dispatch(20, src() + ".hdr", 0, 1);
  EXPECT_EQ(log().front(), "Processing " + src() + ".hdr");
  // The fixture's header names placeholders where units belong: each is
  // named, as every reader takes it as its set's base unit.
  const std::vector<std::string> unknown = {
      "  Unknown Unit \"H3\" For The Temperature (Header Item 3) - It Is Read As Rankine...",
      "  Unknown Unit \"H5\" For The Viscosity (Header Item 5) - It Is Read As Lbm/Ft-sec...",
      "  Unknown Unit \"H7\" For The Efficiency (Header Item 7) - It Is Read As Decimal...",
      "  Unknown Unit \"PSI\" For The Flow (Header Item 12) - It Is Read As Cfh...",
      "  Unknown Unit \"H19\" For The Sizing Pressures (Header Item 19) - It Is Read As psi..."};
  ASSERT_GE(log().size(), unknown.size() + 2);
  EXPECT_EQ(std::vector<std::string>(log().begin() + 1, log().begin() + 1 + long(unknown.size())), unknown);
  EXPECT_EQ(log()[unknown.size() + 1], "  Importing Support Files...");
  EXPECT_EQ(log().back(), "Import Complete");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  // Without the log the dispatcher asks before it overwrites; No stops.
  write_file(out() + ".hdr", "earlier");
  nv::platform::script_answers({NV_ID_NO});
  std::string no_projection = "-1";
  nv::exchange::Export_Dispatch(7, out() + ".hdr", 0, 0, no_projection);
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(read_file(out() + ".hdr"), "earlier");
  // A failed export is reported in one box, which names what could not be
  // written and says the earlier set stands.
  nv::platform::recorded_messages().clear();
  {
    nv::test::FileSizeLimit limit(300);
    nv::exchange::Export_Dispatch(7, out() + ".hdr", 1, 0, no_projection);
  }
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  const std::string said = nv::platform::recorded_messages()[0].text;
  EXPECT_EQ(said.rfind("The Model Could Not Be Exported To " + out() + " - ", 0), 0u) << said;
  EXPECT_NE(said.find("Any Earlier Export Of That Name Is Kept As It Was..."), std::string::npos) << said;
  EXPECT_EQ(read_file(out() + ".hdr"), "earlier");
}

// The linked pipe table the old model names (its .pat): missing beside it,
// or there but unreadable, the import names it in the log and fails; there
// and sound, it is attached and the import succeeds.
TEST_F(V9Edges, LinkedAttributeTablesThatCannotBeOpenedFailTheImportByName) {
  const std::string table = src() + ".pdb";
  // A line naming the table, as the log shortens a long path.
  auto has = [&](const std::string& head) {
    return std::any_of(log().begin(), log().end(),
                       [&](const std::string& l) { return log_line_names(l, head, table, ""); });
  };
  auto successful = [&] {
    return std::any_of(log().begin(), log().end(),
                       [](const std::string& l) { return l.find("Successful - ") != std::string::npos; });
  };
  struct Case {
    const char* what;
    std::function<void()> table_file;
    std::string line;
  } cases[] = {
      {"missing", [&] { fs::remove(table); }, "Error - Attribute Table Not Found - "},
      {"unreadable", [&] { write_file(table, "not a table"); }, "Error - Attribute Table Could Not Be Opened - "},
      {"sound", [] {}, ""},  // the model's own table
  };
  for (const Case& c : cases) {
    fs::remove_all(tmp / "src");
    fs::create_directories(tmp / "src");
    write_v9_model(src());
    c.table_file();
    reopen();
    nv::data::reset_att_state();
    nv::exchange::reset_exchange_log();
    nv::platform::recorded_messages().clear();
    nv::exchange::Import_Dispatch(20, src() + ".hdr", 0, 1);
    const nv::data::Att_Settings& a = nv::data::att_state().kinds[nv::data::kAttPipe].settings;
    if (c.line.empty()) {
      EXPECT_EQ(result(), 0) << c.what;
      EXPECT_EQ(a.Attached, 1) << c.what;
      EXPECT_TRUE(successful()) << c.what;
      EXPECT_EQ(log().back(), "Import Complete") << c.what;
    } else {
      EXPECT_EQ(result(), -1) << c.what;
      EXPECT_EQ(a.Attached, 0) << c.what;
      EXPECT_TRUE(has(c.line)) << c.what;
      EXPECT_FALSE(successful()) << c.what;
      EXPECT_EQ(log().back(), "Error - Import Failed!!!") << c.what;
    }
  }
  nv::data::reset_att_state();
}

TEST_F(V9Edges, LogLinesAreShortenedInTheMiddle) {
  nv::exchange::exchange_log().Line_Width = 40;
  nv::exchange::Import_Log_Line("Error - ", std::string(60, 'p') + "/north", ".pdt File Not Found!", 1);
  const std::string line = log().back();
  EXPECT_EQ(line.size(), 40u);
  EXPECT_EQ(line.substr(0, 11), "Error - ...");
  EXPECT_EQ(line.substr(line.size() - 26), "/north.pdt File Not Found!");
  nv::exchange::Import_Log_Line("", "", "Importing Nodes", 0);
  EXPECT_EQ(log().back(), "  Importing Nodes...");
}

TEST_F(V9Edges, LayerNamesAreCutAtACommaWithoutShiftingTheRest) {
  write_file(src() + ".img", lines({"9.2", " 1", "north, old.dxf", " 2", " 1.5", " 100", " 200", " 3", " 7",
                                    " 1", " 2.5", " 4", " 0"}));
  Read_Img_90(src());
  EXPECT_EQ(img_text(1), "north");
  EXPECT_EQ(img(1, 2), 2);
  EXPECT_EQ(img(1, 10), 4);
}

}  // namespace
}  // namespace nv::model::test
