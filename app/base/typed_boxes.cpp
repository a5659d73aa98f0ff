#include "base/typed_boxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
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

bool checked(const QString& typed, double& value, const BoxRange* range) {
  const std::string text = nv::platform::utf8_to_ansi(typed.toStdString());
  // A box its range names is named in the refusal of a text that is no
  // number, an emptied box's among them.
  const std::string name = !range ? std::string() : range->box.empty() ? range->what : range->box;
  if (double v = 0; !name.empty() && !typed_cell_number(text, v, name)) return false;
  return Typed_Number(text, value, range ? *range : BoxRange{});
}

bool refused(QLineEdit* e) {
  Show_Refused_Box(e);
  return false;
}

}  // namespace

// The text's number when it is one in range; the user told otherwise.
bool Typed_Number(const std::string& text, double& value, const BoxRange& range) {
  double v = 0;
  if (!typed_cell_number(text, v)) return false;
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
  return box && (checked(box->text(), value, &range) || refused(box));
}
bool Typed_Box_Number(QLineEdit* box, double& value) { return Typed_Box_Number(box, value, BoxRange{}); }

bool Typed_Box_Number(QComboBox* box, double& value, const BoxRange& range) {
  if (!box) return false;
  if (checked(box->currentText(), value, &range)) return true;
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
