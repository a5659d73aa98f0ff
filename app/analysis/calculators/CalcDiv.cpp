/*
 * Works out peak hourly gas usage for four housing styles and their grand total, and runs a small
 * modal dialog that edits the diversity settings. The calculator builds its widgets once, fills
 * them from its settings file, and from then on recalculates through Calc_Div after a key the
 * filter takes, a list change or a button press. Loaded holds that calculation back until the
 * lists and boxes are filled. Typing in an input blanks the results that depend on it, so old
 * results do not stand beside new inputs. Both windows write their files in the order they read
 * them, so the two sides must change together.
 */
#include "analysis/calculators/CalcDiv.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>

#include "analysis/calculators/calculator_format.h"
#include "analysis/calculators/calculator_messages.h"
#include "analysis/calculators/calculator_window.h"
#include "analysis/design/uk_diversity.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "model/model_file_set.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/model/value_ranges.h"

namespace nv::analysis {

namespace {

// A QPointer goes null by itself when its widget is destroyed, so instance() gives null after the
// window is closed and deleted, not a dangling pointer.
QPointer<CalcDiv>& the_window() {
  static QPointer<CalcDiv> w;
  return w;
}

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string text(const QLineEdit* b) { return b->text().toStdString(); }
std::string text(const QComboBox* c) { return c->currentText().toStdString(); }

// Each row: its label, heat type, and the boxes of annual usage, count,
// usage per dwelling and total.
struct DivRow {
  // The index of the row's caption in Lbl; Print_Calc reads the caption back from that label for
  // the first report column.
  int label;
  const char* caption;
  // Handed unchanged to Calc_UK_Diversity to pick the row's heating type.
  int16_t heat_type;
  // Indexes into DAT. The first row counts upward and the others downward: the second row reads
  // its annual usage from box 7 and its count from box 6, and writes box 5 per customer and box 4
  // in total.
  int annual, count, per, total;
};
constexpr DivRow kDivRows[4] = {
    {6, "Wet-Central Heat - Pre 1977:", 11, 0, 1, 2, 3},
    {7, "Wet-Central Heat - Post 1976:", 12, 7, 6, 5, 4},
    {8, "Non-Central Heat - Older Housing:", 13, 11, 10, 9, 8},
    {9, "Non-Central Heat - New Housing:", 14, 15, 14, 13, 12},
};
// The annual and count boxes of kDivRows taken together. build() makes every box not listed here
// read-only, so a new row needs its two inputs added here, and in kFileBoxes if they are to be
// saved.
constexpr int kInputs[8] = {0, 1, 6, 7, 10, 11, 14, 15};
// The file's order of the input boxes after the two units.
constexpr int kFileBoxes[8] = {0, 1, 6, 7, 10, 11, 14, 15};

}  // namespace

CalcDiv::CalcDiv(QWidget* parent) : QWidget(parent) {
  setObjectName("CalcDiv");
  setWindowTitle("Diversity Calculator...");
  setWindowFlag(Qt::Window);
  // Closing deletes the object, so whatever must be saved has to be saved in closeEvent.
  setAttribute(Qt::WA_DeleteOnClose);
  build();
}

CalcDiv::~CalcDiv() {
  // Cleared here rather than left to the base destructors, so nobody gets a half-destroyed window
  // from instance(). The test leaves the pointer alone if it already names another window.
  if (the_window() == this) the_window() = nullptr;
}

CalcDiv* CalcDiv::instance() { return the_window().data(); }

std::string CalcDiv::calc_file_path() { return calc_ini_path("CalcDiv"); }

std::string CalcDiv::report_path() { return calc_report_path("CalcDiv", ".clc_div.rpt"); }

// Makes the widgets and their connections but fills no list; Form_Load does that. Widgets are
// created without a parent and get one when their layout is installed, which also gives them their
// owner.
void CalcDiv::build() {
  auto* top = new QVBoxLayout(this);
  auto* frame = new QGroupBox;
  auto* g = new QGridLayout(frame);
  auto label = [this](int i, const char* t) {
    Lbl[size_t(i)] = new QLabel(t);
    Lbl[size_t(i)]->setObjectName(QString("Lbl_%1").arg(i));
    return Lbl[size_t(i)];
  };
  auto units = [this](int i) {
    UNITS[size_t(i)] = new QLabel("UNITS");
    UNITS[size_t(i)]->setObjectName(QString("UNITS_%1").arg(i));
    return UNITS[size_t(i)];
  };
  // Sixteen boxes for the four rows of four, and box 16 for the grand total. They are all made
  // before the grid is filled, because the rows pick them by index and not in order.
  for (int i = 0; i < 17; ++i) {
    auto* d = new QLineEdit;
    d->setObjectName(QString("DAT_%1").arg(i));
    d->setAlignment(Qt::AlignRight);
    d->setMinimumWidth(80);
    // As wide as the numbers it shows: a box's own width (17 letters) made
    // the window wider than a 1024-pixel main window.
    d->setMaximumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("000000.00000")) + 16);
    d->installEventFilter(this);
    const bool input = std::find(std::begin(kInputs), std::end(kInputs), i) != std::end(kInputs);
    d->setToolTip(input ? "Type A Value" : "Calculated Value");
    if (!input) {
      d->setReadOnly(true);
      d->setFocusPolicy(Qt::NoFocus);
    }
    // textChanged also fires when the program sets the text, so loading and clearing run
    // DAT_Change as typing does.
    connect(d, &QLineEdit::textChanged, this, [this, i] { DAT_Change(i); });
    DAT[size_t(i)] = d;
  }
  auto combo = [this](int i) {
    auto* c = new QComboBox;
    c->setObjectName(QString("LST_%1").arg(i));
    c->setToolTip("Dimensional Units - Select An Item From The List");
    c->setMinimumContentsLength(8);
    c->installEventFilter(this);
    // Also fires while Form_Load fills and selects the lists; Loaded being 0 makes Calc_Div return
    // then.
    connect(c, &QComboBox::currentIndexChanged, this, [this, i] { LST_Click(i); });
    LST[size_t(i)] = c;
    return c;
  };
  g->addWidget(label(1, "Housing Style:"), 0, 0);
  g->addWidget(label(0, "Annual Usage:"), 0, 1, 1, 2);
  g->addWidget(label(2, "Customer Count:"), 0, 3);
  g->addWidget(label(4, "Hourly Usage Per Customer:"), 0, 5);
  g->addWidget(label(3, "Total Hourly Usage:"), 0, 6, 1, 2);
  auto* vline = new QFrame;
  vline->setObjectName("Line1_0");
  vline->setFrameShape(QFrame::VLine);
  g->addWidget(vline, 0, 4, 7, 1);
  // For each row, the UNITS label beside its annual usage, and below that the one beside its
  // total. The first row has -1 because it holds the real lists instead. LST_Click must name the
  // same labels: 0, 1 and 6 for energy, 2 to 5 for flow, where 5 is the grand total's.
  const int energy_units[4] = {-1, 6, 0, 1};
  const int flow_units[4] = {-1, 2, 3, 4};
  for (int r = 0; r < 4; ++r) {
    const DivRow& row = kDivRows[r];
    g->addWidget(label(row.label, row.caption), r + 1, 0);
    g->addWidget(DAT[size_t(row.annual)], r + 1, 1);
    if (r == 0)
      g->addWidget(combo(0), 1, 2);
    else
      g->addWidget(units(energy_units[r]), r + 1, 2);
    g->addWidget(DAT[size_t(row.count)], r + 1, 3);
    g->addWidget(DAT[size_t(row.per)], r + 1, 5);
    g->addWidget(DAT[size_t(row.total)], r + 1, 6);
    if (r == 0)
      g->addWidget(combo(1), 1, 7);
    else
      g->addWidget(units(flow_units[r]), r + 1, 7);
  }
  auto* hline = new QFrame;
  hline->setObjectName("Line1_1");
  hline->setFrameShape(QFrame::HLine);
  g->addWidget(hline, 5, 5, 1, 3);
  g->addWidget(label(5, "Total:"), 6, 5, Qt::AlignRight);
  g->addWidget(DAT[16], 6, 6);
  g->addWidget(units(5), 6, 7);
  auto* m = new QHBoxLayout;
  m->addWidget(label(10, "Diversity Calculation Method:"));
  LST_DIV_METHOD = new QComboBox;
  LST_DIV_METHOD->setObjectName("LST_DIV_METHOD");
  LST_DIV_METHOD->setToolTip("Select A Method From The List");
  LST_DIV_METHOD->installEventFilter(this);
  connect(LST_DIV_METHOD, &QComboBox::currentIndexChanged, this, [this] { Calc_Div(); });
  m->addWidget(LST_DIV_METHOD);
  m->addStretch();
  g->addLayout(m, 7, 0, 1, 8);
  top->addWidget(frame);

  auto* buttons = new QHBoxLayout;
  const struct {
    const char* caption;
    const char* tip;
  } b[4] = {{"Ca&lculate", "Click To Calculate Results & Assign Customer Load Values"},
            {"&Close", "Click To Exit"},
            {"&Print", "Click To Print Current Data & Results"},
            {"Clea&r", "Click To Clear Data Values"}};
  // The order on screen: Calculate, Clear, Print, Close. The indexes in CMD stay as CMD_Click
  // expects them, so buttons can be moved here without touching the switch.
  const int order[4] = {0, 3, 2, 1};
  for (int i = 0; i < 4; ++i) {
    auto* c = new QPushButton(b[i].caption);
    c->setObjectName(QString("CMD_%1").arg(i));
    c->setToolTip(b[i].tip);
    connect(c, &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
    CMD[size_t(i)] = c;
  }
  buttons->addStretch();
  for (int i : order) buttons->addWidget(CMD[size_t(i)]);
  top->addLayout(buttons);
}

