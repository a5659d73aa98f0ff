// The text window: a read-only report of the selection summaries, shown in
// the main window's frame and printed page by page.
#pragma once

#include <QWidget>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace nv::output {

// The text and caption the window takes when it loads.
struct ViewTextState {
  std::string View_Text, View_Text_Caption;
};
ViewTextState& view_text_state();

class ViewText : public QWidget {
  Q_OBJECT
 public:
  explicit ViewText(QWidget* parent = nullptr);
  ~ViewText() override;

  QPlainTextEdit* NOTES = nullptr;
  QPushButton *CMD_PRINT = nullptr, *CMD_CLOSE = nullptr;

  void Form_Load();
  void CMD_PRINT_Click();
  void CMD_CLOSE_Click();
  void Print_Data();
  std::string caption() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void unload();
  bool unloaded_ = false;
};

// Shows the window on View_Text (a new one: the summaries unload the old).
ViewText* Show_ViewText();
void Unload_ViewText();
ViewText* open_view_text();

}  // namespace nv::output
