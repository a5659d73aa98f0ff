// Trace and update, and the route profile: the store's trace in its list
// mode fills Selection_Set with the traced pipes, which the field update or
// the profile window then take.
#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/highlight.h"
#include "editor/attached_customers.h"
#include "editor/selection/query_engine.h"
#include "editor/selection/query_lists.h"
#include "editor/trace_commands.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "model/graphic_settings_file.h"
#include "model/main_settings.h"
#include "model/model_file_set.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

std::string settings_file(const char* name) { return nv::shell::settings_globals().Settings_Folder + name; }

std::vector<int32_t>& selection() { return pick_state().Selection_Set; }
int32_t selected_count() {
  const auto& s = selection();
  return s.empty() ? 0 : std::clamp<int32_t>(s[0], 0, int32_t(s.size()) - 1);
}

int16_t modal(const std::function<void()>& show) {
  auto& g = nv::shell::settings_globals();
  wait_state().Modal_Dialog_Shown = 1;
  show();
  wait_state().Modal_Dialog_Shown = 0;
  return g.Dialog_Result;
}

void reset_selection_colours(int16_t kind) { call_method("Reset_Selection_Colors", {double(kind), 0, 1}); }

// The trace in the store's list mode into Selection_Set, sized to hold
// every link once and the count; the number of links, 0 or below when it
// failed.
int32_t trace_into_selection(const TraceStart& s) {
  auto& set = selection();
  set.assign(size_t(std::max(0, pipe_count())) + 1, 0);
  const int32_t result = CalcSystemTrace(s.node, s.end_node, s.pipe, 1, set.data(), 0);
  if (result <= 0) set.assign(1, 0);
  return result;
}

// The user's trace-and-update settings, kept aside while the route
// profile writes its own in its place, and put back on every way out.
class SpecBackup {
 public:
  SpecBackup() : spec_(settings_file("traceup.ini")), bak_(settings_file("traceup.ini.bak")) {
    had_ = nv::model::File_Exists(spec_) != 0;
    if (had_) saved_ = nv::shell::Copy_File_Chunked(spec_, bak_, 0) == 1;
  }
  ~SpecBackup() { restore(); }
  void restore() {
    if (done_) return;
    done_ = true;
    if (saved_) {
      nv::shell::Copy_File_Chunked(bak_, spec_, 0);
    } else if (!had_) {
      // There was none: the temporary one goes.
      std::error_code ec;
      std::filesystem::remove(nv::shell::to_native_path(spec_), ec);
    }
  }
  const std::string& spec() const { return spec_; }

 private:
  std::string spec_, bak_;
  bool had_ = false, saved_ = false, done_ = false;
};

// The route shows in the editor's highlight colour. Without one chosen
// (the default highlight is worked out per item as it is drawn) the trace
// would store -1 as the pipes' colour, which draws nothing: red then.
constexpr int32_t kRouteRed = 255;

void write_route_spec(const std::string& path, int32_t style) {
  const double option = nv::model::graphic_settings().Drawing_Options[49];
  const int32_t colour = option < 0 ? kRouteRed : int32_t(option);
  nv::platform::VbTextWriter w;
  if (!nv::model::Side_File_Opened(w, nv::shell::to_native_path(path))) return;
  for (const std::string& line : {std::to_string(style), std::to_string(colour), std::string("8"),
                                  std::string("0"), std::string("-1"), std::string(), std::string(),
                                  std::string(), std::string("-1")})
    w.print_line(line);
  nv::model::Side_File_Closed(w);
}

bool customer_field(int16_t field) { return Field_Item_Class(field) == 4; }
bool node_field(int16_t field) { return Field_Item_Class(field) == 2; }

// The picture as it stands before a profile's route is traced over it:
// each link's colour, the coding by value and its legend. The trace resets
// the colours to paint its route; the picture is given back as it was
// when the profile is done with.
class PictureKept {
 public:
  PictureKept()
      : coded_(paint_state().Coded_Kind >= 0),
        legend_(nv::shell::form_placement_state().Form_Table[nv::shell::kFormLegend].open == 1) {
    const PXY* d = GetPXYAddress();
    const int32_t n = pipe_count();
    links_.reserve(size_t(std::max(n, 0)));
    for (int32_t r = 1; d && r <= n; ++r) links_.push_back(d[r].Color);
  }
  PictureKept(const PictureKept&) = delete;
  PictureKept& operator=(const PictureKept&) = delete;
  // Given back however the command ends.
  ~PictureKept() {
    for (int32_t r = 1; r <= int32_t(links_.size()); ++r) {
      const int32_t c = links_[size_t(r - 1)];
      SetColorPXY(r, c, c, 0);
    }
    auto& s = editor_seams();
    if (coded_ && s.Code_Picture(false) && legend_) s.Show_Legend_If_Set();
    Paint_Image(1, 0);
  }

 private:
  bool coded_, legend_;
  std::vector<int32_t> links_;
};

}  // namespace

void Pipes_To_Attached_Customers() {
  if (selection().empty()) selection().assign(1, 0);
  const auto& set = selection();
  const std::vector<int32_t> pipes(set.begin() + 1, set.begin() + 1 + selected_count());
  std::vector<int32_t> out(1, 0);
  const AttachedCustomers attached;
  for (int32_t p : pipes) {
    if (p < 1 || p > pipe_count() || pdi(p, 22) <= 0) continue;
    const std::vector<int32_t> on = attached.of(p);
    out.insert(out.end(), on.begin(), on.end());
  }
  out[0] = int32_t(out.size()) - 1;
  selection() = std::move(out);
}

