/*
 * Runs the print settings dialog in two forms, a short one for text reports and a grid one for
 * tables. Show_SetPrintShort and Show_SetPrintGridReport set Print_Source and Dialog_Result, then
 * Form_Load fills the boxes from the model's numbered settings and the font and printer names.
 * Print reads the boxes, writes them back, tries the page and the printer's margins, and then
 * calls the printing registered for the source, or the function handed in. The outcome travels
 * through the shared Dialog_Result, which starts at -1 so that a dialog left without printing
 * reads as cancelled.
 */
#include "output/printing/SetPrintShort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "base/form_placement.h"
#include "base/held_selection.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "model/defaults_file.h"
#include "output/printing/print_state.h"
#include "output/printing/printer_setup.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/qt/printer.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"

namespace nv::output {
namespace {

using nv::lists::ComboBoxList;

// Returns a reference into the model's own table, so an assignment to item(n) changes the stored
// setting at once. The index is not checked; this code stays within 0 to 40.
float& item(int i) { return nv::shell::model_values().Decimals_Table[size_t(i)]; }
// Item 23 holds the margin unit, 0 for inches and anything else for millimetres. The four margins
// are stored in that unit, so they have to be read together with it.
bool millimetres() { return item(23) != 0; }
QString q(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
std::string ansi(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }
// The value is narrowed to single precision before it is written, matching the float the settings
// are kept in.
QString general(double v) { return q(nv::platform::vb_cstr_single(float(v))); }

// The settings "Print" stores, to tell whether anything changed.
struct Stored {
  // Covers indexes 0 to 40, the range both copying loops below run over; the three have to change
  // together.
  std::array<float, 41> items{};
  std::string font, printer;
  bool operator==(const Stored&) const = default;
};
Stored stored_now() {
  Stored s;
  for (int i = 0; i <= 40; ++i) s.items[size_t(i)] = item(i);
  s.font = nv::model::defaults_state().Print_Font_Name;
  s.printer = nv::model::defaults_state().Printer_Name;
  return s;
}
void put_back(const Stored& s) {
  for (int i = 0; i <= 40; ++i) item(i) = s.items[size_t(i)];
  nv::model::defaults_state().Print_Font_Name = s.font;
  nv::model::defaults_state().Printer_Name = s.printer;
}

// Margins and a font that leave no line of text on the page are said once
// ("No Room For Text") and kept by no one: the earlier settings stand and
// nothing is printed.
bool page_has_room(const Stored& before) {
  // This runs after store_fields, so put_back undoes what was just written when the page has no
  // room. With no report printer there is no page to try, and the answer is true.
  nv::platform::ReportPrinter* p = Report_Printer();
  ReportPageSetup page;
  if (!p || Setup_Report_Printer(*p, page)) return true;
  put_back(before);
  return false;
}

}  // namespace

// The map is created at the first call, so windows can register their printing whatever the order
// in which static objects are set up.
std::map<int16_t, std::function<void()>>& print_data_targets() {
  static std::map<int16_t, std::function<void()>> t;
  return t;
}

std::map<int16_t, std::function<void(int16_t)>>& grid_print_targets() {
  static std::map<int16_t, std::function<void(int16_t)>> t;
  return t;
}

// For these sources print_grid calls no registered function; it leaves the number of passes in
// Dialog_Result for the window to work through. Three collated copies give 3, three uncollated
// ones give 1.
bool prints_itself(int16_t source) {
  for (int16_t s : {80, 102, 106, 111, 130, 131, 132})
    if (s == source) return true;
  return false;
}

// Builds both forms from one layout. CK_GRID, CK_PG_NUM and PNL exist in the grid form and stay
// null in the short one, so code that touches them has to ask first. The boxes get their values
// later, in Form_Load.
SetPrintShort::SetPrintShort(QWidget* parent, std::function<void()> print, bool grid_form)
    : FormDialog(parent), print_(std::move(print)), grid_(grid_form) {
  setObjectName(grid_form ? "SetPrintGridReport" : "SetPrintShort");
  setWindowTitle("Print Settings...");
  // These flags leave a title bar without a close button. The dialog is left through its buttons
  // or with Esc, which reject() turns into Cancel.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  auto* outer = new QVBoxLayout(this);
  FRM[0] = new QGroupBox("Page Layout...");
  FRM[1] = new QGroupBox("Font Settings...");
  FRM[2] = new QGroupBox("Other Settings...");
  for (int i = 0; i < 7; ++i) {
    DAT[size_t(i)] = new QLineEdit;
    DAT[size_t(i)]->setObjectName(QString("DAT(%1)").arg(i));
    // Double clicks, focus and the Enter key of the boxes are handled in eventFilter, which sees
    // nothing of a box without this.
    DAT[size_t(i)]->installEventFilter(this);
  }
  const char* margin_labels[4] = {"Top Margin:", "Bottom Margin:", "Left Margin:", "Right Margin:"};
  const char* margin_tips[4] = {
      "Margin From Top Of Page - Type A Value", "Margin From Bottom Of Page - Type A Value",
      "Margin From Left Side Of Page - Type A Value", "Margin From Right Side Of Page - Type A Value"};
  auto* page = new QGridLayout(FRM[0]);
  for (int i = 0; i < 4; ++i) {
    page->addWidget(new QLabel(margin_labels[i]), i, 0);
    DAT[size_t(i)]->setToolTip(margin_tips[i]);
    DAT[size_t(i)]->setMaximumWidth(90);
    page->addWidget(DAT[size_t(i)], i, 1);
    // The unit label of margin i sits at index i + 3, so entries 0 to 2 of LBL stay null.
    LBL[size_t(i + 3)] = new QLabel;
    LBL[size_t(i + 3)]->setObjectName(QString("LBL(%1)").arg(i + 3));
    LBL[size_t(i + 3)]->setToolTip("Click To Change Dimensional Units");
    // Width is set aside for either unit, so a switch between "mm" and "in" does not shift the
    // layout.
    LBL[size_t(i + 3)]->setMinimumWidth(QFontMetrics(font()).horizontalAdvance("mm  "));
    LBL[size_t(i + 3)]->installEventFilter(this);
    page->addWidget(LBL[size_t(i + 3)], i, 2);
  }
  auto* font_grid = new QGridLayout(FRM[1]);
  font_grid->addWidget(new QLabel("Name:"), 0, 0);
  font_grid->addWidget(DAT[5], 0, 1, 1, 2);
  font_grid->addWidget(new QLabel("Size:"), 1, 0);
  font_grid->addWidget(DAT[4], 1, 1);
  font_grid->addWidget(new QLabel("points"), 1, 2);
  DAT[5]->setToolTip("Print Font Name - Double-Click To Change");
  DAT[4]->setToolTip("Print Font Size - Double-Click To Change");
  // Changed only through the font dialog.
  for (QLineEdit* box : {DAT[4], DAT[5]}) {
    box->setReadOnly(true);
    box->setStyleSheet("QLineEdit { background-color: #FFFF80; }");
  }
  DAT[4]->setMaximumWidth(90);
  DAT[5]->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QString(24, 'x')));
  auto* other = new QGridLayout(FRM[2]);
  other->addWidget(new QLabel("Number Of Copies:"), 0, 0);
  DAT[6]->setToolTip("Number Of Copies To Print - Type A Value");
  DAT[6]->setMaximumWidth(90);
  other->addWidget(DAT[6], 0, 1);
  CK[0] = new QCheckBox("Collate Pages:");
  CK[0]->setLayoutDirection(Qt::RightToLeft);
  CK[0]->setToolTip("Select To Collate Copies");
  CK[1] = new QCheckBox("Landscape Orientation:");
  CK[1]->setLayoutDirection(Qt::RightToLeft);
  CK[1]->setToolTip("Select To Print In Landscape Orientation");
  // Counts the rows as they are filled, so the grid form's extra boxes leave no gap in the short
  // form: the collate box lands in row 1 there and in row 2 here.
  int next = 1;
  if (grid_form) {
    CK_GRID = new QCheckBox("Print Grid Lines");
    CK_GRID->setToolTip("Select To Print The Grid Lines");
    CK_PG_NUM = new QCheckBox("Print Page Numbers");
    CK_PG_NUM->setToolTip("Select To Print The Page Numbers");
    for (QCheckBox* c : {CK_GRID, CK_PG_NUM}) c->setLayoutDirection(Qt::RightToLeft);
    other->addWidget(CK_GRID, next++, 0, 1, 2, Qt::AlignLeft);
  }
  other->addWidget(CK[0], next++, 0, 1, 2, Qt::AlignLeft);
  if (grid_form) other->addWidget(CK_PG_NUM, next++, 0, 1, 2, Qt::AlignLeft);
  other->addWidget(CK[1], next++, 0, 1, 2, Qt::AlignLeft);
  other->addWidget(new QLabel("Printer..."), next++, 0, 1, 2);
  LST0 = new QComboBox;
  LST0->setObjectName("LST(0)");
  LST0->setToolTip("Printer Name - Select An Item From The List");
  LST0->setMinimumContentsLength(32);
  // The list's width follows the 32 characters asked for above, not the longest printer name.
  LST0->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  other->addWidget(LST0, next++, 0, 1, 2);
  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(FRM[0]);
  left->addWidget(FRM[1]);
  top->addLayout(left);
  top->addWidget(FRM[2], 0, Qt::AlignTop);
  outer->addLayout(top);
  if (grid_form) {
    PNL = new QLineEdit;
    PNL->setObjectName("PNL");
    nv::shell::Make_Status_Line(PNL);
    PNL->setToolTip("Print Status");
    PNL->setStyleSheet("QLineEdit { background-color: #FFFF80; }");
    outer->addWidget(PNL);
  }
  CMD[1] = new QPushButton("&Print");
  CMD[1]->setToolTip("Click To Print");
  CMD[0] = new QPushButton("Ca&ncel");
  CMD[0]->setToolTip("Click To Exit Without Printing");
  CMD_SETUP = new QPushButton("Printer &Setup");
  CMD_SETUP->setToolTip("Click To Change Printer Settings");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CMD[1]);
  buttons->addWidget(CMD_SETUP);
  buttons->addStretch();
  buttons->addWidget(CMD[0]);
  outer->addLayout(buttons);
  for (int16_t i = 0; i < 2; ++i) {
    // Push buttons in a dialog answer Enter by default. That is switched off, since Enter in a box
    // moves on to the next field.
    CMD[size_t(i)]->setAutoDefault(false);
    connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  CMD_SETUP->setAutoDefault(false);
  connect(CMD_SETUP, &QPushButton::clicked, this, [this] { CMD_SETUP_Click(); });
}

