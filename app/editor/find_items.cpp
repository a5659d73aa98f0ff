#include "editor/find_items.h"

#include <QComboBox>
#include <cctype>
#include <cfenv>
#include <cmath>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/find_by_att.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "editwin/command_table.h"
#include "editwin/coord_entry.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "lists/list_dispatcher.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

enum Kind : int16_t { kNode = 2, kPipe = 3, kCust = 4 };
enum Method : int16_t { kInternalId = 0, kLinkId = 1, kAddress = 2, kAttribute = 3, kRecord = 4 };

void error(const std::string& text) { ask(text, kTitleError, NV_MB_OK | NV_MB_CRITICAL); }
void bad_record() { ask("Invaild Record Number - Try Again...", kTitleWarning, NV_MB_OK | NV_MB_CRITICAL); }

// A method prompt over a search list. 1 an entry chosen (its code in
// `code`), 0 text typed that is no entry (in `typed`), -1 cancelled.
int16_t prompt_method(const std::string& label, const std::string& list, int16_t remembered, int16_t& code,
                      std::string& typed) {
  edit_prompt(label, std::to_string(remembered), 5, list);
  if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 || dialog_result_ref() == -1) return -1;
  typed = list_entry_line();
  const int16_t c = nv::lists::List_Code_For_Text(0, list, typed);
  if (!typed.empty() && nv::platform::ascii_upper(nv::lists::List_Text_For_Code(1, list, c)) ==
                            nv::platform::ascii_upper(typed)) {
    code = c;
    return 1;
  }
  return 0;
}

// A typed record or ID number, read by the one typed-number reader and
// rounded to a whole number with halves to even (0 past a whole number's
// range); false, the user told, for a text that is no number ("12abc" finds
// no record 12), the refusal naming the prompt's field.
bool typed_whole(const std::string& text, int32_t& n, const std::string& field) {
  double v = 0;
  if (!nv::shell::typed_cell_number(text, v, field)) return false;
  n = 0;
  if (!std::isfinite(v) || std::fabs(v) > 2e9) return true;
  const int old = std::fegetround();
  std::fesetround(FE_TONEAREST);
  n = int32_t(std::nearbyint(v));
  std::fesetround(old);
  return true;
}

std::string ltrim(const std::string& s) {
  const size_t i = s.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i);
}

// The NEXT and LIKE prefixes of the name and link-ID searches.
struct Pattern {
  std::string text;
  int32_t start = 1;
  int16_t contains = 0;
};
Pattern read_prefixes(const std::string& typed, int32_t last_hit, int32_t count) {
  Pattern p;
  p.text = nv::platform::ascii_upper(typed);
  if (p.text.compare(0, 4, "NEXT") == 0) {
    p.start = last_hit + 1 > count ? 1 : last_hit + 1;
    p.text = ltrim(p.text.substr(4));
  }
  if (p.text.compare(0, 4, "LIKE") == 0) {
    p.contains = 1;
    p.text = ltrim(p.text.substr(4));
  }
  return p;
}

bool searchable(int16_t att_kind, bool address) {
  const int16_t t = Att_File_Type(att_kind);
  if (t == 2 || t == 3 || (t >= 6 && t <= 9)) return true;
  return address && att_kind == nv::data::kAttCust && t == 11;
}

// A search of a table that cannot be searched beeps and says why on the
// prompt line: a beep alone is easily missed.
bool searchable_or_say(int16_t att_kind, bool address) {
  if (searchable(att_kind, address)) return true;
  nv::platform::beep();
  if (attached_or_say_why(att_kind))
    or_say(false, att_kind == nv::data::kAttCust ? " The Customer Attribute Table Cannot Be Searched"
                                                 : " The Pipe Attribute Table Cannot Be Searched");
  return false;
}

void close_page(const char* page) { call_method(page); }

// The remembered-text prompts of the address and attribute searches.
int32_t find_by_att(int16_t att_kind, bool address, const char* label, std::string& remembered,
                    const char* not_found) {
  for (;;) {
    if (!searchable_or_say(att_kind, address)) return 0;
    nv::platform::process_events();
    std::string text;
    if (!prompt_text(label, remembered, text)) return 0;
    remembered = text;
    if (text.empty()) return 0;
    GDI_Clear_CMD_Line();
    nv::shell::Set_Busy_Pointer(-1);
    const int32_t hit = address ? nv::data::Find_Item_By_Att_Value(text, att_kind)
                                : nv::data::Find_Item_By_Att_Criteria(text, att_kind);
    nv::shell::Set_Busy_Pointer(0);
    if (hit > 0) return hit;
    error(not_found);
  }
}

