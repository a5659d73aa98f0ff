// The program's one grid: a QTableView over our own table model, with the
// properties of the old flex grid by their names, so the forms' code reads
// and sets them as it always did.
//
// Cells live in flat arrays (text, back and fore colour, alignment per
// cell; width, alignment and a 32-bit item data per column; height and a
// 32-bit item data per row), never one widget item per cell. Rows and
// columns 0 to FixedRows - 1 and FixedCols - 1 are frozen: three overlay
// views sharing the model keep them in place while the rest scrolls.
// Colours are Windows values (0x00BBGGRR or a system colour 0x800000nn) and
// read back exactly as set; 0 means the grid's own background. Geometry
// (ColWidth, RowHeight, CellLeft ...) is in twips through the twips
// conversion of twips.h.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QFontMetrics;

namespace nv::platform {

class FlexGrid;

// Alignment codes of the grid (ColAlignment, CellAlignment).
enum FlexAlign : int16_t {
  flexAlignLeftTop = 0,
  flexAlignLeftCenter = 1,
  flexAlignLeftBottom = 2,
  flexAlignCenterTop = 3,
  flexAlignCenterCenter = 4,
  flexAlignCenterBottom = 5,
  flexAlignRightTop = 6,
  flexAlignRightCenter = 7,
  flexAlignRightBottom = 8,
  flexAlignGeneral = 9,
};
// Sort modes (the Sort property).
enum FlexSort : int16_t {
  flexSortNone = 0,
  flexSortGenericAscending = 1,
  flexSortGenericDescending = 2,
  flexSortNumericAscending = 3,
  flexSortNumericDescending = 4,
  flexSortStringNoCaseAscending = 5,
  flexSortStringNoCaseDescending = 6,
  flexSortStringAscending = 7,
  flexSortStringDescending = 8,
};
enum FlexMerge : int16_t {
  flexMergeNever = 0,
  flexMergeFree = 1,
  flexMergeRestrictRows = 2,
  flexMergeRestrictColumns = 3,
  flexMergeRestrictAll = 4
};
// How a column cuts a text too wide for its cell (on one line, with an
// ellipsis) instead of wrapping words out of sight.
enum FlexElide : int8_t {
  flexElideWrap = -1,     // words wrap (the grid's own way)
  flexElideEnd = 0,       // the beginning stays
  flexElideKeepLastWord,  // the beginning and the last word stay: "Pressure Units" reads "Pres... Units"
};
enum FlexScrollBars : int16_t {
  flexScrollBarNone = 0,
  flexScrollBarHorizontal = 1,
  flexScrollBarVertical = 2,
  flexScrollBarBoth = 3
};

// The cells of one grid. Only FlexGrid changes it.
class FlexGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit FlexGridModel(FlexGrid* grid);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  friend class FlexGrid;
  // A cell's formats; its text lives with its row's (texts_).
  struct Cell {
    int32_t back = 0, fore = 0;
    int16_t align = -1;  // -1: the column's
    bool bold = false;
  };
  struct Column {
    int32_t width = -1;  // twips; -1 the grid's default
    int16_t align = flexAlignGeneral, fixed_align = -1;
    int32_t data = 0;
    bool merge = false;
    int8_t elide = -1;  // FlexElide
  };
  struct Row {
    int32_t height = -1;  // twips; -1 the grid's default
    int32_t data = 0;
    int32_t flags = 0;
    bool merge = false;
  };
  // The formats exist from the first one set: a grid of plain cells (a
  // long CSV table) keeps none.
  Cell& cell(int r, int c) {
    if (cells_.empty()) cells_.assign(rows_.size() * cols_.size(), Cell{});
    return cells_[static_cast<size_t>(r) * cols_.size() + c];
  }
  const Cell& cell(int r, int c) const { return at(r, c); }
  const Cell& at(int r, int c) const {
    static const Cell plain;
    return cells_.empty() ? plain : cells_[static_cast<size_t>(r) * cols_.size() + c];
  }
  void resize(int rows, int cols);
  void changed(int r0, int c0, int r1, int c1);
  // Texts as UTF-8: each row keeps its cells' texts one after another in one
  // string, with the end of each cell's text in ends_, so a table of many
  // rows takes little more than its text.
  std::string_view text(int r, int c) const;
  QString qtext(int r, int c) const;
  void set_text(int r, int c, std::string_view utf8);
  void set_row(int r, const std::vector<std::string>& utf8);
  // Row `from`'s texts, formats and row record into row `to`.
  void move_row(int to, int from);
  void clear_row(int r);