void SetPrintShort::Set_Report_Units() {
  for (int i = 3; i <= 6; ++i) LBL[size_t(i)]->setText(millimetres() ? "mm" : "in");
}

// Has to run before the dialog is shown, as it fills the boxes and the printer list that
// store_fields later reads back.
void SetPrintShort::Form_Load() {
  // A click on a unit label writes item 23 at once, so the unit found at opening is remembered
  // here for Cancel to put back.
  loaded_unit_ = item(23);
  // A cancelled dialog leaves this flag at -1. Without the reset, print_grid would stop before its
  // first pass.
  if (grid_) print_state().Print_Cancel = 0;
  Set_Report_Units();
  // Setting numbers in the order of the DAT boxes; store_fields writes the same pairs and has to
  // stay in step. The font name is text, not a number, hence the -1.
  const int codes[7] = {17, 13, 14, 19, 22, -1, copies_item()};
  // The test is written as "not above 0", so a NaN is caught along with zero and negative counts.
  if (!(item(16) > 0)) item(16) = 1;
  // No copy count yet (a first start): one copy, not none.
  if (!(item(copies_item()) > 0)) item(copies_item()) = 1;
  for (int i = 0; i < 7; ++i) {
    if (codes[i] < 0) continue;
    // The grid form shows its margins with fixed decimals.
    if (grid_ && i < 4)
      DAT[size_t(i)]->setText(q(nv::tables::format_number(item(codes[i]), millimetres() ? "0.0" : "0.00")));
    else
      DAT[size_t(i)]->setText(general(item(codes[i])));
  }
  if (grid_) {
    CK_GRID->setChecked(item(24) != 0);
    CK_PG_NUM->setChecked(item(18) != 0);
  }
  DAT[5]->setText(q(nv::model::defaults_state().Print_Font_Name));
  CK[0]->setChecked(item(34) != 0);
  // 2 is landscape and 1 is portrait. Any other value means no choice has been stored yet, and the
  // box stays unchecked as it was built.
  if (item(38) == 2)
    CK[1]->setChecked(true);
  else if (item(38) == 1)
    CK[1]->setChecked(false);
  ComboBoxList printers(LST0);
  nv::lists::Make_List(printers, "PRINTER", 1);
  nv::lists::Select_List_Text(printers, nv::model::defaults_state().Printer_Name, 0);
  // A stored printer that is gone: the grid form takes the first installed.
  if (grid_ && LST0->currentText().isEmpty())
    for (int i = 0; i < LST0->count(); ++i)
      if (!LST0->itemText(i).isEmpty()) {
        LST0->setCurrentIndex(i);
        break;
      }
  adjustSize();
  nv::shell::Restore_Form_Placement(this, 0, 0.5f, 0.5f, 0);
}

