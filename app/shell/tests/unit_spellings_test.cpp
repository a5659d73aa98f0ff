// One spelling for each unit on every road that writes a record's unit
// text. The model's own unit names are the ones the Set Defaults lists
// spell ("Feet", "Inches", "Psi", "Cfh"), as a model whose defaults were
// chosen there holds them; every road run on a small model of its own
// writes the spelling the sample models' records hold ("FT", "IN", "PSIG",
// "CFH"), read back from the store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analysis/defaults/SetDefaults.h"
#include "base/shell_globals.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/undo_journal.h"
#include "editor/add_links.h"
#include "editor/selection/mass_update.h"
#include "editor/tap_pipe.h"
#include "editor/tests/edit_test_support.h"
#include "editor/tests/panel_test_support.h"
#include "exchange/csv/csv_import_readers.h"
#include "exchange/dxf/dxf_import.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/kml/kml_import.h"
#include "exchange/shp/shp_import.h"
#include "model/defaults_file.h"
#include "model/tests/model_test_support.h"
#include "model/tests/v9_test_support.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"
#include "tables/tests/tables_test_support.h"

namespace nv::unit_spellings_test {
namespace {

using nv::editor::cd_text;
using nv::editor::nd_text;
using nv::editor::pd_text;
using nv::model::test::lines;
using nv::model::test::TempFolder;
using nv::model::test::write_file;
using Written = std::map<std::string, std::string>;

// The model's unit names as the Set Defaults lists spell them.
void list_spelt_unit_names() {
  nv::shell::model_values().Unit_Names = {"Inches", "Cfh",    "Feet",     "Percent", "Cfh", "Feet",
                                          "Psi",    "Feet",   "Cfh",      "Feet",    "F",   "CP",
                                          "SG",     "Btu/cf", "Feet/sec", "Feet"};
}

class UnitSpellingRoads : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    start_undo();
    nv::exchange::reset_exchange_log();
    auto& g = nv::shell::settings_globals();
    g.Settings_Folder = tmp.dir();
    g.Current_Model = tmp / "model";
    g.Dialog_Result = 0;
    nv::model::defaults_state().Item_Default_Flags[10] = 1;
    list_spelt_unit_names();
    nv::shell::model_values().Coord_Units = "Feet";
  }
  static int32_t count(int code) {
    return int32_t(code == 100   ? GetPdtVal(0, nullptr, 100)
                   : code == 368 ? GetNdtVal(0, nullptr, 368)
                                 : GetCdtVal(0, nullptr, 448));
  }
  static Written link_units(int32_t p) {
    return {{"10", pd_text(p, 10)}, {"13", pd_text(p, 13)}, {"15", pd_text(p, 15)}, {"49", pd_text(p, 49)}};
  }
  static Written node_units(int32_t n) { return {{"304", nd_text(n, 304)}, {"309", nd_text(n, 309)}}; }
  // A link of the kind drawn from (300, 0) to (400, 0) beside a pipe the
  // model holds, its prompts given the answers; the link drawn. With
  // `spelt_as_lists` the pipe there holds its units as the lists spell
  // them.
  int32_t draw(int16_t kind, const std::vector<std::string>& answers, bool spelt_as_lists = false) {
    using namespace nv::editor;
    using namespace nv::editor::test;
    make_model({{0, 0}, {100, 0}}, {{1, 2}});
    for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1), set_nd_text(n, 304, "PSIG"), set_nd(n, 362, 1);
    set_pd(1, 32, 1);
    set_pd(1, 9, 100);
    set_pd(1, 94, 1);
    const char* held[][2] = {{"10", "Feet"}, {"13", "Cfh"}, {"15", "Psi"}, {"49", "Inches"}};
    for (auto [code, unit] : held) set_pd_text(1, std::stoi(code), spelt_as_lists ? unit : "");
    DefaultFac();
    GetPXYAddress()[1].Active = 1;
    set_pictures(400, 400);
    set_view(0, -50, 250, 450, -250);
    bind_edit_methods(editor_seams().methods);
    start_undo();
    nv::model::defaults_state().Item_Default_Values[0] = "";
    click(300, 0);
    click(400, 0);
    for (const std::string& a : answers) type(a);
    int16_t k = kind, step = 1;
    CMD_Add_Pipe(k, step);
    return int32_t(GetPdtVal(0, nullptr, 100));
  }
};

const Written kPipeUnits = {{"10", "FT"}, {"13", "CFH"}, {"15", "PSIG"}, {"49", "IN"}};

