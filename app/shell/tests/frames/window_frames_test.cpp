// Windows under a real X server with a window manager, which frames each
// window some time after it is shown and gives the front to the window it
// chooses: the offscreen platform has neither, so what they do to a saved
// place and to the window in front shows only here. The test starts
// its own server and window manager (Xvfb, openbox) and ends them.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <source_location>
#include <string>
#include <thread>
#include <vector>

#include "analysis/SolveLog.h"
#include "analysis/ViewHdr.h"
#include "analysis/reduce_nodes.h"
#include "analysis/solve_entry.h"
#include "analysis/specs/ViewQwkSize.h"
#include "analysis/specs/ViewRun.h"
#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/neighbour_seams.h"
#include "base/qt_platform_hooks.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/window_front.h"
#include "checks/SetDataCheck.h"
#include "display/Legend.h"
#include "display/SetGraphics.h"
#include "editor/SetNodeNumber.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "editwin/command_table.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/side_column.h"
#include "editwin/view_settings.h"
#include "exchange/SetProjection.h"
#include "exchange/dxf/SetDXFExport.h"
#include "model/graphic_settings_file.h"
#include "model/tests/user_home.h"
#include "output/plotting/SetPlot.h"
#include "output/reports/ViewOtherPict.h"
#include "output/settings/SetReport.h"
#include "output/titleblock/SetTBlock.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"
#include "shell/About.h"
#include "shell/ViewNotes.h"
#include "shell/model_file_ops.h"
#include "shell/tests/shell_test_support.h"
#include "shell/tests/window_test_support.h"
#include "shell/wiring.h"
#include "store/nv10gdi.h"
#include "tables/FindValue.h"
#include "tables/SetItemSum.h"
#include "tables/SetMassUpdate.h"
#include "tables/SetMultiEdit.h"
#include "tables/ViewCon.h"
#include "tables/ViewCust.h"
#include "tables/ViewFacility.h"
#include "tables/ViewGtx.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"
#include "tables/ViewProp.h"
#include "tables/attribute_windows/SetAtt.h"
#include "tables/attribute_windows/ViewAttList.h"
#include "tables/attribute_windows/ViewDBDef.h"
#include "tables/table_bindings.h"

namespace nv::shell {
namespace {

void pump_once() {
  QApplication::processEvents(QEventLoop::AllEvents, 10);
  QThread::msleep(5);
}

// The step a test stands at: the test's name and the line of its last wait,
// named when a modal window or the whole test outlasts its bound.
class Steps {
 public:
  static void note(const std::source_location& at) {
    std::lock_guard<std::mutex> hold(mutex());
    line() = int(at.line());
  }
  static void begin(const std::string& test) {
    std::lock_guard<std::mutex> hold(mutex());
    name() = test;
    line() = 0;
  }
  static std::string now() {
    std::lock_guard<std::mutex> hold(mutex());
    return name() + (line() ? ", after the step at line " + std::to_string(line()) : ", at its start");
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::string& name() {
    static std::string n;
    return n;
  }
  static int& line() {
    static int l = 0;
    return l;
  }
};

// A modal window or menu that stands unanswered past its bound would block
// the run for good: the test's timed answer came before it stood, or missed
// it. It fails the test, naming the window and the step, and is closed, so
// the wait that opened it ends and the test goes on to its own checks.
class ModalGuard {
 public:
  static constexpr qint64 kBoundMs = 60000;
  // A shorter bound for a test of the guard itself.
  struct Bound {
    explicit Bound(qint64 ms) { bound() = ms; }
    ~Bound() { bound() = kBoundMs; }
  };
  static void start() {
    static QTimer* timer = nullptr;
    if (timer) return;
    timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [] { look(); });
    timer->start(100);
  }

 private:
  static qint64& bound() {
    static qint64 b = kBoundMs;
    return b;
  }
  static void look() {
    static QPointer<QWidget> standing;
    static QElapsedTimer since;
    QWidget* w = QApplication::activePopupWidget();
    if (!w) w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) {
      standing = nullptr;
      return;
    }
    if (w != standing) {
      standing = w;
      since.start();
      return;
    }
    if (since.elapsed() < bound()) return;
    const std::string title = w->windowTitle().toStdString();
    const std::string kind = w->metaObject()->className();
    ADD_FAILURE() << "the " << kind << " \"" << title << "\" stood unanswered for " << bound() / 1000
                  << " s in " << Steps::now() << ": it was closed";
    standing = nullptr;
    if (auto* d = qobject_cast<QDialog*>(w))
      d->done(QDialog::Rejected);
    else
      w->close();
  }
};

// A test that runs past its bound is stuck where no event loop turns (no
// modal's guard can reach it): the run is ended naming the test and its
// step, where it would otherwise print nothing until its time limit.
class HangGuard : public ::testing::EmptyTestEventListener {
 public:
  static constexpr auto kBound = std::chrono::minutes(8);
  HangGuard() {
    watcher_ = std::thread([this] {
      std::unique_lock<std::mutex> hold(mutex_);
      while (!done_) {
        if (running_ && std::chrono::steady_clock::now() - started_ > kBound) {
          std::fprintf(stderr, "%s has run for %d minutes: the run is ended\n", Steps::now().c_str(),
                       int(std::chrono::duration_cast<std::chrono::minutes>(kBound).count()));
          std::fflush(stderr);
          std::_Exit(3);
        }
        wake_.wait_for(hold, std::chrono::seconds(1));
      }
    });
  }
  ~HangGuard() override {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    watcher_.join();
  }
  void OnTestStart(const ::testing::TestInfo& info) override {
    Steps::begin(std::string(info.test_suite_name()) + "." + info.name());
    std::lock_guard<std::mutex> hold(mutex_);
    started_ = std::chrono::steady_clock::now();
    running_ = true;
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::lock_guard<std::mutex> hold(mutex_);
    running_ = false;
  }

 private:
  std::thread watcher_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::chrono::steady_clock::time_point started_;
  bool running_ = false, done_ = false;
};

// Framed: the frame stands round the client on every side (a window the
// window manager is still mapping can report a frame of a pixel).
bool framed(const QWidget& w) {
  const QRect outer = w.frameGeometry(), inner = w.geometry();
  return outer != inner && outer.contains(inner);
}

// What `act` does with the program's own message boxes, each answered by
// Return once it stands framed; the text of the last one.
std::string answered_by_return(const std::function<void()>& act) {
  NvPlatformHooks h = nv::platform::hooks();
  const NvPlatformHooks was = h;
  h.msg_box = qt_hooks().msg_box;
  nv::platform::set_hooks(&h);
  std::string said;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !framed(*box)) return;
    said = box->text().toStdString();
    QTest::keyClick(box, Qt::Key_Return);
  });
  answer.start(200);
  act();
  answer.stop();
  nv::platform::set_hooks(&was);
  return said;
}

pid_t spawn(const std::vector<std::string>& args, int keep_fd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int null = ::open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(null, 1);
  dup2(null, 2);
  for (int fd = 3; fd < 256; ++fd)
    if (fd != keep_fd) ::close(fd);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// One X server and window manager for the whole program.
class XSession : public ::testing::Environment {
 public:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The screen's size may be asked for (a second run of some tests).
    const char* size = std::getenv("NV_TEST_SCREEN");
    const std::string screen = std::string(size && *size ? size : "1600x1000") + "x24";
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                     "-noreset"},
                    fds[1]);
    ::close(fds[1]);
    std::string display;
    pollfd p{fds[0], POLLIN, 0};
    char buf[32];
    while (display.find('\n') == std::string::npos && ::poll(&p, 1, 15000) > 0) {
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      display.append(buf, std::size_t(n));
    }
    ::close(fds[0]);
    ASSERT_NE(display.find('\n'), std::string::npos) << "Xvfb did not start";
    display = ":" + display.substr(0, display.find('\n'));
    setenv("DISPLAY", display.c_str(), 1);
    wm_ = spawn({"openbox", "--sm-disable"});
    qputenv("QT_QPA_PLATFORM", "xcb");
    nv::test::keep_user_folders_out_of_home();
    static int argc = 1;
    static char name[] = "app_window_frames_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
    // The window manager takes a moment to start: a window mapped before
    // may stay unframed, so probe with fresh ones until one is framed.
    bool up = false;
    for (int probe = 0; probe < 30 && !up; ++probe) {
      QWidget w;
      w.resize(50, 50);
      w.show();
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < 500 && !(up = framed(w))) pump_once();
    }
    ASSERT_TRUE(up) << "the window manager did not start";
    ModalGuard::start();
    ::testing::UnitTest::GetInstance()->listeners().Append(new HangGuard);
  }
  void TearDown() override {
    delete app_;
    stop(wm_);
    stop(server_);
  }

 private:
  pid_t server_ = -1, wm_ = -1;
  QApplication* app_ = nullptr;
};

const auto* const kSession = ::testing::AddGlobalTestEnvironment(new XSession);

void pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) pump_once();
}

// Until what the test needs has happened; a wait that runs out fails the
// test where it was asked for, so nothing after it checks a window that
// never came to the state waited for.
bool pump_until(const std::function<bool()>& done,
                std::source_location at = std::source_location::current()) {
  Steps::note(at);
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 20000) pump_once();
  const bool met = done();
  if (!met) ADD_FAILURE_AT(at.file_name(), int(at.line())) << "waited 20 s for what never came";
  return met;
}

// Until the window manager has framed the window and the placement has
// settled on it.
void wait_settled(QWidget& w, std::source_location at = std::source_location::current()) {
  Steps::note(at);
  QElapsedTimer t;
  t.start();
  qint64 nudged = 0;
  while (t.elapsed() < 20000 && (!framed(w) || w.property("nv_want_outer").isValid())) {
    pump(20);
    // Qt reads a window's frame again at its next configure event: a frame
    // the window manager put round it before Qt asked (a loaded machine's
    // timing) stays unknown till then.
    if (!framed(w) && w.isVisible() && t.elapsed() - nudged > 2000) {
      nudged = t.elapsed();
      const QPoint at = w.pos();
      w.move(at + QPoint(1, 0));
      pump(20);
      w.move(at);
    }
  }
  pump(300);
  ASSERT_TRUE(framed(w)) << "the window manager framed no window";
  ASSERT_FALSE(w.property("nv_want_outer").isValid()) << "the placement never settled on the window";
}

// A dialog named as a form: sizable and laid out by hand, or of the fixed
// size its layout gives, over the main window as the program's dialogs are.
class ViewCon : public QDialog {
 public:
  ViewCon(QWidget* parent, bool fixed) : QDialog(parent) {
    setObjectName("ViewCon");
    if (fixed) {
      auto* body = new QLineEdit;
      body->setMinimumWidth(380);
      auto* ok = new QPushButton("OK");
      Lay_Out_Dialog(this, body, {ok});
    } else {
      (new QLineEdit(this))->setGeometry(10, 10, 200, 24);
      resize(420, 300);
    }
  }
};

class WindowFrames : public ::testing::Test {
 protected:
  test::TempTree tree;
  QMainWindow main;
  void SetUp() override {
    test::reset_all();
    settings_globals().Settings_Folder = tree.folder("ini");
    main.setGeometry(40, 60, 1200, 800);
    neighbour_seams().Main_Window = [this]() -> QWidget* { return &main; };
  }
  void open_and_close_four_times(bool fixed);
};

TEST_F(WindowFrames, AFormOpensWhereAndAsLargeAsItWasClosed) {
  main.show();
  wait_settled(main);
  // A dialog of fixed size shown again and again straight after another
  // sometimes reports a frame of a pixel under Xvfb's window manager, for
  // a while, and is left out here; a sizable form shows what is at stake.
  open_and_close_four_times(false);
}

// A dialog made without a parent is owned, while it runs, by the window it
// opens from, as a message box is: over the main window, a dialog opened
// from another dialog over that one; after it the dialog is as it was made.
TEST_F(WindowFrames, ADialogIsOwnedByTheWindowItOpensFrom) {
  main.show();
  wait_settled(main);
  main.activateWindow();
  pump_until([&] { return QApplication::activeWindow() == &main; });
  FormDialog outer, inner;
  outer.resize(300, 200);
  inner.resize(200, 120);
  QWidget* outer_owner = nullptr;
  QWidget* inner_owner = nullptr;
  QWindow* outer_transient = nullptr;
  QWindow* inner_transient = nullptr;
  QTimer::singleShot(500, [&] {
    outer_owner = outer.parentWidget();
    outer_transient = outer.windowHandle() ? outer.windowHandle()->transientParent() : nullptr;
    QTimer::singleShot(500, [&] {
      inner_owner = inner.parentWidget();
      inner_transient = inner.windowHandle() ? inner.windowHandle()->transientParent() : nullptr;
      inner.reject();
    });
    run_modal(inner, [] {});
    outer.reject();
  });
  run_modal(outer, [] {});
  EXPECT_EQ(outer_owner, &main);
  EXPECT_EQ(outer_transient, main.windowHandle());
  EXPECT_EQ(inner_owner, &outer) << "a dialog opened from a dialog is not owned by it";
  EXPECT_EQ(inner_transient, outer.windowHandle());
  EXPECT_EQ(outer.parentWidget(), nullptr);
  EXPECT_EQ(inner.parentWidget(), nullptr);
}

// A dialog or box that no timed answer reaches (it came after the answer,
// or the answer missed it) is failed by its name and the step it stood at,
// and closed: the run goes on, where it blocked until its time limit.
TEST_F(WindowFrames, AModalNobodyAnswersFailsByNameAndIsClosed) {
  main.show();
  wait_settled(main);
  const ModalGuard::Bound shorter(1500);
  struct Case {
    const char* title;
    std::function<void()> open;
  };
  FormDialog form;
  form.setWindowTitle("Nobody Answers This Dialog");
  form.resize(300, 160);
  const Case cases[] = {
      {"Nobody Answers This Dialog", [&] { run_modal(form, [] {}); }},
      {"Nobody Answers This Box",
       [] { qt_message_box("Continue...", "Nobody Answers This Box", NV_MB_YESNO | NV_MB_QUESTION); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ::testing::TestPartResultArray failures;
    QElapsedTimer t;
    {
      ::testing::ScopedFakeTestPartResultReporter catcher(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      Steps::note(std::source_location::current());
      t.start();
      c.open();
    }
    EXPECT_LT(t.elapsed(), 30000);
    ASSERT_EQ(failures.size(), 1);
    const std::string said = failures.GetTestPartResult(0).message();
    EXPECT_NE(said.find(std::string("\"") + c.title + "\" stood unanswered"), std::string::npos) << said;
    EXPECT_NE(said.find("WindowFrames.AModalNobodyAnswersFailsByNameAndIsClosed, after the step at line"),
              std::string::npos)
        << said;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

void WindowFrames::open_and_close_four_times(bool fixed) {
  QRect closed;
  for (int opening = 0; opening < 4; ++opening) {
    ViewCon form(&main, fixed);
    Restore_Form_Placement(&form, kFormViewCon, 0.5f, 0.5f, 1);
    form.show();
    wait_settled(form);
    if (opening == 0) {
      // Where the user puts it.
      form.move(300, 220);
      if (!fixed) form.resize(500, 340);
      pump(300);
    } else {
      EXPECT_EQ(form.frameGeometry(), closed) << "opening " << opening;
    }
    closed = form.frameGeometry();
    Save_Form_Placement(&form, kFormViewCon, 0, 1);
    form.hide();
    pump(100);
    // A program started again knows no frame.
    reset_form_placement_state();
  }
}

TEST_F(WindowFrames, TheMainWindowStartsWhereItEnded) {
  // Each start shows the window, then gives it the place saved at the end
  // of the last, as the start-up does.
  WindowPlacement saved;
  saved.left = 90 * 15;
  saved.top = 147 * 15;
  saved.width = 1024 * 15;
  saved.height = 720 * 15;
  const QRect first(90, 147, 1024, 720);
  for (int start = 0; start < 3; ++start) {
    reset_form_placement_state();
    form_placement_state().twips_per_pixel_x = form_placement_state().twips_per_pixel_y = 15;
    QMainWindow w;
    w.show();
    apply_window_placement(&w, saved);
    wait_settled(w);
    EXPECT_EQ(w.frameGeometry(), first) << "start " << start;
    saved = window_placement_twips(&w);
    w.hide();
    pump(100);
  }
}

// A box raised from a window inside the main window leaves that window in
// front: with the editor maximised behind it, a table whose cell editor
// refused a typed value (and closed) is still the one the user types into.
TEST_F(WindowFrames, AWindowKeepsTheFrontAfterABoxItRaised) {
  auto* area = new QMdiArea;
  main.setCentralWidget(area);
  main.show();
  wait_settled(main);
  QMdiSubWindow* editor = area->addSubWindow(new QLineEdit);
  editor->setWindowTitle("Editor");
  editor->showMaximized();
  auto* body = new QWidget;
  auto* grid = new QLineEdit(body);
  auto* cell = new QLineEdit(body);
  cell->move(0, 30);
  QMdiSubWindow* table = area->addSubWindow(body);
  table->setWindowTitle("Pipe Data");
  table->show();
  for (const int32_t flags : {int32_t(NV_MB_OK | NV_MB_EXCLAMATION), int32_t(NV_MB_YESNO | NV_MB_QUESTION)}) {
    area->setActiveSubWindow(table);
    cell->show();
    cell->setFocus();
    pump_until([&] { return area->activeSubWindow() == table && QApplication::activeWindow() == &main; });
    ASSERT_EQ(area->activeSubWindow(), table);
    QTimer::singleShot(300, [] {
      if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    qt_message_box("Invalid Number - Enter A Numeric Value...", "Norvanta Error...", flags);
    // The cell editor closes once the box is answered.
    nv::platform::hide_cell_editor(cell, grid);
    pump(500);
    EXPECT_EQ(area->activeSubWindow(), table) << "the editor came to the front";
    EXPECT_TRUE(QApplication::activeWindow() == &main);
    EXPECT_TRUE(table->isAncestorOf(QApplication::focusWidget()));
  }
  main.setCentralWidget(nullptr);
}

// A box asked while a window inside the main window works (a solve's log,
// a table) opens in front of the main window and takes the keys, whether the
// main window or a dialog over it is in front.
TEST_F(WindowFrames, ABoxOpensInFrontOfTheWindowInFront) {
  auto* area = new QMdiArea;
  main.setCentralWidget(area);
  main.show();
  wait_settled(main);
  auto* body = new QWidget;
  auto* cancel = new QPushButton("Cancel", body);
  QMdiSubWindow* log = area->addSubWindow(body);
  log->setWindowTitle("Solution Log...");
  log->show();
  QDialog dialog(&main);
  dialog.resize(300, 200);
  for (QWidget* front : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&dialog)}) {
    SCOPED_TRACE(front == &main ? "the main window in front" : "a dialog in front");
    if (front == &dialog) {
      dialog.show();
      wait_settled(dialog);
    } else {
      area->setActiveSubWindow(log);
      cancel->setFocus();
    }
    front->activateWindow();
    pump_until([&] { return QApplication::activeWindow() == front; });
    ASSERT_EQ(QApplication::activeWindow(), front);
    std::string seen_active = "none";
    QWindow* seen_parent = nullptr;
    bool seen_visible = false;
    // Until the box has the keys, or a while passed.
    QElapsedTimer since;
    since.start();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QMessageBox* box = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) box = m;
      if (!box || (QApplication::activeWindow() != box && since.elapsed() < 10000)) return;
      seen_visible = true;
      QWidget* active = QApplication::activeWindow();
      seen_active = active == box ? "the box" : active ? active->metaObject()->className() : "none";
      seen_parent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
      box->close();
    });
    watch.start(50);
    qt_message_box("Error Reading The Pipe Property Table...", "Norvanta Error...", NV_MB_OK);
    EXPECT_TRUE(seen_visible);
    EXPECT_EQ(seen_active, "the box") << "the box is not the window in front";
    EXPECT_EQ(seen_parent, front->windowHandle()) << "the box does not stand over the window in front";
    pump(200);
  }
  dialog.hide();
  main.setCentralWidget(nullptr);
}

// Every window that opens inside the main window, maximised there, while
// the window manager maximises, restores and resizes the main window, and
// while the window itself is minimised and restored, with a model open and
// after it closed. A maximised window is resized inside the main window's
// layout (and its geometry animation): a window that ran the event loop in
// its own resize let the next change in half way, and the program ended
// with a segmentation fault.
QMdiSubWindow* frame_of(QWidget* w) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}

class MainWindowFrames : public test::WindowTest {
 protected:
  void SetUp() override {
    test::WindowTest::SetUp();
    // The rooms' hooks as the program wires them: the windows open inside
    // the main window.
    wire_room_hooks();
    settings_globals().Reminders_On = 0;
    copy_samples({"District"});
    // The windows run the event loop as the program's do; no box is
    // expected, and one that opens is answered at once by the recorder.
    NvPlatformHooks h = nv::platform::hooks();
    h.process_events = qt_hooks().process_events;
    h.esc_poll = qt_hooks().esc_poll;
    nv::platform::set_hooks(&h);
    main_window()->setGeometry(40, 60, 1200, 800);
    main_window()->show();
    wait_settled(*main_window());
  }
  void open_district() {
    open_sample("District");
    run(100);
  }
  // The District open in the editor, maximised: the whole editor in view,
  // its prompt line at the foot of the area.
  nv::editor::GDI* maximised_editor() {
    open_district();
    nv::editor::Show_Editor();
    run(300);
    nv::editor::GDI* g = nv::editor::gdi();
    if (!g || !frame_of(g)) return nullptr;
    frame_of(g)->showMaximized();
    wait_for([g] {
      return g->CMD_LINE->isVisible() &&
             QApplication::widgetAt(g->CMD_LINE->lineEdit()->mapToGlobal(QPoint(4, 4))) ==
                 g->CMD_LINE->lineEdit();
    });
    return g;
  }
  // The District open in the editor, which stands on the left two thirds
  // of the area (room for a table on the right), its command box shown.
  nv::editor::GDI* editor_on_the_left() {
    open_district();
    nv::editor::Show_Editor();
    run(300);
    nv::editor::GDI* g = nv::editor::gdi();
    if (!g || !frame_of(g) || !frame_of(g)->mdiArea()) return nullptr;
    QMdiSubWindow* editor = frame_of(g);
    QMdiArea* area = editor->mdiArea();
    editor->showNormal();
    editor->setGeometry(0, 0, area->viewport()->width() * 2 / 3, area->viewport()->height());
    QLineEdit* box = g->CMD_LINE->lineEdit();
    wait_for(
        [box] { return box->isVisible() && QApplication::widgetAt(box->mapToGlobal(QPoint(4, 4))) == box; });
    return g;
  }
  // Analysis > Solve; the person reads the log and closes it.
  static void solve_and_close_log() {
    QTimer close_log;
    QObject::connect(&close_log, &QTimer::timeout, [] {
      nv::analysis::SolveLog* log = nv::analysis::SolveLog::instance();
      if (log && log->isVisible() && log->cmd[0]->isEnabled()) log->cmd_Click(0);
    });
    close_log.start(200);
    nv::analysis::Solve_From_Menu(0);
    close_log.stop();
  }
  void close_model() {
    Drop_Model_Changes();
    Close_Model(1, 0);
    run(100);
  }
  // Until the window manager has done what was asked, and a moment more for
  // what follows it: in an event loop of its own, as the program's own loop
  // delivers the window manager's changes. A wait that runs out (10 s)
  // fails the test at the line that asked for it.
  static bool wait_for(const std::function<bool()>& done,
                       std::source_location at = std::source_location::current()) {
    Steps::note(at);
    QEventLoop loop;
    QElapsedTimer t;
    t.start();
    QTimer poll;
    bool met = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      met = done();
      if (met || t.elapsed() > 10000) loop.quit();
    });
    poll.start(10);
    loop.exec();
    run(60);
    if (!met) ADD_FAILURE_AT(at.file_name(), int(at.line())) << "waited 10 s for what never came";
    return met;
  }
  static void run(int ms, std::source_location at = std::source_location::current()) {
    Steps::note(at);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // Keys as the window system gives them to the main window.
  static void type_text(const std::string& text) {
    for (char c : text) QTest::keyClick(main_window()->windowHandle(), c);
    run(60);
  }
  static void press_return() {
    QTest::keyClick(main_window()->windowHandle(), Qt::Key_Return);
    run(300);
  }
  // A click of the left button at a point of a control, the pointer moved
  // there first, through the main window.
  static void click_at(QWidget* w, QPoint local) {
    QWindow* main = main_window()->windowHandle();
    const QPoint at = w->mapTo(w->window(), local);
    QTest::mouseMove(main, at);
    QTest::qWait(20);
    QTest::mouseClick(main, Qt::LeftButton, {}, at);
    run(100);
  }
  // The main window as the user changes it by its frame. Restored, it
  // takes the place it had (a look at the maximised place, before the
  // window manager's answer, kept the screen's whole size).
  static void change_main_window() {
    Norvanta* m = main_window();
    m->showMaximized();
    ASSERT_TRUE(wait_for([m] { return m->width() > 1300; }))
        << "maximised, the main window stayed " << m->width() << "x" << m->height();
    m->showNormal();
    EXPECT_TRUE(wait_for([m] { return m->width() < 1300; }))
        << "restored, the main window kept " << m->width() << "x" << m->height();
    m->resize(1000, 640);
    wait_for([m] { return m->width() == 1000; });
    m->resize(1200, 800);
    wait_for([m] { return m->width() == 1200; });
  }
};