void SetPrintShort::Form_Unload() {
  nv::shell::Save_Form_Placement(
      this, grid_ ? nv::shell::kFormSetPrintGridReport : nv::shell::kFormSetPrintShort, 0, 0);
}

// Reads all the boxes into locals before the first write, so a return of false leaves the stored
// settings as they were. The first refused box ends the reading.
bool SetPrintShort::store_fields() {
  // Margins, copies and the font size are each one number, or nothing is
  // stored and nothing printed.
  // A margin below 0 lies off the paper, and no copy prints nothing.
  static const char* const kMargins[] = {"Top Margin", "Bottom Margin", "Left Margin", "Right Margin"};
  std::optional<double> margins[4];
  for (int i = 0; i < 4; ++i)
    if (!(margins[i] = nv::shell::Box_Value(DAT[size_t(i)], nv::shell::Not_Negative(kMargins[i], "Printer"))))
      return false;
  // The copies box is read only after the font size was accepted. A refused size leaves copies
  // empty too, so the one test below covers both boxes.
  const std::optional<double> font_size = nv::shell::Box_Value(DAT[4]);
  const std::optional<double> copies =
      font_size ? nv::shell::Box_Value(DAT[6], nv::shell::Whole_Count("Copies", 1, 32767, "Printer")) : std::nullopt;
  if (!copies) return false;
  // The margins are stored as typed, in the unit item 23 names; printer_ready turns them into
  // inches for its check.
  item(17) = float(*margins[0]);
  item(13) = float(*margins[1]);
  item(14) = float(*margins[2]);
  item(19) = float(*margins[3]);
  item(copies_item()) = float(*copies);
  if (grid_) {
    item(24) = CK_GRID->isChecked() ? 1.0f : 0.0f;
    item(18) = CK_PG_NUM->isChecked() ? 1.0f : 0.0f;
  }
  item(34) = CK[0]->isChecked() ? 1.0f : 0.0f;
  // Stores 2 or 1, so after a print the orientation is a definite choice for the next Form_Load.
  item(38) = CK[1]->isChecked() ? 2.0f : 1.0f;
  item(22) = float(*font_size);
  nv::model::defaults_state().Print_Font_Name = ansi(DAT[5]->text());
  std::string printer = nv::shell::Buffer_To_Text(ansi(LST0->currentText()), 0);
  // Drops trailing spaces. For a name of spaces alone the search returns npos, and npos + 1 is 0,
  // so the whole name goes and print_grid refuses it as empty.
  printer.erase(printer.find_last_not_of(' ') + 1);
  nv::model::defaults_state().Printer_Name = printer;
  return true;
}

