#include <QKeyEvent>
#include <QPlainTextEdit>

#include "base/menu_seams.h"
#include "base/shell_menu_messages.h"
#include "model/model_neighbours.h"
#include "output/printing/print_state.h"
#include "shell/ViewNotes.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"

namespace nv::shell {
namespace {

class WindowNotes : public test::WindowTest {
 protected:
  std::string model;
  void SetUp() override {
    WindowTest::SetUp();
    reset_menu_seams();
    reset_menu_state();
    model = models + "Notes Model";
  }
  std::string write_read(const std::string& notes, std::string* file = nullptr) {
    int16_t mode = 0;
    std::string n = notes;
    Nts_File_IO(mode, model, n);
    EXPECT_EQ(mode, 0);
    if (file) *file = tree.read("models/Notes Model.nts");
    mode = 1;
    std::string back = "stale";
    Nts_File_IO(mode, model, back);
    EXPECT_EQ(mode, 1);
    return back;
  }
};

TEST_F(WindowNotes, FileRoundTripsAndItsEdges) {
  struct Case {
    const char* notes;
    const char* file;
    const char* read;
  } cases[] = {
      {"First line\r\nSecond line", "First line\r\nSecond line\r\n", "First line\r\nSecond line"},
      // A closing line break survives: the file then ends with an empty line.
      {"Ends\r\n", "Ends\r\n\r\n", "Ends\r\n"},
      // Leading empty lines are lost on reading.
      {"\r\n\r\nAfter blanks", "\r\n\r\nAfter blanks\r\n", "After blanks"},
      // Trailing blanks of the notes go; those of inner lines stay.
      {"Inner  \r\nLast   ", "Inner  \r\nLast\r\n", "Inner  \r\nLast"},
      {"", "\r\n", ""},
  };
  for (const auto& c : cases) {
    std::string file;
    EXPECT_EQ(write_read(c.notes, &file), c.read) << c.notes;
    EXPECT_EQ(file, c.file) << c.notes;
  }
  EXPECT_TRUE(take_messages().empty());
}

TEST_F(WindowNotes, MissingFileAndFailures) {
  int16_t mode = 1;
  std::string notes = "old";
  Nts_File_IO(mode, models + "None", notes);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(notes, "");
  EXPECT_TRUE(take_messages().empty());
  // A folder that does not exist cannot take the file.
  mode = 0;
  notes = "text";
  Nts_File_IO(mode, models + "no/such/Model", notes);
  EXPECT_EQ(mode, -1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kNotesWriteError});
  // A notes file that is there but cannot be read.
  std::filesystem::create_directories(models + "Dir.nts");
  neighbour_seams().File_Exists = [](const std::string&, int16_t) -> int16_t { return 1; };
  mode = 1;
  Nts_File_IO(mode, models + "Dir", notes);
  EXPECT_EQ(mode, -1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kNotesReadError});
  // Other modes do nothing.
  mode = 5;
  notes = "kept";
  Nts_File_IO(mode, model, notes);
  EXPECT_EQ(notes, "kept");
}

TEST_F(WindowNotes, SavedAndReadWithTheModel) {
  std::string base = models + "With Notes";
  ASSERT_TRUE(Write_Sample_Model(base, {3, 0, false}));
  settings_globals().Current_Model = base;
  Open_Model(1, 0);
  ASSERT_EQ(startup_globals().Model_Loaded, 1);
  model_io_state().Notes = "Valve 12 replaced\r\nCheck pressures";
  Save_Model(base, 1);
  EXPECT_EQ(tree.read("models/With Notes.nts"), "Valve 12 replaced\r\nCheck pressures\r\n");
  Drop_Model_Changes();
  Close_Model(1, 0);
  settings_globals().Current_Model = base;
  Open_Model(1, 0);
  EXPECT_EQ(model_io_state().Notes, "Valve 12 replaced\r\nCheck pressures");
}