  FlexGrid* grid_;
  std::vector<Cell> cells_;
  std::vector<std::string> texts_;
  std::vector<uint32_t> ends_;
  std::vector<Column> cols_;
  std::vector<Row> rows_;
  bool batch_ = false, batch_dirty_ = false;
};

class FlexGrid : public QTableView {
  Q_OBJECT
 public:
  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  // Shape.
  int32_t Rows() const;
  void setRows(int32_t n);
  int32_t Cols() const;
  void setCols(int32_t n);
  int32_t FixedRows() const { return fixed_rows_; }
  void setFixedRows(int32_t n);
  int32_t FixedCols() const { return fixed_cols_; }
  void setFixedCols(int32_t n);

  // Current cell and selection.
  int32_t Row() const { return row_; }
  void setRow(int32_t r);
  int32_t Col() const { return col_; }
  void setCol(int32_t c);
  int32_t RowSel() const { return row_sel_; }
  void setRowSel(int32_t r);
  int32_t ColSel() const { return col_sel_; }
  void setColSel(int32_t c);
  // FillStyle 0: the Cell... setters change the current cell; 1: the
  // selected range.
  int16_t FillStyle() const { return fill_style_; }
  void setFillStyle(int16_t s) { fill_style_ = s; }

  // Texts (ANSI, as the program keeps text).
  std::string Text() const;
  void setText(std::string_view text);
  std::string TextMatrix(int32_t r, int32_t c) const;
  void setTextMatrix(int32_t r, int32_t c, std::string_view text);
  // Every cell of a row at once (fewer cells empty the rest).
  void set_row_texts(int32_t r, const std::vector<std::string>& texts);
  QString text_q(int32_t r, int32_t c) const;
  void set_text_q(int32_t r, int32_t c, const QString& text);
  // The same as the grid keeps them, in UTF-8, byte for byte.
  std::string text_utf8(int32_t r, int32_t c) const;
  void set_row_utf8(int32_t r, const std::vector<std::string>& utf8);

  // Cell formats of the current cell (or range, FillStyle 1).
  int32_t CellBackColor() const;
  void setCellBackColor(int32_t colour);
  int32_t CellForeColor() const;
  void setCellForeColor(int32_t colour);
  int16_t CellAlignment() const;
  void setCellAlignment(int16_t a);
  bool CellFontBold() const;
  void setCellFontBold(bool b);
  // Any cell, without moving the current cell.
  int32_t cell_back_color(int32_t r, int32_t c) const;
  void set_cell_back_color(int32_t r, int32_t c, int32_t colour);

  // Grid colours.
  int32_t BackColor() const { return back_; }
  void setBackColor(int32_t c);
  int32_t ForeColor() const { return fore_; }
  void setForeColor(int32_t c);
  int32_t BackColorFixed() const { return back_fixed_; }
  void setBackColorFixed(int32_t c);
  int32_t ForeColorFixed() const { return fore_fixed_; }
  void setForeColorFixed(int32_t c);
  int32_t BackColorBkg() const { return back_bkg_; }
  void setBackColorBkg(int32_t c);

  // Columns.
  int32_t ColData(int32_t c) const;
  void setColData(int32_t c, int32_t v);
  int16_t ColAlignment(int32_t c) const;
  void setColAlignment(int32_t c, int16_t a);
  int16_t FixedAlignment(int32_t c) const;
  void setFixedAlignment(int32_t c, int16_t a);
  // Twips; -1 while the column has the grid's default width.
  int32_t ColWidth(int32_t c) const;
  void setColWidth(int32_t c, int32_t twips);
  // A column that cuts its texts (the whole text then the cell's tooltip).
  void setColElide(int32_t c, FlexElide mode);
  FlexElide ColElide(int32_t c) const;
  // The width a cell needs to show its text whole (twips).
  int32_t text_width_twips(int32_t r, int32_t c) const;
  bool ColIsVisible(int32_t c) const;
  int32_t ColPos(int32_t c) const;  // twips from the grid's left edge
  int32_t LeftCol() const;
  void setLeftCol(int32_t c);