TEST_F(MainWindowFrames, AMaximisedWindowInsideLivesThroughTheMainWindowsChanges) {
  const std::string report = models + "report.txt";
  {
    std::ofstream f(report);
    f << "A report line\n";
  }
  struct Inside {
    const char* name;
    std::function<QWidget*()> open;
  };
  const std::vector<Inside> windows = {
      {"pipe data", [] { return nv::tables::Show_View_Pipe(); }},
      {"node data", [] { return nv::tables::Show_View_Node(); }},
      {"customer data", [] { return nv::tables::Show_View_Cust(); }},
      {"user text", [] { return nv::tables::Show_View_Gtx(); }},
      {"connections", [] { return nv::tables::Show_View_Con(); }},
      {"header data", [] { return nv::analysis::Show_View_Hdr(); }},
      {"model notes", [] { return Show_ViewNotes(); }},
      {"property table", [] { return nv::tables::Show_View_Prop(); }},
      {"report",
       [&]() -> QWidget* {
         nv::output::Show_Report_File(report, "Report...");
         const auto list = main_window_hooks().Main_Mdi_Area()->subWindowList(QMdiArea::CreationOrder);
         return list.isEmpty() ? nullptr : list.back();
       }},
      {"editor",
       [] {
         nv::editor::Show_Editor();
         return nv::editor::gdi();
       }},
  };
  for (const bool model_closed : {false, true}) {
    for (const Inside& w : windows) {
      SCOPED_TRACE(std::string(w.name) + (model_closed ? ", model closed under it" : ""));
      if (!startup_globals().Model_Loaded) open_district();
      QPointer<QMdiSubWindow> sub = frame_of(w.open());
      ASSERT_TRUE(sub) << "the window did not open inside the main window";
      sub->showMaximized();
      run(100);
      if (model_closed) close_model();
      change_main_window();
      if (sub) {
        sub->showMinimized();
        run(60);
        change_main_window();
        if (sub) sub->showMaximized();
        run(60);
      }
      if (sub) sub->close();
      wait_for([&] { return !sub || !sub->isVisible(); });
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

// A window the program made fill the area (the editor's own maximise, with
// other windows open behind it) follows the area when the main window is
// restored smaller: it stood about 1,556 px wide in a main window of 1024,
// its side panel, command box and buttons cut off.
TEST_F(MainWindowFrames, AWindowThatFillsTheAreaFollowsItWhenTheMainWindowShrinks) {
  open_district();
  nv::tables::Show_View_Pipe();
  nv::tables::Show_View_Node();
  Show_ViewNotes();
  main_window()->showMaximized();
  wait_for([] { return main_window()->isMaximized(); });
  nv::editor::Show_Editor();
  run(300);
  nv::editor::GDI* g = nv::editor::gdi();
  ASSERT_NE(g, nullptr);
  QMdiSubWindow* editor = frame_of(g);
  QMdiArea* area = editor->mdiArea();
  g->Maximize_Window();
  run(200);
  ASSERT_EQ(editor->width(), area->viewport()->width());
  main_window()->showNormal();
  main_window()->setGeometry(40, 60, 1024, 720);
  wait_for([&] { return main_window()->width() <= 1024 && editor->width() <= area->viewport()->width(); });
  EXPECT_EQ(editor->geometry().left(), 0);
  EXPECT_EQ(editor->width(), area->viewport()->width()) << "the area is " << area->viewport()->width();
  EXPECT_LE(editor->geometry().bottom(), area->viewport()->height());
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screen->grabWindow(0).save(QString::fromStdString(
        (test::test_output("AWindowThatFillsTheAreaFollowsIt") / "restored.png").string()));
  close_model();
}

// The editor's resize, with each side panel shown (the command list, the
// tool palette, the overview): no event runs inside it, no box opens from
// it or from a paint, and a long redraw it asks for is cut by Esc.
struct ResizeWatch {
  int events_in_resize = 0, boxes_in_paint = 0, boxes = 0, draws = 0, draws_in_resize = 0, draws_cut = 0;
};
ResizeWatch g_watch;

int32_t box_outside_paint(const char*, const char*, int32_t) {
  ++g_watch.boxes;
  if (nv::platform::in_layout_scope() || nv::editor::paint_state().Painting != 0) ++g_watch.boxes_in_paint;
  return NV_ID_OK;
}

TEST_F(MainWindowFrames, TheEditorsResizeRunsNoEventAndItsRedrawStopsOnEsc) {
  open_district();
  nv::editor::Show_Editor();
  run(300);
  QPointer<QMdiSubWindow> editor = frame_of(nv::editor::gdi());
  ASSERT_TRUE(editor);
  NvPlatformHooks h = nv::platform::hooks();
  h.msg_box = box_outside_paint;
  nv::platform::set_hooks(&h);
  nv::editor::paint_state().Timing_Mode = 1;
  // A drawing that takes long unless Esc stops it; it asks for the Esc.
  auto& calls = nv::editor::drawing_calls();
  const auto real = calls.DrawPict;
  const auto slow = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                       int32_t, int32_t, int16_t*, int16_t*, int16_t*, int32_t) -> int32_t {
    ++g_watch.draws;
    if (nv::platform::in_layout_scope()) ++g_watch.draws_in_resize;
    if (nv::editor::GDI* g = nv::editor::gdi())
      QCoreApplication::postEvent(g->current_picture(),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1500) {
      if (nv::platform::esc_poll() == -1) {
        ++g_watch.draws_cut;
        return 0;
      }
      QThread::msleep(5);
    }
    return 0;
  };
  calls.DrawPict = slow;
  // Any event loop run inside the resize fires this.
  QTimer spy;
  QObject::connect(&spy, &QTimer::timeout, [] {
    if (nv::platform::in_layout_scope()) ++g_watch.events_in_resize;
  });
  spy.start(0);
  struct Panel {
    const char* name;
    int16_t code;
  };
  for (const Panel& panel : {Panel{"command list", 82}, Panel{"tool palette", 83}, Panel{"overview", 89}}) {
    SCOPED_TRACE(panel.name);
    ASSERT_TRUE(editor);
    nv::editor::GDI_GRD_CMD_TP_Toggle(panel.code);
    run(200);
    g_watch = ResizeWatch{};
    editor->showMaximized();
    run(200);
    change_main_window();
    editor->showNormal();
    run(200);
    editor->resize(900, 600);
    // The redraw it asks for, and the box telling its time after it, on a
    // loaded machine too.
    wait_for([] {
      return g_watch.boxes > 0 && nv::editor::paint_state().Draw_Time_Queued == 0 &&
             nv::editor::paint_state().Painting == 0;
    });
    EXPECT_EQ(g_watch.events_in_resize, 0) << "events ran inside the editor's resize";
    EXPECT_EQ(g_watch.boxes_in_paint, 0) << "a box opened from a paint or a resize";
    EXPECT_GT(g_watch.boxes, 0) << "the draw time was not told";
    EXPECT_GT(g_watch.draws, 0);
    EXPECT_EQ(g_watch.draws_in_resize, 0) << "the picture was drawn inside the resize";
    EXPECT_EQ(g_watch.draws_cut, g_watch.draws) << "Esc did not stop a redraw the resize asked for";
    // The model drawn, for a person to look at.
    calls.DrawPict = real;
    nv::editor::paint_state().Timing_Mode = 0;
    editor->resize(1000, 700);
    run(600);
    main_window()->grab().save(QString::fromStdString(
        (test::test_output("TheEditorsResize") / (std::string(panel.name) + ".png")).string()));
    calls.DrawPict = slow;
    nv::editor::paint_state().Timing_Mode = 1;
  }
  spy.stop();
  nv::editor::paint_state().Timing_Mode = 0;
  calls.DrawPict = real;
  if (editor) editor->close();
  wait_for([&] { return !editor || !editor->isVisible(); });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Esc leaves the property table and the item summary's specifications as
// their Close does.
TEST_F(MainWindowFrames, EscClosesThePropertyTableAndTheItemSummarySpecifications) {
  open_district();
  QPointer<nv::tables::ViewProp> prop = nv::tables::Show_View_Prop();
  ASSERT_TRUE(prop);
  wait_for([&] { return prop->isVisible(); });
  nv::platform::FlexGrid* grid = nullptr;
  for (auto* g : prop->findChildren<nv::platform::FlexGrid*>())
    if (g->isVisible()) grid = g;
  ASSERT_TRUE(grid);
  grid->setFocus();
  wait_for([&] { return grid->hasFocus(); });
  main_window()->grab().save(
      QString::fromStdString((test::test_output("EscClosesThePropertyTable") / "before_esc.png").string()));
  QTest::keyClick(grid, Qt::Key_Escape);
  wait_for([&] { return !prop || !prop->isVisible(); });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!prop || !prop->isVisible()) << "the property table stayed open";
  QPointer<nv::tables::SetItemSum> sum = nv::tables::Show_SetItemSum();
  ASSERT_TRUE(sum);
  wait_for([&] { return sum->isVisible(); });
  sum->LST_ITEM->setFocus();
  main_window()->grab().save(QString::fromStdString(
      (test::test_output("EscClosesThePropertyTable") / "specifications.png").string()));
  QTest::keyClick(sum->LST_ITEM, Qt::Key_Escape);
  wait_for([&] { return !sum || !sum->isVisible(); });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!sum || !sum->isVisible()) << "the specifications stayed open";
  EXPECT_EQ(form_placement_state().Form_Table[kFormSetItemSum].open, 0);
}

// The window in front is in front again after a solve: Node Data over the
// maximised editor, Analysis > Solve, the log's Close.
TEST_F(MainWindowFrames, TheWindowInFrontBeforeASolveIsInFrontAfterIt) {
  open_district();
  nv::editor::Show_Editor();
  run(200);
  QMdiSubWindow* editor = frame_of(nv::editor::gdi());
  ASSERT_TRUE(editor);
  editor->showMaximized();
  wait_for([&] { return editor->isMaximized(); });
  QPointer<QMdiSubWindow> nodes = frame_of(nv::tables::Show_View_Node());
  ASSERT_TRUE(nodes);
  QMdiArea* area = main_window_hooks().Main_Mdi_Area();
  wait_for([&] { return area->activeSubWindow() == nodes; });
  ASSERT_EQ(area->activeSubWindow(), nodes);
  solve_and_close_log();
  wait_for([&] { return nodes && area->activeSubWindow() == nodes; });
  ASSERT_TRUE(nodes);
  EXPECT_EQ(area->activeSubWindow(), nodes.data()) << "the solve left another window in front";
  EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).back(), nodes.data());
  EXPECT_TRUE(nodes->isAncestorOf(QApplication::focusWidget()));
  main_window()->grab().save(QString::fromStdString(
      (test::test_output("TheWindowInFrontAfterASolve") / "after_solve.png").string()));
  if (nodes) nodes->close();
  wait_for([&] { return !nodes || !nodes->isVisible(); });
}

// Every command a window starts over the maximised editor (its own Solve
// tool, which repaints the editor and shows the log; a refusal box) leaves
// that window in front with the keys: the tables' Solve raised the table
// inside its frame and left the editor in front, and Mass Update fell
// behind the editor after OK on its refusal.
QMdiSubWindow* top_shown(QMdiArea* area);

// The window of `w` is the one in front inside the main window, with the keys.
bool in_front_with_keys(QWidget* w) {
  QMdiArea* area = main_window_hooks().Main_Mdi_Area();
  QMdiSubWindow* sub = frame_of(w);
  return sub && area->activeSubWindow() == sub && top_shown(area) == sub &&
         QApplication::activeWindow() == main_window() && sub->isAncestorOf(QApplication::focusWidget());
}

