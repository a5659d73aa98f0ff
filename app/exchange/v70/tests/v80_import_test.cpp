// A release 8.x model, written by the test at the record layouts' offsets,
// read into a new model: the fields of the new records, the header, load
// state codes, arcs and polylines, vertices of both owners, a customer's
// service line, valves, the undo step, the log, and the refused headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "base/chooser_lists.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "editing/undo_journal.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/shp/SetImport.h"
#include "exchange/v70/v70_model.h"
#include "model/header_file.h"
#include "model/tests/v9_model_fixture.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"

namespace nv::model::v70 {
namespace {

using namespace nv::model::test;

struct NodeRow {
  const char* name;
  double x, y;
  int16_t state;
};
const NodeRow kNodes[] = {{"0012", 0, 0, 0},
                          {"12A", 100, 0, 1},
                          {"A12", 100, 100, 5},
                          {"N-FOUR", 0, 100, 10},
                          {"ABCDEFGHIJKLMNOPQRST", 50, -50, 11}};

std::string node(int i) {
  const NodeRow& n = kNodes[i - 1];
  FixedRecord r(166);
  r.text(0, 20, n.name, ' ').f32(20, 10.5f + i).i16(24, 1).text(26, 10, "PSIG", ' ').f32(36, 1.25f);
  r.f32(40, 20.5f + i).i16(44, n.state).text(50, 10, "CFH", ' ').f32(60, 2.5f).f32(64, 3.5f + i);
  r.f32(72, 4.5f + i).f32(76, 60.5f).i16(80, 1).f32(82, 14.5f).f32(86, 0.011f).f32(90, 0.6f).f32(94, 1.3f);
  r.f32(98, 1000.5f).f64(102, n.x).f64(110, n.y).f32(118, 5.5f).f32(122, 6.5f).f32(126, 45).i16(130, 3);
  r.i32(132, 0xFF00 + i).f32(136, 7.5f).i16(140, 2).i16(142, 4);
  return r.bytes;
}

struct LinkRow {
  const char* id;
  int32_t from, to;
  int16_t drawing;
};
const LinkRow kLinks[] = {
    {"101", 1, 2, 0}, {"102", 2, 3, 1}, {"103", 3, 4, 2}, {"104", 4, 1, 4}, {"105", 1, 3, 4}};

std::string link(int i) {
  const LinkRow& l = kLinks[i - 1];
  FixedRecord r(224);
  r.text(0, 20, l.id, ' ').i32(40, l.from).i32(64, l.to).i16(68, 0).i16(70, int16_t(i)).i16(72, 1);
  r.text(74, 20, "63 PE", ' ').f32(96, 250.5f + i).text(100, 10, "METERS", ' ').f32(110, 1).f32(114, 0.9f);
  r.f32(118, 100.5f + i).text(122, 10, "CFH", ' ').f32(132, 1).f32(136, 0.25f).text(140, 10, "PSI", ' ');
  r.f32(150, 1)
      .f32(154, 0.98f)
      .i16(158, int16_t(20 + i))
      .i16(174, 2)
      .f32(176, 1.5f)
      .f32(180, 2.5f)
      .f32(184, 30);
  r.i16(188, 1).i32(190, 255 + i).i16(194, l.drawing).i16(196, 3).i16(198, 5);
  return r.bytes;
}

std::string vertex(const char* owner, int16_t kind, float x, float y) {
  FixedRecord r(30);
  r.text(0, 20, owner, ' ').i16(20, kind).f32(22, x).f32(26, y);
  return r.bytes;
}

std::string customer(const char* id, const char* main, int16_t application, int16_t service) {
  FixedRecord r(144);
  r.text(0, 20, id, ' ').text(20, 20, main, ' ').i16(40, application).f32(42, 50).text(46, 10, "CFH", ' ');
  r.f32(56, 2).f32(60, 20).f32(64, 5).i32(68, 77).i16(72, 6).i16(74, 2).i16(76, 1).f32(78, 1.5f).f32(82,
                                                                                                     2.5f);
  r.f32(86, 15).f32(90, 20).f32(94, 0).i16(98, service).i16(122, 4);
  return r.bytes;
}

std::string valve(const char* link, const char* name, float x, float y) {
  FixedRecord r(68);
  r.text(0, 20, link, ' ').i16(20, 1).text(22, 20, name, ' ').f32(42, x).f32(46, y);
  r.f32(54, 3.5f).f32(58, 4.5f).f32(62, 90).i16(66, 2);
  return r.bytes;
}

void write_hdr(const std::string& base, const std::string& tag, int items) {
  std::string s = tag + "\r\n";
  for (int i = 0; i < items; ++i) {
    std::string v = "h" + std::to_string(i);
    if (i == 6) v = "INCHES";
    if (i == 23) v = "";
    if (i == 43) v = "01/02/2003 10:00";
    if (i == 46) v = "Feet/Sec";
    s += v + "\r\n";
  }
  write_file(base + ".hdr", s);
}

class V80Import : public ::testing::Test {
 public:
  void SetUp() override {
    nv::exchange::reset_exchange_log();
    start_conversion(tmp.dir());
    // The dialogs keep their settings files here, not in the working folder.
    nv::shell::settings_globals().Settings_Folder = tmp.dir();
    nv::platform::recorded_messages().clear();
  }
  void TearDown() override {
    clear_store(tmp.dir());
    nv::exchange::reset_exchange_log();
  }
  void write_model() {
    write_hdr(old(), "NV82", 101);
    std::string n, p;
    for (int i = 1; i <= 5; ++i) n += node(i), p += link(i);
    write_file(old() + ".ndt", n);
    write_file(old() + ".pdt", p);
    write_file(old() + ".vtx", vertex("102", 0, 50, 50) + vertex("103", 2, 50, 50) + vertex("0", 0, 1, 1) +
                                   vertex("abc", 0, 1, 1) + vertex("104", 2, -10, 60) +
                                   vertex("104", 2, -10, 40) + vertex("104", 4, 9, 9) +
                                   vertex("999", 0, 1, 1) + vertex("7", 1, 30, 10) + vertex("7", 3, 25, 20));
    write_file(old() + ".cdt", customer("7", "101", 0, 4) + customer("8", "XYZ", 2, 4));
    write_file(old() + ".vdt", valve("101", "A", 40, 0) + valve("777", "Z", 5, 5));
  }
  std::string old() { return tmp / "old"; }
  TempFolder tmp;
};

TEST_F(V80Import, EveryFieldOfTheNewModel) {
  write_model();
  Import_Model_80(old() + ".hdr", 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  ASSERT_EQ(ndt(0, 368), 6);  // and the valve node
  // Known, design-factor flag, status of the codes 0, 1, 5, 10, 11.
  const int state[][3] = {{0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {0, 1, 1}, {-1, 1, 1}};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(nv::model::test::text_of(GetNdtVal, i, 301), kNodes[i - 1].name) << i;
    EXPECT_DOUBLE_EQ(ndt(i, 321), kNodes[i - 1].x);
    EXPECT_DOUBLE_EQ(ndt(i, 322), kNodes[i - 1].y);
    EXPECT_FLOAT_EQ(float(ndt(i, 302)), 10.5f + i);
    EXPECT_EQ(nv::model::test::text_of(GetNdtVal, i, 304), "PSIG");
    EXPECT_FLOAT_EQ(float(ndt(i, 305)), 20.5f + i);
    EXPECT_EQ(ndt(i, 306), std::max(state[i - 1][0], 0)) << i;  // -1 refused, as the 7.0 import's
    EXPECT_EQ(ndt(i, 307), state[i - 1][1]) << i;
    EXPECT_EQ(ndt(i, 308), state[i - 1][2]) << i;
    EXPECT_EQ(ndt(i, 311), state[i - 1][1]) << i;
    EXPECT_EQ(ndt(i, 312), state[i - 1][2]) << i;
    EXPECT_FLOAT_EQ(float(ndt(i, 310)), 3.5f + i);
    EXPECT_FLOAT_EQ(float(ndt(i, 345)), 4.5f + i);
    EXPECT_FLOAT_EQ(float(ndt(i, 320)), 1000.5f);
    EXPECT_EQ(ndt(i, 326), 3);
    EXPECT_EQ(ndt(i, 328), 0xFF00 + i);
    EXPECT_EQ(ndt(i, 331), 4);
  }
  // The highest number: the file's 12, then 13 for the valve node the tap made
  // before it was renamed "V_A" (a step of 0 counts by 1).
  EXPECT_EQ(ndt(0, 370), 13);
  // Links, then the piece the valve made.
  ASSERT_EQ(pdt(0, 100), 6);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(pdt(i, 1), i);
    EXPECT_EQ(nv::model::test::text_of(GetPdtVal, i, 43), kLinks[i - 1].id);
    EXPECT_EQ(pdt(i, 58), 0);  // no attribute file to link to
    EXPECT_EQ(pdt(i, 5), i);
    EXPECT_EQ(pdt(i, 17), 20 + i);
    EXPECT_EQ(nv::model::test::text_of(GetPdtVal, i, 7), "63 PE");
    EXPECT_EQ(nv::model::test::text_of(GetPdtVal, i, 49), "INCHES");  // from header item 6
    EXPECT_GT(pdt(i, 92), 0);
    EXPECT_EQ(nv::model::test::text_of(GetPdtVal, i, 10), "Metres");
    // The valve split link 1 at 40 % of its way.
    EXPECT_NEAR(pdt(i, 9), i == 1 ? 0.4 * (250.5 + i) : 250.5 + i, 1e-3);
    EXPECT_FLOAT_EQ(float(pdt(i, 11)), 0.9f);
    EXPECT_FLOAT_EQ(float(pdt(i, 12)), 100.5f + i);
    EXPECT_EQ(pdt(i, 27), 255 + i);
    EXPECT_EQ(pdt(i, 29), 3);
    EXPECT_EQ(pdt(i, 30), 5);
  }
  EXPECT_EQ(pdt(0, 101), 7);  // six after the links, one more for the valve's piece
  // The arc of each sense, hand-worked from the bearings of the ends seen
  // from (50, 50): (100, 0) 7/4 pi, (100, 100) 1/4 pi, (0, 100) 3/4 pi.
  const double pi = 3.1415926535;
  const double sweeps[] = {7 * pi / 4 - pi / 4, 3 * pi / 4 - pi / 4};
  for (int i : {2, 3}) {
    const auto v = int32_t(pdt(i, 107));
    ASSERT_GT(v, 0) << i;
    EXPECT_EQ(GetVtxVal(v, 802), 8);
    EXPECT_NEAR(GetVtxVal(v, 803), std::sqrt(50.0 * 50 + 50 * 50), 1e-4);
    EXPECT_NEAR(GetVtxVal(v, 804), sweeps[i - 2], 1e-5) << i;
    EXPECT_EQ(pdt(i, 28), kLinks[i - 1].drawing);
  }
  // The polyline keeps its run (kind 4 and the unknown owners made none);
  // the one without vertices becomes straight.
  EXPECT_EQ(pdt(4, 28), 4);
  EXPECT_EQ(GetVtxVal(int32_t(pdt(4, 106)), 804), 60);
  EXPECT_EQ(GetVtxVal(int32_t(pdt(4, 107)), 804), 40);
  EXPECT_EQ(pdt(5, 28), 0);
  EXPECT_EQ(GetVtxVal(0, 807), 6);
  // Customers: the main by its old ID, the service line's run.
  ASSERT_EQ(cdt(0, 448), 2);
  EXPECT_EQ(cdt(1, 433), 1);
  EXPECT_EQ(cdt(2, 433), 0);
  EXPECT_EQ(cdt(1, 403), 3);
  EXPECT_EQ(cdt(1, 426), 0);
  EXPECT_EQ(cdt(2, 403), 2);
  EXPECT_EQ(cdt(2, 426), 1);
  EXPECT_DOUBLE_EQ(cdt(1, 404), 25);
  EXPECT_EQ(cdt(1, 444), 2);
  EXPECT_EQ(cdt(1, 421), 4);
  EXPECT_EQ(cdt(1, 425), 0);
  EXPECT_EQ(nv::model::test::text_of(GetCdtVal, 1, 422), "7");
  EXPECT_EQ(cdt(1, 418), 4);
  EXPECT_EQ(GetVtxVal(int32_t(cdt(1, 451)), 803), 30);
  EXPECT_EQ(GetVtxVal(int32_t(cdt(1, 452)), 803), 25);
  EXPECT_EQ(cdt(2, 418), 0);
  EXPECT_EQ(cdt(0, 447), 2);
  // The valve on link 101; the one on an unknown link is skipped.
  EXPECT_EQ(nv::model::test::text_of(GetNdtVal, 6, 301), "V_A");
  EXPECT_EQ(ndt(6, 371), 1);
  EXPECT_DOUBLE_EQ(ndt(6, 321), 40);
  EXPECT_EQ(nv::model::test::text_of(GetPdtVal, 6, 43), "101");
  // Header items of the conversion. The valves placed into the pipes change
  // the network: the old solve's date gives way to the stale mark, which the
  // saved model reads its state from.
  struct Item {
    int16_t item;
    const char* text;
  } items[] = {{0, "h0"},
               {6, "INCHES"},
               {15, "0"},
               {23, "-1"},
               {42, "1"},
               {49, "0"},
               {50, "0"},
               {51, "2.5"},
               {52, ".15"},
               {63, "compressor"},
               {64, "ukdm_fitting"},
               {65, "ukdm_pipe"},
               {66, "regulator"},
               {67, "valve"},
               {68, "well"},
               {95, "3"},
               {98, "*** Data Was Changed Since Solution"},
               {99, "h44"},
               {100, "h45"},
               {103, "pipe_size_group_ukdm"},
               {104, "0"},
               {120, "1"},
               {125, "1"},
               {130, "0"},
               {133, "0"},
               {30, "h30"}};
  for (const auto& it : items) EXPECT_EQ(Get_Hdr_Text(it.item), it.text) << it.item;
  EXPECT_NEAR(std::stod(Get_Hdr_Text(110)), 49.215, 1e-4);
  const auto& log = nv::exchange::exchange_log().Import_Log;
  for (const char* l : {"  Importing Nodes...", "  Reading Pipe ID Numbers...", "  Importing Vertex File...",
                        "  Importing Pipes...", "  Importing Customers...", "  Importing User Text Files..."})
    EXPECT_NE(std::find(log.begin(), log.end(), l), log.end()) << l;
  EXPECT_EQ(log.back(), "  Successful - 5 Pipes & 5 Nodes Created");
  // The old folder gained nothing.
  EXPECT_FALSE(exists(old() + ".ct1"));
}

// A stored unit factor that is no number, 0 or below 0 takes that of its
// unit: metres (3.28084 ft), MCFH (1000 CFH), kPa (0.145 psi, the
// program's rounding of 0.14504); the log names the item and the field.
TEST_F(V80Import, AUnitFactorThatIsNoFactorTakesItsUnitsFactor) {
  write_hdr(old(), "NV82", 101);
  FixedRecord n1(166), l(224);
  n1.bytes = node(1);
  n1.text(26, 10, "KPA", ' ').f32(36, 0).text(50, 10, "MCFH", ' ').f32(60, -2);
  l.bytes = link(1);
  l.f32(110, std::numeric_limits<float>::quiet_NaN()).text(122, 10, "MCFH", ' ').f32(132, 0);
  l.text(140, 10, "KPA", ' ').f32(150, -1);
  write_file(old() + ".ndt", n1.bytes + node(2));
  write_file(old() + ".pdt", l.bytes);
  Import_Model_80(old() + ".hdr", 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_NEAR(pdt(1, 94), 3.28084, 1e-4);
  EXPECT_NEAR(pdt(1, 97), 1000, 1e-9);
  EXPECT_NEAR(pdt(1, 96), 0.14504, 1e-4);
  EXPECT_NEAR(ndt(1, 362), 0.14504, 1e-4);
  EXPECT_NEAR(ndt(1, 363), 1000, 1e-9);
  EXPECT_FLOAT_EQ(float(ndt(2, 362)), 1.25f);  // a factor stays
  const auto& log = nv::exchange::exchange_log().Import_Log;
  for (const char* line :
       {"Error - Pipe 101 Has A Length Units Factor That Is Not A Number - The Factor Of Its Units (Metres) "
        "Taken!",
        "Error - Pipe 101 Has A Flow Units Factor Not Above 0 - The Factor Of Its Units (MCFH) Taken!",
        "Error - Pipe 101 Has A Pressure Drop Units Factor Not Above 0 - The Factor Of Its Units (KPA) "
        "Taken!",
        "Error - Node 0012 Has A Pressure Units Factor Not Above 0 - The Factor Of Its Units (KPA) Taken!",
        "Error - Node 0012 Has A Load Units Factor Not Above 0 - The Factor Of Its Units (MCFH) Taken!"})
    EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line << ::testing::PrintToString(log);
}

// A name the file gives twice: the second node is numbered, said so, and
// keeps the number (it was given the taken name again after it).
TEST_F(V80Import, ANodeNameTakenIsNumberedAndKeepsItsNumber) {
  write_model();
  FixedRecord twice(166);
  twice.bytes = node(2);
  twice.text(0, 20, "0012", ' ');
  write_file(old() + ".ndt", node(1) + twice.bytes + node(3) + node(4) + node(5));
  auto& no_duplicates = nv::shell::settings_globals().Preferences[17];
  const int16_t kept = no_duplicates;
  no_duplicates = 0;
  Import_Model_80(old() + ".hdr", 1);
  no_duplicates = kept;
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  std::set<std::string> names;
  for (int32_t n = 1; n <= int32_t(ndt(0, 368)); ++n)
    EXPECT_TRUE(names.insert(nv::model::test::text_of(GetNdtVal, n, 301)).second) << n;
  EXPECT_NE(nv::model::test::text_of(GetNdtVal, 2, 301), "0012");
  const auto& log = nv::exchange::exchange_log().Import_Log;
  EXPECT_NE(std::find(log.begin(), log.end(), "  Node Name 0012 Is Taken - Node Numbered..."), log.end())
      << ::testing::PrintToString(log);
}

TEST_F(V80Import, OneUndoStepAndTheRefusedHeaders) {
  nv::shell::settings_globals().Preferences[4] = 1;
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
  write_model();
  std::filesystem::remove(old() + ".cdt");
  Import_Model_80(old() + ".hdr", 0);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
  EXPECT_LE(cdt(0, 448), 0);
  EXPECT_FALSE(exists(old() + ".cdt"));  // not created by the import

  for (const char* tag : {"NV81", "nv82", ""}) {
    start_conversion(tmp.dir());
    nv::platform::recorded_messages().clear();
    const std::string before = Get_Hdr_Text(63);
    if (*tag != 0)
      write_hdr(old(), tag, 101);
    else
      write_file(old() + ".hdr", "");
    Import_Model_80(old() + ".hdr", 1);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1) << tag;
    EXPECT_EQ(Get_Hdr_Text(63), before) << tag;
    EXPECT_LE(ndt(0, 368), 0) << tag;
    const auto& m = nv::platform::recorded_messages();
    EXPECT_EQ(
        m.empty() ? "" : m.back().text,
        *tag != 0 ? "The Selected Model Is Not In The Latest Norvanta 8.0 Format - Cannot Continue..." : "")
        << tag;
  }
}

// File > Import "Norvanta 8.0": the dialog's chooser, the import with its
// log in the dialog's list, and the model saved once.
TEST_F(V80Import, FromTheImportDialogWithTheLogOn) {
  write_model();
  nv::shell::menu_state().Import_Mode = 0;
  nv::shell::settings_globals().Model_Folder = tmp.dir();
  int saves = 0;
  nv::shell::model_file_calls().Save_Model = [&](const std::string&, int16_t) { ++saves; };
  std::string title;
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
    title = nv::platform::utf8_to_ansi(c.windowTitle().toStdString());
    nv::shell::set_combo_text(c.DAT_FILENAME, old() + ".hdr");
    c.Press_Continue();
  };
  {
    nv::exchange::SetImport d;
    d.show();
    for (int i = 0; i < d.LST->count(); ++i)
      if (d.LST->item(i)->text() == "Norvanta 8.0") d.LST->setCurrentRow(i);
    d.CMD_IMPORT_Click();
    const auto lines = d.status_lines();
    EXPECT_EQ(title, "Name Of Norvanta 8.0 Source File...");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  Importing Pipes..."), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  Successful - 5 Pipes & 5 Nodes Created"), lines.end());
    d.CMD_CLOSE_Click();
  }
  nv::shell::modal_driver() = nullptr;
  nv::shell::reset_model_file_calls();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(ndt(0, 368), 6);
  EXPECT_EQ(pdt(0, 100), 6);
}

