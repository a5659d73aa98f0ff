// Commands typed at the command box by their names and clicked on the side
// panel run, or say why not: Attach Image asks for the image's kind where
// the user sees it (a list prompt that showed nothing before), and the
// panel's "Background Image Settings" opens its settings.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "base/menu_seams.h"
#include "cmdline/command_list.h"
#include "cmdline/typed_commands.h"
#include "editwin/command_router.h"
#include "editwin/command_table.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/edit_state.h"
#include "editwin/toolbar.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

class TypedCommands : public EditorWindowTest {};

TEST_F(TypedCommands, AttachImageTypedShowsItsPromptAndTheSettingsRowOpensTheSettings) {
  open_sample();
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  edit_state().Prompts.clear();
  std::vector<std::string> asked;
  bool on_show = false;
  std::string label;
  push(A::run([&] {
    asked = edit_state().Prompts;
    label = g->LBL[1]->text().toStdString();
    on_show = g->LBL[1]->isVisible() && (g->LST[0]->isVisible() || g->GDI_TXT->isVisible());
    CMD_CANCEL();
  }));
  g->CMD_LINE->setEditText("ATTACHIMAGE");
  int16_t key = 13;
  g->CMD_LINE_KeyPress(key);
  QApplication::processEvents();
  EXPECT_EQ(asked, std::vector<std::string>{"Image Type"});
  EXPECT_TRUE(on_show) << "the prompt \"" << label << "\" and its list are not on show";
  // The panel's action row routes through the toolbar's click: it opens the
  // background settings.
  std::vector<std::string> forms;
  auto kept = nv::shell::menu_seams().Show_Form;
  nv::shell::menu_seams().Show_Form = [&](const std::string& form, bool) { forms.push_back(form); };
  IMG_Click(296);
  nv::shell::menu_seams().Show_Form = kept;
  EXPECT_EQ(forms, std::vector<std::string>{"SetBackground"});
}

// Every command a user can type by its name or pick from the command list
// reaches a row of the router, and a row that runs a method finds that
// method bound in the open editor: none runs into nothing.
TEST_F(TypedCommands, EveryTypedAndListedCommandReachesWhatRunsIt) {
  open_sample();
  ASSERT_NE(open_editor(), nullptr);
  std::string silent;
  int checked = 0;
  auto check = [&](int16_t n, const std::string& how) {
    ++checked;
    const CommandRow* row = find_row(n);
    if (!row) {
      // Run before the dispatch, or said to have no work.
      if (editor_seams().CMD__Router_Running(n, 0)) return;
      paint_target().set_status("");
      CMD__Router(n, 0);
      if (paint_target().status() != kNoWork)
        silent += "  " + how + ": command " + std::to_string(n) + " has no row and says nothing\n";
      return;
    }
    if (row->method && !editor_seams().methods.count(row->method))
      silent += "  " + how + ": " + row->method + " is bound to nothing\n";
  };
  for (const auto& k : Command_Keyword_Table())
    for (const char* w : k.keywords)
      if (w) check(k.number, w);
  for (const std::string& caption : Cmd_List_Captions()) check(Find_Cmd_List_Caption(caption), caption);
  EXPECT_GT(checked, 300);
  EXPECT_TRUE(silent.empty()) << "commands that would do nothing:\n" << silent;
}

// A command clicked while another waits is refused, and says why rather
// than only beeping.
TEST_F(TypedCommands, ACommandRefusedWhileAnotherWaitsSaysWhy) {
  open_sample();
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  bind_waiting_command();
  std::string said;
  push(A::run([&] {
    CMD__Router(296, 0);
    said = paint_target().status();
    CMD_CANCEL();
  }));
  CMD__Router(1, 0);
  EXPECT_EQ(said, " Add 2-Point Pipe Is Waiting For An Answer - Finish It Or Press Esc First");
}

}  // namespace
}  // namespace nv::editor::test
