// The operations on all user texts: size, colour, export, texts copied
// from another model, the multiple edit and the table window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/chooser_lists.h"
#include "base/menu_seams.h"
#include "base/text_conversion.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/gtx_model_ops.h"
#include "editor/annotation/tests/annotation_test_support.h"
#include "editor/multi_edit_actions.h"
#include "editwin/picking.h"
#include "model/defaults_file.h"
#include "proptables/table_seams.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

// Checks the operations that work on all texts of a model at once, together with the export, the
// copy from another model, the multiple edit and the table window. Prompts take queued answers,
// while file choosers are answered by a modal driver that fills in a path and presses Continue.
// Files go to a folder made for each test and are read back here as raw bytes, so that CR LF pairs
// and single-byte characters can be compared exactly. Hooks that a test replaces are shared by the
// program and have to be put back before the test's local variables go.
std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TextModelTest : public AnnotationCmdTest {
 protected:
  fs::path dir;
  void SetUp() override {
    AnnotationCmdTest::SetUp();
    // The process number keeps test programs running side by side out of each other's folder; what
    // an earlier run left under the same name is cleared first.
    dir = fs::temp_directory_path() / ("nv_gtx_model_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The driver can hold references to a test's local variables, so it is dropped before another
    // dialog could call it.
    nv::shell::modal_driver() = nullptr;
    fs::remove_all(dir);
    AnnotationCmdTest::TearDown();
  }
  static double g(int32_t r, int32_t code) { return gtx_field(r, code); }
  // Answers the next chooser with the path.
  void choose(const std::string& path) {
    // The path is captured by value because the driver runs later, when the command opens its
    // dialog. The cast to a reference throws if some other dialog comes up, which fails the test.
    nv::shell::modal_driver() = [path](QDialog& d) {
      auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
      nv::shell::set_combo_text(c.DAT_FILENAME, path);
      c.Press_Continue();
    };
  }
  // Plain, legend, table and leader texts of height 5 and a deleted one.
  void texts_of_every_kind() {
    add_text(10, 10, "plain");
    add_text(20, 10, "legend", 5, 30001);
    add_text(30, 10, "bill", 6, 30004);
    add_text(40, 10, "leader", 7, 30003);
    add_text(50, 10, "ordinary group", 8, 7);
    DelTXY(add_text(60, 10, "deleted"));
  }
  int32_t entries() const { return current_undo_step() ? current_undo_step()->Entry_Count : 0; }
};

TEST_F(TextModelTest, SetSizeInLengthUnitsWhereCoordinatesAreMetres) {
  Set_Coordinate_Units("Metres");
  texts_of_every_kind();
  std::string offered;
  type("User Text Size");
  // This answer is a function so that it can read the offered value before overwriting it. Click
  // state 2 marks a typed answer, as 1 marks a click.
  answers.push_back([&offered] {
    offered = edit_state().Typed_Text;
    edit_state().Typed_Text = "2.5";
    wait_state().Click_State = 2;
  });
  CMD_Set_Gtx(-1);
  // The last live text's 5 m shown in feet (16.4), in the length format.
  EXPECT_NEAR(nv::shell::Text_To_Num(offered), 5 / 0.3048, 0.5) << offered;
  EXPECT_EQ(last_prompt(), "New User Text Size, Feet");
  // The typed 2.5 is in feet while the model stores metres, so the field gets 0.762.
  const double metres = 2.5 * 0.3048;
  EXPECT_NEAR(g(1, 603), metres, 1e-6);
  EXPECT_NEAR(g(5, 603), metres, 1e-6);
  for (int32_t t : {2, 3, 4, 6}) EXPECT_EQ(g(t, 603), 5) << t;
  EXPECT_EQ(messages(), std::vector<std::string>{"Changes Complete..."});
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(entries(), 2);
  // A percentage is taken as it reads, without the unit conversion.
  type("50%");
  // With 0 the command goes straight to the size, without the list that -1 shows first, so one
  // answer is enough.
  CMD_Set_Gtx(0);
  EXPECT_DOUBLE_EQ(g(1, 603), 0.5);
  EXPECT_EQ(undo_steps(), 2);
}

// A refused answer brings the same prompt again, so the bad and good answers stand in one queue
// and one run uses them all. The two plain texts go from 5 to 10.
TEST_F(TextModelTest, ScaleByTwoAndTheRefusedAnswers) {
  texts_of_every_kind();
  type("Nothing");  // not on the list
  type("Scale User Text Size");
  type("0");  // a size of nothing
  type("2");
  CMD_Set_Gtx(-1);
  EXPECT_EQ(messages(), (std::vector<std::string>{"No Item Selected - Try Again...",
                                                  "Bad User Text Size Value...", "Changes Complete..."}));
  EXPECT_EQ(g(1, 603), 10);
  EXPECT_EQ(g(5, 603), 10);
  for (int32_t t : {2, 3, 4, 6}) EXPECT_EQ(g(t, 603), 5) << t;
  type("1.0");
  CMD_Set_Gtx(9);
  // The 1.0 is taken as a factor here: 10 stays 10, where a size would have made it 1.
  EXPECT_EQ(g(1, 603), 10);
  // A cancel changes nothing and journals nothing.
  const int16_t steps = undo_steps();
  cancel();
  CMD_Set_Gtx(-1);
  type("9");
  cancel();
  CMD_Set_Gtx(-1);
  EXPECT_EQ(undo_steps(), steps);
  // This read leaves the model without texts, which the message below confirms.
  ReadUserText(1, 0, "", 0);
  CMD_Set_Gtx(0);
  EXPECT_EQ(messages().back(), "No User Text Features Were Found...");
}

TEST_F(TextModelTest, ColourOfAllTextsAndTheDefault) {
  texts_of_every_kind();
  Set_View_Setting(29, 0x111111);
  // Three colour choices but two answers are queued: the empty choice is a cancel, and after it no
  // question about the existing texts follows.
  nv::platform::script_colors({0x2233FF, 0x00AA00, std::nullopt});
  nv::platform::script_answers({NV_ID_NO, NV_ID_YES});
  CMD_Set_Gtx_Color();
  EXPECT_EQ(nv::platform::desktop_record().color_requests.at(0).start, 0x111111);
  EXPECT_EQ(Get_View_Setting(29), 0x2233FF);  // No still sets the default
  EXPECT_NE(g(1, 608), 0x2233FF);
  // Changing the default colour alone makes no undo step.
  EXPECT_EQ(undo_steps(), 0);
  CMD_Set_Gtx_Color();
  // Unlike the size commands, the colour reaches legend, table and leader texts as well.
  for (int32_t t = 1; t <= 6; ++t) EXPECT_EQ(g(t, 608), 0x00AA00) << t;  // deleted ones too
  EXPECT_EQ(undo_steps(), 1);
  CMD_Set_Gtx_Color();  // cancelled
  EXPECT_EQ(Get_View_Setting(29), 0x00AA00);
  EXPECT_EQ(messages(), std::vector<std::string>(2, "Change Color Of All User Text..."));
}

TEST_F(TextModelTest, ExportWritesTheFirstLineOfEachLiveText) {
  add_text(10, 10, "Line one\r\nLine two\r\nLine three");
  DelTXY(add_text(20, 10, "deleted"));
  // The trailing blanks are to be dropped on export, and the byte e9 has to come out unchanged.
  add_text(30, 10, "caf\xe9   ");
  add_text(40, 10, "");
  const fs::path out = dir / "notes.txt";
  std::ofstream(out, std::ios::binary) << "older";
  nv::platform::script_answers({NV_ID_YES});  // replace the file
  choose(out.string());
  CMD_Export_Gtx();
  // The four records give three lines: the deleted text has none, while the empty one still writes
  // a blank line.
  EXPECT_EQ(read_all(out), std::string("Line one\r\ncaf\xe9\r\n\r\n"));
  EXPECT_EQ(messages().back(), "User Text Saved As Text File...");
  // No temporary file may stay beside the finished one.
  EXPECT_FALSE(fs::exists(dir / "notes.txt.tmp"));
  // A folder that is not there: the error, and no file.
  EXPECT_FALSE(Write_Gtx_Export((dir / "missing" / "x.txt").string()));
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(TextModelTest, CopyFromAModelWithALegendIntoOneWithALegend) {
  nv::model::defaults_state().Item_Default_Flags[9] = 4;
  // The other model: a legend, a plain text and a leader text.
  const int32_t l1 = add_text(10, 500, "Legend A", 3, 30001);
  SetGtxVal(l1, 609, "", 30002);
  add_text(10, 100, "theirs");
  add_text(10, 80, "their leader", 2, 30003);
  const std::string other = (dir / "other").string();
  ASSERT_EQ(SaveUserText(other.c_str(), "10.1"), 1);
  std::ofstream(other + ".hdr", std::ios::binary) << "NV10.0\n" << std::string(54, '\n') << "10.1\n";
  // The open model: its own legend and a note.
  ReadUserText(1, 0, "", 0);
  const int32_t mine = add_text(10, 300, "Legend B", 1, 30001);
  SetGtxVal(mine, 609, "", 30002);
  add_text(10, 200, "mine");
  // The highest group number in use is set to match the legend's group 1, so groups of copied
  // texts have to be numbered above it.
  SetGrpId(1);
  nv::shell::settings_globals().Current_Model = (dir / "open").string();
  std::ofstream(dir / "open.gtx") << "";
  // The open model itself is refused, and the chooser comes again.
  int calls = 0;
  // The driver counts its calls and gives the open model's own file the first time and the other
  // model's file the second time.
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
    nv::shell::set_combo_text(c.DAT_FILENAME, (++calls == 1 ? dir / "open.gtx" : dir / "other.gtx").string());
    c.Press_Continue();
  };
  CMD_Copy_GTX_From_Model();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Cannot Copy From The Currently Open Model...",
                                                  "User Text Features Copied..."}));
  // Records 1 and 2 are the open model's, and the copies follow as 3 to 5 in the order of the
  // other file.
  ASSERT_EQ(gtx_count(), 5);
  EXPECT_EQ(gtx_value(3), "Legend A");
  EXPECT_EQ(g(3, 611), 0);  // an ordinary group now
  // The copied legend gets the default layer 4, since a second text on 30002 would compete with
  // the open model's legend.
  EXPECT_EQ(g(3, 609), 4);
  EXPECT_GT(g(3, 610), 1);  // above the open model's groups
  // The leader type is kept, in contrast to the legend's.
  EXPECT_EQ(g(5, 611), 30003);
  EXPECT_EQ(FindLegend(30002), mine);
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(current_undo_step()->Entry_Count, 3);
}

