/*
 * Carries the editor's requests for user text and user graphics to the record store: hit tests,
 * defaults for a new record, file reads and corner points. In a read, the version tag becomes a
 * code, the code goes to the store's reader, and the result decides which message is shown. A
 * negative code ends the read before the store's reader is called. Load_User_Graphics runs both
 * reads for the current model, and bind_annotation_records offers the same two to the File menu.
 */
#include "editing/annotation_records.h"

#include <cmath>
#include <string_view>

#include "base/file_menu_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "editing/edit_nodes.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr const char* kError = "Norvanta Error...";
constexpr const char* kWarning = "Norvanta Warning...";

void error(const std::string& text) { nv::platform::msg_box(text, kError, NV_MB_OK | NV_MB_CRITICAL); }

// The records the store's read left out, said once for the file: how many,
// and the first by its place, field and why. Those of the model's own file
// are kept in it by every save.
void say_left_out(const char* file, const char* item, const char* items, int32_t count, int32_t first,
                  const char* field, int16_t reason, bool kept) {
  // A failed read arrives here as a count of 0 too, because the callers ask the store for faults
  // only when the read's result is not negative.
  if (count <= 0) return;
  // Reasons other than 1 and 2 get the range wording, so a further reason code would need a case
  // of its own here.
  const char* why = reason == 1   ? " With A Value That Is No Number ("
                    : reason == 2 ? " With A Text Longer Than 4096 Characters ("
                                  : " With A Value Past Its Field's Range (";
  // With count 1 and first 12 the text runs "Holds 1 Text With ... (Text 12, field)"; with count 3
  // it runs "Holds 3 Texts With ... (The First Is Text 12, field)".
  nv::platform::msg_box(std::string("The ") + file + " File Holds " + std::to_string(count) + " " +
                            (count == 1 ? item : items) + why + (count == 1 ? "" : "The First Is ") + item +
                            " " + std::to_string(first) + ", " + field + ") - Not Loaded" +
                            (kept ? ", And Kept In The File As It Stands When The Model Is Saved..." : "..."),
                        kWarning, NV_MB_OK | NV_MB_EXCLAMATION);
}

std::string newer_text(const char* what) {
  return std::string("The ") + what + " File Is From A Newer " + "Norvanta" +
         " Version - The File Cannot Be Read - Update Your Software Then Retry...";
}

// The tag's leading number, '.' the decimal point.
double tag_number(const std::string& version) { return nv::platform::vb_val(version); }

// The version functions compare tags as exact text, so a line end left on "10.0" would miss its
// match and fall through to the numeric test.
std::string trimmed_tag(const std::string& v) {
  size_t a = 0, b = v.size();
  while (a < b && (v[a] == ' ' || v[a] == '\t')) ++a;
  while (b > a && (v[b - 1] == ' ' || v[b - 1] == '\t' || v[b - 1] == '\r' || v[b - 1] == '\n')) --b;
  return v.substr(a, b - a);
}

}  // namespace

int32_t Find_Ugd_XY(int16_t graphic_type, double x, double y, int16_t flag) {
  int16_t kind = 0;
  float distance = 0;
  // A negative graphic type sets the first argument to 1 and is still passed on unchanged. The
  // kind and distance filled in by the search are dropped.
  return FindUGDXY(graphic_type < 0 ? int16_t(1) : int16_t(0), graphic_type, x, y, flag, &kind, &distance);
}

int32_t Find_Gtx_XY(double x, double y) {
  int16_t kind = 0;
  return FindAnyItemXY(0, 0, 0, 1, 0, 0, x, y, 1, 0, &kind);
}

void Init_Ugd_Record(int32_t r) {
  SetUgdVal(r, 731, 0);
  for (int32_t code = 701; code <= 710; ++code) SetUgdVal(r, code, 0);
  SetUgdVal(r, 711, Get_View_Setting(34));
  SetUgdVal(r, 712, 1);
  SetUgdVal(r, 713, default_code(9));
  for (int32_t code : {714, 715, 720, 725}) SetUgdVal(r, code, 0);
  nv::tables::Check_Fac_Display(default_code(9), 1);
}

void Init_Gtx_Record(int32_t r) {
  SetGtxVal(r, 609, "", default_code(9));
  SetGtxVal(r, 630, "", 0);
  SetGtxVal(r, 608, "", Get_View_Setting(29));
  const ViewExtents& e = view_state().View_Extents[size_t(current_view())];
  // Follows the zoom: a twenty-fifth of the current view's height, so a Top of 1500 and a Bottom
  // of 1000 give 20.
  SetGtxVal(r, 603, "", double(float((e.Top - e.Bottom) / 25.0)));
  SetGtxVal(r, 623, "", 1);
  nv::tables::Check_Fac_Display(default_code(9), 1);
}

