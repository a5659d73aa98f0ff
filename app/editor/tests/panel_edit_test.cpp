// The in-cell editors, their commit with the rows that depend on a value,
// and applying node and pipe pages to the model as one undo step.
#include <QApplication>
#include <QLineEdit>
#include <cmath>

#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/add_links.h"
#include "editor/tests/panel_test_support.h"
#include "editor/tests/store_snapshot.h"
#include "lists/list_control.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "panel/data_panel.h"
#include "platform/qt/twips.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

class PanelEditTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    nv::shell::settings_globals().Preferences[4] = 1;  // undo on
    Undo_Max_Steps() = 10;
    Undo_Init();
    for (int32_t n = 1; n <= 3; ++n) {
      SetNdtVal(n, 362, "", 1);
      SetNdtVal(n, 304, "PSIG", 0);
      SetNdtVal(n, 309, "CFH", 0);
      SetNdtVal(n, 303, "", 1);
      SetNdtVal(n, 306, "", 0);
      SetNdtVal(n, 328, "", -1);
    }
    SetNdtVal(3, 302, "", 40);
    for (int32_t p = 1; p <= 2; ++p) {
      SetPdtVal(p, 7, "4", 0);
      SetPdtVal(p, 10, "FT", 0);
      SetPdtVal(p, 9, "", 250);
      SetPdtVal(p, 11, "", 0.9);
      SetPdtVal(p, 94, "", 1);
      SetPdtVal(p, 15, "PSIG", 0);
      SetPdtVal(p, 13, "CFH", 0);
    }
  }
  // The editor shown over the grid: "DAT", "LST", "COMBO" or "".
  std::string open_editor_name() const {
    if (!g->GRD_DAT->isHidden()) return "DAT";
    if (!g->GRD_LST->isHidden()) return "LST";
    if (!g->GRD_COMBO->isHidden()) return "COMBO";
    return "";
  }
  std::vector<std::string> list_entries() const {
    nv::lists::ComboBoxList l(g->GRD_LST);
    std::vector<std::string> out;
    for (int i = 0; i < l.count(); ++i) out.push_back(l.caption(i));
    return out;
  }
  // Types into the open text editor and leaves the cell (as a scroll
  // does): the value waits in its cell for the page's Apply. Return would
  // apply the page at once.
  void type(const std::string& text) {
    g->GRD_DAT->setText(QString::fromStdString(text));
    editor_seams().Grd_Commit_Cell_Edit(0);
  }
  // Chooses an entry of the open list with a click, as the user does.
  void choose(const std::string& entry) {
    g->GRD_LST->setCurrentIndex(g->GRD_LST->findText(QString::fromStdString(entry)));
    GRD_LST_Click();
  }
  void edit(int32_t code, const std::string& text) {
    click(editable_row(code));
    type(text);
  }
  int32_t editable_row(int32_t code) const {
    for (int32_t r = grid->FixedRows(); r < grid->Rows(); ++r)
      if (grid->RowData(r) == code) return r;
    return -1;
  }
};

// A list of units offers the unit its record or prompt names, read as the
// unit table reads it: "PSIG" is the list's "Psi" (the lists offered their
// first entry, "atm", and Return through Add Regulator's prompts stored the
// set pressure in atmospheres); a spelling of its own stays; a unit no
// entry names is offered as it stands.
TEST_F(PanelEditTest, EveryListOfAUnitOffersTheUnitItNames) {
  const struct {
    const char* key;
    const char* unit;
    const char* offered;
  } prompts[] = {
      {"PUS", "PSIG", "Psi"},  {"PUS", "psig", "Psi"}, {"PUS", "Atmosphere", "Atmosphere"},
      {"PUS", "ATM", "atm"},   {"PUS", "kpa", "KPa"},  {"PUS", "MBAR", "mBar"},
      {"PUS", "PSIA", "PSIA"}, {"PUS", "", "atm"},
  };
  for (const auto& c : prompts) {
    std::string label = "Set Pressure Units";
    g->GDI_Make_Cmd_Line(label, c.unit, 4, c.key, 0);
    EXPECT_EQ(g->LST[0]->currentText().toStdString(), c.offered) << c.key << " " << c.unit;
  }
  g->clear_bar();
  // The data panel's unit cells alike.
  const struct {
    int16_t page;
    int32_t code;
    const char* offered;
  } cells[] = {{3, 15, "Psi"}, {3, 10, "ft"}, {3, 13, "Cfh"}, {2, 304, "Psi"}, {2, 309, "Cfh"}};
  for (const auto& c : cells) {
    show(c.page, c.page == 3 ? 1 : 2);
    click(editable_row(c.code));
    ASSERT_EQ(open_editor_name(), "LST") << c.code;
    EXPECT_EQ(g->GRD_LST->currentText().toStdString(), c.offered) << c.code;
    int16_t esc = 27;
    GRD_LST_KeyDown(esc, 0);
  }
}

// Add Regulator answered by Return at every list: the set pressure is in
// the units the model gives its pressure drops, not the list's first.
TEST_F(PanelEditTest, AddRegulatorByReturnKeepsTheModelsPressureUnits) {
  nv::model::graphic_settings().Drawing_Options[21] = 0;
  nv::shell::model_values().Unit_Names[6] = "PSIG";  // the model's pressure drops
  DefaultFac();
  using A = ScriptedAnswer;
  push(A::typed("2000,0"));
  push(A::typed("2000,500"));
  std::string offered;
  for (int i = 0; i < 2; ++i)
    push(A::run([&offered, this, i] {
      if (i == 1) offered = g->LST[0]->currentText().toStdString();
      wait_state().Click_State = 2;
    }));
  push(A::typed("2"));
  push(A::run([] { wait_state().Click_State = 2; }));
  int16_t kind = 1, step = 1;
  CMD_Add_Pipe(kind, step);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const int32_t link = int32_t(pd(0, 100));
  ASSERT_EQ(pd(link, 4), 1);
  EXPECT_EQ(offered, "Psi");
  EXPECT_EQ(pd_text(link, 10), "PSIG");
  EXPECT_DOUBLE_EQ(pd(link, 94), 1);
  EXPECT_FLOAT_EQ(float(pd(link, 9)), 2);
}

