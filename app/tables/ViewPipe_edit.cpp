// Editing in the pipe table: the cell click opens the column's editor or
// acts at once, a commit writes the pipe field by field as one undo step,
// and the toolbar deletes pipes, undoes and works on the listed pipes as a
// selection set.
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <cstdlib>

#include "base/engineering_helpers.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "editing/fittings.h"
#include "editing/node_atmosphere.h"
#include "editing/undo_journal.h"
#include "editor/pipe_vertices.h"
#include "editwin/picking.h"
#include "lists/file_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/unit_lists.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/ViewPipe.h"
#include "tables/att_link.h"
#include "tables/fnct_report.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

// Reads a numeric field; the call also wants a text buffer, whose content is dropped here. Record
// 0 gives table-wide values: pdt(0, 100) bounds the valid record numbers.
double pdt(int32_t record, int32_t code) {
  char none[2] = {};
  return GetPdtVal(record, none, code);
}

std::string upper(const std::string& s) { return ascii_upper(s); }

// The row's hydraulic type as its cell shows it, in capitals.
std::string hydraulic_type(const FlexGrid* g, int32_t row, int32_t col) {
  return upper(nv::shell::Buffer_To_Text(g->TextMatrix(row, col)));
}

bool form_open(int16_t number) { return nv::shell::form_placement_state().Form_Table[number].open != 0; }

// Chooses the write in Save_Data. Code stores a list entry's number, Number a checked typed
// number, Text the string, and Toggle the value handed in by the caller; Attribute goes to
// Save_Att_Data and Nothing ends the commit before a write.
enum class Store { Nothing, Code, Number, Text, Toggle, Attribute };
enum class After { None, Refit, Repaint, Facility };

// Ties a column to the pipe field it writes. The field can differ from the column code: columns 9
// and 20 both write field 9. Where unit_key is null, factor_field is not read.
struct CellRule {
  Store kind;
  int16_t field;
  After after;
  const char* unit_key;  // the factor that follows a unit text
  int16_t factor_field;
};

// Works from the code kept in ColData, not from the column's position. A new column opens a text
// box through GRD_Click's default, yet its entry is dropped until it has a case here.
CellRule rule_of(int32_t code) {
  switch (code) {
    case 4:
      return {Store::Code, 4, After::Refit, nullptr, 0};
    case 5:
      return {Store::Code, 5, After::Refit, nullptr, 0};
    case 6:
      return {Store::Toggle, 6, After::None, nullptr, 0};
    case 7:
      return {Store::Text, 7, After::Refit, nullptr, 0};
    case 8:
      return {Store::Toggle, 8, After::Repaint, nullptr, 0};
    case 9:
    case 111:
    case 112:
    case 113:
      return {Store::Number, 9, After::None, nullptr, 0};
    case 10:
      return {Store::Text, 10, After::Refit, "LUS", 94};
    case 11:
      // The row's total efficiency follows.
      return {Store::Number, 11, After::Repaint, nullptr, 0};
    case 114:
      return {Store::Number, 11, After::None, nullptr, 0};
    case 13:
      return {Store::Text, 13, After::None, "QUS", 97};
    case 15:
      return {Store::Text, 15, After::None, "PUS", 96};
    case 17:
      return {Store::Code, 17, After::Facility, nullptr, 0};
    // Columns 20 and 21 use the fields of a pipe's length and length unit (9, 10 and 94) for a set
    // pressure and its unit, so Save_Data picks the range check by column.
    case 20:
      return {Store::Number, 9, After::Refit, nullptr, 0};
    case 21:
      return {Store::Text, 10, After::Refit, "PUS", 94};
    case 34:
      return {Store::Code, 34, After::None, nullptr, 0};
    case 38:
      return {Store::Number, 38, After::None, nullptr, 0};
    case 43:
      return {Store::Text, 43, After::Repaint, nullptr, 0};
    case 49:
      return {Store::Text, 49, After::Refit, "DUS", 92};
    case 58:
      return {Store::Toggle, 58, After::Repaint, nullptr, 0};
    case 76:
      return {Store::Number, 76, After::None, nullptr, 0};
    case 88:
      return {Store::Code, 5, After::None, nullptr, 0};
    default:
      if (code >= 2000 && code <= 2999) return {Store::Attribute, 0, After::None, nullptr, 0};
      return {Store::Nothing, 0, After::None, nullptr, 0};
  }
}

