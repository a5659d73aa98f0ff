#include "exchange/exchange_dispatch.h"

#include <cmath>
#include <exception>
#include <filesystem>

#include "background/projection_files.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/model_store_calls.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/window_seams.h"
#include "data/results/sheet_export.h"
#include "editing/fittings.h"
#include "editing/node_atmosphere.h"
#include "editing/undo_restore.h"
#include "editor/pipe_vertices.h"
#include "editwin/editor_seams.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "exchange/exchange_messages.h"
#include "exchange/exchange_seams.h"
#include "exchange/kml/kml_export.h"
#include "exchange/v9_model.h"
#include "model/header_file.h"
#include "model/main_settings.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

// Two spaces before a progress line, "..." after a tail that does not end
// in "!", and the middle shortened from its start until the line fits.
std::string log_line(const std::string& head, const std::string& middle, const std::string& tail,
                     int16_t no_indent) {
  const std::string indent = no_indent != 0 ? "" : "  ";
  std::string end = tail;
  if (!tail.empty() && tail.back() != '!') end += "...";
  std::string mid = middle;
  const std::size_t width = exchange_log().Line_Width;
  auto length = [&] { return indent.size() + head.size() + mid.size() + end.size(); };
  if (length() > width && !mid.empty()) {
    const std::string last = mid.substr(mid.size() - 1);
    while (!mid.empty() && indent.size() + head.size() + 3 + mid.size() + end.size() > width) mid.erase(0, 1);
    mid = "..." + (mid.empty() ? last : mid);
  }
  return indent + head + mid + end;
}

int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

bool editor_open() {
  const auto& open = nv::shell::window_seams().Editor_Open;
  return open && open();
}

// 1 when <source without extension>.dbf exists and is not empty.
int16_t attribute_table_flag(const std::string& path) {
  const std::string dbf = nv::model::find_file_on_disk(nv::model::Strip_Extension(path) + ".dbf");
  std::error_code ec;
  return !dbf.empty() && std::filesystem::file_size(dbf, ec) > 0 && !ec ? 1 : 0;
}

// The option dialog of an import type; false when it was cancelled.
bool import_dialog(int16_t type, int16_t mode, const std::string& word) {
  ExchangeSeams& s = exchange_seams();
  auto& st = exchange_state();
  const bool purge = mode == 2;
  auto pipe_like = [&](const char* noun) {
    const std::string caption = std::string(noun) + " " + word + msg::kSpecsTail;
    if (purge)
      s.SetSHPPurge(caption, true);
    else
      s.SetSHPImport(caption);
  };
  switch (type) {
    case 7:
      s.SetDXFImport(word + msg::kSpecsTail);
      nv::platform::process_events();
      break;
    case 8:
    case 15:
      st.Import_Type = type;
      if (purge)
        s.SetSHPPurge(std::string("Customer ") + word + msg::kSpecsTail, false);
      else
        s.SetCustImport(std::string("Customer ") + word + msg::kSpecsTail);
      break;
    case 9:
    case 16:
      st.Import_Type = type;
      pipe_like("Pipe");
      break;
    case 10:
    case 11:
      st.Import_Type = type;
      pipe_like("Valve");
      break;
    case 33:
    case 34:
      st.Import_Type = type;
      pipe_like("Service");
      break;
    case 12:
      if (!purge) s.SetKMLImport(word + msg::kSpecsTail);
      break;
    case 13:
    case 14:
      st.Import_Type = type;
      if (!purge) s.SetNodeImport(std::string("Node ") + word + msg::kSpecsTail);
      break;
    default:
      return true;
  }
  return dialog_result() == 0;
}

