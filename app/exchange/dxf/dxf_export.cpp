/*
 * Takes an export from its options to the file on disk. Write_Dxf_File settles options, template
 * and switches, then has Write_Dxf_Drawing build the whole drawing in memory before the target is
 * touched. Dialog_Result carries cancelling and failure between the steps.
 */
#include "exchange/dxf/dxf_export.h"

#include "platform/private_files.h"

#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "exchange/dxf/dxf_annotation.h"
#include "exchange/dxf/dxf_customers.h"
#include "exchange/dxf/dxf_nodes.h"
#include "exchange/dxf/dxf_pipes.h"
#include "exchange/exchange_dispatch.h"
#include "platform/vb_file.h"

namespace nv::exchange {
namespace {

// The template named in the options, else the same name beside the model,
// else among the shipped drawings; empty when none is there.
std::string find_template(const DxfExportRun& run) {
  const std::string named = run.options[5];
  if (nv::shell::Buffer_To_Text(named, 0).empty()) return {};
  const auto& g = nv::shell::settings_globals();
  const std::string file = nv::model::Get_File_Part(named);
  for (const std::string& c : {named, g.Model_Folder + file, g.Support_Folder + "cad\\" + file})
    if (nv::model::File_Exists(c, 0) != 0) return nv::model::find_file_on_disk(c);
  return {};
}

}  // namespace

void Write_Dxf_Drawing(DxfOut& out, DxfExportRun& run, int16_t scope) {
  auto& g = nv::shell::settings_globals();
  Write_Dxf_Frame(out, run);
  // Taken after the frame, so any growth beyond it comes from an entity. The comparison has to be
  // made before Finish_Dxf_File appends its closing text.
  const std::size_t head = out.text.size();
  try {
    if (run.option(11) != 0) Write_Pipe_Entities(out, run, scope);
    if (run.option(12) != 0) Write_Node_Entities(out, run, scope);
    if (run.option(13) != 0) Write_Dxf_Customers(out, run, scope);
    if (scope != 2) {
      if (run.general.count(1008)) Write_Dxf_User_Text(out, run);
      if (run.general.count(1012)) Write_Dxf_User_Graphics(out, run, float(run.option(15)));
    }
  } catch (const std::exception&) {
    g.Dialog_Result = -1;
  }
  run.entities_written = out.text.size() > head;
  Finish_Dxf_File(out, run);
}

void Write_Dxf_File(std::string& path, int16_t scope) {
  auto& g = nv::shell::settings_globals();
  DxfExportRun run;
  Read_Dxf_Export_Options(run.options);
  // Without a settings file the drawing still has its frame; the caller
  // hears of the missing file through Dialog_Result.
  const bool options_missing = g.Dialog_Result == -1;
  // A leftover -1 would end the customer loop at its first record and keep the file from being
  // written.
  g.Dialog_Result = 0;
  if (run.option(14) != 0) {
    const std::string found = find_template(run);
    if (!found.empty()) {
      nv::platform::InputFile f(found, std::ios::binary);
      std::ostringstream s;
      s << f.rdbuf();
      // If the read fails, template_form stays false and the drawing gets the generated frame.
      if (f) {
        run.template_text = s.str();
        run.template_form = true;
      }
    }
  }
  // Needs template_form settled, as codes 1020 and 1021 count only with a template. The size
  // layers come next because they depend on pipe code 1007 and the layer table lists them.
  derive_dxf_switches(run);
  if (run.pipe.count(1007)) run.size_layers = build_pipe_size_layers();
  Build_ACI_Table();
  DxfOut out;
  try {
    Write_Dxf_Drawing(out, run, scope);
  } catch (const std::exception&) {
    g.Dialog_Result = -1;
  }
  // Cancelled or failed: the old drawing stays, nothing half-written
  // replaces it.
  if (g.Dialog_Result != 0) return;
  std::string target = nv::model::find_file_on_disk(path);
  if (target.empty()) target = path;
  if (!nv::platform::replace_file_contents(target, out.text)) {
    g.Dialog_Result = -1;
    return;
  }
  Export_Log_Line("", path, " Created", 0);
  if (!run.entities_written) exchange_state().Export_Empty = true;
  // Put back last: set any earlier, it would be taken for a failure and the file would not be
  // replaced.
  if (options_missing) g.Dialog_Result = -1;
}

}  // namespace nv::exchange