TEST_F(PanelEditTest, EditorOfEachRowCode) {
  struct Case {
    int16_t page;
    int32_t code;
    const char* editor;
  };
  const Case cases[] = {
      {3, 4, "LST"},   {3, 7, "COMBO"}, {3, 9, "DAT"},   {3, 10, "LST"},  {3, 11, "DAT"},  {3, 13, "LST"},
      {3, 15, "LST"},  {3, 17, "LST"},  {3, 27, "LST"},  {3, 29, "LST"},  {3, 30, "LST"},  {3, 34, "LST"},
      {3, 38, "DAT"},  {3, 43, "DAT"},  {3, 49, "LST"},  {3, 76, "DAT"},  {3, 5, "LST"},   {3, 6, ""},
      {3, 26, ""},     {2, 302, "DAT"}, {2, 304, "LST"}, {2, 309, "LST"}, {2, 328, "LST"}, {2, 329, "LST"},
      {2, 330, "LST"}, {2, 371, "LST"}, {2, 381, "LST"}, {2, 303, ""},    {2, 308, ""},    {2, 345, "DAT"},
  };
  for (const Case& c : cases) {
    show(c.page, c.page == 3 ? 1 : 2);
    const int32_t r = editable_row(c.code);
    ASSERT_GT(r, 0) << c.code;
    click(r);
    EXPECT_EQ(open_editor_name(), c.editor) << c.code;
    EXPECT_EQ(editor_seams().Grd_Edit_Row, std::string(c.editor).empty() ? editor_seams().Grd_Edit_Row : r)
        << c.code;
    EXPECT_EQ(panel_button_caption(), "Apply Data Values") << c.code;
    // Esc drops it and leaves the cell as it was.
    const std::string before = grid->TextMatrix(r, 1);
    int16_t esc = 27;
    GRD_DAT_KeyDown(esc, 0);
    GRD_LST_KeyDown(esc, 0);
    GRD_COMBO_KeyDown(esc, 0);
    EXPECT_EQ(open_editor_name(), "") << c.code;
    EXPECT_EQ(grid->TextMatrix(r, 1), before) << c.code;
    EXPECT_EQ(editor_seams().Grd_Edit_Row, 0) << c.code;
  }
  // Toggles flip at once; On/Off and Yes/No in any case.
  show(3, 1);
  const int32_t status = row_of(6);
  grid->setTextMatrix(status, 1, "oFF");
  click(status);
  EXPECT_EQ(grid->TextMatrix(status, 1), "On");
  click(status);
  EXPECT_EQ(grid->TextMatrix(status, 1), "Off");
  // A fitting row offers its three actions.
  int16_t n = int16_t(row_of(80) - 1);
  Grd_Add_Row(n, "Fitting", "Elbow", 79, 3, kStyleEdit);
  click(row_of(79));
  EXPECT_EQ(list_entries(), (std::vector<std::string>{"Edit Fitting...", "Delete Fitting...", "Cancel"}));
  // A valve's equation, sizing, units and diameter rows open nothing.
  int16_t esc = 27;
  GRD_LST_KeyDown(esc, 0);
  int16_t dismiss = -1;
  Grd_Set_Button(dismiss);
  SetPdtVal(1, 4, "", 3);
  show(3, 1);
  for (int32_t code : {5, 8, 10, 34, 49}) {
    int16_t row = 1, c = int16_t(code);
    Grd_Edit_Pipe_Row(row, c);
    EXPECT_EQ(open_editor_name(), "") << code;
  }
  // Coordinates mark their flag when opened.
  show(2, 2);
  click(row_of(321));
  EXPECT_EQ(panel_state().Coord_Edit_Flags[kX1], 1);
  EXPECT_EQ(panel_state().Coord_Edit_Flags[kY1], 0);
}

TEST_F(PanelEditTest, PlacementIsNarrowerWhenTheScrollBarShows) {
  show(2, 2);
  const int32_t r = editable_row(302);
  grid->setRow(r);
  grid->setCol(1);
  const int32_t cell = grid->CellWidth();
  auto width_with_height = [&](int32_t height) {
    nv::platform::set_control_height(grid, height);
    click(r);
    const int32_t w = nv::platform::control_width(g->GRD_DAT);
    int16_t esc = 27;
    GRD_DAT_KeyDown(esc, 0);
    return w;
  };
  // All rows fit: the cell's width (kept inside the grid).
  const int32_t room = nv::platform::control_width(grid) - grid->CellLeft();
  const int32_t tall = int32_t(grid->RowHeight(0)) * Grd_Visible_Row_Count() + 600;
  EXPECT_NEAR(width_with_height(tall), std::min(cell, room), 15);
  EXPECT_NEAR(width_with_height(1200), std::min(cell - 300, room), 15);
}

// A row the grid's lower edge cuts, clicked, is scrolled whole into view
// before its editor stands over it: the editor stood half under the edge.
TEST_F(PanelEditTest, ARowCutByTheGridsEdgeIsScrolledWholeUnderItsEditor) {
  show(2, 2);
  const int32_t r = editable_row(302);
  ASSERT_GT(r, 2);
  // The grid as tall as to show half of the row.
  nv::platform::set_control_height(
      grid, nv::platform::twips_from_px_y(grid->height() - grid->viewport()->height() +
                                          grid->rowViewportPosition(r) + grid->rowHeight(r) / 2));
  QApplication::processEvents();
  ASSERT_FALSE(grid->RowIsVisible(r));
  click(r);
  ASSERT_EQ(open_editor_name(), "DAT");
  EXPECT_TRUE(grid->RowIsVisible(r));
  const QRect view(grid->viewport()->mapToGlobal(QPoint(0, 0)), grid->viewport()->size());
  const QRect editor(g->GRD_DAT->mapToGlobal(QPoint(0, 0)), g->GRD_DAT->size());
  EXPECT_TRUE(view.contains(editor)) << "the editor stands at " << editor.y() - view.y() << " to "
                                     << editor.bottom() - view.y() << " in a view of " << view.height();
  int16_t esc = 27;
  GRD_DAT_KeyDown(esc, 0);
}

TEST_F(PanelEditTest, KnownTogglesAreCoupled) {
  show(2, 2);
  const int32_t p = row_of(303), l = row_of(306);
  struct Step {
    int32_t click_row;
    const char* pressure;
    const char* load;
  };
  grid->setTextMatrix(p, 1, "Yes");
  grid->setTextMatrix(l, 1, "No");
  for (Step s : {Step{p, "No", "Yes"}, Step{p, "Yes", "No"}, Step{l, "Yes", "Yes"}, Step{l, "Yes", "No"},
                 Step{p, "No", "Yes"}}) {
    click(s.click_row);
    EXPECT_EQ(grid->TextMatrix(p, 1), s.pressure);
    EXPECT_EQ(grid->TextMatrix(l, 1), s.load);
  }
}

