// The model counts as changed only when it holds a change since it was
// opened or saved: looking at it, commands that find nothing to do, a new
// model left alone and a restored one leave nothing to save, and closing
// asks nothing; a command that changes a record does.
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <array>
#include <cstring>
#include <fstream>

#include "analysis/SolveLog.h"
#include "analysis/ViewHdr.h"
#include "analysis/defaults/SetDefaults.h"
#include "analysis/solve_entry.h"
#include "analysis/specs/run_record.h"
#include "analysis/tests/analysis_test_support.h"
#include "base/chooser_lists.h"
#include "base/file_menu_seams.h"
#include "base/menu_seams.h"
#include "base/shell_helpers.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "display/Legend.h"
#include "display/saved_view_commands.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/SetNodeNumber.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/saved_views.h"
#include "output/reports/summary_report.h"
#include "output/settings/SetReport.h"
#include "panel/favourites.h"
#include "proptables/facility_types.h"
#include "shell/SetZip.h"
#include "shell/model_file_ops.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"
#include "tables/ViewCust.h"
#include "tables/ViewFacility.h"
#include "tables/ViewGtx.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"
#include "tables/fnct_report.h"

namespace nv::shell {
namespace {

void run(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

class ModelChanged : public test::WindowTest {
 public:
  std::string folder() const { return models; }
  void open_district() { open_sample("District"); }
  using WindowTest::drive;
  using WindowTest::steps;

 protected:
  void SetUp() override {
    WindowTest::SetUp();
    settings_globals().Reminders_On = 0;
    copy_samples({"District"});
    main_window()->show();
  }
  static void editor() {
    nv::editor::Show_Editor();
    run(200);
  }
  // Whether closing the model asks to save it (answered Cancel: the model stays).
  bool close_asks() {
    take_messages();
    nv::platform::script_answers({NV_ID_CANCEL});
    const int16_t refused = Close_Model(1, 0);
    const bool asked = has(take_messages(), "Save Changes To The Open Model...");
    nv::platform::script_answers({});
    EXPECT_EQ(refused != 0, asked);
    return asked;
  }
};

TEST_F(ModelChanged, NothingChangedAsksNothingAndAChangeAsks) {
  struct Case {
    const char* what;
    std::function<void(ModelChanged&)> run;
  };
  const std::vector<Case> unchanged = {
      {"the editor and the tables opened",
       [](ModelChanged&) {
         editor();
         nv::tables::Show_View_Pipe();
         nv::tables::Show_View_Node();
         run(200);
         nv::editor::gdi()->TB->setCurrentIndex(1);
         nv::editor::gdi()->TB->setCurrentIndex(0);
         run(100);
       }},
      {"typed commands that find nothing to change",
       [](ModelChanged&) {
         editor();
         // Zoom To Fit, Zoom Model, Clear All Flags, Clear All Node Flags,
         // Convert All Arc Pipes To Polyline Pipes (the District has none).
         for (const int16_t n : {5, 121, 276, 273, 126}) nv::editor::CMD__Router(n, 1);
         run(100);
       }},
      {"a new model left alone",
       [](ModelChanged& t) {
         // File > New, as the menu runs it: the editor opens on it.
         t.steps.push_back(type_model(t.folder() + "Fresh.hdr"));
         t.drive();
         int16_t item = 2;
         main_window()->mnuF_Click(item);
         run(200);
       }},
      {"solved, saved, then the editor opened",
       [](ModelChanged&) {
         // As a solve leaves the District, whose colour coding follows each
         // solve: the editor then opens coded, with its legend. It asked
         // "Save Changes To The Open Model..." and a save wrote the
         // legend's mark into the .grf.
         helper_globals().Solution_Current = 1;
         ASSERT_TRUE(Save_Model(settings_globals().Current_Model, 1));
         editor();
         EXPECT_GE(nv::editor::paint_state().Coded_Kind, 0);
         EXPECT_TRUE(nv::editor::legend_window() && nv::editor::legend_window()->isVisible());
       }},
      {"Header Data opened from the Report menu and closed",
       [](ModelChanged&) {
         menu_seams().forms["ViewHdr"](false);
         run(200);
         nv::analysis::ViewHdr* v = nv::analysis::ViewHdr::instance();
         ASSERT_NE(v, nullptr);
         v->CMD[0]->click();
         run(200);
         EXPECT_EQ(nv::analysis::ViewHdr::instance(), nullptr);
       }},
      {"Header Data's cells opened and left by Escape, then closed",
       [](ModelChanged&) {
         menu_seams().forms["ViewHdr"](false);
         run(200);
         nv::analysis::ViewHdr* v = nv::analysis::ViewHdr::instance();
         ASSERT_NE(v, nullptr);
         int opened = 0;
         for (int32_t r = 1; r < v->GRD_->Rows(); ++r) {
           v->click_cell(r, 1);
           run(20);
           for (QWidget* e : v->findChildren<QWidget*>())
             if ((qobject_cast<QLineEdit*>(e) || qobject_cast<QComboBox*>(e)) && e->isVisible() &&
                 !qobject_cast<QComboBox*>(e->parentWidget())) {
               ++opened;
               test::send_key(e->focusWidget() ? e->focusWidget() : e, Qt::Key_Escape);
               run(20);
               break;
             }
         }
         EXPECT_GT(opened, 10);
         v->CMD[0]->click();
         run(200);
       }},
      {"a model restored from its backups",
       [](ModelChanged&) {
         Save_Model(settings_globals().Current_Model, 1);
         editor();
         int16_t item = 62;
         main_window()->mnuF_Click(item);
         run(200);
       }},
  };
  for (const Case& c : unchanged) {
    SCOPED_TRACE(c.what);
    open_district();
    c.run(*this);
    EXPECT_EQ(model_io_state().Model_Saved, 1);
    EXPECT_FALSE(close_asks()) << "asked to save with nothing changed";
    if (startup_globals().Model_Loaded) {
      Drop_Model_Changes();
      Close_Model(1, 0);
    }
  }
  // A node flagged, then the flags cleared: the record is as it was saved,
  // and nothing is asked (a flag is not saved); a base load changed asks.
  open_district();
  editor();
  SetNdtVal(1, 367, "", 1);
  nv::editor::CMD__Router(273, 1);
  EXPECT_EQ(model_io_state().Model_Saved, 0);
  EXPECT_FALSE(close_asks());
  open_district();
  SetNdtVal(1, 305, "", GetNdtVal(1, nullptr, 305) + 7);
  EXPECT_TRUE(close_asks());
}

// A record changed or put back from a window's own button, outside the
// editor's commands, is a change to save as much as a command's: the model
// saved, then each road, then the close must ask. The tables' Undo with
// nothing to take back changes nothing and asks nothing.
TEST_F(ModelChanged, EveryRoadThatChangesOrPutsBackARecordMarksIt) {
  settings_globals().Preferences[4] = 1;  // undo on
  int32_t text = 0;
  std::array<double, 4> place{};
  // An edit as a table cell makes it: the record to the journal, then the field.
  auto edited = [](int16_t type, int32_t r, int16_t field, double v) {
    int16_t step = 1;
    if (type == nv::editor::kUndoNode) nv::editor::Undo_Save_Node(r, step, 0), SetNdtVal(r, field, "", v);
    if (type == nv::editor::kUndoPipe) nv::editor::Undo_Save_Pipe(r, step, 0), SetPdtVal(r, field, "", v);
    if (type == nv::editor::kUndoCust) nv::editor::Undo_Save_Cust(r, step, 0), SetCdtVal(r, field, "", v);
    if (type == nv::editor::kUndoGtx) nv::editor::Undo_Save_Gtx(r, step, 0), SetGtxVal(r, field, "", v);
  };
  auto user_text = [&text] {
    ReallocTXY(int32_t(GetGtxVal(0, nullptr, 615)) + 1);
    text = GetNextGtxCnt();
    UpdateTXY(text, GetNdtVal(1, nullptr, 320), GetNdtVal(1, nullptr, 321), 5, 0, 0, 0, 0, 0, 0, "Note");
  };
  struct Case {
    const char* what;
    std::function<void()> before;  // done and saved before the road
    std::function<void()> road;
    std::function<bool()> done;  // what the road did, read from the store
  };
  const std::vector<Case> cases = {
      {"Node Data's Undo", [&] { edited(nv::editor::kUndoNode, 1, 305, 1204); },
       [] { nv::tables::Show_View_Node()->IMG_UNDO_Click(); },
       [] { return GetNdtVal(1, nullptr, 305) != 1204; }},
      {"Pipe Data's Undo", [&] { edited(nv::editor::kUndoPipe, 1, 9, 777); },
       [] { nv::tables::Show_View_Pipe()->IMG_UNDO_Click(); },
       [] { return GetPdtVal(1, nullptr, 9) != 777; }},
      {"Customer Data's Undo", [&] { edited(nv::editor::kUndoCust, 1, 404, 4321); },
       [] { nv::tables::Show_View_Cust()->IMG_UNDO_Click(); },
       [] { return GetCdtVal(1, nullptr, 404) != 4321; }},
      {"User Text's Undo",
       [&] {
         user_text();
         edited(nv::editor::kUndoGtx, text, 604, 9);
       },
       [] { nv::tables::Show_View_Gtx()->image_click("IMG_UNDO"); },
       [&] { return GetGtxVal(text, nullptr, 604) != 9; }},
      {"User Text's Delete", user_text,
       [] {
         nv::tables::ViewGtx* v = nv::tables::Show_View_Gtx();
         v->GRD(-1)->setRow(1);
         v->image_click("IMG_DEL");
       },
       [&] { return GetGtxDeleted(text) != 0; }},
      {"Customer Data's place button",
       [&] {
         place = {GetCdtVal(1, nullptr, 406), GetCdtVal(1, nullptr, 407), GetCdtVal(1, nullptr, 416),
                  GetCdtVal(1, nullptr, 417)};
         SetCdtVal(1, 406, "", 0);
       },
       [&] {
         editor();
         // The customer's point, then its tap on its main.
         int clicks = 0;
         nv::editor::wait_started_hook() = [&] {
           auto& w = nv::editor::wait_state();
           w.Click_Point.X = place[clicks == 0 ? 0 : 2];
           w.Click_Point.Y = place[clicks == 0 ? 1 : 3];
           w.Click_State = 1;
           if (++clicks > 2) settings_globals().Dialog_Result = -1;
         };
         nv::tables::ViewCust* v = nv::tables::Show_View_Cust();
         for (int32_t row = 1; row < v->GRD(0)->Rows(); ++row)
           if (v->GRD(0)->TextMatrix(row, 0) == "1") v->GRD(0)->setRow(row);
         v->IMG_XY_Click();
         nv::editor::wait_started_hook() = nullptr;
       },
       [] { return GetCdtVal(1, nullptr, 406) != 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_district();
    nv::editor::Undo_Init();
    c.before();
    Save_Model(settings_globals().Current_Model, 1);
    ASSERT_EQ(model_io_state().Model_Saved, 1);
    take_messages();
    c.road();
    EXPECT_TRUE(c.done()) << "the road did nothing";
    EXPECT_EQ(model_io_state().Model_Saved, 0);
    EXPECT_TRUE(close_asks());
    Drop_Model_Changes();
    Close_Model(1, 0);
  }
  open_district();
  nv::editor::Undo_Init();
  nv::tables::Show_View_Node()->IMG_UNDO_Click();
  nv::tables::Show_View_Pipe()->IMG_UNDO_Click();
  EXPECT_EQ(take_messages(), (std::vector<std::string>{"Nothing To Restore...", "Nothing To Restore..."}));
  EXPECT_EQ(model_io_state().Model_Saved, 1);
  EXPECT_FALSE(close_asks());
}

// The System Summary's extents are the open model's, with the editor open on
// it or not, whatever model the editor showed before: the District's and
// the Sample's as their records give them.
TEST_F(ModelChanged, TheSummarysExtentsAreTheOpenModels) {
  copy_samples({"Sample"});
  using Box = std::array<double, 4>;
  const Box district{2149400, 411600, 2155200, 415440}, sample{100, 40, 600, 160};
  struct Step {
    const char* model;
    bool with_editor;
    Box extents;
  };
  for (const Step& s :
       {Step{"District", false, district}, Step{"District", true, district}, Step{"Sample", false, sample},
        Step{"Sample", true, sample}, Step{"District", false, district}}) {
    SCOPED_TRACE(std::string(s.model) + (s.with_editor ? " with the editor" : " without it"));
    if (startup_globals().Model_Loaded == 1) {
      Drop_Model_Changes();
      Close_Model(1, 0);
    }
    open_sample(s.model);
    if (s.with_editor) editor();
    const Box e = nv::output::summary_model_extents()();
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(e[i], s.extents[i], 1e-6) << i;
  }
}

// A command that writes records past the undo journal (Reset Facility IDs
// writes a facility row and the pipes' facility field directly) marks the
// model where the store writes them, so closing asks and a save keeps them.
TEST_F(ModelChanged, ACommandThatWritesPastTheJournalMarksTheModel) {
  open_district();
  char none[64] = {};
  // A facility of an id past the reserved ones, as older tables hold, on
  // the District's first pipe; the model then counts as just opened.
  const int16_t rows = int16_t(GetFacVal(0, 0, none, 13));
  ASSERT_EQ(ReallocFac(int16_t(rows + 1)), rows + 1);
  const int16_t old_mains = int16_t(rows + 1);
  SetFacVal(old_mains, 1, "Old Mains", 0);
  SetFacVal(old_mains, 2, "", 30010);
  for (int16_t code = 3; code <= 10; ++code) SetFacVal(old_mains, code, "", GetFacVal(1, 0, none, code));
  GetFacVal(1, 0, none, 11);
  SetFacVal(old_mains, 11, none, 0);
  SetPdtVal(1, 17, "", 30010);
  Drop_Model_Changes();
  take_messages();
  nv::editor::CMD_Reset_Fac_Id();
  EXPECT_EQ(take_messages(), std::vector<std::string>{"1 Facilities Changed, 1 Pipes Changed..."});
  const int32_t id = int32_t(GetPdtVal(1, none, 17));
  EXPECT_LT(id, 30000);
  EXPECT_EQ(nv::tables::Fac_ID_From_Name("Old Mains"), id);
  EXPECT_EQ(model_io_state().Model_Saved, 0);
  EXPECT_TRUE(close_asks());
  // The save that the close offers writes the new id with the table.
  Save_Model(settings_globals().Current_Model, 1);
  EXPECT_EQ(model_io_state().Model_Saved, 1);
  std::ifstream fac(models + "District.fac", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(fac)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("Old Mains\r\n" + std::to_string(id) + "\r\n"), std::string::npos) << saved;
  // Run again it finds nothing to change, and marks nothing.
  nv::editor::CMD_Reset_Fac_Id();
  EXPECT_EQ(take_messages(), std::vector<std::string>{"0 Facilities Changed, 0 Pipes Changed..."});
  EXPECT_EQ(model_io_state().Model_Saved, 1);
  EXPECT_FALSE(close_asks());
}

// The layer list is saved with the model: a layer moved and turned off
// after a save makes the close ask, and the save it offers keeps the layer
// where it was put, off, for the next open.
TEST_F(ModelChanged, ALayerMovedAndTurnedOffIsKeptByTheSaveTheCloseOffers) {
  copy_samples({"Sample"});
  open_sample("Sample");
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::white);
  ASSERT_TRUE(picture.save(QString::fromStdString(models + "plan.bmp")));
  // Attached as Attach Image does it.
  const int32_t n = GetNextImgCnt();
  ReallocImg(n);
  SetImgVal(n, 1, (models + "plan.bmp").c_str(), 0);
  SetImgVal(n, 5, "", 100);
  SetImgVal(n, 6, "", 160);
  SetImgVal(n, 4, "", 1.0);
  SetImgVal(n, 2, "", 1);
  SetImgVal(n, 3, "", GetNextImgId());
  SetImgVal(n, 8, "", 1);
  Save_Model(settings_globals().Current_Model, 1);
  ASSERT_EQ(model_io_state().Model_Saved, 1);
  // Moved and turned off as Move Image and Image Off do it.
  SetImgVal(n, 5, "", GetImgVal(n, nullptr, 5) + 250);
  SetImgVal(n, 6, "", GetImgVal(n, nullptr, 6) + 50);
  SetImgVal(n, 8, "", 0);
  EXPECT_EQ(model_io_state().Model_Saved, 0);
  take_messages();
  nv::platform::script_answers({NV_ID_YES});
  EXPECT_EQ(Close_Model(1, 0), 0);
  EXPECT_TRUE(has(take_messages(), "Save Changes To The Open Model..."));
  nv::platform::script_answers({});
  open_sample("Sample");
  ASSERT_GE(int32_t(GetImgVal(0, nullptr, 15)), 1);
  EXPECT_EQ(GetImgVal(1, nullptr, 5), 350);
  EXPECT_EQ(GetImgVal(1, nullptr, 6), 210);
  EXPECT_EQ(GetImgVal(1, nullptr, 8), 0);
  EXPECT_EQ(model_io_state().Model_Saved, 1);
}

// The close asks exactly when a save would write other bytes than the last
// save (or the read) wrote, whoever changed the model and whether the mark
// was set: commands that change nothing ask nothing, a writer that leaves
// the mark alone asks, and the save the close offers keeps what changed.
TEST_F(ModelChanged, TheCloseAsksWhenASaveWouldWriteOtherBytes) {
  struct Case {
    const char* what;
    std::function<void(ModelChanged&)> run;
    bool asks;
  };
  auto escape = [](QDialog& d) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&d, &key);
    if (d.isVisible()) d.reject();
  };
  // A view named at the command line, as Save Current View asks for it.
  auto save_view = [](const std::string& name) {
    nv::editor::wait_started_hook() = [name] {
      nv::shell::set_combo_text(nv::editor::gdi()->LST[1], name);
      nv::editor::wait_state().Click_State = 2;
    };
    nv::editor::CMD__Router(117, 0);
    nv::editor::wait_started_hook() = nullptr;
  };
  const std::vector<Case> cases = {
      {"Renumber with the start and step the nodes have",
       [](ModelChanged&) {
         nv::editor::Renumber_Nodes(10, 5, false, [](const std::string&) {});
         Save_Model(settings_globals().Current_Model, 1);
         nv::editor::Renumber_Nodes(10, 5, false, [](const std::string&) {});
       },
       false},
      {"Set Defaults closed by Escape",
       [&](ModelChanged& t) {
         t.steps.push_back(escape);
         t.drive();
         nv::analysis::Show_SetDefaults();
       },
       false},
      {"a field written and put back",
       [](ModelChanged&) {
         const double was = GetNdtVal(1, nullptr, 305);
         SetNdtVal(1, 305, "", was + 7);
         SetNdtVal(1, 305, "", was);
       },
       false},
      {"a node changed by a writer that left the mark alone",
       [](ModelChanged&) {
         SetNdtVal(1, 305, "", GetNdtVal(1, nullptr, 305) + 7);
         model_io_state().Model_Saved = 1;
       },
       true},
      {"Save Current View",
       [&](ModelChanged&) {
         editor();
         save_view("North");
       },
       true},
      {"a favourite added",
       [](ModelChanged&) {
         int32_t record = 1;
         int16_t kind = 3;
         nv::editor::Grd_Add_Favorite(record, kind);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_district();
    Save_Model(settings_globals().Current_Model, 1);
    c.run(*this);
    EXPECT_EQ(close_asks(), c.asks);
    Drop_Model_Changes();
    Close_Model(1, 0);
  }
  // The view saved at the close's question is there at the next open, and
  // a view deleted after that save asks again and stays deleted.
  open_district();
  editor();
  save_view("North");
  take_messages();
  nv::platform::script_answers({NV_ID_YES});
  EXPECT_EQ(Close_Model(1, 0), 0);
  EXPECT_TRUE(has(take_messages(), "Save Changes To The Open Model..."));
  open_district();
  auto north = [] {
    for (const auto& v : nv::editor::Saved_Views())
      if (v.type != 0 && nv::shell::Buffer_To_Text(v.name) == "North") return true;
    return false;
  };
  ASSERT_TRUE(north());
  editor();
  nv::editor::wait_started_hook() = [] {
    QComboBox* list = nv::editor::gdi()->LST[0];
    const int at = list->findText("North", Qt::MatchStartsWith);
    if (at < 0) {
      ADD_FAILURE() << "no North among " << list->count() << " views";
      settings_globals().Dialog_Result = -1;
      return;
    }
    list->setCurrentIndex(at);
    nv::editor::wait_state().Click_State = 2;
  };

  nv::editor::CMD__Router(118, 0);
  nv::editor::wait_started_hook() = nullptr;
  EXPECT_FALSE(north());
  nv::platform::script_answers({NV_ID_YES});
  EXPECT_EQ(Close_Model(1, 0), 0);
  EXPECT_TRUE(has(take_messages(), "Save Changes To The Open Model..."));
  open_district();
  EXPECT_FALSE(north());
  EXPECT_FALSE(close_asks());
}

// A model saved with a user text and opened again holds nothing to save,
// with the editor open or not: the editor reads the user texts and graphics
// from the files, and a save would write the bytes it read. It asked "Save
// Changes To The Open Model..." at Close, Open and Import once the editor
// had opened, and its Yes wrote every file again byte-equal.
TEST_F(ModelChanged, AModelJustOpenedWithItsAnnotationAsksNothing) {
  open_district();
  ReallocTXY(int32_t(GetGtxVal(0, nullptr, 615)) + 1);
  const int32_t text = GetNextGtxCnt();
  UpdateTXY(text, GetNdtVal(1, nullptr, 320), GetNdtVal(1, nullptr, 321), 5, 0, 0, 0, 0, 0, 0, "North Main");
  ASSERT_EQ(GetGtxVal(0, nullptr, 615), 1);
  ASSERT_TRUE(Save_Model(settings_globals().Current_Model, 1));
  ASSERT_TRUE(std::filesystem::exists(folder() + "District.gtx"));
  Close_Model(1, 0);
  for (const bool with_editor : {false, true}) {
    SCOPED_TRACE(with_editor ? "the editor opened" : "no editor");
    open_district();
    if (with_editor) {
      editor();
      ASSERT_EQ(GetGtxVal(0, nullptr, 615), 1) << "the editor read no user text";
    }
    EXPECT_FALSE(close_asks());
    Drop_Model_Changes();
    Close_Model(1, 0);
  }
}

// The facility window's Apply with two rows added and their names cleared
// keeps them out of the table, and the saves after it write the Sample's
// .fac as the same bytes each time: a save changes nothing it writes.
TEST_F(ModelChanged, SavesAfterTheFacilityWindowsApplyWriteTheSameTable) {
  copy_samples({"Sample"});
  open_sample("Sample");
  nv::tables::ViewFacility w;
  w.Form_Load();
  w.show();
  QCoreApplication::processEvents();
  nv::platform::FlexGrid* g = w.GRD(-1);
  const int32_t rows = g->Rows();
  char none[64] = {};
  const int32_t table_rows = GetFacVal(0, 0, none, 13);
  int16_t esc = 27;
  for (int k = 0; k < 2; ++k) {
    w.Add_Record(0);
    esc = 27;
    nv::tables::Grid_Edit_Key(w, esc, -1, w.st.Edit_Row, w.st.Edit_Col);
    int16_t keep = 0;
    nv::tables::Close_Grid_Edit(w, -1, keep, w.st.Edit_Row, w.st.Edit_Col);
  }
  ASSERT_EQ(g->Rows(), rows + 2);
  int cleared = 0;
  for (int32_t r = 1; r < g->Rows(); ++r)
    if (g->TextMatrix(r, nv::tables::kFacName) == "Enter New Facility Description Here...") {
      g->setTextMatrix(r, nv::tables::kFacName, "");
      ++cleared;
    }
  ASSERT_EQ(cleared, 2);
  w.CMD_APPLY_Click();
  take_messages();
  auto fac = [&] {
    Save_Model(settings_globals().Current_Model, 1);
    std::ifstream in(models + "Sample.fac", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string first = fac();
  EXPECT_EQ(first.substr(0, first.find("UnSpecified")), "10.1\r\n" + std::to_string(table_rows) + "\r\n");
  EXPECT_EQ(fac(), first);
  EXPECT_EQ(fac(), first);
  EXPECT_FALSE(close_asks());
}

// A layer list emptied after a save is saved as no list: the next open has
// no layer, where the last save's list would bring the layer back.
TEST_F(ModelChanged, TheLastLayerDeletedStaysDeleted) {
  copy_samples({"Sample"});
  open_sample("Sample");
  const int32_t n = GetNextImgCnt();
  ReallocImg(n);
  SetImgVal(n, 1, (models + "plan.bmp").c_str(), 0);
  SetImgVal(n, 2, "", 1);
  SetImgVal(n, 3, "", GetNextImgId());
  SetImgVal(n, 8, "", 1);
  Save_Model(settings_globals().Current_Model, 1);
  ASSERT_TRUE(std::filesystem::exists(models + "Sample.img"));
  FreeImg(1, n, 1, 1);
  ASSERT_LE(int32_t(GetImgVal(0, nullptr, 15)), 0);
  EXPECT_TRUE(close_asks());
  Save_Model(settings_globals().Current_Model, 1);
  EXPECT_FALSE(close_asks());
  open_sample("Sample");
  EXPECT_LE(int32_t(GetImgVal(0, nullptr, 15)), 0);
}

// A run file that names other models leaves the open one as a save would
// write it: the close asks nothing after it.
TEST_F(ModelChanged, ARunOfOtherModelsLeavesTheOpenOneUnchanged) {
  copy_samples({"Sample"});
  for (const auto& e :
       std::filesystem::directory_iterator(std::filesystem::path(NV_SOURCE_DIR) / "properties"))
    std::filesystem::copy_file(e.path(), settings + e.path().filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
  open_district();
  Save_Model(settings_globals().Current_Model, 1);
  std::string rec(nv::analysis::kRunRecordSize, ' ');
  rec.replace(0, 6, "Sample");
  const float factor = 1;
  std::memcpy(rec.data() + nv::analysis::kRunNameSize, &factor, sizeof factor);
  rec.replace(nv::analysis::kRunNameSize + 4, 10, "Sample_out");
  std::ofstream(models + "batch.run", std::ios::binary) << rec;
  nv::analysis::test::close_log_when_done();
  nv::analysis::Solve_Model(models + "batch.run", 1, 1, 1, 1);
  EXPECT_TRUE(std::filesystem::exists(models + "Sample_out.hdr")) << nv::analysis::test::closed_log();
  // The run's passes mark the open model in memory; what a save writes is
  // as it was.
  EXPECT_EQ(model_io_state().Model_Saved, 0);
  EXPECT_FALSE(close_asks());
}

}  // namespace
}  // namespace nv::shell

namespace nv::shell {
namespace {

// Types a value into a record's cell of a table window and presses Enter,
// as a user edits Node Data or Pipe Data.
template <class View>
void type_cell(View* v, int32_t record, int32_t code, const std::string& text) {
  nv::platform::FlexGrid* g = v->GRD(0);
  int16_t col = -1;
  for (int16_t c = 0; c < g->Cols(); ++c)
    if (g->ColData(c) == code) col = c;
  ASSERT_GE(col, 0) << "no column of code " << code;
  int32_t row = 0;
  for (int32_t r = 1; r < g->Rows() && row == 0; ++r) {
    std::string t = g->TextMatrix(r, 0);
    if (!t.empty() && t.back() == '*') t.pop_back();
    if (t == std::to_string(record)) row = r;
  }
  ASSERT_GT(row, 0) << "record " << record << " not shown";
  g->setRow(row);
  g->setCol(col);
  g->set_mouse_cell(row, col);
  v->GRD_Click(0);
  ASSERT_TRUE(v->GRD_DAT()->isVisible()) << code;
  v->GRD_DAT()->setText(QString::fromLatin1(text.c_str()));
  int16_t key = 13;
  v->Editor_KeyPress(key);
}

// A value typed into Node Data or Pipe Data and then typed back leaves the
// record as the last save wrote it, its edit mark and date too: the close
// asks nothing. A value left changed asks, and the record is marked edited.
// Both for a record saved unmarked and for one saved marked with an older
// date.
TEST_F(ModelChanged, AValueTypedAndPutBackInATableAsksNothing) {
  struct Case {
    const char* what;
    std::function<void(int32_t record, const std::string& text)> type;
    std::function<double(int32_t record, int32_t code)> get;
    std::function<void(int32_t record, int32_t code, const char* text, double v)> set;
    int32_t value_code, mark_code, date_code;
  };
  const std::vector<Case> cases = {
      {"Node Data's base load",
       [](int32_t r, const std::string& t) { type_cell(nv::tables::Show_View_Node(), r, 305, t); },
       [](int32_t r, int32_t c) { return GetNdtVal(r, nullptr, c); },
       [](int32_t r, int32_t c, const char* t, double v) { SetNdtVal(r, c, t, v); }, 305, 332, 359},
      {"Pipe Data's length",
       [](int32_t r, const std::string& t) { type_cell(nv::tables::Show_View_Pipe(), r, 9, t); },
       [](int32_t r, int32_t c) { return GetPdtVal(r, nullptr, c); },
       [](int32_t r, int32_t c, const char* t, double v) { SetPdtVal(r, c, t, v); }, 9, 32, 87},
  };
  for (const Case& c : cases) {
    for (const bool saved_marked : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (saved_marked ? ", saved marked" : ", saved unmarked"));
      open_district();
      // A value a cell shows as typed, and the record's mark as saved.
      c.set(2, c.value_code, "", 120);
      c.set(2, c.mark_code, "", saved_marked ? 1 : 0);
      c.set(2, c.date_code, "19990102", 0);
      Save_Model(settings_globals().Current_Model, 1);
      ASSERT_FALSE(Model_Changed());
      // The mark as the save left it (a save takes the edit marks off).
      const double saved_mark = c.get(2, c.mark_code);
      c.type(2, "127");
      ASSERT_EQ(c.get(2, c.value_code), 127);
      EXPECT_EQ(c.get(2, c.mark_code), 1);
      EXPECT_TRUE(Model_Changed());
      c.type(2, "120");
      ASSERT_EQ(c.get(2, c.value_code), 120);
      EXPECT_EQ(c.get(2, c.mark_code), saved_mark);
      char date[32] = {};
      if (c.mark_code == 332)
        GetNdtVal(2, date, c.date_code);
      else
        GetPdtVal(2, date, c.date_code);
      EXPECT_EQ(std::string(date), "1999-01-02");
      EXPECT_FALSE(close_asks()) << "asked to save a value put back";
      // A value left changed asks.
      open_district();
      c.type(2, "133");
      EXPECT_EQ(c.get(2, c.mark_code), 1);
      EXPECT_TRUE(close_asks());
      Drop_Model_Changes();
      Close_Model(1, 0);
    }
  }
}

// The facility table as the open holds it is the one its save writes and
// the next open reads back: for a model without a table of its own (the
// built-in table lacks a special row that a read of the saved file
// appends) and for one whose own table lacks the special rows.
TEST_F(ModelChanged, TheFacilityTableAsOpenedIsTheOneTheNextOpenReads) {
  neighbour_seams().Load_Fac_Table = [](const std::string& path) { nv::tables::Load_Fac_Table(path); };
  // The .fac part of what a save would write.
  auto fac_of = [](const std::string& digest) {
    const size_t at = digest.find(".fac ");
    return at == std::string::npos ? std::string() : digest.substr(at, digest.find(';', at) - at);
  };
  for (const bool own_table : {false, true}) {
    SCOPED_TRACE(own_table ? "a table of its own" : "the built-in table");
    std::filesystem::remove(models + "District.fac");
    if (own_table)
      std::ofstream(models + "District.fac", std::ios::binary)
          << "10.1\r\n2\r\nUnSpecified\r\n0\r\n1\r\n1\r\n1\r\n1\r\n-1\r\n0\r\n0\r\n-1\r\n-1\r\n"
             "Mains\r\n5\r\n1\r\n1\r\n1\r\n1\r\n-1\r\n0\r\n0\r\n-1\r\n-1\r\n";
    open_district();
    const std::string opened = fac_of(model_io_state().Saved_Digest);
    ASSERT_FALSE(opened.empty());
    char name[64] = {};
    GetFacVal(0, 30006, name, 1);
    EXPECT_EQ(std::string(name), "Marked Pipe Crossings");
    Save_Model(settings_globals().Current_Model, 1);
    EXPECT_FALSE(close_asks());
    open_district();
    EXPECT_EQ(fac_of(model_io_state().Saved_Digest), opened);
    EXPECT_FALSE(close_asks());
  }
}

// Every question that offers a save before it goes on takes the close's
// answer: after looking only (zooms, a dialog escaped, report options
// chosen and cancelled, a value the store refuses with the mark set as the
// data panel sets it) none asks, and after a change each asks. Each
// question is answered Cancel (Restore's No), which writes nothing.
TEST_F(ModelChanged, EverySaveQuestionTakesTheClosesAnswer) {
  auto escape = [](QDialog& d) { d.reject(); };
  auto report_options = [](bool close) {
    return [close](QDialog& d) {
      auto& r = dynamic_cast<nv::output::SetReport&>(d);
      for (int i = 0; i < r.LST0->count(); ++i)
        r.LST0->item(i)->setCheckState(r.LST0->item(i)->checkState() == Qt::Checked ? Qt::Unchecked
                                                                                    : Qt::Checked);
      r.OPT[4]->setChecked(true);
      r.CMD_Click(close ? 1 : 0);
    };
  };
  struct Road {
    const char* what;
    std::function<void(ModelChanged&)> run;
    bool changes;
  };
  const std::vector<Road> roads = {
      {"zooms",
       [](ModelChanged&) {
         editor();
         for (const int16_t n : {5, 121, 5}) nv::editor::CMD__Router(n, 1);
         run(100);
       },
       false},
      {"Set Defaults escaped",
       [&](ModelChanged& t) {
         t.steps.push_back(escape);
         t.drive();
         nv::analysis::Show_SetDefaults();
       },
       false},
      {"report options chosen, then cancelled",
       [&](ModelChanged& t) {
         t.steps.push_back(report_options(false));
         t.drive();
         nv::output::Show_SetReport();
       },
       false},
      {"a pressure the store refuses, the mark set",
       [](ModelChanged&) {
         SetNdtVal(1, 302, "", 1e30);
         model_io_state().Model_Saved = 0;
       },
       false},
      {"report options chosen and kept",
       [&](ModelChanged& t) {
         t.steps.push_back(report_options(true));
         t.drive();
         nv::output::Show_SetReport();
       },
       true},
      {"a base load changed", [](ModelChanged&) { SetNdtVal(1, 305, "", GetNdtVal(1, nullptr, 305) + 7); },
       true},
  };
  struct Question {
    const char* what;
    std::function<void(ModelChanged&)> ask;
    std::string text;
  };
  const std::vector<Question> questions = {
      {"Quick Export", [](ModelChanged&) { file_menu_seams().Export_File_Set(12); },
       "Save Model Before Exporting..."},
      {"Bundle",
       [](ModelChanged&) {
         SetZip z(main_window());
         std::string model;
         z.File_Bundle(model);
       },
       "Save Model Changes Before Bundling..."},
      {"Copy",
       [&](ModelChanged& t) {
         t.steps.push_back(escape);  // the chooser, when it is reached
         t.drive();
         Copy_Model();
         t.steps.clear();
       },
       "Save Changes To The Model Before Creating The Copy..."},
      {"Restore A Model", [](ModelChanged&) { Restore_Model_Backup(); },
       "The Open Model Has Unsaved Changes - Restoring The Backup Files Will Discard Them - Continue..."},
      {"Close", [](ModelChanged&) { Close_Model(1, 0); }, "Save Changes To The Open Model..."},
  };
  for (const Road& r : roads) {
    for (const Question& q : questions) {
      SCOPED_TRACE(std::string(r.what) + ", then " + q.what);
      open_district();
      Save_Model(settings_globals().Current_Model, 1);
      r.run(*this);
      EXPECT_EQ(Model_Changed(), r.changes);
      take_messages();
      nv::platform::script_answers({NV_ID_CANCEL, NV_ID_NO, NV_ID_CANCEL});
      q.ask(*this);
      nv::platform::script_answers({});
      EXPECT_EQ(has(take_messages(), q.text), r.changes);
      if (startup_globals().Model_Loaded) {
        Drop_Model_Changes();
        Close_Model(1, 0);
      }
    }
  }
}

// A solved model edited, the edit taken back and done again: each undo and
// redo puts back the solution state its step began or ended with, so that
// what the windows show is what the save writes and the reopen reads (the
// undo left the model stale under a solved, coloured picture, and the redo
// as well).
TEST_F(ModelChanged, AnUndoOrRedoPutsBackTheSolutionStateOfItsStep) {
  settings_globals().Preferences[4] = 1;  // undo on
  open_district();
  editor();
  auto item = [](int16_t i) {
    char b[258] = {};
    GetHdrVal(i, b);
    return std::string(b);
  };
  // As a solve leaves it: its date, its largest error and node, current.
  const std::string date = "On 01/01/27 At 10:00:00";
  SetHdrVal(98, date.c_str());
  SetHdrVal(99, "0.0123");
  SetHdrVal(100, "N7");
  Set_Solution_State(1);
  // An edit as the commands make it: the node journaled, changed, the
  // solution stale.
  int16_t step = 1;
  nv::editor::Undo_Save_Node(1, step, 0);
  SetNdtVal(1, 305, "", GetNdtVal(1, nullptr, 305) + 7);
  Set_Solution_State(0);
  ASSERT_EQ(item(98), "*** Data Was Changed Since Solution");
  take_messages();
  nv::editor::CMD_Undo();
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
  EXPECT_EQ(helper_globals().Solution_Current, 1);
  EXPECT_EQ(item(98), date);
  EXPECT_EQ(item(99), "0.0123");
  EXPECT_EQ(item(100), "N7");
  // Saved and opened again, it is the solved model the windows showed.
  ASSERT_TRUE(Save_Model(settings_globals().Current_Model, 1));
  open_district();
  EXPECT_EQ(item(98), date);
  editor();
  int16_t again = 1;
  nv::editor::Undo_Save_Node(1, again, 0);
  SetNdtVal(1, 305, "", GetNdtVal(1, nullptr, 305) + 7);
  Set_Solution_State(0);
  nv::editor::CMD_Undo();
  EXPECT_EQ(item(98), date);
  nv::editor::CMD_Redo();
  EXPECT_EQ(helper_globals().Solution_Current, 0);
  EXPECT_EQ(item(98), "*** Data Was Changed Since Solution");
  Drop_Model_Changes();
}

}  // namespace
}  // namespace nv::shell
