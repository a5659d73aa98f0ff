/*
 * Holds the working parts of the file-choosing windows: splitting typed paths, filling the drive,
 * folder and file lists, and running a form modally. Program strings are ANSI, controls hold
 * QString and the disk wants native paths, so text is converted at each crossing. A chooser makes
 * its lists first and then watches their keys, and run_modal shows it until it is unloaded. Escape
 * and the close box pass through reject, which may refuse; a close that goes ahead ends in done,
 * where Form_Unload runs once. File dates and history lists are read and written by free functions
 * at the end.
 */
#include "base/chooser_lists.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <map>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/form_placement.h"
#include "base/path_text.h"
#include "base/qt_platform_hooks.h"
#include "base/window_messages.h"
#include "platform/ansi.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/qt_ansi.h"
#include "platform/qt/wait_loop.h"
#include "platform/ui_hooks.h"

namespace nv::shell {
namespace {

namespace fs = std::filesystem;

QString to_q(const std::string& ansi) { return nv::platform::qstring_of(ansi); }
std::string from_q(const QString& s) { return nv::platform::ansi_of(s); }

// False means the file could not be read or its time not converted, and out is then not to be
// used. The time is local, not UTC.
bool stat_time(const std::string& path, std::tm& out) {
  struct stat st {};
  if (::stat(to_native_path(path).c_str(), &st) != 0) return false;
  time_t t = st.st_mtime;
  return localtime_r(&t, &out) != nullptr;
}

}  // namespace

// Empty, so a path without a drive is simply rooted with a separator in split_chosen_text.
std::string current_drive() { return {}; }

// Looks only at the colon in second place; the character before it is not checked to be a letter.
bool has_drive(const std::string& s) { return s.size() >= 2 && s[1] == ':'; }

// "C:run.dat" becomes "C:\run.dat" and a bare "C:" becomes "C:\", while "C:\run.dat" is returned
// unchanged. The size test keeps s[2] from being read past the end.
std::string insert_drive_separator(const std::string& s) {
  if (s.size() >= 2 && s[1] == ':' && (s.size() < 3 || !is_separator(s[2])))
    return s.substr(0, 2) + "\\" + s.substr(2);
  return s;
}

bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Moves a typed name into another folder, dropping the folder it had: "sub\a.dat" with "C:\x"
// gives "C:\x\a.dat". A pattern such as "*.dat" gets the folder too, but a plain "a.dat" comes
// back as typed.
std::string text_in_folder(const std::string& text, const std::string& folder) {
  size_t last = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i)
    if (is_separator(text[i])) last = i;
  if (last == std::string::npos && !has_wildcard(text)) return text;
  const std::string name = last == std::string::npos ? text : text.substr(last + 1);
  return with_trailing_separator(folder) + name;
}

// The folder returned ends in a separator whenever the text held one. "C:run.dat" gives "C:\" and
// "run.dat"; "C:\data\" gives "C:\data\" and "*.*", so a folder alone means all its files. Text
// without a separator is looked for in the list's folder, and if empty its name stays empty.
ChosenName split_chosen_text(const std::string& raw, const std::string& list_folder) {
  std::string text = insert_drive_separator(raw);
  ChosenName c;
  size_t last = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i)
    if (is_separator(text[i])) last = i;
  if (last != std::string::npos) {
    c.folder = text.substr(0, last + 1);
    c.name = text.substr(last + 1);
    if (c.name.empty()) c.name = "*.*";
  } else {
    c.folder = with_trailing_separator(list_folder);
    c.name = text;
  }
  // A folder without a drive lies on the current drive, from its root.
  if (!has_drive(c.folder)) {
    std::string drive = current_drive();
    // The separator is added only where the folder does not begin with one, so "data\" is rooted
    // and "\data\" is not doubled. The empty test must come first, as it guards folder[0].
    if (c.folder.empty() || !is_separator(c.folder[0])) drive += kFolderSeparator;
    c.folder = drive + c.folder;
  }
  return c;
}

