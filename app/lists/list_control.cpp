#include "lists/list_control.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

#include "base/qt_desktop_hooks.h"
#include "platform/ansi.h"
#include "platform/qt/qt_ansi.h"

namespace nv::lists {
namespace {

QString to_qt(const std::string& s) { return nv::platform::qstring_of(s); }
std::string from_qt(const QString& s) { return nv::platform::ansi_of(s); }

int compare_no_case(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(nv::platform::ascii_upper(a[i]));
    unsigned char y = static_cast<unsigned char>(nv::platform::ascii_upper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The position an entry goes to: by caption on a sorted control, else the
// asked position when it is inside the list, else the end.
int place(const ListControl& list, bool sorted, const std::string& caption, int index) {
  if (sorted) return sorted_position(list, caption);
  if (index >= 0 && index <= list.count()) return index;
  return list.count();
}

}  // namespace

int sorted_position(const ListControl& list, const std::string& caption) {
  int n = list.count();
  int pos = n;
  while (pos > 0 && compare_no_case(list.caption(pos - 1), caption) > 0) --pos;
  return pos;
}

// ---- MemoryList ----

void MemoryList::clear() {
  entries_.clear();
  index_ = -1;
  new_index_ = -1;
  if (kind_ == Kind::Editable) edit_text_.clear();
}

void MemoryList::add_item(const std::string& caption, int32_t data, int index) {
  int pos = place(*this, sorted_, caption, index);
  entries_.insert(entries_.begin() + pos, Entry{caption, data, false});
  if (index_ >= pos) ++index_;
  new_index_ = pos;
}

int32_t MemoryList::item_data(int index) const { return valid(index) ? entries_[index].data : 0; }

void MemoryList::set_item_data(int index, int32_t data) {
  if (valid(index)) entries_[index].data = data;
}

std::string MemoryList::caption(int index) const { return valid(index) ? entries_[index].caption : ""; }

void MemoryList::set_list_index(int index) {
  index_ = valid(index) ? index : -1;
  if (kind_ == Kind::Editable && index_ >= 0) edit_text_ = entries_[index_].caption;
}

std::string MemoryList::text() const {
  if (kind_ == Kind::Editable) return edit_text_;
  return caption(index_);
}

bool MemoryList::set_text(const std::string& text) {
  if (kind_ != Kind::Editable) return false;
  edit_text_ = text;
  index_ = -1;
  for (int i = 0; i < count(); ++i)
    if (entries_[i].caption == text) index_ = i;
  return true;
}

bool MemoryList::selected(int index) const {
  if (!valid(index)) return false;
  return kind_ == Kind::MultiListBox ? entries_[index].marked : index == index_;
}

void MemoryList::set_selected(int index, bool on) {
  if (!valid(index)) return;
  if (kind_ == Kind::MultiListBox)
    entries_[index].marked = on;
  else if (on)
    set_list_index(index);
  else if (index == index_)
    index_ = -1;
}

std::vector<std::string> MemoryList::captions() const {
  std::vector<std::string> v;
  for (const Entry& e : entries_) v.push_back(e.caption);
  return v;
}

std::vector<int32_t> MemoryList::codes() const {
  std::vector<int32_t> v;
  for (const Entry& e : entries_) v.push_back(e.data);
  return v;
}

// ---- ComboBoxList ----

void ComboBoxList::clear() {
  combo_->clear();
  new_index_ = -1;
}

void ComboBoxList::add_item(const std::string& caption, int32_t data, int index) {
  int pos = place(*this, sorted_, caption, index);
  combo_->insertItem(pos, to_qt(caption), QVariant(int(data)));
  new_index_ = pos;
}

int ComboBoxList::count() const { return combo_->count(); }

int32_t ComboBoxList::item_data(int index) const {
  if (index < 0 || index >= count()) return 0;
  return combo_->itemData(index).toInt();
}

void ComboBoxList::set_item_data(int index, int32_t data) {
  if (index >= 0 && index < count()) combo_->setItemData(index, QVariant(int(data)));
}

std::string ComboBoxList::caption(int index) const {
  if (index < 0 || index >= count()) return "";
  return from_qt(combo_->itemText(index));
}

int ComboBoxList::list_index() const { return combo_->currentIndex(); }

void ComboBoxList::set_list_index(int index) {
  combo_->setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

std::string ComboBoxList::text() const { return from_qt(combo_->currentText()); }

bool ComboBoxList::set_text(const std::string& text) {
  if (!combo_->isEditable()) return false;
  QString t = to_qt(text);
  // An edit text that equals a caption selects it, as the old combo box did.
  int found = -1;
  for (int i = 0; i < count() && found < 0; ++i)
    if (combo_->itemText(i) == t) found = i;
  combo_->setCurrentIndex(found);
  combo_->setEditText(t);
  return true;
}

void ComboBoxList::set_selected(int index, bool on) {
  if (on)
    set_list_index(index);
  else if (index == list_index())
    set_list_index(-1);
}

bool ComboBoxList::visible() const { return !combo_->isHidden(); }
void ComboBoxList::set_visible(bool on) { combo_->setVisible(on); }

std::string ComboBoxList::tag() const { return combo_->property("nvTag").toString().toStdString(); }
void ComboBoxList::set_tag(const std::string& tag) {
  combo_->setProperty("nvTag", QString::fromStdString(tag));
}

int32_t ComboBoxList::back_color() const {
  QVariant v = combo_->property("nvBackColor");
  return v.isValid() ? int32_t(v.toInt()) : kWindowBackgroundColor;
}

void ComboBoxList::set_back_color(int32_t color) {
  combo_->setProperty("nvBackColor", int(color));
  // The system window colour gives the box back its style's own look.
  if (color == kWindowBackgroundColor) {
    combo_->setPalette(QPalette());
    return;
  }
  QPalette p = combo_->palette();
  const QColor c = nv::shell::colorref_to_qcolor(color, p);
  for (QPalette::ColorRole r : {QPalette::Base, QPalette::Button, QPalette::Window}) p.setColor(r, c);
  combo_->setPalette(p);
}

// ---- ListWidgetList ----

void ListWidgetList::clear() {
  list_->clear();
  new_index_ = -1;
}

void ListWidgetList::add_item(const std::string& caption, int32_t data, int index) {
  int pos = place(*this, sorted_, caption, index);
  auto* item = new QListWidgetItem(to_qt(caption));
  item->setData(Qt::UserRole, QVariant(int(data)));
  list_->insertItem(pos, item);
  new_index_ = pos;
}

int ListWidgetList::count() const { return list_->count(); }

int32_t ListWidgetList::item_data(int index) const {
  QListWidgetItem* it = list_->item(index);
  return it ? it->data(Qt::UserRole).toInt() : 0;
}

void ListWidgetList::set_item_data(int index, int32_t data) {
  if (QListWidgetItem* it = list_->item(index)) it->setData(Qt::UserRole, QVariant(int(data)));
}

std::string ListWidgetList::caption(int index) const {
  QListWidgetItem* it = list_->item(index);
  return it ? from_qt(it->text()) : "";
}

bool ListWidgetList::multi_select() const {
  auto m = list_->selectionMode();
  return m == QAbstractItemView::MultiSelection || m == QAbstractItemView::ExtendedSelection;
}

int ListWidgetList::list_index() const {
  int row = list_->currentRow();
  if (row < 0 || multi_select()) return row;
  // A single-selection list has a position only while its entry is selected.
  QListWidgetItem* it = list_->item(row);
  return it && it->isSelected() ? row : -1;
}

void ListWidgetList::set_list_index(int index) {
  bool inside = index >= 0 && index < count();
  if (multi_select()) {
    list_->setCurrentRow(inside ? index : -1, QItemSelectionModel::NoUpdate);
    return;
  }
  if (inside) {
    list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  } else {
    list_->clearSelection();
    list_->setCurrentRow(-1, QItemSelectionModel::Clear);
  }
}

std::string ListWidgetList::text() const { return caption(list_index()); }

bool ListWidgetList::set_text(const std::string&) { return false; }

bool ListWidgetList::selected(int index) const {
  QListWidgetItem* it = list_->item(index);
  return it && it->isSelected();
}

void ListWidgetList::set_selected(int index, bool on) {
  if (QListWidgetItem* it = list_->item(index)) it->setSelected(on);
}

bool ListWidgetList::visible() const { return !list_->isHidden(); }
void ListWidgetList::set_visible(bool on) { list_->setVisible(on); }

}  // namespace nv::lists