TEST_F(MainWindowFrames, AWindowStaysInFrontWithTheKeysAfterACommandOrBoxItStarted) {
  QPointer<QMdiSubWindow> editor = frame_of(maximised_editor());
  ASSERT_TRUE(editor);
  nv::tables::bind_table_seams();
  QMdiArea* area = main_window_hooks().Main_Mdi_Area();
  const auto shot = [](const std::string& name) {
    main_window()->grab().save(QString::fromStdString(
        (test::test_output("AWindowStaysInFrontAfterItsCommand") / (name + ".png")).string()));
  };
  // A log the person closes as soon as the solve ends.
  QTimer close_log;
  QObject::connect(&close_log, &QTimer::timeout, [] {
    nv::analysis::SolveLog* log = nv::analysis::SolveLog::instance();
    if (log && log->isVisible() && log->cmd[0]->isEnabled()) log->cmd_Click(0);
  });
  // A table's own Solve tool.
  const auto solve_from = [&](const char* name, QWidget* table, const std::function<void()>& click) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(table);
    QPointer<QMdiSubWindow> sub = frame_of(table);
    wait_for([&] { return in_front_with_keys(table); });
    close_log.start(200);
    click();
    close_log.stop();
    wait_for([&] { return sub && in_front_with_keys(sub->widget()); });
    ASSERT_TRUE(sub);
    QMdiSubWindow* front = area->activeSubWindow();
    EXPECT_TRUE(in_front_with_keys(sub->widget()))
        << "after the solve " << (front ? front->windowTitle().toStdString() : "nothing") << " is in front";
    // What is typed goes to the table, not to the editor's command box.
    const QString command = nv::editor::gdi()->CMD_LINE->currentText();
    type_text("x");
    EXPECT_EQ(nv::editor::gdi()->CMD_LINE->currentText(), command);
    shot(name);
    sub->close();
    wait_for([&] { return !sub || !sub->isVisible(); });
  };
  {
    QPointer<nv::tables::ViewPipe> v = nv::tables::Show_View_Pipe();
    solve_from("Pipe Data", v, [&] { v->IMG_SOLVE_Click(); });
  }
  {
    QPointer<nv::tables::ViewNode> v = nv::tables::Show_View_Node();
    solve_from("Node Data", v, [&] { v->IMG_SOLVE_Click(); });
  }
  {
    QPointer<nv::tables::ViewCust> v = nv::tables::Show_View_Cust();
    solve_from("Customer Data", v, [&] { v->IMG_SOLVE_Click(); });
  }
  // Header Data's solve closes the view and opens it again in front.
  {
    SCOPED_TRACE("Header Data");
    QPointer<nv::analysis::ViewHdr> v = nv::analysis::Show_View_Hdr();
    ASSERT_TRUE(v);
    wait_for([&] { return in_front_with_keys(v); });
    close_log.start(200);
    v->IMG_SOLVE_Click();
    close_log.stop();
    wait_for([&] { return nv::analysis::ViewHdr::instance() && in_front_with_keys(nv::analysis::ViewHdr::instance()); });
    nv::analysis::ViewHdr* after = nv::analysis::ViewHdr::instance();
    ASSERT_TRUE(after);
    QMdiSubWindow* front = area->activeSubWindow();
    EXPECT_TRUE(in_front_with_keys(after))
        << "after the solve " << (front ? front->windowTitle().toStdString() : "nothing") << " is in front";
    shot("Header Data");
    QPointer<QMdiSubWindow> sub = frame_of(after);
    sub->close();
    wait_for([&] { return !sub || !sub->isVisible(); });
  }
  // Mass Update's refusal of "+abc" for a pipe's number, answered by OK.
  {
    SCOPED_TRACE("Mass Update");
    QPointer<nv::tables::SetMassUpdate> d = nv::tables::Show_SetMassUpdate();
    ASSERT_TRUE(d);
    QPointer<QMdiSubWindow> sub = frame_of(d);
    wait_for([&] { return in_front_with_keys(d); });
    const auto pick = [&](QComboBox* c, int32_t code) {
      for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toInt() == code) c->setCurrentIndex(i);
    };
    pick(d->LST_MUP_TYPE, 3);
    d->LST_MUP_TYPE_Click();
    int found = -1;
    for (int i = 0; i < d->LST_SET->count(); ++i)
      if (d->LST_SET->itemData(i).toInt() == 9 || d->LST_SET->itemData(i).toInt() == 11) found = i;
    ASSERT_GE(found, 0) << "no pipe number to update";
    d->LST_SET->setCurrentIndex(found);
    d->LST_SET_Click();
    d->LST_EQUAL->setEditText("+abc");
    const std::string said = answered_by_return([&] {
      d->CMD_APPLY->setFocus();
      QTest::mouseClick(d->CMD_APPLY, Qt::LeftButton);
    });
    EXPECT_NE(said.find("Invalid 'Equal To' Value"), std::string::npos) << said;
    wait_for([&] { return sub && in_front_with_keys(d); });
    ASSERT_TRUE(sub);
    QMdiSubWindow* front = area->activeSubWindow();
    EXPECT_TRUE(in_front_with_keys(d)) << "after the box "
                                       << (front ? front->windowTitle().toStdString() : "nothing")
                                       << " is in front";
    const QString command = nv::editor::gdi()->CMD_LINE->currentText();
    type_text("x");
    EXPECT_EQ(nv::editor::gdi()->CMD_LINE->currentText(), command);
    shot("Mass Update");
    d->CMD_CLOSE_Click();
    wait_for([&] { return !sub || !sub->isVisible(); });
  }
  if (editor) editor->close();
  wait_for([&] { return !editor || !editor->isVisible(); });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A box or a modal window closes and the window the user was in stays in
// front, the editor behind it maximised: Facility Settings closed with
// nothing changed over the windows opened over the editor, and Check
// Connectivity's box answered over Node Data (the Miscellaneous menu showed
// the editor again, still open, in front of it).
TEST_F(MainWindowFrames, TheWindowInFrontStaysInFrontAfterAModalWindowCloses) {
  QPointer<QMdiSubWindow> editor = frame_of(maximised_editor());
  ASSERT_TRUE(editor);
  nv::tables::bind_table_seams();
  QMdiArea* area = main_window_hooks().Main_Mdi_Area();
  struct Opened {
    const char* name;
    std::function<QWidget*()> open;
  };
  const Opened windows[] = {
      {"property table", [] { return nv::tables::Show_View_Prop(); }},
      {"model notes", [] { return Show_ViewNotes(); }},
      {"mass update", [] { return nv::tables::Show_SetMassUpdate(); }},
  };
  std::vector<QPointer<QWidget>> open;
  for (const Opened& o : windows) {
    SCOPED_TRACE(o.name);
    QPointer<QWidget> w = o.open();
    ASSERT_TRUE(w);
    wait_for([&] { return in_front_with_keys(w); });
    ASSERT_TRUE(in_front_with_keys(w));
    open.push_back(w);
  }
  // Facility Settings closed with nothing changed over them.
  {
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
      auto* f = qobject_cast<nv::tables::ViewFacility*>(QApplication::activeModalWidget());
      if (f && f->isVisible()) QTest::mouseClick(f->CMD_CANCEL, Qt::LeftButton);
    });
    cancel.start(300);
    int16_t facility = 14;  // Edit > Facility Settings
    main_window()->mnuE_click(facility);
    cancel.stop();
    run(300);
    QPointer<QWidget> w = open.back();
    wait_for([&] { return w && in_front_with_keys(w); });
    QMdiSubWindow* front = area->activeSubWindow();
    EXPECT_TRUE(w && in_front_with_keys(w)) << (front ? front->windowTitle().toStdString() : "nothing")
                                            << " is in front after Facility Settings";
    EXPECT_TRUE(editor && editor->isMaximized()) << "the editor is no longer maximised";
  }
  // Check Connectivity's box answered with OK over the node table, which
  // opened over the editor (the editor came in front).
  {
    SCOPED_TRACE("Check Connectivity");
    int16_t check = 2;
    QPointer<QMdiSubWindow> viewer = frame_of(nv::tables::Show_View_Node());
    ASSERT_TRUE(viewer);
    wait_for([&] { return in_front_with_keys(viewer->widget()); });
    const std::string said = answered_by_return([&] { main_window()->mnuM_Click(check); });
    EXPECT_NE(said.find("Connectivity Checked"), std::string::npos) << said;
    run(300);
    wait_for([&] { return viewer && in_front_with_keys(viewer->widget()); });
    ASSERT_TRUE(viewer);
    QMdiSubWindow* front = area->activeSubWindow();
    EXPECT_TRUE(in_front_with_keys(viewer->widget()))
        << (front ? front->windowTitle().toStdString() : "nothing") << " is in front";
    EXPECT_TRUE(editor && editor->isMaximized()) << "the editor is no longer maximised";
    open.push_back(viewer->widget());
  }
  for (auto& w : open)
    if (w && frame_of(w)) frame_of(w)->close();
  if (editor) editor->close();
  wait_for([&] { return !editor || !editor->isVisible(); });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window's caption and the Window menu's tick name the window in
// front, whatever brought it forward: a window already open brought
// forward again by its menu item (the model notes named "[Graphic Data
// Interface...]" and the menu ticked the window behind), a report viewer
// opened in place of the one on show (a caption naming no window).
TEST_F(MainWindowFrames, TheCaptionAndTheWindowMenuNameTheWindowInFront) {
  ASSERT_NE(maximised_editor(), nullptr);
  {
    std::ofstream log(settings_globals().Current_Model + ".slg");
    log << "A solution log line\n";
  }
  QMdiArea* area = main_window_hooks().Main_Mdi_Area();
  auto top = [area]() -> QMdiSubWindow* {
    const auto order = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      if ((*it)->isVisible() && !(*it)->isMinimized()) return *it;
    return nullptr;
  };
  auto ticked = [] {
    main_window()->mnuWindow_Click();
    std::string t;
    for (QAction* a : main_window()->mnuWindow->actions())
      if (a->isChecked()) t = a->text().toStdString();
    return t;
  };
  auto check = [&](const char* what, const char* front_title) {
    SCOPED_TRACE(what);
    run(300);
    QMdiSubWindow* front = top();
    ASSERT_NE(front, nullptr);
    const std::string title = front->windowTitle().toStdString();
    EXPECT_EQ(title.rfind(front_title, 0), 0u) << title;
    EXPECT_EQ(area->activeSubWindow(), front) << title;
    const std::string caption = main_window()->windowTitle().toStdString();
    EXPECT_NE(caption.find(" - [" + title + "]"), std::string::npos) << caption;
    EXPECT_EQ(ticked(), title);
  };
  int16_t notes = 4, log = 52;
  main_window()->mnuE_click(notes);
  check("the model notes", "Model Notes");
  nv::tables::Show_View_Pipe();
  check("Pipe Data over them", "Pipe Data");
  main_window()->mnuE_click(notes);
  check("the model notes again", "Model Notes");
  main_window()->MNUR_CLICK(log);
  check("the solution log's viewer", "Solution Log Report");
  main_window()->mnuE_click(notes);
  main_window()->MNUR_CLICK(log);
  check("the solution log's viewer again", "Solution Log Report");
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screen->grabWindow(0).save(QString::fromStdString(
        (test::test_output("TheCaptionNamesTheWindowInFront") / "after.png").string()));
  close_model();
}

// A window that opens over another inside the main window gives the front
// back to that one when it closes, not to the oldest window: Pipe Data in
// front of the maximised editor and of Node Data, each window opened over
// it and closed by its own road.
TEST_F(MainWindowFrames, AClosedWindowGivesTheFrontBackToTheOneItOpenedOver) {
  const std::string report = models + "report.txt";
  {
    std::ofstream f(report);
    f << "A report line\n";
  }
  open_district();
  nv::editor::Show_Editor();
  run(200);
  QPointer<QMdiSubWindow> editor = frame_of(nv::editor::gdi());
  ASSERT_TRUE(editor);
  editor->showMaximized();
  wait_for([&] { return editor->isMaximized(); });
  QPointer<QMdiSubWindow> pipes = frame_of(nv::tables::Show_View_Pipe());
  ASSERT_TRUE(pipes);
  QPointer<QMdiSubWindow> nodes = frame_of(nv::tables::Show_View_Node());
  ASSERT_TRUE(nodes);
  QMdiArea* area = main_window_hooks().Main_Mdi_Area();
  wait_for([&] { return area->activeSubWindow() == nodes; });
  struct Over {
    const char* name;
    std::function<QWidget*()> open;
    std::function<void(QMdiSubWindow*)> close;
  };
  const auto by_frame = [](QMdiSubWindow* sub) { sub->close(); };
  const std::vector<Over> windows = {
      {"model notes", [] { return Show_ViewNotes(); },
       [](QMdiSubWindow* sub) { static_cast<ViewNotes*>(sub->widget())->CMD_CLOSE_Click(); }},
      {"header data", [] { return nv::analysis::Show_View_Hdr(); }, by_frame},
      {"customer data", [] { return nv::tables::Show_View_Cust(); }, by_frame},
      {"property table", [] { return nv::tables::Show_View_Prop(); }, by_frame},
      {"report viewer",
       [&]() -> QWidget* {
         nv::output::Show_Report_File(report, "Customer Data Report...");
         return area->activeSubWindow();
       },
       by_frame},
  };
  for (const Over& w : windows) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(pipes && nodes && editor);
    area->setActiveSubWindow(pipes);
    wait_for([&] { return area->activeSubWindow() == pipes; });
    QPointer<QMdiSubWindow> over = frame_of(w.open());
    ASSERT_TRUE(over) << "the window did not open inside the main window";
    wait_for([&] { return area->activeSubWindow() == over; });
    ASSERT_EQ(area->activeSubWindow(), over.data());
    QList<QMdiSubWindow*> stood;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
      if (sub->isVisible() && sub != over) stood.push_back(sub);
    w.close(over);
    wait_for([&] { return (!over || !over->isVisible()) && area->activeSubWindow() == pipes; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!over || !over->isVisible()) << "the window did not close";
    EXPECT_EQ(area->activeSubWindow(), pipes.data()) << "another window came to the front";
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
      if (sub->isVisible()) shown.push_back(sub);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.back(), pipes.data()) << "Pipe Data is not on top";
    // The others keep their places: Node Data fell behind the maximised
    // editor, which the area raised as its own choice on a close, and which
    // the repaint a closing table asks of it brought forward.
    auto names = [](const QList<QMdiSubWindow*>& l) {
      std::string t;
      for (QMdiSubWindow* sub : l) t += sub->windowTitle().toStdString() + " | ";
      return t;
    };
    EXPECT_EQ(shown, stood) << "a window fell behind another: " << names(shown) << " was " << names(stood);
    main_window()->grab().save(QString::fromStdString(
        (test::test_output("AClosedWindowGivesTheFrontBack") / (std::string(w.name) + ".png")).string()));
  }
  for (QMdiSubWindow* sub : {pipes.data(), nodes.data(), editor.data()})
    if (sub) sub->close();
  wait_for([&] {
    for (QMdiSubWindow* sub : area->subWindowList())
      if (sub->isVisible()) return false;
    return true;
  });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window's own title-bar button, pressed as the user presses it: the
// pointer moved over it, then a click.
void press_title_button(QMdiSubWindow* sub, QStyle::SubControl button) {
  QStyleOptionTitleBar opt;
  opt.initFrom(sub);
  opt.subControls = QStyle::SC_All;
  opt.titleBarFlags = sub->windowFlags();
  opt.titleBarState = int(sub->windowState());
  const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
  opt.rect = QRect(border, border, sub->width() - 2 * border,
                   sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
  const QRect r = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, button, sub);
  ASSERT_TRUE(r.isValid()) << sub->windowTitle().toStdString() << " has no such button";
  QWindow* main = sub->window()->windowHandle();
  const QPoint at = sub->mapTo(sub->window(), r.center());
  // From beside it, so that the move is seen wherever the pointer was.
  QTest::mouseMove(main, at + QPoint(0, r.height()));
  QTest::qWait(20);
  QTest::mouseMove(main, at);
  QTest::qWait(20);
  QTest::mouseClick(main, Qt::LeftButton, {}, at);
}

// The window on top of those on show inside the main window.
QMdiSubWindow* top_shown(QMdiArea* area) {
  QMdiSubWindow* top = nullptr;
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
    if (sub->isVisible() && !sub->isMinimized()) top = sub;
  return top;
}

