// The text and colour of every cell of the node table by the column's
// field code, and the saving of an edited or toggled cell into the node
// record or its linked attribute record. The colour is also the edit lock.
#include <QComboBox>
#include <QLineEdit>
#include <cctype>
#include <cmath>
#include <cstring>

#include "base/engineering_helpers.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "editing/edit_nodes.h"
#include "editing/node_atmosphere.h"
#include "editing/undo_journal.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/header_file.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/qt/qt_ansi.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "proptables/table_seams.h"
#include "store/model/record_flags.h"
#include "store/nv10gdi.h"
#include "tables/ViewNode.h"
#include "tables/att_link.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

constexpr int16_t kNodeKind = 2;
// Quantity indexes of Node_View_Formats.
enum Fmt { kPress, kLoad, kElev, kTemp, kCoord, kHeat, kVisc, kSpHeat, kGravity };

double v(int32_t record, int32_t code) {
  char none[2] = {};
  return GetNdtVal(record, none, code);
}

// A text field read into a buffer of n + 1 blanks, cut at the first NUL.
std::string text(int32_t record, int32_t code, int n) {
  char buf[64];
  std::memset(buf, 0, sizeof buf);
  std::memset(buf, ' ', size_t(n) + 1);
  GetNdtVal(record, buf, code);
  return std::string(buf, strnlen(buf, sizeof buf - 1));
}

std::string cut(const std::string& s) { return nv::shell::Buffer_To_Text(s); }

void set_text(int32_t record, int32_t code, const std::string& t) {
  std::string buf = t;
  buf.push_back('\0');
  SetNdtVal(record, code, buf.c_str(), 0);
}
void set_num(int32_t record, int32_t code, double x) { SetNdtVal(record, code, "", x); }

// The node's internal ID as the key of its attribute record: the plain
// digits, for painting and saving alike.
std::string id_key(int32_t record) { return vb_cstr(v(record, 377)); }

// A flag as the store means it (record_flags.h).
std::string yes_no(int32_t code, double x) { return nv::store::flag_on(code, x) ? "Yes" : "No"; }
std::string on_off(int32_t code, double x) { return nv::store::flag_on(code, x) ? "On" : "Off"; }

}  // namespace

std::string ViewNode::Set_Col_Text(int16_t& tab, int16_t& col, int32_t& record, int32_t& found, int16_t&,
                                   int16_t&, int32_t& colour) {
  return Set_Col_Text(tab, col, record, found, colour);
}

