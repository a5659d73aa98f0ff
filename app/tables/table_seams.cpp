/*
 * Builds the default callbacks through which the table windows reach the printer, the editor, the
 * solver, the attribute link and the dialogs. One TableSeams object, made at first use, holds them
 * together with the attribute settings and data lists. The report callbacks work as a chain:
 * set-up fills the geometry, the widths are calculated, Draw_Grid_Lines trims them and the header
 * prints with what is left. The attribute callbacks share the table's Current record, which
 * Find_Att_Record sets and the readers and the writer then use. Some entries do nothing or give a
 * fixed answer.
 */
#include "tables/table_seams.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analysis/analysis_seams.h"
#include "editor/delete_pipes.h"
#include "editor/edit_seams.h"
#include "editor/undo_restore.h"
#include "editor/annotation_records.h"
#include "editor/groups.h"
#include "editor/editor_state.h"
#include "editor/undo_journal.h"
#include "editor/view_settings.h"
#include "analysis/solve_entry.h"
#include "editor/GDI.h"
#include "editor/command_router.h"
#include "editor/editor_seams.h"
#include "editor/favourites.h"
#include "lists/code_conversions.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/report_printer.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "shell/SetPath.h"
#include "shell/shell_globals.h"
#include "shell/text_conversion.h"
#include "store/nv10gdi.h"
#include "tables/FindValue.h"
#include "tables/Pop_Fitting.h"
#include "tables/SetColumns.h"
#include "tables/SetGoto.h"
#include "tables/facility_types.h"
#include "tables/fittings.h"
#include "tables/grid_report.h"
#include "tables/ViewNode.h"
#include "tables/table_upgrade.h"
#include "tables/table_view.h"

