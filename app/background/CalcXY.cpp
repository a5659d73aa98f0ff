/*
 * Lays out the pipe network as a schematic by a breadth-first walk from one node. Calculate finds
 * the start by name, or offers the first usable node, and lists the live pipes at each node. It
 * then takes nodes from a queue and places each neighbour not yet reached at its pipe's distance,
 * in the next of eight directions. A node gets its coordinates before its turn in the queue,
 * because they are the origin for its own neighbours. Nodes with no path of live pipes to the
 * start keep their coordinates, and the window stays open afterwards.
 */
#include "background/CalcXY.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <cmath>
#include <vector>

#include "base/form_placement.h"
#include "base/geometry_helpers.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/undo_journal.h"
#include "editwin/editor_seams.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::background {
namespace {

constexpr const char* kTitleError = "Norvanta Error...";
// East, south, west, north, north-east, south-east as the six directions of
// a node's new neighbours; a node with more pipes than that goes on
// north-west and south-west, and round again.
constexpr float kAngles[] = {0.f,        4.712389f, 3.1415927f, 1.5707964f,
                             0.7853982f, 5.497787f, 2.3561945f, 3.926991f};
// Used for both x and y, which leaves 100000 units to the west and south before a coordinate turns
// negative.
constexpr double kStart = 100000;

// Brings typed and stored names to one form: " node 12 " becomes "NODE 12". Only a to z are
// raised; accented letters must match as they are.
std::string upper_trim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  size_t a = s.find_first_not_of(' ');
  s = a == std::string::npos ? std::string() : s.substr(a);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

}  // namespace

CalcXY::CalcXY(QWidget* parent) : FormDialog(parent) {
  setObjectName("CalcXY");
  setWindowTitle("XY Calculation...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* frame = new QGroupBox(this);
  auto* grid = new QGridLayout(frame);
  LBL = new QLabel("Starting Node Name:", frame);
  TXT = new QLineEdit(frame);
  TXT->setToolTip("Type A Value");
  TXT->setMinimumWidth(220);
  // The same 40 characters to which Calc_XY cuts the typed and the stored name.
  TXT->setMaxLength(40);
  TXT->installEventFilter(this);
  grid->addWidget(LBL, 0, 0);
  grid->addWidget(TXT, 0, 1);
  CMD[0] = new QPushButton("Ca&lculate", this);
  CMD[0]->setToolTip("Click To Calculate");
  CMD[1] = new QPushButton("&Close", this);
  CMD[1]->setToolTip("Click To Exit");
  for (int16_t i = 0; i < 2; ++i)
    connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  nv::shell::Lay_Out_Dialog(this, frame, {CMD[0], CMD[1]});
  adjustSize();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormCalcXY, 0.5f, 0.5f, 1);
}

void CalcXY::CMD_Click(int16_t index) {
  if (index == 1) {
    done(QDialog::Rejected);
    return;
  }
  // Cleared before the calculation, so it stays cleared even if the user then declines the first
  // node.
  nv::shell::model_io_state().Model_Saved = 0;
  Calc_XY();
}

