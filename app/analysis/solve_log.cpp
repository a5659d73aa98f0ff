#include "analysis/solve_log.h"

#include <filesystem>
#include <fstream>

#include "analysis/SolveLog.h"
#include "analysis/solve_state.h"
#include "base/file_locks.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_helpers.h"
#include "platform/kept_files.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"

namespace nv::analysis {

SolveGlobals& solve_globals() {
  static SolveGlobals g;
  return g;
}
void reset_solve_globals() { solve_globals() = SolveGlobals{}; }

std::string log_number(double v, int decimals) { return nv::platform::format_fixed(v, decimals); }

void Add_Solve_Log_Line(int16_t show, const std::string& text, int16_t keep_caret) {
  SolveGlobals& g = solve_globals();
  g.Solve_Log_Text += text;
  g.Solve_Log_Text += "\r\n";
  if (show == 0) return;
  if (SolveLog* w = SolveLog::instance()) w->show_text(g.Solve_Log_Text, keep_caret != 0);
  nv::platform::process_events();
}

void Add_Exceptions_To_Log(const std::string& path) {
  SolveGlobals& g = solve_globals();
  const std::string exc = path + ".exc";
  const std::string native = nv::shell::to_native_path(exc);
  std::error_code ec;
  if (nv::model::File_Exists(exc) != 0 && std::filesystem::file_size(native, ec) > 0 && !ec) {
    nv::shell::Set_Busy_Pointer(-1);
    {
      nv::platform::InputFile in(native, std::ios::binary);
      std::string line;
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        g.Solve_Log_Text += g.Log_Indent + line + "\r\n";
      }
    }
    nv::model::Delete_File_If_Exists(exc);
    nv::shell::Set_Busy_Pointer(0);
    return;
  }
  g.Solve_Log_Text += g.Log_Indent + "No Exceptions Found.\r\n";
}

bool Save_Solve_Log(const std::string& path) {
  nv::shell::Set_Busy_Pointer(-1);
  bool ok = false;
  {
    // The model's bits (or the old log's), as every file beside it.
    nv::platform::ReplacingFile out(nv::shell::to_native_path(path + ".slg"));
    out << solve_globals().Solve_Log_Text << "\r\n";
    ok = out.commit();
  }
  nv::shell::Set_Busy_Pointer(0);
  return ok;
}

}  // namespace nv::analysis