// A UK pipe attribute file that cannot be converted (no table template
// among the data folders): the import ends as a failure, names the file,
// and the partial model is not saved.
TEST_F(V80Import, AFailedAttributeConversionIsAFailedImport) {
  write_model();
  write_file(old() + ".pt1", std::string(276, '\0'));
  nv::shell::menu_state().Import_Mode = 0;
  nv::shell::settings_globals().Model_Folder = tmp.dir();
  int saves = 0;
  nv::shell::model_file_calls().Save_Model = [&](const std::string&, int16_t) { ++saves; };
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
    nv::shell::set_combo_text(c.DAT_FILENAME, old() + ".hdr");
    c.Press_Continue();
  };
  std::vector<std::string> lines;
  {
    nv::exchange::SetImport d;
    d.show();
    for (int i = 0; i < d.LST->count(); ++i)
      if (d.LST->item(i)->text() == "Norvanta 8.0") d.LST->setCurrentRow(i);
    d.CMD_IMPORT_Click();
    lines = d.status_lines();
    d.CMD_CLOSE_Click();
  }
  nv::shell::modal_driver() = nullptr;
  nv::shell::reset_model_file_calls();
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("Error - UK Attribute File Not Converted - Not Attached!"));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
    return log_line_names(l, "Error - Attribute Table Not Converted - ", old() + ".pt1", "");
  }));
  EXPECT_TRUE(has("Error - Import Failed!!!"));
  EXPECT_FALSE(has("Import Complete"));
  EXPECT_FALSE(has("  Successful - 5 Pipes & 5 Nodes Created"));
}

