#include "editwin/side_column.h"

#include <QApplication>
#include <QBuffer>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

#include "base/form_placement.h"
#include "base/geometry_helpers.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "editwin/GDI.h"
#include "editwin/command_icons.h"
#include "editwin/command_router.h"
#include "editwin/command_table.h"
#include "editwin/editor_state.h"
#include "editwin/node_location.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/toolbar.h"
#include "editwin/view_commands.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/graphic_settings_file.h"
#include "model/model_file_set.h"
#include "platform/kept_files.h"
#include "platform/num_text.h"
#include "platform/qt/draw_input_guard.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/twips.h"
#include "platform/qt/win_colour.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

using nv::platform::control_height;
using nv::platform::control_left;
using nv::platform::control_top;
using nv::platform::control_width;
using nv::platform::set_control_height;
using nv::platform::set_control_left;
using nv::platform::set_control_top;
using nv::platform::set_control_width;

auto& options() { return nv::model::graphic_settings().Drawing_Options; }
int16_t& dlg_result() { return nv::shell::settings_globals().Dialog_Result; }
bool form_open(int16_t form) { return nv::shell::form_placement_state().Form_Table[form].open != 0; }
QWidget* main_window() {
  auto& n = nv::shell::neighbour_seams();
  return n.Main_Window ? n.Main_Window() : nullptr;
}
std::string latin(const QString& s) { return s.toLatin1().toStdString(); }

// ---- layout

// The spacing of the column's parts: the top of the first view picture
// inside the view tabs, as the window took it at its load.
int32_t gap(const GDI* g) { return g->Tab_Inset > 0 ? g->Tab_Inset : 60; }

// ---- overview

OverviewState& ov() { return overview_state(); }

QLabel* overview_label() {
  GDI* g = gdi();
  return g ? g->Pict_Overview : nullptr;
}

QSize overview_size() {
  QLabel* l = overview_label();
  if (l && l->width() > 0 && l->height() > 0) return l->size();
  // No window (tests): the picture keeps the size it was given.
  return ov().picture.isNull() ? QSize(200, 150) : ov().picture.size();
}

void show_overview() {
  if (QLabel* l = overview_label())
    l->setPixmap(QPixmap::fromImage(ov().shown.isNull() ? ov().picture : ov().shown));
}

// ---- palette

struct PaletteSlot {
  QPointer<QLabel> icon;  // null without a window, or once it is gone
  PaletteIcon data;
};
std::vector<PaletteSlot>& palette_slots() {
  static std::vector<PaletteSlot> s(1);  // element 0: the hidden template
  return s;
}

// Toolbar icon size in twips (image 1 for the capacity and the placement).
int32_t icon_w() {
  GDI* g = gdi();
  auto it = g ? g->IMG.find(1) : decltype(g->IMG.end()){};
  return g && it != g->IMG.end() && control_width(it->second) > 0 ? control_width(it->second) : 330;
}
int32_t icon_h() {
  GDI* g = gdi();
  auto it = g ? g->IMG.find(1) : decltype(g->IMG.end()){};
  return g && it != g->IMG.end() && control_height(it->second) > 0 ? control_height(it->second) : 330;
}
int32_t frame_w() {
  GDI* g = gdi();
  return g ? control_width(g->FRM_TP) : 2000;
}
int32_t frame_h() {
  GDI* g = gdi();
  return g ? control_height(g->FRM_TP) : 2000;
}

class IconFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override;
};
IconFilter* icon_filter() {
  static IconFilter f;
  return &f;
}

void place_icon(PaletteSlot& s) {
  GDI* g = gdi();
  if (!g) return;
  if (!s.icon) {
    s.icon = new QLabel(g->FRM_TP);
    s.icon->setAlignment(Qt::AlignCenter);
    s.icon->setFrameShape(QFrame::StyledPanel);
    s.icon->setStyleSheet("QLabel { background: #ececec; }");
    s.icon->installEventFilter(icon_filter());
  }
  const int16_t n = int16_t(std::atoi(s.data.tag.c_str()));
  s.icon->setToolTip(QString::fromLatin1(s.data.tip));
  s.icon->setProperty("nv_palette_index", int(s.data.index));
  set_control_left(s.icon, s.data.left);
  set_control_top(s.icon, s.data.top);
  set_control_width(s.icon, icon_w());
  set_control_height(s.icon, icon_h());
  // The toolbar image's picture; a command from the list that has no image
  // gets its own, drawn the same way.
  auto it = g->IMG.find(n);
  if (it != g->IMG.end() && !it->second->pixmap().isNull()) {
    s.icon->setPixmap(it->second->pixmap());
  } else {
    const int side = std::max(8, std::min(s.icon->width(), s.icon->height()) - 2 * s.icon->frameWidth() - 2);
    s.icon->setPixmap(command_picture(n, side, s.icon->devicePixelRatioF()));
  }
  s.icon->setVisible(s.data.visible);
}

bool IconFilter::eventFilter(QObject* o, QEvent* e) {
  auto* l = qobject_cast<QLabel*>(o);
  if (!l || (e->type() != QEvent::MouseButtonRelease && e->type() != QEvent::ToolTip)) return false;
  const int16_t index = int16_t(l->property("nv_palette_index").toInt());
  auto& s = palette_slots();
  if (index <= 0 || index >= int16_t(s.size())) return false;
  if (e->type() == QEvent::ToolTip) {
    // As on the toolbar: the preference as it stands now.
    const bool on = nv::shell::settings_globals().Preferences[2] != 0;
    l->setToolTip(on ? QString::fromLatin1(s[size_t(index)].data.tip) : QString());
    return !on;
  }
  auto* m = static_cast<QMouseEvent*>(e);
  const float x = float(m->position().x() * nv::platform::twips_per_pixel_x());
  const float y = float(m->position().y() * nv::platform::twips_per_pixel_y());
  if (m->button() == Qt::LeftButton) {
    IMG_TP_Click(s[size_t(index)].data.tag);
  } else if (m->button() == Qt::RightButton) {
    IMG_TP_MouseUp(index, 2, x, y);
  }
  return true;
}

// ---- command entry

