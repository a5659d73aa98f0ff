#include "panel/panel_seams.h"

#include <algorithm>
#include <cctype>

#include "base/form_placement.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "lists/list_control.h"
#include "output/printing/printer_setup.h"
#include "panel/favourites.h"
#include "panel/panel.h"
#include "platform/num_text.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/printer.h"
#include "platform/qt/report_printer.h"

namespace nv::editor {
namespace {

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

AttSource* source(int16_t kind) {
  if (kind < 0 || kind > 2) return nullptr;
  return &panel_seams().Att[size_t(kind)];
}

bool starts(const std::string& s, const std::string& p) { return upper(s).rfind(p, 0) == 0; }

// The UK service panel of the matched customer record, as its design
// method lays it out: the fields up to "ALLOW_CALC"; one group a service
// segment (a "LENGTH_<n>" field each) with its length, its attached
// fittings (the slots whose "FTG_SEG_" names the segment) and the prompt
// to add one; then the other fields, read-only, as calculated values.
void uk_service_panel(int16_t& counter, int32_t field_count) {
  PanelSeams& s = panel_seams();
  const AttSource& a = s.Att[0];
  const int32_t n = std::min<int32_t>(field_count, int32_t(a.Fields.size()));
  const auto value = [&](int32_t i) { return i > 0 ? s.Get_Att_Value(0, "", i - 1) : std::string(); };
  const auto field_row = [&](int32_t i, int32_t style) {
    const AttFieldDef& d = a.Fields[size_t(i - 1)];
    Grd_Add_Row(counter, d.Display_Text, value(i), int16_t(1000 + i), 3,
                d.Edit_Flag != 0 ? style : kStyleReadOnly);
  };
  std::vector<bool> shown(size_t(n) + 1, false);
  for (int32_t i = 1; i <= n; ++i) {
    field_row(i, kStyleEdit);
    shown[size_t(i)] = true;
    if (upper(a.Fields[size_t(i - 1)].Name) == "ALLOW_CALC") break;
  }
  for (int32_t k = 1;; ++k) {
    const int32_t length = Find_Att_Field(0, "LENGTH_" + std::to_string(k));
    if (length == 0 || length > n) break;
    const std::string head = "   Segment " + std::to_string(k) + "...";
    Grd_Add_Row(counter, head, head, -10015, 0, kStyleReadOnly);
    field_row(length, kStyleEdit);
    shown[size_t(length)] = true;
    for (int32_t slot = 1; slot <= 10; ++slot) {
      const std::string fitting = value(Find_Att_Field(0, "FITTING_" + std::to_string(slot)));
      const double seg = nv::shell::Text_To_Num(value(Find_Att_Field(0, "FTG_SEG_" + std::to_string(slot))));
      if (seg == k && !fitting.empty() && fitting != "0")
        Grd_Add_Row(counter, "Attached Fitting", fitting, -10017, 6, kStyleEdit);
    }
    Grd_Add_Row(counter, "Attached Fitting", "Click To Add...", -10016, 6, kStyleEdit);
  }
  const std::string calc = "   Calculated Values...";
  Grd_Add_Row(counter, calc, calc, -10018, 0, kStyleReadOnly);
  for (int32_t i = 1; i <= n; ++i) {
    const std::string name = a.Fields[size_t(i - 1)].Name;
    if (shown[size_t(i)] || starts(name, "FITTING_") || starts(name, "FTG_SEG_") || starts(name, "FTG_CNT_"))
      continue;
    field_row(i, kStyleReadOnly);
  }
}

// Stores one row of the UK service panel: an attribute row into its field;
// an attached fitting into the next slot with the number of the segment
// whose heading is the nearest above it ("   Segment 2..."), and that
// segment's count the last slot it used.
void uk_service_fitting(int32_t row, const std::string& text, int32_t position, int32_t code, int16_t& slot) {
  if (code >= 1000) {
    Grd_Save_Att_Cell(text, 0, position, int16_t(code - 1000));
    return;
  }
  nv::platform::FlexGrid* g = panel_grid();
  if (code != -10017 || text.empty() || !g) return;
  std::string seg;
  for (int32_t r = std::min(row, g->Rows() - 1); r >= 0; --r)
    if (int16_t(g->RowData(r)) == -10015) {
      const std::string c = g->TextMatrix(r, 0);
      const size_t end = c.rfind("...");
      if (end != std::string::npos && end >= 2) seg = c.substr(end - 2, 2);
      break;
    }
  seg = std::to_string(int32_t(nv::shell::Text_To_Num(seg)));
  ++slot;
  const std::string k = std::to_string(slot);
  Grd_Save_Att_Cell(text, 0, position, int16_t(Find_Att_Field(0, "FITTING_" + k)));
  Grd_Save_Att_Cell(seg, 0, position, int16_t(Find_Att_Field(0, "FTG_SEG_" + k)));
  Grd_Save_Att_Cell(k, 0, position, int16_t(Find_Att_Field(0, "FTG_CNT_" + seg)));
}

PanelSeams defaults() {
  PanelSeams s;
  // The attribute sources: records in memory keyed by their key field.
  s.Find_Att_Record = [](int16_t kind, const std::string& key) -> int16_t {
    AttSource* a = source(kind);
    if (!a || a->Open == 0 || key.empty()) return 0;
    for (size_t i = 0; i < a->Records.size(); ++i)
      if (a->Records[i].Key == key) {
        a->Current = int32_t(i);
        return 1;
      }
    return 0;
  };
  s.Get_Att_Value = [](int16_t kind, const std::string& name, int32_t index) -> std::string {
    AttSource* a = source(kind);
    if (!a || a->Current < 0 || a->Current >= int32_t(a->Records.size())) return {};
    if (!name.empty()) {
      index = -1;
      for (size_t i = 0; i < a->Fields.size(); ++i)
        if (upper(a->Fields[i].Name) == upper(name)) index = int32_t(i);
    }
    const auto& v = a->Records[size_t(a->Current)].Values;
    return index >= 0 && index < int32_t(v.size()) ? v[size_t(index)] : std::string();
  };
  s.Att_Position = [](int16_t kind) -> int32_t {
    AttSource* a = source(kind);
    return a ? a->Current + 1 : 0;
  };
  s.Get_List_Text = [](const std::string& list, int16_t code, int16_t) -> std::string {
    auto& lists = panel_seams().Data_Lists;
    auto it = lists.find(list);
    if (it != lists.end()) {
      auto e = it->second.find(code);
      if (e != it->second.end()) return e->second;
    }
    return std::to_string(code);
  };
  // The CSV index: entries numbered from 1 in record order, keys compared
  // upper-cased.
  s.CSV_DB_Find_Key = [](int16_t kind, const std::string& key) -> int32_t {
    AttSource* a = source(kind);
    if (!a) return 0;
    for (size_t i = 0; i < a->Records.size(); ++i)
      if (upper(a->Records[i].Key) == upper(key)) return int32_t(i) + 1;
    return 0;
  };
  s.CSV_DB_Read_Value = [](int16_t kind, int32_t field, int32_t entry) -> std::string {
    AttSource* a = source(kind);
    if (!a || entry < 1 || entry > int32_t(a->Records.size())) return {};
    const auto& v = a->Records[size_t(entry - 1)].Values;
    return field >= 1 && field <= int32_t(v.size()) ? v[size_t(field - 1)] : std::string();
  };
  s.Fill_Att_List_Combo = [](nv::lists::ListControl& list, const std::string& data_list, int16_t clear,
                             int16_t) {
    if (clear != 0) list.clear();
    auto& lists = panel_seams().Data_Lists;
    auto it = lists.find(data_list);
    if (data_list.empty() || it == lists.end()) return;
    for (const auto& [code, text] : it->second) list.add_item(text, code);
  };
  s.Save_Att_Cell = [](const std::string& text, int16_t kind, int32_t position, int32_t field) {
    AttSource* a = source(kind);
    if (!a || position < 1 || position > int32_t(a->Records.size())) return;
    if (a->File_Type < 6 || a->File_Type > 10 || a->File_Type == 8) return;
    auto& v = a->Records[size_t(position - 1)].Values;
    if (field < 1) return;
    if (int32_t(v.size()) < field) v.resize(size_t(field));
    std::string stored = text;
    const AttFieldDef* def = field <= int32_t(a->Fields.size()) ? &a->Fields[size_t(field - 1)] : nullptr;
    if (def && !def->Data_List.empty()) {
      auto& lists = panel_seams().Data_Lists;
      auto it = lists.find(def->Data_List);
      if (it != lists.end())
        for (const auto& [code, t] : it->second)
          if (t == text) stored = std::to_string(code);
    }
    v[size_t(field - 1)] = stored;
  };
  s.Fill_UK_Service_Panel = uk_service_panel;
  s.Add_UK_Service_Fitting = uk_service_fitting;
  s.Fill_UK_Main_Panel = nv::base::standin("PanelSeams.Fill_UK_Main_Panel", [](int16_t&, int32_t) {});
  s.Refresh_Pipe_Seg_Lengths = nv::base::standin("PanelSeams.Refresh_Pipe_Seg_Lengths", [](int32_t) {});
  s.Grd_Show_Favorites = [] { Grd_Show_Favorites(); };
  s.Grd_Add_Favorite = [](int32_t record, int16_t kind) { Grd_Add_Favorite(record, kind); };
  s.Favorite_Slot = [](int32_t slot, int16_t& kind, int32_t& id) {
    const FavoriteList& f = Favorite_List();
    const bool in = slot >= 1 && slot <= f.count && slot <= kMaxFavorites;
    kind = in ? f.kind[size_t(slot)] : int16_t(0);
    id = in ? f.id[size_t(slot)] : 0;
  };
  s.Favorite_Slot_Count = [] { return int32_t(Favorite_List().count); };
  s.SetPrintShort = nv::base::standin("PanelSeams.SetPrintShort", [] { return true; });
  s.Setup_Report_Printer = [] {
    std::unique_ptr<nv::platform::ReportPrinter> p =
        nv::platform::make_report_printer(nv::platform::current_printer());
    nv::output::ReportPageSetup page;
    if (p && !nv::output::Setup_Report_Printer(*p, page)) p.reset();
    return p;
  };
  // With collate on the copies are printed one after the other.
  s.Report_Copies = [] {
    const auto& d = nv::shell::model_values().Decimals_Table;
    int16_t copies = 1;
    if (d[34] != 0) nv::platform::to_int16_half_even(d[36], copies);
    return copies;
  };
  s.Node_Table_Open = [] {
    return nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewNode].open != 0;
  };
  s.Pipe_Table_Open = [] {
    return nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewPipe].open != 0;
  };
  s.ViewNode_Paint_Rows = nv::base::standin("PanelSeams.ViewNode_Paint_Rows", [] {});
  s.ViewPipe_Paint_Rows = nv::base::standin("PanelSeams.ViewPipe_Paint_Rows", [] {});
  s.Cust_Table_Open = [] {
    return nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewCust].open != 0;
  };
  s.ViewCust_Paint_Rows = nv::base::standin("PanelSeams.ViewCust_Paint_Rows", [] {});
  nv::base::apply_binders(s);
  return s;
}

}  // namespace

PanelSeams& panel_seams() {
  static PanelSeams s = defaults();
  return s;
}

void reset_panel_seams() { panel_seams() = defaults(); }

int32_t Find_Att_Field(int16_t kind, const std::string& name) {
  const AttSource* a = source(kind);
  if (!a) return 0;
  for (size_t i = 0; i < a->Fields.size(); ++i)
    if (upper(a->Fields[i].Name) == upper(name)) return int32_t(i) + 1;
  return 0;
}

}  // namespace nv::editor
