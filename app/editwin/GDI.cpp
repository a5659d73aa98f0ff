#include "editwin/GDI.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "base/form_placement.h"
#include "base/held_selection.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_entries.h"
#include "base/typed_boxes.h"
#include "base/window_seams.h"
#include "data/attributes/att_types.h"
#include "editwin/command_icons.h"
#include "editwin/command_router.h"
#include "editwin/command_table.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/rubber_band.h"
#include "editwin/saved_views.h"
#include "editwin/side_column.h"
#include "editwin/store_counts.h"
#include "editwin/tablet.h"
#include "editwin/toolbar.h"
#include "editwin/view_commands.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/qt_ansi.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/twips.h"
#include "platform/qt/win_colour.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// Set while a command runs when another window became the one in front.
constexpr const char* kFrontTaken = "nv_front_taken_by_command";

// A key that types a character of a command: printable, no Ctrl or Alt.
bool types_text(const QKeyEvent& k) {
  if (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString t = k.text();
  return t.size() == 1 && t[0].isPrint();
}

using nv::platform::control_height;
using nv::platform::control_left;
using nv::platform::control_top;
using nv::platform::control_width;
using nv::platform::set_control_height;
using nv::platform::set_control_left;
using nv::platform::set_control_top;
using nv::platform::set_control_width;

// The event loop, except while the window lays itself out in a resize.
void run_events() {
  if (!nv::platform::in_layout_scope()) QApplication::processEvents();
}

QPointer<GDI>& the_gdi() {
  static QPointer<GDI> g;
  return g;
}

auto& options() { return nv::model::graphic_settings().Drawing_Options; }
auto& table() { return nv::shell::form_placement_state().Form_Table; }
int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

QColor colour_of(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The toolbar images that open a fly-out.
bool is_group_image(int16_t index) { return index == 452 || (index >= 500 && index <= 999); }

// A tooltip above the image instead of under the pointer, where the
// image's fly-out opens.
void show_tip_above(QWidget* image, const QString& text) {
  if (text.isEmpty()) {
    QToolTip::hideText();
    return;
  }
  const QPoint at = image->mapToGlobal(QPoint(0, 0));
  QToolTip::showText(at, text, image);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() != QLatin1String("qtooltip_label") || !w->isVisible()) continue;
    w->move(at.x(), std::max(0, at.y() - w->height() - 2));
  }
}

Qt::CursorShape cursor_of(int16_t code) {
  switch (code) {
    case 2:
      return Qt::CrossCursor;
    case 5:
      return Qt::SizeFDiagCursor;
    case 11:
      return Qt::WaitCursor;
    case 15:
      return Qt::SizeAllCursor;
    default:
      return Qt::ArrowCursor;
  }
}

int16_t buttons_of(Qt::MouseButtons b) {
  int16_t v = 0;
  if (b & Qt::LeftButton) v |= 1;
  if (b & Qt::RightButton) v |= 2;
  if (b & Qt::MiddleButton) v |= 4;
  return v;
}

int16_t shift_of(Qt::KeyboardModifiers m) {
  int16_t v = 0;
  if (m & Qt::ShiftModifier) v |= 1;
  if (m & Qt::ControlModifier) v |= 2;
  if (m & Qt::AltModifier) v |= 4;
  return v;
}

int32_t text_width_twips(const QWidget* w, const std::string& text) {
  return nv::platform::twips_from_px_x(
      QFontMetrics(w->font()).horizontalAdvance(nv::platform::qstring_of(text)));
}

}  // namespace

GDI* gdi() { return the_gdi().data(); }

// ---------------------------------------------------------------- pictures

ViewPicture::ViewPicture(GDI* owner, int16_t index, QWidget* parent)
    : QWidget(parent), owner_(owner), index_(index) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  hint = new QLabel(QStringLiteral("WAIT"), this);
  hint->setStyleSheet("QLabel { background: #ffffe1; border: 1px solid #808080; padding: 1px 3px; }");
  hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  hint->hide();
}

ViewPicture::~ViewPicture() = default;

nv::platform::QtDc* ViewPicture::dc() {
  if (!dc_ && !image_.isNull()) dc_ = std::make_unique<nv::platform::QtDc>(&image_);
  return dc_.get();
}

void ViewPicture::set_pointer(int16_t code) {
  pointer_ = code;
  setCursor(cursor_of(code));
}

void ViewPicture::resizeEvent(QResizeEvent*) { sync_size(); }

void ViewPicture::sync_size(bool at_paint_start) {
  if (width() <= 0 || height() <= 0) return;
  if (image_.size() == size()) return;
  PaintState& p = paint_state();
  if (p.Painting != 0 && !at_paint_start) {
    // The drawing engine draws on this image through its device now (a
    // resize that came in the repaint's event pump): freed, they would be
    // drawn on after.
    p.Paint_Again = 1;
    return;
  }
  dc_.reset();
  QImage fresh(size(), QImage::Format_RGB32);
  fresh.fill(image_.isNull() ? QColor(Qt::white) : image_.pixelColor(0, 0));
  image_ = fresh;
  ViewState& s = view_state();
  s.Pict_Width[index_] = width();
  s.Pict_Height[index_] = height();
}

QImage& ViewPicture::scribble() {
  if (scribble_.size() != image_.size()) {
    scribble_ = QImage(image_.size(), QImage::Format_ARGB32_Premultiplied);
    scribble_.fill(Qt::transparent);
  }
  return scribble_;
}

void ViewPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!image_.isNull()) p.drawImage(0, 0, image_);
  if (!scribble_.isNull()) p.drawImage(0, 0, scribble_);
  // The overlay: the band, crosshairs and snap marker over the persistent
  // picture.
  if (!image_.isNull()) paint_band_overlay(p, image_, index_, underMouse());
}

void ViewPicture::mousePressEvent(QMouseEvent* e) {
  owner_->PICT_MouseDown(index_, buttons_of(e->button()), shift_of(e->modifiers()), float(e->position().x()),
                         float(e->position().y()));
}
void ViewPicture::mouseMoveEvent(QMouseEvent* e) {
  owner_->PICT_MouseMove(index_, buttons_of(e->buttons()), shift_of(e->modifiers()), float(e->position().x()),
                         float(e->position().y()));
}
void ViewPicture::mouseReleaseEvent(QMouseEvent* e) {
  owner_->PICT_MouseUp(index_, buttons_of(e->button()), shift_of(e->modifiers()), float(e->position().x()),
                       float(e->position().y()));
}
// The crosshairs and the hint follow the pointer only while it is over the
// view: gone when it leaves for the toolbar or another window.
void ViewPicture::leaveEvent(QEvent* e) {
  QWidget::leaveEvent(e);
  hint->hide();
  update();
}
// One hint at a time: the view's own tooltip stays away while the hint
// beside the pointer says what to do.
bool ViewPicture::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && hint->isVisible()) {
    QToolTip::hideText();
    e->ignore();
    return true;
  }
  return QWidget::event(e);
}
void ViewPicture::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  owner_->PICT_GotFocus(index_);
}
void ViewPicture::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  owner_->PICT_LostFocus(index_);
}

// ---------------------------------------------------------------- the form

GDI::GDI(QWidget* parent) : QMdiSubWindow(parent) {
  setObjectName("GDI");
  setWindowTitle("Graphic Data Interface...");
  setAttribute(Qt::WA_DeleteOnClose, false);
  build();
  the_gdi() = this;
}

GDI::~GDI() {
  // The controls go first, while this is still the editor window: a view
  // losing the focus as it goes reports to it.
  if (the_gdi() == this) the_gdi() = nullptr;
  delete client;
  client = nullptr;
  reset_paint_target();
  router_window() = RouterWindow{};
}

QLabel* command_icon_label(QWidget* parent, int16_t number) {
  auto* l = new QLabel(parent);
  l->setAlignment(Qt::AlignCenter);
  l->setToolTip(command_tip(number));
  l->setFrameShape(QFrame::StyledPanel);
  l->setStyleSheet("QLabel { background: #ececec; }");
  set_control_width(l, 330);
  set_control_height(l, 330);
  // The picture leaves the frame and a pixel of air on each side.
  const int side = std::max(8, std::min(l->width(), l->height()) - 2 * l->frameWidth() - 2);
  l->setPixmap(command_picture(number, side, l->devicePixelRatioF()));
  l->setProperty("nv_command", int(number));
  l->setMouseTracking(true);
  return l;
}

QLabel* GDI::make_icon(int16_t number) {
  QLabel* l = command_icon_label(client, number);
  IMG[number] = l;
  l->installEventFilter(this);
  return l;
}

