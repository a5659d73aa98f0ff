// "Reports": the one window that shows every text report the program
// writes. It reads the file named in Report_View_File when it opens, lays
// the lines out at the stops of the report's "[TABS]" lines, scrolls,
// prints, copies, saves as text and finds text; on a solution log or a
// data-check report opened with the editor, a click on a line flags the
// node, pipe or customer the line names.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "output/reports/report_text.h"

class QPainter;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace nv::platform {
class ReportPrinter;
}

namespace nv::output {

// The page: a picture kept as an image, drawn outside the paint event.
class ReportPage : public QWidget {
  Q_OBJECT
 public:
  explicit ReportPage(QWidget* parent = nullptr);
  QImage image;
  double dpi_x() const;
  double dpi_y() const;

 signals:
  void MouseDown(double y_in);
  void Click();
  void DblClick();
  void Resized();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool pressed_ = false;
};

class ViewOtherPict : public QWidget {
  Q_OBJECT
 public:
  explicit ViewOtherPict(QWidget* parent = nullptr);
  ~ViewOtherPict() override;

  // Window state.
  std::vector<std::string> Report_Lines;
  int32_t Last_Line = -1;
  std::vector<float> Line_Top;
  std::vector<int16_t> Line_Flag;
  TabStops Tab_Stops = opening_tab_stops();
  double VS_Scale = 1;
  int16_t Lookup_Mode = 0;
  float Click_Y = 0;
  std::array<int32_t, 4> Home_Place{};  // left, top, height, width (twips)

  ReportPage* PICT = nullptr;
  QScrollBar* VSCRL = nullptr;
  QPushButton* CMD1 = nullptr;  // "&Close"
  std::array<QToolButton*, 5> IMG{};
  QToolButton* IMG_TXT = nullptr;

  void Form_Load();
  void Form_Unload();
  void CMD_Click(int index);
  void IMG_Click(int index);
  void IMG_TXT_Click();
  void VSCRL_Change();
  void PICT_MouseDown(double y_in);
  void PICT_Click();
  void PICT_DblClick() {}

  void Print_Data();
  void Draw_Pict();
  void Copy_Clipboard();
  void Print_Pict(nv::platform::ReportPrinter& printer, const std::string& title, const std::string& footer);
  void Set_VS();
  void Draw_Hilit(int32_t line);
  void Find_Val(const std::string& text, int32_t start, int16_t like, int32_t& result);
  void Text_Out();

  // The height of one line on the page, inches.
  double line_height() const;
  // The first line of the page, as the scroll bar places it.
  int32_t first_line() const;
  // What the last drawing of the page put where (tests read it).
  struct DrawnLine {
    int32_t line;
    float top;
    bool red;
    std::vector<TabColumn> columns;
  };
  std::vector<DrawnLine> drawn;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void draw_line(QPainter& painter, int32_t line, float top, bool red);
  void read_file(const std::string& path);
  std::vector<int32_t> tab_lines_;  // the lines holding "[TABS]", in order
  bool unloaded_ = false;
};

// The open report window, or none.
ViewOtherPict* report_window();
// A producer's showing of a report it has written: the open window closes,
// the file and the caption are set, and the window opens on them, not modal.
void Show_Report_File(const std::string& path, const std::string& caption);
// Opens the window on Report_View_File with Report_View_Caption.
ViewOtherPict* Show_ViewOtherPict();
void Unload_ViewOtherPict();

}  // namespace nv::output