namespace nv::tables {
namespace {

// The page machinery of grid reports, as the print settings give it: the
// program's own printer set-up, the paper widths of the grid's columns,
// the title and captions in bold, and the footer on the bottom line.
double print_setting(int16_t entry) { return nv::analysis::analysis_seams().Report_Print_Setting(entry); }

// Drops characters from the end until the text fits. The empty test also ends the loop for a width
// below zero, which arises when a column is narrower than the gap taken off it.
std::string cut_to(nv::platform::ReportPrinter& p, std::string text, float width) {
  while (!text.empty() && p.TextWidth(text) > width) text.pop_back();
  return text;
}

void fill_page_machinery(TableSeams& s) {
  using nv::platform::FlexGrid;
  using nv::platform::ReportPrinter;
  s.Report_Printer = []() -> ReportPrinter* { return nv::analysis::analysis_seams().Report_Printer(); };
  s.Setup_Report_Printer = [](ReportPrinter& p, PrintGeometry& g) {
    nv::analysis::ReportLayout l;
    nv::analysis::analysis_seams().Setup_Report_Printer(p, l);
    // The gap is in inches, like the column widths it is added to below.
    g.gap = 0.025f;
    g.line_offset = static_cast<float>(l.line_offset);
    g.line_height = static_cast<float>(l.line_height);
    g.left = static_cast<float>(l.x0);
    g.top = static_cast<float>(l.y0);
    g.printable_height = static_cast<float>(l.printable_height);
    g.printable_width = static_cast<float>(l.printable_width);
    // The clamp comes before the narrowing, so a large line count cannot wrap to a negative one.
    g.lines_per_page = static_cast<int16_t>(std::clamp<int32_t>(l.lines_per_page, 0, INT16_MAX));
  };
  // The scale compares the alphabet's width on paper with its width on the form, both in inches.
  // At 96 dots per inch, 480 pixels are 5 inches; if the printer needs 6, the scale is 1.2.
  // Without a form, or with no measurable width, it is 1.
  s.Get_Print_Text_Scale = [](ReportPrinter& p, QWidget* form) -> float {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (!form) return 1;
    const double form_in =
        QFontMetricsF(form->font()).horizontalAdvance(alphabet) / std::max(1, form->logicalDpiX());
    return form_in > 0 ? static_cast<float>(p.TextWidth(alphabet) / form_in) : 1;
  };
  s.Calc_Print_Col_Widths = [](ReportPrinter&, int16_t kind, FlexGrid* grid, int16_t last_col,
                               int16_t lines_in, int16_t& lines_out, float scale, float printable_width,
                               float gap, int16_t& two_row, int16_t check_width,
                               std::vector<float>& widths) -> float {
    // One entry per column from 0 to last_col. There is at least one entry even when last_col is
    // negative.
    widths.assign(static_cast<size_t>(std::max<int16_t>(0, last_col)) + 1, 0.0f);
    float total = 0;
    for (int16_t c = 0; c <= last_col; ++c) {
      // A column under 120 twips counts as hidden and gets width 0, which the header skips. One of
      // 1440 twips at scale 1 gets 1 + 0.025 + 0.014 = 1.039 inches.
      const int32_t w = grid->ColWidth(c);
      widths[c] = w < 120 ? 0.0f : static_cast<float>(w / 1440.0 * scale + gap + 0.014);
      total += widths[c];
    }
    // For this kind column 1 takes whatever the others leave: with 7.5 inches printable and 5 used
    // by the rest it gets 2.5, and never less than 0. The total is then summed again, since the
    // width check below relies on it.
    if (kind == 102 && last_col >= 1) {
      widths[1] = std::max(0.0f, printable_width - (total - widths[1]));
      total = 0;
      for (float w : widths) total += w;
    }
    // The question is asked only if the caller wants the width checked. Answering No returns 0
    // before two_row and lines_out are set, so the caller has to look at the return value first.
    if (total > printable_width && check_width != 0) {
      const bool mm = print_setting(23) != 0;
      // Widths are kept in inches and converted for the message alone: 8.5 shows as "8.50" in
      // inches or "216" in millimetres.
      auto num = [&](double v) {
        char b[32];
        std::snprintf(b, sizeof b, mm ? "%.0f" : "%.2f", mm ? v * 25.4 : v);
        return std::string(b);
      };
      const std::string unit = mm ? "mm" : "in";
      if (nv::platform::msg_box("Report Is Wider (" + num(total) + " " + unit +
                                    ") Than Available Page Width (" + num(printable_width) + " " + unit +
                                    ") - Continue Printing?",
                                "Norvanta Error...", NV_MB_YESNO) == NV_ID_NO)
        return 0;
    }
    // A caption row taller than the first data row means captions on two lines, which costs the
    // page one line. The row count is tested first because row 1 is read.
    two_row = grid->Rows() > 1 && grid->RowHeight(0) > grid->RowHeight(1) ? 1 : 0;
    lines_out = static_cast<int16_t>(two_row ? lines_in - 1 : lines_in);
    return total;
  };
  s.Print_Report_Title = [](ReportPrinter& p, const PrintGeometry& g, const std::string& title,
                            int16_t count) {
    p.setFontBold(true);
    p.CurrentX = g.left;
    p.CurrentY = g.top;
    p.Print(title);
    p.setFontBold(false);
    for (int16_t i = 0; i < count; ++i) p.Print("");
  };
  // No ruling is drawn; the widths of the block's columns are trimmed to
  // the page as the ruling would.
  s.Draw_Grid_Lines = [](ReportPrinter&, const PrintGeometry& g, float& block_top, int16_t, int16_t,
                         int16_t first_col, int16_t last_block_col, int16_t two_row, float& base,
                         std::vector<float>& widths, int16_t number_column) {
    // The first column to pass the right edge is cut to the room left, and the loop stops there.
    // With the edge at 8.0 and a column of 1.5 starting at 7.2, its width becomes 0.8. The change
    // is made in the caller's vector, so this has to run before the header and rows that should
    // fit the page.
    float x = g.left + (number_column && !widths.empty() ? widths[0] : 0);
    const float right = g.left + g.printable_width;
    for (int16_t c = first_col; c <= last_block_col && c < static_cast<int16_t>(widths.size()); ++c) {
      if (x + widths[c] > right) {
        widths[c] = std::max(0.0f, right - x);
        break;
      }
      x += widths[c];
    }
    // block_top is moved in the caller's variable, so a second call with the same variable shifts
    // it again. `base` lies one line lower when the captions take two lines.
    block_top += g.line_offset;
    base = block_top + (two_row ? g.line_height : 0);
  };
  s.Print_Grid_Header = [](ReportPrinter& p, const PrintGeometry& g, FlexGrid* grid, float block_top,
                           int16_t last_block_col, int16_t, const std::vector<float>& widths,
                           int16_t first_col, int16_t number_column) {
    p.setFontBold(true);
    float x = g.left;
    // The text is cut to the width less the gap, but x moves on by the full width, so the next
    // caption starts at its own column's edge.
    auto caption = [&](int16_t c) {
      p.CurrentX = x + g.gap;
      p.CurrentY = block_top;
      p.Print(cut_to(p, grid->TextMatrix(0, c), widths[c] - g.gap), false);
      x += widths[c];
    };
    if (number_column && !widths.empty()) caption(0);
    // With a number column, column 0 has just been printed, so the loop starts at 1 or later. A
    // block starting at column 5 thus shows column 0 and then 5 onwards.
    for (int16_t c = std::max<int16_t>(first_col, number_column ? 1 : 0);
         c <= last_block_col && c < static_cast<int16_t>(widths.size()); ++c)
      if (widths[c] > 0) caption(c);
    p.setFontBold(false);
  };
  s.Print_Page_Footer = [](ReportPrinter& p, const PrintGeometry& g, const std::string& text) {
    const float y = g.top + g.printable_height - g.line_height;
    p.CurrentX = g.left;
    p.CurrentY = y;
    p.Print("Norvanta 10.0", false);
    // Print setting 18 decides whether the text appears. It is set against the right edge by
    // taking its own width off, on the same line as the name at the left.
    if (print_setting(18) != 0) {
      p.CurrentX = g.left + g.printable_width - p.TextWidth(text);
      p.CurrentY = y;
      p.Print(text, false);
    }
  };
  // Rounding to two decimals first keeps tiny excesses from adding a whole unit: 3.001 becomes
  // 3.00 and gives 3, while 3.01 gives 4. Negative values also go upwards, -2.5 to -2.
  s.Round_Up_Value = [](double v) -> int32_t {
    if (v == 0) return 0;
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", v);
    const double two = std::strtod(b, nullptr);
    const double whole = std::floor(two);
    return static_cast<int32_t>(two > whole ? whole + 1 : whole);
  };
}

// The pipes' attribute link over the editor's in-memory attribute table
// of that kind (whose undo copies the journal keeps): records keyed by
// LINK_ID, one value per field of Pipe_Att.fields.
nv::editor::AttTable* att_table(int16_t kind) {
  // Any other kind gets null, which the callers below treat as having no record.
  return kind == 1 ? &nv::editor::edit_seams().Att[1] : nullptr;
}
// The position found here also indexes a record's values, so fields and values must stay in the
// same order. An unknown name gives -1, which att_value answers with an empty text.
int32_t att_field_index(const std::string& name) {
  const auto& f = table_seams().Pipe_Att.fields;
  for (size_t i = 0; i < f.size(); ++i)
    if (f[i].name == name) return static_cast<int32_t>(i);
  return -1;
}
// Current counts from 1 and 0 means no record, hence the step down by one. A record may hold fewer
// values than there are fields; the ones it lacks read as empty.
std::string att_value(int16_t kind, int32_t index) {
  nv::editor::AttTable* t = att_table(kind);
  if (!t || index < 0 || t->Current < 1 || size_t(t->Current) > t->Records.size()) return {};
  const auto& v = t->Records[size_t(t->Current - 1)].values;
  return size_t(index) < v.size() ? v[size_t(index)] : std::string();
}
// Turns a stored code into its list text. The match is on the code's plain decimal form, so "3"
// finds code 3 but "03" does not; a value without a match is returned as it is.
std::string coded_text(const AttDefinition& d, const std::string& value) {
  if (d.data_list.empty()) return value;
  for (const auto& l : table_seams().Att_Data_Lists)
    if (l.name == d.data_list)
      for (const auto& e : l.entries)
        if (std::to_string(e.code) == value) return e.text;
  return value;
}

void fill_attribute_link(TableSeams& s) {
  // Returns 1 for a hit, not the record's number, and makes that record current. A miss leaves
  // Current where it was, so a caller that ignores the 0 would go on to read the previous record.
  s.Find_Att_Record = [](int16_t kind, const std::string& key) -> int32_t {
    nv::editor::AttTable* t = att_table(kind);
    const AttSettings& a = table_seams().Pipe_Att;
    if (!t || a.attached == 0 || key.empty()) return 0;
    for (size_t i = 0; i < t->Records.size(); ++i)
      if (t->Records[i].LINK_ID == key) {
        t->Current = static_cast<int32_t>(i + 1);
        return 1;
      }
    return 0;
  };
  s.Get_Att_Field_Text = [](int16_t kind, const std::string& name) -> std::string {
    const auto& defs = table_seams().Pipe_Att.definitions;
    const std::string v = att_value(kind, att_field_index(name));
    // Definitions are used from entry 1 on. A field that has no definition comes back as its
    // stored value, with no list lookup.
    for (size_t k = 1; k < defs.size(); ++k)
      if (defs[k].name == name) return coded_text(defs[k], v);
    return v;
  };
  s.Att_Field_Name = [](int16_t kind, int16_t index) -> std::string {
    const AttSettings& a = table_seams().Pipe_Att;
    if (kind != 1) return {};
    // The file type decides both the source and the base of the index: types 6, 7 and 9 take names
    // from the definitions, counted from 1, and the others from the fields, counted from 0. An
    // index out of range gives an empty name.
    const int16_t t = a.Att_File_Type;
    if (t == 6 || t == 7 || t == 9)
      return index >= 1 && size_t(index) < a.definitions.size() ? a.definitions[size_t(index)].name : "";
    return index >= 0 && size_t(index) < a.fields.size() ? a.fields[size_t(index)].name : "";
  };
  s.Get_Att_Value = [](int16_t kind, int16_t index) { return att_value(kind, index); };
  // Here k counts definitions, not fields. The value is found through the definition's name, so
  // the two lists need not be in the same order.
  s.Get_Att_Column_Text = [](int16_t kind, int16_t k) -> std::string {
    const auto& defs = table_seams().Pipe_Att.definitions;
    if (k < 1 || size_t(k) >= defs.size()) return {};
    return coded_text(defs[size_t(k)], att_value(kind, att_field_index(defs[size_t(k)].name)));
  };
  // Items are added to what the list box already holds unless `clear` is set. Each carries its
  // code as item data, so the choice can be read back as a code rather than by its text.
  s.Fill_Att_List_Combo = [](QComboBox* combo, const std::string& list, int16_t clear, int16_t) {
    if (!combo) return;
    if (clear) combo->clear();
    for (const auto& l : table_seams().Att_Data_Lists)
      if (l.name == list)
        for (const auto& e : l.entries) combo->addItem(QString::fromStdString(e.text), e.code);
  };
  s.Update_Att_Field = [](int16_t kind, const std::string& field, const std::string& text, double number,
                          bool is_number) {
    nv::editor::AttTable* t = att_table(kind);
    const int32_t i = att_field_index(field);
    if (!t || i < 0 || t->Current < 1 || size_t(t->Current) > t->Records.size()) return false;
    auto& v = t->Records[size_t(t->Current - 1)].values;
    // The record grows when the field lies beyond its values: with 2 values and index 4 it becomes
    // 5 long, the new ones between empty. Only the table in memory changes.
    if (v.size() <= size_t(i)) v.resize(size_t(i) + 1);
    v[size_t(i)] = is_number ? nv::platform::vb_cstr(number) : text;
    return true;
  };
}

TableSeams defaults() {
  TableSeams s;
  s.Select_List_Text = [](QComboBox* list, const std::string& text, int16_t typed) {
    if (!list) return;
    nv::lists::ComboBoxList l(list);
    nv::lists::Select_List_Text(l, text, typed);
  };
  s.Flow_Eq_Name = [](int16_t code) { return nv::lists::Flow_Eq_Name(code); };
  s.Flow_Eq_Code = [](const std::string& name) { return nv::lists::Flow_Eq_Code(name); };
  s.SortPipe = [](int16_t mode, int32_t count, int32_t* index) { return SortPipe(mode, count, index); };
  // An empty body, here and in similar entries below, lets table code make the call without first
  // testing whether the entry is set.
  s.Paint_Image = [](int16_t, int16_t) {};
  s.SetPath = [] { nv::shell::Show_SetPath(); };
  // The editor's router, while the editor is open.
  s.CMD__Router = [](int16_t n, int16_t focus) {
    if (nv::editor::gdi()) nv::editor::CMD__Router(n, focus);
  };
  s.CMD_Find_Pipe = [](int16_t, int32_t) {};
  s.GDI = []() -> QWidget* { return nv::editor::gdi(); };
  // Field 43 into a buffer of 21, untrimmed.
  s.Get_Pipe_Str = [](int32_t record, int16_t code) {
    if (code != 43) return std::string();
    // The array has one byte more than the 21 blanks put in, so a zero always follows them and the
    // length is bounded.
    char buf[22] = {};
    std::memset(buf, ' ', 21);
    GetPdtVal(record, buf, 43);
    return std::string(buf, strnlen(buf, 21));
  };
  s.Grd_Add_Favorite = [](int32_t record, int16_t kind) { nv::editor::Grd_Add_Favorite(record, kind); };
  // The attribute link is never attached, so no data list is ever read.
  s.Load_Data_List = [](std::vector<DataList>&, int16_t&, const std::string&) -> int16_t { return 0; };
  s.SetPrintGridReport = [](int16_t) {};
  s.Print_Progress = [](const std::string&) {};
  s.Print_Cancel = 0;
  fill_page_machinery(s);
  fill_attribute_link(s);
  s.CSV_DB_Find_Key = [](int16_t, const std::string&) -> int32_t { return 0; };
  // The record tables write their current tab's records; the pipe table
  // its record number bare.
  s.Save_Grid_CSV = [](TableView& view, int16_t kind, const std::string& suffix) {
    static const std::vector<int32_t> none(1, 0);
    const std::vector<int32_t>* index = view.Record_Index();
    // Table kind 4 is written as pipes (1), kind 3 as nodes (2) and any other as customers (0). A
    // view without an index passes a one-element list holding 0, as Save_Grid_CSV takes a
    // reference.
    const int16_t record_kind = kind == 4 ? 1 : kind == 3 ? 2 : 0;
    Save_Grid_CSV(view, kind, suffix, index ? *index : none, kind == 4 ? 78 : 0, record_kind,
                  table_seams().Pipe_Att);
  };
  s.Print_Grid_Report = [](TableView& view, int16_t tab, const std::string& title, int16_t check_width,
                           int16_t kind) -> int16_t {
    // The index goes on as a pointer, so a view without one passes null here instead of a stand-by
    // list.
    return Print_Grid_Report(view, view.GRD(tab), title, check_width, kind, view.Record_Index(), 1);
  };
  s.FindValue = [](int16_t target, const std::string& caption, QWidget* caller) {
    Show_FindValue(target, caption, caller);
  };
  s.SetGoto = [](QWidget* caller) { Show_SetGoto(caller); };
  s.SetColumns = [](TableView& view, int16_t tab) {
    // Show_SetColumns takes no arguments and so learns its form and grid from these globals; both
    // have to be set before it is called.
    find_globals().Columns_Target_Form = view.form();
    find_globals().Columns_Target_Grid = view.GRD(tab);
    Show_SetColumns();
  };
  s.Cust_Record_Index = [] { return std::vector<int32_t>{0}; };
  s.Node_Record_Index = [] { return Node_Table_Rows(); };
  // Both entries share this callback, which reports 0 to the caller whatever is asked.
  s.Find_Val_Text_Report = s.Find_Val_Cust_CSV = [](const std::string&, int32_t, int16_t, int32_t& result) {
    result = 0;
  };
  s.Recalc_All_Fitting_EqL = [] { Recalc_All_Fitting_EqL(); };
  s.Pop_Fitting = [](QWidget* over) { Show_Pop_Fitting(over); };
  s.Upgrade_Pipe_Table = Upgrade_Pipe_Table;
  s.Upgrade_Reg_Table = Upgrade_Reg_Table;
  s.Upgrade_Comp_Table = Upgrade_Comp_Table;
  s.Upgrade_Valve_Table = Upgrade_Valve_Table;
  s.Upgrade_Well_Table = Upgrade_Well_Table;
  s.Upgrade_Fitting_Table = Upgrade_Fitting_Table;
  s.Move_Item_Facility = [](int32_t old_id, int32_t new_id) {
    char buf[4097] = {};
    // Record 0 is asked for the count, and the records themselves run from 1. Every one is
    // checked, since several texts can refer to the same facility; the graphics below are handled
    // alike with their own field numbers.
    const int32_t texts = static_cast<int32_t>(GetGtxVal(0, buf, 615));
    for (int32_t i = 1; i <= texts; ++i)
      if (static_cast<int32_t>(GetGtxVal(i, buf, 609)) == old_id) SetGtxVal(i, 609, "", new_id);
    const int32_t graphics = static_cast<int32_t>(GetUgdVal(0, 726));
    for (int32_t i = 1; i <= graphics; ++i)
      if (static_cast<int32_t>(GetUgdVal(i, 713)) == old_id) SetUgdVal(i, 713, new_id);
  };
  s.Undo_Restore = [](int16_t filter, int16_t redo, int16_t view) {
    nv::editor::Undo_Restore(filter, redo, view);
  };
  s.Node_Find_Att_Record = [](int16_t, const std::string&) -> int16_t { return 0; };
  // The null flag is what tells the caller that there is no value, as opposed to an empty one.
  s.Node_Get_Att_Value = [](int16_t, const std::string&, int16_t, bool& is_null) {
    is_null = true;
    return std::string();
  };
  s.Node_CSV_DB_Find_Key = [](const std::string&) -> int32_t { return 0; };
  s.Node_CSV_DB_Read_Value = [](int16_t, int32_t) { return std::string(); };
  s.Node_Update_Att_Field = [](int16_t, int16_t, const std::string&, double, int16_t) {};
  // Clearing still works on request, but no items are added.
  s.Node_Fill_Att_List_Combo = [](QComboBox* list, const std::string&, int16_t clear, int16_t) {
    if (list && clear) list->clear();
  };
  s.CMD_Find_Node = [](int16_t mode, int32_t record, const std::string& name) {
    nv::editor::call_method("CMD_Find_Node", {double(mode), double(record)}, name);
  };
  s.Delete_Pipe_Rec = [](int32_t link, int16_t journal, int16_t orphans, int16_t customers, int16_t step,
                         int16_t take_off) {
    nv::editor::Delete_Pipe_Rec(link, journal, orphans, customers, step, take_off);
  };
  s.Delete_Pipe_Selection = [](int16_t ask, int16_t journal, int16_t step) {
    nv::editor::Delete_Pipe_Selection(ask, journal, step);
  };
  s.Init_Gtx_Record = [](int32_t r) { nv::editor::Init_Gtx_Record(r); };
  s.Init_Ugd_Record = [](int32_t r) { nv::editor::Init_Ugd_Record(r); };
  s.Default_Text_Height = [] {
    // The height is one 75th of the current view's width: a view 7500 across gives 100. The
    // absolute value keeps it positive when left and right are swapped.
    const auto& e = nv::editor::view_state().View_Extents[nv::editor::current_view()];
    return std::fabs(e.Right - e.Left) / 75;
  };
  s.CMD_Del_Group = [](int32_t group, int16_t& new_step, int16_t) {
    // Group 0 is passed over, so nothing is deleted and new_step keeps the caller's value.
    if (group != 0) nv::editor::Delete_Group_Members(group, 0, new_step);
  };
  s.Extract_Selected_Pipes = [] {};
  // No window opens; the result is set at once, so a caller that reads Dialog_Result afterwards
  // finds -1 and not the result of an earlier dialog.
  s.SetQuery = [](int16_t) { nv::shell::settings_globals().Dialog_Result = -1; };
  s.SetMultiEdit = [](int16_t) { nv::shell::settings_globals().Dialog_Result = -1; };
  s.Solve_Model = [](const std::string& run, int16_t log, int16_t no_sizing, int16_t post, int16_t new_log) {
    nv::analysis::Solve_Model(run, log, no_sizing, post, new_log);
  };
  s.Reset_Node_Table = s.Reset_Cust_Table = [] {};
  return s;
}

}  // namespace

// The callbacks that call table_seams() do so when they run, not while defaults() builds them.
// That has to stay so: a call from inside defaults() would enter the static's initialisation a
// second time.
TableSeams& table_seams() {
  static TableSeams s = defaults();
  return s;
}
// The same object is assigned anew, so references to it stay valid, but callbacks bound since the
// start, the attribute settings and the data lists all go back to their defaults.
void reset_table_seams() { table_seams() = defaults(); }

}  // namespace nv::tables
