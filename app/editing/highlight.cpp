#include "editing/highlight.h"

#include <QTimer>
#include <vector>

#include "base/shell_helpers.h"
#include "editing/edit_fields.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

void pause_in_dispatcher(int ms) {
  bool done = false;
  QTimer::singleShot(ms, [&done] { done = true; });
  run_wait_loop([&done] { return done; });
}

HilitState defaults() {
  HilitState s;
  s.Flash_Pause = pause_in_dispatcher;
  return s;
}

struct Range {
  int32_t first = 1, last = 0;
};

void set_flag(int16_t kind, int32_t& item, int16_t on, int32_t& first_of_line) {
  switch (kind) {
    case 0:
      HilitPipe(item, on);
      break;
    case 300:
      HilitNode(item, on);
      break;
    case 400:
      HilitCust(item, on);
      break;
    case 600:
      HilitGTX(item, on);
      break;
    case 700:
      HilitUGD(&item, on, 0);
      break;
    case 799: {
      // The run's first record: the consecutive line records of its ID.
      if (GetUgdVal(item, 702) == 1) {
        const int32_t id = GetUGDID(item);
        while (first_of_line > 1 && GetUGDID(first_of_line - 1) == id &&
               GetUgdVal(first_of_line - 1, 702) == 1)
          --first_of_line;
      }
      HilitUGD(&item, on, 1);
      break;
    }
    case 800:
      HilitVtx(item, on);
      break;
    default:
      break;
  }
}

void refresh_image_layer() {
  drawing_calls().DrawBackGround(nullptr, nullptr, 1, paint_state().Web_Map_Zoom_Level);
  paint_target().refresh_view(current_view());
  nv::platform::process_events();
}

}  // namespace

HilitState& hilit_state() {
  static HilitState s = defaults();
  return s;
}
void reset_hilit_state() { hilit_state() = defaults(); }
int16_t& Last_Hilit_Kind() { return editor_seams().Hilit_Kind; }
int32_t& Last_Hilit_Item() { return editor_seams().Hilit_Record; }

void Hilit_Item(int16_t kind, int32_t& item, int16_t redraw, int16_t on) {
  int32_t first_of_line = item;
  set_flag(kind, item, on, first_of_line);
  if (on == 1 && item != 0) {
    Last_Hilit_Kind() = kind;
    Last_Hilit_Item() = item;
  } else if (on == 0) {
    Last_Hilit_Kind() = -1;
  }
  if (redraw != 1 && redraw != 2) return;
  Range pipes, nodes, custs, texts, graphics;
  const bool one = redraw == 1;
  switch (kind) {
    case 0:
      pipes = one ? Range{item, item} : Range{1, pipe_count()};
      break;
    case 300:
      nodes = one ? Range{item, item} : Range{1, node_count()};
      break;
    case 400:
      custs = one ? Range{item, item} : Range{1, cust_count()};
      break;
    case 600:
      texts = one ? Range{item, item} : Range{1, gtx_count()};
      break;
    case 700:
      graphics = one ? Range{item, item} : Range{1, ugd_count()};
      break;
    case 799:
      graphics = one ? Range{first_of_line, item} : Range{first_of_line, ugd_count()};
      break;
    case 800: {
      const int16_t t = int16_t(GetVtxVal(item, 802));
      const int32_t owner = int32_t(GetVtxVal(item, 801));
      if (t == 0 || t == 2) {
        const int32_t p = FindPipeByID(owner);
        pipes = one ? Range{p, p} : Range{1, pipe_count()};
      } else if (t == 1 || t == 3 || t == 5 || t == 7) {
        const int32_t c = FindCustByID(owner);
        custs = one ? Range{c, c} : Range{1, cust_count()};
      } else {
        return;
      }
      break;
    }
    default:
      return;
  }
  nv::shell::Set_Busy_Pointer(-1);
  Set_Draw_Context(0, 1);
  int16_t a = 0, b = 0, c = 0;
  if (drawing_calls().DrawPict)
    drawing_calls().DrawPict(pipes.first, pipes.last, nodes.first, nodes.last, custs.first, custs.last,
                             texts.first, texts.last, graphics.first, graphics.last, on == 0 ? 1 : 0, &a, &b,
                             &c, 0);
  // The marks went into the view's picture: show them now, not at the
  // next repaint.
  paint_target().refresh_view(current_view());
  nv::shell::Set_Busy_Pointer(0);
}

void Hilit_Node_On(int32_t& n, int16_t r) { Hilit_Item(300, n, r, 1); }
void Hilit_Node_Off(int32_t& n, int16_t r) {
  if (n != 0) Hilit_Item(300, n, r, 0);
}
void Hilit_Cust_On(int32_t& c, int16_t r) { Hilit_Item(400, c, r, 1); }
void Hilit_Cust_Off(int32_t& c, int16_t r) { Hilit_Item(400, c, r, 0); }
void Hilit_Gtx_On(int32_t& t, int16_t r) { Hilit_Item(600, t, r, 1); }
void Hilit_Gtx_Off(int32_t& t, int16_t r) { Hilit_Item(600, t, r, 0); }
void Hilit_Ugd_On(int32_t& g, int16_t r) { Hilit_Item(700, g, r, 1); }
void Hilit_Ugd_Off(int32_t& g, int16_t r) { Hilit_Item(700, g, r, 0); }
void Hilit_Ugd_Group_On(int32_t& g, int16_t r) { Hilit_Item(799, g, r, 1); }
void Hilit_Ugd_Group_Off(int32_t& g, int16_t r) { Hilit_Item(799, g, r, 0); }
void Hilit_Vtx_On(int32_t& v, int16_t r) { Hilit_Item(800, v, r, 1); }
void Hilit_Vtx_Off(int32_t& v, int16_t r) { Hilit_Item(800, v, r, 0); }

void Hilit_Pipe_On(int32_t pipe, int16_t redraw, int16_t with_customers, int16_t on) {
  const int32_t n = pipe > 0 ? pdi(pipe, 22) : 0;
  if (with_customers != 0 && n > 0) {
    std::vector<int32_t> list(size_t(std::max(n, GetCustomerCount(pipe))) + 2, 0);
    const int32_t got = GetAttachedCustomers(pipe, list.data());
    for (int32_t i = 1; i <= got && size_t(i) < list.size(); ++i) Hilit_Item(400, list[size_t(i)], 0, on);
  }
  Hilit_Item(0, pipe, redraw != 0 ? 2 : 0, on);
}
void Hilit_Pipe_Off(int32_t pipe, int16_t redraw) { Hilit_Pipe_On(pipe, redraw, 1, 0); }

void Hilit_Image(int32_t layer, int16_t mode, int16_t& redraw) {
  if (mode == -1) {
    SetImgVal(layer, 26, "", 1);
    refresh_image_layer();
    hilit_state().Flash_Pause(200);
    SetImgVal(layer, 26, "", 0);
    refresh_image_layer();
    redraw = 0;
  } else if (mode == 0) {
    SetImgVal(layer, 26, "", 0);
  } else if (mode == 1) {
    SetImgVal(layer, 26, "", 1);
  }
  if (redraw != 0) {
    drawing_calls().DrawBackGround(nullptr, nullptr, 1, paint_state().Web_Map_Zoom_Level);
    paint_target().refresh_view(current_view());
  }
}

}  // namespace nv::editor