  // Rows.
  int32_t RowData(int32_t r) const;
  void setRowData(int32_t r, int32_t v);
  // A second 32-bit value of the row's own, moved with the row like its
  // data (a form's marks that are no part of what the row shows).
  int32_t RowFlags(int32_t r) const;
  void setRowFlags(int32_t r, int32_t v);
  // Twips; the shown height (0 for a row of height 0).
  int32_t RowHeight(int32_t r) const;
  void setRowHeight(int32_t r, int32_t twips);
  int32_t RowHeightMin() const { return row_height_min_; }
  void setRowHeightMin(int32_t twips);
  bool RowIsVisible(int32_t r) const;
  int32_t RowPos(int32_t r) const;
  int32_t TopRow() const;
  void setTopRow(int32_t r);
  // Scrolls as little as it takes for row r to stand whole between the
  // frozen rows and the grid's lower edge (a row just added included), and
  // what stands over it from its top when taller (px).
  void show_row_whole(int32_t r, int32_t height_px = 0);
  // The same for the current cell's row, and its column's left edge: a
  // window brings the cell it edits into view before it lays an editor over
  // it. An editor taller than the row (px, from the cell's top) is kept
  // whole in view too.
  void show_cell_whole(int32_t editor_height_px = 0);

  // The widgets a window shows over the grid's cells to edit them. Their
  // Return and Tab belong to the cell (see CellKeys) wherever they stand,
  // over a row the grid's edge cuts as well; a window names each editor it
  // places, any number of times.
  void add_cell_editor(QWidget* editor);
  // w is one of the grid's editors on show, or a part of one (a list's
  // text box).
  bool has_cell_editor(const QWidget* w) const;
  bool cell_editor_shown() const;
  // The window edits the grid's cells with editors of its own (it has named
  // one): the grid takes typing, and a Return on it is no dialog's.
  bool takes_typing() const;
  // Where Tab goes from the current cell (false: nowhere). Without one
  // given, the next shown column of the row, then the first of the next
  // shown row; Shift+Tab the other way.
  using NextCell = std::function<bool(const FlexGrid& grid, int32_t& row, int32_t& col, bool back)>;
  void set_next_cell(NextCell next) { next_cell_ = std::move(next); }
  bool move_to_next_cell(bool back);

  // The current cell's place in twips of the grid's client area.
  int32_t CellLeft() const;
  int32_t CellTop() const;
  int32_t CellWidth() const;
  int32_t CellHeight() const;
  // The grid control itself in twips of its parent.
  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void setLeft(double twips);
  void setTop(double twips);
  void setWidth(double twips);
  void setHeight(double twips);
  bool Enabled() const { return isEnabled(); }
  void setEnabled_(bool on) { setEnabled(on); }
  void SetFocus() { setFocus(); }

  // The cell under the mouse at its last press or move; tests set it.
  int32_t MouseRow() const { return mouse_row_; }
  int32_t MouseCol() const { return mouse_col_; }
  void set_mouse_cell(int32_t r, int32_t c) {
    mouse_row_ = r;
    mouse_col_ = c;
  }

  // Behaviour.
  bool Redraw() const { return redraw_; }
  void setRedraw(bool on);
  int16_t HighLight() const { return highlight_; }
  void setHighLight(int16_t h);
  bool WordWrap() const { return wordWrap(); }
  void setWordWrap_(bool on) { setWordWrap(on); }
  int16_t ScrollBars() const { return scroll_bars_; }
  void setScrollBars(int16_t s);
  int16_t MergeCells() const { return merge_cells_; }
  void setMergeCells(int16_t m);
  bool MergeRow(int32_t r) const;
  void setMergeRow(int32_t r, bool on);
  bool MergeCol(int32_t c) const;
  void setMergeCol(int32_t c, bool on);
  // Sorts rows Row to RowSel (all scrollable rows when they are equal) by
  // the columns Col to ColSel.
  void setSort(int16_t mode);
  void Clear();  // texts and formats of every cell
  void AddItem(std::string_view tab_separated, int32_t index = -1);
  void RemoveItem(int32_t index);

