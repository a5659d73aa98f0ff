// Set-up of the editing tests: a model in the store, the editing modules'
// state back to its first value, undo on, the defaults file's values given
// by the test, and a script of answers fed to each wait of the
// prompt-and-wait protocol (clicks, right clicks, typed text, cancels).
#pragma once

#include <deque>
#include <functional>

#include "data/attributes/att_types.h"
#include "base/shell_globals.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "editor/tests/editor_test_support.h"
#include "editor/tests/store_snapshot.h"
#include "editwin/edit_state.h"
#include "editwin/prompt_wait.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"

namespace nv::editor::test {

// The prompt the command showed last.
inline std::string last_prompt() {
  const auto& p = edit_state().Prompts;
  return p.empty() ? std::string() : p.back();
}

class EditTest : public EditorTest {
 protected:
  std::deque<std::function<void()>> answers;
  int unexpected_waits = 0;
  int waits = 0;

  void SetUp() override {
    EditorTest::SetUp();
    reset_undo_state();
    reset_edit_seams();
    nv::data::reset_att_state();
    reset_edit_state();
    nv::model::reset_defaults_state();
    nv::shell::settings_globals().Preferences[4] = 1;
    auto& u = nv::shell::model_values().Unit_Names;
    u[0] = "IN";
    u[1] = "CFH";
    u[2] = "FT";
    u[4] = "CFH";
    u[6] = "PSIG";
    u[8] = "CFH";
    wait_started_hook() = [this] {
      ++waits;
      if (answers.empty()) {
        ++unexpected_waits;
        nv::shell::settings_globals().Dialog_Result = -1;
        return;
      }
      auto a = std::move(answers.front());
      answers.pop_front();
      a();
    };
  }
  void TearDown() override {
    wait_started_hook() = nullptr;
    EXPECT_EQ(unexpected_waits, 0) << "a wait had no answer";
    EditorTest::TearDown();
  }
  void start_undo() {
    Undo_Max_Steps() = 10;
    Undo_Init();
  }
  // Answers, in the order the waits come.
  void click(double x, double y) {
    answers.push_back([x, y] {
      wait_state().Click_Point.X = x;
      wait_state().Click_Point.Y = y;
      wait_state().Click_State = 1;
    });
  }
  void right_click() {
    answers.push_back([] { wait_state().Click_State = 2; });
  }
  void type(const std::string& text) {
    answers.push_back([text] {
      edit_state().Typed_Text = text;
      wait_state().Click_State = 2;
    });
  }
  void cancel() {
    answers.push_back([] { nv::shell::settings_globals().Dialog_Result = -1; });
  }
  static int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }
};

}  // namespace nv::editor::test