TEST_F(WindowNotes, WindowCloseCancelAndPrint) {
  main_window()->show();
  settings_globals().Current_Model = model;
  model_io_state().Notes = "one\r\ntwo";
  Drop_Model_Changes();
  ViewNotes* w = Show_ViewNotes();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->NOTES->toPlainText().toStdString(), "one\ntwo");
  EXPECT_NE(form_placement_state().Form_Table[kFormViewNotes].open, 0);
  // Cancel keeps the notes as they were, and the model unchanged.
  w->NOTES->setPlainText("edited");
  w->CMD_CANCEL_Click();
  EXPECT_EQ(model_io_state().Notes, "one\r\ntwo");
  EXPECT_EQ(model_io_state().Model_Saved, 1);
  EXPECT_EQ(form_placement_state().Form_Table[kFormViewNotes].open, 0);
  QApplication::processEvents();
  // Close without an edit changes nothing: nothing to save.
  w = Show_ViewNotes();
  w->CMD_CLOSE_Click();
  EXPECT_EQ(model_io_state().Model_Saved, 1);
  EXPECT_EQ(model_io_state().Notes, "one\r\ntwo");
  QApplication::processEvents();
  // A character the notes file cannot hold is refused, naming it; the
  // window stays open on the text as typed.
  w = Show_ViewNotes();
  w->NOTES->setPlainText(QString::fromUtf8("\xCE\x94p rises"));
  w->CMD_CLOSE_Click();
  EXPECT_EQ(take_messages(), std::vector<std::string>{"The Text Holds A Character The Model's Files Cannot Hold "
                                                      "(U+0394) - Try Again..."});
  EXPECT_EQ(model_io_state().Notes, "one\r\ntwo");
  EXPECT_EQ(model_io_state().Model_Saved, 1);
  EXPECT_EQ(open_view_notes(), w);
  // Close keeps edits, with CR LF line ends, and the model is changed.
  w->NOTES->setPlainText("alpha\nbeta");
  w->CMD_CLOSE_Click();
  EXPECT_EQ(model_io_state().Notes, "alpha\r\nbeta");
  EXPECT_EQ(model_io_state().Model_Saved, 0);
  QApplication::processEvents();
  // Print asks the short print dialog, which prints through Print_Data.
  std::vector<std::string> shown;
  menu_seams().Show_Form = [&](const std::string& f, bool modal) {
    shown.push_back(f + (modal ? " modal" : ""));
    if (f == "SetPrintShort" && open_view_notes() && nv::output::print_state().Print_Source == kFormViewNotes)
      open_view_notes()->Print_Data();
  };
  std::string title, text;
  nv::model::model_neighbours().Print_Notes = [&](const std::string& t, const std::string& x) {
    title = t;
    text = x;
  };
  w = Show_ViewNotes();
  w->CMD_PRINT_Click();
  EXPECT_EQ(shown, std::vector<std::string>{"SetPrintShort modal"});
  EXPECT_EQ(title, "Model Notes - " + model);
  EXPECT_EQ(text, "alpha\r\nbeta");
  // A second Show brings the open window forward instead of another.
  EXPECT_EQ(Show_ViewNotes(), w);
  QApplication::processEvents();
}

TEST_F(WindowNotes, EscapeAsksBeforeTypedTextIsDropped) {
  main_window()->show();
  settings_globals().Current_Model = model;
  model_io_state().Notes = "kept";
  Drop_Model_Changes();
  std::vector<std::string> shown;
  menu_seams().Show_Form = [&](const std::string& f, bool) { shown.push_back(f); };
  // Esc in the text box, as a person presses it there.
  auto escape = [](ViewNotes* w) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w->NOTES, &esc);
  };
  // Nothing typed: Esc is Cancel, without a question or a print dialog.
  ViewNotes* w = Show_ViewNotes();
  escape(w);
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(open_view_notes(), nullptr);
  EXPECT_EQ(model_io_state().Model_Saved, 1);
  QApplication::processEvents();
  // Typed text: Cancel to the question stays in the window with the text.
  w = Show_ViewNotes();
  w->NOTES->setPlainText("typed");
  nv::platform::script_answers({NV_ID_CANCEL});
  escape(w);
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kKeepNotesChanges});
  ASSERT_EQ(open_view_notes(), w);
  EXPECT_EQ(w->NOTES->toPlainText().toStdString(), "typed");
  // No drops it, as Cancel does.
  nv::platform::script_answers({NV_ID_NO});
  escape(w);
  EXPECT_EQ(open_view_notes(), nullptr);
  EXPECT_EQ(model_io_state().Notes, "kept");
  EXPECT_EQ(model_io_state().Model_Saved, 1);
  QApplication::processEvents();
  // Yes keeps it, as Close does.
  w = Show_ViewNotes();
  w->NOTES->setPlainText("typed again");
  nv::platform::script_answers({NV_ID_YES});
  escape(w);
  EXPECT_EQ(open_view_notes(), nullptr);
  EXPECT_EQ(model_io_state().Notes, "typed again");
  EXPECT_EQ(model_io_state().Model_Saved, 0);
  EXPECT_TRUE(shown.empty());
  QApplication::processEvents();
}

}  // namespace
}  // namespace nv::shell
