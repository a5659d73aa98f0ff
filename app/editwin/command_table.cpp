/*
 * Turns a command number into work. A table holds one row for a number: caption, count check, the
 * routine to call by name with its arguments, and flags for what follows. The router looks the row
 * up with find_row, checks the model's counts, then hands it to run_row, which either calls the
 * named routine or, for a row that names none, goes through a switch of special cases. Results
 * travel back in the RouteContext, whose repaint, focus, panel and exit values the router reads
 * once the row is done, so the work itself must finish before the flags are applied. Refusals are
 * written to the prompt line, which the router clears before the row runs.
 */
#include "editwin/command_table.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"

namespace nv::editor {
namespace {
// Display Color Legend with no colour coding in the picture.
constexpr const char* kNoColourCoding =
    "The Picture Is Not Color Coded - Set A Color Display Definition And Solve The Model To Code It...";

// clang-format off
const std::vector<CommandRow> kRows = {
    {0, "Display Color Legend", 0, 0, nullptr, {}, 0, nullptr},
    {1, "Add 2-Point Pipe", 0, kR | kZ | kO, "CMD_Add_Pipe", {0, 1}, 2, nullptr},
    {2, "Tap Pipe", 'P', kR, "CMD_Tap_Pipe", {0, 0, 1, 0, 0, 0, 0}, 7, nullptr},
    {3, "Zoom In", 0, kK, "CMD_Zoom_In", {-1}, 1, nullptr},
    {4, "Zoom Out", 0, kK, "CMD_Zoom_Out", {0}, 1, nullptr},
    {5, "Zoom To Fit", 0, kK, "CMD_Zoom_All", {}, 0, nullptr},
    {6, "Repaint GDI Image", 0, kF, "Paint_Image", {1, 0}, 2, nullptr},
    {7, "Delete Pipe", 'P', kR | kO, "CMD_Del_Pipe", {}, 0, nullptr},
    {8, "Edit Pipe Data", 'P', kK, "CMD_Edit_Pipe", {1, 0}, 2, nullptr},
    {9, "Edit Node Data", 'N', kK, "CMD_Edit_Node", {1, 0}, 2, nullptr},
    {10, "Text Display Settings", 0, kF, nullptr, {}, 0, nullptr},
    {11, "Copy User Text", 0, kR | kF | kZ, "CMD_Copy_Gtx", {}, 0, nullptr},
    {12, "Plot GDI Image", 0, kR | kK, nullptr, {}, 0, nullptr},
    {14, "Cancel Current GDI Command", 0, 0, "CMD_CANCEL", {}, 0, nullptr},
    {15, "Color Display Settings", 0, 0, nullptr, {}, 0, nullptr},
    {16, "Display Pipe Symbols", 'P', kR, nullptr, {}, 0, nullptr},
    {17, "Join Adjacent Pipes", 'P', kR, "CMD_Join_Pipe", {0, 0, 1}, 3, nullptr},
    {18, "Move Node", 'N', kR, "CMD_Move_Node", {0}, 1, nullptr},
    {20, "Measure Distance", 0, kR | kZ, "CMD_Measure_Distance", {0}, 1, nullptr},
    {21, "Find Node", 'N', kK, "CMD_Find_Node", {-1, 0}, 2, ""},
    {22, "Clear Node Find Flag", 0, 0, nullptr, {}, 0, nullptr},
    {23, "Display Background Image", 0, kR, nullptr, {}, 0, nullptr},
    {24, "Display Flow Arrows", 0, kR, nullptr, {}, 0, nullptr},
    {25, "Zoom By Scale Factor", 0, kK, "CMD_Zoom_Scale", {}, 0, nullptr},
    {26, "Pan GDI Image", 0, 0, "CMD_Pan", {}, 0, nullptr},
    {27, "Zoom Next", 0, kK, nullptr, {}, 0, nullptr},
    {28, "Regenerate Model Data", 0, kR, nullptr, {}, 0, nullptr},
    {32, "Display Crosshairs", 0, 0, nullptr, {}, 0, nullptr},
    {33, "Display Node Symbols", 'N', kR, nullptr, {}, 0, nullptr},
    {34, "Trace", 0, kF | kO, "CMD_TRACE", {0}, 1, nullptr},
    {35, "Redo (Restore Last Undo)", 0, kR, "CMD_Redo", {}, 0, nullptr},
    {36, "Reset Tool Palette", 0, 0, "CMD_Reset_TP", {}, 0, nullptr},
    {38, "Go To XY Location", 0, 0, nullptr, {}, 0, nullptr},
    {39, "View Trace Results", 0, kF, nullptr, {}, 0, nullptr},
    {43, "Zoom Window", 0, kK, nullptr, {}, 0, nullptr},
    {44, "Reassign Customer Supply Main", 'C', kR, "CMD_Reassign_Cust", {}, 0, nullptr},
    {45, "Add Polyline Pipe", 0, kR | kO, "CMD_Add_Poly_Pipe", {1, 1}, 2, nullptr},
    {46, "Add Arc Pipe", 0, kR | kO, "CMD_Add_Arc_Pipe", {}, 0, nullptr},
    {47, "Maximize GDI Window", 0, 0, "Maximize_Window", {}, 0, nullptr},
    {48, "Find Customer", 0, kK, "CMD_Find_Cust", {-1, 0}, 2, nullptr},
    {49, "Display Customer Symbols", 'C', kR, nullptr, {}, 0, nullptr},
    {50, "Feature Snap", 0, 0, nullptr, {}, 0, nullptr},
    {51, "", 0, 0, nullptr, {}, 0, nullptr},
    {52, "", 0, kR, "CMD_Reset_Branch", {}, 0, nullptr},
    {53, "Add Customer", 'P', 0, nullptr, {}, 0, nullptr},
    {54, "Delete Customer", 'C', kR, "CMD_Del_Cust", {}, 0, nullptr},
    {55, "Delete Node", 'N', kR, "CMD_Del_Node", {}, 0, nullptr},
    {56, "Resize GDI Window", 0, 0, "Resize_Window", {}, 0, nullptr},
    {57, "Clear Customer Find Flag", 0, 0, nullptr, {}, 0, nullptr},
    {58, "Solve Model", 0, 0, nullptr, {}, 0, nullptr},
    {59, "", 0, 0, nullptr, {}, 0, nullptr},
    {60, "Zoom Previous", 0, kK, nullptr, {}, 0, nullptr},
    {61, "Add User Text", 0, 0, "CMD_Add_Gtx", {0, 1}, 2, nullptr},
    {62, "Delete User Text", 0, kR, "CMD_Del_Gtx", {0}, 1, nullptr},
    {63, "Display User Text", 0, kR, nullptr, {}, 0, nullptr},
    {65, "Edit User Text", 0, kK, "CMD_Edit_User_Text", {1, 0}, 2, nullptr},
    {66, "Move User Text", 0, kR, "CMD_Move_Gtx", {0}, 1, nullptr},
    {67, "Move Customer", 'C', 0, "CMD_Move_Cust", {0}, 1, nullptr},
    {68, "Move Pipe End", 'P', kR, "CMD_Move_Pipe_End", {0, 0}, 2, nullptr},
    {70, "Edit Customer Data", 'C', kK, "CMD_Edit_Cust", {1, 0}, 2, nullptr},
    {72, "Edit Multiple Pipes", 'P', kR, "CMD_Edit_Multi_Pipe", {}, 0, nullptr},
    {73, "Move Polyline Pipe Vertex", 0, 0, "CMD_Move_Vtx", {0, 0}, 2, nullptr},
    {75, "Move Customer Text", 'C', kR, "CMD_Move_Cust_Text", {0, 0, 0, 0}, 4, nullptr},
    {76, "Edit Pipe Customer Count", 'P', 0, "CMD_Edit_Pipe_Cust_Count", {}, 0, nullptr},
    {77, "Edit Node External Load", 'N', 0, "CMD_Edit_Node_Load", {}, 0, nullptr},
    {78, "Delete Polyline Pipe Vertex", 0, kR, "CMD_Del_Vtx", {}, 0, nullptr},
    {79, "Edit Multiple Nodes", 'N', kR, "CMD_Edit_Multi_Node", {}, 0, nullptr},
    {80, "Move Node Text", 'N', kR, "CMD_Move_Node_Text", {0, 0, 0, 0}, 4, nullptr},
    {81, "Move Pipe Text", 'P', kR, "CMD_Move_Pipe_Text", {0, 0, 0, 0}, 4, nullptr},
    {82, "Delete Color Legend Text", 0, kR, "CMD_Del_Color_Legend", {}, 0, nullptr},
    {83, "Convert Color Legend To User Text", 0, kR, "CMD_Convert_Color_Legend", {}, 0, nullptr},
    {84, "Move Color Legend Text", 0, kR, "CMD_Move_Color_Legend", {}, 0, nullptr},
    {86, "Swap Pipe Ends", 'P', 0, nullptr, {}, 0, nullptr},
    {87, "Edit Multiple Customers", 'C', kR, "CMD_Edit_Multi_Cust", {}, 0, nullptr},
    {88, "Add Polyline Pipe Vertex", 'P', kR, "CMD_Add_Vtx", {}, 0, nullptr},
    {89, "Multiply Customer Loads", 'C', 0, "CMD_Multiply_Cust_Q", {}, 0, nullptr},
    {90, "Find Node By Record Number", 'N', kK, "CMD_Find_Node", {4, 0}, 2, ""},
    {91, "Find User Text", 0, kK, "CMD_Find_Gtx", {0}, 1, nullptr},
    {92, "Clear User Text Find Flag", 0, kR, "CMD_Clear_Gtx_Flags", {}, 0, nullptr},
    {93, "Purge Customers", 'C', kR, "CMD_Purge_C", {}, 0, nullptr},
    {94, "Add Multiple Customers", 'P', kR, nullptr, {}, 0, nullptr},
    {95, "", 0, 0, nullptr, {}, 0, nullptr},
    {96, "Turn Digitizing Tablet On/Off", 0, 0, nullptr, {}, 0, nullptr},
    {98, "Flag Supply Nodes", 'N', kR, nullptr, {}, 0, nullptr},
    {99, "Clear Supply Flags", 0, kR, nullptr, {}, 0, nullptr},
    {100, "Close GDI Window", 0, 0, nullptr, {}, 0, nullptr},
    {101, "", 0, kR | kO, "CMD_Add_Multi_2Pt", {}, 0, nullptr},
    {102, "", 0, kR | kO, "CMD_Add_Multi_Poly", {}, 0, nullptr},
    {104, "Calculate Delta P (Squared)", 'N', kR, "CMD_Calc_DP", {104}, 1, nullptr},
    {105, "Calculate Delta P (Linear)", 'N', kR, nullptr, {}, 0, nullptr},
    {106, "Calculate Efficiency", 'N', kR, "CMD_Calc_E", {}, 0, nullptr},
    {107, "Show Route Profile", 0, kR, "CMD_Show_Profile", {}, 0, nullptr},
    {108, "Multiply Node Loads", 'N', 0, "CMD_Multiply_Node_Q", {}, 0, nullptr},
    {109, "", 0, 0, nullptr, {}, 0, nullptr},
    {110, "Report Customers With Invalid Coordinates", 'C', kF, "Cust_XY_Error_Report", {}, 0, nullptr},
    {112, "Find Customer By Internal ID Number", 'C', kK, "CMD_Find_Cust", {0, 0}, 2, nullptr},
    {113, "Find Customer By Address", 'C', kK, "CMD_Find_Cust", {2, 0}, 2, nullptr},
    {114, "Add Customer - With Tap", 'P', 0, nullptr, {}, 0, nullptr},
    {115, "", 0, kR, nullptr, {}, 0, nullptr},
    {116, "", 0, 0, "CMD_Sum_Pipe_Length", {}, 0, nullptr},
    {117, "Save Current View", 0, 0, "CMD_Save_View", {}, 0, nullptr},
    {118, "Delete Saved View", 0, 0, nullptr, {}, 0, nullptr},
    {119, "Highlight Pipe", 'P', 0, "CMD_Hilit_Pipe", {}, 0, nullptr},
    {120, "Add Customer - Duplicate", 'C', 0, "CMD_Add_Dup_Cust", {0, 0}, 2, nullptr},
    {121, "Zoom Model", 0, kK, "CMD_Zoom_All_Model", {}, 0, nullptr},
    {122, "Reassign Customer Supply Main Numbers", 'C', 0, "CMD_Reassign_Pno", {}, 0, nullptr},
    {123, "Flag Customers - Unassigned", 'C', kR, "CMD_Flag_BadPID", {}, 0, nullptr},
    {124, "", 0, kR | kO, "CMD_Lat_Long", {}, 0, nullptr},
    {125, "Convert Arc Pipe To Polyline Pipe", 0, kR, "CMD_ArcToPoly", {}, 0, nullptr},
    {126, "Convert All Arc Pipes To Polyline Pipes", 0, 0, "CMD_ArcsToPolys", {1}, 1, nullptr},
    {127, "Trace & Update Data", 0, kO, "CMD_Trace_Update", {}, 0, nullptr},
    {128, "Find DXF Text", 0, 0, "CMD_Find_DXF_Text", {2}, 1, nullptr},
    {129, "Update Pipe Customer Count", 'C', 0, "CMD_Update_Customer_Count", {}, 0, nullptr},
    {130, "Add Service Line Vertex", 'C', kR, "CMD_Add_Service_Vtx", {0}, 1, nullptr},
    {131, "Move Service Line Vertex", 'C', kR, "CMD_Move_Service_Vtx", {0, 0}, 2, nullptr},
    {132, "Delete Service Line Vertex", 'C', kR, "CMD_Del_Service_Vtx", {}, 0, nullptr},
    {133, "Move Service Tap", 'C', kR, "CMD_Move_Tap", {0, 0}, 2, nullptr},
    {134, "Create Branch Customer Tap", 'C', kR, "CMD_Branch_Service", {0}, 1, nullptr},
    {135, "Move Branch Service Tap", 'C', kR, "CMD_Branch_Service", {1}, 1, nullptr},
    {136, "Copy Customer", 'C', kR, "CMD_Copy_Cust", {0}, 1, nullptr},
    {137, "Assign Customer Service Lines", 'C', kR, "CMD_Assign_Services", {0}, 1, nullptr},
    {138, "Flag Unbroken Intersections", 0, 0, "CMD_Flag_Intersections", {0}, 1, nullptr},
    {139, "Break Flagged Intersections", 0, kR, "CMD_Break_Intersects", {}, 0, nullptr},
    {140, "Zoom To Saved View", 0, kK, nullptr, {}, 0, nullptr},
    {141, "Add Branch Customer", 'C', kR, nullptr, {}, 0, nullptr},
    {142, "Add Polyline Service Customer", 'P', kR, nullptr, {}, 0, nullptr},
    {143, "Add Customer - Auto Assign Main", 'P', 0, nullptr, {}, 0, nullptr},
    {144, "Add Multiple Customers - Auto Assign Main", 'P', kR, nullptr, {}, 0, nullptr},
    {145, "Add Service Attribute Marker", 'C', 0, nullptr, {}, 0, nullptr},
    {146, "Find Customer By Link ID Number", 'C', kK, "CMD_Find_Cust", {1, 0}, 2, nullptr},
    {147, "", 0, 0, "CMD_Show_Conn", {}, 0, nullptr},
    {148, "Delete All Valve Nodes", 0, kR, "CMD_Del_Valve_Nodes", {}, 0, nullptr},
    {149, "Shift Model Coordinates", 0, kR, nullptr, {}, 0, nullptr},
    {150, "Add User Graphic Symbol", 0, kR, "CMD_Add_UGD_Symbol", {}, 0, nullptr},
    {151, "Delete User Graphic Symbol", 0, 0, "CMD_Del_UGD", {0}, 1, nullptr},
    {152, "Move User Graphic Symbol", 0, 0, "CMD_Move_UGD", {0, 0}, 2, nullptr},
    {153, "Edit User Graphic Symbol", 0, kK, "CMD_Edit_UGD", {0, 1, 0}, 3, nullptr},
    {154, "Display User Graphics", 0, 0, nullptr, {}, 0, nullptr},
    {155, "Clear DXF Find Flag", 0, kR, nullptr, {}, 0, nullptr},
    {156, "Add User Graphic Line", 0, kR, "CMD_Add_UGD_Line", {0, 1, 0}, 3, nullptr},
    {157, "Edit User Graphic Line", 0, kK, "CMD_Edit_UGD", {1, 1, 0}, 3, nullptr},
    {158, "Delete User Graphic Line", 0, 0, "CMD_Del_UGD", {1}, 1, nullptr},
    {159, "Move User Graphic Line End", 0, 0, "CMD_Move_UGD", {0, 1}, 2, nullptr},
    {160, "Connect Pipe Ends", 'P', kR | kZ, "CMD_Connect_Pipe_Ends", {}, 0, nullptr},
    {161, "Snap Loose Pipe Ends", 'P', kR, "CMD_Snap_Pipes", {}, 0, nullptr},
    {162, "Adjust Arc Pipe", 0, kO, "CMD_Adjust_Arc", {0}, 1, nullptr},
    {163, "Reset Feature Colors", 0, kR, "CMD_ResetColorAll", {}, 0, nullptr},
    {164, "Reset Customer Symbol Colors", 'C', kR, "CMD_ResetColor", {400, 1, 1}, 3, nullptr},
    {165, "Reset Node Symbol Colors", 'N', kR, "CMD_ResetColor", {300, 1, 1}, 3, nullptr},
    {166, "Reset Pipe Colors", 'P', kR | kO, "CMD_ResetColor", {0, 1, 1}, 3, nullptr},
    {167, "Add Regulator", 0, kR, "CMD_Add_Pipe", {1, 1}, 2, nullptr},
    {168, "Add Compressor", 0, kR, "CMD_Add_Pipe", {2, 1}, 2, nullptr},
    {169, "Add Well", 0, kR, "CMD_Add_Pipe", {4, 1}, 2, nullptr},
    {171, "Delete All Customers", 'C', kR, "CMD_Del_All_Cust", {}, 0, nullptr},
    {172, "Add Valve", 0, kR, "CMD_Add_Pipe", {3, 1}, 2, nullptr},
    {173, "Delete Zero Length Pipes", 'P', kR, "CMD_Del_Zero_Pipes", {}, 0, nullptr},
    {174, "Insert Regulator", 'P', kR, "CMD_Insert_Facility", {1}, 1, nullptr},
    {175, "Insert Compressor", 'P', kR, "CMD_Insert_Facility", {2}, 1, nullptr},
    {176, "Insert Valve", 'P', kR, "CMD_Insert_Facility", {3}, 1, nullptr},
    {177, "Reduce Nodes", 'N', 0, nullptr, {}, 0, nullptr},
    {178, "", 0, 0, "CMD_Node_Errors", {}, 0, nullptr},
    {179, "Save Feature Colors", 0, 0, "CMD_Save_Colors", {}, 0, nullptr},
    {180, "Match Customer Graphic Properties", 'C', kR, "CMD_Match_Cust", {1}, 1, nullptr},
    {181, "Match Node Graphic Properties", 'N', kR, "CMD_Match_Node", {1}, 1, nullptr},
    {182, "Match Pipe Graphic Properties", 'P', kR | kO, "CMD_Match_Pipe", {1}, 1, nullptr},
    {183, "Match Customer Hydraulic Properties", 'C', kR, "CMD_Match_Cust", {2}, 1, nullptr},
    {184, "Match Node Hydraulic Properties", 'N', kR, "CMD_Match_Node", {2}, 1, nullptr},
    {185, "Match Pipe Hydraulic Properties", 'P', kR, "CMD_Match_Pipe", {2}, 1, nullptr},
    {186, "Match User Graphic Line Properties", 0, kR, "CMD_Match_UGD_Line", {}, 0, nullptr},
    {187, "Match User Graphic Symbol Properties", 0, kR, "CMD_Match_UGD_Symbol", {}, 0, nullptr},
    {188, "Match User Text Properties", 0, kR, "CMD_Match_Gtx", {}, 0, nullptr},
    {189, "Match Pipe Facility", 'P', kR | kO, "CMD_Match_Pipe_Facility", {}, 0, nullptr},
    {190, "Turn DXF Layer Off", 0, kR, "CMD_DXF_Layer", {0}, 1, nullptr},
    {191, "Find Any Feature", 0, 0, "CMD_Find_General", {}, 0, nullptr},
    {192, "Find Pipe By Record Number", 'P', kK, "CMD_Find_Pipe", {4, 0}, 2, nullptr},
    {193, "Find Pipe By Link ID Number", 'P', kK, "CMD_Find_Pipe", {1, 0}, 2, nullptr},
    {194, "Find Pipe By Internal ID Number", 'P', kK, "CMD_Find_Pipe", {0, 0}, 2, nullptr},
    {195, "Find Pipe By Address", 'P', kK, "CMD_Find_Pipe", {2, 0}, 2, nullptr},
    {196, "Find Pipe By Attribute", 'P', kK, "CMD_Find_Pipe", {3, 0}, 2, nullptr},
    {197, "Find Customer By Attribute", 'C', kK, "CMD_Find_Cust", {3, 0}, 2, nullptr},
    {198, "Find Node By Name", 'N', kK, "CMD_Find_Node", {0, 0}, 2, ""},
    {199, "", 0, 0, "CMD_Find_SHP_Entity", {}, 0, nullptr},
    {201, "Edit Customer Data By Pipe Selection", 'C', 0, "CMD_Edit_Cust_By_Pipe", {1}, 1, nullptr},
    {202, "Clear Pipe Find Flag", 0, 0, nullptr, {}, 0, nullptr},
    {203, "Match Pipe Properties (All)", 'P', kR, "CMD_Match_Pipe", {0}, 1, nullptr},
    {204, "Match Node Properties (All)", 'N', kR, "CMD_Match_Node", {0}, 1, nullptr},
    {205, "Match Customer Properties (All)", 'C', kR, "CMD_Match_Cust", {0}, 1, nullptr},
    {206, "Flag Nodes By Item Value", 'N', kR, "CMD_Flag_Node_Item", {}, 0, nullptr},
    {207, "Clear Node Item Flags", 0, kR, "CMD_Clear_Node_Item_Flags", {}, 0, nullptr},
    {208, "Flag Customers By Item Value", 'C', kR, "CMD_Flag_Cust_Item", {}, 0, nullptr},
    {209, "Clear Customer Item Flags", 0, kR, "CMD_Clear_Cust_Item_Flags", {}, 0, nullptr},
    {210, "Flag Pipes By Item Value", 'P', kR, "CMD_Flag_Pipe_Item", {}, 0, nullptr},
    {211, "Clear Pipe Item Flags", 0, kR, "CMD_Clear_Pipe_Item_Flags", {}, 0, nullptr},
    {212, "Find Pipe", 'P', kK, "CMD_Find_Pipe", {-1, 0}, 2, nullptr},
    {213, "Find Customer By Record Number", 'C', kK, "CMD_Find_Cust", {4, 0}, 2, nullptr},
    {214, "Add Customer - Unassigned", 0, 0, "CMD_Add_Unassigned_Cust", {}, 0, nullptr},
    {215, "Clear Unbroken Intersection Flags", 0, kR, "CMD_Clear_Intersect_Flags", {0}, 1, nullptr},
    {216, "Unset Intersection Flag", 0, kR, "CMD_Flag_Node", {0}, 1, nullptr},
    {217, "Clear Error Flags", 0, kR, "CMD_Clear_Error_Flags", {4}, 1, nullptr},
    {218, "Set Intersection Flag", 'N', kR, "CMD_Flag_Node", {1}, 1, nullptr},
    {219, "Measure Angle", 0, kR, "CMD_Measure_Angle", {}, 0, nullptr},
    {220, "Undo Last Change", 0, kR, nullptr, {}, 0, nullptr},
    {221, "Purge User Text", 0, kR, "CMD_Purge_Gtx", {}, 0, nullptr},
    {222, "Scale Background Image", 0, kR, "CMD_Scale_Image", {}, 0, nullptr},
    {223, "Move Background Image", 0, kR, "CMD_Move_Image", {}, 0, nullptr},
    {224, "Copy User Graphic Symbol", 0, kR, "CMD_Copy_UGD_Symbol", {}, 0, nullptr},
    {225, "Edit Node External Load (Fixed)", 'N', 0, "CMD_Edit_Node_Fixed_Load", {}, 0, nullptr},
    {226, "Straighten Polyline Pipe", 0, kR, "CMD_Straighten_Pipe", {}, 0, nullptr},
    {228, "", 0, kR | kO, "CMD_Convert_Lines_To_Pipes", {0, 3}, 2, nullptr},
    {230, "", 0, 0, nullptr, {}, 0, nullptr},
    {231, "", 0, 0, nullptr, {}, 0, nullptr},
    {232, "", 'C', kR, "CMD_Prorate_Cust_Q", {}, 0, nullptr},
    {233, "View CSV Table", 0, kF, "CMD_ViewCSV", {}, 0, ""},
    {234, "", 0, 0, "CMD_Add_Dup_Cust", {1, 3}, 2, nullptr},
    {235, "Move User Graphic Line", 0, 0, "CMD_Move_UGD_Line", {}, 0, nullptr},
    {236, "Copy User Graphic Line", 0, kR, "CMD_Copy_UGD_Line", {}, 0, nullptr},
    {238, "", 0, kF, "CMD_ViewCustCSV", {}, 0, ""},
    {239, "", 0, kK, "CMD_Flag_Crossings", {0}, 1, nullptr},
    {240, "Convert DXF Line To Pipe", 0, kR, "CMD_Convert_Lines_To_Pipes", {0, 2}, 2, nullptr},
    {241, "Convert DXF Line To Pipe - Offset", 0, kR, "CMD_Convert_Lines_To_Pipes", {1, 2}, 2, nullptr},
    {242, "Highlight DXF Entity", 0, kR, "CMD_Hilit_Entity", {2, 1}, 2, nullptr},
    {243, "DXF Layer Identification", 0, 0, "CMD_DXF_Layer", {1}, 1, nullptr},
    {244, "Add User Graphic Image", 0, kR, "CMD_Add_UGD_Image", {}, 0, nullptr},
    {245, "Delete User Graphic Image", 0, kR, "CMD_Del_UGD", {5}, 1, nullptr},
    {246, "Edit User Graphic Image", 0, kK, "CMD_Edit_UGD", {5, 1, 0}, 3, nullptr},
    {247, "Move User Graphic Image", 0, kR, "CMD_Move_UGD", {0, 5}, 2, nullptr},
    {248, "", 0, kR, "CMD_Attach_Image", {}, 0, nullptr},
    {249, "", 0, kR | kO, "CMD_Convert_Lines_To_Pipes", {1, 3}, 2, nullptr},
    {250, "Calculate All Service Sizes", 'C', 0, nullptr, {}, 0, nullptr},
    {251, "", 0, 0, nullptr, {}, 0, nullptr},
    {252, "Set Service Governor Location / Set Service Regulator Location", 'C', 0, nullptr, {}, 0, nullptr},
    {253, "Add Service Governor / Add Service Regulator", 'C', 0, nullptr, {}, 0, nullptr},
    {254, "Delete Service Governor / Delete Service Regulator", 'C', 0, nullptr, {}, 0, nullptr},
    {255, "Mark Current View", 0, kR, "CMD_Mark_View", {}, 0, nullptr},
    {256, "Delete Marked View", 0, kR, nullptr, {}, 0, nullptr},
    {257, "Delete All Marked Views", 0, kR, "CMD_Del_Marked_Views", {}, 0, nullptr},
    {258, "Set Orthogonal Coordinates", 0, 0, nullptr, {}, 0, nullptr},
    {259, "Set Orthogonal Coordinates - Plus", 0, 0, nullptr, {}, 0, nullptr},
    {262, "Segment Pipe", 'P', kR, "CMD_Segment_Pipe", {1}, 1, nullptr},
    {263, "Set Service Attribute Marker", 'C', 0, nullptr, {}, 0, nullptr},
    {264, "Unset Service Attribute Marker", 0, 0, nullptr, {}, 0, nullptr},
    {266, "Set Pipe Attribute Marker", 'P', 0, nullptr, {}, 0, nullptr},
    {267, "Unset Pipe Attribute Marker", 0, 0, nullptr, {}, 0, nullptr},
    {268, "Match Customer Attribute Properties", 0, 0, nullptr, {}, 0, nullptr},
    {269, "Match Pipe Attribute Properties", 'P', kO, nullptr, {}, 0, nullptr},
    {270, "Flag Customers - Redundant Link ID Numbers", 0, kR | kF, "CMD_Flag_Cust_2X_LinkID", {}, 0, nullptr},
    {271, "Flag Customers - Invalid Link ID Numbers", 0, kR | kF, "CMD_Flag_Cust_Bad_LinkID", {}, 0, nullptr},
    {272, "Clear All Customer Flags", 0, kR, "CMD_Clear_Cust_Flags", {0}, 1, nullptr},
    {273, "Clear All Node Flags", 0, kR, "CMD_Clear_Node_Flags", {0}, 1, nullptr},
    {274, "Clear All Pipe Flags", 0, kR, "CMD_Clear_Pipe_Flags", {0}, 1, nullptr},
    {275, "Move Customer - Reassign Main", 'C', kR, "CMD_Move_Cust_Reassign", {}, 0, nullptr},
    {276, "Clear All Flags", 0, kR, "CMD_Clear_All_Flags", {}, 0, nullptr},
    {277, "Edit Polyline Pipe Vertex", 0, kK, "CMD_Edit_Vtx", {1, 0}, 2, nullptr},
    {278, "Add User Text - Predefined", 0, 0, nullptr, {}, 0, nullptr},
    {279, "Copy User Graphic Image", 0, kR, "CMD_Copy_UGD_Image", {}, 0, nullptr},
    {281, "Copy Saved Views From Model", 0, 0, "CMD_Copy_View_From_Model", {}, 0, nullptr},
    {282, "Convert Service Lines To Customers", 0, kR, "CMD_Convert_Service_Lines", {}, 0, nullptr},
    {283, "Combine Pipes", 'P', 0, nullptr, {}, 0, nullptr},
    {284, "", 0, kR, "CMD_Convert_Service_Lines_2", {0}, 1, nullptr},
    {285, "Copy Pipe - Offset", 'P', kO, nullptr, {}, 0, nullptr},
    {286, "Move Pipe", 'P', kR, "CMD_Move_Pipe", {}, 0, nullptr},
    {287, "Copy Pipe", 'P', kR | kZ | kO, "CMD_Copy_Pipe", {}, 0, nullptr},
    {288, "Quick Solve", 0, 0, "CMD_Qwk_Solve", {}, 0, nullptr},
    {289, "", 0, 0, "CMD_Qwk_Size", {0}, 1, nullptr},
    {293, "Quick Size", 0, 0, "CMD_Qwk_Size", {1}, 1, nullptr},
    {294, "", 0, 0, nullptr, {}, 0, nullptr},
    {295, "", 0, 0, nullptr, {}, 0, nullptr},
    {296, "", 0, 0, nullptr, {}, 0, nullptr},
    {297, "Highlight Group", 0, 0, "CMD_Hilit_Group", {}, 0, nullptr},
    {298, "Unhighlight Group", 0, kR, nullptr, {}, 0, nullptr},
    {299, "Delete User Table", 0, kR, "CMD_Del_Group", {0, 1, 1}, 3, nullptr},
    {300, "Display Isometric View", 0, 0, "CMD_ISO", {1}, 1, nullptr},
    {302, "Display Plan View", 0, 0, "CMD_ISO", {0}, 1, nullptr},
    {304, "Snap Grid Intersections", 0, 0, "CMD_Grid_Snap", {}, 0, nullptr},
    {305, "Quick Trace", 0, kF | kO, "CMD_TRACE", {1}, 1, nullptr},
    {306, "Quick Text", 0, 0, "CMD_Add_Gtx", {4, 1}, 2, nullptr},
    {307, "Add Fitting", 0, kR, "CMD_Add_Pipe", {5, 1}, 2, nullptr},
    {308, "", 0, kR, "CMD_Match_Tab_Settings", {}, 0, nullptr},
    {309, "Turn Background Image Display Off", 0, kR, "CMD_Image_Off", {}, 0, nullptr},
    {320, "", 0, 0, "CMD_DXF_Out", {0}, 1, nullptr},
    {321, "Export User Text", 0, 0, "CMD_Export_Gtx", {}, 0, nullptr},
    {322, "Project Coordinates", 0, kR, nullptr, {}, 0, nullptr},
    {323, "", 0, kR, "CMD_Del_Crossings", {}, 0, nullptr},
    {324, "", 0, 0, "CMD_Scribble", {}, 0, nullptr},
    {325, "", 0, 0, "CMD_Show_Scribble", {}, 0, nullptr},
    {330, "Set User Text Size (All)", 0, kR, "CMD_Set_Gtx", {-1}, 1, nullptr},
    {331, "Set User Graphic Symbol Size (All)", 0, kR, "CMD_Set_User_Graphics", {-1, 0}, 2, nullptr},
    {332, "Set User Graphic Line Size (All)", 0, kR, "CMD_Set_User_Graphics", {-1, 1}, 2, nullptr},
    {333, "Copy User Table", 0, kR, "CMD_Copy_Group", {0, 1}, 2, nullptr},
    {334, "Clear Node Flag", 0, kR, "CMD_Flag_Node", {0}, 1, nullptr},
    {335, "Add User Text - Associated", 0, kR, "CMD_Add_Gtx_Assoc", {}, 0, nullptr},
    {336, "Dissolve All Groups", 0, kR, "CMD_Dissolve_All_Groups", {}, 0, nullptr},
    {337, "Flag Node", 'N', kR, "CMD_Flag_Node", {2}, 1, nullptr},
    {338, "Flag Customer", 'C', kR, "CMD_Flag_Cust", {2}, 1, nullptr},
    {350, "Create Bill Of Materials", 0, kF, "CMD_Create_Bom", {0}, 1, nullptr},
    {353, "Delete Bill Of Materials Table", 0, 0, nullptr, {}, 0, nullptr},
    {354, "Move Bill Of Materials Table", 0, 0, nullptr, {}, 0, nullptr},
    {355, "Create Load Summary", 0, 0, nullptr, {}, 0, nullptr},
    {356, "Create Symbol Legend", 0, 0, "CMD_Add_Table_Sym", {1}, 1, nullptr},
    {357, "", 0, 0, nullptr, {}, 0, nullptr},
    {358, "View Load Summary", 0, 0, nullptr, {}, 0, nullptr},
    {359, "Edit User Table", 0, kF, "CMD_Edit_CSV_Table", {0, 9}, 2, nullptr},
    {360, "", 0, 0, "CMD_Add_Table_Text", {1}, 1, nullptr},
    {361, "Move Group", 0, kR | kZ, "CMD_Move_Group", {0, 0}, 2, nullptr},
    {362, "Delete Group", 0, kR, "CMD_Del_Group", {0, 1, 0}, 3, nullptr},
    {363, "Dissolve Group", 0, kR, "CMD_Dissolve_Group", {0}, 1, nullptr},
    {364, "Create Group", 0, kR3, "CMD_Add_To_Group", {0}, 1, nullptr},
    {365, "Add User Text - With Leader Line", 0, kR, "CMD_Add_Gtx_Leader", {}, 0, nullptr},
    {366, "Copy Group", 0, kR | kZ, "CMD_Copy_Group", {0, 0}, 2, nullptr},
    {367, "Get Group ID", 0, 0, "CMD_Get_Group_ID", {0}, 1, nullptr},
    {368, "Add Feature To Group", 0, kR3, "CMD_Add_To_Group", {1}, 1, nullptr},
    {369, "Remove Feature From Group", 0, kR, "CMD_Remove_From_Group", {}, 0, nullptr},
    {370, "Measure X Distance", 0, kR, "CMD_Measure_Distance", {1}, 1, nullptr},
    {371, "Measure Y Distance", 0, kR, "CMD_Measure_Distance", {2}, 1, nullptr},
    {372, "Measure Z Distance", 0, kR, "CMD_Measure_Distance", {3}, 1, nullptr},
    {373, "", 0, kK, "CMD_Zoom_In", {0}, 1, nullptr},
    {380, "Create User Table", 0, kF, "CMD_Create_CSV_Table", {}, 0, nullptr},
    {381, "Add Manifold", 0, 0, nullptr, {}, 0, nullptr},
    {382, "Remove Fittings", 0, kR, "CMD_Remove_Fittings", {}, 0, nullptr},
    {383, "Move User Table", 0, kR, "CMD_Move_Group", {0, 0}, 2, nullptr},
    {384, "Move Pipe Text - Multiple", 'P', kR, "CMD_Move_Pipe_Text_Multi", {}, 0, nullptr},
    {385, "Move Node Text - Multiple", 'N', kR, "CMD_Move_Node_Text_Multi", {}, 0, nullptr},
    {386, "Clear Customer Flag", 0, kR, "CMD_Clear_Cust_Flag", {}, 0, nullptr},
    {387, "Edit Multiple User Text", 0, kR, "CMD_Edit_Multi_Gtx", {}, 0, nullptr},
    {388, "Edit Multiple User Graphic Symbols", 0, kR, "CMD_Edit_Multi_UGD_Symbol", {}, 0, nullptr},
    {389, "Edit Multiple User Graphic Lines", 0, kR, "CMD_Edit_Multi_UGD_Line", {}, 0, nullptr},
    {390, "", 0, 0, "CMD_Load_Sim", {}, 0, nullptr},
    {391, "", 0, kF, "CMD_Fac_Settings", {}, 0, nullptr},
    {392, "Edit Multiple User Graphic Images", 0, kR, "CMD_Edit_Multi_UGD_Image", {}, 0, nullptr},
    {393, "", 0, kR, nullptr, {}, 0, nullptr},
    {394, "Calculate Design Factor", 0, kR, "CMD_CALC_DF", {}, 0, nullptr},
    {395, "", 0, kR, "CMD_ResetZ", {1, 1}, 2, nullptr},
    {396, "Copy Customer & Service", 'C', kR, "CMD_Copy_Cust", {1}, 1, nullptr},
    {397, "", 0, kR | kK, "CMD_Edit_Image", {}, 0, nullptr},
    {398, "", 0, kR, "CMD_Hilit_Entity", {3, 1}, 2, nullptr},
    {399, "", 0, kR, "CMD_Unassign_Cust", {}, 0, nullptr},
    {400, "", 0, 0, "CMD_List_Ver_No", {}, 0, nullptr},
    {401, "Turn Change Log On", 0, 0, "Log_Start_Session", {}, 0, nullptr},
    {402, "Turn Change Log Off", 0, 0, "Log_End_Session", {1}, 1, nullptr},
    {403, "Clear Change Log", 0, 0, "Log_Clear", {}, 0, nullptr},
    {404, "View Change Log", 0, kF, "Log_View", {}, 0, nullptr},
    {405, "", 0, kF, "CMD_ViewGTX", {}, 0, nullptr},
    {410, "Delete All User Text", 0, kR, "CMD_Del_All_Gtx", {}, 0, nullptr},
    {411, "Copy User Text From Model", 0, kR, "CMD_Copy_GTX_From_Model", {}, 0, nullptr},
    {412, "Delete All User Graphics", 0, kR, "CMD_Del_All_Ugd", {}, 0, nullptr},
    {413, "Copy User Graphics From Model", 0, kR, "CMD_Copy_UGD_From_Model", {}, 0, nullptr},
    {414, "Compare Two Models", 0, kF, "CMD_Compare_Model", {}, 0, nullptr},
    {415, "", 0, kF, "CMD_Update_From_Model", {}, 0, nullptr},
    {416, "", 0, kK, "CMD_Show_SHP_Info", {}, 0, nullptr},
    {417, "", 0, 0, "CMD_Strip_Leading_Zeros", {}, 0, nullptr},
    {418, "", 0, kR, "CMD_Convert_Lines_To_Services", {2}, 1, nullptr},
    {420, "Add Valve Node", 'P', kR, "CMD_Tap_Pipe", {0, 0, 1, 1, 0, 0, 0}, 7, nullptr},
    {421, "Delete Valve Node", 0, kR, "CMD_Del_Valve_Node", {}, 0, nullptr},
    {422, "Set Valve Node", 'N', kR, "CMD_Set_Valve_Node", {1}, 1, nullptr},
    {423, "Unset Valve Node", 0, kR, "CMD_Set_Valve_Node", {0}, 1, nullptr},
    {424, "Renumber Nodes", 'N', kR, "CMD_Renumber", {}, 0, nullptr},
    {425, "", 0, 0, "CMD_Reset_Fac_Id", {}, 0, nullptr},
    {426, "", 0, 0, "CMD_Find_DXF_Text", {3}, 1, nullptr},
    // Routines offered by typed command only (and the command tree).
    {430, "Node Pressure Statistics", 'N', 0, "CMD_Item_Statistics", {}, 0, nullptr},
    {431, "Explain Last Load Proration", 0, 0, "CMD_Prorate_Values", {}, 0, nullptr},
    {432, "Name Node By Mile Post", 'N', kR, "CMD_Calc_MilePost_Number", {0}, 1, nullptr},
    {433, "Diversity Specifications", 0, 0, "CMD_Diversity_Specs", {}, 0, nullptr},
    {434, "SQL Update - Customer Attributes", 0, 0, "CMD_SQL_Update", {0}, 1, nullptr},
    {435, "SQL Update - Pipe Attributes", 0, 0, "CMD_SQL_Update", {1}, 1, nullptr},
    {440, "Clear Pipe Flag", 0, kR, "CMD_Flag_Pipe", {0}, 1, nullptr},
    {441, "Flag Pipe", 'P', kR, "CMD_Flag_Pipe", {2}, 1, nullptr},
    {451, "Zoom World", 0, kK, "CMD_Zoom_World", {0, 1}, 2, nullptr},
    {452, "", 0, kR, nullptr, {}, 0, nullptr},
    {453, "Find Geographic Location", 0, 0, nullptr, {}, 0, nullptr},
    {454, "Clear GeoFind Flag", 0, kR, "GeoMap_Clear_Marker", {}, 0, nullptr},
    {455, "", 0, kR, nullptr, {}, 0, nullptr},
    {490, "", 0, 0, nullptr, {}, 0, nullptr},
    {498, "Display Tool Palette", 0, 0, nullptr, {}, 0, nullptr},
};
// clang-format on

constexpr int16_t kTransparent[] = {0,  3,  4,  5,  6,  14, 16, 22, 23, 24, 27, 32,  33, 43,
                                    47, 49, 50, 51, 56, 57, 60, 63, 92, 98, 99, 140, 498};

// Read afresh from the model's values on every call, so a change of design method takes effect
// with the next command and no row has to be rebuilt.
int16_t design_method() { return nv::shell::model_values().Design_Method; }
// One refusal for every row the design method rules out, whichever
// methods the row runs under.
constexpr const char* kOtherMethod =
    " This Command Is Not Available Under The Current Design Method (See Preferences)";
// True under method 100 or 102. Otherwise the refusal is already on the prompt line when this
// returns false, so a caller just skips its work and adds no message of its own. The service,
// governor and attribute marker rows use this test.
bool method_100_102() { return or_say(design_method() == 100 || design_method() == 102, kOtherMethod); }
// The same test for rows that run under method 104 alone: the load summaries (355, 358) and the
// manifold (381).
bool method_104() { return or_say(design_method() == 104, kOtherMethod); }
// The widest of the three tests, for the bill of materials table rows 353, 354 and 357. Creating
// that bill (350) is held to the narrower 100 or 102 by method_allows, so under method 104 a table
// can be moved or deleted here but not created.
bool method_100_102_104() {
  const int16_t m = design_method();
  return or_say(m == 100 || m == 102 || m == 104, kOtherMethod);
}

// A row of one method whose work does nothing under the other design
// methods: refused, and said so.
bool method_allows(int16_t n) {
  // Row 350 names its routine in the table and so never reaches special_row, where the other rows
  // test their design method. A row with a routine that depends on the method needs its test here,
  // before run_row makes the call.
  if (n == 350) return method_100_102();  // the bill of materials of a service design
  return true;
}

// Keeps a command running while the window it opened is still up. It returns at once when the form
// is not open, so a report that never appeared does not hold the command.
void pump_until_closed(int16_t form) {
  // The open mark is looked up again on each pass because it changes while events are handled. The
  // two application tests end the loop when there is no Qt application to deliver events, or when
  // it is shutting down and the form's close may never be recorded.
  while (nv::shell::form_placement_state().Form_Table[form].open != 0 && QCoreApplication::instance() &&
         !QCoreApplication::closingDown())
    wait_for_events();
}

// Rows that add customers need pipes to tap: without, nothing but the
// router's focus and panel steps.
bool no_pipes(RouteContext& ctx) {
  // A true result means the caller must do nothing more: the refusal has been said and the exit
  // chosen. The router's check letter P stops most of these rows earlier with a message box, but
  // row 141 carries C and depends on this test.
  if (pipe_count() != 0) return false;
  or_say(false, " The Model Has No Pipes - Customers Are Added To Pipes");
  // The command is over before it began, so the active mark goes down here as well as in the
  // router's own handling of this exit.
  Cmd_Active() = 0;
  // ToFocus makes the router skip the reset. Last_Cmd therefore keeps the earlier command, and the
  // repaint that rows such as 94 and 144 ask for through their kR flag is not painted, since
  // nothing in the picture has changed.
  ctx.exit = RowExit::ToFocus;
  return true;
}

// Does the work of the rows without a routine name: toggles, rows that depend on the design
// method, and calls whose arguments or follow-up depend on the editor's state. A case may set ctx
// itself, but run_row applies the row's flags afterwards and kR, kR3, kK and kF overwrite what was
// set. A case whose repaint or focus depends on the outcome therefore needs a row without that
// flag.
void special_row(const CommandRow& r, RouteContext& ctx) {
  const int16_t n = r.number;
  EditorSeams& s = editor_seams();
  PaintState& p = paint_state();
  switch (n) {
    case 0:
      // A toggle with three outcomes. A setting that is on goes off; one that is off goes on when
      // Show_Legend_If_Set reports a legend; when it reports none, the setting stays off and the
      // message box explains why.
      if (Get_View_Setting(22) != 0) {
        // The legend may be switched on while its window is not open, so the unload is conditional
        // but the setting is cleared in both cases. Otherwise the next use of the command would
        // try to switch off a legend that is already gone.
        if (nv::shell::form_placement_state().Form_Table[nv::shell::kFormLegend].open == 1)
          call_method("Legend_Unload");
        Set_View_Setting(22, 0);
      } else if (s.Show_Legend_If_Set()) {
        // Set only after the legend has been shown, so the view setting never claims a legend that
        // Show_Legend_If_Set declined to show.
        Set_View_Setting(22, 1);
      } else {
        // Nothing coded, nothing to show: said, not silently ignored.
        nv::platform::msg_box(kNoColourCoding, "Norvanta Message...", NV_MB_OK | NV_MB_INFORMATION);
      }
      break;
    case 10:
      call_method("CMD_Text_Settings");
      break;
    case 12:
      // The panel is switched before the plot starts. The row's kK flag then keeps the router from
      // calling the same routine with 0 after the plot.
      s.Grd_Show_Settings_Page(1);
      call_method("CMD_Plot");
      break;
    case 15:
      // Raised before the settings open, unlike the kO flag, which run_row applies after the work.
      // The router's reset drops it again if drawing option 30 is off.
      p.Overview_Refresh = 1;
      call_method("CMD_Color_Settings");
      break;
    case 16:
      // Off is 0 and on is -1, and any value other than -1 counts as off: 0 becomes -1, -1 becomes
      // 0, and a stray 1 becomes -1. When this runs inside another command's wait, the reset and
      // its repaint are skipped, so the router repaints for this number by name; the same holds
      // for 24, 33, 63, 98 and 99.
      Set_View_Setting(8, Get_View_Setting(8) != -1 ? -1 : 0);
      break;
    case 22:
      // The test for 0 matters beyond the message: CMD_Clear_Node_Flags with 0 is the call row 273
      // makes to clear all node flags, so an unset find flag must not reach it.
      if (p.Found_Node != 0) {
        call_method("CMD_Clear_Node_Flags", {double(p.Found_Node)});
        // Zeroed after the call, which needs the value, and before the repaint, so the picture is
        // drawn with no found node on record. The repaint is made here because the row has no kR
        // flag and can run inside another command's wait, where the router would not repaint for
        // it.
        p.Found_Node = 0;
        Paint_Image(1, 0);
        say_cleared(1, "Node Find Flag");
      } else {
        say_cleared(0, "Node Find Flag");
      }
      break;
    case 23:
      call_method("CMD_Display_Background");
      break;
    case 24:
      // This setting uses 1 for on, not -1 as pipe symbols do, and any value but 1 is switched to
      // 1: 0 becomes 1, 1 becomes 0, and -1 becomes 1.
      Set_View_Setting(4, Get_View_Setting(4) == 1 ? 0 : 1);
      break;
    case 27:
      call_method("CMD_Zoom_Next");
      break;
    case 28:
      call_method("CMD_Regenerate");
      break;
    case 32:
      call_method("CMD_Display_Crosshairs");
      break;
    case 33:
      // Here any nonzero value counts as on and goes to 0, so both 1 and -1 switch the node
      // symbols off; 0 goes to 1.
      Set_View_Setting(109, Get_View_Setting(109) != 0 ? 0 : 1);
      break;
    case 38:
      call_method("CMD_Goto_XY");
      break;
    case 39:
      call_method("CMD_Trace_Report", {}, "");
      // The command lasts until form 9 is closed. Started from idle, it keeps the active mark up
      // all that time, so the router refuses other commands except the transparent ones, such as
      // zooming, which may still run over the report.
      pump_until_closed(9);
      break;
    case 43:
      call_method("CMD_Zoom_W", {0, 0, 0, 0});
      break;
    case 49:
      call_method("CMD_Display_Customers");
      break;
    case 50:
    case 51:
      call_method("CMD_Feature_Snap");
      // The toggle ends with the normal reset (idle picks and drags test
      // Running_Cmd for 0), and the command to repeat stays the last one.
      ctx.keep_last_cmd = true;
      break;
    case 53:
      // Rows 53, 114 and 143 share this routine and differ in single arguments. Against this call,
      // the tapping row 114 has 1 as the sixth argument, and the row that assigns the main by
      // itself, 143, has 0 as the first. The position of a value is its whole meaning, so keep the
      // seven in step when one is changed.
      if (!no_pipes(ctx)) call_method("CMD_Add_Cust", {1, 1, 0, 1, 1, 0, 0});
      break;
    case 114:
      if (!no_pipes(ctx)) call_method("CMD_Add_Cust", {1, 1, 0, 1, 1, 1, 0});
      break;
    case 143:
      if (!no_pipes(ctx)) call_method("CMD_Add_Cust", {0, 1, 0, 1, 1, 0, 0});
      break;
    case 94:
      if (!no_pipes(ctx)) call_method("CMD_Add_Multi_C", {1});
      break;
    case 141:
      // The router has counted customers for this row, not pipes, so a model with customers but no
      // pipes gets this far and is stopped by no_pipes. The argument 2 sets it apart from rows 134
      // and 135, which call the same routine with 0 and 1.
      if (!no_pipes(ctx)) call_method("CMD_Branch_Service", {2});
      break;
    case 142:
      if (!no_pipes(ctx)) call_method("CMD_Add_Poly_Service_Cust");
      break;
    case 144:
      if (!no_pipes(ctx)) call_method("CMD_Add_Multi_C_Auto");
      break;
    case 57:
      // The same pattern as the node find flag: a 0 passed on would be the call of row 272, which
      // clears all customer flags, so it ends in the message instead. The repaint is made here for
      // the same reason too, as the row is transparent and has no kR flag.
      if (p.Found_Cust != 0) {
        call_method("CMD_Clear_Cust_Flags", {double(p.Found_Cust)});
        p.Found_Cust = 0;
        Paint_Image(1, 0);
        say_cleared(1, "Customer Find Flag");
      } else {
        say_cleared(0, "Customer Find Flag");
      }
      break;
    case 58:
    case 59:
      // The mark stands just around the call, so that code running while SetSolve is at work can
      // tell that a modal dialog is up.
      wait_state().Modal_Dialog_Shown = 1;
      call_method("SetSolve");
      wait_state().Modal_Dialog_Shown = 0;
      // The router made this test before the row ran. Repeating it catches a header text 102 that
      // became nonzero during SetSolve, and the panel is then left as it is instead of being
      // refreshed after the command.
      if (nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(102)) != 0) ctx.panel_refresh = 0;
      break;
    case 60:
      call_method("CMD_Zoom_Previous");
      break;
    case 63:
      // On is -1 here, as for pipe symbols: -1 becomes 0 and any other value becomes -1.
      Set_View_Setting(28, Get_View_Setting(28) != -1 ? -1 : 0);
      break;
    case 86: {
      // The argument is passed as 0 and read back from the returned call, so the routine itself
      // reports how much to repaint.
      MethodCall c = call_method("CMD_Swap_Pipe_Ends", {0});
      // A call that comes back without arguments means no repaint. Otherwise 1 or 2 leads the
      // router to Paint_Image(1, 0) and 3 to Paint_Image(1, 1), after the reset. The row must stay
      // without kR, since run_row would overwrite this answer with 1.
      ctx.repaint = int16_t(c.args.empty() ? 0 : c.args[0]);
      break;
    }
    case 95:
    case 109:
      call_method(n == 95 ? "CMD_Tab_Calibrate_2PT" : "CMD_Tab_Calibrate_XPoint");
      // Tested after the calibration, because it can end without a result. The tablet is switched
      // on only when a calibration exists; this row never switches it off.
      if (s.Tablet_Calibrated != 0) s.Tablet_On = 1;
      break;
    case 96:
      // Tried in this order: a tablet that is on goes off whatever its calibration, a calibrated
      // one goes on, and an uncalibrated one leads to the question. Answering no leaves it off.
      if (s.Tablet_On != 0) {
        s.Tablet_On = 0;
      } else if (s.Tablet_Calibrated != 0) {
        s.Tablet_On = 1;
      } else if (nv::platform::msg_box("Tablet Not Calibrated - Calibrate It Now...", "Norvanta Message...",
                                       NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
        call_method("CMD_Tab_Calibrate_2PT");
        // Answering yes is not enough to turn the tablet on; the calibration must also have
        // succeeded.
        if (s.Tablet_Calibrated != 0) s.Tablet_On = 1;
      }
      break;
    case 98:
      // Sets the flags on rather than toggling them, so repeating the command changes nothing; row
      // 99 is its counterpart with 0.
      Set_View_Setting(113, 1);
      break;
    case 99:
      Set_View_Setting(113, 0);
      break;
    case 105:
      // The command number itself is the argument, as in row 104, which passes 104 to the same
      // routine from the table. The routine can thus tell the linear calculation from the squared
      // one.
      call_method("CMD_Calc_DP", {double(n)});
      break;
    case 115:
    case 298:
      // No call is made, yet the command has an effect: both rows carry kR, so run_row still asks
      // for a repaint and the router redraws the picture after the reset.
      break;
    case 118:
      call_method("CMD_Del_Saved_View");
      break;
    case 140:
      call_method("CMD_Zoom_Saved_View");
      break;
    case 145:
      if (method_100_102()) {
        // The routine of row 130, called with 1 instead of 0 to add an attribute marker.
        call_method("CMD_Add_Service_Vtx", {1});
        // Painted inside the test, so a refused command redraws nothing. A kR flag on the row
        // would repaint after a refusal as well, because run_row applies the flags whether or not
        // the case did its work. The other rows here that test the method and then paint follow
        // the same rule.
        Paint_Image(1, 0);
      }
      break;
    case 149:
      call_method("SetXYShift");
      break;
    case 154:
      // Any nonzero value counts as on. The repaint follows at once because the row has no kR flag
      // and the router would not redraw after it.
      Set_View_Setting(33, Get_View_Setting(33) != 0 ? 0 : 1);
      Paint_Image(1, 0);
      break;
    case 155: {
      // Read before the marker is cleared on the next line; afterwards it would be 0 in every case
      // and the message would say that no flag was set. The clearing call and the repaint run
      // either way, so only the wording depends on it.
      const bool was_on = p.Entity_Find_Marker.on != 0;
      p.Entity_Find_Marker.on = 0;
      call_method("CMD_Clear_DXF_Flag");
      Paint_Image(1, 0);
      say_cleared(was_on ? 1 : 0, "DXF Find Flag");
      break;
    }
    case 177:
    case 283:
      // Both rows are ruled out for attribute file types 7 and 9 of kind 1, with a beep and no
      // text.
      if (nv::data::att_file_type(1) == 7 || nv::data::att_file_type(1) == 9) {
        nv::platform::beep();
        // The router still resets but leaves Last_Cmd and the temporary node marker alone, so the
        // refused command does not become the one to repeat.
        ctx.exit = RowExit::ResetFromThird;
      } else if (n == 177) {
        call_method("SetReduceNodes");
        Paint_Image(1, 0);
      } else {
        call_method("SetShortPipes");
      }
      break;
    case 202: {
      // A reference into the command state, so setting count to 0 below clears the stored value
      // itself. As with the other find flags, 0 is kept from the call because row 274 uses it to
      // clear all pipe flags.
      int32_t& count = command_state().Found_Pipe_Count;
      if (count != 0) {
        call_method("CMD_Clear_Pipe_Flags", {double(count)});
        count = 0;
        Paint_Image(1, 0);
        say_cleared(1, "Pipe Find Flag");
      } else {
        say_cleared(0, "Pipe Find Flag");
      }
      break;
    }
    case 220:
      call_method("CMD_Undo");
      // Undo leaves Last_Cmd untouched, so the command to repeat is still the one used before the
      // undo. The row's kR flag still brings the repaint, since this exit goes through the reset.
      ctx.exit = RowExit::ResetFromThird;
      break;
    case 230:
    case 231: {
      const int16_t t = nv::data::att_file_type(0);
      // Command 230 passes 1 and 231 passes 0; that argument is the whole difference between them.
      // For attribute file types 6, 7 and 9 of kind 0 the case ends without a call.
      if (t != 6 && t != 7 && t != 9) call_method("CMD_Paste_CID", {n == 230 ? 1.0 : 0.0});
      break;
    }
    case 250:
    case 251:
      if (method_100_102()) {
        call_method("Calc_All_Services");
        Paint_Image(1, 0);
      }
      break;
    case 252:
      if (method_100_102()) {
        call_method("Assign_Service_Governor");
        Paint_Image(1, 0);
      }
      break;
    case 253:
      if (method_100_102()) {
        // The command number goes along as the argument, unlike the neighbouring governor rows,
        // which pass none.
        call_method("Add_Service_Governor", {double(n)});
        Paint_Image(1, 0);
      }
      break;
    case 254:
      if (method_100_102()) {
        call_method("Delete_Service_Governor");
        Paint_Image(1, 0);
      }
      break;
    case 256:
      call_method("CMD_Del_Marked_View");
      break;
    case 258:
    case 259:
      break;  // run before the dispatch
    case 263:
      // Four rows share this routine. The first argument is 1 to set and 0 to unset; the second
      // and fifth are 0 and 3 for the service marker (263, 264) and 1 and 2 for the pipe marker
      // (266, 267). A change to one row of a pair usually belongs in the other as well.
      if (method_100_102()) call_method("Set_Att_Marker", {1, 0, 0, 0, 3, 1});
      break;
    case 264:
      if (method_100_102()) call_method("Set_Att_Marker", {0, 0, 0, 0, 3, 1});
      break;
    case 266:
      if (method_100_102()) call_method("Set_Att_Marker", {1, 1, 0, 0, 2, 1});
      break;
    case 267:
      if (method_100_102()) call_method("Set_Att_Marker", {0, 1, 0, 0, 2, 1});
      break;
    case 268:
      // The order gives one clear refusal: with the wrong design method the table test is not
      // reached, so its message cannot replace the first one on the prompt line.
      if (method_100_102() && attached_or_say_why(0)) {
        // Mode 3 is the attribute match. Rows 205, 180 and 183 call the same routine from the
        // table with 0 for everything, 1 for graphic and 2 for hydraulic properties.
        call_method("CMD_Match_Cust", {3});
        Paint_Image(1, 0);
      }
      break;
    case 269:
      // Kind 1 asks for the pipe attribute table, where row 268 asks for the customer one with 0.
      // The match mode is 3 for both.
      if (method_100_102() && attached_or_say_why(1)) {
        call_method("CMD_Match_Pipe", {3});
        Paint_Image(1, 0);
      }
      break;
    case 278:
      if (method_100_102()) call_method("CMD_Add_Gtx", {1, 1});
      break;
    case 285:
      if (method_100_102()) {
        // This break leaves the switch, so neither the offset nor the repaint runs. The design
        // method is tested first, and its refusal is the one shown when both would apply.
        if (no_pipes(ctx)) break;
        call_method("CMD_Offset_Pipe");
        Paint_Image(1, 0);
      }
      break;
    case 294:
      call_method("CMD_Set_Panel_Width");
      break;
    case 295:
      call_method("CMD_Graphics_Settings");
      break;
    case 296:
      call_method("CMD_Background_Settings", {double(s.GeoMap_Service)});
      break;
    case 322:
      call_method("SetProjectCoords");
      break;
    case 353:
      if (method_100_102_104()) {
        call_method("CMD_Del_BOM_Table");
        Paint_Image(1, 0);
      }
      break;
    case 354:
      if (method_100_102_104()) {
        call_method("CMD_Move_BOM_Table");
        Paint_Image(1, 0);
      }
      break;
    case 355:
      if (method_104()) {
        // The current model's name goes in the text parameter, which the viewing rows 357 and 358
        // leave empty.
        call_method("Write_Load_Summary", {}, nv::shell::settings_globals().Current_Model);
        // Focus is withheld only when the summary was written. After a refusal it goes back to the
        // view, which is why the row has no kF flag: run_row would apply that in both cases. Rows
        // 357 and 358 work the same way.
        ctx.focus = 0;
      }
      break;
    case 357:
      if (method_100_102_104()) {
        call_method("CMD_ViewBOM", {}, "");
        ctx.focus = 0;
      }
      break;
    case 358:
      if (method_104()) {
        call_method("CMD_ViewQSUM", {}, "");
        ctx.focus = 0;
      }
      break;
    case 381:
      if (method_104()) {
        call_method("CMD_Add_Manifold");
        Paint_Image(1, 0);
      }
      break;
    case 393:
      call_method("SetReduceVtx");
      break;
    case 452:
    case 455:
      call_method("CMD_Geomap_On");
      break;
    case 453:
      // Which search runs depends on the attached map service: 9 takes the Google routine, 10 and
      // 13 the Bing one. With any other value nothing is searched, and the prompt line says how to
      // attach a service.
      if (s.GeoMap_Service == 9)
        call_method("Find_Google_Address", {}, "");
      else if (s.GeoMap_Service == 10 || s.GeoMap_Service == 13)
        call_method("Find_Bing_Address");
      else
        or_say(false, " Attach A Geographic Map Service Using The Background Settings Screen");
      break;
    case 490:
      call_method("CMD_DEV");
      // The router leaves straight after this row: no reset, no repaint, no focus or panel step.
      // The flags that run_row applies to ctx would have no effect with this exit.
      ctx.exit = RowExit::ReturnNow;
      break;
    case 498:
      call_method("GDI_GRD_CMD_TP_Toggle", {83});
      break;
    default:
      // Row 100 would end here, as it has neither a routine nor a case. The router closes the
      // window itself before it gets as far as run_row.
      break;
  }
}

}  // namespace

// Passes the condition through unchanged, so it can stand in a return or an if and explain a
// failure on the way. The text is written only when ok is false and a prompt line is bound;
// without one the result is the same and nothing is shown.
bool or_say(bool ok, const char* why) {
  if (!ok && paint_target().set_status) paint_target().set_status(why);
  return ok;
}

// Words the result of clearing flags for the prompt line. With "Node Find Flag", 0 gives " No Node
// Find Flag Is Set", 1 gives " 1 Node Find Flag Cleared" and 3 gives " 3 Node Find Flags Cleared".
// The plural just adds an s, so pass a singular name that allows it.
void say_cleared(int32_t count, const std::string& what) {
  if (!paint_target().set_status) return;
  paint_target().set_status(count == 0   ? " No " + what + " Is Set"
                            : count == 1 ? " 1 " + what + " Cleared"
                                         : " " + std::to_string(count) + " " + what + "s Cleared");
}

// Kind 0 is the customer attribute table; any other kind is reported as the pipe table. A false
// result has already been explained on the prompt line.
bool attached_or_say_why(int16_t kind) {
  return or_say(nv::data::att_attached(kind) != 0, kind == 0 ? " No Customer Attribute Table Is Attached"
                                                             : " No Pipe Attribute Table Is Attached");
}

// Hands out the table itself, not a copy. It is constant and lives as long as the program, so
// references and pointers to its rows stay valid.
const std::vector<CommandRow>& command_rows() { return kRows; }

// Finds a row without searching. The result points into the table and must not be freed; it is
// null for a number without a row, which the router answers with its "not available" text.
const CommandRow* find_row(int16_t n) {
  // Built once, on the first call, and then kept. The array has a slot for every number from 0 to
  // kLastCommand, holding the row's position in the table or -1.
  static const std::array<int16_t, kLastCommand + 1> index = [] {
    std::array<int16_t, kLastCommand + 1> a;
    a.fill(-1);
    // The row's number is used as a subscript without a check, so a new row above kLastCommand
    // would write outside the array: raise that constant first. If two rows had the same number,
    // the later one would win. Numbers and positions drift apart at gaps: there is no row 13, so
    // command 14 is stored at position 13.
    for (size_t i = 0; i < kRows.size(); ++i) a[size_t(kRows[i].number)] = int16_t(i);
    return a;
  }();
  // The range tests come first, so a negative or too large number never reaches the array. Command
  // 13 passes them, finds -1 and gives null.
  if (n < 0 || n > kLastCommand || index[size_t(n)] < 0) return nullptr;
  return &kRows[size_t(index[size_t(n)])];
}

// Tells whether a command may run while another one waits for an answer. Zoom In (3) may; Zoom By
// Scale Factor (25) is refused with a beep. The list is separate from the rows, so a new command
// is not transparent until its number is added there, and one that needs a repaint inside a wait
// must see to that too.
bool is_transparent(int16_t n) {
  return std::find(std::begin(kTransparent), std::end(kTransparent), n) != std::end(kTransparent);
}

// Runs one row and turns its flags into requests to the router. The row's count check has been
// made by the router, not here, so a direct caller has to make it first. If the work throws, the
// flags after it are not applied and ctx keeps what it held at that moment.
void run_row(const CommandRow& r, RouteContext& ctx) {
  // Set before the work, unlike the other flags, because it must stand while the routine waits for
  // its clicks. The router sets it back to 0 at the start of the next command it accepts.
  if (r.after & kZ) wait_state().Ask_Z_On_Click = 1;
  // Leaves before the flags are applied. A refused row 350 thus does not drop the focus, although
  // it carries kF, and the router can return it to the view.
  if (!method_allows(r.number)) return;
  if (r.method) {
    // Only the first argc values are passed, so argc must match the list in the row and may not
    // exceed the array. A trailing zero counts: row 21 has {-1, 0} with argc 2 and passes both,
    // while argc 1 would drop the 0. A null text is passed on as an empty one.
    call_method(r.method, std::vector<double>(r.args.begin(), r.args.begin() + r.argc), r.text ? r.text : "");
  } else {
    special_row(r, ctx);
  }
  // A request, not a paint: the router redraws after its reset, when the rubber band and the
  // temporary polyline have been cleared. A row without the flag keeps whatever repaint value its
  // case has set.
  if (r.after & kR) ctx.repaint = 1;
  // Comes after kR so that 3 wins if a row has both. The router answers 3 with Paint_Image(1, 1)
  // where 1 gives Paint_Image(1, 0).
  if (r.after & kR3) ctx.repaint = 3;
  // Stops the router's closing call of Grd_Show_Settings_Page(0), so the panel stays as the
  // command left it.
  if (r.after & kK) ctx.panel_refresh = 0;
  // Keeps the router from giving the focus back to the view, for commands such as the reports and
  // table viewers.
  if (r.after & kF) ctx.focus = 0;
  // Kept in the paint state, not in ctx, because painting uses it. The router's reset runs before
  // its repaint and clears the mark when drawing option 30 is off, so the flag counts only while
  // that option is on.
  if (r.after & kO) paint_state().Overview_Refresh = 1;
}

}  // namespace nv::editor