std::string ViewNode::Set_Col_Text(int16_t tab, int16_t col, int32_t r, int32_t found, int32_t& colour) {
  colour = kCellPlain;
  std::string out;
  if (r <= 0) return out;
  FlexGrid* g = GRD(tab == 1 ? 1 : 0);
  if (col < 0 || col >= g->Cols()) return out;
  const int32_t code = g->ColData(col);
  const auto& f = Node_View_Formats;
  auto num = [&](int32_t c, Fmt q) { return format_number(v(r, c), f[q]); };
  const double units = v(r, 363) != 0 ? v(r, 363) : 1;
  if (code >= 3000 && code <= 3999) {
    if (found == 0) {
      colour = kCellNotApplicable;
      return out;
    }
    const AttSettings& att = Att_Settings_Of(2);
    const int16_t field = int16_t(code - 3000);
    const int16_t type = att.Att_File_Type;
    bool is_null = false;
    if (type == 6) {
      if (field < 1 || size_t(field) >= att.fields.size()) return out;
      const AttField& def = att.fields[size_t(field)];
      if (def.shown == 0) return out;
      if (def.editable == 0) colour = kCellLocked;
      out = att_get_value(kNodeKind, def.name, field, is_null);
      return is_null ? std::string() : cut(out);
    }
    colour = kCellLocked;
    if (type == 11) {
      process_events();
      return att_csv_value(kNodeKind, field, found);
    }
    out = att_get_value(kNodeKind, "", field, is_null);
    if (is_null) return {};
    const bool is_text =
        size_t(field) < att.table_fields.size() &&
        (att.table_fields[size_t(field)].type == 10 || att.table_fields[size_t(field)].type == 18);
    return is_text ? out : format_number(vb_val(out), "");
  }
  switch (code) {
    case 0:
      out = vb_cstr(r) + (v(r, 332) > 0 ? "*" : "");
      colour = kCellKeep;
      break;
    case 301:
      out = text(r, 301, 40);
      break;
    case 377:
      out = format_number(v(r, 377), "");
      colour = kCellLocked;
      break;
    case 302:
      out = num(302, kPress);
      if (v(r, 303) != 0) colour = kCellLocked;
      break;
    case 303:
    case 306:
      out = yes_no(code, v(r, code));
      break;
    case 304:
    case 309:
      out = text(r, code, 10);
      break;
    case 305:
      out = num(305, kLoad);
      if (v(r, 306) != 0) colour = kCellLocked;
      break;
    case 307:
    case 311:
    case 348:
      out = yes_no(code, v(r, code));
      break;
    case 308:
    case 312:
      out = on_off(code, v(r, code));
      break;
    case 310: {
      // Scaled by the design factor only where the node asks for it, as the
      // total does, so that a row's parts add up to its total.
      double q = v(r, 310);
      if (v(r, 311) != 0) q *= nv::model::header_globals().Design_Factor;
      out = format_number(q / units, f[kLoad]);
      colour = kCellLocked;
      break;
    }
    case 341:
      out = format_number(v(r, 341) / units, f[kLoad]);
      colour = kCellLocked;
      break;
    case 335:
      out = format_number(CalcNodeQBase(r) + CalcNodeQExt(r), f[kLoad]);
      colour = kCellLocked;
      break;
    case 375:
      out = num(375, kLoad);
      colour = kCellLocked;
      break;
    case 345:
      out = num(345, kElev);
      break;
    case 316:
      out = num(316, kPress);
      colour = kCellLocked;
      break;
    case 314:
      out = num(314, kTemp);
      break;
    case 315:
      out = yes_no(315, v(r, 315));
      break;
    case 318:
      out = format_number(std::fabs(v(r, 318)), f[kGravity]);
      break;
    case 317:
      out = num(317, kVisc);
      break;
    case 320:
      out = num(320, kHeat);
      break;
    case 319:
      out = num(319, kSpHeat);
      break;
    case 333:
      out = nv::store::gas_properties_given(v(r, 318)) ? "Yes" : "No";
      break;
    case 321:
    case 322:
    case 313:
      out = num(code, kCoord);
      break;
    case 381: {
      const double t = v(r, 381);
      out = t == 0 ? "None" : t == 1 ? "Pressure" : t == 2 ? "Flow" : "";
      break;
    }
    case 380: {
      const double t = v(r, 381);
      if (t == 1)
        out = num(380, kPress);
      else if (t == 2)
        out = num(380, kLoad);
      else
        colour = kCellNotApplicable;
      break;
    }
    case 382:
    case 383:
      if (v(r, 381) == 0) {
        colour = kCellNotApplicable;
      } else {
        out = format_number(v(r, code), "0.00");
        colour = kCellLocked;
      }
      break;
    case 359:
      out = nv::shell::Format_Short_Date(cut(text(r, 359, 10)));
      colour = kCellLocked;
      break;
    case 344:
      out = text(r, 301, 40);
      colour = kCellLocked;
      break;
    default:
      break;
  }
  return out;
}

bool ViewNode::Paint_Row(int16_t tab, int32_t record, int32_t row) {
  if (record <= 0 || GetNdtChanged(record) < 0 || GetFacReportNode(record) == 0) return false;
  FlexGrid* g = GRD(tab == 1 ? 1 : 0);
  int32_t found = 1;
  if (tab == 1) {
    found = 0;
    const int16_t type = Att_Settings_Of(2).Att_File_Type;
    const bool linked = v(record, 348) != 0;
    if (type == 2 || type == 3 || type == 8) {
      if (linked) found = att_find_record(kNodeKind, cut(text(record, 301, 40)));
    } else if (type == 6) {
      if (linked) found = att_find_record(kNodeKind, id_key(record));
    } else if (type == 11) {
      const std::string name = cut(text(record, 301, 40));
      if (linked && !name.empty()) found = att_csv_find_key(kNodeKind, name);
    } else {
      found = att_find_record(kNodeKind, id_key(record));
    }
  }
  for (int16_t c = 0; c < g->Cols(); ++c) {
    if (g->ColWidth(c) < 2) continue;
    int32_t colour = 0;
    const std::string t = Set_Col_Text(tab, c, record, found, colour);
    g->setTextMatrix(row, c, t);
    if (colour != kCellKeep) g->set_cell_back_color(row, c, colour);
  }
  return true;
}

