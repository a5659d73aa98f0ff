// The editor window maximised over the sample (nodes 1-6 at x = 100 ..
// 600 on y = 100, pipe k from node k to node k + 1), no data prompts for
// new items, ten undo steps; answers note the prompt they answer.
#pragma once

#include <QApplication>
#include <QLabel>
#include <string>
#include <vector>

#include "editing/undo_journal.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/GDI.h"

namespace nv::editor::test {

class SampleDrawingTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  std::vector<std::string> labels;
  void SetUp() override {
    EditorWindowTest::SetUp();
    // The sample: nodes 1-6 at x = 100 .. 600 on y = 100, pipe k from
    // node k to node k + 1.
    open_sample();
    g = open_editor();
    ASSERT_NE(g, nullptr);
    g->Maximize_Window();
    QApplication::processEvents();
    set_view(view_state().View_Tab, 0, 600, 1000, -400);
    // No data prompts for each new item: the script gives points only.
    nv::model::graphic_settings().Drawing_Options[21] = 0;
    nv::shell::settings_globals().Preferences[4] = 1;
    Undo_Max_Steps() = 10;
    Undo_Init();
    Paint_Image(0, 0);
  }
  void TearDown() override {
    nv::shell::Drop_Model_Changes();
    EditorWindowTest::TearDown();
  }
  // Notes the prompt shown, then answers.
  void answer(ScriptedAnswer a) {
    push(ScriptedAnswer::run([this, a] {
      labels.push_back(g->LBL[1]->text().toStdString());
      ScriptedInput::post(a);
    }));
  }
};

}  // namespace nv::editor::test
