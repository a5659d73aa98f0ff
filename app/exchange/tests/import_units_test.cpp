// The units every import option dialog opens with before anything was
// chosen, on a model in feet as the model's own files spell them ("FT"):
// the source's coordinates in the unit its projection file declares, else
// the model's, whatever a list calls that unit; a unit no entry names
// leaves the list on its first entry as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/menu_seams.h"
#include "base/unit_factors.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/nodemerge/SetNodeImport.h"
#include "exchange/options/SetCustImport.h"
#include "exchange/options/SetDXFImport.h"
#include "exchange/options/SetKMLImport.h"
#include "exchange/options/SetSHPImport.h"
#include "exchange/tests/option_test_support.h"
#include "model/tests/model_test_support.h"

namespace nv::exchange::test {
namespace {

namespace fs = std::filesystem;
const std::string kData = std::string(NV_SOURCE_DIR) + "/app/exchange/tests/data/options/";
const std::string kPrj = std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/prj/";

class ImportUnits : public OptionDialogTest {
 protected:
  void SetUp() override {
    OptionDialogTest::SetUp();
    auto& mv = nv::shell::model_values();
    mv.Coord_Units = "FT";
    mv.Unit_Names[5] = "FT";
    mv.Unit_Names[2] = "FT";
    fs::copy_file(kData + "fields12.dbf", tmp / "src.dbf");
    fs::copy_file(kData + "layers.dxf", tmp / "src.dxf");
    fs::copy_file(kData + "folders.kml", tmp / "src.kml");
    nv::model::test::write_file(tmp / "src.csv", "ID,EAST,NORTH\r\n1,2,3\r\n");
  }
  // The source's and the model's unit as the dialog of the import type
  // opens them ("-" where the dialog has no such list).
  struct Shown {
    std::string source, model;
    bool operator==(const Shown&) const = default;
    friend void PrintTo(const Shown& s, std::ostream* os) { *os << s.source << " / " << s.model; }
  };
  Shown open(int16_t type, const std::string& source) {
    auto& st = exchange_state();
    st.Import_Type = type;
    st.Import_Source_Path = tmp / source;
    nv::shell::menu_state().Import_Mode = 1;
    auto text = [](const QComboBox* l) { return l->currentText().toStdString(); };
    switch (type) {
      case 8:
      case 15: {
        SetCustImport d;
        return {text(d.LST_XYUS_SHP), text(d.LST_XYUS_NV)};
      }
      case 13: {
        SetNodeImport d(13, "Node Merge Specifications...");
        return {text(d.LST_XYUS_SHP), text(d.LST_XYUS_NV)};
      }
      case 1: {
        SetDXFImport d;
        return {text(d.LST[3]), text(d.LST[9])};
      }
      case 7: {
        SetKMLImport d;
        return {"-", text(d.LST_LUS)};
      }
      default: {
        SetSHPImport d;
        return {text(d.LST_XYUS_SHP), text(d.LST_XYUS_NV)};
      }
    }
  }
};

TEST_F(ImportUnits, EveryDialogOpensInTheModelsFeet) {
  const struct {
    const char* what;
    int16_t type;
    const char* source;
    Shown shown;
  } cases[] = {
      {"pipe shapefile", 9, "src.shp", {"Feet", "Feet"}},
      {"pipe CSV", 16, "src.csv", {"Feet", "Feet"}},
      {"valve shapefile", 11, "src.shp", {"Feet", "Feet"}},
      {"service-line shapefile", 33, "src.shp", {"Feet", "Feet"}},
      {"customer shapefile", 8, "src.shp", {"Feet", "Feet"}},
      {"customer CSV", 15, "src.csv", {"Feet", "Feet"}},
      {"node shapefile", 13, "src.shp", {"Feet", "Feet"}},
      // The drawing's units and the pipes' length units.
      {"DXF drawing", 1, "src.dxf", {"Feet", "Feet"}},
      {"KML file", 7, "src.kml", {"-", "Feet"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(open(c.type, c.source), c.shown);
  }
}

TEST_F(ImportUnits, AProjectionFileNamesTheSourcesUnit) {
  // UTM in metres, a state plane in US survey feet, a geographic system.
  fs::copy_file(kPrj + "utm18_nad83.prj", tmp / "src.prj");
  for (int16_t type : {9, 11, 33, 8, 13}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(open(type, "src.shp"), (Shown{"Metres", "Feet"}));
  }
  fs::copy_file(kPrj + "lambert_ftus.prj", tmp / "src.prj", fs::copy_options::overwrite_existing);
  EXPECT_EQ(open(11, "src.shp"), (Shown{"Feet", "Feet"}));
  nv::model::test::write_file(tmp / "src.prj", "GEOGCS[\"GCS_WGS_1984\"]");
  EXPECT_EQ(open(11, "src.shp"), (Shown{"Degrees L/L", "Feet"}));
  // The customer list offers no degrees: the model's unit then.
  EXPECT_EQ(open(8, "src.shp"), (Shown{"Feet", "Feet"}));
}

// One unit under its spellings, and two units that only share a factor
// kept apart.
TEST_F(ImportUnits, SpellingsOfOneUnit) {
  using nv::shell::Same_Unit;
  EXPECT_TRUE(Same_Unit("XYUS", "FT", "Feet"));
  EXPECT_TRUE(Same_Unit("LUS", "feet  ", "ft"));
  EXPECT_TRUE(Same_Unit("XYUS", "M", "Metres"));
  EXPECT_TRUE(Same_Unit("PUS", "in-wc", "Inches H2O"));
  EXPECT_FALSE(Same_Unit("XYUS", "Degrees L/L", "Web L/L"));
  EXPECT_FALSE(Same_Unit("XYUS", "Other", "FT"));
  EXPECT_FALSE(Same_Unit("XYUS", "FT", "Inches"));
  EXPECT_FALSE(Same_Unit("XYUS", "", ""));
  EXPECT_TRUE(Same_Unit("XYUS", "Other", "OTHER"));
}

}  // namespace
}  // namespace nv::exchange::test