TEST_F(UnitSpellingRoads, EveryRoadThatMakesOrFillsARecordWritesTheTablesSpelling) {
  struct Road {
    const char* name;
    std::function<Written()> run;
    Written want;
  };
  const std::vector<Road> roads = {
      {"drawn pipe", [this] { return link_units(draw(0, {})); }, kPipeUnits},
      {"drawn pipe, the last record copied",
       [this] {
         nv::shell::settings_globals().Preferences[15] = 1;
         Written w = link_units(draw(0, {}, true));
         nv::shell::settings_globals().Preferences[15] = 0;
         return w;
       },
       kPipeUnits},
      {"drawn regulator, Psi chosen",
       [this] {
         const int32_t r = draw(1, {"R-2", "Psi", "55", "0"});
         Written w = link_units(r);
         w["outlet 304"] = nd_text(int32_t(GetPdtVal(r, nullptr, 82)), 304);
         return w;
       },
       {{"10", "PSIG"}, {"13", "CFH"}, {"15", "PSIG"}, {"49", "IN"}, {"outlet 304", "PSIG"}}},
      {"drawn node",
       [] {
         nv::editor::test::make_model({}, {});
         const int32_t n = GetNextNdtCnt();
         ReallocNdt(n);
         nv::editor::Init_Node_Record(n, 0);
         return node_units(n);
       },
       {{"304", "PSIG"}, {"309", "CFH"}}},
      {"drawn customer",
       [] {
         nv::editor::test::make_model({}, {});
         const int32_t c = GetNextCdtCnt();
         ReallocCdt(c);
         nv::editor::Init_Cust_Record(c, 0);
         return Written{{"405", cd_text(c, 405)}};
       },
       {{"405", "CFH"}}},
      {"DXF import, Feet chosen",
       [this] {
         nv::editor::test::make_model({}, {});
         write_file(tmp / "dxfimp.ini", lines({"0.01", "0", "", "Feet", "", "", "1", "", "", "Feet", "", "0",
                                               "0", "0", "1", "0", "0", "Mains", "4 ST"}));
         write_file(tmp / "d.dxf",
                    lines({"0",  "SECTION", "2",  "ENTITIES", "0",  "LINE", "8", "Mains",  "10", "0",
                           "20", "0",       "11", "100",      "21", "0",    "0", "ENDSEC", "0",  "EOF"}));
         std::string p = tmp / "d.dxf";
         nv::exchange::Import_DXF(p, 0);
         return count(100) > 0 ? Written{{"10", pd_text(1, 10)}} : Written{};
       },
       {{"10", "FT"}}},
      {"shapefile import, the file's Ft and In",
       [this] {
         nv::editor::test::make_model({}, {});
         // shpimp_p.ini: tolerance, units, flag, scale, shifts, then the rows.
         write_file(tmp / "shpimp_p.ini",
                    lines({"0.5", "Ft",      "Ft", "0", "1",      "0",  "0", "6",     "43",
                           "c",   "link_id", "2",  "c", "FROM_N", "3",  "c", "TO_N",  "4",
                           "c",   "HYD",     "10", "c", "LEN_U",  "49", "c", "DIAM_U"}));
         nv::exchange::Import_SHP_Pipe(
             std::string(NV_SOURCE_DIR) + "/app/exchange/shp/tests/data/ogr_pipes.shp", 0, 1);
         // The second line is a pipe of "Ft" and "In".
         return count(100) > 1 ? Written{{"10", pd_text(2, 10)}, {"49", pd_text(2, 49)}} : Written{};
       },
       {{"10", "FT"}, {"49", "IN"}}},
      {"CSV pipe import, the file's ft and Inches",
       [this] {
         nv::editor::test::make_model({}, {});
         write_file(tmp / "csvimp_p.ini",
                    lines({"1", "Feet",  "Feet", "0", "1",     "0",  "0", "5",     "2", "c", "1 - c", "3",
                           "c", "2 - c", "10",   "c", "3 - c", "49", "c", "4 - c", "9", "c", "5 - c"}));
         write_file(tmp / "t.csv", "FROM,TO,LU,DU,L\r\na,b,ft,Inches,1\r\n");
         std::string p = tmp / "t.csv";
         nv::exchange::Import_CSV_Pipe(p, 0, 1);
         return count(100) > 0 ? Written{{"10", pd_text(1, 10)}, {"49", pd_text(1, 49)}} : Written{};
       },
       {{"10", "FT"}, {"49", "IN"}}},
      {"mass update, list entries",
       [] {
         nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
         int16_t step = 1;
         nv::editor::Update_Pipe_Value(1, "ft", 1, 0, 10, 0, step);
         nv::editor::Update_Pipe_Value(1, "Mcfh", 1, 0, 13, 0, step);
         nv::editor::Update_Pipe_Value(1, "in", 1, 0, 49, 0, step);
         nv::editor::Update_Node_Value(1, "Psi", 0, 304, 0);
         nv::editor::Update_Node_Value(1, "Mcfh", 0, 309, 0);
         int16_t follow = 0;
         nv::editor::Update_Cust_Value(1, "Therms", 0, 405, 0, follow);
         return Written{{"10", pd_text(1, 10)},   {"13", pd_text(1, 13)},   {"49", pd_text(1, 49)},
                        {"304", nd_text(1, 304)}, {"309", nd_text(1, 309)}, {"405", cd_text(1, 405)}};
       },
       {{"10", "FT"}, {"13", "MCFH"}, {"49", "IN"}, {"304", "PSIG"}, {"309", "MCFH"}, {"405", "THERMS"}}},
      {"Set Defaults, units applied to every record",
       [] {
         nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
         nv::model::defaults_state().Item_Default_Values = {
             "2 STEEL", "0.0000069", "1000", "95", "60", "-25", "100", "55", "4", "0.6", "1.3"};
         nv::analysis::SetDefaults d;
         d.Form_Load();
         d.TB->setCurrentIndex(0);
         nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
         d.CMD_APPLY_ONLY_Click();
         nv::platform::recorded_messages().clear();
         return Written{{"10", pd_text(1, 10)},   {"13", pd_text(1, 13)},   {"49", pd_text(1, 49)},
                        {"304", nd_text(1, 304)}, {"309", nd_text(1, 309)}, {"405", cd_text(1, 405)}};
       },
       {{"10", "FT"}, {"13", "CFH"}, {"49", "IN"}, {"304", "PSIG"}, {"309", "CFH"}, {"405", "CFH"}}},
      // Last: the import leaves the model in longitude and latitude.
      {"KML import, Feet chosen",
       [this] {
         nv::editor::test::make_model({}, {});
         // kmlimp.ini: tolerance, valve folder, units, customer folder,
         // service, text, length unit, regulator, two flags, folder pairs.
         write_file(tmp / "kmlimp.ini",
                    lines({"0.001", "", "Degrees L/L", "", "", "", "Feet", "", "0", "0", "SOURCE", "4 PE"}));
         std::string p = std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/kml/ogr.kml";
         nv::platform::script_answers({NV_ID_NO});
         nv::exchange::Import_KML(p, 0);
         return count(100) > 0 ? Written{{"10", pd_text(1, 10)}} : Written{};
       },
       {{"10", "FT"}}},
  };
  for (const Road& road : roads) {
    list_spelt_unit_names();
    EXPECT_EQ(road.run(), road.want) << road.name;
  }
  nv::platform::recorded_messages().clear();
}

