#include "base/typed_boxes.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "base/engineering_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "platform/ansi.h"
#include "platform/qt/qt_ansi.h"
#include "platform/ui_hooks.h"

namespace nv::shell {
namespace {

constexpr double kMostSingle = 3.4028234663852886e38;

// Whether words in brackets after a name give its unit ("Model Length
// Units", "ft") rather than tell two fields apart ("Temperature Offset
// (On)") or give a gas its formula ("CO2").
bool unit_words(const std::string& w) {
  return w.find("Unit") != std::string::npos ||
         std::none_of(w.begin(), w.end(), [](unsigned char c) { return std::isupper(c); });
}

// A label's words as a field's name: its mnemonic mark and a unit in
// brackets after the name ("Fuzzy Tolerance (Model Length Units):") are no
// part of it.
std::string caption_name(const QString& caption) {
  if (caption.isEmpty()) return {};
  std::string text = nv::platform::utf8_to_ansi(caption.toStdString());
  std::string name;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    name += text[i];
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == ':' || name.back() == '.')) name.pop_back();
  if (!name.empty() && name.back() == ')')
    if (const size_t open = name.rfind('(');
        open != std::string::npos && open > 0 && unit_words(name.substr(open + 1, name.size() - open - 2)))
      name.resize(open);
  return Caption_Field_Name(name);
}
std::string label_name(const QLabel* label) { return label ? caption_name(label->text()) : std::string(); }

const QWidget* widget_at(const QGridLayout* g, int row, int col) {
  const QLayoutItem* item = g->itemAtPosition(row, col);
  return item ? item->widget() : nullptr;
}

bool takes_entry(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
}

// The name a grid of boxes gives its box: the label before it in its row
// (passing the other boxes of the row and the units standing after them),
// after the heading over its column when the grid's top row has one (a
// table of "Minimum" and "Maximum" boxes), or else the label standing above
// it.
std::string grid_name(const QGridLayout* g, int index) {
  int row = 0, col = 0, rows = 0, cols = 0;
  g->getItemPosition(index, &row, &col, &rows, &cols);
  std::string left;
  for (int c = col - 1; c >= 0 && left.empty(); --c) {
    // A label after another box is that box's unit, unless it ends as a
    // name does ("In Pressure:" in a second column of boxes).
    const auto* l = qobject_cast<const QLabel*>(widget_at(g, row, c));
    if (l && (l->text().trimmed().endsWith(':') || !(c > 0 && takes_entry(widget_at(g, row, c - 1)))))
      left = label_name(l);
  }
  if (!left.empty()) {
    const auto* head = row > 0 ? qobject_cast<const QLabel*>(widget_at(g, 0, col)) : nullptr;
    int r = 0, c = -1, span = 0, across = 0;
    if (head) g->getItemPosition(g->indexOf(head), &r, &c, &span, &across);
    const std::string heading = head && c == col ? label_name(head) : std::string();
    return heading.empty() ? left : heading + " " + left;
  }
  for (int r = row - 1; r >= 0; --r)
    if (const QLayoutItem* item = g->itemAtPosition(r, col))
      return label_name(qobject_cast<const QLabel*>(item->widget()));
  return {};
}

// The layout holding `w` within `l`, and its index there.
const QLayout* holding_layout(const QLayout* l, const QWidget* w, int& index) {
  if (!l) return nullptr;
  for (int i = 0; i < l->count(); ++i) {
    QLayoutItem* item = l->itemAt(i);
    if (item->widget() == w) {
      index = i;
      return l;
    }
    if (const QLayout* inner = holding_layout(item->layout(), w, index)) return inner;
  }
  return nullptr;
}

std::string layout_name(const QWidget* box) {
  int index = -1;
  const QLayout* l =
      box->parentWidget() ? holding_layout(box->parentWidget()->layout(), box, index) : nullptr;
  if (!l) return {};
  if (const auto* f = qobject_cast<const QFormLayout*>(l))
    return label_name(qobject_cast<const QLabel*>(f->labelForField(const_cast<QWidget*>(box))));
  if (const auto* g = qobject_cast<const QGridLayout*>(l)) return grid_name(g, index);
  if (qobject_cast<const QBoxLayout*>(l) && index > 0)
    return label_name(qobject_cast<const QLabel*>(l->itemAt(index - 1)->widget()));
  return {};
}

// A box placed by hand: the label of its frame ending nearest before it on
// its line.
std::string placed_name(const QWidget* box) {
  const QWidget* frame = box->parentWidget();
  if (!frame) return {};
  const QRect b = box->geometry();
  const QLabel* best = nullptr;
  int best_gap = 0;
  for (const QLabel* l : frame->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (!l->isVisibleTo(frame) || l->text().isEmpty()) continue;
    const QRect r = l->geometry();
    const int gap = b.left() - r.right();
    if (gap < 0 || r.bottom() < b.center().y() || r.top() > b.center().y()) continue;
    if (!best || gap < best_gap) best = l, best_gap = gap;
  }
  return label_name(best);
}

bool checked(const QWidget* box, const QString& typed, double& value, const BoxRange* range) {
  const std::string text = nv::platform::utf8_to_ansi(typed.toStdString());
  // The box is named in the refusal of a text that is no number, an emptied
  // box's among them: by its range where one names it, else by its label.
  std::string name = !range ? std::string() : range->box.empty() ? range->what : range->box;
  if (name.empty()) name = Box_Field_Name(box);
  return Typed_Number(text, value, range ? *range : BoxRange{}, name);
}