bool has_address_field(int16_t att_kind) {
  return !nv::data::att_state().kinds[size_t(att_kind)].settings.Desc_Field.empty();
}

// The record prompts; 0 when the command ends.
int32_t prompt_record(const char* label, int32_t count, bool empty_ends, bool empty_silent) {
  std::string typed;
  for (;;) {
    std::string answer;
    if (!prompt_text(label, typed, answer)) return 0;
    typed = answer;
    if (answer.empty() && empty_ends) return 0;
    if (answer.empty() && empty_silent) continue;
    // An empty answer is no record, as 0 is.
    int32_t r = 0;
    if (answer.find_first_not_of(' ') != std::string::npos && !typed_whole(answer, r, label)) continue;
    if (r >= 1 && r <= count) {
      GDI_Clear_CMD_Line();
      return r;
    }
    bad_record();
  }
}

// The marker a find puts on the item it found (and takes off again) is no
// change to the model: the model's saved mark stays as it was.
template <class Write>
void as_marker(Write write) {
  int16_t& saved = nv::shell::model_io_state().Model_Saved;
  const int16_t was = saved;
  write();
  saved = was;
}
void set_node_flag(int32_t node, int32_t v) {
  as_marker([&] { set_nd(node, 367, v); });
}
void flag_pipe(int32_t pipe, int32_t v) {
  as_marker([&] { FlagPipe(pipe, v); });
}
void flag_cust(int32_t cust, int32_t v) {
  as_marker([&] { FlagCust(cust, v); });
}

}  // namespace

// One typed answer; false when the wait was cancelled.
bool prompt_text(const std::string& label, const std::string& shown, std::string& answer) {
  edit_prompt(label, shown);
  if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 || dialog_result_ref() == -1) return false;
  answer = edit_entry_line();
  return true;
}

// What the list prompt holds: the shown list's text on the window, what
// was typed without one.
std::string list_entry_text() {
  if (GDI* g = gdi())
    for (QComboBox* l : g->LST)
      if (l && l->isVisible()) return l->currentText().toLatin1().toStdString();
  return edit_entry_text();
}

std::string list_entry_line() { return nv::shell::Typed_Line(list_entry_text()).value_or(std::string()); }

FindMemory& find_memory() {
  static FindMemory m;
  return m;
}
void reset_find_memory() { find_memory() = FindMemory{}; }

int32_t& Found_Node() { return paint_state().Found_Node; }
int32_t& Found_Cust() { return paint_state().Found_Cust; }
int32_t& Found_Pipe() { return command_state().Found_Pipe_Count; }

bool Take_Find_Flag_Off(int16_t kind, int32_t record) {
  if (record == 0) return false;
  if (kind == kNode && Found_Node() == record) {
    set_node_flag(record, 0);
    Found_Node() = 0;
  } else if (kind == kPipe && Found_Pipe() == record) {
    flag_pipe(record, 0);
    Found_Pipe() = 0;
  } else if (kind == kCust && Found_Cust() == record) {
    flag_cust(record, 0);
    Found_Cust() = 0;
  } else {
    return false;
  }
  return true;
}

FindMarkersAside::FindMarkersAside() : node_(Found_Node()), pipe_(Found_Pipe()), cust_(Found_Cust()) {
  if (node_ > 0 && node_ <= node_count()) set_node_flag(node_, 0);
  if (pipe_ > 0 && pipe_ <= pipe_count()) flag_pipe(pipe_, 0);
  if (cust_ > 0 && cust_ <= cust_count()) flag_cust(cust_, 0);
}

FindMarkersAside::~FindMarkersAside() {
  if (node_ > 0 && node_ <= node_count()) set_node_flag(node_, 1);
  if (pipe_ > 0 && pipe_ <= pipe_count()) flag_pipe(pipe_, 1);
  if (cust_ > 0 && cust_ <= cust_count()) flag_cust(cust_, 1);
}

