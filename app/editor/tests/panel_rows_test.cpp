// The data panel's rows, pages, buttons, clicks, folds, layout files,
// printing and attribute rows.
#include <QApplication>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <map>

#include "data/attributes/tests/att_fixture.h"
#include "editor/tests/panel_test_support.h"
#include "editwin/edit_state.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/report_printer.h"
#include "platform/qt/twips.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

void write_file(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
}
std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(PanelTest, AddRowCountersAndStyles) {
  panel_clear_grid();
  struct Case {
    int16_t counter;
    std::string caption;
    int16_t code, indent;
    int32_t style;
    int16_t at;  // the row written
    std::string col0;
    int32_t stored_code, caption_colour, value_colour;
  };
  const Case cases[] = {
      {-1, "Record Number", 347, 0, kStyleFixed, 0, "Record Number", 347, 0xEFEFEF, 0xC0FFFF},
      {0, "[-] Settings...", -10001, 0, kStyleEdit, 1, "[-] Settings...", -10001, 0xEFEFEF, kWindowColour},
      {1, "Pressure", 302, 3, kStyleEdit, 2, "   Pressure", 302, 0xEFEFEF, kWindowColour},
      {2, "Flow", 12, 3, kStyleReadOnly, 3, "   Flow", 12, 0xEFEFEF, 0xC0FFFF},
      {3, "   Add An Action...", 497, 0, kStyleAction, 4, "   Add An Action...", 10497, 0xC0E0FF, 0xC0E0FF},
      {4, "Selected Color", 343, 3, 0, 5, "   Selected Color", 343, 0xEFEFEF, 0x000001},
      {5, "", 0, 3, 0x123456, 6, "", 0, 0xEFEFEF, 0x123456},
      {6, "[-] Actions - Select One...", -10099, 0, 2, 7, "[-] Actions - Select One...", -10099, 0xEFEFEF, 2},
      // Inserted: a counter below -1 writes at minus the counter.
      {-5, "Inserted", 5, 0, kStyleEdit, 5, "Inserted", 5, 0xEFEFEF, kWindowColour},
      // A counter of 3 appends after row 3.
      {3, "After Three", 6, 0, kStyleEdit, 4, "After Three", 6, 0xEFEFEF, kWindowColour},
  };
  int calls = 0;
  for (const Case& c : cases) {
    int16_t n = c.counter;
    Grd_Add_Row(n, c.caption, c.caption.empty() ? "x" : c.caption, c.code, c.indent, c.style);
    ++calls;
    EXPECT_EQ(n, c.at) << c.caption;
    EXPECT_EQ(grid->TextMatrix(c.at, 0), c.col0) << c.caption;
    EXPECT_EQ(grid->RowData(c.at), c.stored_code) << c.caption;
    EXPECT_EQ(grid->cell_back_color(c.at, 0), c.caption_colour) << c.caption;
    EXPECT_EQ(grid->cell_back_color(c.at, 1), c.value_colour) << c.caption;
    EXPECT_TRUE(grid->MergeRow(c.at));
    EXPECT_EQ(grid->Row(), c.at);
    EXPECT_EQ(grid->Col(), 1);
  }
  // The builder's last step drops the spare and the fixed rows' extra rows.
  grid->setRows(int32_t(calls));
  EXPECT_EQ(grid->Rows(), calls);
  EXPECT_EQ(grid->FixedRows(), 1);
}