// Runs the reader of the type; false when there is none.
bool run_reader(int16_t type, std::string& path, int16_t mode, int16_t log, float tolerance) {
  ExchangeSeams& s = exchange_seams();
  switch (type) {
    case 1:
      s.Import_Stoner_PD(path);
      return true;
    case 3:
      s.Import_Synergi_MDB(path, mode);
      return true;
    case 7:
      s.Import_DXF(path, mode);
      return true;
    case 8:
      s.Import_SHP_Cust(path, mode, attribute_table_flag(path), 0);
      return true;
    case 9:
      s.Import_SHP_Pipe(path, mode, attribute_table_flag(path));
      return true;
    case 11:
      s.Import_SHP_Valve(path, mode, attribute_table_flag(path));
      return true;
    case 12:
      s.Import_KML(path, mode);
      return true;
    case 13:
      s.Import_SHP_Node(path, mode, attribute_table_flag(path), 0);
      return true;
    case 14:
      s.Import_CSV_Node(path, mode, 1);
      return true;
    case 15:
      s.Import_CSV_Cust(path, mode);
      return true;
    case 16:
      s.Import_CSV_Pipe(path, mode, 1);
      return true;
    case 17:
      s.Import_SHP_Junction(path, mode, tolerance);
      return true;
    case 20:
      nv::model::Import_Model_90(path, log);
      return true;
    case 21:
      s.Import_Model_70(path, log);
      return true;
    case 22:
      s.Import_Model_80(path, log);
      return true;
    case 33:
      s.Import_SHP_Service(path, mode, 0);
      return true;
    case 34:
      s.Import_SHP_Service_Multi(path, mode, 0);
      return true;
    default:
      return false;
  }
}

void trapped_failure(const std::string& word, int16_t log) {
  dialog_result() = -1;
  if (log != 0)
    nv::platform::msg_box(msg::kTrappedHead + word + msg::kTrappedTail + "...", msg::kTitleError,
                          NV_MB_CRITICAL);
}

}  // namespace

ExchangeLog& exchange_log() {
  static ExchangeLog s;
  return s;
}

void reset_exchange_log() { exchange_log() = ExchangeLog{}; }

ExchangeState& exchange_state() {
  static ExchangeState s;
  return s;
}

void reset_exchange_state() { exchange_state() = ExchangeState{}; }

std::string import_mode_word(int16_t mode) {
  switch (mode) {
    case 0:
      return "Import";
    case 1:
      return "Merge";
    case 2:
      return "Purge";
    default:
      return "";
  }
}

void Import_Log_Line(const std::string& head, const std::string& middle, const std::string& tail,
                     int16_t no_indent) {
  exchange_log().Import_Log.push_back(log_line(head, middle, tail, no_indent));
  Show_Last_Status();
}

void Import_Log_Left_Out(const std::string& head, const std::string& middle, const std::string& tail,
                         int16_t no_indent) {
  ++exchange_state().Import_Left_Out;
  Import_Log_Line(head, middle, tail, no_indent);
}

void Log_Unknown_Header_Units(int16_t log) {
  const std::string unknown = nv::model::Unknown_Header_Units_Text();
  if (unknown.empty()) return;
  if (log == 0) {
    nv::platform::msg_box(unknown, msg::kTitleWarning, NV_MB_EXCLAMATION);
    return;
  }
  std::string_view rest = unknown;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    Import_Log_Line("", "", std::string(rest.substr(0, end)), 0);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
}

void Export_Log_Line(const std::string& head, const std::string& middle, const std::string& tail,
                     int16_t no_indent) {
  exchange_log().Export_Log.push_back(log_line(head, middle, tail, no_indent));
  Show_Last_Status();
}

void Export_Log_Text(const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    Export_Log_Line(std::string(rest.substr(0, end)), "", "", 1);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
}

std::string Export_Past_Range_Refusal() {
  // Every format would carry another number in such a value's place (0, a
  // wrapped byte, a hole a peer reads as its default): the records are
  // named, as the open named them, and nothing is written.
  if (nv::shell::Records_Past_Range_Look() == 0) return {};
  return nv::shell::Records_Past_Range_Text(true, " - Nothing Was Exported:");
}

void Show_Last_Status() {
  if (exchange_log().Show_Log) exchange_log().Show_Log();
}

void Show_Record_Status(int32_t record) {
  exchange_log().Record_Status = std::to_string(record);
  if (record > 10) nv::platform::process_events();
}

bool Show_Record_Progress(int32_t record, int32_t last) {
  if (record % 10 != 0 && record != last) return false;
  exchange_log().Record_Status = std::to_string(record);
  return true;
}