// Works on the stored settings, so store_fields has to come first. When it returns false the
// dialog stays open, with the focus in the box of the margin that was refused.
bool SetPrintShort::printer_ready() {
  nv::shell::Set_Busy_Pointer(-1);
  Apply_Printer_Settings(0);
  nv::shell::Set_Busy_Pointer(0);
  // The margins go to the check in inches: 12.7 mm times 1 / 25.4 is 0.5.
  const double factor = millimetres() ? 1.0 / 25.4 : 1.0;
  const int16_t check = Check_Printer_Margins(item(14) * factor, item(17) * factor, millimetres());
  // 1 stands for the left margin and 2 for the top one, the order in which they are passed above.
  if (check == 1) DAT[2]->setFocus();
  if (check == 2) DAT[0]->setFocus();
  return check == 0;
}

void SetPrintShort::print() {
  // Taken before store_fields writes, because it serves twice: page_has_room may put it back, and
  // the comparison further down decides whether the model counts as changed.
  const Stored before = stored_now();
  if (!store_fields()) return;
  // The settings belong to the model's defaults file: the model counts as
  // changed only when one of them did.
  nv::shell::settings_globals().Dialog_Result = 0;
  if (!page_has_room(before)) {
    DAT[3]->setFocus();
    return;
  }
  if (!(stored_now() == before)) nv::shell::model_io_state().Model_Saved = 0;
  if (!printer_ready()) return;
  nv::shell::Set_Busy_Pointer(-1);
  // A function given to the constructor goes before the registered one. With neither, nothing is
  // printed here and the dialog still closes with a result of 0, leaving the printing to the
  // caller.
  std::function<void()> target = print_;
  if (!target) {
    auto& t = print_data_targets();
    auto it = t.find(print_state().Print_Source);
    if (it != t.end()) target = it->second;
  }
  // A report that does not ask Retry itself: a printer that refused its
  // document, or a file not written whole, is said here.
  if (target) {
    try {
      target();
    } catch (const nv::platform::PrintFault&) {
      nv::platform::msg_box("Printer Not Ready...", nv::shell::msg::kTitleError, NV_MB_CRITICAL);
      nv::shell::settings_globals().Dialog_Result = -1;
    }
  }
  nv::shell::Set_Busy_Pointer(0);
  // The dialog closes as accepted even after a print fault; the caller learns of the failure from
  // Dialog_Result, not from the dialog's own code.
  done(QDialog::Accepted);
  nv::platform::process_events();
}

