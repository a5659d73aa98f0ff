/*
 * Lays one editable combo box over the clicked cell of a text grid and hands what was typed to the
 * derived window's commit. GRD_Click records the cell in Edited_Row and Edited_Col, and
 * Save_LST_ED writes to that cell later, so an open editor has to be closed before rows shift.
 * Adding, deleting and moving therefore close the editor unwritten and clear the highlight before
 * they touch the rows. A derived window calls build first, then makes its buttons, then calls
 * place_at_load, because the layout measures all of them.
 */
#include "analysis/specs/SpecGridForm.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "editwin/prompt_wait.h"
#include "lists/list_control.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"

namespace nv::analysis {

namespace {

using nv::platform::FlexGrid;
using nv::platform::px_from_twips_x;
using nv::platform::px_from_twips_y;
using nv::platform::twips_from_px_x;

// These colours are also the highlight's own mark: Hilit_Row clears only cells that hold one of
// them, so a cell coloured for another reason keeps its colour.
constexpr int32_t kFixedColour = 0xDFDFDF, kDataColour = 0xFFDFDF;

// Falls back to the whole screen when the main window hook is unset or gives no window, so callers
// always get a rectangle to place against.
nv::shell::TwipsRect main_twips() {
  if (auto& f = nv::shell::neighbour_seams().Main_Window; f)
    if (QWidget* m = f()) return nv::shell::outer_geometry_twips(m);
  return {0, 0, nv::shell::screen_width_twips(), nv::shell::screen_height_twips()};
}

}  // namespace

SpecGridForm::SpecGridForm(QWidget* parent) : FormDialog(parent) {}

void SpecGridForm::build(const std::vector<Column>& columns, const std::vector<Image>& images,
                         const std::vector<std::string>& no_commit) {
  int left = 120;
  for (const Image& i : images) {
    auto* b = new QToolButton(this);
    b->setObjectName(i.name);
    b->setText(i.label);
    b->setToolTip(i.tip);
    // Without focus of its own, an image leaves the keyboard where it was when it is clicked.
    b->setFocusPolicy(Qt::NoFocus);
    QFont f = b->font();
    f.setPointSizeF(f.pointSizeF() * 0.75);
    b->setFont(f);
    b->setGeometry(px_from_twips_x(left), px_from_twips_y(60), px_from_twips_x(600), px_from_twips_y(495));
    // Each image is 600 twips wide, so a step of 660 leaves a gap of 60.
    left += 660;
    images_[i.name] = b;
    // The click handler outlives the caller's image list, so it holds its own copy of the name.
    const std::string name = i.name;
    const bool commits = std::find(no_commit.begin(), no_commit.end(), name) == no_commit.end();
    connect(b, &QToolButton::clicked, this, [this, name, commits] {
      // The commit comes before the action, so that saving or moving rows works on the text just
      // typed.
      if (commits) Save_LST_ED(1);
      image_clicked(name);
    });
  }
  GRD_ = new FlexGrid(this);
  GRD_->setObjectName("GRD");
  GRD_->setToolTip("Use Scroll Bars To Browse - Click In A Data Cell To Edit A Value");
  GRD_->setCols(int32_t(columns.size()));
  GRD_->setRows(1);
  GRD_->setFixedRows(1);
  GRD_->setFixedCols(1);
  const QFontMetrics fm(GRD_->font());
  const int letters = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  for (size_t c = 0; c < columns.size(); ++c) {
    const Column& k = columns[c];
    GRD_->setTextMatrix(0, int32_t(c), k.heading);
    // The 52 letters are measured together and scaled, which keeps the fraction of the average
    // width. If they take 364 pixels, a column of 30 letters gets 364 * 30 / 52 = 210 pixels, and
    // 8 more as padding.
    const int px = k.letters > 0 ? int(std::lround(double(letters) * k.letters / 52.0))
                                 : fm.horizontalAdvance(QString::fromStdString(k.heading + "   "));
    GRD_->setColWidth(int32_t(c), twips_from_px_x(px + 8));
    GRD_->setColAlignment(int32_t(c),
                          c == 0 ? nv::platform::flexAlignCenterCenter : nv::platform::flexAlignLeftCenter);
  }
  LST_ED = new QComboBox(this);
  LST_ED->setObjectName("LST_ED");
  LST_ED->setEditable(true);
  LST_ED->setInsertPolicy(QComboBox::NoInsert);
  LST_ED->hide();
  LST_ED->installEventFilter(this);
  // Typing in an editable combo box goes to its inner line edit, so Enter and Esc are caught only
  // if that is filtered too.
  if (LST_ED->lineEdit()) LST_ED->lineEdit()->installEventFilter(this);
  // Rows are at least as high as the editor, so it can cover a cell without hiding part of the
  // next row.
  GRD_->setRowHeightMin(nv::platform::twips_from_px_y(LST_ED->sizeHint().height()));
  GRD_->installEventFilter(this);
  GRD_->viewport()->installEventFilter(this);
  // Qt sends activated only for a choice by the user, so filling the list from code does not
  // commit anything.
  connect(LST_ED, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Save_LST_ED(1); });
  connect(GRD_, &FlexGrid::Click, this, [this] { GRD_Click(); });
  connect(GRD_, &FlexGrid::MouseDown, this, [this] { GRD_MouseDown(GRD_->MouseRow(), GRD_->MouseCol()); });
  connect(GRD_, &FlexGrid::Scroll, this, [this] { GRD_Scroll(); });
}