int16_t g_last_tree_key = 0;

QListWidgetItem* top_entry(QListWidget* l) {
  if (l->count() == 0) return nullptr;
  QListWidgetItem* it = l->itemAt(2, 2);
  if (it && !it->isHidden()) return it;
  for (int i = 0; i < l->count(); ++i)
    if (!l->item(i)->isHidden()) return l->item(i);
  return nullptr;
}

class SideFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override;
};

bool SideFilter::eventFilter(QObject* o, QEvent* e) {
  GDI* g = gdi();
  if (!g) return false;
  if (o == g->GDI_CMD_TXT) {
    if (e->type() == QEvent::FocusIn)
      QTimer::singleShot(0, g->GDI_CMD_TXT, [g] { g->GDI_CMD_TXT->selectAll(); });
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        int16_t key = 13;
        GDI_CMD_TXT_KeyPress(key);
        return true;
      }
    }
  } else if (o == g->CMD_LST && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      int16_t key = 13;
      CMD_LST_KeyPress(key);
      return true;
    }
  } else if (o == g->CMD_TREE && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    CMD_TREE_KeyPress(enter ? 13
                            : int16_t(k->text().isEmpty() ? k->key() & 0x7FFF : k->text().at(0).unicode()));
    if (enter) return true;
  } else if (o == g->CMD_TREE->viewport() && e->type() == QEvent::MouseButtonRelease) {
    CMD_TREE_MouseUp();
  } else if (o == g->Pict_Overview) {
    // Other events (tooltips, paints) come through the same filter: only
    // the mouse's are read as mouse events.
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
      return false;
    auto* m = static_cast<QMouseEvent*>(e);
    auto button = [](const QMouseEvent* ev) -> int16_t {
      const Qt::MouseButtons b =
          ev->type() == QEvent::MouseMove ? ev->buttons() : Qt::MouseButtons(ev->button());
      return b & Qt::LeftButton ? 1 : b & Qt::RightButton ? 2 : b & Qt::MiddleButton ? 4 : 0;
    };
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        Overview_MouseDown(button(m), m->position().x(), m->position().y());
        return true;
      case QEvent::MouseMove:
        Overview_MouseMove(button(m), m->position().x(), m->position().y());
        return true;
      case QEvent::MouseButtonRelease:
        Overview_MouseUp(button(m), m->position().x(), m->position().y());
        return true;
      default:
        break;
    }
  }
  return false;
}

SideFilter* side_filter() {
  static SideFilter f;
  return &f;
}

std::map<int16_t, QPointer<QFrame>>& flyouts() {
  static std::map<int16_t, QPointer<QFrame>> m;
  return m;
}

bool is_design_icon(int16_t n) { return n == 145 || n == 263 || n == 264 || n == 266 || n == 267; }

// The commands of a group's fly-out, in its one strip: the customer group
// takes its second row of commands too.
std::vector<int16_t> strip_members(const FlyoutGroup& grp) {
  std::vector<int16_t> m = grp.members;
  if (grp.image == 506)
    for (const FlyoutGroup& more : flyout_groups())
      if (more.image == 511) m.insert(m.end(), more.members.begin(), more.members.end());
  return m;
}

QFrame* pct(int16_t k) {
  auto it = flyouts().find(k);
  return it == flyouts().end() ? nullptr : it->second;
}

// The group images the fly-outs open under.
std::map<int16_t, QPointer<QWidget>>& flyout_heads() {
  static std::map<int16_t, QPointer<QWidget>> m;
  return m;
}

// A fly-out opens under its group's image, moved left as far as it must to
// end inside the window's client area as it is now.
void place_flyout(int16_t k) {
  GDI* g = gdi();
  QFrame* frame = pct(k);
  if (!g || !frame) return;
  QWidget* head = flyout_heads()[k];
  int32_t left = head ? control_left(head) : 480;
  const int32_t client = control_width(g->client);
  if (client > control_width(frame) && left + control_width(frame) > client)
    left = client - control_width(frame);
  set_control_left(frame, left);
  set_control_top(frame, 75 + 345);
}

void show_pct(int16_t k, bool on) {
  if (QFrame* f = pct(k)) {
    if (on) place_flyout(k);
    f->setVisible(on);
    if (on) f->raise();
  }
}

QLabel* make_command_icon(GDI* g, QWidget* parent, int16_t n) {
  QLabel* l = command_icon_label(parent, n);
  l->installEventFilter(g);
  return l;
}

void refresh_band_view() {
  if (wait_state().Band_Type == 0) return;
  if (auto& r = paint_target().refresh_view) r(current_view());
}

}  // namespace

// ---------------------------------------------------------------- layout

