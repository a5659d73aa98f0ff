// Applying the user text, user graphic and vertex pages: each journals its
// item first, so that one apply is one undo step, then writes the rows by
// their codes. A value that would be refused is checked before anything is
// written, so a refused apply leaves the model and the page as they were.
#include <cmath>

#include "base/engineering_helpers.h"
#include "base/geometry_helpers.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/annotation_records.h"
#include "editing/edit_fields.h"
#include "editing/groups.h"
#include "editing/service_adjust.h"
#include "editing/undo_journal.h"
#include "editwin/coord_entry.h"
#include "editwin/editor_seams.h"
#include "editwin/node_location.h"
#include "lists/code_conversions.h"
#include "model/graphic_settings_file.h"
#include "panel/panel.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

using nv::platform::FlexGrid;

constexpr size_t kMaxTextLength = 4096;

// Each row's text, taken whole by the one typed-number reader before it
// is read here (Grd_Typed_Number_Refused).
double num(const std::string& t) { return nv::shell::Cell_Number(t); }
double code_of(const char* key, const std::string& t) { return nv::lists::List_Text_To_Code(key, t); }
int16_t code16(const char* key, const std::string& t) { return int16_t(std::lround(code_of(key, t))); }
std::string row_text(FlexGrid* g, int32_t r) { return nv::shell::Buffer_To_Text(g->TextMatrix(r, 1)); }
int32_t swatch(const FlexGrid* g, int32_t r) { return panel_swatch_colour(g, r); }
double to_coord(double length) {
  std::string unit;
  return nv::shell::Length_To_Coord_Units(float(length), unit, 0);
}
std::string trim_both(const std::string& t) {
  const size_t a = t.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(' ') - a + 1);
}
void error_box(const char* text) {
  nv::platform::msg_box(text, "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
}

double gtx(int32_t r, int32_t code) {
  char b[4097] = {};
  return GetGtxVal(r, b, code);
}
void set_gtx(int32_t r, int32_t code, double v) { SetGtxVal(r, code, "", v); }
double ug(int32_t r, int32_t code) { return GetUgdVal(r, code); }
void set_ug(int32_t r, int32_t code, double v) { SetUgdVal(r, code, v); }

void group_follows(int32_t group, int32_t type, int32_t facility, int16_t& s) {
  if (group != 0) Set_Group_Type(group, type, facility, 1, s);
}

// A live line segment of the polyline with this graphic ID.
bool same_line(int32_t r, int32_t id, int32_t count) {
  return r >= 1 && r <= count && GetUgdDeleted(r) == 0 && int32_t(ug(r, 702)) == 1 &&
         int32_t(ug(r, 701)) == id;
}

}  // namespace