// ---------------------------------------------------------------- lists

DriveList::DriveList(QWidget* parent) : QComboBox(parent) { addItem("/"); }

std::string DriveList::drive() const { return from_q(currentText()); }

// A path without a drive selects "/". If the drive is not in the box, the selection stays where it
// was and the caller gets false. The match ignores case.
bool DriveList::set_drive_of(const std::string& folder) {
  std::string d = has_drive(folder) ? folder.substr(0, 2) : std::string("/");
  int i = findText(to_q(d), Qt::MatchFixedString);
  if (i < 0) return false;
  setCurrentIndex(i);
  return true;
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  // Folders are entered on activation, not on selection, so moving through the list does not
  // change the path.
  connect(this, &QListWidget::itemActivated, this, &FolderList::enter_item);
}

// A folder that does not exist is refused before anything changes, so the old path and list
// remain. The signal comes last, so its listeners find the new path and a full list.
bool FolderList::set_path(const std::string& folder) {
  if (!folder_exists(folder)) return false;
  path_ = with_trailing_separator(folder);
  clear();
  if (path_ != "/") addItem("[..]");
  std::vector<std::string> subs;
  std::error_code ec;
  // The error_code forms do not throw on disk errors: a folder that cannot be read gives an empty
  // list, and an error midway ends the loop with what was found.
  for (fs::directory_iterator it(to_native_path(path_), ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec, so that one entry whose type cannot be read is skipped without ending
    // the whole listing.
    std::error_code dec;
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || !it->is_directory(dec)) continue;
    subs.push_back(from_native_path(name));
  }
  // Orders names without regard to ASCII case, so "alpha" comes before "Beta".
  std::sort(subs.begin(), subs.end(), [](const std::string& a, const std::string& b) {
    return nv::platform::ascii_upper(a) < nv::platform::ascii_upper(b);
  });
  for (const auto& s : subs) addItem(to_q(s));
  emit path_changed();
  return true;
}

void FolderList::enter_item(QListWidgetItem* item) {
  if (!item) return;
  // The text is copied first because set_path clears the list, which deletes the item.
  std::string name = from_q(item->text());
  if (name == "[..]")
    set_path(parent_folder(path_));
  else
    set_path(path_ + name + kFolderSeparator);
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {}

// As with the folder list, a refused folder leaves the present path and names in place.
bool FileList::set_path(const std::string& folder) {
  if (!folder_exists(folder)) return false;
  path_ = with_trailing_separator(folder);
  refresh();
  return true;
}

void FileList::set_pattern(const std::string& pattern) {
  pattern_ = pattern.empty() ? std::string("*.*") : pattern;
  refresh();
}

// Rebuilds the list from disk for the present path and pattern. Until a path has been set it stays
// empty, so a pattern may be given first.
void FileList::refresh() {
  clear();
  if (path_.empty()) return;
  // "*.*" names every file, with or without a dot, as the old lists did.
  std::string pat = pattern_ == "*.*" ? std::string("*") : pattern_;
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::directory_iterator it(to_native_path(path_), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || !it->is_regular_file(fec)) continue;
    // The pattern is turned into UTF-8 to match the names as the disk gives them, and case is
    // ignored, so "*.PRJ" finds "a.prj".
    if (::fnmatch(nv::platform::ansi_to_utf8(pat).c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
    found.push_back(from_native_path(name));
  }
  std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
    return nv::platform::ascii_upper(a) < nv::platform::ascii_upper(b);
  });
  for (const auto& f : found) addItem(to_q(f));
}

std::vector<std::string> FileList::names() const {
  std::vector<std::string> out;
  for (int i = 0; i < count(); ++i) out.push_back(from_q(item(i)->text()));
  return out;
}

std::string combo_text(const QComboBox* c) { return from_q(c->currentText()); }