void Pipes_To_End_Nodes() {
  if (selection().empty()) selection().assign(1, 0);
  const auto& set = selection();
  const std::vector<int32_t> pipes(set.begin() + 1, set.begin() + 1 + selected_count());
  const int32_t nodes = node_count();
  std::vector<uint8_t> marked(size_t(std::max(0, nodes)) + 1, 0);
  std::vector<int32_t> out(1, 0);
  for (int32_t p : pipes) {
    if (p < 1 || p > pipe_count()) continue;
    for (int32_t code : {81, 82}) {
      const int32_t n = pdi(p, code);
      if (n < 1 || n > nodes || marked[size_t(n)]) continue;
      marked[size_t(n)] = 1;
      out.push_back(n);
    }
  }
  out[0] = int32_t(out.size()) - 1;
  selection() = std::move(out);
}

void CMD_Trace_Update() {
  auto& g = nv::shell::settings_globals();
  for (;;) {
    const int16_t kind = modal([&g] {
      g.Dialog_Result = editor_seams().SetTraceUp ? editor_seams().SetTraceUp() : int16_t(-1);
    });
    if (kind < 0) return;
    const std::string path = settings_file("traceup.ini");
    if (nv::model::File_Exists(path) == 0) {
      show_error("The Trace Update Specification File Was Not Found...");
      return;
    }
    const TraceUpSpec spec = Read_Trace_Up_Spec(path);
    g.Dialog_Result = 0;
    TraceStart start;
    if (!Pick_Trace_Start(kind, spec.style, start)) return;
    int32_t result = 0;
    if (start.node >= 1 && start.node <= node_count()) {
      nv::shell::Set_Busy_Pointer(-1);
      result = trace_into_selection(start);
    }
    nv::shell::Set_Busy_Pointer(0);
    if (result < 1) {
      show_error("Error Creating Trace Results...");
      return;
    }
    Paint_Image(1, 0);
    const int32_t answer = ask(std::to_string(selected_count()) + " Pipes Selected - Continue With Update...",
                               kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (answer == NV_ID_NO) continue;
    if (answer != NV_ID_YES) {
      reset_selection_colours(0);
      if (spec.highlight == 1) {
        // The trace coloured the customers on the traced pipes: theirs are
        // the colours to put back, and the pipes stay the selection.
        const std::vector<int32_t> pipes = selection();
        Pipes_To_Attached_Customers();
        reset_selection_colours(400);
        selection() = pipes;
      }
      Paint_Image(1, 0);
      return;
    }
    nv::shell::Set_Busy_Pointer(-1);
    const int16_t field = int16_t(std::clamp(spec.field, -32768, 32767));
    if (customer_field(field))
      Pipes_To_Attached_Customers();
    else if (node_field(field))
      Pipes_To_End_Nodes();
    if (start.pipe == 0) {
      Hilit_Node_Off(start.node, 1);
      if (start.end_node != 0) Hilit_Node_Off(start.end_node, 1);
    }
    // A coded field's entry is the one its text names, found by the text
    // alone: a text that names none (a file of an older release kept -1
    // for it, the code of real entries) goes as no entry, which the update
    // refuses.
    const std::optional<int32_t> entry =
        Coded_Field(field) ? Field_Entry_Code(field, spec.value) : std::optional<int32_t>(spec.code);
    call_method("Apply_Field_Update",
                {double(field), 0, entry ? double(*entry) : std::numeric_limits<double>::quiet_NaN()}, spec.value);
    nv::shell::Set_Busy_Pointer(0);
    nv::shell::Set_Solution_State(0);
    Paint_Image(1, 0);
    return;
  }
}

void CMD_Show_Profile() {
  auto& g = nv::shell::settings_globals();
  command_state().Multi_Pick_Loop = 1;
  std::optional<PictureKept> kept;
  for (;;) {
    const int16_t option = modal([&g] {
      g.Dialog_Result = -1;
      nv::shell::show_form("SetProfile", true);
    });
    bool traced = false;
    if (option == 0) {
      if (Pick_Pipe_List() == 0) return;
    } else if (option >= 1 && option <= 3) {
      traced = true;
      SpecBackup backup;
      write_route_spec(backup.spec(), 5 + option);
      g.Dialog_Result = 0;
      TraceStart start;
      Pick_Node(0, start.node, "Select Starting Node...", "", 1);
      if (start.node == 0) return;
      kept.emplace();
      call_method("CMD_ResetColor", {0, 0, 1});
      call_method("CMD_ResetColor", {400, 0, 1});
      if (start.node < 1 || start.node > node_count()) return;
      nv::shell::Set_Busy_Pointer(-1);
      const int32_t result = trace_into_selection(start);
      backup.restore();
      nv::shell::Set_Busy_Pointer(0);
      // A failed trace ends the command; one that found nothing says so
      // below.
      if (result < 0) return;
      selection()[0] = std::min(result, selection()[0]);
    } else {
      return;
    }
    if (selected_count() == 0) {
      ask("No Pipes Selected In The Route...", kTitleWarning, NV_MB_OK | NV_MB_CRITICAL);
      return;
    }
    if (traced) {
      Paint_Image(1, 0);
      if (ask("Is The Highlighted Route OK...", kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES) {
        reset_selection_colours(0);
        kept.reset();
        continue;
      }
    }
    modal([] { nv::shell::show_form("ViewProfile", true); });
    if (traced) reset_selection_colours(0);
    return;
  }
}

}  // namespace nv::editor