TEST_F(PanelTest, SettingsPageWithAndWithoutFavouriteActions) {
  auto& sg = nv::shell::settings_globals();
  const std::vector<Row> plain = {
      {"[-] Settings...", "[-] Settings...", -10001, kStyleEdit},
      {"   Set Data Panel Width", "   Set Data Panel Width", 10294, kStyleAction},
      {"   Background Image Settings", "   Background Image Settings", 10296, kStyleAction},
      {"   Color Display Settings", "   Color Display Settings", 10015, kStyleAction},
      {"   Facility Settings", "   Facility Settings", 10391, kStyleAction},
      {"   Graphic Settings", "   Graphic Settings", 10295, kStyleAction},
      {"   Text Display Settings", "   Text Display Settings", 10010, kStyleAction},
      {"[-] Actions - Select One...", "[-] Actions - Select One...", -10099, kStyleEdit},
      {"   Cancel Current GDI Command", "   Cancel Current GDI Command", 10014, kStyleAction},
      {"   Undo Last Change", "   Undo Last Change", 10220, kStyleAction},
      {"   Add An Action...", "   Add An Action...", 10497, kStyleAction},
  };
  show(2, 1);
  // The page selector's settings entry.
  g->GRD_HDR->setCurrentIndex(g->GRD_HDR->findData(99));
  GRD_HDR_Click(99);
  EXPECT_EQ(rows(), plain);
  EXPECT_EQ(panel_page(), 99);
  EXPECT_EQ(panel_button_caption(), "");
  EXPECT_EQ(panel_state().Panel_Edit_State, 1);
  EXPECT_EQ(pick_state().Panel_Item_Kind, 0);

  sg.Favorite_Count = 2;
  sg.Favorite_Actions[1] = {"Zoom All", 4};
  sg.Favorite_Actions[2] = {"Move Node", 18};
  Grd_Show_Settings_Page(1);
  std::vector<Row> with = plain;
  with.insert(with.begin() + 10, {{"   Zoom All", "   Zoom All", 10004, kStyleAction},
                                  {"   Move Node", "   Move Node", 10018, kStyleAction}});
  with.push_back({"   Delete An Action...", "   Delete An Action...", 10496, kStyleAction});
  EXPECT_EQ(rows(), with);
}

TEST_F(PanelTest, ButtonStatesAndClosePages) {
  struct Case {
    int16_t state;
    const char* caption;
    bool enabled;
  };
  for (Case c : {Case{-1, "Dismiss", true}, Case{1, "Apply Data Values", true}, Case{2, "Continue...", true},
                 Case{0, "", false}, Case{7, "", false}}) {
    int16_t s = c.state;
    Grd_Set_Button(s);
    EXPECT_EQ(panel_button_caption(), c.caption) << c.state;
    EXPECT_EQ(panel_button_enabled(), c.enabled) << c.state;
    EXPECT_EQ(s, c.enabled ? -1 : 0) << c.state;
  }
  // An item page ends on "Dismiss"; its close helper leaves it for the
  // settings page, the other helpers leave it alone.
  show(3, 1);
  EXPECT_EQ(panel_page(), 3);
  EXPECT_EQ(panel_button_caption(), "Dismiss");
  EXPECT_EQ(pick_state().Panel_Item_Kind, 3);
  Grd_Close_Node_Page();
  Grd_Close_Cust_Page();
  EXPECT_EQ(panel_page(), 3);
  Grd_Close_Pipe_Page();
  EXPECT_EQ(panel_page(), 99);
  // The favourites page keeps the button as it was.
  int16_t b = 1;
  Grd_Set_Button(b);
  Grd_Show_Item(98, 0, 0, 0);
  EXPECT_EQ(panel_button_caption(), "Apply Data Values");
  EXPECT_EQ(pick_state().Panel_Item_Kind, 0);
  // Row numbers by code: -1 asks for the record number row.
  show(2, 3);
  EXPECT_EQ(Grd_Row_Int(-1), 3);
  Grd_Show_Settings_Page(1);
  EXPECT_EQ(Grd_Row_Int(-1), 0);
}

TEST_F(PanelTest, ShowItemStaysWhenPendingValuesAreRefused) {
  show(2, 1);
  // The editable name row (the second with code 301) takes the other
  // node's name.
  int32_t editable = -1;
  for (int32_t r = grid->FixedRows(); r < grid->Rows(); ++r)
    if (grid->RowData(r) == 301) editable = r;
  ASSERT_GT(editable, 0);
  grid->setTextMatrix(editable, 1, "2");
  int16_t b = 1;
  Grd_Set_Button(b);
  panel_state().Panel_Unedited = 0;
  show(3, 1);
  EXPECT_EQ(panel_page(), 2);
  EXPECT_EQ(pick_state().Panel_Item_Record, 1);
  EXPECT_EQ(grid->TextMatrix(editable, 1), "2");
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "The Entered Node Name Is Already In Use - Please Enter Another Name..."});
}

