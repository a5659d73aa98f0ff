/*
 * Offers the attachment kinds in a modal list and reports the choice by its code, not its row. The
 * constructor fills the list and selects the code remembered with the window's placement. Either
 * button writes the shared Dialog_Result before closing, which the caller reads once
 * Show_SetAttachmentType returns. On unload the selected code goes back into the placement for the
 * next opening.
 */
#include "background/SetAttachmentType.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "lists/pick_list_frame.h"

namespace nv::background {
namespace {

// The code is what callers receive and what is remembered, so a caption may be reworded but a code
// must keep its meaning.
struct Kind {
  const char* caption;
  int16_t code;
};
constexpr Kind kKinds[] = {
    {"BMP - Windows Bitmap Style Raster Or Image File", 1},
    {"DXF - Drawing Exchange Format Style CAD File", 2},
    {"Geographic Map Service", 11},
    {"JPG - Joint Photographic Experts Group (JPEG) Style Raster Or Image File", 6},
    {"KML - Keyhole Markup Language Style GIS File", 8},
    {"PDF - Portable Document Format Style Document File", 4},
    {"SHP - Shapefile Style GIS File", 3},
    {"TIF - Tagged Image File Format (TIFF) Style Raster Or Image File", 7},
};

}  // namespace

SetAttachmentType::SetAttachmentType(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetAttachmentType");
  setWindowTitle("Attachment File Type...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  FRM = new QGroupBox("Select A File Type...", this);
  auto* box = new QVBoxLayout(FRM);
  LST = new QListWidget(FRM);
  LST->setToolTip("Attachment File Type - Select An Item From The List");
  LST->setSelectionMode(QAbstractItemView::SingleSelection);
  box->addWidget(LST);
  list = std::make_unique<nv::lists::ListWidgetList>(LST, true);
  CMD[0] = new QPushButton("Ca&ncel", this);
  CMD[0]->setToolTip("Click To Exit Without Saving Changes");
  CMD[1] = new QPushButton("&Continue...", this);
  CMD[1]->setToolTip("Click To Proceed");
  for (int16_t i = 0; i < 2; ++i)
    connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  // A double click does the same as Continue.
  connect(LST, &QListWidget::itemDoubleClicked, this, [this] { CMD_Click(1); });

  // Opening: the kinds, the map service only while the online map is on,
  // and the last answer (the first entry when it is not offered).
  const bool map_on = nv::shell::startup_globals().GeoMap_On != 0;
  for (const Kind& k : kKinds)
    if (k.code != 11 || map_on) list->add_item(k.caption, k.code);
  // The longest caption shows whole.
  LST->setMinimumWidth(LST->sizeHintForColumn(0) + 2 * LST->frameWidth() + 24);
  LST->setMinimumHeight(LST->sizeHintForRow(0) * (LST->count() + 1) + 2 * LST->frameWidth());
  nv::shell::Lay_Out_Dialog(this, FRM, {CMD[0], CMD[1]});
  adjustSize();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetAttachmentType, 0.5f, 0.5f, 1);
  // The tab_index field carries a kind code for this window. A remembered 11 finds no entry while
  // the map is off, and the first entry is taken instead.
  const int16_t last = nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetAttachmentType].tab_index;
  nv::lists::Select_List_Code(*list, last);
  if (list->list_index() < 0 && list->count() > 0) list->set_list_index(0);
}

void SetAttachmentType::CMD_Click(int16_t index) {
  nv::shell::settings_globals().Dialog_Result = index == 1 ? int16_t(nv::lists::Get_List_Code(*list)) : -1;
  done(index == 1 ? QDialog::Accepted : QDialog::Rejected);
}

void SetAttachmentType::Form_Unload() {
  // A negative code, with nothing selected, is stored as 0, which no kind uses, so the next
  // opening falls back to the first entry.
  const int32_t shown = nv::lists::Get_List_Code(*list);
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetAttachmentType, int16_t(shown < 0 ? 0 : shown), 1);
}

void Show_SetAttachmentType() {
  // Set in advance, so the answer reads as cancelled unless Continue replaces it.
  nv::shell::settings_globals().Dialog_Result = -1;
  SetAttachmentType d(nv::shell::neighbour_seams().Main_Window());
  nv::shell::run_modal(d, [&] { d.CMD_Click(0); });
}

}  // namespace nv::background
