// A locked text box whose background shows a colour (0x00BBGGRR), with the
// colour also kept as decimal text in its Tag; a click asks for another
// colour through the desktop's colour chooser.
#pragma once

#include <QLineEdit>
#include <cstdint>
#include <string>

namespace nv::editor {

class ColourBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit ColourBox(QWidget* parent = nullptr);
  std::string Tag;
  int32_t back_colour() const { return back_; }
  void set_back_colour(int32_t c);
  // Clears the text and opens the chooser on the Tag's colour; OK takes
  // the chosen colour into the background and the Tag. True on OK.
  bool pick();

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  int32_t back_ = 0;
};

}  // namespace nv::editor
