#include "base/form_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

#include "base/neighbour_seams.h"
#include "base/path_text.h"
#include "base/shell_helpers.h"
#include "base/window_front.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::shell {
namespace {

QScreen* primary() { return QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr; }

}  // namespace

QWidget* frame_of(QWidget* form) {
  if (!form->isWindow())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub;
  return form;
}
const QWidget* frame_of(const QWidget* form) { return frame_of(const_cast<QWidget*>(form)); }

namespace {

bool lives_inside_main(const QWidget* form) { return !frame_of(form)->isWindow(); }

void read_record(nv::platform::VbTextReader& f, FormRecord& r, bool sizable) {
  f.input_int32(r.left);
  f.input_int32(r.top);
  int32_t w = r.width, h = r.height;
  f.input_int32(w);
  f.input_int32(h);
  if (sizable) {
    r.width = w;
    r.height = h;
  }
  f.input_int16(r.tab_index);
}

void write_record(nv::platform::VbTextWriter& out, const FormRecord& r) {
  out.print_integer(r.left);
  out.print_integer(r.top);
  out.print_integer(r.width);
  out.print_integer(r.height);
  out.print_integer(r.tab_index);
}

FormRecord* record_of(int16_t number) {
  if (number < 0 || number >= kFormTableSize) return nullptr;
  return &form_placement_state().Form_Table[std::size_t(number)];
}

// A form laid out at a fixed size takes that size now: placed by the size
// it had before its layout ran, it would stand off centre once shown.
// Fallback offsets by fractions of the main window's free client area.
// Where a form with no saved place stands over the main window as it is now.
TwipsRect fallback_rect(const QWidget* form, float h_fraction, float v_fraction, bool test_fractions) {
  const StartupGlobals& sg = startup_globals();
  TwipsRect me = outer_geometry_twips(form);
  TwipsRect main{};
  if (QWidget* m = neighbour_seams().Main_Window()) main = outer_geometry_twips(m);
  bool inside = lives_inside_main(form);
  TwipsRect r = me;
  if (!test_fractions || v_fraction > 0) {
    int32_t free_h = round_twips(main.height - sg.Caption_Height - sg.Menu_Height -
                                 2.0 * (double(sg.Border_Size_Y) + sg.Sizing_Frame_Y));
    int32_t off = me.height >= free_h ? 0 : round_twips((free_h - me.height) * double(v_fraction));
    r.top = inside ? off
                   : round_twips(main.top + off + double(sg.Caption_Height) + sg.Menu_Height +
                                 sg.Sizing_Frame_Y + sg.Border_Size_Y);
  }
  if (!test_fractions || h_fraction > 0) {
    int32_t free_w = round_twips(main.width - 2.0 * (double(sg.Border_Size_X) + sg.Sizing_Frame_X));
    int32_t off = me.width >= free_w ? 0 : round_twips((free_w - me.width) * double(h_fraction));
    r.left = inside ? off : round_twips(main.left + off + double(sg.Sizing_Frame_X) + sg.Border_Size_X);
  }
  return r;
}

void fallback_place(QWidget* form, float h_fraction, float v_fraction, bool test_fractions) {
  set_outer_geometry_twips(form, fallback_rect(form, h_fraction, v_fraction, test_fractions));
}

// The fractions a form was placed by when it had no saved place, kept so
// that its closing can tell whether it still stands at that home place.
constexpr const char* kHomeFractions = "nv_home_fractions";

// The room a window may take, in outer twips: the main window's document
// area for a window inside it, else the screen.
TwipsRect window_room(const QWidget* form) {
  const QWidget* f = frame_of(form);
  if (!f->isWindow()) {
    const QWidget* area = f->parentWidget();
    if (auto* mdi = qobject_cast<const QMdiArea*>(area ? area->parentWidget() : nullptr))
      area = mdi->viewport();
    // An area not shown yet has no size of its own to keep to.
    if (!area || !area->isVisible()) return {};
    return {0, 0, round_twips(area->width() * twips_per_pixel_x()),
            round_twips(area->height() * twips_per_pixel_y())};
  }
  // The screen's desktop without its panels, unless a test gave the size.
  const FormPlacementState& s = form_placement_state();
  const QScreen* screen = f->screen() ? f->screen() : primary();
  if (s.screen_width_px <= 0 && s.screen_height_px <= 0 && screen) {
    const QRect a = screen->availableGeometry();
    const double tx = twips_per_pixel_x(), ty = twips_per_pixel_y();
    return {round_twips(a.x() * tx), round_twips(a.y() * ty), round_twips(a.width() * tx),
            round_twips(a.height() * ty)};
  }
  return {0, 0, screen_width_twips(), screen_height_twips()};
}

// The size at which a form shows all its controls: its layout's size hint,
// or, for a form laid out by hand, the extent of its row of tool images (the
// other controls follow the form's size), with the row's left margin again
// at its right. Pixels of the form itself; the frame comes on top.
QSize shows_all_px(const QWidget* form) {
  if (form->layout()) return form->sizeHint().expandedTo(form->minimumSizeHint());
  // The images that show with the form (a form not shown yet counts its
  // children as hidden, so Qt's own extent of them is empty).
  QRect kids;
  for (const QObject* o : form->children())
    if (auto* c = qobject_cast<const QToolButton*>(o); c && c->isVisibleTo(form)) kids |= c->geometry();
  if (kids.isNull()) return {};
  return {kids.right() + 1 + std::max(0, kids.left()), kids.bottom() + 1 + std::max(0, kids.top())};
}

// The frame a top-level window adds to its client size: its own once the
// window manager framed it (Qt reports nothing, or a pixel less, before),
// else the frame learnt from the others.
QSize frame_extra(QWidget* f) {
  const QRect outer = f->frameGeometry(), inner = f->geometry();
  int w = outer.width() - inner.width(), h = outer.height() - inner.height();
  if (w <= 0 && h <= 0) {
    // The window's own frame from an earlier showing: another window's may
    // differ (a fixed dialog has no resize handle).
    const auto own = learnt_frames().find(f->objectName().toStdString());
    const QMargins& m = own != learnt_frames().end() ? own->second : known_window_frame();
    w = m.left() + m.right();
    h = m.top() + m.bottom();
  }
  return {w, h};
}

// The outer place in twips as set_outer_geometry_twips takes it, for a
// window not framed yet too.
TwipsRect outer_place(QWidget* form) {
  QWidget* f = frame_of(form);
  TwipsRect r = outer_geometry_twips(form);
  if (f->isWindow()) {
    const QSize outer = f->size() + frame_extra(f);
    r.width = round_twips(outer.width() * twips_per_pixel_x());
    r.height = round_twips(outer.height() * twips_per_pixel_y());
  }
  return r;
}

}  // namespace