  // The view's text for sort keys and painting: numbers or text.
  static bool sort_number(const QString& text, double& out);
  // A text as a column of that mode shows it in a room of `width` pixels.
  static QString elided(const QString& text, FlexElide mode, const QFontMetrics& metrics, int width);

 signals:
  void Click();
  void DblClick();
  void MouseDown(int button, int shift, float x, float y);
  void MouseUp(int button, int shift, float x, float y);
  void RowColChange();
  // Tab from a cell's editor made the cell Tab went to the current one: a
  // window whose every cell is edited by a list opens it there.
  void Tabbed();
  void SelChange();
  void Scroll();
  // Wheel steps (positive up) over any part of the grid.
  void Wheel(int steps);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void scrollContentsBy(int dx, int dy) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  friend class FlexGridModel;
  bool in_range(int32_t r, int32_t c) const;
  bool fixed_cell(int r, int c) const { return r < fixed_rows_ || c < fixed_cols_; }
  bool in_selection(int r, int c) const;
  int default_row_px() const;
  int row_px(int r) const;
  int col_px(int c) const;
  void apply_row(int r);
  void apply_row_if_needed(int r);
  void apply_col(int c);
  void apply_all_sizes();
  void layout_frozen();
  void update_merges();
  void sync_current();
  template <class F>
  void for_each_range_cell(F f);
  void handle_press(QTableView* view, QMouseEvent* e, bool press);
  void handle_double_click(QTableView* view, QMouseEvent* e);
  void snap_scroll(Qt::Orientation o);
  int frozen_width_px() const;
  int frozen_height_px() const;
  QRect cell_rect_px(int r, int c) const;  // in the grid's client area

  FlexGridModel* model_;
  std::array<QTableView*, 3> frozen_{};  // fixed columns, fixed rows, corner
  int32_t fixed_rows_ = 1, fixed_cols_ = 1;
  int32_t row_ = 1, col_ = 1, row_sel_ = 1, col_sel_ = 1;
  int32_t mouse_row_ = 0, mouse_col_ = 0;
  // The press a click or double-click began with, so that each of its
  // later events (its release, the second press, the double-click, the
  // second release, in whatever order they come) is known as its own.
  struct Gesture {
    quint64 time = 0;
    QPointF global;
    int scroll_x = 0, scroll_y = 0;
    int32_t row = -1, col = -1;
    bool held = false;     // a press of it is down
    bool doubled = false;  // its second press or double-click has come
    // Its click laid a cell's editor: the second release clicks too (the
    // window lays it over the cell again, whatever its second press did).
    bool opened_editor = false;
    bool second_waits = false;  // its second release came inside its click
  } gesture_;
  QModelIndex gesture_index(QTableView* view, const QMouseEvent* e);
  int16_t fill_style_ = 0, highlight_ = 1, scroll_bars_ = flexScrollBarBoth, merge_cells_ = 0;
  int32_t back_, fore_, back_fixed_, fore_fixed_, back_bkg_;
  int32_t row_height_min_ = 0;
  bool redraw_ = true, merges_dirty_ = false, snapping_ = false;
  std::vector<QPointer<QWidget>> editors_;
  bool in_click_ = false;
  NextCell next_cell_;
};

// The keys that move about a grid (Home, End, Page Up, Page Down) pressed
// in a closed fixed list over one of its cells belong to the grid, as in
// any grid: `leave` runs first (the form closes its editor without
// storing), then the key goes to the grid that `grid` names. Such a list
// changes only by a choice, never by one of these keys.
void pass_grid_keys(QComboBox* list, std::function<FlexGrid*()> grid, std::function<void()> leave);

// Whether a cell editor's FocusOut leaves its cell. One that a modal box or
// window brought about, standing over the editor's own window, does not:
// the edit stays as it is (the box may be the edit's own refusal of the
// value, which a second close would say again).
bool focus_leaves_cell(const QObject* editor, const QEvent* e);

// Hides a cell editor over a grid. One that holds the focus hands it to the
// grid first: left to Qt, the focus would go to the next control that takes
// it, maybe in another window inside the main window, which then comes to
// the front (after a box that refused the typed value, the table the user
// typed into would vanish behind the editor).
void hide_cell_editor(QWidget* editor, QWidget* grid);

}  // namespace nv::platform
