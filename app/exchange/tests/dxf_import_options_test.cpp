// The DXF import options: the layer scan over R12, R2000 and GDAL-written
// drawings with every line end, the .dxi layout byte for byte, the drawing
// units' scale, the customer settings, bad files and the closing buttons.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <filesystem>

#include "base/chooser_lists.h"
#include "choosers/choose_file.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/options/SetDXFImport.h"
#include "exchange/options/dxf_layers.h"
#include "exchange/tests/option_dialog_look.h"
#include "exchange/tests/option_test_support.h"
#include "model/tests/model_test_support.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::read_file;
using nv::model::test::TempFolder;
using nv::model::test::write_file;
namespace fs = std::filesystem;
const std::string kData = std::string(NV_SOURCE_DIR) + "/app/exchange/tests/data/options/";

// Group pairs as one text with the given line end.
std::string groups(std::initializer_list<std::string> l, const std::string& end) {
  std::string s;
  for (const auto& x : l) s += x + end;
  return s;
}
// The layer tables of the two releases, the same three layers.
std::string r12(const std::string& end) {
  return groups(
      {"  0", "SECTION", "  2", "TABLES",  "  0", "TABLE",  "  2", "LAYER",  " 70", "     3", "  0", "LAYER",
       "  2", "0",       " 70", "     0",  " 62", "     7", "  0", "LAYER",  "  2", "Mains",  " 70", "     0",
       "  0", "LAYER",   "  2", "  cust ", " 70", "     0", "  0", "ENDTAB", "  0", "ENDSEC", "  0", "EOF"},
      end);
}
std::string r2000(const std::string& end) {
  return groups({"  0", "SECTION",
                 "  2", "TABLES",
                 "  0", "TABLE",
                 "  2", "LAYER",
                 "  5", "2",
                 "330", "0",
                 "100", "AcDbSymbolTable",
                 " 70", "     3",
                 "  0", "LAYER",
                 "  5", "10",
                 "330", "2",
                 "100", "AcDbSymbolTableRecord",
                 "100", "AcDbLayerTableRecord",
                 "  2", "0",
                 " 70", "     0",
                 "  0", "LAYER",
                 "  5", "11",
                 "330", "2",
                 "100", "AcDbSymbolTableRecord",
                 "100", "AcDbLayerTableRecord",
                 "  2", "MAINS",
                 " 70", "     0",
                 "  0", "LAYER",
                 "  5", "12",
                 "330", "2",
                 "100", "AcDbSymbolTableRecord",
                 "100", "AcDbLayerTableRecord",
                 "  2", "Cust",
                 " 70", "     0",
                 "  0", "ENDTAB",
                 "  0", "ENDSEC",
                 "  0", "EOF"},
                end);
}

class DxfOptions : public OptionDialogTest {
 protected:
  void SetUp() override {
    OptionDialogTest::SetUp();
    auto& mv = nv::shell::model_values();
    mv.Unit_Names[2] = "Feet";
    mv.Unit_Names[5] = "Metres";
    mv.Coord_Units = "Metres";
    fs::copy_file(kData + "layers.dxf", tmp / "src.dxf");
    exchange_state().Import_Source_Path = tmp / "src.dxf";
    // The sizes the size editor offers.
    ASSERT_GT(ReadPLut((std::string(NV_SOURCE_DIR) + "/properties/pipe.ppf").c_str()), 0);
  }
  std::vector<std::string> layers(const std::string& text) {
    write_file(tmp / "l.dxf", text);
    std::vector<std::string> names;
    EXPECT_TRUE(Read_DXF_Layers(tmp / "l.dxf", names));
    return names;
  }
};