void grow_to_show_all(QWidget* form) {
  if (!form) return;
  const QSize need = shows_all_px(form);
  if (!need.isValid()) return;
  QWidget* f = frame_of(form);
  // The form's room inside its frame: a shown sub-window's contents; before
  // it is shown the form keeps the size it was made at.
  const QSize now = f == form || !f->isVisible() ? form->size() : f->contentsRect().size();
  const QMargins m = f->contentsMargins();  // a sub-window's frame and title
  const QSize extra = f == form ? frame_extra(f) : QSize(m.left() + m.right(), m.top() + m.bottom());
  const QSize want = now.expandedTo(need) + extra;
  const QSize outer = f == form ? f->size() + extra : f->size();
  if (want.width() <= outer.width() && want.height() <= outer.height()) return;
  TwipsRect r = outer_place(form);
  r.width = round_twips(want.width() * twips_per_pixel_x());
  r.height = round_twips(want.height() * twips_per_pixel_y());
  set_outer_geometry_twips(form, r);
}

namespace {

bool saved_place_usable(const FormRecord& r) {
  if (r.left == 0 || r.top == 0) return false;
  if (settings_globals().Preferences[13] != 0) return true;
  return r.left >= 0 && r.left <= screen_width_twips() && r.top >= 0 && r.top <= screen_height_twips();
}

void finish_placing(QWidget* form) {
  Apply_Tooltip_Pref(form);
  nv::platform::process_events();
  neighbour_seams().Editor_Mouse_Active = 0;
}

}  // namespace

void keep_in_room(QWidget* form) {
  if (!form) return;
  const TwipsRect room = window_room(form);
  if (room.width <= 0 || room.height <= 0) return;
  const TwipsRect was = outer_place(form);
  TwipsRect r = was;
  r.width = std::min(r.width, room.width);
  r.height = std::min(r.height, room.height);
  // On an extended desktop a window may stand beyond the primary screen.
  if (lives_inside_main(form) || settings_globals().Preferences[13] == 0) {
    r.left = std::max(room.left, std::min(r.left, room.left + room.width - r.width));
    r.top = std::max(room.top, std::min(r.top, room.top + room.height - r.height));
  }
  if (r.left != was.left || r.top != was.top || r.width != was.width || r.height != was.height)
    set_outer_geometry_twips(form, r);
}