bool refused(QLineEdit* e) {
  Show_Refused_Box(e);
  return false;
}

}  // namespace

// The text's number when it is one in range; the user told otherwise.
bool Typed_Number(const std::string& text, double& value, const BoxRange& range, const std::string& field) {
  double v = 0;
  if (!typed_cell_number(text, v, !field.empty() ? field : !range.box.empty() ? range.box : range.what))
    return false;
  if (range.in_range && !range.in_range(v)) {
    if (range.box.empty())
      Refuse_Out_Of_Range(range.what, range.owner, Buffer_To_Text(text));
    else
      nv::platform::msg_box(range.what + " Out Of Range (" + Buffer_To_Text(text) + ") - The " + range.box +
                                " Is Kept As It Was...",
                            msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    return false;
  }
  value = v;
  return true;
}

std::string Box_Field_Name(const QWidget* box) {
  if (!box) return {};
  // A box inside an editable list is named as the list is.
  if (auto* list = qobject_cast<const QComboBox*>(box->parentWidget()); list && list->lineEdit() == box)
    box = list;
  for (const QLabel* l : box->window()->findChildren<const QLabel*>())
    if (l->buddy() == box) return label_name(l);
  if (std::string name = layout_name(box); !name.empty()) return name;
  if (std::string name = placed_name(box); !name.empty()) return name;
  // A box alone in a titled frame ("Known Value...") is named by its frame.
  if (auto* frame = qobject_cast<const QGroupBox*>(box->parentWidget())) {
    int entries = 0;
    for (const QWidget* w : frame->findChildren<const QWidget*>())
      if (qobject_cast<const QLineEdit*>(w) && !w->parentWidget()->inherits("QComboBox")) ++entries;
    if (entries == 1) return caption_name(frame->title());
  }
  return {};
}

bool Typed_Text_Held(const QString& text) {
  const std::string c = nv::platform::first_unheld_character(text);
  if (c.empty()) return true;
  nv::platform::msg_box("The Text Holds A Character The Model's Files Cannot Hold (" + c + ") - Try Again...",
                        msg::kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
  return false;
}

void Show_Refused_Box(QLineEdit* box) {
  if (!box) return;
  // A box on a page of tabs brings its page to the front first.
  for (QWidget* w = box; w && w->parentWidget(); w = w->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
      if (const int page = tabs->indexOf(w); page >= 0) tabs->setCurrentIndex(page);
  box->setFocus();
  box->selectAll();
}

bool Typed_Box_Number(QLineEdit* box, double& value, const BoxRange& range) {
  return box && (checked(box, box->text(), value, &range) || refused(box));
}
bool Typed_Box_Number(QLineEdit* box, double& value) { return Typed_Box_Number(box, value, BoxRange{}); }

bool Typed_Box_Number(QComboBox* box, double& value, const BoxRange& range) {
  if (!box) return false;
  if (checked(box, box->currentText(), value, &range)) return true;
  box->setFocus();
  return refused(box->lineEdit());
}
bool Typed_Box_Number(QComboBox* box, double& value) { return Typed_Box_Number(box, value, BoxRange{}); }

bool Typed_Box_Numbers(std::initializer_list<QLineEdit*> boxes) {
  double v = 0;
  for (QLineEdit* b : boxes)
    if (!Typed_Box_Number(b, v)) return false;
  return true;
}

std::optional<double> Box_Value(QLineEdit* box, const BoxRange& range) {
  if (double v = 0; Typed_Box_Number(box, v, range)) return v;
  return std::nullopt;
}
std::optional<double> Box_Value(QComboBox* box, const BoxRange& range) {
  if (double v = 0; Typed_Box_Number(box, v, range)) return v;
  return std::nullopt;
}

std::optional<std::vector<double>> Box_Values(std::initializer_list<QLineEdit*> boxes) {
  std::vector<double> out;
  for (QLineEdit* b : boxes) {
    const std::optional<double> v = Box_Value(b);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

double BoxNumbers::operator()(const QLineEdit* box) const {
  for (const auto& [b, v] : read_)
    if (b == box) return v;
  return std::numeric_limits<double>::quiet_NaN();
}

std::optional<BoxNumbers> Read_Boxes(const std::vector<QLineEdit*>& boxes,
                                     const std::function<std::optional<double>(QLineEdit*)>& read) {
  BoxNumbers out;
  for (QLineEdit* b : boxes) {
    const std::optional<double> v = read ? read(b) : Box_Value(b);
    if (!v) return std::nullopt;
    out.read_.emplace_back(b, *v);
  }
  return out;
}

BoxRange Not_Negative(const std::string& what, const std::string& owner) {
  return {[](double v) { return v >= 0 && v <= kMostSingle; }, what, owner};
}
BoxRange Above_Zero(const std::string& what, const std::string& owner) {
  return {[](double v) { return v > 0 && v <= kMostSingle; }, what, owner};
}
BoxRange Within_Single(const std::string& what, const std::string& owner) {
  return {[](double v) { return std::fabs(v) <= kMostSingle; }, what, owner};
}
BoxRange Any_Number(const std::string& what, const std::string& owner) { return {{}, what, owner}; }
BoxRange Whole_Count(const std::string& what, double least, double most, const std::string& owner) {
  return {[least, most](double v) { return std::nearbyint(v) >= least && std::nearbyint(v) <= most; }, what,
          owner};
}

}  // namespace nv::shell