void GDI::watch(QWidget* w) {
  w->installEventFilter(this);
  key_controls_.insert(w);
}

void GDI::build() {
  client = new QWidget(this);
  setWidget(client);
  client->setMouseTracking(true);

  // The toolbar: a row of command icons along the top and the margin
  // column down the left.
  const int16_t top[] = {1, 45, 7, 8, 9, 18, 3, 4, 5, 43, 60, 27, 26, 6, 220, 14};
  int32_t x = 480;
  for (int16_t n : top) {
    QLabel* l = make_icon(n);
    set_control_left(l, x);
    set_control_top(l, 75);
    x += 345;
  }
  for (int16_t n : {498, 499, 491, 324, 11}) set_control_top(make_icon(n), 75);
  IMG[491]->hide();
  IMG[324]->hide();
  IMG[11]->hide();
  QLabel* margin = make_icon(100);
  set_control_width(margin, 480);
  set_control_left(margin, 0);
  set_control_top(margin, 480);
  margin->setStyleSheet("QLabel { background: #dcdcdc; }");
  for (int16_t n : {71, 373, 375, 374, 50, 51, 58, 59, 288, 250, 251, 452, 455}) make_icon(n);
  for (int16_t n : {375, 374, 250, 251, 59, 452, 455}) IMG[n]->hide();
  set_control_left(IMG[71], 480);
  set_control_left(IMG[373], 840);
  set_control_left(IMG[375], 840);
  set_control_left(IMG[374], 840);
  set_control_left(IMG[50], 1200);
  set_control_left(IMG[51], 1200);

  TB = new QTabWidget(client);
  TB->setObjectName("TB");
  for (int16_t i = 0; i < 3; ++i) {
    auto* page = new QWidget;
    PICT[i] = new ViewPicture(this, i, page);
    PICT[i]->setObjectName(QString("PICT%1").arg(i));
    TB->addTab(page, QString("View %1").arg(i + 1));
    watch(PICT[i]);
  }
  set_control_left(TB, 480);
  set_control_top(TB, 480);
  set_control_width(TB, 6000);
  set_control_height(TB, 3600);
  TB->show();
  // Each picture sits inside its tab with the page's own inset.
  for (auto* p : PICT) {
    p->move(nv::platform::px_from_twips_x(60), nv::platform::px_from_twips_y(60));
    p->resize(nv::platform::px_from_twips_x(5880), nv::platform::px_from_twips_y(3400));
  }

  PNL0 = new QLineEdit(client);
  PNL0->setReadOnly(true);
  PNL0->setObjectName("PNL0");
  set_control_height(PNL0, 300);
  // A text longer than its room shows its beginning, cut at the right,
  // not its tail (a new text puts the cursor at its end); a selection the
  // user drags keeps its cursor.
  connect(PNL0, &QLineEdit::cursorPositionChanged, PNL0, [this](int, int now) {
    if (now != 0 && !PNL0->hasSelectedText()) PNL0->setCursorPosition(0);
  });
  CMD_LINE = new QComboBox(client);
  CMD_LINE->setEditable(true);
  CMD_LINE->setInsertPolicy(QComboBox::NoInsert);
  CMD_LINE->setObjectName("CMD_LINE");
  set_control_height(CMD_LINE, 315);
  watch(CMD_LINE);

  const char* labels[] = {" Select A GDI Command...", " ", " Type Or Select A GDI Command..."};
  for (int i = 0; i < 3; ++i) {
    LBL[i] = new QLabel(labels[i], client);
    LBL[i]->hide();
  }
  LBL[1]->setAutoFillBackground(true);
  GDI_TXT = new QLineEdit(client);
  GDI_TXT->setObjectName("GDI_TXT");
  GDI_TXT->hide();
  watch(GDI_TXT);
  for (int i = 0; i < 3; ++i) {
    LST[i] = new QComboBox(client);
    LST[i]->setEditable(i == 1);
    LST[i]->setObjectName(QString("LST%1").arg(i));
    LST[i]->hide();
    watch(LST[i]);
    connect(LST[i], QOverload<int>::of(&QComboBox::activated), this,
            [this, i](int) { LST_Click(int16_t(i)); });
  }

  TB_CMD = new QTabWidget(client);
  auto* list_page = new QWidget;
  CMD_LST = new QListWidget(list_page);
  CMD_LST->setToolTip("Select A GDI Command From The List");
  GDI_CMD_TXT = new QLineEdit(list_page);
  TB_CMD->addTab(list_page, "&Alphabetic");
  CMD_TREE = new QTreeWidget;
  CMD_TREE->setHeaderHidden(true);
  TB_CMD->addTab(CMD_TREE, "&Grouped");
  TB_CMD->hide();
  CMD_LST->viewport()->installEventFilter(this);

  GRD_HDR = new QComboBox(client);
  GRD_HDR->setObjectName("GRD_HDR");
  // Its size hint follows its entries (the side column's least width).
  GRD_HDR->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  GRD = new nv::platform::FlexGrid(client);
  GRD->setObjectName("GRD");
  GRD_CMD = new QPushButton("Apply Data Values", client);
  GRD_CMD->setEnabled(false);
  GRD_DAT = new QLineEdit(client);
  GRD_DAT->hide();
  GRD_LST = new QComboBox(client);
  GRD_LST->hide();
  GRD_COMBO = new QComboBox(client);
  GRD_COMBO->hide();
  watch(GRD);
  watch(GRD_DAT);
  watch(GRD_LST);
  watch(GRD_HDR);
  watch(GRD_COMBO);
  connect(GRD_CMD, &QPushButton::clicked, this, [] { panel_events().GRD_CMD_Click(); });
  connect(GRD, &nv::platform::FlexGrid::Click, this,
          [this] { panel_events().GRD_Click(GRD->MouseRow(), GRD->Col()); });
  connect(GRD, &nv::platform::FlexGrid::Scroll, this, [] { panel_events().GRD_Scroll(); });
  // A row's value that a click flips takes its entry typed on it too, the
  // row's caption naming it in a refusal; Return still applies the page.
  nv::shell::take_typed_entries(
      GRD,
      [](int32_t row, int32_t col) {
        return col == 1 ? panel_events().GRD_Typed_Entries(row) : std::vector<std::string>{};
      },
      [this] { panel_events().GRD_Click(GRD->MouseRow(), GRD->Col()); }, {},
      {[this](int32_t row, int32_t) { return GRD->TextMatrix(row, 0); }, true});
  connect(GRD_HDR, QOverload<int>::of(&QComboBox::activated), this,
          [this](int i) { panel_events().GRD_HDR_Click(GRD_HDR->itemData(i).toInt()); });
  connect(GRD_COMBO, QOverload<int>::of(&QComboBox::activated), this,
          [](int) { panel_events().GRD_COMBO_Click(); });
  connect(GRD_LST, QOverload<int>::of(&QComboBox::activated), this,
          [](int) { panel_events().GRD_LST_Click(); });

  GDI_VERT_BAR = new QFrame(client);
  GDI_VERT_BAR->hide();
  FRM_TP = new QFrame(client);
  FRM_TP->setFrameShape(QFrame::Box);
  // The frame's caption; the palette's grid of icons starts below it.
  auto* palette_caption = new QLabel("Tool Palette", FRM_TP);
  palette_caption->move(nv::platform::px_from_twips_x(120), 1);
  FRM_TP->hide();
  Pict_Overview = new QLabel(client);
  Pict_Overview->hide();
  connect(TB, &QTabWidget::currentChanged, this, [this](int) {
    const int16_t previous = view_state().View_Tab;
    view_state().View_Tab = int16_t(TB->currentIndex());
    TB_Click(previous);
  });
  watch(TB);
}

ViewPicture* GDI::current_picture() const { return PICT[size_t(current_view())]; }

int32_t GDI::page_code() const {
  nv::lists::ComboBoxList l(GRD_HDR);
  return nv::lists::Get_List_Code(l);
}

std::string GDI::entry_text() const {
  if (entry_list_ < 0) return nv::platform::ansi_of(GDI_TXT->text());
  const QComboBox* list = LST[size_t(entry_list_)];
  return list->isVisible() ? nv::platform::ansi_of(list->currentText()) : wait_state().Last_List_Choice;
}
QWidget* GDI::prompt_entry() const {
  if (GDI_TXT->isVisible()) return GDI_TXT;
  for (QComboBox* list : LST)
    if (list->isVisible()) return list;
  return nullptr;
}

