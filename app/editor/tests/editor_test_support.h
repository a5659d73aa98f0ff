// Shared set-up of the editor tests: the offscreen application, every
// editor, shell and settings global back to its first value, a model in
// the store built from a list of nodes and pipes, and views of a given
// picture size.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "base/model_io.h"
#include "base/window_seams.h"
#include "data/attributes/att_types.h"
#include "editwin/command_router.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"
#include "shell/tests/shell_test_support.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {

inline void reset_editor_all() {
  nv::shell::test::app();
  nv::shell::test::reset_all();
  nv::shell::reset_window_seams();
  nv::shell::reset_model_io_state();
  nv::model::reset_graphic_settings();
  nv::model::reset_header_globals();
  nv::platform::reset_desktop_hooks();
  reset_editor_state();
  reset_editor_seams();
  reset_drawing_calls();
  reset_paint_target();
  wait_started_hook() = nullptr;
  FreeModel();
  // The store's drawing variables as before any picture: a test that drew
  // an isometric view leaves its projection there, and searches use it.
  SetDrawVars(0, nullptr, nullptr, 1.0f, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  Set_Coordinate_Units("Feet");
  nv::shell::model_values().Length_Units = "Feet";
  nv::model::Set_Coord_Limits();
}

// Pictures of the given size for all three views.
inline void set_pictures(int w, int h) {
  for (int v = 0; v < kViewCount; ++v) {
    view_state().Pict_Width[v] = w;
    view_state().Pict_Height[v] = h;
  }
}

inline void set_view(int16_t v, double left, double top, double right, double bottom) {
  view_state().View_Extents[v] = ViewExtents{left, top, right, bottom, (top + bottom) / 2};
  Update_View_Scale(v);
}

// A model in the store: nodes at the points, pipes between node numbers.
struct Pipe {
  int32_t from, to;
};
inline void make_model(const std::vector<std::pair<double, double>>& nodes, const std::vector<Pipe>& pipes,
                       int32_t customers = 0) {
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
  ReallocNdt(int32_t(nodes.size()));
  ReallocNXY(int32_t(nodes.size()));
  for (size_t i = 0; i < nodes.size(); ++i) {
    const int32_t n = GetNextNdtCnt();
    SetNdtVal(n, 377, "", GetNextNid());
    SetNdtVal(n, 301, std::to_string(n).c_str(), 0);
    SetNdtVal(n, 321, "", nodes[i].first);
    SetNdtVal(n, 322, "", nodes[i].second);
  }
  ReallocPdt(int32_t(pipes.size()));
  ReallocPXY(int32_t(pipes.size()));
  for (size_t i = 0; i < pipes.size(); ++i) {
    const int32_t p = GetNextPdtCnt();
    SetPdtVal(p, 1, "", GetNextPid());
    SetPdtVal(p, 81, "", pipes[i].from);
    SetPdtVal(p, 82, "", pipes[i].to);
    UpdatePXY(p, 0, 0, 0);
  }
  ReallocCdt(customers);
  ReallocCXY(customers);
  for (int32_t i = 1; i <= customers; ++i) {
    const int32_t c = GetNextCdtCnt();
    SetCdtVal(c, 401, "", GetNextCid());
    SetCdtVal(c, 406, "", 1);
    SetCdtVal(c, 407, "", 1);
  }
  for (int32_t n = 1; n <= int32_t(nodes.size()); ++n) InitNXY(n);
  for (int32_t p = 1; p <= int32_t(pipes.size()); ++p) InitPXY(p);
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_editor_all(); }
  void TearDown() override {
    FreeModel();
    FreeImg(1, 100, 1, 1);
    nv::platform::reset_hooks();
    // Tests set table and drawing seams that capture their fixture or
    // their own locals: none may reach a later test.
    nv::tables::reset_table_seams();
    reset_editor_seams();
    reset_drawing_calls();
    reset_paint_target();
    nv::data::reset_att_state();
  }
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
};

// What the prompt line says, while it lives: the line's setter and reader
// are the test's, and the ones before are bound back after.
class PromptLineRecord {
 public:
  std::string said;
  PromptLineRecord() : kept_set_(paint_target().set_status), kept_read_(paint_target().status) {
    paint_target().set_status = [this](const std::string& t) { said = t; };
    paint_target().status = [this] { return said; };
  }
  ~PromptLineRecord() {
    paint_target().set_status = kept_set_;
    paint_target().status = kept_read_;
  }
  PromptLineRecord(const PromptLineRecord&) = delete;
  PromptLineRecord& operator=(const PromptLineRecord&) = delete;

 private:
  decltype(PaintTarget::set_status) kept_set_;
  decltype(PaintTarget::status) kept_read_;
};

// Input while a picture is drawn: a click on a widget of its own and an Esc,
// posted as the window system delivers them, then the drawing's Esc poll.
class InputDuringDrawing : public QObject {
 public:
  InputDuringDrawing() {
    target_.show();
    target_.installEventFilter(this);
  }
  // What the poll answered (-1: the Esc reached it).
  int32_t post_click_and_esc_then_poll() {
    const QPointF p(1, 1);
    QApplication::postEvent(&target_, new QMouseEvent(QEvent::MouseButtonPress, p, p, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
    QApplication::postEvent(&target_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    return nv::platform::esc_poll();
  }
  int clicks = 0;  // the clicks the widget was given

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) ++clicks;
    return false;
  }

 private:
  QWidget target_;
};

// A folder of the test's own under the system's temporary folder, removed
// with what is in it when the test ends: no name another run of the tests
// could meet there. Its path ends in '/'.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix) {
    std::string t = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (::mkdtemp(t.data())) path_ = t + "/";
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace nv::editor::test
