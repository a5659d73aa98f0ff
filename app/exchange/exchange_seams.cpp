/*
 * Builds and keeps the one table of callable entries through which the import and export dialogs,
 * readers and writers are reached. The table is made at the first call of exchange_seams, filled
 * by defaults and then passed to the registered binders, whose entries stand over the defaults.
 * Later callers get a reference to that same object, so an entry replaced by one of them is seen
 * by the others until reset_exchange_seams fills the table afresh.
 */
#include "exchange/exchange_seams.h"

#include "background/SetProjectCoords.h"
#include "base/neighbour_seams.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "editor/SetFuzzy.h"
#include "exchange/SetProjection.h"
#include "exchange/dxf/SetDXFExport.h"
#include "exchange/csv/csv_export.h"
#include "data/results/cust_results.h"
#include "data/results/node_results.h"
#include "data/results/pipe_results.h"
#include "exchange/csv/csv_import_readers.h"
#include "exchange/dbf/fnct_dbf.h"
#include "exchange/options/SetCustImport.h"
#include "exchange/options/SetDXFImport.h"
#include "exchange/options/SetKMLExport.h"
#include "exchange/options/SetKMLImport.h"
#include "exchange/options/SetSHPImport.h"
#include "exchange/dxf/dxf_export.h"
#include "exchange/kml/kml_export.h"
#include "exchange/other/stoner_export.h"
#include "exchange/other/stoner_import.h"
#include "exchange/other/synergi_import.h"
#include "exchange/kml/kml_import.h"
#include "exchange/dxf/dxf_import.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/nodemerge/SetNodeImport.h"
#include "exchange/nodemerge/shp_node_merge.h"
#include "exchange/v70/v70_model.h"
#include "exchange/shp/SetSHPPurge.h"
#include "exchange/shp/shp_files.h"
#include "exchange/shp/shp_import.h"

