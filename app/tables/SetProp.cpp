/*
 * Runs a modal dialog whose combo boxes mirror seven names held in the model header. The kChoices
 * table ties each box to its header item, list key, file extension and question, and both reading
 * and saving walk that table. Read_Lists goes from folder and header to the boxes; CMD_CLOSE_Click
 * goes back from the boxes to the header and then loads the tables. Changing the folder repeats
 * the reading step. The outcome is left in the global Dialog_Result.
 */
#include "tables/SetProp.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/form_placement.h"
#include "base/library_imports.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "lists/file_lists.h"
#include "lists/list_control.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"
#include "proptables/property_tables.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"

namespace nv::tables {

using namespace nv::platform;
using nv::shell::settings_globals;

namespace {

// The box is a pointer to member, so one constant table serves whichever dialog is open and is
// resolved with this->*c.box. CMD_CLOSE_Click walks the table by index with arrays of seven, so a
// new entry means changing those sizes and loop bounds too.
struct Choice {
  QComboBox* SetProp::*box;
  int16_t item;
  const char* key;
  const char* extension;
  const char* question;
};

// In the order Close takes them.
const Choice kChoices[] = {
    {&SetProp::LST_COMP, 63, "COMP_LUT", ".cpf",
     "Selected Compressor Property Table Does Not Exist - Continue..."},
    {&SetProp::LST_FITTING, 64, "FITTING_LUT", ".fpf",
     "Selected Fitting Property Table Does Not Exist - Continue..."},
    {&SetProp::LST_PIPE, 65, "PIPE_LUT", ".ppf", "Selected Pipe Property Table Does Not Exist - Continue..."},
    {&SetProp::LST_REG, 66, "REG_LUT", ".rpf",
     "Selected Regulator Property Table Does Not Exist - Continue..."},
    {&SetProp::LST_VALVE, 67, "VALVE_LUT", ".vpf",
     "Selected Valve Property Table Does Not Exist - Continue..."},
    {&SetProp::LST_WELL, 68, "WELL_LUT", ".wpf", "Selected Well Property Table Does Not Exist - Continue..."},
    {&SetProp::LST_SIZING_GRP, 103, "LST", ".lst",
     "Selected Pipe Sizing Group List Does Not Exist - Continue..."},
};

// Counterpart of the fromLatin1 calls that fill the boxes: names travel as one byte per character,
// so a character outside Latin-1 does not survive the trip.
std::string text_of(const QComboBox* c) { return c->currentText().toLatin1().toStdString(); }

}  // namespace

// Form_Load comes last because it writes to LBL_PATH and to the boxes kChoices points at, and
// these are null until the code above it has run.
SetProp::SetProp(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetProp");
  setWindowTitle(" Property Table Selection...");
  // CustomizeWindowHint with only a title hint leaves the title bar without a close button, so the
  // dialog is left through its buttons or through reject().
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* top = new QVBoxLayout(this);
  auto* path_frame = new QGroupBox("Current Property Table Path...", this);
  path_frame->setToolTip("Current Property Table Path Setting");
  auto* pl = new QHBoxLayout(path_frame);
  LBL_PATH = new QLabel(path_frame);
  LBL_PATH->setObjectName("LBL_PATH");
  LBL_PATH->setToolTip("Current Property Table Path Setting - Double-Click To Change ");
  LBL_PATH->setMinimumWidth(320);
  LBL_PATH->installEventFilter(this);
  CMD_PATH = new QPushButton("Change &Path", path_frame);
  CMD_PATH->setObjectName("CMD_PATH");
  CMD_PATH->setToolTip("Click To Change Current Property Table Path Setting");
  pl->addWidget(LBL_PATH, 1);
  pl->addWidget(CMD_PATH);
  top->addWidget(path_frame);
  auto* tables = new QGroupBox("Select Desired Property Tables...", this);
  auto* grid = new QGridLayout(tables);
  struct Row {
    // Address of the dialog's own field; the loop stores the new box there, which is what makes it
    // reachable through kChoices.
    QComboBox** box;
    const char* name;
    const char* label;
    const char* tip;
  };
  const Row rows[] = {
      {&LST_PIPE, "LST_PIPE",
       "Pipe:", "Pipe Property Table - Either Type A Value Or Select An Item From The List"},
      {&LST_REG, "LST_REG",
       "Regulator:", "Regulator Property Table - Either Type A Value Or Select An Item From The List"},
      {&LST_COMP, "LST_COMP",
       "Compressor:", "Compressor Property Table - Either Type A Value Or Select An Item From The List"},
      {&LST_VALVE, "LST_VALVE",
       "Valve:", "Valve Property Table - Either Type A Value Or Select An Item From The List"},
      {&LST_WELL, "LST_WELL",
       "Well:", "Well Property Table - Either Type A Value Or Select An Item From The List"},
      {&LST_FITTING, "LST_FITTING",
       "Fittings:", "Fittings Property Table - Either Type A Value Or Select An Item From The List"},
      {&LST_SIZING_GRP, "LST_SIZING_GRP", "Pipe Sizing Group:",
       "Pipe Sizing Property Table - Either Type A Value Or Select An Item From The List"},
      {&LST_SERVICE_SIZING, "LST_SERVICE_SIZING", "Service Sizing Table:", ""},
  };
  // Grid row counter. The divider takes a row of its own: the six property tables fill rows 0 to
  // 5, the line row 6, the sizing group row 7 and the service table row 8.
  int r = 0;
  for (const Row& row : rows) {
    if (*row.box == nullptr && std::string(row.name) == "LST_SIZING_GRP") {
      auto* line = new QFrame(tables);
      line->setFrameShape(QFrame::HLine);
      grid->addWidget(line, r++, 0, 1, 2);
    }
    auto* label = new QLabel(row.label, tables);
    auto* box = new QComboBox(tables);
    box->setObjectName(row.name);
    box->setEditable(true);
    box->setToolTip(row.tip);
    box->setMinimumWidth(260);
    grid->addWidget(label, r, 0);
    grid->addWidget(box, r, 1);
    *row.box = box;
    // The service box is created but kept out of sight. It has no entry in kChoices, so it is
    // neither filled nor saved here.
    if (std::string(row.name) == "LST_SERVICE_SIZING") {
      label->hide();
      box->hide();
    }
    ++r;
  }
  top->addWidget(tables);
  auto* buttons = new QHBoxLayout;
  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setObjectName("CMD_CLOSE");
  CMD_CLOSE->setToolTip("Click To Exit & Save Changes");
  CMD_CLOSE->setAutoDefault(false);
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setObjectName("CMD_CANCEL");
  CMD_CANCEL->setToolTip("Click To Exit Without Saving Changes");
  CMD_CANCEL->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(CMD_CLOSE);
  buttons->addWidget(CMD_CANCEL);
  top->addLayout(buttons);
  connect(CMD_PATH, &QPushButton::clicked, this, &SetProp::CMD_PATH_Click);
  connect(CMD_CLOSE, &QPushButton::clicked, this, &SetProp::CMD_CLOSE_Click);
  connect(CMD_CANCEL, &QPushButton::clicked, this, &SetProp::CMD_CANCEL_Click);
  Form_Load();
}

void SetProp::Form_Load() {
  LBL_PATH->setText(QString::fromLatin1(settings_globals().Property_Folder.c_str()));
  Read_Lists();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetProp, 0.5f, 0.5f, 0);
}

