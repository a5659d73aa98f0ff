// What the exchange room fills in the hooks of the rooms beneath it.
#include "analysis/design/design_seams.h"
#include "base/file_menu_seams.h"
#include "base/menu_seams.h"
#include "base/seam_binders.h"
#include "base/window_seams.h"
#include "platform/ui_hooks.h"
#include "data/results/sheet_export.h"
#include "exchange/csv/ViewCustCSV.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/dbf/fnct_dbf.h"
#include "exchange/exchange_seams.h"
#include "exchange/shp/SetExport.h"
#include "exchange/shp/SetImport.h"
#include "exchange/v70/v70_model.h"
#include "exchange/v9_model.h"
#include "model/model_neighbours.h"
#include "proptables/table_seams.h"

namespace nv::exchange {
namespace {

// Hands the converter a local copy of the name, so a change it makes to the path stays here and
// the caller's string keeps its value. The two model hooks below do the same.
void fill_window_seams(nv::shell::WindowSeams& s) {
  s.Convert_Model_90 = [](const std::string& name) {
    std::string path = name;
    nv::model::Convert_Model_90(path);
  };
}

void fill_model_neighbours(nv::model::ModelNeighbours& n) {
  n.Convert_Model_70 = [](const std::string& name) {
    std::string path = name;
    return nv::model::v70::Convert_Model_70(path);
  };
  // Returns 0 once the converter comes back, whatever it did, while the 7.0 hook passes on its
  // converter's own result; this number tells a caller nothing about the conversion.
  n.Convert_Model_80 = [](const std::string& name) -> int16_t {
    std::string path = name;
    nv::model::v70::Convert_Model_80(path);
    return 0;
  };
}

void fill_file_menu_seams(nv::shell::FileMenuSeams& s) { s.Export_File_Set = Export_File_Set; }

// The design panels read attribute numbers by the dBase rule.
void fill_design_seams(nv::analysis::design::DesignSeams& s) {
  s.Val_Or_Zero = [](const std::string& v) { return Val_Or_Zero(std::optional<std::string_view>(v)); };
}

// The find dialog searches the open customer CSV viewer.
void fill_table_seams(nv::tables::TableSeams& s) {
  // The viewer is looked up at each call instead of being captured, so a search meets the one open
  // at that moment. With none open result becomes 0, so the caller's variable is set on both
  // paths.
  s.Find_Val_Cust_CSV = [](const std::string& text, int32_t start, int16_t like, int32_t& result) {
    ViewCustCSV* v = cust_csv_viewer();
    result = v ? v->Find_Val(text, start, like) : 0;
  };
}

}  // namespace

void bind_exchange_hooks() {
  // The formats' hooks exist from start-up, so what is still unbound shows.
  exchange_seams();
  nv::base::add_binder(fill_window_seams, nv::shell::window_seams());
  nv::base::add_binder(fill_file_menu_seams, nv::shell::file_menu_seams());
  nv::base::add_binder(fill_model_neighbours, nv::model::model_neighbours());
  nv::base::add_binder(fill_design_seams, nv::analysis::design::design_seams());
  nv::base::add_binder(fill_table_seams, nv::tables::table_seams());
  nv::shell::menu_seams().forms["SetImport"] = [](bool) { Show_SetImport(); };
  nv::shell::menu_seams().forms["SetExport"] = [](bool) { Show_SetExport(); };
  // These three are assigned straight into the results table, with no binder registered for them.
  // Record_Status only stores the number as text, 12 becoming "12", and does not call Show_Log
  // itself.
  auto& r = nv::data::results_hooks();
  r.Record_Status = [](int32_t n) { exchange_log().Record_Status = std::to_string(n); };
  r.Export_Log_Line = Export_Log_Line;
  r.Pump = [] { nv::platform::process_events(); };
}

}  // namespace nv::exchange
