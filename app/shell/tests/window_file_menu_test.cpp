/*
 * Drives the file menu, its dialogs and the append operation through real window objects, and
 * checks message texts, global state and files written to a temporary tree. A test queues closures
 * in `steps` for the dialogs it expects and scripts the answers to message boxes, both before the
 * call that opens them. Message boxes are then read back with `take_messages`, which also empties
 * the list for the next check. Most append tests swap the store's functions for recording fakes,
 * while the last fixture runs the store's own append. Settings, seams and store calls are
 * process-wide, so fixtures reset what they replace.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "base/file_messages.h"
#include "base/file_menu_seams.h"
#include "base/path_helpers.h"
#include "model/header_file.h"
#include "shell/GetPath.h"
#include "shell/SetPath.h"
#include "shell/SetPref.h"
#include "shell/model_append.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

namespace fs = std::filesystem;

// A header item of a model's header file replaced (item n is line n + 2).
void set_header_item(const std::string& hdr, int item, const std::string& value) {
  // Binary mode on both the read and the write keeps the "\r\n" pairs as they are on every
  // platform. The whole file is in memory before the output stream truncates it.
  std::ifstream in(hdr, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  // Each piece ends at a "\r\n" and the next search starts two characters on. Text after the last
  // "\r\n" is not collected, so it would be missing from the rewritten file.
  for (size_t p = 0, q; (q = text.find("\r\n", p)) != std::string::npos; p = q + 2)
    lines.push_back(text.substr(p, q - p));
  // Item 56 sits at index 57 of the zero-based vector, so at least 58 lines are needed. When the
  // assertion fails it returns from this helper alone: the file is left unwritten and the calling
  // test runs on.
  ASSERT_GT(lines.size(), size_t(item + 1));
  lines[item + 1] = value;
  std::ofstream out(hdr, std::ios::binary | std::ios::trunc);
  for (const auto& l : lines) out << l << "\r\n";
}

// Gives a test the main window with the menu's seams at their defaults, plus helpers to open a
// sample model and to read the enabled state of the menu as a string. The append and path fixtures
// build on it.
class FileMenu : public test::WindowTest {
 protected:
  Norvanta* w = nullptr;
  void SetUp() override {
    WindowTest::SetUp();
    reset_file_menu_seams();
    w = main_window();
    drive();
  }
  // The seams and store calls outlive the test object, and some fakes capture `this` or locals of
  // a test. They are put back here, before the fixture goes away, so that no later test calls into
  // a dead object.
  void TearDown() override {
    reset_file_menu_seams();
    bind_model_store_calls();
    WindowTest::TearDown();
  }
  // Writes a sample model into the models folder and opens it, returning its path without an
  // extension; callers add ".hdr", ".pdt" and so on. Messages raised by opening are thrown away,
  // so a test's next `take_messages` holds just what the test itself caused.
  std::string open_model(const std::string& name, int nodes = 3) {
    std::string base = models + name;
    EXPECT_TRUE(Write_Sample_Model(base, {nodes, 1, false}));
    settings_globals().Current_Model = base;
    settings_globals().Dialog_Result = 0;
    Open_Model(-1, 1);
    EXPECT_EQ(startup_globals().Model_Loaded, 1);
    take_messages();
    return base;
  }
  // The enabled state of the items, in the order of `kItems`.
  std::string enabled() {
    // The click handler works out which items are available, so it has to run before the flags are
    // read. Without it the string would show the state of the previous opening.
    w->mnuFile_Click();
    std::string s;
    for (int16_t i : {2, 4, 12, 14, 22, 24, 32, 34, 36, 38, 42, 62, 64, 72, 84})
      s += w->mnuF[i]->isEnabled() ? '1' : '0';
    // Two submenu entries follow the fifteen items of the menu itself, which makes the string 17
    // characters long.
    s += w->mnuPref[4]->isEnabled() ? '1' : '0';
    s += w->mnuB[2]->isEnabled() ? '1' : '0';
    return s;
  }
};

// Separators are written as "-", so the lists pin the grouping as well as the order and the
// mnemonics.
TEST_F(FileMenu, ItemsAndSubmenus) {
  std::vector<std::string> items;
  for (QAction* a : w->mnuFile->actions()) items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"&New",
                                             "New Pro&ject",
                                             "-",
                                             "&Open",
                                             "Clo&se",
                                             "-",
                                             "&Save",
                                             "Sa&ve As",
                                             "-",
                                             "&Rename",
                                             "&Copy",
                                             "&Delete",
                                             "&Append",
                                             "&Bundle...",
                                             "Pur&ge",
                                             "-",
                                             "Pre&ferences...",
                                             "-",
                                             "&Restore A Model",
                                             "Restore Sa&mples",
                                             "-",
                                             "Quick E&xport...",
                                             "-",
                                             "E&xit Norvanta"}));
  // The Preferences submenu hangs on item 52 and the export submenu on item 72; the texts are read
  // from the menus attached to those actions.
  std::vector<std::string> pref;
  for (QAction* a : w->mnuF[52]->menu()->actions())
    pref.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(pref, (std::vector<std::string>{"&Paths", "Property &Tables", "-", "&Settings", "-",
                                            "&Save Current Settings", "&Open Saved Settings"}));
  std::vector<std::string> ex;
  for (QAction* a : w->mnuF[72]->menu()->actions()) ex.push_back(a->text().toStdString());
  EXPECT_EQ(ex, (std::vector<std::string>{"CSV File Set", "DBF 3.0 File Set", "Norvanta 9.0", "SHP File Set",
                                          "XLS 8.0 Workbook"}));
  EXPECT_FALSE(w->mnuF[38]->isEnabled());  // Append until the menu first opens with a model
}

TEST_F(FileMenu, EnablingRule) {
  // New Project Open Close Save SaveAs Rename Copy Delete Append Purge Restore
  // Samples Export Exit, then Property Tables and Bundle A Model.
  EXPECT_EQ(enabled(), "11100000100010100");
  std::string base = open_model("M");
  // With no model open, the string above has a '1' in the ninth place: Delete is offered even
  // then, as are New, New Project, Open, Restore Samples and Exit. An open model turns on the
  // rest.
  EXPECT_EQ(enabled(), "11111111111111111");
  // One file read-only (or held by another copy): Save, Rename, Delete,
  // Purge and Restore are not offered; Save As and Copy are.
  nv::model::file_lock_state().read_only_probe = [](const std::string& p) {
    // The length test comes first because `size() - 4` is unsigned: for a three-character path it
    // would wrap to a huge position and `substr` would throw.
    return p.size() > 4 && p.substr(p.size() - 4) == ".pdt";
  };
  EXPECT_EQ(enabled(), "11110101010011111");
  nv::model::file_lock_state().read_only_probe = nullptr;
  // An editor command waiting for a pick.
  form_placement_state().Form_Table[kFormGDI].open = -1;
  window_seams().Cmd_Active = -1;
  // Against the full string, the zeros fall on New, Open, Close and Delete. Save, Rename, Purge
  // and Restore stay available while the command waits.
  EXPECT_EQ(enabled(), "01001111011111111");
  window_seams().Cmd_Active = 0;
  form_placement_state().Form_Table[kFormGDI].open = 0;
}

// Runs a table of menu choices and compares one piece of evidence for each: a dialog caption, a
// seam's record or a message. The operations themselves are cancelled, declined or replaced, so
// the open model survives from one case to the next.
TEST_F(FileMenu, EveryItemReachesItsOperation) {
  std::string base = open_model("M");
  auto& fs_ = file_menu_seams();
  std::vector<std::string> seen;
  fs_.Show_SetProject = [&] { seen.push_back("project"); };
  fs_.Show_SetZip = [&] { seen.push_back("bundle"); };
  fs_.File_UnBundle = [&] { seen.push_back("unbundle"); };
  fs_.Show_SetProp = [&] { seen.push_back("properties"); };
  fs_.Export_File_Set = [&](int16_t t) { seen.push_back("export " + std::to_string(t)); };
  // Shared ownership lets the queued step keep its own hold on the string, so the step stays valid
  // wherever it is stored and whenever it runs.
  auto title = std::make_shared<std::string>();
  auto next_dialog = [&] {
    steps.push_back([title](QDialog& d) {
      *title = d.windowTitle().toStdString();
      // The caption is recorded before the dialog is dismissed. Each cast yields null for the
      // other dialog types, so just the matching dialog gets its own way of closing; a new kind of
      // dialog in the table needs a branch here or it would stay open.
      if (auto* c = dynamic_cast<ChooserDialog*>(&d)) c->Press_Cancel();
      if (auto* p = dynamic_cast<SetPath*>(&d)) p->CMD_CANCEL_Click();
      if (auto* p = dynamic_cast<SetPref*>(&d)) p->CMD_Click(0);
    });
  };
  // `dialog` says whether a step must be queued, and `answers` are the replies handed to message
  // boxes. The two-digit numbers in `index` are the menu's own item indexes, not positions in the
  // visible menu.
  struct Case {
    char menu;  // F, B, P, E
    int16_t index;
    bool dialog;
    std::vector<int32_t> answers;
    std::string expect;  // the dialog's caption, the first message, or the seam's record
  };
  const std::vector<Case> cases = {
      {'F', 2, true, {}, "New Model Name..."},
      {'F', 4, false, {}, "project"},
      {'F', 12, true, {}, "Norvanta Model Name..."},
      {'F', 24, true, {}, "New Model Name..."},
      {'F', 32, true, {}, "New Name For Model " + base + "..."},
      {'F', 34, true, {}, "New Name To Copy " + base + " To..."},
      {'F', 36, false, {NV_ID_CANCEL}, "Delete The Currently Open Model..."},
      {'F',
       38,
       false,
       {NV_ID_NO},
       "The Graphic Data Interface Must Be Displayed During The Import Process - Open It Now..."},
      {'F',
       42,
       false,
       {NV_ID_NO},
       "This Routine Will Delete All Zero Length Files And All Backup Files Associated With "
       "The Current Model - Continue..."},
      {'B', 2, false, {}, "bundle"},
      {'B', 4, false, {}, "unbundle"},
      {'P', 2, true, {}, " Path Settings..."},
      {'P', 4, false, {}, "properties"},
      {'P', 12, true, {}, "Preference Settings..."},
      {'P', 32, true, {}, "Preference Settings Filename To Save..."},
      {'P', 34, true, {}, "Preference Filename To Open..."},
      {'E', 2, false, {}, "export 12"},
      {'E', 8, false, {}, "export 7"},
      {'E', 16, false, {}, "export 11"},
      {'E', 24, false, {}, "export 9"},
      {'E', 32, false, {}, "export 6"},
  };
  for (const auto& c : cases) {
    // Clears what the previous case left behind. A stale message or record would otherwise be
    // taken as this case's evidence.
    title->clear();
    seen.clear();
    take_messages();
    if (c.dialog) next_dialog();
    nv::platform::script_answers(c.answers);
    int16_t i = c.index;
    if (c.menu == 'F') w->mnuF_Click(i);
    if (c.menu == 'B') w->mnuB_Click(i);
    if (c.menu == 'P') w->mnuPref_Click(i);
    if (c.menu == 'E') w->mnuEX_Click(i);
    // The evidence is picked in a fixed order: the caption for a dialog case, then the first seam
    // record, and a message when neither applies. Delete with a Cancel answer, for example, opens
    // no dialog and reaches no seam, so its question text is compared.
    std::string got = c.dialog ? *title : !seen.empty() ? seen[0] : "";
    if (!c.dialog && seen.empty()) {
      auto m = take_messages();
      got = m.empty() ? "" : m[0];
    }
    EXPECT_EQ(got, c.expect) << c.menu << c.index;
    // A step left in the queue means that the expected dialog never opened. It would also be run
    // by the dialog of a later case.
    EXPECT_TRUE(steps.empty()) << c.menu << c.index;
  }
  // Save, Restore (the model saved: asked by name, no word of unsaved
  // changes), Restore Samples, Close.
  model_io_state().Model_Saved = 0;
  // `Model_Saved` was set to 0, the state of a model with unsaved changes, so the 1 read after the
  // click can come from nothing but the save.
  int16_t save = 22;
  w->mnuF_Click(save);
  EXPECT_EQ(model_io_state().Model_Saved, 1);
  settings_globals().Preferences[1] = 1;
  take_messages();
  int16_t restore = 62;
  // The name is copied before the click, so the expected question is built from the model that was
  // open when Restore was chosen.
  const std::string restored = settings_globals().Current_Model;
  w->mnuF_Click(restore);
  EXPECT_EQ(take_messages(), (std::vector<std::string>{fmsg::restore_ask(restored), "Restoration Complete..."}));
  // The program folder is pointed at app/bin in the temporary tree, and the message names
  // app/samples, its sibling. The test thus depends on no installed samples.
  main_settings_state().program_folder_override = tree.folder("app/bin");
  settings_globals().Program_Folder = tree.folder("app/bin");
  int16_t samples = 64;
  w->mnuF_Click(samples);
  EXPECT_EQ(take_messages().back(), "Sample Directory - " + tree.folder("app/samples") + " - Not Found...");
  // The model is closed by this point, even though the sample folder was not found.
  EXPECT_EQ(settings_globals().Current_Model, "");
  // An error that reaches the menu: its code, and the item ends.
  file_menu_seams().Show_SetProject = [] { throw std::system_error(EACCES, std::generic_category()); };
  // The seam now throws from inside the operation, and the handler must turn that into a message
  // instead of letting it escape. The 13 is the value of EACCES carried by the exception.
  int16_t project = 4;
  w->mnuF_Click(project);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"File Error - Error Code:13..."});
}

// ---------------------------------------------------------------- appending

class Append : public FileMenu {
 protected:
  // One recorded call of the store's append. `renumber` stands before `pressure` here, while the
  // store takes the pressure unit before the renumber flag, so the fake below swaps the last two
  // when it fills the record.
  struct Call {
    std::string source;
    int16_t increment, equation, renumber;
    std::string pressure;
  };
  // Static because the fakes that use them capture nothing and can reach only objects with static
  // lifetime. They therefore carry over between tests, and `SetUp` has to clear them.
  static inline std::vector<Call> calls;
  // What the fake append returns. The tests treat 2 as success and set -2 for a failure in the
  // store.
  static inline int32_t answer = 2;
  static inline std::vector<int32_t> ftg_offsets;
  std::vector<std::string> readers;
  int zooms = 0;
  void SetUp() override {
    // The base set-up resets the seams, so it must run first; fakes installed before it would be
    // wiped out.
    FileMenu::SetUp();
    calls.clear();
    ftg_offsets.clear();
    answer = 2;
    model_store_calls().ModelAppend = [](const char* s, int16_t inc, int16_t eq, const char* p, int16_t r) {
      calls.push_back({s, inc, eq, r, p});
      return answer;
    };
    // Only the offset is kept. It lets a test show which pipe number the fittings of the source
    // are shifted by.
    model_store_calls().ReadFtg = [](const char*, int16_t, int32_t offset, const char*) {
      ftg_offsets.push_back(offset);
      return 0;
    };
    // With the editor reported as open, the append goes on without first asking to open it.
    window_seams().Editor_Open = [] { return true; };
    file_menu_seams().Read_Ugd_File = [this](const std::string& v, const std::string&, int16_t a) {
      readers.push_back("ugd " + v + " " + std::to_string(a));
    };
    file_menu_seams().Read_Gtx_File = [this](const std::string& v, const std::string&, int16_t a) {
      readers.push_back("gtx " + v + " " + std::to_string(a));
    };
    file_menu_seams().CMD_Zoom_All = [this] { ++zooms; };
  }
  // Sources live in their own folder, apart from the models folder that holds the target. Four
  // nodes against the target's usual three make the two models differ in size.
  std::string source(const std::string& name) {
    std::string s = tree.folder("src") + name;
    EXPECT_TRUE(Write_Sample_Model(s, {4, 0, false}));
    return s;
  }
};

// Calls the source check directly, with no dialog and no append, on a source altered in one
// respect per case. A failure is returned as text; outdated layers are different, as they raise a
// message box and let the append go on.
TEST_F(Append, SourceChecks) {
  // `message` may hold a '%', which stands for the source's path. `layers` is whether the check
  // lets the image data be appended.
  struct Case {
    const char* what;
    std::function<void(const std::string&)> change;
    std::string message;  // "" passes
    bool layers;
  };
  const std::string src_dir = tree.folder("src");
  std::vector<Case> cases = {
      {"as written", [](const std::string&) {}, "", true},
      {"no node file", [](const std::string& s) { fs::remove(s + ".ndt"); }, "Node File %.ndt Not Found...",
       true},
      {"node 9.1", [](const std::string& s) { set_header_item(s + ".hdr", 56, "9.1"); },
       "The Source Node Data File Is Not In The Current Version Format. The Append Process Cannot "
       "Continue...",
       true},
      {"node 10.0 sorts before 10.1", [](const std::string& s) { set_header_item(s + ".hdr", 56, "10.0"); },
       "", true},
      {"no pipe file", [](const std::string& s) { fs::remove(s + ".pdt"); }, "Pipe File %.pdt Not Found...",
       true},
      {"pipe 10.0", [](const std::string& s) { set_header_item(s + ".hdr", 55, "10.0"); },
       "The Source Pipe Data File Is Not In The Current Version Format. The Append Process Cannot "
       "Continue...",
       true},
      {"customers 10.1", [](const std::string& s) { set_header_item(s + ".hdr", 57, "10.1"); },
       "The Source Customer Data File Is Not In The Current Version Format. The Append Process Cannot "
       "Continue...",
       true},
      {"user graphics 10.1",
       [](const std::string& s) {
         // The user graphics file is written before its version is changed, so the source really
         // has a file for that version to apply to. The user text case does the same.
         std::ofstream(s + ".ugd") << "x";
         set_header_item(s + ".hdr", 53, "10.1");
       },
       "The Source User Graphic Data File Is Not In The Current Version Format. The Append Process Cannot "
       "Continue...",
       true},
      {"user text 10.2",
       [](const std::string& s) {
         std::ofstream(s + ".gtx") << "x";
         set_header_item(s + ".hdr", 54, "10.2");
       },
       "The Source Graphic Text File Is Not In The Current Version Format. The Append Process Cannot "
       "Continue...",
       true},
      {"layers 10.0", [](const std::string& s) { std::ofstream(s + ".img") << "\"10.0\"\r\n"; }, "", false},
      {"fittings 9.1", [](const std::string& s) { set_header_item(s + ".hdr", 90, "9.1"); },
       "The Fitting File Is Not In The Current Version Format. The Append Process Cannot Continue...", true},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets a newly written source, S0, S1 and so on, so one case's removed file or
    // changed version cannot affect the next.
    std::string s = source("S" + std::to_string(n++));
    c.change(s);
    take_messages();
    AppendCheck r = Check_Append_Source(s);
    std::string expect = c.message;
    // For the second case, "Node File %.ndt Not Found..." becomes the same text with the full path
    // of S1 in place of the '%'. Messages without a '%' are compared as they stand.
    if (auto p = expect.find('%'); p != std::string::npos) expect.replace(p, 1, s);
    EXPECT_EQ(r.message, expect) << c.what;
    EXPECT_EQ(r.layers, c.layers) << c.what;
    auto msgs = take_messages();
    // The returned message is empty for this case, so the source passes. The box is the only
    // notice that the layers are dropped.
    if (!c.layers) {
      EXPECT_EQ(msgs,
                std::vector<std::string>{
                    "The Image Data File Is Not Of The Current Version. The Data Will Not Be Appended..."});
    }
  }
}

// Follows one source through a series of appends into the same target: a success, two refusals by
// the user, a failure in the store and a failed check. The order matters, since later checks count
// on the calls recorded by earlier ones.
TEST_F(Append, QuestionsArgumentsAndOutcome) {
  std::string target = open_model("Target", 3);
  std::string s = source("Source");
  std::ofstream(s + ".ugd") << "x";
  // Three unlike values are planted where the append takes its arguments from: 7 must arrive as
  // the increment, the text "2" as the number 2 for the equation, and PSIG as the pressure unit.
  nv::model::defaults_state().Item_Default_Flags[10] = 7;
  nv::model::defaults_state().Item_Default_Values[8] = "2";
  model_values().Unit_Names[6] = "PSIG";
  // Really append Yes, renumber Yes.
  char buf[32] = {};
  const auto highest_pipe = static_cast<int32_t>(model_store_calls().GetPdtVal(0, buf, 101));
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES});
  // The chooser is given the name of the header file, yet the store must receive the path without
  // ".hdr", as the check of `source` below shows.
  steps.push_back(type_model(s + ".hdr"));
  Append_Model();
  EXPECT_EQ(take_messages(), (std::vector<std::string>{"Really Append " + s + " To " + target + "...",
                                                       "Renumber New Nodes...", "Append Completed..."}));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].source, s);
  EXPECT_EQ(calls[0].increment, 7);
  EXPECT_EQ(calls[0].equation, 2);
  EXPECT_EQ(calls[0].pressure, "PSIG");
  EXPECT_EQ(calls[0].renumber, 1);
  EXPECT_EQ(readers, std::vector<std::string>{"ugd 10.0 1"});  // no .gtx in the source
  EXPECT_EQ(ftg_offsets, std::vector<int32_t>{highest_pipe});  // noted before the append
  EXPECT_EQ(zooms, 1);
  // A successful append leaves the model marked as changed; nothing is written to its files until
  // a save.
  EXPECT_EQ(model_io_state().Model_Saved, 0);

  // Linked attribute tables of the target: pipes asked first; No ends.
  file_menu_seams().Att_File_Type = [](int16_t kind) -> int16_t { return kind == 1 || kind == 0 ? 7 : 0; };
  // Kinds 0 and 1 both report a linked table, but one warning appears, since the No to the first
  // ends the run. The second answer belongs to that warning here, not to the renumber question.
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  steps.push_back(type_model(s + ".hdr"));
  Append_Model();
  auto msgs = take_messages();
  ASSERT_EQ(msgs.size(), 2u);
  // `rfind` with position 0 can match only at the start of the text, so this is a prefix test; the
  // rest of the long message is left open.
  EXPECT_EQ(msgs[1].rfind("A Linked Main/Pipe Attribute File Is Attached To The Target Model", 0), 0u);
  EXPECT_EQ(calls.size(), 1u);
  file_menu_seams().Att_File_Type = [](int16_t) -> int16_t { return 0; };
  // A source with attribute data of its own asks about it.
  std::ofstream(s + ".cdb") << "data";
  // The target's tables were switched off just above, so the ".cdb" file beside the source is the
  // only thing left that can raise a warning.
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  steps.push_back(type_model(s + ".hdr"));
  Append_Model();
  msgs = take_messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[1].rfind("A Linked Customer File Is Attached To The Source Model", 0), 0u);
  fs::remove(s + ".cdb");

  // The store fails (and takes the append back): nothing else is read, the
  // model stays open with its unsaved changes.
  answer = -2;
  // `readers` is emptied but `ftg_offsets` is not, so the check that its size is still 1 proves
  // that no fittings were read after the first append.
  readers.clear();
  model_io_state().Model_Saved = 0;
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  steps.push_back(type_model(s + ".hdr"));
  Append_Model();
  EXPECT_EQ(take_messages().back(), "Append Was Unsuccessful - The Model Was Not Changed...");
  // This run did reach the store, with the No given to the renumber question, so the failure comes
  // from the store's answer and not from an earlier check.
  EXPECT_EQ(calls.back().renumber, 0);
  EXPECT_TRUE(readers.empty());
  EXPECT_TRUE(ftg_offsets.size() == 1u);
  EXPECT_EQ(settings_globals().Current_Model, target);
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_EQ(model_io_state().Model_Saved, 0);
  Drop_Model_Changes();
  // A check that fails: its message, then the failure; the model unchanged.
  fs::remove(s + ".pdt");
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  steps.push_back(type_model(s + ".hdr"));
  // The calls of the earlier runs are still in the list. Comparing with the count taken here shows
  // that a failed check stops the append before the store is called.
  size_t before = calls.size();
  Append_Model();
  msgs = take_messages();
  ASSERT_GE(msgs.size(), 2u);
  EXPECT_EQ(msgs[msgs.size() - 2], "Pipe File " + s + ".pdt Not Found...");
  EXPECT_EQ(msgs.back(), "Append Was Unsuccessful - The Model Was Not Changed...");
  EXPECT_EQ(calls.size(), before);
  // The changes were dropped before this run, so the 1 shows that a refused append does not mark
  // the model as changed.
  EXPECT_EQ(model_io_state().Model_Saved, 1);
}

// Appended nodes that come without an atmospheric pressure take the
// target's method's value at their elevation (AGA: 14.54 (55457 - z) /
// (z + 54735)); one with its own keeps it, and the target's nodes are left.
TEST_F(Append, AppendedNodesWithoutAnAtmosphereTakeTheModelsMethod) {
  open_model("Target", 3);
  const std::string s = source("Source");
  // Selects the method whose formula is checked below. A unit factor of 1 means that the
  // elevations enter the formula unscaled.
  nv::model::header_globals().Patm_Method = 3;
  nv::model::header_globals().Elevation_Unit_Factor = 1;
  char buf[32] = {};
  // The store's count (-1 when it holds no node array yet).
  const auto before = std::max(0, static_cast<int32_t>(GetNdtVal(0, buf, 368)));
  // The target's values are kept to be compared exactly afterwards. Nodes count from 1 in the
  // store and from 0 in the vector, hence the `n - 1` below.
  std::vector<double> target_atm;
  for (int32_t n = 1; n <= before; ++n) target_atm.push_back(GetNdtVal(n, buf, 316));
  // The first two rows have no pressure and must be filled in. The third also stands at elevation
  // 0 but has 14.0, so a value that was wrongly recomputed would show as about 14.73.
  static const double kAdded[3][2] = {{0, 0}, {1000, 0}, {0, 14.0}};  // elevation, atmosphere
  model_store_calls().ModelAppend = [](const char*, int16_t, int16_t, const char*, int16_t) {
    for (const auto& a : kAdded) {
      // The next node number is taken and the array is grown to hold it before any field is
      // written. Three passes leave the store with three more nodes, which the count checked below
      // confirms.
      const int32_t n = GetNextNdtCnt();
      ReallocNdt(n);
      SetNdtVal(n, 332, "", 1);
      SetNdtVal(n, 345, "", a[0]);
      SetNdtVal(n, 316, "", a[1]);
    }
    return int32_t(2);
  };
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  steps.push_back(type_model(s + ".hdr"));
  Append_Model();
  EXPECT_EQ(take_messages().back(), "Append Completed...");
  ASSERT_EQ(GetNdtVal(0, buf, 368), before + 3);
  for (int32_t n = 1; n <= before; ++n) EXPECT_EQ(GetNdtVal(n, buf, 316), target_atm[size_t(n - 1)]) << n;
  // At elevation 0 this gives 14.54 * 55457 / 54735, about 14.732; at 1000 it gives 14.54 * 54457
  // / 55735, about 14.207.
  auto aga = [](double z) { return 14.54 * (55457 - z) / (z + 54735); };
  EXPECT_NEAR(GetNdtVal(before + 1, buf, 316), aga(0), 1e-4);
  EXPECT_NEAR(GetNdtVal(before + 2, buf, 316), aga(1000), 1e-4);
  EXPECT_NEAR(GetNdtVal(before + 3, buf, 316), 14.0, 1e-6);
  Drop_Model_Changes();
}

// The other model's links the store left out, each of whose ends merged
// onto one node, are named in the closing box: ten at most.
TEST_F(Append, TheLinksLeftOutAreNamed) {
  open_model("Target", 3);
  const std::string s = source("Source");
  // Static so that the fake, which captures nothing, sees the value that the loop sets for each
  // pass.
  static int32_t left = 0;
  model_store_calls().ModelAppend = [](const char*, int16_t, int16_t, const char*, int16_t) {
    return int32_t(2);
  };
  // `k` counts from 1. The total is returned whatever `k` is, and the outputs are filled only for
  // a link that exists, so a caller can ask for the number without reading a name. Link 1 is pipe
  // 8 at node N1.
  model_store_calls().GetAppendLeftOut = [](int32_t k, int32_t* id, char* node) {
    if (k >= 1 && k <= left) *id = 7 + k, std::snprintf(node, 41, "N%d", k);
    return left;
  };
  for (const auto& [n, box] : std::vector<std::pair<int32_t, std::string>>{
           {0, "Append Completed..."},
           {1, "Append Completed - 1 Pipe Not Appended, From A Node To Itself: Pipe 8 At Node N1..."},
           {12,
            "Append Completed - 12 Pipes Not Appended, Each From A Node To Itself: Pipe 8 At Node N1, "
            "Pipe 9 At Node N2, Pipe 10 At Node N3, Pipe 11 At Node N4, Pipe 12 At Node N5, Pipe 13 At "
            "Node N6, Pipe 14 At Node N7, Pipe 15 At Node N8, Pipe 16 At Node N9, Pipe 17 At Node N10, "
            "..."}}) {
    // Set before the append runs, because the closing box asks for the links during that call.
    // With 12 left out, pipes 8 to 17 are named and the rest become "...".
    left = n;
    nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
    steps.push_back(type_model(s + ".hdr"));
    Append_Model();
    EXPECT_EQ(take_messages().back(), box);
  }
  Drop_Model_Changes();
}

// The same header file is offered under its own path and through a symbolic link to its folder.
// The texts differ, so the refusal has to compare the files that the names lead to, not the names.
TEST_F(Append, ItselfIsRefusedByAnyName) {
  std::string target = open_model("Target");
  fs::create_symlink(models, tree.path("alias"));
  for (const std::string& name : {target + ".hdr", tree.path("alias/Target.hdr")}) {
    steps.push_back(type_model(name));
    Append_Model();
    EXPECT_EQ(take_messages(), std::vector<std::string>{"Cannot Append A File To Itself..."}) << name;
  }
  // Without the editor: asked first; No ends before the chooser.
  window_seams().Editor_Open = [] { return false; };
  // No step is queued for a chooser: the one answer goes to the question about the editor, and the
  // single message shows that nothing came after it.
  nv::platform::script_answers({NV_ID_NO});
  Append_Model();
  EXPECT_EQ(take_messages().size(), 1u);
  EXPECT_TRUE(calls.empty());
}

// ------------------------------------------------------ folders and paths

class Paths : public FileMenu {};

TEST_F(Paths, FolderChooser) {
  auto& cg = chooser_globals();
  std::string a = tree.folder("A"), b = tree.folder("B");
  // `folder` returns a path with a trailing separator, while the chooser and its history hold
  // paths without one.
  a.pop_back();
  b.pop_back();
  // Three confirmed choices A, B, A: the history holds A then B.
  for (const std::string& f : {a, b, a}) {
    cg.Chooser_Folder = a;
    steps.push_back([f](QDialog& d) {
      // A cast to a reference throws when some other dialog is showing, so a wrong dialog cannot
      // pass unnoticed.
      auto& p = dynamic_cast<GetPath&>(d);
      set_combo_text(p.LST_PATHNAME, f);
      p.CMD_CONTINUE_Click();
    });
    Show_GetPath("Path For Model Files..");
    EXPECT_EQ(settings_globals().Dialog_Result, 0);
    EXPECT_EQ(cg.Chooser_Folder, f);
  }
  // Choosing A a second time leaves one entry for it, not two.
  EXPECT_EQ(tree.read("settings/nvpaths.ini"), test::crlf_lines({a, b}));
  // Twelve remembered, three gone: the first nine that exist are offered.
  std::vector<std::string> lines;
  for (int i = 0; i < 12; ++i) {
    std::string f = tree.folder("H" + std::to_string(i));
    f.pop_back();
    lines.push_back(f);
  }
  // With H1, H4 and H7 gone, H0, H2, H3, H5, H6, H8, H9, H10 and H11 remain. The last of the nine
  // entries, at index 8, is therefore H11.
  for (int i : {1, 4, 7}) fs::remove(lines[i]);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the dialog below reads it.
  std::ofstream(settings + "nvpaths.ini", std::ios::binary) << [&] {
    std::string t;
    for (const auto& l : lines) t += l + "\r\n";
    return t;
  }();
  cg.Chooser_Folder = a;
  GetPath d;
  ASSERT_EQ(d.LST_PATHNAME->count(), 9);
  EXPECT_EQ(d.LST_PATHNAME->itemText(0).toStdString(), lines[0]);
  EXPECT_EQ(d.LST_PATHNAME->itemText(8).toStdString(), lines[11]);
  // It opens on the folder it was given, in the box and in the tree.
  EXPECT_EQ(combo_text(d.LST_PATHNAME), a);
  // Folder A is not among the nine entries, so the box shows the given folder as its text whether
  // or not the history knows it.
  EXPECT_EQ(d.dir_path(), a);
  // Empty: a beep, still open. Missing: asked; No stays, Yes returns the text.
  set_combo_text(d.LST_PATHNAME, "");
  d.CMD_CONTINUE_Click();
  EXPECT_FALSE(d.unloaded());
  std::string missing = tree.path("not/there");
  set_combo_text(d.LST_PATHNAME, missing);
  nv::platform::script_answers({NV_ID_NO});
  d.CMD_CONTINUE_Click();
  EXPECT_FALSE(d.unloaded());
  nv::platform::script_answers({NV_ID_YES});
  d.CMD_CONTINUE_Click();
  EXPECT_TRUE(d.unloaded());
  EXPECT_EQ(cg.Chooser_Folder, missing);
  // Accepting a missing folder returns its name and creates nothing on disk. The two messages
  // checked next are the No and the Yes; the empty box gave none.
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(take_messages(),
            (std::vector<std::string>{"The Selected Path Location Does Not Exist - Continue...",
                                      "The Selected Path Location Does Not Exist - Continue..."}));
  // Cancel leaves the folder as given and writes no history.
  std::string history = tree.read("settings/nvpaths.ini");
  cg.Chooser_Folder = b;
  GetPath e;
  set_combo_text(e.LST_PATHNAME, a);
  e.CMD_CANCEL_Click();
  EXPECT_EQ(settings_globals().Dialog_Result, -1);
  EXPECT_EQ(cg.Chooser_Folder, b);
  EXPECT_EQ(tree.read("settings/nvpaths.ini"), history);
}

// Opens the path settings several times in a row, each in its own block so that the new dialog
// reads the globals as the last one left them. The reload counters are never reset, so each
// expected count is a running total.
TEST_F(Paths, SettingsDialogAndItsReloads) {
  auto& g = settings_globals();
  std::string base = open_model("M");
  g.Support_Folder = tree.folder("support");
  g.Property_Folder = tree.folder("props");
  const auto folders = [&] {
    return std::vector<std::string>{g.Model_Folder, g.Settings_Folder, g.Property_Folder, g.Support_Folder};
  };
  int property_reloads = 0, attribute_reloads = 0;
  // Counts the requests to read the property tables; no table is read.
  window_seams().Load_Property_Tables = [&] {
    ++property_reloads;
    return false;
  };
  // Only kind 2 reports a linked table, so a change of the support folder should ask for the lists
  // of that kind alone.
  file_menu_seams().Att_File_Type = [](int16_t kind) -> int16_t { return kind == 2 ? 9 : 0; };
  file_menu_seams().Load_Att_Data_Lists = [&](int16_t kind) { attribute_reloads += kind == 2; };
  // Close without an edit: every folder as it was, nothing reloaded, the model changed.
  auto before = folders();
  {
    SetPath d;
    EXPECT_EQ(d.DAT_MODEL->text().toStdString(), folder_box_text(g.Model_Folder));
    EXPECT_EQ(d.DAT_MODEL->text().toStdString().back(), 's');  // shown without its separator
    d.CMD_CLOSE_Click();
  }
  EXPECT_EQ(folders(), before);
  EXPECT_EQ(property_reloads + attribute_reloads, 0);
  EXPECT_EQ(model_io_state().Model_Saved, 0);
  // A folder held without a trailing separator stays that folder.
  g.Support_Folder.pop_back();
  {
    SetPath d;
    d.CMD_CLOSE_Click();
  }
  // Closing puts the separator back, and the unchanged reload count shows that the two spellings
  // are taken as one folder.
  EXPECT_EQ(g.Support_Folder, tree.folder("support"));
  EXPECT_EQ(attribute_reloads, 0);
  // An emptied box keeps its folder.
  {
    SetPath d;
    // Spaces alone count as an empty box.
    d.DAT_INI->setText("  ");
    d.CMD_CLOSE_Click();
  }
  EXPECT_EQ(g.Settings_Folder, settings);
  // Only the support folder changed: the support sub-folders and the linked
  // node table's lists, not the property tables.
  {
    SetPath d;
    // The new folder and its Settings sub-folder are named through the tree before Close looks for
    // them; the sub-folder checked below must lie under the new support folder.
    tree.folder("support2/Settings");
    d.DAT_SUPPORT->setText(QString::fromStdString(tree.folder("support2")));
    d.CMD_CLOSE_Click();
  }
  EXPECT_EQ(g.Support_Folder, tree.folder("support2"));
  EXPECT_EQ(g.Support_Settings_Folder.rfind(tree.folder("support2"), 0), 0u);
  EXPECT_EQ(property_reloads, 0);
  EXPECT_EQ(attribute_reloads, 1);
  // The property folder changed: the tables are read again.
  {
    SetPath d;
    d.DAT_PROP->setText(QString::fromStdString(tree.folder("props2")));
    d.CMD_CLOSE_Click();
  }
  EXPECT_EQ(g.Property_Folder, tree.folder("props2"));
  EXPECT_EQ(property_reloads, 1);
  // The model's folder for the property tables; ticked and cleared again
  // shows the folder of the opening.
  {
    SetPath d;
    d.CK_PROP->setChecked(true);
    // Setting the box from code does not send the clicked signal in Qt, so the handler is called
    // by hand each time.
    d.CK_PROP_Click();
    EXPECT_FALSE(d.DAT_PROP->isEnabled());
    EXPECT_EQ(d.DAT_PROP->text().toStdString(), nv::model::Get_Dir_Part(base));
    d.CK_PROP->setChecked(false);
    d.CK_PROP_Click();
    EXPECT_EQ(d.DAT_PROP->text().toStdString(), folder_box_text(tree.folder("props2")));
    d.CK_PROP->setChecked(true);
    d.CK_PROP_Click();
    d.CMD_CLOSE_Click();
  }
  // The ticked box is kept as a preference, and the property folder becomes the open model's own,
  // which is the models folder here.
  EXPECT_EQ(g.Preferences[20], 1);
  EXPECT_EQ(g.Property_Folder, models);
  // With no model open the property folder becomes the model-files folder.
  Drop_Model_Changes();
  // The changes were dropped first, so closing meets no unsaved model to ask about.
  Close_Model(1, 0);
  {
    SetPath d;
    EXPECT_EQ(d.DAT_PROP->text().toStdString(), "");
    d.DAT_MODEL->setText(QString::fromStdString(tree.folder("elsewhere")));
    d.CMD_CLOSE_Click();
  }
  EXPECT_EQ(g.Property_Folder, tree.folder("elsewhere"));
  // Cancel changes nothing; a cancelled folder chooser leaves the box.
  before = folders();
  {
    SetPath d;
    d.DAT_MODEL->setText("/somewhere/else");
    // Queued before the double-click, which opens the folder chooser and does not return until
    // that chooser is closed.
    steps.push_back([](QDialog& x) { dynamic_cast<GetPath&>(x).CMD_CANCEL_Click(); });
    d.DAT_DblClick(d.DAT_INI);
    EXPECT_EQ(d.DAT_INI->text().toStdString(), folder_box_text(g.Settings_Folder));
    d.CMD_CANCEL_Click();
  }
  EXPECT_EQ(folders(), before);
}

// Checks that the folder boxes are wide enough for the text they hold and saves a picture of both
// dialogs for a person to look at. The pictures are not compared with anything.
TEST_F(Paths, WindowsLookRight) {
  auto out = test::test_output("window_paths");
  settings_globals().Support_Folder = tree.folder("support");
  SetPath p;
  p.show();
  // Lets the layout run; before that the widths measured below would not be the ones on the
  // screen.
  QApplication::processEvents();
  for (QLineEdit* e : {p.DAT_MODEL, p.DAT_INI, p.DAT_PROP, p.DAT_SUPPORT})
    EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text())) << e->text().toStdString();
  EXPECT_TRUE(p.grab().save(QString::fromStdString((out / "SetPath.png").string())));
  // Set before the chooser is constructed, since it takes its starting folder at that moment.
  chooser_globals().Chooser_Folder = models;
  GetPath g;
  g.setWindowTitle("Path For Model Files..");
  g.show();
  QApplication::processEvents();
  EXPECT_TRUE(g.grab().save(QString::fromStdString((out / "GetPath.png").string())));
}

}  // namespace
}  // namespace nv::shell

namespace nv::shell {
namespace {

class ModelChooserLook : public test::WindowTest {
 protected:
  // The chooser shown on the models folder's models.
  void show_models_folder(GetModel& d) {
    // The pattern and the folder have to be in place before the grid is made from the file list.
    // Events are then processed so that column widths and row heights are final.
    d.FILE_LST->set_pattern("*.hdr");
    d.DIR_LST->set_path(models);
    d.FILE_LST->set_path(models);
    d.Make_File_Grid();
    d.show();
    QApplication::processEvents();
  }
};

TEST_F(ModelChooserLook, NamesAndDatesAreReadable) {
  for (const char* name : {"Sample", "District Network Long Name"})
    ASSERT_TRUE(Write_Sample_Model(models + name, {2, 0, false}));
  GetModel d;
  show_models_folder(d);
  QTableWidget* g = d.FILE_GRD;
  // Two models make three rows, as row 0 is not a model; the test below likewise finds its single
  // model in row 1.
  ASSERT_EQ(g->rowCount(), 3);
  const QFontMetrics fm = g->fontMetrics();
  for (int r = 0; r < g->rowCount(); ++r) {
    EXPECT_GE(g->columnWidth(0), fm.horizontalAdvance(g->item(r, 0)->text())) << r;
    EXPECT_GE(g->columnWidth(1), fm.horizontalAdvance(g->item(r, 1)->text())) << r;
    EXPECT_LT(g->rowHeight(r), 2 * fm.height());  // one line a row
  }
  // Both columns fit in the visible part, so no date is hidden behind a horizontal scroll.
  EXPECT_LE(g->columnWidth(0) + g->columnWidth(1), g->viewport()->width());
  EXPECT_TRUE(d.grab().save(
      QString::fromStdString((test::test_output("window_choosers") / "GetModel.png").string())));
}

// A click on a model puts its name in the name box selected, for typing
// over; a double-click opens it, as Continue does (it only selected it).
TEST_F(ModelChooserLook, ADoubleClickOnAModelOpensItAndAClickSelectsItsName) {
  ASSERT_TRUE(Write_Sample_Model(models + "Sample", {2, 0, false}));
  GetModel d;
  show_models_folder(d);
  QTableWidget* g = d.FILE_GRD;
  ASSERT_EQ(g->rowCount(), 2);
  // The rectangle is in viewport coordinates, which is why the mouse events go to the viewport and
  // not to the table itself.
  const QPoint at = g->visualItemRect(g->item(1, 0)).center();
  test::send_click(g->viewport(), at);
  QLineEdit* name = d.DAT_FILENAME->lineEdit();
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->text().contains("Sample")) << name->text().toStdString();
  EXPECT_EQ(name->selectedText(), name->text()) << "the name box's text is not selected";
  // The press half of the second click is sent as a double-click event, with the button still
  // held, and the release follows with no button down, as a real mouse would deliver them.
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, g->viewport()->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &dbl);
  QMouseEvent up(QEvent::MouseButtonRelease, at, g->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &up);
  QApplication::processEvents();
  EXPECT_FALSE(d.isVisible()) << "the double-click opened nothing";
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace nv::shell

namespace nv::shell {
namespace {

namespace fs = std::filesystem;

class ShippedSamples : public test::WindowTest {};

// A header unit the unit table does not know is named when the model
// opens; every reader then takes it as its set's base unit.
TEST_F(ShippedSamples, AnUnknownHeaderUnitIsNamedAtOpen) {
  settings_globals().Reminders_On = 0;
  for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + "/samples"))
    if (e.path().filename().string().rfind("Sample.", 0) == 0)
      fs::copy_file(e.path(), models + "Bara" + e.path().extension().string());
  settings_globals().Property_Folder = models;
  set_header_item(models + "Bara.hdr", 1, "BARA");
  // This second unit has a leading tab. Exactly one message is expected below, so it must be
  // accepted as it is while "BARA" is reported.
  set_header_item(models + "Bara.hdr", 19, "\tBAR");
  settings_globals().Current_Model = models + "Bara";
  settings_globals().Dialog_Result = 0;
  Open_Model(-1, 1);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{
                "Unknown Unit \"BARA\" For The Base Pressure (Header Item 1) - It Is Read As psi"});
  // The factor of the unknown unit is 1, so pressures go through unchanged, just as the message
  // says. The store is asked separately because it works out the factor for itself.
  EXPECT_EQ(model_values().Pressure_Unit_Factor, 1);
  char unit[8] = "BARA";
  EXPECT_EQ(CalcUnitFactor("P", unit, 0), 1) << "the store reads it alike";
  Drop_Model_Changes();
  Close_Model(1, 0);
}

// The samples a user restores open as they are, without a message.
TEST_F(ShippedSamples, OpenWithoutAMessage) {
  settings_globals().Reminders_On = 0;
  // `copy_file` throws when the destination exists, so this test relies on the samples and the
  // property tables having no file name in common.
  for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + "/samples"))
    fs::copy_file(e.path(), models + e.path().filename().string());
  // The tables the program ships, on the property-table path.
  for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + "/properties"))
    fs::copy_file(e.path(), models + e.path().filename().string());
  settings_globals().Property_Folder = models;
  // Each model is closed before the next is opened, so both start from the same state.
  for (const char* name : {"District", "Sample"}) {
    settings_globals().Current_Model = models + name;
    settings_globals().Dialog_Result = 0;
    Open_Model(-1, 1);
    EXPECT_EQ(startup_globals().Model_Loaded, 1) << name;
    EXPECT_EQ(take_messages(), std::vector<std::string>{}) << name;
    EXPECT_EQ(nv::model::Get_Hdr_Text(65), "pipe") << name;
    Drop_Model_Changes();
    Close_Model(1, 0);
  }
}

}  // namespace
}  // namespace nv::shell

namespace nv::shell {
namespace {

class AppendThroughTheStore : public test::WindowTest {};

// Two models drawn on the same coordinates share their coincident nodes.
TEST_F(AppendThroughTheStore, CoincidentNodesAreShared) {
  // No fake is installed in this fixture, so the store's own function must be bound; without it
  // the rest of the test would prove nothing.
  ASSERT_TRUE(model_store_calls().ModelAppend) << "the model store exports ModelAppend";
  drive();
  std::string target = models + "Target", source = models + "Source";
  ASSERT_TRUE(Write_Sample_Model(target, {3, 1, false}));
  ASSERT_TRUE(Write_Sample_Model(source, {4, 0, false}));
  settings_globals().Current_Model = target;
  settings_globals().Dialog_Result = 0;
  Open_Model(-1, 1);
  take_messages();
  window_seams().Editor_Open = [] { return true; };
  // Yes to the append itself, No to renumbering.
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  steps.push_back(type_model(source + ".hdr"));
  Append_Model();
  EXPECT_EQ(take_messages().back(), "Append Completed...");
  const ModelStoreCalls& c = model_store_calls();
  char buf[64] = {};
  // Three nodes in the target and four in the source make seven; the three that coincide are
  // counted once, which leaves 4.
  EXPECT_EQ(static_cast<int>(c.GetNdtVal(0, buf, 368)), 4);  // three shared, one new
  EXPECT_EQ(static_cast<int>(c.GetPdtVal(0, buf, 100)), 5);
  EXPECT_EQ(model_io_state().Model_Saved, 0);
  Drop_Model_Changes();
}

// The appended model's values held in a header unit come in its own units
// and are put in the open model's: a source naming Lb-sec/Ft2, Celsius,
// metres, MJ/m3 and a decimal efficiency appended into the District (cP,
// F, FT, Btu/cf, percent). Hand factors: 1 lbf-s/ft2 = 32.2 lbm/ft-s, 1 cP
// = 0.000672 lbm/ft-s; F = 1.8 C + 32; 1 m = 1/0.3048 ft; 1 MJ/m3 =
// 1e6 / (1055.056 x 35.31466672148858) Btu/cf.
TEST_F(AppendThroughTheStore, ValuesHeldInAHeaderUnitArePutInTheModelsUnits) {
  drive();
  settings_globals().Reminders_On = 0;
  for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + "/samples")) {
    // The files of Sample are copied twice, under their own name and as Metric. The header edits
    // go to the Metric copy alone.
    const std::string name = e.path().filename().string();
    fs::copy_file(e.path(), models + name);
    if (name.rfind("Sample.", 0) == 0)
      fs::copy_file(e.path(), models + "Metric" + e.path().extension().string());
  }
  for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + "/properties"))
    fs::copy_file(e.path(), models + e.path().filename().string(), fs::copy_options::skip_existing);
  settings_globals().Property_Folder = models;
  const std::string metric = models + "Metric";
  for (const auto& [item, unit] : std::vector<std::pair<int, std::string>>{
           {5, "Lb-sec/Ft2"}, {3, "Celsius"}, {4, "Metres"}, {9, "MJ/m3"}, {7, "Decimal"}})
    set_header_item(metric + ".hdr", item, unit);
  const ModelStoreCalls& c = model_store_calls();
  char buf[257] = {};
  // The order is tied to the conversions in `want` further down: viscosity, temperature,
  // elevation, heating value. A change to one list needs the same change to the other.
  const int32_t node_fields[] = {317, 314, 345, 320};
  // The source's stored values, as its own open reads them.
  settings_globals().Current_Model = metric;
  settings_globals().Dialog_Result = 0;
  Open_Model(-1, 1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
  std::vector<std::vector<double>> src_nodes;
  std::vector<double> src_eff;
  // Record 0 answers for the whole table, and field 368 gives its node count; real nodes count
  // from 1.
  for (int32_t n = 1; n <= int32_t(c.GetNdtVal(0, buf, 368)); ++n) {
    std::vector<double> v;
    for (int32_t f : node_fields) v.push_back(c.GetNdtVal(n, buf, f));
    src_nodes.push_back(v);
  }
  for (int32_t p = 1; p <= int32_t(c.GetPdtVal(0, buf, 100)); ++p) src_eff.push_back(c.GetPdtVal(p, buf, 11));
  Drop_Model_Changes();
  Close_Model(1, 0);

  settings_globals().Current_Model = models + "District";
  settings_globals().Dialog_Result = 0;
  Open_Model(-1, 1);
  take_messages();
  // Taken before the append, because the source's records are expected after these in their own
  // order: source node k, counted from 0, becomes node `nodes_before + 1 + k`.
  const int32_t nodes_before = int32_t(c.GetNdtVal(0, buf, 368)),
                pipes_before = int32_t(c.GetPdtVal(0, buf, 100));
  const double own_viscosity = c.GetNdtVal(1, buf, 317), own_temperature = c.GetNdtVal(1, buf, 314);
  window_seams().Editor_Open = [] { return true; };
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  steps.push_back(type_model(metric + ".hdr"));
  Append_Model();
  EXPECT_EQ(take_messages().back(), "Append Completed...");
  // Had any nodes been merged, the new records would no longer line up with the source's, so the
  // test stops here instead of comparing the wrong pairs.
  ASSERT_EQ(int32_t(c.GetNdtVal(0, buf, 368)), nodes_before + int32_t(src_nodes.size())) << "no node shared";
  ASSERT_EQ(int32_t(c.GetPdtVal(0, buf, 100)), pipes_before + int32_t(src_eff.size()));
  // By these, a stored 1 Lb-sec/Ft2 becomes about 47917 cP, 20 Celsius becomes 68 F, 0.3048 metres
  // becomes 1 FT and 1 MJ/m3 becomes about 26.84 Btu/cf.
  const std::function<double(double)> want[] = {
      [](double v) { return v * 32.2 / 0.000672; },
      [](double v) { return v * 1.8 + 32; },
      [](double v) { return v / 0.3048; },
      [](double v) { return v * 1e6 / (1055.056 * 35.31466672148858); },
  };
  int nonzero[4] = {};
  for (size_t k = 0; k < src_nodes.size(); ++k)
    for (size_t f = 0; f < 4; ++f) {
      const double got = c.GetNdtVal(nodes_before + 1 + int32_t(k), buf, node_fields[f]);
      const double w = want[f](src_nodes[k][f]);
      // The allowance is one part in 100,000 of the expected value, about 0.0007 for 68. The small
      // constant keeps it above zero when the expected value is 0.
      EXPECT_NEAR(got, w, std::fabs(w) * 1e-5 + 1e-9) << "node " << k + 1 << " field " << node_fields[f];
      // Counts how many source values were not zero. A field of zeros would agree with its factor
      // whatever the factor was, so the check below demands at least one real value.
      nonzero[f] += src_nodes[k][f] != 0;
    }
  // The Sample's nodes all stand at elevation 0: the other three are tried on values.
  for (int f : {0, 1, 3}) EXPECT_GT(nonzero[f], 0) << "the source holds a value of field " << node_fields[f];
  // An efficiency held as a decimal is a hundred times smaller than a percentage, so 0.95 has to
  // arrive as 95.
  for (size_t k = 0; k < src_eff.size(); ++k)
    EXPECT_NEAR(c.GetPdtVal(pipes_before + 1 + int32_t(k), buf, 11), src_eff[k] * 100, 1e-4)
        << "pipe " << k + 1;
  // The District's own records are left as they were.
  EXPECT_EQ(c.GetNdtVal(1, buf, 317), own_viscosity);
  // Compared exactly, not within an allowance: a conversion that also ran over the open model's
  // nodes would change this value.
  EXPECT_EQ(c.GetNdtVal(1, buf, 314), own_temperature);
  Drop_Model_Changes();
}
}  // namespace
}  // namespace nv::shell
