/*
 * Builds the statement dialog in its two forms, runs the typed text through Execute_User_SQL and
 * keeps statements as small files listed in the lower combo. Form_Load fixes the kind from the
 * menu state, so it has to run before a button handler does; the kind then picks the settings, the
 * file extension and the table. Outcomes travel through the shared Dialog_Result: 1 after a
 * statement ran, -1 after a reported failure. Closing puts the text back into the kind's settings,
 * where the next Form_Load finds it.
 */
#include "tables/attribute_windows/SetSQL.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/user_sql.h"
#include "editor/selection/query_files.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "tables/fnct_report.h"

namespace nv::tables {

using nv::lists::ComboBoxList;

namespace {

// Show_SetSQL moves the window out and leaves null behind, so a window placed here is shown once.
std::unique_ptr<SetSQL>& pending() {
  static std::unique_ptr<SetSQL> w;
  return w;
}

// With no seam installed this gives null, and the dialog is built without a parent.
QWidget* main_window() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  return f ? f() : nullptr;
}

int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }
bool reminders() { return nv::shell::settings_globals().Preferences[1] != 0; }
// Counterpart of the fromLatin1 in Form_Load, so stored bytes survive the trip through the edit
// box. Characters outside Latin-1 do not.
std::string latin1(const QString& s) { return s.toLatin1().toStdString(); }

}  // namespace

// Any kind other than pipe or node gets the customer extension, matching Form_Load's fallback to
// customers.
std::string sql_statement_extension(int16_t kind) {
  return kind == nv::data::kAttPipe ? ".spl" : kind == nv::data::kAttNode ? ".snl" : ".scl";
}

// Only builds and connects the controls; the text, the lists and the kind come from Form_Load.
SetSQL::SetSQL(QWidget* parent, bool update_form) : FormDialog(parent), update_form_(update_form) {
  setObjectName(update_form ? "SQL_Update" : "SetSQL");
  setWindowTitle("SQL Update Specifications...");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  auto* outer = new QVBoxLayout(this);
  FRM_SQL = new QGroupBox("SQL Statement...");
  DAT0 = new QLineEdit;
  DAT0->setObjectName("DAT(0)");
  DAT0->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QString(64, 'x')));
  (new QVBoxLayout(FRM_SQL))->addWidget(DAT0);
  FRM_FIELDS = new QGroupBox("Field Reference...");
  LST_FLDS = new QComboBox;
  LST_FLDS->setObjectName("LST_FLDS");
  (new QVBoxLayout(FRM_FIELDS))->addWidget(LST_FLDS);
  FRM_SAVED = new QGroupBox("Saved SQL Statements...");
  LST0 = new QComboBox;
  LST0->setObjectName("LST(0)");
  (new QVBoxLayout(FRM_SAVED))->addWidget(LST0);
  // The width follows a fixed 40 characters instead of the longest entry, so a long saved
  // statement cannot stretch the dialog.
  for (QComboBox* c : {LST_FLDS, LST0}) {
    c->setMinimumContentsLength(40);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  }
  outer->addWidget(FRM_SQL);
  outer->addWidget(FRM_FIELDS);
  outer->addWidget(FRM_SAVED);
  // The field list is hidden here, not left out, which lets Form_Load fill it in both forms
  // without a test.
  FRM_FIELDS->setVisible(!update_form);
  const char* captions[5] = {"&Close", "&Execute", "&Save Current Statement", "&Delete Displayed Statement",
                             "Execute && &Update"};
  if (update_form) {
    captions[2] = "&Save Current Specification";
    captions[3] = "&Delete Displayed Specification";
  }
  // The button's position is the case number CMD_Click switches on, so captions, tips and cases
  // have to stay in the same order.
  for (int16_t i = 0; i < 5; ++i) {
    CMD[i] = new QPushButton(captions[i]);
    connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  if (update_form) {
    const char* tips[5] = {"Click To Exit", "Click To Execute The Specified SQL Statement",
                           "Click To Save The Current Specification",
                           "Click To Delete The Currently Dipslayed Specification",
                           "Click To Execute The SQL Statement & Update External Node Loads"};
    for (int16_t i = 0; i < 5; ++i) CMD[i]->setToolTip(tips[i]);
    DAT0->setToolTip("Enter The Desired Update SQL Statement - Less The Update Keyword & Parameter");
    LST0->setToolTip("Saved SQL Statements - Select An Item From The List");
  }
  auto* row1 = new QHBoxLayout;
  row1->addWidget(CMD[1]);
  row1->addWidget(CMD[4]);
  row1->addStretch();
  row1->addWidget(CMD[0]);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(CMD[2]);
  row2->addWidget(CMD[3]);
  row2->addStretch();
  outer->addLayout(row2);
  outer->addLayout(row1);
  // The activated signal comes from a user's choice alone, so the setCurrentIndex(-1) calls
  // elsewhere do not overwrite the typed statement.
  connect(LST0, QOverload<int>::of(&QComboBox::activated), this, [this](int) { LST_Click(); });
  // Enter moves on rather than closing the dialog.
  connect(DAT0, &QLineEdit::returnPressed, this, [] { nv::shell::Send_Tab_Key(); });
  // Push buttons in a QDialog are auto-default, so without this Enter in the statement box could
  // also press one of them.
  for (QPushButton* b : CMD) b->setAutoDefault(false);
  DAT0->installEventFilter(this);
}