SpecGridForm::~SpecGridForm() {
  detach(LST_ED);
  detach(GRD_);
}

QToolButton* SpecGridForm::image(const std::string& name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : it->second;
}

void SpecGridForm::place_at_load(int16_t form_number) {
  Hilit_Row_Index = -1;
  const auto& sg = nv::shell::startup_globals();
  const nv::shell::TwipsRect m = main_twips();
  Max_Left = int32_t(std::lround(m.left + 2.0 * sg.Sizing_Frame_X));
  Max_Top = int32_t(std::lround(2.0 * sg.Menu_Height - m.top));
  resize(px_from_twips_x(11000), px_from_twips_y(6000));
  nv::shell::Restore_Form_Placement(this, form_number, 0.5f, 0.5f, 1);
  // Qt holds back resize events while a window is hidden, so the first layout is asked for here.
  Form_Resize();
}

std::vector<std::vector<std::string>> SpecGridForm::data_rows() const {
  std::vector<std::vector<std::string>> rows;
  for (int32_t r = 1; r < GRD_->Rows(); ++r) {
    std::vector<std::string> row;
    for (int32_t c = 1; c < GRD_->Cols(); ++c) row.push_back(GRD_->TextMatrix(r, c));
    rows.push_back(row);
  }
  return rows;
}

void SpecGridForm::renumber() {
  for (int32_t r = 1; r < GRD_->Rows(); ++r) GRD_->setTextMatrix(r, 0, std::to_string(r));
}

void SpecGridForm::GRD_MouseDown(int32_t row, int32_t col) {
  if (row >= 1) {
    Heading_Pressed = false;
    // A press on a row's number selects the row.
    if (col == 0 && row < GRD_->Rows()) GRD_->setRow(row);
  } else if (row == 0 && GRD_->Col() > 1) {
    // The mark stays until a data row is pressed. While it is set, GRD_Click still commits and
    // highlights but opens no editor.
    Heading_Pressed = true;
  }
}