// Every window that opens inside the main window, over another maximised
// there: maximised by its own button, restored by its own button, and each
// chosen from the Window menu, the window acted on is the one in front and
// the caption names it; only its close gives the front back. Header Data
// chosen from the Report menu while it is maximised behind comes to the
// front at its own place.
TEST_F(MainWindowFrames, AWindowMaximisedRestoredOrChosenComesToTheFrontAndTheCaptionNamesIt) {
  const std::string report = models + "report.txt";
  {
    std::ofstream f(report);
    f << "A report line\n";
  }
  open_district();
  QMdiArea* area = main_window_hooks().Main_Mdi_Area();
  const QString base = main_window()->windowTitle();
  // Model Notes and the solution log have no maximise button.
  struct Inside {
    const char* name;
    std::function<QWidget*()> open;
    bool maximisable = true;
    std::function<void(QMdiSubWindow*)> close = [](QMdiSubWindow* sub) { sub->close(); };
  };
  const std::vector<Inside> windows = {
      {"pipe data", [] { return nv::tables::Show_View_Pipe(); }},
      {"customer data", [] { return nv::tables::Show_View_Cust(); }},
      {"user text", [] { return nv::tables::Show_View_Gtx(); }},
      {"connectivity", [] { return nv::tables::Show_View_Con(); }},
      {"header data", [] { return nv::analysis::Show_View_Hdr(); }},
      {"model notes", [] { return Show_ViewNotes(); }, false},
      {"property table", [] { return nv::tables::Show_View_Prop(); }},
      {"report viewer",
       [&]() -> QWidget* {
         nv::output::Show_Report_File(report, "Report...");
         return area->activeSubWindow();
       }},
      {"solution log", [] { return nv::analysis::SolveLog::open_window(); }, false,
       [](QMdiSubWindow* sub) {
         auto* log = static_cast<nv::analysis::SolveLog*>(sub);
         log->solve_ended();
         log->cmd_Click(0);
       }},
      {"editor",
       [] {
         nv::editor::Show_Editor();
         return nv::editor::gdi();
       }},
  };
  const auto caption_of = [&](QMdiSubWindow* sub) {
    return (base + " - [" + sub->windowTitle() + "]").toStdString();
  };
  const auto in_front = [&](QMdiSubWindow* sub) {
    return area->activeSubWindow() == sub && top_shown(area) == sub &&
           main_window()->windowTitle().toStdString() == caption_of(sub);
  };
  const auto choose_from_window_menu = [&](QMdiSubWindow* sub) {
    main_window()->mnuWindow_Click();
    for (QAction* a : main_window()->mnuWindow->actions())
      if (a->text() == sub->windowTitle()) return a->trigger();
    ADD_FAILURE() << sub->windowTitle().toStdString() << " is not in the Window menu";
  };
  std::ofstream table(test::test_output("AWindowMaximisedComesToTheFront") / "fronts.txt");
  for (const Inside& w : windows) {
    SCOPED_TRACE(w.name);
    // Under it, Node Data maximised by its own button.
    QPointer<QMdiSubWindow> under = frame_of(nv::tables::Show_View_Node());
    ASSERT_TRUE(under);
    wait_for([&] { return under->isVisible() && area->activeSubWindow() == under; });
    press_title_button(under, QStyle::SC_TitleBarMaxButton);
    wait_for([&] { return under->isMaximized(); });
    QPointer<QMdiSubWindow> over = frame_of(w.open());
    ASSERT_TRUE(over) << "the window did not open inside the main window";
    wait_for([&] { return area->activeSubWindow() == over; });
    ASSERT_EQ(area->activeSubWindow(), over.data());
    if (w.maximisable) {
      press_title_button(over, QStyle::SC_TitleBarMaxButton);
      wait_for([&] { return over->isMaximized() && in_front(over); });
      EXPECT_TRUE(over->isMaximized());
    }
    QMdiSubWindow* front = area->activeSubWindow();
    table << w.name << (w.maximisable ? " maximised" : " opened") << ": in front "
          << (front ? front->windowTitle().toStdString() : "none") << ", caption "
          << main_window()->windowTitle().toStdString() << "\n";
    EXPECT_TRUE(in_front(over)) << "maximised: " << main_window()->windowTitle().toStdString();
    main_window()->grab().save(QString::fromStdString(
        (test::test_output("AWindowMaximisedComesToTheFront") / (std::string(w.name) + ".png")).string()));
    if (w.maximisable) {
      press_title_button(over, QStyle::SC_TitleBarNormalButton);
      wait_for([&] { return !over->isMaximized() && in_front(over); });
      EXPECT_FALSE(over->isMaximized());
      EXPECT_TRUE(in_front(over)) << "restored: " << main_window()->windowTitle().toStdString();
    }
    choose_from_window_menu(under);
    wait_for([&] { return in_front(under); });
    EXPECT_TRUE(in_front(under)) << "chosen from the Window menu: "
                                 << main_window()->windowTitle().toStdString();
    choose_from_window_menu(over);
    wait_for([&] { return in_front(over); });
    EXPECT_TRUE(in_front(over)) << "chosen again: " << main_window()->windowTitle().toStdString();
    w.close(over);
    wait_for([&] { return !over || !over->isVisible(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    wait_for([&] { return in_front(under); });
    EXPECT_TRUE(in_front(under)) << "closed: " << main_window()->windowTitle().toStdString();
    under->close();
    run(200);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Header Data maximised, the editor maximised over it, then Report >
  // Header Data: the new one is in front, at its own place.
  QPointer<QMdiSubWindow> header = frame_of(nv::analysis::Show_View_Hdr());
  ASSERT_TRUE(header);
  run(300);
  const QSize own = header->size();
  press_title_button(header, QStyle::SC_TitleBarMaxButton);
  wait_for([&] { return header->isMaximized(); });
  nv::editor::Show_Editor();
  QPointer<QMdiSubWindow> editor = frame_of(nv::editor::gdi());
  ASSERT_TRUE(editor);
  run(300);
  if (!editor->isMaximized()) press_title_button(editor, QStyle::SC_TitleBarMaxButton);
  wait_for([&] { return editor->isMaximized(); });
  int16_t item = 8;
  main_window()->MNUR_CLICK(item);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  header = frame_of(nv::analysis::ViewHdr::instance());
  ASSERT_TRUE(header);
  wait_for([&] { return in_front(header); });
  EXPECT_TRUE(in_front(header)) << main_window()->windowTitle().toStdString();
  EXPECT_EQ(header->size(), own) << "Header Data came back at " << header->width() << "x" << header->height()
                                 << " in an area of " << area->viewport()->width() << "x"
                                 << area->viewport()->height();
  for (QMdiSubWindow* sub : area->subWindowList()) sub->close();
  run(200);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(main_window()->windowTitle(), base) << "the caption kept a closed window's name";
}

// Every window the Report menu opens comes to the front over the maximised
// editor, the first time and again while it is open (the menu closes the
// table and opens it anew), and the solution log stands over the main
// window with the program's own icon, as every other window inside does.
TEST_F(MainWindowFrames, EveryReportWindowOpensInFrontOfTheMaximisedEditor) {
  open_district();
  // The tables' menu roads as the program binds them.
  nv::tables::bind_table_seams();
  const std::string model = settings_globals().Current_Model;
  for (const char* ext : {".dck", ".slg", ".err", ".plg"}) std::ofstream(model + ext) << "A report line\n";
  nv::editor::Show_Editor();
  QPointer<QMdiSubWindow> editor = frame_of(nv::editor::gdi());
  ASSERT_TRUE(editor);
  editor->showMaximized();
  wait_for([&] { return editor->isMaximized(); });
  QMdiArea* area = main_window_hooks().Main_Mdi_Area();
  const auto newest = [&]() -> QMdiSubWindow* {
    QMdiSubWindow* last = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
      if (sub != editor && sub->isVisible()) last = sub;
    return last;
  };
  const auto in_front = [&](QMdiSubWindow* sub) {
    return sub && area->activeSubWindow() == sub && top_shown(area) == sub;
  };
  std::ofstream table(test::test_output("EveryReportWindowOpensInFront") / "fronts.txt");
  for (int16_t item : {2, 4, 6, 8, 16, 20, 45, 52, 54, 56}) {
    for (int opening = 0; opening < 2; ++opening) {
      SCOPED_TRACE("Report item " + std::to_string(item) + (opening ? ", again" : ""));
      const std::size_t before = area->subWindowList().size();
      // Chosen as the user chooses it: the menu opened by its letter, the
      // item clicked; the keys go back to the editor as the menu closes.
      nv::editor::gdi()->current_picture()->setFocus();
      Norvanta* m = main_window();
      QTest::keyClick(m->windowHandle(), Qt::Key_R, Qt::AltModifier);
      wait_for([&] { return QApplication::activePopupWidget() == m->mnuReport; });
      ASSERT_EQ(QApplication::activePopupWidget(), m->mnuReport);
      QAction* action = m->mnuR[item];
      ASSERT_TRUE(action && action->isEnabled());
      QTest::mouseMove(m->mnuReport, m->mnuReport->actionGeometry(action).center());
      QTest::mouseClick(m->mnuReport, Qt::LeftButton, {}, m->mnuReport->actionGeometry(action).center());
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      // The window, and what the area does after it (a closed window's
      // front handed back) run their course.
      wait_for([&] { return in_front(newest()) && size_t(area->subWindowList().size()) >= before; });
      run(200);
      QMdiSubWindow* sub = newest();
      ASSERT_TRUE(sub) << "no window opened";
      QMdiSubWindow* front = area->activeSubWindow();
      table << item << (opening ? " again" : "") << ": " << sub->windowTitle().toStdString() << " - in front "
            << (front ? front->windowTitle().toStdString() : "none") << "\n";
      EXPECT_TRUE(in_front(sub)) << sub->windowTitle().toStdString() << " opened behind "
                                 << (front ? front->windowTitle().toStdString() : "nothing");
    }
    for (QMdiSubWindow* sub : area->subWindowList())
      if (sub != editor) sub->close();
    wait_for([&] { return newest() == nullptr; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The solution log, where nothing was saved for it.
  {
    QWidget named;
    named.setObjectName("SolveLog");
    std::filesystem::remove(form_placement_file(&named));
  }
  QPointer<nv::analysis::SolveLog> log = nv::analysis::SolveLog::open_window();
  ASSERT_TRUE(log);
  wait_for([&] { return in_front(log); });
  run(200);
  main_window()->grab().save(QString::fromStdString(
      (test::test_output("EveryReportWindowOpensInFront") / "solution_log.png").string()));
  const QRect room = area->viewport()->rect();
  EXPECT_TRUE(in_front(log));
  EXPECT_TRUE(room.contains(log->geometry())) << "the log stands outside the area";
  EXPECT_LE((log->geometry().center() - room.center()).manhattanLength(), 40)
      << "the log at " << log->x() << "," << log->y() << " in an area of " << room.width() << "x"
      << room.height();
  QMdiSubWindow* other = frame_of(nv::tables::Show_View_Node());
  ASSERT_TRUE(other);
  EXPECT_TRUE(log->windowIcon().pixmap(16).toImage() == other->windowIcon().pixmap(16).toImage())
      << "the log's icon is not the one the other windows carry";
  other->close();
  log->solve_ended();
  log->cmd_Click(0);
  if (editor) editor->close();
  wait_for([&] { return !editor || !editor->isVisible(); });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A box stands over the window it speaks for: "Invalid Number" of a table's
// cell centred on the main window the table stands in, wherever the table
// stands, and the Welcome box of a first start over the main window the
// window manager has just placed.
TEST_F(MainWindowFrames, ABoxStandsOverTheWindowItSpeaksFor) {
  const auto near = [](const QPoint& a, const QPoint& b) { return (a - b).manhattanLength() <= 40; };
  const auto say = [](const char* what, const QRect& r) {
    return std::string(what) + " " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height());
  };
  // Whatever modal window opens, its place once framed and standing over
  // the window it follows (or, a guard only, after long: a loaded machine
  // can leave Qt not knowing the frame), and it is closed.
  QRect seen;
  QTimer watch;
  QElapsedTimer shown;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) {
      shown.invalidate();
      return;
    }
    if (!shown.isValid()) shown.start();
    const bool settled = framed(*m) && !m->property("nv_over").isValid();
    if (!settled && shown.elapsed() < 30000) return;
    if (!settled)
      ADD_FAILURE() << "the box \"" << m->windowTitle().toStdString()
                    << "\" was not framed over its window in 30 s";
    seen = m->frameGeometry();
    if (auto* d = qobject_cast<QDialog*>(m)) d->done(QDialog::Accepted);
  });
  open_district();
  QPointer<nv::tables::ViewNode> nodes = nv::tables::Show_View_Node();
  ASSERT_TRUE(nodes);
  run(300);
  QMdiSubWindow* sub = frame_of(nodes);
  sub->setGeometry(500, 300, 600, 400);
  run(300);
  nv::platform::FlexGrid* grid = nodes->GRD(0);
  // A number cell of row 2 clicked until one opens its editor.
  const auto open_number_cell = [&] {
    for (const int32_t code : {302, 313, 318, 320}) {
      for (int16_t c = 0; c < grid->Cols() && !nodes->GRD_DAT()->isVisible(); ++c)
        if (grid->ColData(c) == code) {
          grid->setRow(2);
          grid->setCol(c);
          grid->set_mouse_cell(2, c);
          nodes->GRD_Click(0);
        }
      run(100);
      if (nodes->GRD_DAT()->isVisible()) break;
    }
    return nodes->GRD_DAT()->isVisible();
  };
  ASSERT_TRUE(open_number_cell()) << "no number cell took a typed value";
  nodes->GRD_DAT()->setText("abc");
  NvPlatformHooks h = nv::platform::hooks();
  h.msg_box = qt_hooks().msg_box;
  nv::platform::set_hooks(&h);
  watch.start(200);
  int16_t enter = 13;
  nodes->Editor_KeyPress(enter);
  // The box speaks for the main window the table stands in: it centres on
  // the main window as it stands now, not on the table (it stood hundreds
  // of pixels off the main window's centre, on the table's shown part).
  const auto main_rect = [] { return QRect(main_window()->mapToGlobal(QPoint(0, 0)), main_window()->size()); };
  EXPECT_TRUE(near(seen.center(), main_rect().center()))
      << say("the box at", seen) << ", " << say("the main window at", main_rect());
  // A table that reaches past the main window's edge: the same.
  {
    QWidget* area = sub->parentWidget();
    sub->setGeometry(area->width() - 300, 300, 600, 400);
    run(300);
    ASSERT_TRUE(open_number_cell()) << "no number cell took a typed value";
    seen = QRect();
    nodes->GRD_DAT()->setText("abc");
    nodes->Editor_KeyPress(enter = 13);
    EXPECT_TRUE(near(seen.center(), main_rect().center()))
        << say("the box at", seen) << ", " << say("the main window at", main_rect());
  }
  QPointer<QMdiSubWindow> closing(sub);
  sub->close();
  wait_for([&] { return !closing || !closing->isVisible(); });
  close_model();
  // A first start: the main window shown with no place of its own, which
  // the window manager gives it, and the Welcome box at once; and the same
  // with the window manager placing the main window only after the box
  // stands framed, as a loaded machine's does.
  for (const bool late : {false, true}) {
    SCOPED_TRACE(late ? "the main window placed after the box" : "the main window placed first");
    seen = QRect();
    delete main_window();
    reset_form_placement_state();
    Norvanta* m = main_window();
    QTimer place_late;
    QObject::connect(&place_late, &QTimer::timeout, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box || !framed(*box) || box->property("nv_want_outer").isValid()) return;
      place_late.stop();
      m->show();
    });
    if (late)
      place_late.start(20);
    else
      m->show();
    Measure_Window_Metrics();
    watch.start(200);
    Show_About_Splash();
    place_late.stop();
    if (!m->isVisible()) m->show();
    wait_settled(*m);
    EXPECT_TRUE(near(seen.center(), m->frameGeometry().center()))
        << say("the Welcome box at", seen) << ", " << say("the main window at", m->frameGeometry());
  }
  watch.stop();
  Norvanta* m = main_window();
  m->setGeometry(40, 60, 1200, 800);
  wait_settled(*m);
}

// A base load of 1e30 typed into Node Data in its window is refused with
// words, the node keeps its load and the cell shows it (it was taken, and
// the reopened cell showed "...8855040.0"); a text that is no number too.
TEST_F(MainWindowFrames, ALoadPastItsRangeTypedIntoNodeDataIsRefusedAndTheCellShowsTheLoadKept) {
  open_district();
  QPointer<nv::tables::ViewNode> nodes = nv::tables::Show_View_Node();
  ASSERT_TRUE(nodes);
  run(300);
  nv::platform::FlexGrid* grid = nodes->GRD(0);
  int16_t column = -1;
  for (int16_t c = 0; c < grid->Cols(); ++c)
    if (grid->ColData(c) == 305) column = c;
  ASSERT_GE(column, 0);
  const int32_t record = nv::shell::Text_To_Whole(grid->TextMatrix(2, 0));
  ASSERT_GT(record, 0);
  char none[8] = {};
  const double load = GetNdtVal(record, none, 305);
  const std::string shown = grid->TextMatrix(2, column);
  for (const char* typed : {"1e30", "abc", ""}) {
    SCOPED_TRACE(typed);
    grid->setRow(2);
    grid->setCol(column);
    grid->set_mouse_cell(2, column);
    nodes->GRD_Click(0);
    run(100);
    ASSERT_TRUE(nodes->GRD_DAT()->isVisible());
    nodes->GRD_DAT()->setText(typed);
    nv::platform::recorded_messages().clear();
    int16_t enter = 13;
    nodes->Editor_KeyPress(enter);
    run(100);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text,
              std::string(typed) == "1e30" ? "Load Out Of Range (1e30) - The Node Keeps Its Load..."
                                           : "Invalid Number For The Base Load - Enter A Numeric Value...");
    EXPECT_EQ(GetNdtVal(record, none, 305), load);
    EXPECT_EQ(grid->TextMatrix(2, column), shown);
  }
  QPointer<QMdiSubWindow> closing(frame_of(nodes));
  closing->close();
  wait_for([&] { return !closing || !closing->isVisible(); });
  close_model();
}

// File > Restore Samples over a District the user saved: the box says the
// files it replaced are in the desktop's trash and names them, and stands
// whole on the screen; they are in the trash, whole.
TEST_F(MainWindowFrames, RestoreSamplesNamesTheFilesItPutInTheTrash) {
  open_district();
  model_io_state().Model_Saved = 0;
  Save_Model(settings_globals().Current_Model, 0);
  std::ifstream saved_in(models + "District.pdt", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(saved_in)), std::istreambuf_iterator<char>());
  close_model();
  std::string text;
  QRect seen;
  QTimer watch;
  // Timed from when the box stands, not from the restore's start (a loaded
  // machine copies the samples slowly).
  QElapsedTimer waited;
  qint64 nudged = 0;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (!waited.isValid()) waited.start();
    // Qt reads a frame the window manager gave before it asked only at the
    // next configure event, as wait_settled's nudge gets it.
    if (!framed(*box) && waited.elapsed() - nudged > 2000) {
      nudged = waited.elapsed();
      const QPoint at = box->pos();
      box->move(at + QPoint(1, 0));
      box->move(at);
    }
    // A box the window manager leaves unframed fails the test by name after
    // a while and is answered all the same: the test does not hang.
    if (!framed(*box) && waited.elapsed() < 20000) return;
    if (!framed(*box)) ADD_FAILURE() << "the box of the files put in the trash was not framed in 20 s";
    text = box->text().toStdString();
    seen = box->frameGeometry();
    pump(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QString::fromStdString((test::test_output("RestoreSamples") / "replaced_box.png").string()));
    box->done(QMessageBox::Ok);
  });
  NvPlatformHooks h = nv::platform::hooks();
  h.msg_box = qt_hooks().msg_box;
  nv::platform::set_hooks(&h);
  watch.start(200);
  Restore_Sample_Models();
  watch.stop();
  EXPECT_NE(text.find("Were Moved To The Desktop's Trash, Where They Can Be Restored From:"),
            std::string::npos)
      << text;
  // Every file of the saved model, its backups and settings among them.
  EXPECT_NE(text.find("\nDistrict: .aat .cdt .cdt.bak .dft .fac .fdt .fdt.bak .grf .hdr .ndt .ndt.bak .nts .pdt "
                      ".pdt.bak .vew .vtx .vtx.bak"),
            std::string::npos)
      << text;
  EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(seen)) << text;
  const auto trash =
      std::filesystem::path(qEnvironmentVariable("XDG_DATA_HOME").toStdString()) / "Trash" / "files";
  bool whole = false;
  for (const auto& e : std::filesystem::directory_iterator(trash)) {
    if (e.path().filename().string().rfind("District", 0) != 0 || e.path().extension() != ".pdt") continue;
    std::ifstream in(e.path(), std::ios::binary);
    whole |= std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) == saved;
  }
  EXPECT_TRUE(whole) << "the saved District.pdt is not in the trash";
}

// The plot dialog's note on what governs the plot's colours shows whole,
// in either of its texts, as the window manager frames the dialog.
TEST_F(MainWindowFrames, ThePlotsColourNoteShowsWhole) {
  open_district();
  nv::output::SetPlot d(main_window());
  d.Form_Load();
  d.show();
  wait_settled(d);
  QListWidgetItem* bw = nullptr;
  for (int i = 0; i < d.OPT_LST->count(); ++i)
    if (d.OPT_LST->item(i)->text() == "Plot In Black And White") bw = d.OPT_LST->item(i);
  ASSERT_NE(bw, nullptr);
  for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked}) {
    bw->setCheckState(state);
    run(200);
    QLabel* note = d.LBL_COLOURS;
    EXPECT_GE(note->height(), note->heightForWidth(note->width()))
        << "the note is cut: " << note->height() << " of " << note->heightForWidth(note->width())
        << " pixels shown";
    EXPECT_GE(note->parentWidget()->contentsRect().bottom(), note->geometry().bottom())
        << "the note runs out of its box";
    d.grab().save(QString::fromStdString(
        (test::test_output("ThePlotsColourNote") / (state == Qt::Checked ? "black.png" : "colours.png"))
            .string()));
  }
  d.hide();
}

