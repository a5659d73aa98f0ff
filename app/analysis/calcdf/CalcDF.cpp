/*
 * Works out the design factor that brings the model's total load to a flow the user types, and
 * stores it in the header on request. Form_Load fills the boxes from the header, CMD_CALC_Click
 * sums the node loads and solves for the factor, and CMD_APPLY_Click writes it back. The two
 * clicks share no variable: the calculated text in DAT_DF_CALC is what Apply reads. Apply is
 * therefore enabled after a successful calculation and disabled again after a failed one.
 */
#include "analysis/calcdf/CalcDF.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "analysis/SetSolve.h"
#include "analysis/header_numbers.h"
#include "base/engineering_helpers.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::analysis {
namespace {

// Box text is turned from UTF-8 to the program's ANSI strings here and back in set_text; unit
// names with characters beyond ASCII would not match otherwise.
std::string text_of(const QLineEdit* e) { return nv::platform::utf8_to_ansi(e->text().toStdString()); }
std::string text_of(const QComboBox* c) { return nv::platform::utf8_to_ansi(c->currentText().toStdString()); }
void set_text(QLineEdit* e, const std::string& t) { e->setText(QString::fromStdString(nv::platform::ansi_to_utf8(t))); }
// The header's design factor as stored now: the copy the solve window
// keeps may be older.
double current_design_factor() { return nv::platform::vb_val(nv::model::Get_Hdr_Text(10)); }

}  // namespace

// Adds up the loads below zero, so both totals end at 0 or less and positive flows do not offset
// them.
DesignLoads Sum_Design_Loads() {
  DesignLoads d;
  char none[64] = {};
  const int32_t n = int32_t(GetNdtVal(0, none, 368));
  auto v = [&](int32_t r, int32_t code) { return GetNdtVal(r, none, code); };
  for (int32_t i = 1; i <= n; ++i) {
    if (int16_t(GetNdtChanged(i)) == -1 || v(i, 384) == 0) continue;
    const double base = v(i, 365);
    // The conditional yields a reference, so += adds to whichever total field 307 selects. A
    // nonzero 306 or 308 leaves the base load out.
    if (v(i, 306) == 0 && v(i, 308) == 0 && base < 0) (v(i, 307) != 0 ? d.adjustable : d.fixed) += base;
    // With 312 at zero two more loads count: 310 goes to either total by field 311, while 341 is
    // fixed in each case. A node with -10 in 310, marked adjustable, and -4 in 341 adds -10 and -4
    // to the two totals.
    if (v(i, 312) == 0) {
      const double ext = v(i, 310), fixed = v(i, 341);
      if (ext < 0) (v(i, 311) != 0 ? d.adjustable : d.fixed) += ext;
      if (fixed < 0) d.fixed += fixed;
    }
  }
  return d;
}