TEST_F(PanelEditTest, DependentRows) {
  show(2, 2);
  panel_state().Panel_Connected_Pipes[1] = 1;
  // Size style shows or hides the size.
  click(row_of(329));
  choose("% Of Display");
  EXPECT_EQ(grid->RowHeight(row_of(349)), panel_row_height());
  click(row_of(329));
  choose("Default");
  EXPECT_EQ(grid->RowHeight(row_of(349)), 0);
  // Pressure units from the facility table show the row under them.
  click(row_of(304));
  g->GRD_LST->addItem("Facility Table");  // the facility entry of the node's units
  choose("Facility Table");
  EXPECT_EQ(grid->RowHeight(row_of(362)), panel_row_height());
  EXPECT_EQ(panel_state().Panel_Unedited, 0);
  // A separator entry is never written.
  click(row_of(304));
  g->GRD_LST->addItem("---");
  choose("---");
  EXPECT_EQ(value_of(304), "Facility Table");
  // Calibration: pressure 50, value 48, atmospheric 14.7: 2 and 2/62.7.
  SetNdtVal(2, 316, "", 14.7);
  grid->setTextMatrix(editable_row(302), 1, "50");
  click(row_of(381));
  choose("Pressure");
  edit(380, "48");
  EXPECT_EQ(value_of(382), "2.00");  // two decimals, as the node table shows it
  EXPECT_EQ(value_of(383), "3.19");
  click(row_of(381));
  choose("Flow");
  grid->setTextMatrix(editable_row(305), 1, "5");
  edit(380, "0");
  EXPECT_EQ(value_of(383), "N/C");
  click(row_of(381));
  choose("None");
  EXPECT_EQ(value_of(382), "");
  EXPECT_EQ(grid->RowHeight(row_of(380)), 0);
  // "Default" for a label offset resets the whole placement.
  SetPdtVal(1, 23, "", 5);
  show(3, 1);
  click(row_of(23));
  g->GRD_COMBO->setCurrentText("Default");
  editor_seams().Grd_Commit_Cell_Edit(0);
  EXPECT_EQ(value_of(23), "Default");
  EXPECT_EQ(value_of(24), "Default");
  EXPECT_EQ(value_of(25), "Default");
  // Allow sizing hides its group row.
  click(row_of(8));
  EXPECT_EQ(value_of(8), "Yes");
  EXPECT_GT(grid->RowHeight(row_of(34)), 0);
  click(row_of(8));
  EXPECT_EQ(grid->RowHeight(row_of(34)), 0);
}

TEST_F(PanelEditTest, CalibrationPercentInTheNodesUnits) {
  // Atmospheric 14.7 psi (the system pressure unit names none; the base
  // conditions' factor of 2 is not the atmosphere's) is 14.7 / 0.5 = 29.4
  // in the node's unit of factor 0.5: 2 / (48 + 29.4) * 100.
  nv::shell::model_values().Pressure_Unit_Factor = 2;
  SetNdtVal(2, 362, "", 0.5);
  SetNdtVal(2, 316, "", 14.7);
  show(2, 2);
  grid->setTextMatrix(editable_row(302), 1, "50");
  click(row_of(381));
  choose("Pressure");
  edit(380, "48");
  EXPECT_EQ(value_of(382), "2.00");
  char b[16];
  std::snprintf(b, sizeof b, "%.2f", 2 / (48 + 29.4) * 100);
  EXPECT_EQ(value_of(383), b);
}

TEST_F(PanelEditTest, LinkTypeChanges) {
  SetNdtVal(2, 302, "", 55);
  SetNdtVal(2, 362, "", 1);
  nv::shell::model_values().Decimals_Table[3] = 1;  // efficiencies with one decimal
  show(3, 1);
  click(row_of(4));
  choose("Valve");
  EXPECT_EQ(value_of(7), "Select One...");
  EXPECT_EQ(value_captioned("Valve Opening, %"), "100");
  click(row_of(4));
  choose("Pipe");
  EXPECT_EQ(value_of(7), "4");
  EXPECT_EQ(value_of(9), "250");
  EXPECT_EQ(value_of(10), "FT");
  EXPECT_EQ(value_of(11), "0.9");
  // A compressor takes the downstream node's pressure and units.
  click(row_of(4));
  choose("Compressor");
  EXPECT_EQ(value_captioned("Set Pressure"), "55");
  EXPECT_EQ(value_captioned("Set Pressure Units"), "PSIG");
  EXPECT_EQ(value_captioned("Hydraulic Efficiency"),
            nv::shell::model_values().Efficiency_Unit_Factor == 1 ? "1.0" : "100.0");
  // None of it reached the link.
  EXPECT_EQ(GetPdtVal(1, nullptr, 4), 0);
  EXPECT_EQ(GetPdtVal(1, nullptr, 9), 250);
}

TEST_F(PanelEditTest, FavouriteActions) {
  auto& sg = nv::shell::settings_globals();
  Grd_Show_Settings_Page(1);
  auto add = [&](int index) {
    click(row_captioned("Add An Action..."), 0);
    EXPECT_EQ(open_editor_name(), "LST");
    g->GRD_LST->setCurrentIndex(index);
    int16_t k = 13;
    GRD_LST_KeyPress(k);
  };
  ASSERT_GT(g->CMD_LST->count(), 2);
  add(1);
  ASSERT_EQ(sg.Favorite_Count, 1);
  const std::string caption = sg.Favorite_Actions[1].caption;
  EXPECT_EQ(caption, g->CMD_LST->item(1)->text().toStdString());
  EXPECT_EQ(grid->TextMatrix(row_captioned("Add An Action...") - 1, 0), "   " + caption);
  add(1);
  EXPECT_EQ(sg.Favorite_Count, 1);
  // A full list takes no more (the settings file keeps 99).
  sg.Favorite_Count = 99;
  for (int k = 1; k <= 99; ++k) sg.Favorite_Actions[size_t(k)] = {"A" + std::to_string(k), int16_t(k + 1000)};
  Grd_Show_Settings_Page(1);
  add(2);
  EXPECT_EQ(sg.Favorite_Count, 99);
}

// ---------------------------------------------------------------- applying

