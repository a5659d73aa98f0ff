/*
 * Runs a two-column grid, sources on the left and data items or sizes on the right, edited through
 * combo boxes laid over the clicked cell. GRD_Click notes the cell in Edit_Row and Edit_Col,
 * Show_Edit places the fitting list there, and Hide_Edit closes it, first passing the choice to
 * Save_Edit if asked. Row 0 is the header, so loops over the data start at 1. The row data holds
 * the item's code in a DataItems grid and the source's code in a Layers grid. The remaining
 * functions fit the rows to a new source file and carry them to and from settings files.
 */
#include "exchange/options/assignment_grid.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "base/text_conversion.h"
#include "exchange/import_tools.h"
#include "exchange/options/option_files.h"
#include "lists/pick_list_frame.h"
#include "platform/ansi.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::exchange {

using nv::platform::FlexGrid;

// The grid and the three lists share one parent, which owns them through Qt and which Show_Edit
// needs as the common ground for its coordinates.
AssignmentGrid::AssignmentGrid(QWidget* parent, const char* source_header, const char* item_header, int rows,
                               Kind k)
    : QObject(parent), kRows(rows), kind(k) {
  GRD = new FlexGrid(parent);
  GRD->setRows(kRows);
  GRD->setCols(2);
  GRD->setFixedRows(1);
  GRD->setFixedCols(0);
  GRD->setTextMatrix(0, 0, source_header);
  GRD->setTextMatrix(0, 1, item_header);
  for (int c = 0; c < 2; ++c) {
    GRD->setColAlignment(c, 1);  // left, centred vertically
    GRD->setFixedAlignment(c, 1);
  }
  auto make = [&](const char* name) {
    auto* l = new QComboBox(parent);
    l->setObjectName(name);
    l->setEditable(false);
    l->hide();
    l->installEventFilter(this);
    // Qt sends activated only for a user's choice, so the setCurrentIndex in Show_Edit does not
    // close the list it is about to open.
    connect(l, qOverload<int>(&QComboBox::activated), this, [this] { Hide_Edit(true); });
    return l;
  };
  LST_GRD_NV = make("LST_GRD_NV");
  LST_GRD_SHP = make("LST_GRD_SHP");
  LST_GRD_CSV = make("LST_GRD_CSV");
  // A size may be typed as well as chosen.
  if (kind == Kind::Layers) {
    LST_GRD_NV->setEditable(true);
    LST_GRD_NV->setInsertPolicy(QComboBox::NoInsert);
  }
  nv_ = std::make_unique<nv::lists::ComboBoxList>(LST_GRD_NV, kind == Kind::DataItems);
  shp_ = std::make_unique<nv::lists::ComboBoxList>(LST_GRD_SHP, kind == Kind::DataItems);
  csv_ = std::make_unique<nv::lists::ComboBoxList>(LST_GRD_CSV, false);
  // The columns share the grid's width whenever it changes.
  GRD->installEventFilter(this);
  connect(GRD, &FlexGrid::Click, this, [this] { GRD_Click(); });
  // A scroll moves the cell away from under its list, so the editor is closed and its choice
  // dropped.
  connect(GRD, &FlexGrid::Scroll, this, [this] { Hide_Edit(false); });
}

// Widths are in twips, with room for the scroll bar always set aside. With w 6000 and half 3000,
// items needing 3600 leave the sources 2400; items needing 4500 would leave 1500, so the sources
// get the third, 2000, and the items 4000.
void AssignmentGrid::Layout_Grid() {
  const int32_t w =
      GRD->Width() - nv::platform::twips_from_px_x(GRD->verticalScrollBar()->sizeHint().width() + 4);
  int32_t half = int32_t(std::lround(w / 2.0));
  // The items are listed in their column: the longest caption is not cut
  // while the sources keep a third of the grid.
  if (kind == Kind::DataItems) {
    int widest = 0;
    const QFontMetrics m(GRD->font());
    for (int i = 0; i < nv_->count(); ++i)
      widest = std::max(
          widest, m.horizontalAdvance(QString::fromStdString(nv::platform::ansi_to_utf8(nv_->caption(i)))));
    const int32_t item = nv::platform::twips_from_px_x(widest + 12);
    if (w - item < half) half = std::max<int32_t>(w - item, w / 3);
  }
  GRD->setColWidth(0, half);
  GRD->setColWidth(1, w - half);
  // Rows are at least as tall as a combo box, so an open editor does not spill over the row below.
  GRD->setRowHeightMin(nv::platform::twips_from_px_y(LST_GRD_NV->sizeHint().height()));
}

