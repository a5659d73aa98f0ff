// The program's start-up and the end of a run.
#pragma once

#include <cstdint>
#include <string>

#include "base/shell_globals.h"

namespace nv::shell {

// What the command line asks for.
struct CommandLine {
  std::string ini_folder;  // empty when /INI was not given
  bool read_settings = true, open_editor = true, reopen_model = true;
};
CommandLine Parse_Command_Line(const std::string& line);

// Whether a saved main window placement fits the screen (twips).
bool Saved_Placement_Usable(const WindowPlacement& p, int32_t screen_height, int32_t screen_width);

struct StartupOptions {
  // The current directory as the choosers see it; empty takes the process's.
  std::string current_folder;
};
StartupOptions& startup_options();

void Start_Program(const std::string& command_line);
// The settings and libraries at the end of the run: nv10.ini, the
// program-wide settings files, the query settings, the calculation library.
void End_Program();

// The command line of the old runtime: the arguments joined by blanks.
std::string join_arguments(int argc, char** argv);

}  // namespace nv::shell
