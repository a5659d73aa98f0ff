// One interface over the list and combo boxes that the pick lists fill and
// read, with adapters for QComboBox and QListWidget and an in-memory list
// (tests, and the hidden work list of the look-ups).
//
// Captions are ANSI (Windows-1252) bytes; the Qt adapters convert at the
// widget. An entry's item data is stored with it as it is added, so a sorted
// control keeps each code with its caption.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;

namespace nv::lists {

// The system colour of a window's background (a text field's or a cell's).
constexpr int32_t kWindowBackgroundColor = int32_t(0x80000005u);

class ListControl {
 public:
  virtual ~ListControl() = default;

  virtual void clear() = 0;
  // Appends the entry, or inserts it at `index` (0-based) when that is 0 or
  // more; a sorted control places it by its caption either way.
  virtual void add_item(const std::string& caption, int32_t data = 0, int index = -1) = 0;
  // Position of the entry last added, -1 when none since the last clear.
  virtual int new_index() const = 0;
  virtual int count() const = 0;
  virtual int32_t item_data(int index) const = 0;
  virtual void set_item_data(int index, int32_t data) = 0;
  virtual std::string caption(int index) const = 0;
  // Selected position, -1 when none. On a multiple-selection list it is the
  // current entry and setting it leaves every selected mark as it was.
  virtual int list_index() const = 0;
  virtual void set_list_index(int index) = 0;
  // Edit text of an editable combo box; the selected caption otherwise.
  virtual std::string text() const = 0;
  // false (and no change) where the control has no edit text.
  virtual bool set_text(const std::string& text) = 0;
  // Selected marks of a multiple-selection list box.
  virtual bool multi_select() const = 0;
  virtual bool selected(int index) const = 0;
  virtual void set_selected(int index, bool on) = 0;
  virtual bool visible() const = 0;
  virtual void set_visible(bool on) = 0;
  // The control's tag text (a value box keeps how it is read there) and its
  // background colour, a COLORREF or a system colour, read back as set.
  virtual std::string tag() const { return tag_; }
  virtual void set_tag(const std::string& tag) { tag_ = tag; }
  virtual int32_t back_color() const { return back_color_; }
  virtual void set_back_color(int32_t color) { back_color_ = color; }

 private:
  std::string tag_;
  int32_t back_color_ = kWindowBackgroundColor;
};

// Where a sorted control puts a new caption: after every entry that does not
// sort after it, comparing ASCII letters without regard to case.
int sorted_position(const ListControl& list, const std::string& caption);

// A list kept in memory: a list box, a drop-down list or an editable combo.
class MemoryList : public ListControl {
 public:
  enum class Kind { ListBox, MultiListBox, DropDown, Editable };
  explicit MemoryList(Kind kind = Kind::ListBox, bool sorted = false) : kind_(kind), sorted_(sorted) {}

  void clear() override;
  void add_item(const std::string& caption, int32_t data = 0, int index = -1) override;
  int new_index() const override { return new_index_; }
  int count() const override { return int(entries_.size()); }
  int32_t item_data(int index) const override;
  void set_item_data(int index, int32_t data) override;
  std::string caption(int index) const override;
  int list_index() const override { return index_; }
  void set_list_index(int index) override;
  std::string text() const override;
  bool set_text(const std::string& text) override;
  bool multi_select() const override { return kind_ == Kind::MultiListBox; }
  bool selected(int index) const override;
  void set_selected(int index, bool on) override;
  bool visible() const override { return visible_; }
  void set_visible(bool on) override { visible_ = on; }

  // Captions in order, for tests.
  std::vector<std::string> captions() const;
  std::vector<int32_t> codes() const;

 private:
  struct Entry {
    std::string caption;
    int32_t data = 0;
    bool marked = false;
  };
  bool valid(int index) const { return index >= 0 && index < count(); }
  Kind kind_;
  bool sorted_;
  std::vector<Entry> entries_;
  int index_ = -1;
  int new_index_ = -1;
  std::string edit_text_;
  bool visible_ = true;
};

// A QComboBox: editable or a drop-down list, as the widget is set.
class ComboBoxList : public ListControl {
 public:
  explicit ComboBoxList(QComboBox* combo, bool sorted = false) : combo_(combo), sorted_(sorted) {}

  void clear() override;
  void add_item(const std::string& caption, int32_t data = 0, int index = -1) override;
  int new_index() const override { return new_index_; }
  int count() const override;
  int32_t item_data(int index) const override;
  void set_item_data(int index, int32_t data) override;
  std::string caption(int index) const override;
  int list_index() const override;
  void set_list_index(int index) override;
  std::string text() const override;
  bool set_text(const std::string& text) override;
  bool multi_select() const override { return false; }
  bool selected(int index) const override { return index >= 0 && index == list_index(); }
  void set_selected(int index, bool on) override;
  bool visible() const override;
  void set_visible(bool on) override;
  // Kept on the widget, so every adapter of one box reads the same; the
  // colour also paints the box.
  std::string tag() const override;
  void set_tag(const std::string& tag) override;
  int32_t back_color() const override;
  void set_back_color(int32_t color) override;
  QComboBox* widget() const { return combo_; }

 private:
  QComboBox* combo_;
  bool sorted_;
  int new_index_ = -1;
};

// A QListWidget, single or multiple selection as the widget is set.
class ListWidgetList : public ListControl {
 public:
  explicit ListWidgetList(QListWidget* list, bool sorted = false) : list_(list), sorted_(sorted) {}

  void clear() override;
  void add_item(const std::string& caption, int32_t data = 0, int index = -1) override;
  int new_index() const override { return new_index_; }
  int count() const override;
  int32_t item_data(int index) const override;
  void set_item_data(int index, int32_t data) override;
  std::string caption(int index) const override;
  int list_index() const override;
  void set_list_index(int index) override;
  std::string text() const override;
  bool set_text(const std::string& text) override;
  bool multi_select() const override;
  bool selected(int index) const override;
  void set_selected(int index, bool on) override;
  bool visible() const override;
  void set_visible(bool on) override;
  QListWidget* widget() const { return list_; }

 private:
  QListWidget* list_;
  bool sorted_;
  int new_index_ = -1;
};

}  // namespace nv::lists
