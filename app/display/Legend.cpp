#include "display/Legend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "display/colour_by_value.h"
#include "editwin/GDI.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/model_file_set.h"
#include "platform/dc_clip.h"
#include "platform/num_text.h"
#include "platform/qt/twips.h"
#include "platform/qt/win_colour.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// The legend's gap from the picture's edges.
constexpr int kCornerGapPx = 12;
// Beside the title: the frame's icon and its close button, each about as
// wide as the title bar is high, and the frame's edges.
int title_buttons_px() {
  const QStyle* st = QApplication::style();
  return 2 * st->pixelMetric(QStyle::PM_TitleBarHeight) +
         2 * st->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) + 8;
}

constexpr double kBoxTwips = 315;

QPointer<Legend>& legend_ptr() {
  static QPointer<Legend> p;
  return p;
}

nv::shell::FormRecord& record() {
  return nv::shell::form_placement_state().Form_Table[nv::shell::kFormLegend];
}

std::string ini_path() { return nv::shell::settings_globals().Settings_Folder + "legend.ini"; }

const nv::shell::StartupGlobals& metrics() { return nv::shell::startup_globals(); }

// The editor's current picture, nullptr without an editor.
QWidget* current_picture_widget() {
  GDI* g = gdi();
  if (!g) return nullptr;
  const int16_t v = current_view();
  return v >= 0 && v < 3 ? g->PICT[size_t(v)] : nullptr;
}

// What the legend would hide, as weighted points in the picture's pixels:
// each pipe a point every few pixels of its length, each node a few (its
// symbol and label), each device (a link that is no pipe, a regulator or
// a valve, or a valve node) many, each customer one. Only what the picture
// shows is weighed, a pipe along its part inside it, and no point is kept:
// each goes to `add` at once, so far zooms on a large model cost no more
// memory than the picture and no more time than its items.
template <class Add>
int64_t weigh_drawing(const QSize& picture, Add add) {
  constexpr double kStepPx = 6;
  // A device and its label weigh as much as a long stretch of pipe: hiding
  // one hides what the picture is looked at for.
  constexpr int kNode = 3, kDevice = 150;
  const double w = picture.width(), h = picture.height();
  int64_t weighed = 0;
  auto put = [&](QPointF q, int weight) {
    if (!(q.x() >= 0 && q.y() >= 0 && q.x() < w && q.y() < h)) return;
    ++weighed;
    add(q, weight);
  };
  auto at = [](double x, double y) { return QPointF(World_To_Screen_X(x), World_To_Screen_Y(y)); };
  char none[257] = {};
  const int32_t nodes = node_count();
  auto node_at = [&](int32_t n) { return at(GetNdtVal(n, none, 321), GetNdtVal(n, none, 322)); };
  const bool labels = Get_View_Setting(44) != 0;
  for (int32_t n = 1; n <= nodes; ++n) {
    if (int16_t(GetNdtChanged(n)) < 0) continue;
    const QPointF q = node_at(n);
    // A valve node (hydraulic type 1 to 3) is a device too.
    put(q, GetNdtVal(n, none, 371) != 0 ? kDevice : kNode);
    // Its label stands beside it, right and above, when labels are shown.
    if (labels)
      for (int k = 1; k <= 8; ++k) put(q + QPointF(6.0 * k, -6), kNode);
  }
  const int32_t pipes = pipe_count();
  for (int32_t p = 1; p <= pipes; ++p) {
    if (int16_t(GetPdtChanged(p)) < 0) continue;
    const int32_t a = int32_t(GetPdtVal(p, none, 81)), b = int32_t(GetPdtVal(p, none, 82));
    if (a < 1 || b < 1 || a > nodes || b > nodes) continue;
    const QPointF pa = node_at(a), pb = node_at(b);
    if (GetPdtVal(p, none, 4) != 0) put((pa + pb) / 2, kDevice);
    double x1 = pa.x(), y1 = pa.y(), x2 = pb.x(), y2 = pb.y();
    if (!nv::platform::clip_segment(x1, y1, x2, y2, 0, 0, w, h)) continue;
    const QPointF c1(x1, y1), d = QPointF(x2, y2) - c1;
    // The part inside crosses the picture once at most.
    const int steps = std::max(
        1, nv::platform::to_int_clamped(std::min(std::hypot(d.x(), d.y()) / kStepPx, (w + h) / kStepPx + 1)));
    for (int k = 0; k <= steps; ++k) put(c1 + d * (double(k) / steps), 1);
  }
  const int32_t custs = cust_count();
  for (int32_t c = 1; c <= custs; ++c)
    if (int16_t(GetCdtChanged(c)) >= 0) put(at(GetCdtVal(c, none, 406), GetCdtVal(c, none, 407)), 1);
  return weighed;
}

