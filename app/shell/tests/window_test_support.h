// Shared set-up of the window tests: an offscreen application, every global
// and seam back to its first value, the program's own bindings, a settings
// and a model folder in a fresh temporary tree, and a driver for the
// choosers that plays the person.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/chooser_lists.h"
#include "base/file_locks.h"
#include "base/library_imports.h"
#include "base/model_io.h"
#include "base/model_store_calls.h"
#include "base/qt_platform_hooks.h"
#include "base/window_seams.h"
#include "choosers/GetFileShort.h"
#include "choosers/GetModel.h"
#include "choosers/choose_file.h"
#include "data/attributes/att_types.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "model/model_neighbours.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "shell/Norvanta.h"
#include "shell/model_files.h"
#include "shell/sample_model.h"
#include "shell/tests/shell_test_support.h"
#include "store/nv10gdi.h"

namespace nv::shell::test {

// Where a test leaves pictures for a person to look at.
inline std::filesystem::path test_output(const std::string& test) {
  std::filesystem::path p = std::filesystem::path(NV_LIB_DIR).parent_path() / "test-output" / test;
  std::filesystem::create_directories(p);
  return p;
}

class WindowTest : public ::testing::Test {
 protected:
  TempTree tree;
  std::string settings, models;

  void SetUp() override {
    app();
    // A main window an earlier test made is gone before the loaded forms
    // are forgotten: made again, it is the first of them, as at start-up
    // (else the first window loaded after it stood for it and no model's
    // close unloaded it).
    delete made_main_window();
    reset_all();
    // No attribute tables linked by an earlier test: the next model opened
    // would look for them.
    nv::data::reset_att_state();
    nv::model::reset_file_lock_state();
    nv::model::reset_model_file_set();
    nv::model::reset_defaults_state();
    nv::model::reset_graphic_settings();
    nv::model::reset_header_globals();
    nv::model::reset_model_neighbours();
    reset_window_seams();
    reset_model_io_state();
    chooser_globals() = ChooserGlobals{};
    main_window_state() = MainWindowState{};
    modal_driver() = nullptr;
    nv::model::bind_model_file_set_seams();
    bind_window_seams();
    // The store's messages come to the recording box of this program.
    bind_library_hooks(forwarding_hooks());
    settings = tree.folder("settings");
    models = tree.folder("models");
    auto& g = settings_globals();
    g.Settings_Folder = settings;
    g.Model_Folder = models;
    g.Property_Folder = settings;
    startup_options().current_folder = tree.folder("cwd");
    auto& sg = startup_globals();
    sg.Caption_Base = "Norvanta 10.0";
    sg.Revision_Text = "Revision: 046 - March 16, 2021";
    sg.Node_Record_Size = 220;
    sg.Pipe_Record_Size = 280;
    sg.Cust_Record_Size = 214;
    sg.Undo_Max_Steps = 10;
    sg.Startup_Done = 1;
    sg.Start_Folder = settings;
  }
  void TearDown() override {
    modal_driver() = nullptr;
    if (!settings_globals().Current_Model.empty() || startup_globals().Model_Loaded) {
      Drop_Model_Changes();
      Close_Model(1, 0);
    }
    nv::model::reset_file_lock_state();
    FreeModel();
    delete main_window();
    nv::platform::reset_hooks();
    nv::data::reset_att_state();
  }

  // The shipped sample models named (their files start "<name>.") copied
  // into the models folder; then one of them opened as the program opens it.
  void copy_samples(std::initializer_list<const char*> names) {
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(NV_SOURCE_DIR) / "samples")) {
      const std::string file = e.path().filename().string();
      for (const char* n : names)
        if (file.rfind(std::string(n) + ".", 0) == 0) std::filesystem::copy_file(e.path(), models + file);
    }
  }
  void open_sample(const std::string& name) {
    settings_globals().Current_Model = models + name;
    settings_globals().Dialog_Result = 0;
    Open_Model(-1, 1);
    ASSERT_EQ(startup_globals().Model_Loaded, 1);
  }

  // Every message shown so far, then forgotten.
  std::vector<std::string> take_messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
  static bool has(const std::vector<std::string>& v, const std::string& s) {
    for (const auto& x : v)
      if (x == s) return true;
    return false;
  }

  // The next choosers are driven by these steps, one a chooser.
  std::vector<std::function<void(QDialog&)>> steps;
  void drive() {
    modal_driver() = [this](QDialog& d) {
      ASSERT_FALSE(steps.empty()) << "a chooser opened that the test did not expect";
      auto step = steps.front();
      steps.erase(steps.begin());
      d.show();
      step(d);
    };
  }
  // A step that types a name into the model chooser and presses Continue.
  static std::function<void(QDialog&)> type_model(const std::string& text) {
    return [text](QDialog& d) {
      auto& m = dynamic_cast<GetModel&>(d);
      set_combo_text(m.DAT_FILENAME, text);
      m.CMD_Click(0);
    };
  }
  static std::function<void(QDialog&)> cancel_model() {
    return [](QDialog& d) { dynamic_cast<GetModel&>(d).CMD_Click(1); };
  }
};