// The menu bar's letters win over a window's own inside the main window:
// with the property table maximised, Alt+R, Alt+W and Alt+F open the Report,
// Window and File menus, not its Regulator, Well and Fitting tabs.
TEST_F(MainWindowFrames, TheMenuBarsLettersWinOverAWindowsTabs) {
  open_district();
  QPointer<nv::tables::ViewProp> prop = nv::tables::Show_View_Prop();
  ASSERT_TRUE(prop);
  QPointer<QMdiSubWindow> sub = frame_of(prop);
  ASSERT_TRUE(sub);
  sub->showMaximized();
  run(300);
  auto* tabs = prop->findChild<QTabWidget*>("TB");
  ASSERT_TRUE(tabs);
  struct Letter {
    Qt::Key key;
    QMenu* menu;
  };
  Norvanta* m = main_window();
  for (const Letter& l :
       {Letter{Qt::Key_R, m->mnuReport}, Letter{Qt::Key_W, m->mnuWindow}, Letter{Qt::Key_F, m->mnuFile}}) {
    SCOPED_TRACE(l.menu->title().toStdString());
    ASSERT_TRUE(prop);
    tabs->setCurrentIndex(0);
    tabs->currentWidget()->setFocus();
    run(200);
    QTest::keyClick(m->windowHandle(), l.key, Qt::AltModifier);
    wait_for([] { return QApplication::activePopupWidget() != nullptr; });
    QWidget* popup = QApplication::activePopupWidget();
    if (l.key == Qt::Key_R)
      m->grab().save(
          QString::fromStdString((test::test_output("TheMenuBarsLettersWin") / "alt_r.png").string()));
    EXPECT_EQ(popup, l.menu) << "the menu did not open";
    EXPECT_EQ(tabs->currentIndex(), 0) << "a tab was chosen";
    if (popup) popup->close();
    wait_for([] { return QApplication::activePopupWidget() == nullptr; });
  }
  if (sub) sub->close();
  wait_for([&] { return !sub || !sub->isVisible(); });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every menu of the main window opens by its letter whatever is in front
// inside it: nothing, a table (whose "&Close" has a letter of its own), the
// editor (whose prompt line takes the keys typed in the picture), and the
// editor maximised. The letters are typed as the window system gives them.
TEST_F(MainWindowFrames, EveryMainMenuOpensByItsLetterWhateverIsInFront) {
  open_district();
  Norvanta* m = main_window();
  struct Front {
    const char* name;
    std::function<QWidget*()> open;
  };
  const std::vector<Front> fronts = {
      {"nothing", []() -> QWidget* { return nullptr; }},
      {"pipe data", [] { return frame_of(nv::tables::Show_View_Pipe()); }},
      {"node data", [] { return frame_of(nv::tables::Show_View_Node()); }},
      {"the editor",
       [] {
         nv::editor::Show_Editor();
         return frame_of(nv::editor::gdi());
       }},
      {"the editor maximised",
       [] {
         nv::editor::Show_Editor();
         QMdiSubWindow* sub = frame_of(nv::editor::gdi());
         if (sub) sub->showMaximized();
         return sub;
       }},
  };
  std::ofstream table(test::test_output("EveryMainMenuOpensByItsLetter") / "letters.txt");
  for (const Front& f : fronts) {
    SCOPED_TRACE(f.name);
    QPointer<QWidget> front = f.open();
    wait_for([&] { return !front || front->isVisible(); });
    if (f.name == std::string("the editor") || f.name == std::string("the editor maximised")) {
      // The keys where the user types: the picture, whose keys go to the
      // prompt line.
      nv::editor::GDI* g = nv::editor::gdi();
      ASSERT_TRUE(g);
      g->current_picture()->setFocus();
      g->GDI_CMD_TXT->clear();
    }
    for (QAction* a : m->menuBar()->actions()) {
      if (!a->menu() || !a->isVisible()) continue;
      const QKeySequence letter = QKeySequence::mnemonic(a->text());
      ASSERT_EQ(letter.count(), 1) << a->text().toStdString() << " has no letter";
      const Qt::Key key = Qt::Key(letter[0].key());
      QTest::keyClick(m->windowHandle(), key, Qt::AltModifier);
      wait_for([] { return QApplication::activePopupWidget() != nullptr; });
      QWidget* popup = QApplication::activePopupWidget();
      table << f.name << ": Alt+" << QKeySequence(key).toString().toStdString() << " "
            << a->text().toStdString() << " -> "
            << (popup == a->menu() ? "opened"
                : popup            ? "another menu"
                                   : "nothing")
            << "\n";
      EXPECT_EQ(popup, a->menu()) << "Alt+" << QKeySequence(key).toString().toStdString() << " did not open "
                                  << a->text().toStdString();
      if (f.name == std::string("pipe data") && key == Qt::Key_R)
        m->grab().save(QString::fromStdString(
            (test::test_output("EveryMainMenuOpensByItsLetter") / "pipe_data_alt_r.png").string()));
      if (popup) popup->close();
      wait_for([] { return QApplication::activePopupWidget() == nullptr; });
      // Left as it was: nothing typed into the prompt line, the window open.
      EXPECT_TRUE(!front || front->isVisible()) << "the letter closed the window in front";
    }
    if (f.name == std::string("the editor maximised") || f.name == std::string("the editor"))
      if (nv::editor::GDI* g = nv::editor::gdi()) {
        EXPECT_EQ(g->GDI_CMD_TXT->text().toStdString(), "") << "the letters went into the command line";
      }
    // The editor stays for the next front (maximised); the others close.
    if (front && f.name != std::string("the editor")) {
      front->close();
      wait_for([&] { return !front || !front->isVisible(); });
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The main window restored from maximised stands inside the screen's room,
// frame and all, as a start gives it the place: the one saved while it was
// maximised (the whole screen), and none saved.
// The editor's command box keeps its last command selected, so the next
// typed replaces it: also after a click into the box, as a user gives
// before typing ("Zoom OutZoom Previous Is Not A Command" before). The
// same for a prompt's default answer. Mouse and keys through the window.
TEST_F(MainWindowFrames, WhatIsTypedAfterAClickIntoTheCommandBoxReplacesTheLastCommand) {
  nv::editor::GDI* g = maximised_editor();
  ASSERT_NE(g, nullptr);
  QWindow* main = main_window()->windowHandle();
  auto click = [main](QWidget* w) {
    const QPoint at = w->mapTo(w->window(), QPoint(w->width() / 2, w->height() / 2));
    // The box itself is under the pointer, nothing over it.
    QWidget* under = QApplication::widgetAt(w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2)));
    ASSERT_EQ(under, w) << (under ? under->metaObject()->className() : "none") << " "
                        << (under ? under->objectName().toStdString() : "") << " box at "
                        << w->mapTo(w->window(), QPoint(0, 0)).y() << "+" << w->height() << " in "
                        << w->window()->height() << " visible " << w->visibleRegion().boundingRect().height();
    QTest::mouseMove(main, at);
    QTest::qWait(20);
    QTest::mouseClick(main, Qt::LeftButton, {}, at);
    run(60);
  };
  auto type = [](const std::string& text) { type_text(text); };
  auto enter = [] { press_return(); };
  const nv::editor::ViewExtents& e =
      nv::editor::view_state().View_Extents[size_t(nv::editor::current_view())];
  const double width = e.Right - e.Left;
  QLineEdit* box = g->CMD_LINE->lineEdit();
  click(box);
  type("Zoom Out");
  enter();
  // The model's zoom ratio (tenths).
  const double ratio = nv::model::graphic_settings().Drawing_Options[18] / 10.0;
  EXPECT_NEAR((e.Right - e.Left) / width, ratio, 1e-6) << "Zoom Out typed into an empty box";
  click(box);
  type("Zoom Previous");
  EXPECT_EQ(g->CMD_LINE->currentText().toStdString(), "Zoom Previous");
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screen->grabWindow(0).save(QString::fromStdString(
        (test::test_output("CommandBoxAfterAClick") / "command_box_after_click.png").string()));
  enter();
  EXPECT_EQ(nv::editor::paint_target().status().find("Is Not A Command"), std::string::npos)
      << nv::editor::paint_target().status();
  EXPECT_NEAR((e.Right - e.Left) / width, 1, 1e-6) << "Zoom Previous after a click into the box";
  // A prompt's default answer, offered selected, likewise: Zoom By Scale
  // Factor offers the last factor; a click and "4" make it 4, not "24". The
  // prompt waits inside the Enter that starts it: answered from there.
  const double before = e.Right - e.Left;
  std::string answer;
  QTimer::singleShot(300, [&] {
    if (!g->GDI_TXT->isVisible()) return;
    click(g->GDI_TXT);
    type("4");
    answer = g->GDI_TXT->text().toStdString();
    if (QScreen* screen = QGuiApplication::primaryScreen())
      screen->grabWindow(0).save(QString::fromStdString(
          (test::test_output("CommandBoxAfterAClick") / "prompt_after_click.png").string()));
    enter();
  });
  QTimer give_up;  // a prompt never shown would wait for ever
  give_up.setSingleShot(true);
  QObject::connect(&give_up, &QTimer::timeout, [] { nv::editor::CMD_CANCEL(); });
  give_up.start(10000);
  click(box);
  type("Zoom By Scale Factor");
  enter();
  give_up.stop();
  EXPECT_EQ(answer, "4");
  EXPECT_NEAR(before / (e.Right - e.Left), 4, 1e-3);
}

// A click on the picture is no answer to a prompt for a typed value: the
// prompt waits on with what it offers, and the value then typed answers it
// (Zoom By Scale Factor ended at a left click on an empty spot, zooming
// nothing, and the next letters went to the command box). A middle click
// keeps it too. Mouse and keys through the window manager.
TEST_F(MainWindowFrames, AClickOnThePictureIsNoAnswerToATypedValuePrompt) {
  nv::editor::GDI* g = maximised_editor();
  ASSERT_NE(g, nullptr);
  QWindow* main = main_window()->windowHandle();
  // As a hand gives it: the pointer comes to rest, then a press and a release.
  auto click = [main](QWidget* w, QPoint at, Qt::MouseButton button) {
    const QPoint in_main = w->mapTo(w->window(), at);
    QTest::mouseMove(main, in_main - QPoint(30, 30));
    QTest::qWait(300);
    QTest::mouseMove(main, in_main);
    QTest::qWait(1200);
    QTest::mousePress(main, button, {}, in_main);
    QTest::qWait(120);
    QTest::mouseRelease(main, button, {}, in_main);
    run(100);
  };
  const nv::editor::ViewExtents& e =
      nv::editor::view_state().View_Extents[size_t(nv::editor::current_view())];
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
    SCOPED_TRACE(button == Qt::LeftButton ? "left click" : "middle click");
    const double before = e.Right - e.Left;
    bool waiting = false;
    std::string label, offered;
    QLineEdit* box = g->CMD_LINE->lineEdit();
    click(box, QPoint(box->width() / 2, box->height() / 2), Qt::LeftButton);
    type_text("Zoom By Scale Factor");
    // The click is given from the wait's own loop, and looked at after the
    // loop has had it: a prompt it ended is gone by then.
    bool clicked = false;
    QTimer::singleShot(300, [&] {
      if (!g->GDI_TXT->isVisible()) return;
      QWidget* picture = g->current_picture();
      // A corner of the picture, where the District draws nothing.
      click(picture, QPoint(60, picture->height() - 60), button);
      clicked = true;
    });
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      if (!clicked) return;
      look.stop();
      waiting = g->GDI_TXT->isVisible() && nv::editor::Cmd_Active() != 0;
      label = g->LBL[1]->text().toStdString();
      offered = g->GDI_TXT->text().toStdString();
      if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(
            QString::fromStdString((test::test_output("ClickAtATypedPrompt") / "after_click.png").string()));
      if (!waiting) return;
      type_text("2");
      press_return();
    });
    look.start(400);
    QTimer give_up;  // a prompt never shown would wait for ever
    give_up.setSingleShot(true);
    QObject::connect(&give_up, &QTimer::timeout, [] { nv::editor::CMD_CANCEL(); });
    give_up.start(10000);
    press_return();
    give_up.stop();
    EXPECT_TRUE(waiting);
    EXPECT_EQ(label.rfind("Scale Factor", 0), 0u) << label;
    EXPECT_NEAR(before / (e.Right - e.Left), 2, 1e-3) << "offered " << offered;
    EXPECT_EQ(nv::editor::Cmd_Active(), 0);
  }
}

// The focus taken away from the command box after a command, by a table, the
// picture and the side panel, then a click into the box and a typed command:
// it replaces the last one as a click straight after it does ("Zoom
// OutClear All Flags Is Not A Command" before). Text typed on the idle
// picture goes into the box. Mouse and keys through the window manager.
TEST_F(MainWindowFrames, ACommandTypedAfterTheFocusCameBackReplacesTheLastOne) {
  nv::editor::GDI* g = editor_on_the_left();
  ASSERT_NE(g, nullptr);
  QMdiArea* area = frame_of(g)->mdiArea();
  QLineEdit* box = g->CMD_LINE->lineEdit();
  auto click = [&](QWidget* w) {
    ASSERT_EQ(QApplication::widgetAt(w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2))), w);
    click_at(w, QPoint(w->width() / 2, w->height() / 2));
  };
  auto type = [](const std::string& text) { type_text(text); };
  auto enter = [] { press_return(); };
  auto status = [] { return nv::editor::paint_target().status(); };
  QPointer<nv::tables::ViewPipe> pipes;
  struct Away {
    const char* name;
    std::function<void()> go;
  } aways[] = {
      {"a table",
       [&] {
         pipes = nv::tables::Show_View_Pipe();
         ASSERT_TRUE(frame_of(pipes));
         frame_of(pipes)->setGeometry(area->viewport()->width() * 2 / 3, 0, area->viewport()->width() / 3,
                                      area->viewport()->height());
         run(300);
         nv::platform::FlexGrid* grid = pipes->GRD(0);
         ASSERT_NE(grid, nullptr);
         QWidget* cells = grid->viewport();
         click_at(cells, QPoint(cells->width() / 2, std::min(cells->height() / 2, 60)));
         EXPECT_TRUE(pipes->isAncestorOf(QApplication::focusWidget())) << "the table took no focus";
       }},
      {"the picture",
       [&] {
         QWidget* picture = g->current_picture();
         click_at(picture, QPoint(6, 6));
         EXPECT_NE(QApplication::focusWidget(), box);
       }},
      {"the side panel",
       [&] {
         QWidget* cells = g->GRD->viewport();
         click_at(cells, QPoint(cells->width() / 2, 6));
         EXPECT_NE(QApplication::focusWidget(), box);
       }},
  };
  for (const Away& a : aways) {
    SCOPED_TRACE(a.name);
    click(box);
    type("Zoom Out");
    enter();
    a.go();
    click(box);
    type("Clear All Flags");
    EXPECT_EQ(g->CMD_LINE->currentText().toStdString(), "Clear All Flags");
    if (QScreen* screen = QGuiApplication::primaryScreen())
      screen->grabWindow(0).save(QString::fromStdString(
          (test::test_output("CommandBoxAfterTheFocusCameBack") / (std::string(a.name) + ".png")).string()));
    enter();
    EXPECT_EQ(status().find("Is Not A Command"), std::string::npos) << status();
  }
  if (pipes) frame_of(pipes)->close();
  run(200);
  // Typed on the picture, idle: the command goes into the box and runs.
  const nv::editor::ViewExtents& e =
      nv::editor::view_state().View_Extents[size_t(nv::editor::current_view())];
  const double width = e.Right - e.Left;
  click_at(g->current_picture(), QPoint(6, 6));
  type("Zoom Out");
  EXPECT_EQ(g->CMD_LINE->currentText().toStdString(), "Zoom Out");
  EXPECT_TRUE(QApplication::focusWidget() == box || QApplication::focusWidget() == g->CMD_LINE);
  enter();
  const double ratio = nv::model::graphic_settings().Drawing_Options[18] / 10.0;
  EXPECT_NEAR((e.Right - e.Left) / width, ratio, 1e-6) << "Zoom Out typed on the picture";
  EXPECT_EQ(status().find("Is Not A Command"), std::string::npos) << status();
  // A first letter that a held-key click reads (C edits a customer) is
  // typing once the next letter follows.
  click_at(g->current_picture(), QPoint(6, 6));
  type("Clear All Flags");
  EXPECT_EQ(g->CMD_LINE->currentText().toStdString(), "Clear All Flags");
  enter();
  EXPECT_EQ(status().find("Is Not A Command"), std::string::npos) << status();
}

// The roads by which the focus comes back to the command box without a
// click into it: the editor chosen from the Window menu over Pipe Data, a
// click on the editor's caption bar, a toolbar click refused while a
// command waits. Each leaves the last command selected, so that what is
// typed replaces it (" Clear All FlagsZoom Out Is Not A Command" before).
// Mouse and keys through the window manager.
TEST_F(MainWindowFrames, EveryRoadBackToTheCommandBoxLeavesItsTextSelected) {
  nv::editor::GDI* g = editor_on_the_left();
  ASSERT_NE(g, nullptr);
  QMdiSubWindow* editor = frame_of(g);
  QMdiArea* area = editor->mdiArea();
  QLineEdit* box = g->CMD_LINE->lineEdit();
  auto status = [] { return nv::editor::paint_target().status(); };
  auto run_in_box = [&](const std::string& command) {
    click_at(box, QPoint(box->width() / 2, box->height() / 2));
    type_text(command);
    press_return();
  };
  QPointer<nv::tables::ViewPipe> pipes = nv::tables::Show_View_Pipe();
  ASSERT_TRUE(frame_of(pipes));
  frame_of(pipes)->setGeometry(area->viewport()->width() * 2 / 3, 0, area->viewport()->width() / 3,
                               area->viewport()->height());
  run(300);
  auto pipes_in_front = [&] {
    nv::platform::FlexGrid* grid = pipes->GRD(0);
    QWidget* cells = grid->viewport();
    click_at(cells, QPoint(cells->width() / 2, std::min(cells->height() / 2, 60)));
    wait_for([&] { return area->activeSubWindow() == frame_of(pipes); });
  };
  struct Road {
    const char* name;
    std::function<void()> back;
  } roads[] = {
      {"the Window menu",
       [&] {
         pipes_in_front();
         main_window()->mnuWindow_Click();
         for (QAction* a : main_window()->mnuWindow->actions())
           if (a->text() == editor->windowTitle()) a->trigger();
         wait_for([&] { return area->activeSubWindow() == editor; });
       }},
      {"the caption bar",
       [&] {
         pipes_in_front();
         QStyleOptionTitleBar o;
         o.initFrom(editor);
         const int bar = editor->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, editor);
         click_at(editor, QPoint(editor->width() / 2, bar / 2));
         wait_for([&] { return area->activeSubWindow() == editor; });
       }},
  };
  std::ofstream table(test::test_output("EveryRoadBackToTheCommandBox") / "roads.txt");
  for (const Road& r : roads) {
    SCOPED_TRACE(r.name);
    run_in_box("Clear All Flags");
    r.back();
    QWidget* focus = QApplication::focusWidget();
    table << r.name << ": focus " << (focus ? focus->metaObject()->className() : "none") << ", box \""
          << box->text().toStdString() << "\" selected \"" << box->selectedText().toStdString() << "\"\n";
    EXPECT_TRUE(focus == box || focus == g->CMD_LINE) << "the keys are not the command box's";
    EXPECT_EQ(box->selectedText(), box->text()) << "its text is not selected";
    type_text("Zoom Out");
    EXPECT_EQ(g->CMD_LINE->currentText().toStdString(), "Zoom Out");
    press_return();
    EXPECT_EQ(status().find("Is Not A Command"), std::string::npos) << status();
  }
  // A toolbar click refused while Move Node waits; then Zoom Out typed runs
  // inside the wait. The command waits inside the Return that starts it.
  int16_t refused = 0;
  for (int16_t i = 1; i < 500 && refused == 0; ++i)
    if (g->IMG[i] && g->IMG[i]->isVisible() && !nv::editor::is_transparent(i) && i != 14 && i != 71 &&
        i < 373 && g->IMG[i]->property("nv_command").isValid())
      refused = i;
  ASSERT_NE(refused, 0);
  std::string seen, selected, typed, said;
  bool waited = false;
  QTimer::singleShot(600, [&] {
    waited = nv::editor::Cmd_Active() < 0;
    QWidget* image = g->IMG[refused];
    click_at(image, QPoint(image->width() / 2, image->height() / 2));
    QWidget* focus = QApplication::focusWidget();
    seen = focus ? focus->metaObject()->className() : "none";
    selected = box->selectedText().toStdString();
    type_text("Zoom Out");
    typed = g->CMD_LINE->currentText().toStdString();
    press_return();
    said = status();
    table << "a toolbar click refused while Move Node waits: focus " << seen << ", box \"" << typed
          << "\" after typing, selected before \"" << selected << "\"\n";
    nv::editor::CMD_CANCEL();
  });
  QTimer give_up;
  give_up.setSingleShot(true);
  QObject::connect(&give_up, &QTimer::timeout, [] { nv::editor::CMD_CANCEL(); });
  give_up.start(15000);
  run_in_box("Move Node");
  give_up.stop();
  EXPECT_TRUE(waited) << "Move Node did not wait";
  EXPECT_EQ(typed, "Zoom Out");
  EXPECT_EQ(said.find("Is Not A Command"), std::string::npos) << said;
  // While a prompt waits, typing answers it: after a command run inside
  // the wait the prompt's box has the keys again (the letters went to the
  // picture, where nothing took them), and a text typed into the command
  // box that is no command is said so and the keys go back to the prompt.
  // Attach Image waits at "Image Type".
  std::string after_zoom, after_letter, after_space, after_two, refusal;
  bool still_waiting = false;
  QTimer::singleShot(600, [&] {
    QWidget* list = g->LST[0];
    auto focus_on_list = [&] {
      QWidget* f = QApplication::focusWidget();
      return f == list || (f && list->isAncestorOf(f)) ? "the prompt's list"
             : f                                       ? f->objectName().toStdString()
                                                       : "none";
    };
    click_at(box, QPoint(box->width() / 2, box->height() / 2));
    type_text("Zoom Out");
    press_return();
    after_zoom = focus_on_list();
    type_text("S");
    after_letter = g->LST[0]->currentText().toStdString();
    type_text(" ");
    run(200);
    // A space opens the list, as it opens any list that has the keys.
    after_space = std::string(nv::editor::Cmd_Active() < 0 ? "waits" : "ended") +
                  (g->LST[0]->view()->isVisible() ? ", the list open" : "");
    g->LST[0]->hidePopup();
    run(200);
    click_at(box, QPoint(box->width() / 2, box->height() / 2));
    type_text("2");
    press_return();
    refusal = status();
    after_two = focus_on_list();
    still_waiting = nv::editor::Cmd_Active() < 0 && g->LST[0]->isVisible();
    table << "Attach Image waits; Zoom Out run inside it: focus " << after_zoom << "; S: list \""
          << after_letter << "\"; a space: the command " << after_space << "; 2 in the command box: \""
          << refusal << "\", focus " << after_two << ", box \"" << box->text().toStdString()
          << "\" selected \"" << box->selectedText().toStdString() << "\"\n";
    nv::editor::CMD_CANCEL();
  });
  give_up.start(15000);
  run_in_box("ATTACHIMAGE");
  give_up.stop();
  EXPECT_EQ(after_zoom, "the prompt's list");
  EXPECT_EQ(after_letter, "Shapefile (.shp)");
  EXPECT_EQ(after_space, "waits, the list open");
  EXPECT_EQ(refusal, " 2 Is Not A Command");
  EXPECT_EQ(after_two, "the prompt's list");
  EXPECT_TRUE(still_waiting);
  run(300);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screen->grabWindow(0).save(
        QString::fromStdString((test::test_output("EveryRoadBackToTheCommandBox") / "after.png").string()));
  if (pipes) frame_of(pipes)->close();
  run(200);
}