void GDI_GRD_Resize() {
  GDI* g = gdi();
  if (!g) return;
  auto& o = options();
  const double f = (o[82] != 0 || o[83] != 0 || o[89] != 0) ? 2.0 / 3.0 : 1.0;
  const int32_t G = gap(g);
  const int32_t tb_h = control_height(g->TB);
  const int32_t left = control_left(g->TB) + control_width(g->TB) + G;
  const int32_t width = control_width(g->GRD);
  set_control_left(g->GRD_HDR, left);
  set_control_top(g->GRD_HDR, control_top(g->TB));
  set_control_width(g->GRD_HDR, width);
  set_control_left(g->GRD, left);
  set_control_width(g->GRD, width);
  set_control_top(g->GRD, control_top(g->GRD_HDR) + control_height(g->GRD_HDR) + G);
  const double grid_h = tb_h * f - control_height(g->GRD_HDR) - control_height(g->GRD_CMD) - 2.0 * G;
  set_control_height(g->GRD, std::max(0.0, grid_h));
  set_control_left(g->GRD_CMD, left);
  set_control_width(g->GRD_CMD, width);
  set_control_top(g->GRD_CMD, control_top(g->GRD) + control_height(g->GRD) + G);
  // Two columns, the panel's row height and merging; the first layout
  // shows the settings page (item data 99), later ones keep the page.
  editor_seams().Lay_Out_Panel_Grid();
  const double lower_h = (1.0 - f) * tb_h - G;
  const int32_t lower_top = control_top(g->GRD_CMD) + control_height(g->GRD_CMD) + G;
  auto place = [&](QWidget* w) {
    set_control_left(w, left);
    set_control_top(w, lower_top);
    set_control_width(w, width);
    set_control_height(w, std::max(0.0, lower_h));
  };
  if (o[82] != 0) {
    place(g->TB_CMD);
    g->TB_CMD->show();
    const int32_t txt_h = control_height(g->GDI_CMD_TXT);
    const int32_t inner = control_width(g->TB_CMD) - 240;
    const double list_h = control_height(g->TB_CMD) - 3.1 * txt_h;
    if (list_h < 0) {
      g->TB_CMD->hide();
    } else {
      // The text box over the list on the first tab, the tree on the second.
      for (QWidget* w : {static_cast<QWidget*>(g->GDI_CMD_TXT), static_cast<QWidget*>(g->CMD_LST),
                         static_cast<QWidget*>(g->CMD_TREE)})
        set_control_width(w, inner);
      set_control_left(g->GDI_CMD_TXT, 60);
      set_control_top(g->GDI_CMD_TXT, 60);
      set_control_left(g->CMD_LST, 60);
      set_control_top(g->CMD_LST, 60 + txt_h + 60);
      set_control_height(g->CMD_LST, list_h);
      set_control_height(g->CMD_TREE, list_h + txt_h);
    }
  } else {
    g->TB_CMD->hide();
  }
  if (o[83] != 0) {
    place(g->FRM_TP);
    g->FRM_TP->show();
  } else {
    g->FRM_TP->hide();
  }
  if (o[89] != 0) {
    place(g->Pict_Overview);
    g->Pict_Overview->show();
    if (g->isVisible()) {
      ov().Overview_Redraw = 1;
      if (nv::platform::in_layout_scope())
        g->redraw_after_layout(false, true);
      else
        Paint_Overview();
    }
  } else {
    g->Pict_Overview->hide();
  }
}

void Save_Preview(const std::string& model) {
  // Nothing to preview without a model (and no stray ".pvw").
  if (model.empty() || !form_open(nv::shell::kFormGDI)) return;
  GDI* g = gdi();
  if (!g) return;
  const std::string path = model + ".pvw";
  std::remove(path.c_str());
  const QImage& view = g->current_picture()->image();
  if (view.isNull()) return;
  QImage preview(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
  preview.fill(Qt::white);
  {
    QPainter p(&preview);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, kPreviewWidth, kPreviewHeight), view);
  }
  // A failed save leaves no preview file; a saved one has the model's bits
  // and replaces whatever stood by its name, never writing through a link.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !preview.save(&buffer, "BMP") ||
      !nv::platform::replace_file_contents(path, std::string_view(bytes.constData(), std::size_t(bytes.size()))))
    std::remove(path.c_str());
}

// ---------------------------------------------------------------- overview

OverviewState& overview_state() {
  static OverviewState s;
  return s;
}
void reset_overview_state() { overview_state() = OverviewState{}; }

void Fit_Overview_Extents(double& left, double& top, double& right, double& bottom) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Calc_Model_Extents(0, x1, y1, x2, y2, 0);
  const QSize size = overview_size();
  const double W = x2 - x1, H = y2 - y1;
  const double a = size.height() > 0 ? double(size.width()) / size.height() : 1.0;
  const double m = H != 0 ? W / H : a;
  double bw = 0, bh = 0, mx = x1, my = y1, margin = 0;
  if (a > m) {
    bh = H;
    bw = H * a;
    mx = x1 - (bw - W) / 2;
    margin = 0.01 * H;
  } else {
    bw = W;
    bh = a != 0 ? W / a : 0;
    my = y1 - (bh - H) / 2;
    margin = 0.01 * W;
  }
  // The overview keeps its box to itself; the model's extents, which zoom
  // to extents and the length conversions read, stay as they were.
  left = mx - margin;
  bottom = my - margin;
  right = left + bw + 2 * margin;
  top = bottom + bh + 2 * margin;
}

namespace {
void paint_overview_once(OverviewState& s);
}  // namespace

void Paint_Overview() {
  // A hidden overview draws nothing; showing it draws it afresh.
  if (options()[89] == 0) return;
  OverviewState& s = ov();
  // Asked again from the drawing's event pump: drawn again after it, not
  // into a picture the drawing under way still paints on.
  static bool drawing = false, again = false, redraw_again = false;
  if (drawing) {
    again = true;
    redraw_again = redraw_again || s.Overview_Redraw != 0;
    return;
  }
  drawing = true;
  struct Done {
    ~Done() { drawing = false; }
  } done;
  do {
    again = false;
    if (redraw_again) s.Overview_Redraw = 1;
    redraw_again = false;
    paint_overview_once(s);
  } while (again);
}