void SpecGridForm::GRD_Click() {
  Hilit_Row(0);
  // The old editor must be written before Edited_Row and Edited_Col take the new cell, or its text
  // would land there.
  Save_LST_ED(1);
  if (GRD_->MouseCol() < GRD_->FixedCols() || Heading_Pressed) return;
  Edited_Row = GRD_->Row();
  Edited_Col = GRD_->Col();
  LST_ED->clear();
  if (GRD_->Rows() <= 1 || Edited_Row < 1) {
    nv::platform::beep();
    LST_ED->setEditText("");
    return;
  }
  nv::lists::ComboBoxList list(LST_ED);
  nv::shell::Set_Busy_Pointer(-1);
  fill_editor(Edited_Col, list);
  nv::shell::Set_Busy_Pointer(0);
  // The cell's text is set after the list is filled, because adding to an empty combo box makes
  // the first item its current text.
  LST_ED->setEditText(
      QString::fromStdString(nv::platform::ansi_to_utf8(GRD_->TextMatrix(Edited_Row, Edited_Col))));
  // Bringing the cell into view comes before its position is read. The editor is still hidden
  // here, so a scroll this causes commits nothing.
  GRD_->show_cell_whole(LST_ED->sizeHint().height());
  const QPoint at =
      GRD_->mapTo(this, QPoint(px_from_twips_x(GRD_->CellLeft()), px_from_twips_y(GRD_->CellTop())));
  // A narrow column still gets an editor 40 pixels wide.
  LST_ED->setGeometry(at.x(), at.y(), std::max(40, px_from_twips_x(GRD_->ColWidth(Edited_Col))),
                      LST_ED->sizeHint().height());
  GRD_->add_cell_editor(LST_ED);
  LST_ED->show();
  LST_ED->raise();
  LST_ED->setFocus();
  if (LST_ED->lineEdit()) LST_ED->lineEdit()->selectAll();
}

void SpecGridForm::Save_LST_ED(int16_t save) {
  // The isHidden test asks whether the editor itself was hidden, so it also works while the whole
  // window is not shown. The bounds are checked again because rows may have gone since the click.
  if (save != 0 && !LST_ED->isHidden() && Edited_Row >= 1 && Edited_Row < GRD_->Rows() && Edited_Col >= 1 &&
      Edited_Col < GRD_->Cols()) {
    const std::string text = nv::platform::utf8_to_ansi(LST_ED->currentText().toStdString());
    // A refused text is lost: the editor closes below either way and the cell keeps what commit
    // left in it.
    if (!commit(Edited_Row, Edited_Col, text)) nv::platform::beep();
  }
  LST_ED->hide();
}

// The editor closes on any scroll, as its cell moves from under it; scroll_commits only decides
// whether the text is written first.
void SpecGridForm::GRD_Scroll() { Save_LST_ED(scroll_commits ? 1 : 0); }

int32_t SpecGridForm::Ask_Save_Before_Closing() const {
  if (!Changed) return NV_ID_NO;
  return nv::platform::msg_box("Save Changes Before Closing...", "Norvanta Message...",
                               NV_MB_YESNOCANCEL | NV_MB_QUESTION);
}

void SpecGridForm::GRD_Esc() {
  // This value is what ends the wait in Move_Record when the user gives up the move.
  nv::shell::settings_globals().Dialog_Result = -1;
  Save_LST_ED(0);
}

// With clear_only at 0 the highlight moves to the current row, otherwise it is only removed. Row
// operations remove it first, since Hilit_Row_Index would name a different row once rows shift.
void SpecGridForm::Hilit_Row(int16_t clear_only) {
  if (GRD_->Row() == Hilit_Row_Index && clear_only == 0) return;
  const int32_t row = GRD_->Row(), col = GRD_->Col();
  if (Hilit_Row_Index >= 1 && Hilit_Row_Index < GRD_->Rows()) {
    for (int32_t c = 0; c < GRD_->Cols(); ++c) {
      const int32_t k = GRD_->cell_back_color(Hilit_Row_Index, c);
      if (k == kFixedColour || k == kDataColour) GRD_->set_cell_back_color(Hilit_Row_Index, c, 0);
    }
  }
  Hilit_Row_Index = -1;
  if (clear_only != 0 || row < 1 || row >= GRD_->Rows()) return;
  Hilit_Row_Index = row;
  for (int32_t c = 0; c < GRD_->Cols(); ++c) {
    if (c < GRD_->FixedCols())
      GRD_->set_cell_back_color(row, c, kFixedColour);
    else if (GRD_->cell_back_color(row, c) == 0)
      GRD_->set_cell_back_color(row, c, kDataColour);
  }
  GRD_->setRow(row);
  GRD_->setCol(col);
}

