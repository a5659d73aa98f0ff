#include "shell/model_append.h"

#include <filesystem>
#include <system_error>

#include "base/file_menu_seams.h"
#include "base/file_messages.h"
#include "base/model_io.h"
#include "base/model_store_calls.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/window_seams.h"
#include "choosers/choose_file.h"
#include "editing/fittings.h"
#include "editing/node_atmosphere.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "model/header_units.h"
#include "model/main_settings.h"
#include "model/model_file_set.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "proptables/facility_types.h"
#include "shell/model_files.h"

namespace nv::shell {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kAppendDone = 2;
// The store's ModelAppend: a record of the other model holds a value past its field's range.
constexpr int32_t kAppendPastRange = -5;

bool exists(const std::string& path) { return nv::model::File_Exists(path, 0) != 0; }

bool ask(const std::string& text, const char* title, int32_t extra = 0) {
  return nv::platform::msg_box(text, title, NV_MB_YESNO | NV_MB_QUESTION | extra) == NV_ID_YES;
}

// The attribute table kinds that keep one record per item.
bool linked_kind(int16_t type) { return type == 6 || type == 7 || type == 9; }

bool same_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  std::string x = nv::model::find_file_on_disk(a), y = nv::model::find_file_on_disk(b);
  return !x.empty() && !y.empty() && fs::equivalent(x, y, ec);
}