// Yields the number kept as the current item's data, or -1 when nothing is selected or the data is
// no number. The ok flag is needed because toInt() returns 0 on failure, and 0 is also a real
// code.
int32_t chosen_code(QComboBox* c) {
  const int i = c->currentIndex();
  if (i < 0) return -1;
  bool ok = false;
  const int32_t v = c->itemData(i).toInt(&ok);
  return ok ? v : -1;
}

QString control_qtext(QWidget* w) {
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return {};
}
std::string control_text(QWidget* w) { return utf8_to_ansi(control_qtext(w).toStdString()); }

}  // namespace

// The opening text is read after Place_Grid_Editor, so whatever that call leaves in the control
// counts as unchanged when Save_Data compares.
void ViewPipe::open_editor(int16_t tab, int16_t kind, int32_t record) {
  Edit_Record = record;
  Place_Grid_Editor(*this, tab, kind, st.Edit_Row, st.Edit_Col, 0);
  QWidget* w = kind == kEditorList    ? static_cast<QWidget*>(grd_lst_)
               : kind == kEditorCombo ? static_cast<QWidget*>(grd_combo_)
                                      : static_cast<QWidget*>(grd_dat_);
  edit_open_text_ = control_text(w);
}

// Tells whether a click on the cell brings up the drop-down list, without opening it. It has to
// agree with the cases in GRD_Click: a column given another editor there must be changed here too.
bool ViewPipe::opens_list(FlexGrid* g, int32_t row, int32_t code) const {
  switch (code) {
    case 4:
    case 5:
    case 10:
    case 13:
    case 15:
    case 17:
    case 21:
    case 34:
    case 49:
      return true;
    case 7:
    case 88: {
      if (g != grd_[0] || Hyd_Type_Col <= 0) return false;
      const std::string type = hydraulic_type(g, row, Hyd_Type_Col);
      if (code == 88) return type == "COMPRESSOR";
      return type == "COMPRESSOR" || type == "FITTING" || type == "VALVE" || type == "WELL" ||
             type == "REGULATOR" || type == "GOVERNOR";
    }
    default: {
      if (code < 2000 || code > 2999) return false;
      const AttSettings& att = Att_Settings_Of(1);
      // Attribute columns count from 2000 and entry 0 is passed over: 2003 looks up
      // definitions[3], while 2000 itself and codes past the last definition give false.
      const size_t k = static_cast<size_t>(code - 2000);
      return k >= 1 && k < att.definitions.size() && !att.definitions[k].data_list.empty();
    }
  }
}

