// Numbers typed into a dialog's boxes: every box is read by the one
// typed-number rule (typed_cell_number: one number, the user's decimal mark,
// "Invalid Number For The <Box> - Enter A Numeric Value..." otherwise, the
// box named by its range or else by its label, the plain words for a box
// neither names) and, where its
// value has a range, held to it ("<What> Out Of Range (...) - The <Owner>
// Keeps Its <What>...", or of a box of defaults "... - The <Box> Is Kept As
// It Was..."). A box refused takes the focus with its text
// selected, so the user corrects it in place; the caller stores nothing.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>
#include <string>

class QLineEdit;
class QWidget;
class QString;
class QComboBox;

namespace nv::shell {

// A range a box's number must lie in, and the words of its refusal.
struct BoxRange {
  std::function<bool(double)> in_range;
  std::string what;             // "Pipe Length"
  std::string owner = "Model";  // "The Model Keeps Its ..."
  // Where the box holds no value of the model's (a default to come), the
  // words name the box instead: "The Default Node Base Load Is Kept As It Was".
  std::string box{};
};

// A typed text (a prompt's answer) by the same rule and words, a text that
// is no number refused naming `field` (the prompt's label), else the
// range's box.
bool Typed_Number(const std::string& text, double& value, const BoxRange& range,
                  const std::string& field = {});
// The field a box is, as the user sees it named: the label beside it (its
// buddy, the label before it in its row, or the one above it), with the
// column heading over a row of boxes, its mnemonic, colon and a unit in
// brackets or after a comma dropped; empty when no label names it.
std::string Box_Field_Name(const QWidget* box);
bool Typed_Box_Number(QLineEdit* box, double& value);
bool Typed_Box_Number(QLineEdit* box, double& value, const BoxRange& range);
// An editable list's typed text.
bool Typed_Box_Number(QComboBox* box, double& value);
bool Typed_Box_Number(QComboBox* box, double& value, const BoxRange& range);

// A typed text the model's one-byte files can hold whole: otherwise the
// user is told, naming the first character they cannot hold, and false. A
// text is never written with such a character turned into '?'.
bool Typed_Text_Held(const QString& text);

// Brings a refused box to the user: its tab page in front, the focus in
// it, its text selected.
void Show_Refused_Box(QLineEdit* box);

// Checks each box in turn; false at the first one refused.
bool Typed_Box_Numbers(std::initializer_list<QLineEdit*> boxes);
// A box's number, checked and read by the one call: none when its text is
// no number or one past `range` (the user told, the box brought to them),
// so that its caller decides what none is and never reads a 0 the text
// does not hold. The only reader of a box's number.
std::optional<double> Box_Value(QLineEdit* box, const BoxRange& range = {});
std::optional<double> Box_Value(QComboBox* box, const BoxRange& range = {});
// The numbers of boxes read in turn by Box_Value: none at the first refused.
std::optional<std::vector<double>> Box_Values(std::initializer_list<QLineEdit*> boxes);
// The numbers of a form's boxes, each read by Box_Value, asked by its box:
// made only by Read_Boxes, which answers none at the first box refused, so
// a form reads no box its check did not take. A box not read is no number
// (NaN, which every range refuses).
class BoxNumbers {
 public:
  double operator()(const QLineEdit* box) const;

 private:
  friend std::optional<BoxNumbers> Read_Boxes(const std::vector<QLineEdit*>& boxes,
                                              const std::function<std::optional<double>(QLineEdit*)>& read);
  std::vector<std::pair<const QLineEdit*, double>> read_;
};
// `read` is Box_Value unless a form reads its boxes by a rule of its own
// that answers none as Box_Value does (the calculators' empty box as 0).
std::optional<BoxNumbers> Read_Boxes(const std::vector<QLineEdit*>& boxes,
                                     const std::function<std::optional<double>(QLineEdit*)>& read = {});

// Ranges many boxes share.
BoxRange Not_Negative(const std::string& what, const std::string& owner = "Model");
BoxRange Above_Zero(const std::string& what, const std::string& owner = "Model");
// Any number a single holds (a tolerance below 0 its caller takes as 0).
BoxRange Within_Single(const std::string& what, const std::string& owner = "Model");
// Any number: the box is only named in its refusal.
BoxRange Any_Number(const std::string& what, const std::string& owner = "Model");
// A whole count from `least` to `most`.
BoxRange Whole_Count(const std::string& what, double least, double most, const std::string& owner = "Model");

}  // namespace nv::shell