void set_combo_text(QComboBox* c, const std::string& text) {
  // An editable box takes any text. A fixed one only moves to an entry with that text, and stays
  // as it is if there is none.
  if (c->lineEdit())
    c->lineEdit()->setText(to_q(text));
  else
    c->setCurrentText(to_q(text));
}

std::vector<std::string> combo_items(const QComboBox* c) {
  std::vector<std::string> out;
  for (int i = 0; i < c->count(); ++i) out.push_back(from_q(c->itemText(i)));
  return out;
}

// ---------------------------------------------------------------- modal run

ModalDriver& modal_driver() {
  // Empty until someone sets it, and shared by the whole process, so whoever sets it must clear it
  // again.
  static ModalDriver d;
  return d;
}

// Takes back the connections and key filters that tie a control to this form. The edit line of a
// combo box and the viewport of a scrolling control are objects of their own, with their own
// filters, so they are handled separately.
void FormDialog::detach(QWidget* w) {
  if (!w) return;
  w->disconnect(this);
  w->removeEventFilter(this);
  if (auto* box = qobject_cast<QComboBox*>(w); box && box->lineEdit())
    box->lineEdit()->removeEventFilter(this);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->removeEventFilter(this);
}

void FormDialog::done(int r) {
  if (!unloaded_) {
    // Set before the call, so that if Form_Unload closes the form again it does not run a second
    // time.
    unloaded_ = true;
    Form_Unload();
  }
  QDialog::done(r);
}

// What the form's controls hold, as a user sets them: every grid's cells,
// each box's text, each check, option and list tick, by control. The
// editors laid over a grid's cells are left out: what they take goes into
// the cells. An editor is known as one only once it has first been laid
// over a cell, so it is left out of both sides of a comparison when either
// knows it: opened and left with nothing typed, it is no change.
std::map<const QObject*, std::string> FormDialog::controls_contents() const {
  std::vector<const nv::platform::FlexGrid*> grids;
  for (const auto* g : findChildren<nv::platform::FlexGrid*>()) grids.push_back(g);
  std::map<const QObject*, std::string> out;
  for (const auto* g : grids) {
    std::string& cells = out[g];
    // The separator after each cell keeps different rows of cells apart: "1","23" and "12","3"
    // would otherwise both read "123".
    for (int32_t r = 0; r < g->Rows(); ++r)
      for (int32_t c = 0; c < g->Cols(); ++c) cells += g->TextMatrix(r, c) + '\x1f';
  }
  // The edit line inside a combo box is left out because the box itself is recorded below.
  for (const QLineEdit* e : findChildren<QLineEdit*>())
    if (!qobject_cast<const QComboBox*>(e->parentWidget())) out[e] = e->text().toStdString();
  for (const QComboBox* c : findChildren<QComboBox*>()) out[c] = c->currentText().toStdString();
  for (const QAbstractButton* b : findChildren<QAbstractButton*>())
    if (b->isCheckable()) out[b] = b->isChecked() ? "1" : "0";
  for (const QListWidget* l : findChildren<QListWidget*>()) {
    std::string& ticks = out[l];
    // One character for each row, so adding or removing rows shows as a change too. The selected
    // row does not count.
    for (int i = 0; i < l->count(); ++i) ticks += l->item(i)->checkState() == Qt::Checked ? '1' : '0';
  }
  return out;
}

bool FormDialog::controls_changed() const {
  std::vector<const nv::platform::FlexGrid*> grids;
  for (const auto* g : findChildren<nv::platform::FlexGrid*>()) grids.push_back(g);
  auto cell_editor = [&grids](const QObject* o) {
    const auto* w = qobject_cast<const QWidget*>(o);
    return w && std::any_of(grids.begin(), grids.end(), [w](const auto* g) { return g->has_cell_editor(w); });
  };
  const std::map<const QObject*, std::string> now = controls_contents();
  // Goes through the controls that exist now, so one removed since the note is not taken as a
  // change.
  for (const auto& [control, text] : now) {
    if (cell_editor(control)) continue;
    const auto was = noted_contents_.find(control);
    // A control made since the note holds what it was made with.
    if (was != noted_contents_.end() && was->second != text) return true;
  }
  return false;
}