// The previous edit is closed with the old Edit_Row and Edit_Col before anything else, then the
// highlight moves. A locked cell, a row without a record number or an inactive pipe ends the
// click; otherwise the column's code decides what opens.
void ViewPipe::GRD_Click(int16_t index) {
  Grid_Mouse_Down = 0;
  int16_t save = 1;
  Close_Grid_Edit(*this, current_tab(), save, st.Edit_Row, st.Edit_Col);
  Hilit_Grid_Row(*this, st.Highlighted_Row, 0, index, Clicked_Row(*this, index));
  if (Grid_Cell_Locked(*this, index, st.Edit_Row)) return;
  FlexGrid* g = grd_[index == 1 ? 1 : 0];
  const int32_t row = g->Row();
  std::string type;
  if (index == 0 && Hyd_Type_Col > 0)
    type = hydraulic_type(g, row, Hyd_Type_Col);
  const int32_t record = static_cast<int32_t>(vb_val(g->TextMatrix(row, 0)));
  if (record == 0 || GetFacActivePipe(record) == 0) return;
  const int32_t code = g->ColData(g->Col());
  using nv::lists::ComboBoxList;
  auto list = [&](auto fill) {
    grd_lst_->clear();
    ComboBoxList l(grd_lst_);
    fill(l);
    open_editor(index, kEditorList, record);
  };
  // Commits a two-state cell at once, with no editor shown. Save_Data finds its cell through
  // st.Edit_Row, st.Edit_Col and Edit_Record, so all three are set first; a zero row or column
  // would make it return without writing. It takes the tab by reference, hence the copy t.
  auto toggle = [&](const char* new_text, int16_t value) {
    g->setTextMatrix(row, g->Col(), new_text);
    st.Edit_Row = row;
    st.Edit_Col = static_cast<int16_t>(g->Col());
    Edit_Record = record;
    edit_open_text_.clear();
    int16_t t = index;
    Save_Data(t, value);
  };
  const std::string cell = upper(nv::shell::Buffer_To_Text(g->TextMatrix(row, g->Col())));
  switch (code) {
    case 4:
      list([](ComboBoxList& l) { nv::lists::Make_Pipe_List(l, "HYD_TYPE", 1); });
      break;
    case 5:
      list([](ComboBoxList& l) { nv::lists::Make_Pipe_List(l, "EQ_PIPE_FAC", 1); });
      break;
    // The stored flag runs opposite to the words: On is 0 and Off is 1. A text other than OFF, a
    // blank included, is turned to Off.
    case 6:
      if (cell == "OFF")
        toggle("On", 0);
      else
        toggle("Off", 1);
      break;
    // The size editor depends on the link type: a pipe gets the combo box, the facilities named
    // below get the drop-down list, with governors and regulators sharing the key REG, and another
    // or unknown type gets the plain text box.
    case 7: {
      if (type == "PIPE") {
        grd_combo_->clear();
        ComboBoxList l(grd_combo_);
        nv::lists::Make_File_List(l, "PIPE", 1);
        open_editor(index, kEditorCombo, record);
      } else if (type == "COMPRESSOR" || type == "FITTING" || type == "VALVE" || type == "WELL" ||
                 type == "REGULATOR" || type == "GOVERNOR") {
        const std::string key = type == "COMPRESSOR"                        ? "COMP"
                                : type == "GOVERNOR" || type == "REGULATOR" ? "REG"
                                                                            : type;
        list([&](ComboBoxList& l) { nv::lists::Make_File_List(l, key, 1); });
      } else {
        grd_dat_->clear();
        open_editor(index, kEditorText, record);
      }
      break;
    }
    case 8:
    case 58:
      if (cell == "YES")
        toggle("No", 0);
      else
        toggle("Yes", 1);
      break;
    case 10:
      list([](ComboBoxList& l) { nv::lists::Make_Unit_List(l, "LUS", 1); });
      break;
    case 13:
      list([](ComboBoxList& l) { nv::lists::Make_Unit_List(l, "QUS", 1); });
      break;
    case 15:
    case 21:
      list([](ComboBoxList& l) { nv::lists::Make_Unit_List(l, "PUS", 1); });
      break;
    case 17:
      list([](ComboBoxList& l) { nv::lists::Make_Pipe_List(l, "FACILITY", 1); });
      break;
    // Fitting_Pipe() names the pipe for the fittings window, so it is set before the window opens.
    // Result 0 is taken as a change; with another result the table is not repainted.
    case 18: {
      Fitting_Pipe() = record;
      table_seams().Pop_Fitting(this);
      if (nv::shell::settings_globals().Dialog_Result == 0) {
        nv::shell::model_io_state().Model_Saved = 0;
        Paint_Rows();
      }
      break;
    }
    case 34:
      list([](ComboBoxList& l) { nv::lists::Make_List(l, "SIZE_GRP", 1); });
      break;
    case 49:
      list([](ComboBoxList& l) { nv::lists::Make_Unit_List(l, "DUS", 1); });
      break;
    case 88:
      if (type == "COMPRESSOR")
        list([](ComboBoxList& l) { nv::lists::Make_Pipe_List(l, "PCONTROL", 1); });
      else
        nv::platform::beep();
      break;
    default:
      if (code >= 2000 && code <= 2999) {
        Att_Cell_Click(index, record, code);
      } else {
        grd_dat_->clear();
        open_editor(index, kEditorText, record);
      }
      break;
  }
}