TEST_F(PanelTest, ClickDispatch) {
  SetNdtVal(2, 362, "", 1);
  SetNdtVal(2, 328, "", -1);
  show(2, 2);
  // Folds: the header's rows go to height 0 and back; both cells carry
  // the new prefix.
  const int32_t h = row_of(kGrpGraphic), x = row_of(321);
  click(h, 0);
  EXPECT_EQ(grid->TextMatrix(h, 0), "[+] Graphic Data Items...");
  EXPECT_EQ(grid->TextMatrix(h, 1), "[+] Graphic Data Items...");
  EXPECT_EQ(grid->RowHeight(x), 0);
  click(h, 1);
  EXPECT_EQ(grid->TextMatrix(h, 0), "[-] Graphic Data Items...");
  EXPECT_EQ(grid->RowHeight(x), panel_row_height());
  // Folding the last group hides every row to the end.
  const int32_t actions = row_of(kGrpActions);
  click(actions, 0);
  EXPECT_EQ(grid->RowHeight(grid->Rows() - 1), 0);
  click(actions, 0);

  // A row the builder hid stays hidden when its group opens again.
  const int32_t assigned = row_of(362), hyd = row_of(kGrpHydraulic);
  ASSERT_GT(assigned, 0);
  EXPECT_EQ(grid->RowHeight(assigned), 0);
  EXPECT_TRUE(Grd_Row_Builder_Hidden(assigned));
  click(hyd, 0);
  click(hyd, 0);
  EXPECT_EQ(grid->RowHeight(assigned), 0);

  // The connected pipes and the end nodes show their item.
  click(row_of(351));
  EXPECT_EQ(panel_page(), 3);
  EXPECT_EQ(pick_state().Panel_Item_Record, panel_state().Panel_Connected_Pipes[1]);
  click(row_of(82));
  EXPECT_EQ(panel_page(), 2);
  EXPECT_EQ(pick_state().Panel_Item_Record, int32_t(GetPdtVal(1, nullptr, 82)));

  // A swatch opens the chooser only for a chosen colour.
  show(2, 2);
  nv::platform::script_colors({0x00FF00});
  click(row_of(343));
  EXPECT_TRUE(nv::platform::desktop_record().color_requests.empty());
  grid->setTextMatrix(row_of(328), 1, "Selected Color");
  click(row_of(343));
  ASSERT_EQ(nv::platform::desktop_record().color_requests.size(), 1u);
  EXPECT_EQ(grid->cell_back_color(row_of(343), 1), 0x00FF00);
  EXPECT_EQ(panel_button_caption(), "Apply Data Values");

  // An action row runs its command through the toolbar's route (the
  // command's own picking is not this test's).
  editor_seams().methods["CMD_Move_Node"] = [](MethodCall&) {};
  std::vector<std::string> calls;
  editor_seams().on_call = [&](const MethodCall& m) { calls.push_back(m.name); };
  show(2, 2);
  click(row_captioned("Move Selected Node"), 0);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "CMD_Move_Node"), calls.end());
  EXPECT_EQ(pick_state().Panel_Item_Record, 0);
}

TEST_F(PanelTest, GroupIdRemoveAndRestore) {
  SetPdtVal(1, 83, "", 7);
  show(3, 1);
  const int32_t r = row_of(83);
  ASSERT_GT(r, 0);
  answer(NV_ID_YES);
  click(r);
  EXPECT_EQ(grid->TextMatrix(r, 1), "0");
  EXPECT_EQ(panel_state().Panel_Removed_Group_ID, 7);
  answer(NV_ID_YES);
  click(r);
  EXPECT_EQ(grid->TextMatrix(r, 1), "7");
  EXPECT_EQ(messages(), (std::vector<std::string>{"Remove From Associated Group...", "Restore Group ID..."}));
}

