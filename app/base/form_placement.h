// The form table, the per-form placement files <form>.ini, form placement
// in twips and the small helpers every form's handlers share.
//
// Placement values are twips of the window's outer frame (title bar and
// borders included), as the old forms runtime measured Left, Top, Width and
// Height; they are converted to pixels only here, at the Qt boundary.
#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "base/shell_globals.h"

class QEvent;
class QPushButton;

namespace nv::shell {

// Form numbers, the index of each form in Form_Table.
enum FormNumber : int16_t {
  kFormNone = 0,
  kFormSetTrace = 1,
  kFormViewHdr = 2,
  kFormViewNode = 3,
  kFormViewPipe = 4,
  kFormCalcXY = 5,
  kFormSetReduceNodes = 6,
  kFormViewCon = 10,
  kFormSetGraphics = 11,
  kFormSetDataCheck = 12,
  kFormSetDefaults = 13,
  kFormSetUpdateLoad = 14,
  kFormSolveLog = 15,
  kFormGetModel = 17,
  kFormGDI = 18,
  kFormFindValue = 20,
  kFormSetXYShift = 21,
  kFormSetTraceSum = 23,
  kFormViewProp = 24,
  kFormSetPlot = 25,
  kFormSetGoto = 26,
  kFormSetExport = 30,
  kFormSetSolve = 33,
  kFormImp_CXY_Spec = 37,
  kFormSetQuery = 38,
  kFormSetPrintShort = 41,
  kFormSetDXFImport = 42,
  kFormSetNodeNumber = 43,
  kFormSetText = 44,
  kFormSetColor = 45,
  kFormLegend = 46,
  kFormSetProjection = 47,
  kFormSetCompareOpts = 48,
  kFormSetBackground = 49,
  kFormSetDXFExport = 50,
  kFormSetProp = 51,
  kFormPop_Edit_Text = 52,
  kFormSortSpec = 53,
  kFormSetSumReport = 54,
  kFormAbout = 55,
  kFormSetPrintGridReport = 56,
  kFormDXF_Imp_Cust = 57,
  kFormCalcDF = 59,
  kFormSetFuzzy = 60,
  kFormSetMultiEdit = 61,
  kFormPop_Cust_X = 63,
  kFormViewCust = 64,
  kFormCalcGasProp = 65,
  kFormPlot_Preview = 66,
  kFormViewNotes = 67,
  kFormGetFileShort = 68,
  kFormSetMassUpdate = 69,
  kFormSetReport = 70,
  kFormSetPath = 72,
  kFormSQL_Update = 73,
  kFormSetZip = 75,
  kFormSetPref = 76,
  kFormCalcBMP = 77,
  kFormViewText = 79,
  kFormViewFacility = 80,
  kFormSetQUS = 81,
  kFormPop_Fitting = 83,
  kFormSetProject = 86,
  kFormSetColumns = 88,
  kFormViewOtherPict = 91,
  kFormCalcDiv = 92,
  kFormCalcPipeFlow = 93,
  kFormCalcConversion = 94,
  kFormViewRun = 95,
  kFormSetMIF = 96,
  kFormViewProfile = 97,
  kFormSetProfile = 98,
  kFormViewDBDef = 99,
  kFormSetAtt = 100,
  kFormViewUKReport = 101,
  kFormViewTBDef = 102,
  kFormSetTBlock = 103,
  kFormSetDiversityImp = 104,
  kFormViewBOM = 105,
  kFormViewAttList = 106,
  kFormSetDBUpdate = 107,
  kFormSetItemSum = 109,
  kFormSetShortPipes = 110,
  kFormViewCSV = 111,
  kFormSetAttachmentType = 112,
  kFormGetValue = 113,
  kFormSetImport = 114,
  kFormSetBOM = 116,
  kFormSetLoadSim = 118,
  kFormSetExtQUpdate = 119,
  kFormSetCustImport = 121,
  kFormSetReduceVtx = 123,
  kFormGetPath = 125,
  kFormSetProjectCoords = 126,
  kFormSetKMLImport = 127,
  kFormSetKMLExport = 128,
  kFormViewQwkSize = 130,
  kFormViewCustCSV = 132,
  kFormSetNodeImport = 133,
  kFormViewGtx = 134,
  kFormSetFavorite = 135,
  kFormSetFuzzyLus = 136,
};
inline constexpr int kFormTableSize = 137;

struct FormRecord {
  float open = 0;  // -1 while the form is open
  int32_t left = 0, top = 0, width = 0, height = 0;
  int16_t tab_index = 0;
};

struct FormPlacementState {
  std::array<FormRecord, kFormTableSize> Form_Table{};
  // Twips per pixel across and down; 0 takes the primary screen's.
  double twips_per_pixel_x = 0, twips_per_pixel_y = 0;
  // Screen size in pixels; 0 takes the primary screen's.
  int screen_width_px = 0, screen_height_px = 0;
  // Loaded forms, first loaded first (the main window).
  std::vector<QPointer<QWidget>> loaded_forms;
};
FormPlacementState& form_placement_state();
void reset_form_placement_state();

// The whole number of twips nearest to v, halves to the even neighbour.
int32_t round_twips(double v);
double twips_per_pixel_x();
double twips_per_pixel_y();
int32_t screen_width_twips();
int32_t screen_height_twips();

// Outer-frame geometry of a window in twips, and its move.
struct TwipsRect {
  int32_t left = 0, top = 0, width = 0, height = 0;
};
// The window that carries the form's frame: its sub-window (inside the main
// window's document area or inside another window), or the form itself.
QWidget* frame_of(QWidget* form);
const QWidget* frame_of(const QWidget* form);
TwipsRect outer_geometry_twips(const QWidget* w);
// A window not shown yet has no frame to measure: the frame of the last
// shown window stands for it, so an outer size saved at a close and set
// again at the next open keeps the window as large as it was.
void set_outer_geometry_twips(QWidget* w, const TwipsRect& r);
// The home place of a report window over the main window: half its height,
// two thirds of its width, centred and raised by two menu bars.
TwipsRect Report_Home_Place(const QWidget* main);
// The frame (left, top, right, bottom, pixels) that stands for an unshown
// window's; tests set it, the program learns it from shown windows.
QMargins& known_window_frame();
// The frames learnt so far by window name, the frame a window of that name
// not shown yet takes.
std::map<std::string, QMargins>& learnt_frames();
WindowPlacement window_placement_twips(const QWidget* w);
// The window state, then top, left, height and width.
void apply_window_placement(QWidget* w, const WindowPlacement& p);

// Grows a form to the size that shows all its controls: its layout's size
// hint, or the extent of the controls of a form laid out by hand.
void grow_to_show_all(QWidget* form);
// Keeps a window within its room: the main window's document area for a
// window inside it, else the screen; no larger, and moved in where it
// stands out (not beyond the primary screen's edges on an extended desktop).
void keep_in_room(QWidget* form);
// A top-level window restored from maximised is kept within the screen's
// room, frame and all: the place it goes back to may be the whole screen
// (the place saved while maximised), or one from before its frame was known.
void keep_in_room_when_restored(QWidget* window);

// The file <Settings_Folder><form name in lower case>.ini.
std::string form_placement_file(const QWidget* form);
bool form_is_sizable(const QWidget* form);

void Restore_Form_Placement(QWidget* form, int16_t number, float h_fraction, float v_fraction,
                            int16_t read_file);
void Save_Form_Placement(QWidget* form, int16_t number, int16_t tab_index, uint8_t write_file);
void Restore_Form_Placement_List(QWidget* form, int16_t number, float h_fraction, float v_fraction,
                                 std::vector<std::string>& options);
void Save_Form_Placement_List(QWidget* form, int16_t number, int16_t tab_index,
                              const std::vector<std::string>& options);
void Place_Form_Over(QWidget* form, int16_t number, float h_fraction, float v_fraction, QWidget* other);
// A form centred in the main window's free client area (inside it, or over
// it), as a form with no saved place opens.
void Centre_In_Room(QWidget* form);
// A shown box centred over a window the window manager has not placed yet
// follows that window to its first place.
void Centre_Over_Once_Placed(QWidget* box, QWidget* owner);
void Apply_Tooltip_Pref(QWidget* form);
void Select_On_Focus(QWidget* control);
void Enter_To_Tab(int16_t& key_code);
// Enter in a control of the form moves the focus on (a Tab sent): true
// when the event was that key, which the caller's filter then swallows.
bool Enter_Moves_Focus(QWidget* form, QEvent* event);
// A small dialog's frame over a row of buttons at its right, at its fixed size.
void Lay_Out_Dialog(QWidget* form, QWidget* body, std::initializer_list<QPushButton*> buttons);
// Records a form as loaded (its load handler calls it); unloading it
// closes and deletes it.
void Register_Loaded_Form(QWidget* form);
// Records a form as loaded that its opener owns: unloading it closes it as
// its close box does. Placing a form records it so.
void Track_Loaded_Form(QWidget* form);
// Closes one loaded form by the rule it was recorded with.
void Unload_Loaded_Form(QWidget* form);
void Unload_All_Forms();

// Measures the window metrics once, in twips.
void Measure_Window_Metrics();

}  // namespace nv::shell
