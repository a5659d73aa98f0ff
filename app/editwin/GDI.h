// The editor window: three views on a tab strip, the toolbar icons, the
// prompt line with the typed command line under it, the prompt's entry
// box and choice lists, the command list and the data panel beside the
// views. Its load, layout, first paint, view switch and close; its keys in
// the old runtime's preview order; the views' mouse handlers.
#pragma once

#include <QImage>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace nv::platform {
class QtDc;
class FlexGrid;
}  // namespace nv::platform
namespace nv::shell {
struct TwipsRect;
}  // namespace nv::shell

namespace nv::editor {

class GDI;

// One view picture: a persistent backing image the model is drawn into,
// copied on paint with the rubber band, the hint and the pointer's
// crosshairs drawn over it.
class ViewPicture : public QWidget {
 public:
  ViewPicture(GDI* owner, int16_t index, QWidget* parent);
  ~ViewPicture() override;
  QImage& image() { return image_; }
  // The freehand strokes over the picture, on the screen only: the next
  // repaint of the view clears them.
  QImage& scribble();
  void clear_scribble() { scribble_ = QImage(); }
  nv::platform::QtDc* dc();
  int16_t pointer() const { return pointer_; }
  void set_pointer(int16_t code);
  int16_t index() const { return index_; }
  // The backing image and the view's picture size follow the widget's
  // size (also while its tab is hidden and no resize event comes). While a
  // picture is drawn the image and its device stay as they are, and the
  // view is drawn again at its new size once that drawing is over; a
  // repaint's start takes the size (`at_paint_start`).
  void sync_size(bool at_paint_start = false);
  QLabel* hint = nullptr;  // GDI_HINT(i)
  // Sets the hint's text and puts it beside the pointer at (x, y), on the
  // pointer's other side where an edge of the picture would cut it; the
  // place is kept, so a new text (a command's prompt taken while the mouse
  // rests) is placed anew by its own width.
  void place_hint(const QString& text, int x, int y);
  void place_hint(const QString& text) { place_hint(text, hint_x_, hint_y_); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void leaveEvent(QEvent*) override;
  bool event(QEvent*) override;

 private:
  GDI* owner_;
  int16_t index_;
  int16_t pointer_ = 1;
  int hint_x_ = 0, hint_y_ = 0;
  QImage image_;
  QImage scribble_;
  std::unique_ptr<nv::platform::QtDc> dc_;
};

// A command icon: its picture in a small framed square, its tooltip, and
// the command number it runs.
QLabel* command_icon_label(QWidget* parent, int16_t number);

class GDI : public QMdiSubWindow {
 public:
  explicit GDI(QWidget* parent = nullptr);
  ~GDI() override;

  // Controls, named as the form names them.
  QWidget* client = nullptr;
  QTabWidget* TB = nullptr;
  std::array<ViewPicture*, 3> PICT{};
  QLineEdit* PNL0 = nullptr;  // PNL(0), the prompt line
  QComboBox* CMD_LINE = nullptr;
  std::array<QLabel*, 3> LBL{};
  QLineEdit* GDI_TXT = nullptr;
  std::array<QComboBox*, 3> LST{};
  QTabWidget* TB_CMD = nullptr;
  QListWidget* CMD_LST = nullptr;
  QLineEdit* GDI_CMD_TXT = nullptr;
  QTreeWidget* CMD_TREE = nullptr;
  nv::platform::FlexGrid* GRD = nullptr;
  QComboBox* GRD_HDR = nullptr;
  QPushButton* GRD_CMD = nullptr;
  QLineEdit* GRD_DAT = nullptr;
  QComboBox* GRD_LST = nullptr;
  QComboBox* GRD_COMBO = nullptr;
  QFrame* GDI_VERT_BAR = nullptr;
  QFrame* FRM_TP = nullptr;
  QLabel* Pict_Overview = nullptr;
  std::map<int16_t, QLabel*> IMG;

  // Form state.
  int16_t Placing_Window = 0;
  int16_t First_Layout = 1;
  int16_t Graphics_Pending = 0;
  int32_t Tab_Inset = 0;
  int32_t Tab_Right_Margin = 0;
  int16_t First_Paint_Pending = 0;
  float Grid_Spacing = 0;
  int16_t Open_Flyout = -1;
  // Whether the last layout made room for the design-status images.
  bool Design_Status_Placed = false;
  // What the queued redraw after a resize draws.
  bool Redraw_Picture_Queued = false;
  bool Redraw_Overview_Queued = false;

