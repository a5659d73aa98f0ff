// The solution log window: the running log, an information line, and the
// Cancel and Close buttons. A child of the main window's area when there is
// one; the solve waits until it closes.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <array>

class QPlainTextEdit;
class QLineEdit;
class QPushButton;

namespace nv::analysis {

class SolveLog : public QMdiSubWindow {
  Q_OBJECT
 public:
  SolveLog();
  ~SolveLog() override;

  // The open log window, or null.
  static SolveLog* instance();
  // Shows the window (creating it when needed).
  static SolveLog* open_window();

  QPlainTextEdit* TXT = nullptr;
  std::array<QLineEdit*, 1> PNL{};
  std::array<QPushButton*, 2> cmd{};  // 0 Close, 1 Cancel

  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  void cmd_Click(int index);
  // Unloads the window without saving its log.
  void unload();

  // The text box receives the log (its last characters beyond the limit).
  void show_text(const std::string& log, bool keep_caret);
  void set_info(const std::string& text);
  // The solve has ended: Close on, Cancel off.
  void solve_ended();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool unloading_ = false;
};

}  // namespace nv::analysis