void Import_Dispatch(int16_t type, std::string path, int16_t mode, int16_t log) {
  // Every import run checks the names it gives nodes against one index.
  const ImportNameScope names;
  auto& g = nv::shell::settings_globals();
  auto& st = exchange_state();
  st.Import_Unsolvable = 0;
  st.Import_Left_Out = 0;
  nv::shell::menu_state().Import_Mode = type == 7 ? (mode == 0 ? 0 : 1) : mode;
  const std::string word = import_mode_word(mode);
  bool pointer_set = false;
  // Whether the run changed the model, once its reader has run.
  bool changed = true;
  int32_t facilities_dropped = 0;
  auto closing = [&] {
    if (pointer_set) nv::shell::Set_Busy_Pointer(0);
    if (log == 0) return;
    if (g.Dialog_Result == -2) {
      Import_Log_Line(word + msg::kCanceledTail, "", "", 1);
    } else if (g.Dialog_Result == -1) {
      Import_Log_Line(msg::kLogErrorHead + word + msg::kFailedTail, "", "", 1);
    } else {
      if (changed) nv::shell::model_io_state().Model_Saved = 0;
      const int32_t n = st.Import_Unsolvable, out = st.Import_Left_Out;
      // What the run left out and what it made that a solve refuses, each
      // named above: a complete run is not one that took every item.
      Import_Log_Line(word + msg::kCompleteTail +
                          (out > 0 ? " - " + std::to_string(out) +
                                         (out == 1 ? msg::kLogLeftOutItem : msg::kLogLeftOutItems)
                                   : std::string()) +
                          (n > 0 ? " - " + std::to_string(n) +
                                       (n == 1 ? msg::kLogSolveRefusesLink : msg::kLogSolveRefusesLinks)
                                 : std::string()),
                      "", "", 1);
    }
  };
  try {
    if (mode == 1 || mode == 2) {
      const int32_t a =
          nv::platform::msg_box(mode == 1 ? msg::kReallyMerge : msg::kReallyPurge, msg::kTitleMessage,
                                NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION);
      if (a != NV_ID_YES) {
        g.Dialog_Result = -2;
        closing();
        return;
      }
    }
    if (log != 0) exchange_log().Record_Status.clear();
    if (type == 7) st.Import_Source_Path = path;
    st.Import_Source_Refused = false;
    // A type without a dialog must not read a result some earlier window left.
    g.Dialog_Result = 0;
    float tolerance = 0;
    bool go_on = import_dialog(type, mode, word);
    if (go_on && type == 17) {
      tolerance = exchange_seams().Ask_Fuzzy_Tolerance();
      go_on = tolerance >= 0;
    }
    if (!go_on) {
      if (log == 0) return;
      if (st.Import_Source_Refused)
        Import_Log_Line(msg::kLogErrorHead + word + msg::kFailedTail, "", "", 1);
      else
        Import_Log_Line(word + msg::kOperationCanceledTail, "", "", 1);
      return;
    }
    nv::shell::Set_Busy_Pointer(-1);
    pointer_set = true;
    if (log != 0) {
      if (nv::model::File_Exists(path, 0) == 0) {
        Import_Log_Line(msg::kLogNotFoundHead + path + msg::kLogNotFoundTail, "", "", 1);
        g.Dialog_Result = -1;
        closing();
        return;
      }
      Import_Log_Line(msg::kLogProcessing + path, "", "", 1);
    }
    g.Dialog_Result = 0;
    // A model read whole replaces the nodes; any other import adds to them.
    const bool whole_model = type == 20 || type == 21 || type == 22;
    char count_text[64] = {};
    const int32_t nodes_before = whole_model ? 0 : static_cast<int32_t>(GetNdtVal(0, count_text, 368));
    // Every record an import adds or changes is handed to the journal,
    // which marks the model changed: the mark is read for this run alone.
    int16_t& saved_mark = nv::shell::model_io_state().Model_Saved;
    const int16_t saved_before = saved_mark;
    saved_mark = 1;
    bool read = false;
    try {
      read = run_reader(type, path, mode, log, tolerance);
    } catch (...) {
      // A reader that fails half way keeps the mark of what it changed and
      // of the edits before it.
      if (saved_mark != 0) saved_mark = saved_before;
      throw;
    }
    if (!read) {
      g.Dialog_Result = -1;
      if (log != 0) Import_Log_Line(msg::kLogUnsupported, "", "", 1);
    }
    changed = saved_mark == 0;
    if (!changed) saved_mark = saved_before;
    // An import or merge that made and changed nothing did not do what it
    // was run for: it ends as a failure, not as a completed run.
    if (g.Dialog_Result == 0 && mode != 2 && !changed) {
      if (log != 0) Import_Log_Line(mode == 1 ? msg::kLogNothingMerged : msg::kLogNothingImported, "", "", 1);
      g.Dialog_Result = -1;
    }
    // Nodes the source gave no atmospheric pressure take the model's method's.
    if (g.Dialog_Result != -1 && g.Dialog_Result != -2) nv::editor::Fill_Nodes_Patm(nodes_before + 1);
    // Fittings an import attached count at once, as a reopen would count them.
    if (g.Dialog_Result != -1 && g.Dialog_Result != -2) nv::tables::Recount_All_Fitting_EqL();
    // A link a row made a facility (a regulator, a valve) keeps no vertex of
    // its shape: dropped at once, as a reopen would drop them, in the run's
    // own undo step, and said once.
    if (changed && g.Dialog_Result != -1 && g.Dialog_Result != -2) {
      int16_t run_step = 0;
      facilities_dropped = nv::editor::Drop_Facility_Vertices(run_step);
    }
    if (editor_open()) nv::editor::editor_seams().CMD_Zoom_All();
    if (mode == 0) {
      // A failed import is not saved over the model: what it left stays
      // unsaved, so closing asks before anything is written. One that left
      // nothing leaves the mark as it was: there is nothing to save.
      if (g.Dialog_Result != -1) {
        const int16_t result = g.Dialog_Result;
        nv::shell::model_file_calls().Save_Model(g.Current_Model, 0);
        g.Dialog_Result = result;
      } else if (changed) {
        nv::shell::model_io_state().Model_Saved = 0;
      }
    } else if (editor_open() && changed) {
      nv::shell::Set_Solution_State(0);
      nv::shell::model_io_state().Model_Saved = 0;
    }
  } catch (const std::exception&) {
    trapped_failure(word, log);
  }
  closing();
  nv::editor::Say_Facility_Vertices_Dropped(facilities_dropped);
}

