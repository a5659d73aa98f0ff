/*
 * Turns a scan resolution and a drawing scale into feet a pixel and shows the result while the
 * user types. The constructor loads the last texts from an ini file, connects the boxes and
 * computes once; from then on each text change runs DAT_Change. Apply checks both boxes, hands the
 * shown factor to the callback held by calc_bmp_target and closes, while Close leaves the callback
 * alone. A fixed text stands for "no factor" from the calculation through to Apply, which compares
 * against it.
 */
#include "background/CalcBMP.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "lists/pick_list_frame.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "proptables/table_codes.h"

namespace nv::background {
namespace {

constexpr const char* kPerInch = "Pixels Per Inch (DPI)";
constexpr const char* kInchFeet = "Inch = Feet";
// The boxes as their refusals name them, by their captions.
constexpr const char* kResolutionName = "Image Resolution";
constexpr const char* kScaleName = "Image Scale";

// Texts are held as Latin-1 bytes; a typed character outside that set does not survive the
// conversion.
std::string latin1(const QString& s) { return s.toLatin1().toStdString(); }
QString from_latin1(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

}  // namespace

std::string calc_bmp_ini_path() { return nv::shell::settings_globals().Settings_Folder + "CalcBMP.ini"; }

// A missing or short file is no error: the fields not reached keep their defaults.
CalcBMPValues read_calc_bmp_ini(const std::string& path) {
  CalcBMPValues v;
  nv::platform::InputFile in(path, std::ios::binary);
  // The order is that of the lines in the file and must match write_calc_bmp_ini.
  std::string* fields[] = {&v.resolution, &v.feet, &v.resolution_unit, &v.feet_unit};
  std::string line;
  for (std::string* f : fields) {
    if (!std::getline(in, line)) break;
    // The file is opened as binary, so getline leaves the carriage return of each line end in
    // place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A value box keeps at most a line of sensible length.
    if (line.size() > 255) line.resize(255);
    // An empty value line keeps the default, an empty unit line is taken as it is: "300" followed
    // by an empty line gives resolution 300 and feet "1.00".
    if (!line.empty() || (f != &v.resolution && f != &v.feet)) *f = line;
  }
  return v;
}

bool write_calc_bmp_ini(const std::string& path, const CalcBMPValues& v) {
  nv::platform::ReplacingFile out(path);
  out << v.resolution << "\r\n" << v.feet << "\r\n" << v.resolution_unit << "\r\n" << v.feet_unit << "\r\n";
  return out.commit();
}

std::string calc_bmp_factor(const std::string& resolution, const std::string& feet) {
  // Each box one number by the user's decimal mark: one that only begins
  // with a number gives no factor (it was read by its leading digits).
  double dpi = 0, f = 0;
  if (!nv::shell::whole_number(resolution, dpi) || !nv::shell::whole_number(feet, f)) return kNoScaleFactor;
  // A resolution of 0 cannot divide. A scale of 0 can be divided and gives a factor of zero.
  if (dpi == 0 || !std::isfinite(dpi) || !std::isfinite(f)) return kNoScaleFactor;
  // 100 feet an inch at 300 pixels an inch is 0.3333 feet a pixel, shown to three decimals as
  // 0.333.
  return nv::tables::format_number(f / dpi, "0.000");
}

std::function<void(const std::string&)>& calc_bmp_target() {
  // One function for the whole program, empty until someone assigns through the returned
  // reference.
  static std::function<void(const std::string&)> f;
  return f;
}

CalcBMP::CalcBMP(QWidget* parent) : FormDialog(parent) {
  setObjectName("CalcBMP");
  setWindowTitle("Scale Factor Calculation...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* frame = new QGroupBox(this);
  auto* grid = new QGridLayout(frame);
  const char* labels[] = {"Image Resolution:", "Image Scale:  1 =", "Scale Factor:"};
  const char* units[] = {kPerInch, kInchFeet};
  for (size_t i = 0; i < 3; ++i) {
    LBL[i] = new QLabel(labels[i], frame);
    grid->addWidget(LBL[i], int(i), 0);
  }
  const CalcBMPValues saved = read_calc_bmp_ini(calc_bmp_ini_path());
  for (size_t i = 0; i < 2; ++i) {
    DAT[i] = new QLineEdit(from_latin1(i == 0 ? saved.resolution : saved.feet), frame);
    DAT[i]->setToolTip("Type A Value");
    DAT[i]->setMinimumWidth(110);
    DAT[i]->installEventFilter(this);
    LST[i] = new QComboBox(frame);
    LST[i]->setToolTip("Select An Item From The List");
    lists[i] = std::make_unique<nv::lists::ComboBoxList>(LST[i]);
    lists[i]->add_item(units[i], 1);
    lists[i]->set_list_index(0);
    LST[i]->setMinimumContentsLength(int(std::string(units[i]).size()));
    grid->addWidget(DAT[i], int(i), 1);
    grid->addWidget(LST[i], int(i), 2);
    // Connected after the box has its saved text, so no change signal reaches DAT_Change while PNL
    // is still null.
    connect(DAT[i], &QLineEdit::textChanged, this, [this] { DAT_Change(); });
  }
  PNL = new QLabel(frame);
  PNL->setToolTip("Calculated Value");
  PNL->setFrameShape(QFrame::Panel);
  PNL->setFrameShadow(QFrame::Sunken);
  PNL->setAutoFillBackground(true);
  QPalette pal = PNL->palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 192));
  PNL->setPalette(pal);
  grid->addWidget(PNL, 2, 1);
  CMD[1] = new QPushButton("&Apply", this);
  CMD[1]->setToolTip("Click To Exit & Apply Calculated Value");
  CMD[0] = new QPushButton("&Close", this);
  CMD[0]->setToolTip("Click To Exit");
  for (int16_t i = 0; i < 2; ++i)
    connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  nv::shell::Lay_Out_Dialog(this, frame, {CMD[1], CMD[0]});
  adjustSize();
  // Fixed only after adjustSize has fitted the window to its contents.
  setFixedSize(size());
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormCalcBMP, 0.5f, 0.5f, 0);
  // No signal fired for the loaded texts, so the first result is computed here.
  DAT_Change();
}

