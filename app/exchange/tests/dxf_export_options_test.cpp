// The DXF export settings: the .dxe layout written and read back, the
// dialog's rules, and the writer's option table.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "editor/tests/edit_test_support.h"
#include "exchange/dxf/SetDXFExport.h"
#include "model/tests/model_test_support.h"
#include "platform/ui_hooks.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::read_file;
using nv::model::test::TempFolder;
using nv::model::test::write_file;

class DxeOptions : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    nv::shell::settings_globals().Settings_Folder = tmp.dir();
    nv::editor::test::make_model({{0, 0}}, {}, 1);
  }
  static std::string crlf(std::initializer_list<const char*> l) {
    std::string s;
    for (const char* x : l) s += std::string(x) + "\r\n";
    return s;
  }
};

TEST_F(DxeOptions, FirstUseAndListOrder) {
  {
    SetDXFExport d;
    d.CMD_CONTINUE_Click();
  }
  // The two line type scales start from 1: a scale of none draws no pattern.
  const std::string first = crlf({"0", "0", "0", "0",   "0",   "",    "0",   "1",   "1",   "0",   "0",  "0",
                                  "0", "0", "0", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});
  EXPECT_EQ(read_file(tmp / "setdxfexport_dat.ini"), first);
  EXPECT_EQ(read_file(tmp / "setdxfexport.dxe"), first);
  {
    SetDXFExport d;
    d.DAT_NDT_SYMSIZE->setText("2.50");
    d.DAT_TEMPLATE->setText("C:\\cad\\frame.dxf  ");
    d.DAT_PDT_TXTOFFSET->setText("50%");
    d.CK_PIPE->setChecked(true);
    // Chosen out of order; written in list order.
    d.LST[1]->item(11)->setSelected(true);  // 9 Length
    d.LST[1]->item(0)->setSelected(true);   // 1007
    d.LST[0]->item(5)->setSelected(true);   // 1027
    d.CMD_CONTINUE_Click();
  }
  EXPECT_EQ(read_file(tmp / "setdxfexport.dxe"),
            crlf({"2.5", "0",   "0",      "0",   "0",      "C:\\cad\\frame.dxf",
                  "0",   "1",   "1",      "0",   "0",      "0",
                  "0",   "0",   ".5",     " 0 ", " 1 ",    " 0 ",
                  " 0 ", " 1 ", " 1027 ", " 2 ", " 1007 ", " 9 ",
                  " 0 ", " 0 "}));
  SetDXFExport d;  // reopened from its last choices
  // Pictures of the four pages for a person to look at, on request.
  if (std::getenv("NV_SHOW_PAGES")) {
    std::filesystem::create_directories(std::string(NV_BINARY_DIR) + "/test-output/SetDXFExport");
    d.show();
    for (int t = 0; t < 4; ++t) {
      d.TB->setCurrentIndex(t);
      QApplication::processEvents();
      d.grab().save(QString::fromStdString(std::string(NV_BINARY_DIR) + "/test-output/SetDXFExport/tab" +
                                           std::to_string(t) + ".png"));
    }
    d.TB->setCurrentIndex(0);
    d.hide();
  }
  EXPECT_EQ(d.DAT_NDT_SYMSIZE->text().toStdString(), "2.5");
  EXPECT_TRUE(d.CK_PIPE->isChecked());
  EXPECT_TRUE(d.DAT_PDT_TXTSIZE->isEnabledTo(d.FRM_PIPE));
  EXPECT_FALSE(d.DAT_NDT_TXTSIZE->isEnabledTo(d.FRM_NODE));  // nodes not included
  EXPECT_TRUE(d.LST[1]->item(11)->isSelected());
  EXPECT_TRUE(d.TB->isTabEnabled(3));
}

// A size, scale or offset box takes a number by the one typed-number check
// (an empty one is 0): "2.5abc" once went out as 2.5 and "abc" as 0.
// Continue and Save refuse it, write nothing and leave the dialog open.
TEST_F(DxeOptions, ABoxThatHoldsNoNumberIsRefused) {
  for (const char* typed : {"2.5abc", "abc", "1,5"}) {
    SCOPED_TRACE(typed);
    std::filesystem::remove(tmp / "setdxfexport.dxe");
    SetDXFExport d;
    d.DAT_PDT_LTSCALE->setText(typed);
    nv::platform::recorded_messages().clear();
    nv::shell::settings_globals().Dialog_Result = -1;
    d.CMD_CONTINUE_Click();
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text,
              "Invalid Number For The Line Pattern Scale - Enter A Numeric Value...");
    EXPECT_FALSE(std::filesystem::exists(tmp / "setdxfexport.dxe"));
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  }
}