bool SetSQL::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DAT0 && event->type() == QEvent::FocusIn) Select_All_Text(DAT0);
  return FormDialog::eventFilter(watched, event);
}

// Fills the dialog for one kind. The result is cleared here so that the opener does not read the
// outcome of an earlier window.
void SetSQL::Form_Load() {
  kind_ = nv::shell::menu_state().Att_Kind;
  // The kind indexes the settings array here and again on Close, so an out-of-range value is
  // turned into customers first.
  if (kind_ < 0 || kind_ >= nv::data::kAttKinds) kind_ = nv::data::kAttCust;
  const nv::data::AttKindState& k = nv::data::att_state().kinds[size_t(kind_)];
  DAT0->setText(QString::fromLatin1(k.settings.SQL_Text.c_str()));
  CMD[4]->setEnabled(kind_ == nv::data::kAttCust);
  dialog_result() = 0;
  Make_SQL_List();
  // Starts with no saved statement shown: the edit box holds the text from the settings, and
  // Delete does nothing until an entry is picked.
  LST0->setCurrentIndex(-1);
  ComboBoxList fields(LST_FLDS, true);
  fields.clear();
  // Field definitions count from 1, slot 0 being skipped. Both limits apply: a Field_Count of 5
  // with a vector of 4 lists fields 1 to 3.
  for (int32_t i = 1; i <= k.settings.Field_Count && size_t(i) < k.Field_Defs.size(); ++i)
    fields.add_item(k.Field_Defs[size_t(i)].Field_Name + " = " + k.Field_Defs[size_t(i)].Display_Text, i);
  if (fields.count() > 0) fields.set_list_index(0);
  LST_FLDS->setEnabled(fields.count() > 0);
  adjustSize();
  nv::shell::Restore_Form_Placement(this, 0, 0.5f, 0.5f, 0);
  // Set last, because LST_Click ignores the list until the form is filled.
  opened_ = true;
}

void SetSQL::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSQL_Update, -1, 0); }

bool SetSQL::kind_served() const {
  return !update_form_ || kind_ == nv::data::kAttCust || kind_ == nv::data::kAttPipe;
}

// The list and files_ are filled or emptied together, since Delete uses an entry's list code as
// its index into files_.
void SetSQL::Make_SQL_List() {
  ComboBoxList box(LST0, true);
  if (!kind_served()) {
    box.clear();
    files_.clear();
    return;
  }
  nv::editor::List_Saved_Files(box, files_, sql_statement_extension(kind_), true);
}

void SetSQL::Save_SQL(const std::string& file, const std::string& statement) {
  nv::platform::VbTextWriter out;
  if (!nv::model::Side_File_Opened(out, file)) return;
  out.print_line(statement);
  nv::model::Side_File_Closed(out);
}

void SetSQL::LST_Click() {
  if (!opened_) return;
  DAT0->setText(LST0->currentText());
}