void GDI::set_entry_hint(const std::string& hint) {
  const QString t = nv::platform::qstring_of(hint);
  // A hint longer than the entry shows is cut in its middle (the folder it
  // names), so its start and its instruction both stand; the tip holds it all.
  auto put = [&t](QLineEdit* e, bool hidden) {
    const int room = std::max(0, e->width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 12);
    e->setPlaceholderText(hidden ? QString() : e->fontMetrics().elidedText(t, Qt::ElideMiddle, room));
    e->setToolTip(hidden || t.isEmpty() ? QString() : t);
  };
  put(GDI_TXT, GDI_TXT->isHidden());
  for (QComboBox* list : LST)
    if (QLineEdit* e = list->lineEdit()) put(e, list->isHidden());
}

std::string GDI::status_text() const { return nv::platform::ansi_of(PNL0->text()); }

void GDI::snap_icons() {
  const bool on = Get_View_Setting(7) != 0;
  IMG[51]->setVisible(on);
  IMG[50]->setVisible(!on);
}

void GDI::Set_GDI_Tips() {
  const QString tip = nv::shell::settings_globals().Preferences[2] != 0
                          ? QStringLiteral("Left-Click A Feature To Edit")
                          : QString();
  for (auto* p : PICT) p->setToolTip(tip);
}

void GDI::Form_Load() {
  Zoom_Scale_Factor() = 0;
  bind_view_commands(editor_seams());
  // The commands of the rooms above the window put their methods in place.
  for (const auto& bind : std::vector(editor_seams().Form_Load_Binders)) bind(editor_seams());
  bind_side_column(editor_seams());
  bind_tablet(editor_seams());
  PaintState& p = paint_state();
  CommandState& c = command_state();
  table()[nv::shell::kFormGDI].open = -1;
  nv::shell::Apply_Tooltip_Pref(this);
  Set_GDI_Tips();
  p.Found_Node = p.Found_Cust = 0;
  c.Found_Pipe_Count = 0;
  p.Layout_Busy = 1;
  First_Paint_Pending = 1;
  p.Color_Reset_Flags = {1, 1, 1};
  p.Coded_Kind = -1;
  First_Layout = 1;
  editor_seams().Tablet_Calibrated = 0;
  editor_seams().Hilit_Kind = -1;
  wait_state().Modal_Dialog_Shown = 0;
  options()[69] = 0;
  p.Temp_Points.assign(1, TempPoint{});
  view_state().View_Tab = int16_t(TB->currentIndex());
  if (Get_View_Setting(6) <= 0) Set_View_Setting(6, 9);
  if (Get_View_Setting(10) <= 0) Set_View_Setting(10, 1);
  const QColor back = colour_of(Get_View_Whole(5));
  for (auto* pict : PICT) {
    pict->image().fill(back);
  }
  snap_icons();
  const int32_t tab = options()[37];
  // A saved tab outside the strip opens the first view.
  TB->setCurrentIndex(tab >= 0 && tab < 3 ? tab : 0);
  view_state().View_Tab = int16_t(TB->currentIndex());
  run_events();
  Grid_Spacing = float(Get_View_Setting(124) / 100);

  Placing_Window = 1;
  nv::shell::TwipsRect r;
  if (options()[25] > 0 && options()[26] > 0) {
    r.height = options()[25];
    r.width = options()[26];
    r.left = options()[23];
    r.top = options()[24];
  } else {
    // Nothing saved yet: the whole work area, so that the views and the
    // side column open whole rather than in a small window.
    r = work_area_twips();
  }
  nv::shell::set_outer_geometry_twips(this, r);
  // A place saved on a larger screen still opens whole inside the main window.
  nv::shell::keep_in_room(this);
  Placing_Window = 0;

  Tab_Inset = control_top(PICT[0]);
  Tab_Right_Margin = control_width(TB) - control_width(PICT[0]) - Tab_Inset;
  Form_Resize();
  run_events();

  EditorSeams& s = editor_seams();
  s.Command_Alias_Count = 0;
  auto& sg = nv::shell::settings_globals();
  if (sg.Preferences[9] != 0) s.Load_Command_Aliases(sg.Support_Settings_Folder + "nvcmd.txt");
  SetGlobalGDI(sg.Settings_Folder.c_str(), sg.Property_Folder.c_str());
  Graphics_Pending = 1;
  GDI_TXT->setFixedHeight(LST[0]->sizeHint().height());
  p.Layout_Busy = 0;
  Open_Flyout = -1;
  c.Last_Cmd = -1;
  c.Closing_Code = 0;
  wait_state().Esc_Armed = 1;
  if (nv::shell::startup_globals().Startup_Done != 0) {
    nv::lists::ListWidgetList list(CMD_LST);
    Fill_Cmd_List()(list);
    Fill_Cmd_Tree();
  }
  GRD_HDR->clear();
  const std::pair<const char*, int> pages[] = {{"", -1},
                                               {"Settings & Actions...", 99},
                                               {"Favorite Results...", 98},
                                               {"Node Data & Results...", 2},
                                               {"Pipe Data & Results...", 3},
                                               {"Customer Data & Results...", 4},
                                               {"User Text Data...", 9},
                                               {"User Graphic Symbol Data...", 8},
                                               {"User Graphic Line Data...", 1},
                                               {"User Graphic Image Data...", 10},
                                               {"Vertex Data...", 6}};
  for (const auto& [caption, code] : pages) GRD_HDR->addItem(caption, code);
  IMG[452]->hide();
  IMG[455]->hide();
  int16_t& on = nv::shell::startup_globals().GeoMap_On;
  if (s.GeoMap_Service != 0) {
    on = s.GeoMap_Notice() != 0 ? 1 : 0;
    options()[93] = on;
  }
  IMG[452]->setVisible(on == 1);
  IMG[455]->setVisible(on != 1);
  s.Tool_Palette_File_IO(1);
  Set_Idle_Prompt("");
  // Set after the tooltip preference was applied, so it asks the preference itself.
  if (nv::shell::settings_globals().Preferences[2] != 0)
    FRM_TP->setToolTip(
        "To Add A Command To The Tool Palette - Right-Click On An Icon On A Toolbar Or A Command In The GDI "
        "Command List");
  loaded_ = true;
  Form_Paint();
  s.Mouse_Wheel_Hook_On();
}

void GDI::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  QMdiSubWindow::resizeEvent(e);
  if (loaded_) Form_Resize();
}

void GDI::changeEvent(QEvent* e) {
  QMdiSubWindow::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && isMinimized()) wait_state().Wheel_Zoom_Armed = 0;
}

void GDI::layout_side_panel() {
  // The data panel over the command panel, tool palette or overview.
  if (control_height(GRD_CMD) < 200) set_control_height(GRD_CMD, 360);
  GDI_GRD_Resize();
  fit_caption(GRD_CMD);
}

void GDI::fit_caption(QPushButton* b) {
  // A narrow panel (the window's default size gives it a fifth of the
  // width) keeps the whole caption in a smaller type rather than cutting it.
  QFont f = QApplication::font(b);
  const int room = b->width() - 8;
  while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(b->text()) > room)
    f.setPointSizeF(f.pointSizeF() - 0.5);
  b->setFont(f);
}