// Expects build() to have run. The lists are filled first, then the saved choices are selected in
// them, and Loaded is set just before the single calculation at the end.
void CalcDiv::Form_Load() {
  Loaded = 0;
  {
    nv::lists::ComboBoxList e(LST[0]), f(LST[1]), m(LST_DIV_METHOD);
    nv::lists::Make_Unit_List(e, "ENERGY", 1);
    nv::lists::Make_Unit_List(f, "QUS", 1);
    nv::lists::Make_List(m, "DIV_METHOD", 1);
  }
  nv::lists::ComboBoxList e(LST[0]), f(LST[1]), m(LST_DIV_METHOD);
  if (nv::model::File_Exists(calc_file_path()) != 0) {
    nv::platform::VbTextReader in;
    // The order is energy unit, flow unit, the eight input boxes, then the method's code, as
    // Form_Unload writes it. Each read is tested on its own, so a short file leaves the remaining
    // boxes as they were.
    if (in.open(calc_file_path())) {
      std::string t;
      if (in.input_text(t)) nv::lists::Select_List_Text(e, t);
      if (in.input_text(t)) nv::lists::Select_List_Text(f, t);
      for (int i : kFileBoxes)
        if (in.input_text(t)) DAT[size_t(i)]->setText(q(t));
      double code = 0;
      if (in.input_number(code)) {
        int16_t c = 0;
        // The code is read as a general number and brought into 16 bits; one that does not fit
        // becomes 0.
        if (!nv::platform::to_int16_half_even(code, c)) c = 0;
        nv::lists::Select_List_Code(m, c);
      }
    }
  } else {
    // Starting values when no settings file exists: one customer using 1000 therms a year in the
    // first row, the other rows blank.
    DAT[0]->setText("1000");
    nv::lists::Select_List_Text(e, "Therms");
    DAT[1]->setText("1");
    nv::lists::Select_List_Text(f, "M3h");
    nv::lists::Select_List_Code(m, 1);
  }
  // A saved code that is not in the list may leave nothing selected; the first method is taken
  // then.
  if (LST_DIV_METHOD->currentIndex() < 0 && LST_DIV_METHOD->count() > 0) LST_DIV_METHOD->setCurrentIndex(0);
  for (int i = 0; i < 17; ++i)
    if (DAT[size_t(i)]->isReadOnly()) DAT[size_t(i)]->setStyleSheet("background-color: rgb(255, 255, 192)");
  // Called directly because a list sends no signal when its index does not change, and the labels
  // would go on showing the text "UNITS".
  LST_Click(0);
  LST_Click(1);
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormCalcDiv, 0.5f, 0.33f, 0);
  // Must come before Calc_Div, which returns at once while this is 0.
  Loaded = 1;
  Calc_Div();
}