// The pages show numbers in the decimals their tables show them with; a
// value the user leaves as shown is written back whole, not as its
// rounded text, and one typed in is written as typed.
TEST_F(PanelEditTest, RoundedValuesAreShownAsTheTablesShowThemAndKeptWhole) {
  auto& mv = nv::shell::model_values();
  mv.Decimals_Table[7] = 3;  // pressures
  mv.Decimals_Table[8] = 1;  // loads
  mv.Decimals_Table[2] = 1;  // lengths
  mv.Decimals_Table[3] = 2;  // efficiencies
  SetNdtVal(2, 302, "", 1.927801);
  SetNdtVal(2, 305, "", -35.4567);
  SetNdtVal(2, 303, "", 1);
  SetNdtVal(2, 306, "", 0);
  show(2, 2);
  EXPECT_EQ(value_of(302), "1.928");
  EXPECT_EQ(value_of(305), "-35.5");
  edit(301, "Valve Pit");
  g->GRD_CMD->click();
  EXPECT_EQ(nd_text(2, 301), "Valve Pit");
  EXPECT_FLOAT_EQ(nd(2, 302), 1.927801);  // the store keeps a single
  EXPECT_FLOAT_EQ(nd(2, 305), -35.4567);
  show(2, 2);
  edit(302, "2.5");
  g->GRD_CMD->click();
  EXPECT_EQ(nd(2, 302), 2.5);
  EXPECT_FLOAT_EQ(nd(2, 305), -35.4567);

  SetPdtVal(1, 9, "", 250.04);
  SetPdtVal(1, 11, "", 0.957);
  show(3, 1);
  EXPECT_EQ(value_captioned("Hydraulic Length"), "250.0");
  EXPECT_EQ(value_captioned("Hydraulic Efficiency"), "0.96");
  click(row_of(8));  // sizing allowed, so the page has something to apply
  g->GRD_CMD->click();
  EXPECT_FLOAT_EQ(GetPdtVal(1, nullptr, 9), 250.04);
  EXPECT_FLOAT_EQ(GetPdtVal(1, nullptr, 11), 0.957);
  // A value too small for its row's places is shown with its figures, and
  // an apply of another row keeps it whole.
  SetNdtVal(2, 317, "", 2.245342e-07);
  show(2, 2);
  EXPECT_EQ(value_captioned("Viscosity"), "2.25E-07");
  edit(302, "2.75");
  g->GRD_CMD->click();
  EXPECT_EQ(nd(2, 302), 2.75);
  EXPECT_FLOAT_EQ(float(nd(2, 317)), 2.245342e-07f);
  SetNdtVal(2, 302, "", 2.5);
  // An efficiency no pipe has, typed: said, and the pipe keeps its own.
  for (const char* typed : {"-1", "3e38", "0"}) {
    SCOPED_TRACE(typed);
    messages();
    show(3, 1);
    edit(11, typed);
    g->GRD_CMD->click();
    EXPECT_FLOAT_EQ(GetPdtVal(1, nullptr, 11), 0.957);
    EXPECT_EQ(messages(), std::vector<std::string>{std::string("Efficiency Out Of Range (") + typed +
                                                   ") - The Pipe Keeps Its Efficiency..."});
    EXPECT_EQ(panel_button_caption(), "Apply Data Values");  // the page kept, to be mended
    int16_t leave = -1;
    Grd_Set_Button(leave);
  }
  // A value only the store refuses (a MAOP past a single) is named as it
  // was typed, once.
  {
    const double maop = GetPdtVal(1, nullptr, 76);
    messages();
    show(3, 1);
    edit(76, "1E+300");
    g->GRD_CMD->click();
    EXPECT_EQ(GetPdtVal(1, nullptr, 76), maop);
    const std::vector<std::string> said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("(1E+300)"), std::string::npos) << said[0];
    int16_t leave = -1;
    Grd_Set_Button(leave);
  }
  // A MAOP no pipe holds, past the range of its entry in the store's table
  // (the page is read into the template record, which the store does not
  // hold to it): said as typed, in the words of every other road.
  for (const char* typed : {"-5", "-1e30", "1e30"}) {
    SCOPED_TRACE(typed);
    const double maop = GetPdtVal(1, nullptr, 76);
    messages();
    show(3, 1);
    edit(76, typed);
    g->GRD_CMD->click();
    EXPECT_EQ(GetPdtVal(1, nullptr, 76), maop);
    EXPECT_EQ(messages(), std::vector<std::string>{std::string("MAOP Out Of Range (") + typed +
                                                   ") - The Pipe Keeps Its MAOP..."});
    int16_t leave = -1;
    Grd_Set_Button(leave);
  }
  // A Link ID longer than the record holds is said, its width named, not cut.
  {
    char id[64] = {};
    GetPdtVal(1, id, 43);
    messages();
    show(3, 1);
    edit(43, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    g->GRD_CMD->click();
    char after[64] = {};
    GetPdtVal(1, after, 43);
    EXPECT_STREQ(after, id);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Link ID Number Too Long (ABCDEFGHIJKLMNOPQRSTUVWXYZ) - The "
                                       "Pipe Keeps Its Link ID Number: At Most 20 Characters..."});
    int16_t leave = -1;
    Grd_Set_Button(leave);
  }
  // A roughness of 3.7 bores or more under Colebrook's law (a 4 in code of
  // no table row: 14.8 in) leaves no rough-pipe term.
  SetPdtVal(1, 7, "4", 0);
  SetPdtVal(1, 92, "", 1);
  SetPdtVal(1, 5, "", 14);
  SetPdtVal(1, 38, "", 0.0006);
  messages();
  show(3, 1);
  edit(38, "20");
  g->GRD_CMD->click();
  EXPECT_FLOAT_EQ(GetPdtVal(1, nullptr, 38), 0.0006f);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Roughness Out Of Range (20) - The Pipe Keeps Its Roughness..."});
  int16_t leave = -1;
  Grd_Set_Button(leave);
  // A node's pressure no law can take, likewise.
  messages();
  show(2, 2);
  edit(302, "3e38");
  g->GRD_CMD->click();
  EXPECT_EQ(nd(2, 302), 2.5);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Pressure Out Of Range (3e38) - The Node Keeps Its Pressure..."});
}