// Commits the open editor or a toggle to the pipe. The checks come first and a failed one leaves
// the pipe untouched; then follow the undo copy, the field writes, the values worked out from them
// and the repaint. Outside the attribute columns, refusal and success both return 0, so the result
// does not tell them apart.
int16_t ViewPipe::Save_Data(int16_t& tab, int16_t toggle) {
  if (st.Edit_Row == 0 || st.Edit_Col == 0) return 0;
  FlexGrid* g = grd_[tab == 1 ? 1 : 0];
  const int32_t code = g->ColData(st.Edit_Col);
  const int32_t record = Edit_Record;
  char none[2] = {};
  // Edit_Record was noted when the editor opened, so it is tested again: a number outside 1 to
  // pdt(0, 100), or a pipe with a negative changed mark, is not written to.
  if (record < 1 || record > pdt(0, 100) || GetPdtChanged(record) < 0) return 0;
  // isHidden() looks at the widget's own flag, so the open editor is found even while the window
  // is not on screen, where isVisible() would be false for all three. With neither list nor combo
  // open the text box is taken, for toggles as well.
  QWidget* editor = !grd_lst_->isHidden()     ? static_cast<QWidget*>(grd_lst_)
                    : !grd_combo_->isHidden() ? static_cast<QWidget*>(grd_combo_)
                                              : static_cast<QWidget*>(grd_dat_);
  const std::string raw = control_text(editor);
  int32_t entry = -1;
  if (editor != grd_dat_) entry = chosen_code(static_cast<QComboBox*>(editor));
  const CellRule rule = rule_of(code);
  if (rule.kind == Store::Nothing) return 0;
  // An editor closed on the text it opened with changes nothing: no undo
  // step, no changed mark, no stale solution.
  if (rule.kind != Store::Toggle && raw == edit_open_text_) return 0;
  if (!nv::shell::Typed_Text_Held(control_qtext(editor))) return 0;
  std::string text;
  if (!nv::shell::One_Line_Text(raw, text)) return 0;
  // A unit chosen from its list is written as its unit's records hold it.
  if (rule.kind == Store::Text && rule.unit_key && editor != grd_dat_)
    text = nv::shell::Unit_Spelling(rule.unit_key, text);
  // Attribute columns leave here: the range checks, undo step and marks below do not run for them,
  // and Save_Att_Data's result is passed back.
  if (rule.kind == Store::Attribute) return Save_Att_Data(tab, record, code, text, entry);
  double number = 0;
  if (rule.kind == Store::Number && !nv::shell::typed_cell_number(text, number, g->TextMatrix(0, st.Edit_Col)))
    return 0;
  // A value no law can take is said and not taken, as the data panel does.
  const int32_t type = static_cast<int32_t>(pdt(record, 4));
  if (rule.kind == Store::Number && code == 11 && type == 0 &&
      !nv::shell::Efficiency_Value_In_Range(number)) {
    nv::shell::Refuse_Out_Of_Range("Efficiency", "Pipe", text);
    return 0;
  }
  if (rule.kind == Store::Number && code == 38 && type == 0 &&
      !nv::shell::Roughness_Value_In_Range(record, number)) {
    nv::shell::Refuse_Out_Of_Range("Roughness", "Pipe", text);
    return 0;
  }
  if (rule.kind == Store::Number && code == 9 && type == 0 &&
      !nv::shell::Length_Value_In_Range(number, pdt(record, 94))) {
    nv::shell::Refuse_Out_Of_Range("Length", "Pipe", text);
    return 0;
  }
  if (rule.kind == Store::Number && code == 20 &&
      !nv::editor::Set_Pressure_Value_In_Range(int32_t(pdt(record, 82)), number, pdt(record, 94))) {
    nv::shell::Refuse_Out_Of_Range("Set Pressure", type == 2 ? "Compressor" : "Regulator", text);
    return 0;
  }
  // A text longer than its field holds is said, the width named, not cut.
  static const char* const kKinds[] = {"Pipe", "Regulator", "Compressor", "Valve", "Well", "Fitting"};
  const char* kind_name = type >= 0 && type <= 5 ? kKinds[type] : "Pipe";
  // So is a size of none, which stops the next solve.
  if (rule.kind == Store::Text &&
      (rule.field == 7
           ? !nv::shell::Size_Code_Taken(kind_name, text)
           : !nv::shell::Text_Fits_Field(2, rule.field, rule.field == 43 ? "Link ID Number" : "Units",
                                         kind_name, text))) {
    if (static_cast<int32_t>(vb_val(g->TextMatrix(st.Edit_Row, 0))) == record) repaint_edit_row(tab, record);
    return 0;
  }
  // Any other value past the range of the field's own entry in the store's
  // table (a MAOP below 0, a value past a single) is said and not taken,
  // before an undo step is kept.
  if (rule.kind == Store::Number) {
    if (nv::shell::Store_Value_Refused(2, record, rule.field, number, text)) {
      if (static_cast<int32_t>(vb_val(g->TextMatrix(st.Edit_Row, 0))) == record)
        repaint_edit_row(tab, record);
      return 0;
    }
  }
  int16_t step = 1;
  // Has to stand after the last refusal and before the first SetPdtVal: the undo copy then holds
  // the old values, and a refused entry leaves no empty step. The same step goes to the vertex
  // drop below.
  nv::editor::Undo_Save_Pipe(record, step, 0);
  // A value the store refuses is named by the text as typed.
  const nv::shell::TypedValueText typed_as(text);
  const std::string buf = nv::shell::Make_Dll_Buffer(text);
  switch (rule.kind) {
    case Store::Code:
      if (code == 5 && entry < 0)
        SetPdtVal(record, 5, none, Fac_Equation_Code(static_cast<int32_t>(pdt(record, 17))));
      else
        SetPdtVal(record, rule.field, none, entry);
      break;
    case Store::Number:
      SetPdtVal(record, rule.field, none, number);
      break;
    case Store::Toggle:
      SetPdtVal(record, rule.field, none, toggle);
      break;
    case Store::Text:
      SetPdtVal(record, rule.field, buf.c_str(), 0);
      // A unit text and its factor are two fields that must change together. With the text alone
      // replaced, the pipe's value would go on being read with the old unit's factor.
      if (rule.unit_key) {
        double factor = 0;
        if (code == 13) {
          // The from-node's heating value in the base unit: energy rates
          // are divided by it, volume rates need no heating value at all.
          char n[2] = {};
          const int32_t from = static_cast<int32_t>(pdt(record, 81));
          float hv = static_cast<float>(GetNdtVal(from, n, 320) *
                                        nv::shell::model_values().Heating_Value_Unit_Factor);
          factor = nv::shell::Get_Unit_Factor("QUS", text, hv);
        } else {
          factor = nv::shell::Get_Unit_Factor(rule.unit_key, text);
        }
        SetPdtVal(record, rule.factor_field, none, factor);
      }
      break;
    default:
      break;
  }
  SetPdtVal(record, 32, none, 1);
  // A link made a facility is drawn straight: its vertices go in this step.
  if (rule.kind == Store::Code && rule.field == 4 && entry != 0)
    nv::editor::Say_Facility_Vertices_Dropped(nv::editor::Drop_Link_Vertices_If_Facility(record, step));
  // Worked out after the writes, so that field 19 follows from the new type, size or unit and not
  // from the old one.
  if (rule.after == After::Refit) SetPdtVal(record, 19, none, Calc_Pipe_Fitting_EqL(record));
  if (rule.after == After::Facility) {
    ResetPipeFacSettings(record, record, Default_Flow_Equation(),
                         nv::tables::Fac_Default_Pressure_Units().c_str(), 1);
  }
  nv::shell::model_io_state().Model_Saved = 0;
  nv::shell::Set_Solution_State(0);
  // The row may show another pipe by now (a sort or a solve repainted the
  // table while the editor was open): only its own row takes the text.
  // The cell shows what the pipe holds, in its column's format: the value
  // taken, or the one kept when the store refused the typed one.
  const bool same_row = static_cast<int32_t>(vb_val(g->TextMatrix(st.Edit_Row, 0))) == record;
  if (same_row) repaint_edit_row(tab, record);
  return 0;
}