int16_t Grd_Apply_Gtx() {
  FlexGrid* g = panel_grid();
  const int32_t r = g ? Grd_Row_Int(620) : 0;
  if (r == 0) return 0;
  if (Grd_Typed_Number_Refused() || Grd_Place_Refused("User Text")) return -1;
  // A height typed is a length the text is drawn at: above none, and no
  // longer than a place the model holds.
  if (const int16_t height_row = Grd_Find_Row(603); height_row > 0 && !Grd_Row_As_Built(height_row)) {
    const std::string text = row_text(g, height_row);
    const double h = num(text);
    if (!(h > 0) || !Place_In_Range(h, true)) {
      nv::shell::Refuse_Out_Of_Range("Text Height", "User Text", text);
      Grd_Show_Built_Value(603);
      return -1;
    }
  }
  std::string value = panel_state().Panel_Text_Value;
  if (Grd_Row_Of_Code(601) >= 0 && value.size() > kMaxTextLength) {
    // Revising keeps the page, with the text as edited, for another try.
    if (nv::platform::msg_box("Text Value Exceeds Allowable Length (4096 Characters) - Would You Like To "
                              "Revise The Text...",
                              "Norvanta Warning...", NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES)
      return -1;
    value.resize(kMaxTextLength);
  }
  value = trim_both(value);
  const int32_t group = int32_t(gtx(r, 610));
  Init_Gtx_Record(0);
  CopyGtx(r, 0);
  int16_t s = 1;
  Undo_Save_Gtx(r, s, 0);
  double h = 0;
  int16_t sp = 0, f = 0, gt = 0;
  bool changed = false;
  const auto& flags = panel_state().Coord_Edit_Flags;
  for (int32_t row = 0; row < g->Rows(); ++row) {
    const std::string text = row_text(g, row);
    const int16_t code = int16_t(g->RowData(row));
    switch (code) {
      case 601:
        SetGtxVal(r, 601, nv::shell::Make_Dll_Buffer(value, 1).c_str(), 0);
        break;
      // A number nobody typed is not written back from its shown text,
      // which rounds it.
      case 602:
        if (!Grd_Row_As_Built(row))
          set_gtx(r, 602, int16_t(std::lround(Convert_Text_Angle(float(num(text)), 1))));
        break;
      case 603:
        h = num(text);
        if (!Grd_Row_As_Built(row)) set_gtx(r, 603, to_coord(h));
        break;
      case 604:
        set_gtx(r, 604, to_coord(code_of("TEXT_WIDTH", text)));
        break;
      case 621: {
        // A width the style hid belongs to a single-line text: it would
        // make the text multiline again.
        if (Grd_Row_Builder_Hidden(row)) break;
        if (code_of("TEXT_WIDTH", text) == 0) break;
        // A width nobody typed, in the style it had, keeps what it is (the
        // page rounds it).
        if (const int16_t style_row = Grd_Find_Row(604);
            Grd_Row_As_Built(row) && (style_row <= 0 || Grd_Row_As_Built(style_row))) {
          set_gtx(r, 604, gtx(0, 604));
          break;
        }
        const double u = num(text);
        set_gtx(r, 604, to_coord(u != 0 ? u : h * double(value.size())));
        break;
      }
      case 616:
        sp = code16("TEXT_LSPACE", text);
        set_gtx(r, 616, sp);
        break;
      case 622:
        if (sp != 0 && !Grd_Row_As_Built(row)) set_gtx(r, 616, num(text));
        break;
      case 608:
        set_gtx(r, 608, swatch(g, row));
        break;
      case 605:
      case 606:
      case 607:
        set_gtx(r, code, code_of("Y/N", text));
        break;
      case 624:
        set_gtx(r, 624, code_of("N/Y", text));
        break;
      case 617:
      case 618:
        if (flags[code == 617 ? kX1 : kY1] != 0) set_gtx(r, code, Grd_Row_Number(code, text));
        break;
      case 609:
        f = int16_t(nv::tables::Fac_ID_From_Name(text));
        if (f != int16_t(gtx(0, 609))) changed = true;
        set_gtx(r, 609, f);
        break;
      case 611:
        gt = code16("GRP_TYPE", text);
        if (gt != int16_t(gtx(0, 611))) changed = true;
        set_gtx(r, 611, gt);
        break;
      case 623:
        set_gtx(r, 623, code_of("ISO", text));
        break;
      default:
        break;
    }
  }
  if (changed) group_follows(group, gt, f, s);
  return 0;
}

int16_t Grd_Apply_UGD() {
  FlexGrid* g = panel_grid();
  const int32_t count = int32_t(ug(0, 726));
  const int32_t r = g ? Grd_Row_Int(719) : 0;
  if (r == 0) return 0;
  if (Grd_Typed_Number_Refused() || Grd_Place_Refused("User Graphic")) return -1;
  const int16_t type = int16_t(ug(r, 702));
  // A size typed (a symbol's, a line's width, an image's width) carries no
  // sign and is above none: the sign is a symbol's size style and an
  // image's kept side, 0 the view's default. Nor is it longer than a place
  // the model holds, as a text's height is not.
  if (const int16_t size_row = Grd_Find_Row(712);
      size_row > 0 && !Grd_Row_As_Built(size_row) && !Grd_Row_Builder_Hidden(size_row)) {
    const std::string text = row_text(g, size_row);
    const double d = num(text);
    if (!(d > 0) || !Place_In_Range(d, true)) {
      nv::shell::Refuse_Out_Of_Range(type == 0   ? "Symbol Size"
                                     : type == 5 ? "Image Width"
                                                 : "Line Width",
                                     "User Graphic", text);
      Grd_Show_Built_Value(712);
      return -1;
    }
  }
  const int32_t id = int32_t(ug(r, 701));
  // The rotation or spacing row as the apply would take it: shown unless
  // the line style hid it (a folded group's rows still count).
  const int16_t spacing_row = Grd_Row_Of_Code(709);
  const bool spacing_taken = spacing_row >= 0 && !Grd_Row_Builder_Hidden(spacing_row);
  if (spacing_taken) {
    const double v = num(row_text(g, spacing_row));
    if (type == 0 && std::fabs(v) > 360) {
      error_box("Invalid Rotation Value - Try Again...");
      return -1;
    }
    if (type != 0 && type != 5 && !(to_coord(v) > 0)) {
      error_box("Invalid Pattern Spacing Value - Try Again...");
      return -1;
    }
  }
  CopyUgd(r, 0);
  const int32_t group = int32_t(ug(0, 714));
  int16_t s = 1;
  Undo_Save_Ugd(r, s, type, 0, 0);
  const auto& flags = panel_state().Coord_Edit_Flags;
  int16_t size_style = 0, colour_style = 1;
  int32_t facility = int32_t(ug(r, 713)), group_type = int32_t(ug(r, 715));
  for (int32_t row = 0; row < g->Rows(); ++row) {
    const std::string text = row_text(g, row);
    const int16_t code = int16_t(g->RowData(row));
    switch (code) {
      case 703:
      case 704:
      case 705:
      case 706:
      case 707: {
        // A coordinate the user did not edit keeps its full precision.
        if (flags[kCoordRowFlags[code - 703]] != 0) set_ug(r, code, Grd_Row_Number(code, text));
        break;
      }
      case 709:
        if (!spacing_taken || Grd_Row_As_Built(row)) break;
        set_ug(r, 709, type == 1 ? to_coord(num(text)) : num(text));
        break;
      case 710:
        if (type == 0) set_ug(r, 710, code_of("SYM_TYPE", text));
        if (type == 1) set_ug(r, 710, code16("LINE_TYPE", text));
        break;
      case 711:
        // A DXF drawing in its own or gray colours has no chosen colour, nor
        // has a swatch still showing the window's background.
        if (type == 5 && (colour_style <= 0 || g->cell_back_color(row, 1) == kWindowColour)) break;
        set_ug(r, 711, swatch(g, row));
        break;
      case -711:
        set_ug(r, 711, code_of("IMAGE_OVERLAP", text));
        break;
      case 723:
        colour_style = code16("USER_IMG_CLR_STYLE", text);
        if (colour_style <= 0) set_ug(r, 711, colour_style);
        break;
      case 717: {
        size_style = code16("SYM_SIZE_STYLE", text);
        // The size row writes the size in its style; an untouched pair
        // keeps the size it holds.
        const int16_t size_row = Grd_Find_Row(712);
        const bool kept = Grd_Row_As_Built(row) && size_row > 0 && Grd_Row_As_Built(size_row) &&
                          !Grd_Row_Builder_Hidden(size_row);
        if (!kept) set_ug(r, 712, size_style);
        break;
      }
      case 712: {
        // A size nobody typed, in the style it had, keeps what it is (the
        // page rounds it).
        const int16_t style_row = Grd_Find_Row(717);
        if (Grd_Row_As_Built(row) && !Grd_Row_Builder_Hidden(row) &&
            (style_row <= 0 || Grd_Row_As_Built(style_row)))
          break;
        const double d = num(text);
        if (type == 0) {
          // "Default" is a size of 0 whatever the hidden size row holds.
          if (size_style != 0) set_ug(r, 712, size_style < 0 ? -d : to_coord(d));
        } else if (type == 5) {
          // The page shows the width without its sign; the sign stays.
          set_ug(r, 712, (ug(0, 712) < 0 ? -1 : 1) * to_coord(d));
        } else {
          set_ug(r, 712, d);
        }
        break;
      }
      case 721:
        if (!Grd_Row_As_Built(row)) set_ug(r, 708, num(text));
        break;
      case 713:
        facility = nv::tables::Fac_ID_From_Name(text);
        set_ug(r, 713, int16_t(facility));
        break;
      case 715:
        group_type = code16("GRP_TYPE", text);
        set_ug(r, 715, group_type);
        break;
      case 720:
        set_ug(r, 720, code_of("ISO", text));
        break;
      default:
        break;
    }
  }
  const bool group_changed = facility != int32_t(ug(0, 713)) || group_type != int32_t(ug(0, 715));
  if (type == 1) {
    bool style_changed = false;
    for (int32_t c : {709, 712, 710, 711, 713})
      if (ug(r, c) != ug(0, c)) style_changed = true;
    bool moved = false;
    for (int32_t c : {703, 704, 705, 706, 707, 708})
      if (ug(r, c) != ug(0, c)) moved = true;
    const double x1 = ug(r, 703), y1 = ug(r, 704), z1 = ug(r, 705);
    const double x2 = ug(r, 706), y2 = ug(r, 707), z2 = ug(r, 708);
    const bool before = same_line(r - 1, id, count), after = same_line(r + 1, id, count);
    auto join_before = [&](int32_t k) {
      set_ug(k, 706, x1);
      set_ug(k, 707, y1);
      set_ug(k, 708, z1);
    };
    auto join_after = [&](int32_t k) {
      set_ug(k, 703, x2);
      set_ug(k, 704, y2);
      set_ug(k, 705, z2);
    };
    bool all = false;
    if (style_changed) {
      if (int32_t(ug(r, 710)) == 10)
        all = true;
      else if (before || after)
        all = nv::platform::msg_box(
                  "The Selected Line Segment Is Part Of A Polyline - Apply Changes To All "
                  "Segments...",
                  "Norvanta Message...", NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES;
    }
    if (all) {
      // The polyline's segments lie in consecutive records with one ID.
      auto walk = [&](int32_t step) {
        for (int32_t k = r + step; k >= 1 && k <= count; k += step) {
          if (GetUgdDeleted(k) != 0) continue;
          if (int32_t(ug(k, 701)) != id) break;
          Undo_Save_Ugd(k, s, 1, 0, 0);
          for (int32_t c : {709, 710, 711, 712, 713}) set_ug(k, c, ug(r, c));
          if (k == r - 1) join_before(k);
          if (k == r + 1) join_after(k);
        }
      };
      walk(-1);
      walk(1);
    } else if (style_changed || moved) {
      // The polyline stays joined at the segment's ends.
      if (before) {
        Undo_Save_Ugd(r - 1, s, 1, 0, 0);
        join_before(r - 1);
      }
      if (after) {
        Undo_Save_Ugd(r + 1, s, 1, 0, 0);
        join_after(r + 1);
      }
    }
  }
  if (group_changed) group_follows(group, group_type, facility, s);
  return 0;
}

int16_t Grd_Apply_Vtx() {
  FlexGrid* g = panel_grid();
  const int32_t r = g ? Grd_Row_Int(806) : 0;
  if (r == 0) return 0;
  if (Grd_Typed_Number_Refused() || Grd_Place_Refused("Vertex")) return -1;
  int16_t s = 1;
  Undo_Save_Vtx(r, s, 0);
  const auto& flags = panel_state().Coord_Edit_Flags;
  const double before[3] = {vx(r, 803), vx(r, 804), vx(r, 805)};
  for (int32_t row = 0; row < g->Rows(); ++row) {
    const int16_t code = int16_t(g->RowData(row));
    if (code < 803 || code > 805) continue;
    if (flags[kCoordRowFlags[code - 803]] != 0) set_vx(r, code, Grd_Row_Number(code, row_text(g, row)));
  }
  if (vx(r, 803) == before[0] && vx(r, 804) == before[1] && vx(r, 805) == before[2]) return 0;
  // The link or service line the vertex shapes follows it, as the move
  // vertex command has it follow.
  const int32_t type = int32_t(vx(r, 802)), owner = int32_t(vx(r, 801));
  if (type == 0 || type == 2 || type == 8) {
    const int32_t pipe = FindPipeByID(owner);
    if (pipe <= 0) return 0;
    set_band_pipe(pipe);
    int16_t answer = NV_ID_YES;
    if (nv::model::graphic_settings().Drawing_Options[38] == 0)
      answer = int16_t(nv::platform::msg_box("Update Pipe Length...", "Norvanta Message...",
                                             NV_MB_YESNO | NV_MB_QUESTION));
    // No node moved: one pass measures the link and moves its taps.
    int16_t move = 0, journal = 1, att = 1;
    int32_t far = 0, node = pdi(pipe, 81);
    double ox = nd(node, 321), oy = nd(node, 322);
    Adjust_Service_Lines(answer, ox, oy, node, node, move, far, journal, s, att);
    UpdatePXY(pipe, -1, -1, 0);
  } else if (const int32_t cust = FindCustByID(owner); cust > 0) {
    UpdateCXY(cust, -1, -1, 0, 1);
  }
  return 0;
}

void bind_panel_annotation(EditorSeams& s) {
  auto arg = [](const MethodCall& c, size_t i) { return c.args.size() > i ? c.args[i] : 0.0; };
  s.methods["Grd_Show_Gtx"] = [arg](MethodCall& c) { Grd_Show_Gtx(int32_t(arg(c, 0))); };
  s.methods["Grd_Show_UGD_Symbol"] = [arg](MethodCall& c) { Grd_Show_UGD_Symbol(int32_t(arg(c, 0))); };
  s.methods["Grd_Show_UGD_Line"] = [arg](MethodCall& c) { Grd_Show_UGD_Line(int32_t(arg(c, 0))); };
  s.methods["Grd_Show_UGD_Image"] = [arg](MethodCall& c) { Grd_Show_UGD_Image(int32_t(arg(c, 0))); };
  s.methods["Grd_Show_Vtx"] = [arg](MethodCall& c) { Grd_Show_Vtx(int32_t(arg(c, 0))); };
  s.methods["Grd_Show_Image"] = [arg](MethodCall& c) { Grd_Show_Image(int32_t(arg(c, 0))); };
  s.methods["Grd_Show_Entity"] = [arg](MethodCall& c) {
    Grd_Show_Entity(int32_t(arg(c, 0)), int32_t(arg(c, 1)));
  };
  s.methods["Grd_Line_Style_Row"] = [arg](MethodCall& c) {
    Grd_Line_Style_Row(int16_t(arg(c, 0)), float(arg(c, 1)), int16_t(arg(c, 2)), c.text);
  };
  auto editor = [arg](void (*open)(int16_t&, int16_t&)) {
    return [arg, open](MethodCall& c) {
      int16_t row = int16_t(arg(c, 0)), code = int16_t(arg(c, 1));
      open(row, code);
    };
  };
  s.methods["Grd_Edit_Gtx_Row"] = editor(Grd_Edit_Gtx_Row);
  s.methods["Grd_Edit_UGD_Row"] = editor(Grd_Edit_UGD_Row);
  s.methods["Grd_Edit_Vtx_Row"] = editor(Grd_Edit_Vtx_Row);
}

}  // namespace nv::editor
