// What the Import and Export dialogs share: the format list, the run log
// with its record counter, Close and the run button. The log is the
// dispatcher's (exchange_log()); the dialog shows it while it is open and
// sizes its lines to the list.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "base/chooser_lists.h"

namespace nv::exchange {

struct FormatEntry {
  const char* caption;
  int16_t type;
};

class ExchangeRunDialog : public nv::shell::FormDialog {
 public:
  QGroupBox* FRM0 = nullptr;  // "File Type..."
  QListWidget* LST = nullptr;
  QGroupBox* FRM_LOG = nullptr;
  QListWidget* status = nullptr;
  QLabel* LBL2 = nullptr;
  QLineEdit* WORKING = nullptr;
  QPushButton* CMD_CLOSE = nullptr;

  void LST_Click();
  // During a run a stop request, else the dialog closes.
  void CMD_CLOSE_Click();
  bool running() const { return running_; }
  // The log lines the list shows, oldest first.
  std::vector<std::string> status_lines() const;
  // The type of the selected entry, -1 when none is selected.
  int16_t selected_type() const;

 protected:
  ExchangeRunDialog(std::vector<std::string>& log, QWidget* parent);
  // Lays out the frames and buttons; `wide` stands across the width above
  // Close and `run` on Close's right.
  void build(const char* list_tip, const char* log_tip, const char* work_tip, QPushButton* wide,
             QPushButton* run);
  void fill(const std::vector<FormatEntry>& entries);
  // Dialog_Result 0 and the selected type; -1, with the message, when none.
  int16_t start_run();
  // Deletes the old exchange settings files, opens the log with the idle
  // line and hooks the dispatcher's repaint.
  void start_log(const std::string& idle, int16_t slot);
  void stop_log(int16_t slot);
  // Runs `body` as a run: Close stays working and asks it to stop.
  void run(const std::function<void()>& body);
  // Enables the buttons a run must not start twice.
  virtual void enable_run_buttons(bool on) = 0;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape is Close.
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void add_log_line(const std::string& line);
  void show_log();

 private:
  void measure_line_width();
  std::vector<std::string>& log_;
  QTimer counter_;
  bool running_ = false;
};

}  // namespace nv::exchange
