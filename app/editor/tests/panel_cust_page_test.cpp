// The customer page: every row of a fixture customer, the rows that depend
// on the load application, the service line, the trunk or branch pair, the
// attribute source and the design method, and the adjusted loads against
// sums written out here. A picture of the page goes to the test output.
#include <QApplication>

#include "data/attributes/tests/att_fixture.h"
#include "base/text_conversion.h"
#include "editor/tests/panel_cust_test_support.h"
#include "editwin/view_settings.h"
#include "lists/code_conversions.h"
#include "proptables/facility_types.h"
#include "shell/tests/window_test_support.h"

namespace nv::editor::test {
namespace {

using CustPageTest = CustPanelTest;

// Checks the whole page at once: each wanted row gives caption, value, row code and style in page
// order, so an added, lost or moved row shows up as well as a wrong value. Later parts change the
// same customer and show the page again, since the checks read the grid and not the store.
TEST_F(CustPageTest, EveryRow) {
  // A symbol size in the model's units, a chosen colour, a placed label.
  SetCdtVal(1, 409, "", 4);
  // The fixture leaves 408 at -1. With a colour stored, the page gains a row 440 whose value is
  // empty and whose style column holds the colour itself, here 0x0000FF, in place of one of the
  // style constants.
  SetCdtVal(1, 408, "", 0x0000FF);
  SetCdtVal(1, 412, "", 30);
  SetCdtVal(1, 413, "", -12.5);
  // The angle is stored in radians and shown in degrees: 45 times the radians of one degree comes
  // back as "45.000 Deg". The fixture's -1 is replaced here, together with both offsets, so that
  // the label counts as placed by the user.
  SetCdtVal(1, 414, "", 45 * 0.017453292519444445);
  show(4, 1);
  // A group header repeats its caption in the value column and has a negative row code.
  auto h = [](const char* c, int16_t code, int32_t style) { return Row{c, c, code, style}; };
  // An action row carries its command number plus 10000, so command 54 is row code 10054.
  // has_action adds the same offset when it looks a command up.
  auto a = [](const char* c, int32_t code) { return Row{c, c, code + 10000, kStyleAction}; };
  char date[16] = {};
  // The edit date is read back from the store and formatted by the shell's own routine, so the
  // wanted text doesn't depend on the day the test runs.
  GetCdtVal(1, date, 442);
  const std::string units = nv::shell::model_values().Coord_Units;
  const std::vector<Row> want = {
      {"Record Number", "1", 438, kStyleFixed},
      {"Internal ID Number", id(1), 401, kStyleFixed},
      {"Supply Main Number", "1", 433, kStyleFixed},
      h("[-] Hydraulic Data Items...", -10002, kStyleEdit),
      {"   Node Load Application", "From Node", 403, kStyleEdit},
      {"   Heating Type", "", 434, kStyleEdit},  // no heating type of that code
      {"   Unit Count", "3", 421, kStyleEdit},
      {"   Per Unit Load", "150.0", 404, kStyleEdit},  // as the customer table shows it
      {"   Load Units", "CFH", 405, kStyleEdit},
      {"   Adjust Load", "Yes", 427, kStyleEdit},
      {"   Load Status", "On", 426, kStyleEdit},
      h("[-] Graphic Data Items...", -10005, 2),
      {"   X-Coordinate", "500.000", 406, kStyleEdit},
      {"   Y-Coordinate", "20.000", 407, kStyleEdit},
      {"   Tap X-Coordinate", "500.000", 416, kStyleReadOnly},
      {"   Tap Y-Coordinate", "0.000", 417, kStyleReadOnly},
      {"   Coordinate Units", units, 0, kStyleReadOnly},
      {"   Symbol Style", "Default", 410, kStyleEdit},
      {"   Symbol Size Style", nv::lists::List_Code_To_Text("CUST_SYM_SIZE", 1), 409, kStyleEdit},
      {"   Symbol Size", "4", 439, kStyleEdit},
      {"   Symbol Color", "Selected Color", 408, kStyleEdit},
      {"   Selected Color", "", 440, 0x0000FF},
      {"   Service Line Type", "2-Point", 0, kStyleReadOnly},
      h("[-] Text Display Items...", -10006, kStyleEdit),
      {"   Display Text Items", "Yes", 411, kStyleEdit},
      {"   Text Location Style", "User Selected", 0, kStyleReadOnly},
      {"   Text X, " + units, "30.000", 412, kStyleEdit},
      {"   Text Y, " + units, "-12.500", 413, kStyleEdit},
      {"   Text Rotation", "45.000 Deg", 414, kStyleEdit},
      h("[-] Miscellaneous Data Values...", -10010, 2),
      {"   Pipe Facility Type", nv::tables::Fac_Name(int32_t(GetPdtVal(1, nullptr, 17))), 17, kStyleReadOnly},
      {"   Edit Date", nv::shell::Format_Short_Date(nv::shell::Buffer_To_Text(date)), 442, kStyleReadOnly},
      h("[-] Attribute Data Values...", -10011, kStyleEdit),
      {"   Link ID Number", "C-100", 422, kStyleEdit},
      h("[-] Calculated Values...", -10009, 2),
      // 150 x status 1 x design factor 0.8 = 120; three units 360.
      {"   Per Unit Adjusted Load", "120.0 CFH", 456, kStyleReadOnly},
      {"   Total Adjusted Load", "360.0 CFH", 454, kStyleReadOnly},
      h("[-] Actions - Select One...", -10099, kStyleEdit),
      a("   Add Associated User Text", 335),
      a("   Add Vertex To Selected Customer", 130),
      a("   Copy Selected Customer", 136),
      a("   Delete Selected Customer", 54),
      a("   Edit Multiple Customers", 87),
      a("   Flag Selected Customer", 338),
      a("   Match All Customer Properties", 205),
      a("   Match Customer Graphic Properties", 180),
      a("   Match Customer Hydraulic Properties", 183),
      a("   Move Selected Customer", 67),
      a("   Move Tap For Selected Customer", 133),
      a("   Print Data List Values", 13),
      a("   Reassign Supply Main For Selected Customer", 44),
      a("   Unassign Selected Customer From Supply Main", 399),
  };
  const std::vector<Row> got = rows();
  // The sizes must agree before the loop, which indexes both vectors by the length of the wanted
  // one; a shorter page would otherwise be read past its end.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << i;
  EXPECT_EQ(grid->FixedRows(), 3);
  EXPECT_EQ(panel_page(), 4);
  EXPECT_EQ(pick_state().Panel_Item_Kind, 4);
  // The heating type row is in the list above although nobody sees it: a hidden row keeps its
  // place in the grid with a height of zero. The row builder has to report the same row as hidden,
  // which the next line checks.
  EXPECT_TRUE(hidden(434));
  EXPECT_TRUE(Grd_Row_Builder_Hidden(row_of(434)));
  EXPECT_FALSE(hidden(439));

  // A flagged customer, a view that shows customer text and one in 3D.
  SetCdtVal(1, 446, "", 1);
  SetCdtVal(1, 435, "", 12.25);
  Set_View_Setting(45, 1);
  Set_View_Setting(20, 1);
  // With two decimals 12.25 is shown in full; the coordinates in the list above had three.
  nv::shell::model_values().Decimals_Table[2] = 2;
  show(4, 1);
  // Neither 386 nor 75 is among the actions listed above, so both come from the changes just made
  // to the customer and the view.
  EXPECT_TRUE(has_action(386));
  EXPECT_TRUE(has_action(75));
  EXPECT_EQ(value_of(435), "12.25");
  // The extra coordinate has to stand directly under the Y-Coordinate row, not merely somewhere on
  // the page.
  EXPECT_EQ(row_of(435), row_of(407) + 1);
  Set_View_Setting(20, 0);

  // The default symbol size row is there but hidden.
  SetCdtVal(1, 409, "", 0);
  // The sign of field 409 selects the style and its magnitude is the size: 4 gave a visible size
  // of 4, 0 keeps the row but hides it, and -5 below is a share of the display shown as 5.
  show(4, 1);
  EXPECT_EQ(value_of(439), "0");
  EXPECT_TRUE(hidden(439));
  EXPECT_TRUE(Grd_Row_Builder_Hidden(row_of(439)));
  // "% Of Display" shows the size without its sign.
  SetCdtVal(1, 409, "", -5);
  show(4, 1);
  EXPECT_EQ(value_of(409), "% Of Display");
  EXPECT_EQ(value_of(439), "5");
}

// Runs through each application code from 0 to 14 on one customer, changing nothing but field 403.
// The codes fall into three groups: named ones with a hidden heating row, the diversified ones 11
// to 14 with a visible heating row and a hidden adjust row, and the rest, which have none of these
// rows.
TEST_F(CustPageTest, RowsOfEachLoadApplication) {
  struct Case {
    int16_t app;
    const char* application;  // "" no row
    const char* heating;
    // The two hidden flags count only where their row exists: heating_hidden is read when
    // application is not empty, adjust_hidden when adjust is true. In the other cases their value
    // is a filler.
    bool heating_hidden, adjust, adjust_hidden;
  };
  const Case cases[] = {
      {0, "None", "", true, true, false},
      {1, "From Node", "", true, true, false},
      {2, "To Node", "", true, true, false},
      {3, "Both Nodes", "", true, true, false},
      {9, "Downstream", "", true, true, false},
      {11, "Diversified", "Wet-Central Pre 1977", false, true, true},
      {12, "Diversified", "Wet-Central Post 1976", false, true, true},
      {13, "Diversified", "Non-Central Older Housing", false, true, true},
      {14, "Diversified", "Non-Central Newer Housing", false, true, true},
      {4, "", "", false, false, false},
      {5, "", "", false, false, false},
      {6, "", "", false, false, false},
      {7, "", "", false, false, false},
      {8, "", "", false, false, false},
      {10, "", "", false, false, false},
  };
  for (const Case& c : cases) {
    SetCdtVal(1, 403, "", c.app);
    show(4, 1);
    const bool app_row = *c.application != 0;
    EXPECT_EQ(value_of(403), app_row ? c.application : "<none>") << c.app;
    EXPECT_EQ(value_of(434), app_row ? c.heating : "<none>") << c.app;  // "" no such heating type
    // Height and position mean something only for a row that exists, so they are checked under
    // this condition.
    if (app_row) {
      EXPECT_EQ(hidden(434), c.heating_hidden) << c.app;
      EXPECT_EQ(row_of(434), row_of(403) + 1) << c.app;
    }
    EXPECT_EQ(row_of(427) >= 0, c.adjust) << c.app;
    if (c.adjust) {
      EXPECT_EQ(hidden(427), c.adjust_hidden) << c.app;
    }
    // The rows that stay whatever the application.
    EXPECT_EQ(value_of(421), "3") << c.app;
    // A change of application must not disturb the unit count or the load status, which keep the
    // fixture's values.
    EXPECT_EQ(value_of(426), "On") << c.app;
  }
}

TEST_F(CustPageTest, ServiceLineAndBranchRows) {
  struct Case {
    double tap_x, tap_y;
    int16_t type;
    int32_t first, last;
    const char* line;
    const char* count;  // "<none>" no row
  };
  // The tap position decides first: at 0, 0 the line is "Unassigned" even with type 4, a vertex
  // range and a main number set. One coordinate other than zero is enough for a tap. The vertex
  // count includes both ends, so 10 to 14 gives 5 and 3 to 3 gives 1. Type 0 ignores the range and
  // shows no count.
  const Case cases[] = {
      {0, 0, 4, 10, 14, "Unassigned", "<none>"},
      {500, 0, 4, 10, 14, "Polyline", "5"},
      {0, 7, 4, 3, 3, "Polyline", "1"},
      {500, 0, 0, 10, 14, "2-Point", "<none>"},
  };
  for (const Case& c : cases) {
    SetCdtVal(1, 416, "", c.tap_x);
    SetCdtVal(1, 417, "", c.tap_y);
    SetCdtVal(1, 418, "", c.type);
    SetCdtVal(1, 451, "", c.first);
    SetCdtVal(1, 452, "", c.last);
    show(4, 1);
    // These rows are looked up by caption because the service line row has code 0, which it shares
    // with other read-only rows such as "Coordinate Units".
    EXPECT_EQ(value_captioned("Service Line Type"), c.line) << c.line;
    EXPECT_EQ(value_captioned("Vertex Count"), c.count) << c.line;
    const bool poly = std::string(c.line) == "Polyline";
    // Commands 131 and 132 are offered for a polyline alone, not for a two-point or unassigned
    // line.
    EXPECT_EQ(has_action(132), poly) << c.line;
    EXPECT_EQ(has_action(131), poly) << c.line;
  }
  // Unassigned: no main, so no facility.
  SetCdtVal(1, 433, "", 0);
  // The last case left the tap at 500, 0, so it is cleared along with the main.
  SetCdtVal(1, 416, "", 0);
  SetCdtVal(1, 417, "", 0);
  show(4, 1);
  EXPECT_EQ(value_of(433), "0");
  EXPECT_EQ(value_of(17), "");

  // Trunk and branch pairs name the other customer's ID.
  const struct {
    int16_t type;
    const char* trunk;
    const char* branch;
  } pairs[] = {{0, "<none>", "<none>"}, {1, "77", "<none>"}, {2, "<none>", "77"}};
  // The other customer's ID is set once and stays for all three pairs, so type 0 also shows that a
  // stored ID alone brings no row.
  SetCdtVal(1, 420, "", 77);
  for (const auto& p : pairs) {
    SetCdtVal(1, 419, "", p.type);
    show(4, 1);
    EXPECT_EQ(value_captioned("Supplies Customer ID"), p.trunk) << p.type;
    EXPECT_EQ(value_captioned("Supplied By Cust ID"), p.branch) << p.type;
  }
  // This relies on the last pair being type 2, which leaves the "Supplied By Cust ID" row on the
  // page after the loop. Keep that pair last if more are added.
  const int32_t r = row_captioned("Supplied By Cust ID");
  EXPECT_EQ(grid->RowData(r), 0);
  EXPECT_EQ(style_of(r), kStyleReadOnly);
  EXPECT_EQ(r, row_of(426) + 1);
}

TEST_F(CustPageTest, AdjustedLoads) {
  struct Case {
    double per_unit, status;
    int16_t adjust, units;
    const char* P;
    const char* total;
  };
  // P = per unit x status (x design factor 0.8 when adjusted); the total
  // is P times the unit count, only for more than one unit.
  const Case cases[] = {
      {150, 1, 1, 3, "120.0 CFH", "360.0 CFH"},  // 150 x 1 x 0.8; x 3
      {150, 1, 0, 3, "150.0 CFH", "450.0 CFH"},  // no design factor
      {150, 2, 1, 4, "240.0 CFH", "960.0 CFH"},  // status 2 doubles: 150 x 2 x 0.8; x 4
      {150, 0, 1, 3, "0.0 CFH", "0.0 CFH"},      // switched off
      {150, 1, 1, 1, "120.0 CFH", "<none>"},     // one unit: no total
      {150, 1, 1, 0, "120.0 CFH", "<none>"},    {-17500, 1, 0, 2, "-17500.0 CFH", "-35000.0 CFH"},
  };
  // Each case writes all four fields, so none depends on the one before it. A count of 1 or 0
  // drops the total row, while a status of 0 with three units keeps it at "0.0 CFH". A negative
  // load keeps its sign: -17500 times 2 is -35000.
  for (const Case& c : cases) {
    SetCdtVal(1, 404, "", c.per_unit);
    SetCdtVal(1, 426, "", c.status);
    SetCdtVal(1, 427, "", c.adjust);
    SetCdtVal(1, 421, "", c.units);
    show(4, 1);
    EXPECT_EQ(value_of(456), c.P) << c.P << " " << c.units;
    EXPECT_EQ(value_of(454), c.total) << c.P << " " << c.units;
  }
}

// The stages build on each other: no source, then type 6 linked, unlinked and with an unmatched
// key, then type 7. Each one starts from the customer fields the previous one left, so their order
// matters.
TEST_F(CustPageTest, AttributeSources) {
  // Type 0: only the header and the editable key.
  show(4, 1);
  int32_t head = row_of(kGrpAttribute);
  EXPECT_EQ(grid->RowData(head + 1), 422);
  EXPECT_EQ(style_of(head + 1), kStyleEdit);
  // The next group's header follows at once, which proves that the key is the only row in the
  // group.
  EXPECT_EQ(grid->RowData(head + 2), kGrpCalculated);

  // Type 6, linked and found: the record's fields as rows, list fields by
  // their list text.
  ASSERT_TRUE(nv::data::test::attach_keyed(0, 6,
                                            {{"ADDRESS", 10, "Address", 1, "", 1},
                                             {"METER", 3, "Meter Type", 1, "METERS", 1},
                                             {"HIDDEN", 10, "Hidden", 0, "", 1},
                                             {"READING", 10, "Reading", 1, "", 0}},
                                            {{"C-99", {"1 Low Rd", "1", "x", "5"}},
                                             {"C-100", {"12 High St", "2", "y", "812"}}},
                                            {{"METERS", {{1, "G4"}, {2, "U6"}}}}));
  // With the link on, each field shown gets a row coded 1000 plus its position among the source's
  // fields. HIDDEN has no row but still uses up 1003, so READING is 1004. The stored "2" of METER
  // appears as its list text "U6", and READING, whose last flag is 0, is read-only.
  SetCdtVal(1, 425, "", 1);
  show(4, 1);
  head = row_of(kGrpAttribute);
  const std::vector<Row> want = {
      {"[-] Attribute Data Values...", "[-] Attribute Data Values...", kGrpAttribute, kStyleEdit},
      {"   Link ID Number", "C-100", 422, kStyleReadOnly},
      {"   Link To Database", "Yes", 425, kStyleEdit},
      {"   Address", "12 High St", 1001, kStyleEdit},
      {"   Meter Type", "U6", 1002, kStyleEdit},
      {"   Reading", "812", 1004, kStyleReadOnly},
      {"[-] Calculated Values...", "[-] Calculated Values...", kGrpCalculated, 2},
  };
  const std::vector<Row> got = rows();
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[size_t(head) + i], want[i]) << i;
  // C-100 is the second of the two attached records, and the position counts from 1.
  EXPECT_EQ(panel_state().Panel_Att_Position, 2);
  // Not linked: no attribute rows.
  SetCdtVal(1, 425, "", 0);
  show(4, 1);
  EXPECT_EQ(value_of(425), "No");
  EXPECT_EQ(row_of(1001), -1);
  // Linked but no record of the key.
  SetCdtVal(1, 425, "", 1);
  // C-404 matches neither attached record. The page then shows an error row in the attribute
  // group.
  SetCdtVal(1, 422, "C-404", 0);
  show(4, 1);
  EXPECT_EQ(value_captioned("Attribute File Error"), "Match Not Found");

