// The change log: a plain-text journal of model edits beside the model
// (<model>.clg), turned on and off, cleared and viewed by the editor's
// commands; while on, adding, deleting and tapping pipes and customers and
// saving the model append one line each, with an optional comment.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

struct LogState {
  int16_t Log_Comment_Prompt = 0;
  std::string Log_Last_Comment;
  std::string Viewer_File;
  // Set while a caller that must not wait (an importer's split) logs.
  int16_t Log_No_Comment = 0;
};
LogState& log_state();
void reset_log_state();
// The open log's number, 0 while logging is off (the shell reads it).
int16_t& Log_File_No();

// The action text of an editor command number; "CMD IDX n" when it has none.
std::string Change_Log_Action(int16_t action);

void Log_Start_Session();
void Log_End_Session();
void Log_Clear();
void Log_View();
void Log_Change_Line(int16_t action, std::string& text, int32_t pipe, int32_t pipe2, int32_t cust);
void Log_Pipe_Change(int16_t action, int32_t pipe, int32_t pipe2);
void Log_Cust_Change(int16_t action, int32_t cust);
void Log_Text_Line(const std::string& text);

// The log's path: the current model with ".clg".
std::string change_log_path();
// The date and time as the system's general date form writes them.
std::string general_date_text();

}  // namespace nv::editor