CalcDF::CalcDF(QWidget* parent) : FormDialog(parent) {
  setObjectName("CalcDF");
  setWindowTitle("Design Factor Calculation...");
  auto* g = new QGridLayout(this);
  // Takes the member pointer by reference, so one call creates the box, stores it in the member
  // and returns it for the layout.
  auto locked = [&](QLineEdit*& e) {
    e = new QLineEdit(this);
    e->setReadOnly(true);
    e->setToolTip("Calculated Value");
    e->setStyleSheet("background-color: #FFFFC0;");  // &HC0FFFF
    e->setFixedWidth(110);
    return e;
  };
  g->addWidget(new QLabel("Current Design Factor:", this), 0, 0);
  g->addWidget(locked(DAT_DF), 0, 1);
  g->addWidget(new QLabel("Desired Total System Flow:", this), 1, 0);
  DAT_Q = new QLineEdit(this);
  DAT_Q->setToolTip("Type A Value");
  DAT_Q->setFixedWidth(110);
  g->addWidget(DAT_Q, 1, 1);
  LST_QUS = new QComboBox(this);
  LST_QUS->setToolTip("Dimensional Unit - Select An Item From The List");
  g->addWidget(LST_QUS, 1, 2);
  g->addWidget(new QLabel("Current Total System Flow:", this), 2, 0);
  g->addWidget(locked(DAT_Q_CALC), 2, 1);
  UNITS_QUS = new QLabel(this);
  g->addWidget(UNITS_QUS, 2, 2);
  g->addWidget(new QLabel("Calculated Design Factor:", this), 3, 0);
  g->addWidget(locked(DAT_DF_CALC), 3, 1);
  auto* buttons = new QHBoxLayout;
  CMD_CALC = new QPushButton("Ca&lculate", this);
  CMD_CALC->setToolTip("Click To Calculate");
  CMD_APPLY = new QPushButton("&Apply", this);
  CMD_APPLY->setToolTip("Click To Exit & Apply The Calculated Value");
  CMD_CLOSE = new QPushButton("Ca&ncel", this);
  CMD_CLOSE->setToolTip("Click To Exit");
  for (QPushButton* b : {CMD_CALC, CMD_APPLY, CMD_CLOSE}) {
    // In a dialog, Enter in a text box presses an auto-default button; switching this off keeps
    // Enter from starting a calculation or closing the window.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  g->addLayout(buttons, 4, 0, 1, 3);
  g->setSizeConstraint(QLayout::SetFixedSize);
  connect(CMD_CALC, &QPushButton::clicked, this, [this] { CMD_CALC_Click(); });
  connect(CMD_APPLY, &QPushButton::clicked, this, [this] { CMD_APPLY_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  connect(LST_QUS, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { LST_QUS_Click(); });
  // Runs last, because it writes to the boxes and the list created above.
  Form_Load();
}

void CalcDF::Form_Load() {
  set_text(DAT_DF, nv::platform::format_fixed(current_design_factor(), 4));
  set_text(DAT_Q, nv::platform::vb_cstr(nv::platform::vb_val(nv::model::Get_Hdr_Text(135))));
  nv::lists::ComboBoxList units(LST_QUS);
  nv::lists::Make_Unit_List(units, "QUS", 1);
  std::string unit = nv::model::Get_Hdr_Text(136);
  // A header without a flow unit falls back to the model's own unit name.
  if (nv::shell::Buffer_To_Text(unit, 0).empty()) unit = nv::shell::model_values().Unit_Names[8];
  nv::lists::Select_List_Text(units, unit, 0);
  // Called directly because the list sends no signal when the selected index does not change,
  // which could leave the label blank.
  LST_QUS_Click();
  CMD_APPLY->setEnabled(false);
  nv::shell::Restore_Form_Placement(this, 0, 0.5f, 0.5f, 0);
}

void CalcDF::LST_QUS_Click() { UNITS_QUS->setText(LST_QUS->currentText()); }

void CalcDF::CMD_CALC_Click() {
  const double factor = nv::shell::Get_Unit_Factor("QUS", text_of(LST_QUS));
  double typed = 0;
  if (!nv::shell::typed_cell_number(text_of(DAT_Q), typed, nv::shell::Box_Field_Name(DAT_Q))) {
    DAT_Q->setFocus();
    DAT_Q->selectAll();
    return;
  }
  // The sign is dropped, so -500 and 500 ask for the same flow. The loads are negative and are
  // compared by magnitude as well.
  const double desired = std::fabs(typed) * factor;
  nv::shell::Set_Busy_Pointer(-1);
  const DesignLoads d = Sum_Design_Loads();
  nv::shell::Set_Busy_Pointer(0);
  // Solves desired = fixed + factor x adjustable in base units. For 1000 desired, 200 fixed and
  // 400 adjustable the factor is 2. Without adjustable load it is 0, which leads to the messages
  // below.
  const float df = d.adjustable != 0 ? float((desired - std::fabs(d.fixed)) / std::fabs(d.adjustable)) : 0.0f;
  // The present total under the stored factor: 200 fixed and 400 adjustable at 1.5 make 800, then
  // divided into the chosen unit.
  const double total = std::fabs(d.fixed + d.adjustable * current_design_factor()) / (factor != 0 ? factor : 1);
  set_text(DAT_Q_CALC, nv::tables::format_number(total, nv::shell::Get_Num_Format(8)));
  // The same range test as for header item 10 decides here, so Apply cannot be reached with a
  // factor outside it.
  if (df > 0 && Header_Item_In_Range(10, df)) {
    set_text(DAT_DF_CALC, nv::platform::format_fixed(df, 4));
    CMD_APPLY->setEnabled(true);
    return;
  }
  // A failed calculation leaves nothing that Apply could take for its own.
  DAT_DF_CALC->clear();
  CMD_APPLY->setEnabled(false);
  if (df > 0) {
    // A factor the solve would refuse is not offered.
    nv::shell::Refuse_Out_Of_Range("Design Factor", "Model", nv::platform::format_fixed(df, 4));
    return;
  }
  // A model whose loads are all fixed has load, none that the factor moves.
  nv::platform::msg_box(
      d.adjustable == 0 && d.fixed == 0
          ? "A New Design Factor Cannot Be Calculated - There Is No Load Assigned To The Model..."
      : d.adjustable == 0
          ? "A New Design Factor Cannot Be Calculated - No Load Is Marked To Be Adjusted By The Design Factor..."
          : "A New Design Factor Cannot Be Calculated - The Fixed (Unadjustable) Load Is Greater Than The "
            "Specified New Total System Load...",
      nv::shell::msg::kTitleError, NV_MB_OK);
}

// Stores the four-decimal text from the box, not the unrounded factor. Answering No also closes
// the dialog, but leaves the header as it was.
void CalcDF::CMD_APPLY_Click() {
  const std::string calculated = text_of(DAT_DF_CALC);
  const int32_t answer = nv::platform::msg_box(
      "The Current Design Factor Is, " + text_of(DAT_DF) + ". The Calculated Design Factor Is, " + calculated +
          " - Apply The Calculated Value Now...",
      nv::shell::msg::kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION);
  if (answer == NV_ID_YES && !calculated.empty()) {
    // The value as the header keeps numbers: "." whatever the locale.
    nv::model::set_hdr_text(10, calculated);
    // The numeric copy changes together with the header text, so that code reading either one sees
    // the same factor.
    nv::model::header_globals().Design_Factor = nv::platform::vb_val(calculated);
    // The header is the model's too: closing must ask to keep the factor.
    nv::shell::model_io_state().Model_Saved = 0;
    // The stored solution was made with the old factor, so its state is reset along with the
    // change.
    nv::shell::Set_Solution_State(0);
    // An open solve window gets the new factor in its box, because it keeps its own copy; the
    // reminder is for the case where none is open.
    if (SetSolve* s = SetSolve::instance())
      s->DAT[0]->setText(QString::fromStdString(calculated));
    else if (nv::shell::settings_globals().Reminders_On != 0)
      nv::platform::msg_box("Solve The Model To Calculate New Pressure & Load Values...",
                            nv::shell::msg::kTitleReminder, NV_MB_OK);
    double load = 0;
    // The desired flow is kept for the next opening if its text reads as a number; otherwise item
    // 135 keeps its old value.
    if (nv::shell::whole_number(text_of(DAT_Q), load))
      nv::model::set_hdr_text(135, nv::shell::Num_To_Dll_Text(load));
    nv::model::set_hdr_text(136, text_of(LST_QUS));
  }
  done(QDialog::Accepted);
}

void CalcDF::CMD_CLOSE_Click() { done(QDialog::Rejected); }

void CalcDF::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormCalcDF, 0, 0); }

void Show_CalcDF() {
  // The main window hook may be unset, in which case the dialog opens without a parent.
  auto& f = nv::shell::neighbour_seams().Main_Window;
  CalcDF w(f ? f() : nullptr);
  // The dialog lives on the stack, so this call has to last until it is closed.
  nv::shell::run_modal(w, [&] { w.CMD_CLOSE_Click(); });
}

}  // namespace nv::analysis
