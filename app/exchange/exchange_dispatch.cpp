#include "exchange/exchange_dispatch.h"

#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "exchange/exchange_messages.h"
#include "exchange/v9_model.h"
#include "platform/ui_hooks.h"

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
    while (!mid.empty() && indent.size() + head.size() + 3 + mid.size() + end.size() > width) mid.erase(0, 1);
    mid = "..." + mid;
  }
  return indent + head + mid + end;
}

}  // namespace

ExchangeLog& exchange_log() {
  static ExchangeLog s;
  return s;
}

void reset_exchange_log() { exchange_log() = ExchangeLog{}; }

void Import_Log_Line(const std::string& head, const std::string& middle, const std::string& tail,
                     int16_t no_indent) {
  exchange_log().Import_Log.push_back(log_line(head, middle, tail, no_indent));
}

void Export_Log_Line(const std::string& head, const std::string& middle, const std::string& tail,
                     int16_t no_indent) {
  exchange_log().Export_Log.push_back(log_line(head, middle, tail, no_indent));
}

void Show_Record_Status(int32_t record) {
  exchange_log().Record_Status = std::to_string(record);
  if (record > 10) nv::platform::process_events();
}

void Import_Dispatch(int16_t type, const std::string& path, int16_t /*mode*/, int16_t log) {
  auto& g = nv::shell::settings_globals();
  if (log != 0) exchange_log().Record_Status.clear();
  if (type != 20) return;
  nv::shell::Set_Busy_Pointer(-1);
  if (log != 0) {
    if (nv::model::File_Exists(path, 0) == 0) {
      Import_Log_Line(msg::kLogNotFoundHead + path + msg::kLogNotFoundTail, "", "", 1);
      nv::shell::Set_Busy_Pointer(0);
      return;
    }
    Import_Log_Line(msg::kLogProcessing + path, "", "", 1);
  }
  g.Dialog_Result = 0;
  nv::model::Import_Model_90(path, log);
  nv::shell::Set_Busy_Pointer(0);
  if (log == 0) return;
  if (g.Dialog_Result == -2) {
    Import_Log_Line(msg::kLogImportCanceled, "", "", 1);
  } else if (g.Dialog_Result == -1) {
    Import_Log_Line(msg::kLogImportFailed, "", "", 1);
  } else {
    nv::shell::model_io_state().Model_Saved = 0;
    Import_Log_Line(msg::kLogImportComplete, "", "", 1);
  }
}

void Export_Dispatch(int16_t type, const std::string& target, int16_t log) {
  auto& g = nv::shell::settings_globals();
  g.Dialog_Result = 0;
  if (log == 0 && nv::model::File_Exists(target, 0) != 0) {
    int32_t a = nv::platform::msg_box(msg::kTargetExistsHead + target + msg::kTargetExistsTail,
                                      msg::kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION);
    if (a != NV_ID_YES) {
      g.Dialog_Result = -1;
      return;
    }
  }
  if (type != 7) return;
  std::string t = target;
  nv::model::Export_Model_90(t, 1);
  if (g.Dialog_Result == -1) {
    nv::platform::msg_box(msg::kExportFailed, msg::kTitleError, NV_MB_CRITICAL);
  } else if (g.Dialog_Result == -2) {
    nv::platform::msg_box(msg::kExportCanceled, msg::kTitleMessage, NV_MB_OK);
  } else if (log != 0) {
    Export_Log_Line(msg::kLogExportComplete, "", "", 1);
  }
}

void Export_File_Set(int16_t type) {
  auto& g = nv::shell::settings_globals();
  if (type != 11 || g.Current_Model.empty()) return;
  if (nv::shell::model_io_state().Model_Saved == 0) {
    int32_t a =
        nv::platform::msg_box(msg::kSaveBeforeExport, msg::kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) return;
    if (a == NV_ID_YES) nv::shell::model_file_calls().Save_Model(g.Current_Model, 1);
  }
  const std::string target = g.Current_Model + "_90.hdr";
  // The quick export logs, so the overwrite question is asked here.
  if (nv::model::File_Exists(target, 0) != 0) {
    int32_t a = nv::platform::msg_box(msg::kTargetExistsHead + target + msg::kTargetExistsTail,
                                      msg::kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION);
    if (a != NV_ID_YES) return;
  }
  Export_Dispatch(7, target, 1);
}

}  // namespace nv::exchange