void GDI::Form_Resize() {
  WaitState& w = wait_state();
  if (isMinimized()) {
    w.Wheel_Zoom_Armed = 0;
    return;
  }
  if (Placing_Window != 0) return;
  PaintState& p = paint_state();
  const nv::shell::StartupGlobals& m = nv::shell::startup_globals();
  const nv::shell::TwipsRect outer = nv::shell::outer_geometry_twips(this);
  const double W = outer.width, H = outer.height;
  const int16_t saved_busy = p.Layout_Busy;
  p.Layout_Busy = 1;
  dialog_result() = 0;
  // Never wider than the client area the window's own frame leaves: what
  // lies beyond it (the side column's right edge) would be cut off.
  const double inner = W - nv::platform::twips_from_px_x(std::max(0, width() - client->width()));
  const double E = std::min(std::round(W - 2 * m.Sizing_Frame_X + 2 * m.Border_Size_X), inner);
  float P = float(nv::shell::settings_globals().Panel_Width / 100 * W);
  if (P < 0.2f * W) P = float(0.2 * W);
  if (P > 0.5f * W) P = float(0.5 * W);
  // The side column stays whole while the views keep half the window.
  P = std::max(P, std::min(float(side_column_twips()), float(0.5 * W)));
  set_control_width(GRD, P - Tab_Inset);
  set_control_width(TB, E - control_width(IMG[100]) - P);
  // Likewise never taller than the client area: a title bar taller than the
  // caption the metrics give would push the prompt line under the main
  // window's status bar, where no click reaches it.
  const double inner_h = H - nv::platform::twips_from_px_y(std::max(0, height() - client->height()));
  const double R =
      std::round(std::min(H - 2 * m.Sizing_Frame_Y - m.Caption_Height, inner_h) - control_top(TB) -
                 control_height(PNL0) - control_height(CMD_LINE) - 3 * m.Border_Size_Y);
  if (R > 0) set_control_height(TB, R);
  set_control_left(IMG[498], E - control_width(IMG[498]) - 2 * m.Border_Size_X);
  set_control_left(IMG[499], control_left(IMG[498]) - control_width(IMG[499]));
  set_control_left(IMG[491], control_left(IMG[499]) - control_width(IMG[491]));
  set_control_left(IMG[324], control_left(IMG[491]) - control_width(IMG[324]));
  set_control_left(IMG[11], control_left(IMG[499]) - control_width(IMG[11]));
  set_control_left(IMG[58], control_left(IMG[498]));
  set_control_left(IMG[59], control_left(IMG[498]));
  set_control_left(IMG[288], control_left(IMG[58]) - control_width(IMG[288]));
  set_control_left(IMG[452], control_left(IMG[288]) - control_width(IMG[452]));
  set_control_left(IMG[455], control_left(IMG[288]) - control_width(IMG[455]));
  const bool services = Design_Status_Shown();
  Design_Status_Placed = services;
  // The web map icon sits left of quick solve too.
  double Q = control_width(IMG[288]) + control_width(IMG[452]) + (services ? control_width(IMG[250]) : 0);
  set_control_top(PNL0, control_top(TB) + control_height(TB) + 30);
  set_control_left(PNL0, control_left(IMG[50]) + control_width(IMG[50]) + 30);
  const double pw = std::round(control_left(IMG[58]) - control_left(PNL0) - Q - 30);
  if (pw > 0) set_control_width(PNL0, pw);
  CMD_LINE->setVisible(true);
  set_control_left(CMD_LINE, control_left(PNL0));
  set_control_top(CMD_LINE, control_top(PNL0) + control_height(PNL0));
  set_control_width(CMD_LINE, control_width(PNL0));
  const double top =
      control_top(PNL0) +
      (control_top(CMD_LINE) + control_height(CMD_LINE) - control_top(PNL0) - control_height(IMG[58])) / 2.0;
  for (int16_t n : {58, 59, 288, 71, 375, 373, 374, 50, 51, 452, 455}) set_control_top(IMG[n], top);
  layout_side_panel();
  set_control_top(GDI_VERT_BAR, control_top(TB));
  set_control_height(GDI_VERT_BAR, control_height(TB));
  set_control_left(GDI_VERT_BAR, control_left(TB) + control_width(TB));
  GDI_VERT_BAR->hide();
  for (auto* pict : PICT) {
    set_control_width(pict, control_width(TB) - Tab_Right_Margin - Tab_Inset);
    // The picture stands in its tab's page, which the tab strip makes
    // shorter than the strip: as tall as the page leaves, or its foot would
    // lie hidden under the prompt line.
    // A page the tabs laid out keeps its height while they are hidden (the
    // editor is hidden and shown again by a solve, which resizes it).
    double tall = control_height(TB) - 2 * Tab_Inset;
    if (const QWidget* page = pict->parentWidget();
        page && (TB->isVisible() || page->testAttribute(Qt::WA_Resized)))
      tall = std::min(tall, double(control_height(page)) - 2 * Tab_Inset);
    set_control_height(pict, std::max(0.0, tall));
    pict->sync_size();
    run_events();
  }
  // The prompt bar's controls sit on the prompt line.
  for (QWidget* c :
       {static_cast<QWidget*>(LBL[1]), static_cast<QWidget*>(GDI_TXT), static_cast<QWidget*>(LST[0]),
        static_cast<QWidget*>(LST[1]), static_cast<QWidget*>(LST[2])}) {
    set_control_top(c, control_top(PNL0));
    set_control_height(c, control_height(PNL0));
  }
  fit_prompt_line();
  const nv::shell::TwipsRect now = nv::shell::outer_geometry_twips(this);
  options()[23] = now.left;
  options()[24] = now.top;
  options()[25] = now.height;
  options()[26] = now.width;
  p.Layout_Busy = saved_busy;
  view_state().Zoom_History_Position = {0, 0, 0};
  if (services) {
    // Left of the web map icon, which stands left of quick solve: the
    // row's width above counts all three.
    set_control_left(IMG[251], control_left(IMG[452]) - control_width(IMG[251]));
    set_control_left(IMG[250], control_left(IMG[251]));
    set_control_top(IMG[251], control_top(IMG[288]));
    set_control_top(IMG[250], control_top(IMG[288]));
  }
  if (First_Paint_Pending == 1 || isMinimized()) return;
  if (nv::platform::in_layout_scope()) {
    redraw_after_layout(true, false);
    return;
  }
  redraw_view();
}

void GDI::redraw_after_layout(bool picture, bool overview) {
  const bool queued = Redraw_Picture_Queued || Redraw_Overview_Queued;
  Redraw_Picture_Queued |= picture;
  Redraw_Overview_Queued |= overview;
  if (queued) return;
  QTimer::singleShot(0, this, [this] {
    const bool picture = Redraw_Picture_Queued, overview = Redraw_Overview_Queued;
    Redraw_Picture_Queued = Redraw_Overview_Queued = false;
    if (picture && First_Paint_Pending != 1 && !isMinimized()) redraw_view();
    // The picture's paint draws the overview too; one left waiting is drawn here.
    if (overview && isVisible() && overview_state().Overview_Redraw != 0) Paint_Overview();
  });
}

void GDI::redraw_view() {
  EditorSeams& s = editor_seams();
  s.Refit_View_Extents();
  run_events();
  if (node_count() != 0) {
    Paint_Image(0, 0);
  } else if (nv::shell::startup_globals().GeoMap_On != 0 && s.GeoMap_Service != 0) {
    if (First_Layout == 1)
      Paint_Image(0, 0);
    else
      s.CMD_Zoom_World(1, 1);
  } else {
    s.CMD_Zoom_All();
  }
  First_Layout = 0;
}

void GDI::Form_Paint() {
  if (First_Paint_Pending != 1) return;
  First_Paint_Pending = 0;
  Cmd_Active() = 1;
  nv::shell::Set_Busy_Pointer(-1);
  PNL0->setText(" Loading Graphics...");
  run_events();
  EditorSeams& s = editor_seams();
  const int32_t layers = layer_count();
  for (int32_t i = 1; i <= layers; ++i) s.Load_Background_Image(i);
  // A layer that failed keeps its own Dialog_Result; a cancelled chooser
  // along the way does too. The views are restored whatever it holds, or
  // they would keep the zero size the window loaded them with.
  auto& g = nv::model::graphic_settings();
  ViewState& vs = view_state();
  auto to_model = [&vs](int16_t i) {
    Extents& m = vs.Model_Extents;
    Calc_Model_Extents(0, m.MinX, m.MinY, m.MaxX, m.MaxY, 0);
    Zoom_Tab_To_Extents(i, 1);
  };
  for (int16_t i = 0; i < 3; ++i) {
    double L = g.view(151, i), T = g.view(152, i), R = g.view(153, i), B = g.view(154, i);
    if (R - L == 0) R = L + 1;
    if (T - B == 0) T = B + 1;
    if (g.view(151, i) != 0 || g.view(152, i) != 0 || g.view(153, i) != 0 || g.view(154, i) != 0) {
      // A stored view the view cannot keep (not a number, or past what its
      // scales hold) is taken as one of no size: the model's extents.
      if (R == L || T == B || !Set_View_Box(i, ViewExtents{L, T, R, B})) to_model(i);
    } else if (i == 0) {
      to_model(0);
    } else {
      vs.View_Extents[i] = vs.View_Extents[0];
      Update_View_Scale(i);
    }
  }
  run_events();
  if (Graphics_Pending == 1) Load_Graphics();
  // A solved model whose colour coding is on opens coded, with its legend,
  // as a solve with the editor open leaves it.
  if (s.Code_Picture(true) && s.Show_Legend_If_Set()) Set_View_Setting(22, 1);
  Cmd_Active() = 0;
  paint_state().Layout_Busy = 0;
  nv::shell::Set_Busy_Pointer(0);
  PNL0->clear();
  CMD_LINE->setFocus();
  Paint_Image(0, 0);
}