void Show_Found_Item(double x, double y, int16_t view, bool repaint_inside) {
  Cmd_Active() = 0;
  const ViewExtents& e = view_state().View_Extents[size_t(view)];
  if (drawing_option(36) != 0) {
    const auto& l = nv::model::header_globals().Coord_Limits;
    float left = float(x - View_Width(view) * 0.5);
    if (Check_X_Range(left) < 0) left = float(l[0]);
    float top = float(y + (e.Top - e.Bottom) * 0.5);
    if (Check_Y_Range(top) > 0) top = float(l[3]);
    Pan_View_To_Point(left, top, 0);
    return;
  }
  if (e.Left < x && x < e.Right && e.Bottom < y && y < e.Top) {
    if (repaint_inside) Paint_Image(1, 0);
  } else {
    CMD__Router(5, 0);
  }
}

void CMD_Find_Node_Name(std::string& name) {
  close_page("Grd_Close_Node_Page");
  FindMemory& m = find_memory();
  const bool given = !name.empty();
  for (;;) {
    std::string typed = name;
    if (!given && !prompt_text("Name Of Node To Find", m.Node_Name_Text, typed)) return;
    if (typed.empty()) return;
    m.Node_Name_Text = typed;
    const Pattern p = read_prefixes(typed, m.Node_Name_Hit, node_count());
    const int32_t hit = FindNodeByName(p.text.c_str(), int16_t(p.text.size()), p.start, p.contains);
    if (hit > 0) {
      Found_Node() = m.Node_Name_Hit = hit;
      set_node_flag(hit, 1);
      return;
    }
    if (given) return;
    error("Node Not Found...");
    Cmd_Active() = 0;
  }
}

void CMD_Find_Node_Record(int32_t& record) {
  close_page("Grd_Close_Node_Page");
  if (record == 0) {
    record = prompt_record("Record Number Of Node To Find", node_count(), false, false);
    if (record == 0) return;
  } else if (record < 1 || record > node_count()) {
    // A caller's record outside the model finds nothing.
    record = 0;
    return;
  }
  Found_Node() = record;
}

void CMD_Find_Node(int16_t style, int32_t& record, std::string& name) {
  const int16_t view = current_view();
  close_page("Grd_Close_Node_Page");
  if (node_count() <= 0) return error("No Nodes Were Found...");
  if (Found_Node() != 0) set_node_flag(Found_Node(), 0);
  Found_Node() = 0;
  close_page("Grd_Close_Pipe_Page");
  FindMemory& m = find_memory();
  if (style == -1) {
    int16_t code = 0;
    std::string typed;
    const int16_t r = prompt_method("Node Search Method - Search By", "N_SEARCH", m.Node_Method, code, typed);
    if (r < 0) return;
    if (r == 1) {
      m.Node_Method = style = code;
    } else {
      m.Node_Method = style = 0;
      name = typed;
    }
  }
  if (style == 0)
    CMD_Find_Node_Name(name);
  else if (style == 4)
    CMD_Find_Node_Record(record);
  const int32_t found = Found_Node();
  if (found == 0) return;
  set_node_flag(found, 1);
  Show_Found_Item(nd(found, 321), nd(found, 322), view);
  if (auto& f = editor_seams().Show_Item_In_Data_Panel) f(found, kNode, 1);
}

void CMD_Find_Pipe_ID() {
  close_page("Grd_Close_Pipe_Page");
  if (pipe_count() <= 0) return error("No Pipes Were Found...");
  std::string typed;
  for (;;) {
    std::string answer;
    const char* label = "Internal ID Number Of Pipe To Find";
    if (!prompt_text(label, typed, answer)) return;
    typed = answer;
    if (answer.empty()) return;
    int32_t id = 0;
    if (!typed_whole(answer, id, label)) continue;
    GDI_Clear_CMD_Line();
    nv::shell::Set_Busy_Pointer(-1);
    const int32_t hit = FindPipeByID(id);
    nv::shell::Set_Busy_Pointer(0);
    if (hit > 0) {
      Found_Pipe() = hit;
      return;
    }
    error("Pipe Not Found...");
  }
}

void CMD_Find_Pipe_Link_ID() {
  if (pipe_count() <= 0) return error("No Pipes Present...");
  close_page("Grd_Close_Pipe_Page");
  FindMemory& m = find_memory();
  for (;;) {
    std::string answer;
    if (!prompt_text("Link ID Number Of Pipe To Find", m.Pipe_Link_Text, answer)) return;
    if (answer.empty()) return;
    m.Pipe_Link_Text = answer;
    GDI_Clear_CMD_Line();
    const Pattern p = read_prefixes(answer, m.Pipe_Link_Hit, pipe_count());
    nv::shell::Set_Busy_Pointer(-1);
    const int32_t hit = FindPipeByLinkID(p.text.c_str(), p.start, p.contains);
    nv::shell::Set_Busy_Pointer(0);
    if (hit > 0) {
      Found_Pipe() = m.Pipe_Link_Hit = hit;
      return;
    }
    error("Pipe Not Found...");
  }
}