// Style 0 appends, any other style inserts before the current row. With three data rows Rows() is
// 4, so an appended row gets number 4; inserting at row 2 puts the new row there and renumber
// turns the old 2 and 3 into 3 and 4.
void SpecGridForm::Add_Record(int16_t style) {
  Save_LST_ED(0);
  Hilit_Row(1);
  int32_t index = GRD_->Rows();
  if (style != 0) {
    if (GRD_->Row() < (insert_before_first ? 1 : 2) || GRD_->Rows() <= 1) return;
    index = GRD_->Row();
  }
  std::string text = std::to_string(index);
  // A grid without data rows gets a row of its number alone.
  if (GRD_->Rows() > 1)
    for (const std::string& cell : new_row_cells()) text += "\t" + cell;
  GRD_->AddItem(text, index);
  if (style != 0) {
    renumber();
  } else if (!add_opens_new_row || !GRD_->RowIsVisible(index)) {
    GRD_->setTopRow(index);
  }
  if (style == 0 && add_opens_new_row) {
    // GRD_Click edits the grid's current cell, so the new row has to be made current first.
    GRD_->setRow(index);
    GRD_->setCol(1);
  }
  GRD_Click();
}

void SpecGridForm::Del_Record() {
  // The first data row cannot be deleted, so new rows keep one to follow and still get their
  // default cells.
  if (GRD_->Row() < 2) return;
  Save_LST_ED(0);
  Hilit_Row(1);
  GRD_->RemoveItem(GRD_->Row());
  renumber();
  Hilit_Row_Index = -1;
}

void SpecGridForm::Move_Record() {
  const int32_t s = GRD_->Row();
  if (s < 2 || s >= GRD_->Rows()) return;
  std::string text;
  // Each cell is led by a tab and the number is left out, so the row's new number can be put in
  // front later.
  for (int32_t c = 1; c < GRD_->Cols(); ++c) text += "\t" + GRD_->TextMatrix(s, c);
  // The row's data value is not part of its text, so it is carried over separately.
  const int32_t data = GRD_->RowData(s);
  if (nv::platform::msg_box("Select The New Row Location...", "Norvanta Message...", NV_MB_OKCANCEL) ==
      NV_ID_CANCEL)
    return;
  int16_t& result = nv::shell::settings_globals().Dialog_Result;
  // A value left from an earlier dialog would end the wait at once.
  result = 0;
  // The window can be destroyed while the loop runs, so no member may be touched afterwards until
  // this pointer has been tested.
  QPointer<SpecGridForm> self(this);
  Move_Waiting = true;
  if (auto& hook = nv::editor::wait_started_hook()) hook();
  // The pick is an ordinary click: the wait sleeps until the current row
  // changes, Esc is pressed in the grid or the window goes.
  nv::editor::run_wait_loop([&] { return !self || GRD_->Row() != s || result != 0 || !isVisible(); }, this);
  if (!self) return;
  Move_Waiting = false;
  const int32_t t = GRD_->Row();
  if (result != 0 || t == s || t < (move_to_first ? 1 : 2)) return;
  // The click may have opened the editor on the picked cell: its row moves
  // now, so the editor closes unwritten rather than write into another row.
  Save_LST_ED(0);
  Hilit_Row(1);
  // Removing first and inserting at t gives the row number t in both directions. From A B C D,
  // moving row 2 to 4 gives A C D B, and moving row 4 to 2 gives A D B C.
  GRD_->RemoveItem(s);
  GRD_->AddItem(std::to_string(t) + text, t);
  GRD_->setRowData(t, data);
  renumber();
  GRD_->setRow(t);
}