// The place in the picture where a legend of that size hides the least of
// the drawing: every place on a grid of a few pixels is weighed at once
// from a table of summed weights. Of places that hide as little, the one
// nearest a corner of the picture, the top right first.
QPoint least_covering_corner(const QRect& room, const QSize& size) {
  const int left = room.left() + kCornerGapPx, right = room.right() + 1 - size.width() - kCornerGapPx;
  const int top = room.top() + 3 * kCornerGapPx, bottom = room.bottom() + 1 - size.height() - kCornerGapPx;
  if (right < left || bottom < top) return {std::max(room.left(), right), std::max(room.top(), top)};
  constexpr int kCell = 4;
  const int cols = room.width() / kCell + 2, rows = room.height() / kCell + 2;
  // sum[(r + 1) * (cols + 1) + c + 1]: the weight of the cells above and left of (c, r), inclusive.
  std::vector<long> sum(size_t(cols + 1) * size_t(rows + 1), 0);
  auto at = [&](int c, int r) -> long& { return sum[size_t(r) * size_t(cols + 1) + size_t(c)]; };
  weigh_drawing(room.size(),
                [&](QPointF q, int weight) { at(int(q.x()) / kCell + 1, int(q.y()) / kCell + 1) += weight; });
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) at(c, r) += at(c - 1, r) + at(c, r - 1) - at(c - 1, r - 1);
  // The weight under a place (in the picture's pixels), by the cells it touches.
  auto hidden = [&](int x, int y) {
    const int c0 = std::max(0, x / kCell), r0 = std::max(0, y / kCell);
    const int c1 = std::min(cols - 1, (x + size.width() - 1) / kCell),
              r1 = std::min(rows - 1, (y + size.height() - 1) / kCell);
    return at(c1 + 1, r1 + 1) - at(c0, r1 + 1) - at(c1 + 1, r0) + at(c0, r0);
  };
  const QPoint corners[] = {{right, top}, {left, top}, {right, bottom}, {left, bottom}};
  QPoint best(right, top);
  long fewest = -1;
  double nearest = 0;
  auto weigh = [&](int x, int y) {
    const long h = hidden(x - room.left(), y - room.top());
    double d = 1e300;
    for (size_t k = 0; k < 4; ++k)
      d = std::min(d, std::hypot(double(x - corners[k].x()), double(y - corners[k].y())) + 0.5 * double(k));
    if (fewest < 0 || h < fewest || (h == fewest && d < nearest)) {
      fewest = h;
      nearest = d;
      best = {x, y};
    }
  };
  for (const QPoint& c : corners) weigh(c.x(), c.y());
  for (int y = top; y <= bottom; y += kCell)
    for (int x = left; x <= right; x += kCell) weigh(x, y);
  return best;
}

}  // namespace

int64_t Legend_Weighed_Points(const QSize& picture) {
  return weigh_drawing(picture, [](QPointF, int) {});
}

// The rectangle of the editor's picture in the coordinates of what holds
// the legend's frame; invalid when the legend is not inside the editor.
QRect picture_room(const QWidget* frame) {
  const QWidget* holder = frame && !frame->isWindow() ? frame->parentWidget() : nullptr;
  const QWidget* pict = current_picture_widget();
  if (!holder || !pict || !holder->isAncestorOf(pict)) return {};
  return QRect(pict->mapTo(holder, QPoint(0, 0)), pict->size());
}

// The width a read-only box gives its text: its width less its frame and
// margins, as the box lays its text out.
int label_text_room_px(const QLineEdit* e) {
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = e->rect();
  opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  opt.midLineWidth = 0;
  opt.state |= QStyle::State_Sunken;
  const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
  constexpr int kLineEditMargin = 2;  // QLineEdit's own margin inside its contents, each side
  return r.width() - e->textMargins().left() - e->textMargins().right() - 2 * kLineEditMargin;
}