TEST_F(DxfOptions, LayerTables) {
  const std::vector<std::string> want = {"0", "MAINS", "CUST"};
  for (const char* end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(int(std::string(end).size()) * 10 + end[0]);
    EXPECT_EQ(layers(r12(end)), want);
    EXPECT_EQ(layers(r2000(end)), want);
  }
  // The drawing GDAL wrote (LF line ends), in the dialog's lists.
  SetDXFImport d;
  EXPECT_EQ(items(d.LST_ED[0]), "|0|MAIN_4IN|MIXED CASE|CUST");
  EXPECT_EQ(items(d.LST[5]), items(d.LST_ED[0]));
  // A table cut short keeps its layers; no table at all is refused.
  std::string cut = r12("\n");
  EXPECT_EQ(layers(cut.substr(0, cut.find("  0\nENDTAB"))), want);
  std::vector<std::string> none;
  write_file(tmp / "n.dxf", groups({"  0", "SECTION", "  2", "ENTITIES", "  0", "EOF"}, "\r\n"));
  EXPECT_FALSE(Read_DXF_Layers(tmp / "n.dxf", none));
  EXPECT_FALSE(Read_DXF_Layers(tmp / "missing.dxf", none));
  EXPECT_TRUE(none.empty());
  // A drawing of only its entities (seven LWPOLYLINEs on layer 0, LF line
  // ends, as many programs write it): its layers are those its entities
  // name, and the dialog lists them.
  std::string seven = "  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < 7; ++i)
    seven += "  0\nLWPOLYLINE\n  8\n0\n 90\n2\n 10\n" + std::to_string(100 * i) + "\n 20\n0\n 10\n" +
             std::to_string(100 * i + 50) + "\n 20\n0\n";
  seven += "  0\nENDSEC\n  0\nEOF\n";
  EXPECT_EQ(layers(seven), std::vector<std::string>{"0"});
  {
    exchange_state().Import_Source_Path = tmp / "l.dxf";
    SetDXFImport only_entities;
    EXPECT_FALSE(only_entities.No_Source);
    EXPECT_EQ(items(only_entities.LST_ED[0]), "|0");
  }
  // No layer named anywhere: the message once, and the import stops there,
  // without its dialog.
  exchange_state().Import_Source_Path = tmp / "n.dxf";
  nv::platform::recorded_messages().clear();
  nv::shell::settings_globals().Dialog_Result = 0;
  bool shown = false;
  nv::shell::modal_driver() = [&](QDialog&) { shown = true; };
  Show_SetDXFImport("Import Specifications...");
  nv::shell::modal_driver() = nullptr;
  EXPECT_FALSE(shown);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(exchange_log().Export_Log.back(), "Import Error - Corrupt Or Unusal DXF File...");
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "No Layers Found - The DXF File Holds No Layer Table And None Of Its Entities Names A Layer...");
}

TEST_F(DxfOptions, LayoutWrittenAndReadBack) {
  nv::shell::text_conversion_state().Locale_Separators = {'.', ',', true};
  std::string s1;
  {
    SetDXFImport d;
    ASSERT_GE(d.LST_ED[1]->count(), 1) << "no pipe sizes listed";
    s1 = d.LST_ED[1]->itemText(0).toStdString();
    click_cell(*d.Grid, 3, 0);
    choose(d.LST_ED[0], "MIXED CASE");
    click_cell(*d.Grid, 3, 1);
    d.LST_ED[1]->setEditText("6 PE");
    key(d.LST_ED[1], Qt::Key_Return);
    click_cell(*d.Grid, 7, 1);  // a size without a layer: not written
    choose(d.LST_ED[1], s1);
    click_cell(*d.Grid, 9, 0);
    choose(d.LST_ED[0], "MAIN_4IN");
    click_cell(*d.Grid, 9, 1);
    d.LST_ED[1]->setCurrentIndex(0);  // left open: Continue keeps it
    d.LST[0]->setEditText("-2");
    d.LST[1]->setEditText("2,5");
    d.LST[2]->setCurrentText("CUST");
    d.LST[3]->setCurrentText("Other");
    d.DAT[0]->setText("1");
    d.DAT[1]->setText("12,5");
    d.DAT[2]->setText("-3");
    d.LST[5]->setCurrentText("CUST");
    d.LST[6]->setCurrentIndex(1);
    d.LST[9]->setCurrentText("Metres");
    d.CK[0]->setChecked(true);
    d.CMD_Click(0);
    EXPECT_EQ(d.LST[0]->currentText().toStdString(), "0");
  }
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const std::string want =
      crlf({"0", "2.5", "CUST", "Other", "",     "CUST", "2",          "",     "",         "Metres", "",
            "1", "0",   "0",    "1",     "12.5", "-3",   "MIXED CASE", "6 PE", "MAIN_4IN", s1});
  ASSERT_EQ(read_file(tmp / "dxfimp.ini"), want);
  SetDXFImport d;
  EXPECT_EQ(d.Grid->GRD->TextMatrix(1, 0), "MIXED CASE");
  EXPECT_EQ(d.Grid->GRD->TextMatrix(2, 1), s1);
  EXPECT_EQ(d.Grid->GRD->TextMatrix(3, 0), "");
  EXPECT_EQ(d.LST[6]->currentText().toStdString(), "Block Insert Location");
  d.TB->setCurrentIndex(1);
  EXPECT_TRUE(d.CK[1]->isEnabled());
  EXPECT_FALSE(d.CK[2]->isEnabled());  // block inserts carry no text
  EXPECT_TRUE(d.DAT[0]->isEnabled());
  EXPECT_EQ(d.DAT[1]->text().toStdString(), "12,5");
  d.setWindowTitle("Import Specifications...");
  d.show();
  d.Grid->Layout_Grid();
  d.TB->setCurrentIndex(0);
  click_cell(*d.Grid, 1, 1);
  look_at(d, "SetDXFImport");
  d.Grid->Hide_Edit(false);
  d.TB->setCurrentIndex(1);
  look_at(d, "SetDXFImport-other");
}