// Reports through Dialog_Result: 1 when done, -1 after the error message, and unchanged when it
// merely beeps. CMD_Click zeroes the value beforehand to tell these apart.
void SetSQL::Execute_SQL() {
  const int16_t type = nv::data::att_file_type(kind_);
  // Spreadsheets and CSV files are read-only, and a design method's table
  // of its own takes no statements.
  if (!kind_served() || type == nv::data::kAttExcel8 || type == nv::data::kAttCsv ||
      type == nv::data::kAttLinked104) {
    nv::platform::beep();
    return;
  }
  nv::shell::Set_Busy_Pointer(-1);
  int32_t affected = 0;
  std::string why;
  int32_t rounded = 0;
  const nv::data::UserSqlResult r =
      nv::data::Execute_User_SQL(kind_, latin1(DAT0->text()), affected, &why, &rounded);
  // The pointer is restored before a message box can open.
  nv::shell::Set_Busy_Pointer(0);
  if (r == nv::data::UserSqlResult::Done) {
    // A number cut to what its field keeps is said even without reminders:
    // the table no longer holds what the statement computed.
    const std::string cut = rounded > 0
                                ? std::to_string(rounded) +
                                      " Values Were Rounded To What Their Fields Keep (Decimals, Whole "
                                      "Numbers)..."
                                : "";
    // With 12 records affected and 3 values rounded, reminders on show the count, a blank line and
    // the rounding note; reminders off show the note alone.
    if (reminders())
      nv::platform::msg_box("SQL Execution Complete - " + std::to_string(affected) + " Records Affected..." +
                                (cut.empty() ? "" : "\n\n" + cut),
                            "Norvanta Reminder...", NV_MB_OK | NV_MB_INFORMATION);
    else if (!cut.empty())
      nv::platform::msg_box(cut, "Norvanta Reminder...", NV_MB_OK | NV_MB_INFORMATION);
    dialog_result() = 1;
    return;
  }
  // A refusal on a kind that has no table gets a beep, not the syntax message, and leaves the
  // result as it was.
  if (r == nv::data::UserSqlResult::Refused && type == nv::data::kAttNone) {
    nv::platform::beep();
    return;
  }
  // What the engine refused follows, so a statement refused for what it
  // would do (a value too long, a record number changed) says which.
  std::string text =
      "Execution Of The Specified SQL Statement Has Failed - Please Check The Statement Syntax...";
  // The empty test protects why[0]. A reason such as "value too long" is shown as "Value too
  // long."
  if (!why.empty()) {
    why[0] = nv::platform::ascii_upper(why[0]);
    text += "\n\n" + why + ".";
  }
  nv::platform::msg_box(text, "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
  dialog_result() = -1;
}

void SetSQL::CMD_Click(int16_t index) {
  switch (index) {
    case 0:
      // The text is kept whether or not it was run.
      nv::data::att_state().kinds[size_t(kind_)].settings.SQL_Text = latin1(DAT0->text());
      done(0);
      break;
    case 1:
    case 4: {
      // Marks the model as unsaved before the statement runs, whatever its outcome.
      nv::shell::model_io_state().Model_Saved = 0;
      // If the new run only beeps, the earlier outcome is put back: after a success (1), a beep
      // leaves 0, which becomes 1 again, and the opener still learns that the table changed.
      const int16_t before = dialog_result();
      dialog_result() = 0;
      Execute_SQL();
      // The loads follow the table only when the statement ran.
      if (index == 4 && dialog_result() == 1 && nv::shell::startup_globals().Model_Loaded != 0) {
        auto& update = nv::shell::menu_seams().Update_External_Loads;
        if (update) update(1, 0, 1);
        // The load update shares Dialog_Result, so the statement's success is set again after it.
        dialog_result() = 1;
      }
      if (dialog_result() == 0) dialog_result() = before;
      break;
    }
    case 2: {
      const std::optional<std::string> typed = nv::shell::Typed_Line(latin1(DAT0->text()));
      if (!typed) return;
      std::string statement = *typed;
      // Drops trailing spaces. For an all-blank line find_last_not_of gives npos, npos + 1 wraps
      // to 0 and the whole string goes, which the next test catches.
      statement.erase(statement.find_last_not_of(' ') + 1);
      if (statement.empty() || !kind_served()) return;
      Save_SQL(nv::editor::New_Query_File_Path(sql_statement_extension(kind_)), statement);
      Make_SQL_List();
      if (reminders())
        nv::platform::msg_box("SQL Statement Saved...", "Norvanta Reminder...", NV_MB_OK | NV_MB_INFORMATION);
      break;
    }
    case 3: {
      // Copied first, because the closing message needs the text after the list has been rebuilt.
      const std::string shown = latin1(LST0->currentText());
      if (LST0->currentIndex() < 0) return;
      // The second button, No, is the default, so a stray Enter deletes nothing.
      if (nv::platform::msg_box("Really Delete " + shown + "...", "Norvanta Message...",
                                NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES)
        return;
      const int32_t k = nv::lists::Get_List_Code(ComboBoxList(LST0));
      // The code is checked against files_ before it is used to build a path.
      if (k >= 0 && size_t(k) < files_.size() && !files_[size_t(k)].empty()) {
        // With an error_code the removal reports a failure from the system there instead of
        // throwing.
        std::error_code ec;
        std::filesystem::remove(nv::shell::settings_globals().Settings_Folder + files_[size_t(k)], ec);
      }
      Make_SQL_List();
      LST0->setCurrentIndex(-1);
      nv::platform::msg_box(shown + " Deleted...", "Norvanta Reminder...", NV_MB_OK | NV_MB_INFORMATION);
      break;
    }
    default:
      break;
  }
}

// The kind has to be in the menu state before Form_Load, which reads it from there.
void Show_SQL_Update(int16_t kind) {
  nv::shell::menu_state().Att_Kind = kind;
  SetSQL w(main_window(), true);
  w.Form_Load();
  nv::shell::run_modal(w, [&] { w.CMD_Click(0); });
}

// A window taken from pending() is shown without Form_Load, so whoever puts one there has to load
// it first. Otherwise a new one is built for the kind in the menu state.
void Show_SetSQL() {
  std::unique_ptr<SetSQL> w = std::move(pending());
  if (!w) {
    w = std::make_unique<SetSQL>(main_window());
    w->Form_Load();
  }
  nv::shell::run_modal(*w, [&] { w->CMD_Click(0); });
}

}  // namespace nv::tables
