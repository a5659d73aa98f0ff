/*
 * Runs the dialog that edits a model's attached background layers. The layer registry is copied
 * into a vector of entries, each list row carries the number of its entry, and the page shown
 * edits the entry selected. Changing the selection first saves the old page into its entry and
 * then fills the page for the new one, with a change mark recording what happened. The registry
 * takes the marked entries when the dialog is left by Close or Apply, while Cancel skips that
 * step. The DXF layer file and the map service settings are different: they go to disk whenever
 * their page is saved.
 */
#include "display/SetBackground.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

#include "background/CalcBMP.h"
#include "background/SetAttachmentType.h"
#include "background/dxf_layers.h"
#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/window_front.h"
#include "choosers/choose_file.h"
#include "display/background_layers.h"
#include "editwin/GDI.h"
#include "editwin/coord_entry.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "model/graphic_settings_file.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/gis/exports_dbf.h"
#include "store/gis/exports_gis.h"

namespace nv::editor {
namespace {

constexpr const char* kError = "Norvanta Error...";
constexpr const char* kWarning = "Norvanta Warning...";
// Serves as the list caption of a kind 11 layer and also as its stored file name. The stored name
// must not be empty, because Load_Layer_List skips records without one.
constexpr const char* kMapService = "Geographic Map Service";
// The registry's file name field holds this many characters.
constexpr size_t kMaxStoredPath = 256;

// Shown_Page holds one of these, and the Save functions compare it with their own page before they
// read any box.
constexpr int16_t kPageDxf = 0, kPageBmp = 1, kPageEmpty = 2, kPageShp = 3, kPagePdf = 4, kPageMap = 5;

// Entries, the registry and the file helpers hold ANSI text while Qt holds Unicode. This function
// and qt() are the two directions of that conversion, so text read from a widget goes through this
// one and text shown goes through the other.
std::string latin1(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }
QString qt(const std::string& s) { return QString::fromStdString(nv::platform::ansi_to_utf8(s)); }
void show_num(QLineEdit* e, double v) { e->setText(qt(nv::tables::format_number(v, ""))); }
// A value the conversion refuses becomes the limit on its side of zero instead of wrapping round,
// so 40000 gives 32767 and -40000 gives -32768. Callers can therefore store the result in a 16-bit
// field without a check of their own.
int16_t rounded16(double v) {
  int16_t out = 0;
  if (!nv::platform::to_int16_half_even(v, out)) out = v < 0 ? INT16_MIN : INT16_MAX;
  return out;
}
std::string upper(std::string s) { return nv::platform::ascii_upper(s); }

void error(const std::string& text) { nv::platform::msg_box(text, kError, NV_MB_OK | NV_MB_CRITICAL); }

bool editor_open() { return nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open != 0; }

QLineEdit* value_box(QWidget* parent, const char* tip) {
  auto* e = new QLineEdit(parent);
  e->setToolTip(tip);
  e->setMinimumWidth(120);
  return e;
}

QCheckBox* path_box(QWidget* parent) {
  auto* c = new QCheckBox("Use The Model Path Location For The Background Image File Location", parent);
  c->setToolTip(
      "Select To Indicate That The Model Files And Background Image Files Are Located In The Same Path "
      "Location");
  return c;
}

QPushButton* pick_button(QWidget* parent) {
  auto* b = new QPushButton("&Select In The Model", parent);
  b->setToolTip("Click To Select Insert Location");
  return b;
}

QComboBox* pick_list(QWidget* parent, const char* tip, bool editable = false) {
  auto* c = new QComboBox(parent);
  c->setToolTip(tip);
  c->setEditable(editable);
  c->setMinimumContentsLength(14);
  return c;
}

void add_caption(QGridLayout* g, int row, int col, const char* text, QWidget* parent) {
  g->addWidget(new QLabel(text, parent), row, col);
}

// The X and Y boxes of a page under their caption.
void add_point_rows(QGridLayout* g, int& row, const char* caption, QLineEdit* x, QLineEdit* y,
                    QWidget* parent, QPushButton* pick) {
  // The row counter is the caller's and is moved past what is added here. Starting at 0, the
  // caption takes row 0, X row 1, Y and the pick button row 2, and the caller goes on at row 3.
  g->addWidget(new QLabel(caption, parent), row++, 0, 1, 3);
  add_caption(g, row, 0, "X:", parent);
  g->addWidget(x, row++, 1);
  add_caption(g, row, 0, "Y:", parent);
  g->addWidget(y, row, 1);
  g->addWidget(pick, row++, 2);
}

// The map types a service offers: Google all four, Bing the first three.
void fill_map_types(nv::lists::ListControl& list, int count) {
  // An item's code is its position in this table, and that code is what a map layer stores as its
  // type. New types must be added at the end, or stored codes would change meaning; count may not
  // exceed the table's length.
  static const char* const kTypes[] = {"Road Map", "Satellite Image",
                                       "Combination Road Map & Satellite Image", "Terrain Map"};
  list.clear();
  for (int i = 0; i < count; ++i) list.add_item(kTypes[i], i);
}

}  // namespace

// One object for the whole program, made at the first call. It outlives the dialog, so what
// Form_Unload leaves in it can still be read after the window is gone.
BackgroundDialogState& background_dialog_state() {
  static BackgroundDialogState s;
  return s;
}

// Returns the field names in file order, or an empty list when the file cannot be opened.
// Fill_Page numbers the result from 1 and stores that number as the layer's data field, so the
// order and the absence of gaps matter.
std::vector<std::string> Read_DBF_Fields(const std::string& dbf_path) {
  std::vector<std::string> names;
  int16_t h = 0;
  if (DBFOpen(dbf_path.c_str(), &h) < 0 || h < 1) return names;
  // The code in the third argument selects what is asked for: -1 is used here for the number of
  // fields, and -2 below for the name of field i.
  const int32_t n = int32_t(DBFGetVal(h, 0, -1, "", nullptr));
  char buf[257] = {};
  for (int32_t i = 0; i < n; ++i) {
    // Stops at the first field that cannot be read instead of skipping it, since a gap would shift
    // the numbers of the fields after it. Leaving the loop rather than the function also lets the
    // file be closed.
    if (DBFGetVal(h, i, -2, "", buf) < 0) break;
    std::string name = nv::shell::Buffer_To_Text(std::string_view(buf, strnlen(buf, 256)));
    if (name.size() > 11) name.resize(11);
    names.push_back(name);
  }
  DBFClose(h);
  return names;
}

// Works in a fixed order: widgets, list adapters, signal handlers, layer list, choice lists and
// then the first page. The adapters and handlers need their widgets to exist, and the first page
// can select stored codes only once the choice lists are filled.
SetBackground::SetBackground(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetBackground");
  setWindowTitle("Background Image Settings...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  // The layer list and its buttons.
  FRM_FILES = new QGroupBox("Attached Background Image Files...", this);
  auto* files = new QVBoxLayout(FRM_FILES);
  FILE_LST = new QListWidget(FRM_FILES);
  FILE_LST->setToolTip("List Of Attached Background Images - Select One To Edit");
  FILE_LST->setMinimumSize(420, 260);
  files->addWidget(FILE_LST);
  auto* file_buttons = new QGridLayout;
  auto button = [&](const char* caption, const char* tip) {
    auto* b = new QPushButton(caption, FRM_FILES);
    b->setToolTip(tip);
    return b;
  };
  CMD_REMOVE = button("&Remove Selected Image", "Click To Remove The Selected Background Image");
  CMD_ATTACH = button("Attach New &Image", "Click To Attach A New Background Image");
  CMD_SELECT = button("&Select All Images", "Click To Select All Of The Background Images");
  CMD_UNSELECT = button("&Unselect All Images", "Click To Unselect All Of The Background Images");
  CMD_PATH = button("Change &Path For Selected File", "Click To Change Path Location For The Selected File");
  file_buttons->addWidget(CMD_ATTACH, 0, 0);
  file_buttons->addWidget(CMD_REMOVE, 0, 1);
  file_buttons->addWidget(CMD_SELECT, 1, 0);
  file_buttons->addWidget(CMD_UNSELECT, 1, 1);
  file_buttons->addWidget(CMD_PATH, 2, 0, 1, 2);
  files->addLayout(file_buttons);

  pages = new QStackedWidget(this);
  // Takes the frame pointer by reference so that the member is set before the page's controls are
  // created with it as their parent. The returned grid belongs to the frame, and the frame to the
  // stacked widget.
  auto page = [&](QGroupBox*& frame) {
    frame = new QGroupBox(this);
    pages->addWidget(frame);
    return new QGridLayout(frame);
  };
  auto focus_boxes = std::vector<QLineEdit*>{};

  // The empty page.
  page(FRM_EMPTY);

  // The bitmap page.
  {
    QGridLayout* g = page(FRM_BMP);
    int row = 0;
    DAT_BMP_X =
        value_box(FRM_BMP, "Horizontal (East-West) Insertion Location (In Coordinate Units) - Enter A Value");
    DAT_BMP_Y =
        value_box(FRM_BMP, "Vertical (North-South) Insertion Location (In Coordinate Units) - Enter A Value");
    CMD_BMP_PICK = pick_button(FRM_BMP);
    add_point_rows(g, row, "Insertion Point (Upper-Left Coordinates):", DAT_BMP_X, DAT_BMP_Y, FRM_BMP,
                   CMD_BMP_PICK);
    add_caption(g, row, 0, "Scale Factor:", FRM_BMP);
    DAT_BMP_SCALE = value_box(
        FRM_BMP, "Specifies The Number Of Coordinate Units Represented By One Pixel (Dot) - Enter A Value");
    g->addWidget(DAT_BMP_SCALE, row, 1);
    CMD_BMP_SCALE = new QPushButton("Ca&lculate Scale Factor", FRM_BMP);
    CMD_BMP_SCALE->setToolTip("Click To Calculate The Scale Factor Value");
    g->addWidget(CMD_BMP_SCALE, row++, 2);
    add_caption(g, row++, 1, "(Coordinate-To-Pixel Ratio)", FRM_BMP);
    add_caption(g, row, 0, "Overlap Style:", FRM_BMP);
    LST_BMP_OVERLAP = pick_list(FRM_BMP, "Select An Item From The List");
    g->addWidget(LST_BMP_OVERLAP, row++, 1, 1, 2);
    CK_BMP_PATH = path_box(FRM_BMP);
    g->addWidget(CK_BMP_PATH, row++, 0, 1, 3);
    g->setRowStretch(row, 1);
    focus_boxes.insert(focus_boxes.end(), {DAT_BMP_X, DAT_BMP_Y, DAT_BMP_SCALE});
  }

  // The PDF page.
  {
    QGridLayout* g = page(FRM_PDF);
    int row = 0;
    DAT_PDF_X =
        value_box(FRM_PDF, "Horizontal (East-West) Insertion Location (In Coordinate Units) - Enter A Value");
    DAT_PDF_Y =
        value_box(FRM_PDF, "Vertical (North-South) Insertion Location (In Coordinate Units) - Enter A Value");
    CMD_PDF_PICK = pick_button(FRM_PDF);
    add_point_rows(g, row, "Insertion Point (Upper-Left Coordinates):", DAT_PDF_X, DAT_PDF_Y, FRM_PDF,
                   CMD_PDF_PICK);
    OPT_PDF_FACTOR = new QRadioButton("Scale Factor:", FRM_PDF);
    DAT_PDF_FACTOR = value_box(
        FRM_PDF, "Specifies The Number Of Coordinate Units Represented By One Pixel (Dot) - Enter A Value");
    g->addWidget(OPT_PDF_FACTOR, row, 0);
    g->addWidget(DAT_PDF_FACTOR, row, 1);
    CMD_PDF_SCALE = new QPushButton("Ca&lculate Scale Factor", FRM_PDF);
    CMD_PDF_SCALE->setToolTip("Click To Calculate The Scale Factor Value");
    g->addWidget(CMD_PDF_SCALE, row++, 2);
    add_caption(g, row++, 1, "(Coordinate-To-Pixel Ratio)", FRM_PDF);
    OPT_PDF_RATIO = new QRadioButton("Scale Ratio - 1:", FRM_PDF);
    DAT_PDF_RATIO =
        value_box(FRM_PDF, "Specifies The Ratio Of One Image Unit To Model Coordinates - Enter A Value");
    g->addWidget(OPT_PDF_RATIO, row, 0);
    g->addWidget(DAT_PDF_RATIO, row++, 1);
    add_caption(g, row, 0, "Resolution:", FRM_PDF);
    DAT_PDF_RES = value_box(FRM_PDF, "Specifies The Resolution Used To Display The Image - Enter A Value");
    g->addWidget(DAT_PDF_RES, row, 1);
    add_caption(g, row++, 2, "(Dots Per Inch - DPI)", FRM_PDF);
    add_caption(g, row, 0, "Overlap Style:", FRM_PDF);
    LST_PDF_OVERLAP = pick_list(FRM_PDF, "Select An Item From The List");
    g->addWidget(LST_PDF_OVERLAP, row++, 1, 1, 2);
    CK_PDF_PATH = path_box(FRM_PDF);
    g->addWidget(CK_PDF_PATH, row++, 0, 1, 3);
    g->setRowStretch(row, 1);
    focus_boxes.insert(focus_boxes.end(), {DAT_PDF_X, DAT_PDF_Y, DAT_PDF_FACTOR, DAT_PDF_RATIO, DAT_PDF_RES});
  }

  // The DXF page.
  {
    QGridLayout* g = page(FRM_DXF);
    int row = 0;
    DAT_DXF_X =
        value_box(FRM_DXF,
                  "Horizontal (East-West) Value To Offset The Image Coordinates By When Loading - Enter A "
                  "Value In Model Coordinate Units");
    DAT_DXF_Y =
        value_box(FRM_DXF,
                  "Vertical (North-South) Value To Offset The Image Coordinates By When Loading - Enter A "
                  "Value In Model Coordinate Units");
    CMD_DXF_PICK = pick_button(FRM_DXF);
    add_point_rows(g, row, "Origin Shift (Model Coordinate Units):", DAT_DXF_X, DAT_DXF_Y, FRM_DXF,
                   CMD_DXF_PICK);
    add_caption(g, row, 0, "Scale Factor:", FRM_DXF);
    DAT_DXF_SCALE = value_box(
        FRM_DXF, "Indicates A Value To Multiply The Image Coordinates By When Loading - Enter A Value");
    g->addWidget(DAT_DXF_SCALE, row++, 1);
    add_caption(g, row++, 1, "(Drawing Unit-To-Coordinate Ratio)", FRM_DXF);
    LBL_DXF_LINEWT = new QLabel("Line Weight:", FRM_DXF);
    g->addWidget(LBL_DXF_LINEWT, row, 0);
    DAT_DXF_LINEWT = value_box(FRM_DXF, "Line Display Width (In Pixels) - Enter A Value");
    g->addWidget(DAT_DXF_LINEWT, row++, 1);
    CK_DXF_GRAY = new QCheckBox("Convert Colors To Gray:", FRM_DXF);
    CK_DXF_GRAY->setLayoutDirection(Qt::RightToLeft);
    CK_DXF_GRAY->setToolTip("Select To Display All Entities Using A Gray Color");
    g->addWidget(CK_DXF_GRAY, row, 0, 1, 2, Qt::AlignLeft);
    CK_PRJ_DXF = new QCheckBox("Project To Model Coordinates", FRM_DXF);
    CK_PRJ_DXF->setToolTip(
        "Select To Project The Coordinates Values Into Model Coordinates When Loading The File - An "
        "Associated  "
        ".prj File Must Exist");
    g->addWidget(CK_PRJ_DXF, row++, 2);
    LST_DXF_LAYER = new QListWidget(FRM_DXF);
    LST_DXF_LAYER->setToolTip(
        "List Of DXF Layers - Select To Turn A Layer 'On' Or Unselect To Turn A Layer 'Off'");
    LST_DXF_LAYER->setMinimumHeight(110);
    g->addWidget(LST_DXF_LAYER, row, 0, 1, 2);
    CMD_DXF_LAYERS = new QPushButton("&Turn All Layers On/Off", FRM_DXF);
    CMD_DXF_LAYERS->setToolTip("Click To Turn All DXF Layers 'On' Or 'Off'");
    g->addWidget(CMD_DXF_LAYERS, row++, 2, Qt::AlignTop);
    CK_DXF_PATH = path_box(FRM_DXF);
    g->addWidget(CK_DXF_PATH, row++, 0, 1, 3);
    focus_boxes.insert(focus_boxes.end(), {DAT_DXF_X, DAT_DXF_Y, DAT_DXF_SCALE, DAT_DXF_LINEWT});
  }

  // The shapefile and KML page.
  {
    QGridLayout* g = page(FRM_SHP);
    int row = 0;
    DAT_SHP_X =
        value_box(FRM_SHP,
                  "Indicates A Horizontal (East-West) To Offset The Image Coordinates By When Loading - "
                  "Enter A Value In Model Coordinate Units");
    DAT_SHP_Y =
        value_box(FRM_SHP,
                  "Indicates A Vertical (North-South) To Offset The Image Coordinates By When Loading - "
                  "Enter A Value In Model Coordinate Units");
    CMD_SHP_PICK = pick_button(FRM_SHP);
    add_point_rows(g, row, "Origin Shift (Model Coordinate Units):", DAT_SHP_X, DAT_SHP_Y, FRM_SHP,
                   CMD_SHP_PICK);
    g->addWidget(new QLabel("Scale Factor (Drawing Unit-To-Coordinate Ratio):", FRM_SHP), row++, 0, 1, 3);
    DAT_SHP_SCALE = value_box(
        FRM_SHP, "Indicates A Value To Multiple The Image Coordinate Values By When Loading - Enter A Value");
    g->addWidget(DAT_SHP_SCALE, row++, 1);
    add_caption(g, row, 0, "Line Weight:", FRM_SHP);
    LST_SHP_LINEWT = pick_list(FRM_SHP, "Line Width Value (In Pixels) - Select An Item From The List");
    g->addWidget(LST_SHP_LINEWT, row++, 1);
    add_caption(g, row, 0, "Line Style:", FRM_SHP);
    LST_SHP_LINESTYLE = pick_list(FRM_SHP, "Select An Item From The List");
    g->addWidget(LST_SHP_LINESTYLE, row++, 1);
    add_caption(g, row, 0, "Point Symbol Style:", FRM_SHP);
    LST_SHP_SYMSTYLE = pick_list(FRM_SHP, "Select An Item From The List");
    g->addWidget(LST_SHP_SYMSTYLE, row++, 1);
    g->addWidget(new QLabel("Point Symbol Size (Default Length Units):", FRM_SHP), row++, 0, 1, 2);
    LST_SHP_SYMSIZE = pick_list(FRM_SHP, "Select An Item From The List", true);
    g->addWidget(LST_SHP_SYMSIZE, row++, 1);
    LBL_SHP_COLOR = new QLabel("Display Color:", FRM_SHP);
    g->addWidget(LBL_SHP_COLOR, row, 0);
    PNL_SHP_COLOR = new QPushButton(FRM_SHP);
    PNL_SHP_COLOR->setToolTip("Click The Color Box To Set The Display Color");
    PNL_SHP_COLOR->setFlat(true);
    PNL_SHP_COLOR->setAutoFillBackground(true);
    PNL_SHP_COLOR->setFixedSize(60, 22);
    g->addWidget(PNL_SHP_COLOR, row, 1, Qt::AlignLeft);
    CK_SHP_GRAY = new QCheckBox("Convert Colors To Gray: ", FRM_SHP);
    CK_SHP_GRAY->setToolTip("Select To Display All Features Using A Gray Color");
    g->addWidget(CK_SHP_GRAY, row++, 2);
    CK_PRJ = new QCheckBox("Project To Model Coordinates", FRM_SHP);
    // Copies the text from the DXF page's box, so the DXF page has to be built before this one.
    CK_PRJ->setToolTip(CK_PRJ_DXF->toolTip());
    g->addWidget(CK_PRJ, row++, 0, 1, 3);
    CK_DBF = new QCheckBox("Allow Attribute File Access", FRM_SHP);
    CK_DBF->setToolTip("Select To Allow Access To The Data Values In The Attribute/Database File");
    g->addWidget(CK_DBF, row++, 0, 1, 3);
    LBL_DBF_FLD = new QLabel("Data Field To Display...", FRM_SHP);
    g->addWidget(LBL_DBF_FLD, row, 0);
    LST_DBF_FLD = pick_list(FRM_SHP, "Select An Item From The List");
    g->addWidget(LST_DBF_FLD, row++, 1);
    CK_SHP_PATH = path_box(FRM_SHP);
    g->addWidget(CK_SHP_PATH, row++, 0, 1, 3);
    g->setRowStretch(row, 1);
    focus_boxes.insert(focus_boxes.end(), {DAT_SHP_X, DAT_SHP_Y, DAT_SHP_SCALE});
  }

  // The map service page.
  {
    QGridLayout* g = page(FRM_GMAP);
    int row = 0;
    add_caption(g, row, 0, "Map Service:", FRM_GMAP);
    LST_GMAP_SERVICE = pick_list(FRM_GMAP, "Select An Item From The List");
    g->addWidget(LST_GMAP_SERVICE, row++, 1);
    LBL_GMAP_SCALE = new QLabel("Image Resolution:", FRM_GMAP);
    g->addWidget(LBL_GMAP_SCALE, row, 0);
    LST_GMAP_SCALE = pick_list(FRM_GMAP, "Select An Item From The List");
    g->addWidget(LST_GMAP_SCALE, row++, 1);
    LBL_GMAP_TYPE = new QLabel("Map Type:", FRM_GMAP);
    g->addWidget(LBL_GMAP_TYPE, row, 0);
    LST_GMAP_TYPE = pick_list(FRM_GMAP, "Select An Item From The List");
    LST_GMAP_TYPE->setMinimumContentsLength(36);
    g->addWidget(LST_GMAP_TYPE, row++, 1);
    LBL_GMAP_KEY = new QLabel("Service Access Key:", FRM_GMAP);
    g->addWidget(LBL_GMAP_KEY, row, 0);
    LST_GMAP_KEY = pick_list(FRM_GMAP, "Select An Item From The List", true);
    g->addWidget(LST_GMAP_KEY, row++, 1);
    DAT_GMAP_KEY = new QLineEdit(FRM_GMAP);
    g->addWidget(DAT_GMAP_KEY, row++, 1);
    auto text_box = [&](const char* caption, const char* tip) {
      add_caption(g, row, 0, caption, FRM_GMAP);
      auto* box = new QLineEdit(FRM_GMAP);
      box->setToolTip(tip);
      box->setMinimumWidth(360);
      g->addWidget(box, row++, 1, 1, 2);
      return box;
    };
    DAT_GMAP_URL =
        text_box("Tile Address:", "The Address Of A Map Tile, With {z}, {x}, {y} And {key} - Enter A Value");
    DAT_GMAP_ACCESS = text_box("Access Key:", "The Access Key Of The Map Service - Enter A Value");
    DAT_GMAP_FOLDER = text_box("Tile Folder:", "The Folder Where Map Tiles Are Kept - Enter A Value");
    DAT_GMAP_SEARCH = text_box("Address Search:",
                               "The Address Of An Address Search, With {query} And {key} - Enter A Value");
    DAT_GMAP_SEARCH_KEY = text_box("Search Key:", "The Access Key Of The Address Search - Enter A Value");
    DAT_GMAP_LOCALITY =
        text_box("Locality:", "The Town Or Region Added To Addresses Looked For From A List - Enter A Value");
    LBL_GMAP_LANG = new QLabel("Language:", FRM_GMAP);
    g->addWidget(LBL_GMAP_LANG, row, 0);
    LST_GMAP_LANG = pick_list(FRM_GMAP, "Select An Item From The List");
    g->addWidget(LST_GMAP_LANG, row++, 1);
    // These controls are built but kept out of sight. The key list still takes part in the data:
    // its code is read from and written to the Y value of a map layer.
    for (QWidget* w : std::initializer_list<QWidget*>{LBL_GMAP_KEY, LST_GMAP_KEY, DAT_GMAP_KEY, LBL_GMAP_LANG,
                                                      LST_GMAP_LANG})
      w->setVisible(false);
    g->setRowStretch(row, 1);
    g->setColumnStretch(2, 1);
  }

  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setToolTip("Click To Save Changes And Exit (Changes Will Be Applied Later)");
  CMD_APPLY = new QPushButton("&Apply", this);
  CMD_APPLY->setToolTip("Click To Exit And Immediately Apply Changes");
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Exit Without Saving Changes");
  auto* top = new QHBoxLayout;
  top->addWidget(FRM_FILES, 1);
  top->addWidget(pages, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  for (QPushButton* b : {CMD_CLOSE, CMD_APPLY, CMD_CANCEL}) {
    b->setMinimumWidth(100);
    bottom->addWidget(b);
  }
  auto* all = new QVBoxLayout(this);
  all->addLayout(top, 1);
  all->addLayout(bottom);

  // Adapters of the pick lists.
  bmp_overlap = std::make_unique<nv::lists::ComboBoxList>(LST_BMP_OVERLAP);
  pdf_overlap = std::make_unique<nv::lists::ComboBoxList>(LST_PDF_OVERLAP);
  shp_linewt = std::make_unique<nv::lists::ComboBoxList>(LST_SHP_LINEWT);
  shp_linestyle = std::make_unique<nv::lists::ComboBoxList>(LST_SHP_LINESTYLE);
  shp_symstyle = std::make_unique<nv::lists::ComboBoxList>(LST_SHP_SYMSTYLE);
  shp_symsize = std::make_unique<nv::lists::ComboBoxList>(LST_SHP_SYMSIZE);
  dbf_fld = std::make_unique<nv::lists::ComboBoxList>(LST_DBF_FLD);
  gmap_service = std::make_unique<nv::lists::ComboBoxList>(LST_GMAP_SERVICE);
  gmap_scale = std::make_unique<nv::lists::ComboBoxList>(LST_GMAP_SCALE);
  gmap_type = std::make_unique<nv::lists::ComboBoxList>(LST_GMAP_TYPE);
  gmap_key = std::make_unique<nv::lists::ComboBoxList>(LST_GMAP_KEY);

  // Handlers.
  connect(FILE_LST, &QListWidget::currentRowChanged, this, [this] { FILE_LST_Click(); });
  connect(CMD_ATTACH, &QPushButton::clicked, this, [this] { CMD_ATTACH_Click(); });
  connect(CMD_REMOVE, &QPushButton::clicked, this, [this] { CMD_REMOVE_Click(); });
  connect(CMD_SELECT, &QPushButton::clicked, this, [this] { CMD_SELECT_Click(true); });
  connect(CMD_UNSELECT, &QPushButton::clicked, this, [this] { CMD_SELECT_Click(false); });
  connect(CMD_PATH, &QPushButton::clicked, this, [this] { CMD_PATH_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  connect(CMD_APPLY, &QPushButton::clicked, this, [this] { CMD_APPLY_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_BMP_SCALE, &QPushButton::clicked, this, [this] { CMD_BMP_SCALE_Click(); });
  // The page's scale factor is coordinate units a pixel too: the calculator serves it.
  connect(CMD_PDF_SCALE, &QPushButton::clicked, this, [this] { Calculate_Scale(DAT_PDF_FACTOR); });
  // The two buttons share a parent, so Qt switches one off when the other goes on and both emit
  // toggled. Reacting just to the one that goes on makes each change run OPT_PDF_Click once.
  connect(OPT_PDF_FACTOR, &QRadioButton::toggled, this, [this](bool on) {
    if (on) OPT_PDF_Click(true);
  });
  connect(OPT_PDF_RATIO, &QRadioButton::toggled, this, [this](bool on) {
    if (on) OPT_PDF_Click(false);
  });
  connect(CMD_DXF_LAYERS, &QPushButton::clicked, this, [this] { CMD_DXF_LAYERS_Click(); });
  // itemChanged also comes from check marks set by code, so marks set while the list is being
  // filled are left out. Those set by the Turn All Layers button do count. The flag is needed
  // because layer marks are kept in the .lyr file and not in the entry, where a comparison would
  // see them.
  connect(LST_DXF_LAYER, &QListWidget::itemChanged, this, [this] {
    if (Layer_List_Read && !Filling_Layers) Layer_List_Changed = true;
  });
  connect(CK_SHP_GRAY, &QCheckBox::toggled, this, [this] { CK_SHP_GRAY_Click(); });
  connect(CK_DBF, &QCheckBox::toggled, this, [this] { CK_DBF_Click(); });
  connect(PNL_SHP_COLOR, &QPushButton::clicked, this, [this] { PNL_SHP_COLOR_Click(); });
  // activated is emitted for a choice made by the user and not for one made by code. Fill_Page can
  // therefore select the stored service without losing Unlisted_Service, and has to call
  // LST_GMAP_SERVICE_Click itself.
  connect(LST_GMAP_SERVICE, &QComboBox::activated, this, [this] {
    Unlisted_Service = -1;
    LST_GMAP_SERVICE_Click();
  });
  connect(LST_GMAP_KEY, &QComboBox::activated, this, [this] { LST_GMAP_KEY_Click(); });
  connect(CMD_BMP_PICK, &QPushButton::clicked, this, [this] { Pick_Insertion_Point(DAT_BMP_X, DAT_BMP_Y); });
  connect(CMD_PDF_PICK, &QPushButton::clicked, this, [this] { Pick_Insertion_Point(DAT_PDF_X, DAT_PDF_Y); });
  connect(CMD_DXF_PICK, &QPushButton::clicked, this, [this] { Pick_Insertion_Point(DAT_DXF_X, DAT_DXF_Y); });
  connect(CMD_SHP_PICK, &QPushButton::clicked, this, [this] { Pick_Insertion_Point(DAT_SHP_X, DAT_SHP_Y); });
  for (QLineEdit* e : focus_boxes) e->installEventFilter(this);
  focus_boxes_ = focus_boxes;

  // Opening.
  Current_Index = -1;
  // Entry 0 is a placeholder, so 0 means that no layer is being edited and Save_Frm does nothing.
  Current_Entry = 0;
  Repaint_Request = 0;
  // Holds back FILE_LST_Click while the rows are loaded and the first one is selected. The choice
  // lists are still empty at that point, and a page filled now could not select its stored codes.
  Loading = true;
  Set_FRM(kPageEmpty);
  Load_Layer_List();
  if (FILE_LST->count() > 0) {
    FILE_LST->scrollToTop();
    FILE_LST->setCurrentRow(0);
  }
  // Without an editor window there is no view to repaint and none to click a point in, so Apply
  // and the pick buttons are switched off. Close still saves.
  if (!editor_open()) {
    for (QPushButton* b : {CMD_APPLY, CMD_BMP_PICK, CMD_PDF_PICK, CMD_DXF_PICK, CMD_SHP_PICK})
      b->setEnabled(false);
  }
  // These lists must be filled before the FILE_LST_Click at the end of the constructor, because
  // Fill_Page selects their items by code.
  nv::lists::Make_List(*shp_linestyle, "UL", 1);
  nv::lists::Make_List(*shp_symstyle, "US", 1);
  nv::lists::Make_List(*shp_linewt, "1TO10", 1);
  nv::lists::Make_List(*shp_symsize, "5TO100", 1);
  nv::lists::Make_List(*bmp_overlap, "IMAGE_OVERLAP", 1);
  nv::lists::Make_List(*pdf_overlap, "IMAGE_OVERLAP", 1);
  gmap_service->add_item("Google Map", 9);
  gmap_service->add_item("Microsoft Bing Map", 10);
  gmap_scale->add_item("Better", 2);
  gmap_key->add_item("Norvanta Key", 0);
  CK_PRJ_DXF->setVisible(true);
  adjustSize();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetBackground, 0.5f, 0.5f, 0);
  Loading = false;
  // The selection signal for row 0 was ignored while Loading was set, so the first page is filled
  // by this direct call. With an empty list it returns at once and the empty page stays.
  FILE_LST_Click();
}

SetBackground::~SetBackground() = default;

bool SetBackground::eventFilter(QObject* watched, QEvent* event) {
  // Selects a number box's text when it gets the focus. The call is queued because a mouse click
  // gives the focus first and then places the cursor, which would undo a selection made here
  // directly.
  if (event->type() == QEvent::FocusIn)
    for (QLineEdit* e : focus_boxes_)
      if (watched == e) QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
  return FormDialog::eventFilter(watched, event);
}

// QListWidget returns a null item for a row that does not exist, so an index of -1 counts as
// unchecked.
bool SetBackground::checked(int index) const {
  const QListWidgetItem* it = FILE_LST->item(index);
  return it && it->checkState() == Qt::Checked;
}

void SetBackground::set_checked(int index, bool on) {
  if (QListWidgetItem* it = FILE_LST->item(index)) it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Rows and entries do not run in step: a removed layer loses its row but keeps its entry. With
// entries 1, 2 and 3 and entry 2 removed, entry 3 is found at row 1. Returns -1 when the entry has
// no row.
int SetBackground::entry_index(int32_t entry) const {
  for (int i = 0; i < FILE_LST->count(); ++i)
    if (FILE_LST->item(i)->data(Qt::UserRole).toInt() == entry) return i;
  return -1;
}

// Switches the visible page and records it in Shown_Page. An unknown code shows the empty page and
// is recorded as such, so that no Save function takes the boxes of a hidden page for current ones.
void SetBackground::Set_FRM(int16_t page) {
  nv::platform::process_events();
  QGroupBox* frame = FRM_EMPTY;
  switch (page) {
    case kPageDxf:
      frame = FRM_DXF;
      break;
    case kPageBmp:
      frame = FRM_BMP;
      break;
    case kPageShp:
      frame = FRM_SHP;
      break;
    case kPagePdf:
      frame = FRM_PDF;
      break;
    case kPageMap:
      frame = FRM_GMAP;
      // A Bing layer shown earlier may have hidden the resolution controls, so they are brought
      // back here. LST_GMAP_SERVICE_Click then hides them again if the service needs it.
      LBL_GMAP_SCALE->setVisible(true);
      LST_GMAP_SCALE->setVisible(true);
      fill_map_types(*gmap_type, 4);
      break;
    default:
      page = kPageEmpty;
      break;
  }
  Shown_Page = page;
  pages->setCurrentWidget(frame);
}

// Copies the registry into entries and list rows. An entry keeps the number of its record in
// Store_Index, because skipped records make the two numberings differ: if record 2 of 4 is
// skipped, entries 1, 2 and 3 belong to records 1, 3 and 4.
void SetBackground::Load_Layer_List() {
  FILE_LST->clear();
  // Leaves one unused entry at index 0, so that entry numbers start at 1 and 0 can stand for none.
  entries.assign(1, Layer_Entry{});
  char b[260] = {};
  // Record 0 answers for the registry as a whole: code 15 gives the number of records and code 14
  // the highest layer ID. Both also count what the loop below skips, so a layer attached later
  // cannot land on a record already in use.
  Store_Count = std::max<int32_t>(0, int32_t(GetImgVal(0, b, 15)));
  Highest_ID = std::max<int32_t>(0, int32_t(GetImgVal(0, b, 14)));
  for (int32_t r = 1; r <= Store_Count; ++r) {
    // Cleared for each record so that a name from the record before cannot remain in the buffer.
    std::memset(b, 0, sizeof b);
    GetImgVal(r, b, 1);
    const int16_t kind = rounded16(GetImgVal(r, nullptr, 2));
    // Layers of these kinds are not offered for editing. They get no entry, and as Save_Image
    // writes entries, their records stay as they are.
    if (kind == 5 || kind == 12 || kind == 16) continue;
    const std::string file = nv::shell::Buffer_To_Text(std::string_view(b, strnlen(b, 257)));
    // A record without a file name is one that was removed: Save_Image blanks the name and leaves
    // the record in place.
    if (file.empty()) continue;
    auto i16 = [&](int16_t code) { return rounded16(GetImgVal(r, nullptr, code)); };
    Layer_Entry e;
    e.File = file;
    e.Kind = kind;
    e.Scale = GetImgVal(r, nullptr, 4);
    e.X = GetImgVal(r, nullptr, 5);
    e.Y = GetImgVal(r, nullptr, 6);
    int32_t opt = 0;
    nv::platform::to_int32_half_even(GetImgVal(r, nullptr, 7), opt);
    e.Option = opt;
    e.Drawn = i16(8);
    e.Symbol_Size = float(GetImgVal(r, nullptr, 9));
    e.Symbol_Style = i16(10);
    e.Line_Weight = i16(11);
    e.Style = i16(12);
    // For these two kinds the registry counts line styles from 0 and the list codes from 1. A
    // stored 0 becomes 1 here, and Save_Img_Dat takes the 1 off again, so both places must change
    // together.
    if (kind == 3 || kind == 8) ++e.Style;
    e.Model_Path = i16(13);
    int32_t id = 0;
    nv::platform::to_int32_half_even(GetImgVal(r, nullptr, 3), id);
    e.Layer_ID = id;
    e.Change = kLayerUnchanged;
    e.Store_Index = r;
    e.Data_Field = i16(19);
    e.Project = i16(20);
    entries.push_back(e);
    const int32_t n = int32_t(entries.size()) - 1;
    // The entry has to be in the vector already, because Ck_File_Found looks it up by its number.
    auto* it = new QListWidgetItem(
        qt(kind == 11 ? std::string(kMapService) : file + (Ck_File_Found(n) ? "" : "   (Not Found)")));
    it->setData(Qt::UserRole, n);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(e.Drawn != 0 ? Qt::Checked : Qt::Unchecked);
    FILE_LST->addItem(it);
  }
}

// With the model path option set, the stored folder is ignored and the bare file name is looked
// for in the current model's folder. Unlike Drawing_File, this does not fall back to that folder
// when the option is off.
bool SetBackground::Ck_File_Found(int32_t entry) const {
  const Layer_Entry& e = entries[size_t(entry)];
  std::string path = e.File;
  if (e.Model_Path != 0)
    path = nv::model::Get_Dir_Part(nv::shell::settings_globals().Current_Model) + "/" +
           nv::model::Get_File_Part(e.File);
  return nv::model::File_Exists(path) != 0;
}

// Moves the editing from one layer to another. It is called by the list's signal and also
// directly, since the signal does not come when the wanted row is already current.
void SetBackground::FILE_LST_Click() {
  if (Loading) return;
  // A selection event that arrives while the scale calculator is open is swallowed once, so the
  // page is not filled again from the entry while a result is on its way to a box.
  if (Calculator_Open) {
    Calculator_Open = false;
    return;
  }
  const int index = FILE_LST->currentRow();
  if (FILE_LST->count() == 0 || index < 0) return;
  // Must come before Current_Entry and Current_Index change: it stores the visible boxes and the
  // check mark of the layer that is being left.
  Save_Frm();
  Current_Entry = FILE_LST->item(index)->data(Qt::UserRole).toInt();
  Current_Index = index;
  CMD_REMOVE->setEnabled(true);
  CMD_PATH->setEnabled(true);
  Fill_Page();
}

// Fills the page for the current entry. Apart from the map service, the page follows from the
// file's extension, while Save_Frm goes by the stored kind. Where the two disagree, the Shown_Page
// test in the Save functions keeps the boxes of one page out of a layer of another kind.
void SetBackground::Fill_Page() {
  if (Current_Entry < 1 || Current_Entry >= int32_t(entries.size())) return;
  Layer_Entry& e = entries[size_t(Current_Entry)];
  const QString caption = qt("Settings For " + e.File + "...");
  if (e.Kind == 11) {
    Set_FRM(kPageMap);
    FRM_GMAP->setTitle("Settings For Geographic Mapping Service...");
    nv::lists::Select_List_Code(*gmap_service, int16_t(e.Option));
    // A stored service the list does not offer is kept until one is chosen.
    Unlisted_Service = e.Option > 0 && nv::lists::Get_List_Code(*gmap_service) != e.Option ? e.Option : -1;
    // Has to run before the three selections below, since it refills the map types and selects the
    // first one, which would overwrite the stored type.
    LST_GMAP_SERVICE_Click();
    // A map layer reuses the numeric fields: Scale holds the resolution code, X the map type code
    // and Y the key code. Save_GEOMAP writes them the same way.
    nv::lists::Select_List_Code(*gmap_scale, rounded16(e.Scale));
    nv::lists::Select_List_Code(*gmap_type, rounded16(e.X));
    nv::lists::Select_List_Code(*gmap_key, rounded16(e.Y));
    return;
  }
  std::string ext = upper(nv::model::Get_Extension(e.File));
  if (ext == "TIFF") ext = "TIF";
  if (ext == "BMP" || ext == "JPG" || ext == "TIF") {
    Set_FRM(kPageBmp);
    FRM_BMP->setTitle(caption);
    show_num(DAT_BMP_SCALE, e.Scale);
    show_num(DAT_BMP_X, e.X);
    show_num(DAT_BMP_Y, e.Y);
    CK_BMP_PATH->setChecked(e.Model_Path != 0);
    nv::lists::Select_List_Code(*bmp_overlap, e.Style);
  } else if (ext == "DXF") {
    Set_FRM(kPageDxf);
    FRM_DXF->setTitle(caption);
    LBL_DXF_LINEWT->setEnabled(true);
    DAT_DXF_LINEWT->setEnabled(true);
    CK_DXF_GRAY->setEnabled(true);
    DAT_DXF_LINEWT->setText(qt(nv::tables::format_number(e.Line_Weight, "0")));
    CK_DXF_GRAY->setChecked(e.Option != 0);
    show_num(DAT_DXF_SCALE, e.Scale);
    show_num(DAT_DXF_X, e.X);
    show_num(DAT_DXF_Y, e.Y);
    CK_DXF_PATH->setChecked(e.Model_Path != 0);
    CK_PRJ_DXF->setChecked(e.Project != 0);
    Filling_Layers = true;
    LST_DXF_LAYER->clear();
    Filling_Layers = false;
    Layer_List_Read = Layer_List_Changed = false;
    // If the drawing is missing, Layer_List_Read stays false. Save_DXF then writes no .lyr file,
    // so an existing one is not replaced by an empty list.
    const std::string drawing = Drawing_File();
    if (nv::model::File_Exists(drawing) != 0) Get_DXF_Layers(drawing);
  } else if (ext == "SHP" || ext == "KML") {
    Set_FRM(kPageShp);
    FRM_SHP->setTitle(caption);
    show_num(DAT_SHP_SCALE, e.Scale);
    show_num(DAT_SHP_X, e.X);
    show_num(DAT_SHP_Y, e.Y);
    // The weight is matched by item code. A stored weight the list does not hold leaves the list
    // without a selection.
    shp_linewt->set_list_index(-1);
    for (int i = 0; i < shp_linewt->count(); ++i)
      if (shp_linewt->item_data(i) == e.Line_Weight) shp_linewt->set_list_index(i);
    nv::lists::Select_List_Code(*shp_linestyle, e.Style);
    // The size list is editable, so a size is set by its text rather than by a code. Nothing is
    // selected when the text is not accepted.
    if (!shp_symsize->set_text(nv::tables::format_single(e.Symbol_Size))) shp_symsize->set_list_index(-1);
    nv::lists::Select_List_Code(*shp_symstyle, e.Symbol_Style);
    // Option carries the colour choice: -1 is gray, a positive number is a packed colour and 0
    // shows as black.
    CK_SHP_GRAY->setChecked(e.Option == -1);
    set_shp_color(e.Option > 0 ? e.Option : 0);
    // Called directly because toggled is not emitted when the box already had this state.
    CK_SHP_GRAY_Click();
    CK_SHP_PATH->setChecked(e.Model_Path != 0);
    CK_PRJ->setChecked(e.Project != 0);
    const bool shp = ext == "SHP";
    CK_DBF->setVisible(shp);
    LBL_DBF_FLD->setVisible(shp);
    LST_DBF_FLD->setVisible(shp);
    if (shp) {
      CK_DBF->setChecked(e.Data_Field != 0);
      dbf_fld->clear();
      dbf_fld->add_item(" ", -1);
      // A function placed in the shared state takes the place of the reader in this file. The
      // attribute file is expected beside the shapefile, under the same name with .dbf.
      auto& read = background_dialog_state().Read_DBF_Fields;
      const std::string dbf = nv::model::Strip_Extension(e.File) + ".dbf";
      const std::vector<std::string> names = read ? read(dbf) : Read_DBF_Fields(dbf);
      // Field codes start at 1. The blank item's -1 stands for access allowed but no field chosen,
      // and a stored 0 for access not allowed.
      for (size_t i = 0; i < names.size(); ++i) dbf_fld->add_item(names[i], int32_t(i + 1));
      dbf_fld->set_list_index(-1);
      if (e.Data_Field > 0) nv::lists::Select_List_Code(*dbf_fld, e.Data_Field);
      CK_DBF_Click();
    }
  } else if (ext == "PDF") {
    Set_FRM(kPagePdf);
    FRM_PDF->setTitle(caption);
    // Option tells how Scale is to be read: nonzero means coordinate units per pixel, 0 means the
    // second number of a 1:n ratio. OPT_PDF_Click is also called directly, as the button may
    // already be checked and then emits nothing.
    if (e.Option != 0) {
      OPT_PDF_FACTOR->setChecked(true);
      OPT_PDF_Click(true);
      show_num(DAT_PDF_FACTOR, e.Scale);
    } else {
      OPT_PDF_RATIO->setChecked(true);
      OPT_PDF_Click(false);
      show_num(DAT_PDF_RATIO, e.Scale);
    }
    show_num(DAT_PDF_X, e.X);
    show_num(DAT_PDF_Y, e.Y);
    // A PDF layer has no line weight, and the field holds its resolution in dots per inch instead.
    show_num(DAT_PDF_RES, e.Line_Weight);
    nv::lists::Select_List_Code(*pdf_overlap, e.Style);
    CK_PDF_PATH->setChecked(e.Model_Path != 0);
  } else {
    // A file with an extension no page handles stays in the list and can be removed or switched on
    // and off. With the empty page shown, its settings are not touched.
    Set_FRM(kPageEmpty);
    nv::platform::beep();
  }
}

// Sends the visible page to the Save function for the entry's kind. Kinds 1, 6 and 7 share the
// bitmap page, and 3 and 8 the shapefile page. It returns no result, so a refused value shows its
// message but does not stop the caller from going on.
void SetBackground::Save_Frm() {
  if (Current_Entry < 1 || Current_Entry >= int32_t(entries.size())) return;
  switch (entries[size_t(Current_Entry)].Kind) {
    case 1:
    case 6:
    case 7:
      Save_BMP(Current_Entry);
      break;
    case 2:
      Save_DXF(Current_Entry);
      break;
    case 3:
    case 8:
      Save_SHP(Current_Entry);
      break;
    case 4:
      Save_PDF(Current_Entry);
      break;
    case 11:
      Save_GEOMAP(Current_Entry);
      break;
    default:
      break;
  }
}

// Decides the entry's change mark after a save. The caller must have copied the entry to Before
// ahead of its own changes. A save that altered nothing marks nothing, and one that altered just
// the model path option counts as moved.
void SetBackground::Set_Change_Type(int32_t entry, int16_t change, bool layer_list_changed) {
  Layer_Entry& e = entries[size_t(entry)];
  if (change == kLayerEdited && !layer_list_changed) {
    const Layer_Entry& b = Before;
    // The comparison is exact, so a number whose displayed text does not read back as the same
    // value counts as an edit. A field added to Layer_Entry must be added here, or a change to it
    // alone would not be saved.
    const bool same = e.Scale == b.Scale && e.X == b.X && e.Y == b.Y && e.Option == b.Option &&
                      e.Drawn == b.Drawn && e.Symbol_Size == b.Symbol_Size &&
                      e.Symbol_Style == b.Symbol_Style && e.Line_Weight == b.Line_Weight &&
                      e.Style == b.Style && e.Data_Field == b.Data_Field && e.Project == b.Project;
    if (same) change = e.Model_Path != b.Model_Path ? kLayerMoved : kLayerUnchanged;
  }
  // A plain edit does not replace an earlier mark: a new layer that is then edited stays marked as
  // added. A later save without differences does not clear an earlier edit either.
  if (e.Change == kLayerUnchanged)
    e.Change = change;
  else if (change == kLayerAdded || change == kLayerRemoved || change == kLayerMoved)
    e.Change = change;
}

// The check mark of the row being left, as 1 or 0. It gives 0 when there is no current row, and
// for that reason the callers test Current_Index first.
int16_t SetBackground::drawn_mark() const { return Current_Index >= 0 && checked(Current_Index) ? 1 : 0; }

void SetBackground::Save_BMP(int32_t n) {
  if (Shown_Page != kPageBmp) return;
  // Each box one number first; a refused one leaves the layer as it was.
  const std::optional<nv::shell::BoxNumbers> got = nv::shell::Read_Boxes({DAT_BMP_SCALE, DAT_BMP_X, DAT_BMP_Y});
  if (!got) return;
  const nv::shell::BoxNumbers& num = *got;
  Layer_Entry& e = entries[size_t(n)];
  Before = e;
  const double scale = num(DAT_BMP_SCALE);
  // Written as a negated comparison so that a NaN is refused along with zero and negative numbers.
  if (!(scale > 0)) {
    error("Bad Coordinate-To-Pixel Ratio Value...");
    DAT_BMP_SCALE->setFocus();
    return;
  }
  e.Scale = scale;
  const double x = num(DAT_BMP_X), y = num(DAT_BMP_Y);
  // The point 0, 0 is accepted without the range check, so a layer that has not been placed yet
  // can still be saved. If just one of the two is 0, the check applies.
  if ((x != 0 || y != 0) && Check_Coordinate_Range(x, y, 0, 0) != 0) {
    error("Bad X or Y Coordinate Value...");
    DAT_BMP_X->setFocus();
    return;
  }
  e.X = x;
  e.Y = y;
  e.Model_Path = CK_BMP_PATH->isChecked() ? 1 : 0;
  e.Style = int16_t(nv::lists::Get_List_Code(*bmp_overlap));
  // After a removal Current_Index is -1, and the entry then keeps the mark it had.
  if (Current_Index >= 0) e.Drawn = drawn_mark();
  Set_Change_Type(n, kLayerEdited, false);
}

void SetBackground::Save_PDF(int32_t n) {
  if (Shown_Page != kPagePdf) return;
  // Each box one number first; a refused one leaves the layer as it was.
  const std::optional<nv::shell::BoxNumbers> got = nv::shell::Read_Boxes(
      {OPT_PDF_RATIO->isChecked() ? DAT_PDF_RATIO : DAT_PDF_FACTOR, DAT_PDF_X, DAT_PDF_Y, DAT_PDF_RES});
  if (!got) return;
  const nv::shell::BoxNumbers& num = *got;
  Layer_Entry& e = entries[size_t(n)];
  Before = e;
  const bool ratio = OPT_PDF_RATIO->isChecked();
  // Just the box of the chosen scale form is read, here and in Read_Boxes above, so whatever the
  // disabled box holds cannot block the save.
  const double scale = num(ratio ? DAT_PDF_RATIO : DAT_PDF_FACTOR);
  if (!(scale > 0)) {
    error(ratio ? "Bad Scale Ratio Value..." : "Bad Scale Factor Value...");
    return;
  }
  e.Scale = scale;
  e.Option = ratio ? 0 : 1;
  const double x = num(DAT_PDF_X), y = num(DAT_PDF_Y);
  if ((x != 0 || y != 0) && Check_Coordinate_Range(x, y, 0, 0) != 0) {
    error("Bad X- or Y-Coordinate Value...");
    DAT_PDF_X->setFocus();
    return;
  }
  e.X = x;
  e.Y = y;
  const double res = num(DAT_PDF_RES);
  if (!(res >= 1)) {
    error("Bad Resolution Value...");
    DAT_PDF_RES->setFocus();
    return;
  }
  // Stored in a 16-bit field, so a resolution above 32767 is held at that limit.
  e.Line_Weight = rounded16(res);
  e.Model_Path = CK_PDF_PATH->isChecked() ? 1 : 0;
  e.Style = int16_t(nv::lists::Get_List_Code(*pdf_overlap));
  if (Current_Index >= 0) e.Drawn = drawn_mark();
  Set_Change_Type(n, kLayerEdited, false);
}

// Gives the path the drawing is really read from. The current model's folder is used when the
// option says so, and also when the stored path does not exist, for instance after the model was
// copied elsewhere with its drawings. The result is not checked for existence.
std::string SetBackground::Drawing_File() const {
  const Layer_Entry& e = entries[size_t(Current_Entry)];
  if (e.Model_Path != 0 || nv::model::File_Exists(e.File) == 0)
    return nv::model::Get_Dir_Part(nv::shell::settings_globals().Current_Model) + "/" +
           nv::model::Get_File_Part(e.File);
  return e.File;
}

// Fills the layer list from the drawing, with the on and off states of a .lyr file of the same
// name applied over those of the scan. When no layer is found the empty page is shown, and
// Save_DXF will then leave this layer alone.
void SetBackground::Get_DXF_Layers(const std::string& path) {
  Layer_List_Read = Layer_List_Changed = false;
  nv::shell::Set_Busy_Pointer(-1);
  nv::platform::process_events();
  std::vector<nv::background::DxfLayerEntry> layers;
  const bool found = nv::background::scan_dxf_layer_file(path, layers);
  nv::shell::Set_Busy_Pointer(0);
  if (!found) {
    nv::platform::msg_box("No Layers Found In The Selected DXF File - It Holds No Layer Table And None Of Its Entities Names A "
                          "Layer...", kError,
                          NV_MB_OK | NV_MB_CRITICAL);
    Set_FRM(kPageEmpty);
    return;
  }
  const std::string lyr = nv::model::Strip_Extension(path) + ".lyr";
  if (nv::model::File_Exists(lyr) != 0)
    nv::background::apply_lyr_entries(layers, nv::background::read_lyr_file(lyr));
  Filling_Layers = true;
  for (const auto& l : layers) {
    auto* it = new QListWidgetItem(qt(l.name), LST_DXF_LAYER);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(l.on ? Qt::Checked : Qt::Unchecked);
  }
  Filling_Layers = false;
  if (LST_DXF_LAYER->count() > 0) LST_DXF_LAYER->scrollToTop();
  // Set last, once the list is complete, because it permits Save_DXF to write the list out as the
  // .lyr file.
  Layer_List_Read = true;
}

void SetBackground::CMD_DXF_LAYERS_Click() {
  int on = 0, off = 0;
  for (int i = 0; i < LST_DXF_LAYER->count(); ++i)
    (LST_DXF_LAYER->item(i)->checkState() == Qt::Checked ? on : off)++;
  // The majority decides: with 3 layers on and 2 off they all go off, with 2 and 2 they all go on.
  // A second click therefore reverses the first.
  const bool check = !(on > off);
  for (int i = 0; i < LST_DXF_LAYER->count(); ++i)
    LST_DXF_LAYER->item(i)->setCheckState(check ? Qt::Checked : Qt::Unchecked);
}

void SetBackground::Save_DXF(int32_t n) {
  if (Shown_Page != kPageDxf) return;
  // Each box one number first; a refused one leaves the layer as it was.
  const std::optional<nv::shell::BoxNumbers> got =
      nv::shell::Read_Boxes({DAT_DXF_LINEWT, DAT_DXF_SCALE, DAT_DXF_X, DAT_DXF_Y});
  if (!got) return;
  const nv::shell::BoxNumbers& num = *got;
  Layer_Entry& e = entries[size_t(n)];
  Before = e;
  // Taken before Model_Path is updated below, so the .lyr file goes beside the drawing that the
  // list was read from, even if the path option has just been changed.
  const std::string drawing = Drawing_File();
  if (Layer_List_Read) {
    std::vector<nv::background::DxfLayerEntry> layers;
    for (int i = 0; i < LST_DXF_LAYER->count(); ++i)
      layers.push_back(
          {latin1(LST_DXF_LAYER->item(i)->text()), LST_DXF_LAYER->item(i)->checkState() == Qt::Checked});
    // Written as soon as the page is saved, before the remaining checks and independently of Close
    // or Apply.
    nv::background::write_lyr_file(nv::model::Strip_Extension(drawing) + ".lyr", layers);
  }
  const int16_t weight = rounded16(num(DAT_DXF_LINEWT));
  if (weight <= 0) {
    error("Bad Line Width Value...");
    return;
  }
  e.Line_Weight = weight;
  e.Option = CK_DXF_GRAY->isChecked() ? -1 : 0;
  const double scale = num(DAT_DXF_SCALE);
  // A scale of zero or less is replaced by 1 instead of being refused, as on the shapefile page. X
  // and Y are shifts rather than positions, so no coordinate range check applies.
  e.Scale = scale > 0 ? scale : 1;
  e.X = num(DAT_DXF_X);
  e.Y = num(DAT_DXF_Y);
  e.Model_Path = CK_DXF_PATH->isChecked() ? 1 : 0;
  if (Current_Index >= 0) e.Drawn = drawn_mark();
  e.Project = CK_PRJ_DXF->isChecked() ? 1 : 0;
  // A changed layer list forces the edited mark even if the entry itself is the same, since the
  // layer must be loaded again to follow the new .lyr file.
  Set_Change_Type(n, kLayerEdited, Layer_List_Changed);
}

// The colour is packed with red in the lowest byte, then green, then blue: 255 is pure red and
// 16711680 pure blue. Shp_Color keeps the number for Save_SHP, and the button merely displays it.
void SetBackground::set_shp_color(int32_t color) {
  Shp_Color = color;
  const QColor c(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  PNL_SHP_COLOR->setStyleSheet(QString("background-color: %1; border: 1px solid gray;").arg(c.name()));
}

void SetBackground::CK_SHP_GRAY_Click() {
  const bool gray = CK_SHP_GRAY->isChecked();
  PNL_SHP_COLOR->setVisible(!gray);
  PNL_SHP_COLOR->setEnabled(!gray);
  LBL_SHP_COLOR->setEnabled(!gray);
}

void SetBackground::CK_DBF_Click() {
  const bool on = CK_DBF->isChecked();
  LBL_DBF_FLD->setEnabled(on);
  LST_DBF_FLD->setEnabled(on);
}

void SetBackground::PNL_SHP_COLOR_Click() {
  PNL_SHP_COLOR->setText("");
  int32_t chosen = 0;
  // The colour last chosen opens the chooser the next time, also for another layer. When the
  // chooser reports no choice, the layer's colour and the remembered one both stay.
  if (nv::platform::choose_color(Last_Color, 1, chosen)) {
    set_shp_color(chosen);
    Last_Color = chosen;
  }
}

void SetBackground::Save_SHP(int32_t n) {
  if (Shown_Page != kPageShp) return;
  // Each box one number first; a refused one leaves the layer as it was.
  double typed_weight = 0, typed_size = 0;
  // The two lists and the three boxes are all tested before the entry is touched, and the first
  // one refused ends the save.
  if (!nv::shell::Typed_Box_Number(LST_SHP_LINEWT, typed_weight) ||
      !nv::shell::Typed_Box_Number(LST_SHP_SYMSIZE, typed_size) ||
      !nv::shell::Typed_Box_Numbers({DAT_SHP_SCALE, DAT_SHP_X, DAT_SHP_Y}))
    return;
  const std::optional<nv::shell::BoxNumbers> got = nv::shell::Read_Boxes({DAT_SHP_SCALE, DAT_SHP_X, DAT_SHP_Y});
  if (!got) return;
  const nv::shell::BoxNumbers& num = *got;
  Layer_Entry& e = entries[size_t(n)];
  Before = e;
  const int16_t weight = rounded16(typed_weight);
  if (weight <= 0) {
    error("Bad Line Width Value...");
    LST_SHP_LINEWT->setFocus();
    return;
  }
  e.Line_Weight = weight;
  e.Style = int16_t(nv::lists::Get_List_Code(*shp_linestyle));
  const double size = typed_size;
  if (!(size > 0)) {
    error("Bad Symbol Size Value...");
    LST_SHP_SYMSIZE->setFocus();
    return;
  }
  e.Symbol_Size = float(size);
  e.Symbol_Style = int16_t(nv::lists::Get_List_Code(*shp_symstyle));
  // The same coding as Fill_Page reads: -1 for gray, otherwise the packed colour, where black is
  // 0.
  e.Option = CK_SHP_GRAY->isChecked() ? -1 : Shp_Color;
  const double scale = num(DAT_SHP_SCALE);
  e.Scale = scale > 0 ? scale : 1;
  e.X = num(DAT_SHP_X);
  e.Y = num(DAT_SHP_Y);
  e.Model_Path = CK_SHP_PATH->isChecked() ? 1 : 0;
  // KML files share this page but have no attribute file, so their data field is set to 0 whatever
  // the hidden box says.
  const bool shp = upper(nv::model::Get_Extension(e.File)) == "SHP";
  if (!shp || !CK_DBF->isChecked()) {
    e.Data_Field = 0;
  } else {
    const int32_t code = nv::lists::Get_List_Code(*dbf_fld);
    // Access allowed without a field chosen is kept as -1. The blank item has that code already,
    // and a missing selection is brought to it as well.
    e.Data_Field = int16_t(code > 0 ? code : -1);
  }
  e.Project = CK_PRJ->isChecked() ? 1 : 0;
  if (Current_Index >= 0) e.Drawn = drawn_mark();
  Set_Change_Type(n, kLayerEdited, false);
}

// Leaves just the box of the chosen scale form open for typing. The calculator serves the factor
// box alone, so its button follows that box.
void SetBackground::OPT_PDF_Click(bool factor) {
  DAT_PDF_FACTOR->setEnabled(factor);
  CMD_PDF_SCALE->setEnabled(factor);
  DAT_PDF_RATIO->setEnabled(!factor);
}

void SetBackground::CMD_BMP_SCALE_Click() { Calculate_Scale(DAT_BMP_SCALE); }

// Opens the calculator and lets it write its result into the given box through a callback. The
// callback is in place before the form opens and is taken away after it closes, so it cannot be
// called later for a box that no longer exists. This relies on Show_Form returning after the
// calculator is closed.
void SetBackground::Calculate_Scale(QLineEdit* box) {
  Calculator_Open = true;
  nv::background::calc_bmp_target() = [box](const std::string& f) { box->setText(qt(f)); };
  nv::shell::menu_seams().Show_Form("CalcBMP", true);
  nv::background::calc_bmp_target() = nullptr;
  // No refresh came while the calculator was open: the flag must not eat a
  // later selection.
  Calculator_Open = false;
}

namespace {
// The address template and key a service's settings keep (OpenStreetMap's
// for any other code, as the map under the views takes them).
std::pair<std::string*, std::string*> service_fields(nv::background::GeoMapSettings& g, int32_t service) {
  // Returns pointers into the settings object, so callers read and change it in place. They are
  // valid as long as that object lives.
  if (service == 9) return {&g.google_template, &g.google_key};
  if (service == 10) return {&g.bing_template, &g.bing_key};
  return {&g.osm_template, &g.osm_key};
}
}  // namespace

// Copies the text boxes into Map_Settings under the service they were filled for, which may no
// longer be the one selected. Below 0 no service has been shown yet, and empty boxes would
// overwrite real settings.
void SetBackground::Keep_Map_Settings() {
  if (Map_Fields_Service < 0) return;
  auto [url, key] = service_fields(Map_Settings, Map_Fields_Service);
  *url = latin1(DAT_GMAP_URL->text());
  *key = latin1(DAT_GMAP_ACCESS->text());
  Map_Settings.OSMap_Tile_Folder = latin1(DAT_GMAP_FOLDER->text());
  Map_Settings.search_template = latin1(DAT_GMAP_SEARCH->text());
  Map_Settings.search_key = latin1(DAT_GMAP_SEARCH_KEY->text());
  Map_Settings.locality = latin1(DAT_GMAP_LOCALITY->text());
}

// Switches the boxes to another service without losing what was typed. Going from Google (9) to
// Bing (10) first stores the boxes as Google's, then fills them with Bing's. The settings file is
// read at the first call only; later calls work on the copy, which holds edits not yet written.
void SetBackground::Show_Map_Settings(int32_t service) {
  Keep_Map_Settings();
  if (Map_Fields_Service < 0)
    Map_Settings = nv::background::read_geomap_settings(nv::background::geomap_ini_path());
  // Changed after Keep_Map_Settings has run, because that call still needs the number of the
  // previous service.
  Map_Fields_Service = service;
  auto [url, key] = service_fields(Map_Settings, service);
  DAT_GMAP_URL->setText(qt(*url));
  DAT_GMAP_ACCESS->setText(qt(*key));
  DAT_GMAP_FOLDER->setText(qt(Map_Settings.OSMap_Tile_Folder));
  DAT_GMAP_SEARCH->setText(qt(Map_Settings.search_template));
  DAT_GMAP_SEARCH_KEY->setText(qt(Map_Settings.search_key));
  DAT_GMAP_LOCALITY->setText(qt(Map_Settings.locality));
}

// Adapts the page to the service: Google offers a resolution and four map types, Bing three types
// and no resolution, and 13 neither. Refilling the types selects the first one, so a stored type
// must be selected after this call.
void SetBackground::LST_GMAP_SERVICE_Click() {
  Show_Map_Settings(Unlisted_Service >= 0 ? Unlisted_Service : nv::lists::Get_List_Code(*gmap_service));
  switch (nv::lists::Get_List_Code(*gmap_service)) {
    case 9:
      LBL_GMAP_SCALE->setVisible(true);
      LST_GMAP_SCALE->setVisible(true);
      LBL_GMAP_TYPE->setVisible(true);
      LST_GMAP_TYPE->setVisible(true);
      fill_map_types(*gmap_type, 4);
      gmap_type->set_list_index(0);
      break;
    case 10:
      LBL_GMAP_SCALE->setVisible(false);
      LST_GMAP_SCALE->setVisible(false);
      LBL_GMAP_TYPE->setVisible(true);
      LST_GMAP_TYPE->setVisible(true);
      fill_map_types(*gmap_type, 3);
      gmap_type->set_list_index(0);
      break;
    case 13:
      for (QWidget* w :
           std::initializer_list<QWidget*>{LBL_GMAP_SCALE, LST_GMAP_SCALE, LBL_GMAP_TYPE, LST_GMAP_TYPE})
        w->setVisible(false);
      break;
    default:
      break;
  }
}

void SetBackground::LST_GMAP_KEY_Click() {
  DAT_GMAP_KEY->setVisible(nv::lists::Get_List_Code(*gmap_key) != 0);
}

// Saves the map layer into its entry and the addresses and keys into the installation's settings
// file. The codes of hidden lists are stored as well.
void SetBackground::Save_GEOMAP(int32_t n) {
  if (Shown_Page != kPageMap) return;
  Layer_Entry& e = entries[size_t(n)];
  Before = e;
  e.Option = Unlisted_Service >= 0 ? Unlisted_Service : nv::lists::Get_List_Code(*gmap_service);
  e.Scale = nv::lists::Get_List_Code(*gmap_scale);
  e.X = nv::lists::Get_List_Code(*gmap_type);
  e.Y = nv::lists::Get_List_Code(*gmap_key);
  e.File = kMapService;
  // The addresses and keys are the installation's: its map settings file,
  // read by the map under the views, which is made again from them.
  Keep_Map_Settings();
  const std::string ini = nv::background::geomap_ini_path();
  const auto stored = nv::background::read_geomap_settings(ini);
  // Compares the settings as tuples of references, without copying them. A setting added to the
  // page must be added here too, or a change to it alone would not be written.
  auto fields = [](const nv::background::GeoMapSettings& g) {
    return std::tie(g.google_template, g.google_key, g.bing_template, g.bing_key, g.osm_template, g.osm_key,
                    g.OSMap_Tile_Folder, g.search_template, g.search_key, g.locality);
  };
  // The file is written and the service dropped just when something differs from what is on disk,
  // so merely leaving the page causes neither. The first test matters because Map_Settings holds
  // nothing read from the file until a service has been shown.
  if (Map_Fields_Service >= 0 && fields(stored) != fields(Map_Settings)) {
    if (!nv::background::write_geomap_settings(ini, Map_Settings))
      error("Unable To Save The Map Service Settings...");
    nv::background::geomap_state().service.reset();
  }
  if (Current_Index >= 0) e.Drawn = drawn_mark();
  Set_Change_Type(n, kLayerEdited, false);
  // Marks the map of the current view as stale. The view number is brought into 0 to 2 to stay
  // inside the three flags used.
  if (editor_open())
    background_dialog_state().GeoMap_Stale[size_t(std::clamp<int16_t>(current_view(), 0, 2))] = 1;
  editor_seams().GeoMap_Service = int16_t(e.Option);
}

// Asks for a file until one is accepted. A cancelled chooser or an unknown file type gives an
// empty string, while a file of the wrong kind or too long a path asks again. With attaching false
// the kind serves just the title and the starting pattern, and is not enforced.
std::string SetBackground::Choose_Background_File(int16_t kind, const std::string& start, bool attaching) {
  const std::string ext = Background_Kind_Extension(kind);
  for (;;) {
    std::string path = start;
    if (path.empty()) {
      // Without a starting path, the first attached file of the same type is proposed, which opens
      // the chooser near it. Rows that carry the not found remark do not end in the extension and
      // are passed over.
      for (int i = 0; i < FILE_LST->count() && path.empty(); ++i) {
        const std::string t = latin1(FILE_LST->item(i)->text());
        if (t.size() >= ext.size() && upper(t.substr(t.size() - ext.size())) == upper(ext)) path = t;
      }
    }
    if (path.empty()) path = nv::shell::settings_globals().Model_Folder + "*" + ext;
    int16_t result = 0;
    auto& g = nv::shell::settings_globals();
    // Cleared first, so that a -1 left by an earlier dialog is not taken for a cancel of this one.
    g.Dialog_Result = 0;
    nv::shell::Choose_File(path, ext.substr(ext.empty() ? 0 : 1) + " - Background Image Filename...", 0,
                           result, nv::shell::kFileChooser);
    if (g.Dialog_Result == -1 || result != 0) return {};
    const std::string u = upper(path);
    bool known = false;
    for (const char* x : {".BMP", ".DXF", ".SHP", ".PDF", ".JPG", ".TIF", ".KML"})
      if (u.find(x) != std::string::npos) known = true;
    if (!known) {
      error("Unknown File Type - Please Try Again...");
      return {};
    }
    // The loader is chosen by the kind asked, the page by the extension:
    // a file of another kind would load wrongly and never save its page.
    if (attaching && !Extension_Fits_Kind(path, kind)) {
      error(Kind_Mismatch_Message(kind));
      continue;
    }
    if (path.size() > kMaxStoredPath) {
      error("The File Path Is Longer Than " + std::to_string(kMaxStoredPath) +
            " Characters - Move The File Or Please Try Again...");
      continue;
    }
    return path;
  }
}

// Creates the entry with starting values for its kind, adds its row and selects it, which shows
// its page. The numbers have the meaning they have on that page: 150 for a PDF is its resolution,
// -1 in Option for a drawing or shapefile is gray, and X = 2 for a map is the combined road and
// satellite type.
void SetBackground::Attach(int16_t kind, const std::string& path) {
  Layer_Entry e;
  e.File = path;
  e.Kind = kind;
  switch (kind) {
    case 1:
    case 6:
    case 7:
      e.Scale = 10;
      e.Drawn = 1;
      break;
    case 4:
      e.Scale = 1;
      e.Drawn = 1;
      e.Line_Weight = 150;
      break;
    case 2:
    case 3:
    case 8:
      e.Scale = 1;
      e.Option = -1;
      e.Drawn = 1;
      e.Symbol_Size = 10;
      e.Symbol_Style = -2;
      e.Line_Weight = 1;
      e.Style = 1;
      break;
    case 11:
      e.Scale = 1;
      e.X = 2;
      break;
    default:
      break;
  }
  // A new layer gets the next ID, as the editor's attach gives it.
  e.Layer_ID = ++Highest_ID;
  // Reserves a record past the end of the registry, so with 3 records the new layer gets number 4.
  // The registry itself grows later, in Save_Image. Removing the layer again does not give the
  // number back.
  e.Store_Index = ++Store_Count;
  // The entry must exist before its row is selected, because the selection leads to
  // FILE_LST_Click, which finds the entry by the number kept in the row.
  entries.push_back(e);
  const int32_t n = int32_t(entries.size()) - 1;
  Set_Change_Type(n, kLayerAdded, false);
  auto* it = new QListWidgetItem(qt(kind == 11 ? std::string(kMapService) : path));
  it->setData(Qt::UserRole, n);
  it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
  it->setCheckState(e.Drawn != 0 ? Qt::Checked : Qt::Unchecked);
  FILE_LST->addItem(it);
  FILE_LST->scrollToItem(it);
  // Checks the row for each kind, also for a map service, whose Drawn value was not set above. The
  // entry takes the mark over when its page or the whole list is saved.
  it->setCheckState(Qt::Checked);
  FILE_LST->setCurrentItem(it);
}

void SetBackground::Get_File_Name() {
  nv::shell::menu_seams().Show_Form("SetAttachmentType", true);
  // The attachment form reports the chosen kind through Dialog_Result. A value without a case
  // below, such as that of a cancelled form, attaches nothing.
  const int16_t kind = nv::shell::settings_globals().Dialog_Result;
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8: {
      const std::string path = Choose_Background_File(kind, "", true);
      if (!path.empty()) Attach(kind, path);
      break;
    }
    case 11:
      // One map service is allowed at a time. An entry marked as removed does not count, so a
      // service can be removed and attached again in one session.
      for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].Kind == 11 && entries[i].Change != kLayerRemoved) {
          nv::platform::msg_box("A Geographic Map Service Is Already Attached...", kWarning,
                                NV_MB_OK | NV_MB_EXCLAMATION);
          return;
        }
      }
      // The file name stays empty until Save_GEOMAP enters the service's fixed name.
      Attach(11, "");
      break;
    default:
      break;
  }
}

void SetBackground::CMD_ATTACH_Click() {
  Save_Frm();
  Get_File_Name();
}

void SetBackground::CMD_REMOVE_Click() {
  const int index = FILE_LST->currentRow();
  if (index < 0) return;
  const int32_t n = FILE_LST->item(index)->data(Qt::UserRole).toInt();
  if (n < 1) return;
  // The entry is marked and kept, since erasing it would shift the numbers stored in the other
  // rows. Save_Image uses the mark to blank the record.
  entries[size_t(n)].Change = kLayerRemoved;
  Loading = true;
  // takeItem gives up ownership, so the item has to be deleted here. Loading keeps the selection
  // change this causes from reaching FILE_LST_Click half way through.
  delete FILE_LST->takeItem(index);
  Loading = false;
  // The row numbers have moved up, and -1 prevents the next page save from reading the check mark
  // of a different layer.
  Current_Index = -1;
  if (index > 0) {
    FILE_LST->setCurrentRow(index - 1);
    // Qt may already have made this row current when the item was taken, in which case
    // setCurrentRow emits nothing; hence the direct call.
    FILE_LST_Click();
  } else if (FILE_LST->count() == 0) {
    Set_FRM(kPageEmpty);
    Current_Entry = 0;
  } else {
    FILE_LST->setCurrentRow(0);
    FILE_LST_Click();
  }
  if (FILE_LST->count() == 0) {
    CMD_REMOVE->setEnabled(false);
    CMD_PATH->setEnabled(false);
  }
}

void SetBackground::CMD_SELECT_Click(bool check) {
  for (int i = 0; i < FILE_LST->count(); ++i) set_checked(i, check);
}

// Points the selected layer at another location of its file. The same name in another folder is
// taken without a question, a new name has to be confirmed, and a new file type is refused because
// the entry's kind and settings would no longer fit.
void SetBackground::Change_Path() {
  const int index = FILE_LST->currentRow();
  if (index < 0) return;
  const int32_t n = FILE_LST->item(index)->data(Qt::UserRole).toInt();
  if (n < 1) return;
  Layer_Entry& e = entries[size_t(n)];
  std::string folder, old_name;
  nv::model::Split_Path_Upper(e.File, folder, old_name);
  if (old_name.empty()) return;
  for (;;) {
    // The kind given here has no effect on what is accepted: the entry's own path is the starting
    // point and the kind check is off. The type is compared below instead.
    const std::string path = Choose_Background_File(1, e.File, false);
    if (path.empty()) return;
    std::string new_folder, new_name;
    nv::model::Split_Path_Upper(path, new_folder, new_name);
    auto last3 = [](const std::string& s) { return s.size() >= 3 ? s.substr(s.size() - 3) : s; };
    if (new_name != old_name) {
      // The last three characters stand for the type: from SITE.DXF to PLAN.DXF leads to the
      // question, from SITE.DXF to PLAN.SHP is refused.
      if (last3(new_name) != last3(old_name)) {
        error("Invalid Selection - The Image Type Has Changed...");
        continue;
      }
      if (nv::platform::msg_box("The Filename Has Changed - Reassign To The New Name...", kWarning,
                                NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
        continue;
    }
    FILE_LST->item(index)->setText(qt(path));
    e.File = path;
    // Set_Change_Type compares fields for plain edits alone, so this mark is always set. That is
    // needed because the file name is not among the fields compared.
    Set_Change_Type(n, kLayerMoved, false);
    Fill_Page();
    return;
  }
}

// Lets the user give a point in the editor and puts it into the two boxes. The dialog is hidden
// meanwhile and shown again on each way out of the loop. The boxes change only after a valid
// point.
void SetBackground::Pick_Insertion_Point(QLineEdit* x_box, QLineEdit* y_box) {
  auto& result = nv::shell::settings_globals().Dialog_Result;
  for (;;) {
    // Hidden without ending the dialog's own wait, so the editor takes input.
    QWidget::setVisible(false);
    if (GDI* g = gdi()) {
      nv::shell::Bring_Window_Forward(g);
      g->setFocus();
    }
    result = 0;
    edit_prompt("Select The Insertion (Origin) Point...");
    if (GDI_Mouse_Wait(0, 2, 0, 1, 1) != 0) break;
    WaitState& w = wait_state();
    double x = w.Click_Point.X, y = w.Click_Point.Y;
    float z = 0;
    int16_t status = 0;
    // Receives the clicked point and may replace it by one typed at the prompt. A nonzero status
    // starts the prompt again, and a Dialog_Result of -1 ends it with the boxes unchanged.
    Parse_Typed_Point(x, y, z, status, 0, 0, 0);
    if (status != 0) continue;
    if (result == -1) break;
    const std::string fmt = nv::shell::Get_Num_Format(32);
    x_box->setText(qt(nv::tables::format_number(x, fmt)));
    y_box->setText(qt(nv::tables::format_number(y, fmt)));
    break;
  }
  GDI_Clear_CMD_Line();
  // The prompt's hint by the pointer goes with the prompt.
  if (GDI* g = gdi())
    for (ViewPicture* p : g->PICT) p->hint->setVisible(false);
  QWidget::setVisible(true);
  nv::shell::Bring_Window_Forward(this);
}

// Writes one entry to its registry record. Code 1 takes its text argument, the other codes the
// number. The codes are those Load_Layer_List reads, so the two functions have to be kept in step.
void SetBackground::Save_Img_Dat(int32_t n) {
  const Layer_Entry& e = entries[size_t(n)];
  const int32_t r = e.Store_Index;
  std::string file = e.File;
  // Cuts the path at the first NUL or line break. The length of 3 is needed because the set begins
  // with a NUL, which would otherwise end the string at once.
  file = file.substr(0, file.find_first_of(std::string("\0\r\n", 3)));
  SetImgVal(r, 1, file.c_str(), 0);
  SetImgVal(r, 2, "", e.Kind);
  SetImgVal(r, 4, "", e.Scale);
  SetImgVal(r, 5, "", e.X);
  SetImgVal(r, 6, "", e.Y);
  SetImgVal(r, 7, "", e.Option);
  SetImgVal(r, 8, "", e.Drawn);
  SetImgVal(r, 9, "", e.Symbol_Size);
  SetImgVal(r, 10, "", e.Symbol_Style);
  SetImgVal(r, 11, "", e.Line_Weight);
  // Undoes the shift made on loading for kinds 3 and 8, so a style shown as 1 is stored as 0. A
  // DXF layer has no style and stores 0.
  SetImgVal(r, 12, "", e.Kind == 2 ? 0 : (e.Kind == 3 || e.Kind == 8) ? e.Style - 1 : e.Style);
  SetImgVal(r, 13, "", e.Model_Path);
  SetImgVal(r, 3, "", e.Layer_ID);
  SetImgVal(r, 19, "", e.Data_Field);
  SetImgVal(r, 20, "", e.Project);
}

// Brings the registry up to date with the entries. The check marks come first, as they can turn an
// unchanged entry into an edited one, then the registry is enlarged, and then the marked entries
// are written and loaded.
void SetBackground::Save_Image() {
  nv::shell::Set_Busy_Pointer(-1);
  // Every layer takes its check mark, also one whose page was not shown
  // after Select All or Unselect All.
  for (int i = 0; i < FILE_LST->count(); ++i) {
    Layer_Entry& e = entries[size_t(FILE_LST->item(i)->data(Qt::UserRole).toInt())];
    const int16_t mark = checked(i) ? 1 : 0;
    if (e.Drawn == mark) continue;
    e.Drawn = mark;
    if (e.Change == kLayerUnchanged) e.Change = kLayerEdited;
  }
  // Makes room for the records reserved by Attach. It has to happen before the loop, which writes
  // to those records by number.
  if (Store_Count > std::max<int32_t>(0, int32_t(GetImgVal(0, nullptr, 15)))) ReallocImg(Store_Count);
  for (size_t i = 1; i < entries.size(); ++i) {
    Layer_Entry& e = entries[i];
    switch (e.Change) {
      case kLayerAdded:
      case kLayerMoved:
      case kLayerEdited:
        Save_Img_Dat(int32_t(i));
        // When the load returns nonzero, the projection option is switched off in the entry and in
        // the record just written, so that both agree.
        if (Load_Background_Image(e.Store_Index) != 0) {
          e.Project = 0;
          SetImgVal(e.Store_Index, 20, "", 0);
        }
        break;
      case kLayerRemoved:
        // A removed layer keeps its record, so the other layers' record numbers stay valid. The
        // empty name makes the next Load_Layer_List skip it.
        SetImgVal(e.Store_Index, 1, "", 0);
        SetImgVal(e.Store_Index, 8, "", 0);
        break;
      default:
        break;
    }
  }
  nv::shell::Set_Busy_Pointer(0);
  // The registry takes no values through record 0: any record carries it.
  if (int32_t(GetImgVal(0, nullptr, 15)) >= 1) SetImgVal(1, 14, "", Highest_ID);
}

// The visible page goes first, since Save_Image sees entries and not boxes. Clearing Model_Saved
// marks the model as changed, even if no layer was.
void SetBackground::CMD_CLOSE_Click() {
  Save_Frm();
  Save_Image();
  nv::shell::model_io_state().Model_Saved = 0;
  done(QDialog::Accepted);
}

void SetBackground::CMD_APPLY_Click() {
  Save_Frm();
  Save_Image();
  // The one difference from Close: a repaint is requested, provided this drawing option is on.
  if (nv::model::graphic_settings().Drawing_Options[30] != 0) Repaint_Request = 1;
  nv::shell::model_io_state().Model_Saved = 0;
  done(QDialog::Accepted);
}

void SetBackground::CMD_CANCEL_Click() { done(QDialog::Rejected); }

// Stores the window's place and passes the repaint request to the shared state. After Close or
// Cancel the request is still the 0 set in the constructor.
void SetBackground::Form_Unload() {
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetBackground, 0, 0);
  nv::platform::process_events();
  background_dialog_state().Background_Changed = Repaint_Request;
}

// The dialog lives on the stack for the length of the modal run. The function given to run_modal
// ends it the way Cancel does, without saving to the registry.
void Show_SetBackground() {
  SetBackground d(nv::shell::neighbour_seams().Main_Window());
  nv::shell::run_modal(d, [&] { d.CMD_CANCEL_Click(); });
}

}  // namespace nv::editor