// Besides the two buttons, Esc and the callback given to run_modal arrive here with index 0, so
// these ways out share the same clean-up.
void SetPrintShort::CMD_Click(int16_t index) {
  if (index == 1) {
    if (grid_)
      print_grid();
    else
      print();
  } else if (index == 0) {
    // Cancel keeps nothing of the dialog, the margin unit included; during
    // a print it stops the running job at its next page.
    item(23) = loaded_unit_;
    print_state().Print_Cancel = -1;
    nv::shell::settings_globals().Dialog_Result = -1;
    done(QDialog::Rejected);
  }
}

void SetPrintShort::print_grid() {
  // A reference to the shared result: whatever is assigned to it below is what
  // Show_SetPrintGridReport returns.
  auto& result = nv::shell::settings_globals().Dialog_Result;
  result = 0;
  const Stored before = stored_now();
  if (!store_fields()) {
    result = -1;
    return;
  }
  if (nv::model::defaults_state().Printer_Name.empty()) {
    nv::platform::msg_box("Invalid Printer Name - Select A Printer From The List...",
                          nv::shell::msg::kTitleError, NV_MB_CRITICAL);
    result = -1;
    LST0->setFocus();
    return;
  }
  if (!page_has_room(before)) {
    result = -1;
    DAT[3]->setFocus();
    return;
  }
  if (!(stored_now() == before)) nv::shell::model_io_state().Model_Saved = 0;
  if (!printer_ready()) return;
  nv::shell::Set_Busy_Pointer(-1);
  // Collated copies are made by printing the whole table again, uncollated ones by the printer
  // itself. For three copies that is three passes with Copies at 1, or one pass with Copies at 3.
  const bool collate = item(34) != 0;
  int32_t copies = 0;
  nv::platform::to_int32_half_even(item(16), copies);
  const int32_t passes = collate ? std::max(copies, 0) : 1;
  nv::platform::current_printer().Copies = collate ? 1 : std::max(copies, 1);
  const int16_t source = print_state().Print_Source;
  auto show_status = [this](const std::string& text) {
    if (PNL) PNL->setText(q(text));
  };
  // The callback holds this dialog's pointer, so it is taken out again below, before the dialog
  // can be destroyed.
  print_state().Print_Status = show_status;
  if (prints_itself(source)) {
    // The count is capped at 32767 because the result is an int16_t.
    result = int16_t(std::min(passes, 32767));
  } else {
    auto& t = grid_print_targets();
    const auto it = t.find(source);
    // With no function registered for the source the loop does not run, and the dialog closes
    // without printing.
    for (int32_t pass = 1; it != t.end() && pass <= passes; ++pass) {
      // Cancel pressed during a pass sets this flag, and the remaining copies are dropped.
      if (print_state().Print_Cancel == -1) break;
      // Calc_Print_Col_Widths asks whether to print a table that is too wide when its check_width
      // is not 0. A target that hands this value on therefore asks once, not for each copy.
      it->second(pass == 1 ? int16_t(-1) : int16_t(0));
      // The settings and the copy count are set anew after a pass, so the next one starts from the
      // same printer state as the first.
      Apply_Printer_Settings(0);
      nv::platform::current_printer().Copies = collate ? 1 : std::max(copies, 1);
    }
  }
  print_state().Print_Status = nullptr;
  nv::shell::Set_Busy_Pointer(0);
  done(QDialog::Accepted);
  nv::platform::process_events();
}