void AssignmentGrid::GRD_Click() {
  // Has to run before Edit_Row and Edit_Col change, since Save_Edit writes to the cell they name;
  // later, the old choice would land in the newly clicked cell.
  Hide_Edit(true);
  Edit_Row = int16_t(GRD->Row());
  Edit_Col = int16_t(GRD->Col());
  if (Edit_Row < 1) return;
  const std::string text = GRD->TextMatrix(Edit_Row, Edit_Col);
  if (kind == Kind::Layers) {
    Show_Edit(Edit_Col == 0 ? LST_GRD_SHP : LST_GRD_NV, text,
              Edit_Col == 0 ? 0 : GRD->verticalScrollBar()->sizeHint().width());
  } else if (Edit_Col == 0) {
    // In a DataItems grid the source comes first: the item cell opens only in a row that already
    // has one.
    Show_Edit(Use_CSV ? LST_GRD_CSV : LST_GRD_SHP, text, 0);
  } else if (!nv::shell::Buffer_To_Text(GRD->TextMatrix(Edit_Row, 0)).empty()) {
    // Short of the scroll bar, so the list never covers it.
    Show_Edit(LST_GRD_NV, text, GRD->verticalScrollBar()->sizeHint().width());
  }
}

void AssignmentGrid::Show_Edit(QComboBox* list, const std::string& text, int narrowing) {
  Hide_Edit(true);
  nv::lists::ComboBoxList l(list);
  // The cell's text is looked up without regard to case, so "pvc" finds "PVC". Without a match the
  // first entry is shown, and -1 stands for an empty list.
  int pick = l.count() > 0 ? 0 : -1;
  for (int i = 0; i < l.count(); ++i) {
    const std::string c = l.caption(i);
    if (c.size() == text.size() && std::equal(c.begin(), c.end(), text.begin(), [](char a, char b) {
          return std::toupper((unsigned char)a) == std::toupper((unsigned char)b);
        })) {
      pick = i;
      break;
    }
  }
  list->hide();
  list->setCurrentIndex(pick);
  const QModelIndex at = GRD->model()->index(Edit_Row, Edit_Col);
  GRD->setRow(Edit_Row);
  GRD->setCol(Edit_Col);
  // Scrolling closes the editors, so the cell is brought into view before the list is measured,
  // placed and shown.
  GRD->show_cell_whole(list->sizeHint().height());
  QRect r = GRD->visualRect(at);
  r.moveTopLeft(GRD->viewport()->mapTo(list->parentWidget(), r.topLeft()));
  list->setGeometry(r.left(), r.top(), std::max(20, r.width() - narrowing),
                    std::max(r.height(), list->sizeHint().height()));
  GRD->add_cell_editor(list);
  list->show();
  list->raise();
  list->setFocus();
}

// Saving comes before hiding because Save_Edit tells the editor in use by its being visible.
void AssignmentGrid::Hide_Edit(bool save) {
  if (save) Save_Edit();
  for (QComboBox* l : {LST_GRD_NV, LST_GRD_SHP, LST_GRD_CSV}) l->hide();
  nv::platform::process_events();
}

