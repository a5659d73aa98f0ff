/*
 * Shows a list of file types and a live run log, and drives a run so that it can be asked to stop.
 * The lines live in a vector the caller owns; show_log copies to the list widget those it lacks.
 * Between start_log and stop_log the shared exchange_log() holds a callback into this dialog and a
 * line width measured from its list, so stop_log has to come before the dialog goes away. While
 * run executes its body, closing sets Dialog_Result to -1 instead of ending the dialog.
 */
#include "exchange/shp/exchange_run_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "base/file_locks.h"
#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/shp/shp_messages.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"

namespace nv::exchange {
namespace {

QString qt_text(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
std::string ansi_text(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }

// The width in characters the dispatcher shortens lines to when no dialog
// measures its list.
constexpr std::size_t kDefaultLineWidth = 110;

}  // namespace

// log is kept by reference and must outlive the dialog. The widgets are still null here: a derived
// class has to call build before anything uses them.
ExchangeRunDialog::ExchangeRunDialog(std::vector<std::string>& log, QWidget* parent)
    : FormDialog(parent), log_(log) {
  // A fixed dialog without a close box; Close (or Escape) ends it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Timer ticks arrive only while events are processed, so during a run the counter moves when
  // body lets events through.
  counter_.setInterval(100);
  connect(&counter_, &QTimer::timeout, this,
          [this] { WORKING->setText(qt_text(exchange_log().Record_Status)); });
}

// wide may be null, run_button may not; adding them to the layouts makes this dialog their parent.
void ExchangeRunDialog::build(const char* list_tip, const char* log_tip, const char* work_tip,
                              QPushButton* wide, QPushButton* run_button) {
  FRM0 = new QGroupBox("File Type...", this);
  LST = new QListWidget(FRM0);
  LST->setObjectName("LST");
  LST->setToolTip(list_tip);
  LST->setSelectionMode(QAbstractItemView::SingleSelection);
  const int row = LST->fontMetrics().height() + 2;
  LST->setMinimumHeight(row * 9);
  (new QVBoxLayout(FRM0))->addWidget(LST);

  status = new QListWidget(FRM_LOG = new QGroupBox(this));
  status->setObjectName("status");
  status->setToolTip(log_tip);
  status->setMinimumHeight(row * 10);
  // Wide enough for a path and its note on one line; a longer line wraps
  // at the log's width rather than running out of sight sideways.
  status->setMinimumWidth(status->fontMetrics().averageCharWidth() * 96);
  status->setWordWrap(true);
  status->setTextElideMode(Qt::ElideNone);
  status->setResizeMode(QListView::Adjust);
  status->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LBL2 = new QLabel("Processing Record:", FRM_LOG);
  WORKING = new QLineEdit(FRM_LOG);
  WORKING->setObjectName("WORKING");
  WORKING->setReadOnly(true);
  WORKING->setToolTip(work_tip);
  WORKING->setStyleSheet("background-color: #FFFFC0;");
  auto* counter_row = new QHBoxLayout;
  counter_row->addWidget(LBL2);
  counter_row->addWidget(WORKING, 1);
  auto* log_box = new QVBoxLayout(FRM_LOG);
  log_box->addWidget(status);
  log_box->addLayout(counter_row);

  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setObjectName("CMD_CLOSE");
  CMD_CLOSE->setToolTip("Click To Exit");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CMD_CLOSE);
  buttons->addStretch(1);
  buttons->addWidget(run_button);
  auto* top = new QVBoxLayout(this);
  top->addWidget(FRM0);
  top->addWidget(FRM_LOG, 1);
  if (wide) top->addWidget(wide);
  top->addLayout(buttons);