// The dialogs that stood off centre (placed by the size they had before
// their layout ran) open centred where every dialog with no saved place
// opens: the node reduction's specifications stand for the rest. The header
// data opens centred in the window area, not at its top left.
TEST_F(MainWindowFrames, DialogsOpenCentredOnTheirWindow) {
  open_district();
  auto centre_of = [](QDialog& d) {
    d.show();
    wait_for([&d] { return d.isVisible() && d.frameGeometry().width() > d.width(); });
    // Where it comes to rest: on a busy machine the window manager's answer
    // to a resize while showing comes a moment later.
    QRect last;
    for (int i = 0; i < 30 && d.frameGeometry() != last; ++i) {
      last = d.frameGeometry();
      run(100);
    }
    const QPoint c = d.frameGeometry().center();
    std::printf("  %s %dx%d\n", d.windowTitle().toStdString().c_str(), d.width(), d.height());
    return c;
  };
  auto shown = [&](const std::function<void()>& open) {
    QPoint c;
    modal_driver() = [&](QDialog& d) {
      c = centre_of(d);
      d.reject();
    };
    open();
    modal_driver() = nullptr;
    return c;
  };
  const QPoint reference = shown([] { nv::analysis::Show_SetReduceNodes(); });
  struct Case {
    const char* name;
    std::function<void()> open;
  } cases[] = {
      {"Data Check", [] { nv::checks::Show_SetDataCheck(); }},
      {"Projection Specification", [] { nv::exchange::Show_SetProjection(); }},
      {"DXF Export Settings", [] { nv::exchange::Show_SetDXFExport(); }},
      {"Renumber Specifications",
       [] {
         nv::editor::SetNodeNumber d(main_window());
         nv::shell::run_modal(d, [&] { d.close(); });
       }},
  };
  for (const Case& c : cases) {
    const QPoint at = shown(c.open);
    std::printf("%-26s centre %4d,%4d (the reference %4d,%4d)\n", c.name, at.x(), at.y(), reference.x(),
                reference.y());
    EXPECT_LE((at - reference).manhattanLength(), 16)
        << c.name << " at " << at.x() << "," << at.y() << " where dialogs stand at " << reference.x() << ","
        << reference.y();
  }
  // A message box with no window open inside the main window stands where
  // the dialogs do, over the main window's middle (it stood 39 px above).
  {
    QPoint at;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || box->frameGeometry().width() <= box->width()) return;
      look.stop();
      QRect last;
      for (int i = 0; i < 30 && box->frameGeometry() != last; ++i) {
        last = box->frameGeometry();
        run(100);
      }
      at = box->frameGeometry().center();
      box->done(QMessageBox::Ok);
    });
    look.start(50);
    ASSERT_EQ(main_window_hooks().Main_Mdi_Area()->activeSubWindow(), nullptr);
    qt_message_box("A Message Over No Window Inside...", "Norvanta Message...", NV_MB_OK | NV_MB_INFORMATION);
    look.stop();
    std::printf("%-26s centre %4d,%4d (the reference %4d,%4d)\n", "Message box", at.x(), at.y(),
                reference.x(), reference.y());
    EXPECT_LE((at - reference).manhattanLength(), 16)
        << "a message box at " << at.x() << "," << at.y() << " where dialogs stand at " << reference.x()
        << "," << reference.y();
  }
  nv::analysis::ViewHdr* hdr = nv::analysis::Show_View_Hdr();
  ASSERT_NE(hdr, nullptr);
  QMdiSubWindow* sub = frame_of(hdr);
  ASSERT_NE(sub, nullptr);
  wait_for([sub] { return sub->isVisible(); });
  const QRect area = sub->mdiArea()->viewport()->rect();
  const QPoint c = sub->geometry().center();
  std::printf("Header Data centre %d,%d in an area of %dx%d\n", c.x(), c.y(), area.width(), area.height());
  EXPECT_LE(std::abs(c.x() - area.center().x()), 40) << c.x();
  EXPECT_LE(std::abs(c.y() - area.center().y()), 60) << c.y();
  sub->close();
  run(200);
}

// The attribute definition window, shown modal as its menu shows it, keys
// from the window system: Add, a new field's name typed, Tab, Return. The
// name is taken and the window stays (it closed as Cancel and the new field
// was gone); Return on the grid after it presses no button either.
TEST_F(MainWindowFrames, TabAndReturnInTheDefinitionGridPressNoButton) {
  open_district();
  nv::shell::menu_state().DB_Def_Mode = 1;
  nv::shell::menu_state().Att_Kind = -1;
  nv::tables::ViewDBDef d(main_window());
  d.Form_Load();
  bool stayed = false, taken = false, on_grid = false;
  int32_t rows = 0;
  modal_driver() = [&](QDialog&) {
    d.show();
    wait_for([&] { return d.isVisible() && d.isActiveWindow(); });
    d.Add_Record(0);
    rows = d.GRD(-1)->Rows();
    wait_for([&] { return d.LST_ED()->isVisible() && d.LST_ED()->hasFocus(); });
    QWindow* win = d.windowHandle();
    QTest::keyClick(win, Qt::Key_A, Qt::ControlModifier);
    for (char c : std::string("MAIN_SIZE")) QTest::keyClick(win, c);
    QTest::keyClick(win, Qt::Key_Tab);
    run(200);
    taken = d.GRD(-1)->TextMatrix(rows - 1, 1) == "MAIN_SIZE";
    on_grid = d.GRD(-1)->hasFocus();
    QTest::keyClick(win, Qt::Key_Return);
    run(300);
    stayed = d.isVisible() && d.GRD(-1)->Rows() == rows;
    const std::string out = test::test_output("window_frames").string();
    d.grab().save(QString::fromStdString(out + "/definition_after_return.png"));
    d.reject();
  };
  nv::shell::run_modal(d, [&] { d.close(); });
  modal_driver() = nullptr;
  EXPECT_TRUE(taken) << "Tab left the cell without the name";
  EXPECT_TRUE(on_grid) << "Tab gave the focus to another control";
  EXPECT_TRUE(stayed) << "Return closed the window";
  close_model();
}

// Pipe Data opened as the Report menu opens it, no click into it (as from
// the keyboard), has the keys in its grid: Down moves a row, the tab in
// front stays.
TEST_F(MainWindowFrames, PipeDataOpenedByTheKeyboardHasTheKeysInItsGrid) {
  open_district();
  QWindow* main = main_window()->windowHandle();
  nv::tables::ViewPipe* pipes = nv::tables::Show_View_Pipe();
  wait_for([&] { return pipes && pipes->isVisible() && QApplication::focusWidget(); });
  ASSERT_NE(pipes, nullptr);
  run(300);
  QWidget* focus = QApplication::focusWidget();
  nv::platform::FlexGrid* grid = pipes->GRD(0);
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(focus == grid || grid->isAncestorOf(focus))
      << (focus ? focus->metaObject()->className() : "nothing") << " has the keys";
  auto* tb = pipes->findChild<QTabWidget*>("TB");
  ASSERT_NE(tb, nullptr);
  const int tab = tb->currentIndex();
  const int32_t row = grid->Row();
  QTest::keyClick(main, Qt::Key_Down);
  run(200);
  EXPECT_EQ(tb->currentIndex(), tab) << "the arrow switched the tab";
  EXPECT_EQ(grid->Row(), row + 1) << "the arrow did not move in the grid";
  frame_of(pipes)->close();
  run(200);
}

// Attach Image typed by its name asks for the image's kind; the side
// panel's "Background Image Settings" opens the settings (nothing and no
// word before). Mouse and keys through the window manager.
TEST_F(MainWindowFrames, AttachImageTypedAndTheBackgroundSettingsRowRun) {
  open_district();
  nv::editor::Show_Editor();
  run(300);
  nv::editor::GDI* g = nv::editor::gdi();
  ASSERT_NE(g, nullptr);
  frame_of(g)->showMaximized();
  QLineEdit* box = g->CMD_LINE->lineEdit();
  wait_for(
      [box] { return box->isVisible() && QApplication::widgetAt(box->mapToGlobal(QPoint(4, 4))) == box; });
  // What shows while a command runs: its prompts (cancelled once seen) and
  // the dialogs it opens (closed once seen).
  std::vector<std::string> prompts, dialogs;
  QTimer watch;
  // A prompt asked but never shown is cancelled after a while, named so,
  // so that the test fails rather than waits for ever.
  int unseen_ticks = 0;
  // A cancel counts only once the prompt's wait runs: one that comes while
  // the prompt is still being made (a late tick on a busy machine) is lost.
  bool waiting = false;
  nv::editor::wait_started_hook() = [&] { waiting = true; };
  struct HookReset {
    ~HookReset() { nv::editor::wait_started_hook() = nullptr; }
  } hook_reset;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && !qobject_cast<QMessageBox*>(w)) {
        dialogs.push_back(d->windowTitle().toStdString());
        d->reject();
      }
    auto& asked = nv::editor::edit_state().Prompts;
    if (asked.empty() || !waiting) return;
    const bool shown = g->GDI_TXT->isVisible() || g->LST[0]->isVisible();
    if (shown || ++unseen_ticks > 100) {
      prompts.push_back(asked.back() + (shown ? "" : " (not shown)"));
      asked.clear();
      unseen_ticks = 0;
      waiting = false;
      nv::editor::CMD_CANCEL();
    }
  });
  watch.start(50);
  nv::editor::edit_state().Prompts.clear();
  click_at(box, QPoint(box->width() / 2, box->height() / 2));
  type_text("ATTACHIMAGE");
  press_return();
  run(300);
  EXPECT_EQ(prompts, std::vector<std::string>{"Image Type"})
      << "status: " << nv::editor::paint_target().status();
  // The settings page of the side panel, its row by its caption.
  nv::platform::FlexGrid* grid = g->GRD;
  int32_t row = -1;
  for (int32_t r = 0; r < grid->Rows(); ++r)
    if (grid->TextMatrix(r, 0).find("Background Image Settings") != std::string::npos) row = r;
  ASSERT_GE(row, 0) << "no Background Image Settings row on the panel";
  grid->setTopRow(std::max<int32_t>(0, row - 2));
  run(100);
  const QRect cell = grid->visualRect(grid->model()->index(row, 0));
  ASSERT_TRUE(cell.isValid());
  click_at(grid->viewport(), cell.center());
  run(500);
  watch.stop();
  EXPECT_EQ(dialogs, std::vector<std::string>{"Background Image Settings..."});
}

TEST_F(MainWindowFrames, TheMainWindowRestoredFromMaximisedFitsTheScreen) {
  const QRect room = main_window()->screen()->availableGeometry();
  for (const bool saved : {true, false}) {
    SCOPED_TRACE(saved ? "saved while maximised" : "nothing saved");
    // A start: a main window made and shown, its frame not known yet, then
    // placed.
    delete main_window();
    reset_form_placement_state();
    Norvanta* m = main_window();
    m->statusBar();
    m->show();
    if (saved) {
      WindowPlacement p;
      p.state = 2;
      p.width = round_twips(room.width() * twips_per_pixel_x());
      p.height = round_twips(room.height() * twips_per_pixel_y());
      apply_window_placement(m, p);
    } else {
      m->showMaximized();
    }
    wait_for([m] { return m->isMaximized() && framed(*m); });
    ASSERT_TRUE(m->isMaximized());
    m->showNormal();
    wait_for([m] { return !m->isMaximized(); });
    run(600);
    const QRect outer = m->frameGeometry();
    m->grab().save(
        QString::fromStdString((test::test_output("TheMainWindowRestored") /
                                ((saved ? "saved_" : "none_") + std::to_string(room.width()) + ".png"))
                                   .string()));
    EXPECT_TRUE(room.contains(outer))
        << "restored to " << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height()
        << " on a room of " << room.width() << "x" << room.height();
    QWidget* status = m->statusBar();
    EXPECT_TRUE(room.contains(QRect(status->mapToGlobal(QPoint(0, 0)), status->size())))
        << "the status bar stands out of the screen";
  }
  main_window()->setGeometry(40, 60, 1200, 800);
  run(300);
}

