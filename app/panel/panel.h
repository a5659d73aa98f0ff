// The editor's data panel: the two-column property grid beside the views
// with its page selector and button. Its state, the row model and its one
// writer, the pages of the item kinds, clicks and folds, the layout file of
// each page, the in-cell editors, their commit and the appliers that write
// a page's values to the model as one undo step.
//
// Page builders only read the store; editors change the grid's cells; the
// appliers write. The one exception is link record 0, the pipe page's
// working copy.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editwin/panel_state.h"

namespace nv::platform {
class FlexGrid;
}

namespace nv::editor {

// Row styles of Grd_Add_Row (any other value is the value cell's colour).
inline constexpr int32_t kStyleFixed = -6, kStyleAction = -4, kStyleReadOnly = -2, kStyleEdit = -1;
// Cell colours the panel reads back to decide what a click does.
inline constexpr int32_t kCaptionColour = 0xEFEFEF, kReadOnlyColour = 0xC0FFFF, kActionColour = 0xC0E0FF;
inline constexpr int32_t kWindowColour = static_cast<int32_t>(0x80000005u);
inline constexpr int32_t kBlackColour = 0x000001;

// Group codes.
inline constexpr int16_t kGrpSettings = -10001, kGrpHydraulic = -10002, kGrpSizing = -10003,
                         kGrpFittings = -10004, kGrpGraphic = -10005, kGrpText = -10006,
                         kGrpCalculated = -10009, kGrpMisc = -10010, kGrpAttribute = -10011, kGrpGas = -10012,
                         kGrpCalibration = -10019, kGrpActions = -10099;

// The row mark of a row a builder hid (kept in the grid's row flags).
inline constexpr int32_t kRowBuilderHidden = 1;

// Coordinate flags X1, Y1, Z1, X2, Y2, Z2.
enum CoordFlag { kX1 = 0, kY1, kZ1, kX2, kY2, kZ2 };
// The flags of the coordinate rows in their order: a user graphic's 703 to
// 707, a vertex's 803 to 805.
inline constexpr CoordFlag kCoordRowFlags[] = {kX1, kY1, kZ1, kX2, kY2};

// The grid of the open editor window, null while it is closed.
nv::platform::FlexGrid* panel_grid();
// The page the selector shows (-1 for its blank entry or no window).
int16_t panel_page();
// Selects a page in the selector without building it.
void select_panel_page(int16_t page);

// Rows, pages and buttons.
void Grd_Add_Row(int16_t& counter, const std::string& caption, const std::string& value, int16_t code,
                 int16_t indent, int32_t style);
void Grd_Show_Item(int16_t kind, int32_t record, int16_t mode, int32_t layer);
void Grd_Refresh_Item();
void Grd_Set_Button(int16_t& state);
void Grd_Show_Settings_Page(int16_t state);
void Grd_Build_Settings_Page();
void Grd_Close_Pipe_Page();
void Grd_Close_Node_Page();
void Grd_Close_Cust_Page();
void Grd_Close_Gtx_Page();
void Grd_Close_Item_Pages();
void Grd_Clear_Hilit();
// Empties the grid: no rows, no fixed rows or columns.
void panel_clear_grid();
std::string Grd_Row_Text(int16_t code);
void Grd_Set_Row_Text(int16_t code, const std::string& text);
int32_t Grd_Row_Int(int16_t code);
// The width the grid's two columns share (twips).
int32_t panel_grid_client_width();
// Splits that width between captions and values: the caption column takes
// the page's share, or the width its captions need where that is more and
// the values leave room; where neither fits whole the room goes in
// proportion to what each needs and texts are cut with an ellipsis.
void Grd_Fit_Columns();
// The standard row height (twips).
int32_t panel_row_height();
// The button's state as a person sees it.
std::string panel_button_caption();
bool panel_button_enabled();

// Clicks, folds, the layout file and printing.
void Grd_Click_Row(int16_t row, int16_t col);
void Grd_Layout_IO(int16_t mode);
void Grd_Delete_Action(int16_t row);
void Grd_Print_Panel();
// The layout file of a page, and what a reader takes from its text: the
// groups' states by group code, the top row's code and the caption
// column's share. False (and out untouched) for a text that is no layout.
std::string panel_layout_path(int16_t page);
struct PanelLayout {
  std::vector<std::pair<int32_t, bool>> groups;  // code, unfolded
  int32_t top_code = 0;
  double share = 0.5;
};
bool parse_panel_layout(std::string_view text, PanelLayout& out);
// Rows a builder hid (a value that does not apply) stay hidden when their
// group unfolds.
bool Grd_Row_Builder_Hidden(int32_t row);

// A number a page shows in its table's decimals: the value is kept with
// the text, so that an applier finding the row's text as it was shown
// writes back the value itself and not its rounded text.
std::string Grd_Shown_Number(int16_t code, double value, const std::string& text);
// The number a row's text stands for: the value shown, or the number the
// one typed-number reader takes from it (0 for a text that holds none,
// which Grd_Typed_Number_Refused keeps from every applier).
double Grd_Row_Number(int16_t code, const std::string& text);
// The rows of a page that hold a number a user types: a number only, a
// number or the "Default" of its list, a label's rotation (a number, with
// the " Deg" its row shows or none, or "Default"), a number or any one
// line (a text's width, then worked out from its height).
enum class Panel_Number_Row { None, Number, Number_Or_Default, Angle, Number_Or_Word };
Panel_Number_Row panel_number_row(int16_t page, int16_t code);
// Whether the one typed-number reader takes the text for such a row
// ("+-1", "5<LF>7", "12abc" and "1e400" are no number; " 12 " is 12).
bool panel_number_text_taken(Panel_Number_Row kind, const std::string& typed);
// An angle row's text without the unit its row shows after the number.
std::string panel_angle_number_text(const std::string& text);
// Whether a number row of the page that someone typed into holds a text
// that is no number: said once, naming the first such row ("Invalid Number
// For The <row> - Enter A Numeric Value..."), each such row shows again
// what the item keeps, and true.
// Every applier asks before it writes anything.
bool Grd_Typed_Number_Refused();

// Attribute rows and row helpers.
int32_t Grd_Add_Att_Rows(int16_t kind, int16_t& counter, int32_t record, std::string& key);
void Grd_Add_Att_Field_Rows(int16_t kind, int16_t& counter, int32_t field_count, int32_t match);
int16_t Grd_Find_Row(int16_t code);
void Grd_Set_Row_Shown(int16_t code, int16_t mode);
void Grd_Set_Rows_Shown(int16_t row, int16_t count);
void clear_coord_flags();

// Pages.
void Grd_Show_Node(int32_t& record, int16_t& selection);
void Grd_Show_Pipe(int32_t record, int16_t full);
void Grd_Show_Cust(int32_t& record, int16_t& selection);
// The text display group of a node or customer page: its label's display
// flag and, for a placed label, its offset and rotation (row codes of the
// flag, X, Y and rotation).
void add_label_rows(int16_t& counter, double display, double tx, double ty, double rotation,
                    const std::array<int16_t, 4>& codes);
void Grd_Show_Gtx(int32_t record);
void Grd_Show_UGD_Symbol(int32_t record);
void Grd_Show_UGD_Line(int32_t record);
void Grd_Show_UGD_Image(int32_t record);
void Grd_Line_Style_Row(int16_t row, float style, int16_t code, const std::string& value);
void Grd_Show_Vtx(int32_t record);
void Grd_Show_Entity(int32_t layer, int32_t entity);
void Grd_Show_Image(int32_t record);
// A user text as its value cell shows it: the first line and "..." when
// there are more.
std::string Gtx_Display_Text(const std::string& text);
// A length in coordinate units as a page shows it, in the model's length
// unit; the distance of a line segment's two points.
std::string panel_length_text(double coord_length);
double segment_length(double x1, double y1, float z1, double x2, double y2, float z2);

// Fittings.
void Grd_Refresh_Fitting_Totals();
void Grd_Add_Fitting_Row();
// Shows the fitting selection modally; Dialog_Result 0 and Chosen_Fitting
// set when a code was attached.
void Show_Select_Fitting();
double Calc_Fitting_List_EqL(const std::string& size, double dus, int16_t equation, double lus,
                             const std::vector<std::string>& codes);

// In-cell editors.
// The two entries of a row the editors below flip at a click (Yes/No,
// On/Off), none for any other row or one showing neither.
std::vector<std::string> Grd_Typed_Entries(int32_t row);
void Grd_Edit_Pipe_Row(int16_t& row, int16_t& code);
void Grd_Edit_Node_Row(int16_t& row, int16_t& code);
void Grd_Edit_Cust_Row(int16_t& row, int16_t& code);
void Grd_Edit_Att_Row(int16_t kind, int16_t& row, int16_t& code);
void Grd_Edit_Gtx_Row(int16_t& row, int16_t& code);
void Grd_Edit_UGD_Row(int16_t& row, int16_t& code);
void Grd_Edit_Vtx_Row(int16_t& row, int16_t& code);
void Grd_Edit_Color(int16_t row);
void Grd_Edit_Add_Action();
int16_t Grd_Visible_Row_Count();
int16_t Grd_Row_Of_Code(int16_t code);

// Commit.
void Grd_Commit_Cell_Edit(int16_t act);
// The values an item page holds, row by row, as an apply would read them.
std::vector<std::string> Grd_Page_Values();
// Whether a row still shows what the page was built with (its code and
// text, as some row of the built page had them): nobody typed into it.
bool Grd_Row_As_Built(int32_t row);
// An attribute row's value into its record, unless the row is as built:
// a value nobody typed is not written back from its shown text (an
// exponent form or a rounding would change it).
void Grd_Save_Att_Row(int32_t row, const std::string& text, int16_t kind, int32_t position, int16_t field);
// A row refused on applying shows again what the page was built with: the
// value the item keeps (every row of the code).
void Grd_Show_Built_Value(int16_t code);
void Grd_Preview_Pipe(int16_t apply, int16_t mode);
void Grd_Change_Hyd_Type();
void Grd_Refresh_Pipe_Swatch(int16_t row);
void Grd_Refresh_Node_Swatch(int16_t row);
void Grd_Relink_Att_Rows(int16_t row, const std::string& text);
void Grd_Calc_Calibration();
// The calibration difference in the decimals the node table shows it with.
std::string calibration_diff_text(double diff);
void Grd_Set_Row_Text_Below(int16_t code, int16_t column, const std::string& text);
void Grd_Fitting_Row_Action(int16_t row, int16_t choice);

// Appliers.
int16_t Grd_Apply_Values(int16_t repaint);
// -1 when a value was refused (nothing is written then).
int16_t Grd_Apply_Pipe(int32_t record);
int16_t Grd_Apply_Node();
// The appliers' conversions: "DEFAULT" (any case) -1, else degrees to
// radians; a swatch row's colour as the model keeps it (black is shown as
// 0x000001).
double panel_default_angle(const std::string& text);
int32_t panel_swatch_colour(const nv::platform::FlexGrid* g, int32_t row);
int16_t Grd_Apply_Cust();
// Whether the row is one of an item's texts (a unit, a size, a name, a link
// ID) still as its page was built: the appliers leave its field as it is,
// where writing the text back could only change its spelling or bytes.
bool Grd_Text_Row_Kept(int32_t row);
// Whether a place row the user edited holds a place past the model's
// coordinate limits (those the typed points and the imports hold places
// to): said for the item ("Customer"), the cell shows the value kept.
bool Grd_Place_Refused(const char* item);
// Stores one cell of the kind's linked attribute record; a value refused
// (the old one kept) or stored otherwise than typed is said in a message.
void Grd_Save_Att_Cell(const std::string& text, int16_t kind, int32_t position, int16_t field);
// The annotation and vertex appliers: 0 applied, -1 refused (the page and
// the model stay as they were).
int16_t Grd_Apply_Gtx();
int16_t Grd_Apply_UGD();
int16_t Grd_Apply_Vtx();

// Binds the panel's operations into the editor's seams.
struct EditorSeams;
// The grid's columns, rows and merging for the column's layout; the first
// layout opens the settings page.
void Lay_Out_Panel_Grid();
void bind_panel(EditorSeams& s);
void bind_cust_panel(EditorSeams& s);
void bind_panel_annotation(EditorSeams& s);

}  // namespace nv::editor
