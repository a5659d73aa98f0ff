// A whole version 9 model: imported from the tests' own fixture files with
// every field checked by its code, and exported back equal to them.
#include "exchange/v9_model.h"

#include <cmath>
#include <filesystem>

#include "base/model_io.h"
#include "base/text_conversion.h"
#include "base/window_seams.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/v9_files.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/tests/v9_model_fixture.h"

namespace nv::model::test {
namespace {

class V9Model : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::exchange::reset_exchange_log();
    nv::shell::reset_window_seams();
    nv::shell::reset_model_io_state();
    start_conversion(tmp.dir());
    // The notes file as the notes window keeps it: the text whole.
    nv::shell::window_seams().Nts_File_IO = [](int16_t mode, const std::string& base, std::string& notes) {
      if (mode == 0)
        write_file(base + ".nts", notes);
      else if (exists(base + ".nts"))
        notes = read_file(base + ".nts");
    };
    std::filesystem::create_directories(tmp / "out");
  }
  void TearDown() override {
    clear_store(tmp.dir());
    nv::shell::reset_window_seams();
    nv::exchange::reset_exchange_log();
  }
  std::string old() { return tmp / "north"; }
  std::string out() { return tmp / "out/north_90"; }
  TempFolder tmp;
  // What an export replaces goes to a trash of the test's own.
  TrashFolder trash{tmp / "data"};
};

TEST_F(V9Model, ImportReadsEveryField) {
  write_v9_model(old());
  write_file(old() + ".nts", "First line\r\nSecond line\r\n");
  Import_Model_90(old() + ".hdr", 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  auto& log = nv::exchange::exchange_log().Import_Log;
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "  Successful - 3 Pipes & 3 Nodes Created");
  // Nodes.
  ASSERT_EQ(ndt(0, 368), 3);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(text_of(GetNdtVal, n, 301), kNodeNames[n]) << n;
    for (const auto& f : node_fields(n)) EXPECT_DOUBLE_EQ(ndt(n, f.code), f.value) << n << " " << f.code;
    EXPECT_EQ(text_of(GetNdtVal, n, 304), "PSIG");
    EXPECT_EQ(text_of(GetNdtVal, n, 309), "CFH");
    EXPECT_EQ(ndt(n, 332), 1);
  }
  EXPECT_EQ(ndt(0, 370), 125);
  // Links, with the arc's centre turned into radius and swept angle.
  ASSERT_EQ(pdt(0, 100), 3);
  for (int n = 1; n <= 3; ++n) {
    for (const auto& f : link_fields(n)) EXPECT_DOUBLE_EQ(pdt(n, f.code), f.value) << n << " " << f.code;
    EXPECT_EQ(text_of(GetPdtVal, n, 7), "4 PE");
    EXPECT_EQ(text_of(GetPdtVal, n, 49), "Inches");
    EXPECT_EQ(text_of(GetPdtVal, n, 10), "Feet");
    EXPECT_EQ(text_of(GetPdtVal, n, 13), "CFH");
    EXPECT_EQ(text_of(GetPdtVal, n, 15), "PSI");
    EXPECT_EQ(text_of(GetPdtVal, n, 43), "L-" + std::to_string(n));
  }
  EXPECT_EQ(pdt(0, 101), 13);
  const int32_t arc = int32_t(pdt(2, 107));
  ASSERT_GT(arc, 0);
  EXPECT_EQ(GetVtxVal(arc, 802), 8);
  EXPECT_NEAR(GetVtxVal(arc, 803), 10, 1e-9);
  EXPECT_NEAR(GetVtxVal(arc, 804), 4.712389, 1e-6);
  // A run ends at its owner's last link vertex: the service line's
  // vertices after it are not inside (the run took them in, 2 to 5, and
  // the link was drawn through the customer's points).
  EXPECT_EQ(pdt(3, 106), 2);
  EXPECT_EQ(pdt(3, 107), 3);
  // Drawn along its own points, (0, 10), (5, 5), (6, 7), (20.5, -5.25), in
  // the unit the straight link 1, (10, 0) to (0, 10), is drawn in.
  const double unit = pdt(1, 119) / std::hypot(10.0, 10.0);
  EXPECT_NEAR(pdt(3, 119), unit * (std::hypot(5.0, 5.0) + std::hypot(1.0, 2.0) + std::hypot(14.5, 12.25)), 1e-3);
  // The unused vertex record is skipped.
  EXPECT_EQ(GetVtxVal(0, 807), 5);
  // Customers: load per unit from load and factor; the service line's run.
  ASSERT_EQ(cdt(0, 448), 2);
  for (int n = 1; n <= 2; ++n) {
    for (const auto& f : cust_fields(n)) {
      if (f.code == 435) continue;  // written, not read
      EXPECT_DOUBLE_EQ(cdt(n, f.code), f.value) << n << " " << f.code;
    }
    EXPECT_DOUBLE_EQ(cdt(n, 404), 20);
    EXPECT_EQ(text_of(GetCdtVal, n, 405), "CFH");
    EXPECT_EQ(text_of(GetCdtVal, n, 422), "C-" + std::to_string(n));
  }
  EXPECT_EQ(cdt(1, 451), 4);
  EXPECT_EQ(cdt(1, 452), 5);
  // Header: spellings made current, the items 9.x lacks, current versions.
  EXPECT_EQ(Get_Hdr_Text(4), "Kilometres");
  EXPECT_EQ(Get_Hdr_Text(6), "Millimetre");
  EXPECT_EQ(Get_Hdr_Text(95), "2");
  EXPECT_EQ(Get_Hdr_Text(103), "pipe_size_group");
  EXPECT_EQ(Get_Hdr_Text(120), "1");
  EXPECT_EQ(Get_Hdr_Text(55), "10.1");
  EXPECT_EQ(Get_Hdr_Text(20), "h20");
  // Support files, defaults and unit names.
  EXPECT_EQ(fac(0, 13), 5);
  EXPECT_EQ(gtx_text(1, 601), "Line one\nLine two");
  EXPECT_EQ(GetUgdVal(1, 713), 5);
  EXPECT_EQ(fdt(0, 907), 2);
  EXPECT_EQ(img_text(1), "C:\\maps\\north.dxf");
  EXPECT_EQ(graphic_settings().Title_Block_Definition, "Title9");
  EXPECT_EQ(nv::shell::model_values().Coord_Units, "Metres");
  EXPECT_EQ(nv::shell::model_values().Unit_Names[9], "Kilometres");
  EXPECT_EQ(nv::shell::model_values().Unit_Names[15], "Feet");
  EXPECT_EQ(v9_att_link(0).file_type, 3);
  EXPECT_EQ(v9_att_link(1).file_type, 6);
  EXPECT_EQ(read_file(tmp / "conv.prp"), "properties");
  // Every line of the old notes is kept and the stamp follows.
  const std::string& notes = nv::shell::model_io_state().Notes;
  EXPECT_EQ(notes.rfind("First line\r\nSecond line\r\n", 0), 0u) << notes;
  EXPECT_NE(notes.find(" - Imported From Norvanta 9.0 File: " + old() + "\r\n   Source File Dated: "),
            std::string::npos);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
}