// A name typed with characters outside ASCII is stored as the store keeps
// text, one Windows-1252 byte a character: 39 letters and an "é" or a "€"
// are 40 characters, kept whole in a node's name; a link ID keeps 20. A
// name too long is refused, its width named, never cut in silence.
// One value changed and Apply pressed: a text rotation nobody typed keeps
// its radians, not the three-place degrees the page shows of it.
TEST_F(PanelEditTest, ARotationNobodyTypedKeepsWhatItHolds) {
  // A label placed by the user: its offsets and rotation are shown.
  SetPdtVal(1, 23, "", 5);
  SetPdtVal(1, 24, "", 5);
  SetPdtVal(1, 25, "", 0.3);
  SetNdtVal(1, 323, "", 5);
  SetNdtVal(1, 324, "", 5);
  SetNdtVal(1, 325, "", 0.7);
  show(3, 1);
  ASSERT_EQ(value_of(25), "17.189");
  edit(9, "260");
  g->GRD_CMD->click();
  EXPECT_NEAR(pd(1, 9), 260, 1e-4);
  EXPECT_FLOAT_EQ(float(pd(1, 25)), 0.3f);
  show(2, 1);
  edit(320, "1000");
  g->GRD_CMD->click();
  EXPECT_FLOAT_EQ(float(nd(1, 325)), 0.7f);
}

TEST_F(PanelEditTest, ATypedNameIsStoredOneByteACharacterAndCutBetweenCharacters) {
  struct Case {
    int16_t kind;
    int32_t code;
    size_t width;
  };
  const Case cases[] = {{2, 301, 40}, {3, 43, 20}};
  const struct {
    const char* utf8;
    char ansi;
  } marks[] = {{"\xC3\xA9", '\xE9'}, {"\xE2\x82\xAC", '\x80'}};
  for (const Case& c : cases)
    for (const auto& m : marks)
      for (size_t letters : {c.width - 1, c.width}) {
        SCOPED_TRACE(std::to_string(c.code) + " " + m.utf8 + " after " + std::to_string(letters));
        show(c.kind, 2);
        click(editable_row(c.code));
        g->GRD_DAT->setText(QString::fromUtf8((std::string(letters, 'a') + m.utf8).c_str()));
        int16_t k = 13;
        GRD_DAT_KeyPress(k);
        g->GRD_CMD->click();
        const std::string stored = c.kind == 2 ? nd_text(2, 301) : pd_text(2, 43);
        // The name of the case before (the width's letters less one and the mark) is kept.
        EXPECT_EQ(stored, std::string(c.width - 1, 'a') + m.ansi);
        const std::vector<std::string> said = messages();
        if (letters < c.width) {
          EXPECT_TRUE(said.empty());
        } else {
          // Said at the Enter and again at the Apply (the page is kept).
          ASSERT_FALSE(said.empty());
          for (const std::string& t : said) {
            EXPECT_NE(t.find("Too Long"), std::string::npos) << t;
            EXPECT_NE(t.find("At Most " + std::to_string(c.width) + " Characters"), std::string::npos) << t;
          }
          int16_t leave = -1;
          Grd_Set_Button(leave);
        }
      }
}

