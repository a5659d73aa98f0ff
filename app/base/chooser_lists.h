// The drive, folder and file lists that the file and model choosers share,
// the splitting of a typed name into folder and file, and the way a modal
// chooser is run (a test or a headless run drives it instead of a person).
//
// Folders are kept as the program keeps path texts: ANSI, ending in a
// separator. Linux has no drive letters: the drive list offers the root,
// and a path that carries an "X:" drive keeps it as text.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace nv::shell {

// The current drive as "X:"; empty where there are no drive letters.
std::string current_drive();
bool has_drive(const std::string& s);
// "C:data.txt" becomes "C:\data.txt".
std::string insert_drive_separator(const std::string& s);

// A name typed into a chooser, split as both choosers split it.
struct ChosenName {
  std::string folder;  // ends in a separator
  std::string name;    // "*.*" when the text ended in a separator
};
ChosenName split_chosen_text(const std::string& text, const std::string& list_folder);
bool has_wildcard(const std::string& s);
// The name box's text once the folder list has moved to `folder`: a pattern
// or a path shows its file part in that folder, so the box never names a
// folder the lists have left; a bare name, read in the list's folder
// anyway, and an empty box stay as they are.
std::string text_in_folder(const std::string& text, const std::string& folder);

class DriveList : public QComboBox {
  Q_OBJECT
 public:
  explicit DriveList(QWidget* parent = nullptr);
  std::string drive() const;
  // The drive of a folder; false when it is not offered.
  bool set_drive_of(const std::string& folder);
};

class FolderList : public QListWidget {
  Q_OBJECT
 public:
  explicit FolderList(QWidget* parent = nullptr);
  const std::string& path() const { return path_; }
  // False (and the list unchanged) when the folder does not exist.
  bool set_path(const std::string& folder);
 signals:
  void path_changed();

 private:
  void enter_item(QListWidgetItem* item);
  std::string path_;
};

class FileList : public QListWidget {
  Q_OBJECT
 public:
  explicit FileList(QWidget* parent = nullptr);
  const std::string& path() const { return path_; }
  const std::string& pattern() const { return pattern_; }
  bool set_path(const std::string& folder);
  void set_pattern(const std::string& pattern);
  void refresh();
  std::vector<std::string> names() const;

 private:
  std::string path_, pattern_ = "*.*";
};

// A modal form whose unload runs once, however it is closed; run_modal
// sees by `unloaded()` whether the form ended itself.
class FormDialog : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;
  bool unloaded() const { return unloaded_; }
  // Escape and the close box end the form as a Cancel: shown by run_modal
  // for a caller, it leaves Dialog_Result at -1, so that the caller goes no
  // further. A form whose Cancel does more, or that has a Close only,
  // presses that button instead.
  void reject() override;

 protected:
  virtual void Form_Unload() {}
  // Whether the form's boxes hold what its unload keeps: a form that keeps
  // its boxes at an unload checks them here, so that Escape and the close
  // box, which keep them as its Close button does, refuse a box that is no
  // number in the same words and leave the form open.
  virtual bool boxes_hold_numbers() { return true; }
  // A settings form that drops what was typed on Escape or its close box:
  // what its controls hold now is noted, and reject() asks with this
  // question before it drops anything else they come to hold (its own
  // Cancel button still leaves without a question).
  void ask_before_dropping_edits(const std::string& question);
  void done(int r) override;
  // For a form's destructor: the widget (a combo box with its text box
  // too) signals and filters into the form no more. The dialog hides on its
  // way out and moves the focus, and an editor that reacts would reach a
  // form already half destroyed.
  void detach(QWidget* w);

 private:
  friend void run_modal(FormDialog& dialog, const std::function<void()>& fallback);
  bool unloaded_ = false;
  bool answering_ = false;  // run by run_modal
  std::string drop_question_;
  std::map<const QObject*, std::string> noted_contents_;
  std::map<const QObject*, std::string> controls_contents() const;
  bool controls_changed() const;
};

// What the file and the model chooser share: the name box and the lists
// that Choose_File prepares, the mode, and the keys (Enter in the name box
// continues, Enter in a list moves on, the name box selects its text).
class ChooserDialog : public FormDialog {
  Q_OBJECT
 public:
  using FormDialog::FormDialog;
  QComboBox* DAT_FILENAME = nullptr;
  DriveList* DRV_LST = nullptr;
  FolderList* DIR_LST = nullptr;
  FileList* FILE_LST = nullptr;
  std::string Tag;  // the mode: "0", "1" or "2"

  virtual void Set_Current_File(const std::string& path) = 0;
  virtual void Press_Continue() = 0;
  virtual void Press_Cancel() = 0;

 protected:
  // Escape is the Cancel button: the start path stays the caller's.
  void reject() override { Press_Cancel(); }
  // The questions of Continue for a name that exists or not, by the mode:
  // true when the name is accepted; `refused_overwrite` when the overwrite
  // question was answered No.
  bool existence_answer(bool exists, bool& refused_overwrite) const;
  // Makes the name box, the lists and the extra widgets report their keys.
  void create_lists(QWidget* owner);
  void watch_keys(std::initializer_list<QWidget*> extra);
  virtual void key_released(QObject*, int) {}
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The ANSI text of a combo box and its list.
std::string combo_text(const QComboBox* c);
void set_combo_text(QComboBox* c, const std::string& text);
std::vector<std::string> combo_items(const QComboBox* c);

// Runs a chooser modally. A driver installed by a test takes the place of
// the person; a headless run without one takes the dialog's own default.
// A dialog still open afterwards is ended by `fallback`.
using ModalDriver = std::function<void(QDialog& dialog)>;
ModalDriver& modal_driver();
void run_modal(FormDialog& dialog, const std::function<void()>& fallback);

// Last-modified time of a file as "yyyy-mm-dd hh:mm:ss" and as the
// "yyyymmddHHNN" sort key; empty when the file is not there.
std::string file_date_text(const std::string& path);
std::string file_date_key(const std::string& path);

}  // namespace nv::shell

namespace nv::shell {

// A chooser's history: up to `max_entries` lines whose files exist, in
// file order; failures give what was read.
std::vector<std::string> read_history(const std::string& file, size_t max_entries);
// Replaces the history with the given lines (at most `max_lines`); failures
// are ignored.
void write_history(const std::string& file, const std::vector<std::string>& lines, size_t max_lines);

}  // namespace nv::shell