// The lists a user chooses a unit from: the data panel's and the record
// tables' unit lists, each entry chosen on a record that held the unit in
// the records' spelling, the page applied.
struct ListCase {
  char table;  // 'n' node, 'p' pipe
  int32_t record, code;
  const char* entry;  // as the list spells it
  const char* want;
};
const ListCase kListCases[] = {
    {'p', 1, 10, "Feet", "FT"},   {'p', 1, 10, "ft", "FT"},    {'p', 1, 10, "m", "M"},
    {'p', 1, 49, "Inches", "IN"}, {'p', 1, 15, "Psi", "PSIG"}, {'p', 1, 13, "Mcfh", "MCFH"},
    {'n', 1, 304, "Psi", "PSIG"}, {'n', 1, 309, "Cfh", "CFH"},
};
std::string held_text(const ListCase& c) {
  return c.table == 'p' ? pd_text(c.record, c.code) : nd_text(c.record, c.code);
}
void hold_records_spelling(const ListCase& c) {
  const char* held = c.code == 10    ? "MI"
                     : c.code == 49  ? "MM"
                     : c.code == 13  ? "CFH"
                     : c.code == 309 ? "MCFH"
                                     : "KPA";
  if (c.table == 'p')
    nv::editor::set_pd_text(c.record, c.code, held);
  else
    nv::editor::set_nd_text(c.record, c.code, held);
}

class UnitSpellingPanel : public nv::editor::test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // A pipe an Apply takes: a length and an efficiency the solve can use.
    nv::editor::set_pd(1, 9, 100);
    nv::editor::set_pd(1, 94, 1);
    nv::editor::set_pd(1, 11, 0.95);
  }
};

