// Item picks, hit tests, the node snap radius and opening items in the
// data panel.
#include "editwin/picking.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "editwin/GDI.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {

namespace {

enum Kind : int16_t { kNode = 2, kPipe = 3, kCust = 4 };

// The neighbours' services through the editor's method seams (do nothing
// until their modules bind them).
void service(const char* name, std::vector<double> args = {}) { call_method(name, std::move(args)); }

// A pick's prompt as every command's: shown, and kept with the others.
void prompt(const std::string& text, const std::string& default_text) { edit_prompt(text, default_text); }

// The record the data panel shows when it is of this kind, taken once.
int32_t take_preselected(int16_t kind) {
  PickState& p = pick_state();
  auto& get = editor_seams().Get_Panel_Item;
  const int32_t r = get ? get(kind) : 0;
  if (r != 0) p.Panel_Item_Record = 0;
  return r;
}

int16_t wait_for_pick() { return GDI_Mouse_Wait(0, 1, -1, -1, 0); }

int32_t find_one(int16_t nodes, int16_t links, int16_t custs, double x, double y, int16_t shown,
                 int16_t filter) {
  int16_t kind = -1;
  return FindAnyItemXY(nodes, links, custs, 0, 0, 0, x, y, shown, filter, &kind);
}

int32_t customer_count() { return int32_t(GetCdtVal(1, nullptr, 448)); }

}  // namespace

PickState& pick_state() {
  static PickState s;
  return s;
}
void reset_pick_state() { pick_state() = PickState{}; }

int32_t Find_Node_At_XY(double x, double y, int16_t shown_only) {
  return find_one(1, 0, 0, x, y, shown_only, 0);
}
int32_t Find_Cust_At_XY(double x, double y, int16_t shown_only) {
  return find_one(0, 0, 1, x, y, shown_only, 0);
}
int32_t Find_Pipe_At_XY(double x, double y, int16_t shown_only, int16_t all_pipes) {
  return find_one(0, 1, 0, x, y, shown_only, all_pipes != 0 ? 0 : 1);
}
int32_t Find_Node_Near_XYZ(double x, double y, float z, float radius, int16_t use_z) {
  return FindNodeSnap(x, y, z, radius, use_z);
}
int32_t Find_Node_Close(double x, double y, float z) {
  return Get_View_Setting(122) != 0 ? FindNodeClose(x, y, z) : FindNodeClosePlan(x, y);
}

// The distance comes back whole, as callers compare it with tolerances
// in whole units; rounded in 32 bits, since a 16-bit result overflows at
// an ordinary distance.
int32_t Find_Pipe_Tap_Point(int32_t pipe, double& x, double& y, float& z, int16_t& segment,
                            int16_t& segment_count, int16_t busy, int16_t& at_vertex, int16_t keep_ends,
                            int16_t iso) {
  int16_t before = 0;
  if (busy != 0) before = nv::shell::Set_Busy_Pointer(-1);
  const float d = FindPipeTap(pipe, &x, &y, &z, &segment, &segment_count, &at_vertex, keep_ends, iso);
  if (busy != 0) nv::shell::Set_Busy_Pointer(before);
  return nv::platform::to_int_rounded(double(d));
}

int32_t Assign_Service_Tap(int32_t customer, int32_t pipe, float tolerance) {
  return FindServiceTap(customer, pipe, tolerance);
}

void Set_Node_Snap_Radius() {
  WaitState& w = wait_state();
  if (Get_View_Setting(7) == 0) {
    w.Node_Snap_Radius = 0;
    return;
  }
  const double s = Get_View_Setting(0);
  const double f = nv::model::graphic_settings().Drawing_Options[17];
  const int16_t v = current_view();
  double size;
  if (s >= 0) {
    std::string unit;
    size = nv::shell::Length_To_Coord_Units(float(f * s * 0.1), unit, view_state().View_Extents[v].Center_Y);
  } else {
    size = f * Relative_Symbol_Size(v);
  }
  const float r = float(size / 2);
  w.Node_Snap_Radius = r < 0 ? 0 : r;
}