// A number typed into the panel is checked as every table's cells check it:
// a text that is no number is refused as it is typed and the cell keeps its
// value; a length shorter than the least the solve takes, or a set pressure
// past what the laws take, in the unit beside it, is refused when applied
// and the link keeps its own.
TEST_F(PanelEditTest, TypedNumbersAreCheckedAndLengthsAndSetPressuresKeptInRange) {
  SetPdtVal(2, 4, "", 1);  // a regulator, its set pressure in psi
  SetPdtVal(2, 9, "", 25);
  SetNdtVal(3, 303, "", 0);  // its outlet held, asking nothing
  const std::string invalid = "Invalid Number - Enter A Numeric Value...";
  auto refuses_by_name = [](const std::string& t) {
    return t.starts_with("Invalid Number For The ") && t.ends_with(" - Enter A Numeric Value...");
  };
  auto out_of_range = [](const char* what, const char* item, const char* text) {
    return std::string(what) + " Out Of Range (" + text + ") - The " + item + " Keeps Its " + what + "...";
  };
  struct Case {
    int16_t kind;
    int32_t record, code;
    const char* typed;
    double stored;
    std::string said;  // empty: taken without a word
  };
  std::vector<Case> cases;
  for (const int32_t code : {302, 305})
    for (const char* bad : {"abc", "", "1,5"}) cases.push_back({2, 2, code, bad, nd(2, code), invalid});
  for (const auto& [typed, value] :
       std::vector<std::pair<const char*, double>>{{"-5", -5}, {"0", 0}, {"1e-50", 0}})
    for (const int32_t code : {302, 305}) cases.push_back({2, 2, code, typed, value, ""});
  for (const char* bad : {"abc", "", "1,5"}) cases.push_back({3, 1, 9, bad, 250, invalid});
  for (const char* bad : {"-5", "0", "1e-50"})
    cases.push_back({3, 1, 9, bad, 250, out_of_range("Length", "Pipe", bad)});
  cases.push_back({3, 1, 9, "0.5", 0.5, ""});
  for (const char* bad : {"1e6", "3e38"})
    cases.push_back({3, 2, 9, bad, 25, out_of_range("Set Pressure", "Regulator", bad)});
  cases.push_back({3, 2, 9, "40", 40, ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " of " + std::to_string(c.record) + " \"" + c.typed + "\"");
    show(c.kind, c.record);
    nv::platform::recorded_messages().clear();
    edit(c.code, c.typed);
    g->GRD_CMD->click();
    const double now = c.kind == 2 ? nd(c.record, c.code) : pd(c.record, c.code);
    EXPECT_FLOAT_EQ(float(now), float(c.stored));
    std::vector<std::string> said;
    for (const auto& m : nv::platform::recorded_messages()) said.push_back(m.text);
    // A text that is no number is refused naming its row.
    if (c.said == invalid && said.size() == 1 && refuses_by_name(said[0])) said = {invalid};
    EXPECT_EQ(said, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
    int16_t leave = -1;  // a refused page is left without applying
    Grd_Set_Button(leave);
  }
}

// One range a field, where it is typed and where it is solved: a set
// pressure with its outlet's atmosphere (the solve holds the outlet at the
// sum), an elevation the model's atmosphere method can make an atmosphere
// of, a gas temperature above absolute zero and within 1,000 R.
TEST_F(PanelEditTest, SetPressuresElevationsAndTemperaturesTakeTheSolvesRanges) {
  SetPdtVal(2, 4, "", 1);  // a regulator, its set pressure in psig
  SetPdtVal(2, 9, "", 25);
  const int32_t outlet = int32_t(pd(2, 82));
  SetNdtVal(outlet, 303, "", 0);  // its outlet held, asking nothing
  auto& method = nv::model::header_globals().Patm_Method;
  const int16_t kept_method = method;
  method = 0;  // the nodes' own atmospheres
  SetNdtVal(outlet, 316, "", 14.7);
  auto said = [] {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  };
  auto apply = [&](int16_t page, int32_t record, int32_t code, const char* typed) {
    show(page, record);
    nv::platform::recorded_messages().clear();
    edit(code, typed);
    g->GRD_CMD->click();
    const std::vector<std::string> out = said();
    int16_t leave = -1;
    Grd_Set_Button(leave);
    return out;
  };
  // 99,999 psig on 14.7 psi is past the 100,000 psi the laws take.
  EXPECT_EQ(apply(3, 2, 9, "99999"),
            std::vector<std::string>{
                "Set Pressure Out Of Range (99999) - The Regulator Keeps Its Set Pressure..."});
  EXPECT_FLOAT_EQ(float(pd(2, 9)), 25.f);
  EXPECT_EQ(apply(3, 2, 9, "99985"), std::vector<std::string>{});
  EXPECT_FLOAT_EQ(float(pd(2, 9)), 99985.f);

  // The first formula: 14.55 (56267 - z) / (z + 55545) psia is 0 at 56,267 ft.
  method = 1;
  for (const char* bad : {"1e30", "1e300", "60000"}) {
    SCOPED_TRACE(bad);
    const double before = nd(2, 345);
    EXPECT_EQ(apply(2, 2, 345, bad), std::vector<std::string>{std::string("Elevation Out Of Range (") + bad +
                                                              ") - The Node Keeps Its Elevation..."});
    EXPECT_EQ(nd(2, 345), before);
  }
  // One taken moves nothing a pipe is drawn from: no length is asked about.
  EXPECT_EQ(apply(2, 2, 345, "5000"), std::vector<std::string>{});
  EXPECT_FLOAT_EQ(float(nd(2, 345)), 5000.f);
  nv::shell::model_values().Temperature_Unit_Name = "Fahrenheit";
  for (const char* bad : {"1e30", "-500", "600"}) {  // -500 F is below absolute zero; 600 F past 1,000 R
    SCOPED_TRACE(bad);
    const double before = nd(2, 314);
    EXPECT_EQ(apply(2, 2, 314, bad), std::vector<std::string>{std::string("Temperature Out Of Range (") +
                                                              bad + ") - The Node Keeps Its Temperature..."});
    EXPECT_EQ(nd(2, 314), before);
  }
  EXPECT_EQ(apply(2, 2, 314, "60"), std::vector<std::string>{});
  EXPECT_FLOAT_EQ(float(nd(2, 314)), 60.f);
  method = kept_method;
}

// A refused value ends the apply: nothing more is asked and nothing of the
// page is written, journaled or marked.
TEST_F(PanelEditTest, ARefusedValueEndsTheApply) {
  SetPdtVal(2, 4, "", 1);  // a regulator, its set pressure in psi
  SetPdtVal(2, 9, "", 25);
  SetNdtVal(3, 303, "", 1);  // its outlet not held: an apply would ask
  SetNdtVal(3, 306, "", 0);
  show(3, 2);
  edit(7, "RENAMED");
  edit(9, "1e6");
  nv::shell::Drop_Model_Changes();
  const int16_t slot = current_undo_slot();
  nv::platform::recorded_messages().clear();
  g->GRD_CMD->click();
  std::vector<std::string> said;
  for (const auto& m : nv::platform::recorded_messages()) said.push_back(m.text);
  EXPECT_EQ(said, std::vector<std::string>{
                      "Set Pressure Out Of Range (1e6) - The Regulator Keeps Its Set Pressure..."});
  EXPECT_FLOAT_EQ(float(pd(2, 9)), 25.f);
  EXPECT_NE(pd_text(2, 7), "RENAMED");
  EXPECT_EQ(current_undo_slot(), slot);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  EXPECT_EQ(nd(3, 303), 1);
}

// A node's symbol size carries its style in its sign (a share of the
// display is kept negative): a size typed below none is refused, where it
// turned the share into a size in model units.
TEST_F(PanelEditTest, ASymbolSizeTypedBelowNoneIsRefused) {
  SetNdtVal(2, 329, "", -5);  // 5 % of the display
  show(2, 2);
  ASSERT_GT(grid->RowHeight(editable_row(349)), 0);
  edit(349, "-8");
  nv::platform::recorded_messages().clear();
  g->GRD_CMD->click();
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "Symbol Size Out Of Range (-8) - The Node Keeps Its Symbol Size...");
  EXPECT_EQ(nd(2, 329), -5);
  edit(349, "8");
  g->GRD_CMD->click();
  EXPECT_EQ(nd(2, 329), -8);
}