// The 8.x records' own codes and values past their fields, a table over
// one model: each refused or read as the layout's code, said once with its
// count; the closing line counts the links made, not the records.
TEST_F(V80Import, HostileValuesAreRefusedOnceEachAndTheClosingLineCountsWhatWasMade) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  write_hdr(old(), "NV82", 101);
  FixedRecord n2(166);
  n2.bytes = node(2);
  n2.f32(76, nan).f32(82, inf);  // temperature, atmosphere
  write_file(old() + ".ndt", node(1) + n2.bytes + node(3) + node(4));
  struct LinkCase {
    const char* id;
    int32_t from, to;
    int16_t type, drawing, facility;
  } links[] = {{"101", 1, 2, -7, 9, -32768},
               {"102", 2, 3, 0, 0, -1},
               {"103", 3, 4, 0, 0, 7},
               {"104", 5, 1, 0, 4, 0},
               {"105", 2, 0, 0, 0, 0}};
  std::string p;
  for (const LinkCase& l : links) {
    FixedRecord r(224);
    r.bytes = link(1);
    r.text(0, 20, l.id, ' ').i32(40, l.from).i32(64, l.to).i16(68, l.type).i16(194, l.drawing);
    r.i16(158, l.facility);
    p += r.bytes;
  }
  write_file(old() + ".pdt", p);
  write_file(old() + ".vtx", vertex("104", 2, 5, 5) + vertex("103", 2, nan, 1));
  FixedRecord c(144);
  c.bytes = customer("7", "101", 0, 0);
  c.i16(40, -2).i16(122, -5).f32(42, 1e38f);  // a load of 1e38 over a factor of 2
  write_file(old() + ".cdt", c.bytes);
  write_file(old() + ".vdt", valve("101", "FAR", 1e30f, -1e30f));
  Import_Model_80(old() + ".hdr", 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  ASSERT_EQ(ndt(0, 368), 4);
  ASSERT_EQ(pdt(0, 100), 3);
  EXPECT_EQ(pdt(1, 4), 0);  // -7 was kept as 249
  EXPECT_EQ(pdt(1, 28), 0);
  EXPECT_EQ(pdt(1, 17), pdt(0, 17));  // -32768 names no facility
  EXPECT_EQ(pdt(2, 17), pdt(0, 17));
  EXPECT_EQ(pdt(3, 17), 7);
  EXPECT_DOUBLE_EQ(ndt(2, 314), ndt(0, 314));
  EXPECT_DOUBLE_EQ(ndt(2, 316), ndt(0, 316));
  EXPECT_EQ(cdt(1, 403), 3);
  EXPECT_EQ(cdt(1, 421), cdt(0, 421));
  EXPECT_DOUBLE_EQ(cdt(1, 404), cdt(0, 404));
  EXPECT_EQ(GetVtxVal(1, 801), 0);  // the vertex of link 104, made of nothing
  const auto& log = nv::exchange::exchange_log().Import_Log;
  for (const char* line :
       {"  1 Pipe (First Pipe 101) - Hydraulic Type - Value Out Of Range - Read As 0 (Pipe)...",
        "  1 Pipe (First Pipe 101) - Graphic Line Style - Value Out Of Range - Drawn Straight...",
        "  2 Pipes (First Pipe 101) - Facility Type - Value Out Of Range - Default Kept...",
        "  1 Node (First Node 12A) - Temperature - Value Is Not A Number - Default Kept...",
        "  1 Node (First Node 12A) - Atmospheric Pressure - Value Out Of Range - Default Kept...",
        "  1 Vertex (First Pipe 103) - X-Coordinate - Value Is Not A Number - Vertex Not Imported...",
        "  1 Customer (First Customer 7) - Node Load Application - Value Out Of Range - Read As 0 (None)...",
        "  1 Customer (First Customer 7) - Unit Count - Value Out Of Range - Default Kept...",
        "  1 Customer (First Customer 7) - Load Per Unit - Value Out Of Range - Default Kept...",
        "Error - Valve On Pipe 101 Could Not Be Placed - Valve Skipped!"})
    EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line << "\n" << ::testing::PrintToString(log);
  EXPECT_EQ(log.back(), "  Successful - 3 Pipes & 4 Nodes Created");
}