void Clear_Preselection() {
  PickState& p = pick_state();
  if (p.Panel_Item_Record == 0) return;
  const double r = p.Panel_Item_Record;
  if (p.Panel_Item_Kind == kCust) service("Hilit_Cust_Off", {r, 1});
  if (p.Panel_Item_Kind == kNode) service("Hilit_Node_Off", {r, 1});
  if (p.Panel_Item_Kind == kPipe) service("Hilit_Pipe_Off", {r, 1});
  p.Panel_Item_Record = 0;
}

int32_t Pick_Node(int16_t repeat, int32_t& node, const std::string& text, const std::string& default_text,
                  int16_t highlight) {
  if (node == 0) {
    node = take_preselected(kNode);
    while (node == 0) {
      prompt(text, default_text);
      if (wait_for_pick() != 0) return 0;
      const ClickPoint& c = wait_state().Click_Point;
      node = Find_Node_At_XY(c.X, c.Y, 1);
      if (node != 0) break;
      nv::platform::beep();
      if (repeat == 0) return 0;
    }
  }
  service("Grd_Close_Node_Page");
  service("Grd_Close_Pipe_Page");
  if (highlight != 0) service("Hilit_Node_On", {double(node), 1});
  return node;
}

int32_t Pick_Cust(const std::string& text, const std::string& default_text, int16_t highlight) {
  if (customer_count() <= 0) {
    nv::platform::beep();
    return 0;
  }
  int32_t cust = take_preselected(kCust);
  while (cust == 0) {
    prompt(text, default_text);
    if (wait_for_pick() != 0) return 0;
    const ClickPoint& c = wait_state().Click_Point;
    cust = Find_Cust_At_XY(c.X, c.Y, 1);
    if (cust == 0) nv::platform::beep();
  }
  service("Grd_Close_Cust_Page");
  service("Grd_Close_Pipe_Page");
  service("Grd_Close_Node_Page");
  if (highlight != 0) service("Hilit_Cust_On", {double(cust), 1});
  return cust;
}

int32_t Pick_Pipe(int16_t ask, int32_t& pipe, const std::string& text, const std::string& default_text,
                  int16_t highlight, int16_t with_customers) {
  if (pipe == 0) {
    pipe = take_preselected(kPipe);
    while (pipe == 0) {
      if (ask != 0) {
        prompt(text, default_text);
        if (wait_for_pick() != 0) return 0;
      }
      const ClickPoint& c = wait_state().Click_Point;
      pipe = Find_Pipe_At_XY(c.X, c.Y, 0, 0);
      if (pipe != 0) break;
      nv::platform::beep();
      if (ask == 0) return 0;
    }
  }
  service("Grd_Close_Pipe_Page");
  service("Grd_Close_Node_Page");
  if (highlight != 0) service("Hilit_Pipe_On", {double(pipe), double(with_customers), 0, 1});
  return pipe;
}

int32_t Pick_Pipe_List() {
  auto& dialog = nv::shell::settings_globals().Dialog_Result;
  // Record numbers are 32-bit: a list of 16-bit picked would wrap past
  // 32,767 pipes. Additions past twice the pipe count are refused.
  const int32_t room = 2 * int32_t(GetPdtVal(0, nullptr, 100));
  std::vector<int32_t> picked(size_t(std::max(room, 0)) + 1, 0);
  int32_t n = 0;
  auto set_status = [](const std::string& t) {
    if (GDI* g = gdi()) g->PNL0->setText(QString::fromLatin1(t));
  };
  for (;;) {
    prompt(n < 1 ? "Select First Pipe..."
                 : std::to_string(n) + " Selected - Select Another Pipe" +
                       " - Or Right-Click To End Selection...",
           "");
    set_status(" Press Enter Key or Right Mouse Button To End Selection");
    if (wait_for_pick() == -1) dialog = -1;
    if (dialog == -1) return 0;
    if (dialog == 45 || wait_state().Click_State == 2) break;
    const ClickPoint& c = wait_state().Click_Point;
    const int32_t pipe = Find_Pipe_At_XY(c.X, c.Y, 1, 0);
    if (pipe == 0) {
      nv::platform::beep();
      continue;
    }
    bool dropped = false;
    for (int32_t i = 1; i <= n; ++i)
      if (picked[size_t(i)] == pipe) {
        picked[size_t(i)] = 0;
        service("Hilit_Pipe_Off", {double(pipe), 1});
        dropped = true;
        break;
      }
    if (dropped) continue;
    if (n >= room) {
      nv::platform::beep();
      continue;
    }
    picked[size_t(++n)] = pipe;
    service("Hilit_Pipe_On", {double(pipe), 1, 0, 1});
  }
  set_status("");
  auto& set = pick_state().Selection_Set;
  set.assign(1, 0);
  for (int32_t i = 1; i <= n; ++i)
    if (picked[size_t(i)] != 0) set.push_back(picked[size_t(i)]);
  set[0] = int32_t(set.size()) - 1;
  return n;
}