// A refused cell shows the value kept: the set pressure of 99999 is said
// once, the cell shows 25 again, and a click elsewhere asks nothing more
// (it once brought the box back at every click until the cell was
// retyped). So does a node's base load past what a network carries.
TEST_F(PanelEditTest, ARefusedCellShowsTheValueKept) {
  SetPdtVal(2, 4, "", 1);  // a regulator, its set pressure in psig
  SetPdtVal(2, 9, "", 25);
  SetNdtVal(3, 303, "", 1);  // its outlet not held: an apply would ask
  SetNdtVal(3, 306, "", 0);
  SetNdtVal(3, 316, "", 14.7);
  auto said = [] {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  };
  struct Case {
    int16_t page;
    int32_t record, code;
    const char* typed;
    const char* words;
  };
  const Case cases[] = {
      {3, 2, 9, "99999", "Set Pressure Out Of Range (99999) - The Regulator Keeps Its Set Pressure..."},
      {2, 2, 305, "1e30", "Load Out Of Range (1e30) - The Node Keeps Its Load..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    show(c.page, c.record);
    const std::string kept = grid->TextMatrix(editable_row(c.code), 1);
    const double stored = c.page == 2 ? nd(c.record, c.code) : pd(c.record, c.code);
    said();
    edit(c.code, c.typed);
    g->GRD_CMD->click();
    EXPECT_EQ(said(), std::vector<std::string>{c.words});
    EXPECT_EQ(grid->TextMatrix(editable_row(c.code), 1), kept);
    EXPECT_EQ(c.page == 2 ? nd(c.record, c.code) : pd(c.record, c.code), stored);
    g->GRD_CMD->click();
    EXPECT_EQ(said(), std::vector<std::string>{});
  }
}

TEST_F(PanelEditTest, NodeApplyIsOneUndoStep) {
  measure_drawn_lengths();
  const StoreSnapshot before = take_snapshot();
  // A recording stand-in for the links that follow a moved node: it
  // journals the links into the apply's step.
  editor_seams().methods["Adjust_Service_Lines"] = [](MethodCall& c) {
    int16_t s = int16_t(c.args[8]);
    Undo_Save_Pipe(1, s, 0);
    Undo_Save_Pipe(2, s, 0);
    c.args[8] = s;
  };
  nv::model::graphic_settings().Drawing_Options[38] = 1;
  show(2, 2);
  edit(301, "Valve Pit");
  edit(302, "42.5");
  edit(321, "1100");
  click(row_of(303));  // "No" -> "Yes" (pressure known), load unknown
  click(row_of(361));  // intersections not allowed
  g->GRD_CMD->click();
  EXPECT_EQ(nd_text(2, 301), "Valve Pit");
  EXPECT_EQ(nd(2, 302), 42.5);
  EXPECT_EQ(nd(2, 321), 1100);
  EXPECT_EQ(nd(2, 303), 0);
  EXPECT_EQ(nd(2, 306), 1);
  EXPECT_EQ(nd(2, 367), -3);
  EXPECT_EQ(nd(2, 322), 0);  // not opened: not written
  EXPECT_EQ(panel_page(), 99);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  const UndoStep* s = current_undo_step();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(current_undo_slot(), 1);
  EXPECT_EQ(s->Node_Entries, 1);
  EXPECT_EQ(s->Pipe_Entries, 2);
  RestoreUndoNode(2, 1, current_undo_slot());
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());

  // "No" then "Yes" gives an unflagged node no flag.
  show(2, 2);
  click(row_of(361));
  g->GRD_CMD->click();
  EXPECT_EQ(nd(2, 367), -3);
  show(2, 2);
  click(row_of(361));
  g->GRD_CMD->click();
  EXPECT_EQ(nd(2, 367), 0);
  // The next node's coordinates are not rewritten from their text.
  show(2, 2);
  click(row_of(321));
  int16_t esc = 27;
  GRD_DAT_KeyDown(esc, 0);
  SetNdtVal(3, 321, "", 1000.0004);
  show(2, 3);
  edit(302, "41");
  g->GRD_CMD->click();
  EXPECT_EQ(nd(3, 321), 1000.0004);
}

TEST_F(PanelEditTest, NodeRefusalsKeepThePageAndTheStore) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    std::vector<int32_t> answers;
    const char* message;
  };
  nv::model::defaults_state().Item_Default_Flags[6] = 1;
  paint_state().Tab_Settings_Copy[20] = 1;
  Set_View_Setting(20, 1);
  const Case cases[] = {
      {"duplicate",
       [&] { edit(301, "3"); },
       {},
       "The Entered Node Name Is Already In Use - Please Enter Another Name..."},
      {"both known",
       [&] {
         click(row_of(303));
         click(row_of(306));
       },
       {NV_ID_NO},
       "Both The Pressure And Load Are Set As Known - OK..."},
      {"both unknown",
       [&] {
         grid->setTextMatrix(row_of(306), 1, "No");
         edit(302, "1");
       },
       {NV_ID_CANCEL},
       "Both The Pressure And Load Are Set As UnKnown - OK..."},
      {"elevation",
       [&] { edit(345, "99"); },
       {NV_ID_CANCEL},
       "The Elevation Value Was Changed, But Is Different Than The Z-Coordinate Value - Set The Z-Coordinate "
       "Equal To The Elevation Value..."},
      {"z",
       [&] { edit(313, "7"); },
       {NV_ID_CANCEL},
       "The Z-Coordinate Value Was Changed, But Is Different Than The Elevation Value - Set The Elevation "
       "Equal "
       "To The Z-Coordinate Value..."},
  };
  for (const Case& c : cases) {
    show(2, 2);
    ASSERT_EQ(panel_page(), 2) << c.what;
    const StoreSnapshot before = take_snapshot();
    const int16_t slot = current_undo_slot();
    c.setup();
    nv::platform::script_answers(c.answers);
    messages();
    g->GRD_CMD->click();
    EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(panel_page(), 2) << c.what;
    EXPECT_EQ(panel_button_caption(), "Apply Data Values") << c.what;
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    EXPECT_EQ(current_undo_slot(), slot) << c.what;
    // Leave the page without applying.
    int16_t b = -1;
    Grd_Set_Button(b);
  }
  // A name longer than the store keeps is refused, its width named, before
  // it could be cut to another node's name.
  const std::string long_name(45, 'N');
  SetNdtVal(3, 301, long_name.substr(0, 40).c_str(), 0);
  show(2, 2);
  edit(301, long_name);
  g->GRD_CMD->click();
  EXPECT_EQ(panel_page(), 2);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Node Name Too Long (" + long_name +
                                     ") - The Node Keeps Its Node Name: At Most 40 Characters..."});
}

