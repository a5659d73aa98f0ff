// Editing in the customer table: a click on a white cell opens the
// column's editor or toggles the cell, and a commit writes the customer
// field (or its attribute record's field) back, one undo step per edit,
// moving the customer's load between its main's end nodes when the load
// changed.
#include <QComboBox>
#include <QLineEdit>

#include "base/engineering_helpers.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "editing/cust_loads.h"
#include "editing/edit_customers.h"
#include "editing/undo_journal.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/unit_lists.h"
#include "platform/ansi.h"
#include "platform/dbtable/table.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/table_messages.h"
#include "store/nv10gdi.h"
#include "tables/ViewCust.h"
#include "tables/att_link.h"
#include "tables/fnct_report.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

double cdt(int32_t r, int32_t code) {
  char none[2] = {};
  return GetCdtVal(r, none, code);
}

void set_cdt(int32_t r, int32_t code, double v) {
  char none[2] = {};
  SetCdtVal(r, code, none, v);
}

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

void ViewCust::open_editor(int16_t tab, int16_t kind, int32_t record) {
  Edit_Record = record;
  Place_Grid_Editor(*this, tab, kind, st.Edit_Row, st.Edit_Col, 0);
  QWidget* w = kind == kEditorList    ? static_cast<QWidget*>(grd_lst_)
               : kind == kEditorCombo ? static_cast<QWidget*>(grd_combo_)
                                      : static_cast<QWidget*>(grd_dat_);
  edit_open_text_ = control_text(w);
  edit_opened_ = true;
}

bool ViewCust::opens_list(FlexGrid*, int32_t, int32_t code) const {
  if (code == 403 || code == 405) return true;
  const AttSettings& att = Att_Settings_Of(0);
  const size_t k = size_t(code - 1000);
  return code >= 1000 && code <= 1999 && k < att.definitions.size() && k >= 1 &&
         (att.Att_File_Type == 6 || att.Att_File_Type == 7 || att.Att_File_Type == 9) &&
         !att.definitions[k].data_list.empty();
}

void ViewCust::GRD_Click(int16_t index) {
  Grid_Mouse_Down = 0;
  int16_t save = 1;
  Close_Grid_Edit(*this, current_tab(), save, st.Edit_Row, st.Edit_Col);
  Hilit_Grid_Row(*this, st.Highlighted_Row, 0, -1, Clicked_Row(*this, index));
  if (Grid_Cell_Locked(*this, index, st.Edit_Row)) return;
  FlexGrid* g = grd_[index == 1 ? 1 : 0];
  const int32_t row = g->Row(), col = g->Col();
  int32_t record = 0;
  to_int32_half_even(vb_val(g->TextMatrix(row, 0)), record);
  if (record == 0) return;
  if (GetFacActiveCust(record) == 0) {
    msg_box("Cannot Edit - Customer Assigned To A Pipe With An Inactive Facility Type...", msg::kTitleWarning,
            NV_MB_OK);
    return;
  }
  const int32_t code = g->ColData(col);
  using nv::lists::ComboBoxList;
  auto list = [&](auto fill) {
    grd_lst_->clear();
    ComboBoxList l(grd_lst_);
    fill(l);
    open_editor(index, kEditorList, record);
  };
  auto toggle = [&](const char* text, int16_t value) {
    g->setTextMatrix(row, col, text);
    st.Edit_Row = row;
    st.Edit_Col = int16_t(col);
    Edit_Record = record;
    edit_opened_ = false;
    Save_Data(index, value);
  };
  const std::string cell = ascii_upper(nv::shell::Buffer_To_Text(g->TextMatrix(row, col)));
  switch (code) {
    case 403:
      list([](ComboBoxList& l) { nv::lists::Make_Cust_List(l, "LOAD_APP_LONG", 1); });
      break;
    case 405: {
      // The load application of the row decides between energy and flow
      // units: the nearest such column at or left of this one.
      std::string application;
      for (int32_t c = col; c >= 0; --c)
        if (g->ColData(c) == 403) {
          application = ascii_upper(nv::shell::Buffer_To_Text(g->TextMatrix(row, c)));
          break;
        }
      const char* key = application.rfind("DIV", 0) == 0 ? "ENERGY" : "QUS";
      list([key](ComboBoxList& l) { nv::lists::Make_Unit_List(l, key, 1); });
      break;
    }
    case 425:
    case 427:
      if (cell == "YES")
        toggle("No", 0);
      else
        toggle("Yes", 1);
      break;
    case 426:
      if (cell == "ON")
        toggle("Off", 0);
      else
        toggle("On", 1);
      break;
    default: {
      const AttSettings& att = Att_Settings_Of(0);
      const size_t k = size_t(code - 1000);
      if (code >= 1000 && code <= 1999 && k < att.definitions.size() && k >= 1 &&
          (att.Att_File_Type == 6 || att.Att_File_Type == 7 || att.Att_File_Type == 9) &&
          !att.definitions[k].data_list.empty()) {
        grd_lst_->clear();
        att_fill_list_combo(grd_lst_, att.definitions[k].data_list, 1, 0);
        open_editor(index, kEditorList, record);
      } else {
        grd_dat_->clear();
        open_editor(index, kEditorText, record);
      }
      break;
    }
  }
}