// Fills each list first and sets the text second, so that the header's name is what the box ends
// up showing. The boxes are editable, so a name without a matching file in the list is still
// displayed.
void SetProp::Read_Lists() {
  for (const Choice& c : kChoices) {
    QComboBox* box = this->*c.box;
    nv::lists::ComboBoxList l(box);
    nv::lists::Make_File_List(l, c.key, 1);
    box->setCurrentText(QString::fromLatin1(nv::model::Get_Hdr_Text(c.item).c_str()));
  }
}

// Read_Lists sets every box back to the header's name, so a choice not yet confirmed with Close is
// dropped when the path button is used, even if the folder stays the same.
void SetProp::CMD_PATH_Click() {
  auto& path = table_seams().SetPath;
  if (path) path();
  LBL_PATH->setText(QString::fromLatin1(settings_globals().Property_Folder.c_str()));
  Read_Lists();
}

void SetProp::CMD_CLOSE_Click() {
  auto& g = settings_globals();
  nv::shell::model_io_state().Model_Saved = 0;
  // Every choice is checked before any is written, so that a No leaves the
  // header as it was rather than half changed.
  std::array<bool, 7> exists{};
  std::array<std::string, 7> names;
  for (size_t i = 0; i < 7; ++i) {
    const Choice& c = kChoices[i];
    names[i] = nv::shell::Buffer_To_Text(text_of(this->*c.box));
    // Item 103 is the one choice kept in the data-lists folder. For example, "steel" in LST_PIPE
    // is looked up as Property_Folder + "steel.ppf", while the same name in LST_SIZING_GRP is
    // Datalists_Folder + "steel.lst".
    const std::string folder = c.item == 103 ? g.Datalists_Folder : g.Property_Folder;
    exists[i] = nv::model::File_Exists(folder + names[i] + c.extension) != 0;
    if (!exists[i] && msg_box(c.question, msg::kTitleWarning, NV_MB_QUESTION | NV_MB_YESNO) != NV_ID_YES)
      return;
  }
  for (size_t i = 0; i < 7; ++i) {
    // A missing file the user agreed to pass over is not written: if only the valve table is
    // missing and the answer is Yes, item 67 keeps its former name and the other six are updated.
    if (!exists[i]) continue;
    // The sizing group name is also held in a global, which has to change together with the header
    // item.
    if (kChoices[i].item == 103) nv::model::header_globals().Size_Group_List_Name = names[i];
    nv::shell::SetHdrVal(kChoices[i].item, nv::shell::Make_Dll_Buffer(names[i]).c_str());
  }
  // Loading waits until the header holds the accepted names.
  int16_t recalc = 1, recolour = 1;
  Load_Property_Tables(recalc, recolour);
  process_events();
  g.Dialog_Result = 0;
  done(QDialog::Accepted);
}

// The header is not touched. reject() leads here as well, so Esc also gives -1.
void SetProp::CMD_CANCEL_Click() {
  settings_globals().Dialog_Result = -1;
  done(QDialog::Rejected);
}

void SetProp::Form_Unload() {
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetProp, 0, 0);
  auto& fp = nv::shell::form_placement_state();
  // The image is repainted only if a colour refresh is pending, the drawing window is open and the
  // path form is not.
  if (fp.Form_Table[nv::shell::kFormSetPath].open == 0 && property_table_state().Pipe_Color_Refresh != 0 &&
      fp.Form_Table[nv::shell::kFormGDI].open != 0) {
    auto& paint = table_seams().Paint_Image;
    if (paint) paint(1, 0);
  }
}

// QLabel has no double-click signal, so the constructor installs this filter on LBL_PATH.
// Returning true ends the handling of that event; all others go on to the base class.
bool SetProp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LBL_PATH && event->type() == QEvent::MouseButtonDblClick) {
    CMD_PATH_Click();
    return true;
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_SetProp() {
  SetProp d(nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr);
  nv::shell::run_modal(d, [&] { d.CMD_CANCEL_Click(); });
}

}  // namespace nv::tables
