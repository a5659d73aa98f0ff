// What the exchange room fills in the hooks of the rooms beneath it.
#include "base/file_menu_seams.h"
#include "base/menu_seams.h"
#include "base/seam_binders.h"
#include "base/window_seams.h"
#include "platform/ui_hooks.h"
#include "data/results/sheet_export.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_seams.h"
#include "exchange/shp/SetExport.h"
#include "exchange/shp/SetImport.h"
#include "exchange/v9_model.h"

namespace nv::exchange {
namespace {

void fill_window_seams(nv::shell::WindowSeams& s) {
  s.Convert_Model_90 = [](const std::string& name) {
    std::string path = name;
    nv::model::Convert_Model_90(path);
  };
}

void fill_file_menu_seams(nv::shell::FileMenuSeams& s) { s.Export_File_Set = Export_File_Set; }

}  // namespace

void bind_exchange_hooks() {
  // The formats' hooks exist from start-up, so what is still unbound shows.
  exchange_seams();
  nv::base::add_binder(fill_window_seams, nv::shell::window_seams());
  nv::base::add_binder(fill_file_menu_seams, nv::shell::file_menu_seams());
  nv::shell::menu_seams().forms["SetImport"] = [](bool) { Show_SetImport(); };
  nv::shell::menu_seams().forms["SetExport"] = [](bool) { Show_SetExport(); };
  auto& r = nv::data::results_hooks();
  r.Record_Status = [](int32_t n) { exchange_log().Record_Status = std::to_string(n); };
  r.Export_Log_Line = Export_Log_Line;
  r.Pump = [] { nv::platform::process_events(); };
}

}  // namespace nv::exchange
