/*
 * Prompts for user texts, drawing texts or shapefile entities, marks the one found in the paint
 * state and moves the view to it. A failed search reports the miss and asks again, while a
 * cancelled prompt leaves without touching the markers. Answers go to the find memory, where the
 * next prompt picks them up and where the drawing-text search keeps its place for NEXT. The
 * general find only asks which search is wanted and hands its command number to the router.
 */
#include "editor/find_text.h"

#include <cstring>
#include <vector>

#include "base/file_messages.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editor/background_entities.h"
#include "editor/find_items.h"
#include "editwin/command_router.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "lists/list_dispatcher.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr int16_t kGtxItem = 9;

void error(const char* text) { ask(text, kTitleError, NV_MB_OK | NV_MB_CRITICAL); }

// A string shorter than the prefix compares unequal, so no length check is needed. The comparison
// is case-sensitive, which is why callers pass upper-case text.
bool starts(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// Strips blanks only, not tabs. The early return matters because substr would throw when every
// character is a blank.
std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The libraries take their texts in buffers of their own size.
std::vector<char> dll_buffer(const std::string& text) {
  const std::string b = nv::shell::Make_Dll_Buffer(text);
  std::vector<char> v(b.begin(), b.end());
  // The size is at least 257 and leaves a terminating zero: 10 characters give 257 bytes, 300 give
  // 301.
  v.resize(std::max<size_t>(v.size() + 1, 257), '\0');
  return v;
}

double img(int16_t layer, int16_t code) {
  char t[260] = {};
  return GetImgVal(layer, t, code);
}

}  // namespace

// A search leaves its result in record, which stays 0 when the user gives up.
void CMD_Find_Gtx(int32_t& record) {
  const int16_t view = current_view();
  FindMemory& m = find_memory();
  double x = 0, y = 0;
  if (record != 0) {
    char t[260] = {};
    x = GetGtxVal(record, t, 617);
    y = GetGtxVal(record, t, 618);
  } else {
    for (;;) {
      std::string typed;
      if (!prompt_text("User Text Value To Find", m.Gtx_Text, typed)) return;
      GDI_Clear_CMD_Line();
      if (typed.empty()) return;
      // Upper case lets the keywords match however they were typed, and the library gets the
      // pattern in upper case too.
      std::string text = nv::platform::ascii_upper(typed);
      int32_t start = 0;
      // NEXT is taken off before the match keywords are tested, so "next like main" starts from
      // the current marker and searches for MAIN in mode 1.
      if (starts(text, "NEXT ")) {
        text = text.substr(5);
        start = paint_state().Gtx_Find_Marker.on;
      }
      int16_t mode = 0;
      if (starts(text, "LIKE ")) {
        text = trim(nv::shell::Buffer_To_Text(text.substr(5), 0));
        mode = 1;
      }
      if (starts(text, "STARTS WITH ")) {
        text = trim(nv::shell::Buffer_To_Text(text.substr(12), 0));
        mode = 2;
      }
      // The raw answer is kept, keywords included and before the search runs, so a failed or a
      // NEXT search is offered again as typed.
      m.Gtx_Text = typed;
      std::vector<char> pattern = dll_buffer(text);
      record = FindTextValue(start, &x, &y, pattern.data(), mode);
      if (record > 0) break;
      record = 0;
      error("User Text Value Not Found...");
      Cmd_Active() = 0;
    }
  }
  Cmd_Active() = 0;
  // This marker is also where a following NEXT search starts, so it is set only once a record is
  // known.
  paint_state().Gtx_Find_Marker = FindMarker{record, x, y};
  Show_Found_Item(x, y, view, drawing_option(30) != 0);
  // The panel hook may be unset, and calling an empty function would throw.
  if (auto& f = editor_seams().Show_Item_In_Data_Panel) f(record, kGtxItem, 1);
}