namespace {
void paint_overview_once(OverviewState& s) {
  const QSize size = overview_size();
  if (size.isEmpty()) return;
  if (s.picture.size() != size) {
    s.picture = QImage(size, QImage::Format_RGB32);
    s.Overview_Redraw = 1;
  }
  DrawingCalls& d = drawing_calls();
  if (s.Overview_Redraw != 0) {
    // The user's input waits while the overview is drawn, as while the view
    // is, and an Esc reaches the drawing's poll.
    const nv::platform::DrawInputGuard hold_input;
    Fit_Overview_Extents(s.Left, s.Top, s.Right, s.Bottom);
    s.Units_Per_Pixel_X = (s.Right - s.Left) / size.width();
    s.Units_Per_Pixel_Y = std::fabs((s.Top - s.Bottom) / size.height());
    s.picture.fill(nv::platform::qcolor_from_win(Get_View_Whole(5)));
    const double factor = nv::shell::Get_Unit_Factor("LUS", nv::shell::model_values().Length_Units);
    if (s.Right > s.Left && s.Top > s.Bottom) {
      nv::platform::QtDc dc(&s.picture);
      PaintState& p = paint_state();
      d.SetDrawVars(0, &dc, nullptr, 1.0f, options().data(), p.Tab_Settings_Copy.data(),
                    nv::shell::model_values().Decimals_Table.data(), nullptr, 0, 0, 0, 0, 0, 0);
      d.SetNVGDIScale(s.Left, s.Top, s.Right, s.Bottom, size.width(), size.height(), float(factor),
                      float(s.Top - s.Bottom));
      int16_t none[3] = {0, 0, 0};
      try {
        d.DrawPict(1, pipe_count(), 1, 0, 1, 0, 1, 0, 1, 0, 1, &none[0], &none[1], &none[2], 1);
      } catch (...) {
      }
    }
  }
  s.shown = s.picture;
  if (s.Units_Per_Pixel_X != 0 && s.Units_Per_Pixel_Y != 0) {
    // The current view's place: its rectangle and a cross through its
    // centre, inverted over the model.
    const ViewExtents& e = view_state().View_Extents[size_t(current_view())];
    auto px = [&](double x) { return (x - s.Left) / s.Units_Per_Pixel_X; };
    auto py = [&](double y) { return (s.Top - y) / s.Units_Per_Pixel_Y; };
    QPainter p(&s.shown);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(QColor(0, 255, 255), 1, Qt::DotLine));
    const double cx = px((e.Left + e.Right) / 2), cy = py((e.Top + e.Bottom) / 2);
    p.drawLine(QPointF(cx, 0), QPointF(cx, size.height()));
    p.drawLine(QPointF(0, cy), QPointF(size.width(), cy));
    p.setBrush(QBrush(QColor(0, 255, 255), Qt::DiagCrossPattern));
    p.drawRect(QRectF(QPointF(px(e.Left), py(e.Top)), QPointF(px(e.Right), py(e.Bottom))));
  }
  show_overview();
  Set_Draw_Context(0, 1);
  s.Overview_Redraw = 0;
}
}  // namespace

void Overview_Pan_To(double x, double y) {
  const OverviewState& s = ov();
  const double wx = s.Left + x * s.Units_Per_Pixel_X, wy = s.Top - y * s.Units_Per_Pixel_Y;
  const ViewExtents& e = view_state().View_Extents[size_t(current_view())];
  Pan_View_To_Point(wx - (e.Right - e.Left) / 2, wy + (e.Top - e.Bottom) / 2, 0);
}

void Overview_Zoom_Box(double x1, double y1, double x2, double y2) {
  const OverviewState& s = ov();
  CMD_Zoom_W(s.Left + x1 * s.Units_Per_Pixel_X, s.Top - y1 * s.Units_Per_Pixel_Y,
             s.Left + x2 * s.Units_Per_Pixel_X, s.Top - y2 * s.Units_Per_Pixel_Y);
}

void Scribble_Dot(int16_t view, double x, double y, int16_t width) {
  const int32_t colour = wait_state().Scribble_Color;
  const int w = std::max<int>(1, width);
  if ((uint16_t(view) & 0x8000) != 0) {
    OverviewState& s = ov();
    if (s.shown.isNull()) return;
    QPainter p(&s.shown);
    p.setPen(QPen(nv::platform::qcolor_from_win(colour), w, Qt::SolidLine, Qt::RoundCap));
    p.drawPoint(QPointF(x, y));
    show_overview();
    return;
  }
  GDI* g = gdi();
  if (!g || view < 0 || view >= kViewCount) return;
  // Over the shown picture only: the next repaint of the view takes the dot away.
  ViewPicture* pict = g->PICT[size_t(view)];
  if (pict->image().isNull()) return;
  QPainter p(&pict->scribble());
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(nv::platform::qcolor_from_win(colour), w, Qt::SolidLine, Qt::RoundCap));
  p.drawPoint(QPointF(x, y));
  p.end();
  pict->update();
}

void Draw_Arc_Band(double ax, double ay, double bx, double by, double px, double py) {
  const double Ax = World_To_Screen_X(ax), Ay = World_To_Screen_Y(ay);
  const double Bx = World_To_Screen_X(bx), By = World_To_Screen_Y(by);
  double a1 = Ax, b1 = Ay, a2 = Bx, b2 = By;
  const double alpha = Line_Angle(a1, b1, a2, b2);
  const double c = std::hypot(Bx - Ax, By - Ay);
  if (c == 0) return;
  double mx = 0, my = 0;
  nv::shell::Polar_Point(Ax, Ay, float(-alpha), float(c / 2), mx, my);
  const double s = std::hypot(px - mx, py - my);
  if (s == 0) return;
  const double R = (s + c * c / (4 * s)) / 2;
  const double theta = std::atan(2 * (R - s) / c);
  double pa = Ax, pb = Ay, qa = px, qb = py;
  const double beta = Line_Angle(pa, pb, qa, qb);
  int side = 0;
  if (alpha <= M_PI)
    side = (beta >= alpha && beta <= alpha + M_PI) ? 1 : 2;
  else
    side = (beta >= alpha - M_PI && beta <= alpha) ? 2 : 1;
  double ox = 0, oy = 0;
  nv::shell::Polar_Point(Ax, Ay, float(side == 1 ? -(alpha - theta) : -(alpha + theta)), float(R), ox, oy);
  // Start and end directions from the centre, in the picture's frame
  // (Y down), turned into the drawing's counter-clockwise angles.
  auto dir = [&](double x, double y) { return std::atan2(-(y - oy), x - ox); };
  const double to_b = dir(Bx, By), to_a = dir(Ax, Ay);
  double start = side == 1 ? to_b : to_a, end = side == 1 ? to_a : to_b;
  if (end < start) end += 2 * M_PI;
  GDI* g = gdi();
  nv::platform::DrawDC* dc = g ? g->current_picture()->dc() : paint_target().view_dc(current_view());
  if (!dc) return;
  const int32_t colour = Get_View_Whole(2);
  const nv::platform::DcObject pen = dc->CreatePen(0, 1, colour);
  const nv::platform::DcObject old = dc->SelectObject(pen);
  // Steps of about 3 pixels, bounded: three points nearly in line give an
  // arc of any radius, whose pixels are cut to the picture.
  constexpr int kMostSteps = 4096;
  const int n = std::clamp(nv::platform::to_int_clamped((end - start) * R / 3), 8, kMostSteps);
  for (int i = 0; i < n; ++i) {
    const double t0 = start + (end - start) * i / n, t1 = start + (end - start) * (i + 1) / n;
    Draw_Pixel_Segment(dc, ox + R * std::cos(t0), oy - R * std::sin(t0), ox + R * std::cos(t1),
                       oy - R * std::sin(t1));
  }
  if (old) dc->SelectObject(old);
  dc->DeleteObject(pen);
  if (g) g->current_picture()->update();
}

