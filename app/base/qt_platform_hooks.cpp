#include "base/qt_platform_hooks.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "base/form_placement.h"
#include "base/library_imports.h"
#include "base/neighbour_seams.h"
#include "platform/ansi.h"
#include "platform/qt/draw_input_guard.h"
#include "platform/qt/wait_loop.h"

namespace nv::shell {
namespace {

QString from_ansi(const char* s) { return QString::fromStdString(nv::platform::ansi_to_utf8(s ? s : "")); }

// Remembers an Esc press between two polls.
class EscWatcher : public QObject {
 public:
  bool pressed = false;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) pressed = true;
    return QObject::eventFilter(o, e);
  }
};
EscWatcher* esc_watcher() {
  static EscWatcher* w = nullptr;
  if (!w && QCoreApplication::instance()) {
    w = new EscWatcher;
    w->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(w);
  }
  return w;
}

int32_t qt_esc_poll() {
  // While a picture is drawn its guard holds the keys and keeps the Esc.
  if (nv::platform::DrawInputGuard::active()) return nv::platform::qt_draw_esc_poll();
  if (!nv::platform::in_layout_scope()) QCoreApplication::processEvents();
  EscWatcher* w = esc_watcher();
  if (w && w->pressed) {
    w->pressed = false;
    return -1;
  }
  return 0;
}

void qt_cursor(int32_t busy) {
  static bool shown = false;
  if (busy && !shown) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shown = true;
  } else if (!busy && shown) {
    QApplication::restoreOverrideCursor();
    shown = false;
  }
}

void qt_process_events() { QCoreApplication::processEvents(); }

NvMsgBoxFn g_recorder = nullptr;

int32_t headless_message(const char* text, const char* title, int32_t flags) {
  std::fprintf(stderr, "[%s] %s\n", title ? title : "", text ? text : "");
  return g_recorder ? g_recorder(text, title, flags) : NV_ID_OK;
}

int32_t fwd_msg_box(const char* text, const char* title, int32_t flags) {
  return nv::platform::msg_box(text ? text : "", title ? title : "", flags);
}
void fwd_cursor(int32_t busy) { nv::platform::set_wait_cursor(busy != 0); }
int32_t fwd_esc_poll() { return nv::platform::esc_poll(); }
void fwd_clock(NvLocalTime* now) { *now = nv::platform::local_time(); }
void fwd_process_events() { nv::platform::process_events(); }

// A message box that opens centred on the window it speaks for, its owner
// (the main window, or the dialog in front), as that window stands now and
// inside the screen: not on a table inside the main window, nor where the
// toolkit puts it, a title bar higher.
class BoxOver : public QMessageBox {
 public:
  explicit BoxOver(QWidget* owner) : QMessageBox(owner) {}

 protected:
  void showEvent(QShowEvent* e) override {
    QMessageBox::showEvent(e);  // the box has its size from here on
    QWidget* over = parentWidget();
    if (!over || !over->isVisible()) return;
    const QRect o(over->mapToGlobal(QPoint(0, 0)), over->size());
    QRect r(QPoint(0, 0), frameGeometry().size().expandedTo(size()));
    r.moveCenter(o.center());
    if (const QScreen* screen = over->screen()) {
      const QRect room = screen->availableGeometry();
      r.moveLeft(std::clamp(r.left(), room.left(), std::max(room.left(), room.right() - r.width())));
      r.moveTop(std::clamp(r.top(), room.top(), std::max(room.top(), room.bottom() - r.height())));
    }
    move(r.topLeft());
    // An owner not yet framed on the screen is followed once it is.
    Centre_Over_Once_Placed(this, over);
  }
};

}  // namespace

// The window the user works in: a modal dialog in front, else the active
// window, else the main window. A box or dialog of no parent is a window
// of its own, which the window manager may open behind the main window,
// where it waits unseen while its caller (a solve's log, a table) looks hung.
QWidget* front_window() {
  QWidget* w = QApplication::activeModalWidget();
  if (!w) w = QApplication::activeWindow();
  if (!w && neighbour_seams().Main_Window) w = neighbour_seams().Main_Window();
  if (w) w = w->window();
  return w && w->isVisible() ? w : nullptr;
}