  connect(LST, &QListWidget::itemSelectionChanged, this, &ExchangeRunDialog::LST_Click);
  // A double click on the entry already selected changes no selection, so it needs its own
  // connection to be logged.
  connect(LST, &QListWidget::itemDoubleClicked, this, [this] { LST_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, &ExchangeRunDialog::CMD_CLOSE_Click);
  LST->installEventFilter(this);
  status->installEventFilter(this);
  status->viewport()->installEventFilter(this);
}

// Signals are blocked so that clearing and refilling log no file type. Each type travels in its
// item's UserRole, where selected_type finds it. The height is set for twelve rows: at 18 pixels a
// row and a frame of 1, 12 * 18 + 2 = 218.
void ExchangeRunDialog::fill(const std::vector<FormatEntry>& entries) {
  QSignalBlocker quiet(LST);
  LST->clear();
  for (const FormatEntry& e : entries) {
    auto* item = new QListWidgetItem(qt_text(e.caption), LST);
    item->setData(Qt::UserRole, static_cast<int>(e.type));
  }
  // Whole rows: every entry of the longer lists but the export's.
  if (LST->count() > 0) LST->setMinimumHeight(12 * LST->sizeHintForRow(0) + 2 * LST->frameWidth());
}

// An item can be current without being selected, so both are tested.
int16_t ExchangeRunDialog::selected_type() const {
  const QListWidgetItem* item = LST->currentItem();
  if (!item || !item->isSelected()) return -1;
  return static_cast<int16_t>(item->data(Qt::UserRole).toInt());
}

int16_t ExchangeRunDialog::start_run() {
  // Clears a stop request left from an earlier run.
  nv::shell::settings_globals().Dialog_Result = 0;
  const int16_t type = selected_type();
  if (type < 0) nv::platform::msg_box(msg::kNoFileType, msg::kTitleError, NV_MB_EXCLAMATION);
  return type;
}

void ExchangeRunDialog::start_log(const std::string& idle, int16_t slot) {
  // Files of an older release that nothing reads any more.
  const std::string& settings = nv::shell::settings_globals().Settings_Folder;
  nv::model::Delete_File_If_Exists(settings + "ixsource.ini");
  nv::model::Delete_File_If_Exists(settings + "ixtarget.ini");
  // Each opening starts a fresh log.
  log_.clear();
  exchange_log().Record_Status.clear();
  // The hook holds this dialog's address until stop_log clears it, and its presence switches on
  // the measuring in eventFilter.
  exchange_log().Show_Log = [this] { show_log(); };
  add_log_line(idle);
  nv::shell::Restore_Form_Placement(this, slot, 0.5f, 0.5f, 1);
  // Measured after the placement is restored, which can change the size.
  measure_line_width();
}

void ExchangeRunDialog::stop_log(int16_t slot) {
  counter_.stop();
  // Cleared before the default width is put back; with the hook still set, a resize of the list
  // would measure again and overwrite it.
  exchange_log().Show_Log = nullptr;
  exchange_log().Line_Width = kDefaultLineWidth;
  nv::shell::Save_Form_Placement(this, slot, 0, 1);
}

void ExchangeRunDialog::measure_line_width() {
  // The list's width less 300 twips, in characters of the list's font.
  // Before it is first shown the list has no width of its own yet: its least.
  const int width = status->isVisible() ? status->viewport()->width()
                                        : std::max(status->viewport()->width(),
                                                   status->minimumWidth() - 2 * status->frameWidth());
  // 300 twips are 20 pixels at 15 twips a pixel: a list 700 pixels wide with 7-pixel characters
  // gives 680 / 7, cut to 97 characters. However narrow the list, the result is at least 20, and
  // per is at least 1 to keep the division valid.
  const double room = width - 300.0 / nv::shell::twips_per_pixel_x();
  const int per = std::max(1, status->fontMetrics().averageCharWidth());
  exchange_log().Line_Width = static_cast<std::size_t>(std::max(20.0, room / per));
}

void ExchangeRunDialog::add_log_line(const std::string& line) {
  log_.push_back(line);
  show_log();
}

// Adds just the lines the list lacks: with 5 rows and 7 log lines, those at index 5 and 6. This
// relies on the log growing at its end; fewer lines than rows means it was cleared, and the list
// starts over.
void ExchangeRunDialog::show_log() {
  if (static_cast<std::size_t>(status->count()) > log_.size()) status->clear();
  for (std::size_t i = static_cast<std::size_t>(status->count()); i < log_.size(); ++i)
    status->addItem(qt_text(log_[i]));
  if (status->count() > 0) {
    status->setCurrentRow(status->count() - 1);
    status->scrollToBottom();
  }
  WORKING->setText(qt_text(exchange_log().Record_Status));
}

std::vector<std::string> ExchangeRunDialog::status_lines() const {
  std::vector<std::string> out;
  for (int i = 0; i < status->count(); ++i) out.push_back(ansi_text(status->item(i)->text()));
  return out;
}

// Selections made before the dialog is shown are not logged. Comparing with the last line keeps a
// selection and the double click that follows it from being logged twice.
void ExchangeRunDialog::LST_Click() {
  const QListWidgetItem* item = LST->currentItem();
  if (!isVisible() || !item || !item->isSelected()) return;
  const std::string line = msg::kFileTypeHead + ansi_text(item->text());
  if (!log_.empty() && log_.back() == line) return;
  add_log_line(line);
}

// Mid-run, or under an hourglass, the dialog stays open and the -1 is left for the running code to
// pick up.
void ExchangeRunDialog::CMD_CLOSE_Click() {
  if (running_ || nv::shell::helper_globals().Mouse_Pointer == nv::shell::kPointerHourglass) {
    nv::shell::settings_globals().Dialog_Result = -1;
    return;
  }
  done(QDialog::Accepted);
}

// body runs to its end inside this call. running_ goes up first, so a Close that arrives meanwhile
// becomes a stop request; the closing show_log picks up lines and a count that came after the last
// tick.
void ExchangeRunDialog::run(const std::function<void()>& body) {
  running_ = true;
  enable_run_buttons(false);
  counter_.start();
  body();
  counter_.stop();
  show_log();
  running_ = false;
  enable_run_buttons(true);
}

bool ExchangeRunDialog::eventFilter(QObject* watched, QEvent* event) {
  // The lines follow the list's width while the dialog shows the log.
  if (watched == status->viewport() && event->type() == QEvent::Resize && exchange_log().Show_Log)
    measure_line_width();
  if ((watched == LST || watched == status) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter moves on to the next control.
      nv::shell::Send_Tab_Key();
      // Swallowing the key also keeps Enter from pressing a default button of the dialog.
      return true;
    }
  }
  return FormDialog::eventFilter(watched, event);
}

// QDialog's own reject would hide the dialog in the middle of a run.
void ExchangeRunDialog::reject() { CMD_CLOSE_Click(); }

void ExchangeRunDialog::closeEvent(QCloseEvent* event) {
  // A window closed by the desktop during a run asks the run to stop.
  if (running_) {
    nv::shell::settings_globals().Dialog_Result = -1;
    event->ignore();
    return;
  }
  FormDialog::closeEvent(event);
}

}  // namespace nv::exchange
