#include "shell/wiring.h"

#include "analysis/design/att_segments.h"
#include "analysis/design/design_method.h"
#include "base/path_helpers.h"
#include "base/qt_desktop_hooks.h"
#include "base/qt_platform_hooks.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "choosers/choose_file.h"
#include "data/data_hooks.h"
#include "model/model_neighbours.h"
#include "output/output_hooks.h"
#include "output/output_seams.h"
#include "output/reports/report_hooks.h"
#include "platform/qt/printer.h"
#include "shell/Norvanta.h"
#include "tables/table_bindings.h"

namespace nv::shell {

namespace {
// The bills of materials read the service-line markers of the design methods.
void bind_bom_design_reads(nv::output::OutputSeams& s) {
  s.Governor_Segment = nv::analysis::design::Governor_Segment;
  s.Branch_Tap_Segment = nv::analysis::design::Branch_Tap_Segment;
  s.Service_Failure = nv::analysis::design::Service_Failure;
}
}  // namespace

void wire_room_hooks() {
  nv::lists::bind_lists_hooks();
  nv::output::bind_output_hooks();
  nv::output::bind_reports_hooks();
  nv::data::bind_data_hooks();
  nv::editor::bind_editwin_hooks();
  nv::editor::bind_editing_hooks();
  nv::background::bind_background_hooks();
  nv::editor::bind_editor_hooks();
  nv::editor::bind_display_hooks();
  nv::editor::bind_panel_hooks();
  nv::editor::bind_cmdline_hooks();
  nv::tables::bind_tables_hooks();
  nv::analysis::bind_analysis_hooks();
  nv::checks::bind_checks_hooks();
  nv::exchange::bind_exchange_hooks();
  nv::base::add_binder(bind_bom_design_reads, nv::output::output_seams());
  bind_shell_hooks();
}

std::string Ask_Print_File(const std::string& suggested) {
  // A job is named by a title that may hold the model's whole path (the
  // plot by the model, a report by its title and the model): the file
  // offered is that name's last part in the model's folder.
  std::string name = settings_globals().Model_Folder + nv::model::Get_File_Part(suggested);
  int16_t result = 0;
  // Mode 2: the PDF is about to be written, so only an existing one is asked about.
  Choose_File(name, "Filename To Print To...", 2, result, kFileChooser);
  if (result == -1) return {};
  return nv::model::Strip_Extension(name) + ".pdf";
}

void wire_program() {
  wire_room_hooks();
  bind_platform_hooks();
  bind_desktop_hooks();
  nv::platform::set_print_setup_hook(nv::platform::qt_print_setup);
  nv::platform::set_pdf_file_hook(Ask_Print_File);
  nv::model::bind_model_file_set_seams();
  bind_window_seams();
  nv::tables::bind_table_seams();
}

}  // namespace nv::shell
