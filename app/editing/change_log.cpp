/*
 * Keeps a change log beside the model: a session opens the file, each logged edit adds a
 * time-stamped line and perhaps a user's comment, and ending the session adds a closing line. One
 * file handle takes all the writes, and Log_File_No tells the rest of the program whether a
 * session is on: 1 when open, 0 when not. The two must change together, as they do in open_log,
 * Log_End_Session and reset_log_state. The pipe, customer and text entry points do nothing while
 * the flag is 0, then pass their edit to Log_Change_Line, which builds the line.
 */
#include "editing/change_log.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "base/file_locks.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/window_seams.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "editwin/edit_state.h"
#include "editwin/prompt_wait.h"
#include "platform/kept_files.h"
#include "platform/ui_hooks.h"

namespace nv::editor {
namespace {

constexpr const char* kMessage = "Norvanta Message...";
constexpr const char* kError = "Norvanta Error...";

// Owns the handle and closes it when destroyed. Closing twice does no harm because the pointer is
// nulled, but the struct must not be copied: both copies would close the same handle.
struct LogFile {
  std::FILE* f = nullptr;
  ~LogFile() { close(); }
  void close() {
    if (f) std::fclose(f);
    f = nullptr;
  }
};
LogFile& log_file() {
  static LogFile f;
  return f;
}

void write_line(const std::string& text) {
  // With no log open the line is dropped silently, so callers can write without testing the
  // handle.
  if (!log_file().f) return;
  std::fputs(text.c_str(), log_file().f);
  // The line end is spelled out in full, which is why the log is opened in binary modes; a Windows
  // text mode would add a second carriage return.
  std::fputs("\r\n", log_file().f);
  // Flushed line by line, so what is already logged is not lost in the program's buffer if it
  // crashes.
  std::fflush(log_file().f);
}

std::string model_name() { return nv::shell::settings_globals().Current_Model; }

void write_new_header() {
  write_line(model_name() + " - Change Log Report...");
  write_line("");
  write_line("Note: Node, Pipe, And Customer Numbers Represent Internal ID Number");
  write_line("");
  write_line("");
}

bool open_log(const char* mode) {
  // Closed before the handle is overwritten, or an earlier open file would leak.
  log_file().close();
  // Beside the model, with its bits.
  errno = 0;
  // errno was cleared just above so that a value left by some earlier call cannot be taken for a
  // link refusal below.
  log_file().f = nv::platform::open_kept_file(change_log_path(), mode);
  if (!log_file().f) {
    // A log is appended to only when its name is the file's alone.
    const bool link = errno == ELOOP || errno == EMLINK;
    nv::platform::msg_box(link ? "Unable To Open Log File - " + std::string(nv::shell::msg::kNameIsALink) + "..."
                               : std::string("Unable To Open Log File - The File May Already Be Open Or Read-Only..."),
                          kError, NV_MB_OK | NV_MB_CRITICAL);
    Log_File_No() = 0;
    return false;
  }
  Log_File_No() = 1;
  return true;
}

bool exists(const std::string& p) {
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined counts as no log.
  return std::filesystem::exists(p, ec);
}

}  // namespace

LogState& log_state() {
  static LogState s;
  return s;
}
// Drops the session without the closing line or a message, and forgets the comment choice, the
// last comment and the viewer's file.
void reset_log_state() {
  log_file().close();
  Log_File_No() = 0;
  log_state() = LogState{};
}
int16_t& Log_File_No() { return nv::shell::window_seams().Log_File_No; }

// Worked out from the current model at each call, whereas an open handle stays on the file it was
// opened with.
std::string change_log_path() { return model_name() + ".clg"; }

std::string general_date_text() {
  const NvLocalTime t = nv::platform::local_time();
  // Hours 0 and 12 both show as 12, told apart by AM and PM; hour 13 shows as 1 PM.
  const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char b[64];
  std::snprintf(b, sizeof b, "%d/%d/%04d %d:%02d:%02d %s", t.month, t.day, t.year, h12, t.minute, t.second,
                t.hour < 12 ? "AM" : "PM");
  return b;
}

std::string Change_Log_Action(int16_t action) {
  // Built once, on the first call. Several actions may share a text, as 1, 45 and 46 do.
  static const std::map<int16_t, const char*> table = {
      {1, "Added Pipe"},
      {45, "Added Pipe"},
      {46, "Added Pipe"},
      {2, "Tapped Pipe"},
      {7, "Deleted Pipe"},
      {11, "Copied User Text"},
      {17, "Joined Adjacent Pipes"},
      {18, "Moved Node"},
      {54, "Deleted Customer"},
      {62, "Deleted User Text"},
      {66, "Moved User Text"},
      {68, "Moved Pipe End"},
      {73, "Moved Polyline Pipe Vertex"},
      {78, "Deleted Polyline Pipe Vertex"},
      {80, "Moved Node Text"},
      {81, "Moved Pipe Text"},
      {86, "Swapped Pipe Ends"},
      {88, "Added Polyline Pipe Vertex"},
      {131, "Moved Service Line Vertex"},
      {132, "Deleted Service Line Vertex"},
      {151, "Deleted User Graphic Symbol"},
      {152, "Moved User Graphic Symbol"},
      {158, "Deleted User Graphic Line"},
      {159, "Moved User Graphic Line End"},
      {160, "Connected Pipe Ends"},
      {174, "Inserted Regulator"},
      {175, "Inserted Compressor"},
      {176, "Inserted Valve"},
      {181, "Matched Node Graphic Properties"},
      {182, "Matched Pipe Graphic Properties"},
      {184, "Matched Node Hydraulic Properties"},
      {185, "Matched Pipe Hydraulic Properties"},
      {186, "Matched User Graphic Line Properties"},
      {187, "Matched User Graphic Symbol Properties"},
      {188, "Matched User Text Properties"},
      {189, "Matched Pipe Facility Value"},
      {203, "Matched All Pipe Properties"},
      {204, "Matched All Node Properties"},
      {220, "Undid Last GDI Command"},
      {224, "Copied User Graphic Symbol"},
      {226, "Straightened Polyline Pipe"},
      {235, "Moved User Graphic Line"},
      {236, "Copied User Graphic Line"},
      {244, "Added User Graphic Image"},
      {245, "Deleted User Graphic Image"},
      {246, "Editted User Graphic Image"},
      {247, "Moved User Graphic Image"},
      {262, "Segmented Pipe"},
      {269, "Matched Pipe Attribute Properties"},
      {278, "Added Predefined User Text"},
      {279, "Copied User Graphic Image"},
      {283, "Combined Pipes"},
      {293, "Performed Quick Sizing"},
      {299, "Deleted User Table"},
      {333, "Copied User Table"},
      {355, "Created Load Summary"},
      {356, "Added Symbol Legend"},
      {359, "Editted User Table"},
      {369, "Removed Group"},
      {381, "Added Manifold"},
      {384, "Moved Multiple Pipe Text"},
      {385, "Moved Multiple Node Text"},
  };
  const auto it = table.find(action);
  // An action missing from the table still leaves a trace: 500 is logged as "CMD IDX 500".
  return it != table.end() ? std::string(it->second) : "CMD IDX " + std::to_string(action);
}

void Log_Start_Session() {
  // A second start while the log is open would leave two sessions on one
  // file: the open session goes on.
  if (Log_File_No() != 0) return;
  LogState& s = log_state();
  s.Log_Comment_Prompt = nv::platform::msg_box("Prompt For Change Log Comments On Feature Entry...", kMessage,
                                               NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES
                             ? 1
                             : 0;
  const std::string path = change_log_path();
  // Decides the opening lines only: a full header for a new log, a restart note for one being
  // continued.
  bool fresh = true;
  if (exists(path)) {
    const int32_t a =
        nv::platform::msg_box("Exisitng Log File Found - Delete It (Yes) Or Append To It (No)...", kMessage,
                              NV_MB_YESNOCANCEL | NV_MB_DEFBUTTON2 | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) {
      Log_File_No() = 0;
      return;
    }
    // A log the trash will not take is kept, said, and the session is
    // added to it: the user's record is never deleted for good.
    if (a == NV_ID_YES && nv::model::Recycle_File(path).value_or(0) != 0) {
      nv::platform::msg_box(nv::shell::msg::file_not_trashed_kept(path), kMessage, NV_MB_EXCLAMATION);
      fresh = false;
    } else if (a != NV_ID_YES) {
      fresh = false;
    }
  }
  // Append mode creates the file when there is none and keeps what is there otherwise, so it
  // serves both cases. On failure open_log has already told the user and set the flag to 0.
  if (!open_log("ab")) return;
  if (fresh) {
    write_new_header();
  } else {
    write_line("");
    write_line(general_date_text() + " -   Restarted Logging Session...");
    write_line("");
    write_line("");
  }
}

void Log_End_Session() {
  if (Log_File_No() == 0) return;
  write_line("");
  // Records the saved state as it stands now, so a reader of the log can tell whether the listed
  // changes reached the model file.
  write_line(std::string("End Of Log Session") + " - " +
             (nv::shell::model_io_state().Model_Saved == 0 ? "Model Data Not Saved Before Ending Session"
                                                           : "Model Data Saved Before Ending Session"));
  log_file().close();
  Log_File_No() = 0;
  nv::platform::msg_box("Change Log Turned 'Off' - Future Changes Will Not Be Added To The Log...", kMessage,
                        NV_MB_OK | NV_MB_INFORMATION);
}

void Log_Clear() {
  const std::string path = change_log_path();
  if (!exists(path)) {
    nv::platform::msg_box("No Change Log Found...", kMessage, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  // What is cleared cannot be brought back: asked first, No the default.
  if (nv::platform::msg_box("Really Clear The Change Log...", kMessage,
                            NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  if (Log_File_No() != 0) {
    // Cleared while logging: the session goes on in an emptied log rather
    // than writing into a file that is gone.
    log_file().close();
    std::error_code ec;
    // The handle is closed first because Windows normally refuses to remove a file that is open.
    std::filesystem::remove(path, ec);
    // This mode empties the file by itself, so the log starts blank even if the removal did not
    // succeed. open_log also sets the flag again to match the outcome.
    if (open_log("wb")) write_new_header();
  } else {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  nv::platform::msg_box("Change Log Cleared...", kMessage, NV_MB_OK | NV_MB_INFORMATION);
}

void Log_View() {
  if (nv::shell::startup_globals().Model_Loaded == 0) return;
  const std::string path = change_log_path();
  if (!exists(path)) {
    nv::platform::msg_box("Change Log Not Found...", kError, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  if (Log_File_No() != 0) {
    if (nv::platform::msg_box("The Change Log Is Currently Open - Close And Display Contents...", kMessage,
                              NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
      return;
    // Ending the session first puts the closing line in the file before it is shown. Logging stays
    // off afterwards until a new session is started.
    Log_End_Session();
  }
  EditSeams& e = edit_seams();
  if (e.Viewer_Open()) e.Close_Viewer();
  log_state().Viewer_File = path;
  e.Show_Viewer_File(path, "Change Log - " + path + "...");
}

void Log_Change_Line(int16_t action, std::string& text, int32_t pipe, int32_t pipe2, int32_t cust) {
  // What an undo or redo takes back or puts again is no edit of its own.
  if (undo_state().Undo_Restoring != 0) return;
  // The text goes both ways: an action number replaces the caller's string with the table's
  // wording, while -1 keeps the string as passed.
  if (action != -1) text = Change_Log_Action(action);
  std::string line = "   " + general_date_text() + " - " + text + " - ";
  bool item = false;
  // Puts a comma before each item but the first: pipes with IDs 12 and 15 come out as " Pipe: 12,
  // Pipe: 15".
  auto add = [&](const char* label, double id) {
    if (item) line += ",";
    // The ID arrives as a double; without the cast, 12 would be printed as 12.000000.
    line += label + std::to_string(int64_t(id));
    item = true;
  };
  // The arguments are record indexes, with 0 for none; the log shows the ID looked up from the
  // record instead.
  if (pipe > 0) add(" Pipe: ", pd(pipe, 1));
  if (pipe2 > 0) add(" Pipe: ", pd(pipe2, 1));
  if (cust > 0) add(" Customer: ", cd(cust, 401));
  // Written before the comment is asked for, so abandoning the prompt never loses the edit itself.
  write_line(line);
  LogState& s = log_state();
  if (s.Log_Comment_Prompt == 0 || s.Log_No_Comment != 0) return;
  // Offers the last comment again, which spares retyping over a run of similar edits.
  edit_prompt("Change Log Comment For " + text, s.Log_Last_Comment);
  const int16_t r = GDI_Mouse_Wait(0, 1, 0, 1, 0);
  if (r != -1) {
    std::string c = edit_entry_text();
    // Cut at the first line break to keep the comment on one log line; with no break the whole
    // text is kept.
    c = c.substr(0, c.find_first_of("\r\n"));
    while (!c.empty() && (c.back() == ' ' || c.back() == '\t')) c.pop_back();
    while (!c.empty() && (c.front() == ' ' || c.front() == '\t')) c.erase(c.begin());
    // Remembered even when blank, so clearing the entry also clears what the next prompt offers.
    s.Log_Last_Comment = c;
    if (!c.empty()) write_line("   Comment: " + c);
  }
  // Reached whether the comment was given or abandoned, so the prompt does not linger on the
  // command line.
  GDI_Clear_CMD_Line();
}

void Log_Pipe_Change(int16_t action, int32_t pipe, int32_t pipe2) {
  // Tested here because Log_Change_Line does not look at the flag: with no log open it would write
  // nothing yet could still ask for a comment.
  if (Log_File_No() == 0) return;
  std::string t;
  Log_Change_Line(action, t, pipe, pipe2, 0);
}

void Log_Cust_Change(int16_t action, int32_t cust) {
  if (Log_File_No() == 0) return;
  std::string t;
  Log_Change_Line(action, t, 0, 0, cust);
}

void Log_Text_Line(const std::string& text) {
  if (Log_File_No() == 0) return;
  // Copied because Log_Change_Line takes a string it may change. The zeros passed with it mean no
  // pipe or customer is listed after the text.
  std::string t = text;
  Log_Change_Line(-1, t, 0, 0, 0);
}

}  // namespace nv::editor