void AssignmentGrid::Save_Edit() {
  if (Edit_Row <= 0 || Edit_Row >= kRows) return;
  if (kind == Kind::Layers) {
    // Only the open editor saves: a second close finds none.
    auto* l = Edit_Col == 0 ? shp_.get() : nv_.get();
    if (!l->visible()) return;
    GRD->setTextMatrix(Edit_Row, Edit_Col, l->text());
    if (Edit_Col == 0) GRD->setRowData(Edit_Row, nv::lists::Get_List_Code(*l));
    return;
  }
  for (auto* src : {shp_.get(), csv_.get()}) {
    if (!src->visible()) continue;
    const std::string t = src->text();
    GRD->setTextMatrix(Edit_Row, Edit_Col, t);
    // Choosing the blank source also drops the row's item and its code, so no item stays behind
    // with a stale code.
    if (nv::shell::Buffer_To_Text(t).empty()) {
      GRD->setTextMatrix(Edit_Row, 1, "");
      GRD->setRowData(Edit_Row, -1);
    }
  }
  if (nv_->visible()) {
    GRD->setTextMatrix(Edit_Row, Edit_Col, nv_->text());
    GRD->setRowData(Edit_Row, nv::lists::Get_List_Code(*nv_));
  }
}

void AssignmentGrid::Clear_Assignments() {
  for (int r = 1; r < kRows; ++r) {
    GRD->setRowData(r, 0);
    GRD->setTextMatrix(r, 0, "");
    GRD->setTextMatrix(r, 1, "");
  }
}

// Unlike Clear_Assignments this leaves the row codes, so a code means nothing in a row without
// texts.
void AssignmentGrid::Clear_Texts() {
  for (int r = 1; r < kRows; ++r) {
    GRD->setTextMatrix(r, 0, "");
    GRD->setTextMatrix(r, 1, "");
  }
}

// Blanks the sources this file lacks but leaves their items listed. If the file has DIAM and the
// rows name DIAM and COLOR, COLOR is emptied and DIAM stays. The result is true once one surviving
// row also has an item.
bool keep_file_sources(FlexGrid& grid, int rows, const nv::lists::ListControl& sources) {
  // A CSV column is known by its header name, wherever this file puts it.
  std::vector<std::string> have;
  for (int i = 0; i < sources.count(); ++i) have.push_back(source_field_key(sources.caption(i)));
  bool any = false;
  for (int r = 1; r < rows && r < grid.Rows(); ++r) {
    const std::string source = source_field_key(grid.TextMatrix(r, 0));
    if (source.empty()) continue;
    const auto at = std::find(have.begin(), have.end(), source);
    if (at == have.end()) {
      grid.setTextMatrix(r, 0, "");
      continue;
    }
    // Takes this file's own caption, since an equal key does not mean equal text.
    grid.setTextMatrix(r, 0, sources.caption(int(at - have.begin())));
    any = any || !nv::shell::Buffer_To_Text(grid.TextMatrix(r, 1)).empty();
  }
  return any;
}

// Adds the items not yet named, compared without case, to wholly blank rows in list order. With
// rows 1 and 3 in use and B and C unnamed, B goes to row 2 and C to row 4. It stops when the rows
// run out, and a caption listed twice is added once.
void list_every_item(FlexGrid& grid, int rows, const nv::lists::ListControl& items) {
  auto key = [](const std::string& t) { return nv::platform::ascii_upper(nv::shell::Buffer_To_Text(t)); };
  const int last = std::min(rows, grid.Rows());
  std::vector<std::string> named;
  for (int r = 1; r < last; ++r)
    if (const std::string k = key(grid.TextMatrix(r, 1)); !k.empty()) named.push_back(k);
  int free_row = 1;
  auto next_free = [&] {
    while (free_row < last &&
           (!key(grid.TextMatrix(free_row, 0)).empty() || !key(grid.TextMatrix(free_row, 1)).empty()))
      ++free_row;
    return free_row < last;
  };
  for (int i = 0; i < items.count(); ++i) {
    const std::string caption = items.caption(i);
    const std::string k = key(caption);
    if (k.empty() || std::find(named.begin(), named.end(), k) != named.end()) continue;
    if (!next_free()) return;
    grid.setRowData(free_row, items.item_data(i));
    grid.setTextMatrix(free_row, 1, caption);
    named.push_back(k);
  }
}

void AssignmentGrid::List_Every_Item() { list_every_item(*GRD, kRows, *nv_); }