void GDI::Load_Graphics() {
  Set_Draw_Context(0, 0);
  // The model's user texts and graphics come in with the editor, read from
  // its files: a model that held nothing to save before holds nothing after
  // (a save writes them as they were read).
  // Asked only where the model has such files: a model with none reads
  // nothing, and the two dry saves are spared.
  auto& calls = nv::shell::model_file_calls();
  const std::string& model = nv::shell::settings_globals().Current_Model;
  const bool reads =
      nv::model::File_Exists(model + ".gtx") != 0 || nv::model::File_Exists(model + ".ugd") != 0;
  const bool unchanged = reads && nv::shell::model_io_state().Model_Saved != 0 && !calls.Model_Changed();
  editor_seams().Load_User_Graphics();
  if (unchanged && dialog_result() == 0) calls.Take_Saved_Digest();
  if (dialog_result() != 0) {
    nv::platform::msg_box("Error Loading Graphics...", "Norvanta Error...", NV_MB_CRITICAL);
    dialog_result() = -1;
  } else {
    current_picture()->set_pointer(1);
    nv::shell::Set_Solution_State(nv::shell::helper_globals().Solution_Current);
    editor_seams().Set_Design_Status_Icon(int16_t(nv::model::Get_Hdr_Whole(112, INT16_MIN, INT16_MAX)));
    ViewState& s = view_state();
    for (int16_t v = 0; v < 3; ++v) {
      if (s.Zoom_History_Position[v] == 0 && s.Zoom_History[v][0].empty()) {
        const ViewExtents& e = s.View_Extents[v];
        s.Zoom_History[v][0] = ZoomRect{float(e.Left), float(e.Top), float(e.Right), float(e.Bottom)};
      }
    }
  }
  Graphics_Pending = 0;
}

void GDI::TB_Click(int16_t) {
  if (paint_state().Layout_Busy == 1) return;
  current_picture()->set_pointer(1);
  if (First_Layout == 0) Paint_Image(0, 0);
  // Which view is in front is kept with the model's display settings, but
  // looking at another view changes nothing in the model.
  options()[37] = TB->currentIndex();
  Grid_Spacing = float(Get_View_Setting(124) / 100);
  snap_icons();
  CMD_CANCEL();
}

void GDI::Form_MouseMove(double x, double y) {
  const double l = control_left(TB) + control_left(PICT[0]), t = control_top(TB) + control_top(PICT[0]);
  wait_state().View_Has_Pointer =
      x >= l && x <= l + control_width(PICT[0]) && y >= t && y <= t + control_height(PICT[0]) ? 1 : 0;
}

void GDI::PNL_MouseMove() {
  if (Cmd_Active() != 0 && wait_state().Band_Type != 0) current_picture()->update();
}

void GDI::Save_GDI() {
  if (!isMinimized()) {
    const nv::shell::TwipsRect r = nv::shell::outer_geometry_twips(this);
    options()[23] = r.left;
    options()[24] = r.top;
    options()[25] = r.height;
    options()[26] = r.width;
  }
  auto& g = nv::model::graphic_settings();
  for (int16_t v = 0; v < 3; ++v) {
    const ViewExtents& e = view_state().View_Extents[v];
    g.view(151, v) = e.Left;
    g.view(152, v) = e.Top;
    g.view(153, v) = e.Right;
    g.view(154, v) = e.Bottom;
  }
}

nv::shell::TwipsRect GDI::work_area_twips() const {
  const QMdiArea* area = mdiArea();
  if (!area) return {0, 0, 7620, 5220};
  return {0, 0, nv::platform::twips_from_px_x(area->viewport()->width()),
          nv::platform::twips_from_px_y(area->viewport()->height())};
}

void GDI::Maximize_Window() {
  if (isMaximized()) return;
  Placing_Window = 1;
  const nv::shell::StartupGlobals& m = nv::shell::startup_globals();
  QWidget* main =
      nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  nv::shell::TwipsRect r;
  const nv::shell::TwipsRect mr =
      main ? nv::shell::outer_geometry_twips(main) : nv::shell::TwipsRect{0, 0, 12000, 9000};
  r.width = int32_t(mr.width - 2 * m.Sizing_Frame_X - 2 * m.Edge_Size_X);
  r.height = int32_t(mr.height - 2 * m.Caption_Height - 3 * m.Edge_Size_Y - 2 * m.Sizing_Frame_Y);
  // Never beyond the main window's work area (its menu bar and frames are
  // not the old runtime's).
  if (mdiArea()) {
    const nv::shell::TwipsRect area = work_area_twips();
    r.width = std::min(r.width, area.width);
    r.height = std::min(r.height, area.height);
  }
  nv::shell::set_outer_geometry_twips(this, r);
  Placing_Window = 0;
  Form_Resize();
}

int32_t GDI::side_column_twips() const {
  return nv::platform::twips_from_px_x(GRD_HDR->sizeHint().width()) + Tab_Inset;
}

int32_t GDI::usable_width_twips() const {
  const nv::shell::StartupGlobals& m = nv::shell::startup_globals();
  // The icons of the top row (the toolbar's and the fly-out groups') left
  // of the right-end ones, and those.
  const auto right_end_icon = [](int n) { return n == 498 || n == 499 || n == 491 || n == 324 || n == 11; };
  int32_t row = 0, right_end = 0;
  for (const QLabel* icon : client->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QVariant n = icon->property("nv_command");
    if (!n.isValid() || !icon->isVisibleTo(client) || icon->y() != IMG.at(498)->y()) continue;
    if (right_end_icon(n.toInt()))
      right_end += control_width(icon);
    else
      row = std::max(row, control_left(icon) + control_width(icon));
  }
  // The layout puts the right-end icons at the usable width less two
  // borders, and that is the outer width less two frames plus two borders;
  // a small gap keeps the two groups apart.
  const double icons = row + right_end + 2 * m.Sizing_Frame_X + 60;
  return int32_t(std::ceil(std::max(icons, 2.0 * side_column_twips())));
}

void GDI::Resize_Window() {
  Placing_Window = 1;
  if (isMaximized()) showNormal();
  const nv::shell::StartupGlobals& m = nv::shell::startup_globals();
  nv::shell::TwipsRect r;
  r.height = int32_t(2 * m.Border_Size_Y + 13 * control_height(IMG[1]) + 2 * m.Sizing_Frame_Y +
                     2 * nv::platform::twips_per_pixel_y());
  // Never so small that the icons or the side column are cut: at least the
  // usable width, in the same proportion.
  r.height = std::max(r.height, int32_t(std::ceil(usable_width_twips() / 1.33)));
  r.width = std::max(int32_t(1.33 * r.height), usable_width_twips());
  nv::shell::set_outer_geometry_twips(this, r);
  Placing_Window = 0;
  Form_Resize();
}

void GDI::Form_QueryUnload(int16_t& cancel, int16_t) {
  if (Cmd_Active() > 0) {
    cancel = -1;
    nv::platform::beep();
  }
  // A value left waiting in the data panel goes into its item before the
  // window closes; one refused keeps the window (its box said why).
  if (cancel == 0 && !panel_events().Take_Typed_Values()) {
    cancel = -1;
    return;
  }
  Save_GDI();
}

void GDI::Form_Unload(int16_t& cancel) {
  if (Cmd_Active() != 0) {
    nv::platform::beep();
    cancel = -1;
    return;
  }
  nv::shell::Set_Busy_Pointer(-1);
  if (table()[nv::shell::kFormLegend].open == 1) call_method("Legend_Unload");
  EditorSeams& s = editor_seams();
  s.Tool_Palette_File_IO(0);
  s.Command_Alias_Count = 0;
  s.Save_Preview(nv::shell::settings_globals().Current_Model);
  nv::shell::Save_Form_Placement(this, nv::shell::kFormGDI, 0, 0);
  nv::shell::Set_Busy_Pointer(0);
  s.Mouse_Wheel_Hook_Off();
  dialog_result() = 0;
}

void GDI::closeEvent(QCloseEvent* e) {
  int16_t cancel = 0;
  Form_QueryUnload(cancel, 0);
  if (cancel == 0) Form_Unload(cancel);
  if (cancel != 0) {
    e->ignore();
    return;
  }
  e->accept();
  table()[nv::shell::kFormGDI].open = 0;
  hide();
  deleteLater();
}

bool GDI::event(QEvent* e) {
  // Never deleted while a command of it is on the stack: it goes when the
  // router has returned.
  if (e->type() == QEvent::DeferredDelete && command_state().Depth > 0) {
    delete_pending_ = true;
    return true;
  }
  return QMdiSubWindow::event(e);
}