namespace nv::exchange {
namespace {

// A format whose reader or writer is not there: the run fails with the
// dispatcher's own line for a format it cannot handle.
void unsupported() {
  nv::shell::settings_globals().Dialog_Result = -1;
  Import_Log_Line(msg::kLogUnsupported, "", "", 1);
  Export_Log_Line(msg::kLogUnsupported, "", "", 1);
}

template <class F>
void reader(F& f, const char* name) {
  f = nv::base::standin(name, [](auto&&...) { unsupported(); });
}
template <class F>
void dialog(F& f, const char* name) {
  f = nv::base::standin(name, [](auto&&...) {});
}

void defaults(ExchangeSeams& s) {
  s.SetDXFImport = [](const std::string& caption) { Show_SetDXFImport(caption); };
  s.SetCustImport = [](const std::string& caption) { Show_SetCustImport(caption); };
  s.SetSHPImport = [](const std::string& caption) { Show_SetSHPImport(caption); };
  s.SetKMLImport = [](const std::string& caption) { Show_SetKMLImport(caption); };
  s.SetNodeImport = [](const std::string& caption) { Show_SetNodeImport(caption); };
  s.SetSHPPurge = [](const std::string& caption, bool by_link_id) { Show_SetSHPPurge(caption, by_link_id); };
  // Unlike the dialog entries around it, this one returns the dialog's answer to the caller.
  s.Ask_Fuzzy_Tolerance = [] { return nv::editor::Ask_Fuzzy_Tolerance(); };
  s.SetDXFExport = [] { Show_SetDXFExport(); };
  s.SetKMLExport = [] { Show_SetKMLExport(); };
  s.SetProjectCoords = [] { nv::background::Show_SetProjectCoords(); };
  s.SetProjection = [] { Show_SetProjection(); };
  // The path goes through as the caller's own string, not a copy, so a change a reader makes to it
  // is seen by the caller. The writers' target further down is handled the same way.
  s.Import_Stoner_PD = [](std::string& path) { Import_Stoner_PD(path); };
  s.Import_Synergi_MDB = [](std::string& path, int16_t mode) { Import_Synergi_MDB(path, mode); };
  s.Import_DXF = [](std::string& path, int16_t mode) { Import_DXF(path, mode); };
  s.Import_KML = [](std::string& path, int16_t mode) { Import_KML(path, mode); };
  s.Import_CSV_Cust = [](std::string& path, int16_t mode) { Import_CSV_Cust(path, mode); };
  // The fourth argument is accepted and dropped: the customer reader takes only path, mode and
  // table.
  s.Import_SHP_Cust = [](std::string& path, int16_t mode, int16_t table, int16_t) {
    Import_SHP_Cust(path, mode, table);
  };
  s.Import_SHP_Node = [](std::string& path, int16_t mode, int16_t att, int16_t zero) {
    Import_SHP_Node(path, mode, att, zero);
  };
  s.Import_SHP_Pipe = [](std::string& path, int16_t mode, int16_t table) { Import_SHP_Pipe(path, mode, table); };
  s.Import_SHP_Valve = [](std::string& path, int16_t mode, int16_t table) { Import_SHP_Valve(path, mode, table); };
  s.Import_SHP_Service = [](std::string& path, int16_t mode, int16_t table) { Import_SHP_Service(path, mode, table); };
  s.Import_SHP_Service_Multi = [](std::string& path, int16_t mode, int16_t table) {
    Import_SHP_Service_Multi(path, mode, table);
  };
  s.Import_CSV_Node = [](std::string& path, int16_t mode, int16_t missing) { Import_CSV_Node(path, mode, missing); };
  s.Import_CSV_Pipe = [](std::string& path, int16_t mode, int16_t missing) { Import_CSV_Pipe(path, mode, missing); };
  s.Import_SHP_Junction = [](std::string& path, int16_t mode, float tolerance) {
    Import_SHP_Junction(path, mode, tolerance);
  };
  // The number after the path is the log flag here, not the mode as in the readers above. Both are
  // int16_t, so the compiler would not notice one passed for the other.
  s.Import_Model_70 = [](std::string& path, int16_t log) { nv::model::v70::Import_Model_70(path, log); };
  s.Import_Model_80 = [](std::string& path, int16_t log) { nv::model::v70::Import_Model_80(path, log); };
  s.Write_Dxf_File = [](std::string& path, int16_t scope) { Write_Dxf_File(path, scope); };
  s.Export_KML = [](std::string& target, int16_t) { Export_KML(target); };
  s.Export_Cust_DB = nv::data::Export_Cust_DB;
  s.Export_Node_DB = nv::data::Export_Node_DB;
  s.Export_Pipe_DB = nv::data::Export_Pipe_DB;
  // The int16_t& of the three CSV writers is never written, so the caller's variable keeps the
  // value it had before the call and must be set beforehand.
  s.Export_CSV_Cust = [](std::string& target, int16_t, int16_t&) { Export_CSV_Cust(target); };
  s.Export_CSV_Pipe = [](std::string& target, int16_t, int16_t&) { Export_CSV_Pipe(target); };
  s.Export_CSV_Node = [](std::string& target, int16_t, int16_t&) { Export_CSV_Node(target); };
  s.Export_Stoner_PD = [](std::string& target) { Export_Stoner_PD(target); };
  s.Export_DBF_Cust = [](std::string& target) { Export_DBF_Cust(target); };
  s.Export_DBF_Node = [](std::string& target) { Export_DBF_Node(target); };
  s.Export_DBF_Pipe = [](std::string& target) { Export_DBF_Pipe(target); };
  s.Export_SHP_Cust = [](const std::string& model, std::string& target, const std::string&,
                         const std::string&, int16_t table,
                         const std::string&) { Export_SHP_Cust(model, target, table); };
  s.Export_SHP_Node = [](std::string& target, const std::string&, const std::string&, int16_t table, int16_t,
                         const std::string&) { Export_SHP_Node(target, table); };
  // The table number stands fifth here but fourth in the node entry above, with an ignored int16_t
  // in the other place. Given 1 and then 2 in those places, the node writer gets 1 and the pipe
  // writer gets 2.
  s.Export_SHP_Pipe = [](std::string& target, const std::string&, const std::string&, int16_t, int16_t table,
                         const std::string&) { Export_SHP_Pipe(target, table); };
  // Must stay last: a default assigned after this call would overwrite what a binder had put in
  // the same entry.
  nv::base::apply_binders(s);
}

}  // namespace

// The static is filled inside its own initialiser, so no caller sees a half-filled table. A binder
// run from there must write through the reference it is given; calling exchange_seams() would
// re-enter the unfinished initialisation.
ExchangeSeams& exchange_seams() {
  static ExchangeSeams s = [] {
    ExchangeSeams v;
    defaults(v);
    return v;
  }();
  return s;
}

// Assigns into the existing object, so references already held stay valid. Blanking it first
// clears entries that defaults does not set; the binders then run again at the end of defaults.
void reset_exchange_seams() {
  ExchangeSeams& s = exchange_seams();
  s = ExchangeSeams{};
  defaults(s);
}

}  // namespace nv::exchange