TEST_F(UnitSpellingPanel, AnEntryChosenFromAPanelListIsWrittenInTheTablesSpelling) {
  for (const ListCase& c : kListCases) {
    SCOPED_TRACE(testing::Message() << c.table << c.code << " " << c.entry);
    hold_records_spelling(c);
    show(c.table == 'p' ? 3 : 2, c.record);
    const int32_t r = row_of(c.code);
    ASSERT_GE(r, 0);
    click(r);
    ASSERT_FALSE(g->GRD_LST->isHidden());
    const int i =
        g->GRD_LST->findText(QString::fromStdString(c.entry), Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(i, 0);
    g->GRD_LST->setCurrentIndex(i);
    nv::editor::GRD_LST_Click();
    g->GRD_CMD->click();
    EXPECT_EQ(held_text(c), c.want);
  }
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

// A link's kind changed on the panel: a valve made a pipe takes the model's
// length unit on the page the Apply writes, as the records spell it.
TEST_F(UnitSpellingPanel, ALinkMadeAPipeOnThePanelTakesTheModelsLengthUnitInTheTablesSpelling) {
  list_spelt_unit_names();
  nv::editor::set_pd(1, 4, 3);
  show(3, 1);
  click(row_of(4));
  ASSERT_FALSE(g->GRD_LST->isHidden());
  const int i = g->GRD_LST->findText("Pipe", Qt::MatchExactly | Qt::MatchCaseSensitive);
  ASSERT_GE(i, 0);
  g->GRD_LST->setCurrentIndex(i);
  nv::editor::GRD_LST_Click();
  EXPECT_EQ(value_of(10), "FT");
  EXPECT_EQ(pd_text(0, 10), "FT");
  EXPECT_DOUBLE_EQ(GetPdtVal(0, nullptr, 94), 1);
}

class UnitSpellingTables : public nv::tables::test::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    nv::tables::test::build_network({"N1", "N2"}, {{1, 2, 0, 0}});
    DefaultFac();
    nv::tables::Apply_Fac_Defaults();
    SetPdtVal(1, 9, "", 100);
    for (auto [code, unit] : {std::pair{10, "FT"}, {13, "CFH"}, {15, "PSIG"}, {49, "IN"}})
      SetPdtVal(1, code, unit, 0);
    for (auto [code, unit] : {std::pair{304, "PSIG"}, {309, "CFH"}}) SetNdtVal(1, code, unit, 0);
    nv::shell::settings_globals().Preferences[4] = 1;
    nv::editor::reset_undo_state();
    nv::editor::Undo_Max_Steps() = 10;
    nv::editor::Undo_Init();
  }
  void TearDown() override {
    if (nv::tables::ViewPipe* w = nv::tables::open_view_pipe()) w->CMD_CLOSE_Click();
    if (nv::tables::ViewNode* w = nv::tables::open_view_node()) w->CMD_CLOSE_Click();
    QApplication::processEvents();
    TablesTest::TearDown();
  }
  // The cell of the record and the code clicked, its list's entry chosen.
  template <class View>
  static void choose(View* v, int32_t record, int32_t code, const std::string& entry) {
    for (int16_t t : {0, 1}) {
      nv::platform::FlexGrid* g = v->GRD(t);
      int16_t col = -1, row = -1;
      for (int16_t c = 0; c < g->Cols(); ++c)
        if (g->ColData(c) == code) col = c;
      for (int16_t r = 1; r < g->Rows(); ++r) {
        std::string shown = g->TextMatrix(r, 0);
        if (!shown.empty() && shown.back() == '*') shown.pop_back();
        if (shown == std::to_string(record)) row = r;
      }
      if (col < 0 || row < 0) continue;
      if (v->TB()->currentIndex() != t) v->TB()->setCurrentIndex(t);
      QApplication::processEvents();
      g->setRow(row);
      g->setCol(col);
      g->set_mouse_cell(row, col);
      v->GRD_Click(t);
      ASSERT_FALSE(v->GRD_LST()->isHidden()) << code;
      const int i =
          v->GRD_LST()->findText(QString::fromStdString(entry), Qt::MatchExactly | Qt::MatchCaseSensitive);
      ASSERT_GE(i, 0) << entry;
      v->GRD_LST()->setCurrentIndex(i);
      int16_t key = 13;
      v->Editor_KeyPress(key);
      return;
    }
    ADD_FAILURE() << "no cell of code " << code;
  }
};

TEST_F(UnitSpellingTables, AnEntryChosenFromATablesListIsWrittenInTheTablesSpelling) {
  for (const ListCase& c : kListCases) {
    SCOPED_TRACE(testing::Message() << c.table << c.code << " " << c.entry);
    hold_records_spelling(c);
    if (c.table == 'p') {
      nv::tables::ViewPipe* v = nv::tables::Show_View_Pipe();
      v->resize(1400, 600);
      QApplication::processEvents();
      choose(v, c.record, c.code, c.entry);
    } else {
      nv::tables::ViewNode* v = nv::tables::Show_View_Node();
      v->resize(1400, 600);
      QApplication::processEvents();
      choose(v, c.record, c.code, c.entry);
    }
    EXPECT_EQ(held_text(c), c.want);
  }
}

}  // namespace
}  // namespace nv::unit_spellings_test