// The legend dragged by its title past the picture's foot stops inside the
// picture, with the main window and the editor maximised on the screen: not
// over the prompt line or the buttons beside it.
TEST_F(MainWindowFrames, TheLegendDraggedDownStaysInsideThePictureOnALargeScreen) {
  Norvanta* m = main_window();
  m->showMaximized();
  wait_for([m] { return m->isMaximized(); });
  open_district();
  nv::editor::Show_Editor();
  run(200);
  nv::editor::GDI* g = nv::editor::gdi();
  QPointer<QMdiSubWindow> editor = frame_of(g);
  ASSERT_TRUE(editor);
  editor->showMaximized();
  wait_for([&] { return editor->isMaximized(); });
  solve_and_close_log();
  // The legend a solved model shows, drawn where the maximised editor has it.
  wait_for([] {
    nv::editor::Legend* l = nv::editor::legend_window();
    return l && l->isVisible() && nv::editor::paint_state().Painting == 0;
  });
  run(200);
  nv::editor::Legend* legend = nv::editor::legend_window();
  ASSERT_TRUE(legend && legend->isVisible());
  QMdiSubWindow* frame = frame_of(legend);
  ASSERT_TRUE(frame);
  // The picture as it is seen: what its tab page and the window around it
  // leave uncovered, above the prompt line.
  QWidget* pict = g->PICT[size_t(nv::editor::current_view())];
  QRect room(pict->mapToGlobal(QPoint(0, 0)), pict->size());
  for (QWidget* w = pict->parentWidget(); w && w != g; w = w->parentWidget())
    room &= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  room.setBottom(std::min(room.bottom(), g->PNL0->mapToGlobal(QPoint(0, 0)).y() - 1));
  // The picture fills its page, its foot not hidden under the prompt line.
  EXPECT_EQ(room.size(), pict->size()) << "the picture's foot lies hidden";
  EXPECT_GE(pict->height(), pict->parentWidget()->height() - 16) << "a strip of the page is left empty";
  auto place = [&] { return QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()); };
  auto send = [&](QEvent::Type t, QPoint at, Qt::MouseButton b, Qt::MouseButtons held) {
    QMouseEvent e(t, QPointF(frame->mapFromGlobal(at)), QPointF(at), b, held, Qt::NoModifier);
    QApplication::sendEvent(frame, &e);
    QApplication::processEvents();
  };
  const QPoint grip = frame->mapToGlobal(
      QPoint(frame->width() / 3, frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame) / 2));
  const QPoint target(grip.x(), room.bottom() + 200);
  send(QEvent::MouseMove, grip, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
  for (int k = 1; k <= 8; ++k)
    send(QEvent::MouseMove, grip + (target - grip) * k / 8, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
  run(300);
  m->grab().save(
      QString::fromStdString((test::test_output("TheLegendDraggedDown") / "dragged_1600.png").string()));
  EXPECT_TRUE(room.contains(place()))
      << "legend at " << place().x() << "," << place().y() << " " << place().width() << "x"
      << place().height() << ", picture at " << room.x() << "," << room.y() << " " << room.width() << "x"
      << room.height();
  EXPECT_EQ(place().bottom(), room.bottom()) << "it did not go down to the picture's foot";
  if (editor) editor->close();
  wait_for([&] { return !editor || !editor->isVisible(); });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  m->showNormal();
  wait_for([m] { return !m->isMaximized(); });
  m->setGeometry(40, 60, 1200, 800);
  run(300);
}

// A table closed by its Close button leaves the keys with the window under
// it (the main window when none is), so Alt opens the main menus at once.
TEST_F(MainWindowFrames, AClosedTableLeavesTheKeysToTheWindowUnderIt) {
  open_district();
  for (const bool editor_under : {false, true}) {
    SCOPED_TRACE(editor_under ? "the editor under the table" : "nothing under the table");
    QPointer<QMdiSubWindow> editor;
    if (editor_under) {
      nv::editor::Show_Editor();
      run(200);
      editor = frame_of(nv::editor::gdi());
      ASSERT_TRUE(editor);
    }
    nv::tables::ViewPipe* pipes = nv::tables::Show_View_Pipe();
    ASSERT_TRUE(frame_of(pipes));
    run(300);
    pipes->CMD_CLOSE()->setFocus();
    run(100);
    QTest::mouseClick(pipes->CMD_CLOSE(), Qt::LeftButton);
    wait_for([&] {
      QWidget* f = QApplication::focusWidget();
      return QApplication::activeWindow() == main_window() &&
             (!editor_under || (f && editor->isAncestorOf(f)));
    });
    ASSERT_EQ(QApplication::activeWindow(), main_window());
    // The keys with a control on show in the window under the table, or
    // with the main window itself when it is the one under.
    QWidget* focus = QApplication::focusWidget();
    if (editor_under) {
      ASSERT_TRUE(focus) << "no control has the keys";
      EXPECT_TRUE(editor->isAncestorOf(focus));
    }
    if (focus) {
      EXPECT_TRUE(focus->isVisible());
    }
    QTest::keyClick(main_window()->windowHandle(), Qt::Key_F, Qt::AltModifier);
    wait_for([] { return QApplication::activePopupWidget() != nullptr; });
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_TRUE(popup && popup == main_window()->mnuFile) << "Alt+F opened no menu";
    if (popup) popup->close();
    wait_for([&] { return !popup || !popup->isVisible(); });
    if (editor) editor->close();
    wait_for([&] { return !editor || !editor->isVisible(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Every window a command opens or names comes in front of the maximised
// editor as the one in front, the caption and the Window menu naming it:
// the Node Data Report of Edit Multiple Nodes (it opened behind the editor
// as the command's end gave the keys back to the editor), the editor of a
// table's Find XY (raised over the table, which stayed the active window),
// and the table that a Find Record searched.
TEST_F(MainWindowFrames, EveryWindowACommandOpensComesInFrontOfTheMaximisedEditor) {
  nv::editor::GDI* g = maximised_editor();
  ASSERT_NE(g, nullptr);
  nv::tables::bind_table_seams();
  QMdiArea* area = main_window_hooks().Main_Mdi_Area();
  const auto in_front = [&](QWidget* w) {
    QMdiSubWindow* sub = frame_of(w);
    return sub && area->activeSubWindow() == sub && top_shown(area) == sub;
  };
  const auto front_name = [&] {
    QMdiSubWindow* a = area->activeSubWindow();
    QMdiSubWindow* t = top_shown(area);
    return std::string("active ") + (a ? a->windowTitle().toStdString() : "none") + ", on top " +
           (t ? t->windowTitle().toStdString() : "none");
  };
  const auto click_tool = [](QWidget* table, const char* name) {
    for (QToolButton* t : table->findChildren<QToolButton*>())
      if (t->objectName() == name) return click_at(t, QPoint(t->width() / 2, t->height() / 2));
    ADD_FAILURE() << "no tool " << name;
  };
  // Edit Multiple Nodes, three nodes picked, Report Selected Nodes, Apply.
  {
    SCOPED_TRACE("Report Selected Nodes");
    nv::editor::pick_state().Selection_Set = {3, 1, 2, 3};
    nv::editor::editor_seams().Selection_Kind = 2;
    nv::platform::script_answers({NV_ID_YES});
    modal_driver() = [](QDialog& d) {
      auto* m = dynamic_cast<nv::tables::SetMultiEdit*>(&d);
      ASSERT_TRUE(m);
      m->show();
      wait_for([m] { return m->isActiveWindow(); });
      m->TB->setCurrentIndex(1);
      for (int i = 0; i < m->LST_CMD->count(); ++i)
        if (m->LST_CMD->itemText(i) == "Report Selected Nodes") m->LST_CMD->setCurrentIndex(i);
      m->CMD_APPLY_Click();
    };
    nv::editor::CMD__Router(79, 1);
    modal_driver() = nullptr;
    run(500);
    QPointer<nv::tables::ViewNode> nodes = nv::tables::open_view_node();
    ASSERT_TRUE(nodes);
    EXPECT_TRUE(in_front(nodes)) << front_name();
    EXPECT_NE(main_window()->windowTitle().toStdString().find("Node Data Report"), std::string::npos)
        << main_window()->windowTitle().toStdString();
    frame_of(nodes)->close();
    wait_for([&] { return !nodes || !nodes->isVisible(); });
  }
  // Pipe Data over the editor: Find Record keeps it in front; Find XY
  // brings the editor.
  QPointer<nv::tables::ViewPipe> pipes = nv::tables::Show_View_Pipe();
  ASSERT_TRUE(pipes);
  ASSERT_TRUE(wait_for([&] { return in_front(pipes); }));
  {
    SCOPED_TRACE("Find Record");
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      auto* f = qobject_cast<nv::tables::FindValue*>(QApplication::activeModalWidget());
      if (!f || !f->isActiveWindow()) return;
      watch.stop();
      for (char c : std::string("LP-5-5")) QTest::keyClick(f->windowHandle(), c);
      QTest::keyClick(f->windowHandle(), Qt::Key_Return);
    });
    watch.start(100);
    nv::tables::table_seams().Find_Last_Record = 0;
    click_tool(pipes, "IMG_FIND");
    ASSERT_TRUE(wait_for([] { return nv::tables::table_seams().Find_Last_Record != 0; }));
    watch.stop();
    run(500);
    EXPECT_TRUE(in_front(pipes)) << front_name();
  }
  {
    SCOPED_TRACE("Find XY");
    click_tool(pipes, "IMG_FIND_XY");
    run(500);
    EXPECT_TRUE(in_front(g)) << front_name();
    EXPECT_NE(main_window()->windowTitle().toStdString().find("Graphic Data Interface"), std::string::npos)
        << main_window()->windowTitle().toStdString();
  }
  frame_of(pipes)->close();
  wait_for([&] { return !pipes || !pipes->isVisible(); });
}

// The boxes a test meets, answered as the user answers them and named,
// so a test can say which box stood between two of its steps.
struct BoxesMet {
  std::vector<std::string> texts;
  QTimer timer;
  // Run once a box is answered: what the window manager does then.
  std::function<void()> after;
  explicit BoxesMet(QMessageBox::StandardButton answer = QMessageBox::No) {
    QObject::connect(&timer, &QTimer::timeout, [this, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || box->property("nv_met").isValid()) return;
      box->setProperty("nv_met", true);
      texts.push_back(box->text().toStdString());
      QAbstractButton* b = box->button(answer);
      if (!b) b = box->button(QMessageBox::Ok);
      QTimer::singleShot(100, box, [this, b] {
        b->click();
        if (after) after();
      });
    });
    timer.start(50);
  }
};

// Node LP-12-2's elevation typed five times in a row, each with Return,
// a click on the view between and the node clicked again, under a window
// manager as a user's desktop runs the program: each value is taken and
// shown as the page shows what the node holds, and no box stands between
// two values (one asked at each Return took the next value typed).
TEST_F(MainWindowFrames, EveryElevationTypedWithReturnIsTakenWithNoBoxBetween) {
  nv::editor::GDI* g = maximised_editor();
  ASSERT_NE(g, nullptr);
  int32_t node = 0;
  char b[64] = {};
  for (int32_t r = 1; r <= int32_t(GetNdtVal(0, b, 368)) && node == 0; ++r) {
    char name[64] = {};
    GetNdtVal(r, name, 301);
    if (std::string(name) == "LP-12-2") node = r;
  }
  ASSERT_GT(node, 0);
  NvPlatformHooks h = nv::platform::hooks();
  h.msg_box = qt_hooks().msg_box;
  nv::platform::set_hooks(&h);
  nv::model::graphic_settings().Drawing_Options[38] = 0;
  BoxesMet boxes;
  QWidget* picture = g->current_picture();
  const QPoint at_node(int(nv::editor::World_To_Screen_X(GetNdtVal(node, b, 321))),
                       int(nv::editor::World_To_Screen_Y(GetNdtVal(node, b, 322))));
  nv::platform::FlexGrid* grid = g->GRD;
  auto elevation_row = [grid] {
    for (int32_t r = 0; r < grid->Rows(); ++r)
      if (grid->RowData(r) == 345 && grid->RowHeight(r) > 0) return r;
    return -1;
  };
  std::vector<std::string> shown;
  for (const char* typed : {"1", "2", "3", "4", "5"}) {
    SCOPED_TRACE(typed);
    click_at(picture, at_node);
    ASSERT_TRUE(wait_for([&] { return g->page_code() == 2 && elevation_row() > 0; }));
    const int32_t r = elevation_row();
    grid->setTopRow(std::max(1, r - 3));
    run(100);
    click_at(grid->viewport(), grid->visualRect(grid->model()->index(r, 1)).center());
    ASSERT_TRUE(wait_for([&] { return g->GRD_DAT->isVisible() && g->GRD_DAT->hasFocus(); }));
    type_text(typed);
    press_return();
    EXPECT_FLOAT_EQ(float(GetNdtVal(node, b, 345)), std::stof(typed));
    shown.push_back(grid->TextMatrix(elevation_row(), 1));
    if (shown.size() == 5)
      g->grab().save(
          QString::fromStdString((test::test_output("window_frames") / "elevation_taken.png").string()));
    click_at(picture, QPoint(8, 8));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"1.0", "2.0", "3.0", "4.0", "5.0"}));
  EXPECT_EQ(boxes.texts, std::vector<std::string>{});
  close_model();
}

// A pipe's Hydraulic Length in the data panel, values typed under a window
// manager ended by Return and by Tab in turn: Tab takes the value as Return
// does (the cell shows the pipe's value in the column's format, not the text
// left boxed) and moves to the next value, the keys staying in the grid
// (they went to the view's tabs after a Return).
TEST_F(MainWindowFrames, TabInADataPanelCellTakesTheValueAsReturnDoes) {
  nv::editor::GDI* g = maximised_editor();
  ASSERT_NE(g, nullptr);
  int32_t r = 1;
  int16_t kind = 3;
  nv::editor::Show_Item_In_Data_Panel(r, kind, 1, 0, "", 0);
  run(300);
  nv::platform::FlexGrid* grid = g->GRD;
  auto row_of = [grid](int32_t code) {
    for (int32_t k = 0; k < grid->Rows(); ++k)
      if (grid->RowData(k) == code && grid->RowHeight(k) > 0) return k;
    return -1;
  };
  char b[64] = {};
  struct Step {
    const char* typed;
    Qt::Key end;
  };
  for (const Step s : {Step{"331", Qt::Key_Return}, Step{"332", Qt::Key_Tab}, Step{"333", Qt::Key_Return},
                       Step{"334", Qt::Key_Tab}, Step{"335", Qt::Key_Tab}}) {
    SCOPED_TRACE(std::string(s.typed) + (s.end == Qt::Key_Tab ? " and Tab" : " and Return"));
    const int32_t row = row_of(9);
    ASSERT_GT(row, 0);
    click_at(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
    ASSERT_TRUE(wait_for([&] { return g->GRD_DAT->isVisible() && g->GRD_DAT->hasFocus(); }));
    type_text(s.typed);
    QTest::keyClick(main_window()->windowHandle(), s.end);
    run(300);
    EXPECT_FALSE(g->GRD_DAT->isVisible()) << "the value was left boxed";
    EXPECT_FLOAT_EQ(float(GetPdtVal(1, b, 9)), std::stof(s.typed));
    EXPECT_EQ(grid->TextMatrix(row_of(9), 1), std::string(s.typed) + ".0");
    EXPECT_EQ(QApplication::focusWidget(), grid) << "the keys left the grid";
    if (s.end == Qt::Key_Tab) {
      EXPECT_GT(grid->Row(), row_of(9)) << "Tab left the cursor on the cell it ended";
    }
  }
  close_model();
}

// UKServices' pipe attribute table (48 fields) in its definition window at
// the window's own size: Add brings the new field's row whole into view,
// and in its editor, as over a row the grid's edge cuts or one below the
// grid, Tab takes the name and moves to the next cell, and Return presses
// no button (it closed the window as Cancel, the field lost).
TEST_F(MainWindowFrames, TheDefinitionGridsKeysBelongToItsCellWhereverItsEditorStands) {
  copy_samples({"UKServices"});
  open_sample("UKServices");
  run(100);
  nv::shell::menu_state().DB_Def_Mode = 0;
  nv::shell::menu_state().Att_Kind = 1;
  nv::tables::ViewDBDef d(main_window());
  d.Form_Load();
  struct Seen {
    std::string where;
    bool whole = false, taken = false, on_grid = false, moved = false, stayed = false;
  };
  std::vector<Seen> seen;
  int32_t fields = 0;
  modal_driver() = [&](QDialog&) {
    d.show();
    wait_for([&] { return d.isVisible() && d.isActiveWindow(); });
    d.resize(756, 319);
    wait_for([&] { return d.width() == 756; });
    nv::platform::FlexGrid* grid = d.GRD(-1);
    fields = grid->Rows() - 1;
    QWindow* win = d.windowHandle();
    const QRect cells(grid->viewport()->mapToGlobal(QPoint(0, 0)), grid->viewport()->size());
    for (const char* where : {"added", "cut by the grid's edge", "below the grid"}) {
      Seen s;
      s.where = where;
      const std::string name = std::string("MAIN_") + char('A' + seen.size());
      if (seen.empty()) {
        d.Add_Record(0);
      } else {
        // The last row, half of it (or all of it) scrolled past the edge.
        const int32_t last = grid->Rows() - 1;
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() -
                                            grid->rowHeight(last) / (seen.size() == 1 ? 2 : 1) - 1);
        grid->setRow(last);
        grid->setCol(1);
        grid->set_mouse_cell(last, 1);
        d.GRD_Click();
      }
      const int32_t row = grid->Row(), rows = grid->Rows();
      wait_for([&] { return d.LST_ED()->isVisible() && d.LST_ED()->hasFocus(); });
      const QRect editor(d.LST_ED()->mapToGlobal(QPoint(0, 0)), d.LST_ED()->size());
      s.whole = cells.contains(editor.center()) && grid->RowIsVisible(row);
      QTest::keyClick(win, Qt::Key_A, Qt::ControlModifier);
      for (char c : name) QTest::keyClick(win, c);
      QTest::keyClick(win, Qt::Key_Tab);
      run(200);
      s.taken = grid->TextMatrix(row, 1) == name;
      s.on_grid = grid->hasFocus();
      s.moved = grid->Row() == row && grid->Col() == 2;
      QTest::keyClick(win, Qt::Key_Return);
      run(300);
      s.stayed = d.isVisible() && grid->Rows() == rows;
      seen.push_back(s);
      d.grab().save(QString::fromStdString(
          (test::test_output("window_frames") / ("definition_" + std::to_string(seen.size()) + ".png"))
              .string()));
      if (!d.isVisible()) break;
    }
    if (d.isVisible()) d.reject();
  };
  nv::shell::run_modal(d, [&] { d.close(); });
  modal_driver() = nullptr;
  EXPECT_EQ(fields, 48);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(seen[0].whole) << "the new field's row is not whole in view";
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.where);
    EXPECT_TRUE(s.taken) << "Tab left the cell without the name";
    EXPECT_TRUE(s.on_grid) << "Tab gave the focus to another control";
    EXPECT_TRUE(s.moved) << "Tab left the cursor on the cell it ended";
    EXPECT_TRUE(s.stayed) << "Return closed the window";
  }
  EXPECT_EQ(seen.size(), 3u);
  close_model();
}

// A number the property table's Roughness column cannot take, given with
// Return, Tab or a click elsewhere: said once, the box not shown again over
// itself by the editor's loss of the keys to it.
TEST_F(MainWindowFrames, ARefusedPropertyTableValueIsSaidOnce) {
  open_district();
  QPointer<nv::tables::ViewProp> view = nv::tables::Show_View_Prop();
  ASSERT_TRUE(view);
  run(300);
  view->TB()->setCurrentIndex(nv::tables::kPropPipe);
  view->Table_Locked[nv::tables::kPropPipe] = 0;
  NvPlatformHooks h = nv::platform::hooks();
  h.msg_box = qt_hooks().msg_box;
  nv::platform::set_hooks(&h);
  nv::platform::FlexGrid* grid = view->grid(nv::tables::kPropPipe);
  const int32_t col = view->pipe.rough;
  ASSERT_GT(col, 0);
  ASSERT_GT(grid->Rows(), 1);
  const std::string kept = grid->TextMatrix(1, col);
  struct Case {
    const char* typed;
    const char* leave;
  };
  for (const Case c : {Case{"abc", "Return"}, Case{"1E+300", "Return"}, Case{"abc", "Tab"},
                       Case{"1E+300", "a click elsewhere"}}) {
    SCOPED_TRACE(std::string(c.typed) + " with " + c.leave);
    BoxesMet boxes(QMessageBox::Ok);
    grid->setRow(1);
    grid->setCol(col);
    grid->set_mouse_cell(1, col);
    view->GRD_Click(nv::tables::kPropPipe);
    ASSERT_TRUE(wait_for([&] { return view->DAT(nv::tables::kPropPipe)->isVisible(); }));
    view->DAT(nv::tables::kPropPipe)->setFocus();
    view->DAT(nv::tables::kPropPipe)->setText(c.typed);
    QWindow* win = main_window()->windowHandle();
    if (std::string(c.leave) == "Return")
      QTest::keyClick(win, Qt::Key_Return);
    else if (std::string(c.leave) == "Tab")
      QTest::keyClick(win, Qt::Key_Tab);
    else
      click_at(grid->viewport(), grid->visualRect(grid->model()->index(2, 2)).center());
    wait_for([&] { return !boxes.texts.empty() && !QApplication::activeModalWidget(); });
    run(500);
    EXPECT_EQ(boxes.texts.size(), 1u) << ::testing::PrintToString(boxes.texts);
    EXPECT_EQ(grid->TextMatrix(1, col), kept);
    view->Hide_Edit(nv::tables::kPropPipe, 0);
  }
  view->Tables_Changed = 0;
  view->Kind_Changed = {};
  QPointer<QMdiSubWindow> closing(frame_of(view));
  if (closing) closing->close();
  wait_for([&] { return !closing || !closing->isVisible(); });
  close_model();
}

// The keys after a question and after a window over another: the Data List
// Definition closed by Escape, its "Save Changes..." answered No, leaves the
// keys with the window it stood over (Alt+E opens the Edit menu at once);
// the Pipe Attribute File Settings, after its definition window closed, has
// the keys again (Escape closes it). So whichever window the window manager
// gives the keys to as a box or window closes (here a window of no part in
// it, as a desktop may choose; or none).
TEST_F(MainWindowFrames, AClosedBoxOrWindowGivesTheKeysBackToTheWindowItStoodOver) {
  open_district();
  // The window manager's choice as a box or window closes: the keys given
  // to no window (the X server's focus set to none, as a desktop leaves it).
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  ASSERT_TRUE(x11) << "no X library to set the keys' window with";
  auto open_display = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto set_focus =
      reinterpret_cast<int (*)(void*, unsigned long, int, unsigned long)>(dlsym(x11, "XSetInputFocus"));
  auto flush = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XFlush"));
  auto close_display = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
  void* display = open_display ? open_display(nullptr) : nullptr;
  ASSERT_TRUE(display && set_focus && flush && close_display);
  auto keys_go_elsewhere = [&] {
    set_focus(display, 0 /* None */, 0 /* RevertToNone */, 0 /* CurrentTime */);
    flush(display);
  };
  NvPlatformHooks h = nv::platform::hooks();
  h.msg_box = qt_hooks().msg_box;
  nv::platform::set_hooks(&h);
  modal_driver() = nullptr;
  QWindow* main = main_window()->windowHandle();
  for (const bool editor_under : {false, true}) {
    SCOPED_TRACE(editor_under ? "the editor under it" : "nothing under it");
    QPointer<QMdiSubWindow> editor;
    if (editor_under) {
      nv::editor::Show_Editor();
      editor = frame_of(nv::editor::gdi());
      ASSERT_TRUE(editor);
      wait_for([&] {
        QWidget* f = QApplication::focusWidget();
        return f && editor->isAncestorOf(f);
      });
    }
    BoxesMet boxes(QMessageBox::No);
    boxes.after = keys_go_elsewhere;
    nv::tables::ViewAttList list(main_window());
    list.Form_Load();
    list.Changed = true;
    QTimer::singleShot(0, [&] {
      wait_for([&] { return list.isVisible() && list.isActiveWindow(); });
      QTest::keyClick(list.windowHandle(), Qt::Key_Escape);
    });
    nv::shell::run_modal(list, [&] { list.reject(); });
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Save Changes..."});
    EXPECT_TRUE(wait_for([&] {
      QWidget* f = QApplication::focusWidget();
      return QApplication::activeWindow() == main_window() &&
             (!editor_under || (f && editor->isAncestorOf(f)));
    })) << "the keys are not back with the window under it";
    QTest::keyClick(main, Qt::Key_E, Qt::AltModifier);
    wait_for([] { return QApplication::activePopupWidget() != nullptr; });
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_TRUE(popup && popup == main_window()->mnuEdit) << "Alt+E opened no menu";
    if (popup) popup->close();
    wait_for([&] { return !popup || !popup->isVisible(); });
    if (editor) editor->close();
    wait_for([&] { return !editor || !editor->isVisible(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  nv::shell::menu_state().Att_Kind = 1;
  nv::tables::SetAtt settings(main_window());
  settings.Form_Load();
  bool keys_back = false, closed_by_escape = false, definition_shown = false;
  QTimer::singleShot(0, [&] {
    wait_for([&] { return settings.isVisible() && settings.isActiveWindow(); });
    // The definition window over it, closed by its Cancel once it stands.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
      auto* d = dynamic_cast<nv::tables::ViewDBDef*>(QApplication::activeModalWidget());
      if (!d || !d->isActiveWindow()) return;
      cancel.stop();
      definition_shown = true;
      d->CMD_Click(0);
      keys_go_elsewhere();
    });
    cancel.start(50);
    settings.CMD_Click(4);
    cancel.stop();
    keys_back = wait_for([&] {
      QWidget* f = QApplication::focusWidget();
      return QApplication::activeWindow() == &settings && f && f->window() == &settings;
    });
    QTest::keyClick(settings.windowHandle(), Qt::Key_Escape);
    closed_by_escape = wait_for([&] { return !settings.isVisible(); });
    if (settings.isVisible()) settings.CMD_CANCEL_Click();
  });
  nv::shell::run_modal(settings, [&] { settings.CMD_CANCEL_Click(); });
  EXPECT_TRUE(definition_shown);
  EXPECT_TRUE(keys_back) << "the settings did not have the keys after the definition window";
  EXPECT_TRUE(closed_by_escape) << "Escape in the settings did nothing";
  close_display(display);
  close_model();
}

// A double-click on a row the grid's edge cuts, through the X server (the
// test input extension presses the pointer's button as a hand would), in
// each window whose grid scrolls such a row into view: the row begun on is
// the row edited, whether the events come at a hand's pace or all at once.
TEST_F(MainWindowFrames, ADoubleClickOnACutRowEditsTheRowItBeganOn) {
  open_district();
  settings_globals().Definitions_Folder = models;
  void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  ASSERT_TRUE(xtst && x11) << "no X test input library to press the pointer with";
  auto open_display = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto flush = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XFlush"));
  auto close_display = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
  auto move = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst, "XTestFakeMotionEvent"));
  auto button = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst, "XTestFakeButtonEvent"));
  void* display = open_display ? open_display(nullptr) : nullptr;
  ASSERT_TRUE(display && flush && close_display && move && button);
  // The row the grid's lower edge cuts (the grid made shorter for one).
  auto cut_row = [](nv::platform::FlexGrid* g) {
    g->setTopRow(g->FixedRows());
    auto find = [g] { return test::row_cut_by_lower_edge(g); };
    if (find() < 0 && g->Rows() - g->FixedRows() >= 2) {
      const int r = g->FixedRows() + 1;
      g->setFixedHeight(g->height() - g->viewport()->height() + g->rowViewportPosition(r) + g->rowHeight(r) / 2);
      run(100);
    }
    return find();
  };
  std::printf("%-34s %-10s %8s %8s\n", "window", "pace", "cut row", "edited");
  // Each pace on a window of its own, opened by `open`, closed by `close`.
  auto try_window = [&](const char* name, const std::function<QWidget*()>& open,
                        const std::function<nv::platform::FlexGrid*(QWidget&)>& grid,
                        const std::function<void(QWidget&)>& close) {
    SCOPED_TRACE(name);
    for (const bool hand_pace : {true, false}) {
      QWidget& form = *open();
      nv::platform::FlexGrid* g = grid(form);
      ASSERT_TRUE(g);
      wait_for([&] { return form.isVisible() && form.window()->isActiveWindow(); });
      const int cut = cut_row(g);
      ASSERT_GE(cut, 0) << "no row cut by the grid's edge";
      bool done = false;
      for (int c = g->FixedCols(); c < g->Cols() && !done; ++c) {
        if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) continue;
        const int x = g->columnViewportPosition(c);
        if (x < 0 || x + 4 >= g->viewport()->width()) continue;
        g->setTopRow(g->FixedRows());
        run(100);
        const int y = std::min(g->rowViewportPosition(cut) + 2, g->viewport()->height() - 1);
        const QPoint at = g->viewport()->mapToGlobal(QPoint(x + 4, y));
        move(display, -1, at.x(), at.y(), 0);
        flush(display);
        run(100);
        for (const int down : {1, 0, 1, 0}) {
          button(display, 1, down, 0);
          flush(display);
          if (hand_pace) run(down ? 40 : 90);
        }
        run(400);
        QWidget* e = test::shown_cell_editor(form, g);
        if (!e) continue;
        done = true;
        const int under = g->rowAt(g->viewport()->mapFromGlobal(e->mapToGlobal(e->rect().center())).y());
        std::printf("%-34s %-10s %8d %8d\n", name, hand_pace ? "a hand's" : "at once", cut, g->Row());
        EXPECT_EQ(g->Row(), cut) << (hand_pace ? "at a hand's pace" : "at once");
        EXPECT_EQ(under, cut) << "the editor stands over row " << under;
      }
      EXPECT_TRUE(done) << "no cell of row " << cut << " opened an editor";
      close(form);
      run(100);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  };
  auto dialog = [&]<class W>(const char* name, W* type_only) {
    (void)type_only;
    std::unique_ptr<W> d;
    try_window(
        name,
        [&]() -> QWidget* {
          d = std::make_unique<W>(main_window());
          if constexpr (requires { d->Form_Load(); }) d->Form_Load();
          d->show();
          return d.get();
        },
        [](QWidget& w) { return w.findChild<nv::platform::FlexGrid*>(); }, [&](QWidget&) { d.reset(); });
  };
  dialog("Graphic Settings", static_cast<nv::editor::SetGraphics*>(nullptr));
  dialog("Report Options", static_cast<nv::output::SetReport*>(nullptr));
  dialog("Facility Settings", static_cast<nv::tables::ViewFacility*>(nullptr));
  nv::shell::menu_state().DB_Def_Mode = 1;
  nv::shell::menu_state().Att_Kind = -1;
  dialog("Linked Attribute Database Def.", static_cast<nv::tables::ViewDBDef*>(nullptr));
  for (int i = 0; i < 3; ++i) {
    ReallocTXY(int32_t(GetGtxVal(0, nullptr, 615)) + 1);
    UpdateTXY(GetNextGtxCnt(), GetNdtVal(1, nullptr, 320), GetNdtVal(1, nullptr, 321), 5, 0, 0, 0, 0, 0, 0, "Note");
  }
  try_window(
      "User Text Report", [] { return static_cast<QWidget*>(nv::tables::Show_View_Gtx()); },
      [](QWidget& w) { return static_cast<nv::tables::ViewGtx&>(w).GRD(0); },
      [](QWidget& w) { static_cast<nv::tables::ViewGtx&>(w).CMD_CLOSE_Click(); });
  close_display(display);
  close_model();
}