bool running_headless() {
  return QGuiApplication::instance() && QGuiApplication::platformName() == QLatin1String("offscreen");
}

int32_t qt_message_box(const char* text, const char* title, int32_t flags) {
  QWidget* owner = front_window();
  BoxOver box(owner);
  const nv::platform::MsgBoxLook look = nv::platform::msg_box_look(title ? title : "", flags);
  box.setWindowTitle(from_ansi(look.title.c_str()));
  box.setText(from_ansi(text));
  switch (look.icon) {
    case NV_MB_CRITICAL:
      box.setIcon(QMessageBox::Critical);
      break;
    case NV_MB_QUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case NV_MB_EXCLAMATION:
      box.setIcon(QMessageBox::Warning);
      break;
    case NV_MB_INFORMATION:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
  }
  struct Button {
    QMessageBox::StandardButton qt;
    int32_t id;
  };
  std::vector<Button> buttons;
  switch (flags & 7) {
    case NV_MB_OKCANCEL:
      buttons = {{QMessageBox::Ok, NV_ID_OK}, {QMessageBox::Cancel, NV_ID_CANCEL}};
      break;
    case NV_MB_ABORTRETRYIGNORE:
      buttons = {{QMessageBox::Abort, NV_ID_ABORT},
                 {QMessageBox::Retry, NV_ID_RETRY},
                 {QMessageBox::Ignore, NV_ID_IGNORE}};
      break;
    case NV_MB_YESNOCANCEL:
      buttons = {
          {QMessageBox::Yes, NV_ID_YES}, {QMessageBox::No, NV_ID_NO}, {QMessageBox::Cancel, NV_ID_CANCEL}};
      break;
    case NV_MB_YESNO:
      buttons = {{QMessageBox::Yes, NV_ID_YES}, {QMessageBox::No, NV_ID_NO}};
      break;
    case NV_MB_RETRYCANCEL:
      buttons = {{QMessageBox::Retry, NV_ID_RETRY}, {QMessageBox::Cancel, NV_ID_CANCEL}};
      break;
    default:
      buttons = {{QMessageBox::Ok, NV_ID_OK}};
  }
  QMessageBox::StandardButtons set;
  for (const Button& b : buttons) set |= b.qt;
  box.setStandardButtons(set);
  std::size_t def = (flags & NV_MB_DEFBUTTON3) ? 2 : (flags & NV_MB_DEFBUTTON2) ? 1 : 0;
  if (def < buttons.size()) box.setDefaultButton(buttons[def].qt);
  // Closing the box answers as its last button (Cancel or No) would.
  box.setEscapeButton(buttons.back().qt);
  // A box sizes itself by its text alone; a short text would cut its own
  // title in the frame. A row of the title's width (and room for the
  // frame's buttons) keeps it whole.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int title_width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 160;
    grid->addItem(new QSpacerItem(title_width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                  0, 1, grid->columnCount());
  }
  // In front of its owner and given the keys once shown, whichever window
  // had them.
  QTimer::singleShot(0, &box, [&box] {
    box.raise();
    box.activateWindow();
  });
  // Answered, the box gives the keys back to the window it stood over.
  const nv::platform::KeysBack keys_back(owner);
  int r = box.exec();
  for (const Button& b : buttons)
    if (int(b.qt) == r) return b.id;
  return buttons.back().id;
}

const NvPlatformHooks& forwarding_hooks() {
  static const NvPlatformHooks h{fwd_msg_box, fwd_cursor, fwd_esc_poll, fwd_clock, fwd_process_events};
  return h;
}

const NvPlatformHooks& qt_hooks() {
  static const NvPlatformHooks h{qt_message_box, qt_cursor, qt_esc_poll, nullptr, qt_process_events};
  return h;
}

void bind_platform_hooks() {
  nv::platform::set_hooks(nullptr);
  NvPlatformHooks h{};
  if (running_headless()) {
    g_recorder = nv::platform::hooks().msg_box;
    h.msg_box = headless_message;
  } else {
    h = qt_hooks();
  }
  nv::platform::set_hooks(&h);
  bind_library_hooks(forwarding_hooks());
}

}  // namespace nv::shell