// The first value of a layer file: its version.
std::string first_value(const std::string& path) {
  nv::platform::VbTextReader r;
  std::string line;
  if (!r.open(nv::model::find_file_on_disk(path)) || !r.line_input(line)) return {};
  size_t comma = line.find(',');
  if (comma != std::string::npos) line.resize(comma);
  std::string v = Buffer_To_Text(line, 0);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

AppendCheck Check_Append_Source(const std::string& s) {
  AppendCheck c;
  const std::string hdr = s + ".hdr";
  auto item = [&](int16_t i) { return nv::model::Read_Hdr_File_Value(hdr, i); };
  auto fail = [&](std::string text, const char* title) {
    c.message = std::move(text);
    c.title = title;
    return c;
  };
  // Versions are compared as texts, as they are stored.
  if (!exists(s + ".ndt")) return fail(fmsg::node_file_missing(s), fmsg::kTitleError);
  if (item(56) > "10.1") return fail(fmsg::kAppendNodeVersion, fmsg::kTitleWarning);
  if (!exists(s + ".pdt")) return fail(fmsg::pipe_file_missing(s), fmsg::kTitleError);
  if (item(55) != "10.1") return fail(fmsg::kAppendPipeVersion, fmsg::kTitleWarning);
  if (exists(s + ".cdt") && item(57) > "10.0") return fail(fmsg::kAppendCustVersion, fmsg::kTitleWarning);
  if (exists(s + ".ugd") && item(53) > "10.0") return fail(fmsg::kAppendUgdVersion, fmsg::kTitleWarning);
  if (exists(s + ".gtx") && item(54) > "10.1") return fail(fmsg::kAppendGtxVersion, fmsg::kTitleWarning);
  if (exists(s + ".img") && first_value(s + ".img") != "10.1") {
    nv::platform::msg_box(fmsg::kAppendImgVersion, fmsg::kTitleWarning, NV_MB_EXCLAMATION);
    c.layers = false;
  }
  if (exists(s + ".fdt") && item(90) != "10.0") return fail(fmsg::kAppendFdtVersion, fmsg::kTitleWarning);
  return c;
}

void Append_Model() {
  SettingsGlobals& g = settings_globals();
  FileMenuSeams& f = file_menu_seams();
  WindowSeams& w = window_seams();
  // Step 1.
  if (g.Current_Model.empty()) return;
  const std::string target = g.Current_Model;
  // Step 2.
  if (!w.Editor_Open()) {
    if (!ask(fmsg::kAppendOpenEditor, fmsg::kTitleMessage)) return;
    neighbour_seams().mnug_Click(0);
  }
  // Step 3.
  std::string chosen = g.Model_Folder + "*.hdr";
  Choose_File(chosen, fmsg::append_caption(target), 0, g.Dialog_Result, kModelChooser);
  if (g.Dialog_Result != 0) return;
  const std::string source = nv::model::Strip_Extension(chosen);
  // Step 4. The same header file, by whatever name it was reached.
  if (source == target || same_file(source + ".hdr", target + ".hdr")) {
    nv::platform::msg_box(fmsg::kAppendSelf, fmsg::kTitleError, NV_MB_CRITICAL);
    return;
  }
  // Step 5.
  if (!ask(fmsg::really_append(source, target), fmsg::kTitleWarning)) return;
  // Step 6: pipes, customers, then nodes.
  const struct {
    int16_t kind;
    const char* text;
  } linked[] = {{1, fmsg::kAppendLinkedPipe}, {0, fmsg::kAppendLinkedCust}, {2, fmsg::kAppendLinkedNode}};
  for (const auto& l : linked)
    if (linked_kind(f.Att_File_Type(l.kind)) && !ask(l.text, fmsg::kTitleWarning, NV_MB_DEFBUTTON2)) return;
  // Step 7.
  const struct {
    const char* ext;
    const char* text;
  } source_tables[] = {
      {".pdb", fmsg::kAppendSourcePdb}, {".cdb", fmsg::kAppendSourceCdb}, {".ndb", fmsg::kAppendSourceNdb}};
  for (const auto& t : source_tables) {
    std::string file = nv::model::find_file_on_disk(source + t.ext);
    std::error_code ec;
    if (!file.empty() && fs::file_size(file, ec) > 0 && !ec &&
        !ask(t.text, fmsg::kTitleWarning, NV_MB_DEFBUTTON2))
      return;
  }
  // Step 8.
  const int16_t renumber = ask(fmsg::kAppendRenumber, fmsg::kTitleMessage) ? 1 : 0;
  // Step 9.
  nv::model::Unload_Other_Forms(18);
  ModelIoState& io = model_io_state();
  const int16_t saved_before = io.Model_Saved;
  io.Model_Saved = 0;
  // Step 10.
  AppendCheck check = Check_Append_Source(source);
  if (!check.message.empty()) nv::platform::msg_box(check.message, check.title, NV_MB_CRITICAL);
  // Step 11.
  Set_Busy_Pointer(-1);
  const ModelStoreCalls& c = model_store_calls();
  int32_t result = -2;
  int32_t highest_pipe = 0, layers_before = 0, nodes_before = 0, pipes_before = 0;
  if (check.message.empty()) {
    if (c.GetPdtVal) highest_pipe = static_cast<int32_t>(c.GetPdtVal(0, nullptr, 101));
    const nv::model::DefaultsState& d = nv::model::defaults_state();
    int16_t increment = d.Item_Default_Flags[10];
    const int16_t equation = nv::tables::Default_Flow_Equation();
    std::string native = to_native_path(source);
    // The appended links' default facility units, as every new link takes them.
    const std::string pressure = nv::tables::Fac_Default_Pressure_Units();
    if (c.GetNdtVal) nodes_before = static_cast<int32_t>(c.GetNdtVal(0, nullptr, 368));
    if (c.GetPdtVal) pipes_before = static_cast<int32_t>(c.GetPdtVal(0, nullptr, 100));
    if (c.ModelAppend)
      result = c.ModelAppend(native.c_str(), increment, equation, pressure.c_str(), renumber);
  }
  // The links left out are named before the other files' appends start again.
  std::string done = fmsg::kAppendDone;
  if (result == kAppendDone && c.GetAppendLeftOut) {
    const int32_t left = c.GetAppendLeftOut(0, nullptr, nullptr);
    constexpr int32_t kNamed = 10;
    if (left > 0) {
      done = fmsg::kAppendLeftOutHead + std::to_string(left) +
             (left == 1 ? fmsg::kAppendLeftOutOne : fmsg::kAppendLeftOutMany);
      for (int32_t k = 1; k <= std::min(left, kNamed); ++k) {
        int32_t id = 0;
        char node[64] = {};
        c.GetAppendLeftOut(k, &id, node);
        done += (k > 1 ? ", Pipe " : "Pipe ") + std::to_string(id) + " At Node " + node;
      }
      done += left > kNamed ? ", ..." : "...";
    }
  }
  // The appended records' values held in a header unit come in the source
  // model's units: each is put in this model's, before any is filled.
  if (result == kAppendDone) {
    const std::string source_header = source + ".hdr";
    nv::model::Convert_Records_To_Model_Units(nodes_before + 1, pipes_before + 1, [&](int16_t item) {
      return nv::model::Read_Hdr_File_Value(source_header, item);
    });
  }
  // Appended nodes the source gave no atmospheric pressure take this model's method's.
  if (result == kAppendDone) nv::editor::Fill_Nodes_Patm(nodes_before + 1);
  // Step 12, only after the records were appended: a failed append leaves
  // nothing for the other files to belong to.
  if (result == kAppendDone) {
    if (exists(source + ".ugd")) f.Read_Ugd_File("10.0", source, 1);
    if (exists(source + ".gtx")) f.Read_Gtx_File("10.1", source, 1);
    layers_before = w.Image_Layer_Count();
    if (check.layers && exists(source + ".img")) {
      int16_t append = 1;
      w.Read_Image_List(source, append);
    }
    if (exists(source + ".fdt") && c.ReadFtg)
      c.ReadFtg(to_native_path(source).c_str(), 1, highest_pipe, "10.0");
    // The appended pipes' fittings counted by this model's tables, as a reopen counts them.
    if (exists(source + ".fdt") && c.ReadFtg && nv::tables::fitting_table_usable())
      w.Recalc_All_Fitting_EqL();
    int16_t keep = 1;
    w.Read_View_File(source, keep);
    if (exists(source + ".prp") && !exists(target + ".prp"))
      Copy_File_Chunked(source + ".prp", target + ".prp", 0);
  }
  // Steps 13 to 15.
  Set_Busy_Pointer(0);
  if (result == kAppendDone) {
    nv::platform::msg_box(done, fmsg::kTitleMessage, NV_MB_INFORMATION);
    if (w.Editor_Open()) {
      for (int32_t layer = layers_before + 1; layer <= w.Image_Layer_Count(); ++layer)
        f.Load_Background_Image(layer);
      f.Set_Rebuild_Flags();
      f.CMD_Zoom_All();
    }
  } else {
    // A failed check appends nothing, and the store takes a failed append
    // back whole: the model is as it was, unsaved changes included.
    io.Model_Saved = saved_before;
    // A record of the other model past a field's range is named.
    const std::string past = result == kAppendPastRange ? Records_Past_Range_Text(false, ":") : std::string();
    nv::platform::msg_box(past.empty() ? std::string(fmsg::kAppendFailed)
                                       : "The Appended Model: " + past + "\n" + fmsg::kAppendFailed,
                          fmsg::kTitleError, NV_MB_CRITICAL);
  }
  // Step 16.
  Set_Solution_State(0);
}

}  // namespace nv::shell
