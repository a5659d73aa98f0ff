#include "base/typed_entries.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "platform/ansi.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/qt_ansi.h"
#include "platform/ui_hooks.h"

namespace nv::shell {

using nv::platform::FlexGrid;

namespace {
std::string invalid_entry_start(const std::string& caption) {
  const std::string name = Caption_Field_Name(caption);
  return "Invalid Entry " + (name.empty() ? std::string() : "For The " + name + " ");
}
}  // namespace

std::string invalid_entry_words(const std::string& caption, const std::vector<std::string>& entries) {
  std::string words;
  for (size_t i = 0; i < entries.size(); ++i)
    words += (i == 0 ? "" : i + 1 == entries.size() ? " Or " : ", ") + entries[i];
  return invalid_entry_start(caption) + "- Enter " + words + "...";
}

std::string invalid_list_entry_words(const std::string& caption) {
  return invalid_entry_start(caption) + "- Choose An Entry Of Its List...";
}

namespace {

// The keys typed on one grid, for its cells of a few entries.
class TypedEntries : public QObject {
 public:
  TypedEntries(FlexGrid* grid, std::function<std::vector<std::string>(int32_t, int32_t)> entries,
               std::function<void()> flip, TypedLists lists, TypedEntryWays ways)
      : QObject(grid),
        grid_(grid),
        entries_(std::move(entries)),
        flip_(std::move(flip)),
        lists_(std::move(lists)),
        ways_(std::move(ways)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // Any other key (Return, an arrow) or the focus gone ends the letters.
    // (A list this opens takes the focus for a moment: that ends nothing.)
    if (e->type() == QEvent::FocusOut && !choosing_) typed_.clear();
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const QString text = k->text();
    // The Return that ends the letters takes the entry they chose: it
    // flips nothing more where the grid's Return is its click.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !typed_.empty() &&
        !ways_.return_is_grids && grid_->Row() == row_ && grid_->Col() == col_ &&
        !grid_->cell_editor_shown()) {
      typed_.clear();
      return true;
    }
    if ((k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || text.isEmpty() ||
        !text.at(0).isPrint() || grid_->cell_editor_shown()) {
      typed_.clear();
      return false;
    }
    const int32_t row = grid_->Row(), col = grid_->Col();
    if (row < grid_->FixedRows() || col < grid_->FixedCols() || row >= grid_->Rows() || col >= grid_->Cols())
      return false;
    const std::vector<std::string> entries = entries_(row, col);
    const bool list = entries.empty() && lists_.list && lists_.opens_list && lists_.opens_list(row, col);
    if (entries.empty() && !list) return false;
    // The letters typed on one cell run on; another cell starts afresh.
    if (row != row_ || col != col_) typed_.clear();
    row_ = row;
    col_ = col;
    typed_ += nv::platform::ascii_upper(nv::platform::ansi_of(text));
    if (list) {
      choose_in_list(row, col);
      return true;
    }
    std::vector<const std::string*> begun;
    for (const std::string& entry : entries)
      if (nv::platform::ascii_upper(entry).rfind(typed_, 0) == 0) begun.push_back(&entry);
    if (begun.empty()) {
      typed_.clear();
      nv::platform::msg_box(invalid_entry_words(caption(row, col), entries), msg::kTitleError,
                            NV_MB_EXCLAMATION);
      return true;
    }
    // One entry begun and not shown: the cell flips to it as a click does,
    // through every check a click meets (a locked cell, an inactive pipe).
    if (begun.size() == 1 && nv::platform::ascii_upper(trimmed(grid_->TextMatrix(row, col))) !=
                                 nv::platform::ascii_upper(*begun[0])) {
      grid_->set_mouse_cell(row, col);
      flip_();
    }
    return true;
  }

 private:
  // The cell's list opened by its click (which says why where the cell is
  // locked), the first entry the letters begin chosen in it as a user
  // chooses one; the list left alone when it is the entry shown.
  void choose_in_list(int32_t row, int32_t col) {
    QComboBox* list = lists_.list;
    choosing_ = true;
    grid_->set_mouse_cell(row, col);
    flip_();
    choosing_ = false;
    if (list->isHidden()) {
      typed_.clear();
      return;
    }
    int found = -1;
    for (int i = 0; i < list->count() && found < 0; ++i)
      if (nv::platform::ascii_upper(nv::platform::ansi_of(list->itemText(i))).rfind(typed_, 0) == 0) found = i;
    const bool shown = found >= 0 && nv::platform::ascii_upper(nv::platform::ansi_of(list->itemText(found))) ==
                                         nv::platform::ascii_upper(trimmed(grid_->TextMatrix(row, col)));
    if (found < 0 || shown) {
      if (lists_.leave) lists_.leave();
      if (found < 0) {
        typed_.clear();
        nv::platform::msg_box(invalid_list_entry_words(caption(row, col)), msg::kTitleError,
                              NV_MB_EXCLAMATION);
      }
      return;
    }
    list->setCurrentIndex(found);
    emit list->activated(found);
  }

  std::string caption(int32_t row, int32_t col) const {
    return ways_.caption ? ways_.caption(row, col) : grid_->TextMatrix(0, col);
  }

  static std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  FlexGrid* grid_;
  std::function<std::vector<std::string>(int32_t, int32_t)> entries_;
  std::function<void()> flip_;
  TypedLists lists_;
  TypedEntryWays ways_;
  bool choosing_ = false;
  std::string typed_;
  int32_t row_ = -1, col_ = -1;
};

}  // namespace

void take_typed_entries(FlexGrid* grid,
                        std::function<std::vector<std::string>(int32_t row, int32_t col)> entries,
                        std::function<void()> flip, TypedLists lists, TypedEntryWays ways) {
  if (grid)
    grid->installEventFilter(
        new TypedEntries(grid, std::move(entries), std::move(flip), std::move(lists), std::move(ways)));
}

}  // namespace nv::shell