void Overview_MouseDown(int16_t, double x, double y) {
  OverviewState& s = ov();
  s.Start_X = x, s.Start_Y = y;
  s.Dragged = s.Scribbled = 0;
}

void Overview_MouseMove(int16_t button, double x, double y) {
  OverviewState& s = ov();
  if (button == 0) return;
  if (button == 1 && wait_state().Scribble_Mode != 0) {
    Scribble_Dot(int16_t(0x8000), x, y, 2);
    s.Scribbled = 1;
    return;
  }
  s.Dragged = 1;
  if (s.picture.isNull()) return;
  Paint_Overview();
  QPainter p(&s.shown);
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(QPen(nv::platform::qcolor_from_win(Get_View_Whole(2)), 1));
  p.drawRect(QRectF(QPointF(s.Start_X, s.Start_Y), QPointF(x, y)));
  p.end();
  show_overview();
}

void Overview_MouseUp(int16_t, double x, double y) {
  OverviewState& s = ov();
  if (s.Scribbled != 0) return;
  if (s.Dragged != 0)
    Overview_Zoom_Box(s.Start_X, s.Start_Y, x, y);
  else
    Overview_Pan_To(x, y);
  s.Dragged = 0;
}

// ---------------------------------------------------------------- palette

PopList::PopList(const char* name, const char* caption, QWidget* parent) : FormDialog(parent) {
  setObjectName(name);
  setWindowTitle(caption);
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(2, 2, 2, 2);
  LST = new QListWidget(this);
  LST->setObjectName("LST");
  LST->setToolTip("Select An Action To Perform");
  // The separator rows are wider than the window on purpose.
  LST->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->addWidget(LST);
  connect(LST, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { LST_Click(LST->row(it)); });
  dlg_result() = 0;
}

void PopList::fill(const std::vector<std::pair<std::string, int32_t>>& entries) {
  LST->clear();
  int wide = 0;
  const QFontMetrics fm(LST->font());
  for (const auto& [text, data] : entries) {
    auto* it = new QListWidgetItem(QString::fromLatin1(text));
    it->setData(Qt::UserRole, data);
    LST->addItem(it);
    // The separator rows are a line of dashes, not a width to fit.
    if (text.find_first_not_of('-') != std::string::npos)
      wide = std::max(wide, fm.horizontalAdvance(it->text()));
  }
  LST->setCurrentRow(-1);
  const int rows = LST->count();
  resize(wide + 40, rows * (fm.height() + 4) + 12);
}

void PopList::LST_Click(int row) {
  QListWidgetItem* it = LST->item(row);
  dlg_result() = int16_t(it ? it->data(Qt::UserRole).toInt() : 0);
  done(Accepted);
}

std::string tool_palette_file() { return nv::shell::settings_globals().Settings_Folder + "toolpal.ini"; }

std::vector<PaletteIcon> palette_icons() {
  std::vector<PaletteIcon> out;
  for (size_t i = 1; i < palette_slots().size(); ++i) out.push_back(palette_slots()[i].data);
  return out;
}

void Edit_Tool_Palette(int16_t item, int16_t mode, int32_t left, int32_t top) {
  std::vector<std::pair<std::string, int32_t>> entries;
  if (mode == 1) entries.push_back({"Add Command To Tool Palette", -1});
  if (mode == 2) entries.push_back({"Remove Icon From Tool Palette", -2});
  if (mode == 3) entries.push_back({"Add Command To Tool Palette", -3});
  entries.push_back({std::string(100, '-'), 0});
  entries.push_back({"Cancel", -99});
  nv::platform::process_events();
  PopList menu("Pop_TP", "Tool Palette Actions Menu...", main_window());
  menu.fill(entries);
  menu.move(int(left / nv::platform::twips_per_pixel_x()), int(top / nv::platform::twips_per_pixel_y()));
  dlg_result() = 0;
  nv::shell::run_modal(menu, [&] { menu.reject(); });
  const int16_t choice = dlg_result();
  auto& s = palette_slots();
  if (choice == -1 || choice == -3) {
    const int32_t iw = icon_w(), ih = icon_h();
    const int32_t cols = FloorLong(double(frame_w() - 240) / iw),
                  rows = FloorLong(double(frame_h() - 240) / ih);
    std::vector<uint8_t> used(size_t(std::max(0, rows * cols)), 0);
    for (size_t i = 1; i < s.size(); ++i) {
      const PaletteIcon& d = s[i].data;
      if (!d.visible || d.tag.empty()) continue;
      if (int16_t(std::atoi(d.tag.c_str())) == item) {
        nv::platform::msg_box("The Selected GDI Command Is Already On The Tool Palette...",
                              "Norvanta Warning...", NV_MB_OK | NV_MB_CRITICAL);
        return;
      }
      const long r = std::lround((d.top - 240) / ih), c = std::lround((d.left - 120) / iw);
      if (r >= 0 && r < rows && c >= 0 && c < cols) used[size_t(r * cols + c)] = 1;
    }
    long free_cell = -1;
    for (long k = 0; k < long(used.size()); ++k)
      if (!used[size_t(k)]) {
        free_cell = k;
        break;
      }
    if (free_cell < 0) {
      nv::platform::msg_box("The Palette Is Full - Remove A Command And Try Again...", "Norvanta Warning...",
                            NV_MB_OK | NV_MB_CRITICAL);
      return;
    }
    PaletteSlot slot;
    slot.data.index = int16_t(s.size());
    slot.data.tag = std::to_string(item);
    slot.data.left = double((free_cell % cols) * iw + 120);
    slot.data.top = double((free_cell / cols) * ih + 240);
    slot.data.visible = true;
    GDI* g = gdi();
    if (mode == 3 && g && g->CMD_LST->currentItem()) {
      slot.data.tip = latin(g->CMD_LST->currentItem()->text());
    } else if (g) {
      auto it = g->IMG.find(item);
      if (it != g->IMG.end()) slot.data.tip = latin(it->second->toolTip());
    }
    s.push_back(slot);
    place_icon(s.back());
  } else if (choice == -2) {
    if (item >= 1 && item < int16_t(s.size())) {
      s[size_t(item)].data.visible = false;
      s[size_t(item)].data.tag.clear();
      if (s[size_t(item)].icon) s[size_t(item)].icon->hide();
    }
  }
}