std::array<std::string, 8> legend_labels(const std::array<std::string, 7>& b) {
  std::array<std::string, 8> out;
  out[0] = "Below " + b[0];
  for (size_t k = 1; k < 7; ++k) out[k] = b[k - 1] + " <= " + b[k];
  out[7] = "Above " + b[6];
  return out;
}

Legend::Legend(QWidget* owner) : QWidget(owner) {
  setObjectName("Legend");
  QFont f("MS Sans Serif");
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);
  for (size_t k = 0; k < 8; ++k) {
    TXT[k] = new QLineEdit(" ", this);
    TXT[k]->setEnabled(false);
    TXT[k]->setReadOnly(true);
    TXT[k]->setFrame(true);
    nv::platform::set_control_width(TXT[k], kBoxTwips);
    nv::platform::set_control_height(TXT[k], kBoxTwips);
    PNL[k] = new QLineEdit(this);
    PNL[k]->setReadOnly(true);
    PNL[k]->setFocusPolicy(Qt::NoFocus);
    nv::platform::set_control_height(PNL[k], kBoxTwips);
  }
  CMD_APPLY = new QPushButton("&Apply", this);
  CMD_APPLY->setToolTip("Click To Apply Colors");
  nv::platform::set_control_height(CMD_APPLY, 360);
  connect(CMD_APPLY, &QPushButton::clicked, this, [this] { CMD_APPLY_Click(); });
}

void Legend::Form_Load() {
  for (int16_t k = 0; k < 8; ++k) {
    const int32_t c = int32_t(nv::platform::round_half_even(
        nv::shell::Text_To_Num(Get_View_Setting_Text(int16_t(kRangeColourText + k)))));
    TXT[size_t(k)]->setStyleSheet(
        QString("QLineEdit { background-color: %1; }").arg(nv::platform::qcolor_from_win(c).name()));
    TXT[size_t(k)]->setProperty("nv_colour", c);
  }
  setWindowTitle(QString::fromLatin1((Get_View_Setting_Text(kRangeTitleText) + "...").c_str()));
  std::array<std::string, 7> limits;
  for (int16_t k = 0; k < 7; ++k) limits[size_t(k)] = Get_View_Setting_Text(int16_t(kRangeLimitText + k));
  const std::array<std::string, 8> labels = legend_labels(limits);
  const QFontMetrics fm(font());
  int widest = 0;
  for (size_t k = 0; k < 8; ++k) {
    PNL[k]->setText(QString::fromLatin1(labels[k].c_str()));
    widest = std::max(widest, fm.horizontalAdvance(PNL[k]->text()));
  }
  // The text's room is the widest label and two blanks; the box's own frame
  // and margins come on top, or the last figure is cut.
  const int chrome = PNL[0]->width() - label_text_room_px(PNL[0]);
  const double w = nv::platform::twips_from_px_x(widest) +
                   nv::platform::twips_from_px_x(fm.horizontalAdvance("  ")) +
                   nv::platform::twips_from_px_x(chrome);
  label_twips_ = std::round(w);
  for (QLineEdit* p : PNL) nv::platform::set_control_width(p, label_twips_);

  // The first arrangement: two columns of four.
  {
    nv::shell::TwipsRect r = nv::shell::outer_geometry_twips(this);
    const double a = kBoxTwips + std::round(w) + 2 * metrics().Border_Size_X;
    r.width = int32_t(std::lround(metrics().Border_Size_X + 3 * a + metrics().Sizing_Frame_X));
    placing_ = true;
    nv::shell::set_outer_geometry_twips(this, r);
    placing_ = false;
    Form_Resize();
  }

  int32_t left = 0, top = 0, width = 0, height = 0;
  if (nv::model::File_Exists(ini_path()) != 0) {
    nv::platform::VbTextReader in(nv::model::find_file_on_disk(ini_path()));
    if (in.is_open()) {
      // A short or damaged file leaves the rest at 0, which places by default.
      if (!in.input_int32(left) || !in.input_int32(top) || !in.input_int32(width) || !in.input_int32(height))
        left = top = 0;
    }
  }
  nv::shell::TwipsRect r = nv::shell::outer_geometry_twips(this);
  if (left < 1 || top < 1) {
    r.left = r.top = 0;
    nv::shell::set_outer_geometry_twips(this, r);
  } else {
    guard_ = true;
    r.left = left;
    r.top = top;
    r.width = std::max(width, 1);
    nv::shell::set_outer_geometry_twips(this, r);
    guard_ = false;
    r = nv::shell::outer_geometry_twips(this);
    r.height = std::max(height, 1);
    nv::shell::set_outer_geometry_twips(this, r);
    Form_Resize();
  }
  r = nv::shell::outer_geometry_twips(this);
  const bool wide_desktop = nv::shell::settings_globals().Preferences[13] != 0;
  const bool on_screen = r.left >= 0 && r.left <= nv::shell::screen_width_twips() && r.top >= 0 &&
                         r.top <= nv::shell::screen_height_twips();
  if (!(r.left != 0 && r.top != 0 && (wide_desktop || on_screen))) {
    // No place of its own yet: inside the top right corner of the editor's
    // view (or of what holds it), where it is seen beside the picture.
    QWidget* frame = nv::shell::frame_of(this);
    const QWidget* holder = frame->isWindow() ? nullptr : frame->parentWidget();
    const QRect room = picture_room(frame);
    guard_ = true;
    if (holder && room.isValid()) {
      frame->move(least_covering_corner(room, frame->size()));
    } else if (const QWidget* anchor = parentWidget()) {
      const QPoint corner = anchor->mapToGlobal(QPoint(anchor->width(), 0));
      move(std::max(0, corner.x() - frameGeometry().width() - kCornerGapPx), corner.y() + 3 * kCornerGapPx);
    }
    guard_ = false;
  }
  keep_in_picture();
  record().open = 1;
}

