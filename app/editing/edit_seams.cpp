/*
 * Gives the editing commands one table of replaceable functions and a set of calls on attribute
 * records. The table is built on first use: defaults() fills it with working functions or ones
 * that do nothing, then lets the registered binders change it. The attribute calls share the state
 * kept per kind. Those that read or write a whole record first go through attached() and then
 * Find_Att_Record, which places the recordset on the row they use.
 */
#include "editing/edit_seams.h"

#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/seam_binders.h"
#include "base/text_conversion.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "data/attributes/undo_copies.h"
#include "editing/delete_pipes.h"
#include "editing/service_adjust.h"
#include "editing/undo_journal.h"
#include "editwin/GDI.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "output/reports/ViewOtherPict.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

EditSeams defaults() {
  EditSeams s;
  s.Find_Pipe_At_XY = [](double x, double y) {
    // The pick reaches five pixels in drawing units: at 2 units per pixel, 10 units. The floor of
    // 1e-9 keeps the tolerance above zero when the view has no scale yet.
    const double tol = 5.0 * std::max(1e-9, double(view_state().Units_Per_Pixel_X[size_t(current_view())]));
    return FindPipeClosePno(x, y, tol);
  };
  // The store's coincident count is dropped and the unnamed argument is ignored; a caller gets the
  // tap point, its segment and the segment count only.
  s.Find_Pipe_Tap_Point = [](int32_t pipe, double& x, double& y, float& z, int16_t& seg, int16_t& seg_count,
                             int16_t, int16_t end_rule, int16_t iso) {
    int16_t coincident = 0;
    FindPipeTap(pipe, &x, &y, &z, &seg, &seg_count, &coincident, end_rule, iso);
  };
  s.Parse_Typed_Point = nv::base::standin("EditSeams.Parse_Typed_Point", [] { return int16_t(0); });
  s.Grd_Set_Button = nv::base::standin("EditSeams.Grd_Set_Button", [](int16_t, const std::string&) {});
  s.Close_Panel_Pages = nv::base::standin("EditSeams.Close_Panel_Pages", [] {});
  s.Add_Cust_Service_Att = nv::base::standin(
      "EditSeams.Add_Cust_Service_Att",
      [](int32_t, const std::string&, const std::string&, const std::vector<std::string>&, double) {});
  s.Update_Service_Seg_Lengths = nv::base::standin("EditSeams.Update_Service_Seg_Lengths",
                                                   [](int32_t, const std::string&, int16_t, int16_t) {});
  s.Update_Pipe_Seg_Lengths = nv::base::standin("EditSeams.Update_Pipe_Seg_Lengths",
                                                [](int32_t, const std::string&, int16_t, int16_t) {});
  s.Split_Pipe_Segments = nv::base::standin("EditSeams.Split_Pipe_Segments",
                                            [](int32_t, int32_t, const std::string&, const std::string&) {});
  // With a main window the first visible list answers, and 0 means that none is visible. Without a
  // window the answer is read from the entry text. An empty choice in a list also gives 0, since
  // Qt turns an invalid value into 0.
  s.Prompt_List_Code = []() -> int32_t {
    if (GDI* g = gdi()) {
      for (QComboBox* l : g->LST)
        if (l && l->isVisible()) return l->currentData().toInt();
      return 0;
    }
    return nv::shell::Answer_Whole(edit_entry_text());
  };
  s.Show_Viewer_File = [](const std::string& path, const std::string& caption) {
    nv::output::Show_Report_File(path, caption);
  };
  // A deleted row is one that names no link.
  s.Delete_Pipe_Fittings = [](int32_t id, int32_t, int16_t journal, int16_t& new_step) {
    char b[64] = {};
    const int32_t n = int32_t(GetFdtVal(0, b, 907));
    // The count can be read once because rows are blanked in place and never removed, so row
    // numbers hold through the loop.
    for (int32_t row = 1; row <= n; ++row) {
      if (int32_t(GetFdtVal(row, b, 903)) != id) continue;
      // Journaled before the link ID is cleared; saved afterwards, the row would no longer say
      // which link it belonged to.
      if (journal != 0) Undo_Save_Fitting(row, new_step);
      SetFdtVal(row, 903, "", 0);
    }
  };
  s.Viewer_Open = [] { return nv::output::report_window() != nullptr; };
  s.Close_Viewer = [] { nv::output::Unload_ViewOtherPict(); };
  // The pipes are handed on through the shared Band_Pipes, whose element 0 is the count: pipes 7
  // and 9 become 2, 7, 9. The list is overwritten before the pipes are copied in, so the argument
  // must not be Band_Pipes itself.
  s.Adjust_Service_Lines = [](const std::vector<int32_t>& pipes, int16_t answer, double x, double y,
                              int32_t old_node, int32_t new_node, int16_t move_loads, int32_t far_node,
                              int16_t journal, int16_t& new_step, int16_t& att) {
    std::vector<int32_t>& list = edit_state().Band_Pipes;
    list.assign(1, int32_t(pipes.size()));
    list.insert(list.end(), pipes.begin(), pipes.end());
    Adjust_Service_Lines(answer, x, y, old_node, new_node, move_loads, far_node, journal, new_step, att);
  };
  s.Delete_Pipe_Rec = [](int32_t pipe, int16_t journal, int16_t orphans, int16_t del_custs, int16_t& new_step,
                         int16_t take_off) {
    Delete_Pipe_Rec(pipe, journal, orphans, del_custs, new_step, take_off);
  };
  s.Convert_Arc_To_Polyline =
      nv::base::standin("EditSeams.Convert_Arc_To_Polyline", [](int32_t, int16_t&) {});
  s.Set_Att_Marker = nv::base::standin("EditSeams.Set_Att_Marker",
                                       [](int16_t, int16_t, int32_t&, int32_t&, int16_t, int16_t&) {});
  s.Count_Att_Markers =
      nv::base::standin("EditSeams.Count_Att_Markers", [](int32_t, int16_t) { return int32_t(0); });
  s.Join_Pipe_Segments = nv::base::standin(
      "EditSeams.Join_Pipe_Segments",
      [](int32_t, int32_t, const std::string&, const std::string&, int32_t, int32_t, int16_t) {});
  s.Reverse_Pipe_Segments =
      nv::base::standin("EditSeams.Reverse_Pipe_Segments", [](int32_t, const std::string&) {});
  // Has to come last: a binder run earlier would have its function overwritten by the assignments
  // above.
  nv::base::apply_binders(s);
  return s;
}