// The position was worked out at load, while the size follows the main window as it is now, less
// its frames and menu.
void SpecGridForm::IMG_MAX_Click() {
  const auto& sg = nv::shell::startup_globals();
  const nv::shell::TwipsRect m = main_twips();
  nv::shell::TwipsRect r;
  r.left = Max_Left;
  r.top = Max_Top;
  r.width = int32_t(std::lround(m.width - 2.0 * sg.Sizing_Frame_X - 2.0 * sg.Border_Size_X));
  r.height = int32_t(
      std::lround(m.height - 2.0 * sg.Sizing_Frame_Y - 2.0 * sg.Border_Size_Y - 2.0 * sg.Menu_Height));
  nv::shell::set_outer_geometry_twips(this, r);
  Form_Resize();
}

void SpecGridForm::IMG_MIN_Click() {
  const nv::shell::TwipsRect m = main_twips();
  nv::shell::TwipsRect r;
  r.left = m.left + m.width / 4;
  r.top = m.height / 4 - m.top;
  r.width = m.width / 2;
  r.height = m.height / 2;
  nv::shell::set_outer_geometry_twips(this, r);
  Form_Resize();
}

void SpecGridForm::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  FormDialog::resizeEvent(e);
  Form_Resize();
}

// The grid takes the room the buttons leave, never less than two rows.
void SpecGridForm::Form_Resize() {
  // The resize further down can bring a resize event straight back here, and the busy mark stops
  // that second pass.
  if (Resize_Busy != 0 || isMinimized() || !GRD_) return;
  Resize_Busy = 1;
  const auto rows = button_rows();
  const int margin = px_from_twips_x(120), gap = px_from_twips_y(60);
  const int button_h = rows.empty() || rows[0].empty() ? 0 : rows[0][0]->sizeHint().height();
  const int top = px_from_twips_y(660);
  const int w = std::max(200, width() - 2 * margin);
  // Two button rows 24 pixels high with a gap of 4 need 2 * 28 + 4 = 60 pixels.
  const int below = int(rows.size()) * (button_h + gap) + gap;
  int h = height() - top - below - gap;
  const int min_h = 2 * std::max(px_from_twips_y(GRD_->RowHeight(0)), LST_ED->sizeHint().height()) + 4;
  if (h < min_h) {
    h = min_h;
    // When the grid would become too low, the window grows instead, so the buttons stay below the
    // grid and inside the window.
    resize(width(), top + h + below + gap);
  }
  GRD_->setGeometry(margin, top, w, h);
  int y = top + h + gap;
  for (const auto& row : rows) {
    // The first of a row half the grid wide, the second the rest.
    int x = margin;
    for (size_t i = 0; i < row.size(); ++i) {
      // The last button takes what is left, so an odd pixel is not lost: a width of 301 gives 150
      // and 151. A single button fills the row.
      const int bw = i + 1 == row.size() ? margin + w - x : w / 2;
      row[i]->setGeometry(x, y, bw, button_h);
      x += bw;
    }
    y += button_h + gap;
  }
  Resize_Busy = 0;
}

bool SpecGridForm::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == LST_ED || (LST_ED && o == LST_ED->lineEdit())) {
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        Save_LST_ED(1);
        // The key is swallowed so that it ends the edit alone and does not also reach the dialog,
        // where Enter can press a button and Esc closes.
        return true;
      }
      if (k->key() == Qt::Key_Escape) {
        Save_LST_ED(0);
        return true;
      }
    } else if (o == GRD_ && k->key() == Qt::Key_Escape) {
      GRD_Esc();
      return true;
    }
  }
  // A click where the grid has no cell (no data rows) still reaches the
  // click routine, which beeps.
  if (GRD_ && o == GRD_->viewport() && e->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::LeftButton && !GRD_->indexAt(m->position().toPoint()).isValid()) {
      // The column is at least 1, so GRD_Click does not take this for a click on the row numbers.
      // Where data rows exist, a click beside them goes to the current cell.
      GRD_->set_mouse_cell(GRD_->Rows() - 1, std::max(1, GRD_->Col()));
      GRD_Click();
    }
  }
  return FormDialog::eventFilter(o, e);
}

}  // namespace nv::analysis
