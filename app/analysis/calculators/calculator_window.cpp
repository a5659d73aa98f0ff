#include "analysis/calculators/calculator_window.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QTimer>
#include <cerrno>
#include <filesystem>

#include "analysis/calculators/calculator_messages.h"
#include "base/path_text.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"
#include "store/model/value_ranges.h"

namespace nv::analysis {
namespace {

bool types_into(const QLineEdit* box) { return box && box->isEnabled() && !box->isReadOnly(); }

// One refusal at a time: the message box itself moves the focus.
bool refusing = false;

}  // namespace

namespace {
// Escape that no box of the window used climbs to the window: it closes.
class CloseOnEscape : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
      return false;
    static_cast<QWidget*>(watched)->close();
    return true;
  }
};
}  // namespace

void keep_calculator_in_front(QWidget* w) {
  // A dialog-type window is kept above its parent by the window manager.
  w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
  w->installEventFilter(new CloseOnEscape(w));
}

namespace {

// The box's text, said refused, and the box given back to the user.
bool refuse_box(QLineEdit* box, const std::string& words) {
  refusing = true;
  // A button pressed on the way out would stay down under the message box.
  for (auto* b : box->window()->findChildren<QAbstractButton*>())
    if (b->isDown()) b->setDown(false);
  nv::platform::msg_box(words, calc_text::kErrorTitle, NV_MB_EXCLAMATION);
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
  refusing = false;
  return true;
}

}  // namespace

bool refuse_non_number(QLineEdit* box) {
  if (!types_into(box) || refusing) return false;
  const std::string text = nv::platform::utf8_to_ansi(box->text().toStdString());
  double value = 0;
  if (nv::shell::Buffer_To_Text(text).find_first_not_of(' ') == std::string::npos ||
      nv::shell::whole_number(text, value))
    return false;
  return refuse_box(box, nv::shell::Invalid_Number_Words(nv::shell::Box_Field_Name(box)));
}

bool holds_no_number(const QLineEdit* box) {
  if (!box) return false;
  const std::string text = nv::platform::utf8_to_ansi(box->text().toStdString());
  double value = 0;
  return nv::shell::Buffer_To_Text(text).find_first_not_of(' ') != std::string::npos &&
         !nv::shell::whole_number(text, value);
}

bool calculator_number(QLineEdit* box, double& value) {
  value = 0;
  if (!box) return false;
  const std::string text = nv::platform::utf8_to_ansi(box->text().toStdString());
  if (nv::shell::Buffer_To_Text(text).find_first_not_of(' ') == std::string::npos) return false;
  if (refuse_non_number(box) || !nv::shell::whole_number(text, value)) return false;
  // Every calculation runs in singles, as the network's values are kept.
  if (refuse_past_range(box, nv::store::single_in_range(value), calc_text::value_out_of_range(text)))
    return false;
  return nv::store::single_in_range(value);
}

std::optional<double> calculator_value(QLineEdit* box) {
  if (!box) return std::nullopt;
  const std::string text = nv::platform::utf8_to_ansi(box->text().toStdString());
  if (text.find_first_not_of(' ') == std::string::npos) return 0.0;
  if (double v = 0; calculator_number(box, v)) return v;
  return std::nullopt;
}

std::optional<nv::shell::BoxNumbers> calculator_values(const std::vector<QLineEdit*>& boxes) {
  return nv::shell::Read_Boxes(boxes, calculator_value);
}

bool refuse_past_range(QLineEdit* box, bool in_range, const std::string& words) {
  if (!types_into(box) || refusing || in_range) return false;
  return refuse_box(box, words);
}

void check_on_leaving(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusOut || refusing) return;
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (!types_into(box)) return;
  // Another window or a list's pop-up taking the focus is not leaving.
  const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
  if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) return;
  QTimer::singleShot(0, box, [box] {
    if (!box->window()->isVisible() || box->window()->focusWidget() == box) return;
    double value = 0;
    calculator_number(box, value);
  });
}

void say_report_not_written(const std::string& path) {
  const int err = errno;
  const std::string folder = std::filesystem::path(nv::shell::to_native_path(path)).parent_path().string();
  nv::platform::msg_box(calc_text::report_not_written(path, nv::model::Write_Failure_Words(folder, err)),
                        calc_text::kErrorTitle, NV_MB_CRITICAL);
}

}  // namespace nv::analysis