void GDI::release_if_pending() {
  if (delete_pending_ && command_state().Depth == 0) {
    delete_pending_ = false;
    deleteLater();
  }
}

// ---------------------------------------------------------------- prompt bar

void GDI::clear_bar() {
  LBL[1]->hide();
  GDI_TXT->hide();
  for (int i = 0; i < 3; ++i) {
    if (LST[i]->isVisible()) {
      wait_state().Last_List_Choice = nv::platform::ansi_of(LST[i]->currentText());
      LST[i]->hide();
    }
  }
  fit_prompt_line();
}

void GDI::fit_prompt_line() {
  int right = PNL0->x();
  for (QWidget* c :
       {static_cast<QWidget*>(LBL[1]), static_cast<QWidget*>(GDI_TXT), static_cast<QWidget*>(LST[0]),
        static_cast<QWidget*>(LST[1]), static_cast<QWidget*>(LST[2])})
    if (c->isVisibleTo(client)) right = std::max(right, c->geometry().right() + 1);
  const int margin = std::clamp(right - PNL0->x(), 0, PNL0->width());
  PNL0->setTextMargins(margin, 0, 0, 0);
  PNL0->setCursorPosition(0);
}

void GDI::GDI_Make_Cmd_Line(std::string& CMD_LBL, const std::string& CMD_TXT, int16_t LST_OK,
                            const std::string& LST_TYPE, int16_t ATT_FLD_IDX) {
  const bool dotted = CMD_LBL.size() >= 3 && CMD_LBL.compare(CMD_LBL.size() - 3, 3, "...") == 0;
  const int32_t Wr = dotted ? control_width(IMG[499]) + text_width_twips(this, "   ")
                            : text_width_twips(this, std::string(20, 'W'));
  const int32_t width = nv::shell::outer_geometry_twips(this).width;
  int32_t A = int32_t(width - 300 - 2 * control_width(IMG[499]) - Wr);
  for (int16_t n : {11, 324, 491})
    if (IMG[n]->isVisible()) A -= control_width(IMG[n]);
  const int32_t R = Wr + A;
  if (A < 0) {
    nv::platform::beep();
    return;
  }
  current_picture()->update();
  const std::string suffix = dotted ? "... " : ": ";
  bool dropped = false;
  while (!CMD_LBL.empty() && text_width_twips(this, CMD_LBL + suffix) > A) {
    CMD_LBL.pop_back();
    dropped = true;
  }
  if (dropped && dotted) CMD_LBL += "...";
  const int16_t mode = int16_t(std::abs(LST_OK));
  entry_list_ = -1;
  set_entry_hint("");
  auto show_label = [&](const std::string& caption, const std::string& measure) {
    LBL[1]->setText(nv::platform::qstring_of(caption));
    set_control_left(LBL[1], control_left(PNL0));
    set_control_width(LBL[1], text_width_twips(LBL[1], measure) + 60);
    LBL[1]->show();
    LBL[1]->raise();
  };
  auto place = [&](QWidget* w) {
    const int32_t left = control_left(LBL[1]) + control_width(LBL[1]);
    set_control_left(w, left);
    set_control_width(
        w, std::max<int32_t>(600, std::min<int32_t>(R, control_left(PNL0) + control_width(PNL0)) - left));
    w->show();
    w->raise();
    w->setFocus();
  };
  if (mode == 0 && dotted) {
    show_label(CMD_LBL, CMD_LBL + " ");
    GDI_TXT->hide();
  } else if (mode == 0) {
    show_label(CMD_LBL + suffix, CMD_LBL + suffix);
    GDI_TXT->setText(nv::platform::qstring_of(CMD_TXT));
    place(GDI_TXT);
    nv::shell::Hold_Selected_Text(GDI_TXT);
  } else if (mode >= 2 && mode <= 5) {
    show_label(CMD_LBL + ": ", CMD_LBL + ": ");
    const int idx = mode == 2 ? 2 : mode == 3 ? 1 : 0;
    entry_list_ = idx;
    nv::lists::ComboBoxList list(LST[idx]);
    if (mode == 5 && (LST_TYPE == "CATT" || LST_TYPE == "PATT" || LST_TYPE == "NATT")) {
      call_method("Fill_Att_List_Combo", {double(ATT_FLD_IDX),
                                          LST_TYPE == "CATT"   ? 0.0
                                          : LST_TYPE == "PATT" ? 1.0
                                                               : 2.0,
                                          1});
    } else {
      nv::lists::Make_List(list, LST_TYPE, 1);
    }
    // A list of units offers the unit as the table reads it: "PSIG" is the
    // list's "Psi", never its first entry.
    const std::string unit_set = nv::lists::Make_List_Unit_Set(LST_TYPE);
    auto offer = [&] {
      if (!unit_set.empty())
        nv::lists::Select_List_Unit_Keep(list, unit_set, CMD_TXT);
      else
        nv::lists::Select_List_Text(list, CMD_TXT, 0);
    };
    if (mode != 5) offer();
    place(LST[idx]);
    if (mode == 3) nv::shell::Hold_Selected_Text(LST[idx]->lineEdit());
    if (mode == 4) offer();
    if (LST_OK == -2 || mode == 5)
      nv::lists::Select_List_Code(list, int16_t(std::lround(nv::shell::Text_To_Num(CMD_TXT))));
  }
  fit_prompt_line();
  Set_Idle_Prompt(" " + CMD_LBL + " ");
  run_events();
}

// ---------------------------------------------------------------- keys

void GDI::Form_KeyDown(int16_t& KeyCode, int16_t) {
  WaitState& w = wait_state();
  w.Held_Key = KeyCode;
  if (w.View_Has_Pointer != 0) Pan_By_Arrow_Key(KeyCode);
}

void GDI::Form_KeyPress(int16_t& KeyAscii, QObject* target) {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  switch (KeyAscii) {
    case 6:
      // The find goes through the router like every other command.
      KeyAscii = 0;
      CMD__Router(191, 0);
      break;
    case 26:
      KeyAscii = 0;
      CMD__Router(220, 0);
      break;
    case 27:
      KeyAscii = 0;
      if (w.Esc_Armed == 0) {
        w.Esc_Armed = 1;
        break;
      }
      if (GRD_LST->isVisible()) {
        GRD_LST->hide();
      } else if (GRD_DAT->isVisible()) {
        GRD_DAT->hide();
      } else if (panel_events().Take_Typed_Values()) {
        // The values typed into the item's page were taken before its
        // command ends: none is dropped with no word (a refused one keeps
        // the page, its box having said why).
        CMD_CANCEL();
      }
      break;
    case 'E':
    case 'e':
      if (c.Multi_Pick_Loop != 0) {
        dialog_result() = 45;
        w.Click_State = 1;
      }
      break;
    case 'U':
    case 'u':
      if (c.Multi_Pick_Loop != 0) {
        dialog_result() = 0;
        w.Click_State = 2;
      }
      break;
    case 13: {
      // Enter in one of the data panel's cell editors belongs to the cell:
      // it keeps the typed value as leaving the cell does (and on an entry
      // page goes on as its button does), never ends the wait without it.
      if (target == GRD_DAT || target == GRD_LST || target == GRD_COMBO) break;
      // Text typed into the command line is a command, not an answer: only
      // an empty command line lets Enter finish the wait.
      const bool from_line = target == CMD_LINE;
      // The model's text files hold one byte a character: a character they
      // cannot hold is refused here, never written as '?'. A number prompt's
      // answer is no text to keep: its command's number reader refuses it.
      if (target == GDI_TXT && !edit_state().Number_Entry && !nv::shell::Typed_Text_Held(GDI_TXT->text())) {
        GDI_TXT->setFocus(Qt::OtherFocusReason);
        break;
      }
      // The answer is read whole by the one reader of a typed line: one with
      // a line end or NUL inside (two lines pasted) is refused in its words
      // and the prompt waits on, where every prompt's answer was cut there.
      if (QWidget* entry = prompt_entry(); !from_line && entry && (target == entry || target == GDI_TXT) &&
                                           !nv::shell::Typed_Line(entry_text())) {
        entry->setFocus(Qt::OtherFocusReason);
        break;
      }
      if (!from_line || CMD_LINE->currentText().trimmed().isEmpty()) w.Click_State = 2;
      break;
    }
    default:
      break;
  }
}

