/*
 * Builds the table of callbacks through which the data panel reaches printing, favourites and the
 * record tables, and answers its questions about attribute sources. The table is a single static
 * object, filled on first use with built-in entries and then handed to the binders. The att_
 * helpers keep nothing of their own: they read nv::data's state for a kind afresh at each call, so
 * an answer holds only until that source is changed or moved to another record.
 */
#include "panel/panel_seams.h"

#include <algorithm>
#include <cctype>

#include "base/form_placement.h"
#include "data/attributes/att_types.h"
#include "data/attributes/csv_att.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/record_access.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "lists/list_control.h"
#include "output/printing/SetPrintShort.h"
#include "output/printing/printer_setup.h"
#include "panel/favourites.h"
#include "panel/panel.h"
#include "platform/num_text.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/printer.h"
#include "platform/qt/report_printer.h"

namespace nv::editor {
namespace {

// The kind is checked before it becomes an index, since a negative int16_t cast to size_t would be
// a huge number. Callers have to test for null.
nv::data::AttKindState* state(int16_t kind) {
  if (kind < 0 || kind >= nv::data::kAttKinds) return nullptr;
  return &nv::data::att_state().kinds[size_t(kind)];
}

PanelSeams defaults() {
  PanelSeams s;
  // The empty body leaves the caller's counter as it was, so a page that calls it gains no rows.
  s.Fill_UK_Service_Panel = nv::base::standin("PanelSeams.Fill_UK_Service_Panel", [](int16_t&, int32_t) {});
  s.Add_UK_Service_Fitting = nv::base::standin(
      "PanelSeams.Add_UK_Service_Fitting", [](int32_t, const std::string&, int32_t, int32_t, int16_t&) {});
  s.Fill_UK_Main_Panel = nv::base::standin("PanelSeams.Fill_UK_Main_Panel", [](int16_t&, int32_t) {});
  s.Refresh_Pipe_Seg_Lengths = nv::base::standin("PanelSeams.Refresh_Pipe_Seg_Lengths", [](int32_t) {});
  s.Grd_Show_Favorites = [] { Grd_Show_Favorites(); };
  s.Grd_Add_Favorite = [](int32_t record, int16_t kind) { Grd_Add_Favorite(record, kind); };
  s.Favorite_Slot = [](int32_t slot, int16_t& kind, int32_t& id) {
    const FavoriteList& f = Favorite_List();
    // Slots count from 1, and kMaxFavorites bounds the index even if count is larger. With count
    // 3, slot 3 is read, while slots 0 and 4 give kind 0 and id 0; both outputs are set either
    // way.
    const bool in = slot >= 1 && slot <= f.count && slot <= kMaxFavorites;
    kind = in ? f.kind[size_t(slot)] : int16_t(0);
    id = in ? f.id[size_t(slot)] : 0;
  };
  s.Favorite_Slot_Count = [] { return int32_t(Favorite_List().count); };
  // The data panel prints itself once the dialog has stored and checked the settings.
  s.SetPrintShort = [] { return nv::output::Show_SetPrintShort(0) == 0; };
  s.Setup_Report_Printer = [] {
    std::unique_ptr<nv::platform::ReportPrinter> p =
        nv::platform::make_report_printer(nv::platform::current_printer());
    nv::output::ReportPageSetup page;
    // A failed setup drops the printer, so the caller has just one case to test: null.
    if (p && !nv::output::Setup_Report_Printer(*p, page)) p.reset();
    return p;
  };
  // With collate on the copies are printed one after the other.
  s.Report_Copies = [] {
    const auto& d = nv::shell::model_values().Decimals_Table;
    int16_t copies = 1;
    // d[36] counts only while d[34] is nonzero; otherwise the initial 1 is returned.
    if (d[34] != 0) nv::platform::to_int16_half_even(d[36], copies);
    return copies;
  };
  // The lambda looks the window up when called, not when the table is built, so the answer follows
  // windows opened and closed later.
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
  // Must stay after the assignments above, which would otherwise overwrite what an owner has
  // bound.
  nv::base::apply_binders(s);
  return s;
}

}  // namespace

PanelSeams& panel_seams() {
  static PanelSeams s = defaults();
  return s;
}

// Assigns into the same object, so references from panel_seams() stay valid, but entries set
// directly on it are lost.
void reset_panel_seams() { panel_seams() = defaults(); }

int16_t att_file_type(int16_t kind) {
  const nv::data::AttKindState* k = state(kind);
  return k ? k->settings.File_Type : int16_t(0);
}
bool att_source_open(int16_t kind) {
  const nv::data::AttKindState* k = state(kind);
  if (!k || k->settings.Attached == 0) return false;
  // A CSV source has no dynaset to test, so being attached is enough; other types also need an
  // open one.
  return k->settings.File_Type == nv::data::kAttCsv || k->Dynaset != nullptr;
}
int32_t att_def_count(int16_t kind) {
  const nv::data::AttKindState* k = state(kind);
  if (!k) return 0;
  // Element 0 of Field_Defs is not a definition, hence the minus one: with 11 elements, a
  // Field_Count of 12 is cut to 10.
  return std::clamp<int32_t>(k->settings.Field_Count, 0, int32_t(k->Field_Defs.size()) - 1);
}
// The pointer leads into Field_Defs itself, so it must not be kept past a change to the
// definitions.
const nv::data::Att_Field_Def* att_def(int16_t kind, int32_t n) {
  const nv::data::AttKindState* k = state(kind);
  return k && n >= 1 && n <= att_def_count(kind) ? &k->Field_Defs[size_t(n)] : nullptr;
}
std::string att_load_field(int16_t kind) {
  const nv::data::AttKindState* k = state(kind);
  return k ? k->settings.Load_Field : std::string();
}
std::string att_load_units(int16_t kind) {
  const nv::data::AttKindState* k = state(kind);
  return k ? k->settings.Load_Units : std::string();
}
int16_t att_find_record(int16_t kind, const std::string& key) {
  return nv::data::Find_Att_Record(kind, key, 0) ? 1 : 0;
}
int32_t att_position(int16_t kind) {
  const nv::data::AttKindState* k = state(kind);
  // 1-based, so that 0 can mean "no record" as the panel's pages take it.
  return k && k->Dynaset ? k->Dynaset->AbsolutePosition() + 1 : 0;
}
int32_t att_csv_find_key(int16_t kind, const std::string& key) {
  const nv::data::AttKindState* k = state(kind);
  if (!k || k->settings.Attached == 0 || k->settings.File_Type != nv::data::kAttCsv) return 0;
  // The search is given the row count as well as the index; the result is an entry number that
  // att_csv_value accepts, not a row of the file.
  return nv::data::CSV_DB_Find_Key(key, k->settings.CSV_Row_Count, k->CSV_Index);
}
std::string att_csv_value(int16_t kind, int32_t field, int32_t entry) {
  const nv::data::AttKindState* k = state(kind);
  // Entry 0 is refused because entries count from 1. The field limit protects the cast below:
  // 32768 would become a negative int16_t.
  if (!k || entry < 1 || size_t(entry) >= k->CSV_Index.entries.size() || field < 1 || field > INT16_MAX)
    return {};
  return nv::data::CSV_DB_Read_Value(k->CSV_File, int16_t(field), k->CSV_Index.entries[size_t(entry)],
                                     k->settings.Field_Count);
}

int32_t Find_Att_Field(int16_t kind, const std::string& name) { return nv::data::Find_Att_Field(kind, name); }

}  // namespace nv::editor
