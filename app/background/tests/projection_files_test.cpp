// The projection file readers on files GDAL and PROJ wrote, entry by
// entry, their edge cases and missing nodes, and the .prj text written back.
#include "background/projection_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/ui_hooks.h"
#include "shell/tests/shell_test_support.h"

namespace nv::background {
namespace {

const std::string kData = NV_SOURCE_DIR "/store/gis/tests/data/prj/";
constexpr double kDegree = 0.0174532925199433;

struct Want {
  int entry;
  const char* name;
  double value;
};

void expect_entries(const Projection_Params& p, const std::vector<Want>& want) {
  for (const Want& w : want) {
    EXPECT_EQ(p[w.entry].name, w.name) << "entry " << w.entry;
    EXPECT_DOUBLE_EQ(p[w.entry].value, w.value) << "entry " << w.entry;
  }
}

class ProjectionFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { nv::platform::reset_hooks(); }
  void TearDown() override { nv::platform::reset_hooks(); }
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
};

TEST_F(ProjectionFilesTest, FirstGenerationFilesOfGdal) {
  Projection_Params p;
  std::string unit;
  ASSERT_EQ(Read_PRJ_File(kData + "lambert_ftus.prj", p, unit), 0);
  expect_entries(p, {{Crs, "NAD_1983_StatePlane_California_III_FIPS_0403_Feet", 1},
                     {Geographic_Crs, "GCS_North_American_1983", 0},
                     {Datum, "D_North_American_1983", 0},
                     {Method, "Lambert_Conformal_Conic", 1},
                     {Semi_Major_Axis, "GRS_1980", 6378137},
                     {Inverse_Flattening, "GRS_1980", 298.257222101},
                     {Latitude_Of_Origin, "Latitude_Of_Origin", 36.5},
                     {Central_Meridian, "Central_Meridian", -120.5},
                     // The values go by size: the file lists the northern one first.
                     {Southern_Parallel, "Standard_Parallel_1", 37.0666666666667},
                     {Northern_Parallel, "Standard_Parallel_2", 38.4333333333333},
                     {False_Easting, "False_Easting", 6561666.667},
                     {False_Northing, "False_Northing", 1640416.667},
                     {Scale_Factor, "", 0},
                     {Linear_Unit, "US survey foot", 0.304800609601219},
                     {Angular_Unit, "Degree", kDegree},
                     {Prime_Meridian, "Greenwich", 0},
                     {Authority, "", 0}});
  EXPECT_EQ(unit, "US Survey Feet");

  p = {};
  unit.clear();
  ASSERT_EQ(Read_PRJ_File(kData + "utm18_nad83.prj", p, unit), 0);
  expect_entries(p, {{Crs, "NAD_1983_UTM_Zone_18N", 1},
                     {Method, "Transverse_Mercator", 2},
                     {False_Easting, "False_Easting", 500000},
                     {False_Northing, "False_Northing", 0},
                     {Central_Meridian, "Central_Meridian", -75},
                     {Scale_Factor, "Scale_Factor", 0.9996},
                     {Latitude_Of_Origin, "Latitude_Of_Origin", 0},
                     {Linear_Unit, "Meter", 1}});
  EXPECT_EQ(unit, "Metres");

  // The grid's usual name holds no tested text: its method classes it.
  p = {};
  unit.clear();
  ASSERT_EQ(Read_PRJ_File(kData + "british_grid.prj", p, unit), 0);
  expect_entries(p, {{Crs, "British_National_Grid", 3},
                     {Semi_Major_Axis, "Airy_1830", 6377563.396},
                     {Inverse_Flattening, "Airy_1830", 299.3249646},
                     {False_Easting, "False_Easting", 400000},
                     {False_Northing, "False_Northing", -100000},
                     {Central_Meridian, "Central_Meridian", -2},
                     {Scale_Factor, "Scale_Factor", 0.9996012717},
                     {Latitude_Of_Origin, "Latitude_Of_Origin", 49}});
  EXPECT_TRUE(messages().empty());
}

TEST_F(ProjectionFilesTest, SecondGenerationFilesOfProjAndTheReflowedForm) {
  for (const char* file : {"lambert_ftus.wkt", "lambert_ftus_flat.wkt"}) {
    SCOPED_TRACE(file);
    Projection_Params p;
    std::string unit;
    ASSERT_EQ(Read_WKT_File(kData + file, p, unit), 0);
    expect_entries(p, {{Crs, "NAD83 / California zone 3 (ftUS)", 1},
                       {Geographic_Crs, "NAD83", 0},
                       {Datum, "North American Datum 1983", 0},
                       {Method, "Lambert Conic Conformal (2SP)", 1},
                       {Semi_Major_Axis, "GRS 1980", 6378137},
                       {Inverse_Flattening, "GRS 1980", 298.257222101},
                       {Latitude_Of_Origin, "Latitude of false origin", 36.5},
                       {Central_Meridian, "Longitude of false origin", -120.5},
                       {Northern_Parallel, "Latitude of 1st standard parallel", 38.4333333333333},
                       {Southern_Parallel, "Latitude of 2nd standard parallel", 37.0666666666667},
                       {False_Easting, "Easting at false origin", 6561666.667},
                       {False_Northing, "Northing at false origin", 1640416.667},
                       {Linear_Unit, "US survey foot", 0.304800609601219},
                       {Angular_Unit, "degree", kDegree},
                       {Prime_Meridian, "", 0},
                       {Authority, "EPSG", 2227}});
    EXPECT_EQ(unit, "US Survey Feet");
  }
  Projection_Params a, b;
  std::string unit;
  ASSERT_EQ(Read_WKT_File(kData + "british_grid.wkt", a, unit), 0);
  ASSERT_EQ(Read_WKT_File(kData + "british_grid_flat.wkt", b, unit), 0);
  EXPECT_EQ(a, b);
  expect_entries(a, {{Crs, "OSGB36 / British National Grid", 2},
                     {Method, "Transverse Mercator", 2},
                     {Scale_Factor, "Scale factor at natural origin", 0.9996012717},
                     {Latitude_Of_Origin, "Latitude of natural origin", 49},
                     {Linear_Unit, "metre", 1},
                     {Authority, "EPSG", 27700}});
  EXPECT_EQ(unit, "Metres");
}

TEST_F(ProjectionFilesTest, FirstGenerationEdgeCases) {
  const std::string head =
      "PROJCS[\"NAD_1983_Lambert\",GEOGCS[\"GCS_NAD83\",DATUM[\"D_NAD83\",SPHEROID[\"GRS_1980\",6378137.0,"
      "298.257222101]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION["
      "\"Lambert_Conformal_Conic\"],";
  // Seven parameter nodes, the scale factor before the latitude of origin:
  // every one up to the linear unit is read.
  {
    Projection_Params p;
    std::string unit;
    const std::string t = head +
                          "PARAMETER[\"False_Easting\",1.5],PARAMETER[\"False_Northing\",2],"
                          "PARAMETER[\"Central_Meridian\",-96],PARAMETER[\"Standard_Parallel_1\",33],"
                          "PARAMETER[\"Standard_Parallel_2\",45],PARAMETER[\"Scale_Factor\",1.0],"
                          "PARAMETER[\"Latitude_Of_Origin\",23],UNIT[\"Metre\",1.0]]";
    ASSERT_EQ(read_prj_text(t, p, unit), 0);
    EXPECT_EQ(p[Latitude_Of_Origin].value, 23);
    EXPECT_EQ(p[Scale_Factor].value, 1);
    EXPECT_EQ(p[Southern_Parallel].value, 33);
    EXPECT_EQ(p[Northern_Parallel].value, 45);
    EXPECT_EQ(p[Linear_Unit].name, "Metre");
    EXPECT_EQ(unit, "Metres");  // PROJ knows the unit by its size, whatever its name
    // The same with carriage returns: PROJ reads the whole text (the
    // program's own reader, the first line only, says nothing then).
    p = {};
    std::string cr = t;
    cr.insert(cr.find(",GEOGCS") + 1, "\r\n");
    EXPECT_EQ(read_prj_text(cr, p, unit), 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(p[Crs].name, "NAD_1983_Lambert");
    EXPECT_EQ(p[Latitude_Of_Origin].value, 23);
    EXPECT_EQ(p[Northern_Parallel].value, 45);
    EXPECT_EQ(p[Method].value, 1);
    // Cut short where PROJ reads nothing, the program's reader says what
    // it missed.
    p = {};
    cr.erase(cr.find("PROJECTION"));
    EXPECT_EQ(read_prj_text(cr, p, unit), -1);
    EXPECT_EQ(messages(), std::vector<std::string>{"Spheroid Not Found..."});
    // Bare line feeds keep one line.
    p = {};
    std::string lf = t;
    lf.insert(lf.find(",GEOGCS") + 1, "\n");
    EXPECT_EQ(read_prj_text(lf, p, unit), 0);
    EXPECT_EQ(p[Latitude_Of_Origin].value, 23);
  }
  // Quoted authority codes: the first node, code 0.
  {
    Projection_Params p;
    std::string unit;
    std::string t = head + "PARAMETER[\"False_Easting\",0],UNIT[\"metre\",1,AUTHORITY[\"EPSG\",\"9001\"]]]";
    t.insert(t.find("298.257222101") + 13, ",AUTHORITY[\"EPSG\",\"7019\"]");
    ASSERT_EQ(read_prj_text(t, p, unit), 0);
    EXPECT_EQ(p[Authority].name, "EPSG");
    EXPECT_EQ(p[Authority].value, 0);
  }
  // Missing nodes: the message, -1, and the entry of that node.
  struct Missing {
    std::string text;
    const char* message;
  };
  const Missing missing[] = {
      {"GEOGCS[\"x\",DATUM[\"y\",SPHEROID[\"z\",1,2]]]", nullptr},
      {"PROJCS[\"NAD\",GEOGCS[\"x\",DATUM[\"y\",", "Spheroid Not Found..."},
      {"PROJCS[\"NAD\",GEOGCS[\"x\",DATUM[\"y\",SPHEROID[\"z\",1,2]]]", "Unit Not Found..."},
      {"PROJCS[\"NAD\",GEOGCS[\"x\",DATUM[\"y\",SPHEROID[\"z\",1,2]],UNIT[\"Degree\",0.01]]",
       "Projection Not Found..."},
      {"PROJCS[\"NAD\",GEOGCS[\"x\",DATUM[\"y\",SPHEROID[\"z\",1,2]],UNIT[\"Degree\",0.01]],PROJECTION["
       "\"Lambert\"]",
       "Unit Not Found..."},
  };
  for (const Missing& m : missing) {
    Projection_Params p;
    p[Method].value = 5;
    std::string unit;
    EXPECT_EQ(read_prj_text(m.text, p, unit), -1) << m.text;
    const auto shown = messages();
    if (m.message)
      EXPECT_EQ(shown, std::vector<std::string>{m.message}) << m.text;
    else
      EXPECT_TRUE(shown.empty());
    if (m.message && std::string(m.message) == "Projection Not Found...") {
      EXPECT_EQ(p[Method].value, -1);
    }
  }
  // The classes and methods by name.
  EXPECT_EQ(Projection_Class("British_National_Grid", true), 0);
  EXPECT_EQ(Projection_Class("OSGB 1936 / British National Grid", false), 2);
  EXPECT_EQ(Projection_Class("NAD83 / California zone 3 (ftUS)", false), 1);
  EXPECT_EQ(Projection_Class("ETRS89 PCS LAMBERT", true), 1);  // LAM comes last
  EXPECT_EQ(Projection_Class("ETRS89 PCS LAMBERT", false), 3);
  EXPECT_EQ(Projection_Method("Lambert_Conformal_Conic"), 1);
  EXPECT_EQ(Projection_Method("Transverse_Mercator"), 2);
  EXPECT_EQ(Projection_Method("Lambert Mercator"), 1);
  EXPECT_EQ(Projection_Method("Albers"), -1);
}

TEST_F(ProjectionFilesTest, SecondGenerationEdgeCases) {
  std::string unit;
  // One single line: only the system's name and class.
  {
    Projection_Params p;
    EXPECT_EQ(read_wkt_text("PROJCRS[\"NAD83 / x\",BASEGEOGCRS[\"NAD83\",DATUM[\"d\",ELLIPSOID[\"e\",1,2,"
                            "LENGTHUNIT[\"metre\",1]]]]]",
                            p, unit),
              0);
    EXPECT_EQ(p[Crs].name, "NAD83 / x");
    EXPECT_EQ(p[Crs].value, 1);
    EXPECT_EQ(p[Geographic_Crs].name, "");
  }
  // An ellipsoid closed without its unit node still gives its flattening;
  // the old base keyword and metre or meter.
  {
    Projection_Params p;
    unit.clear();
    const std::string t =
        "PROJCRS[\"Grid\",\r\nBASEGEODCRS[\"Geo\",\r\nELLIPSOID[\"e\",6378137,298.25]],\r\n"
        "METHOD[\"Albers Equal Area\"],\r\nPARAMETER[\"False easting\",10,LENGTHUNIT[\"meter\",1]],\r\n";
    EXPECT_EQ(read_wkt_text(t, p, unit), 0);
    EXPECT_EQ(p[Geographic_Crs].name, "Geo");
    EXPECT_EQ(p[Inverse_Flattening].value, 298.25);
    EXPECT_EQ(p[Method].value, -1);
    EXPECT_EQ(p[Crs].value, 0);
    EXPECT_EQ(unit, "Metres");
  }
  // A class an earlier file left is not kept for a name that holds none.
  {
    Projection_Params p;
    p[Crs].value = 2;
    EXPECT_EQ(read_wkt_text("PROJCRS[\"Grid\",\nMETHOD[\"Albers\",\n", p, unit), 0);
    EXPECT_EQ(p[Crs].value, 0);
    EXPECT_EQ(read_wkt_text("PROJCRS[\"Grid\",\nMETHOD[\"Transverse Mercator\",\n", p, unit), 0);
    EXPECT_EQ(p[Crs].value, 3);
  }
  // No system name: -1.
  Projection_Params p;
  EXPECT_EQ(read_wkt_text("METHOD[\"Transverse Mercator\",\n", p, unit), -1);
  EXPECT_EQ(read_wkt_text("", p, unit), -1);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ProjectionFilesTest, WrittenTextForTheMercatorExampleReadsBack) {
  nv::shell::test::TempTree tree;
  Projection_Params p;
  std::string unit;
  ASSERT_EQ(Read_WKT_File(kData + "british_grid_flat.wkt", p, unit), 0);
  const std::string path = tree.folder() + "temp_prj_file.prj";
  ASSERT_EQ(write_prj_file(path, p), PrjWrite::Written);
  std::ifstream in(path, std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  // As `projinfo -o WKT1_ESRI --single-line` writes the same file.
  EXPECT_EQ(got.str(),
            "PROJCS[\"British_National_Grid\",GEOGCS[\"GCS_OSGB_1936\",DATUM[\"D_OSGB_1936\",SPHEROID["
            "\"Airy_1830\",6377563.396,299.3249646]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\","
            "0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",400000.0],"
            "PARAMETER[\"False_Northing\",-100000.0],PARAMETER[\"Central_Meridian\",-2.0],PARAMETER["
            "\"Scale_Factor\",0.9996012717],PARAMETER[\"Latitude_Of_Origin\",49.0],UNIT[\"Meter\",1.0]]\r\n");
  Projection_Params back;
  ASSERT_EQ(Read_PRJ_File(path, back, unit), 0);
  for (int i = Method; i <= Linear_Unit; ++i) EXPECT_DOUBLE_EQ(back[i].value, p[i].value) << "entry " << i;
  EXPECT_EQ(back[Method].name, "Transverse_Mercator");

  // A file of the first generation comes back with every value.
  for (const char* file : {"utm18_nad83.prj", "lambert_ftus.prj"}) {
    SCOPED_TRACE(file);
    Projection_Params a, b;
    ASSERT_EQ(Read_PRJ_File(kData + file, a, unit), 0);
    ASSERT_EQ(write_prj_file(path, a), PrjWrite::Written);
    ASSERT_EQ(Read_PRJ_File(path, b, unit), 0);
    for (int i = Crs; i <= Prime_Meridian; ++i) EXPECT_DOUBLE_EQ(b[i].value, a[i].value) << "entry " << i;
    EXPECT_EQ(b.crs, a.crs);
  }
  // A record PROJ did not read (a text cut short, read by the program's
  // own reader) has no file: none is written, none left in its place.
  Projection_Params cut;
  ASSERT_EQ(read_prj_text("PROJCS[\"NAD\",GEOGCS[\"x\",DATUM[\"y\",SPHEROID[\"z\",6378137,298.257]],"
                          "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
                          "UNIT[\"Meter\",1]",
                          cut, unit),
            0);
  EXPECT_TRUE(cut.crs.empty());
  EXPECT_EQ(cut[Method].value, 2);
  EXPECT_EQ(write_prj_file(tree.folder() + "none.prj", cut), PrjWrite::NoForm);
  EXPECT_FALSE(std::filesystem::exists(tree.folder() + "none.prj"));
  EXPECT_EQ(projection_number(0.017453292519943295), "0.0174532925199433");
  EXPECT_EQ(projection_number(-100000), "-100000");
  EXPECT_EQ(projection_number(1.25e-7), "0.000000125");
}

// The program's transformations take their entries as PROJ reads the
// file: a parameter left out holds PROJ's default, a parameter in a unit
// of its own is held in the system's unit; and the .prj written reads back
// to the same entries (two findings of the fuzz target).
TEST_F(ProjectionFilesTest, TheTransformationsTakeWhatProjReads) {
  nv::shell::test::TempTree tree;
  const std::string data = NV_SOURCE_DIR "/app/background/tests/data/prj_round_trip/";
  auto read = [&](const std::string& name) {
    std::ifstream in(data + name);
    std::stringstream t;
    t << in.rdbuf();
    return t.str();
  };
  std::string esri = read("2227_esri.prj");
  esri.replace(esri.find("Standard_Parallel_1"), 19, "Standard_Parallel_9");
  std::string wkt2 = read("2227_2019.wkt");
  // The false easting in a foot of another size than the axes'.
  const size_t easting = wkt2.find("Easting at false origin");
  const size_t unit = wkt2.find("0.304800609601219", easting);
  wkt2.replace(unit, 17, "0.300001267610269");
  // A parameter under a code no parameter has, paired by its name.
  std::string unknown_code = read("2227_2019.wkt");
  unknown_code.replace(unknown_code.find("ID[\"EPSG\",8824]"), 15, "ID[\"EPSG\",4727]");
  struct Case {
    const char* what;
    std::string text;
    bool prj;
    double south, north, easting_metres;
  };
  const Case cases[] = {
      {"no first parallel", esri, true, 0, 37.0666666666667, 6561666.667 * 1200 / 3937},
      {"an easting in its own unit", wkt2, false, 37.0666666666667, 38.4333333333333,
       6561666.667 * 0.300001267610269},
      {"a parallel of an unknown code", unknown_code, false, 37.0666666666667, 38.4333333333333,
       6561666.667 * 1200 / 3937},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Projection_Params p, back;
    std::string u;
    ASSERT_EQ(c.prj ? read_prj_text(c.text, p, u) : read_wkt_text(c.text, p, u), 0);
    EXPECT_EQ(p[Method].value, 1);
    EXPECT_NEAR(p[Southern_Parallel].value, c.south, 1e-9);
    EXPECT_NEAR(p[Northern_Parallel].value, c.north, 1e-9);
    EXPECT_NEAR(p[False_Easting].value * p[Linear_Unit].value, c.easting_metres, 1e-6);
    EXPECT_NEAR(p[Linear_Unit].value, 1200.0 / 3937, 1e-15);
    const std::string path = tree.folder() + "back.prj";
    ASSERT_EQ(write_prj_file(path, p), PrjWrite::Written);
    ASSERT_EQ(Read_PRJ_File(path, back, u), 0);
    for (int e = Method; e <= Angular_Unit; ++e)
      EXPECT_NEAR(back[e].value, p[e].value, 1e-9 * std::max(1.0, std::fabs(p[e].value))) << "entry " << e;
  }
  // Two parameters under one code: each found as PROJ finds it, the first
  // of its code, else the first of its name.
  {
    std::string twice = unknown_code;
    twice.replace(twice.find("ID[\"EPSG\",8822]"), 15, "ID[\"EPSG\",8821]");
    Projection_Params p;
    std::string u;
    ASSERT_EQ(read_wkt_text(twice, p, u), 0);
    EXPECT_EQ(p[Method].value, 1);
    EXPECT_NEAR(p[Latitude_Of_Origin].value, 36.5, 1e-12);
    EXPECT_NEAR(p[Central_Meridian].value, -120.5, 1e-12);
  }
  // A method under a code no method has is the one PROJ writes it as (by
  // its name); a datum name PROJ writes otherwise reads back to the same
  // text: what is read is held as its file reads back.
  {
    std::string odd = [&] {
      std::ifstream in(data + "27700_2019.wkt");
      std::stringstream t;
      t << in.rdbuf();
      return t.str();
    }();
    odd.replace(odd.find("ID[\"EPSG\",9807]"), 15, "ID[\"EPSG\",7]");
    std::string datum = esri;
    datum.replace(datum.find("D_North_American_1983"), 21, "D-_NOrth_American_1983");
    for (const auto& [text, prj, method] : {std::tuple{odd, false, 2}, std::tuple{datum, true, 1}}) {
      Projection_Params p, back;
      std::string u;
      ASSERT_EQ(prj ? read_prj_text(text, p, u) : read_wkt_text(text, p, u), 0);
      EXPECT_EQ(p[Method].value, method);
      const auto written = prj_text(p);
      ASSERT_TRUE(written);
      ASSERT_EQ(read_prj_text(*written, back, u), 0);
      EXPECT_EQ(back[Method].value, method);
      EXPECT_EQ(prj_text(back), written);
    }
  }
  // A unit PROJ reads as no size (negative): no transformation takes it,
  // whatever its method's name.
  {
    std::string negative = esri;
    negative.replace(negative.rfind("0.304800609601219"), 17, "-120.5");
    Projection_Params p;
    std::string u;
    ASSERT_EQ(read_prj_text(negative, p, u), 0);
    EXPECT_EQ(p[Method].value, -1);
  }
}

// Every projection file GDAL writes for a set of EPSG codes (the first
// generation as ESRI and OGC write it, the second of 2015 and 2019), read
// and written back as either kind of file, reads in GDAL as the code it
// came from: one dialect of method and parameter names in every file.
// The fixtures and GDAL's reading of each code come from
// data/make_prj_round_trip.sh; the files written are read here by GDAL's
// gdalsrsinfo, which the test command installs.
std::map<std::string, std::string> proj4_terms(const std::string& line) {
  std::map<std::string, std::string> t;
  std::istringstream in(line);
  for (std::string w; in >> w;) {
    if (w.empty() || w[0] != '+') continue;
    const size_t eq = w.find('=');
    t[w.substr(1, eq == std::string::npos ? std::string::npos : eq - 1)] =
        eq == std::string::npos ? "" : w.substr(eq + 1);
  }
  // A UTM zone is the transverse Mercator it stands for.
  if (t["proj"] == "utm") {
    const int zone = std::stoi(t["zone"]);
    t = {{"proj", "tmerc"},     {"lat_0", "0"},        {"lon_0", std::to_string(zone * 6 - 183)},
         {"k", "0.9996"},       {"x_0", "500000"},     {"y_0", t.count("south") ? "10000000" : "0"},
         {"units", t["units"]}, {"datum", t["datum"]}, {"ellps", t["ellps"]}};
  }
  // The ellipsoid the datum names; the shift to WGS 84 is not the projection.
  static const std::map<std::string, std::string> kDatumEllipsoid = {
      {"NAD83", "GRS80"}, {"WGS84", "WGS84"}, {"NAD27", "clrk66"}, {"OSGB36", "airy"}};
  if (t.count("datum") && !t["datum"].empty()) t["ellps"] = kDatumEllipsoid.at(t["datum"]);
  for (const char* gone : {"datum", "towgs84", "no_defs", "zone", "south", "type"}) t.erase(gone);
  if (t["proj"] == "tmerc" && !t.count("k")) t["k"] = "1";
  // The two standard parallels in either order.
  if (t.count("lat_1") && t.count("lat_2") && std::stod(t["lat_1"]) > std::stod(t["lat_2"]))
    std::swap(t["lat_1"], t["lat_2"]);
  for (auto it = t.begin(); it != t.end();) it = it->second.empty() ? t.erase(it) : std::next(it);
  return t;
}

bool same_projection(const std::map<std::string, std::string>& a,
                     const std::map<std::string, std::string>& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [k, v] : a) {
    const auto it = b.find(k);
    if (it == b.end()) return false;
    char* end_a = nullptr;
    char* end_b = nullptr;
    const double x = std::strtod(v.c_str(), &end_a), y = std::strtod(it->second.c_str(), &end_b);
    const bool numbers = end_a && *end_a == '\0' && end_b && *end_b == '\0' && !v.empty();
    if (numbers ? std::fabs(x - y) > 1e-9 * std::max(1.0, std::fabs(x)) : v != it->second) return false;
  }
  return true;
}

std::string gdal_proj4(const std::string& file) {
  const std::string command = "gdalsrsinfo -o proj4 '" + file + "' 2>&1";
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  const size_t plus = out.find('+');
  if (plus == std::string::npos) return out;
  return out.substr(plus, out.find('\n', plus) - plus);
}

// The form of a fixture by its name, for the table.
std::string form_of(const std::string& input) {
  for (const char* f : {"esri", "ogc", "2015", "2019", "projjson"})
    if (input.find(std::string("_") + f) != std::string::npos) return f;
  return "?";
}

TEST_F(ProjectionFilesTest, EveryFileWrittenBackReadsInGdalAsItsEpsgCode) {
  nv::shell::test::TempTree tree;
  const std::string data = NV_SOURCE_DIR "/app/background/tests/data/prj_round_trip/";
  std::vector<std::string> inputs;
  for (const auto& e : std::filesystem::directory_iterator(data))
    if (e.path().extension() != ".proj4") inputs.push_back(e.path().filename().string());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_EQ(inputs.size(), 82u);
  const auto output = std::filesystem::path(NV_BINARY_DIR) / "test-output" / "prj_round_trip";
  std::filesystem::create_directories(output);
  std::ofstream table(output / "gdal_reading.txt");
  int held = 0, written = 0;
  for (const std::string& input : inputs) {
    const std::string code = input.substr(0, input.find('_'));
    std::ifstream want_in(data + code + ".proj4");
    std::string want;
    std::getline(want_in, want);
    // Either reader takes every form, and both write one text.
    Projection_Params p, q;
    std::string unit;
    ASSERT_EQ(Read_PRJ_File(data + input, p, unit), 0) << input;
    ASSERT_EQ(Read_WKT_File(data + input, q, unit), 0) << input;
    EXPECT_FALSE(p.crs.empty()) << input;
    EXPECT_EQ(prj_text(p), prj_text(q)) << input;
    const std::string out = tree.folder() + "written.prj";
    ASSERT_EQ(write_prj_file(out, p), PrjWrite::Written) << input;
    const std::string got = gdal_proj4(out);
    const bool same = same_projection(proj4_terms(got), proj4_terms(want));
    ++written;
    held += same ? 1 : 0;
    table << "EPSG:" << code << "  " << form_of(input) << "  " << (same ? "same" : "DIFFERS") << "  method "
          << p[Method].name << " (" << p[Method].value << ")\n  EPSG: " << want << "\n  file: " << got
          << "\n";
    EXPECT_TRUE(same) << input << "\n GDAL reads " << got << "\n EPSG:" << code << " is " << want;
  }
  table << held << " of " << written << " files read as their EPSG code\n";
  EXPECT_EQ(written, 82);
}

// Files whose values PROJ reads but a record of them could lose (a prime
// meridian off Greenwich under its name, parameters in grads): each is
// either written back as PROJ reads the file given, or not written at all.
// Fixtures and PROJ's readings from data/make_prj_kept.sh.
TEST_F(ProjectionFilesTest, AFileWrittenBackReadsAsTheFileGivenOrIsNotWritten) {
  nv::shell::test::TempTree tree;
  const std::string data = NV_SOURCE_DIR "/app/background/tests/data/prj_kept/";
  for (const char* input : {"3577_pm1_ogc.prj", "31300_grad_2019.wkt", "5514_grad_2019.wkt"}) {
    SCOPED_TRACE(input);
    const std::string name = input;
    std::ifstream want_in(data + name.substr(0, name.rfind('.')) + ".proj4");
    std::string want;
    std::getline(want_in, want);
    Projection_Params p;
    std::string unit;
    ASSERT_EQ(Read_PRJ_File(data + name, p, unit), 0);
    const std::string out = tree.folder() + "kept.prj";
    std::filesystem::remove(out);
    const PrjWrite w = write_prj_file(out, p);
    if (w != PrjWrite::Written) {
      EXPECT_EQ(w, PrjWrite::NoForm);
      EXPECT_FALSE(std::filesystem::exists(out));
      continue;
    }
    const std::string got = gdal_proj4(out);
    EXPECT_TRUE(same_projection(proj4_terms(got), proj4_terms(want)))
        << "GDAL reads " << got << "\n PROJ read " << want;
    // A copy of the file given, as the shapefile export makes one, likewise.
    const std::string copy = tree.folder() + "copied.prj";
    if (write_prj_from_file(data + name, copy) == PrjWrite::Written) {
      EXPECT_TRUE(same_projection(proj4_terms(gdal_proj4(copy)), proj4_terms(want))) << gdal_proj4(copy);
    }
  }
}

}  // namespace
}  // namespace nv::background