void Legend::Form_Resize() {
  if (guard_) return;
  const auto& m = metrics();
  if (label_twips_ <= 0) label_twips_ = nv::platform::control_width(PNL[0]);
  double a = std::round(nv::platform::control_width(TXT[0]) + label_twips_ + 2 * m.Border_Size_X);
  const double h = nv::platform::control_height(PNL[0]);
  const double c = nv::platform::control_height(CMD_APPLY) + 60;
  const double W = nv::shell::outer_geometry_twips(this).width;
  int16_t C = 8;
  // Eight in a line already from seven rows' width on.
  if (m.Border_Size_X + 2 * a + m.Sizing_Frame_X > W)
    C = 1;
  else if (m.Border_Size_X + 4 * a + m.Sizing_Frame_X > W)
    C = 2;
  else if (m.Border_Size_X + 7 * a + m.Sizing_Frame_X > W)
    C = 4;
  const int16_t L = int16_t(8 / C);
  // Wide enough for its title, which names the quantity and its unit; a
  // title wider than the bands widens their labels, so the bands fill the
  // window and no empty strip stands beside them.
  QFont title_font = QApplication::font();
  title_font.setBold(true);
  const double title = nv::platform::twips_from_px_x(
      QFontMetrics(title_font).horizontalAdvance(windowTitle()) + title_buttons_px());
  const double grow = std::max(0.0, std::ceil((title - (2 * m.Sizing_Frame_X + C * a)) / C));
  for (QLineEdit* p : PNL) nv::platform::set_control_width(p, label_twips_ + grow);
  a += grow;
  for (int16_t r = 0; r < 8; ++r) {
    const int16_t j = int16_t(r / L), i = int16_t(r % L);
    nv::platform::set_control_left(TXT[size_t(r)], j * a);
    nv::platform::set_control_left(PNL[size_t(r)],
                                   j * a + nv::platform::control_width(TXT[0]) + m.Border_Size_X);
    nv::platform::set_control_top(TXT[size_t(r)], i * h);
    nv::platform::set_control_top(PNL[size_t(r)], i * h);
  }
  columns_ = C;
  lines_ = L;
  nv::shell::TwipsRect r = nv::shell::outer_geometry_twips(this);
  r.width = int32_t(std::lround(std::max(2 * m.Sizing_Frame_X + C * a, title)));
  r.height = int32_t(std::lround(2 * m.Border_Size_Y + L * h + 2 * m.Sizing_Frame_Y + m.Menu_Height + c));
  placing_ = true;
  nv::shell::set_outer_geometry_twips(this, r);
  placing_ = false;
  nv::platform::set_control_top(CMD_APPLY, L * h + 60);
  nv::platform::set_control_left(CMD_APPLY, nv::platform::control_left(TXT[0]));
  nv::platform::set_control_width(CMD_APPLY, nv::platform::control_left(PNL[7]) +
                                                 nv::platform::control_width(PNL[7]) -
                                                 nv::platform::control_left(CMD_APPLY));
}