  // Event handlers.
  void Form_Load();
  void Form_Resize();
  void Form_Paint();
  void Form_QueryUnload(int16_t& cancel, int16_t unload_mode);
  void Form_Unload(int16_t& cancel);
  void TB_Click(int16_t previous_tab);
  void Form_MouseMove(double x_twips, double y_twips);
  void PNL_MouseMove();
  void Save_GDI();
  void Set_GDI_Tips();
  void Maximize_Window();
  void Resize_Window();
  void Load_Graphics();

  // The prompt bar.
  void GDI_Make_Cmd_Line(std::string& CMD_LBL, const std::string& CMD_TXT, int16_t LST_OK,
                         const std::string& LST_TYPE, int16_t ATT_FLD_IDX);
  void clear_bar();
  // The answer to the last prompt: its text box, or its list's text (kept
  // by clear_bar once the wait has taken the bar down).
  std::string entry_text() const;
  // The box on show that answers the waiting prompt (its text box or its
  // list), or none: what is typed while a prompt waits goes there.
  QWidget* prompt_entry() const;
  // The words the prompt's entry box shows while it is empty.
  void set_entry_hint(const std::string& hint);

  // Keys, in the old runtime's preview order.
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Form_KeyPress(int16_t& KeyAscii, QObject* target);
  void Form_KeyUp(int16_t& KeyCode, int16_t& Shift);
  void PICT_KeyDown(int16_t Index, int16_t& KeyCode, int16_t Shift);
  void PICT_KeyPress(int16_t Index, int16_t& KeyAscii);
  void PICT_KeyUp(int16_t Index, int16_t& KeyCode, int16_t Shift);
  void PICT_GotFocus(int16_t Index);
  void PICT_LostFocus(int16_t Index);
  void CMD_LINE_KeyDown(int16_t& KeyCode, int16_t Shift);
  void CMD_LINE_KeyPress(int16_t& KeyAscii);
  void GDI_TXT_KeyDown(int16_t& KeyCode, int16_t Shift);
  void LST_KeyDown(int16_t Index, int16_t& KeyCode, int16_t Shift);
  void LST_KeyPress(int16_t Index, int16_t& KeyAscii);
  void LST_Click(int16_t Index);
  void LST_Scroll(int16_t Index);

  // The views' mouse.
  void PICT_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
  void PICT_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
  void PICT_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);

  ViewPicture* current_picture() const;
  int32_t page_code() const;
  // The window goes once no command of it is on the stack.
  void release_if_pending();
  std::string status_text() const;
  // A picture or overview drawn from a resize is drawn once the resize is
  // over, from the event loop, where its Esc poll can see the key: in the
  // resize no event may run (see LayoutScope).
  void redraw_after_layout(bool picture, bool overview);

 protected:
  void closeEvent(QCloseEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  bool event(QEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent*) override;

 private:
  void build();
  QLabel* make_icon(int16_t number);
  void watch(QWidget* w);
  void snap_icons();
  // The main window's work area (its document area) in twips at 0, 0.
  nv::shell::TwipsRect work_area_twips() const;
  void layout_side_panel();
  void redraw_view();
  static void fit_caption(QPushButton* b);
  void build_status_text(double wx, double wy);
  // The prompt line's own text (coordinates, progress) begins right of the
  // prompt and its answer control, so the two never share pixels.
  void fit_prompt_line();
  // The narrowest outer width (twips) that keeps the top row of icons whole
  // and gives the side column the room of its page chooser.
  int32_t usable_width_twips() const;
  // The side column's least width (twips): its page chooser whole.
  int32_t side_column_twips() const;
  bool delete_pending_ = false;
  int entry_list_ = -1;  // the list the last prompt showed, -1 for the text box
  QSet<QObject*> key_controls_;
  // A letter typed on the idle picture that a held-key click may still take.
  QString held_letter_;
  bool loaded_ = false;
  std::string last_status_;
};

// The open editor window, null while it is closed.
GDI* gdi();

// Opens the editor window over the main window's work area (the shell's
// seam), or brings it to the front.
void Show_Editor();
// The letters a click on the picture reads while one is held (at idle the
// item kind it edits, in a command's pick W and P): on the picture they are
// no command or answer being typed until a second letter follows.
bool Held_Click_Letter(int key);
// Binds the shell's window seams of the editor.
void bind_editor_seams();

}  // namespace nv::editor
