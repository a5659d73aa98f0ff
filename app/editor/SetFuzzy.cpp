#include "editor/SetFuzzy.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cstdio>
#include <fstream>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "editwin/editor_state.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/vb_file.h"

namespace nv::editor {
namespace {

std::string& tolerance_option() { return nv::shell::model_values().Report_Options[21]; }

std::string text_of(const QLineEdit* e) { return nv::platform::utf8_to_ansi(e->text().toStdString()); }

}  // namespace

std::string fuzzy_text(const std::string& text) {
  std::string s = text.substr(0, text.find_first_of(std::string("\0\r\n", 3)));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

SetFuzzy::SetFuzzy(bool with_units, QWidget* parent) : FormDialog(parent), with_units_(with_units) {
  setObjectName(with_units ? "SetFuzzyLus" : "SetFuzzy");
  setWindowTitle("Fuzzy Tolerance...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* frame = new QGroupBox("Fuzzy Tolerance Value...", this);
  auto* row = new QHBoxLayout(frame);
  DAT = new QLineEdit(frame);
  DAT->setObjectName(with_units ? "DAT_L" : "DAT");
  DAT->setToolTip("Fuzzy Tolerance Value (In Coordinate Units) - Type A Value");
  row->addWidget(DAT, 1);
  if (with_units) {
    DAT->setMinimumWidth(120);
    UNITS = new QLabel(frame);
    UNITS->setObjectName("UNITS");
    row->addWidget(UNITS);
  } else {
    DAT->setMinimumWidth(200);
  }
  CMD_CONTINUE = new QPushButton("&Continue...", this);
  CMD_CONTINUE->setToolTip("Click To Proceed");
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Exit");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CMD_CONTINUE);
  buttons->addWidget(CMD_CANCEL);
  auto* top = new QVBoxLayout(this);
  top->addWidget(frame);
  top->addLayout(buttons);
  // A small dialog of one box: it keeps the size its controls need.
  top->setSizeConstraint(QLayout::SetFixedSize);
  connect(CMD_CONTINUE, &QPushButton::clicked, this, &SetFuzzy::CMD_CONTINUE_Click);
  connect(CMD_CANCEL, &QPushButton::clicked, this, &SetFuzzy::CMD_CANCEL_Click);
  DAT->installEventFilter(this);
  Form_Load();
}

void SetFuzzy::Form_Load() {
  DAT->setText(QString::fromStdString(nv::platform::ansi_to_utf8(fuzzy_text(tolerance_option()))));
  if (UNITS)
    UNITS->setText(
        QString::fromStdString(nv::platform::ansi_to_utf8(nv::shell::model_values().Length_Units)));
  nv::shell::Restore_Form_Placement(
      this, with_units_ ? nv::shell::kFormSetFuzzyLus : nv::shell::kFormSetFuzzy, 0.5f, 0.5f, 1);
}

void SetFuzzy::CMD_CONTINUE_Click() {
  // One number not below 0, said where it is typed: a text was read by its
  // leading number, one with none as 0.
  if (double v = 0; !nv::shell::Typed_Box_Number(DAT, v, nv::shell::Not_Negative("Fuzzy Tolerance"))) return;
  nv::shell::settings_globals().Dialog_Result = 0;
  done(QDialog::Accepted);
}

void SetFuzzy::CMD_CANCEL_Click() {
  nv::shell::settings_globals().Dialog_Result = -1;
  done(QDialog::Rejected);
}

// Whichever way the dialog closes, what was typed is the next default.
void SetFuzzy::Form_Unload() {
  Ini_IO(0);
  tolerance_option() = fuzzy_text(text_of(DAT));
  nv::shell::Save_Form_Placement(this, with_units_ ? nv::shell::kFormSetFuzzyLus : nv::shell::kFormSetFuzzy,
                                 0, 1);
}

std::string SetFuzzy::ini_path() const {
  return nv::shell::settings_globals().Settings_Folder + objectName().toStdString() + ".ini";
}

void SetFuzzy::Ini_IO(int16_t action) {
  const std::string path = ini_path();
  if (action == 0) {
    // Written beside and renamed over, so a failed write keeps the old one;
    // the failure is said, once.
    nv::platform::VbTextWriter w;
    if (nv::model::Side_File_Opened(w, path)) {
      w.print_line(fuzzy_text(text_of(DAT)));
      nv::model::Side_File_Closed(w);
    }
    return;
  }
  if (nv::model::File_Exists(path) == 0) {
    DAT->clear();
    return;
  }
  nv::platform::InputFile in(path, std::ios::binary);
  std::string line;
  std::getline(in, line);
  DAT->setText(QString::fromStdString(nv::platform::ansi_to_utf8(fuzzy_text(line))));
}

bool SetFuzzy::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DAT && event->type() == QEvent::FocusIn) nv::shell::neighbour_seams().Select_All_Text(DAT);
  return FormDialog::eventFilter(watched, event);
}

float Ask_Fuzzy_Tolerance() {
  int16_t& result = nv::shell::settings_globals().Dialog_Result;
  WaitState& w = wait_state();
  w.Modal_Dialog_Shown = 1;
  result = 0;
  {
    SetFuzzy dialog;
    // Headless without a driver the dialog is not answered: a cancel.
    nv::shell::run_modal(dialog, [&] {
      result = -1;
      dialog.CMD_CANCEL_Click();
    });
  }
  w.Modal_Dialog_Shown = 0;
  if (result != 0) return -1;
  // The text Continue took, by the same reading (the user's decimal mark).
  return float(nv::shell::Cell_Number(fuzzy_text(tolerance_option())));
}

}  // namespace nv::editor