TEST_F(DxfOptions, DrawingUnitsAndCustomers) {
  nv::shell::text_conversion_state().Locale_Separators = {'.', ',', true};
  fs::remove(tmp / "dxfimp.ini");
  SetDXFImport d;
  d.TB->setCurrentIndex(1);
  // No file: the model's units, so a factor of one.
  EXPECT_EQ(d.LST[3]->currentText().toStdString(), "Metres");
  EXPECT_EQ(d.DAT[0]->text().toStdString(), "1,0000");
  EXPECT_FALSE(d.DAT[0]->isEnabled());
  EXPECT_EQ(d.LST[0]->currentText().toStdString(), "1");
  d.LST[3]->setCurrentText("Feet");
  EXPECT_EQ(d.DAT[0]->text().toStdString(), "0,3048");
  d.LST[3]->setCurrentText("Other");
  EXPECT_TRUE(d.DAT[0]->isEnabled());
  EXPECT_EQ(d.DAT[0]->text().toStdString(), "0,3048");  // kept to be typed over
  // A model in degrees has no length factor: the user types one.
  d.LBL_XYUS->setText("Degrees L/L");
  d.LST[3]->setCurrentText("Inches");
  EXPECT_TRUE(d.DAT[0]->isEnabled());
  // The customer settings follow the layer and the entity type.
  d.LST[5]->setCurrentIndex(0);
  for (QWidget* w : std::initializer_list<QWidget*>{d.LBL[6], d.LST[6], d.CK[1], d.CK[2]})
    EXPECT_FALSE(w->isEnabled());
  d.LST[5]->setCurrentText("CUST");
  EXPECT_TRUE(d.CK[2]->isEnabled());
  d.LST[6]->setCurrentIndex(1);
  EXPECT_FALSE(d.CK[2]->isEnabled());
  EXPECT_TRUE(d.CK[1]->isEnabled());
  // Double-click blanks a shift box.
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(d.DAT[1], &dbl);
  EXPECT_EQ(d.DAT[1]->text().toStdString(), "");
}

TEST_F(DxfOptions, BadFiles) {
  struct Case {
    const char* what;
    std::string file;
    std::string scale;  // line 15 written back
  } cases[] = {
      {"empty", "", "1"},
      {"garbage", std::string("\xff\x01\r\r\n\0zz", 8), "1"},
      {"scale 0", crlf({"1", "1", "", "Other", "", "", "1", "", "", "Feet", "", "0", "0", "0", "0"}), "1"},
      {"scale negative", crlf({"1", "1", "", "Other", "", "", "1", "", "", "Feet", "", "0", "0", "0", "-4"}),
       "1"},
      {"a billion",
       crlf({"1000000000", "1", "", "Other", "", "", "1000000000", "", "", "", "", "1000000000", "0", "0",
             "1000000000"}),
       "1000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(tmp / "dxfimp.ini", c.file);
    {
      SetDXFImport d;
      d.CMD_Click(0);
    }
    const auto lines = crlf_lines(read_file(tmp / "dxfimp.ini"));
    ASSERT_GE(lines.size(), 17u);
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[14], c.scale);
  }
  // A missing source: a log line, no dialog, cancelled, nothing written.
  write_file(tmp / "dxfimp.ini", "keep\r\n");
  exchange_state().Import_Source_Path = tmp / "gone.dxf";
  bool shown = false;
  nv::shell::modal_driver() = [&](QDialog&) { shown = true; };
  Show_SetDXFImport("Import Specifications...");
  EXPECT_FALSE(shown);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(read_file(tmp / "dxfimp.ini"), "keep\r\n");
}