// Keys and clicks through the X server, as a hand gives them (the X test
// extension, xdotool's road): the window manager sees them too.
class XHand {
 public:
  XHand() {
    xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
    x11_ = dlopen("libX11.so.6", RTLD_NOW);
    if (!xtst_ || !x11_) return;
    open_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
    flush_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XFlush"));
    close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
    code_ = reinterpret_cast<unsigned char (*)(void*, unsigned long)>(dlsym(x11_, "XKeysymToKeycode"));
    key_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeKeyEvent"));
    move_ =
        reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
    button_ =
        reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeButtonEvent"));
    if (open_ && flush_ && close_ && code_ && key_ && move_ && button_) display_ = open_(nullptr);
  }
  ~XHand() {
    if (display_) close_(display_);
  }
  bool ready() const { return display_ != nullptr; }
  // A key by its X name (XK_ values), with Alt held when asked.
  void key(unsigned long keysym, bool alt = false) {
    const unsigned alt_code = code_(display_, 0xffe9 /* Alt_L */);
    if (alt) key_(display_, alt_code, 1, 0);
    key_(display_, code_(display_, keysym), 1, 0);
    key_(display_, code_(display_, keysym), 0, 0);
    if (alt) key_(display_, alt_code, 0, 0);
    flush_(display_);
  }
  void click(QPoint global) {
    move_(display_, -1, global.x(), global.y(), 0);
    flush_(display_);
    QTest::qWait(60);
    button_(display_, 1, 1, 0);
    button_(display_, 1, 0, 0);
    flush_(display_);
  }

 private:
  void *xtst_ = nullptr, *x11_ = nullptr, *display_ = nullptr;
  void* (*open_)(const char*) = nullptr;
  int (*flush_)(void*) = nullptr;
  int (*close_)(void*) = nullptr;
  unsigned char (*code_)(void*, unsigned long) = nullptr;
  int (*key_)(void*, unsigned, int, unsigned long) = nullptr;
  int (*move_)(void*, int, int, int, unsigned long) = nullptr;
  int (*button_)(void*, unsigned, int, unsigned long) = nullptr;
};

// The close box of a window of its own, in the frame the window manager
// drew round it: the last button at the right of its title bar.
QPoint close_box_of(const QWidget& w) {
  const QRect outer = w.frameGeometry(), inner = w.geometry();
  const int title = inner.top() - outer.top();
  return QPoint(outer.right() - title / 2 - 1, outer.top() + title / 2);
}

TEST_F(MainWindowFrames, EveryWayAWindowClosesGivesTheFrontBackToTheWindowTheUserWasIn) {
  XHand hand;
  ASSERT_TRUE(hand.ready()) << "no X test input library to type with";
  QPointer<QMdiSubWindow> editor = frame_of(maximised_editor());
  ASSERT_TRUE(editor);
  nv::tables::bind_table_seams();
  NvPlatformHooks h = nv::platform::hooks();
  h.msg_box = qt_hooks().msg_box;
  nv::platform::set_hooks(&h);
  modal_driver() = nullptr;
  QMdiArea* area = main_window_hooks().Main_Mdi_Area();
  // Each window opened from its menu by the keys: the menu's letter with
  // Alt, then the items' letters.
  struct Form {
    const char* name;
    const char* keys;  // \r: Return
    bool under_each;   // tried under each window, else under Pipe Data alone
  };
  const Form forms[] = {
      {"Graphic Settings", "ss", true},
      {"Facility Settings", "ef", true},
      {"Export", "ux", true},
      {"Report Options", "ro", true},
      {"Pipe Attribute File Settings", "upa", true},
      {"Check Connectivity's box", "", true},
      {"Background Settings", "sb", false},
      {"Data Check", "uk", false},
      {"Merge", "um\r", false},
      {"Purge", "upp\r", false},
      {"Set Defaults", "ud", false},
      {"Database Definition", "ed", false},
      {"Title Block Definition", "et", false},
      {"Data List Definition", "ea", false},
      {"Quick Size Specification", "eq", false},
      {"Calculate Gas Properties", "ap", false},
  };
  struct Under {
    const char* name;
    std::function<QWidget*()> open;
  };
  const Under unders[] = {
      {"Pipe Data", [] { return nv::tables::Show_View_Pipe(); }},
      {"Model Notes", [] { return Show_ViewNotes(); }},
  };
  std::printf("%-12s %-30s %-12s %-26s %s\n", "in front", "window", "closed by", "in front after", "editor");
  for (const Under& u : unders) {
    QPointer<QWidget> front = u.open();
    ASSERT_TRUE(front);
    wait_for([&] { return in_front_with_keys(front); });
    for (const Form& f : forms) {
      if (!f.under_each && std::string(u.name) != "Pipe Data") continue;
      const bool box = std::string(f.name).find("box") != std::string::npos;
      // The ways this window closes: its own buttons' letters among them.
      std::vector<std::string> ways = {"Escape", "close box"};
      if (box) ways.push_back("Return");
      for (std::size_t wi = 0; wi < ways.size(); ++wi) {
        const std::string way = ways[wi];
        SCOPED_TRACE(std::string(u.name) + ", " + f.name + ", " + way);
        ASSERT_TRUE(front && in_front_with_keys(front)) << "not in front before";
        // A box its close asks is answered by Escape, and named.
        bool stood = false;
        QPointer<QWidget> first;
        std::string asked;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
          QWidget* modal = QApplication::activeModalWidget();
          if (!modal || !modal->isVisible() || !framed(*modal) || !modal->isActiveWindow()) return;
          if (modal->property("nv_answered").isValid()) return;
          modal->setProperty("nv_answered", true);
          if (stood) {
            auto* question = qobject_cast<QMessageBox*>(modal);
            asked += (question ? question->text() : modal->windowTitle()).toStdString() + " ";
            QTest::qWait(100);
            hand.key(0xff1b);
            return;
          }
          first = modal;
          stood = true;
          // A button that leaves the window open (a calculator's Apply)
          // is followed by Escape.
          QTimer::singleShot(2000, modal, [&, modal] {
            if (!modal->isVisible()) return;
            std::printf("  (%s: %s leaves it open)\n", f.name, way.c_str());
            hand.key(0xff1b);
          });
          QTest::qWait(150);
          if (wi == 1 && !box) {
            // A letter two controls share moves between them and presses
            // neither: left out, and named.
            std::map<int, int> letters;
            for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
              if (b->isVisible() && !QKeySequence::mnemonic(b->text()).isEmpty())
                ++letters[QKeySequence::mnemonic(b->text())[0].key()];
            for (QTabWidget* t : modal->findChildren<QTabWidget*>())
              for (int i = 0; i < t->count(); ++i)
                if (!QKeySequence::mnemonic(t->tabText(i)).isEmpty())
                  ++letters[QKeySequence::mnemonic(t->tabText(i))[0].key()];
            for (QPushButton* b : modal->findChildren<QPushButton*>()) {
              const QString plain = QString(b->text()).remove('&');
              const QKeySequence letter = QKeySequence::mnemonic(b->text());
              if (!b->isVisible() || (plain != "Close" && plain != "Cancel" && plain != "Apply") ||
                  letter.isEmpty() ||
                  std::find(ways.begin(), ways.end(), "Alt+" + plain.toStdString()) != ways.end())
                continue;
              if (letters[letter[0].key()] > 1)
                std::printf("  (%s: the letter of %s is shared)\n", f.name, plain.toStdString().c_str());
              else
                ways.push_back("Alt+" + plain.toStdString());
            }
          }
          if (way == "Escape") hand.key(0xff1b);
          if (way == "Return") hand.key(0xff0d);
          if (way == "close box") hand.click(close_box_of(*modal));
          if (way.rfind("Alt+", 0) == 0)
            for (QPushButton* b : modal->findChildren<QPushButton*>())
              if (QString(b->text()).remove('&').toStdString() == way.substr(4)) {
                const QKeySequence letter = QKeySequence::mnemonic(b->text());
                hand.key(QChar(letter[0].key()).toLower().unicode(), true);
                break;
              }
        });
        answer.start(50);
        if (*f.keys) {
          hand.key(f.keys[0], true);
          for (const char* k = f.keys + 1; *k; ++k) {
            run(150);
            hand.key(*k == '\r' ? 0xff0d : (unsigned char)*k);
          }
        } else {
          // Utilities > Miscellaneous > Check Connectivity, chosen.
          QTimer::singleShot(0, main_window(), [] {
            int16_t check = 2;
            main_window()->mnuM_Click(check);
          });
        }
        // Answered once it stands, from inside its own wait.
        wait_for([&] { return stood && !QApplication::activeModalWidget(); });
        answer.stop();
        if (!asked.empty()) std::printf("  (its close asked: %s)\n", asked.c_str());
        ASSERT_TRUE(stood) << "the window never stood";
        run(600);
        QMdiSubWindow* now = area->activeSubWindow();
        const bool ok = in_front_with_keys(front);
        std::printf("%-12s %-30s %-12s %-26s %s\n", u.name, f.name, way.c_str(),
                    now ? now->windowTitle().left(26).toStdString().c_str() : "none",
                    editor && editor->isMaximized() ? "maximised" : "not maximised");
        EXPECT_TRUE(ok) << (now ? now->windowTitle().toStdString() : "nothing") << " is in front";
        EXPECT_TRUE(editor && editor->isMaximized()) << "the editor is no longer maximised";
        if (!ok && front) Bring_Window_Forward(front);
        if (editor && !editor->isMaximized()) editor->showMaximized();
        wait_for([&] { return front && in_front_with_keys(front); });
      }
    }
    if (front && frame_of(front)) frame_of(front)->close();
    run(200);
  }
  // Report > Pipe Data for a Pipe Data window opened before the editor,
  // which stands in front of it maximised, or filling the area as it opens.
  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised ? "the editor maximised" : "the editor filling the area");
    if (editor) editor->close();
    wait_for([&] { return !editor || !editor->isVisible(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPointer<QMdiSubWindow> before = frame_of(nv::tables::Show_View_Pipe());
    ASSERT_TRUE(before);
    wait_for([&] { return in_front_with_keys(before->widget()); });
    nv::editor::Show_Editor();
    editor = frame_of(nv::editor::gdi());
    ASSERT_TRUE(editor);
    if (maximised) editor->showMaximized();
    wait_for([&] { return in_front_with_keys(editor->widget()); });
    const QRect filled = editor->geometry();
    hand.key('r', true);
    run(150);
    hand.key('p');
    wait_for([&] {
      QMdiSubWindow* now = area->activeSubWindow();
      return now && now != before && now->windowTitle().startsWith("Pipe Data") &&
             in_front_with_keys(now->widget());
    });
    run(300);
    QMdiSubWindow* now = area->activeSubWindow();
    ASSERT_TRUE(now);
    const std::string title = now->windowTitle().toStdString();
    const std::string caption = main_window()->windowTitle().toStdString();
    std::printf("Report > Pipe Data over the editor %s: %s in front, the editor %s, caption \"%s\"\n",
                maximised ? "maximised" : "filling the area", title.c_str(),
                editor->isMaximized()          ? "maximised"
                : editor->geometry() == filled ? "as it was"
                                               : "unmaximised",
                caption.c_str());
    EXPECT_EQ(title.rfind("Pipe Data", 0), 0u) << title << " is in front";
    EXPECT_TRUE(in_front_with_keys(now->widget()));
    EXPECT_EQ(editor->isMaximized(), maximised);
    if (!maximised) {
      EXPECT_EQ(editor->geometry(), filled) << "the editor no longer fills the area";
    }
    // The caption names the window in front while the editor is maximised.
    if (maximised) {
      EXPECT_NE(caption.find(" - [" + title + "]"), std::string::npos) << caption;
    }
    now->close();
    run(200);
  }
  close_model();
}

// Keys typed at once after a box or a window is answered from the keyboard
// reach the window behind it: "Save Changes To The Open Model..." answered
// No by its letter, alone or with Alt, and Graphic Settings left by its
// Cancel's letter, then Alt+E typed 12 ms later (a hand's quick pair,
// through the X server from a hand of its own) opens the Edit menu. A
// button's letter pressed it a tenth of a second late, the box still up:
// what was typed in between went to the box, and was lost.
TEST_F(MainWindowFrames, KeysTypedAtOnceAfterABoxIsAnsweredReachTheWindowBehindIt) {
  XHand menu_keys;
  ASSERT_TRUE(menu_keys.ready()) << "no X test input library to type with";
  NvPlatformHooks h = nv::platform::hooks();
  h.msg_box = qt_hooks().msg_box;
  nv::platform::set_hooks(&h);
  modal_driver() = nullptr;
  struct Case {
    const char* name;
    const char* menu;   // the menu's letter, then the items' (\r: Return)
    unsigned long key;  // the answer's key
    bool alt;           // typed with Alt
    const char* asked;  // the box's text, or the window's title
  };
  // "Clo&se" shares its letter with "&Save": the letter marks it, Return
  // chooses it. Escape and Return answered at once already.
  const Case cases[] = {
      {"Save Changes answered N", "fs\r", 'n', false, "Save Changes To The Open Model..."},
      {"Save Changes answered Alt+N", "fs\r", 'n', true, "Save Changes To The Open Model..."},
      {"Save Changes left by Escape", "fs\r", 0xff1b, false, "Save Changes To The Open Model..."},
      {"Graphic Settings left by Alt+N", "ss", 'n', true, "Graphic Settings..."},
  };
  std::printf("%-32s %-12s %-4s %s\n", "answered", "under it", "try", "Alt+E 12 ms after");
  for (const Case& c : cases)
    for (const bool editor_under : {false, true})
      for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(std::string(c.name) + (editor_under ? ", the editor under it" : ", nothing under it") +
                     ", try " + std::to_string(attempt));
        if (editor_under)
          ASSERT_TRUE(maximised_editor());
        else
          open_district();
        SetNdtVal(1, 305, "", GetNdtVal(1, nullptr, 305) + 7);
        wait_for([] { return QApplication::activeWindow() == main_window(); });
        std::string asked;
        std::thread hand;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
          QWidget* modal = QApplication::activeModalWidget();
          if (!modal || !modal->isVisible() || !framed(*modal) || !modal->isActiveWindow()) return;
          answer.stop();
          auto* box = qobject_cast<QMessageBox*>(modal);
          asked = (box ? box->text() : modal->windowTitle()).toStdString();
          // The answer, and Alt+E 12 ms after, whatever the program does
          // meanwhile.
          hand = std::thread([key = c.key, alt = c.alt] {
            XHand keys;
            keys.key(key, alt);
            std::this_thread::sleep_for(std::chrono::milliseconds(12));
            keys.key('e', true);
          });
        });
        answer.start(50);
        menu_keys.key(c.menu[0], true);
        for (const char* k = c.menu + 1; *k; ++k) {
          run(150);
          menu_keys.key(*k == '\r' ? 0xff0d : (unsigned char)*k);
        }
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 4000 && QApplication::activePopupWidget() != main_window()->mnuEdit) run(20);
        answer.stop();
        if (hand.joinable()) hand.join();
        QWidget* popup = QApplication::activePopupWidget();
        std::printf("%-32s %-12s %-4d %s\n", c.name, editor_under ? "the editor" : "nothing", attempt,
                    popup == main_window()->mnuEdit ? "opened the Edit menu" : "lost");
        EXPECT_EQ(asked, c.asked);
        EXPECT_TRUE(popup && popup == main_window()->mnuEdit) << "Alt+E opened no menu";
        if (popup) popup->close();
        run(200);
        close_model();
      }
}

}  // namespace
}  // namespace nv::shell