namespace {
class RestoreWatch : public QObject {
 public:
  explicit RestoreWatch(QWidget* w) : QObject(w) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    const bool maximised = w->windowState() & Qt::WindowMaximized;
    if (e->type() == QEvent::WindowStateChange) {
      // A look of an earlier restore finds the window changed since.
      ++changes_;
      if (maximised) {
        maximised_size_ = w->size();
      } else if (static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMaximized) {
        // The window manager gives the restored place a moment later, on a
        // loaded machine later still. Till then the window may stand at its
        // maximised size inside a restored window's frame, which reads as a
        // place past the screen's edge: kept in room then, it would keep the
        // screen's whole size. The last look takes the place as it stands (a
        // window restored to its maximised size).
        restoring_ = true;
        keep_in_room_once_restored(w, 0, false);
        keep_in_room_once_restored(w, 150, false);
        keep_in_room_once_restored(w, 400, true);
      }
    } else if (e->type() == QEvent::Resize && maximised) {
      maximised_size_ = w->size();
    } else if (e->type() == QEvent::Resize && restoring_ && w->size() != maximised_size_) {
      // The restored place has come (its move may follow the resize).
      keep_in_room_once_restored(w, 0, false);
      keep_in_room_once_restored(w, 150, false);
    }
    return false;
  }