// An unsaved change of the open model, as an edit leaves it: its notes,
// which every save writes, one letter longer, and the model marked.
inline void unsaved_change() {
  model_io_state().Notes += ".";
  model_io_state().Model_Saved = 0;
}

// A key pressed and let go on a widget, as the window system gives it.
inline void send_key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                     const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
  QApplication::processEvents();
}

// Letters typed on a widget, one key at a time as the keyboard gives them
// (on a grid with no editor open, the grid takes them).
inline void type_on(QWidget* w, const std::string& text) {
  for (char c : text) {
    const char up = char(std::toupper(static_cast<unsigned char>(c)));
    send_key(w, Qt::Key(up), Qt::NoModifier, QString(QChar(c)));
  }
}

// The editor a form lays over a cell of its grid, shown now; else null.
inline QWidget* shown_cell_editor(QWidget& form, const nv::platform::FlexGrid* g) {
  for (QWidget* w : form.findChildren<QWidget*>())
    if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) && w->isVisible() &&
        !qobject_cast<QComboBox*>(w->parentWidget()) && g->has_cell_editor(w))
      return w;
  return nullptr;
}

// The first row of a grid its lower edge cuts; -1 when none.
inline int row_cut_by_lower_edge(const nv::platform::FlexGrid* g) {
  const int vh = g->viewport()->height();
  for (int r = g->FixedRows(); r < g->Rows(); ++r) {
    const int y = g->rowViewportPosition(r);
    if (!g->isRowHidden(r) && y < vh && y + g->rowHeight(r) > vh) return r;
  }
  return -1;
}

// A click of the left button at a point of a widget.
inline void send_click(QWidget* w, QPoint p) {
  QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  QApplication::processEvents();
}

// The orders in which the toolkit hands a double-click to a widget: the
// second press before the double-click (as Qt's own window systems send it),
// the double-click in place of a second press, or before it.
enum class Ev { press, release, dbl };
inline const std::vector<std::pair<const char*, std::vector<Ev>>> kDoubleClickOrders = {
    {"press, release, press, double-click, release",
     {Ev::press, Ev::release, Ev::press, Ev::dbl, Ev::release}},
    {"press, release, double-click, release", {Ev::press, Ev::release, Ev::dbl, Ev::release}},
    {"press, release, double-click, press, release",
     {Ev::press, Ev::release, Ev::dbl, Ev::press, Ev::release}},
};

// A double-click at one point of the window in the given order, each event
// given to the widget under the point as the window system gives it (a
// release and a double-click to the widget the press went to), a few
// milliseconds apart from `time` on.
inline void double_click_at(QWidget* window, QPoint global, const std::vector<Ev>& order, quint64 time) {
  QWidget* pressed = nullptr;
  for (const Ev ev : order) {
    time += 40;
    QWidget* to = window->childAt(window->mapFromGlobal(global));
    if (!to) to = window;
    if (ev == Ev::release && pressed) to = pressed;
    if (ev == Ev::dbl && pressed) to = pressed;
    const QEvent::Type type = ev == Ev::press     ? QEvent::MouseButtonPress
                              : ev == Ev::release ? QEvent::MouseButtonRelease
                                                  : QEvent::MouseButtonDblClick;
    QMouseEvent e(type, to->mapFromGlobal(QPointF(global)), QPointF(global), Qt::LeftButton,
                  ev == Ev::release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    e.setTimestamp(time);
    QApplication::sendEvent(to, &e);
    QApplication::processEvents();
    if (ev == Ev::press) pressed = to;
    if (ev == Ev::release) pressed = nullptr;
  }
}

}  // namespace nv::shell::test
