// The model counts as changed only when it holds a change since it was
// opened or saved: looking at it, commands that find nothing to do, a new
// model left alone and a restored one leave nothing to save, and closing
// asks nothing; a command that changes a record does.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "base/model_io.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "shell/model_file_ops.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"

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
  using WindowTest::drive;
  using WindowTest::steps;

 protected:
  void SetUp() override {
    WindowTest::SetUp();
    settings_globals().Reminders_On = 0;
    copy_samples({"District"});
    main_window()->show();
  }
  void open_district() { open_sample("District"); }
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
      model_io_state().Model_Saved = 1;
      Close_Model(1, 0);
    }
  }
  // A node flagged, then the flags cleared: a record changed.
  open_district();
  editor();
  SetNdtVal(1, 367, "", 1);
  nv::editor::CMD__Router(273, 1);
  EXPECT_EQ(model_io_state().Model_Saved, 0);
  EXPECT_TRUE(close_asks());
}

}  // namespace
}  // namespace nv::shell
