// The editor window tests' set-up: the program's main window with the
// editor's seams bound, a fresh editor state, the scripted input source,
// and a command whose body prompts and waits the way commands do.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <filesystem>

#include "base/form_placement.h"
#include "data/attributes/att_types.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/GDI.h"
#include "editwin/scripted_input.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"

namespace nv::editor::test {

// The editor's part of a window test: its state and seams fresh, the
// scripted input running, the main window shown; and after it the input
// stopped (no wait left hanging) and the editor window gone.
inline void begin_editor_session() {
  reset_editor_state();
  reset_editor_seams();
  nv::data::reset_att_state();
  reset_drawing_calls();
  Set_Coordinate_Units("Feet");
  nv::shell::model_values().Length_Units = "Feet";
  nv::model::Set_Coord_Limits();
  nv::platform::reset_desktop_hooks();
  nv::shell::Measure_Window_Metrics();
  ScriptedInput::instance().start(4000);
  nv::shell::main_window()->resize(1200, 800);
  nv::shell::main_window()->show();
}
inline void end_editor_session() {
  ScriptedInput::instance().clear();
  EXPECT_EQ(ScriptedInput::instance().timeouts(), 0) << "a wait was left hanging";
  if (GDI* g = gdi()) {
    Cmd_Active() = 0;
    delete g;
  }
}

class EditorWindowTest : public nv::shell::test::WindowTest {
 protected:
  // What the waiting command saw.
  struct Seen {
    int16_t result = 99, click = -1, dialog = 0;
    double x = 0, y = 0;
  };
  std::vector<Seen> seen;
  std::string prompt = "From Node Location";
  int16_t stretch = 2, clear_cmd = 0;
  int picks = 1;

  void SetUp() override {
    WindowTest::SetUp();
    begin_editor_session();
  }
  void TearDown() override {
    end_editor_session();
    WindowTest::TearDown();
  }
  GDI* open_editor() {
    Show_Editor();
    QApplication::processEvents();
    return gdi();
  }
  // Command 1's body: prompt, wait for `picks` answers (or an abort).
  void bind_waiting_command(int16_t number = 1, const char* method = "CMD_Add_Pipe") {
    (void)number;
    editor_seams().methods[method] = [this](MethodCall&) {
      for (int i = 0; i < picks; ++i) {
        std::string p = prompt;
        gdi()->GDI_Make_Cmd_Line(p, "", 0, "", 0);
        Seen s;
        s.result = GDI_Mouse_Wait(stretch, 2, clear_cmd, 1, 0);
        s.click = wait_state().Click_State;
        s.dialog = nv::shell::settings_globals().Dialog_Result;
        s.x = wait_state().Click_Point.X;
        s.y = wait_state().Click_Point.Y;
        seen.push_back(s);
        if (s.result != 0) break;
      }
    };
  }
  // The shipped sample, copied and opened.
  void open_sample() {
    nv::shell::settings_globals().Reminders_On = 0;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(NV_SOURCE_DIR) / "samples"))
      std::filesystem::copy_file(e.path(), models + e.path().filename().string());
    nv::shell::settings_globals().Property_Folder = models;
    nv::shell::settings_globals().Current_Model = models + "Sample";
    nv::shell::Open_Model(-1, 1);
    take_messages();
  }
  static void push(ScriptedAnswer a) { ScriptedInput::instance().push(std::move(a)); }
  static int beeps() { return nv::platform::desktop_record().beeps; }
};

}  // namespace nv::editor::test