void Legend::keep_in_picture() {
  QWidget* frame = nv::shell::frame_of(this);
  const QRect room = picture_room(frame);
  if (!room.isValid()) return;
  // Watched so that a drag by its title stops at the picture's edge.
  if (frame != this && frame != watched_frame_) {
    watched_frame_ = frame;
    frame->installEventFilter(this);
  }
  // Watched so that a smaller picture (the editor resized) keeps it inside.
  if (QWidget* pict = current_picture_widget(); pict && pict != watched_) {
    if (watched_) watched_->removeEventFilter(this);
    watched_ = pict;
    pict->installEventFilter(this);
  }
  QRect g = frame->geometry();
  g.moveLeft(std::max(room.left(), std::min(g.left(), room.right() + 1 - g.width())));
  g.moveTop(std::max(room.top(), std::min(g.top(), room.bottom() + 1 - g.height())));
  if (g.topLeft() != frame->geometry().topLeft()) {
    const bool was = guard_;
    guard_ = true;
    frame->move(g.topLeft());
    guard_ = was;
  }
  frame->raise();
}

bool Legend::eventFilter(QObject* o, QEvent* e) {
  if ((o == watched_ || o == watched_frame_) && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
    keep_in_picture();
  return QWidget::eventFilter(o, e);
}

void Legend::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  QWidget::resizeEvent(e);
  if (!placing_) Form_Resize();
}

void Legend::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  const nv::shell::TwipsRect r = nv::shell::outer_geometry_twips(this);
  {
    nv::platform::VbTextWriter out;
    if (nv::model::Side_File_Opened(out, nv::shell::to_native_path(ini_path()))) {
      out.print_integer(r.left);
      out.print_integer(r.top);
      out.print_integer(r.width);
      out.print_integer(r.height);
      nv::model::Side_File_Closed(out);
    }
  }
  nv::shell::Save_Form_Placement(this, nv::shell::kFormLegend, 0, 0);
  record().open = 0;
}

void Legend::closeEvent(QCloseEvent* e) {
  Form_Unload();
  QWidget::closeEvent(e);
}

void Legend::CMD_APPLY_Click() {
  Apply_Color_By_Value();
  Paint_Image(0, 0);
}

std::string Legend::caption_text() const { return windowTitle().toLatin1().toStdString(); }

int32_t Legend::box_colour(int16_t k) const {
  if (k < 0 || k > 7) return 0;
  return TXT[size_t(k)]->property("nv_colour").toInt();
}

std::string Legend::label_text(int16_t k) const {
  if (k < 0 || k > 7) return {};
  return PNL[size_t(k)]->text().toLatin1().toStdString();
}

Legend* legend_window() { return legend_ptr().data(); }

bool Read_Legend_Key(ColorLegendKey& key) {
  const bool was_loaded = legend_window() != nullptr;
  Legend* l = load_legend();
  if (!l) return false;
  key.caption = l->caption_text();
  for (int16_t k = 0; k < 8; ++k) {
    key.colours[size_t(k)] = l->box_colour(k);
    key.labels[size_t(k)] = l->label_text(k);
  }
  if (!was_loaded) unload_legend();
  return true;
}

Legend* load_legend() {
  QWidget* holder = nullptr;
  if (GDI* g = gdi()) holder = g->widget();
  if (Legend* l = legend_window()) {
    // Loaded for reading before the editor opened: it moves into the editor.
    const QWidget* frame = nv::shell::frame_of(l);
    if (!holder || (frame->parentWidget() == holder)) return l;
    unload_legend();
  }
  // Inside the editor: it moves, minimises and closes with it and is
  // covered by the windows over the editor, never covering them. Without
  // an editor it is only read (the legend texts), inside the main window.
  if (!holder) holder = nv::shell::main_window_hooks().Main_Window();
  auto* frame = new QMdiSubWindow(
      holder, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  frame->setObjectName("LegendFrame");
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWindowIcon(QIcon(QPixmap(1, 1)));
  auto* l = new Legend;
  frame->setWidget(l);
  frame->hide();
  legend_ptr() = l;
  l->Form_Load();
  return l;
}

void unload_legend() {
  Legend* l = legend_window();
  if (!l) return;
  l->Form_Unload();
  legend_ptr() = nullptr;
  QWidget* frame = nv::shell::frame_of(l);
  frame->hide();
  frame->deleteLater();
}

}  // namespace nv::editor
