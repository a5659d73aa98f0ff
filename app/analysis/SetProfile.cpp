#include "analysis/SetProfile.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "model/model_file_set.h"
#include "platform/kept_files.h"
#include "platform/num_text.h"
#include "platform/private_files.h"

namespace nv::analysis {

namespace {

constexpr int16_t kFormSetProfile = 98;

const char* const kRowCaptions[] = {"Combined Profile (Combines All Selected Items)",
                                    "Elevation",
                                    "Pipe Flow",
                                    "Pipe Velocity",
                                    "Pressure",
                                    "Temperature"};

// One whole number a line, blanks around it allowed; false at the end or
// on a line that holds none.
bool read_int(std::istream& in, int64_t& out) {
  std::string line;
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return nv::platform::parse_int(line, out);
}

}  // namespace

const std::array<int32_t, 6>& profile_row_codes() {
  static const std::array<int32_t, 6> codes = {kProfileCombined, kProfileElevation, kProfileFlow,
                                               kProfileVelocity, kProfilePressure,  kProfileTemperature};
  return codes;
}

std::string profile_ini_path() { return nv::shell::settings_globals().Settings_Folder + "Profile.ini"; }

bool ProfileSettings::on(int32_t code) const {
  const auto& codes = profile_row_codes();
  for (size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == code) return checked[i];
  return false;
}

ProfileSettings Read_Profile_Ini() {
  ProfileSettings s;
  nv::platform::InputFile in(profile_ini_path());
  if (!in) return s;
  int64_t n = 0;
  if (!read_int(in, n)) return s;
  const auto& codes = profile_row_codes();
  for (int64_t i = 0; i <= n; ++i) {
    int64_t flag = 0, code = 0;
    if (!read_int(in, flag) || !read_int(in, code)) return s;
    // Each flag belongs to the row of the code written after it, wherever
    // the file put that row; a code of no row is read past.
    for (size_t k = 0; k < codes.size(); ++k)
      if (codes[k] == code) s.checked[k] = flag != 0;
  }
  int64_t style = 0;
  if (read_int(in, style) && style >= 0 && style <= 3) s.style = static_cast<int16_t>(style);
  return s;
}

SetProfile::SetProfile(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetProfile");
  setWindowTitle("Route Profile Options...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* outer = new QVBoxLayout(this);
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  auto* box = new QVBoxLayout(frame);
  box->addWidget(new QLabel("Items To Include...", frame));
  LST0 = new QListWidget(frame);
  LST0->setObjectName("LST0");
  LST0->setToolTip("Select (Check) The Desired Options");
  box->addWidget(LST0);
  auto* line = new QFrame(frame);
  line->setFrameShape(QFrame::HLine);
  box->addWidget(line);
  box->addWidget(new QLabel("Selection Style...", frame));
  const char* captions[] = {"Individual Graphical Selection", "Trace Downstream", "Trace Upstream",
                            "Trace To Primary Source"};
  const char* tips[] = {"Select To Individually Choose The Pipes To Include In The Route Profile",
                        "Select To Include The Pipes On A Downstream Trace",
                        "Select To Include The Pipes On An Upstream Trace",
                        "Select To Include The Pipes On An Upstream Primary Source Trace"};
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    OPT[i] = new QRadioButton(captions[i], frame);
    OPT[i]->setObjectName(QString("OPT%1").arg(i));
    OPT[i]->setToolTip(tips[i]);
    group->addButton(OPT[i], i);
    box->addWidget(OPT[i]);
  }
  outer->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  CMD[0] = new QPushButton("Ca&ncel", this);
  CMD[0]->setToolTip("Click To Exit Without Creating A Route Profile");
  CMD[1] = new QPushButton("&Continue...", this);
  CMD[1]->setToolTip("Click To Proceed & Create A Route Profile");
  for (int i = 0; i < 2; ++i) {
    CMD[i]->setObjectName(QString("CMD%1").arg(i));
    CMD[i]->setAutoDefault(false);
    buttons->addWidget(CMD[i]);
    connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  outer->addLayout(buttons);
  outer->setSizeConstraint(QLayout::SetFixedSize);
  Form_Load();
}

void SetProfile::Form_Load() {
  LST0->clear();
  const auto& codes = profile_row_codes();
  for (size_t i = 0; i < codes.size(); ++i) {
    auto* item = new QListWidgetItem(kRowCaptions[i], LST0);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, codes[i]);
  }
  LST0->setMinimumHeight(LST0->sizeHintForRow(0) * 6 + 2 * LST0->frameWidth() + 4);
  LST0->setMinimumWidth(LST0->sizeHintForColumn(0) + 2 * LST0->frameWidth() + 8);
  Profile_Ini_IO(0);
  adjustSize();
  nv::shell::Restore_Form_Placement(this, kFormSetProfile, 0.5f, 0.5f, 0);
}

void SetProfile::Profile_Ini_IO(int16_t mode) {
  if (mode == 0) {
    const ProfileSettings s = Read_Profile_Ini();
    for (int i = 0; i < LST0->count() && i < static_cast<int>(s.checked.size()); ++i)
      LST0->item(i)->setCheckState(s.checked[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    if (s.style >= 0) OPT[static_cast<size_t>(s.style)]->setChecked(true);
    return;
  }
  // Written whole beside the old file, then put in its place; a failure is
  // said, once.
  nv::platform::VbTextWriter out;
  if (!nv::model::Side_File_Opened(out, profile_ini_path())) return;
  out.print_line(std::to_string(LST0->count() - 1));
  for (int i = 0; i < LST0->count(); ++i) {
    out.print_line(LST0->item(i)->checkState() == Qt::Checked ? "1" : "0");
    out.print_line(std::to_string(LST0->item(i)->data(Qt::UserRole).toInt()));
  }
  for (int i = 0; i < 4; ++i)
    if (OPT[static_cast<size_t>(i)]->isChecked()) {
      out.print_line(std::to_string(i));
      break;
    }
  nv::model::Side_File_Closed(out);
}

void SetProfile::CMD_Click(int index) {
  auto& result = nv::shell::settings_globals().Dialog_Result;
  if (index == 1) {
    Profile_Ini_IO(1);
    for (int i = 0; i < 4; ++i)
      if (OPT[static_cast<size_t>(i)]->isChecked()) {
        result = static_cast<int16_t>(i);
        break;
      }
  } else {
    result = -1;
  }
  done(QDialog::Accepted);
}

void SetProfile::reject() { CMD_Click(1); }

void SetProfile::Form_Unload() {
  Profile_Ini_IO(1);
  nv::shell::Save_Form_Placement(this, kFormSetProfile, 0, 0);
}

void Show_SetProfile() {
  SetProfile d(nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window()
                                                        : nullptr);
  nv::shell::run_modal(d, [&] { d.CMD_Click(0); });
}

}  // namespace nv::analysis