namespace {

// Whether the model holds a live record of a kind the export type writes
// (the drawing and KML exports refine this by their settings' choices).
bool has_items_to_export(int16_t type) {
  bool customers = false, nodes = false, pipes = false;
  switch (type) {
    case 3:
    case 4:
    case 8:
    case 15:
      customers = true;
      break;
    case 9:
    case 12:
    case 16:
    case 18:
      nodes = true;
      break;
    case 5:
    case 10:
    case 17:
    case 19:
      pipes = true;
      break;
    case 13:
      nodes = pipes = true;
      break;
    default:
      customers = nodes = pipes = true;
      break;
  }
  return (customers && nv::editor::live_cust_count() > 0) || (nodes && nv::editor::live_node_count() > 0) ||
         (pipes && nv::editor::live_pipe_count() > 0);
}

}  // namespace

int16_t Confirm_Target_Overwrite(const std::string& target, int16_t skip) {
  if (skip != 0) return -1;
  const int16_t e = nv::model::File_Exists(target, 1);
  if (e == 0) return -1;
  const std::string upper = nv::platform::ascii_upper(target);
  if (e == 1) {
    const int32_t a = nv::platform::msg_box(upper + msg::kOverwriteTail, msg::kTitleWarning,
                                            NV_MB_YESNO | NV_MB_EXCLAMATION | NV_MB_DEFBUTTON2);
    if (a == NV_ID_YES) return -1;
  } else {
    nv::platform::msg_box(upper + msg::kReadOnlyTail, msg::kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
  }
  // The callers are exports: the line goes to the run log the user watches.
  Export_Log_Line(msg::kExportCanceledLine, "", "", 0);
  return 0;
}

std::string Xls_Cell_Value(const std::string& text) { return nv::shell::Buffer_To_Text(text, 0); }

void Export_Dispatch(int16_t type, const std::string& target_in, int16_t log, int16_t scope,
                     std::string& projection) {
  auto& g = nv::shell::settings_globals();
  auto& st = exchange_state();
  ExchangeSeams& s = exchange_seams();
  g.Dialog_Result = 0;
  st.Export_Empty = false;
  bool offer_open = false, projected = false, pointer_set = false;
  std::string target = target_in, created;
  // An export refused for a reason of its own, said instead of the failure.
  std::string refused;
  const bool shapefile = type == 8 || type == 9 || type == 10;
  auto closing = [&] {
    if (pointer_set) nv::shell::Set_Busy_Pointer(0);
    if (!refused.empty()) {
      if (log != 0) Export_Log_Text(refused);
      nv::platform::msg_box(refused, msg::kTitleError, NV_MB_CRITICAL);
    } else if (g.Dialog_Result == -2) {
      nv::platform::msg_box(msg::kExportCanceled, msg::kTitleError, NV_MB_CRITICAL);
    } else if (g.Dialog_Result == -1) {
      nv::platform::msg_box(msg::kExportFailed, msg::kTitleError, NV_MB_CRITICAL);
    } else if (st.Export_Empty) {
      if (log != 0)
        Export_Log_Line(msg::kNothingToExport, "", "", 1);
      else if (!st.Quiet_Empty)
        nv::platform::msg_box(msg::kNothingToExport, msg::kTitleWarning, NV_MB_OK | NV_MB_EXCLAMATION);
    } else if (log != 0) {
      Export_Log_Line(msg::kLogExportComplete, "", "", 1);
    } else if (g.Preferences[1] != 0) {
      if (offer_open) {
        const int32_t a =
            nv::platform::msg_box(msg::kExportCompleteHead + target + ".xls" + msg::kOpenNowTail,
                                  msg::kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION);
        if (a == NV_ID_YES) nv::platform::open_document(target + ".xls");
      } else {
        nv::platform::msg_box(msg::kExportCompleteHead + target + created + "...", msg::kTitleReminder,
                              NV_MB_OK | NV_MB_INFORMATION);
      }
    }
    if (projection.empty()) projection = "-1";
  };
  try {
    // Nothing of the kinds the type writes: no question, no file, said so.
    if (!has_items_to_export(type)) {
      st.Export_Empty = true;
      closing();
      return;
    }
    // The 9.x export reads the records through the table itself and names
    // each value it cannot write.
    if (type != 7) {
      refused = Export_Past_Range_Refusal();
      if (!refused.empty()) {
        g.Dialog_Result = -1;
        closing();
        return;
      }
    }
    if (log == 0 && nv::model::File_Exists(target, 0) != 0) {
      const int32_t a =
          nv::platform::msg_box(msg::kTargetExistsHead + target + msg::kTargetExistsTail, msg::kTitleMessage,
                                NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION);
      if (a != NV_ID_YES) {
        g.Dialog_Result = -1;
        closing();
        return;
      }
    }
    if (type == 1 || type == 14) {
      if (type == 1)
        s.SetDXFExport();
      else
        s.SetKMLExport();
      if (g.Dialog_Result != 0) {
        if (log != 0) Export_Log_Line(msg::kLogExportOperationCanceled, "", "", 1);
        return;
      }
    }
    nv::platform::process_events();
    if (shapefile) {
      if (projection.empty()) {
        const std::string own = g.Current_Model + ".prj";
        if (!g.Current_Model.empty() && nv::model::File_Exists(own, 0) != 0) st.Export_Projection_File = own;
        s.SetProjection();
        projection.clear();
        if (g.Dialog_Result == -1) return;
        if (g.Dialog_Result == 0) projection = st.Export_Projection_File;
        if (g.Dialog_Result == 1) g.Dialog_Result = 0;
      }
      if (projection == "-1") projection.clear();
    }
    nv::shell::Set_Busy_Pointer(-1);
    pointer_set = true;
    if (nv::model::File_Exists(target, 1) == 2) {
      nv::platform::msg_box(msg::kTargetReadOnlyHead + target + msg::kTargetReadOnlyTail, msg::kTitleError,
                            NV_MB_CRITICAL);
      g.Dialog_Result = -1;
      closing();
      return;
    }
    std::string folder, name;
    if (type == 2) {
      const std::string t = nv::shell::Buffer_To_Text(target, 0);
      const std::size_t cut = t.find_last_of("\\/");
      folder = cut == std::string::npos ? std::string() : t.substr(0, cut);
      name = nv::platform::ascii_upper(
          nv::model::Strip_Extension(cut == std::string::npos ? t : t.substr(cut + 1)));
    }
    if (log != 0) Export_Log_Line(msg::kLogProcessingSource, "", " ", 1);
    if (type == 2 || type == 4 || type == 18 || type == 19) {
      target = nv::model::Strip_Extension(target);
      created = ".xls";
      offer_open = type == 2;
    }
    int16_t flag = 0;
    switch (type) {
      case 1:
        s.Write_Dxf_File(target, scope);
        break;
      case 2: {
        // The three sheets make one workbook, written once when all three
        // are made: a failure part way leaves the earlier one as it was.
        nv::data::ResultsWorkbook book(target);
        s.Export_Cust_DB(target, folder, name, 1, 6, 1);
        s.Export_Node_DB(target, folder, name, 1, 1, 6);
        s.Export_Pipe_DB(target, folder, name, 1, 6, 1);
        if (!book.finish()) refused = book.failure();
        break;
      }
      case 3:
        s.Export_CSV_Cust(target, scope, flag);
        break;
      case 4:
        s.Export_Cust_DB(target, "", "", 1, 6, 1);
        break;
      case 5:
        s.Export_CSV_Pipe(target, scope, flag);
        break;
      case 7: {
        // The writer cuts the extension off its copy; messages name the target given.
        std::string t = target;
        refused = nv::model::Export_Model_90(t, 1);
        break;
      }
      case 8:
        s.Export_SHP_Cust(g.Current_Model, target, "", "", 1, projection);
        break;
      case 9:
        s.Export_SHP_Node(target, "", "", 1, scope, projection);
        break;
      case 10:
        s.Export_SHP_Pipe(target, "", "", scope, 1, projection);
        break;
      case 12:
        s.Export_CSV_Node(target, scope, flag);
        break;
      case 13:
        s.Export_Stoner_PD(target);
        break;
      case 14: {
        if (KML_Plane_Coordinates()) {
          const int32_t a = nv::platform::msg_box(msg::kPlaneCoordinates, msg::kTitleWarning,
                                                  NV_MB_YESNOCANCEL | NV_MB_EXCLAMATION);
          if (a == NV_ID_CANCEL) {
            g.Dialog_Result = -2;
            closing();
            return;
          }
          if (a == NV_ID_YES) {
            s.SetProjectCoords();
            // Closing the conversion unfinished is the user's cancel.
            if (g.Dialog_Result != 0) {
              g.Dialog_Result = -2;
              closing();
              return;
            }
            projected = true;
          }
          // No conversion, or one that left plane coordinates: a KML file
          // of them would place nothing.
          if (KML_Plane_Coordinates()) {
            refused = msg::kKmlPlaneRefused;
            g.Dialog_Result = -1;
            break;
          }
        }
        s.Export_KML(target, scope);
        break;
      }
      case 15:
        s.Export_DBF_Cust(target);
        break;
      case 16:
        s.Export_DBF_Node(target);
        break;
      case 17:
        s.Export_DBF_Pipe(target);
        break;
      case 18:
        s.Export_Node_DB(target, "", "", 1, 1, 6);
        break;
      case 19:
        s.Export_Pipe_DB(target, "", "", 1, 6, 1);
        break;
      default:
        if (log != 0) Export_Log_Line(msg::kLogUnsupported, "", "", 1);
        g.Dialog_Result = -1;
        break;
    }
    if ((shapefile || type == 14) && refused.empty() && !projection.empty() && projection != "-1") {
      const int16_t before = g.Dialog_Result;
      if (nv::model::File_Exists(projection, 0) == 0) {
        // A named file that is not there leaves the export without its
        // projection: that is a failure the user must hear of.
        nv::platform::msg_box(nv::shell::msg::copy_error(projection), msg::kTitleError, NV_MB_CRITICAL);
        g.Dialog_Result = -1;
      } else {
        // Beside a shapefile the .prj is ESRI's form, whatever form the
        // chosen file holds: the one GDAL's shapefile reader takes.
        const std::string prj = nv::model::Strip_Extension(target) + ".prj";
        const auto w = nv::background::write_prj_from_file(nv::shell::to_native_path(projection),
                                                           nv::shell::to_native_path(prj));
        if (w != nv::background::PrjWrite::Written) {
          if (w == nv::background::PrjWrite::NoForm) {
            std::error_code ec;
            std::filesystem::remove(nv::shell::to_native_path(prj), ec);  // an older one would name another
          }
          nv::platform::msg_box(w == nv::background::PrjWrite::NoForm
                                    ? nv::background::unwritable_projection_text(projection)
                                    : nv::shell::msg::copy_error(projection),
                                msg::kTitleError, NV_MB_CRITICAL);
          g.Dialog_Result = -1;
        }
      }
      if (before == -1) g.Dialog_Result = -1;
    }
    if (projected) {
      const int32_t a =
          nv::platform::msg_box(msg::kUndoProjected, msg::kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION);
      if (a == NV_ID_YES) {
        nv::editor::CMD_Undo();
        if (editor_open()) nv::editor::Paint_Image(1, 0);
      }
    }
  } catch (const std::exception&) {
    if (g.Dialog_Result == 0) g.Dialog_Result = -1;
  }
  closing();
}

void Export_File_Set(int16_t set) {
  auto& g = nv::shell::settings_globals();
  if (g.Current_Model.empty()) return;
  const std::string& m = g.Current_Model;
  struct Item {
    int16_t type;
    const char* suffix;
  };
  std::vector<Item> items;
  switch (set) {
    case 12:
      items = {{3, "_c.csv"}, {12, "_n.csv"}, {5, "_p.csv"}};
      break;
    case 7:
      // Not <model>_c and the like: those are the shapefile set's, whose
      // .dbf must share its .shp's name, and one set would overwrite the
      // other's tables.
      items = {{15, kDbfSetSuffixes[0]}, {16, kDbfSetSuffixes[1]}, {17, kDbfSetSuffixes[2]}};
      break;
    case 11:
      items = {{7, "_90.hdr"}};
      break;
    case 9:
      items = {{8, "_c"}, {9, "_n"}, {10, "_p"}};
      break;
    case 6:
      items = {{2, ""}};
      break;
    default:
      return;
  }
  // Said once for the set, not by each of its exports, before the save question.
  if (set != 11) {
    const std::string refused = Export_Past_Range_Refusal();
    if (!refused.empty()) {
      nv::platform::msg_box(refused, msg::kTitleError, NV_MB_CRITICAL);
      g.Dialog_Result = -1;
      return;
    }
  }
  // Cancel (and Escape) exports nothing.
  if (nv::shell::model_file_calls().Model_Changed()) {
    const int32_t a =
        nv::platform::msg_box(msg::kSaveBeforeExport, msg::kTitleWarning, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) {
      g.Dialog_Result = -1;
      return;
    }
    if (a == NV_ID_YES) {
      nv::shell::model_file_calls().Save_Model(m, 1);
      // A save that could not write its set has said so: nothing is exported.
      if (nv::shell::model_io_state().Model_Saved == 0) {
        g.Dialog_Result = -1;
        return;
      }
    }
  }
  std::string shared = "-1";
  if (set == 9) {
    exchange_seams().SetProjection();
    if (g.Dialog_Result == -1) return;
    if (g.Dialog_Result == 0) shared = exchange_state().Export_Projection_File;
    if (g.Dialog_Result == 1) g.Dialog_Result = 0;
    // An empty name would make each export ask again.
    if (shared.empty()) shared = "-1";
  }
  std::string written, empty;
  auto& st = exchange_state();
  st.Quiet_Empty = true;
  for (const Item& it : items) {
    std::string projection = set == 9 ? shared : std::string();
    Export_Dispatch(it.type, m + it.suffix, 0, 0, projection);
    if (g.Dialog_Result != 0) continue;
    std::string& list = st.Export_Empty ? empty : written;
    list += (list.empty() ? "" : ", ") + nv::model::Get_File_Part(m + it.suffix);
  }
  st.Quiet_Empty = false;
  // A failed export has said so in its own box; the files written are
  // named, and those that had nothing to write.
  if (!written.empty()) {
    nv::shell::Show_Status("Quick Export Complete - " + written + " Written To " +
                           nv::model::Get_Dir_Part(m) +
                           (empty.empty() ? std::string() : " - Nothing To Export For " + empty));
  } else if (!empty.empty()) {
    nv::platform::msg_box(msg::kNothingToExport, msg::kTitleWarning, NV_MB_OK | NV_MB_EXCLAMATION);
  }
}

}  // namespace nv::exchange
