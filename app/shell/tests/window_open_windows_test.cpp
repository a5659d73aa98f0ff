// The windows that show a model's records, left open while another model
// takes its place: none of them may go on showing the old model's records.
#include <QCoreApplication>
#include <QEvent>
#include <functional>

#include "analysis/ViewHdr.h"
#include "base/neighbour_seams.h"
#include "model/graphic_settings_file.h"
#include "shell/ViewNotes.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"
#include "tables/ViewCon.h"
#include "tables/ViewCust.h"
#include "tables/ViewGtx.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"

namespace nv::shell::test {
namespace {

struct RecordWindow {
  const char* name;
  std::function<QWidget*()> show;
  std::function<QWidget*()> open;
};

const std::vector<RecordWindow>& record_windows() {
  static const std::vector<RecordWindow> w = {
      {"pipe data", [] { return nv::tables::Show_View_Pipe(); }, [] { return nv::tables::open_view_pipe(); }},
      {"node data", [] { return nv::tables::Show_View_Node(); }, [] { return nv::tables::open_view_node(); }},
      {"customer data", [] { return nv::tables::Show_View_Cust(); },
       [] { return nv::tables::open_view_cust(); }},
      {"user text", [] { return nv::tables::Show_View_Gtx(); }, [] { return nv::tables::open_view_gtx(); }},
      {"connections", [] { return nv::tables::Show_View_Con(); }, [] { return nv::tables::open_view_con(); }},
      {"model notes", [] { return Show_ViewNotes(); }, [] { return open_view_notes(); }},
      {"header data", [] { return nv::analysis::Show_View_Hdr(); },
       [] { return nv::analysis::ViewHdr::instance(); }},
  };
  return w;
}

class WindowOpenWindows : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    settings_globals().Reminders_On = 0;
    copy_samples({"Sample", "District"});
    main_window()->show();
  }
  void open_district() { open_sample("District"); }
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

// Each way by which another model takes the open one's place.
TEST_F(WindowOpenWindows, NoneShowsTheClosedModelsRecords) {
  struct Route {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Route> routes = {
      {"File > Open of the Sample",
       [this] {
         steps = {type_model(models + "Sample.hdr")};
         drive();
         Open_Model_Dialog();
         EXPECT_EQ(settings_globals().Current_Model, models + "Sample");
       }},
      {"File > New", [this] { New_Model(models + "Fresh", 1); }},
      {"closing the model", [] { Close_Model(1, 0); }},
  };
  for (const auto& route : routes) {
    for (const auto& w : record_windows()) {
      SCOPED_TRACE(std::string(route.name) + ", " + w.name);
      open_district();
      take_messages();
      QWidget* shown = w.show();
      ASSERT_NE(shown, nullptr);
      settle();
      ASSERT_TRUE(shown->isVisible());
      Drop_Model_Changes();
      route.run();
      settle();
      QWidget* still = w.open();
      EXPECT_TRUE(still == nullptr || !still->isVisible());
      if (startup_globals().Model_Loaded != 0) {
        Drop_Model_Changes();
        Close_Model(1, 0);
      }
      settle();
    }
  }
}

// A new model made after another was open starts from the program-wide
// symbol sizes (a share of its first view), not the other model's feet,
// over a restart too: what the end of the run writes is the program's own.
TEST_F(WindowOpenWindows, ANewModelTakesNoSymbolSizesOfTheModelBefore) {
  auto& gs = nv::model::graphic_settings();
  open_district();
  ASSERT_EQ(gs.view(0, 0), 200);  // the District's own node symbols
  ASSERT_EQ(Close_Model(1, 0), 0);
  neighbour_seams().Save_Program_Settings();  // as the end of the run writes them
  New_Model(models + "Fresh", 1);
  ASSERT_EQ(startup_globals().Model_Loaded, 1);
  for (int v = 0; v < nv::model::kViews; ++v)
    for (int s : {0, 30}) EXPECT_EQ(gs.view(s, v), -15) << "view " << v << " setting " << s;
}

// Each window reopens where it was, whichever model it shows, closed by the
// model's close or by itself.
TEST_F(WindowOpenWindows, EachReopensWhereItWas) {
  for (const RecordWindow& w : record_windows()) {
    SCOPED_TRACE(w.name);
    open_district();
    QWidget* f = w.show();
    settle();
    ASSERT_NE(f, nullptr);
    const QPoint at = nv::shell::frame_of(f)->pos();
    for (const char* model : {"Sample", "District"}) {
      settings_globals().Current_Model = models + model;
      ASSERT_EQ(Close_Model(0, 0), 0);
      settle();
      ASSERT_EQ(w.open(), nullptr);
      Open_Model(-1, 1);
      f = w.show();
      settle();
      EXPECT_EQ(nv::shell::frame_of(f)->pos(), at) << model;
    }
    nv::shell::frame_of(f)->close();
    settle();
    f = w.show();
    settle();
    EXPECT_EQ(nv::shell::frame_of(f)->pos(), at) << "closed by itself";
    ASSERT_EQ(Close_Model(1, 0), 0);
    settle();
  }
}

}  // namespace
}  // namespace nv::shell::test
