// A new model starts from the program-wide settings, whatever the last
// import or model left: the same drawing in feet (two lines of 100 ft and one
// of 1e39 ft, which no pipe can hold) imported into a new model gives the
// same pipes after a KML import that made nothing, after a model in degrees
// and after the District sample, with no program-wide defaults file written.
#include <filesystem>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "exchange/dxf/dxf_import.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/kml/kml_import.h"
#include "model/defaults_file.h"
#include "model/tests/model_test_support.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

using nv::model::test::write_file;

class NewModelUnits : public test::WindowTest {
 public:
  using WindowTest::models;
  using WindowTest::open_sample;

 protected:
  void SetUp() override {
    WindowTest::SetUp();
    settings_globals().Reminders_On = 0;
    copy_samples({"District"});
    main_window()->show();
    ASSERT_FALSE(std::filesystem::exists(settings + "dft_cfg.ini"));
    // The import options: a KML in degrees with a folder of mains, a drawing
    // in feet on layer Mains.
    write_file(settings + "kmlimp.ini",
               "1\r\n\r\nDegrees L/L\r\n\r\n\r\n\r\nFeet\r\n\r\n0\r\n0\r\nMains\r\n4 ST\r\n");
    write_file(
        settings + "dxfimp.ini",
        "0.01\r\n0\r\n\r\nFeet\r\n\r\n\r\n1\r\n\r\n\r\n\r\n\r\n1\r\n0\r\n0\r\n1\r\n0\r\n0\r\nMains\r\n4 "
        "ST\r\n");
    write_file(models + "empty.kml",
               "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>"
               "</Document></kml>\n");
    std::string d = "0\nSECTION\n2\nENTITIES\n";
    auto line = [&d](const char* x1, const char* y1, const char* x2, const char* y2) {
      d += std::string("0\nLINE\n8\nMains\n10\n") + x1 + "\n20\n" + y1 + "\n11\n" + x2 + "\n21\n" + y2 + "\n";
    };
    line("0", "0", "100", "0");
    line("0", "50", "0", "150");
    line("500", "0", "1e39", "0");
    d += "0\nENDSEC\n0\nEOF\n";
    write_file(models + "drawing.dxf", d);
  }

 public:
  void new_model(const std::string& name) {
    Drop_Model_Changes();
    settings_globals().Dialog_Result = 0;
    New_Model(models + name + ".hdr", 1);
    ASSERT_EQ(settings_globals().Dialog_Result, 0);
  }

 protected:
  // The drawing into a new model: the pipes' lengths, in feet.
  std::vector<double> drawing_lengths(const std::string& name) {
    new_model(name);
    nv::exchange::reset_exchange_log();
    std::string path = models + "drawing.dxf";
    settings_globals().Dialog_Result = 0;
    nv::exchange::Import_DXF(path, 0);
    std::vector<double> lengths;
    char b[64] = {};
    const int32_t n = int32_t(GetPdtVal(0, b, 100));
    for (int32_t p = 1; p <= n; ++p) lengths.push_back(GetPdtVal(p, b, 95));
    return lengths;
  }
  static bool logged(const std::string& line) {
    const auto& log = nv::exchange::exchange_log().Import_Log;
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};

TEST_F(NewModelUnits, ADrawingInFeetMeasuresAlikeAfterWhateverCameBefore) {
  struct Case {
    const char* what;
    std::function<void(NewModelUnits&)> before;
  };
  const std::vector<Case> cases = {
      {"nothing before", [](NewModelUnits&) {}},
      {"a KML import that made nothing",
       [](NewModelUnits& t) {
         t.new_model("kml2");
         std::string kml = t.models + "empty.kml";
         nv::exchange::Import_KML(kml, 0);
         ASSERT_EQ(model_values().Coord_Units, "Degrees L/L");
       }},
      {"a model in degrees",
       [](NewModelUnits& t) {
         t.new_model("geo");
         nv::editor::Set_Coordinate_Units("Degrees L/L");
         Save_Model(settings_globals().Current_Model, 0);
         Drop_Model_Changes();
         Close_Model(1, 0);
         t.open_sample("geo");
         ASSERT_EQ(model_values().Coord_Units, "Degrees L/L");
       }},
      {"the District", [](NewModelUnits& t) { t.open_sample("District"); }},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before(*this);
    const std::vector<double> lengths = drawing_lengths("dxf" + std::to_string(++k));
    EXPECT_EQ(model_values().Coord_Units, nv::model::kShippedUnitNames[5]);
    EXPECT_FLOAT_EQ(nv::editor::view_state().Coord_Tolerance, 0.001f);
    EXPECT_EQ(lengths, (std::vector<double>{100, 100})) << ::testing::PrintToString(lengths);
    EXPECT_TRUE(logged("  Successful - 2 Pipes & 4 Nodes Created..."))
        << ::testing::PrintToString(nv::exchange::exchange_log().Import_Log);
    Drop_Model_Changes();
    Close_Model(1, 0);
  }
}

}  // namespace
}  // namespace nv::shell
