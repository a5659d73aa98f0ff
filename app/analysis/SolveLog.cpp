/*
 * Shows a solve's running log in a single window, kept in one guarded pointer. open_window creates
 * it, puts it in the main window's area and then restores its place, or brings the existing one
 * forward. During the run show_text and set_info fill it, and Cancel or Escape only set the shared
 * Solve_Status to -1. solve_ended takes the closing status line from the shared log text and swaps
 * which button is enabled. Close tries to save that text, and unload then takes the window down
 * whether or not the save worked.
 */
#include "analysis/SolveLog.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

#include "analysis/solve_log.h"
#include "analysis/solve_state.h"
#include "base/file_locks.h"
#include "base/form_placement.h"
#include "base/held_selection.h"
#include "base/main_window_hooks.h"
#include "base/window_front.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"

namespace nv::analysis {

namespace {
// The guarded pointer turns null when the window is destroyed, so instance() cannot return a dead
// one.
QPointer<SolveLog>& current() {
  static QPointer<SolveLog> w;
  return w;
}
// Adding a half before the cut rounds to the nearest pixel: at 15 twips a pixel, 3217 twips give
// 214.97 and so 214.
int px_x(double twips) { return static_cast<int>(twips / nv::shell::twips_per_pixel_x() + 0.5); }
int px_y(double twips) { return static_cast<int>(twips / nv::shell::twips_per_pixel_y() + 0.5); }
QString from_ansi(const std::string& s) { return QString::fromStdString(nv::platform::ansi_to_utf8(s)); }
}  // namespace

SolveLog::SolveLog() {
  setObjectName("SolveLog");
  setWindowTitle("Solution Log...");
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinimizeButtonHint);
  // Closing does not delete the window; unload does that itself with deleteLater.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* body = new QWidget(this);
  QFont f("MS Sans Serif");
  f.setPointSizeF(8.25);
  f.setBold(true);
  body->setFont(f);
  TXT = new QPlainTextEdit(body);
  TXT->setReadOnly(true);
  // A long line (a node's name and its note) wraps at the log's width
  // rather than running out of sight behind a sideways scroll bar.
  TXT->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  TXT->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  TXT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TXT->setToolTip("Solution Log");
  TXT->setGeometry(px_x(240), px_y(120), px_x(4575), px_y(2535));
  PNL[0] = new QLineEdit(body);
  nv::shell::Make_Status_Line(PNL[0]);
  PNL[0]->setStyleSheet("background: white;");
  PNL[0]->setToolTip("Software Information");
  PNL[0]->setGeometry(px_x(240), px_y(3450), px_x(6435), px_y(285));
  cmd[1] = new QPushButton("Ca&ncel", body);
  cmd[1]->setToolTip("Click To Terminate The Solution");
  cmd[1]->setGeometry(px_x(240), px_y(3900), px_x(3217), px_y(375));
  cmd[0] = new QPushButton("&Close", body);
  cmd[0]->setToolTip("Click To Exit");
  cmd[0]->setGeometry(px_x(3457), px_y(3900), px_x(3218), px_y(375));
  // Close stays off until solve_ended. closeEvent tests the same state, so the title bar cannot
  // close the window during a solve either.
  cmd[0]->setEnabled(false);
  connect(cmd[0], &QPushButton::clicked, this, [this] { cmd_Click(0); });
  connect(cmd[1], &QPushButton::clicked, this, [this] { cmd_Click(1); });
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  esc->setContext(Qt::WindowShortcut);
  connect(esc, &QShortcut::activated, this, [this] {
    if (cmd[1]->isEnabled()) cmd_Click(1);
  });
  setWidget(body);
  resize(px_x(7155), px_y(4860));
}

SolveLog::~SolveLog() {
  if (current() == this) current() = nullptr;
}

SolveLog* SolveLog::instance() { return current(); }

SolveLog* SolveLog::open_window() {
  if (!current()) {
    auto* w = new SolveLog();
    current() = w;
    // Placed once inside the main window's area, over its room there; a
    // window placed before would stand by the screen's place.
    if (QMdiArea* area = nv::shell::main_window_hooks().Main_Mdi_Area()) area->addSubWindow(w);
    w->Form_Load();
  }
  SolveLog* w = current();
  w->show();
  nv::shell::Bring_Window_Forward(w);
  return w;
}

void SolveLog::Form_Load() {
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSolveLog, 0.5f, 0.5f, 1);
}

void SolveLog::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSolveLog, -1, 1); }