  // Type 7: the UK service panel stands in the attribute group, and the
  // page has no calculated group of its own.
  SetCdtVal(1, 422, "C-100", 0);
  // The key was put back to C-100 first, since this source holds no other record. The first two
  // fields become plain rows 1001 and 1002, while the numbered ones are gathered under "Segment
  // 1...".
  ASSERT_TRUE(nv::data::test::attach_keyed(
      0, 7,
      {{"HOURLY_Q", 10, "Hourly Demand", 1, "", 1}, {"ALLOW_CALC", 10, "Allow Calc", 1, "", 1},
       {"LENGTH_1", 10, "Length", 1, "", 1}, {"FITTING_1", 10, "Fitting", 1, "", 1},
       {"FTG_SEG_1", 10, "Seg", 1, "", 1}, {"SIZE_1", 10, "Size", 1, "", 1}},
      {{"C-100", {"1.4", "Y", "12.5", "ELBOW", "1", "25mm"}}}));
  show(4, 1);
  head = row_of(kGrpAttribute);
  // The design method's page follows the link rows (its own rows are
  // its tests'), and ends just before the actions.
  const std::vector<Row> uk = {
      {"   Link ID Number", "C-100", 422, kStyleReadOnly},
      {"   Link To Database", "Yes", 425, kStyleEdit},
      {"   Hourly Demand", "1.4", 1001, kStyleEdit},
      {"   Allow Calc", "Y", 1002, kStyleEdit},
      {"   Segment 1...", "   Segment 1...", -10015, kStyleEdit},
  };
  const std::vector<Row> got7 = rows();
  // The loop reads from just below the header, so the page must reach at least that far.
  ASSERT_GE(got7.size(), size_t(head) + 1 + uk.size());
  for (size_t i = 0; i < uk.size(); ++i) EXPECT_EQ(got7[size_t(head) + 1 + i], uk[i]) << i;
  EXPECT_EQ(value_captioned("Attached Fitting"), "ELBOW");
  const int32_t actions = row_of(kGrpActions);
  // A missing actions group would give -1, and the index one row above it would be invalid, so the
  // test stops here in that case.
  ASSERT_GT(actions, 0);
  EXPECT_EQ(got7[size_t(actions - 1)].code, -10018);
  EXPECT_EQ(row_of(kGrpCalculated), -1);
  // The adjusted load row goes together with its group; the type 7 page doesn't show it elsewhere.
  EXPECT_EQ(row_of(456), -1);
}

// Switches the link off and on by clicks on the open page, without showing it again, so it tests
// the replacement of rows in place. Rows left behind or inserted twice would show in the counts.
TEST_F(CustPageTest, RelinkingAUKCustomerReplacesItsRows) {
  ASSERT_TRUE(nv::data::test::attach_keyed(0, 7,
                                            {{"HOURLY_Q", 10, "Hourly Demand", 1, "", 1},
                                             {"ALLOW_CALC", 10, "Allow Calc", 1, "", 1},
                                             {"LENGTH_1", 10, "Length", 1, "", 1}},
                                            {{"C-100", {"1.4", "Y", "12.5"}}}));
  SetCdtVal(1, 425, "", 1);
  show(4, 1);
  const int32_t rows_linked = grid->Rows();
  // Counts the rows of a code, because a lookup by row_of gives one position and would not reveal
  // a second copy.
  auto count = [&](int32_t code) {
    int n = 0;
    for (int32_t r = 0; r < grid->Rows(); ++r) n += grid->RowData(r) == code ? 1 : 0;
    return n;
  };
  // Off: the service panel goes, up to the actions; on again: once.
  click(row_of(425));
  EXPECT_EQ(value_of(425), "No");
  EXPECT_EQ(count(1001), 0);
  EXPECT_EQ(count(-10015), 0);
  // With the link off nothing stands between the link row and the actions, so the calculated group
  // doesn't appear either.
  EXPECT_EQ(grid->RowData(row_of(425) + 1), kGrpActions);
  click(row_of(425));
  EXPECT_EQ(count(1001), 1);
  EXPECT_EQ(count(-10016), 1);
  // The same total as at the start covers the rows that are not counted by code.
  EXPECT_EQ(grid->Rows(), rows_linked);
}

TEST_F(CustPageTest, ActionsByDesignMethodAndSelection) {
  auto& mv = nv::shell::model_values();
  struct Case {
    int16_t method, selection;
    std::vector<int32_t> uk;  // the UK actions shown
  };
  // Method 100 alone brings these actions. Three of them appear with or without a selected
  // customer, and 250 needs one.
  const Case cases[] = {
      {100, 1, {250, 431, 430, 432}}, {100, 0, {431, 430, 432}}, {101, 1, {}}, {102, 1, {}}, {0, 1, {}},
  };
  for (const Case& c : cases) {
    mv.Design_Method = c.method;
    int32_t r = 1;
    int16_t sel = c.selection;
    Grd_Show_Cust(r, sel);
    std::vector<int32_t> got;
    // The codes are collected in the order they are asked for here, so the comparison says which
    // actions exist and nothing about their order on the page.
    for (int32_t code : {250, 431, 430, 432})
      if (has_action(code)) got.push_back(code);
    EXPECT_EQ(got, c.uk) << c.method << " " << c.selection;
    // Commands 14 and 54 exclude each other: 14 is offered without a selection, 54, the delete
    // action, with one.
    EXPECT_EQ(has_action(14), c.selection == 0) << c.method;
    EXPECT_EQ(has_action(54), c.selection != 0) << c.method;
  }
  // Selection flag 0: the page ends with the cancel and the UK actions.
  mv.Design_Method = 0;
  int32_t r = 1;
  int16_t sel = 0;
  Grd_Show_Cust(r, sel);
  EXPECT_EQ(grid->TextMatrix(grid->Rows() - 1, 0), "   Cancel Current GDI Command");
  // The header sits directly above the last row, so with method 0 and no selection the cancel is
  // the only action.
  EXPECT_EQ(grid->TextMatrix(grid->Rows() - 2, 0), "[-] Actions - Select One...");
}

// Writes two pictures for a person to look at. It checks that they could be saved, not what they
// show.
TEST_F(CustPageTest, PictureOfThePage) {
  auto& mv = nv::shell::model_values();
  mv.Design_Method = 100;
  ASSERT_TRUE(nv::data::test::attach_keyed(
      0, 6, {{"ADDRESS", 10, "Service Address", 1, "", 1}, {"METER", 10, "Meter Type", 1, "", 1}},
      {{"C-100", {"12 High Street, Lower Marsh", "U6 Diaphragm"}}}));
  SetCdtVal(1, 425, "", 1);
  SetCdtVal(1, 418, "", 4);
  SetCdtVal(1, 451, "", 10);
  // Together with line type 4 and the fixture's tap at 500, 0 this makes a polyline of five
  // vertices, so the picture includes the vertex count row.
  SetCdtVal(1, 452, "", 14);
  nv::shell::settings_globals().Panel_Width = 30;
  g->Maximize_Window();
  // Handling an event such as a resize can post further ones, so several rounds are run to let the
  // window settle before the page is shown and grabbed.
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
  show(4, 1);
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
  const auto dir = nv::shell::test::test_output("data_panel");
  EXPECT_TRUE(g->grab().save(QString::fromStdString((dir / "customer_page.png").string())));
  // The page may be taller than the grid, so the second picture starts at the attribute group to
  // take in the lower rows.
  grid->setTopRow(row_of(kGrpAttribute));
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
  EXPECT_TRUE(g->grab().save(QString::fromStdString((dir / "customer_page_lower.png").string())));
}

}  // namespace
}  // namespace nv::editor::test