void Tool_Palette_IO(int16_t mode) {
  auto& s = palette_slots();
  if (mode == 0) {
    nv::platform::VbTextWriter out;
    if (!nv::model::Side_File_Opened(out, tool_palette_file())) return;
    for (size_t i = 1; i < s.size(); ++i) {
      const PaletteIcon& d = s[i].data;
      if (!d.visible || d.tag.empty()) continue;
      out.print_single(float(d.top));
      out.print_single(float(d.left));
      out.print_line(d.tag);
      out.print_line(d.tip);
    }
    nv::model::Side_File_Closed(out);
    return;
  }
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i].icon) s[i].icon->deleteLater();
  s.assign(1, PaletteSlot{});
  if (nv::model::File_Exists(tool_palette_file(), 0) == 0) return;
  nv::platform::VbTextReader in;
  if (!in.open(tool_palette_file())) return;
  // More icons than a palette could ever hold are not a palette.
  constexpr size_t kMaxIcons = 1000;
  while (!in.eof() && s.size() <= kMaxIcons) {
    std::string top, left, tag, tip;
    if (!in.line_input(top) || !in.line_input(left) || !in.line_input(tag)) break;
    in.line_input(tip);
    const double n = nv::shell::Text_To_Num(tag);
    const std::string t = nv::shell::Buffer_To_Text(tag);
    // Only a command number that names a toolbar image makes an icon.
    if (!(n >= 0 && n <= 999) || t.find_first_not_of(" 0123456789") != std::string::npos || t.empty())
      continue;
    PaletteSlot slot;
    slot.data.index = int16_t(s.size());
    slot.data.top = nv::shell::Text_To_Num(top);
    slot.data.left = nv::shell::Text_To_Num(left);
    if (!std::isfinite(slot.data.top) || !std::isfinite(slot.data.left)) continue;
    slot.data.tag = std::to_string(int(n));
    slot.data.tip = nv::shell::Buffer_To_Text(tip);
    slot.data.visible = true;
    s.push_back(slot);
    place_icon(s.back());
  }
}

void GDI_GRD_CMD_TP_Toggle(int16_t code) {
  auto& o = options();
  if (code != 82 && code != 83 && code != 89) return;
  for (int16_t other : {82, 83, 89})
    if (other != code) o[other] = 0;
  GDI* g = gdi();
  QWidget* panel = nullptr;
  if (g)
    panel = code == 82   ? static_cast<QWidget*>(g->TB_CMD)
            : code == 83 ? static_cast<QWidget*>(g->FRM_TP)
                         : static_cast<QWidget*>(g->Pict_Overview);
  const bool shown = panel ? panel->isVisibleTo(g) : o[code] != 0;
  o[code] = shown ? 0 : -1;
  // Closed, not only forgotten: a forgotten group stays on screen under the
  // next one.
  GDI_Clear_Flown();
  GDI_GRD_Resize();
  nv::shell::model_io_state().Model_Saved = 0;
}

void CMD_Reset_TP() {
  if (nv::platform::msg_box("This Will Clear All Commands From The Tool Palette - Continue...",
                            "Norvanta Message...",
                            NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  auto& s = palette_slots();
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i].icon) s[i].icon->deleteLater();
  s.assign(1, PaletteSlot{});
  GDI* g = gdi();
  const bool visible = g ? g->FRM_TP->isVisibleTo(g) : options()[83] != 0;
  if (!visible) GDI_GRD_CMD_TP_Toggle(83);
}

// ---------------------------------------------------------------- command entry

int16_t& Last_Tree_Key() { return g_last_tree_key; }

const std::vector<std::pair<int16_t, const char*>>& typed_only_commands() {
  static const std::vector<std::pair<int16_t, const char*>> list = {
      {430, "PSTATS"},  {431, "PRORATEINFO"}, {432, "MILEPOST"},
      {433, "DIVSPEC"}, {434, "SQLUC"},       {435, "SQLUP"},
  };
  return list;
}

void Fill_Cmd_Tree() {
  GDI* g = gdi();
  if (!g) return;
  QTreeWidget* tree = g->CMD_TREE;
  tree->clear();
  const int side = tree->iconSize().isValid() ? tree->iconSize().height() : 16;
  QTreeWidgetItem* customers = nullptr;
  for (const FlyoutGroup& grp : flyout_groups()) {
    // The customer fly-out's second row belongs under the customer head.
    QTreeWidgetItem* head = grp.image == 511 ? customers : nullptr;
    if (!head) {
      const QString caption =
          grp.image == 507 ? QStringLiteral("GeoMap Functions") : QString::fromLatin1(grp.tip);
      head = new QTreeWidgetItem(tree, QStringList(caption));
      head->setData(0, Qt::UserRole, QStringLiteral("HDR"));
      head->setIcon(0, QIcon(command_picture(grp.image, side, tree->devicePixelRatioF())));
    }
    if (grp.image == 506) customers = head;
    for (int16_t n : grp.members) {
      const CommandRow* row = find_row(n);
      if (!row || !row->caption || !*row->caption) continue;
      auto* item = new QTreeWidgetItem(head, QStringList(QString::fromLatin1(row->caption)));
      item->setData(0, Qt::UserRole, QString::number(n));
      item->setIcon(0, QIcon(command_picture(n, side, tree->devicePixelRatioF())));
    }
  }
  // The routines no toolbar offers, each with the keyword that types it.
  auto* typed = new QTreeWidgetItem(tree, QStringList(QStringLiteral("Typed Commands")));
  typed->setData(0, Qt::UserRole, QStringLiteral("HDR"));
  for (const auto& [n, keyword] : typed_only_commands()) {
    const CommandRow* row = find_row(n);
    if (!row) continue;
    auto* item = new QTreeWidgetItem(
        typed, QStringList(QString::fromLatin1(row->caption) + " (" + QString::fromLatin1(keyword) + ")"));
    item->setData(0, Qt::UserRole, QString::number(n));
  }
}

