/*
 * Builds the table of functions through which the table code reaches other modules, and owns its
 * one instance. Some defaults do real work through the lists, the store and the upgraders; others
 * do nothing or give a neutral answer. The binders run over the finished defaults before the table
 * is handed out. A member with neither a default nor a binding stays an empty std::function, and
 * calling it throws std::bad_function_call.
 */
#include "proptables/table_seams.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "lists/code_conversions.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/report_printer.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "proptables/table_upgrade.h"
#include "store/nv10gdi.h"

namespace nv::tables {
namespace {

// What the rooms beneath the tables can answer themselves; the members a
// higher room fills (the editor, the table windows, the solve driver and the
// report printer) are bound at start-up.
TableSeams defaults() {
  TableSeams s;
  s.Select_List_Text = [](QComboBox* list, const std::string& text, int16_t typed) {
    if (!list) return;
    // The wrapper lives only for this call; the combo box stays the caller's.
    nv::lists::ComboBoxList l(list);
    nv::lists::Select_List_Text(l, text, typed);
  };
  s.Fill_Size_OK_List = nv::base::standin("TableSeams.Fill_Size_OK_List",
                                          [](nv::lists::ListControl&, const std::string&, int16_t) {});
  s.Flow_Eq_Name = [](int16_t code) { return nv::lists::Flow_Eq_Name(code); };
  s.Flow_Eq_Code = [](const std::string& name) { return nv::lists::Flow_Eq_Code(name); };
  s.SortPipe = [](int16_t mode, int32_t count, int32_t* index) { return SortPipe(mode, count, index); };
  s.Paint_Image = nv::base::standin("TableSeams.Paint_Image", [](int16_t, int16_t) {});
  s.CMD_Find_Pipe = nv::base::standin("TableSeams.CMD_Find_Pipe", [](int16_t, int32_t) {});
  // Field 43 into a buffer of 21, untrimmed.
  s.Get_Pipe_Str = [](int32_t record, int16_t code) {
    if (code != 43) return std::string();
    char buf[22] = {};
    // Only 21 of the 22 bytes are blanked, so the last stays zero. Trailing blanks come back to
    // the caller, who must trim them if they matter.
    std::memset(buf, ' ', 21);
    GetPdtVal(record, buf, 43);
    return std::string(buf, strnlen(buf, 21));
  };
  // No list read until the attribute layer binds its reader at start-up.
  s.Load_Data_List =
      nv::base::standin("TableSeams.Load_Data_List",
                        [](std::vector<DataList>&, int16_t&, const std::string&) -> int16_t { return 0; });
  s.SetPrintGridReport = nv::base::standin("TableSeams.SetPrintGridReport", [](int16_t) {});
  s.Print_Progress = nv::base::standin("TableSeams.Print_Progress", [](const std::string&) {});
  // Element 0 is the count, so this list has no rows. An empty vector would break a reader that
  // takes element 0 first.
  s.Cust_Record_Index =
      nv::base::standin("TableSeams.Cust_Record_Index", [] { return std::vector<int32_t>{0}; });
  // Both members get their own copy of this function, so binding one later leaves the other as it
  // is. Writing 0 keeps a caller from reading an old row as a find.
  s.Find_Val_Text_Report = s.Find_Val_Cust_CSV =
      nv::base::standin("TableSeams.Find_Val_Cust_CSV",
                        [](const std::string&, int32_t, int16_t, int32_t& result) { result = 0; });
  s.Upgrade_Pipe_Table = Upgrade_Pipe_Table;
  s.Upgrade_Reg_Table = Upgrade_Reg_Table;
  s.Upgrade_Comp_Table = Upgrade_Comp_Table;
  s.Upgrade_Valve_Table = Upgrade_Valve_Table;
  s.Upgrade_Well_Table = Upgrade_Well_Table;
  s.Upgrade_Fitting_Table = Upgrade_Fitting_Table;
  // Rewrites the facility id on each text and graphic that holds the old one; the others are
  // untouched.
  s.Move_Item_Facility = [](int32_t old_id, int32_t new_id) {
    char buf[4097] = {};
    // Asked of record 0, this gives the number of texts; the records themselves run from 1. The
    // buffer only satisfies the call, as the numeric return is what gets used.
    const int32_t texts = static_cast<int32_t>(GetGtxVal(0, buf, 615));
    for (int32_t i = 1; i <= texts; ++i)
      if (static_cast<int32_t>(GetGtxVal(i, buf, 609)) == old_id) SetGtxVal(i, 609, "", new_id);
    const int32_t graphics = static_cast<int32_t>(GetUgdVal(0, 726));
    for (int32_t i = 1; i <= graphics; ++i)
      if (static_cast<int32_t>(GetUgdVal(i, 713)) == old_id) SetUgdVal(i, 713, new_id);
  };
  s.Extract_Selected_Pipes = nv::base::standin("TableSeams.Extract_Selected_Pipes", [] {});
  // Leaves a definite Dialog_Result, so a caller that reads it afterwards does not take up the
  // answer of an earlier dialog.
  s.SetQuery = nv::base::standin("TableSeams.SetQuery",
                                 [](int16_t) { nv::shell::settings_globals().Dialog_Result = -1; });
  s.SetMultiEdit = nv::base::standin("TableSeams.SetMultiEdit",
                                     [](int16_t) { nv::shell::settings_globals().Dialog_Result = -1; });
  s.Reset_Node_Table = nv::base::standin("TableSeams.Reset_Node_Table", [] {});
  s.Reset_Cust_Table = nv::base::standin("TableSeams.Reset_Cust_Table", [] {});
  s.Show_Node_Rows = nv::base::standin("TableSeams.Show_Node_Rows", [](const std::vector<int32_t>&) {});

  // Keep this after all the defaults: one assigned later would overwrite what a binder had set.
  nv::base::apply_binders(s);
  return s;
}

}  // namespace

// Built on the first call. The reference stays good across a reset, which assigns into the same
// object.
TableSeams& table_seams() {
  static TableSeams s = defaults();
  return s;
}
// Runs the binders again and drops members replaced by hand since. The plain values,
// Find_Last_Record and Goto_Record, go back to 0 unless a binder sets them.
void reset_table_seams() { table_seams() = defaults(); }

}  // namespace nv::tables