void CalcXY::Calc_XY() {
  char b[257];
  const int32_t n = int32_t(GetNdtVal(0, b, 368));
  nv::editor::call_method("Grd_Close_Node_Page");
  nv::shell::Set_Busy_Pointer(-1);
  int16_t step = 1;
  const std::string name = upper_trim(TXT->text().left(40).toLatin1().toStdString());
  auto live = [&](int32_t i) { return int16_t(GetNdtChanged(i)) >= 0; };
  int32_t start = 0;
  // The first match wins, so of two nodes with the same name the lower record number is the start.
  for (int32_t i = 1; i <= n && start == 0; ++i) {
    if (!live(i)) continue;
    // Emptied first so that a call that writes nothing cannot leave the previous node's name to be
    // compared.
    b[0] = 0;
    GetNdtVal(i, b, 301);
    b[40] = 0;
    if (upper_trim(b) == name) start = i;
  }
  if (start == 0) {
    nv::shell::Set_Busy_Pointer(0);
    if (nv::platform::msg_box("Starting Node Not Found - Use First Node In Model...", kTitleError,
                              NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
      return;
    nv::shell::Set_Busy_Pointer(-1);
    for (int32_t i = 1; i <= n && start == 0; ++i)
      if (int16_t(GetNdtChanged(i)) != -1) start = i;
    if (start == 0) {
      nv::shell::Set_Busy_Pointer(0);
      nv::platform::msg_box("No Usable Node Found...", kTitleError, NV_MB_OK | NV_MB_CRITICAL);
      return;
    }
  }
  const auto& mv = nv::shell::model_values();
  const bool geographic = nv::shell::is_geographic_units(mv.Coord_Units);
  // Saved before the start is moved, under the same step variable as the nodes placed later.
  nv::editor::Undo_Save_Node(start, step, 0);
  // A geographic model keeps its start where it is: the plane start point
  // lies off the globe.
  if (!geographic) {
    SetNdtVal(start, 321, "", kStart);
    SetNdtVal(start, 322, "", kStart);
  }

  // Each node's live pipes in pipe order, as many as it has.
  std::vector<std::vector<int32_t>> adjacency(size_t(n) + 1);
  const int32_t pipes = int32_t(GetPdtVal(0, b, 100));
  for (int32_t p = 1; p <= pipes; ++p) {
    if (int16_t(GetPdtChanged(p)) < 0) continue;
    for (int16_t end : {81, 82}) {
      const int32_t node = int32_t(GetPdtVal(p, b, end));
      // An end outside the node range is left out. A pipe with both ends on one node is listed
      // twice, which does no harm as that node is already reached.
      if (node >= 1 && node <= n) adjacency[size_t(node)].push_back(p);
    }
  }
  std::vector<int32_t> queue{start};
  std::vector<char> reached(size_t(n) + 1, 0);
  // Nodes are marked when queued, not when taken out, so one joined by two pipes or closing a loop
  // is placed once only.
  reached[size_t(start)] = 1;
  std::string feet = "FEET";
  // Runs by index because the queue grows inside the loop, which could invalidate iterators.
  for (size_t h = 0; h < queue.size(); ++h) {
    const int32_t node = queue[h];
    const double x0 = GetNdtVal(node, b, 321), y0 = GetNdtVal(node, b, 322);
    int counter = 0;
    for (int32_t p : adjacency[size_t(node)]) {
      const int32_t from = int32_t(GetPdtVal(p, b, 81)), to = int32_t(GetPdtVal(p, b, 82));
      const int32_t m = from == node ? to : from;
      if (m < 1 || m > n || reached[size_t(m)]) continue;
      reached[size_t(m)] = 1;
      queue.push_back(m);
      // The distance when value 4 of the pipe is not 0: 100 coordinate units, or 100 feet
      // converted for a geographic model.
      double d = 100;
      if (GetPdtVal(p, b, 4) == 0) {
        // The pipe's length in its own units, into the coordinate units.
        double per_foot = GetPdtVal(p, b, 94);
        // Written as "not above 0" so that a NaN is caught along with zero and negatives; the
        // length is then taken as feet.
        if (!(per_foot > 0)) per_foot = 1;
        // A length of 50 at 3.28084 feet a unit is 164.042 feet before it goes into coordinate
        // units.
        d = nv::shell::Length_To_Coord_Units(float(GetPdtVal(p, b, 9) * per_foot), feet, y0);
      } else if (geographic) {
        d = nv::shell::Length_To_Coord_Units(100, feet, y0);
      }
      // The counter moves only for neighbours placed here: if the second of four is already
      // reached, the other three go east, south and west. A ninth goes east again.
      const float angle = kAngles[size_t(counter % 8)];
      ++counter;
      double x = 0, y = 0;
      nv::shell::Polar_Point(x0, y0, angle, float(d), x, y);
      nv::editor::Undo_Save_Node(m, step, 0);
      SetNdtVal(m, 321, "", x);
      SetNdtVal(m, 322, "", y);
    }
  }
  nv::shell::Set_Busy_Pointer(0);
  if (nv::shell::settings_globals().Preferences[1] != 0)
    nv::platform::msg_box("XY Coordinates Calculated...", "Norvanta Reminder...",
                          NV_MB_OK | NV_MB_INFORMATION);
}

void CalcXY::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormCalcXY, 0, 1); }

bool CalcXY::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TXT && event->type() == QEvent::FocusIn)
    QMetaObject::invokeMethod(TXT, &QLineEdit::selectAll, Qt::QueuedConnection);
  if (watched == TXT && nv::shell::Enter_Moves_Focus(this, event)) return true;
  return FormDialog::eventFilter(watched, event);
}

void Show_CalcXY() {
  CalcXY d(nv::shell::neighbour_seams().Main_Window());
  nv::shell::run_modal(d, [&] { d.CMD_Click(1); });
}

}  // namespace nv::background