void Show_Item_In_Data_Panel(int32_t& record, int16_t& kind, int16_t page_flag, int16_t show_button,
                             const std::string& button_caption, int32_t sub_index) {
  service("Grd_Commit_Cell_Edit", {0});
  service("Grd_Clear_Hilit");
  PickState& p = pick_state();
  p.Panel_Hilit_Kind = -1;
  if (kind == 1 || kind == 9) {
    const MethodCall g = call_method("Get_Item_Group_Type", {double(record), double(kind), -1});
    const int32_t type = g.args.size() > 2 ? int32_t(g.args[2]) : -1;
    if (type == 30002 || type == 30004 || type == 30006) {
      const int32_t a = nv::platform::msg_box(
          "The Selected Item Is Part Of A Table. Edit The Table (Yes) Or Edit The Individual Item (No)...",
          "Norvanta Message...", NV_MB_YESNOCANCEL | NV_MB_QUESTION);
      if (a == NV_ID_CANCEL) return;
      if (a == NV_ID_YES) {
        service("CMD_Edit_CSV_Table", {double(record), double(kind)});
        return;
      }
    }
  }
  if (kind == kCust && record < 0) {
    record = -record;
    std::vector<int32_t> list(size_t(std::max(customer_count(), 0)) + 2, 0);
    const int32_t count = FindCustMultiRno(record, list.data());
    list.resize(size_t(std::max(count, 0)) + 1);
    List_Stacked_Cust(count, list);
    return;
  }
  if (kind < 0) kind = int16_t(-kind);
  service("Grd_Show_Item", {double(kind), double(record), double(page_flag), double(sub_index)});
  p.Panel_Hilit_Record = record;
  p.Panel_Hilit_Kind = kind;
  p.Panel_Hilit_Sub = sub_index;
  if (show_button != 0) service("Grd_Set_Button", {1});
  if (!button_caption.empty())
    if (GDI* g = gdi())
      if (g->GRD_CMD) g->GRD_CMD->setText(QString::fromLatin1(button_caption));
}

void List_Stacked_Cust(int32_t count, const std::vector<int32_t>& records) {
  PickState& p = pick_state();
  if (count < 2) {
    int32_t r = records.size() > 1 ? records[1] : 0;
    int16_t k = -kCust;
    Show_Item_In_Data_Panel(r, k, 1, 0, "", 0);
    return;
  }
  p.Stacked_Rows.clear();
  p.Stacked_Links.clear();
  p.Stacked_Records.clear();
  for (int32_t i = 1; i <= count && i < int32_t(records.size()); ++i) {
    const int32_t c = records[size_t(i)];
    const std::string id = std::to_string(int64_t(GetCdtVal(c, nullptr, 401)));
    p.Stacked_Rows.push_back("Record = " + std::to_string(c) + ", ID = " + id);
    std::string l = call_method("Get_Cust_Str", {double(c), 422}).text;
    while (!l.empty() && l.back() == ' ') l.pop_back();
    while (!l.empty() && l.front() == ' ') l.erase(l.begin());
    p.Stacked_Links.push_back(l);
    p.Stacked_Records.push_back(c);
    service("Hilit_Cust_On", {double(c), 1});
  }
  service("Pop_Cust_X");
}

}  // namespace nv::editor
