#include "tables/table_seams.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "lists/code_conversions.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "platform/ansi.h"
#include "shell/shell_globals.h"
#include "shell/text_conversion.h"
#include "store/nv10gdi.h"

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
  s.SortPipe = fake_sort_pipe;
  s.Paint_Image = [](int16_t, int16_t) {};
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
  s.FindValue = [](int16_t, const std::string&, QWidget*) {
    nv::shell::settings_globals().Dialog_Result = -1;
  };
  s.SetGoto = [](QWidget*) { nv::shell::settings_globals().Dialog_Result = -1; };
  s.SetColumns = [](TableView&, int16_t) {};
  s.Recalc_All_Fitting_EqL = [] {};
  auto none = [](std::string&, std::string&) -> int16_t { return 0; };
  s.Upgrade_Pipe_Table = s.Upgrade_Reg_Table = s.Upgrade_Comp_Table = none;
  s.Upgrade_Valve_Table = s.Upgrade_Well_Table = s.Upgrade_Fitting_Table = none;
  s.Move_Item_Facility = [](int32_t, int32_t) {};
  s.Pipe_Table_Command = [](TableView&, int16_t) {};
  return s;
}

// The key of one link for a sort mode: its Link ID Number or its from-node
// name, and the number its leading characters read as.
struct SortKey {
  std::string text;
  double number = 0;
  bool numeric = false;
};

SortKey sort_key(int16_t mode, int32_t link) {
  char buf[64] = {};
  if (mode <= 3) {
    std::memset(buf, 0, sizeof buf);
    GetPdtVal(link, buf, 43);
  } else {
    const int32_t node = static_cast<int32_t>(GetPdtVal(link, buf, 81));
    std::memset(buf, 0, sizeof buf);
    GetNdtVal(node, buf, 301);
  }
  SortKey k;
  k.text.assign(buf, strnlen(buf, sizeof buf - 1));
  while (!k.text.empty() && k.text.back() == ' ') k.text.pop_back();
  const char* start = k.text.c_str();
  char* end = nullptr;
  const double v = std::strtod(start, &end);
  k.numeric = end != start && v > 0;
  k.number = v;
  return k;
}

}  // namespace

TableSeams& table_seams() {
  static TableSeams s = defaults();
  return s;
}
void reset_table_seams() { table_seams() = defaults(); }

int32_t fake_sort_pipe(int16_t mode, int32_t count, int32_t* index) {
  char none[2] = {};
  if (GetPdtVal(0, none, 100) <= 0 || count <= 1 || mode < 2 || mode > 5) return 0;
  std::vector<std::pair<SortKey, int32_t>> keys;
  keys.reserve(count);
  for (int32_t i = 1; i <= count; ++i) keys.emplace_back(sort_key(mode, index[i]), index[i]);
  const bool descending = mode == 2 || mode == 5;
  auto less = [](const SortKey& a, const SortKey& b) {
    if (a.numeric != b.numeric) return a.numeric;
    if (a.numeric && a.number != b.number) return a.number < b.number;
    return a.text < b.text;
  };
  std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
    return descending ? less(b.first, a.first) : less(a.first, b.first);
  });
  for (int32_t i = 1; i <= count; ++i) index[i] = keys[i - 1].second;
  return 0;
}

}  // namespace nv::tables