TEST_F(PanelEditTest, PipeApplyDismissAndPreview) {
  // Nothing edited: "Dismiss" applies nothing.
  show(3, 1);
  grid->setTextMatrix(row_of(9), 1, "999");
  g->GRD_CMD->click();
  EXPECT_EQ(pd(1, 9), 250);
  // A preview writes link record 0 and nothing else; its fittings stay on
  // the page until the final apply. One fitting of another link is stored.
  ReallocFdt(1);
  SetFdtVal(1, 903, "", 999);
  SetFdtVal(1, 901, "Tee", 0);
  show(3, 1);
  const StoreSnapshot before = take_snapshot();
  int16_t n = int16_t(row_of(80) - 1);
  Grd_Add_Row(n, "Fitting", "Elbow", 79, 3, kStyleEdit);
  Grd_Refresh_Fitting_Totals();
  edit(9, "300");
  click(row_of(7));
  g->GRD_COMBO->setCurrentText("6");
  editor_seams().Grd_Commit_Cell_Edit(0);
  EXPECT_EQ(value_of(7), "6");
  EXPECT_EQ(value_of(9), "300");
  EXPECT_EQ(grid->TextMatrix(row_of(79), 1), "Elbow");
  EXPECT_EQ(pd(0, 9), 300);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  EXPECT_EQ(current_undo_slot(), 0);
  // The apply: every field, the fitting, one step; undo restores them.
  click(row_of(6));
  g->GRD_CMD->click();
  EXPECT_EQ(pd(1, 9), 300);
  EXPECT_EQ(pd_text(1, 7), "6");
  EXPECT_EQ(pd(1, 6), 1);
  EXPECT_EQ(pd(1, 18), 1);
  char b[41] = {};
  const int32_t count = int32_t(GetFdtVal(0, b, 907));
  int32_t owned = 0;
  for (int32_t i = 1; i <= count; ++i)
    if (int32_t(GetFdtVal(i, b, 903)) == int32_t(pd(1, 1))) ++owned;
  EXPECT_EQ(owned, 1);
  const UndoStep* s = current_undo_step();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(current_undo_slot(), 1);
  EXPECT_EQ(s->Pipe_Entries, 1);
  EXPECT_EQ(s->Fitting_Entries, 1);
  RestoreUndoPipe(1, 1, current_undo_slot());
  RestoreUndoFdt(1, current_undo_slot());
  // The table's length goes back with it, as the undo command sets it.
  SetFdtVal(0, 907, "", 1);
  for (const std::string& d : snapshot_differences(before, take_snapshot()))
    EXPECT_EQ(d.rfind("fdt ", 0), 0u) << d;
  owned = 0;
  for (int32_t i = 1; i <= int32_t(GetFdtVal(0, b, 907)); ++i)
    if (int32_t(GetFdtVal(i, b, 903)) == int32_t(pd(1, 1))) ++owned;
  EXPECT_EQ(owned, 0);
  // Removing every fitting row detaches them all.
  show(3, 1);
  SetPdtVal(1, 18, "", 0);
  show(3, 1);
  ReallocFdt(2);
  SetFdtVal(1, 903, "", pd(1, 1));
  SetFdtVal(2, 903, "", pd(1, 1));
  SetPdtVal(1, 18, "", 2);
  show(3, 1);
  ASSERT_EQ(value_of(18), "2");
  while (row_of(79) > 0) grid->RemoveItem(row_of(79));
  Grd_Refresh_Fitting_Totals();
  int16_t armed = 1;
  Grd_Set_Button(armed);
  g->GRD_CMD->click();
  EXPECT_EQ(GetFdtVal(1, b, 903), 0);
  EXPECT_EQ(GetFdtVal(2, b, 903), 0);
}

TEST_F(PanelEditTest, RegulatorQuestionJoinsTheStep) {
  SetPdtVal(1, 4, "", 1);
  SetNdtVal(2, 303, "", 0);
  show(3, 1);
  nv::platform::script_answers({NV_ID_YES});
  click(row_of(6));
  g->GRD_CMD->click();
  EXPECT_EQ(messages(),
            std::vector<std::string>{"The Status Has Been Set To Off - Should The Downstream Pressure "
                                     "Be Set As Unknown And The Load As Known..."});
  EXPECT_EQ(nd(2, 303), 1);
  EXPECT_EQ(nd(2, 306), 0);
  const UndoStep* s = current_undo_step();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Pipe_Entries, 1);
  EXPECT_EQ(s->Node_Entries, 1);
}

// A new elevation moves nothing a pipe is drawn from (lengths come from X,
// Y and, in 3D, Z): it asks nothing of pipe lengths, and the lengths stay
// as typed (answered Yes, the question rewrote every length at the node
// from the drawing). A move asks, once; a Z typed in 3D asks too.
TEST_F(PanelEditTest, ANewElevationAsksNothingOfPipeLengthsAMoveDoes) {
  nv::model::graphic_settings().Drawing_Options[38] = 0;  // the question is asked
  const double lengths[] = {GetPdtVal(1, nullptr, 9), GetPdtVal(2, nullptr, 9)};
  ASSERT_EQ(lengths[0], 250);  // drawn 1000 ft long
  for (const char* typed : {"1", "2", "3", "4", "5"}) {
    SCOPED_TRACE(typed);
    show(2, 2);
    edit(345, typed);
    answer(NV_ID_YES);
    messages();
    g->GRD_CMD->click();
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(nd(2, 345), std::stod(typed));
    EXPECT_EQ(GetPdtVal(1, nullptr, 9), lengths[0]);
    EXPECT_EQ(GetPdtVal(2, nullptr, 9), lengths[1]);
    nv::platform::script_answers({});
  }
  show(2, 2);
  edit(321, "1100");
  answer(NV_ID_NO);
  g->GRD_CMD->click();
  EXPECT_EQ(messages(), std::vector<std::string>{"Update Pipe Length..."});
  EXPECT_EQ(nd(2, 321), 1100);
  paint_state().Tab_Settings_Copy[20] = 1;
  Set_View_Setting(20, 1);
  show(2, 2);
  edit(313, "7");
  answer(NV_ID_NO);
  g->GRD_CMD->click();
  EXPECT_EQ(messages(), std::vector<std::string>{"Update Pipe Length..."});
  EXPECT_EQ(nd(2, 313), 7);
  paint_state().Tab_Settings_Copy[20] = 0;
  Set_View_Setting(20, 0);
}

// A value the page shows cut (a symbol size in seven figures, a coordinate
// in the table's decimals) that nobody typed is written back as the node
// holds it when another value is applied, its editor opened and left as it
// was or not; and no pipe length is asked of a node nobody moved.
TEST_F(PanelEditTest, AValueThePageShowsCutIsWrittenBackWhole) {
  nv::model::graphic_settings().Drawing_Options[38] = 0;
  paint_state().Tab_Settings_Copy[20] = 1;
  Set_View_Setting(20, 1);
  struct Case {
    int32_t row, field;
    double value;
    bool open;  // its editor opened and left as it was
  };
  const Case cases[] = {
      {349, 329, 1.23456776, false}, {349, 329, 1.23456776, true}, {321, 321, 1000.00049, true},
      {322, 322, 0.123456789, true}, {313, 313, 2.3456789, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + (c.open ? ", opened" : ""));
    SetNdtVal(2, c.field, "", c.value);
    const double held = nd(2, c.field);
    show(2, 2);
    const std::string shown = value_of(c.row);
    ASSERT_NE(shown, "<none>");
    ASSERT_NE(nv::shell::Text_To_Num(shown), std::fabs(held)) << "the page shows it whole: " << shown;
    if (c.open) {
      click(editable_row(c.row));
      ASSERT_FALSE(g->GRD_DAT->isHidden());
      editor_seams().Grd_Commit_Cell_Edit(0);
    }
    edit(302, "7.5");
    messages();
    g->GRD_CMD->click();
    EXPECT_EQ(nd(2, c.field), held) << "shown " << shown;
    EXPECT_EQ(nd(2, 302), 7.5);
    EXPECT_EQ(messages(), std::vector<std::string>{});
  }
  paint_state().Tab_Settings_Copy[20] = 0;
  Set_View_Setting(20, 0);
}

}  // namespace
}  // namespace nv::editor::test