TEST_F(DxfOptions, OutcomesOfClosing) {
  nv::shell::modal_driver() = [&](QDialog& dlg) {
    if (auto* c = dynamic_cast<nv::shell::ChooserDialog*>(&dlg)) c->Press_Cancel();
  };
  expect_outcomes<SetDXFImport>(
      tmp / "dxfimp.ini", {
                              {"Continue", [](SetDXFImport& d) { d.CMD_Click(0); }, 0, true},
                              {"Close", [](SetDXFImport& d) { d.CMD_CLOSE_Click(); }, -1, true},
                              {"Cancel", [](SetDXFImport& d) { d.CMD_Click(1); }, -1, false},
                              {"close box", [](SetDXFImport& d) { d.show(), d.close(); }, 0, true},
                              {"Continue after a cancelled chooser",
                               [](SetDXFImport& d) { d.CMD_Click(3), d.CMD_Click(0); }, 0, true},
                              {"close box after a cancelled chooser",
                               [](SetDXFImport& d) {
                                 auto& g = nv::shell::settings_globals();
                                 std::string p = g.Settings_Folder + "*.dxi";
                                 nv::shell::Choose_File(p, "x", 0, g.Dialog_Result, nv::shell::kFileChooser);
                                 d.show(), d.close();
                               },
                               -1, false},
                          });
}

// Every number box of the dialog refuses, where Continue, Close or Save finds it,
// a text that is no number (it was read by its leading digits, one with
// none as 0) or past a single, naming the box; the dialog stays and the
// options file is not written.
TEST_F(DxfOptions, EveryNumberBoxRefusesWhatIsNoNumberNamingIt) {
  // "1,5" is no number where the decimal mark is ".".
  const struct {
    const char* name;
    std::function<void(SetDXFImport&, const QString&)> type;
  } boxes[] = {
      {"Fuzzy Tolerance", [](SetDXFImport& d, const QString& t) { d.LST[0]->setEditText(t); }},
      {"Arc Resolution", [](SetDXFImport& d, const QString& t) { d.LST[1]->setEditText(t); }},
      {"Scale Factor", [](SetDXFImport& d, const QString& t) { d.DAT[0]->setText(t); }},
      {"X-Value Origin Shift", [](SetDXFImport& d, const QString& t) { d.DAT[1]->setText(t); }},
      {"Y-Value Origin Shift", [](SetDXFImport& d, const QString& t) { d.DAT[2]->setText(t); }},
  };
  for (const auto& b : boxes)
    for (const char* typed : {"abc", "1,5", "", "2x", "1e39", "12abc", "1 000", "5\n7"}) {
      SCOPED_TRACE(std::string(b.name) + " \"" + typed + "\"");
      // The X and Y shifts hold any finite number.
      const bool past = std::string(typed) == "1e39";
      if (past && std::string(b.name).find("Shift") != std::string::npos) continue;
      write_file(tmp / "dxfimp.ini", "old\r\n");
      SetDXFImport d;
      d.LST[3]->setCurrentText("Other");
      d.LST_Click(3);
      ASSERT_TRUE(d.DAT[0]->isEnabledTo(d.FRM[1]));
      b.type(d, typed);
      nv::platform::recorded_messages().clear();
      d.CMD_Click(0);
      EXPECT_FALSE(d.unloaded());
      ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
      const std::string name = b.name;
      EXPECT_EQ(nv::platform::recorded_messages()[0].text,
                past ? name + " Out Of Range (1e39) - The Import Keeps Its " + name + "..."
                     : "Invalid Number For The " + name + " - Enter A Numeric Value...");
      // Close keeps the choices too (it wrote the leading numbers).
      d.CMD_CLOSE_Click();
      EXPECT_FALSE(d.unloaded());
      ASSERT_EQ(nv::platform::recorded_messages().size(), 2u);
      EXPECT_EQ(nv::platform::recorded_messages()[1].text, nv::platform::recorded_messages()[0].text);
      // So does the title bar's close box (it went on with a tolerance of 0).
      d.show();
      d.close();
      EXPECT_FALSE(d.unloaded());
      EXPECT_TRUE(d.isVisible());
      ASSERT_EQ(nv::platform::recorded_messages().size(), 3u);
      EXPECT_EQ(nv::platform::recorded_messages()[2].text, nv::platform::recorded_messages()[0].text);
      EXPECT_EQ(read_file(tmp / "dxfimp.ini"), "old\r\n");
    }
}

}  // namespace
}  // namespace nv::exchange::test