TEST_F(V9Model, ExportWritesTheFilesBackByteForByte) {
  write_v9_model(old());
  Import_Model_90(old() + ".hdr", 0);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  write_file(tmp / "conv.prp", "properties");
  std::string target = out() + ".hdr";
  Export_Model_90(target, 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(target, out());
  auto want = v9_model_files();
  // The header: the items the import added or made current go back.
  std::vector<std::string> hdr = {"NV9.0"};
  for (auto& h : header_items()) hdr.push_back(h);
  want[".hdr"] = lines(hdr);
  for (const char* ext : {".hdr", ".ndt", ".pdt", ".cdt", ".gtx", ".ugd", ".ftg", ".fac", ".img", ".grf",
                          ".cat", ".pat", ".dft", ".prp"})
    EXPECT_EQ(read_file(out() + ext), want[ext]) << ext;
  // The arc's centre is worked out again from radius and angle.
  const std::string vtx = read_file(out() + ".vtx"), fixture = want[".vtx"];
  ASSERT_EQ(vtx.size(), fixture.size() - 26);  // the unused record is not in the model
  EXPECT_EQ(vtx.substr(26), fixture.substr(26, 26 * 2) + fixture.substr(26 * 4));
  EXPECT_EQ(vtx.substr(0, 6), fixture.substr(0, 6));
  double cx, cy;
  std::memcpy(&cx, vtx.data() + 6, 8);
  std::memcpy(&cy, vtx.data() + 14, 8);
  EXPECT_NEAR(cx, 0, 1e-4);
  EXPECT_NEAR(cy, 0, 1e-4);
  auto& log = nv::exchange::exchange_log().Export_Log;
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "  Successful - 3 Pipes & 3 Nodes Created");
  EXPECT_EQ(std::count(log.begin(), log.end(), "  Exporting Support Files..."), 2);
  EXPECT_FALSE(exists(out() + ".nv9part.hdr"));
}

}  // namespace
}  // namespace nv::model::test