// Call it once the form is filled, since what the controls hold at this moment is what later edits
// are measured against. An empty question turns the asking off.
void FormDialog::ask_before_dropping_edits(const std::string& question) {
  drop_question_ = question;
  noted_contents_ = controls_contents();
}

void FormDialog::reject() {
  // Shown for a caller, Escape and the close box cancel and keep nothing;
  // otherwise the unload keeps what the boxes hold, checked first.
  if (!answering_ && !unloaded_ && !boxes_hold_numbers()) return;
  // The comparison is made only when there is a question to ask and the form is still loaded. No
  // is the default button, so a hasty Enter keeps the form and its edits.
  if (!drop_question_.empty() && !unloaded_ && controls_changed() &&
      nv::platform::msg_box(drop_question_, wmsg::kTitleMessage,
                            NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  // Must be set before the base call, which leads through done to Form_Unload, so that the unload
  // already sees the cancel.
  if (answering_) settings_globals().Dialog_Result = -1;
  QDialog::reject();
}

void ChooserDialog::create_lists(QWidget* owner) {
  DAT_FILENAME = new QComboBox(owner);
  DAT_FILENAME->setEditable(true);
  // Typed text must not add itself to the list of entries when Enter is pressed.
  DAT_FILENAME->setInsertPolicy(QComboBox::NoInsert);
  DRV_LST = new DriveList(owner);
  DIR_LST = new FolderList(owner);
  FILE_LST = new FileList(owner);
}

// Tag decides what the file's existence means. With "2" an existing file needs a Yes to be
// overwritten, and with other tags it is accepted. A missing file is refused with "0", offered for
// creation with "1" and otherwise accepted. refused_overwrite lets the caller tell a No to
// overwriting from the other refusals.
bool ChooserDialog::existence_answer(bool exists, bool& refused_overwrite) const {
  refused_overwrite = false;
  if (exists) {
    if (Tag != "2") return true;
    if (nv::platform::msg_box(wmsg::kOverwrite, wmsg::kTitleWarning,
                              NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) == NV_ID_YES)
      return true;
    refused_overwrite = true;
    return false;
  }
  if (Tag == "0") {
    nv::platform::msg_box(wmsg::kFileNotFound, wmsg::kTitleFileSelection, NV_MB_INFORMATION);
    return false;
  }
  if (Tag == "1")
    return nv::platform::msg_box(wmsg::kCreateIt, wmsg::kTitleWarning, NV_MB_YESNO | NV_MB_QUESTION) ==
           NV_ID_YES;
  return true;
}

void ChooserDialog::watch_keys(std::initializer_list<QWidget*> extra) {
  for (QWidget* w : {static_cast<QWidget*>(DRV_LST), static_cast<QWidget*>(DIR_LST),
                     static_cast<QWidget*>(FILE_LST), static_cast<QWidget*>(DAT_FILENAME)})
    w->installEventFilter(this);
  for (QWidget* w : extra) w->installEventFilter(this);
  // In an editable combo box the edit line receives the keys and the focus, so a filter on the box
  // alone would miss them. The lists must have been made before this is called.
  if (DAT_FILENAME->lineEdit()) DAT_FILENAME->lineEdit()->installEventFilter(this);
}

bool ChooserDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter && (watched == DAT_FILENAME || watched == DAT_FILENAME->lineEdit())) {
      Press_Continue();
      // Taking the key here keeps the dialog from also pressing its default button.
      return true;
    }
    // Enter in a list is swallowed and moves on, as a Tab would.
    if (enter && (watched == DRV_LST || watched == DIR_LST || watched == FILE_LST)) {
      focusNextChild();
      return true;
    }
  } else if (event->type() == QEvent::KeyRelease) {
    // Releases are reported but not taken, so the control still gets them.
    key_released(watched, static_cast<QKeyEvent*>(event)->key());
  } else if (event->type() == QEvent::FocusIn && watched == DAT_FILENAME->lineEdit()) {
    Select_On_Focus(DAT_FILENAME);
  }
  return QDialog::eventFilter(watched, event);
}