void CalcBMP::DAT_Change() {
  // Code 1 is the unit entry the constructor added. Without it the box counts as "0", which for
  // the resolution means no factor.
  const std::string dpi = nv::lists::Get_List_Code(*lists[0]) == 1 ? latin1(DAT[0]->text()) : "0";
  const std::string feet = nv::lists::Get_List_Code(*lists[1]) == 1 ? latin1(DAT[1]->text()) : "0";
  PNL->setText(from_latin1(calc_bmp_factor(dpi, feet)));
}

void CalcBMP::CMD_Click(int16_t index) {
  // Apply takes the boxes as numbers, said where they are typed.
  double v = 0;
  // The resolution is checked first, and the scale only if that passes. The number in v is not
  // used further; the factor comes from the panel. A refusal keeps the window open.
  if (index == 1 && !(nv::shell::Typed_Box_Number(DAT[0], v, nv::shell::Any_Number(kResolutionName)) &&
                      nv::shell::Typed_Box_Number(DAT[1], v, nv::shell::Any_Number(kScaleName))))
    return;
  // Only a computed factor goes to the scale box: "9999999" stands for none.
  if (index == 1 && calc_bmp_target()) {
    const std::string factor = latin1(PNL->text());
    // With no factor the window still closes as accepted, but the target is not called.
    if (factor != kNoScaleFactor) calc_bmp_target()(factor);
  }
  done(index == 1 ? QDialog::Accepted : QDialog::Rejected);
}

void CalcBMP::Form_Unload() {
  // The boxes are kept as typed, even a text that is no number; the next opening then shows no
  // factor until it is corrected.
  CalcBMPValues v{latin1(DAT[0]->text()), latin1(DAT[1]->text()), lists[0]->text(), lists[1]->text()};
  write_calc_bmp_ini(calc_bmp_ini_path(), v);
  nv::shell::Save_Form_Placement(this, nv::shell::kFormCalcBMP, 0, 0);
}

bool CalcBMP::eventFilter(QObject* watched, QEvent* event) {
  for (QLineEdit* d : DAT) {
    if (watched != d) continue;
    // Queued so that it runs after the click that gave the focus; that click would otherwise place
    // the cursor and drop the selection.
    if (event->type() == QEvent::FocusIn) QMetaObject::invokeMethod(d, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (nv::shell::Enter_Moves_Focus(this, event)) return true;
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_CalcBMP() {
  CalcBMP d(nv::shell::neighbour_seams().Main_Window());
  // The action handed over is Close, so it never reaches the target.
  nv::shell::run_modal(d, [&] { d.CMD_Click(0); });
}

}  // namespace nv::background
