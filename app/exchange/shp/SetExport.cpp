/*
 * Lists the export formats and runs the chosen one against a target file. One table pairs each
 * caption with the type number the dispatcher takes and the suffix of the default target. A click
 * reads the selected type, finds its entry again, asks for the path and only then calls
 * Export_Dispatch inside the base dialog's run. Each step before that can end the click with
 * nothing exported.
 */
#include "exchange/shp/SetExport.h"

#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "choosers/choose_file.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/shp/shp_messages.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"

namespace nv::exchange {

// The order here is the order of the list, while a click finds its entry by type, so a type number
// must stand only once.
const std::vector<ExportFormat>& export_formats() {
  static const std::vector<ExportFormat> formats = {
      {"CSV (Comma Separated Values) File - Customer", 3, "_c.csv"},
      {"CSV (Comma Separated Values) File - Node", 12, "_n.csv"},
      {"CSV (Comma Separated Values) File - Pipe", 5, "_p.csv"},
      {"DBF (dBase Format) File - Customer", 15, std::string(kDbfSetSuffixes[0]) + ".dbf"},
      {"DBF (dBase Format) File - Node", 16, std::string(kDbfSetSuffixes[1]) + ".dbf"},
      {"DBF (dBase Format) File - Pipe", 17, std::string(kDbfSetSuffixes[2]) + ".dbf"},
      {"DXF (Drawing Exchange Format) File", 1, ".dxf"},
      {"Norvanta 9.0 Model", 7, "_90.hdr"},
      {"KML (Keyhole Markup Language) File", 14, ".kml"},
      {"SHP (ESRI Shapefile) File - Customer", 8, "_c.shp"},
      {"SHP (ESRI Shapefile) File - Node", 9, "_n.shp"},
      {"SHP (ESRI Shapefile) File - Pipe", 10, "_p.shp"},
      {"Stoner PD/XY File", 13, ".pd"},
      {"XLS (Excel) 8.0 & 97 Workbook - Customer, Node, Pipe", 2, ".xls"},
      {"XLS (Excel) 8.0 & 97 Worksheet - Customer", 4, "_c.xls"},
      {"XLS (Excel) 8.0 & 97 Worksheet - Node", 18, "_n.xls"},
      {"XLS (Excel) 8.0 & 97 Worksheet - Pipe", 19, "_p.xls"},
  };
  return formats;
}

SetExport::SetExport(QWidget* parent) : ExchangeRunDialog(exchange_log().Export_Log, parent) {
  setObjectName("SetExport");
  setWindowTitle("Export...");
  CMD_EXPORT = new QPushButton("&Export", this);
  CMD_EXPORT->setObjectName("CMD_EXPORT");
  CMD_EXPORT->setToolTip("Click To Proceed With The Export");
  build("File Type To Export - Select An Item From The List", "Export  Log - Process Status",
        "Export - Record Status", nullptr, CMD_EXPORT);
  FRM_LOG->setTitle("Export Log...");
  connect(CMD_EXPORT, &QPushButton::clicked, this, &SetExport::CMD_EXPORT_Click);
  Form_Load();
}

void SetExport::Form_Load() {
  std::vector<FormatEntry> entries;
  for (const ExportFormat& f : export_formats()) entries.push_back({f.caption, f.type});
  fill(entries);
  // Selected while hidden: no "File Type: " line.
  LST->setCurrentRow(0);
  start_log(msg::kExportIdle, nv::shell::kFormSetExport);
}

void SetExport::Form_Unload() { stop_log(nv::shell::kFormSetExport); }

// Any nonzero value enables; enable_run_buttons passes -1 or 0.
void SetExport::Set_Cmd(int16_t on) {
  // Close stays working through a run: it is how the user stops one.
  CMD_EXPORT->setEnabled(on != 0);
}

void SetExport::CMD_EXPORT_Click() {
  auto& g = nv::shell::settings_globals();
  const int16_t type = start_run();
  if (type < 0) return;
  const ExportFormat* format = nullptr;
  // Searched by type and not by list row; the loop runs to the end, so a repeated type would yield
  // its last entry.
  for (const ExportFormat& f : export_formats())
    if (f.type == type) format = &f;
  if (!format) {
    nv::platform::msg_box(msg::kExportNotSupported, msg::kTitleError, NV_MB_CRITICAL);
    return;
  }
  // The suffix is appended as it stands: with Current_Model "town", type 12 proposes "town_n.csv".
  std::string path = g.Current_Model + format->suffix;
  const std::string caption = msg::kNameOfHead + std::string(format->caption) + msg::kTargetFileTail;
  nv::shell::Choose_File(path, caption, 2, g.Dialog_Result, nv::shell::kFileChooser);
  if (g.Dialog_Result != 0) return;
  // The lambda holds path and type by reference, so it must be finished before this handler
  // returns.
  run([&] {
    std::string projection;
    Export_Dispatch(type, path, 1, 0, projection);
  });
  CMD_CLOSE->setFocus();
}

void Show_SetExport() {
  SetExport dialog;
  nv::shell::run_modal(dialog, [&] { dialog.CMD_CLOSE_Click(); });
}

}  // namespace nv::exchange