void run_modal(FormDialog& dialog, const std::function<void()>& fallback) {
  // Set first, as reject reads it to tell a cancel for a waiting caller from an ordinary close.
  dialog.answering_ = true;
  // Owned by the window it opens from, as a message box is, while it runs;
  // given back to the owner it was made with after, which may outlive that
  // window.
  QWidget* const made_with = dialog.parentWidget();
  QWidget* owner = front_window();
  // A window cannot be owned by itself or by one of its own children, so in those cases the dialog
  // keeps its present owner.
  if (owner == &dialog || (owner && dialog.isAncestorOf(owner))) owner = nullptr;
  const bool reown = owner && owner != made_with;
  // setParent resets the window flags, so they are passed along; without them the dialog would
  // turn into a child widget inside its owner.
  if (reown) dialog.setParent(owner, dialog.windowFlags() | Qt::Dialog);
  // Closed, the form gives the keys back to the window it stood over.
  std::optional<nv::platform::KeysBack> keys_back;
  if (owner) keys_back.emplace(owner);
  if (modal_driver()) {
    // A driver comes before the real event loop. Headless and without one nothing is shown, since
    // exec would wait for a user who is not there.
    modal_driver()(dialog);
  } else if (!running_headless()) {
    dialog.exec();
  }
  if (reown) dialog.setParent(made_with, dialog.windowFlags());
  // If nothing has closed the form by now, the fallback settles the outcome for the caller.
  if (!dialog.unloaded()) fallback();
}

std::string file_date_text(const std::string& path) {
  std::tm t{};
  if (!stat_time(path, t)) return {};
  char buf[80];
  // tm counts years from 1900 and months from 0, so 126 and 2 print as 2026-03. A file without a
  // readable time gives an empty text.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

// The fields run from year to minute at fixed width, so comparing keys as text orders them by
// time: 202603040905 comes before 202603041000. Seconds are left out, so files of the same minute
// compare equal.
std::string file_date_key(const std::string& path) {
  std::tm t{};
  if (!stat_time(path, t)) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min);
  return buf;
}

}  // namespace nv::shell

#include "base/path_helpers.h"
#include "platform/vb_file.h"

namespace nv::shell {

// Names whose files are gone are skipped and do not count towards the limit: with a limit of 2 and
// the first of three files missing, the other two are returned. A history that is missing or
// cannot be opened gives an empty list.
std::vector<std::string> read_history(const std::string& file, size_t max_entries) {
  std::vector<std::string> out;
  if (nv::model::File_Exists(file, 0) == 0) return out;
  nv::platform::VbTextReader r;
  if (!r.open(nv::model::find_file_on_disk(file))) return out;
  std::string line;
  while (out.size() < max_entries && !r.eof() && r.line_input(line))
    if (nv::model::File_Exists(line, 0) != 0) out.push_back(line);
  return out;
}

// Replaces the whole file, keeping entries from the front, so those past max_lines are lost. If
// the file cannot be opened the call returns without telling the caller.
void write_history(const std::string& file, const std::vector<std::string>& lines, size_t max_lines) {
  nv::platform::VbTextWriter w;
  if (!w.open_replace(to_native_path(file))) return;
  for (size_t i = 0; i < lines.size() && i < max_lines; ++i) w.print_line(lines[i]);
  w.close();
}

}  // namespace nv::shell