// Refreshes the nine number formats and paints st.Edit_Row again from the store. The grid's
// current cell is noted and put back, so painting does not move the user's position. The callers
// check that the row still shows the record, since this method does not.
void ViewPipe::repaint_edit_row(int16_t tab, int32_t record) {
  FlexGrid* g = grd_[tab == 1 ? 1 : 0];
  const int32_t row = g->Row(), col = g->Col();
  static const int16_t formats[9] = {0, 5, 3, 2, 7, 4, 1, 11, 6};
  for (int i = 0; i < 9; ++i) Pipe_View_Formats[i] = nv::shell::Get_Num_Format(formats[i]);
  Paint_Row(record, st.Edit_Row);
  g->setRow(row);
  g->setCol(col);
}

// ---- deletion, undo and the selection set ----

void ViewPipe::IMG_DEL_Click() {
  toolbar_first();
  Del_Pipe();
}

// Works on the highlighted row, not on the cell cursor. With no highlight, or one past the last
// row, record stays 0 and nothing is deleted.
void ViewPipe::Del_Pipe() {
  FlexGrid* g = grd_[current_tab()];
  int32_t record = 0;
  if (st.Highlighted_Row > 0 && st.Highlighted_Row < g->Rows())
    record = static_cast<int32_t>(vb_val(g->TextMatrix(st.Highlighted_Row, 0)));
  if (record <= 0 || record > pdt(0, 100)) return;
  int16_t delete_customers = 0;
  // The question is asked when field 22 shows attached customers. The second button, No, is the
  // default, so a bare Enter keeps the customers while the pipe still goes; Cancel stops both.
  if (pdt(record, 22) != 0) {
    const int32_t a = msg_box("The Selected Pipe Has Customers Attached To It - Delete The Customers Also...",
                              msg::kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION | NV_MB_DEFBUTTON2);
    if (a == NV_ID_CANCEL) return;
    delete_customers = a == NV_ID_YES ? 1 : 0;
  }
  // The table deletes the pipe alone: its end nodes stay, even when no
  // other link uses them (orphan-nodes flag 0).
  table_seams().Delete_Pipe_Rec(record, 1, 0, delete_customers, 1, 1);
  nv::shell::model_io_state().Model_Saved = 0;
  nv::shell::Set_Solution_State(0);
  Paint_Rows();
}

