/*
 * Serves import, merge and purge with one dialog, the mode read at load choosing its texts, its
 * format list and whether default values can be set. A run takes the selected type, turns it into
 * a file pattern, asks for the source file and hands the path to Import_Dispatch together with the
 * mode. The path goes through the shared exchange state, and Dialog_Result tells whether the
 * chooser was accepted.
 */
#include "exchange/shp/SetImport.h"

#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "choosers/choose_file.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/shp/shp_messages.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"

namespace nv::exchange {
namespace {

struct ModeTexts {
  const char *run, *tip, *frame, *caption, *idle;
};
// The rows stand in mode order, 0 import, 1 merge, 2 purge. A mode outside that range gets the
// import texts, so the index never leaves the array.
const ModeTexts& texts_of(int16_t mode) {
  static const ModeTexts t[3] = {
      {"&Import", "Click To Proceed With The Import", "Import Log...", "Import...", "Import Idle..."},
      {"&Merge", "Click To Proceed With The Merge", "Merge Log...", "Merge...", "Merge Idle..."},
      {"&Purge", "Click To Proceed With The Purge", "Purge Log...", "Purge...", "Purge Idle..."},
  };
  return t[mode >= 0 && mode <= 2 ? mode : 0];
}

}  // namespace

// Any mode but 1 and 2 gets the import list. Each type listed needs a pattern in import_pattern,
// or Run_Import refuses it. The numbers are separate from those of the export table: 1 is the
// PD/XY file here and DXF there.
const std::vector<FormatEntry>& import_formats(int16_t mode) {
  static const std::vector<FormatEntry> import = {
      {"CSV (Comma Separated Values) File - Customer", 15},
      {"CSV (Comma Separated Values) File - Pipe", 16},
      {"DXF (Drawing Exchange Format) File", 7},
      {"Norvanta 7.0", 21},
      {"Norvanta 8.0", 22},
      {"Norvanta 9.0", 20},
      {"KML (Keyhole Markup Language) File", 12},
      {"SHP (ESRI Shapefile) File - Customer", 8},
      {"SHP (ESRI Shapefile) File - Pipe", 9},
      {"Stoner PD/XY File", 1},
      {"Synergi MDB File", 3},
  };
  static const std::vector<FormatEntry> merge = {
      {"CSV (Comma Separated Values) File - Customer", 15},
      {"CSV (Comma Separated Values) File - Node", 14},
      {"CSV (Comma Separated Values) File - Pipe", 16},
      {"DXF (Drawing Exchange Format) File", 7},
      {"KML (Keyhole Markup Language) File", 12},
      {"SHP (ESRI Shapefile) File - Customer", 8},
      {"SHP (ESRI Shapefile) File - Junction", 17},
      {"SHP (ESRI Shapefile) File - Node", 13},
      {"SHP (ESRI Shapefile) File - Pipe", 9},
      {"SHP (ESRI Shapefile) File - Service", 33},
      {"SHP (ESRI Shapefile) File - Service (Multi-Segments & Branches)", 34},
      {"SHP (ESRI Shapefile) File - Valve", 11},
  };
  static const std::vector<FormatEntry> purge = {
      {"SHP (ESRI Shapefile) File - Customer", 8},
      {"SHP (ESRI Shapefile) File - Pipe", 9},
  };
  return mode == 1 ? merge : mode == 2 ? purge : import;
}

// The pattern depends on the file kind alone, so types that differ only in what they read share
// one. The empty result is the sign for an unsupported type that Run_Import tests.
std::string import_pattern(int16_t type) {
  switch (type) {
    case 1:
      return "*.pd";
    case 3:
      return "*.mdb";
    case 7:
      return "*.dxf";
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 17:
    case 33:
    case 34:
      return "*.shp";
    case 12:
      return "*.kml";
    case 14:
    case 15:
    case 16:
      return "*.csv";
    case 20:
    case 21:
    case 22:
      return "*.hdr";
    default:
      return "";
  }
}

SetImport::SetImport(QWidget* parent) : ExchangeRunDialog(exchange_log().Import_Log, parent) {
  setObjectName("SetImport");
  CMD_DEFAULT = new QPushButton("Set &Default Data Values", this);
  CMD_DEFAULT->setObjectName("CMD_DEFAULT");
  CMD_DEFAULT->setToolTip("Click To Set The Default Data Values");
  // Made without a caption, since Form_Load sets text and tip by mode.
  CMD_IMPORT = new QPushButton(this);
  CMD_IMPORT->setObjectName("CMD_IMPORT");
  build("File Type To Import - Select An Item From The List", "Import Log - Process Status",
        "Import - Record Status", CMD_DEFAULT, CMD_IMPORT);
  connect(CMD_DEFAULT, &QPushButton::clicked, this, &SetImport::CMD_DEFAULT_Click);
  connect(CMD_IMPORT, &QPushButton::clicked, this, &SetImport::CMD_IMPORT_Click);
  Form_Load();
}

void SetImport::Form_Load() {
  // The mode is copied once, so a later change of the menu state does not alter an open dialog. An
  // unknown value becomes 0 before the texts, the list and the run use it.
  mode_ = nv::shell::menu_state().Import_Mode;
  if (mode_ < 0 || mode_ > 2) mode_ = 0;
  const ModeTexts& t = texts_of(mode_);
  CMD_IMPORT->setText(t.run);
  CMD_IMPORT->setToolTip(t.tip);
  FRM_LOG->setTitle(t.frame);
  setWindowTitle(t.caption);
  CMD_DEFAULT->setEnabled(mode_ != 2);
  fill(import_formats(mode_));
  start_log(t.idle, nv::shell::kFormSetImport);
}

void SetImport::Form_Unload() { stop_log(nv::shell::kFormSetImport); }

void SetImport::Set_Cmd(int16_t on) {
  // Close stays working through a run: it is how the user stops one. A
  // purge creates no items, so its defaults stay out of reach.
  CMD_DEFAULT->setEnabled(on != 0 && mode_ != 2);
  CMD_IMPORT->setEnabled(on != 0);
}

void SetImport::CMD_DEFAULT_Click() { nv::shell::show_form("SetDefaults", true); }

// The type comes from the list filled for mode_, while the operation comes from the argument. The
// import button passes mode_, which keeps the two in step; another caller has to see to that
// itself.
void SetImport::Run_Import(int16_t mode) {
  auto& g = nv::shell::settings_globals();
  const int16_t type = start_run();
  if (type < 0) return;
  // The merge list offers neither type, so this catches a merge asked for while the list of
  // another mode is shown.
  if ((type == 1 || type == 3) && mode == 1) {
    nv::platform::msg_box(msg::kMergeNotSupported, msg::kTitleError, NV_MB_CRITICAL);
    return;
  }
  const std::string pattern = import_pattern(type);
  if (pattern.empty()) {
    nv::platform::msg_box(msg::kUnsupportedFormat, msg::kTitleError, NV_MB_CRITICAL);
    return;
  }
  // The chooser starts from folder and pattern joined without a separator, so Model_Folder has to
  // end in one: "C:\nets\" with type 7 gives "C:\nets\*.dxf".
  std::string path = g.Model_Folder + pattern;
  const std::string caption = msg::kNameOfHead +
                              nv::platform::utf8_to_ansi(LST->currentItem()->text().toStdString()) +
                              msg::kSourceFileTail;
  nv::shell::Choose_File(path, caption, 0, g.Dialog_Result, nv::shell::kFileChooser);
  if (g.Dialog_Result != 0) return;
  // The dispatcher is given the stored string, not the local one, so a change it makes to its path
  // argument would show in the shared state.
  exchange_state().Import_Source_Path = path;
  run([&] { Import_Dispatch(type, exchange_state().Import_Source_Path, mode, 1); });
}

void Show_SetImport() {
  SetImport dialog;
  nv::shell::run_modal(dialog, [&] { dialog.CMD_CLOSE_Click(); });
}

}  // namespace nv::exchange