int16_t ViewCust::Save_Data(int16_t tab, int16_t toggle) {
  if (st.Edit_Row == 0 || st.Edit_Col == 0) return 0;
  FlexGrid* g = grd_[tab == 1 ? 1 : 0];
  if (st.Edit_Col >= g->Cols() || st.Edit_Row >= g->Rows()) return 0;
  const int32_t code = g->ColData(st.Edit_Col);
  const int32_t r = Edit_Record;
  if (r < 1 || r > int32_t(cdt(0, 448)) || GetCdtChanged(r) < 0) return 0;
  QWidget* editor = !grd_lst_->isHidden()     ? static_cast<QWidget*>(grd_lst_)
                    : !grd_combo_->isHidden() ? static_cast<QWidget*>(grd_combo_)
                                              : static_cast<QWidget*>(grd_dat_);
  const std::string raw = control_text(editor);
  // An editor closed on the text it opened with changes nothing: no undo
  // step, no changed mark, no stale solution.
  const bool unchanged = edit_opened_ && raw == edit_open_text_;
  edit_opened_ = false;
  if (unchanged) return 0;
  if (!nv::shell::Typed_Text_Held(control_qtext(editor))) return 0;
  std::string text;
  if (!nv::shell::One_Line_Text(raw, text)) return 0;
  const int32_t entry = editor == grd_dat_ ? -1 : chosen_code(static_cast<QComboBox*>(editor));
  const bool attribute = code >= 1000 && code <= 1999;
  switch (code) {
    case 421:
    case 403:
    case 404:
    case 405:
    case 406:
    case 407:
    case 422:
    case 425:
    case 426:
    case 427:
      break;
    default:
      if (!attribute) return 0;
  }
  // A list closed with no entry chosen has no value to store: the field
  // keeps its code rather than taking -1.
  if (code == 403 && entry < 0) return 0;
  if (attribute && entry < 0 && editor == grd_lst_) return 0;
  double number = 0;
  if ((code == 421 || code == 404 || code == 406 || code == 407 || att_number_column(code)) &&
      !nv::shell::typed_cell_number(text, number, g->TextMatrix(0, st.Edit_Col)))
    return 0;
  // A load past what the store holds, in the customer's load unit, is said
  // and not taken, as Node Data does: the cell shows the load kept.
  if (code == 404 && !nv::shell::Load_Value_In_Range(number, cdt(r, 444))) {
    nv::shell::Refuse_Out_Of_Range("Load", "Customer", text);
    repaint_edit_row(tab, r);
    return 0;
  }
  // A Link ID longer than the record holds is said, not cut.
  if (code == 422 && !nv::shell::Text_Fits_Field(3, 422, "Link ID Number", "Customer", text)) {
    repaint_edit_row(tab, r);
    return 0;
  }
  // A unit count the store's table refuses (fewer than none) is said and
  // not taken; none is kept as one, as the column always took it.
  if (code == 421 && nv::shell::Store_Value_Refused(3, r, 421, number, text)) {
    repaint_edit_row(tab, r);
    return 0;
  }
  const int16_t att_type = Att_Settings_Of(0).Att_File_Type;
  // A value the store refuses is named by the text as typed.
  const nv::shell::TypedValueText typed_as(text);
  CopyCdt(r, 0);
  int16_t step = 1;
  nv::editor::Undo_Save_Cust(r, step, 0);
  bool load = false;
  const std::string buf = nv::shell::Make_Dll_Buffer(text);
  char none[2] = {};
  switch (code) {
    case 421: {
      set_cdt(r, 421, number == 0 ? 1 : number);
      load = true;
      break;
    }
    case 403:
      set_cdt(r, 403, entry);
      load = true;
      break;
    case 404:
      set_cdt(r, 404, number);
      load = true;
      break;
    case 405: {
      // The list's entry as the unit's records spell it.
      SetCdtVal(r, 405, nv::shell::Make_Dll_Buffer(nv::shell::Unit_Spelling("QUS", text)).c_str(), 0);
      const int32_t main = int32_t(cdt(r, 433));
      float hv = 0;
      if (main > 0)
        hv = float(GetNdtVal(int32_t(GetPdtVal(main, none, 81)), none, 320) *
                   nv::shell::model_values().Heating_Value_Unit_Factor);
      set_cdt(r, 444, nv::shell::Get_Unit_Factor("QUS", text, hv));
      load = true;
      break;
    }
    case 426:
    case 427:
      set_cdt(r, code, toggle);
      load = true;
      break;
    case 406:
    case 407: {
      set_cdt(r, code, number);
      UpdateCXY(r, -1, -1, 1, 0);
      // A linked UK table keeps the service's segment lengths: moving the
      // customer changes them, so they are worked out again with the move.
      int16_t ask = 0, update = 1;
      nv::editor::Ask_Update_Service_Lengths(r, nv::editor::Get_Cust_Str(r, 422), ask, update);
      break;
    }
    case 422:
      SetCdtVal(r, 422, buf.c_str(), 0);
      load = att_type != 0;
      break;
    case 425:
      set_cdt(r, 425, toggle);
      load = att_type != 0;
      break;
    default: {
      const int16_t saved = save_att_field(r, code, text, entry);
      if (saved > 0) load = true;
      break;
    }
  }
  if (!attribute) {
    set_cdt(r, 443, 1);
    nv::shell::Set_Solution_State(0);
  }
  // The attribute table's working copy is written only with the model: an
  // attribute edit leaves the model unsaved so that closing asks first.
  nv::shell::model_io_state().Model_Saved = 0;
  if (load) nv::editor::Update_Cust_Load_Change(r, 0, step);
  // The row may show another customer by now (a repaint while the editor
  // was open): only its own row takes the text.
  int32_t shown = 0;
  to_int32_half_even(vb_val(g->TextMatrix(st.Edit_Row, 0)), shown);
  if (shown != r) return 0;
  // The cell shows what the customer holds, in its column's format: the
  // value taken, or the one kept when the store refused the typed one.
  repaint_edit_row(tab, r);
  return 0;
}