void ViewPipe::reset_list() {
  Set_Base_IDX();
  Set_VS();
  Paint_Rows();
}

// An undo can bring pipes back or take them away, so the list is rebuilt rather than just
// repainted. A selection shown at the time is given up.
void ViewPipe::IMG_UNDO_Click() {
  toolbar_first();
  table_seams().Undo_Restore(0, 0, 0);
  reset_list();
}

void ViewPipe::IMG_SEL_SET_Click() {
  toolbar_first();
  table_seams().SetQuery(4);
  if (nv::shell::settings_globals().Dialog_Result == -1) return;
  Set_VS();
  Paint_Rows();
}

void ViewPipe::IMG_SEL_RESET_Click() {
  toolbar_first();
  reset_list();
}

void ViewPipe::IMG_SEL_DEL_Click() {
  toolbar_first();
  Delete_Sel_Pipe();
}

// Deletes the pipes now listed, after a question whose default answer is No. The table's index is
// assigned to the shared selection set first, replacing what was there, and the list is reset
// afterwards because the index still names the deleted records.
void ViewPipe::Delete_Sel_Pipe() {
  if (msg_box("Really Delete All Selected Records...", msg::kTitleMessage,
              NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES)
    return;
  nv::editor::pick_state().Selection_Set = pipe_record_index();
  table_seams().Delete_Pipe_Selection(1, 1, 1);
  IMG_SEL_RESET_Click();
  nv::shell::model_io_state().Model_Saved = 0;
  nv::shell::Set_Solution_State(0);
  if (form_open(nv::shell::kFormViewCust)) table_seams().Reset_Cust_Table();
  if (form_open(nv::shell::kFormViewNode)) table_seams().Reset_Node_Table();
}

void ViewPipe::IMG_SEL_SAVE_Click() {
  toolbar_first();
  Extract_Sel_Pipe();
}

void ViewPipe::Extract_Sel_Pipe() {
  nv::editor::pick_state().Selection_Set = pipe_record_index();
  table_seams().Extract_Selected_Pipes();
  IMG_SEL_RESET_Click();
}

void ViewPipe::IMG_SEL_MUP_Click() {
  toolbar_first();
  Update_Records();
}

void ViewPipe::Update_Records() {
  const auto& index = pipe_record_index();
  auto& set = nv::editor::pick_state().Selection_Set;
  const int32_t n = index.empty() ? 0 : index[0];
  // The index keeps its count in element 0 and the records after it, so n records need n + 1
  // elements: {3, 12, 15, 20, 0} is copied as {3, 12, 15, 20}. std::min keeps the range inside the
  // vector if the count is larger than what follows it.
  set.assign(index.begin(), index.begin() + std::min<size_t>(index.size(), static_cast<size_t>(n) + 1));
  if (set.empty()) set.assign(1, 0);
  table_seams().SetMultiEdit(-3);
  auto& g = nv::shell::settings_globals();
  // Result -2 from the multi-edit leads to a solve. It is written back afterwards because the
  // solve may leave a result of its own in the same shared field.
  if (g.Dialog_Result == -2) {
    table_seams().Solve_Model("", 0, 0, 0, 1);
    g.Dialog_Result = -2;
  }
  Paint_Rows();
}

}  // namespace nv::tables