int16_t Ugd_Version_Code(const std::string& version) {
  const std::string v = trimmed_tag(version);
  if (v == "9.1") return 91;
  if (v == "10.0") return 100;
  // A tag without a code of its own is judged by number: "8.0" gives 0 and is still read, "10.1"
  // gives -1 and is refused.
  return tag_number(v) <= 10.0 ? int16_t(0) : int16_t(-1);
}

int16_t Gtx_Version_Code(const std::string& version) {
  const std::string v = trimmed_tag(version);
  // A listed tag becomes ten times its number, "9.2" giving 92. Rounding matters because a decimal
  // fraction is not exact in binary, and a plain cast could drop a product just under 92 to 91.
  for (const char* known : {"7.0", "8.0", "9.1", "9.2", "10.0", "10.1"})
    if (v == known) return int16_t(std::lround(tag_number(v) * 10));
  // Unlisted tags up to 10.1 share code 90, so "8.5" reads as 90 while "10.2" is refused.
  return tag_number(v) <= 10.1 ? int16_t(90) : int16_t(-1);
}

int32_t Read_Ugd_File(const std::string& version, const std::string& model, int16_t missing, int16_t append) {
  const int16_t code = Ugd_Version_Code(version);
  if (code < 0) {
    error(newer_text("User Graphics"));
    return -3;
  }
  const int32_t r = ReadUGData(missing, code, nv::shell::to_native_path(model).c_str(), append);
  if (r == -2) error("Error Opening Graphic Data File...");
  if (r == -1) error("Error Creating Graphic Data Array...");
  int32_t first = 0;
  char field[41] = {};
  int16_t reason = 0;
  // Faults are fetched straight after the read they belong to, and only if it succeeded; otherwise
  // the three locals keep their zeros.
  const int32_t left_out = r >= 0 ? GetUgdReadFault(&first, field, &reason) : 0;
  say_left_out("User Graphics", "Graphic", "Graphics", left_out, first, field, reason, append == 0);
  return r;
}

int32_t Read_Gtx_File(const std::string& version, const std::string& model, int16_t missing, int16_t append) {
  const int16_t code = Gtx_Version_Code(version);
  if (code < 0) {
    error(newer_text("User Text"));
    return -3;
  }
  // A result of -1 or -2 is both shown to the user and returned, so a caller need not show a
  // message of its own.
  const int32_t r = ReadUserText(missing, code, nv::shell::to_native_path(model).c_str(), append);
  if (r == -2) error("Error Opening User Text File...");
  if (r == -1) error("Error Creating User Text Array...");
  int32_t first = 0;
  char field[41] = {};
  int16_t reason = 0;
  const int32_t left_out = r >= 0 ? GetGtxReadFault(&first, field, &reason) : 0;
  say_left_out("User Text", "Text", "Texts", left_out, first, field, reason, append == 0);
  return r;
}

void Get_Gtx_Corners(int32_t record, float offset_x, float offset_y, std::array<double, 8>& corners) {
  std::array<int32_t, 8> c{};
  GetGtxRect(record, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
  // Even items are X and odd items Y: with offsets 10 and 5, a first corner of 100, 200 becomes
  // 110, 205.
  for (size_t i = 0; i < 8; ++i) corners[i] = double(c[i]) + double(i % 2 == 0 ? offset_x : offset_y);
}

void Load_User_Graphics() {
  nv::shell::settings_globals().Dialog_Result = 0;
  const std::string& m = nv::shell::settings_globals().Current_Model;
  // Turns the existence test round: the readers want 1 when the file is absent, 0 when it is
  // there.
  auto missing = [&](const char* ext) {
    return nv::model::File_Exists(m + ext, 0) == 0 ? int16_t(1) : int16_t(0);
  };
  Read_Gtx_File(nv::model::Get_Hdr_Text(54), m, missing(".gtx"), 0);
  Read_Ugd_File(nv::model::Get_Hdr_Text(53), m, missing(".ugd"), 0);
  Extents& e = view_state().Model_Extents;
  // Runs after both reads, so the records just loaded are already in the store.
  Calc_Model_Extents(1, e.MinX, e.MinY, e.MaxX, e.MaxY, 0);
}

// One string shared by all callers through the reference; it keeps its text until someone assigns
// to it again.
std::string& Edit_Text_Value() {
  static std::string s;
  return s;
}

// The bound readers pass 0 for missing, so whoever calls them must already know the file exists.
// Their results are dropped, as the read functions show their own messages.
void bind_annotation_records() {
  auto& f = nv::shell::file_menu_seams();
  f.Read_Ugd_File = [](const std::string& v, const std::string& base, int16_t append) {
    Read_Ugd_File(v, base, 0, append);
  };
  f.Read_Gtx_File = [](const std::string& v, const std::string& base, int16_t append) {
    Read_Gtx_File(v, base, 0, append);
  };
}

}  // namespace nv::editor