TEST_F(TextModelTest, CopyFromModelReportsOnlyASuccess) {
  const std::string other = (dir / "newer").string();
  // The header says 10.2, one above the 10.1 that the copy test reads without complaint. The text
  // file exists, so the refusal comes from the version.
  std::ofstream(other + ".hdr", std::ios::binary) << "NV10.0\n" << std::string(54, '\n') << "10.2\n";
  std::ofstream(other + ".gtx", std::ios::binary) << "";
  nv::shell::settings_globals().Current_Model = (dir / "open").string();
  choose(other + ".gtx");
  CMD_Copy_GTX_From_Model();
  EXPECT_EQ(messages(),
            std::vector<std::string>{"The User Text File Is From A Newer Norvanta Version - The File "
                                     "Cannot Be Read - Update Your Software Then Retry..."});
  // A header without its text file.
  std::ofstream(dir / "absent.hdr", std::ios::binary) << "NV10.0\n" << std::string(54, '\n') << "10.1\n";
  choose((dir / "absent.hdr").string());
  CMD_Copy_GTX_From_Model();
  EXPECT_EQ(messages(), std::vector<std::string>{"Error Opening User Text File..."});
  EXPECT_EQ(undo_steps(), 0);
}

TEST_F(TextModelTest, MultiEditHandsTheDialogsActionOn) {
  std::vector<std::string> calls;
  const auto kept_dialog = nv::tables::table_seams().SetMultiEdit;
  editor_seams().on_call = [&calls](const MethodCall& c) { calls.push_back(c.name); };
  // The question hands its answer back in the second argument; 6 lets the command go on to the
  // dialog.
  editor_seams().methods["Ask_Use_Previous_Selection"] = [](MethodCall& c) { c.args[1] = 6; };
  int16_t kind = 0;
  nv::tables::table_seams().SetMultiEdit = [&kind](int16_t k) {
    kind = k;
    dialog_result() = 10001;
  };
  editor_seams().Selection_Kind = 9;
  CMD_Edit_Multi_Gtx();
  EXPECT_EQ(kind, 9);
  EXPECT_EQ(editor_seams().Selection_Kind, 0);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Delete_Selected_Features"), calls.end());
  // Cancel at the previous-selection question ends it before the dialog.
  editor_seams().methods["Ask_Use_Previous_Selection"] = [](MethodCall& c) { c.args[1] = 2; };
  // The kind is reset so that a 0 afterwards shows the dialog was not opened again.
  kind = 0;
  CMD_Edit_Multi_Gtx();
  EXPECT_EQ(kind, 0);
  // The recorder refers to the local list of calls and would outlive it, so it is removed before
  // the test returns.
  editor_seams().on_call = nullptr;
  nv::tables::table_seams().SetMultiEdit = kept_dialog;
}

TEST_F(TextModelTest, TheTableWindowOpensWithoutWaiting) {
  std::string form;
  // It starts as true, so the false at the end must come from the command.
  bool modal = true;
  auto& show = nv::shell::menu_seams().Show_Form;
  const auto kept = show;
  show = [&](const std::string& f, bool m) { form = f, modal = m; };
  CMD_ViewGTX();
  show = kept;
  EXPECT_EQ(form, "ViewGtx");
  EXPECT_FALSE(modal);
}

}  // namespace
}  // namespace nv::editor::test