void CalcDiv::Form_Unload() {
  // Saves once per window, however many times closing is asked for.
  if (unloaded_) return;
  unloaded_ = true;
  nv::platform::VbTextWriter out;
  if (nv::model::Side_File_Opened(out, calc_file_path())) {
    out.print_line(text(LST[0]));
    out.print_line(text(LST[1]));
    // The boxes are written as they stand, without a check, so text that Calc_Div would refuse is
    // still written.
    for (int i : kFileBoxes) out.print_line(text(DAT[size_t(i)]));
    nv::lists::ComboBoxList m(LST_DIV_METHOD);
    out.print_integer(nv::lists::Get_List_Code(m));
    nv::model::Side_File_Closed(out);
  }
  nv::shell::Save_Form_Placement(this, nv::shell::kFormCalcDiv, 0, 0);
}

void CalcDiv::closeEvent(QCloseEvent* e) {
  // Has to run before the event is accepted, since the widgets it reads are deleted after the
  // close.
  Form_Unload();
  e->accept();
}

bool CalcDiv::eventFilter(QObject* watched, QEvent* event) {
  // A key that calculator_key takes is swallowed here. In a typed box it also recalculates; a list
  // needs no such call, as its own change signal leads to Calc_Div.
  if (calculator_key(watched, event)) {
    if (qobject_cast<QLineEdit*>(watched)) Calc_Div();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void CalcDiv::CMD_Click(int index) {
  switch (index) {
    case 0:
      Calc_Div();
      break;
    case 1:
      close();
      break;
    case 2:
      Print_Calc();
      break;
    case 3:
      // Each box that held text fires DAT_Change and blanks its row's results; Calc_Div then runs
      // with every blank input counted as 0.
      for (int i : kInputs) DAT[size_t(i)]->clear();
      Calc_Div();
      break;
    default:
      break;
  }
}

// Only an annual or count box matches a row; a result box matches none and does nothing. Typing in
// box 6 blanks boxes 5, 4 and 16, while the other rows keep their results.
void CalcDiv::DAT_Change(int index) {
  for (const DivRow& r : kDivRows) {
    if (index != r.annual && index != r.count) continue;
    DAT[size_t(r.per)]->clear();
    DAT[size_t(r.total)]->clear();
    DAT[16]->clear();
    // The stars mark results as out of date until Calc_Div gets through to its end.
    CMD[0]->setText("*** Ca&lculate ***");
  }
}

// Copies the chosen unit to the labels of the other rows, so one list serves the whole column.
// Typed usages are not converted: 1000 stays 1000 and is read in the new unit.
void CalcDiv::LST_Click(int index) {
  const QString unit = LST[size_t(index)]->currentText();
  if (index == 0)
    for (int i : {0, 1, 6}) UNITS[size_t(i)]->setText(unit);
  else
    for (int i : {2, 3, 4, 5}) UNITS[size_t(i)]->setText(unit);
  Calc_Div();
}

// Checks all the rows before computing any, and on a refusal leaves through refused(), which
// blanks every result. Only a run that reaches the end puts the button's plain caption back.
void CalcDiv::Calc_Div() {
  nv::lists::ComboBoxList m(LST_DIV_METHOD);
  int16_t method = int16_t(nv::lists::Get_List_Code(m));
  if (Loaded == 0) return;
  // No result stands beside a refused box: the outputs go first. A row
  // left blank is a style with no customers.
  auto refused = [this] {
    // Signals are blocked so that blanking the results does not set off DAT_Change.
    for (const DivRow& r : kDivRows) {
      const QSignalBlocker b1(DAT[size_t(r.per)]), b2(DAT[size_t(r.total)]);
      DAT[size_t(r.per)]->clear();
      DAT[size_t(r.total)]->clear();
    }
    const QSignalBlocker b(DAT[16]);
    DAT[16]->clear();
  };
  // The boxes are checked as they are left; a sum over one refused is none.
  for (const DivRow& r : kDivRows)
    if (refuse_non_number(DAT[size_t(r.count)]) || refuse_non_number(DAT[size_t(r.annual)])) return refused();
  // A count no customer's unit count holds (1e39 dwellings once gave row
  // and grand totals of 0 with no word), or one that is not whole, is
  // refused as a text is.
  // Each box as that check took it: an empty one is 0, a blank box's 0.
  auto taken = [](QLineEdit* box) -> std::optional<double> {
    // Empty text or spaces alone count as 0; other text must be read as a number by whole_number,
    // or there is no value at all.
    const std::string t = text(box);
    double v = 0;
    if (t.find_first_not_of(' ') == std::string::npos) return 0.0;
    if (nv::shell::whole_number(t, v)) return v;
    return std::nullopt;
  };
  for (const DivRow& r : kDivRows) {
    QLineEdit* box = DAT[size_t(r.count)];
    const std::optional<double> typed = taken(box);
    if (!typed) return refused();
    const double n = *typed;
    // Both tests are needed. 2.5 fails the second, its floor being 2, but 1e39 equals its own
    // floor and would pass it, so the range has to be tested first.
    if (refuse_past_range(box, nv::store::unit_count_in_range(n), calc_text::count_out_of_range(text(box))) ||
        refuse_past_range(box, n == std::floor(n), calc_text::count_not_whole(text(box))))
      return refused();
  }
  // An annual usage past what a single holds has no diversity.
  for (const DivRow& r : kDivRows)
    if (refuse_first_unusable(std::initializer_list<QLineEdit*>{DAT[size_t(r.annual)]})) return refused();
  // The energy factor multiplies the typed usage into the unit the diversity method works in; the
  // flow factor divides its result into the unit shown.
  const auto E = float(nv::shell::Get_Unit_Factor("ENERGY", text(LST[0])));
  const auto Q = float(nv::shell::Get_Unit_Factor("QUS", text(LST[1])));
  const std::string F = nv::shell::Get_Num_Format(8);
  // Adds the unrounded row totals, so the total shown can differ in its last digit from the sum of
  // the rows as displayed.
  double grand = 0;
  for (const DivRow& r : kDivRows) {
    const std::optional<double> count = taken(DAT[size_t(r.count)]), annual = taken(DAT[size_t(r.annual)]);
    if (!count || !annual) return refused();
    const auto N = float(*count);
    const double A = *annual;
    // The product is formed in double and only then narrowed to single. With a usage of 1000 and a
    // factor of 0.5, L is 500.
    const auto L = float(A * E);
    // The result is per customer. If the method gives 6 and Q is 3, P is 2, and with 10 customers
    // T is 20.
    const double P = nv::analysis::design::Calc_UK_Diversity(r.heat_type, L, N, method) / Q;
    const double T = N * P;
    grand += T;
    // Writing the outputs must not clear one another.
    const QSignalBlocker b1(DAT[size_t(r.per)]), b2(DAT[size_t(r.total)]);
    DAT[size_t(r.per)]->setText(q(pattern_text(P, F)));
    DAT[size_t(r.total)]->setText(q(pattern_text(T, F)));
  }
  const QSignalBlocker b(DAT[16]);
  DAT[16]->setText(q(pattern_text(grand, F)));
  CMD[0]->setText("Ca&lculate");
}

// Prints the boxes as they stand and does not recalculate, so results blanked by typing come out
// blank in the report.
void CalcDiv::Print_Calc() {
  const std::string path = report_path();
  // Tested before the busy pointer is set, so this early return has no pointer to put back.
  if (!report_file_writable(path)) return;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  nv::platform::VbTextWriter out;
  bool ok = out.open_replace(path);
  if (ok) {
    out.print_line("Diversity Calculation - Data & Results...");
    // Five widths, one for each tab-separated column of the lines that follow.
    out.print_line("[TABS] .25 2.0 1.5 .75 1.5");
    out.print_line("Housing Style\tAnnual Usage, " + text(LST[0]) + "\tNumber\tHourly Usage, " +
                   text(LST[1]) + "\tTotal Usage, " + text(LST[1]));
    for (const DivRow& r : kDivRows)
      out.print_line(Lbl[size_t(r.label)]->text().toStdString() + "\t" + text(DAT[size_t(r.annual)]) + "\t" +
                     text(DAT[size_t(r.count)]) + "\t" + text(DAT[size_t(r.per)]) + "\t" +
                     text(DAT[size_t(r.total)]));
    out.print_line("");
    // Three leading tabs put the word under the fourth column and the sum under the fifth, where
    // the row totals stand.
    out.print_line("\t\t\tTotal\t" + text(DAT[16]));
    // The file has to be closed before the viewer opens it, and the result of the close decides
    // whether the report counts as written.
    ok = out.close();
  }
  // The pointer is put back before any message or report window appears.
  nv::shell::Set_Busy_Pointer(pointer == -2 ? int16_t(-2) : int16_t(0));
  if (!ok) {
    say_report_not_written(path);
    return;
  }
  nv::output::Show_Report_File(path, "Diversity Calculator Report...");
}

CalcDiv* Show_CalcDiv() { return show_single_calculator(the_window()); }

// ---- the diversity settings -------------------------------------------------

SetDiversityImp::SetDiversityImp(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetDiversityImp");
  setWindowTitle("Diversity Specifications...");
  // With the customize hint and only the title asked for, the title bar has no close button; the
  // two buttons are the visible way out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* top = new QVBoxLayout(this);
  auto* frame = new QGroupBox;
  auto* g = new QGridLayout(frame);
  g->addWidget(new QLabel("Annual Usage:"), 0, 0);
  TXT = new QLineEdit;
  TXT->setObjectName("TXT");
  TXT->setToolTip("Annual Usage Per Individual Customer - Type A Value");
  TXT->setMaximumWidth(120);
  TXT->installEventFilter(this);
  g->addWidget(TXT, 0, 1);
  // Only places 0 and 2 of LST get a box in this constructor, so code should name them and not
  // walk the array.
  LST[0] = new QComboBox;
  LST[0]->setObjectName("LST_0");
  LST[0]->setToolTip("Dimensional Units - Select An Item From The List");
  LST[0]->installEventFilter(this);
  g->addWidget(LST[0], 0, 2);
  g->addWidget(new QLabel("Heating Style..."), 1, 0, 1, 3);
  LST[2] = new QComboBox;
  LST[2]->setObjectName("LST_2");
  LST[2]->setToolTip("Heating Style - Select An Item From The List");
  LST[2]->installEventFilter(this);
  g->addWidget(LST[2], 2, 0, 1, 3);
  top->addWidget(frame);
  auto* b = new QHBoxLayout;
  const char* captions[2] = {"Ca&ncel", "&Continue..."};
  const char* tips[2] = {"Click To Exit Without Saving Changes", "Click To Proceed"};
  for (int i = 0; i < 2; ++i) {
    CMD[size_t(i)] = new QPushButton(captions[i]);
    CMD[size_t(i)]->setObjectName(QString("CMD_%1").arg(i));
    CMD[size_t(i)]->setToolTip(tips[i]);
    // Buttons in a QDialog are auto-default, so Enter in the usage box would otherwise press one
    // of them.
    CMD[size_t(i)]->setAutoDefault(false);
    connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
    b->addWidget(CMD[size_t(i)]);
  }
  top->addLayout(b);
}

std::string SetDiversityImp::ini_path() {
  // The name is joined straight on, so Settings_Folder must end with its separator.
  return nv::shell::settings_globals().Settings_Folder + "diversity.ini";
}

// Mode 1 reads the file into the members; mode 0 writes the given usage and the lists' present
// choices, without updating the members. Other modes do nothing, and usage is ignored when
// reading.
void SetDiversityImp::Ini_IO(int16_t mode, double usage) {
  if (mode == 1) {
    if (nv::model::File_Exists(ini_path()) == 0) {
      Annual_Usage = 0;
      Energy_Unit = "Therms";
      Heat_Style = 0;
      return;
    }
    // Reset first, so a file that cannot be opened or ends early leaves 0, a blank unit and style
    // 0 for what was not read.
    Annual_Usage = 0;
    Energy_Unit.clear();
    Heat_Style = 0;
    nv::platform::VbTextReader in;
    if (!in.open(ini_path())) return;
    float v = 0;
    if (in.input_float(v)) Annual_Usage = v;
    std::string t;
    if (in.input_text(t)) Energy_Unit = t;
    int16_t s = 0;
    if (in.input_int16(s)) Heat_Style = s;
  } else if (mode == 0) {
    nv::platform::VbTextWriter out;
    if (!nv::model::Side_File_Opened(out, ini_path())) return;
    // Usage, unit, style code: the order in which mode 1 reads them.
    out.print_number(usage);
    out.print_line(LST[0]->currentText().toStdString());
    nv::lists::ComboBoxList l(LST[2]);
    // With nothing selected there is no code to ask for, and -1 is written.
    out.print_integer(LST[2]->currentIndex() < 0 ? -1 : nv::lists::Get_List_Code(l));
    nv::model::Side_File_Closed(out);
  }
}

void SetDiversityImp::Form_Load() {
  // The members must be read first, since the box and both selections below are set from them.
  Ini_IO(1);
  nv::lists::ComboBoxList e(LST[0]), s(LST[2]);
  nv::lists::Make_Unit_List(e, "ENERGY", 1);
  nv::lists::Make_Cust_List(s, "HEATSTYLE", 1);
  TXT->setText(q(nv::platform::vb_cstr_single(Annual_Usage)));
  nv::lists::Select_List_Text(e, Energy_Unit);
  // A blank or unknown unit may select nothing; the first entry is taken so that the list does not
  // stand empty. The heating style below is treated the same way.
  if (LST[0]->currentIndex() < 0 && LST[0]->count() > 0) LST[0]->setCurrentIndex(0);
  nv::lists::Select_List_Code(s, Heat_Style);
  if (LST[2]->currentIndex() < 0 && LST[2]->count() > 0) LST[2]->setCurrentIndex(0);
  // One slot for the place it opens at and the place it closes at.
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetDiversityImp, 0.5f, 0.5f, 0);
  // A fixed border: the dialog keeps the size of its contents.
  setFixedSize(sizeHint());
}

void SetDiversityImp::CMD_Click(int index) {
  if (index == 0) {
    nv::shell::settings_globals().Dialog_Result = -1;
  } else {
    // The usage is one number whole, checked and written as read.
    const std::optional<double> usage = nv::shell::Box_Value(TXT);
    // No usable number: the dialog stays open, nothing is written and Dialog_Result is unchanged.
    if (!usage) return;
    nv::shell::settings_globals().Dialog_Result = 0;
    Ini_IO(0, *usage);
  }
  // Reached by Cancel, or by Continue once the usage has been accepted.
  done(index == 0 ? QDialog::Rejected : QDialog::Accepted);
}

void SetDiversityImp::Form_Unload() {
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetDiversityImp, 0, 0);
}

bool SetDiversityImp::eventFilter(QObject* watched, QEvent* event) {
  // Keys are only swallowed here; unlike the calculator, this dialog has nothing to recompute.
  if (calculator_key(watched, event)) return true;
  return FormDialog::eventFilter(watched, event);
}

void Show_SetDiversityImp() {
  SetDiversityImp d(nv::shell::main_window_hooks().Main_Window());
  d.Form_Load();
  // Starts as cancelled; of the two buttons only Continue changes it to 0. The caller therefore
  // reads the outcome from Dialog_Result, as this function returns nothing and its dialog is gone
  // when it ends.
  nv::shell::settings_globals().Dialog_Result = -1;
  nv::shell::run_modal(d, [&] { d.CMD_Click(0); });
}

}  // namespace nv::analysis
