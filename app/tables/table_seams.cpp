#include "tables/table_seams.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "lists/code_conversions.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "platform/ansi.h"
#include "shell/SetPath.h"
#include "shell/shell_globals.h"
#include "shell/text_conversion.h"
#include "store/nv10gdi.h"
#include "editor/editor_state.h"
#include "editor/undo_journal.h"
#include "editor/view_settings.h"
#include "tables/FindValue.h"
#include "tables/facility_types.h"
#include "tables/SetColumns.h"
#include "tables/SetGoto.h"
#include "tables/table_upgrade.h"
#include "tables/table_view.h"

namespace nv::tables {
namespace {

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
  s.Paint_Image = [](int16_t, int16_t) {};
  s.SetPath = [] { nv::shell::Show_SetPath(); };
  s.CMD__Router = [](int16_t, int16_t) {};
  s.CMD_Find_Pipe = [](int16_t, int32_t) {};
  s.GDI = []() -> QWidget* { return nullptr; };
  // Field 43 into a buffer of 21, untrimmed.
  s.Get_Pipe_Str = [](int32_t record, int16_t code) {
    if (code != 43) return std::string();
    char buf[22] = {};
    std::memset(buf, ' ', 21);
    GetPdtVal(record, buf, 43);
    return std::string(buf, strnlen(buf, 21));
  };
  s.Grd_Add_Favorite = [](int32_t, int16_t) {};
  // The attribute link is never attached, so no data list is ever read.
  s.Load_Data_List = [](std::vector<DataList>&, int16_t&, const std::string&) -> int16_t { return 0; };
  s.SetPrintGridReport = [](int16_t) {};
  s.Save_Grid_CSV = [](TableView&, int16_t, const std::string&) {};
  s.Print_Grid_Report = [](TableView&, int16_t, const std::string&, int16_t, int16_t) -> int16_t {
    return 0;
  };
  s.FindValue = [](int16_t target, const std::string& caption, QWidget* caller) {
    Show_FindValue(target, caption, caller);
  };
  s.SetGoto = [](QWidget* caller) { Show_SetGoto(caller); };
  s.SetColumns = [](TableView& view, int16_t tab) {
    find_globals().Columns_Target_Form = view.form();
    find_globals().Columns_Target_Grid = view.GRD(tab);
    Show_SetColumns();
  };
  s.Node_Record_Index = s.Cust_Record_Index = [] { return std::vector<int32_t>{0}; };
  s.Find_Val_Text_Report = s.Find_Val_Cust_CSV = [](const std::string&, int32_t, int16_t, int32_t& result) {
    result = 0;
  };
  s.Recalc_All_Fitting_EqL = [] {};
  s.Upgrade_Pipe_Table = Upgrade_Pipe_Table;
  s.Upgrade_Reg_Table = Upgrade_Reg_Table;
  s.Upgrade_Comp_Table = Upgrade_Comp_Table;
  s.Upgrade_Valve_Table = Upgrade_Valve_Table;
  s.Upgrade_Well_Table = Upgrade_Well_Table;
  s.Upgrade_Fitting_Table = Upgrade_Fitting_Table;
  s.Move_Item_Facility = [](int32_t old_id, int32_t new_id) {
    char buf[4097] = {};
    const int32_t texts = static_cast<int32_t>(GetGtxVal(0, buf, 615));
    for (int32_t i = 1; i <= texts; ++i)
      if (static_cast<int32_t>(GetGtxVal(i, buf, 609)) == old_id) SetGtxVal(i, 609, "", new_id);
    const int32_t graphics = static_cast<int32_t>(GetUgdVal(0, 726));
    for (int32_t i = 1; i <= graphics; ++i)
      if (static_cast<int32_t>(GetUgdVal(i, 713)) == old_id) SetUgdVal(i, 713, new_id);
  };
  s.Pipe_Table_Command = [](TableView&, int16_t) {};
  s.Init_Gtx_Record = [](int32_t r) {
    SetGtxVal(r, 609, "", Default_Facility_Type());
    SetGtxVal(r, 630, "", 0);
    SetGtxVal(r, 608, "", nv::editor::Get_View_Setting(29));
    const auto& e = nv::editor::view_state().View_Extents[nv::editor::current_view()];
    SetGtxVal(r, 603, "", std::fabs(e.Right - e.Left) / 25);
    SetGtxVal(r, 623, "", 1);
  };
  s.Init_Ugd_Record = [](int32_t r) {
    SetUgdVal(r, 731, 0);
    for (int32_t c = 701; c <= 710; ++c) SetUgdVal(r, c, 0);
    SetUgdVal(r, 711, nv::editor::Get_View_Setting(34));
    SetUgdVal(r, 712, 1);
    SetUgdVal(r, 713, Default_Facility_Type());
    for (int32_t c : {714, 715, 720, 725}) SetUgdVal(r, c, 0);
  };
  s.Default_Text_Height = [] {
    const auto& e = nv::editor::view_state().View_Extents[nv::editor::current_view()];
    return std::fabs(e.Right - e.Left) / 75;
  };
  s.CMD_Del_Group = [](int32_t group, int16_t& new_step, int16_t) {
    if (group == 0) return;
    char buf[4097] = {};
    const int32_t texts = static_cast<int32_t>(GetGtxVal(0, buf, 615));
    for (int32_t i = 1; i <= texts; ++i)
      if (GetGtxDeleted(i) == 0 && static_cast<int32_t>(GetGtxVal(i, buf, 610)) == group) {
        nv::editor::Undo_Save_Gtx(i, new_step, 0);
        DelTXY(i);
      }
    const int32_t graphics = static_cast<int32_t>(GetUgdVal(0, 726));
    for (int32_t i = 1; i <= graphics; ++i)
      if (GetUgdDeleted(i) == 0 && static_cast<int32_t>(GetUgdVal(i, 714)) == group) {
        nv::editor::Undo_Save_Ugd(i, new_step, 1, 0, 0);
        DelUGDXY(i, 0);
      }
  };
  return s;
}

}  // namespace

TableSeams& table_seams() {
  static TableSeams s = defaults();
  return s;
}
void reset_table_seams() { table_seams() = defaults(); }

}  // namespace nv::tables