// A line type scale multiplies every dash: an empty box (once taken as 0
// with no word) or one below 0 is refused by name, the dialog stays open and
// writes nothing; a first export starts from 1, and 0 (older settings'
// drawing scale) is kept.
TEST_F(DxeOptions, ALineTypeScaleIsANumberAboveZero) {
  {
    std::filesystem::remove(tmp / "setdxfexport_dat.ini");
    SetDXFExport fresh;
    EXPECT_EQ(fresh.DAT_UGD_LTSCALE->text().toStdString(), "1");
  }
  const struct {
    const char* typed;
    const char* said;
  } cases[] = {
      {"", "Invalid Number For The Line Type Scale - Enter A Numeric Value..."},
      {"abc", "Invalid Number For The Line Type Scale - Enter A Numeric Value..."},
      {"0", nullptr},
      {"-2", "Line Type Scale Out Of Range (-2) - The Specification Keeps Its Line Type Scale..."},
      {"1e30", nullptr},  // a single holds it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::filesystem::remove(tmp / "setdxfexport.dxe");
    SetDXFExport d;
    d.DAT_UGD_LTSCALE->setText(c.typed);
    nv::platform::recorded_messages().clear();
    nv::shell::settings_globals().Dialog_Result = -1;
    d.CMD_CONTINUE_Click();
    std::vector<std::string> said;
    for (const auto& m : nv::platform::recorded_messages()) said.push_back(m.text);
    EXPECT_EQ(said, c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{});
    EXPECT_EQ(std::filesystem::exists(tmp / "setdxfexport.dxe"), c.said == nullptr);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, c.said ? -1 : 0);
  }
}

TEST_F(DxeOptions, OpeningAddsAndClearEmpties) {
  write_file(tmp / "a.dxe",
             crlf({"1",  "2",  "3",  "4",   "5",   "",    "7",   "8",   "9",   "10",  "11",  "12",
                   "13", "14", "15", " 1 ", " 1 ", " 1 ", " 1 ", " 0 ", " 1 ", " 7 ", " 0 ", " 0 "}));
  SetDXFExport d;
  d.LST[1]->item(0)->setSelected(true);
  d.Ini_IO(1, tmp / "a.dxe");
  EXPECT_TRUE(d.LST[1]->item(0)->isSelected());   // kept
  EXPECT_TRUE(d.LST[1]->item(16)->isSelected());  // 7 from the file
  d.Clear_Form();
  EXPECT_FALSE(d.DAT_PDT_TXTSIZE->isEnabledTo(d.FRM_PIPE));
  d.Ini_IO(1, tmp / "a.dxe");
  EXPECT_FALSE(d.LST[1]->item(0)->isSelected());
  EXPECT_EQ(d.DAT_PDT_TXTOFFSET->text().toStdString(), "15");
  d.Ini_IO(1, tmp / "none.dxe");  // a missing file changes nothing
  EXPECT_EQ(d.DAT_PDT_TXTOFFSET->text().toStdString(), "15");
  // No customers: the customer tab is not available.
  nv::editor::test::make_model({{0, 0}}, {}, 0);
  SetDXFExport e;
  EXPECT_FALSE(e.TB->isTabEnabled(3));
}

TEST_F(DxeOptions, TheWritersTable) {
  std::string s =
      crlf({"1",      "2",      "3",      "4",     "5",      "frame.dxf", "7",    "8",    "9",    "10",
            "11",     "12",     "13",     "14",    "15",     " 1 ",       " 1 ",  " 0 ",  " 1 ",  " 3 ",
            " 1023 ", " 1010 ", " 1012 ", " 5 ",   " 1007 ", " 86 ",      " 22 ", " 35 ", " 11 ", " 4 ",
            " 301 ",  " 302 ",  " 313 ",  " 314 ", " 2 ",    " 401 ",     " 404 "});
  write_file(tmp / "setdxfexport.dxe", s);
  nv::exchange::DxfExportOptions t{};
  Read_Dxf_Export_Options(t);
  EXPECT_EQ(dialog_result(), 0);
  const std::vector<std::pair<int, std::string>> want = {
      {0, "1"},    {1, "2"},    {5, "frame.dxf"}, {6, "7"},     {15, "8"},    {16, "9"},
      {17, "10"},  {18, "11"},  {19, "12"},       {200, "13"},  {199, "14"},  {198, "15"},
      {14, "1"},   {11, "1"},   {12, "0"},        {13, "1"},    {7, "3"},     {8, "5"},
      {9, "4"},    {10, "2"},   {20, "1023"},     {22, "1012"}, {23, "1007"}, {27, "11"},
      {28, "301"}, {31, "314"}, {32, "401"},      {33, "404"},  {34, ""}};
  for (const auto& [slot, v] : want) EXPECT_EQ(t[size_t(slot)], v) << slot;
  // Counts past the table's room, negative or a billion: bounded, never past slot 197.
  std::string big = crlf({"1",  "2",  "3",  "4",  "5",  "",    "7",   "8",   "9",   "10",
                          "11", "12", "13", "14", "15", " 1 ", " 1 ", " 1 ", " 1 ", " 200 "});
  for (int i = 0; i < 200; ++i) big += " 1 \r\n";
  big += " -4 \r\n 1000000000 \r\n 5 \r\n";
  write_file(tmp / "setdxfexport.dxe", big);
  nv::exchange::DxfExportOptions u{};
  Read_Dxf_Export_Options(u);
  EXPECT_EQ(u[197], "1");
  EXPECT_EQ(u[198], "15");
  EXPECT_EQ(u[7], "178");
  EXPECT_EQ(u[8], "0");
  EXPECT_EQ(u[9], "0");
  // Garbage and a missing file.
  write_file(tmp / "setdxfexport.dxe", std::string("\x01\xff,,,\r\n\r\nzz", 11));
  nv::exchange::DxfExportOptions v{};
  Read_Dxf_Export_Options(v);
  std::filesystem::remove(tmp / "setdxfexport.dxe");
  messages();
  Read_Dxf_Export_Options(v);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(messages(), std::vector<std::string>{tmp / "setdxfexport.dxe" + " Not Found..."});
}

}  // namespace
}  // namespace nv::exchange::test