void CMD_Find_Pipe_Address() {
  if (pipe_count() <= 0) return error("No Pipes Were Found...");
  if (!searchable_or_say(nv::data::kAttPipe, true)) return;
  if (!has_address_field(nv::data::kAttPipe)) return error("Address Field Not Defined...");
  const int32_t hit = find_by_att(nv::data::kAttPipe, true, "Address Of Pipe To Find",
                                  find_memory().Pipe_Address, "Pipe Not Found...");
  if (hit > 0) Found_Pipe() = hit;
}

void CMD_Find_Pipe_Attribute() {
  if (pipe_count() <= 0) return error("No Pipes Were Found...");
  const int32_t hit = find_by_att(nv::data::kAttPipe, false, "Enter Search String", find_memory().Pipe_Search,
                                  "Pipe Not Found...");
  if (hit > 0) Found_Pipe() = hit;
}

void CMD_Find_Pipe_Record(int32_t& record) {
  close_page("Grd_Close_Pipe_Page");
  if (pipe_count() <= 0) return error("No Pipes Were Found...");
  if (record == 0) {
    record = prompt_record("Record Number Of Pipe To Find", pipe_count(), true, false);
    if (record == 0) return;
    GDI_Clear_CMD_Line();
  } else if (record < 1 || record > pipe_count()) {
    record = 0;
    return;
  }
  Found_Pipe() = record;
}

void CMD_Find_Pipe(int16_t style, int32_t& record) {
  const int16_t view = current_view();
  close_page("Grd_Close_Pipe_Page");
  close_page("Grd_Close_Node_Page");
  if (pipe_count() <= 0) return error("No Pipes Were Found...");
  if (Found_Pipe() != 0) flag_pipe(Found_Pipe(), 0);
  Found_Pipe() = 0;
  FindMemory& m = find_memory();
  while (style == -1) {
    int16_t code = 0;
    std::string typed;
    const int16_t r = prompt_method("Pipe Search Method - Search By", "C_SEARCH", m.Pipe_Method, code, typed);
    if (r < 0) return;
    if (r == 1) m.Pipe_Method = style = code;
  }
  switch (style) {
    case kInternalId:
      CMD_Find_Pipe_ID();
      break;
    case kLinkId:
      CMD_Find_Pipe_Link_ID();
      break;
    case kAddress:
      CMD_Find_Pipe_Address();
      break;
    case kAttribute:
      CMD_Find_Pipe_Attribute();
      break;
    case kRecord:
      CMD_Find_Pipe_Record(record);
      break;
    default:
      break;
  }
  const int32_t found = Found_Pipe();
  if (found == 0) return;
  flag_pipe(found, 1);
  const int32_t a = pdi(found, 81), b = pdi(found, 82);
  const float x = float((nd(a, 321) + nd(b, 321)) / 2), y = float((nd(a, 322) + nd(b, 322)) / 2);
  Show_Found_Item(x, y, view);
  if (auto& f = editor_seams().Show_Item_In_Data_Panel) f(found, kPipe, 1);
}

void CMD_Find_Cust_ID() {
  if (cust_count() <= 0) return error("No Customers Present...");
  std::string typed;
  for (;;) {
    std::string answer;
    const char* label = "Internal ID Number Of Customer To Find";
    if (!prompt_text(label, typed, answer)) return;
    typed = answer;
    if (answer.empty()) return;
    int32_t id = 0;
    if (!typed_whole(answer, id, label)) continue;
    GDI_Clear_CMD_Line();
    nv::shell::Set_Busy_Pointer(-1);
    const int32_t hit = FindCustByID(id);
    nv::shell::Set_Busy_Pointer(0);
    if (hit > 0) {
      Found_Cust() = hit;
      return;
    }
    error("Customer Not Found...");
  }
}