// A place inside the store's range but past the model's coordinate limits:
// the node comes in deleted at no place, the link ending on it, the
// customer standing there or whose service line bends there, and the valve
// there are left out, each said with the limits; nothing is moved onto them.
TEST_F(V80Import, APlacePastTheModelsLimitsLeavesItsItemOutAndSaysSo) {
  write_hdr(old(), "NV82", 101);
  FixedRecord far_node(166);
  far_node.bytes = node(3);  // A12
  far_node.f64(110, 3e9);
  write_file(old() + ".ndt", node(1) + node(2) + far_node.bytes + node(4) + node(5));
  // 101 from 1 to 2, 102 from 2 to A12, 104 from N-FOUR to 1 through two vertices.
  write_file(old() + ".pdt", link(1) + link(2) + link(4));
  write_file(old() + ".vtx", vertex("104", 2, -10, 60) + vertex("104", 2, -10, 40) + vertex("7", 1, 30, 10) +
                                 vertex("7", 3, 25, -2e9f));
  FixedRecord far_customer(144);
  far_customer.bytes = customer("8", "101", 0, 0);
  far_customer.f32(60, 2e9f);
  write_file(old() + ".cdt", customer("7", "101", 0, 4) + far_customer.bytes + customer("9", "101", 0, 0));
  write_file(old() + ".vdt", valve("101", "FAR", 2e9f, 0));
  Import_Model_80(old() + ".hdr", 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_LT(int16_t(GetNdtChanged(3)), 0);
  EXPECT_EQ(ndt(3, 322), 0);
  ASSERT_EQ(pdt(0, 100), 2);
  EXPECT_EQ(pdt(2, 28), 4);  // 104 keeps its vertices
  EXPECT_LT(int16_t(GetCdtChanged(1)), 0);
  EXPECT_LT(int16_t(GetCdtChanged(2)), 0);
  EXPECT_EQ(int16_t(GetCdtChanged(3)), 1);
  EXPECT_EQ(cdt(2, 406), 0);
  const std::string limits =
      "Coordinate Past The Model's Limits (X From -999999999 To 999999999, Y From -999999999 To 999999999)";
  const auto& log = nv::exchange::exchange_log().Import_Log;
  for (const std::string& line :
       {"  1 Node (First Node A12) - " + limits + " - Node Not Imported...",
        "  1 Pipe (First Pipe 102) - " + limits + " At An End Node - Pipe Not Imported...",
        "  1 Customer (First Customer 7) - " + limits +
            " At A Service Line Vertex - Customer Not Imported...",
        "  1 Customer (First Customer 8) - " + limits + " - Customer Not Imported...",
        "  1 Valve (First Valve FAR) - " + limits + " - Valve Not Imported..."})
    EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line << "\n" << ::testing::PrintToString(log);
  EXPECT_EQ(log.back(), "  Successful - 2 Pipes & 4 Nodes Created");
}

TEST_F(V80Import, CutGarbageAndBadReferencesNeverCrash) {
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += char((i * 131 + 7) & 0xff);
  write_model();
  // A link to a node beyond the file and one to node 0 are left out, logged.
  std::string p = read_file(old() + ".pdt");
  FixedRecord bad(224);
  bad.text(0, 20, "BAD", ' ').i32(40, 0).i32(64, 99);
  write_file(old() + ".pdt", p + bad.bytes);
  Import_Model_80(old() + ".hdr", 1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(pdt(0, 100), 6);
  const auto& log = nv::exchange::exchange_log().Import_Log;
  EXPECT_NE(
      std::find(log.begin(), log.end(), "Error - Pipe BAD Names A Node Not In The Node File - Pipe Skipped!"),
      log.end());
  write_file(old() + ".pdt", p);
  for (const char* ext : {".ndt", ".pdt", ".vtx", ".cdt", ".vdt"}) {
    const std::string keep = read_file(old() + ext);
    for (std::size_t cut : {std::size_t(0), std::size_t(1), keep.size() / 2, keep.size() - 1}) {
      start_conversion(tmp.dir());
      write_file(old() + ext, keep.substr(0, cut));
      Import_Model_80(old() + ".hdr", 1);
    }
    start_conversion(tmp.dir());
    write_file(old() + ext, garbage);
    Import_Model_80(old() + ".hdr", 1);
    write_file(old() + ext, keep);
  }
  SUCCEED();
}

}  // namespace
}  // namespace nv::model::v70