 private:
  void keep_in_room_once_restored(QWidget* w, int ms, bool last) {
    QPointer<QWidget> p(w);
    QTimer::singleShot(ms, w, [this, p, last, change = changes_] {
      if (!p || change != changes_ || !p->isVisible() ||
          (p->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
      if (!last && p->size() == maximised_size_) return;
      if (last) restoring_ = false;
      keep_in_room(p);
    });
  }
  QSize maximised_size_;
  bool restoring_ = false;
  int changes_ = 0;
};
}  // namespace

void keep_in_room_when_restored(QWidget* window) {
  if (window) window->installEventFilter(new RestoreWatch(window));
}

int32_t round_twips(double v) {
  int32_t out = 0;
  nv::platform::to_int32_half_even(v, out);
  return out;
}

FormPlacementState& form_placement_state() {
  static FormPlacementState s;
  return s;
}
void reset_form_placement_state() {
  form_placement_state() = FormPlacementState{};
  known_window_frame() = QMargins();
  learnt_frames().clear();
}

// 1440 twips an inch, at the primary screen's logical resolution.
static double twips_per_pixel(double fixed, bool across) {
  if (fixed > 0) return fixed;
  QScreen* sc = primary();
  double dpi = sc ? (across ? sc->logicalDotsPerInchX() : sc->logicalDotsPerInchY()) : 96.0;
  return dpi > 0 ? 1440.0 / dpi : 15.0;
}
double twips_per_pixel_x() { return twips_per_pixel(form_placement_state().twips_per_pixel_x, true); }
double twips_per_pixel_y() { return twips_per_pixel(form_placement_state().twips_per_pixel_y, false); }

int32_t screen_width_twips() {
  const auto& s = form_placement_state();
  int px = s.screen_width_px;
  if (px <= 0) px = primary() ? primary()->geometry().width() : 0;
  return round_twips(px * twips_per_pixel_x());
}

int32_t screen_height_twips() {
  const auto& s = form_placement_state();
  int px = s.screen_height_px;
  if (px <= 0) px = primary() ? primary()->geometry().height() : 0;
  return round_twips(px * twips_per_pixel_y());
}

QMargins& known_window_frame() {
  static QMargins m;
  return m;
}

std::map<std::string, QMargins>& learnt_frames() {
  static std::map<std::string, QMargins> m;
  return m;
}

namespace {
// The frame of a window the window manager framed, kept for the windows
// not shown yet. A window just hidden still knows its frame: a dialog saves
// its place after it was hidden, and that frame must come off its size again
// when it reopens.
void learn_frame(const QWidget* f) {
  if (!f->isWindow()) return;
  const QRect outer = f->frameGeometry(), inner = f->geometry();
  const QMargins m(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
  // A window not framed yet reports a frame of nothing or less: nothing to learn.
  if (m.isNull() || m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return;
  known_window_frame() = m;
  if (!f->objectName().isEmpty()) learnt_frames()[f->objectName().toStdString()] = m;
}
}  // namespace

// The frame a window's size was last set with. Its measured outer size
// adds that frame back, not the one the window manager drew: a size saved
// at a close and set again at the next open then comes back the same, even
// when the frame that stood for this window's (another window's) differs.
constexpr const char* kSetFrame = "nv_set_frame";

TwipsRect outer_geometry_twips(const QWidget* w) {
  const QWidget* f = frame_of(w);
  learn_frame(f);
  QRect g = f->isWindow() ? f->frameGeometry() : f->geometry();
  if (f->isWindow())
    if (const QVariant set = f->property(kSetFrame); set.isValid()) g.setSize(f->size() + set.toSize());
  double tx = twips_per_pixel_x(), ty = twips_per_pixel_y();
  return {round_twips(g.x() * tx), round_twips(g.y() * ty), round_twips(g.width() * tx),
          round_twips(g.height() * ty)};
}

TwipsRect Report_Home_Place(const QWidget* main) {
  TwipsRect home{};
  if (!main) return home;
  const TwipsRect r = outer_geometry_twips(main);
  const int32_t menu = round_twips(22 * twips_per_pixel_y());
  home.height = round_twips(r.height * 0.5);
  home.width = round_twips(r.width * 0.667);
  home.left = round_twips((r.width - home.width) * 0.5);
  home.top = round_twips((r.height - home.height) * 0.5 - 2.0 * menu);
  return home;
}

namespace {

// The outer place a window was given before the window manager framed it.
constexpr const char* kWantOuter = "nv_want_outer";

// A tab bar or a font taken from the window it is shown over may still
// change it when shown: the place then keeps the point the fractions put
// over the middle (its centre, for halves).
class CentreThroughShow : public QObject {
 public:
  CentreThroughShow(QWidget* frame, float h, float v) : QObject(frame), placed_(frame->size()), h_(h), v_(v) {
    frame->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = static_cast<QWidget*>(o);
    const QEvent::Type t = e->type();
    if (t == QEvent::Show || (shown_ && t == QEvent::Resize)) {
      // The size it settles at while first shown, up to its first paint.
      const QSize now = w->size();
      if (now != placed_) {
        const QPoint by(int(std::lround((now.width() - placed_.width()) * double(h_))),
                        int(std::lround((now.height() - placed_.height()) * double(v_))));
        // Moved once the resize it follows is through (a move inside it is
        // lost to the size being set).
        QPointer<QWidget> later(w);
        const QSize grown = now - placed_;
        QTimer::singleShot(0, w, [later, by, grown] {
          if (!later) return;
          later->move(later->pos() - by);
          // A place still waiting for the window's frame goes with it.
          const QVariant want = later->property(kWantOuter);
          if (!want.isValid()) return;
          QRect r = want.toRect().translated(-by);
          r.setSize(r.size() + grown);
          later->setProperty(kWantOuter, r);
        });
      }
      placed_ = now;
      shown_ = true;
    } else if (shown_ && t == QEvent::Paint) {
      w->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QSize placed_;
  float h_, v_;
  bool shown_ = false;
};

void settle_layout(QWidget* form) {
  QLayout* l = form->layout();
  if (!l) return;
  // Polished first: the style's sizes are those the form shows with.
  form->ensurePolished();
  l->activate();
}

// Placed now by the size it has, and kept so if showing changes it.
void keep_centre_when_shown(QWidget* form, float h_fraction, float v_fraction) {
  QWidget* f = frame_of(form);
  // A dialog of its own: a window inside the main window keeps the place
  // its area gives it.
  if (f->isVisible() || !f->isWindow()) return;
  for (QObject* c : f->children())
    if (auto* k = dynamic_cast<CentreThroughShow*>(c)) delete k;
  new CentreThroughShow(f, std::max(0.f, h_fraction), std::max(0.f, v_fraction));
}

// The window a form was placed over, and the fractions it was placed by.
constexpr const char* kOver = "nv_over";
constexpr const char* kOverFractions = "nv_over_fractions";

QMargins frame_margins(const QWidget* f) {
  const QRect outer = f->frameGeometry(), inner = f->geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

bool framed(const QWidget* f) {
  const QMargins m = frame_margins(f);
  return !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0;
}

// Once framed, the window stands where and as large as it was asked to,
// frame and all. Until then Qt takes a move of a shown window as its
// client's place and knows no frame to take off a size: left so, every
// window would open a caption higher and a frame larger than it closed.
bool on_screen_framed(const QWidget* f) {
  return f->isVisible() && f->windowHandle() && f->windowHandle()->isExposed() && framed(f);
}

// The window a form stands over, once the window manager has placed it too:
// a main window shown at a start is placed by the window manager after the
// forms over it were given their places.
QWidget* placed_over(const QWidget* f, bool& waiting) {
  QWidget* other = f->property(kOver).value<QPointer<QWidget>>();
  waiting = other && other->isWindow() && !on_screen_framed(other);
  return other;
}

// Where a form of the given outer size stands over the other window, by the
// fractions it was placed with.
QPoint over_place(const QWidget* f, const QWidget* other, const QSize& size) {
  const QPointF k = f->property(kOverFractions).toPointF();
  const QRect o =
      other->isWindow() ? other->frameGeometry() : QRect(other->mapToGlobal(QPoint()), other->size());
  return {int(std::lround(o.x() + o.width() / 2.0 - size.width() * k.x())),
          int(std::lround(o.y() + o.height() / 2.0 - size.height() * k.y()))};
}

void follow_owner(QWidget* f, QWidget* other);

void settle_when_framed(QPointer<QWidget> f, int tries_left) {
  if (!f) return;
  const QVariant want_v = f->property(kWantOuter);
  if (!want_v.isValid()) return;
  // Acted on once the window is on screen: a move while the window manager
  // is still mapping it can leave it unmapped.
  // Its frame is asked for only then: asked while the window manager maps
  // the window, Qt may keep a frame of nothing, or worse, for good.
  bool other_waiting = false;
  QWidget* other = placed_over(f, other_waiting);
  if (!on_screen_framed(f)) {
    if (tries_left <= 0) {
      // No frame learnt in time: still over the other window where it
      // stands now, by the client's size.
      f->setProperty(kWantOuter, QVariant());
      const bool placed_by_state =
          f->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
      if (other && f->isVisible() && !placed_by_state) {
        f->move(over_place(f, other, f->frameGeometry().size()));
        if (other_waiting) return follow_owner(f, other);
      }
      f->setProperty(kOver, QVariant());
      return;
    }
    QTimer::singleShot(20, f.data(), [f, tries_left] { settle_when_framed(f, tries_left - 1); });
    return;
  }
  f->setProperty(kWantOuter, QVariant());
  if (f->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
    f->setProperty(kOver, QVariant());
    return;
  }
  learn_frame(f);
  QRect want = want_v.toRect();
  // Over the other window where it stands now.
  if (other) want.moveTopLeft(over_place(f, other, want.size()));
  const QMargins m = frame_margins(f);
  const QSize extra(m.left() + m.right(), m.top() + m.bottom());
  f->setProperty(kSetFrame, extra);
  if (f->frameGeometry().topLeft() != want.topLeft()) f->move(want.topLeft());
  // A dialog of fixed size keeps the size its layout gives it.
  const QSize client(std::max(0, want.width() - extra.width()), std::max(0, want.height() - extra.height()));
  if (form_is_sizable(f) && f->size() != client) f->resize(client);
  if (other && other_waiting) return follow_owner(f, other);
  f->setProperty(kOver, QVariant());
}

// A form shown over a window the window manager has not placed yet (a main
// window at a start on a loaded machine) follows that window to the place
// it is given, however long that takes, till it stands framed there; it
// stops when the form is hidden or placed by its state.
class OwnerWatch : public QObject {
 public:
  OwnerWatch(QWidget* form, QWidget* owner) : QObject(form), form_(form), owner_(owner) {
    owner->installEventFilter(this);
    // The frame the window manager puts round the owner is told apart
    // from its moves: looked at between them too.
    poll_.setInterval(50);
    connect(&poll_, &QTimer::timeout, this, [this] { follow(); });
    poll_.start();
    follow();
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == owner_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize ||
                        e->type() == QEvent::Show || e->type() == QEvent::WindowStateChange))
      QTimer::singleShot(0, this, [this] { follow(); });
    return false;
  }

 private:
  void follow() {
    if (done_) return;
    const bool by_state =
        form_ && (form_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    if (!form_ || !owner_ || !form_->isVisible() || by_state) return finish();
    const QRect at = owner_->frameGeometry();
    const bool owner_placed = on_screen_framed(owner_);
    if (owner_->isVisible() && (at != last_ || owner_placed)) {
      last_ = at;
      const QPoint to = over_place(form_, owner_, form_->frameGeometry().size());
      if (form_->frameGeometry().topLeft() != to) form_->move(to);
    }
    if (owner_placed) finish();
  }
  void finish() {
    done_ = true;
    poll_.stop();
    if (owner_) owner_->removeEventFilter(this);
    if (form_) form_->setProperty(kOver, QVariant());
    deleteLater();
  }
  QPointer<QWidget> form_, owner_;
  QTimer poll_;
  QRect last_;
  bool done_ = false;
};

void follow_owner(QWidget* f, QWidget* other) {
  for (auto* w : f->findChildren<OwnerWatch*>(Qt::FindDirectChildrenOnly)) w->deleteLater();
  new OwnerWatch(f, other);
}

bool windows_get_frames() {
  const QString p = QGuiApplication::platformName();
  return QGuiApplication::instance() && p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

}  // namespace

void set_outer_geometry_twips(QWidget* w, const TwipsRect& r) {
  QWidget* f = frame_of(w);
  double tx = twips_per_pixel_x(), ty = twips_per_pixel_y();
  int x = int(std::lround(r.left / tx)), y = int(std::lround(r.top / ty));
  int width = int(std::lround(r.width / tx)), height = int(std::lround(r.height / ty));
  if (f->isWindow()) {
    // The frame adds to the client size that resize() takes.
    learn_frame(f);
    const QSize extra = frame_extra(f);
    f->setProperty(kSetFrame, extra);
    f->move(x, y);
    f->resize(std::max(0, width - extra.width()), std::max(0, height - extra.height()));
    if (!on_screen_framed(f) && windows_get_frames()) {
      const bool waiting = f->property(kWantOuter).isValid();
      f->setProperty(kWantOuter, QRect(x, y, width, height));
      // About two seconds for the window to be shown and framed.
      if (!waiting) settle_when_framed(f, 100);
    }
  } else {
    f->setGeometry(x, y, width, height);
  }
}

WindowPlacement window_placement_twips(const QWidget* w) {
  WindowPlacement p;
  p.state = w->isMinimized() ? 1 : w->isMaximized() ? 2 : 0;
  TwipsRect r = outer_geometry_twips(w);
  p.top = r.top;
  p.left = r.left;
  p.height = r.height;
  p.width = r.width;
  return p;
}

void apply_window_placement(QWidget* w, const WindowPlacement& p) {
  set_outer_geometry_twips(w, {p.left, p.top, p.width, p.height});
  Qt::WindowStates st = w->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
  if (p.state == 2) st |= Qt::WindowMaximized;
  if (p.state == 1) st |= Qt::WindowMinimized;
  w->setWindowState(st);
}

std::string form_placement_file(const QWidget* form) {
  std::string name = form->objectName().toStdString();
  if (name.empty()) {
    name = form->metaObject()->className();
    if (auto p = name.rfind("::"); p != std::string::npos) name = name.substr(p + 2);
  }
  return settings_globals().Settings_Folder +
         nv::platform::utf8_to_ansi(QString::fromStdString(name).toLower().toStdString()) + ".ini";
}

bool form_is_sizable(const QWidget* form) {
  const QWidget* f = form->window();
  if (f->windowFlags() & Qt::MSWindowsFixedSizeDialogHint) return false;
  return f->minimumSize() != f->maximumSize();
}

// What both restore forms share: the file, the open flag, the saved place
// or the fallback, and the tab. Options, when given, follow the five values.
static void restore_place(QWidget* form, int16_t number, float h_fraction, float v_fraction, bool read_file,
                          std::vector<std::string>* options) {
  // Every form that restores its place is loaded: a model's close finds it.
  Track_Loaded_Form(form);
  settle_layout(form);
  bool sizable = form_is_sizable(form);
  FormRecord scratch;
  FormRecord* r = record_of(number);
  if (!r) r = &scratch;
  std::string file = form_placement_file(form);
  if (read_file && neighbour_seams().File_Exists(file, 0) != 0) {
    nv::platform::VbTextReader f;
    if (f.open(to_native_path(file))) {
      read_record(f, *r, sizable);
      if (options)
        for (auto& o : *options) f.line_input(o);
    }
  }
  r->open = -1;
  if (saved_place_usable(*r)) {
    TwipsRect me = outer_geometry_twips(form);
    set_outer_geometry_twips(
        form, {r->left, r->top, sizable ? r->width : me.width, sizable ? r->height : me.height});
  } else {
    // Nothing saved: first at a size that shows every control.
    grow_to_show_all(form);
    // The list form applies both fractions without testing them.
    fallback_place(form, h_fraction, v_fraction, options == nullptr);
    keep_centre_when_shown(form, h_fraction, v_fraction);
  }
  frame_of(form)->setProperty(kHomeFractions, QVariantList{h_fraction, v_fraction, options == nullptr});
  keep_in_room(form);
  if (r->tab_index >= 0)
    if (auto* tb = form->findChild<QTabWidget*>("TB"))
      if (r->tab_index < tb->count()) tb->setCurrentIndex(r->tab_index);
}

void Restore_Form_Placement(QWidget* form, int16_t number, float h_fraction, float v_fraction,
                            int16_t read_file) {
  if (!form) return;
  restore_place(form, number, h_fraction, v_fraction, read_file != 0, nullptr);
  Apply_Tooltip_Pref(form);
  // A form placed again while it stands comes in front as one brought forward.
  if (frame_of(form)->isVisible())
    Bring_Window_Forward(form);
  else
    frame_of(form)->raise();
  nv::platform::process_events();
  neighbour_seams().Editor_Mouse_Active = 0;
}

void Save_Form_Placement(QWidget* form, int16_t number, int16_t tab_index, uint8_t write_file) {
  if (!form) return;
  FormRecord* r = record_of(number);
  if (!r) return;
  if (number != 0 && !frame_of(form)->isMaximized()) {
    TwipsRect g = outer_geometry_twips(form);
    r->left = g.left;
    r->top = g.top;
    r->width = g.width;
    r->height = g.height;
    r->tab_index = tab_index;
    // A form the user left where it was placed, centred over the main
    // window, keeps no place of its own: it opens centred over the main
    // window as that stands then (it came back where an earlier main
    // window's size had put it). A place the user moved it to is kept.
    const QVariantList home = frame_of(form)->property(kHomeFractions).toList();
    if (home.size() == 3) {
      const TwipsRect h = fallback_rect(form, home[0].value<float>(), home[1].value<float>(), home[2].value<bool>());
      const double slack_x = 2 * twips_per_pixel_x(), slack_y = 2 * twips_per_pixel_y();
      if (std::abs(h.left - g.left) <= slack_x && std::abs(h.top - g.top) <= slack_y) r->left = r->top = 0;
    }
  }
  r->open = 0;
  if (write_file == 1) {
    nv::platform::VbTextWriter out;
    if (out.open_replace(to_native_path(form_placement_file(form)))) write_record(out, *r);
  }
}

void Restore_Form_Placement_List(QWidget* form, int16_t number, float h_fraction, float v_fraction,
                                 std::vector<std::string>& options) {
  if (!form) return;
  restore_place(form, number, h_fraction, v_fraction, true, &options);
  finish_placing(form);
}

void Save_Form_Placement_List(QWidget* form, int16_t number, int16_t tab_index,
                              const std::vector<std::string>& options) {
  if (!form) return;
  Save_Form_Placement(form, number, tab_index, 0);
  FormRecord* r = record_of(number);
  if (!r) return;
  nv::platform::VbTextWriter out;
  if (!out.open_replace(to_native_path(form_placement_file(form)))) return;
  write_record(out, *r);
  for (const auto& o : options) out.print_line(o);
}

void Place_Form_Over(QWidget* form, int16_t number, float h_fraction, float v_fraction, QWidget* other) {
  if (!form) return;
  Track_Loaded_Form(form);
  settle_layout(form);
  if (FormRecord* r = record_of(number)) r->open = -1;
  if (other) {
    TwipsRect me = outer_geometry_twips(form), o = outer_geometry_twips(other);
    me.top = round_twips(o.top + o.height / 2.0 - me.height * double(v_fraction));
    me.left = round_twips(o.left + o.width / 2.0 - me.width * double(h_fraction));
    QWidget* f = frame_of(form);
    f->setProperty(kOver, QVariant::fromValue(QPointer<QWidget>(other)));
    f->setProperty(kOverFractions, QPointF(h_fraction, v_fraction));
    set_outer_geometry_twips(form, me);
    keep_centre_when_shown(form, h_fraction, v_fraction);
    // Placed at once: nothing waits for a frame.
    if (!f->property(kWantOuter).isValid()) f->setProperty(kOver, QVariant());
  }
  finish_placing(form);
}

void Centre_In_Room(QWidget* form) {
  if (!form) return;
  settle_layout(form);
  fallback_place(form, 0.5f, 0.5f, false);
  keep_in_room(form);
}

void Centre_Over_Once_Placed(QWidget* box, QWidget* owner) {
  // A maximised owner stands where it will stay, framed or not (a window
  // manager may draw it no frame): there is nothing to wait for.
  if (!box || !owner || !box->isWindow() || !owner->isWindow() || !windows_get_frames() ||
      on_screen_framed(owner) || (owner->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
    return;
  box->setProperty(kOver, QVariant::fromValue(QPointer<QWidget>(owner)));
  box->setProperty(kOverFractions, QPointF(0.5, 0.5));
  // Its own settling follows the owner once the box is framed.
  if (!box->property(kWantOuter).isValid()) follow_owner(box, owner);
}

void Apply_Tooltip_Pref(QWidget* form) {
  if (!form || settings_globals().Preferences[2] != 0) return;
  for (QWidget* c : form->findChildren<QWidget*>()) c->setToolTip(QString());
}

void Select_On_Focus(QWidget* control) {
  if (control) neighbour_seams().Select_All_Text(control);
}

void Enter_To_Tab(int16_t& key_code) {
  if (key_code != 13) return;
  key_code = 0;
  Send_Tab_Key();
}

bool Enter_Moves_Focus(QWidget* form, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !form) return false;
  int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  Send_Tab_Key();
  return true;
}

void Lay_Out_Dialog(QWidget* form, QWidget* body, std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : buttons) {
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  auto* top = new QVBoxLayout(form);
  top->addWidget(body);
  top->addLayout(row);
  top->setSizeConstraint(QLayout::SetFixedSize);
}

namespace {
// A form that only restored its place is closed as its close box closes it:
// its own close route decides whether it is deleted, as some are kept by
// their openers for the next showing.
const char* const kCloseOnly = "nv_unload_close_only";

void add_loaded_form(QWidget* form, bool close_only) {
  if (!form) return;
  auto& forms = form_placement_state().loaded_forms;
  for (auto& f : forms)
    if (f == form) return;
  if (close_only) form->setProperty(kCloseOnly, true);
  forms.emplace_back(form);
}
}  // namespace

void Register_Loaded_Form(QWidget* form) {
  if (form) form->setProperty(kCloseOnly, QVariant());
  add_loaded_form(form, false);
}

void Track_Loaded_Form(QWidget* form) { add_loaded_form(form, true); }

void Unload_Loaded_Form(QWidget* form) {
  if (!form) return;
  if (form->property(kCloseOnly).toBool()) {
    // Closed already (hidden, kept by its opener): nothing shows it.
    QWidget* frame = frame_of(form);
    if (frame->isVisible()) frame->close();
    return;
  }
  form->close();
  form->deleteLater();
}

void Unload_All_Forms() {
  auto& forms = form_placement_state().loaded_forms;
  while (forms.size() > 1) {
    QPointer<QWidget> f = forms.back();
    forms.pop_back();
    Unload_Loaded_Form(f);
  }
}

void Measure_Window_Metrics() {
  StartupGlobals& g = startup_globals();
  double tx = twips_per_pixel_x(), ty = twips_per_pixel_y();
  int frame = 4, border = 1, edge = 2, caption = 20, menu = 20;
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QStyle* st = app->style();
    frame = st->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    edge = st->pixelMetric(QStyle::PM_DefaultFrameWidth);
    caption = st->pixelMetric(QStyle::PM_TitleBarHeight);
    QMenuBar probe;
    probe.addMenu(QStringLiteral("&File"));
    menu = probe.sizeHint().height();
  }
  // The frame and border pairs are crossed as the old code crossed them.
  g.Sizing_Frame_X = float(frame * tx);
  g.Sizing_Frame_Y = float(frame * ty);
  g.Border_Size_X = float(border * tx);
  g.Border_Size_Y = float(border * ty);
  g.Edge_Size_X = float(edge * tx);
  g.Edge_Size_Y = float(edge * ty);
  g.Caption_Height = float(caption * ty);
  g.Menu_Height = float(menu * ty);
}

}  // namespace nv::shell