int16_t ViewNode::Save_Data(int16_t tab, int16_t toggle, bool toggled) {
  int16_t refused = 0;
  if (st.Edit_Row == 0 || st.Edit_Col == 0) return refused;
  FlexGrid* g = GRD(tab == 1 ? 1 : 0);
  if (st.Edit_Row >= g->Rows() || st.Edit_Col >= g->Cols()) return refused;
  int32_t r = 0;
  to_int32_half_even(vb_val(g->TextMatrix(st.Edit_Row, 0)), r);
  if (r <= 0) return refused;
  // The value of the open editor: list first, then the text box.
  std::string typed;
  int32_t list_code = -1;
  if (grd_lst_->isVisible()) {
    typed = nv::platform::ansi_of(grd_lst_->currentText());
    nv::lists::ComboBoxList l(grd_lst_);
    list_code = nv::lists::Get_List_Code(l);
  } else if (grd_combo_->isVisible()) {
    typed = nv::platform::ansi_of(grd_combo_->currentText());
    nv::lists::ComboBoxList l(grd_combo_);
    list_code = nv::lists::Get_List_Code(l);
  } else {
    typed = nv::platform::ansi_of(grd_dat_->text());
  }
  // An editor closed on the text it opened with changes nothing: no undo
  // step, no changed mark, no stale solution.
  const bool unchanged = !toggled && edit_opened_ && typed == edit_open_text_;
  edit_opened_ = false;
  if (unchanged) return refused;
  const QString shown = grd_lst_->isVisible()     ? grd_lst_->currentText()
                        : grd_combo_->isVisible() ? grd_combo_->currentText()
                                                  : grd_dat_->text();
  if (!nv::shell::Typed_Text_Held(shown)) return refused;
  if (!nv::shell::One_Line_Text(typed, typed)) return refused;
  const int32_t code = g->ColData(st.Edit_Col);
  int16_t new_step = 1;
  bool journaled = false;
  // The node goes to the journal once a value is taken: a refused one
  // writes nothing and leaves the model as it was.
  auto journal = [&] {
    if (!journaled) nv::editor::Undo_Save_Node(r, new_step, 0);
    journaled = true;
  };
  bool model_field = true;
  // A value the store refuses is named by the text as typed.
  const nv::shell::TypedValueText typed_as(typed);
  double number = 0;
  // Text that is no number is refused: the cell shows the stored value again.
  auto numeric_text_or_refuse = [&] {
    if (nv::shell::typed_cell_number(typed, number, g->TextMatrix(0, st.Edit_Col))) return true;
    model_field = false;
    return false;
  };
  // A number past the range of its field is said and not taken, as the data
  // panel does: the cell shows the stored value again.
  auto in_range_or_refuse = [&](bool in_range, const std::string& what) {
    if (in_range) return true;
    nv::shell::Refuse_Out_Of_Range(what, "Node", typed);
    model_field = false;
    return false;
  };
  auto numeric = [&](int32_t c) {
    if (!numeric_text_or_refuse()) return false;
    journal();
    set_num(r, c, number);
    return true;
  };
  const AttSettings& att = Att_Settings_Of(2);
  if (code >= 3000 && code <= 3999) {
    // The row is edited in the table's working copy, which is written with
    // the model: the journal's entry marks the model changed.
    model_field = false;
    const int16_t type = att.Att_File_Type;
    const int16_t field = int16_t(code - 3000);
    if ((type == 6 || type == 7 || type == 9) && field >= 1 && size_t(field) < att.fields.size()) {
      const AttField& def = att.fields[size_t(field)];
      const bool number_field =
          def.type == 4 || def.type == 6 || def.type == 7 || (def.type == 3 && def.data_list.empty());
      // A number column takes a number only; the journal keeps its copy of
      // the row before the row is found and written.
      if ((!number_field || numeric_text_or_refuse()) && att_find_record(kNodeKind, id_key(r)) != 0) {
        journal();
        if (att_find_record(kNodeKind, id_key(r)) != 0) {
          // A value refused or held otherwise is said; the cell shows what
          // the table holds.
          if (number_field)
            att_update_definition(kNodeKind, field, typed, number, 1);
          else if (def.type == 3)
            att_update_definition(kNodeKind, field, typed, list_code, 1);
          else
            att_update_definition(kNodeKind, field, typed, 0, 0);
        }
      }
    }
  } else {
    switch (code) {
      case 301: {
        // A name longer than the record holds is said, not cut.
        if (!nv::shell::Text_Fits_Field(1, 301, "Node Name", "Node", nv::shell::Buffer_To_Text(typed, 0))) {
          g->setTextMatrix(st.Edit_Row, st.Edit_Col, text(r, 301, 40));
          return 1;
        }
        // Checked as the store will keep it: 40 characters, blanks trimmed.
        const std::string name = nv::editor::Stored_Node_Name(typed);
        if (nv::editor::Node_Name_Refused(r, name)) {
          nv::platform::msg_box("The Entered Node Name Is Already In Use - Please Enter Another Name...",
                                "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
          g->setTextMatrix(st.Edit_Row, st.Edit_Col, text(r, 301, 40));
          return 1;
        }
        journal();
        set_text(r, 301, name);
        typed = name;
        break;
      }
      case 302: {
        // A pressure no law can take is said and not taken.
        const double f = v(r, 362) != 0 ? v(r, 362) : 1;
        if (!numeric_text_or_refuse() ||
            !in_range_or_refuse(nv::shell::Pressure_Value_In_Range(number, f), "Pressure"))
          break;
        journal();
        set_num(r, code, number);
        break;
      }
      case 314:
        // A gas temperature or an elevation the solve cannot take is said
        // and not taken, as the data panel does.
        if (!numeric_text_or_refuse() ||
            !in_range_or_refuse(nv::shell::Temperature_Value_In_Range(
                                    number, nv::shell::model_values().Temperature_Unit_Name),
                                "Temperature"))
          break;
        numeric(314);
        break;
      case 317:
      case 319:
        // So is a gas property the solve cannot take.
        if (!numeric_text_or_refuse() ||
            !in_range_or_refuse(nv::shell::Gas_Property_Value_In_Range(code, number),
                                nv::shell::gas_property_caption(code)))
          break;
        numeric(code);
        break;
      case 305:
        // A load past what a network carries, in the node's load unit.
        if (!numeric_text_or_refuse() ||
            !in_range_or_refuse(nv::shell::Load_Value_In_Range(number, v(r, 363)), "Load"))
          break;
        journal();
        set_num(r, code, number);
        break;
      case 380:
        numeric(code);
        break;
      case 313:
      case 321:
      case 322:
        if (numeric(code)) {
          // The node's symbol and the ends of its links follow it.
          UpdateNXY(r, 0);
          int32_t links[8] = {};
          double xs[8] = {}, ys[8] = {};
          float zs[8] = {};
          const int32_t n = PipeConnects(r, links, xs, ys, zs);
          for (int32_t i = 1; i <= n && i <= 6; ++i) UpdatePXY(links[i], -1, -1, 0);
        }
        break;
      case 304:
        journal();
        // The list's entry as the unit's records spell it.
        set_text(r, 304, nv::shell::Unit_Spelling("PUS", typed));
        set_num(r, 362, nv::shell::Get_Unit_Factor("PUS", typed));
        break;
      case 309: {
        float hv = float(v(r, 320) * nv::shell::model_values().Heating_Value_Unit_Factor);
        journal();
        set_text(r, 309, nv::shell::Unit_Spelling("QUS", typed));
        set_num(r, 363, nv::shell::Get_Unit_Factor("QUS", typed, hv));
        break;
      }
      case 320:
        if (!numeric_text_or_refuse() ||
            !in_range_or_refuse(nv::shell::Gas_Property_Value_In_Range(320, number),
                                nv::shell::gas_property_caption(320)))
          break;
        if (numeric(320)) {
          float hv = float(v(r, 320) * nv::shell::model_values().Heating_Value_Unit_Factor);
          set_num(r, 363, nv::shell::Get_Unit_Factor("QUS", cut(text(r, 309, 10)), hv));
        }
        break;
      case 345:
        if (!numeric_text_or_refuse() ||
            !in_range_or_refuse(nv::editor::Elevation_Value_In_Range(
                                    number, nv::model::header_globals().Elevation_Unit_Factor),
                                "Elevation"))
          break;
        if (numeric(345)) set_num(r, 316, 0);
        break;
      case 318: {
        // The sign stays the stored one's.
        const double sign = v(r, 318);
        if (!numeric_text_or_refuse() ||
            !in_range_or_refuse(nv::shell::Gas_Property_Value_In_Range(318, number),
                                nv::shell::gas_property_caption(318)))
          break;
        if (numeric(318)) set_num(r, 318, sign >= 0 ? std::fabs(number) : -std::fabs(number));
        break;
      }
      case 303:
      case 306:
        journal();
        nv::editor::Set_Node_Known_Flag(r, code, toggle);
        break;
      case 307:
      case 308:
      case 311:
      case 312:
      case 315:
      case 348:
        journal();
        set_num(r, code, toggle);
        break;
      case 333: {
        const double m = std::fabs(v(r, 318));
        journal();
        set_num(r, 318, toggle != 0 ? -m : m);
        break;
      }
      case 381:
        journal();
        set_num(r, 381, list_code);
        break;
      default:
        model_field = false;
        break;
    }
  }
  if (model_field) {
    set_num(r, 332, 1);
    nv::shell::model_io_state().Model_Saved = 0;
    nv::shell::Set_Solution_State(0);
  }
  // The cell shows what the node holds, in its column's format: the value
  // taken, or the one kept when the store refused the typed one.
  {
    const int32_t row = g->Row(), col = g->Col();
    Paint_Row(tab, r, st.Edit_Row);
    g->setRow(row);
    g->setCol(col);
  }
  return refused;
}

}  // namespace nv::tables