void SolveLog::Form_Resize() {
  // A resize can arrive before the body and buttons exist, when there is nothing to lay out.
  if (!widget() || !cmd[1]) return;
  const double tx = nv::shell::twips_per_pixel_x(), ty = nv::shell::twips_per_pixel_y();
  // Cancel's left edge serves as the margin on both sides. With a margin of 240 twips and a body
  // of 7155, 6675 are left, and each button gets 223 pixels at 15 twips a pixel.
  const double a = cmd[1]->x() * tx;
  const double inner_w = widget()->width() * tx, inner_h = widget()->height() * ty;
  const double w = static_cast<int>(inner_w - 2 * a);
  if (w <= 0) return;
  const int half = px_x(w / 2);
  cmd[1]->setGeometry(cmd[1]->x(), cmd[1]->y(), half, cmd[1]->height());
  cmd[0]->setGeometry(cmd[1]->x() + half, cmd[0]->y(), half, cmd[0]->height());
  // The layout works up from the bottom: buttons one margin above the edge, the status line half a
  // margin above them, and the log box gets what remains, never less than zero.
  const int top = static_cast<int>(inner_h / ty - cmd[0]->height() - a / ty);
  cmd[0]->move(cmd[0]->x(), top);
  cmd[1]->move(cmd[1]->x(), top);
  const int pnl_top = static_cast<int>(top - 0.5 * a / ty) - PNL[0]->height();
  PNL[0]->setGeometry(PNL[0]->x(), pnl_top, px_x(w), PNL[0]->height());
  TXT->setGeometry(TXT->x(), TXT->y(), px_x(w),
                   std::max(0, static_cast<int>(pnl_top - TXT->y() - 0.5 * a / ty)));
}

void SolveLog::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  QMdiSubWindow::resizeEvent(e);
  Form_Resize();
}

void SolveLog::closeEvent(QCloseEvent* e) {
  // The frame's close acts as the Close button, and only once the solve ended.
  if (unloading_) {
    QMdiSubWindow::closeEvent(e);
    return;
  }
  e->ignore();
  if (cmd[0]->isEnabled()) cmd_Click(0);
}

void SolveLog::show_text(const std::string& log, bool keep_caret) {
  const std::string shown = log.size() >= kLogDisplayLimit ? log.substr(log.size() - kLogDisplayLimit) : log;
  TXT->setPlainText(from_ansi(shown));
  if (!keep_caret) {
    QTextCursor c = TXT->textCursor();
    // One step back from the end: in a log that ends with a line end, the caret then stands on the
    // last written line, not on the empty one below it.
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::Left);
    TXT->setTextCursor(c);
    TXT->ensureCursorVisible();
  }
}

void SolveLog::set_info(const std::string& text) { PNL[0]->setText(from_ansi(text)); }

void SolveLog::solve_ended() {
  // The status line ends on the run's outcome, the log's last line, not on
  // the last iteration it counted.
  const std::string& log = solve_globals().Solve_Log_Text;
  // For a log ending "Pass 3\r\n  Done \r\n", end is the "e", start the line end before the
  // spaces, and the line shown is "Done". A blank log leaves the status line alone.
  size_t end = log.find_last_not_of(" \r\n");
  if (end != std::string::npos) {
    const size_t start = log.find_last_of("\r\n", end);
    std::string last = log.substr(start == std::string::npos ? 0 : start + 1,
                                  end + 1 - (start == std::string::npos ? 0 : start + 1));
    last.erase(0, last.find_first_not_of(' '));
    solve_globals().Info_Text = last;
    set_info(last);
  }
  cmd[0]->setEnabled(true);
  cmd[1]->setEnabled(false);
}

void SolveLog::cmd_Click(int index) {
  SolveGlobals& g = solve_globals();
  if (index == 1) {
    // Cancel only raises the flag; the window stays open until the solve has ended and Close is
    // used.
    g.Solve_Status = -1;
    return;
  }
  if (g.Last_Solved_Model.empty()) {
    // A run refused before its first model names no file: the text stays for the next save.
  } else if (nv::model::Is_File_Locked(g.Last_Solved_Model + ".slg") != 0) {
    nv::platform::msg_box("The Solution Log File Exists And Is Read-only. Cannot Save Log Results...",
                          "Norvanta Error...", NV_MB_CRITICAL);
  } else if (Save_Solve_Log(g.Last_Solved_Model)) {
    // A failed write keeps the text for the next save.
    g.Solve_Log_Text.clear();
  }
  unload();
}

void SolveLog::unload() {
  if (unloading_) return;
  // Set first, because close() below comes back through closeEvent, which lets the close pass only
  // while this is set.
  unloading_ = true;
  Form_Unload();
  if (current() == this) current() = nullptr;
  hide();
  close();
  // Deletion waits for the event loop, since this may run inside the click handler of one of the
  // window's own buttons.
  deleteLater();
}

}  // namespace nv::analysis