// Null for a kind out of range, one not attached, or one without an open recordset. A caller that
// gets a pointer may therefore use Dynaset without a further test. The pointer is into the shared
// state and is not the caller's to free.
nv::data::AttKindState* attached(int16_t kind) {
  if (kind < 0 || kind >= nv::data::kAttKinds) return nullptr;
  nv::data::AttKindState& k = nv::data::att_state().kinds[size_t(kind)];
  return k.settings.Attached != 0 && k.Dynaset ? &k : nullptr;
}

// Call it only with a kind that attached() returned, as Dynaset is used unchecked. A kind with no
// key field set is keyed by LINK_ID.
int key_position(const nv::data::AttKindState& k) {
  const std::string& key = k.settings.Key_Field;
  return k.Dynaset->table().field_index(key.empty() ? "LINK_ID" : key);
}

}  // namespace

EditSeams& edit_seams() {
  static EditSeams s = defaults();
  return s;
}
// Assigns into the same object, so references taken from edit_seams() stay valid, while functions
// put in by hand are lost. The binders run again.
void reset_edit_seams() { edit_seams() = defaults(); }

// A kind out of range reads as 0, the same answer as no attribute file, so callers need no range
// test. Links ask with kind 1 and nodes with kind 2.
int16_t Att_File_Type(int16_t kind) {
  if (kind < 0 || kind >= nv::data::kAttKinds) return 0;
  return nv::data::att_state().kinds[size_t(kind)].settings.File_Type;
}
// Never negative, so a caller may size a vector by it.
int32_t Att_Field_Count(int16_t kind) {
  if (kind < 0 || kind >= nv::data::kAttKinds) return 0;
  return std::max<int32_t>(0, nv::data::att_state().kinds[size_t(kind)].settings.Field_Count);
}
bool Att_Has_Records(int16_t kind) { return nv::data::Att_Has_Records(kind) != 0; }
std::string Get_Att_Value(int16_t kind, int32_t field) {
  // The field is narrowed to 16 bits for the call below: 40000 would arrive as -25536, so it gets
  // an empty text instead.
  if (field < 0 || field > INT16_MAX) return {};
  return nv::data::Get_Att_Scan_Value(kind, "", int16_t(field));
}
void Add_Att_Record(int16_t kind, const std::string& link) { nv::data::Add_Att_Record(kind, link); }
void Delete_Att_Record(int16_t kind, const std::string& link) { nv::data::Delete_Att_Record(kind, link); }
void Copy_Att_Record(int16_t kind, const std::string& from_link, const std::string& to_link) {
  nv::data::Copy_Att_Record(kind, from_link, to_link);
}
void Save_Att_Undo_Copy(int16_t kind, const std::string& link, int16_t step) {
  nv::data::save_att_undo_copy_of(kind, link, step);
}
void Restore_Att_Undo_Copy(int16_t kind, const std::string& link, int16_t step) {
  nv::data::restore_att_undo_copy_of(kind, link, step);
}

// The search must come before the read, because it sets the current record that record() then
// names. On false the caller's values are left as they were.
bool read_att_record(int16_t kind, const std::string& link, std::vector<std::string>& values) {
  nv::data::AttKindState* k = attached(kind);
  if (!k || link.empty() || !nv::data::Find_Att_Record(kind, link, 0)) return false;
  values = k->Dynaset->table().row(k->Dynaset->record()).values;
  return true;
}

// Names come in the table's field order, the order of the values that read_att_record gives and
// write_att_record takes, so one index serves all three. Empty when the kind is not attached.
std::vector<std::string> att_field_names(int16_t kind) {
  std::vector<std::string> names;
  if (nv::data::AttKindState* k = attached(kind))
    for (const auto& f : k->Dynaset->table().fields()) names.push_back(f.name);
  return names;
}

// Writes only the fields marked in chosen, inside one edit of the found record. True means that
// the record was updated, not that each value was accepted.
bool write_att_record(int16_t kind, const std::string& link, const std::vector<std::string>& values,
                      const std::vector<bool>& chosen) {
  nv::data::AttKindState* k = attached(kind);
  if (!k || link.empty() || !nv::data::Find_Att_Record(kind, link, 0)) return false;
  nv::dbtable::Recordset& d = *k->Dynaset;
  const int key = key_position(*k);
  // A value the field cannot hold is told to the write tally; the field
  // keeps its own.
  d.Edit();
  // Stops at the shortest of values, chosen and the table's fields, so lists from a table with
  // more fields do no harm. The key field is passed over even when chosen, which keeps the record
  // tied to its link.
  for (size_t f = 0; f < values.size() && f < chosen.size() && f < d.table().fields().size(); ++f)
    if (chosen[f] && int(f) != key) nv::data::Set_Att_Text(kind, int32_t(f), values[f]);
  // A refused update is cancelled so that the recordset does not stay in its edit state for the
  // next caller.
  if (!d.Update()) {
    d.CancelUpdate();
    return false;
  }
  return true;
}

}  // namespace nv::editor