void GDI::Form_KeyUp(int16_t& KeyCode, int16_t& Shift) {
  wait_state().Held_Key = -1;
  if (Shift == 2 && KeyCode == 83) {
    KeyCode = 0;
    Shift = 0;
    call_method("CMD_Grid_Snap");
  }
  run_events();
}

void GDI::PICT_KeyDown(int16_t, int16_t& KeyCode, int16_t) {
  if (KeyCode != 46) {
    wait_state().Held_Key = KeyCode;
    return;
  }
  EditorSeams& s = editor_seams();
  struct Item {
    int16_t kind;
    const char* question;
    int16_t command;
  };
  const Item items[] = {{3, nullptr, 7},
                        {2, nullptr, 55},
                        {4, nullptr, 54},
                        {1, "Delete The Currently Selected User Graphic Line...", 158},
                        {8, "Delete The Currently Selected User Graphic Symbol...", 151},
                        {9, "Delete The Currently Selected User Graphic Text...", 62},
                        {10, "Delete The Currently Selected User Graphic Image...", 245},
                        {6, "Delete The Currently Selected Vertex...", 78}};
  for (const Item& i : items) {
    if (s.Get_Panel_Item(i.kind) == 0) continue;
    if (i.question && nv::platform::msg_box(i.question, "Norvanta Message...",
                                            NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
      return;
    CMD__Router(i.command, 0);
    return;
  }
}

void GDI::PICT_KeyPress(int16_t, int16_t& KeyAscii) {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  if (KeyAscii == 13 && Cmd_Active() == 0 && c.Last_Cmd >= 0) {
    KeyAscii = 0;
    GDI_Clear_Flown();
    CMD__Router(c.Last_Cmd, 0);
  } else if (KeyAscii == 'C' || KeyAscii == 'E' || KeyAscii == 'c' || KeyAscii == 'e') {
    dialog_result() = 45;
    w.Click_State = 1;
  }
}

void GDI::PICT_KeyUp(int16_t, int16_t&, int16_t) { wait_state().Held_Key = -1; }
void GDI::PICT_GotFocus(int16_t) { wait_state().View_Has_Pointer = 1; }
void GDI::PICT_LostFocus(int16_t) {
  wait_state().Wheel_Zoom_Armed = 0;
  wait_state().View_Has_Pointer = 0;
}

void GDI::CMD_LINE_KeyDown(int16_t& KeyCode, int16_t) { KeyCode = 0; }

namespace {

// A command typed while another waits starts once that one has ended and
// returned through the router.
void start_when_idle(int16_t n, int tries) {
  QTimer::singleShot(tries == 0 ? 0 : 10, [n, tries] {
    if (!gdi()) return;
    if (Cmd_Active() == 0 && command_state().Depth == 0)
      CMD__Router(n, 0);
    else if (tries < 500)
      start_when_idle(n, tries + 1);
  });
}

}  // namespace

void GDI::CMD_LINE_KeyPress(int16_t& KeyAscii) {
  if (KeyAscii != 13) return;
  KeyAscii = 0;
  // A command is one line, read whole: a paste of two lines is refused in
  // the one-line words (the first line ran as the command).
  if (!nv::shell::Typed_Line(nv::platform::ansi_of(CMD_LINE->currentText()))) {
    nv::shell::Hold_Selected_Text(CMD_LINE->lineEdit());
    return;
  }
  auto line = [](const QString& t) { return nv::shell::Typed_Line(nv::platform::ansi_of(t)).value_or(std::string()); };
  auto parse = [&line](const QString& t) { return editor_seams().Parse_Typed_Command(line(t)); };
  // The box completes what is typed from its history, the rest selected:
  // what the user typed runs when it names a command itself, the
  // completion only when it does not.
  const QString shown = CMD_LINE->currentText();
  int16_t n = -1;
  if (QLineEdit* edit = CMD_LINE->lineEdit();
      edit && edit->hasSelectedText() &&
      edit->selectionStart() + edit->selectedText().size() == shown.size()) {
    const QString typed = shown.left(edit->selectionStart());
    n = parse(typed);
    if (n >= 0) {
      edit->setText(typed);
      edit->deselect();
    }
  }
  if (n < 0) n = parse(shown);
  // The text stays in the box, selected, so what is typed next replaces it
  // instead of running on from its end, a click into the box first or not.
  auto select_text = [this] { nv::shell::Hold_Selected_Text(CMD_LINE->lineEdit()); };
  if (n < 0) {
    // Said in the prompt line, in place of what the last command said there.
    nv::platform::beep();
    const std::string typed = line(shown);
    if (!typed.empty()) paint_target().set_status(" " + typed + " Is Not A Command");
    select_text();
    // A prompt that waits still wants its answer: the keys go back to it.
    if (QWidget* entry = Cmd_Active() < 0 ? prompt_entry() : nullptr) entry->setFocus(Qt::OtherFocusReason);
    return;
  }
  select_text();
  // The parse has put the text into the history. A command typed while
  // another waits ends that one and then starts, as a fresh command; a
  // transparent one runs inside the wait.
  if (Cmd_Active() < 0 && !is_transparent(n)) {
    CMD_CANCEL();
    start_when_idle(n, 0);
    return;
  }
  CMD__Router(n, 0);
  if (CMD_LINE) select_text();
}

void GDI::GDI_TXT_KeyDown(int16_t& KeyCode, int16_t) {
  if (GDI_TXT->text().isEmpty()) Pan_By_Arrow_Key(KeyCode);
}

void GDI::LST_KeyDown(int16_t Index, int16_t& KeyCode, int16_t) {
  if (Index == 0) wait_state().List_Key_Browse = KeyCode == 13 ? 0 : 1;
}

void GDI::LST_KeyPress(int16_t, int16_t& KeyAscii) {
  if (KeyAscii == 13) {
    KeyAscii = 0;
    wait_state().Click_State = 2;
  }
}

void GDI::LST_Click(int16_t) {
  if (wait_state().List_Key_Browse == 0) wait_state().Click_State = 2;
}

void GDI::LST_Scroll(int16_t) { wait_state().List_Key_Browse = 0; }

bool GDI::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::ToolTip && watched->property("nv_command").isValid()) {
    // The tooltip preference as it stands now: switched on while the window
    // is open, the images name their commands again; switched off, none.
    const bool on = nv::shell::settings_globals().Preferences[2] != 0;
    auto* image = static_cast<QWidget*>(watched);
    const int16_t index = int16_t(watched->property("nv_command").toInt());
    image->setToolTip(on ? command_tip(index) : QString());
    if (on && is_group_image(index)) {
      // A group's fly-out opens under its image: its name stands above.
      show_tip_above(image, image->toolTip());
      return true;
    }
    return !on;
  }
  if (t == QEvent::Leave && watched->property("nv_command").isValid())
    IMG_MouseLeave(int16_t(watched->property("nv_command").toInt()));
  if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseMove) {
    const QVariant n = watched->property("nv_command");
    auto* m = static_cast<QMouseEvent*>(event);
    const float x = float(m->position().x()), y = float(m->position().y());
    const int16_t shift = shift_of(m->modifiers());
    if (n.isValid()) {
      const int16_t i = int16_t(n.toInt());
      if (t == QEvent::MouseButtonPress) IMG_MouseDown(i, buttons_of(m->button()), shift, x, y);
      if (t == QEvent::MouseMove) IMG_MouseMove(i, buttons_of(m->buttons()), shift, x, y);
      if (t == QEvent::MouseButtonRelease) {
        if (m->button() == Qt::LeftButton) IMG_Click(i);
        IMG_MouseUp(i, buttons_of(m->button()), shift, x, y);
      }
      return t != QEvent::MouseMove;
    }
    if (watched == CMD_LST->viewport() && t == QEvent::MouseButtonRelease) {
      QListWidgetItem* it = CMD_LST->itemAt(m->position().toPoint());
      if (it) CMD_LST->setCurrentItem(it);
      QListWidgetItem* cur = CMD_LST->currentItem();
      CMD_LST_MouseUp(buttons_of(m->button()), cur ? cur->data(Qt::UserRole).toInt() : -1);
      return false;
    }
  }
  if (t == QEvent::MouseMove && watched == TB) wait_state().Wheel_Zoom_Armed = 0;
  if (t != QEvent::KeyPress && t != QEvent::KeyRelease) return QMdiSubWindow::eventFilter(watched, event);
  auto* k = static_cast<QKeyEvent*>(event);
  // Keys are taken at the controls that get them; one that climbs on to
  // a parent (the tab strip, the window's client area) was handled there.
  if (!key_controls_.contains(watched) || watched == TB) return false;
  QObject* control = watched;
  int16_t code = nv::platform::virtual_key_code(k);
  int16_t shift = nv::platform::shift_state(k);
  const int picture = [&] {
    for (int i = 0; i < 3; ++i)
      if (control == PICT[i]) return i;
    return -1;
  }();
  const int list = [&] {
    for (int i = 0; i < 3; ++i)
      if (control == LST[i]) return i;
    return -1;
  }();
  QPointer<GDI> self(this);
  // Text typed on the idle picture is a command being typed: it goes to the
  // command box, in place of the last command offered there; while a prompt
  // waits it is the prompt's answer and goes to the prompt's box (a prompt
  // with none, a pick, leaves it to the command box). A first letter that
  // a click reads while it is held (N and a click edit a node) waits: the
  // next letter makes it typing, a click keeps it the click's. The letters
  // a pick of many reads (E ends it, U undoes) stay the picture's.
  const bool waiting = Cmd_Active() < 0 && command_state().Multi_Pick_Loop == 0;
  if (picture >= 0 && t == QEvent::KeyPress && (Cmd_Active() == 0 || waiting) && types_text(*k) && CMD_LINE &&
      CMD_LINE->isVisible() && !k->isAutoRepeat()) {
    if (held_letter_.isEmpty() && Held_Click_Letter(k->key())) {
      held_letter_ = k->text();
    } else {
      const QString text = held_letter_ + k->text();
      held_letter_.clear();
      QWidget* entry = waiting ? prompt_entry() : nullptr;
      if (!entry) entry = CMD_LINE;
      entry->setFocus(Qt::OtherFocusReason);
      auto* combo = qobject_cast<QComboBox*>(entry);
      QWidget* target = combo && combo->lineEdit() ? combo->lineEdit() : entry;
      if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
      for (const QChar c : text) {
        QKeyEvent again(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &again);
      }
      return true;
    }
  } else if (picture >= 0 && t == QEvent::KeyPress && !k->isAutoRepeat()) {
    held_letter_.clear();
  }
  if (t == QEvent::KeyRelease) {
    Form_KeyUp(code, shift);
    if (!self) return true;
    if (picture >= 0) PICT_KeyUp(int16_t(picture), code, shift);
    return code == 0;
  }
  Form_KeyDown(code, shift);
  if (!self) return true;
  const bool down_stopped_by_form = code == 0 && nv::platform::virtual_key_code(k) != 0;
  if (!down_stopped_by_form) {
    if (picture >= 0) PICT_KeyDown(int16_t(picture), code, shift);
    if (control == CMD_LINE) CMD_LINE_KeyDown(code, shift);
    if (control == GDI_TXT) GDI_TXT_KeyDown(code, shift);
    if (list >= 0) LST_KeyDown(int16_t(list), code, shift);
    PanelEvents& pe = panel_events();
    if (control == GRD) pe.GRD_KeyDown(code, shift);
    if (control == GRD_COMBO) pe.GRD_COMBO_KeyDown(code, shift);
    if (control == GRD_LST) pe.GRD_LST_KeyDown(code, shift);
    if (control == GRD_DAT) pe.GRD_DAT_KeyDown(code, shift);
  }
  if (!self) return true;
  int16_t ascii = nv::platform::key_ascii_code(k);
  if (ascii == 0 && (k->modifiers() & Qt::ControlModifier) && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z)
    ascii = int16_t(k->key() - Qt::Key_A + 1);
  if (ascii != 0 && !down_stopped_by_form) {
    Form_KeyPress(ascii, watched);
    if (!self) return true;
    if (ascii != 0) {
      if (picture >= 0) PICT_KeyPress(int16_t(picture), ascii);
      if (control == CMD_LINE) CMD_LINE_KeyPress(ascii);
      if (list >= 0) LST_KeyPress(int16_t(list), ascii);
      PanelEvents& pe = panel_events();
      if (control == GRD) pe.GRD_KeyPress(ascii);
      if (control == GRD_COMBO) pe.GRD_COMBO_KeyPress(ascii);
      if (control == GRD_LST) pe.GRD_LST_KeyPress(ascii);
      if (control == GRD_DAT) pe.GRD_DAT_KeyPress(ascii);
    }
    if (!self) return true;
    // A character that got through reaches the control even when its key
    // went no further as a key (the command line's navigation keys).
    if (ascii == 0) return true;
    return false;
  }
  return code == 0 || down_stopped_by_form;
}