bool AssignmentGrid::Keep_File_Sources() { return keep_file_sources(*GRD, kRows, Use_CSV ? *csv_ : *shp_); }

bool AssignmentGrid::assigned(int row) const {
  return !nv::shell::Buffer_To_Text(GRD->TextMatrix(row, 0)).empty() &&
         !nv::shell::Buffer_To_Text(GRD->TextMatrix(row, 1)).empty();
}

// Writes the count, then code, item and source for each row. Without all_rows the gaps close up:
// rows 2 and 5 give a count of 2 and come back as rows 1 and 2.
void AssignmentGrid::write_rows(nv::platform::VbTextWriter& out, bool all_rows) const {
  int n = 0;
  for (int r = 1; r < kRows; ++r) n += assigned(r) || all_rows ? 1 : 0;
  out.print_line(std::to_string(n));
  for (int r = 1; r < kRows; ++r) {
    if (!assigned(r)) {
      if (all_rows)
        for (int k = 0; k < 3; ++k) out.print_line("");
      continue;
    }
    out.print_line(std::to_string(GRD->RowData(r)));
    out.print_line(GRD->TextMatrix(r, 1));
    out.print_line(GRD->TextMatrix(r, 0));
  }
}

void AssignmentGrid::read_rows(nv::platform::VbTextReader& in) {
  int64_t n = 0;
  // An unusable count returns before the clearing, so the grid keeps what it had.
  if (!option_int(in, n, 0, 1000000000)) return;
  Clear_Assignments();
  std::string item, source;
  for (int64_t i = 1; i <= n && !in.eof(); ++i) {
    int64_t code = 0;
    const bool have_code = option_int(in, code, INT32_MIN, INT32_MAX);
    const bool have_item = option_line(in, item);
    const bool have_source = option_line(in, source);
    // The three lines have been read by now, so the reader still moves past groups that do not fit
    // the grid.
    if (i >= kRows) continue;  // groups past the grid are ignored
    const int r = int(i);
    if (have_code) GRD->setRowData(r, int32_t(code));
    if (have_item) GRD->setTextMatrix(r, 1, item);
    if (have_source) GRD->setTextMatrix(r, 0, source);
  }
}

// Writes no count, just two lines per assigned row. The name comes from name_of, or from the grid
// when there is no function or it gives none.
void AssignmentGrid::write_pairs(nv::platform::VbTextWriter& out,
                                 const std::function<std::optional<std::string>(int)>& name_of) const {
  for (int r = 1; r < kRows; ++r) {
    if (!assigned(r)) continue;
    const std::optional<std::string> name = name_of ? name_of(r) : std::nullopt;
    out.print_line(name ? *name : GRD->TextMatrix(r, 0));
    out.print_line(GRD->TextMatrix(r, 1));
  }
}

// With no count to go by, it reads one pair for each data row, and both strings start empty each
// time so that no row repeats the one before. When found is given, it takes charge of column 0.
void AssignmentGrid::read_pairs(nv::platform::VbTextReader& in,
                                const std::function<void(int, const std::string&)>& found) {
  for (int r = 1; r < kRows; ++r) {
    std::string name, size;
    option_line(in, name);
    option_line(in, size);
    if (found) {
      found(r, name);
    } else {
      GRD->setTextMatrix(r, 0, name);
    }
    GRD->setTextMatrix(r, 1, size);
  }
}

// Enter and Escape are swallowed here; passed on, they could press the dialog's default button or
// close the dialog while only a cell was being edited.
bool AssignmentGrid::eventFilter(QObject* o, QEvent* e) {
  if (o == GRD && e->type() == QEvent::Resize) Layout_Grid();
  if (e->type() == QEvent::KeyPress && (o == LST_GRD_NV || o == LST_GRD_SHP || o == LST_GRD_CSV)) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Hide_Edit(true);
      return true;
    }
    if (k == Qt::Key_Escape) {
      Hide_Edit(false);
      GRD->setFocus();
      return true;
    }
  }
  return QObject::eventFilter(o, e);
}

}  // namespace nv::exchange