void GDI_CMD_TXT_Change() {
  GDI* g = gdi();
  if (!g) return;
  std::string t = nv::shell::Buffer_To_Text(latin(g->GDI_CMD_TXT->text()));
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  QListWidget* l = g->CMD_LST;
  // The list keeps the commands whose caption holds the text anywhere, so
  // "Load" finds every load command, not the first caption after "L".
  int first = -1;
  for (int i = 0; i < l->count(); ++i) {
    std::string caption = latin(l->item(i)->text());
    std::transform(caption.begin(), caption.end(), caption.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    const bool holds = caption.find(t) != std::string::npos;
    l->item(i)->setHidden(!holds);
    if (holds && first < 0) first = i;
  }
  if (first >= 0) l->scrollToItem(l->item(first), QAbstractItemView::PositionAtTop);
}

void GDI_CMD_TXT_KeyPress(int16_t& key) {
  if (key != 13) return;
  key = 0;
  GDI* g = gdi();
  if (!g) return;
  QListWidgetItem* top = top_entry(g->CMD_LST);
  if (!top) return;
  if (g->CMD_LST->currentItem() == top && top->isSelected()) {
    CMD__Router(int16_t(top->data(Qt::UserRole).toInt()), 0);
  } else {
    g->CMD_LST->setCurrentItem(top);
    CMD_LST_Click();
  }
}

void CMD_LST_Click() {
  GDI* g = gdi();
  if (!g || !g->CMD_LST->currentItem()) return;
  const QSignalBlocker b(g->GDI_CMD_TXT);
  g->GDI_CMD_TXT->setText(g->CMD_LST->currentItem()->text());
}

void CMD_LST_KeyPress(int16_t& key) {
  if (key != 13) return;
  key = 0;
  GDI* g = gdi();
  if (!g || !g->CMD_LST->currentItem()) return;
  CMD__Router(int16_t(g->CMD_LST->currentItem()->data(Qt::UserRole).toInt()), 0);
}

void TB_CMD_Click(int16_t tab) {
  options()[28] = tab;
  GDI* g = gdi();
  if (!g) return;
  const bool list = tab == 0;
  g->CMD_TREE->setEnabled(!list);
  g->GDI_CMD_TXT->setEnabled(list);
  g->CMD_LST->setEnabled(list);
  if (list)
    g->GDI_CMD_TXT->setFocus();
  else
    g->CMD_TREE->setFocus();
}

void CMD_TREE_NodeClick(const std::string& tag) {
  if (tag == "HDR" || g_last_tree_key != 13) return;
  IMG_Click(int16_t(std::atoi(tag.c_str())));
}

void CMD_TREE_KeyPress(int16_t key) {
  g_last_tree_key = key;
  if (key != 13) return;
  GDI* g = gdi();
  if (g && g->CMD_TREE->currentItem())
    CMD_TREE_NodeClick(latin(g->CMD_TREE->currentItem()->data(0, Qt::UserRole).toString()));
}

void CMD_TREE_MouseUp() { g_last_tree_key = 13; }

void Show_Flyout_Panel(int16_t k, bool on) { show_pct(k, on); }

void GDI_Expand(int16_t index) {
  if (form_open(nv::shell::kFormLegend)) call_method("Legend_ZOrder", {1});
  GDI* g = gdi();
  const int16_t k = int16_t(index - 500);
  int16_t& open = g ? g->Open_Flyout : g_last_tree_key;  // no window: nothing to open
  if (!g) return;
  if (open < 0 || open >= 500) {
    refresh_band_view();
    open = k;
    show_pct(k, true);
    if (index == 507) {
      const bool on = nv::shell::startup_globals().GeoMap_On != 0;
      if (g->IMG.count(452)) g->IMG[452]->setVisible(on);
      if (g->IMG.count(455)) g->IMG[455]->setVisible(!on);
    }
    return;
  }
  if (open == k) return;
  refresh_band_view();
  GDI_Clear_Flown();
  open = k;
  show_pct(k, true);
}

// ---------------------------------------------------------------- binding

void bind_side_column_seams(EditorSeams& s) {
  s.GDI_GRD_Resize = [] { GDI_GRD_Resize(); };
  s.Save_Preview = [](const std::string& m) { Save_Preview(m); };
  s.Paint_Overview = [] { Paint_Overview(); };
  s.Draw_Arc_Band = [](double x1, double y1, double x2, double y2, double px, double py) {
    Draw_Arc_Band(x1, y1, x2, y2, px, py);
  };
  s.Tool_Palette_File_IO = [](int16_t mode) { Tool_Palette_IO(mode); };
  s.Edit_Tool_Palette = [](int16_t item, int16_t mode, int32_t x, int32_t y) {
    Edit_Tool_Palette(item, mode, int32_t(x * nv::platform::twips_per_pixel_x()),
                      int32_t(y * nv::platform::twips_per_pixel_y()));
  };
  s.GDI_Expand = [](int16_t panel) { GDI_Expand(int16_t(panel + 500)); };
  s.Pop_GDI_Choose = [](int32_t x, int32_t y) {
    PopList menu("Pop_GDI", "GDI Pop-Up Menu...", main_window());
    menu.fill({{"Repeat Last GDI Command", -99},
               {std::string(100, '-'), 0},
               {"Pan GDI Image", 26},
               {"Zoom To Fit", 5},
               {"Zoom In", 3},
               {"Zoom Next", 27},
               {"Zoom Out", 4},
               {"Zoom Previous", 60},
               {"Zoom Window", 43},
               {std::string(100, '-'), 0}});
    menu.move(x, y);
    dlg_result() = 0;
    nv::shell::run_modal(menu, [&] { menu.reject(); });
    return dlg_result();
  };
}

void bind_side_column(EditorSeams& s) {
  auto put = [&s](const char* name, std::function<void(MethodCall&)> f) {
    if (!s.methods.count(name)) s.methods[name] = std::move(f);
  };
  auto arg = [](const MethodCall& c, size_t i) { return c.args.size() > i ? c.args[i] : 0.0; };
  put("GDI_GRD_CMD_TP_Toggle", [arg](MethodCall& c) { GDI_GRD_CMD_TP_Toggle(int16_t(arg(c, 0))); });
  put("CMD_Reset_TP", [](MethodCall&) { CMD_Reset_TP(); });
  put("GDI_GRD_Resize", [](MethodCall&) { GDI_GRD_Resize(); });
  GDI* g = gdi();
  if (!g) return;
  SideFilter* f = side_filter();
  for (QObject* o : {static_cast<QObject*>(g->GDI_CMD_TXT), static_cast<QObject*>(g->CMD_LST),
                     static_cast<QObject*>(g->CMD_TREE), static_cast<QObject*>(g->CMD_TREE->viewport()),
                     static_cast<QObject*>(g->Pict_Overview)})
    o->installEventFilter(f);
  g->Pict_Overview->setMouseTracking(false);
  g->Pict_Overview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QObject::connect(g->GDI_CMD_TXT, &QLineEdit::textChanged, g, [] { GDI_CMD_TXT_Change(); });
  QObject::connect(g->CMD_LST, &QListWidget::itemClicked, g, [] { CMD_LST_Click(); });
  QObject::connect(g->TB_CMD, &QTabWidget::tabBarClicked, g, [](int tab) { TB_CMD_Click(int16_t(tab)); });
  QObject::connect(g->CMD_TREE, &QTreeWidget::itemClicked, g, [](QTreeWidgetItem* it, int) {
    if (it) CMD_TREE_NodeClick(latin(it->data(0, Qt::UserRole).toString()));
  });
  QObject::connect(g->CMD_TREE, &QTreeWidget::currentItemChanged, g,
                   [](QTreeWidgetItem* it, QTreeWidgetItem*) {
                     // Arrow keys after a click run each node reached, as the last key is
                     // still the click's.
                     if (it && g_last_tree_key == 13)
                       CMD_TREE_NodeClick(latin(it->data(0, Qt::UserRole).toString()));
                   });
  // The group images after the toolbar's own icons, and their fly-out
  // pictures, closed until a group image opens one.
  int32_t right = 480;
  for (const auto& [n, icon] : g->IMG)
    if (icon->parentWidget() == g->client && control_top(icon) == 75 && n < 498)
      right = std::max(right, control_left(icon) + control_width(icon) + 15);
  flyouts().clear();
  flyout_heads().clear();
  for (const FlyoutGroup& grp : flyout_groups()) {
    // The customer group's second row stands in the customer strip.
    if (grp.image == 511) continue;
    const int16_t k = int16_t(grp.image - 500);
    QLabel* head = nullptr;
    if (g->IMG.count(grp.image) == 0 && grp.image != 507) {
      head = make_command_icon(g, g->client, grp.image);
      set_control_left(head, right);
      set_control_top(head, 75);
      head->show();
      right += 345;
    } else if (g->IMG.count(grp.image)) {
      head = g->IMG[grp.image];
    }
    auto* frame = new QFrame(g->client);
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet("QFrame { background: #f4f4f4; }");
    int32_t x = 30;
    for (int16_t n : strip_members(grp)) {
      // An image whose number names no command would stand there with no
      // tip and do nothing: the fly-out leaves it out, as the tree does.
      const CommandRow* row = find_row(n);
      if (!row || !row->caption || !*row->caption) continue;
      QLabel* icon = make_command_icon(g, frame, n);
      if (g->IMG.count(n) == 0) g->IMG[n] = icon;
      set_control_left(icon, x);
      set_control_top(icon, 30);
      x += 345;
    }
    set_control_width(frame, x + 15);
    set_control_height(frame, 390);
    flyout_heads()[k] = head;
    place_flyout(k);
    frame->hide();
    flyouts()[k] = frame;
  }
  Apply_Design_Method_Icons();
}

bool Design_Status_Shown() {
  const int16_t m = nv::shell::model_values().Design_Method;
  const int16_t t = nv::data::att_file_type(nv::data::kAttCust);
  return ((m == 100 || m == 101) && t == nv::data::kAttLinkedUK) || (m == 102 && t == nv::data::kAttLinkedUS);
}

void Apply_Design_Status_Icon() {
  GDI* g = gdi();
  if (!g || nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open == 0) return;
  const bool shown = Design_Status_Shown();
  if (shown != g->Design_Status_Placed) g->Form_Resize();
  const bool current = nv::shell::model_values().Design_Results_Current != 0;
  for (const auto& [n, on] :
       {std::pair{int16_t(250), shown && current}, std::pair{int16_t(251), shown && !current}}) {
    auto it = g->IMG.find(n);
    if (it != g->IMG.end() && it->second) it->second->setVisible(on);
  }
}

void Apply_Design_Method_Icons() {
  GDI* g = gdi();
  if (!g) return;
  const int16_t m = nv::shell::model_values().Design_Method;
  const bool design = m == 100 || m == 101 || m == 102;
  for (const FlyoutGroup& grp : flyout_groups()) {
    QFrame* frame = pct(int16_t(grp.image - 500));
    if (!frame) continue;
    // The icons left are packed together, so the picture has no gaps.
    const auto icons = frame->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    int32_t x = 30;
    for (int16_t n : strip_members(grp)) {
      for (QLabel* icon : icons) {
        if (icon->property("nv_command").toInt() != n) continue;
        const bool shown = design || !is_design_icon(n);
        icon->setVisible(shown);
        if (!shown) continue;
        set_control_left(icon, x);
        x += 345;
      }
    }
    set_control_width(frame, x + 15);
    place_flyout(int16_t(grp.image - 500));
  }
}

}  // namespace nv::editor