// ---------------------------------------------------------------- opening

void Show_Editor() {
  if (GDI* g = gdi()) {
    g->show();
    g->setFocus();
    return;
  }
  QWidget* main =
      nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr;
  auto* g = new GDI;
  if (area) area->addSubWindow(g);
  nv::shell::Register_Loaded_Form(g);
  PaintTarget& t = paint_target();
  t.view_dc = [](int16_t v) -> nv::platform::DrawDC* {
    return gdi() ? gdi()->PICT[size_t(v)]->dc() : nullptr;
  };
  t.view_window = [](int16_t v) -> void* { return gdi() ? gdi()->PICT[size_t(v)] : nullptr; };
  t.editor_window = []() -> void* { return gdi(); };
  t.clear_view = [](int16_t v, int32_t colour) {
    if (!gdi()) return;
    gdi()->PICT[size_t(v)]->sync_size(true);
    gdi()->PICT[size_t(v)]->image().fill(colour_of(colour));
    gdi()->PICT[size_t(v)]->clear_scribble();
  };
  t.refresh_view = [](int16_t v) {
    if (gdi()) gdi()->PICT[size_t(v)]->update();
  };
  t.set_status = [](const std::string& text) {
    if (gdi()) gdi()->PNL0->setText(nv::platform::qstring_of(text));
  };
  t.status = [] { return gdi() ? gdi()->status_text() : std::string(); };
  t.view_pointer = [](int16_t v) -> int16_t {
    return gdi() ? gdi()->PICT[size_t(v)]->pointer() : int16_t(1);
  };
  t.set_view_pointer = [](int16_t v, int16_t p) {
    if (gdi()) gdi()->PICT[size_t(v)]->set_pointer(p);
  };
  RouterWindow& r = router_window();
  r.page_code = [] { return gdi() ? gdi()->page_code() : -1; };
  r.focus_view = [] {
    GDI* g = gdi();
    if (!g) return;
    // A window the command brought in front (a report of the selection, a
    // table it filled) keeps the front and the keys: focus given to the
    // editor would put the editor back over it.
    const bool taken = g->property(kFrontTaken).toBool();
    g->setProperty(kFrontTaken, false);
    if (QMdiArea* area = g->mdiArea(); taken && area && area->activeSubWindow() != g) {
      g->current_picture()->set_pointer(1);
      g->release_if_pending();
      return;
    }
    g->current_picture()->set_pointer(1);
    g->current_picture()->setFocus();
    // A prompt still waiting (a command ran inside its wait) takes what is
    // typed next; at idle the command box does.
    if (QWidget* entry = g->prompt_entry())
      entry->setFocus(Qt::OtherFocusReason);
    else
      g->CMD_LINE->setFocus();
    g->release_if_pending();
  };
  r.close_window = [] {
    if (GDI* g = gdi()) g->close();
  };
  r.bring_front = [](int16_t) {};
  g->show();
  // Another window made the one in front while a command runs: the command
  // brought it there.
  if (QMdiArea* area = g->mdiArea())
    QObject::connect(area, &QMdiArea::subWindowActivated, g, [g](QMdiSubWindow* w) {
      if (w && w != g && !command_state().Running_Stack.empty()) g->setProperty(kFrontTaken, true);
    });
  g->Form_Load();
  // The layout a shown window gets after its load: it ends the first
  // layout, so every later resize keeps the views' scale.
  if (gdi() == g) g->Form_Resize();
}

void bind_editor_seams() {
  nv::shell::WindowSeams& w = nv::shell::window_seams();
  w.Editor_Open = [] { return gdi() != nullptr; };
  w.Show_Editor = [] { Show_Editor(); };
  w.Save_GDI = [] {
    if (GDI* g = gdi()) g->Save_GDI();
  };
  w.Take_Panel_Values = [] { return !gdi() || panel_events().Take_Typed_Values(); };
  w.CMD_CANCEL = [] { CMD_CANCEL(); };
  bind_saved_views_file();
  w.Set_Pipe_Color_Refresh = [](int16_t flag) { paint_state().Color_Reset_Flags[0] = flag; };
  w.Image_Layer_Count = [] { return layer_count(); };
}

}  // namespace nv::editor
