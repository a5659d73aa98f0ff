// What the report window fills in the hooks of the rooms beneath it: its
// opening by form name for the menus, and its text search for the find
// dialog.
#include "output/reports/report_hooks.h"

#include "base/menu_seams.h"
#include "base/seam_binders.h"
#include "base/form_placement.h"
#include "output/printing/SetPrintShort.h"
#include "output/reports/SetSumReport.h"
#include "output/reports/ViewOtherPict.h"
#include "output/reports/compare_model.h"
#include "proptables/table_seams.h"

namespace nv::output {
namespace {

void fill_menu_seams(nv::shell::MenuSeams& s) {
  s.forms["ViewOtherPict"] = [](bool) { Show_ViewOtherPict(); };
  s.forms["SetSumReport"] = [](bool) { Show_SetSumReport(); };
  s.forms["SetCompareOpts"] = [](bool) { Show_SetCompareOpts(); };
  print_data_targets()[nv::shell::kFormViewOtherPict] = [] {
    if (ViewOtherPict* w = report_window()) w->Print_Data();
  };
}

void fill_table_seams(nv::tables::TableSeams& s) {
  s.Find_Val_Text_Report = [](const std::string& text, int32_t start, int16_t like, int32_t& result) {
    result = 0;
    if (ViewOtherPict* w = report_window()) w->Find_Val(text, start, like, result);
  };
}

}  // namespace

void bind_reports_hooks() {
  nv::base::add_binder(fill_menu_seams, nv::shell::menu_seams());
  nv::base::add_binder(fill_table_seams, nv::tables::table_seams());
}

}  // namespace nv::output
