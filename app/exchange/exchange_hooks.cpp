// What the exchange room fills in the hooks of the rooms beneath it.
#include "base/file_menu_seams.h"
#include "base/menu_seams.h"
#include "base/seam_binders.h"
#include "base/window_seams.h"
#include "exchange/csv/ViewCustCSV.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_seams.h"
#include "exchange/shp/SetExport.h"
#include "exchange/shp/SetImport.h"
#include "exchange/v9_model.h"
#include "proptables/table_seams.h"

namespace nv::exchange {
namespace {

void fill_window_seams(nv::shell::WindowSeams& s) {
  s.Convert_Model_90 = [](const std::string& name) {
    std::string path = name;
    nv::model::Convert_Model_90(path);
  };
}

void fill_file_menu_seams(nv::shell::FileMenuSeams& s) { s.Export_File_Set = Export_File_Set; }

void fill_table_seams(nv::tables::TableSeams& s) {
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
  nv::base::add_binder(fill_table_seams, nv::tables::table_seams());
  nv::shell::menu_seams().forms["SetImport"] = [](bool) { Show_SetImport(); };
  nv::shell::menu_seams().forms["SetExport"] = [](bool) { Show_SetExport(); };
}

}  // namespace nv::exchange