// Scans the layers of the wanted type in order and stops at the first hit.
void CMD_Find_DXF_Text(int16_t& layer_type) {
  if (!layer_kind_or_say(layer_type)) return;
  const int16_t view = current_view();
  const int32_t layers = layer_count();
  FindMemory& m = find_memory();
  int32_t hit = 0;
  double x = 0, y = 0;
  for (;;) {
    std::string typed;
    if (!prompt_text("Text Value To Find", m.Dxf_Text, typed)) return;
    GDI_Clear_CMD_Line();
    if (typed.empty()) return;
    m.Dxf_Text = typed;
    std::string text = nv::platform::ascii_upper(typed);
    // Without NEXT the remembered entity number is cleared and the search starts over. With NEXT
    // it is passed on as the place to continue after.
    if (starts(text, "NEXT "))
      text = text.substr(5);
    else
      m.Dxf_Hit = 0;
    bool contains = false;
    if (starts(text, "LIKE ")) {
      text = text.substr(5);
      contains = true;
    }
    std::vector<char> pattern = dll_buffer(text);
    for (int32_t l = 1; l <= layers && hit <= 0; ++l) {
      if (int16_t(img(int16_t(l), 2)) != layer_type) continue;
      hit = contains ? FindDXFTextByString(l, pattern.data(), &x, &y, m.Dxf_Hit)
                     : FindDXFTextByValue(l, pattern.data(), &x, &y, m.Dxf_Hit);
    }
    if (hit > 0) break;
    // The remembered number is left alone on a miss, so another NEXT continues from the same hit.
    hit = 0;
    error("DXF Text Value Not Found...");
    Cmd_Active() = 0;
  }
  m.Dxf_Hit = hit;
  paint_state().Entity_Find_Marker = FindMarker{hit, x, y};
  Cmd_Active() = 0;
  Show_Found_Item(x, y, view);
}

int32_t Shp_Entity_Of_Record(int16_t layer, int32_t record) {
  // Entities count from 1 but records from 0. If entities 1 and 2 carry record 0 and entity 3
  // carries record 1, record 0 gives 1 and record 1 gives 3.
  const int32_t n = int32_t(img(layer, 16));
  for (int32_t e = 1; e <= n; ++e)
    if (int32_t(GetDxfVal(layer, e, nullptr, 18)) == record) return e;
  return 0;
}

// Asks for layer, field and value in that order, since each answer is looked up in what the one
// before it chose. Answers already accepted stay remembered if a later prompt is cancelled.
void CMD_Find_SHP_Entity() {
  if (!layer_kind_or_say(3)) return;
  FindMemory& m = find_memory();
  int16_t layer = 0;
  for (;;) {
    edit_prompt("Associated SHP File To Search", m.Shp_Layer, 4, "SHP_IMG_ONLY");
    if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 || dialog_result_ref() == -1) return;
    const std::string chosen = list_entry_line();
    GDI_Clear_CMD_Line();
    if (chosen.empty()) continue;
    const int16_t code = nv::lists::List_Code_For_Text(0, "SHP_IMG_ONLY", chosen);
    // The code must translate back to exactly the chosen text, so an entry that the lookup
    // resolves to another list text is asked again.
    if (code <= 0 || nv::lists::List_Text_For_Code(1, "SHP_IMG_ONLY", code) != chosen) continue;
    layer = code;
    m.Shp_Layer = chosen;
    break;
  }
  const int16_t table = int16_t(img(layer, 25));
  int16_t field = -1;
  for (;;) {
    std::string typed;
    if (!prompt_text("Attribute Field Name", m.Shp_Field, typed)) return;
    GDI_Clear_CMD_Line();
    if (table == 0) continue;
    // A field name is matched whatever the case it is stored or typed in.
    const std::string want = nv::platform::ascii_upper(trim(typed));
    // Fields count from 0, so -1 stands for no field found. Selector -1 gives the field count and
    // -2 puts a field's name in the buffer.
    const int32_t fields = int32_t(DBFGetVal(table, 0, -1, "", nullptr));
    for (int32_t f = 0; f < fields && field < 0; ++f) {
      char name[260] = {};
      DBFGetVal(table, f, -2, "", name);
      if (!want.empty() && nv::platform::ascii_upper(name) == want) field = int16_t(f);
    }
    if (field < 0) continue;
    m.Shp_Field = typed;
    break;
  }
  // The search by name below gets the name as the table stores it, as the typed one may differ in
  // case or blanks.
  char field_name[260] = {};
  DBFGetVal(table, field, -2, "", field_name);
  int32_t record = -1;
  for (;;) {
    std::string value;
    if (!prompt_text("Attribute Value To Find", m.Shp_Value, value)) return;
    GDI_Clear_CMD_Line();
    if (value.empty()) return;
    m.Shp_Value = value;
    // The search by number skips the first field; that one goes by name.
    if (field != 0) {
      record = DBFFindRec(table, 0, field, value.c_str());
    } else {
      record = -1;
      for (int32_t r = 0; record < 0; ++r) {
        char text[260] = {};
        if (DBFGetRec(table, r, 0, field_name, text) < 0) break;
        // A record matches when its text begins with the value, case included: MAIN finds MAIN ST
        // but not Main St.
        if (std::strncmp(text, value.c_str(), value.size()) == 0 && std::strlen(text) >= value.size())
          record = r;
      }
    }
    if (record >= 0) break;
    ask("Matching Entity Not Found - Try Again...", kTitleWarning, NV_MB_OK | NV_MB_CRITICAL);
  }
  // A multipart shape or a labelled point set takes several entities, so
  // the entity is the one that carries the record.
  int32_t entity = Shp_Entity_Of_Record(layer, record);
  // When no entity names the record, one entity per record is assumed, so record 4 shows entity 5.
  if (entity == 0) entity = record + 1;
  const double x = DBFGetVal(layer, entity, -8, "", nullptr), y = DBFGetVal(layer, entity, -9, "", nullptr);
  // The drawing-text find uses the same marker, so either find replaces the other's mark.
  paint_state().Entity_Find_Marker = FindMarker{entity, x, y};
  Cmd_Active() = 0;
  Show_Found_Item(x, y, current_view());
}