void CMD_Find_Cust_Link_ID() {
  if (cust_count() <= 0) return error("No Customers Present...");
  close_page("Grd_Close_Cust_Page");
  FindMemory& m = find_memory();
  for (;;) {
    std::string answer;
    if (!prompt_text("Link ID Number Of Customer To Find", m.Cust_Link_Text, answer)) return;
    if (answer.empty()) return;
    m.Cust_Link_Text = answer;
    GDI_Clear_CMD_Line();
    const Pattern p = read_prefixes(answer, m.Cust_Link_Hit, cust_count());
    nv::shell::Set_Busy_Pointer(-1);
    const int32_t hit = FindCustByLinkID(p.text.c_str(), p.start, p.contains);
    nv::shell::Set_Busy_Pointer(0);
    if (hit > 0) {
      Found_Cust() = m.Cust_Link_Hit = hit;
      return;
    }
    error("Customer Not Found...");
  }
}

void CMD_Find_Cust_Address() {
  if (cust_count() <= 0) return error("No Customers Present...");
  if (!searchable_or_say(nv::data::kAttCust, true)) return;
  if (!has_address_field(nv::data::kAttCust)) return error("Address Field Not Defined...");
  const int32_t hit = find_by_att(nv::data::kAttCust, true, "Address Of Customer To Find",
                                  find_memory().Cust_Address, "Customer Not Found...");
  if (hit > 0) Found_Cust() = hit;
}

void CMD_Find_Cust_Attribute() {
  if (cust_count() <= 0) return error("No Customers Present...");
  const int32_t hit = find_by_att(nv::data::kAttCust, false, "Enter Search String", find_memory().Cust_Search,
                                  "Customer Not Found...");
  if (hit > 0) Found_Cust() = hit;
}

void CMD_Find_Cust_Record(int32_t& record) {
  if (record == 0) {
    record = prompt_record("Record Number Of Customer To Find", cust_count(), false, true);
    if (record == 0) return;
    GDI_Clear_CMD_Line();
  } else if (record < 1 || record > cust_count()) {
    record = 0;
    return;
  }
  Found_Cust() = record;
}

void CMD_Find_Cust(int16_t style, int32_t& record) {
  const int16_t view = current_view();
  if (cust_count() <= 0) return error("No Customers Present...");
  FindMemory& m = find_memory();
  if (style != -1) {
    m.Cust_Method = style;
  } else {
    for (;;) {
      int16_t code = 0;
      std::string typed;
      const int16_t r =
          prompt_method("Customer Search Method - Search By", "C_SEARCH", m.Cust_Method, code, typed);
      if (r < 0) return;
      if (r == 1) {
        m.Cust_Method = code;
        break;
      }
    }
  }
  if (Found_Cust() != 0) flag_cust(Found_Cust(), 0);
  Found_Cust() = 0;
  switch (m.Cust_Method) {
    case kInternalId:
      CMD_Find_Cust_ID();
      break;
    case kLinkId:
      CMD_Find_Cust_Link_ID();
      break;
    case kAddress:
      CMD_Find_Cust_Address();
      break;
    case kAttribute:
      CMD_Find_Cust_Attribute();
      break;
    case kRecord:
      CMD_Find_Cust_Record(record);
      break;
    default:
      break;
  }
  const int32_t found = Found_Cust();
  if (found == 0) return;
  flag_cust(found, 1);
  double x = 0, y = 0, tx = 0, ty = 0;
  int32_t v1 = 0, v2 = 0;
  GetCXY(found, &x, &y, &tx, &ty, &v1, &v2);
  if (Check_Coordinate_Range(x, y, 0, 0) == 0) Show_Found_Item(x, y, view);
  if (auto& f = editor_seams().Show_Item_In_Data_Panel) f(found, kCust, 1);
}

void bind_find_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  // A body a test or a later module put in place stays.
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    if (!m.count(name)) m[name] = std::move(f);
  };
  auto record_of = [](MethodCall& c) { return c.args.size() > 1 ? int32_t(c.args[1]) : 0; };
  put("CMD_Find_Node", [record_of](MethodCall& c) {
    const int16_t style = c.args.empty() ? -1 : int16_t(c.args[0]);
    int32_t record = record_of(c);
    CMD_Find_Node(style, record, c.text);
  });
  put("CMD_Find_Pipe", [record_of](MethodCall& c) {
    const int16_t style = c.args.empty() ? -1 : int16_t(c.args[0]);
    int32_t record = record_of(c);
    CMD_Find_Pipe(style, record);
  });
  put("CMD_Find_Cust", [record_of](MethodCall& c) {
    const int16_t style = c.args.empty() ? -1 : int16_t(c.args[0]);
    int32_t record = record_of(c);
    CMD_Find_Cust(style, record);
  });
}

}  // namespace nv::editor