// An attribute column that holds numbers (a coded one takes a list entry).
bool ViewCust::att_number_column(int32_t code) {
  const AttSettings& att = Att_Settings_Of(0);
  const size_t k = size_t(code - 1000);
  if (code < 1000 || code > 1999 || k < 1 || k >= att.definitions.size()) return false;
  const AttDefinition& d = att.definitions[k];
  const bool coded = d.type == nv::dbtable::kTypeShort && !d.data_list.empty();
  return !coded && nv::dbtable::is_number_type(d.type);
}

// 1 when the customer's load per unit followed the edited field.
int16_t ViewCust::save_att_field(int32_t r, int32_t code, const std::string& text, int32_t entry) {
  const AttSettings& att = Att_Settings_Of(0);
  const int16_t t = att.Att_File_Type;
  if (!(t == 6 || t == 7 || t == 9)) return 0;
  const size_t k = size_t(code - 1000);
  if (k < 1 || k >= att.definitions.size()) return 0;
  if (att_find_record(0, nv::shell::Buffer_To_Text(nv::editor::Get_Cust_Str(r, 422))) == 0) return 0;
  const AttDefinition& d = att.definitions[k];
  const bool coded = d.type == nv::dbtable::kTypeShort && !d.data_list.empty();
  // A value the field cannot hold is refused with words, never cut to fit;
  // the row then shows what the table holds.
  bool as_typed = true;
  if (coded) {
    if (entry < 0) return 0;
    as_typed = att_update_field(0, d.name, "", int16_t(entry), true);
  } else if (nv::dbtable::is_number_type(d.type)) {
    as_typed = att_update_field(0, d.name, "", nv::shell::Text_To_Num(text), true);
  } else {
    as_typed = att_update_field(0, d.name, text, 0, false);
  }
  if (!as_typed) return -1;
  const nv::data::Att_Settings& s = nv::data::att_state().kinds[nv::data::kAttCust].settings;
  if (t != 6 || s.Load_Field.empty() || d.name != s.Load_Field) return 0;
  // Without a load units factor the load cannot be converted: it stays.
  const double factor = cdt(r, 444);
  if (factor == 0) return 0;
  float hv = 0;
  set_cdt(r, 404,
          -nv::shell::Text_To_Num(text) * nv::shell::Get_Unit_Factor("QUS", s.Load_Units, hv) / factor);
  return 1;
}

void ViewCust::repaint_edit_row(int16_t tab, int32_t record) {
  FlexGrid* g = grd_[tab == 1 ? 1 : 0];
  const int32_t row = g->Row(), col = g->Col();
  Load_Format = nv::shell::Get_Num_Format(25);
  Coord_Format = nv::shell::Get_Num_Format(15);
  Paint_Row(tab, record, st.Edit_Row);
  g->setRow(row);
  g->setCol(col);
}

}  // namespace nv::tables