TEST_F(PanelTest, DeleteModeForFavouriteActions) {
  auto& sg = nv::shell::settings_globals();
  sg.Favorite_Count = 2;
  sg.Favorite_Actions[1] = {"Zoom All", 4};
  sg.Favorite_Actions[2] = {"Move Node", 18};
  Grd_Show_Settings_Page(1);
  click(row_captioned("Delete An Action..."), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Select The Action To Be Deleted..."});
  EXPECT_EQ(panel_state().Panel_Edit_State, -1);
  // Another action row deletes nothing and ends the mode.
  click(row_captioned("Undo Last Change"), 0);
  EXPECT_EQ(sg.Favorite_Count, 2);
  EXPECT_EQ(panel_state().Panel_Edit_State, 0);
  click(row_captioned("Delete An Action..."), 0);
  messages();
  answer(NV_ID_YES);
  const int32_t rows_before = grid->Rows();
  click(row_captioned("Zoom All"), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Really Delete Action - Zoom All..."});
  EXPECT_EQ(sg.Favorite_Count, 1);
  EXPECT_EQ(sg.Favorite_Actions[1].caption, "Move Node");
  EXPECT_EQ(grid->Rows(), rows_before - 1);
}

TEST_F(PanelTest, LayoutFileRoundTripsByRowCode) {
  show(2, 1);
  click(row_of(kGrpGraphic), 0);
  click(row_of(kGrpMisc), 0);
  panel_state().Panel_Caption_Share = 0.3;
  // Leaving the page writes its file in the old runtime's number forms.
  show(3, 1);
  const std::string text = read_file(panel_layout_path(2));
  EXPECT_NE(text.find("-10005 \r\n 0 \r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("-10002 \r\n 1 \r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" .3"), std::string::npos) << text;
  // Another node (with a different number of rows) gets the same folds.
  SetNdtVal(3, 381, "", 1);
  show(2, 3);
  EXPECT_EQ(grid->TextMatrix(row_of(kGrpGraphic), 0), "[+] Graphic Data Items...");
  EXPECT_EQ(grid->TextMatrix(row_of(kGrpMisc), 0), "[+] Miscellaneous Data Values...");
  EXPECT_EQ(grid->TextMatrix(row_of(kGrpHydraulic), 0), "[-] Hydraulic Data Items...");
  EXPECT_NEAR(panel_state().Panel_Caption_Share, 0.3, 1e-6);
  EXPECT_GE(double(grid->ColWidth(0)) / panel_grid_client_width(), 0.29);

  // Files that are no layout leave the page as built.
  for (const char* bad :
       {"", " 3 \r\n", "garbage\r\n", " 30000 \r\n 0 \r\n 347 \r\n-10005 \r\n 0 \r\n .5 \r\n",
        " 1 \r\n 0 \r\n 347 \r\n-10005 \r\n 0 \r\n 1.5 \r\n"}) {
    show(3, 1);
    panel_state().Panel_Caption_Share = 0.4;
    write_file(panel_layout_path(2), bad);
    show(2, 1);
    const bool folded = grid->TextMatrix(row_of(kGrpGraphic), 0).rfind("[+", 0) == 0;
    // Only the last file is a layout, whose share out of range gives halves.
    const bool layout = std::string(bad).find("1.5") != std::string::npos;
    EXPECT_EQ(folded, layout) << bad;
    EXPECT_NEAR(panel_state().Panel_Caption_Share, layout ? 0.5 : 0.4, 1e-6) << bad;
  }
}

// Each caption tells its row apart as the screen shows it, in the panel a
// new window opens with (a fifth of a 1024 pixel window) and in a wide
// one: whole where there is room, else cut in the middle so that "Pressure
// Units" and "Pressure Known" still differ, with the whole caption as the
// cell's tooltip.
TEST_F(PanelTest, CaptionsTellTheirRowsApartOnTheScreen) {
  g->show();
  for (const int px : {1024, 1600}) {
    nv::shell::set_outer_geometry_twips(
        g, {0, 0, nv::platform::twips_from_px_x(px), nv::platform::twips_from_px_y(700)});
    g->Form_Resize();
    for (const auto& [kind, record] : {std::pair<int16_t, int32_t>{2, 2}, {3, 1}}) {
      show(kind, record);
      std::map<QByteArray, std::string> seen;  // a caption cell's picture, its caption
      for (int32_t r = 0; r < grid->Rows(); ++r) {
        const std::string caption = grid->TextMatrix(r, 0);
        if (caption == grid->TextMatrix(r, 1) || grid->RowHeight(r) == 0) continue;
        grid->setTopRow(r < grid->FixedRows() ? grid->FixedRows() : r);
        QApplication::processEvents();
        const QRect cell(grid->columnViewportPosition(0), grid->rowViewportPosition(r), grid->columnWidth(0),
                         grid->rowHeight(r));
        const QImage shown = grid->grab(cell.translated(grid->viewport()->pos())).toImage();
        const QByteArray key(reinterpret_cast<const char*>(shown.constBits()), shown.sizeInBytes());
        const auto [it, fresh] = seen.emplace(key, caption);
        EXPECT_TRUE(fresh || it->second == caption)
            << px << ": \"" << caption << "\" shows as \"" << it->second << "\"";
        const bool cut = grid->text_width_twips(r, 0) > grid->ColWidth(0);
        if (px == 1600) {
          EXPECT_FALSE(cut) << caption;
        }
        if (cut) {
          EXPECT_EQ(grid->model()->index(r, 0).data(Qt::ToolTipRole).toString().toStdString(), caption);
        }
      }
      EXPECT_GT(seen.size(), 10u);
    }
  }
}

TEST_F(PanelTest, FoldedPagePrintsWithContinuationHeaders) {
  nv::shell::settings_globals().Current_Model = "/models/Town";
  show(2, 1);
  click(row_of(kGrpHydraulic), 0);
  // The recording printer hands its texts to the test at EndDoc.
  std::vector<nv::platform::RecordingReportPrinter::Text> texts;
  std::vector<nv::platform::RecordingReportPrinter::Event> events;
  struct Keeper : nv::platform::RecordingReportPrinter {
    std::vector<Text>* t;
    std::vector<Event>* e;
    Keeper(std::vector<Text>* t_, std::vector<Event>* e_) : RecordingReportPrinter(8.5, 4), t(t_), e(e_) {}
    void EndDoc() override {
      RecordingReportPrinter::EndDoc();
      *t = texts;
      *e = events;
    }
  };
  panel_seams().Setup_Report_Printer = [&] {
    return std::unique_ptr<nv::platform::ReportPrinter>(new Keeper(&texts, &events));
  };
  panel_seams().SetPrintShort = [] { return true; };  // the print settings answered Print
  click(row_captioned("Print Data List Values"), 0);
  ASSERT_FALSE(texts.empty());
  std::vector<std::string> printed;
  for (const auto& t : texts) printed.push_back(t.text);
  auto has = [&](const std::string& s) {
    return std::find(printed.begin(), printed.end(), s) != printed.end();
  };
  EXPECT_EQ(printed[0], "/models/Town");
  EXPECT_TRUE(has("Node Data & Results..."));
  EXPECT_TRUE(has("Node Data & Results... - Continued..."));
  EXPECT_TRUE(has("Name:  1"));  // row 0 under each continuation
  EXPECT_TRUE(has("Page: 1"));
  EXPECT_TRUE(has(" Graphic Data Items..."));
  EXPECT_FALSE(has(" Hydraulic Data Items..."));
  EXPECT_FALSE(has("   Pressure:  0"));
  EXPECT_FALSE(has(" Actions - Select One..."));
  EXPECT_FALSE(has("   Selected Color:  "));
  // Continued pages begin with the title in bold.
  bool bold_title = false;
  for (const auto& t : texts)
    if (t.text == "Node Data & Results... - Continued..." && t.bold && t.sheet >= 2) bold_title = true;
  EXPECT_TRUE(bold_title);
  // A cancelled print dialog prints nothing.
  texts.clear();
  panel_seams().SetPrintShort = [] { return false; };
  Grd_Print_Panel();
  EXPECT_TRUE(texts.empty());
}

// ---------------------------------------------------------------- attributes

class PanelAttTest : public PanelTest {
 protected:
  // A real table of the node kind: four fields and the key last (LINK_ID
  // of a linked table, the node name of a dBase or CSV one), with two rows
  // whose first key is given.
  void node_source(int16_t type, const std::string& first_key = "1", bool rows = true) {
    const bool linked = nv::data::is_linked_type(type);
    const std::string key = linked ? "LINK_ID" : "NODE";
    ASSERT_TRUE(nv::data::test::attach_att_table(
        2,
        {{"ADDRESS", 10, 20, "Address", "", 1, 1},
         {"HIDDEN", 10, 20, "Hidden", "", 1, 0},
         {"MATERIAL", 3, 0, "Material", "MAT", 0, 1},
         {"CLASS", 3, 0, "Class", "MAT", 1, 1},
         {key, 10, 40, "Key", "", 0, 0}},
        rows ? std::vector<std::vector<std::string>>{{"12 Main St", "x", "2", "9", first_key},
                                                     {"High St", "y", "1", "1", "node 2"}}
             : std::vector<std::vector<std::string>>{},
        type, key));
    nv::data::AttKindState& k = nv::data::att_state().kinds[2];
    nv::data::Data_List l;
    l.name = "MAT";
    l.add("Steel", 1, "");
    l.add("PE", 2, "");
    k.Data_Lists = {{}, l};
    k.settings.List_Count = 1;
    SetNdtVal(1, 348, "", 1);
  }
  std::vector<Row> att_rows() const {
    std::vector<Row> out;
    const int32_t link = row_of(348);
    for (int32_t r = link + 1; r < grid->Rows() && grid->RowData(r) != kGrpCalculated; ++r)
      out.push_back({grid->TextMatrix(r, 0), grid->TextMatrix(r, 1), grid->RowData(r), style_of(r)});
    return out;
  }
};

TEST_F(PanelAttTest, EverySource) {
  // A linked table: the key is the internal ID; hidden fields leave gaps in
  // the codes; coded fields show their data-list text, or nothing for a
  // code the list lacks.
  const std::string id = std::to_string(int32_t(GetNdtVal(1, nullptr, 377)));
  node_source(6, id);
  show(2, 1);
  EXPECT_EQ(value_of(344), id);
  EXPECT_EQ(att_rows(), (std::vector<Row>{{"   Address", "12 Main St", 3001, kStyleEdit},
                                          {"   Material", "PE", 3003, kStyleReadOnly},
                                          {"   Class", "", 3004, kStyleEdit}}));  // 9 is in no entry
  EXPECT_EQ(panel_state().Panel_Att_Position, 1);
  // dBase and CSV: read-only rows with code 0; CSV keys ignore case.
  for (int16_t type : {int16_t(2), int16_t(11)}) {
    node_source(type, "1");
    show(2, 1);
    const std::vector<Row> got = att_rows();
    ASSERT_EQ(got.size(), 5u) << type;  // the key field is one of the table's
    for (const Row& r : got) {
      EXPECT_EQ(r.code, 0) << type;
      EXPECT_EQ(r.style, kStyleReadOnly) << type;
    }
    EXPECT_EQ(got[0].caption, "   ADDRESS") << type;  // the table's or the CSV header's name
    EXPECT_EQ(got[0].value, "12 Main St") << type;
  }
  // No record: "Match Not Found"; a link of another kind that is not open:
  // "Connection Off".
  node_source(6, "1", false);
  show(2, 1);
  EXPECT_EQ(att_rows(),
            (std::vector<Row>{{"   Attribute File Error", "Match Not Found", 0, kStyleReadOnly}}));
  node_source(10);
  show(2, 1);
  EXPECT_EQ(att_rows().size(), 1u);
  // A source that is not open gives the node page no attribute group.
  node_source(6);
  nv::data::Close_Att_DB(2, 1);
  show(2, 1);
  EXPECT_EQ(row_of(kGrpAttribute), -1);
}

TEST_F(PanelAttTest, RowHelpers) {
  show(2, 1);
  // A code only row 0 carries counts as absent.
  EXPECT_EQ(Grd_Find_Row(301), 0);
  EXPECT_GT(Grd_Find_Row(302), 0);
  const int32_t r = row_of(302);
  Grd_Set_Rows_Shown(int16_t(r - 1), 0);
  EXPECT_EQ(grid->RowHeight(r), panel_row_height());
  Grd_Set_Rows_Shown(int16_t(r - 1), -1);
  EXPECT_EQ(grid->RowHeight(r), 0);
  Grd_Set_Row_Shown(302, 0);
  EXPECT_EQ(grid->RowHeight(r), panel_row_height());
}

}  // namespace
}  // namespace nv::editor::test

namespace nv::editor::test {
namespace {

TEST_F(PanelTest, ANewItemsEntryIsThePanelsWait) {
  // The flag a creating command sets while its new item waits in the panel
  // is the one the router and the panel's button read.
  edit_state().New_Feature_Entry = 1;
  EXPECT_EQ(command_state().Panel_Entry_Lock, 1);
  wait_state().Click_State = 0;
  int16_t b = 2;
  Grd_Set_Button(b);
  g->GRD_CMD->click();
  EXPECT_EQ(wait_state().Click_State, 1);
  EXPECT_EQ(int16_t(edit_state().New_Feature_Entry), 0);
  EXPECT_EQ(panel_page(), 99);
}

}  // namespace
}  // namespace nv::editor::test