// The set-up opens on the printer picked in the list, which may differ from the stored one;
// afterwards the list follows the stored name.
void SetPrintShort::CMD_SETUP_Click() {
  Show_Printer_Dialog(this, 0, ansi(LST0->currentText()));
  ComboBoxList printers(LST0);
  nv::lists::Select_List_Text(printers, nv::model::defaults_state().Printer_Name, 0);
  // What the set-up chose shows in the boxes, so Print does not overwrite it.
  DAT[6]->setText(general(item(36)));
  if (item(38) == 2 || item(38) == 1) CK[1]->setChecked(item(38) == 2);
}

// Changes just the two font boxes; the settings follow when Print stores the fields. A chooser
// that is cancelled leaves both boxes as they were.
void SetPrintShort::DAT_DblClick(int16_t index) {
  if (index != 4 && index != 5) return;
  // The box selected its whole text when it got the focus; that selection is taken away before the
  // chooser opens.
  DAT[size_t(index)]->deselect();
  nv::platform::FontChoice f;
  f.name = ansi(DAT[5]->text());
  // The chooser starts at the typed size, or none where it is no number.
  f.size = nv::shell::Box_Value(DAT[4]).value_or(0);
  if (!nv::platform::choose_font(f)) return;
  DAT[4]->setText(general(f.size));
  DAT[5]->setText(q(f.name));
}

// One click on any of the four labels switches the unit of all the margins.
void SetPrintShort::LBL_Click(int16_t index) {
  if (index < 3 || index > 6) return;
  const bool to_mm = !millimetres();
  // Stored before the labels are redrawn, since Set_Report_Units reads the unit from item 23.
  item(23) = to_mm ? 1.0f : 0.0f;
  Set_Report_Units();
  // The numbers follow the unit, so a margin keeps its size on the paper.
  for (int i = 0; i < 4; ++i) {
    // A margin that is no number is said and stays as typed.
    const std::optional<double> typed = nv::shell::Box_Value(DAT[size_t(i)]);
    if (!typed) continue;
    const double v = *typed;
    const double converted = to_mm ? v * 25.4 : v / 25.4;
    // Rounded to three decimals: 0.3333 in is 8.46582 mm and shows as 8.466.
    DAT[size_t(i)]->setText(general(std::round(converted * 1000.0) / 1000.0));
  }
}

bool SetPrintShort::eventFilter(QObject* watched, QEvent* event) {
  for (int16_t i = 0; i < 7; ++i) {
    if (watched == DAT[size_t(i)]) {
      // Double clicks are swallowed for all seven boxes, though DAT_DblClick acts on the font size
      // and font name alone.
      if (event->type() == QEvent::MouseButtonDblClick) {
        DAT_DblClick(i);
        return true;
      }
      // The event is not swallowed here: it goes on to the base class, so the box still takes the
      // focus.
      if (event->type() == QEvent::FocusIn) DAT[size_t(i)]->selectAll();
      if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter works like Tab. Returning true keeps the key from reaching the box or the dialog.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
          nv::shell::Send_Tab_Key();
          return true;
        }
      }
    }
    if (watched == LBL[size_t(i)] && event->type() == QEvent::MouseButtonPress) {
      LBL_Click(i);
      return true;
    }
  }
  return FormDialog::eventFilter(watched, event);
}

// Returns -1 when cancelled, 0 after printing, or the number of passes for a source that prints
// itself.
int16_t Show_SetPrintGridReport(int16_t source) {
  print_state().Print_Source = source;
  QWidget* main =
      nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  SetPrintShort dialog(main, {}, true);
  // Set before the dialog runs, so closing it in a way that sets no result counts as cancelled.
  nv::shell::settings_globals().Dialog_Result = -1;
  dialog.Form_Load();
  nv::shell::run_modal(dialog, [&dialog] { dialog.CMD_Click(0); });
  return nv::shell::settings_globals().Dialog_Result;
}

// An empty print function makes the dialog look in print_data_targets() under source, which is why
// Print_Source is set first.
int16_t Show_SetPrintShort(int16_t source, std::function<void()> print) {
  print_state().Print_Source = source;
  QWidget* main =
      nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  SetPrintShort dialog(main, std::move(print));
  nv::shell::settings_globals().Dialog_Result = -1;
  dialog.Form_Load();
  nv::shell::run_modal(dialog, [&dialog] { dialog.CMD_Click(0); });
  return nv::shell::settings_globals().Dialog_Result;
}

}  // namespace nv::output
