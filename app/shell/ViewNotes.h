// The model's notes: the file <model>.nts beside the model's other files,
// and the window that edits and prints them.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace nv::shell {

// mode 0 writes the notes, 1 reads them; comes back -1 on a failure. Any
// other mode does nothing.
void Nts_File_IO(int16_t& mode, const std::string& model, std::string& notes);

class ViewNotes : public QWidget {
  Q_OBJECT
 public:
  explicit ViewNotes(QWidget* parent = nullptr);
  ~ViewNotes() override;

  QPlainTextEdit* NOTES = nullptr;
  QPushButton *CMD_PRINT = nullptr, *CMD_CLOSE = nullptr, *CMD_CANCEL = nullptr;

  void Form_Load();
  void CMD_PRINT_Click();
  void CMD_CLOSE_Click();
  void CMD_CANCEL_Click();
  void Print_Data();
  // The text box's text as ANSI with CR LF line ends.
  std::string notes_text() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void unload();
  bool unloaded_ = false;
  QString loaded_;  // the text the window opened with
};

// Edit > "Model &Notes": the window in the main window's frame (the open
// one when it is showing).
ViewNotes* Show_ViewNotes();
ViewNotes* open_view_notes();

}  // namespace nv::shell