void CMD_Find_General() {
  // Cleared first so that a -1 left by an earlier dialog is not read as a cancel here.
  dialog_result_ref() = 0;
  edit_prompt("Find What", "0", 5, "CTRL_F");
  const bool waited = GDI_Mouse_Wait(0, 0, 0, 1, 0) == 0 && dialog_result_ref() != -1;
  if (waited) {
    const std::string chosen = list_entry_line();
    const int16_t code = nv::lists::List_Code_For_Text(0, "CTRL_F", chosen);
    // Indexed by the list code, so code 2 runs command 212. The range test below keeps the index
    // inside the five entries.
    static const int16_t kCommands[] = {48, 21, 212, 91, 128};
    if (!chosen.empty() && code >= 0 && code <= 4 &&
        nv::platform::ascii_upper(nv::lists::List_Text_For_Code(1, "CTRL_F", code)) ==
            nv::platform::ascii_upper(chosen)) {
      GDI_Clear_CMD_Line();
      Cmd_Active() = 0;
      CMD__Router(kCommands[code], 0);
    }
  }
  // Reached after a cancel, an unknown entry and a finished command alike.
  GDI_Clear_CMD_Line();
  nv::shell::Set_Busy_Pointer(0);
}

void bind_find_text_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  // A body a test or a later module put in place stays.
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    if (!m.count(name)) m[name] = std::move(f);
  };
  put("CMD_Find_Gtx", [](MethodCall& c) {
    int32_t record = c.args.empty() ? 0 : int32_t(c.args[0]);
    CMD_Find_Gtx(record);
    // The record found goes back to the caller through its own argument.
    if (!c.args.empty()) c.args[0] = record;
  });
  put("CMD_Find_DXF_Text", [](MethodCall& c) {
    int16_t type = c.args.empty() ? 2 : int16_t(c.args[0]);
    CMD_Find_DXF_Text(type);
  });
  put("CMD_Find_SHP_Entity", [](MethodCall&) { CMD_Find_SHP_Entity(); });
  put("CMD_Find_General", [](MethodCall&) { CMD_Find_General(); });
}

}  // namespace nv::editor
